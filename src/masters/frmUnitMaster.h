#pragma once
// Unit Master: the units (packings) products are counted in.
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "masters/units.h"
#include "platform/entrymode.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"
#include "platform/widgets.h"

class frmUnitMaster : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmUnitMaster";
    frmUnitMaster();

    platform::ListView* lv1;
    QLineEdit* txtSearch;
    QFrame* Frame1;
    QLineEdit* txtCategoryName;
    QLineEdit* txtCategoryID;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;

    // Idle; New from the first click of Add until the unit is saved ("&Save"); Edit after Edit
    // until Update.
    platform::EntryModes mode;
    QString mOldName;

    void ClearEntryFields();
    void InsertUnit();
    void ShowUnit(const units::Unit& u);
    void UpdateUnit();
    void LoadUnitList(const std::vector<units::Unit>& rows);
    void CODEGEN();

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();
    void txtSearch_Change();
    void txtCategoryName_LostFocus();

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* e) override;

private:
    void setMode(platform::EntryMode m);
    void listAll();
    // The unit of the list's selected row (the first row when none is chosen).
    std::vector<units::Unit> selectedUnit();
    // Runs a handler; a failure shows its description under the form's caption.
    void run(const std::function<void()>& fn);
    platform::FieldMap fields_;
};

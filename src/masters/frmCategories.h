#pragma once
// Categories: add, edit (renaming the category in its products), delete and search the item
// categories, with the code proposed from the name.
#include <functional>

#include "platform/entrymode.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
namespace platform { class ListView; }

class frmCategories : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCategories";
    frmCategories();

    QGroupBox* Frame1;
    QLineEdit *txtCategoryName, *txtCategoryID, *txtSearch;
    platform::ListView* lv1;
    QPushButton *cmdAdd, *cmdEdit, *cmdUpdate, *cmdDelete, *cmdRefresh, *cmdClose;

    // Idle; New while an addition is open (Add captioned "&Save"); Edit after Edit until Update.
    platform::EntryModes mode;
    QString oldName;  // the name Edit loaded, for the rename

    void CODEGEN();
    void LoadList();  // all rows, table order

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void txtSearch_Change();
    void txtCategoryName_LostFocus();
    void CancelEntry();

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* e) override;

private:
    void setMode(platform::EntryMode m);
    void clearBoxes();
    void fill(const std::vector<std::pair<QString, QString>>& rows);
    bool showSelected();  // the selected entry's row into the boxes
    // Runs a handler; a failure shows its description under the form's caption.
    void run(const std::function<void()>& fn);
    platform::FieldMap fields_;
};

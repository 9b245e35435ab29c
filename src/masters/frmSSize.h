#pragma once
// Size Entry: the default size list of a category key, typed into a grid through the in-place
// cell editor.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/gridedit.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"
#include "platform/widgets.h"

class frmSSize : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSSize";
    frmSSize();

    QGroupBox* Frame1;
    QComboBox* txtCategory;
    platform::FlexGrid* MSGRID;
    QLineEdit* Text1;
    QCheckBox* ChkbyRow;
    QPushButton* cmdUpdate;
    platform::GridCellEditor* editor;

    void LoadSizeGrid();
    void move_textbox() { editor->moveTextbox(); }
    void FillCategoryList();

    void txtCategory_Click();
    void txtCategory_LostFocus();
    void MSGRID_DblClick() { editor->open(); }
    void cmdUpdate_Click();

protected:
    void Form_Load() override;

private:
    platform::FieldMap fields_;  // the key box; the sizes live in the grid
};

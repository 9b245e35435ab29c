#pragma once
// Bar Code Format Define: a named label format (up to 24 command lines with their fields, more
// when a stored format has more), its connection text and its port, edited in a grid through the
// in-place cell editor and saved whole to BARCODEFORMAT of the master database.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms.h"
#include "platform/gridedit.h"
#include "platform/widgets.h"

class frmUtilityBarCodePrint : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmUtilityBarCodePrint";
    frmUtilityBarCodePrint();

    QLineEdit *txtFormat, *txtCnn, *txtPort;
    platform::FlexGrid* MSGRID;
    QLineEdit* Text1;
    QGroupBox* Frame1;
    QPushButton *cmdYes, *cmdNo;
    platform::GridCellEditor* editor;

    // Fills the grid and both boxes from the format named in txtFormat: every load replaces the
    // whole grid; a name with no stored format gives an empty one.
    void LoadFormat();
    void move_textbox() { editor->moveTextbox(); }
    void MSGRID_DblClick() { editor->open(); }
    void cmdYes_Click();
    void cmdNo_Click() { Unload(); }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enterMove();
};

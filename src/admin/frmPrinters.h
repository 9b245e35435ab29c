#pragma once
// This counter's printers: the CUPS queue of the text bills, the page printer of the drawn bills
// and reports, the "Print with USB" command and the jurisdiction city of the tax invoice, kept in
// the program folder's "Printing.ini" under the computer's name.
#include "platform/forms.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class frmPrinters : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPrinters";
    frmPrinters();

    QComboBox *cboTextQueue, *cboPagePrinter, *cboLabelQueue;
    QLineEdit* txtLabelDesign;
    QLineEdit *txtUsbCommand, *txtJurisdiction;
    QPushButton *cmdSave, *cmdClose;

    void cmdSave_Click();

protected:
    void Form_Load() override;
};

#pragma once
// Import Data: where an import takes its rows from (another company's database, or a workbook)
// and which kind of rows; Show fills the import list window and shows it.
#include "platform/forms.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class MaskedBox;
}

class frmImportData : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmImportData";
    frmImportData();

    QGroupBox *Frame5, *Frame8, *Frame2, *Frame3, *Frame4, *Frame7;
    QFrame *F1, *F2;
    QGroupBox *F4, *f5, *FRStk;
    QRadioButton *opdatabase, *OpExcel;
    QRadioButton *OpSaleInvoice, *OpPurchase, *OpCustomer, *OpProduct;
    QRadioButton *OpPM, *OpCM, *OpStk;
    platform::MaskedBox *txtFrom, *txtUpto;
    QLineEdit *txtLocation, *txtExcelFile;
    QLabel *Label1, *Label4, *Label23;
    QPushButton *Command1, *Command2, *cmdShow, *cmdCancel, *Command4, *Command3;

    void Command1_Click();
    void Command2_Click();
    void cmdShow_Click();
    void Command4_Click();

protected:
    void Form_Load() override;

private:
    void showPanel();
    void showFormat();
};

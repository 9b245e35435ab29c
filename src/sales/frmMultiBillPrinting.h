#pragma once
// Multi Bill Printing: the sale bills of a date range, ticked by the operator and printed one
// after the other in the installation's bill layout.
#include "platform/forms.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ListView;
class MaskedBox;
}  // namespace platform

class frmMultiBillPrinting : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMultiBillPrinting";
    frmMultiBillPrinting();

    QFrame* Frame1;
    platform::MaskedBox *txtFrom, *txtUpto;
    QPushButton *cmdFilter, *cmdSellectAll, *cmdInvertAll, *cmdPrint, *cmdClose;
    QCheckBox* ChkPrinter;
    QLineEdit* txtCopy;
    QLabel* txtl;
    platform::ListView* lv1;

    QString mSaleBillFormat, mRptSale, mPrintBillNo;

    void FillBillList();
    void LoadBillFormat();
    void PrintCheckedBills();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize() override;
};

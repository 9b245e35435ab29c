#pragma once
// The packing-slip screen: an account's invoice lines packed into a numbered slip with its box
// size, weight, airway bill and payment type; the lines wait in the counter's slot until Save,
// which stores the slip and starts the next one. Print saves, stages and prints the slip (the
// text template or the page report); the frame "List of Slip" lists every packed line, opens or
// deletes a slip, shows the courier manifest of a packing date and exports what it shows.
#include <QString>

#include "core/parking.h"
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
class ListView;
class MaskedBox;
}  // namespace platform

class frmPackingSlip : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPackingSlip";
    frmPackingSlip();

    platform::MaskedBox *txtVdate, *txtVVDate;
    QLineEdit *txtPackingSlip, *txtAcNo, *txtAcName, *txtMobile, *txtEmail, *txtCustomerName, *txtAdd1, *txtAdd2, *txtadd3;
    QLineEdit *txtX, *txtY, *txtZ, *txtWT, *txtAirwayBill, *txtRefNo, *txtTQty, *txtTitem;
    QComboBox *txtBox, *txtCOD;
    QFrame* PT1;
    platform::FlexGrid *MSGRID, *MSGrid1;
    platform::ListView *LV2, *LVCustomer;
    QPushButton *Command1, *Command4, *Command3, *Command6, *Command5, *cmdPrint;
    QCheckBox* Check1;
    QGroupBox* Frame1;
    QPushButton *Command8, *Command7, *Command2, *cmdExport, *cmdClose;

    // The slip number box's text at the last Save (the slip the print prints).
    QString mSavedSlipNo;

    void SlipNo();
    void ReadInvoiceLines();
    void ReadSlip();
    void AccountHelp();
    void BoxSizeHelp();
    void ReadSlipList();
    void ShowCourierSheet();
    void Command1_Click();
    void LV2_DblClick();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void MSGrid1_DblClick();
    void LVCustomer_DblClick();
    void txtAcName_KeyDown(int keyCode);
    void txtBox_Click();
    void cmdPrint_Click();
    void cmdExport_Click();

protected:
    void Form_Load() override;

private:
    parking::Slot slot() const;
    void gridHeader(platform::FlexGrid* grid, const QStringList& headers, std::initializer_list<int> widths);
    void fillGrid(platform::FlexGrid* grid, const std::vector<QStringList>& rows);
    // The stored slip whose copy the slot holds; empty for a new slip.
    QString recalled_;
    QString saveToken_;
};

// The purchase-order entry screen driven as an operator would: open, New, the Add's refusals and
// its line, the MRP question, take-back, the Delete key and Remove, the barcode and name look-ups,
// the size grid, the close guard, the save compared whole, the recall through the number box, a
// second save, Delete, Print, and AllowModify.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "admin/frmMain.h"
#include "core/globals.h"
#include "core/parking.h"
#include "picker/frmViewer.h"
#include "platform/behaviours.h"
#include "platform/widgets.h"
#include "purchases/frmPurchase.h"
#include "purchases/frmPurchaseOrderEntry.h"
#include "purchases/order.h"
#include "purchase_support.h"
#include "screen_support.h"
#include "support/fixture.h"
#include "support/reportwindows.h"

using namespace platform;

namespace {

class OrderForm : public vt::FormTest<frmPurchaseOrderEntry> {
protected:
    void SetUp() override {
        vt::FormTest<frmPurchaseOrderEntry>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ptest::layDownShirtCompany(
            "INSERT INTO PMETER (BARGEN, ChangePurRate, AllowModify, Barcode, PurBillFormat, RPTPur) "
            "VALUES ('ICODE+MRP', '1', '0', '1', 'RPTFormat', 'PUR.RPT')");
        company("INSERT INTO LEDTBL (VNo, AcNo, DrAmt, CrAmt) VALUES ('V0000001', 'S001', 5, 0)");
        AccLib::gComputerName = QStringLiteral("TILL1");
        AccLib::gUserName = QStringLiteral("ANIL");
    }
    void openScreen() {
        f = open();
        ASSERT_NE(f, nullptr);
    }
    QString lastPrompt() const { return dialogs.prompts().isEmpty() ? QString() : dialogs.prompts().back(); }
    int parked(const QString& slot = purchases::kNewOrderSlot) {
        return parking::lineCount(AccLib::gConn, {QStringLiteral("TILL1"), slot});
    }
    static std::vector<std::string> rows(const QString& sql, const platform::Params& p = {}) {
        return ptest::queryRows(AccLib::gConn, sql, p);
    }
    // Stock, items and the ledger: an order never changes them.
    std::vector<std::string> untouched() {
        std::vector<std::string> all;
        for (const char* sql : {"SELECT ICode, Bhno, CurQty, Mrp FROM BATCH ORDER BY ICode, Bhno",
                                "SELECT Icode, CurQty, SRate, PRate FROM PRODUCT ORDER BY Icode",
                                "SELECT VNo, AcNo, DrAmt, CrAmt FROM LEDTBL"}) {
            auto r = rows(QString::fromLatin1(sql));
            all.insert(all.end(), r.begin(), r.end());
        }
        return all;
    }
    void recall(const char* number) {
        f->txtS->setText(QStringLiteral("P"));
        f->txtSrNo->setText(QString::fromLatin1(number));
    }
    frmPurchaseOrderEntry* f = nullptr;
};

TEST_P(OrderForm, OpensIdleThenAddRefusalsInOrderAndALineParkedUnderThisCounter) {
    openScreen();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Purchase Order Entry"));
    EXPECT_EQ(f->txtS->text(), QStringLiteral("P"));
    EXPECT_TRUE(f->txtSrNo->text().isEmpty());  // no number at load
    EXPECT_EQ(f->aVdate->Text(), AccLib::DisplayDate(QDate::currentDate()));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->Frame1, f->PT1, f->Frame3}) EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(f->OptionCash->isChecked());
    EXPECT_TRUE(f->txtRate->isEnabledTo(f->Frame1));  // ChangePurRate 1
    EXPECT_TRUE(f->cmdEdit->isEnabled());
    const std::vector<std::string> before = untouched();

    vt::click(f->cmdNew);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("P00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());

    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Party Code !!"));
    vt::type(f->txtAcName, QStringLiteral("Mehta Traders"));
    vt::leave(f->txtAcName, f->txtbillno);
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("S001"));
    vt::type(f->txtbillno, QStringLiteral("REF-9"));
    vt::type(f->txtICode, QStringLiteral("ZZ"));
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Item Code !!"));
    vt::retype(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("SHIRT"));
    EXPECT_EQ(f->txtMRP->Text(), QStringLiteral("120"));
    EXPECT_EQ(f->txtSRate->Text(), QStringLiteral("120"));
    f->txtMRP->setText(QString());
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid MRP !!"));
    EXPECT_TRUE(f->Frame5->isVisible());
    f->txtMRP->setText(QStringLiteral("120"));
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Qty !!"));
    EXPECT_EQ(parked(), 0);
    // Free goods alone clear the quantity check; a rate of 0 is only a warning.
    vt::retype(f->txtFree, QStringLiteral("5"));
    vt::retype(f->txtRate, QString());  // the name look-up put the last purchase rate there
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Rate !!"));
    ASSERT_EQ(parked(), 1);
    EXPECT_EQ(rows("SELECT Qnty, Free, STKIN, Rate FROM SLDPARK"), (std::vector<std::string>{"0|5|5|0"}));

    // The next line: quantity, rate, margin and total as they are left.
    vt::type(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtIName);
    vt::retype(f->txtQty, QStringLiteral("10"));
    vt::retype(f->txtRate, QStringLiteral("80"));
    vt::leave(f->txtRate, f->txtDisc);
    EXPECT_EQ(f->txtTotal->Text(), QStringLiteral("800"));
    EXPECT_EQ(f->txtMargin->text(), QStringLiteral("Margin :36.000"));
    dialogs.clear();
    vt::click(f->cmdAdd);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->columnCount(), 21);
    EXPECT_EQ(f->lv1->itemText(0, 9), QStringLiteral("2"));  // the highest line number first
    EXPECT_EQ(f->lv1->itemText(0, 10), QStringLiteral("A1120.00"));
    EXPECT_EQ(f->lv1->itemText(0, 6), QStringLiteral("0.00"));  // NetSAmt
    EXPECT_EQ(f->txtTQty->text(), QStringLiteral("Total Qty: 15"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("840"));
    EXPECT_EQ(f->txtTax->currentText(), QStringLiteral("V5"));  // kept for the next line
    EXPECT_TRUE(f->txtICode->text().isEmpty());
    EXPECT_FALSE(f->Frame5->isVisible());
    // Nothing is stored before the save; an order makes no batch.
    EXPECT_EQ(vt::count("RSLD"), 0);
    EXPECT_EQ(untouched(), before);

    // The close guard keeps the screen open while this counter's slot holds lines.
    vt::click(f->cmdLogOff);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Please Save your Data !!"));
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("QEL Vantrel"));
    EXPECT_TRUE(f->isVisible());
}

// The MRP question over a stored batch of the line's key; a taken-back line rewritten under its
// number; the Delete key and Remove each take out the chosen line and read the list again.
TEST_P(OrderForm, MrpQuestionTakeBackAndBothRemovals) {
    company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty) "
            "VALUES ('A1', 'A1130.00', 'SHIRT', '90000011', 125, 80, 10, 10)");
    openScreen();
    ptest::enterShirtLine(f);
    ASSERT_EQ(f->lv1->count(), 1);
    const std::vector<std::string> before = untouched();
    // The key A1130.00 is a stored batch with another MRP: No stops the Add at the style box.
    vt::type(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtIName);
    f->txtMRP->setText(QStringLiteral("130"));
    f->txtBHNo->setText(QStringLiteral("A1130.00"));
    vt::retype(f->txtQty, QStringLiteral("2"));
    vt::retype(f->txtRate, QStringLiteral("80"));
    dialogs.answer(vbNo);
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Do you want to Change Mrp !!     \rOld MRP : 125\rNew MRP : 130\r"
                                           "recommended by QEL Vantrel  Please create New batch for New MRP other wise all "
                                           "over software New MRP Update and your all report changed by New MRP"));
    EXPECT_EQ(f->lv1->count(), 1);
    dialogs.answer(vbYes);
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 2);
    // The batch's lot goes with the line; the batch itself is not changed.
    EXPECT_EQ(f->lv1->itemText(0, 11), QStringLiteral("90000011"));
    EXPECT_EQ(untouched(), before);

    // Taken back by Enter in the list and given another quantity: rewritten under its number.
    f->lv1->setSelectedRow(1);
    vt::key(f->lv1, Qt::Key_Return);
    EXPECT_EQ(f->mLineMode, QStringLiteral("EDIT"));
    EXPECT_EQ(f->mLineSrNo, 1);
    EXPECT_EQ(f->txtQty->Text(), QStringLiteral("10.00"));
    vt::retype(f->txtQty, QStringLiteral("12"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(rows("SELECT SRNO, Qnty FROM SLDPARK ORDER BY SRNO"), (std::vector<std::string>{"1|12", "2|2"}));
    EXPECT_EQ(f->mLineMode, QStringLiteral("NEW"));
    // A take-back ended by Esc: the next Add inserts.
    f->lv1->setSelectedRow(0);
    vt::key(f->lv1, Qt::Key_Return);
    dialogs.answer(vbNo);
    vt::key(f->aVdate, Qt::Key_Escape);
    EXPECT_EQ(f->mLineMode, QStringLiteral("EDIT"));  // No changes nothing

    // The Delete key asks, then the line goes and the list is read again.
    f->lv1->setSelectedRow(0);
    dialogs.answer(vbNo);
    vt::key(f->lv1, Qt::Key_Delete);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Are you sure to delete this entry ?"));
    EXPECT_EQ(parked(), 2);
    dialogs.answer(vbYes);
    vt::key(f->lv1, Qt::Key_Delete);
    EXPECT_EQ(parked(), 1);
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->mLineMode, QStringLiteral("NEW"));  // the line taken back is gone
    EXPECT_EQ(f->txtTQty->text(), QStringLiteral("Total Qty: 12"));
    // Remove: the same, by the button.
    f->lv1->setSelectedRow(0);
    dialogs.answer(vbYes);
    vt::click(f->cmdremove);
    EXPECT_EQ(parked(), 0);
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_TRUE(dialogs.unexpected().empty());
}

// The barcode box: a batch's lot number first (15 fields, its purchase rate beside the rate, its
// lot kept for the line), then the item barcode table, else the code box; the name look-up with
// the item's stock over all its batches.
TEST_P(OrderForm, BarcodeAndNameLookUps) {
    company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, NRate, SSize, Colour, EXP, MFG, STYLE, FIT, COMPANY, "
            "CurQty) VALUES ('A1', 'A1150.00', 'SHIRT', '90000009', 150, 90, 94.5, 'XL', 'RED', '01-01-2028', "
            "'01-01-2026', 'SLIM', 'NARROW', 'NIKE', 5), ('A1', 'B', 'SHIRT', '90000010', 1, 1, 1, '', '', '', '', '', '', "
            "'', -2), ('A1', 'C', 'SHIRT', '90000012', 1, 1, 1, '', '', '', '', '', '', '', 0)");
    company("INSERT INTO PRODUCT_BR (ICODE, LOTNO) VALUES ('A1', '8901')");
    company("INSERT INTO PRODUCT (Icode, IName, SRate, PRate, PTax, CurQty) VALUES ('N1', 'NEWITEM', 50, 30, 'V5', 0)");
    openScreen();
    vt::click(f->cmdNew);
    vt::retype(f->txtRate, QStringLiteral("77"));
    vt::type(f->txtBarcode, QStringLiteral("90000009"));
    vt::enter(f->txtBarcode);
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    EXPECT_EQ((QStringList{f->txtIName->text(), f->txtICode->text(), f->txtTax->currentText(), f->txtBHNo->text(),
                           f->txtNRate->Text(), f->txtSRate->Text(), f->txtMRP->Text(), f->txtSize->text(),
                           f->txtColour->text(), f->txtExPdate->Text(), f->txtMfgDate->Text(), f->txtBatchStyle->text(),
                           f->txtFit->text(), f->txtBrand->currentText(), f->txtRate->Text()}),
              (QStringList{"SHIRT", "A1", "V5", "A1150.00", "94.5", "90", "150", "XL", "RED", "01-01-2028", "01-01-2026",
                           "SLIM", "NARROW", "NIKE", "77"}));
    EXPECT_EQ(f->mLotNo, QStringLiteral("90000009"));
    // The item barcode table: the item's sale rate into both rate boxes; the lot stays.
    vt::retype(f->txtBarcode, QStringLiteral("8901"));
    vt::leave(f->txtBarcode, f->txtICode);
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    EXPECT_EQ((QStringList{f->txtSRate->Text(), f->txtMRP->Text(), f->mLotNo}), (QStringList{"120", "120", "90000009"}));
    // Known nowhere: nothing filled, the code box next.
    f->txtICode->clear();
    vt::retype(f->txtBarcode, QStringLiteral("NOPE"));
    vt::enter(f->txtBarcode);
    EXPECT_TRUE(vt::focusIsOn(f->txtICode));
    EXPECT_TRUE(f->txtICode->text().isEmpty());

    // The name: the last purchase rate, else PRATE; the stock over every batch (5 - 2 + 0).
    f->txtRate->clear();
    f->txtMRP->clear();
    vt::retype(f->txtIName, QStringLiteral("SHIRT"));
    vt::leave(f->txtIName, f->txtQty);
    EXPECT_EQ(f->txtICode->text(), QStringLiteral("A1"));
    EXPECT_EQ(f->txtRate->Text(), QStringLiteral("80"));
    EXPECT_EQ(f->txttempPrate->Text(), QStringLiteral("80"));
    EXPECT_EQ(f->txtCqty->text(), QStringLiteral("Current Qty : 3"));
    vt::retype(f->txtIName, QStringLiteral("NEWITEM"));
    vt::leave(f->txtIName, f->txtQty);
    EXPECT_EQ(f->txtRate->Text(), QStringLiteral("30"));
    EXPECT_EQ(f->txtCqty->text(), QStringLiteral("Current Qty : "));
}

// The size grid: Enter in the quantity opens it, the shared boxes fill their columns as they
// change (leaving them keeps what the editor wrote), a refused price writes nothing, and the Add
// makes one line per size under the batch rule.
TEST_P(OrderForm, SizeGridAddsOneLinePerSize) {
    company("INSERT INTO SSIZE (CCode, SSize, SRNO) VALUES ('GENERAL', 'S', 1), ('GENERAL', 'M', 2), ('GENERAL', 'L', 3)");
    master("UPDATE PMETER SET BARGEN = 'LOTNO'");
    openScreen();
    ASSERT_EQ(f->MSGRID->Rows(), 4);
    vt::click(f->cmdNew);
    vt::type(f->txtAcName, QStringLiteral("Mehta Traders"));
    vt::leave(f->txtAcName, f->txtbillno);
    f->Check1->setChecked(true);
    EXPECT_FALSE(f->Frame5->isEnabled());
    vt::type(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtIName);
    vt::leave(f->txtIName, f->txtQty);
    vt::retype(f->txtQty, QStringLiteral("4"));
    vt::enter(f->txtQty);
    ASSERT_TRUE(f->Frame7->isVisible());
    EXPECT_TRUE(vt::focusIsOn(f->txttempbhno));
    vt::type(f->txttempbhno, QStringLiteral("K12"));
    vt::retype(f->txttempmrp, QStringLiteral("150"));
    vt::retype(f->txtTempSRate, QStringLiteral("130"));
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 3), QStringLiteral("150"));
    f->MSGRID->setTextMatrix(1, 2, QStringLiteral("3"));
    f->MSGRID->setTextMatrix(3, 2, QStringLiteral("1"));
    f->MSGRID->setTextMatrix(3, 3, QStringLiteral("160"));  // as the editor writes it
    vt::leave(f->txttempmrp, f->txttempFit);
    EXPECT_EQ(f->MSGRID->TextMatrix(3, 3), QStringLiteral("160"));  // leaving refills nothing
    // A refused purchase rate: nothing stored, the frame open.
    f->MSGRID->setTextMatrix(3, 4, QStringLiteral("0"));
    vt::click(f->Command1);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid PORD  Rate !!"));
    EXPECT_TRUE(vt::focusIsOn(f->txttempPrate));
    EXPECT_EQ(parked(), 0);
    EXPECT_TRUE(f->Frame7->isVisible());
    f->MSGRID->setTextMatrix(3, 4, QStringLiteral("85"));
    dialogs.clear();
    vt::click(f->Command1);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_EQ(rows("SELECT SRNO, BhNo, SSize, Colour, Qnty, Mrp, Rate, STYLE FROM SLDPARK ORDER BY SRNO"),
              (std::vector<std::string>{"1|K12-S-NULL|S|NULL|3|150|80|K12", "2|K12-L-NULL|L|NULL|1|160|85|K12"}));
    EXPECT_FALSE(f->Frame7->isVisible());
    EXPECT_TRUE(f->MSGRID->TextMatrix(1, 2).isEmpty());  // built again
    // "&Check Order Level" shows and hides its empty frame below the header.
    vt::click(f->Command2);
    EXPECT_TRUE(f->FrameOrderLevel->isVisible());
    vt::click(f->Command2);
    EXPECT_FALSE(f->FrameOrderLevel->isVisible());
}

// The save compared whole, the recall of the stored order by its number, a second save replacing
// its lines ("Modify", the first save's time kept), Delete answered No then Yes.
TEST_P(OrderForm, SaveRecallSaveAgainAndDelete) {
    openScreen();
    const std::vector<std::string> before = untouched();
    ptest::enterShirtLine(f);
    // Refusals change nothing on the screen.
    f->txtbillno->clear();
    vt::click(f->cmdNew);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Billno !!"));
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    vt::type(f->txtbillno, QStringLiteral("INV-9"));
    f->OptionCredit->setChecked(true);
    dialogs.clear();
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(rows("SELECT Billno, Sr, PBillNo, AcNo, AcName, SAmt, DiscAmt, TaxAmt, BAmt, Pamt_Type, InvUser, RECAMT, BALAMT, "
                   "DiscRate, Other, DRCR, DRCRNO FROM PORD"),
              (std::vector<std::string>{"P00001|P|INV-9|S001|Mehta Traders|800|0|40|840|Credit|ANIL|0|840|0|0|0|"}));
    EXPECT_EQ(AccLib::ParseDate(vt::one("SELECT VDate FROM PORD")), QDate::currentDate());
    EXPECT_EQ(rows("SELECT BillNo, SR, SrNo, Rec_Type, ICode, AcNo, AcName, Qnty, Rate, BhNo FROM RSLD"),
              (std::vector<std::string>{"P00001|P|1|P|A1|S001|Mehta Traders|10|80|A1120.00"}));
    EXPECT_EQ(ptest::queryRows(AccLib::gMasterConn, "SELECT BILLNO, BILLAMT, DISC, TYPE, USERNAME FROM VIEWLOG"),
              (std::vector<std::string>{"P00001|840|Create|Purchase Order|ANIL"}));
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(untouched(), before);
    EXPECT_EQ(f->mSavedNo, QStringLiteral("P00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    EXPECT_FALSE(f->Frame1->isEnabled());
    EXPECT_TRUE(f->cmdEdit->isEnabled());
    EXPECT_TRUE(f->txtSrNo->text().isEmpty());
    EXPECT_EQ(f->lv1->count(), 0);
    company("UPDATE PORD SET InvTime = '09:15:00 AM'");

    // Edit: the picker opens over the screen; its choice writes the series and the number.
    vt::click(f->cmdEdit);
    if (auto* p = platform::findForm<picker::frmViewer>()) p->Unload();
    EXPECT_TRUE(f->Frame1->isEnabled());
    recall("P00001");
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("Mehta Traders"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("INV-9"));
    EXPECT_TRUE(f->OptionCredit->isChecked());
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(parked(purchases::kOrderRecallSlot), 1);
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("840"));
    // A second line, and the supplier's reference changed; the lines follow the order's header.
    vt::type(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtIName);
    vt::retype(f->txtQty, QStringLiteral("5"));
    vt::retype(f->txtRate, QStringLiteral("80"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 2);
    vt::retype(f->txtbillno, QStringLiteral("INV-10"));
    f->OptionCash->setChecked(true);
    dialogs.clear();
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_EQ(rows("SELECT Billno, PBillNo, BAmt, Pamt_Type, RECAMT, BALAMT, InvTime FROM PORD"),
              (std::vector<std::string>{"P00001|INV-10|1260|Cash|1260|0|09:15:00 AM"}));
    EXPECT_EQ(rows("SELECT SrNo, Qnty FROM RSLD WHERE BillNo = 'P00001' ORDER BY SrNo"),
              (std::vector<std::string>{"1|10", "2|5"}));
    EXPECT_EQ(ptest::queryRows(AccLib::gMasterConn, "SELECT DISC FROM VIEWLOG ORDER BY DISC"),
              (std::vector<std::string>{"Create", "Modify"}));

    // Delete answered No: nothing written, the screen refreshed all the same.
    recall("P00001");
    dialogs.answer(vbNo);
    vt::click(f->cmdDelete);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Are you sure to delete    \rThis Entry  &P00001"));
    EXPECT_EQ(vt::count("PORD"), 1);
    EXPECT_TRUE(f->txtSrNo->text().isEmpty());
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    // Yes: the lines and the header go in one transaction, then the "Remove" row.
    recall("P00001");
    dialogs.answer(vbYes);
    vt::click(f->cmdDelete);
    EXPECT_EQ(vt::count("PORD"), 0);
    EXPECT_EQ(vt::count("RSLD"), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(ptest::queryRows(AccLib::gMasterConn, "SELECT BILLNO, DISC, TYPE FROM VIEWLOG WHERE DISC = 'Remove'"),
              (std::vector<std::string>{"P00001|Remove|Purchase Order"}));
    // Delete with an empty number does nothing.
    dialogs.answer(vbYes);
    vt::click(f->cmdDelete);
    EXPECT_EQ(ptest::queryRows(AccLib::gMasterConn, "SELECT COUNT(*) FROM VIEWLOG"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(untouched(), before);
    EXPECT_TRUE(dialogs.unexpected().empty());
}

// Print saves first and prints what that press saved: in a fresh screen "Invalid Bill No !!";
// after a save, the order staged and shown through "PORD.RPT" titled "Purchase Order".
TEST_P(OrderForm, PrintSavesThenShowsThePurchaseOrderReport) {
    master("INSERT INTO MCOMP (Company) VALUES ('Shop')");
    openScreen();
    vt::click(f->cmdSavePrint);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Bill No !!"));
    EXPECT_EQ(vt::count("PORD"), 0);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("P00001"));  // New took its number
    ptest::enterShirtLine(f);
    dialogs.clear();
    vt::click(f->cmdSavePrint);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_EQ(vt::count("PORD"), 1);
    bool window = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        window = window || (w->isVisible() && w != f && w->windowTitle() == QLatin1String("Purchase Order"));
    EXPECT_TRUE(window);
    AccLib::gTempConn.ensureOpen();
    EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT COUNT(*) FROM LOCALSALE")).toInt(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QLatin1String("Purchase Order")) w->close();
    // After that save, a press whose save is refused prints nothing, not the earlier order.
    vt::click(f->cmdNew);
    dialogs.clear();
    vt::click(f->cmdSavePrint);
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("Invalid Billno !!"), QStringLiteral("Invalid Bill No !!")}));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->windowTitle() == QLatin1String("Purchase Order"));
    EXPECT_EQ(vt::count("PORD"), 1);
}

bool purchaseOrderShown() { return vt::closeShownWindow(QStringLiteral("Purchase Order")); }

// Each Print press prints or says why not: pressed after a Save has cleared the screen it prints
// the order that Save stored; an order recalled by Edit prints whatever the purchase bill's print
// format is (an order has only its page layout). The buttons' hints name the order.
TEST_P(OrderForm, PrintAfterSaveAndAfterEditPrintsTheOrder) {
    master("INSERT INTO MCOMP (Company) VALUES ('Shop')");
    master("UPDATE PMETER SET PurBillFormat = 'PFormat1'");
    openScreen();
    f->cmdNew->setFocus();
    EXPECT_EQ(f->St1->panelText(1), QStringLiteral("Add New Purchase Orders "));
    f->cmdLogOff->setFocus();
    EXPECT_EQ(f->St1->panelText(1), QStringLiteral("Press Enter for Exit Purchase Order"));
    ptest::enterShirtLine(f);
    vt::click(f->cmdNew);  // Save: the screen is cleared
    ASSERT_EQ(vt::count("PORD"), 1);
    EXPECT_TRUE(f->txtSrNo->text().isEmpty());
    dialogs.clear();
    vt::click(f->cmdSavePrint);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_TRUE(purchaseOrderShown());
    AccLib::gTempConn.ensureOpen();
    EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT Billno FROM LOCALSALE")).toString(),
              QStringLiteral("P00001"));
    EXPECT_EQ(vt::count("PORD"), 1);

    vt::click(f->cmdRefresh);
    recall("P00001");
    ASSERT_EQ(f->lv1->count(), 1);
    dialogs.clear();
    vt::click(f->cmdSavePrint);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_TRUE(purchaseOrderShown());
    EXPECT_TRUE(dialogs.unexpected().empty());
}

// AllowModify 1 keeps Edit and Delete disabled at load, after Esc, on a recall and after a save,
// and the domain refuses the save of a stored order whatever enabled the button.
TEST_P(OrderForm, AllowModifyKeepsStoredOrdersAsSaved) {
    master("UPDATE PMETER SET AllowModify = '1'");
    openScreen();
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    ptest::enterShirtLine(f);
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("PORD"), 1);
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    recall("P00001");
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    dialogs.clear();
    vt::click(f->cmdNew);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Modification Not Allowed !!"));
    dialogs.answer(vbYes);
    vt::key(f->aVdate, Qt::Key_Escape);
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_EQ(ptest::queryRows(AccLib::gMasterConn, "SELECT DISC FROM VIEWLOG"), (std::vector<std::string>{"Create"}));
}

// The lot a scan found and the inclusive tax of a line belong to that line: the next line, typed
// by its code under another tax code, carries neither.
TEST_P(OrderForm, TheLineInHandKeepsItsOwnLotAndInclusiveTax) {
    company("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, OnInclusive) "
            "VALUES ('INC', 'Purchase', 12, 12, '0', '1', '1')");
    company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty) "
            "VALUES ('A1', 'A1150.00', 'SHIRT', '90000009', 150, 90, 5, 5)");
    openScreen();
    vt::click(f->cmdNew);
    vt::type(f->txtAcName, QStringLiteral("Mehta Traders"));
    vt::leave(f->txtAcName, f->txtbillno);
    vt::type(f->txtBarcode, QStringLiteral("90000009"));
    vt::enter(f->txtBarcode);
    f->txtTax->setEditText(QStringLiteral("INC"));
    vt::retype(f->txtQty, QStringLiteral("1"));
    vt::retype(f->txtRate, QStringLiteral("90"));
    vt::click(f->cmdAdd);
    vt::type(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtQty);
    f->txtTax->setEditText(QStringLiteral("V5"));
    vt::retype(f->txtQty, QStringLiteral("2"));
    vt::retype(f->txtRate, QStringLiteral("80"));
    vt::click(f->cmdAdd);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_EQ(rows("SELECT SRNO, BhNo, LotNo, IDisc FROM SLDPARK ORDER BY SRNO"),
              (std::vector<std::string>{"1|A1150.00|90000009|12", "2|A1120.00||0"}));
}

// A recalled order's debit note counts what the other orders set against it, not its own.
TEST_P(OrderForm, ARecalledOrdersNoteLeavesItsOwnDeductionOut) {
    company("INSERT INTO PURR (BillNo, AcNo, Pamt_Type, BAmt) VALUES ('R1', 'S001', 'Credit', 1000)");
    company("INSERT INTO PORD (Sr, Billno, AcNo, AcName, PBillNo, VDate, DRCRNO, DRCR, BAmt, Pamt_Type) VALUES "
            "('P', 'P00001', 'S001', 'Mehta Traders', 'A', '2026-03-01', 'R1', 300, 0, 'Credit'), "
            "('P', 'P00002', 'S001', 'Mehta Traders', 'B', '2026-03-02', 'R1', 50, 0, 'Credit')");
    company("INSERT INTO RSLD (BillNo, SR, Rec_Type, SrNo, ICode, IName, BhNo, Qnty, Free, Rate, Total, Disc, Tax, Mrp, "
            "STKIN) VALUES ('P00002', 'P', 'P', '1', 'A1', 'SHIRT', 'A1120.00', 10, 0, 80, 800, 0, 'V5', 120, 10)");
    openScreen();
    vt::click(f->cmdEdit);
    if (auto* p = platform::findForm<picker::frmViewer>()) p->Unload();
    recall("P00002");
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_TRUE(f->txtDRcrNoteNo->isVisible());
    EXPECT_EQ(f->txtDRcrNoteNo->currentText(), QStringLiteral("R1"));
    vt::leave(f->txtDRcrNoteNo, f->txtOther);
    EXPECT_EQ(f->txtDRCr->Text(), QStringLiteral("700"));  // 1000 - 300
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("140"));  // 800 + 40 tax - 700
}

// The look-ups the purchase screen and the order screen share, one table on both.
template <class F>
void sharedLookUps(F* f) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<QStringList()> seen;
        QStringList expected;
    };
    const Case cases[] = {
        {"an item code fills the row and moves to the quantity",
         [f] {
             vt::type(f->txtICode, QStringLiteral("A1"));
             vt::leave(f->txtICode, f->txtIName);
         },
         [f] { return QStringList{f->txtIName->text(), f->txtMRP->Text(), f->txtSRate->Text(), f->txtTax->currentText()}; },
         {"SHIRT", "120", "120", "V5"}},
        {"a code not in the items moves to the name",
         [f] {
             vt::type(f->txtICode, QStringLiteral("ZZ"));
             vt::leave(f->txtICode, f->txtDisc);
         },
         [f] { return QStringList{vt::focusIsOn(f->txtIName) ? "name" : "elsewhere"}; },
         {"name"}},
        {"a name bought before takes its last purchase rate",
         [f] {
             vt::type(f->txtIName, QStringLiteral("SHIRT"));
             vt::leave(f->txtIName, f->txtQty);
         },
         [f] { return QStringList{f->txtICode->text(), f->txtRate->Text(), f->txttempPrate->Text()}; },
         {"A1", "77", "77"}},
        {"a name never bought takes the item's purchase rate",
         [f] {
             vt::type(f->txtIName, QStringLiteral("CAP"));
             vt::leave(f->txtIName, f->txtQty);
         },
         [f] { return QStringList{f->txtICode->text(), f->txtRate->Text()}; },
         {"C9", "30"}},
        {"a supplier's name gives its number",
         [f] {
             vt::type(f->txtAcName, QStringLiteral("mehta traders"));
             vt::leave(f->txtAcName, f->txtbillno);
         },
         [f] { return QStringList{f->txtAcNo->text()}; },
         {"S001"}},
        {"the style box reads the batch of the row's key with its brand and fit",
         [f] {
             f->txtICode->setText(QStringLiteral("A1"));
             f->txtBHNo->setText(QStringLiteral("B7"));
             f->Frame5->show();
             vt::leave(f->txtBatchStyle, f->txtSize);
         },
         [f] {
             return QStringList{f->txtSize->text(), f->txtColour->text(), f->txtMRP->Text(), f->txtBrand->currentText(),
                                f->txtFit->text()};
         },
         {"XL", "RED", "150", "NIKE", "SLIM"}},
    };
    vt::click(f->cmdNew);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ClearEntryFields({f->txtICode, f->txtIName, f->txtRate, f->txtMRP, f->txtSRate, f->txtAcNo});
        c.act();
        EXPECT_EQ(c.seen(), c.expected);
    }
}

void layDownLookUps(const std::function<void(const QString&)>& company) {
    company("INSERT INTO PRODUCT (Icode, IName, SRate, PRate, PTax, CurQty) VALUES ('C9', 'CAP', 50, 30, 'V5', 0)");
    company("INSERT INTO SLD (Sr, Billno, Rec_Type, ICode, Rate, VDate) VALUES ('P', 'P00009', 'P', 'A1', 77, '2026-02-01')");
    company("INSERT INTO BATCH (ICode, Bhno, IName, SSize, Colour, Mrp, COMPANY, FIT, CurQty) "
            "VALUES ('A1', 'B7', 'SHIRT', 'XL', 'RED', 150, 'NIKE', 'SLIM', 1)");
}

TEST_P(OrderForm, LookUpsSharedWithThePurchaseScreen) {
    layDownLookUps([this](const QString& sql) { company(sql); });
    openScreen();
    sharedLookUps(f);
}

class PurchaseLookUps : public vt::FormTest<frmPurchase> {
protected:
    void SetUp() override {
        vt::FormTest<frmPurchase>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ptest::layDownShirtCompany("INSERT INTO PMETER (BARGEN, ChangePurRate) VALUES ('ICODE+MRP', '1')");
        layDownLookUps([this](const QString& sql) { company(sql); });
        AccLib::gComputerName = QStringLiteral("TILL1");
    }
};

TEST_P(PurchaseLookUps, LookUpsSharedWithTheOrderScreen) {
    frmPurchase* f = open();
    ASSERT_NE(f, nullptr);
    sharedLookUps(f);
}

VT_BOTH_ENGINES(PurchaseLookUps);

// The main menu's "Purchase Order" opens the screen modeless; the menu stays usable.
TEST_P(OrderForm, TheMainMenuButtonOpensTheScreen) {
    frmMain& m = platform::formInstance<frmMain>();
    m.Show();
    m.cmdPurchaseOrder_Click();
    f = platform::findForm<frmPurchaseOrderEntry>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(m.isEnabled());
}

VT_BOTH_ENGINES(OrderForm);

}  // namespace

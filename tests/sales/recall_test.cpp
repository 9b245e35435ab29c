// A saved bill recalled, changed on its working copy, left, and deleted, on both sale screens,
// and the close check of the screens.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include <QPointer>
#include <QTest>

#include "core/globals.h"
#include "platform/widgets.h"
#include "platform/reportwidgets.h"
#include "reports/sales/frmBillWiseSale.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "core/counter.h"
#include "core/parking.h"
#include "documents/lines.h"
#include "support/fixture.h"

namespace {

// A company with one saved bill S000000001: 5 of A1/B1 (stock 10 bought, 5 left).
void saveOneBill(const std::function<void(const QString&, const platform::Params&)>& company) {
    // The numbers below have to agree with each other: 10 bought less 5 sold leaves CurQty 5, and
    // 5 at rate 10 gives the bill amount 50. The tests check stock limits, totals and restored
    // quantities against these values, so a change to one row means changing the others too.
    company(QStringLiteral("INSERT INTO PRODUCT (ICode, IName, STax, Packing, SRate) VALUES ('A1', 'APPLE', 'V5', 'PCS', 10)"), {});
    company(QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, OnInclusive, Stax, TaxRate) VALUES ('V5', 'Sale', '0', 0, 5)"), {});
    company(QStringLiteral("INSERT INTO BATCH (ICode, IName, BhNo, LotNo, CurQty, OpQty, Billno, SRate, MRP, NRate) "
                           "VALUES ('A1', 'APPLE', 'B1', '90000001', 5, 0, 'P1', 10, 12, 8)"), {});
    company(QStringLiteral("INSERT INTO SLD (BillNo, Sr, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO) "
                           "VALUES ('P1', 'P', 'P', 'A1', 'APPLE', 'B1', 10, 0, 8, 80, 1)"), {});
    // The stored sale line. Its quantity of 5 goes back into the batch when the bill is deleted
    // and counts as available again while the bill is being edited.
    company(QStringLiteral("INSERT INTO SLD (BillNo, Sr, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO, Tax) "
                           "VALUES ('S000000001', 'S', 'S', 'A1', 'APPLE', 'B1', 5, 0, 10, 50, 1, 'V5')"), {});
    // The mobile number is the key for the sales return search, and the date must lie in the
    // 01/12/2026 range typed into the bill list.
    company(QStringLiteral("INSERT INTO SALE (BillNo, Sr, VDate, AcNo, AcName, BAmt, Mobile, CustName, Pamt_Type) "
                           "VALUES ('S000000001', 'S', ?, 'CSALE', 'COUNTER SALE', 50, '9800000001', 'RAVI', 'Cash')"),
            {QDate(2026, 12, 1)});
}

// Fixture for the screen that keeps its lines in SLDPARK, under a slot made of counter and slot
// number. Tests therefore read the parked rows as well as the widgets.
class Sale2Recall : public vt::FormTest<frmSale2> {
protected:
    // The rows go in before open(), because the form picks its provisional bill number from the
    // saved bills. A skipped base set-up ends here, before any statement is run.
    void SetUp() override {
        vt::FormTest<frmSale2>::SetUp();
        if (IsSkipped()) return;
        saveOneBill([this](const QString& s, const platform::Params& p) { company(s, p); });
        // Clearing the table first leaves exactly one settings row, whatever the fixture had put
        // there.
        master(QStringLiteral("DELETE FROM PMETER"));
        master(QStringLiteral("INSERT INTO PMETER (SaleRate, Negative, FocusQty) VALUES ('SRate', '1', 0)"));
        // Parked lines are kept per counter, so this name must differ from the COUNTER-2 used
        // below as the other till.
        AccLib::gCounterName = QStringLiteral("COUNTER-1");
        open();
    }
    // The counter name is a global and would carry over into later tests. The windows go before
    // the base fixture is torn down.
    void TearDown() override {
        AccLib::gCounterName.clear();
        vt::deleteWindows();
        vt::FormTest<frmSale2>::TearDown();
    }
};

// Follows one recalled bill through an accepted change, a refused change and leaving it, checking
// throughout that edits touch only the parked copy.
TEST_P(Sale2Recall, ARecalledBillIsChangedOnItsCopyAndLeftAsStored) {
    EXPECT_EQ(form->txtbillno->text(), QStringLiteral("S000000002"));  // the next number, provisional
    // Setting the text is enough to recall the bill; no Enter or button is needed.
    form->txtbillno->setText(QStringLiteral("S000000001"));
    EXPECT_EQ(form->mBillMode, QStringLiteral("EDIT"));
    // A recalled bill works in a slot of its own, so its copy does not mix with the lines of a new
    // bill.
    EXPECT_EQ(form->slot().slot, sales::kRecalledSlot);
    EXPECT_EQ(form->txtMobile->text(), QStringLiteral("9800000001"));
    ASSERT_EQ(form->lv1->count(), 1);
    // 5 raised to 6 with 5 in stock after the stored 5: accepted.
    ASSERT_EQ(documents::slotBillLines(AccLib::gConn, form->slot(), documents::kSaleLine).size(), 1u)
        << form->slot().counter.toStdString() << "/" << form->slot().slot.toStdString() << " park rows "
        << vt::count(QStringLiteral("SLDPARK"));
    // Modify takes the selected line back into the entry fields, and the next Add replaces it.
    // That is why one line of 6 is expected below, not a second line beside the 5.
    form->lv1->setSelectedRow(0);
    form->cmdModify_Click();
    form->txtQty->setText(QStringLiteral("6"));
    form->cmdAdd_Click();
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.prompts().join(QStringLiteral(" / ")).toStdString();
    auto copy = documents::slotBillLines(AccLib::gConn, form->slot(), documents::kSaleLine);
    ASSERT_EQ(copy.size(), 1u) << form->slot().slot.toStdString() << " park rows " << vt::count(QStringLiteral("SLDPARK")) << " mode " << form->mBillMode.toStdString() << " line " << form->mLineMode.toStdString();
    EXPECT_EQ(copy[0].qty, 6);
    // 11 is more than the 10 the batch holds with the stored 5 back.
    form->lv1->setSelectedRow(0);
    // The limit is stock on hand plus the stored quantity: 5 + 5 = 10. The 6 now in the working
    // copy does not move it, so 11 is refused with "Current Qty :10".
    form->cmdModify_Click();
    form->txtQty->setText(QStringLiteral("11"));
    // The answer is queued before the click, since the message box opens inside the click handler.
    dialogs.answer(platform::vbOK);
    form->cmdAdd_Click();
    // A single prompt in total also shows that the earlier change to 6 raised none.
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0], QStringLiteral("Not sufficient stock for sale !!\rCurrent Qty :10\rSale Qty    :11"));
    // Another number drops the copy; the stored bill is unchanged and the form holds a new bill.
    form->txtbillno->setText(QStringLiteral("S000000099"));
    EXPECT_EQ(form->mBillMode, QStringLiteral("NEW"));
    EXPECT_TRUE(form->txtMobile->text().isEmpty());
    EXPECT_EQ(form->txtAcNo->text(), QStringLiteral("CSALE"));
    EXPECT_EQ(form->lv1->count(), 0);
    EXPECT_EQ(vt::count(QStringLiteral("SLDPARK")), 0);
    EXPECT_EQ(vt::one(QStringLiteral("SELECT Qnty FROM SLD WHERE BillNo = 'S000000001'")).toDouble(), 5);
}

// Deletes the same bill twice, first answering No and then Yes, so the first pass proves that
// refusing leaves both the bill and the EDIT mode alone.
TEST_P(Sale2Recall, DeleteAsksAndOnYesRemovesTheBillWithItsPostingAndStock) {
    form->txtbillno->setText(QStringLiteral("S000000001"));
    dialogs.answer(platform::vbNo);
    form->cmdDelete_Click();
    EXPECT_EQ(vt::count(QStringLiteral("SALE")), 1);
    EXPECT_EQ(form->mBillMode, QStringLiteral("EDIT"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("Are you sure to delete    \rThis Entry  &S000000001"));
    dialogs.clear();
    dialogs.answer(platform::vbYes);
    form->cmdDelete_Click();
    EXPECT_EQ(vt::count(QStringLiteral("SALE")), 0);
    EXPECT_EQ(vt::count(QStringLiteral("SLD"), QStringLiteral("Rec_Type = 'S'")), 0);
    // The 5 on hand plus the 5 from the deleted line make 10.
    EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM BATCH WHERE BhNo = 'B1'")).toDouble(), 10);
    // The audit row is read through the master connection, while the bill itself lives in the
    // company database.
    const auto audit = platform::select(AccLib::gMasterConn, QStringLiteral("SELECT Billno, Disc, Type FROM VIEWLOG"));
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0].value(1).toString(), QStringLiteral("Remove"));
    EXPECT_EQ(audit[0].value(2).toString(), QStringLiteral("Sale"));
    EXPECT_EQ(form->mBillMode, QStringLiteral("NEW"));
    EXPECT_EQ(form->txtbillno->text(), QStringLiteral("S000000001"));  // the number is free again
}

TEST_P(Sale2Recall, DeletingANewBillOnlyDiscardsThisCountersLines) {
    // A line parked by another counter under slot 1. Discarding must select by counter as well as
    // by slot, or this row would go too.
    parking::addLine(AccLib::gConn, {QStringLiteral("COUNTER-2"), QStringLiteral("1")}, documents::lineColumns({}));
    form->txtICode->setText(QStringLiteral("A1"));
    form->txtQty->setText(QStringLiteral("1"));
    form->txtRate->setText(QStringLiteral("10"));
    form->cmdAdd_Click();
    ASSERT_EQ(form->lv1->count(), 1);
    dialogs.answer(platform::vbYes);
    form->cmdDelete_Click();
    EXPECT_EQ(form->lv1->count(), 0);
    EXPECT_EQ(vt::count(QStringLiteral("SLDPARK")), 1);  // the other counter's line stays
    EXPECT_EQ(vt::count(QStringLiteral("SALE")), 1);
    // No stored bill was removed, so nothing is written to the audit log.
    EXPECT_EQ(platform::select(AccLib::gMasterConn, QStringLiteral("SELECT * FROM VIEWLOG")).size(), 0u);
}

// Parks a return line and a default line in the form's slot, plus a default line in slot 2 of the
// same counter, then tries to close before and after the form's slot is emptied.
TEST_P(Sale2Recall, UnsavedSaleLinesOfThisSlotKeepTheFormOpen) {
    // Return lines alone and other slots' lines let it close.
    parking::addLine(AccLib::gConn, form->slot(), documents::lineColumns([] {
        documents::BillLine l;
        l.recType = documents::kReturnLine;
        l.iCode = QStringLiteral("A1");
        return l;
    }()));
    parking::addLine(AccLib::gConn, {AccLib::counterName(), QStringLiteral("2")}, documents::lineColumns({}));
    parking::addLine(AccLib::gConn, form->slot(), documents::lineColumns({}));
    dialogs.answer(platform::vbOK);
    EXPECT_FALSE(form->Unload());
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0], QStringLiteral("Please Save Data !!"));
    // Only the form's own slot is emptied. The line in slot 2 is still parked when the second
    // Unload succeeds, which shows that it does not hold the form open.
    parking::emptySlot(AccLib::gConn, form->slot());
    EXPECT_TRUE(form->Unload());
}

// A bill opened from Bill Wise Sale and left as it is stored closes with Exit, by mouse and by
// keyboard, and leaves no working copy; once a line is changed, Exit asks for the save first.
TEST_P(Sale2Recall, ABillOpenedUnchangedFromTheBillListClosesWithExit) {
    // The dates typed below are day first; 01/12/2026 has to be read as 1 December to find the
    // bill.
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    // Opens the bill the way a user does: F2 on the list, the date range, Show, then a double
    // click on the first bill. It is run three times, each time returning whichever sale form is
    // found afterwards.
    auto openFromList = [] {
        auto* list = platform::showForm<reports::sales::frmBillWiseSale>();
        vt::waitActive(list);
        vt::key(list->MSGRID, Qt::Key_F2);
        vt::retype(list->F1->txtFrom, QStringLiteral("01/12/2026"));
        vt::enter(list->F1->txtFrom);
        vt::retype(list->F1->txtUpto, QStringLiteral("01/12/2026"));
        vt::enter(list->F1->txtUpto);
        vt::click(list->F1->cmdShow);
        // Row 0 holds the captions, so row 1 is the first bill. The rectangle is in viewport
        // coordinates, which is why the clicks go to the viewport and not to the grid.
        const QPoint at = list->MSGRID->visualItemRect(list->MSGRID->item(1, 1)).center();
        QTest::mouseClick(list->MSGRID->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->MSGRID->viewport(), Qt::LeftButton, {}, at);
        // Closing may destroy the form. A QPointer turns null in that case, where a plain pointer
        // would dangle in the checks after Exit.
        QPointer<frmSale2> sale(platform::findForm<frmSale2>());
        return sale;
    };
    QPointer<frmSale2> sale = openFromList();
    ASSERT_TRUE(sale && sale->isVisible());
    ASSERT_EQ(sale->txtbillno->text(), QStringLiteral("S000000001"));
    ASSERT_EQ(sale->lv1->count(), 1);
    vt::click(sale->cmdLogOff);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    // Either outcome counts as closed: the form destroyed, or still alive but hidden.
    EXPECT_TRUE(!sale || !sale->isVisible());
    EXPECT_EQ(vt::count(QStringLiteral("SLDPARK")), 0);

    sale = openFromList();
    ASSERT_TRUE(sale && sale->isVisible());
    // Keyboard focus needs an active window, so the form is activated and waited for before the
    // Exit button takes focus.
    sale->activateWindow();
    vt::waitActive(sale);
    sale->cmdLogOff->setFocus();  // "Press Enter for Exit Sale Invoice"
    vt::enter(sale->cmdLogOff);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(!sale || !sale->isVisible());

    // The line raised to 6: Exit keeps the screen and says why.
    sale = openFromList();
    ASSERT_TRUE(sale && sale->isVisible());
    sale->lv1->setSelectedRow(0);
    vt::click(sale->cmdModify);
    vt::retype(sale->txtQty, QStringLiteral("6"));
    vt::click(sale->cmdAdd);
    ASSERT_EQ(documents::slotBillLines(AccLib::gConn, sale->slot(), documents::kSaleLine).at(0).qty, 6);
    dialogs.answer(platform::vbOK);
    vt::click(sale->cmdLogOff);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please Save Data !!")});
    // Stops here if the form is gone, as the next line dereferences it.
    ASSERT_TRUE(sale);
    EXPECT_TRUE(sale->isVisible());
    // The 6 exists only in the working copy; the stored line keeps its 5.
    EXPECT_EQ(vt::one(QStringLiteral("SELECT Qnty FROM SLD WHERE BillNo = 'S000000001'")).toDouble(), 5);
}

// Searches the sold line by mobile number, takes it back as a return line in the form's slot, then
// repeats the search with a wildcard character.
TEST_P(Sale2Recall, TheSalesReturnSearchTakesTheSoldLineBack) {
    vt::click(form->ChkReturn);
    vt::click(form->Check1);
    EXPECT_TRUE(platform::isShown(form->fmSalesReturn));
    form->OpbyMobile->setChecked(true);
    form->txtSearch->setText(QStringLiteral("9800000001"));
    form->LoadSaledetails();
    ASSERT_EQ(form->MSGRID->Rows(), 4);  // captions, the line, the empty row, the totals
    EXPECT_EQ(form->MSGRID->TextMatrix(1, 3), QStringLiteral("90000001"));
    EXPECT_EQ(form->MSGRID->TextMatrix(3, 12), QStringLiteral("5"));
    EXPECT_EQ(form->MSGRID->TextMatrix(3, 17), QStringLiteral("50.00"));
    // Command3 works on the current grid row, so the sold line must be made current first.
    form->MSGRID->setRow(1);
    form->Command3_Click();
    const auto back = documents::slotBillLines(AccLib::gConn, form->slot(), documents::kReturnLine);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].qty, 5);  // the sold quantity and rate, barcode or not
    EXPECT_EQ(back[0].rate, 10);
    EXPECT_EQ(back[0].bhNo, QStringLiteral("B1"));
    EXPECT_FALSE(platform::isShown(form->fmSalesReturn));
    // Wildcards typed into the search match literally.
    form->OpbyItems->setChecked(true);
    form->txtSearch->setText(QStringLiteral("%"));
    form->LoadSaledetails();
    // Only captions, the empty row and the totals remain. Had "%" acted as a wildcard, APPLE would
    // have matched and made it 4 rows.
    EXPECT_EQ(form->MSGRID->Rows(), 3);
}

// Fixture for the other sale screen. Its tests read the lines from the grid itself, so no counter
// name is set up.
class Sale1Recall : public vt::FormTest<frmSale1> {
protected:
    void SetUp() override {
        vt::FormTest<frmSale1>::SetUp();
        if (IsSkipped()) return;
        saveOneBill([this](const QString& s, const platform::Params& p) { company(s, p); });
        open();
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::FormTest<frmSale1>::TearDown();
    }
};

// Recalls the stored bill, then types a number that has none, which must clear the customer and
// the lines and bring back the counter sale account.
TEST_P(Sale1Recall, TheRecallFillsTheGridsAndANumberNotFoundReturnsToANewBill) {
    form->txtbillno->setText(QStringLiteral("S000000001"));
    EXPECT_EQ(form->mBillMode, QStringLiteral("EDIT"));
    EXPECT_EQ(form->MSGRID->TextMatrix(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(form->MSGRID->Rows(), 3);  // captions, the line, the empty row
    // The amount the bill had when it was recalled, 5 x 10 = 50.
    EXPECT_EQ(form->mOldBillAmount, 50);
    form->txtbillno->setText(QStringLiteral("S000000077"));
    EXPECT_EQ(form->mBillMode, QStringLiteral("NEW"));
    EXPECT_EQ(form->txtAcName->text(), QStringLiteral("COUNTER SALE"));
    EXPECT_TRUE(form->txtMobile->text().isEmpty());
    EXPECT_TRUE(form->MSGRID->TextMatrix(1, 1).isEmpty());
}

TEST_P(Sale1Recall, GridLinesAddMergeModifyAndRemove) {
    // Every call enters the same item, tax, batch and rate and varies only the quantity, which is
    // what lets the second line merge into the first.
    auto add = [this](const char* qty) {
        form->txtICode->setText(QStringLiteral("A1"));
        form->txtTax->setEditText(QStringLiteral("V5"));
        form->txtBHNo->setEditText(QStringLiteral("B1"));
        form->txtQty->setText(QString::fromLatin1(qty));
        form->txtRate->setText(QStringLiteral("10"));
        form->cmdAdd_Click();
    };
    add("2");
    add("1");
    // 2 + 1 = 3 in one row, and 3 x 10 = 30 for its total.
    EXPECT_EQ(form->MSGRID->TextMatrix(1, documents::gcQty), QStringLiteral("3"));
    EXPECT_EQ(form->MSGRID->TextMatrix(1, documents::gcITotal), QStringLiteral("30"));  // follows the merged quantity
    // The row after the last line is already numbered but has no item code. The grid keeps such an
    // empty row at its end.
    EXPECT_EQ(form->MSGRID->TextMatrix(2, documents::gcSr), QStringLiteral("2"));
    EXPECT_TRUE(form->MSGRID->TextMatrix(2, documents::gcICode).isEmpty());
    form->MSGRID->setRow(1);
    form->cmdModify_Click();
    EXPECT_EQ(form->mLineMode, QStringLiteral("EDIT"));
    form->txtQty->setText(QStringLiteral("4"));
    form->cmdAdd_Click();
    // In EDIT mode Add replaces the quantity. Merging as before would have given 3 + 4 = 7.
    EXPECT_EQ(form->MSGRID->TextMatrix(1, documents::gcQty), QStringLiteral("4"));
    // The empty last row cannot be taken back or removed.
    form->MSGRID->setRow(2);
    form->cmdModify_Click();
    // Also shows that the Add above ended the edit, since Modify on an empty row leaves the mode
    // as it was.
    EXPECT_EQ(form->mLineMode, QStringLiteral("NEW"));
    form->cmdremove_Click();
    EXPECT_EQ(form->MSGRID->TextMatrix(1, documents::gcICode), QStringLiteral("A1"));
    form->MSGRID->setRow(1);
    form->cmdremove_Click();
    EXPECT_TRUE(form->MSGRID->TextMatrix(1, documents::gcICode).isEmpty());
    // With its only line removed, the next line goes into row 1 again, just below the captions.
    EXPECT_EQ(form->mNextSaleRow, 1);
}

// TEST_P bodies run only once their suite is instantiated, so a new fixture in this file needs its
// own line here.
VT_BOTH_ENGINES(Sale2Recall);
VT_BOTH_ENGINES(Sale1Recall);

}  // namespace

// The purchase-return window driven as an operator would: New, the supplier, lines by code and
// batch list, by lot number, taken back and removed, the close guard, the save and print; Edit
// and Delete of an adjusted voucher and of a free one; the series key and the supplier's bill.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/parking.h"
#include "platform/widgets.h"
#include "printing/bills/dispatch.h"
#include "purchases/frmpurreturn.h"
#include "purchases/purreturn.h"
#include "purchases/screen_support.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// Each test calls open() itself and keeps the window in f, so it can first lay down the rows the
// window is to find. Until then f is null, which is why each body asserts it before use.
class PurReturnForm : public vt::FormTest<frmpurreturn> {
protected:
    void SetUp() override {
        vt::FormTest<frmpurreturn>::SetUp();
        // A fatal failure or a skip ends only the base SetUp, not this one. Without the check the
        // inserts below would go on against a company that was not laid down.
        if (HasFatalFailure() || IsSkipped()) return;
        ptest::layDownShirtCompany(
            "INSERT INTO PMETER (PurReturnFormat, RPTPurR, TaxAcNo, TaxAcName) VALUES ('RPTFormat', '', 'TAX', 'Input Tax')");
        // The account that TaxAcNo in the parameters row names, so the tax of a saved return has a
        // ledger head to go to.
        company("INSERT INTO HEAD (AcNo, AcName, AcType, Dr, Cr) VALUES ('TAX', 'Input Tax', '', 0, 0)");
        // Two batches of one item, so a code alone does not settle the batch and the list has to
        // open. Lots, purchase rates and stocks differ, so a wrong pick would show in the figures.
        company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty, BillNo) "
                "VALUES ('A1', 'A1120.00', 'SHIRT', '90000011', 120, 80, 10, 10, 'P00001')");
        company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty, BillNo) "
                "VALUES ('A1', 'A1130.00', 'SHIRT', '90000012', 130, 85, 5, 5, 'P00002')");
        // Parked lines are kept by counter name, and the test looks them up later under this same
        // "TILL1".
        AccLib::gComputerName = QStringLiteral("TILL1");
        AccLib::gUserName = QStringLiteral("ANIL");
    }
    // The newest prompt, or an empty string when none was raised, since back() must not be called
    // on an empty list.
    QString lastPrompt() const { return dialogs.prompts().isEmpty() ? QString() : dialogs.prompts().back(); }
    frmpurreturn* f = nullptr;
};

TEST_P(PurReturnForm, AVoucherWalkedByKeyboardAndMouse) {
    f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Purchase Return"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    EXPECT_TRUE(f->txtSrNo->text().isEmpty());
    // The line panel stays closed until a supplier has been accepted; leaving the name field below
    // fills the account number and opens it.
    EXPECT_FALSE(f->PT1->isEnabled());
    EXPECT_TRUE(f->txtCredit->isChecked());
    vt::click(f->cmdNew);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("R00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    vt::type(f->txtAcName, QStringLiteral("Mehta Traders"));
    vt::leave(f->txtAcName, f->txtRefNo);
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("S001"));
    EXPECT_TRUE(f->PT1->isEnabled());
    vt::type(f->txtRefNo, QStringLiteral("P00001"));

    // By code: the name follows, and the item's two batches open in the list.
    vt::type(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("SHIRT"));
    vt::leave(f->txtIName, f->txtQty);
    ASSERT_TRUE(f->lVBatch->isVisible());
    EXPECT_EQ(f->lVBatch->count(), 2);
    // Enter takes the row that is current when the list opens. No row is chosen by the test, so
    // A1120.00 also proves which batch stands first.
    vt::key(f->lVBatch, Qt::Key_Return);
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("A1120.00"));
    EXPECT_FALSE(f->lVBatch->isVisible());
    vt::retype(f->txtQty, QStringLiteral("2"));
    vt::retype(f->txtRate, QStringLiteral("80"));
    // Leaving the rate works out the total, 2 x 80 = 160. The typing alone is not relied on for
    // it.
    vt::leave(f->txtRate, f->txtDisc);
    EXPECT_EQ(f->txtTotal->Text(), QStringLiteral("160"));
    vt::click(f->cmdAdd);
    EXPECT_TRUE(dialogs.unexpected().empty());
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("168"));  // 160 and 5 %
    EXPECT_TRUE(f->txtICode->text().isEmpty());
    // By lot number: one unit at the batch's purchase rate, added at once.
    vt::type(f->txtICode, QStringLiteral("90000012"));
    vt::leave(f->txtICode, f->txtIName);
    // No click on cmdAdd comes before this: leaving the code field with a lot number in it has
    // added the line. Lot 90000012 belongs to A1130.00, whose PRate is 85.
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(1, 8), QStringLiteral("A1130.00"));
    EXPECT_EQ(f->lv1->itemText(1, 2), QStringLiteral("1.00"));
    EXPECT_EQ(f->lv1->itemText(1, 3), QStringLiteral("85.00"));
    // Taken back with Enter, the quantity changed, added again: the same line.
    f->lv1->setSelectedRow(1);
    vt::key(f->lv1, Qt::Key_Return);
    EXPECT_EQ(f->mLineMode, QStringLiteral("EDIT"));
    vt::retype(f->txtQty, QStringLiteral("3"));
    vt::retype(f->txtRate, QStringLiteral("85"));
    vt::leave(f->txtRate, f->txtDisc);
    vt::click(f->cmdAdd);
    // Still two rows, so the edited line was rewritten and not appended, and column 7 keeps its
    // number 2.
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(1, 2), QStringLiteral("3.00"));
    EXPECT_EQ(f->lv1->itemText(1, 7), QStringLiteral("2"));
    // The first line removed.
    f->lv1->setSelectedRow(0);
    // The answer is queued before the click because the prompt comes up, and must be answered,
    // while the click is still being handled.
    dialogs.answer(vbYes);
    vt::click(f->cmdremove);
    ASSERT_EQ(f->lv1->count(), 1);
    // Nothing is stored before the save; the lines wait under this counter.
    EXPECT_EQ(vt::count("SLD"), 0);
    // Of the two lines added, one was removed, so one is parked: 3 units of A1130.00 at 85, which
    // is 255.
    EXPECT_EQ(parking::lineCount(AccLib::gConn, {QStringLiteral("TILL1"), purchases::kNewReturnSlot}), 1);
    // Closing with an unsaved line is turned down: the prompt comes and the window stays open.
    dialogs.answer(vbOK);
    vt::click(f->cmdLogOff);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Please Save your records !!"));
    EXPECT_TRUE(f->isVisible());

    // Print: the save, then the report the parameters name, which is not defined.
    dialogs.answer(vbOK);
    vt::click(f->cmdSavePrint);
    // The report fails only after the save, so the voucher, its line and the stock below must be
    // in place in spite of the prompt.
    EXPECT_EQ(lastPrompt(), printing::invalidReportNameMessage());
    EXPECT_TRUE(dialogs.unexpected().empty());
    EXPECT_EQ(vt::one("SELECT BillNo FROM PURR"), QStringLiteral("R00001"));
    EXPECT_EQ(vt::count("SLD", "Billno = 'R00001' AND Rec_Type = 'R' AND BhNo = 'A1130.00' AND Qnty = 3"), 1);
    // The batch held 5 and 3 went back, which leaves 2.
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE Bhno = 'A1130.00'"), QStringLiteral("2"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_TRUE(f->txtSrNo->text().isEmpty());
    EXPECT_EQ(f->LV2->count(), 1);
    EXPECT_EQ(f->LV2->itemText(0, 8), QStringLiteral("268.00"));  // 255 and 5 %, 267.75 to 268
    // The form is idle again after the save, so the same button now closes it, with no answer
    // queued because no prompt is expected.
    vt::click(f->cmdLogOff);
    EXPECT_FALSE(f->isVisible());
}

TEST_P(PurReturnForm, EditAndDeleteOfAnAdjustedVoucherAndOfAFreeOne) {
    company("INSERT INTO PURR (BillNo, Sr, VDate, AcNo, AcName, RefNo, SAmt, Other, TaxAmt, BAmt, Pamt_Type) VALUES "
            "('R00001', 'R', ?, 'S001', 'Mehta Traders', 'P00001', 100, 0, 0, 100, 'Credit'), "
            "('R00002', 'R', ?, 'S001', 'Mehta Traders', 'P00001', 80, 0, 0, 80, 'Cash')",
            {QDate(2026, 3, 5), QDate(2026, 3, 6)});
    company("INSERT INTO SLD (Billno, Sr, Rec_Type, SRNO, ICode, IName, BhNo, Qnty, Rate, Total, Tax) VALUES "
            "('R00002', 'R', 'R', 1, 'A1', 'SHIRT', 'A1120.00', 1, 80, 80, 'NONE')");
    // R00002 was laid down directly and no save lowered the stock. Setting 9 by hand stands for
    // its one returned unit, which the delete must bring back to 10.
    company("UPDATE BATCH SET CurQty = 9 WHERE Bhno = 'A1120.00'");
    // Two purchases name R00001 in DRCRNO and deduct 60 + 40, its whole 100. R00002 is named by
    // none and stays free.
    company("INSERT INTO PUR (Billno, Sr, AcNo, DRCRNO, DRCR) VALUES ('P00003', 'P', 'S001', 'R00001', 60), "
            "('P00004', 'P', 'S001', 'R00001', 40)");
    f = open();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->LV2->count(), 2);
    EXPECT_EQ(f->LV2->itemText(0, 3), QStringLiteral("Mehta Traders"));
    f->LV2->setSelectedRow(0);
    dialogs.answer(vbOK);
    vt::click(f->cmdEdit);
    // The expected text is built by the same domain routines, so this checks that the window shows
    // their notice; its wording is pinned in the domain tests.
    EXPECT_EQ(lastPrompt(), purchases::adjustedNotice(purchases::adjustments(AccLib::gConn, QStringLiteral("R00001"))));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    EXPECT_TRUE(f->txtSrNo->text().isEmpty());
    f->LV2->setSelectedRow(0);
    dialogs.answer(vbOK);
    vt::click(f->cmdDelete);
    EXPECT_TRUE(dialogs.unexpected().empty());
    EXPECT_EQ(vt::count("PURR"), 2);

    // The free one: Edit opens it, Refresh leaves it; Delete answered No keeps it, Yes removes it.
    f->LV2->setSelectedRow(1);
    vt::click(f->cmdEdit);
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    // The stored Pamt_Type 'Cash' must come back as the chosen option, for a new form starts with
    // credit checked.
    EXPECT_TRUE(f->txtCash->isChecked());
    ASSERT_EQ(f->lv1->count(), 1);
    dialogs.answer(vbOK);
    vt::click(f->cmdLogOff);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Please Save your records !!"));
    vt::click(f->cmdRefresh);
    // Edit had copied the stored line into the parking table; Refresh must drop that copy, or it
    // would be left behind under this counter.
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    f->LV2->setSelectedRow(1);
    dialogs.answer(vbNo);
    vt::click(f->cmdDelete);
    EXPECT_EQ(vt::count("PURR"), 2);
    // Answered No, the form is idle again: no number shown and Edit ready for the next choice.
    EXPECT_TRUE(f->txtSrNo->text().isEmpty());
    EXPECT_TRUE(f->cmdEdit->isEnabled());
    f->LV2->setSelectedRow(1);
    dialogs.answer(vbYes);
    vt::click(f->cmdDelete);
    EXPECT_TRUE(dialogs.unexpected().empty());
    EXPECT_EQ(vt::count("PURR"), 1);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'R'"), 0);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE Bhno = 'A1120.00'"), QStringLiteral("10"));
    // Read without a condition: the one delete that went through is the one action here expected
    // to be logged.
    EXPECT_EQ(AccLib::NullToStr(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT DISC FROM VIEWLOG"))),
              QStringLiteral("Remove"));
    EXPECT_EQ(f->LV2->count(), 1);
    // Print on an idle form starts a voucher and finds none saved by this press.
    dialogs.answer(vbOK);
    // One press does two things here: it opens a new voucher, so cmdNew turns to "&Save", and then
    // finds no saved bill to print.
    vt::click(f->cmdSavePrint);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Bill No !!"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
}

TEST_P(PurReturnForm, TheSeriesKeyAndTheSuppliersBill) {
    // Both lines share item, batch, lot, quantity and rate and differ only in number and style, so
    // the style tells which of them was taken.
    for (auto [sr, name, style] : {std::tuple{1, "SHIRT", "SLIM"}, std::tuple{2, "SHIRT", "BOXY"}})
        company("INSERT INTO SLD (Billno, Sr, Rec_Type, AcNo, SRNO, ICode, IName, STYLE, BhNo, LotNo, Qnty, Rate, "
                "Total, Disc, Tax, Mrp) VALUES ('P00001', 'P', 'P', 'S001', ?, 'A1', ?, ?, 'A1120.00', '90000011', 5, 120, "
                "600, 0, 'V5', 120)",
                {sr, QString::fromLatin1(name), QString::fromLatin1(style)});
    company("INSERT INTO PUR (Billno, Sr, AcNo, DiscRate) VALUES ('P00001', 'P', 'S001', 5)");
    f = open();
    ASSERT_NE(f, nullptr);
    vt::click(f->cmdNew);
    vt::key(f->txtSrNo, Qt::Key_F2);
    EXPECT_TRUE(f->txtS->isEnabled());
    // A small letter is raised to a capital, and the number starts again at 1 because series X has
    // no voucher yet.
    vt::retype(f->txtS, QStringLiteral("x"));
    vt::leave(f->txtS, f->txtAcNo);
    EXPECT_EQ(f->txtS->text(), QStringLiteral("X"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("X00001"));
    // The way opposite to the first test: the account number is typed and the name follows.
    vt::type(f->txtAcNo, QStringLiteral("S001"));
    vt::leave(f->txtAcNo, f->txtAcName);
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("Mehta Traders"));
    vt::type(f->txtRefNo, QStringLiteral("P00001"));
    // The bill's lines are looked up by bill number and supplier, so both fields are filled before
    // the press.
    vt::click(f->Command1);
    ASSERT_TRUE(f->Frame3->isVisible());
    ASSERT_EQ(f->LVPUR->count(), 2);
    EXPECT_EQ(f->LVPUR->itemText(0, 18), QStringLiteral("BOXY"));  // the bill's last line first
    // Typed in small letters it still finds "SLIM" and leaves "BOXY" out, so the filter disregards
    // case.
    vt::type(f->txtFilter, QStringLiteral("sl"));
    ASSERT_EQ(f->LVPUR->count(), 1);
    vt::click(f->Command2);
    EXPECT_FALSE(f->Frame3->isVisible());
    EXPECT_EQ(f->txtICode->text(), QStringLiteral("A1"));
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("A1120.00"));
    EXPECT_EQ(f->txtQty->Text().toDouble(), 5);
    EXPECT_EQ(f->txtRate->Text().toDouble(), 120);
    EXPECT_EQ(f->txtDiscRate->Text(), QStringLiteral("5"));
    // The style travels with the line in a member of the form, and "SLIM" shows that the filtered
    // row was taken, not the one that stood first before.
    EXPECT_EQ(f->mLineStyle, QStringLiteral("SLIM"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 1);
    // 600 less 5 %: 570, and 5 % tax on it.
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("598"));
    // A bill's line whose batch is gone: refused, and the item's batches offered instead.
    company("DELETE FROM BATCH WHERE Bhno = 'A1120.00'");
    vt::click(f->Command1);
    f->LVPUR->setSelectedRow(0);
    vt::click(f->Command2);
    dialogs.answer(vbOK);
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Batch !!"));
    // The refused Add leaves the line added earlier alone and appends nothing.
    EXPECT_EQ(f->lv1->count(), 1);
    ASSERT_TRUE(f->lVBatch->isVisible());
    ASSERT_EQ(f->lVBatch->count(), 1);
    EXPECT_EQ(f->lVBatch->itemText(0, 0), QStringLiteral("A1130.00"));
}

TEST_P(PurReturnForm, TheFrameAboveTheMiddleAndTheButtonShapes) {
    f = open();
    ASSERT_NE(f, nullptr);
    f->resize(twips(20000), twips(14000));
    // Whole-number division on purpose the same as the layout's, so an odd remainder cannot make
    // the two differ by a pixel.
    EXPECT_EQ(f->Frame2->x(), (f->width() - f->Frame2->width()) / 2);
    EXPECT_EQ(f->Frame2->y(), (f->height() - f->Frame2->height()) / 2 - twips(400));
    // The order matters: red() reports positions in this list, so 1 is Edit and 4 is Exit.
    const std::vector<QFrame*> shapes{f->NewShape, f->EditShape, f->DeleteShape, f->RefreshShape, f->ExitShape};
    // Joins the positions of all red shapes, so a second one left lit would read "1,4" and fail
    // the comparison.
    auto red = [&shapes] {
        QStringList on;
        for (size_t i = 0; i < shapes.size(); ++i)
            if (shapes[i]->styleSheet().contains(QStringLiteral("#ff0000"))) on << QString::number(i);
        return on.join(QLatin1Char(','));
    };
    EXPECT_EQ(red(), QString());
    f->cmdEdit->setFocus();
    EXPECT_EQ(red(), QStringLiteral("1"));
    QEvent enter(QEvent::Enter);
    // The pointer is played by events sent straight to the widget; sendEvent returns after they
    // are handled, so the shapes can be read at once. Exit lights and Edit, though it had been
    // given the focus, goes dark.
    QCoreApplication::sendEvent(f->cmdLogOff, &enter);
    EXPECT_EQ(red(), QStringLiteral("4"));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // A move over the form itself, off the buttons, puts out the last red shape.
    QCoreApplication::sendEvent(f, &move);
    EXPECT_EQ(red(), QString());
}

VT_BOTH_ENGINES(PurReturnForm);

}  // namespace

// The return panel of the purchase screen driven as an operator would: the tick shows it, the
// Add's refusals, the batch list serving the return row, a line taken back while the purchase
// line keeps its own mode, Remove, and the bill saved with its deduction.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "core/parking.h"
#include "platform/widgets.h"
#include "purchases/frmPurchase.h"
#include "purchases/screen_support.h"
#include "support/fixture.h"

using namespace platform;

namespace {

class InBillReturnForm : public vt::FormTest<frmPurchase> {
protected:
    void SetUp() override {
        vt::FormTest<frmPurchase>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ptest::layDownShirtCompany(
            "INSERT INTO PMETER (BARGEN, ChangePurRate, AllowModify, Barcode, Negative) VALUES ('ICODE+MRP', '1', '0', '0', '1')");
        company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, NRate, OpQty, CurQty, BillNo) "
                "VALUES ('A1', 'A1120.00', 'SHIRT', '90000011', 120, 80, 80, 3, 3, 'P00000')");
        AccLib::gComputerName = QStringLiteral("TILL1");
        AccLib::gUserName = QStringLiteral("ANIL");
        f = open();
        ASSERT_NE(f, nullptr);
    }
    QString lastPrompt() const { return dialogs.prompts().isEmpty() ? QString() : dialogs.prompts().back(); }
    frmPurchase* f = nullptr;
};

TEST_P(InBillReturnForm, ReturnLinesBesideThePurchaseLine) {
    ptest::enterShirtLine(f);  // 10 shirts at 80 into A1120.00
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_TRUE(f->Check3->isEnabled());
    vt::click(f->Check3);
    ASSERT_TRUE(f->FramePurchaseReturn->isVisible());
    EXPECT_TRUE(vt::focusIsOn(f->txtRICODE));
    dialogs.answer(vbOK);
    vt::click(f->cmdRAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Item Code !!"));
    vt::type(f->txtRICODE, QStringLiteral("A1"));
    vt::leave(f->txtRICODE, f->TXTRQTY);
    EXPECT_EQ(f->TXTRINAME->text(), QStringLiteral("SHIRT"));
    f->txtMRP->setText(QString());
    dialogs.answer(vbOK);
    vt::click(f->cmdRAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid MRP !!"));
    EXPECT_TRUE(f->Frame5->isVisible());
    f->txtMRP->setText(QStringLiteral("120"));
    // The batch box finds no batch: the list opens over the panel and its pick fills the return row.
    f->TXTRBhno->setFocus();
    ASSERT_TRUE(f->lVBatch->isVisible());
    vt::key(f->lVBatch, Qt::Key_Return);
    EXPECT_EQ(f->TXTRBhno->Text(), QStringLiteral("A1120.00"));
    EXPECT_EQ(f->TXTRRATE->Text().toDouble(), 80);
    dialogs.answer(vbOK);
    vt::click(f->cmdRAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Qty !!"));
    // 3 in stock and 10 coming in on this bill: 13 may go back, not 14.
    vt::retype(f->TXTRQTY, QStringLiteral("14"));
    dialogs.answer(vbOK);
    vt::click(f->cmdRAdd);
    EXPECT_TRUE(lastPrompt().startsWith(QStringLiteral("Not sufficient stock for purchase return !!")));
    vt::retype(f->TXTRQTY, QStringLiteral("2"));
    vt::click(f->cmdRAdd);
    EXPECT_TRUE(dialogs.unexpected().empty());
    ASSERT_EQ(f->LVR->count(), 1);
    EXPECT_EQ(f->txtRNetTotal->text(), QStringLiteral("168"));  // 160 and 5 %
    EXPECT_EQ(f->txtDRCr->Text(), QStringLiteral("168"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("672"));  // 840 less the return
    EXPECT_TRUE(f->txtRICODE->text().isEmpty());
    // Taken back: the return row is in its edit mode, the purchase line is not.
    f->LVR->setSelectedRow(0);
    vt::click(f->cmdRModify);
    EXPECT_EQ(f->mReturnLineMode, QStringLiteral("EDIT"));
    EXPECT_EQ(f->mLineMode, QStringLiteral("NEW"));
    vt::retype(f->TXTRQTY, QStringLiteral("3"));
    vt::click(f->cmdRAdd);
    ASSERT_EQ(f->LVR->count(), 1);
    EXPECT_EQ(f->LVR->itemText(0, 2), QStringLiteral("3.00"));
    EXPECT_EQ(f->txtRNetTotal->text(), QStringLiteral("252"));
    // A second line, then the first removed.
    vt::type(f->txtRICODE, QStringLiteral("90000011"));  // the lot: one unit at once
    vt::leave(f->txtRICODE, f->TXTRINAME);
    ASSERT_EQ(f->LVR->count(), 2);
    EXPECT_EQ(f->LVR->itemText(0, 9), QStringLiteral("2"));  // the newest first
    f->LVR->setSelectedRow(1);
    dialogs.answer(vbYes);
    vt::click(f->cmdRRemove);
    ASSERT_EQ(f->LVR->count(), 1);
    EXPECT_EQ(f->txtDRCr->Text(), QStringLiteral("84"));
    vt::click(f->cmdClose);
    EXPECT_FALSE(f->FramePurchaseReturn->isVisible());
    // The bill saved with its return line: the deduction, no note, the stock of both kinds.
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.unexpected().empty());
    EXPECT_EQ(vt::one("SELECT DRCR FROM PUR"), QStringLiteral("84"));
    EXPECT_TRUE(vt::one("SELECT DRCRNO FROM PUR").isEmpty());
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'R' AND Billno = 'P00001' AND Qnty = 1"), 1);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE Bhno = 'A1120.00'"), QStringLiteral("12"));
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

TEST_P(InBillReturnForm, AReturnRowWhileThePurchaseLineIsBeingChanged) {
    ptest::enterShirtLine(f);
    ASSERT_EQ(f->lv1->count(), 1);
    // The purchase line taken back with Enter, then a return row added by its lot and removed.
    f->lv1->setSelectedRow(0);
    vt::key(f->lv1, Qt::Key_Return);
    ASSERT_EQ(f->mLineMode, QStringLiteral("EDIT"));
    ASSERT_EQ(f->mLineSrNo, 1);
    vt::click(f->Check3);
    vt::type(f->txtRICODE, QStringLiteral("90000011"));
    vt::leave(f->txtRICODE, f->TXTRINAME);
    EXPECT_TRUE(dialogs.unexpected().empty());
    ASSERT_EQ(f->LVR->count(), 1);
    EXPECT_EQ(f->mReturnLineMode, QStringLiteral("NEW"));
    EXPECT_EQ(f->mLineMode, QStringLiteral("EDIT"));
    EXPECT_EQ(f->mLineSrNo, 1);
    // The return row taken back and removed: the purchase line is still the one being changed.
    f->LVR->setSelectedRow(0);
    vt::click(f->cmdRModify);
    EXPECT_EQ(f->mReturnLineMode, QStringLiteral("EDIT"));
    dialogs.answer(vbYes);
    vt::click(f->cmdRRemove);
    EXPECT_EQ(f->LVR->count(), 0);
    EXPECT_EQ(f->mReturnLineMode, QStringLiteral("NEW"));
    EXPECT_EQ(f->mLineMode, QStringLiteral("EDIT"));
    vt::click(f->cmdClose);
    // The purchase line changed and added again: still one line, under its own number.
    vt::retype(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtIName);
    f->txtMRP->setText(QStringLiteral("120"));
    vt::retype(f->txtQty, QStringLiteral("6"));
    vt::retype(f->txtRate, QStringLiteral("80"));
    vt::leave(f->txtRate, f->txtDisc);
    vt::click(f->cmdAdd);
    EXPECT_TRUE(dialogs.unexpected().empty());
    EXPECT_EQ(vt::count("SLDPARK", "Rec_Type = 'P'"), 1);
    EXPECT_EQ(vt::count("SLDPARK", "Rec_Type = 'P' AND SRNO = 1 AND Qnty = 6"), 1);
    EXPECT_EQ(vt::count("SLDPARK", "Rec_Type = 'R'"), 0);
}

VT_BOTH_ENGINES(InBillReturnForm);

}  // namespace

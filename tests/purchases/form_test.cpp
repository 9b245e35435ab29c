// The purchase screen driven as an operator would: open, New, supplier and item look-ups, the
// Add's refusals and its line, the close guard, the save, the recall of a stored bill and its delete.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/globals.h"
#include "masters/frmAccount.h"
#include "platform/widgets.h"
#include "picker/frmViewer.h"
#include "purchases/frmPurchase.h"
#include "core/parking.h"
#include "purchases/lines.h"
#include "support/fixture.h"
#include "purchases/screen_support.h"

using namespace platform;

namespace {

class PurchaseForm : public vt::FormTest<frmPurchase> {
protected:
    void SetUp() override {
        vt::FormTest<frmPurchase>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ptest::layDownShirtCompany("INSERT INTO PMETER (BARGEN, ChangePurRate, AllowModify, Barcode) VALUES ('ICODE+MRP', '1', '0', '0')");
        AccLib::gComputerName = QStringLiteral("TILL1");
        AccLib::gUserName = QStringLiteral("ANIL");
        f = open();
        ASSERT_NE(f, nullptr);
    }
    QString lastPrompt() const { return dialogs.prompts().isEmpty() ? QString() : dialogs.prompts().back(); }
    // New, then a supplier and one line of 10 at 80 with an MRP of 120.
    void enterBill() {
        ptest::enterShirtLine(f);
    }
    frmPurchase* f = nullptr;
};

TEST_P(PurchaseForm, OpensIdleOnThisComputersSeries) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Purchase Entry.  .  .  ."));
    EXPECT_EQ(f->txtS->text(), QStringLiteral("P"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    EXPECT_FALSE(f->Frame1->isEnabled());
    EXPECT_FALSE(f->PT1->isEnabled());
    EXPECT_TRUE(f->OptionCash->isChecked());
    EXPECT_TRUE(f->txtRate->isEnabledTo(f->Frame1));  // ChangePurRate 1
    EXPECT_TRUE(f->Check3->isEnabled());
    vt::click(f->cmdNew);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("P00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_TRUE(f->Frame1->isEnabled());
}

// F10 in the supplier box ("Press F10 for New Supp") opens Account Entry on the supplier type, so
// the account made there, by the account form's buttons, is in the purchase's supplier list when
// the purchase screen is back and takes its number on leaving the name.
TEST_P(PurchaseForm, F10MakesASupplierTheSupplierListTakes) {
    company("INSERT INTO GRP (GNAME, GCODE) VALUES ('SUNDRY CREDITORS', 'SUNDRY CREDITORS')");
    vt::click(f->cmdNew);
    vt::key(f->txtAcName, Qt::Key_F10);
    auto* acc = platform::findForm<frmAccount>();
    ASSERT_TRUE(acc && acc->isVisible());
    vt::waitActive(acc);
    EXPECT_EQ(acc->txtACType->currentText(), QStringLiteral("S"));
    vt::click(acc->cmdNew);
    acc->txtGroup->setFocus();
    acc->txtGroup->setCurrentIndex(acc->txtGroup->findText(QStringLiteral("SUNDRY CREDITORS")));
    vt::type(acc->txtName, QStringLiteral("NEW TRADERS"));
    vt::leave(acc->txtName, acc->txtCode);
    const QString code = acc->txtCode->text();
    ASSERT_FALSE(code.isEmpty());
    vt::click(acc->cmdAdd);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_EQ(vt::one("SELECT AcType FROM HEAD WHERE AcName = 'NEW TRADERS'"), QStringLiteral("S"));
    vt::click(acc->CMDexit);  // saved: it closes without a question
    dialogs.clear();

    f->activateWindow();
    vt::waitActive(f);
    QStringList suppliers;
    for (int i = 0; i < f->ListofSupp->ListCount(); ++i) suppliers << f->ListofSupp->List(i);
    EXPECT_TRUE(suppliers.contains(QStringLiteral("NEW TRADERS"))) << suppliers.join('|').toStdString();
    vt::type(f->txtAcName, QStringLiteral("NEW TRADERS"));
    vt::leave(f->txtAcName, f->txtbillno);
    EXPECT_EQ(f->txtAcNo->text(), code);
}

TEST_P(PurchaseForm, AddRefusalsThenALineParkedUnderThisCounter) {
    vt::click(f->cmdNew);
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Party Code !!"));
    vt::type(f->txtAcName, QStringLiteral("Mehta Traders"));
    vt::leave(f->txtAcName, f->txtbillno);
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("S001"));
    vt::type(f->txtICode, QStringLiteral("ZZ"));
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Item Code !!"));
    // An item whose purchase tax code the tax master lacks (brought from another company) is
    // not taxed at nothing: the Add names the code and parks no line.
    company("INSERT INTO PRODUCT (Icode, IName, SRate, PRate, STax, PTax) VALUES ('D4', 'Comb', 20, 12, 'ST', 'P18')");
    vt::retype(f->txtICode, QStringLiteral("D4"));
    vt::leave(f->txtICode, f->txtIName);
    vt::retype(f->txtQty, QStringLiteral("10"));
    vt::retype(f->txtRate, QStringLiteral("12"));
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("The tax code P18 is not in the tax master: add it there before entering this item."));
    EXPECT_EQ(f->lv1->count(), 0);
    f->txtQty->setText(QString());
    vt::retype(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("SHIRT"));
    EXPECT_EQ(f->txtMRP->Text(), QStringLiteral("120"));
    f->txtMRP->setText(QString());
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid MRP !!"));
    EXPECT_TRUE(f->Frame5->isVisible());
    f->txtMRP->setText(QStringLiteral("120"));
    vt::click(f->cmdAdd);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Qty !!"));
    vt::retype(f->txtQty, QStringLiteral("10"));
    vt::retype(f->txtRate, QStringLiteral("80"));
    vt::leave(f->txtRate, f->txtDisc);
    EXPECT_EQ(f->txtTotal->Text(), QStringLiteral("800"));
    vt::click(f->cmdAdd);
    EXPECT_TRUE(dialogs.unexpected().empty());
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 10), QStringLiteral("A1120.00"));
    EXPECT_EQ(f->lv1->itemText(0, 11), QStringLiteral("90000001"));
    EXPECT_EQ(f->txtTQty->text(), QStringLiteral("Total Qty: 10"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("840"));
    EXPECT_EQ(f->txtTax->currentText(), QStringLiteral("V5"));  // kept for the next line
    EXPECT_TRUE(f->txtICode->text().isEmpty());
    // Nothing is stored before the save; the line waits under this counter.
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(parking::lineCount(AccLib::gConn, {QStringLiteral("TILL1"), purchases::kNewBillSlot}), 1);
    // The close guard keeps the screen open.
    vt::click(f->cmdLogOff);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Please Save your Data !!"));
    EXPECT_TRUE(f->isVisible());
}

// Another counter saved a purchase under the number this screen shows: the save draws the next
// number and says which.
TEST_P(PurchaseForm, SavedNumberIsShownWhenItDiffersFromTheOneShown) {
    enterBill();
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("P00001"));
    company("INSERT INTO PUR (Sr, Billno, VDate, AcNo, BAmt) VALUES ('P', 'P00001', ?, 'S001', 10)", {QDate(2026, 3, 15)});
    dialogs.answer(vbOK);
    vt::click(f->cmdNew);
    ASSERT_FALSE(dialogs.prompts().isEmpty());
    EXPECT_EQ(dialogs.prompts().first(), QStringLiteral("Saved as Bill No P00002 !!"));  // then the posting's notices
    EXPECT_EQ(f->mSavedBillNo, QStringLiteral("P00002"));
    EXPECT_EQ(vt::count("SLD", "Billno = 'P00002' AND Rec_Type = 'P'"), 1);
}

TEST_P(PurchaseForm, SaveThenRecallAndDelete) {
    enterBill();
    ASSERT_EQ(f->lv1->count(), 1);
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.unexpected().empty()) << lastPrompt().toStdString();
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    EXPECT_EQ(f->mSavedBillNo, QStringLiteral("P00001"));
    EXPECT_EQ(vt::one("SELECT BAmt FROM PUR WHERE Billno = 'P00001'").toDouble(), 840.0);
    EXPECT_EQ(vt::count("SLD", "Billno = 'P00001' AND Rec_Type = 'P'"), 1);
    EXPECT_EQ(f->lv1->count(), 0);
    // Another screen writes the series and the number: the bill is recalled.
    f->txtS->setText(QStringLiteral("P"));
    f->txtSrNo->setText(QStringLiteral("P00001"));
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("Mehta Traders"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("INV-9"));
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    dialogs.answer(vbNo);
    vt::click(f->cmdDelete);
    EXPECT_EQ(vt::count("PUR"), 1);
    dialogs.answer(vbYes);
    vt::click(f->cmdDelete);
    EXPECT_EQ(vt::count("PUR"), 0);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'P'"), 0);
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

// Exit from a recalled bill left as stored closes at once, its working copy gone; once a line of
// it is changed (taken back by Enter in the list, its quantity retyped), Exit asks to save first.
TEST_P(PurchaseForm, ExitFromAnUnchangedRecalledBillAsksNothing) {
    enterBill();
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("PUR"), 1);
    auto recall = [&] {
        f->txtS->setText(QStringLiteral("P"));
        f->txtSrNo->setText(QStringLiteral("P00001"));
        ASSERT_EQ(f->lv1->count(), 1);
    };
    recall();
    dialogs.clear();
    vt::click(f->cmdLogOff);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_EQ(platform::findForm<frmPurchase>(), nullptr);
    EXPECT_EQ(vt::count("SLDPARK"), 0);

    f = platform::showForm<frmPurchase>();
    vt::waitActive(f);
    // Edit: the picker opens over the screen and hands the bill back.
    vt::click(f->cmdEdit);
    if (auto* p = platform::findForm<picker::frmViewer>()) p->Unload();
    recall();
    f->lv1->setSelectedRow(0);
    vt::key(f->lv1, Qt::Key_Return);  // the line taken back into the entry row
    vt::retype(f->txtQty, QStringLiteral("12"));
    vt::leave(f->txtQty, f->txtRate);
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 2), QStringLiteral("12.00"));
    dialogs.clear();
    vt::click(f->cmdLogOff);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Please Save your Data !!"));
    EXPECT_TRUE(f->isVisible());
}

TEST_P(PurchaseForm, SaveRefusalsKeepTheBillOpen) {
    enterBill();
    f->txtbillno->clear();
    vt::click(f->cmdNew);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Billno !!"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(vt::count("PUR"), 0);
    // Cancel keeps the new bill's lines; New shows them again under the number.
    dialogs.answer(vbYes);
    vt::key(f->aVdate, Qt::Key_Escape);
    EXPECT_TRUE(f->txtSrNo->text().isEmpty());
    EXPECT_EQ(f->lv1->count(), 0);
    f->cmdNew->setText(QStringLiteral("&New"));
    vt::click(f->cmdNew);
    EXPECT_EQ(f->lv1->count(), 1);
}

TEST_P(PurchaseForm, BatchPickListFillsTheLine) {
    company("INSERT INTO BATCH (ICode, Bhno, Mrp, PRate, NRate, SRate, SSize, CurQty, LotNo) VALUES "
            "('A1', 'A1150.00', 150, 90, 94.5, 140, 'XL', 3, '90000009'), ('A1', 'EMPTY', 99, 1, 1, 1, '', 0, '90000010')");
    vt::click(f->cmdNew);
    vt::type(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtIName);
    f->Frame5->show();
    QTest::mouseClick(f->Label25, Qt::LeftButton);
    ASSERT_TRUE(f->lVBatch->isVisible());
    ASSERT_EQ(f->lVBatch->count(), 1);  // only batches holding stock
    EXPECT_EQ(f->lVBatch->columnHeader(5), QStringLiteral("SSZIE"));
    f->lVBatch->setSelectedRow(0);
    f->lVBatch_DblClick();
    EXPECT_FALSE(f->lVBatch->isVisible());
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("A1150.00"));
    EXPECT_EQ(f->txtMRP->Text(), QStringLiteral("150"));
    EXPECT_EQ(f->txtRate->Text(), QStringLiteral("90"));
    EXPECT_EQ(f->txtSize->text(), QStringLiteral("XL"));
}

// The item list under the name box holds the names that begin with the typed text (read from the
// name index, at most a page of them), the first one selected; wildcards match literally; Enter in
// the empty box lists the first names.
TEST_P(PurchaseForm, ItemListHoldsTheNamesThatBeginWithTheText) {
    company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES ('B1', 'SHOE', 0), ('C1', 'SOCK', 0), "
            "('D1', 'PANT', 0), ('E1', 'S%X', 0)");
    vt::click(f->cmdNew);
    vt::type(f->txtIName, QStringLiteral("SH"));
    ASSERT_TRUE(f->ListofItem->isVisible());
    EXPECT_EQ(f->ListofItem->ListCount(), 2);
    EXPECT_EQ(f->ListofItem->Text(), QStringLiteral("SHIRT"));
    vt::retype(f->txtIName, QStringLiteral("S%"));
    EXPECT_EQ(f->ListofItem->ListCount(), 1);
    EXPECT_EQ(f->ListofItem->List(0), QStringLiteral("S%X"));
    vt::retype(f->txtIName, QString());
    vt::enter(f->txtIName);
    EXPECT_EQ(f->ListofItem->ListCount(), 5);
    EXPECT_EQ(f->ListofItem->List(0), QStringLiteral("PANT"));
    EXPECT_EQ(purchases::itemNamesBeginning(AccLib::gConn, QStringLiteral("SH"), 1), QStringList{QStringLiteral("SHIRT")});
}

VT_BOTH_ENGINES(PurchaseForm);

}  // namespace

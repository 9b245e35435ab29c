// The sale return screen driven as an operator does it, in both engines: the opening state, the
// line by code, by lot and by batch list, the take-back, the close guard, the save and the next
// number, the recall of the saved return, Save & Print with nothing left to save.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "platform/widgets.h"
#include "sales/frmSaleReturn.h"
#include "support/fixture.h"

namespace {

class SaleReturnForm : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, ChangeSaleRate, FocusQty, SaleRate) VALUES ('0', '1', '0', 'SRate')");
        for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "CASH IN HAND"}})
            company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr) VALUES (?, ?, 0, 0)", {QString::fromLatin1(no), QString::fromLatin1(name)});
        company("INSERT INTO PRODUCT (Icode, IName, STax, SRate) VALUES ('I1', 'Soap', '', 50), ('I2', 'Oil', '', 90)");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, SRate) VALUES "
                "('I1', 'B1', 'Soap', 10, 10, 'LOT11', 50), ('I1', 'B2', 'Soap', 5, 5, 'LOT12', 55), "
                "('I2', 'B1', 'Oil', 0, 0, 'LOT21', 90)");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    frmSaleReturn* open() {
        auto* f = platform::showForm<frmSaleReturn>();
        vt::waitActive(f);
        return f;
    }
    int parked(const char* slot) {
        return vt::count("SLDPARK", "COUNTERID = ? AND SLOT = ?", {AccLib::counterName(), QString::fromLatin1(slot)});
    }
};

TEST_P(SaleReturnForm, ReturnIsEnteredSavedAndRecalled) {
    frmSaleReturn* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sale Return Entry "));
    EXPECT_EQ(f->txtSr->text(), QStringLiteral("L"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000001"));
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("CASH"));
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("CASH IN HAND"));
    EXPECT_TRUE(f->OpCash->isChecked());
    EXPECT_EQ(f->aVdate->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // By code: the name comes at once; without a batch the Add offers the batches in stock.
    vt::type(f->txtICode, QStringLiteral("I1"));
    vt::leave(f->txtICode, f->txtQty);
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("Soap"));
    f->txtQty->setText(QStringLiteral("2"));
    f->txtRate->setText(QStringLiteral("50"));
    vt::click(f->cmdAdd);
    ASSERT_FALSE(f->lVBatch->isHidden());
    EXPECT_EQ(f->lVBatch->count(), 2);
    EXPECT_EQ(f->lVBatch->columnHeader(2), QStringLiteral("Net Rate"));
    f->lVBatch->setSelectedRow(1);
    vt::enter(f->lVBatch);
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("B2"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 2), QStringLiteral("B2"));
    EXPECT_EQ(f->lv1->itemText(0, 7), QStringLiteral("100.00"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("100"));
    EXPECT_TRUE(f->txtICode->text().isEmpty());

    // By lot: any stock, quantity 1, added at once.
    vt::type(f->txtICode, QStringLiteral("LOT21"));
    vt::leave(f->txtICode, f->txtIName);
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(1, 0), QStringLiteral("I2"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("190"));
    EXPECT_EQ(parked("LN"), 2);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 0.0);  // nothing in stock before the save

    // Taken back and changed: the same line.
    f->lv1->setSelectedRow(0);
    f->lv1_DblClick();
    EXPECT_EQ(f->txtQty->Text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtSAmt->Text(), QStringLiteral("190"));
    f->txtQty->setText(QStringLiteral("3"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(0, 3), QStringLiteral("3"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("240"));

    // The close guard while the lines wait.
    dialogs.answer(platform::vbOK);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please Save Data !!")});
    dialogs.clear();

    f->OpCredit->setChecked(true);
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vt::one("SELECT BillNo FROM SALR"), QStringLiteral("L0000001"));
    EXPECT_EQ(vt::one("SELECT Pamt_Type FROM SALR"), QStringLiteral("Credit"));
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 1.0);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000002"));
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("CASH IN HAND"));
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("L0000001"));
    EXPECT_EQ(parked("LN"), 0);

    // Recalled by its number: the working copy, the header's boxes, the counter mark.
    f->txtbillno->setText(QStringLiteral("L0000001"));
    EXPECT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(parked("LB"), 2);
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("B"));
    EXPECT_TRUE(f->OpCredit->isChecked());
    EXPECT_EQ(AccLib::ReadNumber(f->txtBamt->Text()), 240.0);
    // Unchanged, it closes the form's way clear; Refresh drops the copy.
    vt::click(f->cmdRefresh);
    EXPECT_EQ(parked("LB"), 0);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000002"));

    // Save & Print with nothing to save prints nothing of the return saved before.
    dialogs.answer(platform::vbOK);
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdSavePrint);
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("No Records For Save !! "), QStringLiteral("Invalid Bill No !!")}));
}

VT_BOTH_ENGINES(SaleReturnForm);

}  // namespace

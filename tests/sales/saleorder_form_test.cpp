// The sale order screen driven as an operator does it, in both engines: the opening state, lines
// by code with a merge and a take-back, the save's refusals in their order and the save, the
// recall into the working copy and the slot box leaving it, the close guard, and the delete.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "platform/widgets.h"
#include "sales/frmSaleOrder.h"
#include "support/fixture.h"

namespace {

class SaleOrderForm : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, ChangeSaleRate, FocusQty, SaleRate) VALUES ('0', '1', '0', 'SRate')");
        company("INSERT INTO HEAD (AcNo, AcName, Status) VALUES ('CSALE', 'COUNTER SALE', '0'), ('C1', 'RAVI TRADERS', '0')");
        company("INSERT INTO PRODUCT (Icode, IName, STax, SRate) VALUES ('I1', 'Soap', '', 50), ('I2', 'Oil', '', 90)");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, SRate, BillNo) VALUES "
                "('I1', 'B1', 'Soap', 0, 0, 'LOT11', 50, 'P1')");
        company("INSERT INTO GND (CODE, NAME) VALUES ('ST1', 'North Store')");
        company("INSERT INTO DELIVERYSCH (SCHNAME, SCHINDEX) VALUES ('Morning', 1)");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    frmSaleOrder* open() {
        auto* f = platform::showForm<frmSaleOrder>();
        vt::waitActive(f);
        return f;
    }
    void addLine(frmSaleOrder* f, const char* code, const char* qty, const char* rate) {
        vt::type(f->txtICode, QString::fromLatin1(code));
        vt::leave(f->txtICode, f->txtQty);
        f->txtQty->setText(QString::fromLatin1(qty));
        f->txtRate->setText(QString::fromLatin1(rate));
        vt::click(f->cmdAdd);
    }
    QStringList listed(frmSaleOrder* f) {
        QStringList out;
        for (int r = 0; r < f->lv1->count(); ++r)
            out << QStringList{f->lv1->itemText(r, 0), f->lv1->itemText(r, 2), f->lv1->itemText(r, 3), f->lv1->itemText(r, 7)}
                       .join(QLatin1Char('/'));
        return out;
    }
};

TEST_P(SaleOrderForm, AnOrderIsEnteredSavedRecalledAndDeleted) {
    frmSaleOrder* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sale Order Entry"));
    EXPECT_EQ(f->txtSr->text(), QStringLiteral("SO"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("SO00000001"));
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("COUNTER SALE"));
    EXPECT_EQ(f->txtPONO->text(), QStringLiteral("by Phone"));
    EXPECT_EQ(f->txtBranch->currentText(), QString());  // no store chosen for the operator
    EXPECT_EQ(f->lv1->columnCount(), 14);

    // Lines by code: the same item and rate merge, the newest line is listed first.
    addLine(f, "I1", "2", "50");
    addLine(f, "I1", "1", "50");
    addLine(f, "I2", "1", "90");
    EXPECT_EQ(listed(f), (QStringList{"I2/*/1.00/90.00", "I1/B1/3.00/150.00"}));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("240"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    // The oil taken back and raised to 2.
    f->lv1->setSelectedRow(0);
    vt::click(f->cmdModify);
    EXPECT_EQ(f->txtICode->text(), QStringLiteral("I2"));
    f->txtQty->setText(QStringLiteral("2"));
    vt::click(f->cmdAdd);
    EXPECT_EQ(listed(f), (QStringList{"I2/*/2.00/180.00", "I1/B1/3.00/150.00"}));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("330"));

    // The refusals in their order, each with nothing written.
    f->txtPONO->clear();
    f->txtBranch->setEditText(QStringLiteral("NOPE"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdNew);
    f->txtPONO->setText(QStringLiteral("WEB-7"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdNew);
    f->txtBranch->setEditText(QStringLiteral("ST1"));
    f->txtMobile->setText(QStringLiteral("98765"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdNew);
    EXPECT_EQ(dialogs.prompts(), (QStringList{"INVALID P.O. NO.!!", "INVALID ASSIGN TO.!!", "Invalid Mobile No "}));
    EXPECT_EQ(vt::count("SORD"), 0);
    dialogs.clear();

    f->txtMobile->setText(QStringLiteral("9876543210"));
    f->txtCustomerName->setText(QStringLiteral("Ravi"));
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(vt::one("SELECT BillNo || '/' || PONO || '/' || GODOWN || '/' || DELIVERYTIME || '/' || Mobile FROM SORD"),
              "SO00000001/WEB-7/ST1/Morning/9876543210");
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'O' AND BillNo = 'SO00000001' AND CounterNo = 'B'"), 2);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("SO00000002"));
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("SO00000001"));
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_TRUE(f->txtMobile->text().isEmpty());

    // The recall: the stored lines in the working copy, the slot box showing "B".
    vt::retype(f->txtbillno, QStringLiteral("SO00000001"));
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("B"));
    EXPECT_EQ(f->txtPONO->text(), QStringLiteral("WEB-7"));
    EXPECT_EQ(listed(f).size(), 2);
    // The close guard keeps a screen with lines waiting.
    dialogs.answer(platform::vbOK);
    f->close();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Please Save Data !!"});
    EXPECT_TRUE(f->isVisible());
    dialogs.clear();

    // Delete, answered Yes: the order and its lines go, the screen shows the next number in "1".
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdDelete);
    EXPECT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(vt::count("SORD"), 0);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("SO00000001"));
}

// Leaving a recalled order by the slot keys returns to the new order's slot "1", and every step
// of the slot reloads the list.
TEST_P(SaleOrderForm, SlotKeysReloadAndLeaveARecalledOrder) {
    frmSaleOrder* f = open();
    addLine(f, "I1", "1", "50");
    vt::click(f->cmdNExt);
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("2"));
    EXPECT_EQ(f->lv1->count(), 0);
    vt::click(f->cmdPerv);
    EXPECT_EQ(f->lv1->count(), 1);
    f->txtBranch->setEditText(QStringLiteral("ST1"));
    vt::click(f->cmdNew);
    vt::retype(f->txtbillno, QStringLiteral("SO00000001"));
    ASSERT_EQ(f->txtCounter->text(), QStringLiteral("B"));
    vt::click(f->cmdNExt);
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("SO00000002"));
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 0);  // the working copy went with it
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

}  // namespace

VT_BOTH_ENGINES(SaleOrderForm);

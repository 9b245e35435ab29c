// The sale order screen driven as an operator does it, in both engines: the opening state, lines
// by code with a merge and a take-back, the save's refusals in their order and the save, the
// recall into the working copy and the slot box leaving it, the close guard, and the delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "admin/frmMain.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "picker/frmViewer.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "printing/settings.h"
#include "sales/frmSaleOrder.h"
#include "sales/salescreen.h"
#include "support/cups.h"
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
        master("INSERT INTO MCOMP (COMPANY) VALUES ('Sree Traders')");
        master("INSERT INTO PMETER (ALLOWMODIFY, ChangeSaleRate, FocusQty, SaleRate) VALUES ('0', '1', '0', 'SRate')");
        company("INSERT INTO HEAD (AcNo, AcName, Status) VALUES ('CSALE', 'COUNTER SALE', '0'), ('C1', 'RAVI TRADERS', '0'), "
                "('C9', 'OLD DEBTS', '1')");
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
    // The screen with the order assigned to the store "ST1", as a save needs.
    frmSaleOrder* openForTheStore() {
        frmSaleOrder* f = open();
        f->txtBranch->setEditText(QStringLiteral("ST1"));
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
    // A blocked account is warned of and stays chosen.
    dialogs.answer(platform::vbOK);
    vt::retype(f->txtAcName, QStringLiteral("OLD DEBTS"));
    vt::leave(f->txtAcName, f->txtICode);
    EXPECT_EQ(dialogs.prompts(), QStringList{"OLD DEBTS is a blocked customer "});
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("C9"));
    dialogs.clear();
    vt::retype(f->txtAcName, QStringLiteral("COUNTER SALE"));
    vt::leave(f->txtAcName, f->txtICode);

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
    // The store SMS's item texts follow the list.
    EXPECT_EQ(f->mSmsItemNames, QStringLiteral(" Oil : 2, Soap : 3,"));
    EXPECT_EQ(f->mSmsItemCodes, QStringLiteral(" I2 : 2, I1 : 3,"));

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

// The schedules' frame: a row saved, taken back by Edit and saved in place, then deleted.
TEST_P(SaleOrderForm, SchedulesAreKeptInTheirFrame) {
    frmSaleOrder* f = open();
    EXPECT_EQ(f->txtTime->count(), 1);
    EXPECT_EQ(f->txtINDEX->text(), QStringLiteral("2"));
    vt::click(f->cmdSchedule);
    EXPECT_TRUE(f->Frame1->isVisible());
    dialogs.answer(platform::vbOK);
    vt::click(f->Command1);
    EXPECT_EQ(dialogs.prompts(), QStringList{"Invalid Schedule "});
    dialogs.clear();
    vt::type(f->txtSchedule, QStringLiteral("Evening"));
    vt::click(f->Command1);
    EXPECT_EQ(f->txtTime->count(), 2);
    EXPECT_EQ(f->MSGrid1->TextMatrix(2, 2), QStringLiteral("Evening"));
    EXPECT_EQ(f->txtINDEX->text(), QStringLiteral("3"));
    f->MSGrid1->setRow(2);
    vt::click(f->Command2);
    EXPECT_EQ(f->txtSchedule->text(), QStringLiteral("Evening"));
    vt::retype(f->txtSchedule, QStringLiteral("Late evening"));
    vt::click(f->Command1);
    EXPECT_EQ(vt::count("DELIVERYSCH"), 2);
    EXPECT_EQ(f->MSGrid1->TextMatrix(2, 2), QStringLiteral("Late evening"));
    f->MSGrid1->setRow(2);
    dialogs.answer(platform::vbYes);
    vt::click(f->Command3);
    EXPECT_EQ(dialogs.prompts(), QStringList{"Do you want to delete this entry ?"});
    EXPECT_EQ(vt::count("DELIVERYSCH"), 1);
    EXPECT_EQ(f->txtTime->count(), 1);
    vt::click(f->Command4);
    EXPECT_FALSE(f->Frame1->isVisible());
}

}  // namespace

// "&Print" saves and previews the order it saved; a blank report name is said and prints nothing;
// a refused save prints nothing, not the order an earlier press saved.
TEST_P(SaleOrderForm, PrintShowsOnlyTheOrderThisPressSaved) {
    master("UPDATE PMETER SET SaleBillFormat = 'RPTFormat', RPTSale = ''");
    frmSaleOrder* f = open();
    f->txtBranch->setEditText(QStringLiteral("ST1"));
    addLine(f, "I1", "2", "50");
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdSavePrint);
    EXPECT_EQ(dialogs.prompts(), QStringList{"Invalid File Name!!\r Please Define File !! System Parameter"});
    EXPECT_EQ(vt::count("SORD"), 1);
    dialogs.clear();

    master("UPDATE PMETER SET RPTSale = 'SALE.RPT'");
    vt::click(f->cmdRefresh);
    f->txtBranch->setEditText(QStringLiteral("ST1"));
    f->txtPONO->setText(QStringLiteral("WEB-8"));
    vt::retype(f->txtAcName, QStringLiteral("COUNTER SALE"));
    vt::leave(f->txtAcName, f->txtICode);
    addLine(f, "I2", "1", "90");
    vt::click(f->cmdSavePrint);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    QWidget* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != f && w->isVisible() && w->windowTitle() == QLatin1String("Sale Invoice")) preview = w;
    ASSERT_NE(preview, nullptr);
    preview->close();
    AccLib::gTempConn.ensureOpen();
    EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT BILLNO FROM LOCALSALE")).toString(),
              QStringLiteral("SO00000002"));
    EXPECT_TRUE(f->mPrintBillNo.isEmpty());

    // A refused save: the refusal, and no preview of the order saved before.
    platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM LOCALSALE"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdSavePrint);
    EXPECT_EQ(dialogs.prompts(), QStringList{"INVALID P.O. NO.!!"});
    EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT COUNT(*) FROM LOCALSALE")).toInt(), 0);
}

// F2 sends the order it saved, staged as an order, to this counter's page printer; a refused
// save sends nothing.
TEST_P(SaleOrderForm, F2PrintsTheSavedOrderOnThePagePrinter) {
    VT_REQUIRE_CUPS();
    printing::PrintSettings ps;
    ps.textQueue = vt::cupsQueue();
    ps.pagePrinter = vt::cupsQueue();
    printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, ps);
    master("UPDATE PMETER SET SaleBillFormat = 'RPTFormat', RPTSale = ''");
    frmSaleOrder* f = open();
    f->txtBranch->setEditText(QStringLiteral("ST1"));
    const int before = vt::completedCupsJobs();
    dialogs.answer(platform::vbOK);
    vt::key(f->txtICode, Qt::Key_F2);
    EXPECT_EQ(dialogs.prompts(), QStringList{"No Records For Save !! "});
    dialogs.clear();
    addLine(f, "I1", "2", "50");
    vt::clearCupsDevice();
    vt::key(f->txtICode, Qt::Key_F2);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_TRUE(vt::waitForCupsJob().startsWith("%PDF"));
    EXPECT_EQ(vt::completedCupsJobs(), before + 1);
    AccLib::gTempConn.ensureOpen();
    EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT BILLNO FROM LOCALSALE")).toString(),
              QStringLiteral("SO00000001"));
}

// The walk-in customer by mobile: a stored customer overwrites the boxes and brings its discount
// into the order; an unknown mobile leaves what was typed; the list, shown by Enter on an empty
// box, follows the typing and its chosen entry fills every box from that entry.
TEST_P(SaleOrderForm, TheCustomerIsFoundByMobileOrPickedFromTheList) {
    company("INSERT INTO CUSTOMER (Mobile, CNAME, Email, add1, add2, ADD3, Area, City, Disc) VALUES "
            "('9876543210', 'Anita', 'anita@x.in', '12 Main Rd', '', 'Temple', 'Kaloor', 'Kochi', 5), "
            "('9876500000', 'Babu', 'babu@x.in', 'Fort', 'Lane 2', '', '', '', 0)");
    frmSaleOrder* f = open();
    addLine(f, "I1", "2", "50");
    ASSERT_EQ(f->txtBamt->Text(), QStringLiteral("100"));

    f->txtCustomerName->setText(QStringLiteral("Typed"));
    vt::type(f->txtMobile, QStringLiteral("9999999999"));
    vt::leave(f->txtMobile, f->txtEmail);
    EXPECT_EQ(f->txtCustomerName->text(), QStringLiteral("Typed"));

    f->txtAdd2->setText(QStringLiteral("Old lane"));
    vt::retype(f->txtMobile, QStringLiteral("9876543210"));
    vt::leave(f->txtMobile, f->txtEmail);
    EXPECT_EQ((QStringList{f->txtCustomerName->text(), f->txtEmail->text(), f->txtAdd1->text(), f->txtAdd2->text(),
                           f->txtadd3->text(), f->txtArea->text(), f->txtCity->text()}),
              (QStringList{"Anita", "anita@x.in", "12 Main Rd", "", "Temple", "Kaloor", "Kochi"}));
    EXPECT_EQ(f->txtDiscRate->Text(), QStringLiteral("5"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("95"));

    // A customer without a discount leaves the order's.
    vt::retype(f->txtMobile, QStringLiteral("9876500000"));
    vt::leave(f->txtMobile, f->txtEmail);
    EXPECT_EQ(f->txtCustomerName->text(), QStringLiteral("Babu"));
    EXPECT_EQ(f->txtDiscRate->Text(), QStringLiteral("5"));

    // The list.
    f->txtMobile->setFocus();
    f->txtMobile->clear();
    vt::key(f->txtMobile, Qt::Key_Escape);
    EXPECT_FALSE(f->LVCustomer->isVisible());
    vt::key(f->txtMobile, Qt::Key_Down);
    EXPECT_TRUE(vt::focusIsOn(f->txtMobile));
    vt::enter(f->txtMobile);
    ASSERT_TRUE(f->LVCustomer->isVisible());
    EXPECT_EQ(f->LVCustomer->count(), 2);
    vt::type(f->txtMobile, QStringLiteral("98765"));
    EXPECT_EQ(f->LVCustomer->count(), 2);
    vt::type(f->txtMobile, QStringLiteral("0"));
    ASSERT_EQ(f->LVCustomer->count(), 1);
    EXPECT_EQ(f->LVCustomer->itemText(0, 1), QStringLiteral("Babu"));
    vt::retype(f->txtMobile, QStringLiteral("98765"));
    vt::key(f->txtMobile, Qt::Key_Down);
    EXPECT_TRUE(vt::focusIsOn(f->LVCustomer));
    const int babu = f->LVCustomer->itemText(0, 1) == QLatin1String("Babu") ? 0 : 1;
    f->LVCustomer->setSelectedRow(babu);
    vt::enter(f->LVCustomer);
    EXPECT_FALSE(f->LVCustomer->isVisible());
    EXPECT_EQ((QStringList{f->txtMobile->text(), f->txtCustomerName->text(), f->txtEmail->text(), f->txtAdd1->text()}),
              (QStringList{"9876500000", "Babu", "babu@x.in", "Fort"}));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// A lot number in the code box: the batch's line at once (its rate by the "Rate by:" choice, the
// item's rate when that gives none), or the quantity to type with FocusQty 1; an item code wins
// over a lot number of the same text; an unknown text changes nothing.
TEST_P(SaleOrderForm, ALotNumberFillsTheLineFromItsBatch) {
    master("UPDATE PMETER SET SaleRate = 'MRP'");
    company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, SRate, MRP, BillNo) VALUES "
            "('I2', 'B7', 'Oil', 0, 0, 'LOT77', 88, 99, 'P1'), ('I2', 'B8', 'Oil', 0, 0, 'I1', 88, 77, 'P1')");
    frmSaleOrder* f = open();
    vt::type(f->txtICode, QStringLiteral("LOT77"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_EQ(listed(f), QStringList{"I2/B7/1.00/99.00"});
    EXPECT_EQ(vt::one("SELECT LotNo FROM SLDPARK"), "LOT77");
    // The fixture's soap batch has no MRP: the item's rate.
    vt::type(f->txtICode, QStringLiteral("LOT11"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_EQ(listed(f), (QStringList{"I1/B1/1.00/50.00", "I2/B7/1.00/99.00"}));
    vt::type(f->txtICode, QStringLiteral("NOPE"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_EQ(f->lv1->count(), 2);
    f->txtICode->clear();
    vt::type(f->txtICode, QStringLiteral("I1"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("Soap"));
    EXPECT_EQ(f->lv1->count(), 2);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    vt::deleteWindows();

    master("UPDATE PMETER SET FocusQty = '1'");
    f = open();
    ASSERT_EQ(f->lv1->count(), 2);  // the slot's lines wait for the reopened screen
    vt::type(f->txtICode, QStringLiteral("LOT77"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_EQ(f->lv1->count(), 2);
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    EXPECT_EQ(f->txtRate->Text(), QStringLiteral("99"));
}

// The series box renumbers only when the series changed, upper-cased, and not while a stored order
// is shown; the received amount gives the change label, which stays.
TEST_P(SaleOrderForm, TheSeriesRenumbersOnlyOnAChangeAndTheReceivedAmountGivesTheChange) {
    company("INSERT INTO SORD (BillNo, Sr, VDate, AcNo, AcName, CounterNo) VALUES ('SO00000041', 'SO', ?, 'CSALE', "
            "'COUNTER SALE', 'B')",
            {QDate::currentDate()});
    frmSaleOrder* f = open();
    ASSERT_EQ(f->txtbillno->text(), QStringLiteral("SO00000042"));
    f->txtbillno->setText(QStringLiteral("SO00000099"));
    vt::leave(f->txtbillno, f->txtSr);
    vt::leave(f->txtSr, f->txtAcName);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("SO00000099"));
    vt::retype(f->txtSr, QStringLiteral("a"));
    vt::leave(f->txtSr, f->txtAcName);
    EXPECT_EQ(f->txtSr->text(), QStringLiteral("A"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("A00000001"));
    vt::retype(f->txtSr, QStringLiteral("SO"));
    vt::leave(f->txtSr, f->txtAcName);
    vt::retype(f->txtbillno, QStringLiteral("SO00000041"));
    ASSERT_EQ(f->txtCounter->text(), QStringLiteral("B"));
    vt::retype(f->txtSr, QStringLiteral("X"));
    vt::leave(f->txtSr, f->txtAcName);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("SO00000041"));
    vt::retype(f->txtSr, QStringLiteral("SO"));
    vt::click(f->cmdRefresh);

    addLine(f, "I1", "2", "50");
    ASSERT_EQ(f->txtBamt->Text(), QStringLiteral("100"));
    for (auto [received, change] : {std::pair{"150", "-50"}, std::pair{"30", "70"}, std::pair{"", "100"}}) {
        f->txtRecAmt->setText(QString::fromLatin1(received));
        vt::leave(f->txtRecAmt, f->txtAddCharge);
        EXPECT_EQ(f->txtRefund->text(), QLatin1String(change)) << received;
    }
    vt::enter(f->txtRecAmt);
    EXPECT_TRUE(vt::focusIsOn(f->cmdNew));
    EXPECT_EQ(f->txtRefund->text(), QStringLiteral("100"));
}

// "&List of Orders" lists the stored orders in the picker; the choice is recalled into the
// working copy.
TEST_P(SaleOrderForm, AnOrderIsChosenFromTheListOfOrders) {
    frmSaleOrder* f = open();
    f->txtBranch->setEditText(QStringLiteral("ST1"));
    addLine(f, "I1", "2", "50");
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("SORD"), 1);
    vt::click(f->cmdEdit);
    auto* v = platform::findForm<picker::frmViewer>();
    ASSERT_NE(v, nullptr);
    v->lv1->finishFilling();
    ASSERT_EQ(v->lv1->count(), 1);
    EXPECT_EQ(v->lv1->itemText(0, 0) + QLatin1Char('/') + v->lv1->itemText(0, 1), QStringLiteral("SO/SO00000001"));
    v->lv1->setSelectedRow(0);
    vt::enter(v->lv1);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("SO00000001"));
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("B"));
    EXPECT_EQ(listed(f), QStringList{"I1/B1/2.00/100.00"});
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// The popup menu: the sale screens' entries and keys; Ctrl+D and Ctrl+C move to the discount and
// the mobile, F5 saves.
TEST_P(SaleOrderForm, TheMenuKeysDriveTheScreen) {
    frmSaleOrder* f = open();
    QStringList entries;
    for (QAction* a : f->Menu->actions()) entries << a->text() + QLatin1Char('=') + a->shortcut().toString();
    EXPECT_EQ(f->Menu->title(), QStringLiteral("Menu"));
    EXPECT_EQ(entries, (QStringList{"Print(Printer)=F2", "Print(Screen)=F3", "Save=F5", "New Add=Ctrl+A", "Discount=Ctrl+D",
                                    "Customer Detail=Ctrl+C", "&Save=Ctrl+S"}));
    vt::key(f->txtICode, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(vt::focusIsOn(f->txtDiscRate));
    vt::key(f->cmdNew, Qt::Key_C, Qt::ControlModifier);  // a text box keeps Ctrl+C for its copy
    EXPECT_TRUE(vt::focusIsOn(f->txtMobile));
    f->txtBranch->setEditText(QStringLiteral("ST1"));
    addLine(f, "I1", "2", "50");
    vt::key(f->txtICode, Qt::Key_F5);
    EXPECT_EQ(vt::count("SORD"), 1);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// The item by name: the list holds the names containing the typed text, Enter on an empty name
// shows it, the chosen item fills the row with quantity 1 and the item's rate.
TEST_P(SaleOrderForm, AnItemIsChosenByAPartOfItsName) {
    company("INSERT INTO PRODUCT (Icode, IName, STax, SRate) VALUES ('I3', 'Hair Oil', '', 120)");
    frmSaleOrder* f = open();
    f->txtIName->setFocus();
    vt::enter(f->txtIName);
    ASSERT_TRUE(f->ListofItem->isVisible());
    EXPECT_EQ(f->ListofItem->count(), 3);
    vt::type(f->txtIName, QStringLiteral("oil"));
    ASSERT_EQ(f->ListofItem->count(), 2);  // "Hair Oil" and "Oil": the name contains the text
    EXPECT_EQ(f->ListofItem->itemText(0, 1) + QLatin1Char('|') + f->ListofItem->itemText(1, 1), QStringLiteral("Hair Oil|Oil"));
    vt::key(f->txtIName, Qt::Key_Down);
    EXPECT_TRUE(vt::focusIsOn(f->ListofItem));
    f->ListofItem->setSelectedRow(0);
    vt::enter(f->ListofItem);
    EXPECT_FALSE(f->ListofItem->isVisible());
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("Hair Oil"));
    vt::leave(f->txtIName, f->txtQty);
    EXPECT_EQ(f->txtICode->text(), QStringLiteral("I3"));
    EXPECT_EQ(f->txtQty->Text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtRate->Text(), QStringLiteral("120"));
    vt::click(f->cmdAdd);
    EXPECT_EQ(listed(f), QStringList{"I3/*/1.00/120.00"});
    vt::key(f->txtIName, Qt::Key_Escape);
    EXPECT_TRUE(vt::focusIsOn(f->txtICode));
}

// The batch list: a lot several batches carry, or an item found by name with several batches,
// shows the list with the focus in it, and the chosen batch fills the line, added at once; with
// Negative 1 only batches in stock count, so a lot left with one fills the line directly. A line
// taken back keeps its quantity when F6 picks another batch for it.
TEST_P(SaleOrderForm, TheBatchListOffersTheBatchesOfALotOrAnItem) {
    company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, SRate, MRP, PRate, NRate, SSize, Colour, BillNo) "
            "VALUES ('I2', 'B7', 'Oil', 0, 5, 'LOT55', 88, 99, 70, 72, '1L', 'Gold', 'P1'), "
            "('I2', 'B8', 'Oil', 0, 0, 'LOT55', 80, 95, 65, 66, '500ML', '', 'P2'), "
            "('I1', 'B3', 'Soap', 0, 2, 'LOT66', 40, 45, 30, 31, '', '', 'P3'), "
            "('I1', 'B4', 'Soap', 0, 0, 'LOT66', 38, 45, 30, 31, '', '', 'P3')");
    frmSaleOrder* f = open();
    auto row = [f](int r) {
        QStringList cells;
        for (int c = 0; c < 11; ++c) cells << f->lVBatch->itemText(r, c);
        return cells.join(QLatin1Char('|'));
    };
    vt::type(f->txtICode, QStringLiteral("LOT55"));
    vt::leave(f->txtICode, f->txtIName);
    ASSERT_TRUE(f->lVBatch->isVisible());
    EXPECT_TRUE(vt::focusIsOn(f->lVBatch));
    QStringList captions;
    for (int c = 0; c < f->lVBatch->columnCount(); ++c) captions << f->lVBatch->headerItem()->text(c);
    EXPECT_EQ(captions, (QStringList{"BHNO", "CURQTY", "SRATE", "MRP", "SSIZE", "COLOUR", "MFG", "EXP", "LOTON", "PRATE", "NRATE"}));
    ASSERT_EQ(f->lVBatch->count(), 2);
    EXPECT_EQ(row(0), QStringLiteral("B7|5|88|99|1L|Gold|||LOT55|70|72"));
    EXPECT_EQ(row(1), QStringLiteral("B8|0|80|95|500ML||||LOT55|65|66"));
    EXPECT_EQ(f->txtICode->text() + QLatin1Char('/') + f->txtIName->text(), QStringLiteral("I2/Oil"));
    f->lVBatch->setSelectedRow(1);
    vt::enter(f->lVBatch);
    EXPECT_FALSE(f->lVBatch->isVisible());
    EXPECT_EQ(listed(f), QStringList{"I2/B8/1.00/80.00"});
    EXPECT_EQ(vt::one("SELECT LotNo || '/' || SSize || '/' || CAST(NetPRate AS INTEGER) FROM SLDPARK"), "LOT55/500ML/66");
    EXPECT_TRUE(vt::focusIsOn(f->txtICode));

    // By name: the item's batches; Esc leaves the list for the keyboard.
    vt::type(f->txtIName, QStringLiteral("Oil"));
    vt::leave(f->txtIName, f->txtQty);
    ASSERT_TRUE(f->lVBatch->isVisible());
    EXPECT_TRUE(vt::focusIsOn(f->lVBatch));
    vt::key(f->lVBatch, Qt::Key_Escape);
    EXPECT_FALSE(f->lVBatch->isVisible());
    f->txtQty->setFocus();
    vt::key(f->txtQty, Qt::Key_F6);
    ASSERT_TRUE(f->lVBatch->isVisible());
    f->lVBatch->setSelectedRow(0);
    vt::enter(f->lVBatch);
    EXPECT_EQ(listed(f), (QStringList{"I2/B7/1.00/88.00", "I2/B8/1.00/80.00"}));

    // A line taken back: F6 and a batch change its batch only; the change waits in the quantity box.
    f->lv1->setSelectedRow(1);
    vt::click(f->cmdModify);
    f->txtQty->setText(QStringLiteral("3"));
    f->txtQty->setFocus();
    vt::key(f->txtQty, Qt::Key_F6);
    ASSERT_TRUE(f->lVBatch->isVisible());
    f->lVBatch->setSelectedRow(0);
    vt::enter(f->lVBatch);
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    EXPECT_EQ(f->txtQty->Text(), QStringLiteral("3"));
    EXPECT_EQ(f->lv1->count(), 2);
    vt::click(f->cmdAdd);
    EXPECT_EQ(listed(f), (QStringList{"I2/B7/1.00/88.00", "I2/B7/3.00/264.00"}));

    // Esc in the entry row empties it and ends the change of a line taken back: the next Add below
    // is a line of its own.
    f->lv1->setSelectedRow(0);
    vt::click(f->cmdModify);
    f->txtQty->setFocus();
    vt::key(f->txtQty, Qt::Key_Escape);
    EXPECT_TRUE(f->txtICode->text().isEmpty());
    EXPECT_TRUE(vt::focusIsOn(f->txtICode));

    // Only batches in stock: the lot's one batch fills the line directly.
    master("UPDATE PMETER SET Negative = '1'");
    vt::click(f->cmdRefresh);
    vt::type(f->txtICode, QStringLiteral("LOT66"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_FALSE(f->lVBatch->isVisible());
    EXPECT_EQ(listed(f), (QStringList{"I1/B3/1.00/40.00", "I2/B7/1.00/88.00", "I2/B7/3.00/264.00"}));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// The account: the list of every account name, shown by Enter on an empty name or F2, follows the
// typing; Enter takes the entry found (a name nothing begins with stays as typed) and moves to the
// order type; the account found fills only the customer boxes still empty. The number box gives
// the name on a click and the stored account when left. The card frame follows the payment kind.
TEST_P(SaleOrderForm, TheAccountIsPickedFromTheListAndFillsTheEmptyCustomerBoxes) {
    company("UPDATE HEAD SET Add1 = 'Market Rd', Add2 = NULL, ADD3 = 'Bus Stand', PIN = '682001', MNo = '9400000001', "
            "EMail = 'ravi@x.in', CNAME = 'Ravi' WHERE AcNo = 'C1'");
    frmSaleOrder* f = open();
    ASSERT_EQ(f->txtAcName->text(), QStringLiteral("COUNTER SALE"));
    f->txtAcName->setFocus();
    f->txtAcName->clear();
    vt::enter(f->txtAcName);
    ASSERT_TRUE(f->ListofCustomer->isVisible());
    QStringList names;
    for (int i = 0; i < f->ListofCustomer->ListCount(); ++i) names << f->ListofCustomer->List(i);
    EXPECT_EQ(names, (QStringList{"COUNTER SALE", "OLD DEBTS", "RAVI TRADERS"}));
    vt::type(f->txtAcName, QStringLiteral("zz"));
    EXPECT_EQ(f->ListofCustomer->ListIndex(), -1);
    vt::enter(f->txtAcName);
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("zz"));  // nothing chosen: the typed name stays
    EXPECT_FALSE(f->ListofCustomer->isVisible());

    f->txtCustomerName->setText(QStringLiteral("Walk In"));
    f->txtAdd2->setText(QStringLiteral("Lane 4"));
    vt::retype(f->txtAcName, QString());
    vt::key(f->txtAcName, Qt::Key_F2);
    ASSERT_TRUE(f->ListofCustomer->isVisible());
    vt::type(f->txtAcName, QStringLiteral("ra"));
    EXPECT_EQ(f->ListofCustomer->Text(), QStringLiteral("RAVI TRADERS"));
    vt::enter(f->txtAcName);
    EXPECT_FALSE(f->ListofCustomer->isVisible());
    EXPECT_TRUE(vt::focusIsOn(f->txtPOBy));
    EXPECT_EQ(f->txtAcName->text() + QLatin1Char('/') + f->txtAcNo->text(), QStringLiteral("RAVI TRADERS/C1"));
    EXPECT_EQ((QStringList{f->txtCustomerName->text(), f->txtMobile->text(), f->txtEmail->text(), f->txtAdd1->text(),
                           f->txtAdd2->text(), f->txtadd3->text(), f->txtPIN->text()}),
              (QStringList{"Walk In", "9400000001", "ravi@x.in", "Market Rd", "Lane 4", "Bus Stand", "682001"}));

    // The number box: a click shows the name, leaving it the stored account; Enter and Esc move on.
    f->txtAcNo->setText(QStringLiteral("CSALE"));
    QTest::mouseClick(f->txtAcNo, Qt::LeftButton);
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("COUNTER SALE"));
    vt::retype(f->txtAcNo, QStringLiteral("C1"));
    vt::leave(f->txtAcNo, f->txtAcName);
    EXPECT_EQ(f->txtAcName->text() + QLatin1Char('/') + f->txtAcNo->text(), QStringLiteral("RAVI TRADERS/C1"));
    vt::enter(f->txtAcNo);
    EXPECT_TRUE(vt::focusIsOn(f->txtAcName));
    vt::key(f->txtAcNo, Qt::Key_Escape);
    EXPECT_TRUE(vt::focusIsOn(f->cmdNew));

    // The card details show for "Credit Card" only and keep their texts while hidden.
    EXPECT_FALSE(f->FCard->isVisible());
    QTest::mouseClick(f->OpCreditCard, Qt::LeftButton);
    ASSERT_TRUE(f->FCard->isVisible());
    vt::type(f->txtCardNo, QStringLiteral("4111111111111111"));
    QTest::mouseClick(f->OpCredit, Qt::LeftButton);
    EXPECT_FALSE(f->FCard->isVisible());
    QTest::mouseClick(f->OpCreditCard, Qt::LeftButton);
    EXPECT_EQ(f->txtCardNo->text(), QStringLiteral("4111111111111111"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// The "Rate by:" choice, compared exactly, prices the batch when the quantity box is left.
TEST_P(SaleOrderForm, TheRateByChoicePricesTheBatchWhenTheQuantityIsLeft) {
    company("INSERT INTO TAX (TaxCode, TaxRate, STax) VALUES ('V5', 5, 0)");
    company("INSERT INTO PRODUCT (Icode, IName, STax, SRate) VALUES ('I5', 'Ghee', 'V5', 60), ('I6', 'Salt', 'NOTAX', 10)");
    company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, SRate, MRP, PRate, NRate, SSize, BillNo) VALUES "
            "('I5', 'G1', 'Ghee', 0, 0, 'LG1', 100, 120, 80, 82, '45X', 'P1'), "
            "('I5', 'G2', 'Ghee', 0, 0, 'LG2', 100, 120, 80, 82, 'NILL', 'P1'), "
            "('I6', 'S1', 'Salt', 0, 0, 'LS1', 100, 120, 80, 82, '', 'P1'), "
            "('IX', 'X1', 'Gone', 0, 0, 'LX1', 100, 120, 80, 82, '', 'P1')");
    frmSaleOrder* f = open();
    struct Case {
        const char *choice, *item, *batch, *rate, *tax;
    };
    // The row starts at rate 7 and tax code "T0": what a choice leaves shows as they are.
    const Case cases[] = {
        {"MRP", "I5", "G1", "120", "V5"},       {"SRate", "I5", "G1", "100", "V5"},
        {"PRate", "I5", "G1", "80", "V5"},      {"NRate", "I5", "G1", "82", "V5"},
        {"SRate2", "I5", "G1", "45", "T0"},     {"SRate2", "I5", "G2", "0", "T0"},
        {"MRP+Tax", "I5", "G1", "126", "S0%"},  {"SRate+Tax", "I5", "G1", "105", "S0%"},
        {"SRate+Tax", "I6", "S1", "7", "S0%"},  // the item's tax code has no TAX row
        {"SRate+Tax", "IX", "X1", "7", "T0"},   // the batch's item has no PRODUCT row
        {"MRP", "IX", "X1", "120", "T0"},
        {"Net Rate", "I5", "G1", "7", "T0"},    {"User Define", "I5", "G1", "7", "T0"},
        {"srate", "I5", "G1", "7", "T0"},       {"SRate ", "I5", "G1", "7", "T0"},
        {"MRP", "I5", "NOPE", "7", "T0"},       // no such batch
    };
    for (const Case& c : cases) {
        f->txtBillingRate->setEditText(QString::fromLatin1(c.choice));
        f->txtICode->setText(QString::fromLatin1(c.item));
        f->txtBHNo->setText(QString::fromLatin1(c.batch));
        f->txtRate->setText(QStringLiteral("7"));
        f->mLineTax = QStringLiteral("T0");
        f->txtQty->setFocus();
        f->txtQty->setText(QStringLiteral("2"));
        vt::leave(f->txtQty, f->txtFree);
        EXPECT_EQ(f->txtRate->Text() + QLatin1Char('/') + f->mLineTax, QString::fromLatin1(c.rate) + QLatin1Char('/') + c.tax)
            << c.choice << " " << c.item << " " << c.batch;
        EXPECT_EQ(f->txtTotal->Text(), AccLib::PlainNumber(2 * AccLib::ReadNumber(f->txtRate->Text()))) << c.choice;
    }
    // The choice comes from the parameters when the screen opens.
    vt::deleteWindows();
    master("UPDATE PMETER SET SaleRate = 'MRP+Tax'");
    f = open();
    EXPECT_EQ(f->txtBillingRate->currentText(), QStringLiteral("MRP+Tax"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// The discount typed in money becomes the percent of the sub total less the line discounts, and
// the totals take that percent on the whole sub total; nothing typed keeps the percent. Under the
// Extra setting the name box shows the extra value's box, whose number the new line keeps.
TEST_P(SaleOrderForm, TheDiscountInMoneyAndTheExtraValue) {
    master("UPDATE PMETER SET Extra = '1'");
    frmSaleOrder* f = open();
    f->txtIName->setFocus();
    ASSERT_TRUE(f->Extra_pt->isVisible());
    vt::type(f->txtExtra, QStringLiteral("12kg"));
    vt::enter(f->txtExtra);
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    EXPECT_FALSE(f->Extra_pt->isVisible());
    EXPECT_EQ(f->aExtra->text(), QStringLiteral("12kg"));
    vt::type(f->txtICode, QStringLiteral("I1"));
    vt::leave(f->txtICode, f->txtQty);
    f->txtQty->setText(QStringLiteral("10"));
    f->txtRate->setText(QStringLiteral("100"));
    f->txtDisc->setText(QStringLiteral("10"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->txtSAmt->Text(), QStringLiteral("1000"));
    EXPECT_EQ(vt::one("SELECT Extra1 FROM SLDPARK"), "12");
    EXPECT_TRUE(f->aExtra->text().isEmpty());

    vt::type(f->txtDiscRs, QStringLiteral("90"));
    vt::leave(f->txtDiscRs, f->txtAddCharge);
    EXPECT_EQ(f->txtDiscRate->Text(), QStringLiteral("10"));
    EXPECT_EQ(f->txtDiscAmt->Text(), QStringLiteral("200"));
    f->txtDiscRs->setText(QStringLiteral("0"));
    vt::leave(f->txtDiscRs, f->txtAddCharge);
    EXPECT_EQ(f->txtDiscRate->Text(), QStringLiteral("10"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// The header's keys and captions: Enter from the number to the date and on to the account, F8 into
// the series, Esc to Refresh; "Disc%" moves to the percent, "Assign to:" and "Area:" show and hide
// the customer list.
TEST_P(SaleOrderForm, TheHeaderKeysAndCaptionsMoveOn) {
    frmSaleOrder* f = open();
    struct Case {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    };
    const Case cases[] = {
        {f->txtbillno, Qt::Key_Return, f->aVdate}, {f->txtbillno, Qt::Key_F8, f->txtSr},
        {f->txtbillno, Qt::Key_Escape, f->cmdRefresh}, {f->aVdate, Qt::Key_Return, f->txtAcName},
        {f->aVdate, Qt::Key_Escape, f->cmdRefresh},
    };
    for (const Case& c : cases) {
        c.from->setFocus();
        vt::key(c.from, c.key);
        EXPECT_TRUE(vt::focusIsOn(c.to)) << c.from->objectName().toStdString() << " " << c.key;
    }
    auto clickCaption = [f](const char* text) {
        for (QLabel* l : f->findChildren<QLabel*>())
            if (l->text() == QLatin1String(text)) {
                QTest::mouseClick(l, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << text;
    };
    clickCaption("Assign to:");
    EXPECT_TRUE(f->LVCustomer->isVisible());
    clickCaption("Area:");
    EXPECT_FALSE(f->LVCustomer->isVisible());
    for (QLabel* l : f->Frame3->findChildren<QLabel*>())
        if (l->text() == QLatin1String("Disc%")) QTest::mouseClick(l, Qt::LeftButton);
    EXPECT_TRUE(vt::focusIsOn(f->txtDiscRate));
}

// Enter moves to the next box in tab order only while the form previews keys: the boxes that take
// Enter themselves (account name, mobile, the entry row) switch that off, the e-mail box, the order
// type and a save's end switch it on again.
TEST_P(SaleOrderForm, EnterMovesOnOnlyWhileTheFormPreviewsKeys) {
    frmSaleOrder* f = open();
    auto enterMovesOn = [f] {
        f->txtAdd1->setFocus();
        vt::enter(f->txtAdd1);
        return vt::focusIsOn(f->txtAdd2);
    };
    f->txtEmail->setFocus();
    vt::enter(f->txtEmail);
    EXPECT_TRUE(vt::focusIsOn(f->txtAdd1));
    EXPECT_TRUE(enterMovesOn());
    const std::pair<QWidget*, QWidget*> cases[] = {
        {f->txtAcName, f->txtEmail}, {f->txtMobile, f->txtPOBy}, {f->txtICode, f->txtEmail}, {f->txtIName, f->txtPOBy},
        {f->txtQty, f->txtEmail},    {f->txtRate, f->txtPOBy},   {f->txtDisc, f->txtEmail},
    };
    for (auto [off, on] : cases) {
        off->setFocus();
        EXPECT_FALSE(enterMovesOn()) << off->objectName().toStdString();
        EXPECT_TRUE(vt::focusIsOn(f->txtAdd1));
        on->setFocus();
        EXPECT_TRUE(enterMovesOn()) << on->objectName().toStdString();
    }
    // The account name's own Enter applies while the preview is off: no Tab past the pick.
    f->txtAcName->setFocus();
    EXPECT_FALSE(enterMovesOn());
    f->txtBranch->setEditText(QStringLiteral("ST1"));
    addLine(f, "I1", "1", "50");
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("SORD"), 1) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(vt::focusIsOn(f->txtPOBy));
    EXPECT_TRUE(enterMovesOn());
}

// A picked batch shows its MRP beside the rate and gives the line its net purchase rate; the
// clearing after the Add leaves both boxes as they were.
TEST_P(SaleOrderForm, APickedBatchShowsItsMrpAndGivesTheLineItsPurchaseRate) {
    company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, SRate, MRP, PRate, NRate, BillNo) VALUES "
            "('I2', 'B7', 'Oil', 0, 5, 'LOT55', 88, 99, 70, 72, 'P1'), ('I2', 'B8', 'Oil', 0, 0, 'LOT55', 80, 95, 65, 66.5, 'P2')");
    frmSaleOrder* f = open();
    EXPECT_TRUE(f->txtMRP->isVisible());
    EXPECT_FALSE(f->txtPNRate->isVisible());
    vt::type(f->txtICode, QStringLiteral("LOT55"));
    vt::leave(f->txtICode, f->txtIName);
    ASSERT_TRUE(f->lVBatch->isVisible());
    f->lVBatch->setSelectedRow(1);
    vt::enter(f->lVBatch);
    ASSERT_EQ(listed(f), QStringList{"I2/B8/1.00/80.00"});
    EXPECT_EQ(vt::one("SELECT CAST(NetPRate * 10 AS INTEGER) || '/' || CAST(NetPAmt * 10 AS INTEGER) FROM SLDPARK"), "665/665");
    EXPECT_EQ(f->txtMRP->text(), QStringLiteral("95"));
    EXPECT_EQ(f->txtPNRate->Text(), QStringLiteral("66.5"));
    EXPECT_TRUE(f->txtICode->text().isEmpty());

    // An item without batches is ordered at no purchase rate, not at the one the box still holds.
    company("INSERT INTO PRODUCT (Icode, IName, STax, SRate) VALUES ('I4', 'Loose Salt', '', 20)");
    addLine(f, "I4", "2", "20");
    EXPECT_EQ(vt::one("SELECT Bhno || '/' || CAST(NetPRate AS INTEGER) || '/' || CAST(NetPAmt AS INTEGER) FROM SLDPARK "
                      "WHERE ICode = 'I4'"),
              "*/0/0");

    // Taken back and moved to the other batch with F6: the line's quantity stays, its purchase
    // rate and the shown MRP follow the batch.
    f->lv1->setSelectedRow(1);
    vt::click(f->cmdModify);
    f->txtQty->setFocus();
    f->txtQty->setText(QStringLiteral("3"));
    vt::key(f->txtQty, Qt::Key_F6);
    ASSERT_TRUE(f->lVBatch->isVisible());
    f->lVBatch->setSelectedRow(0);
    vt::enter(f->lVBatch);
    EXPECT_EQ(f->txtMRP->text(), QStringLiteral("99"));
    vt::click(f->cmdAdd);
    EXPECT_EQ(vt::one("SELECT Bhno || '/' || CAST(NetPRate AS INTEGER) || '/' || CAST(NetPAmt AS INTEGER) FROM SLDPARK "
                      "WHERE ICode = 'I2'"),
              "B7/72/216");
}

// The main menu's "Sale Order", once the rights allow it, opens the screen modeless; the menu stays
// usable.
TEST_P(SaleOrderForm, TheMainMenuButtonOpensTheScreen) {
    master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('ADMIN', '0')");
    master("INSERT INTO USERRIGHT (USERNAME1, MENUNAME, MENUINDEX, MENUSTATUS) VALUES ('ADMIN', 'INVERNTORY', 7, 2)");
    frmMain& m = platform::formInstance<frmMain>();
    m.Show();
    m.cmdSaleOrder_Click();
    auto* f = platform::findForm<frmSaleOrder>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sale Order Entry"));
    EXPECT_TRUE(m.isEnabled());
}

// Enter in the code box goes on to the name box, which the code's item fills; an order saved for
// a customer leaves the next order on the counter's account, its number and name together.
TEST_P(SaleOrderForm, EnterTakesTheCodeAndTheNextOrderStartsOnTheCounterAccount) {
    frmSaleOrder* f = openForTheStore();
    vt::retype(f->txtAcName, QStringLiteral("RAVI TRADERS"));
    vt::leave(f->txtAcName, f->txtICode);
    ASSERT_EQ(f->txtAcNo->text(), QStringLiteral("C1"));
    vt::type(f->txtICode, QStringLiteral("I2"));
    vt::enter(f->txtICode);
    EXPECT_TRUE(vt::focusIsOn(f->txtIName));
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("Oil"));
    vt::leave(f->txtIName, f->txtQty);
    f->txtQty->setText(QStringLiteral("2"));
    f->txtRate->setText(QStringLiteral("90"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(listed(f), QStringList{"I2/*/2.00/180.00"});
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(vt::one("SELECT AcNo || '/' || AcName FROM SORD"), QStringLiteral("C1/RAVI TRADERS"));
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("CSALE"));
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("COUNTER SALE"));
    f->txtPONO->setText(QStringLiteral("WEB-9"));
    addLine(f, "I1", "1", "50");
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(vt::one("SELECT AcNo || '/' || AcName FROM SORD WHERE BillNo = 'SO00000002'"),
              QStringLiteral("CSALE/COUNTER SALE"));
}

// F2 where the bill format prints nothing for orders: the order is saved and the press says why
// nothing printed.
TEST_P(SaleOrderForm, F2SaysWhenTheFormatPrintsNothing) {
    master("UPDATE PMETER SET SaleBillFormat = 'SFormat4'");
    frmSaleOrder* f = openForTheStore();
    addLine(f, "I1", "2", "50");
    dialogs.answer(platform::vbOK);
    vt::key(f->txtICode, Qt::Key_F2);
    EXPECT_EQ(vt::count("SORD"), 1);
    EXPECT_EQ(dialogs.prompts(), QStringList{sales::common::nothingPrintedMessage(QStringLiteral("SO00000001"),
                                                                                  QStringLiteral("SFormat4"))});
}

VT_BOTH_ENGINES(SaleOrderForm);

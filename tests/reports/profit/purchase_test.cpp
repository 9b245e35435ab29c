// The purchases of each month of the financial year by the supplier's bill date: a bill entered
// in one month for a bill dated in another, the same month of another year out, both stored
// shapes of the date read, and a date that reads as none stopping no other bill.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/frmMain.h"
#include "admin/mainmenu.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "profit_support.h"
#include "purchases/frmPurchase.h"
#include "reports/profit/frmBillWisePurchase.h"
#include "reports/profit/frmMonthlyPurchase.h"
#include "reports/profit/purchasereports.h"
#include "support/reportwindows.h"
#include "support/textbills.h"

using namespace reports::profit;
using namespace profittest;

namespace {

class MonthlyPurchases : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpShop();
    }
};

TEST_P(MonthlyPurchases, ByTheSuppliersBillDateOfTheYear) {
    auto amounts = [] {
        std::vector<std::optional<double>> out;
        for (const reports::sales::MonthAmount& m : monthlyPurchase(AccLib::gConn, QDate(2026, 4, 1))) out.push_back(m.amount);
        return out;
    };
    // Nothing at all: every month empty.
    EXPECT_EQ(amounts(), std::vector<std::optional<double>>(12));
    EXPECT_EQ(monthlyPurchase(AccLib::gConn, QDate(2026, 4, 1)).front().month, 4);
    purchase({.sr = "P", .bill = "00001", .date = QDate(2026, 4, 5), .pDate = s("2026-04-02"), .bAmt = 100.0});
    purchase({.sr = "Q", .bill = "00001", .date = QDate(2026, 4, 6), .pDate = s("2026-04-30"), .bAmt = 50.5});
    purchase({.sr = "P", .bill = "00002", .date = QDate(2025, 4, 5), .pDate = s("2025-04-05"), .bAmt = 999.0});  // a year before
    purchase({.sr = "P", .bill = "00003", .date = QDate(2027, 3, 2), .pDate = s("2027-02-27"), .bAmt = 20.0});   // entered in March
    purchase({.sr = "P", .bill = "00004", .date = QDate(2026, 5, 31), .pDate = s("31/05/2026"), .bAmt = 30.0});  // the short-date form
    purchase({.sr = "P", .bill = "00005", .date = QDate(2026, 6, 1), .pDate = s("31/02/2026"), .bAmt = 7.0});    // no date
    purchase({.sr = "P", .bill = "00006", .date = QDate(2026, 6, 1), .pDate = null, .bAmt = 7.0});
    std::vector<std::optional<double>> want(12);
    want[0] = 150.5;  // April
    want[1] = 30.0;   // May
    want[10] = 20.0;  // February
    EXPECT_EQ(amounts(), want);

    // The bill list reads the dates alike, in date order whatever their stored form.
    const reports::sales::BillListMember& list = reports::sales::billListMember("frmBillWisePurchase");
    auto listed = [&](const QDate& from, const QDate& upto) {
        QStringList out;
        for (const reports::sales::ListedBill& b : reports::sales::LoadDateWise(AccLib::gConn, list, {from, upto}).bills)
            out << b.series + b.number;
        return out;
    };
    EXPECT_EQ(listed(QDate(2026, 4, 1), QDate(2027, 3, 31)), QStringList({s("P00001"), s("Q00001"), s("P00004"), s("P00003")}));
    EXPECT_EQ(listed(QDate(2026, 5, 31), QDate(2026, 5, 31)), QStringList{s("P00004")});
    EXPECT_EQ(listed(QDate(2026, 5, 31), QDate(2026, 5, 30)), QStringList());
    QStringList may;
    for (const auto& b : reports::sales::LoadDateWiseBill(AccLib::gConn, list, QDate(2026, 4, 1), 5).bills) may << b.number;
    EXPECT_EQ(may, QStringList{s("00004")});
}

// A day stored in both forms: its bills come together, by number, whichever form each has.
TEST_P(MonthlyPurchases, BillsOfADayInBothFormsByNumber) {
    const std::pair<const char*, const char*> bills[] = {{"00012", "2026-04-10"}, {"00011", "10/04/2026"}, {"00010", "2026-04-10"},
                                                         {"00013", "10/04/2026"}, {"00009", "2026-04-11"}, {"00008", "09/04/2026"}};
    for (const auto& [bill, pDate] : bills)
        purchase({.sr = "P", .bill = bill, .date = QDate(2026, 4, 12), .pDate = s(pDate), .bAmt = 10.0});
    const reports::sales::BillList list =
        reports::sales::LoadDateWiseBill(AccLib::gConn, reports::sales::billListMember("frmBillWisePurchase"), QDate(2026, 4, 1), 4);
    QStringList numbers, shown;
    for (const reports::sales::ListedBill& b : list.bills) numbers << b.number;
    for (std::vector<QStringList> page; !(page = list.fill->next(2)).empty();)
        for (const QStringList& row : page) shown << row[1];
    const QStringList want{s("00008"), s("00010"), s("00011"), s("00012"), s("00013"), s("00009")};
    EXPECT_EQ(numbers, want);
    EXPECT_EQ(shown, want);  // the grid's rows as the drill-down opens them
}

VT_BOTH_ENGINES(MonthlyPurchases);

}  // namespace

// The main menu's "&Purchase Sheet" to a month's bills and a bill in the purchase screen, by
// mouse and by keyboard: the sheet built as it opens, the bills by the supplier's date, each bill
// in its own series, a refused right, F2's range, the openers held and let go.
namespace {

using platform::FlexGrid;

void doubleClickRow(FlexGrid* g, int row) {
    const QPoint at = g->visualItemRect(g->item(row, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

class PurchaseWindows : public ShopData<vt::FormTest<frmMain>> {
protected:
    void SetUp() override {
        ShopData<vt::FormTest<frmMain>>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpShop();
        master(s("INSERT INTO USERMASTER (UserName1, UserType) VALUES ('Boss', '1')"));
        AccLib::gUserName = s("Boss");
        purchase({.sr = "Q", .bill = "00001", .date = QDate(2026, 4, 6), .pBillNo = s("INV-2"), .pDate = s("2026-04-30"),
                  .acName = s("RAVI AGENCIES"), .bAmt = 50.5, .type = s("Credit")});
        purchase({.sr = "P", .bill = "00001", .date = QDate(2026, 4, 5), .pBillNo = s("INV-1"), .pDate = s("2026-04-02"),
                  .acName = s("ANIL"), .bAmt = 100.0, .type = s("Cash")});
        purchase({.sr = "P", .bill = "00002", .date = QDate(2025, 4, 5), .pDate = s("2025-04-05"), .bAmt = 999.0});
        purchase({.sr = "P", .bill = "00003", .date = QDate(2027, 3, 2), .pBillNo = s("INV-3"), .pDate = s("2027-02-27"), .bAmt = 20.0});
        // Booked from a sale: its date in the short-date form, which sorts before the others as text.
        purchase({.sr = "P", .bill = "00004", .date = QDate(2026, 4, 20), .pBillNo = s("S-7"), .pDate = s("10/04/2026"),
                  .acName = s("SALE BOOK"), .bAmt = 12.0, .type = s("C")});
    }
};

TEST_P(PurchaseWindows, MonthsToBillsToThePurchaseScreen) {
    open();
    vt::click(form->cmdReport);
    vt::click(form->cmdPurchasesheet);
    auto* months = platform::findForm<frmMonthlyPurchase>();
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(months->windowTitle(), s("Monthly Purchase"));
    EXPECT_FALSE(form->isEnabled());
    FlexGrid* g = months->MSGRID;
    ASSERT_EQ(g->Rows(), 14);
    EXPECT_TRUE(vt::opensAtTopLeft(g));  // the month column in sight
    EXPECT_EQ(vt::gridRow(g, 0).mid(1, 2), cells({"Month", "Amount"}));
    EXPECT_EQ(vt::gridRow(g, 1).mid(1, 2), cells({"April", "162.50"}));
    EXPECT_EQ(vt::gridRow(g, 2).mid(1, 2), cells({"May", ""}));
    EXPECT_EQ(vt::gridRow(g, 11).mid(1, 2), cells({"February", "20.00"}));
    EXPECT_EQ(vt::gridRow(g, 13).mid(1, 2), cells({"Total :", "182.50"}));
    EXPECT_EQ(g->CellBackColor(13, 3), platform::rgb(255, 100, 255));
    EXPECT_EQ(months->MSCHART->values()[0], 162.5);
    months->cmdPrint->trigger();
    const QStringList dev = vt::devLines();
    ASSERT_EQ(dev.size(), 22);
    EXPECT_EQ(dev[7], s("April").leftJustified(35) + s("162.50").rightJustified(35));

    // April's bills by the supplier's date, showing the entry date; the sheet held meanwhile.
    doubleClickRow(g, 1);
    auto* bills = platform::findForm<frmBillWisePurchase>();
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->windowTitle(), s("Bill Wise Purchase"));
    EXPECT_FALSE(months->isEnabled());
    FlexGrid* b = bills->MSGRID;
    b->finishFilling();
    ASSERT_EQ(b->Rows(), 5);
    EXPECT_EQ(vt::gridRow(b, 0).mid(1, 6), cells({"SrNo", "BillNo", "Date", "Customer", "Mode", "Amount"}));
    EXPECT_EQ(vt::gridRow(b, 1).mid(1, 6), cells({"00001", "INV-1", "05-Apr-2026", "ANIL", "Cash", "100.00"}));
    EXPECT_EQ(vt::gridRow(b, 2).mid(1, 6), cells({"00004", "S-7", "20-Apr-2026", "SALE BOOK", "Credit", "12.00"}));
    EXPECT_EQ(vt::gridRow(b, 3).mid(1, 6), cells({"00001", "INV-2", "06-Apr-2026", "RAVI AGENCIES", "Credit", "50.50"}));
    EXPECT_EQ(vt::gridRow(b, 4).join(QString()), QString());

    // The third bill by the keyboard: its own series Q, then its number.
    b->setRow(3);
    b->setCol(1);
    vt::key(b, Qt::Key_Return);
    auto* screen = platform::findForm<frmPurchase>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->txtS->text(), s("Q"));
    EXPECT_EQ(screen->txtSrNo->text(), s("00001"));
    screen->Unload();
    QApplication::processEvents();
    // A user without the right to the purchase screen: refused, nothing opens.
    master(s("INSERT INTO USERMASTER (USERNAME1) VALUES ('CLERK')"));
    AccLib::gUserName = s("NOBODY");
    dialogs.answer(platform::vbOK);
    doubleClickRow(b, 1);
    EXPECT_EQ(dialogs.prompts(), QStringList{admin::kNoRightText});
    EXPECT_EQ(platform::findForm<frmPurchase>(), nullptr);
    AccLib::gUserName = s("Boss");

    // F2: a range by the supplier's date, the boxes walked by Enter; Show hides the frame.
    vt::waitActive(bills);
    vt::key(b, Qt::Key_F2);
    ASSERT_TRUE(bills->F1->isVisible());
    EXPECT_TRUE(vt::focusIsOn(bills->F1->txtFrom));
    vt::retype(bills->F1->txtFrom, s("01/04/2026"));
    vt::enter(bills->F1->txtFrom);
    EXPECT_TRUE(vt::focusIsOn(bills->F1->txtUpto));
    vt::retype(bills->F1->txtUpto, s("28/02/2027"));
    vt::enter(bills->F1->txtUpto);
    vt::click(bills->F1->cmdShow);
    EXPECT_FALSE(bills->F1->isVisible());
    b->finishFilling();
    ASSERT_EQ(b->Rows(), 6);
    EXPECT_EQ(vt::gridRow(b, 4).mid(1, 2), cells({"00003", "INV-3"}));

    vt::key(b, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmBillWisePurchase>(), nullptr);
    EXPECT_TRUE(months->isEnabled());
    // The totals row is month "0": no bill.
    doubleClickRow(g, 13);
    bills = platform::findForm<frmBillWisePurchase>();
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->MSGRID->Rows(), 2);
    bills->cmdExit->trigger();
    months->Exit->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(form->isEnabled());
}

VT_BOTH_ENGINES(PurchaseWindows);

}  // namespace

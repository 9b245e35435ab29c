// The drill-down roads as an operator walks them, on both engines: the sale sheet from the main
// menu to a month's bills and a bill recalled in the sale screen in its own series; the item road
// of the purchase book down to a bill in the purchase screen; the proforma lines into their
// windows; a refused right, F2, Esc, and the openers disabled while their windows are open.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "admin/frmMain.h"
#include "admin/frmRpt.h"
#include "admin/mainmenu.h"
#include "platform/reportwidgets.h"
#include "purchases/frmPurchase.h"
#include "reports/kit/periods.h"
#include "reports/sales/frmBillItemWiseSale.h"
#include "reports/sales/frmBillWiseSale.h"
#include "reports/sales/frmItemWiseSale.h"
#include "reports/sales/frmMonthlyItemWise.h"
#include "reports/sales/frmMonthlySale.h"
#include "reports/sales/frmPerformaReport.h"
#include "sales/frmPerformaInv.h"
#include "sales/frmSale2.h"
#include "sales_support.h"
#include "support/textbills.h"

using namespace reports::sales;
using namespace salestest;
using platform::FlexGrid;
using platform::findForm;

// The proforma purchase window as far as the report's drill-down reaches it: its number box.
class frmPerformaPurchaseStandIn : public platform::Form {
public:
    static constexpr const char* kName = "frmPerformaPurchase";
    frmPerformaPurchaseStandIn() : Form(QString::fromLatin1(kName)) {
        txtbillno = new QLineEdit(this);
        txtbillno->setObjectName(QStringLiteral("txtbillno"));
    }
    QLineEdit* txtbillno;
};

namespace {

class DrillRoads : public SaleData<> {
protected:
    frmMain& openMenu() {
        frmMain& m = platform::formInstance<frmMain>();
        dialogs.answer(platform::vbNo);  // no first user now, asked once the menu shows
        m.Show();
        QApplication::processEvents();
        return m;
    }
    static int px(int twips) { return platform::twips(twips) * platform::kTwipsPerPixel; }
    static void select(FlexGrid* g, int row) {
        g->setRow(row);
        g->setCol(1);
    }
    // A user who may open no window: a user exists, and this one has no rights.
    void loseRights() {
        master("INSERT INTO USERMASTER (USERNAME1) VALUES ('CLERK')");
        AccLib::gUserName = s("NOBODY");
    }
    void restoreRights() {
        master("DELETE FROM USERMASTER");
        AccLib::gUserName.clear();
    }
};

TEST_P(DrillRoads, SheetToMonthToBillInItsOwnSeries) {
    frmMain& menu = openMenu();
    vt::click(menu.cmdSaleSheet);
    auto* sheet = findForm<frmMonthlySale>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_EQ(sheet->windowTitle(), s("Monthly Sale"));
    FlexGrid* g = sheet->MSGRID;
    ASSERT_EQ(g->Rows(), 14);
    EXPECT_EQ(cells(g, 1, 2)[1], row({"April", "357.00"}));
    EXPECT_EQ(cells(g, 1, 2)[4], row({"July", ""}));
    EXPECT_EQ(cells(g, 1, 2)[13], row({"Total :", "395.90"}));
    EXPECT_EQ(g->ColWidth(1), px(6050));
    EXPECT_EQ(g->ColAlignment(2), platform::flex::CenterTop);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(g->CellBackColor(13, c), platform::rgb(255, 100, 255)) << c;
        EXPECT_TRUE(g->CellFontBold(13, c)) << c;
    }
    EXPECT_EQ(g->BackColor(), platform::rgb(157, 204, 179));
    EXPECT_EQ(sheet->MSCHART->labels().front(), s("April"));
    EXPECT_EQ(sheet->MSCHART->labels().back(), s("March"));
    EXPECT_EQ(sheet->MSCHART->values()[0], 357.0);

    // Export: the headings, sheet row 2 empty, April in row 3, the total in row 15.
    const auto sheetCells = vt::exportedCells([&] { sheet->cmdExport->trigger(); });
    EXPECT_EQ(sheetCells.at(s("A1")), s("Month"));
    EXPECT_EQ(sheetCells.count(s("A2")), 0u);
    EXPECT_EQ(sheetCells.at(s("A3")), s("April"));
    EXPECT_EQ(sheetCells.at(s("A15")), s("Total :"));

    // Print: the month grid in the viewer.
    sheet->cmdPrint->trigger();
    EXPECT_NE(findForm<frmRpt>(), nullptr);
    EXPECT_EQ(vt::devLines().size(), 22);

    // Enter on April: its bills, by date, the sheet disabled meanwhile.
    select(g, 1);
    vt::key(g, Qt::Key_Return);
    auto* bills = findForm<frmBillWiseSale>();
    ASSERT_NE(bills, nullptr);
    EXPECT_TRUE(bills->isVisible());
    EXPECT_FALSE(sheet->isEnabled());
    EXPECT_FALSE(bills->F1->isVisible());
    EXPECT_EQ(bills->F1->txtFrom->Text(), AccLib::DisplayDate(QDate::currentDate()));
    const Rows april{row({"BillNo", "Date", "Customer", "Mode", "Amount"}), row({"1", "01-Apr-2026", "RAVI", "Cash", "105.00"}),
                     row({"1", "15-Apr-2026", "ANU", "Cash", "199.50"}), row({"2", "30-Apr-2026", "CASH", "Credit", "52.50"}),
                     QStringList(5, QString())};
    EXPECT_EQ(cells(bills->MSGRID, 1, 5), april);
    EXPECT_EQ(bills->MSGRID->ColWidth(3), px(6500));

    // A user without the right to the sale screen is refused and nothing opens.
    loseRights();
    dialogs.clear();
    dialogs.answer(platform::vbOK);
    doubleClickRow(bills->MSGRID, 2);
    EXPECT_EQ(dialogs.prompts(), QStringList{admin::kNoRightText});
    EXPECT_EQ(findForm<frmSale2>(), nullptr);
    restoreRights();

    // The second bill numbered 1 is of series T: the sale screen recalls it there.
    doubleClickRow(bills->MSGRID, 2);
    auto* sale = findForm<frmSale2>();
    ASSERT_NE(sale, nullptr);
    EXPECT_TRUE(sale->isVisible());
    EXPECT_EQ(sale->txtSr->text(), s("T"));
    EXPECT_EQ(sale->txtbillno->text(), s("1"));
    EXPECT_EQ(sale->txtAcName->text(), s("ANU"));

    // Back in the list (the sale screen stays open with the bill it recalled), F2: a range, Enter from box to box and on to Show; Show hides the frame.
    vt::waitActive(bills);
    vt::key(bills->MSGRID, Qt::Key_F2);
    ASSERT_TRUE(bills->F1->isVisible());
    EXPECT_TRUE(vt::focusIsOn(bills->F1->txtFrom));
    vt::retype(bills->F1->txtFrom, s("10/04/2025"));
    vt::enter(bills->F1->txtFrom);
    EXPECT_TRUE(vt::focusIsOn(bills->F1->txtUpto));
    vt::retype(bills->F1->txtUpto, s("01/04/2026"));
    vt::enter(bills->F1->txtUpto);
    EXPECT_TRUE(vt::focusIsOn(bills->F1->cmdShow));
    vt::click(bills->F1->cmdShow);
    EXPECT_FALSE(bills->F1->isVisible());
    EXPECT_EQ(cells(bills->MSGRID, 1, 2), (Rows{row({"BillNo", "Date"}), row({"3", "10-Apr-2025"}), row({"1", "01-Apr-2026"}), row({"", ""})}));

    // The empty last row opens nothing.
    const int shownBefore = int(dialogs.prompts().size());
    select(bills->MSGRID, 3);
    vt::key(bills->MSGRID, Qt::Key_Return);
    EXPECT_EQ(dialogs.prompts().size(), shownBefore);
    EXPECT_EQ(sale->txtbillno->text(), s("1"));

    // Esc closes the list and gives the sheet back; the total row lists no bill.
    vt::key(bills->MSGRID, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(findForm<frmBillWiseSale>(), nullptr);
    EXPECT_TRUE(sheet->isEnabled());
    doubleClickRow(g, 13);
    bills = findForm<frmBillWiseSale>();
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->MSGRID->Rows(), 2);
    bills->Unload();
    vt::key(g, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(findForm<frmMonthlySale>(), nullptr);
    EXPECT_TRUE(menu.isEnabled());
}

TEST_P(DrillRoads, PurchaseItemToMonthToBillInThePurchaseScreen) {
    frmMain& menu = openMenu();
    vt::click(menu.cmdItemWisePurchase);
    auto* items = findForm<frmItemWiseSale>();
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_EQ(items->windowTitle(), s("Item Wise Purchase"));
    EXPECT_EQ(items->MSGRID->BackColor(), platform::rgb(200, 100, 255));
    EXPECT_EQ(cells(items->MSGRID, 1, 3),
              (Rows{row({"Item Code", "Item Name", "Purchase Qty"}), row({"I1", "APPLE", "10"}), row({"I2", "BREAD", "3"}),
                    row({"", "Total :", "13"})}));
    EXPECT_EQ(items->MSGRID->CellBackColor(3, 1), platform::rgb(255, 255, 255));

    // Typing changes nothing until Filter.
    vt::type(items->txtSearch, s("app"));
    EXPECT_EQ(items->MSGRID->Rows(), 4);
    vt::click(items->Command1);
    EXPECT_EQ(cells(items->MSGRID, 1, 3), (Rows{row({"Item Code", "Item Name", "Purchase Qty"}), row({"I1", "APPLE", "10"}),
                                               row({"", "Total :", "10"})}));
    items->PrintItemWiseSale();
    const QString rule(79, QLatin1Char('='));
    auto line = [](const char* a, const char* b, const char* c) {
        return s(a).leftJustified(15) + s(b).leftJustified(36) + s(c).rightJustified(19);
    };
    vt::expectDevFile({centred(s("VANTREL STORES"), 79), centred(s("MAIN ROAD"), 79), centred(s("Item Wise Purchase"), 79), {}, rule,
                       line("Item Code", "Item Name", "Purchase Qty"), rule, line("I1", "APPLE", "10"), rule,
                       line("", "Total :", "10"), rule});

    // The item's months, the window captioned for the purchase book and the main menu held.
    doubleClickRow(items->MSGRID, 1);
    auto* months = findForm<frmMonthlyItemWise>();
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(months->windowTitle(), s("Monthly Item Wise Purchase "));
    EXPECT_EQ(months->txtICode1->text(), s("I1"));
    EXPECT_EQ(months->txtIName->text(), s("APPLE"));
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_TRUE(items->isEnabled());
    EXPECT_EQ(months->MSGRID->BackColor(), platform::rgb(200, 100, 255));
    EXPECT_EQ(cells(months->MSGRID, 1, 3)[1], row({"April", "10", "1000.00"}));
    EXPECT_EQ(cells(months->MSGRID, 1, 3)[13], row({"Total :", "10", "1000.00"}));
    EXPECT_EQ(months->MSCHART->values()[0], 10.0);

    // April's lines of the item; the months window held while they are open.
    select(months->MSGRID, 1);
    vt::key(months->MSGRID, Qt::Key_Return);
    auto* lines = findForm<frmBillItemWiseSale>();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->windowTitle(), s("Bill Item Wise Purchase "));
    EXPECT_FALSE(months->isEnabled());
    EXPECT_EQ(cells(lines->MSGRID, 1, 6), (Rows{row({"BillNo", "Date", "Customer", "Qty", "Net Rate", "Net Amount"}),
                                               row({"P1", "10-Apr-2026", "SUPPLIER", "10", "100.00", "1000.00"}),
                                               QStringList(6, QString())}));

    // The bill in the purchase screen: its series first, then its number.
    doubleClickRow(lines->MSGRID, 1);
    auto* purchase = findForm<frmPurchase>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->txtS->text(), s("P"));
    EXPECT_EQ(purchase->txtSrNo->text(), s("P1"));
    EXPECT_EQ(purchase->txtAcName->text(), s("SUPPLIER"));
    purchase->Unload();
    QApplication::processEvents();

    // Show lists the item of the last month load over the typed range.
    vt::key(lines->MSGRID, Qt::Key_F2);
    vt::retype(lines->F1->txtFrom, s("01/04/2026"));
    vt::retype(lines->F1->txtUpto, s("09/04/2026"));
    vt::click(lines->F1->cmdShow);
    EXPECT_EQ(lines->MSGRID->Rows(), 2);
    EXPECT_EQ(lines->mICode, s("I1"));

    vt::key(lines->MSGRID, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(months->isEnabled());
    months->cmdExit->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(menu.isEnabled());

    // The sale button while the window is open brings it forward as it is; Filter reads the new
    // word, and the caption turns only towards the purchase book.
    vt::click(menu.cmdItemWiseSale);
    EXPECT_EQ(findForm<frmItemWiseSale>(), items);
    EXPECT_EQ(items->MSGRID->TextMatrix(0, 3), s("Purchase Qty"));
    items->txtSearch->clear();
    vt::click(items->Command1);
    EXPECT_EQ(items->MSGRID->TextMatrix(0, 3), s("Sale Qty"));
    EXPECT_EQ(items->windowTitle(), s("Item Wise Purchase"));
}

TEST_P(DrillRoads, ProformaLinesOpenTheirDocumentsOnly) {
    platform::registerForm<frmPerformaPurchaseStandIn>();
    frmMain& menu = openMenu();
    vt::click(menu.cmdPurPerforma);
    auto* report = findForm<frmPerformaReport>();
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_EQ(report->windowTitle(), s("Performa Purchase Report.."));
    EXPECT_EQ(report->F1->txtFrom->Text(), s("01/04/2026"));
    EXPECT_EQ(report->F1->txtUpto->Text(), AccLib::DisplayDate(QDate::currentDate()));
    EXPECT_EQ(cells(report->MSGRID, 1, 3), (Rows{row({"BillNo", "Date", "Customer"}), row({"PKT1", "06-Apr-2026", ""}),
                                                row({"8", "07-Apr-2026", "SUPPLIER"}), row({"", "", ""})}));
    EXPECT_EQ(report->MSGRID->ColWidth(3), px(5100));

    // The proforma purchase of that number opens; a conversion's number opens nothing.
    doubleClickRow(report->MSGRID, 2);
    auto* purchase = findForm<frmPerformaPurchaseStandIn>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(purchase->isVisible());
    EXPECT_EQ(purchase->txtbillno->text(), s("8"));
    purchase->Unload();
    QApplication::processEvents();
    doubleClickRow(report->MSGRID, 1);
    EXPECT_EQ(findForm<frmPerformaPurchaseStandIn>(), nullptr);

    // Print: the empty last row in the body and again after it.
    report->PrintBillWiseSale();
    const QString rule(77, QLatin1Char('='));
    auto line = [](const char* a, const char* b, const char* c, const char* d, const char* e, const char* f) {
        return s(a).leftJustified(12) + s(b).leftJustified(11) + s(c).left(25).leftJustified(26) + s(d).rightJustified(6) +
               s(e).rightJustified(10) + s(f).rightJustified(12);
    };
    const QString blank(77, QLatin1Char(' '));
    vt::expectDevFile({centred(s("VANTREL STORES"), 77), centred(s("MAIN ROAD"), 77), centred(s("Performa Purchase Report.."), 77), {},
                       rule, line("BillNo", "Date", "Customer", "Qty", "Net Rate", "Net Amount"), rule,
                       line("PKT1", "06-Apr-2026", "", "1", "", ""), line("8", "07-Apr-2026", "SUPPLIER", "1", "50.00", "50.00"),
                       blank, rule, blank, rule});

    report->CMDexit->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(menu.isEnabled());

    // The sale book: its proforma invoice in the proforma window, for a user with the right.
    vt::click(menu.cmdPerformaSale);
    report = findForm<frmPerformaReport>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), s("Performa Sale Report.."));
    EXPECT_EQ(cells(report->MSGRID, 1, 6)[1], row({"7", "05-Apr-2026", "RAVI", "2", "15.00", "30.00"}));
    loseRights();
    dialogs.clear();
    dialogs.answer(platform::vbOK);
    doubleClickRow(report->MSGRID, 1);
    EXPECT_EQ(dialogs.prompts(), QStringList{admin::kNoRightText});
    EXPECT_EQ(findForm<frmPerformaInv>(), nullptr);
    restoreRights();
    select(report->MSGRID, 1);
    vt::key(report->MSGRID, Qt::Key_Return);
    auto* invoice = findForm<frmPerformaInv>();
    ASSERT_NE(invoice, nullptr);
    EXPECT_TRUE(invoice->isVisible());
    EXPECT_EQ(invoice->txtbillno->text(), s("7"));
}

VT_BOTH_ENGINES(DrillRoads);

}  // namespace

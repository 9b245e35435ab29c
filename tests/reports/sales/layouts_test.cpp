// The text reports of the sale and purchase reports, byte for byte, worked out by hand: the month
// grid (both sheets), the bill-wise family's members, the item totals, the date-wise report with
// its period line, and the stock-grid prints of the item windows; margins 0, 2, 3 and -1, the
// cuts, what overflows, and the last row printed twice.
#include <gtest/gtest.h>

#include <QFile>

#include "core/globals.h"
#include "reports/kit/layouts.h"
#include "reports/kit/textreport.h"
#include "reports/sales/billlists.h"
#include "reports/sales/monthlysale.h"
#include "reports/sales/periodsales.h"
#include "sales_support.h"

using namespace reports;
using namespace reports::sales;
using namespace salestest;

namespace {

QString sp(int n) { return QString(n, QLatin1Char(' ')); }
QString eq(int n) { return QString(n, QLatin1Char('=')); }
QString L(const QString& t, int w) { return t.leftJustified(w); }
QString R(const QString& t, int w) { return t.rightJustified(w); }
QString devText() {
    QFile f(AccLib::programFile(s("DEV.txt")));
    if (!f.open(QIODevice::ReadOnly)) return s("<no DEV.txt>");
    return QString::fromLatin1(f.readAll());
}
QString joined(const QStringList& lines) { return lines.join(s("\r\n")) + s("\r\n"); }

class SaleLayouts : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        head.company = s("VANTREL");  // 7 characters
        head.address = s("ROAD");
    }
    // The three centred lines and the empty line, in width w.
    QStringList top(const QString& title, int w) const {
        return {centred(head.company, w), centred(head.address, w), centred(title, w), QString()};
    }
    TextHead head;
};

TEST_P(SaleLayouts, TheMonthGridOfBothSheets) {
    GridTexts grid{row({"", "Month", "Amount"})};
    grid.push_back(row({"", "April", "357.00"}));
    grid.push_back(row({"", "May", ""}));
    grid.push_back(row({"", "June", "123456789012345678901234567890123456.00"}));
    grid.push_back(row({"", "Total :", "0.50"}));
    for (const auto& [screen, title] : {std::pair{"frmMonthlySale", "Monthly Sale"}, std::pair{"frmMonthlyPurchase", "Monthly Purchase"}}) {
        for (int margin : {0, 3}) {
            SCOPED_TRACE(QString::fromLatin1("%1 %2").arg(QString::fromLatin1(screen)).arg(margin).toStdString());
            int m = margin;
            writeTextReport(monthGridLayout(screen), grid, m, head);
            const QString pad = sp(margin), rule = pad + eq(77);
            QStringList want = top(s(title), 77);
            want << rule << pad + s("Month") + sp(59) + s("Amount") << rule << pad + L(s("April"), 35) + R(s("357.00"), 35)
                 << pad + s("May") + sp(32) + sp(35) << pad + L(s("June"), 35) + s("123456789012345678901234567890123456.00") << rule
                 << pad + L(s("Total :"), 35) + R(s("0.50"), 35) << rule;
            EXPECT_EQ(devText(), joined(want));
        }
    }
    // A company name as wide as the header or wider stands alone.
    head.company = QString(80, QLatin1Char('C'));
    int m = 0;
    writeTextReport(monthGridLayout("frmMonthlySale"), grid, m, head);
    EXPECT_TRUE(devText().startsWith(head.company + s("\r\n")));
}

TEST_P(SaleLayouts, TheBillWiseFamilysMembers) {
    const QString longName = s("A CUSTOMER NAME OF THIRTY-ONE");  // cut to its first 25
    const GridTexts bills{row({"", "BillNo", "Date", "Customer", "Mode", "Amount"}),
                          QStringList{QString(), s("1"), s("01-Apr-2026"), longName, s("Cash"), s("105.00")},
                          row({"", "1234567890123", "15-Apr-2026", "ANU", "Credit", "12345678901.00"}),
                          QStringList(6, QString())};
    auto family = [](const QStringList& r) {
        return L(r.value(1), 12) + L(r.value(2), 11) + L(r.value(3).left(25), 26) + R(r.value(4), 6) + R(r.value(5), 10) +
               R(r.value(6), 12);
    };
    const QString blank77 = sp(77);
    // The bill list: Rows - 2 in the body, the empty last row once.
    {
        int m = 3;
        writeTextReport(billWiseLayout("frmBillWiseSale", "PrintBillWiseSale"), bills, m, head);
        const QString pad = sp(3), rule = pad + eq(77);
        QStringList want = top(s("Bill Item Wise Sale"), 77);
        want << rule << pad + family(bills[0]) << rule << pad + family(bills[1]) << pad + family(bills[2]) << rule << pad + blank77
             << rule;
        EXPECT_EQ(devText(), joined(want));
        EXPECT_EQ(family(bills[1]).mid(23, 26), L(longName.left(25), 26));   // cut to 25 and a blank
        EXPECT_EQ(family(bills[1]).mid(49, 6), s("  Cash"));
        EXPECT_EQ(family(bills[1]).mid(12, 14), s("01-Apr-2026A C"));  // the date fills its cell, the name follows
        EXPECT_EQ(family(bills[2]).mid(13, 11), s("15-Apr-2026"));     // a long number moves the rest right
    }
    // The bills of one item and the proforma lines: the body runs to the last row, which comes
    // again after the rule; titled with the caption, the trailing blank counted.
    for (const char* screen : {"frmBillItemWiseSale", "frmPerformaReport"}) {
        SCOPED_TRACE(screen);
        const GridTexts empty{row({"", "BillNo", "Date", "Customer", "Qty", "Net Rate", "Net Amount"}), QStringList(7, QString())};
        int m = 2;
        writeTextReport(billWiseLayout(screen, "PrintBillWiseSale", s("Bill Item Wise Purchase ")), empty, m, head);
        const QString pad = sp(2), rule = pad + eq(77);
        QStringList want = {centred(head.company, 77), centred(head.address, 77), sp(26) + s("Bill Item Wise Purchase ") + sp(26), {}};
        want << rule << pad + family(empty[0]) << rule << pad + blank77 << rule << pad + blank77 << rule;
        EXPECT_EQ(devText(), joined(want));
    }
    // The salesman's: 97 wide, the quantity in 11, a seventh cell.
    {
        const GridTexts lines{row({"", "BillNo", "Date", "Customer", "STotal", "Discount", "Tax Amt", "Amount"}),
                              row({"", "1", "01-Apr-2026", "RAVI", "100.00", "0.00", "5.00", "105.00"}),
                              row({"", "", "", "Total", "100.00", "0.00", "5.00", "105.00"})};
        int m = 0;
        writeTextReport(billWiseLayout("frmItemsmanwiseSale", "PrintBillWiseSale"), lines, m, head);
        auto cells = [](const QStringList& r) {
            return L(r[1], 12) + L(r[2], 11) + L(r[3].left(25), 26) + R(r[4], 11) + R(r[5], 10) + R(r[6], 12) + R(r[7], 12);
        };
        QStringList want = top(s("Bill Item Wise Sale"), 97);
        want << eq(97) << cells(lines[0]) << eq(97) << cells(lines[1]) << eq(97) << cells(lines[2]) << eq(97);
        EXPECT_EQ(devText(), joined(want));
        EXPECT_EQ(cells(lines[0]).size(), 94);
    }
    // The purchase bill list's: its heading "Customer" overflows its 6 places (79 characters).
    {
        const GridTexts pur{row({"", "SrNo", "BillNo", "Date", "Customer", "Mode", "Amount"}), QStringList(7, QString())};
        int m = -1;
        writeTextReport(billWiseLayout("frmBillWisePurchase", "PrintBillWisePur"), pur, m, head);
        EXPECT_EQ(m, 0);  // a negative margin writes none and becomes 0
        QStringList want = top(s("Bill Item Wise Purchase"), 77);
        const QString heading = L(s("SrNo"), 12) + L(s("BillNo"), 11) + L(s("Date"), 26) + s("Customer") + R(s("Mode"), 10) + R(s("Amount"), 12);
        EXPECT_EQ(heading.size(), 79);
        want << eq(77) << heading << eq(77) << blank77 << eq(77) << blank77 << eq(77);
        EXPECT_EQ(devText(), joined(want));
    }
}

TEST_P(SaleLayouts, TheItemTotalsTheDateWiseReportAndTheItemWindowsStockGrid) {
    {
        const GridTexts items{row({"", "ICode", "Product Name", "Qty", "Avg.Rate", "Amount"}),
                              row({"", "I1", "A PRODUCT NAME LONGER THAN THIRTY", "5", "10.50", "52.50"}),
                              row({"", "", "Total", "5", "", "52.50"})};
        int m = 0;
        writeTextReport(itemTotalsLayout(), items, m, head);
        auto cells = [](const QStringList& r) { return L(r[1], 12) + L(r[2].left(30), 31) + R(r[3], 6) + R(r[4], 10) + R(r[5], 12); };
        QStringList want = top(s("Item Wise Sale"), 77);
        want << eq(77) << cells(items[0]) << eq(77) << cells(items[1]) << eq(77) << cells(items[2]) << eq(77);
        EXPECT_EQ(devText(), joined(want));
        EXPECT_EQ(cells(items[0]).size(), 71);
    }
    {
        const GridTexts days{row({"", "Date", "Amount"}), row({"", "30-Apr-2026", "52.50"}), row({"", "Total ", "52.50"})};
        int m = 2;
        TextHead h = head;
        h.centred = {periodLine(s("01/04/2026"), s("30/04/2026"))};
        writeTextReport(dateWiseLayout(), days, m, h);
        const QString pad = sp(2), rule = pad + eq(67);
        const QString heading = pad + s("Date") + sp(26) + sp(24) + s("Amount");
        EXPECT_EQ(heading.size(), 62);
        QStringList want = {centred(head.company, 67), centred(head.address, 67), centred(s("Date Wise Sale"), 67),
                            centred(s("( 01/04/2026 To 30/04/2026 )"), 67), {}};
        want << rule << heading << rule << pad + L(s("30-Apr-2026"), 30) + R(s("52.50"), 30) << rule
             << pad + L(s("Total "), 30) + R(s("52.50"), 30) << rule;
        EXPECT_EQ(devText(), joined(want));
    }
    {
        // The monthly item print in the purchase book: the caption's trailing blank is centred too.
        const GridTexts months{row({"", "Month", "Qty", "Net Amount"}), row({"", "April", "10", "1000.00"}),
                               row({"", "Total :", "10", "1000.00"})};
        int m = 0;
        writeTextReport(itemWiseStockLayout(s("Monthly Item Wise Purchase ")), months, m, head);
        const QStringList got = devText().split(s("\r\n"));
        EXPECT_EQ(got[2], sp(26) + s("Monthly Item Wise Purchase ") + sp(26));
        EXPECT_EQ(got[7], L(s("April"), 15) + L(s("10"), 36) + R(s("1000.00"), 19));
    }
}

VT_EMBEDDED_ONLY(SaleLayouts);

}  // namespace

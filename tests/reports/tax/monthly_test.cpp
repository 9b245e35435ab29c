// The VAT report menu and the monthly road: the menu on the main menu's button, its mode words,
// Esc from anywhere, the summary of the financial year's months (lines of an earlier year out,
// lines lacking figures filled first), the month by head with the row's own code, the kind kept
// by the window whatever the mode word becomes, the menu disabled while they are open, the text
// report byte for byte, the export read back and the chart's bars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "admin/menuforms.h"
#include "core/accvalues.h"
#include "core/export.h"
#include "platform/reportwidgets.h"
#include "platform/xlsx.h"
#include "admin/mainmenu.h"
#include "reports/tax/frmBillItemWiseVATReport.h"
#include "reports/tax/frmMonthlyHeadWiseVATReport.h"
#include "sales/frmSale2.h"
#include "reports/tax/frmMonthlyVATReport.h"
#include "reports/tax/frmTaxReport.h"
#include "support/reportwindows.h"
#include "support/textbills.h"
#include "support/workbook.h"
#include "tax_support.h"

using namespace reports::tax;
using namespace taxtest;
using platform::FlexGrid;

namespace {

void doubleClickRow(FlexGrid* g, int row) {
    const QPoint at = g->visualItemRect(g->item(row, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}
QString centred(const QString& t) {
    const QString pad((77 - t.size()) / 2, QLatin1Char(' '));
    return pad + t + pad;
}
QString line3(const QString& a, const QString& b, const QString& c) {
    return a.leftJustified(25) + b.rightJustified(25) + c.rightJustified(25);
}

class MonthlyRoad : public vt::FormTest<frmTaxReport> {
protected:
    void SetUp() override {
        vt::FormTest<frmTaxReport>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = s("dd/MM/yyyy");
        AccLib::gFromDate = QDate(2026, 4, 1);
        AccLib::gCompanyName = s("VANTREL STORES");
        AccLib::gAdd1 = s("MAIN ROAD");
        AccLib::gLeftMargin = 0;
        head("S5", "Sale 5", "Sale", 5);
        head("S12", "Sale 12", "SALE", 12);
        head("P12", "Purchase 12", "purchase", 12);
        stored("S", "S1", QDate(2026, 4, 10), "S5", 1000, 50);
        stored("S", "S0", QDate(2025, 4, 10), "S5", 200, 10);  // April of the year before
        stored("S", "S2", QDate(2027, 1, 15), "S12", 300, 36);
        stored("P", "P1", QDate(2026, 4, 20), "P12", 500, 60);
        // Saved without figures: the summary fills it first (5 % of 100).
        company("INSERT INTO SALE (BillNo, Sr, DiscRate) VALUES ('S3', 'A', 0)");
        company("INSERT INTO SLD (Rec_Type, BillNo, Sr, VDate, Tax, Total, Qnty, Rate) VALUES ('S', 'S3', 'A', ?, 'S5', 100, 1, 100)",
                {QDate(2026, 5, 5)});
    }
};

TEST_P(MonthlyRoad, MenuToMonthToHeadByMouseAndKeyboard) {
    ASSERT_NE(admin::menuForm(s("cmdTaxReport")), nullptr);
    EXPECT_EQ(admin::menuForm(s("cmdTaxReport"))->form, s("frmTaxReport"));
    open();
    EXPECT_TRUE(vt::focusIsOn(form->cmdVATReturn));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->windowTitle(), s("VAT Report"));  // the task bar's name of it

    vt::click(form->cmdMonthlyVATReport);
    auto* summary = platform::findForm<frmMonthlyVATReport>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(AccLib::gCallerMode, s("SALE"));
    EXPECT_EQ(summary->windowTitle(), s("MONTHLY VAT REPORT (SALE)"));
    EXPECT_FALSE(form->isEnabled());

    const QStringList months = {s("April"),    s("May"),      s("June"),    s("July"),    s("August"), s("September"),
                                s("October"),  s("November"), s("December"), s("January"), s("February"), s("March")};
    std::vector<QStringList> want;
    want.push_back({s("Month"), s("ValueOn"), s("Tax Amt")});
    for (const QString& m : months) want.push_back({m, {}, {}});
    want[1] = {s("April"), s("1000.00"), s("50.00")};
    want[2] = {s("May"), s("100.00"), s("5.00")};
    want[10] = {s("January"), s("300.00"), s("36.00")};
    want.push_back({s("Total :"), s("1400.00"), s("91.00")});
    FlexGrid* g = summary->MSGRID;
    ASSERT_EQ(g->Rows(), 14);
    // It opens at the top left, the months in sight, its current cell on the totals row.
    EXPECT_TRUE(vt::opensAtTopLeft(g));
    EXPECT_EQ(g->Row(), 13);
    EXPECT_EQ(g->Col(), 4);
    for (int r = 0; r < 14; ++r) EXPECT_EQ(gridRow(g, r).mid(1, 3), want[size_t(r)]) << r;
    EXPECT_EQ(g->CellBackColor(13, 4), platform::rgb(255, 100, 255));
    EXPECT_TRUE(g->CellFontBold(13, 1));
    EXPECT_EQ(g->ColWidth(3), 4050);
    EXPECT_EQ(summary->MSCHART->labels(), months);
    EXPECT_EQ(summary->MSCHART->values(), (std::vector<double>{1000, 100, 0, 0, 0, 0, 0, 0, 0, 300, 0, 0}));

    // The text report: 22 lines.
    summary->MonthlyVAT();
    const QString rule(77, QLatin1Char('='));
    QStringList dev = {centred(s("VANTREL STORES")), centred(s("MAIN ROAD")), centred(s("MONTHLY VAT REPORT (SALE)")), {},
                       rule, line3(s("Month"), s("ValueOn"), s("Tax Amt")), rule};
    for (int r = 1; r <= 12; ++r) dev << line3(want[size_t(r)][0], want[size_t(r)][1], want[size_t(r)][2]);
    dev << rule << line3(s("Total :"), s("1400.00"), s("91.00")) << rule;
    ASSERT_EQ(dev.size(), 22);
    vt::expectDevFile(dev);

    // The export: headings in row 1, row 2 empty, April in row 3, the total in row 15.
    QStringList opened;
    platform::setSpreadsheetOpenHook([&opened](const QString& p) {
        opened << p;
        return true;
    });
    summary->cmdExport->trigger();
    platform::setSpreadsheetOpenHook(nullptr);
    ASSERT_EQ(opened.size(), 1);
    const auto sheet = vt::sheetCells(opened.last());
    EXPECT_EQ(sheet.at(s("A1")), s("Month"));
    EXPECT_EQ(sheet.count(s("A2")), 0u);
    EXPECT_EQ(sheet.at(s("A3")), s("April"));
    EXPECT_EQ(sheet.at(s("B3")), s("#1000"));
    EXPECT_EQ(sheet.at(s("A15")), s("Total :"));

    // Another form sets the mode word meanwhile: the summary keeps its kind.
    AccLib::gCallerMode = s("PURCHASE");
    doubleClickRow(g, 1);
    auto* heads = platform::findForm<frmMonthlyHeadWiseVATReport>();
    ASSERT_NE(heads, nullptr);
    EXPECT_TRUE(heads->isVisible());
    EXPECT_EQ(heads->kind(), Kind::Sale);
    EXPECT_EQ(heads->windowTitle(), s("Monthly Head Wise VAT Report"));
    ASSERT_EQ(heads->MSGRID->Rows(), 4);
    EXPECT_EQ(gridRow(heads->MSGRID, 0).mid(1, 3), (QStringList{s("TAX HEAD"), s("ValueOn"), s("Tax Amt")}));
    EXPECT_EQ(gridRow(heads->MSGRID, 1).mid(1, 3), (QStringList{s("Sale 12"), {}, {}}));
    EXPECT_EQ(gridRow(heads->MSGRID, 2).mid(1, 3), (QStringList{s("Sale 5"), s("1000.00"), s("50.00")}));
    EXPECT_EQ(gridRow(heads->MSGRID, 3).mid(1, 3), (QStringList{s("Total :"), s("1000.00"), s("50.00")}));
    EXPECT_EQ(heads->rows()[1].code, s("S5"));
    EXPECT_EQ(heads->MSCHART->values(), (std::vector<double>{0, 1000}));

    // By keyboard: January, then Enter refills the open month by head.
    g->setRow(10);
    g->setCol(1);
    vt::key(g, Qt::Key_Return);
    EXPECT_EQ(heads->mMonth, 1);
    EXPECT_EQ(gridRow(heads->MSGRID, 1).mid(1, 3), (QStringList{s("Sale 12"), s("300.00"), s("36.00")}));

    // Esc closes the windows; the menu takes its buttons again once both are gone.
    vt::key(heads->MSGRID, Qt::Key_Escape);
    vt::key(g, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmMonthlyVATReport>(), nullptr);
    EXPECT_TRUE(form->isEnabled());

    // The purchase summary on the other button; the tax column narrower.
    vt::click(form->cmdMonthlyVATReportPurchase);
    summary = platform::findForm<frmMonthlyVATReport>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->windowTitle(), s("MONTHLY VAT REPORT (PURCHASE)"));
    EXPECT_EQ(gridRow(summary->MSGRID, 1).mid(1, 3), (QStringList{s("April"), s("500.00"), s("60.00")}));
    EXPECT_EQ(summary->MSGRID->ColWidth(3), platform::twips(4000) * platform::kTwipsPerPixel);
    summary->Unload();

    // Esc on the menu closes it whatever has the focus.
    form->cmdMonthlyVATReport->setFocus();
    vt::key(form->cmdMonthlyVATReport, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmTaxReport>(), nullptr);
}

TEST_P(MonthlyRoad, ASecondOpenWritesNothingAndAnEmptyYearShowsEmptyMonths) {
    company("DELETE FROM SLD WHERE Rec_Type = 'P'");
    AccLib::gCallerMode = s("PURCHASE");
    auto* summary = platform::showForm<frmMonthlyVATReport>();
    ASSERT_NE(summary, nullptr);
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(gridRow(summary->MSGRID, r).mid(2, 2), (QStringList{{}, {}})) << r;
    EXPECT_EQ(gridRow(summary->MSGRID, 13).mid(1, 3), (QStringList{s("Total :"), s("0.00"), s("0.00")}));
    EXPECT_EQ(summary->MSCHART->values(), std::vector<double>(12, 0.0));
    summary->Unload();
    QApplication::processEvents();

    AccLib::gCallerMode = s("SALE");
    summary = platform::showForm<frmMonthlyVATReport>();
    EXPECT_EQ(vt::one("SELECT TaxAmt FROM SLD WHERE BillNo = 'S3'").toDouble(), 5.0);
    summary->Unload();
    QApplication::processEvents();
    company("UPDATE TAX SET TaxRate = 18");
    summary = platform::showForm<frmMonthlyVATReport>();
    EXPECT_EQ(vt::one("SELECT TaxAmt FROM SLD WHERE BillNo = 'S3'").toDouble(), 5.0);  // billed figures stay
    EXPECT_EQ(gridRow(summary->MSGRID, 2).mid(1, 3), (QStringList{s("May"), s("100.00"), s("5.00")}));
}

TEST_P(MonthlyRoad, HeadToItsLinesAndTheRightToOpenTheBill) {
    AccLib::gCallerMode = s("SALE");
    auto* summary = platform::showForm<frmMonthlyVATReport>();
    ASSERT_NE(summary, nullptr);
    summary->MSGRID->setRow(1);
    summary->MSGRID->setCol(1);
    vt::key(summary->MSGRID, Qt::Key_Return);
    auto* heads = platform::findForm<frmMonthlyHeadWiseVATReport>();
    ASSERT_NE(heads, nullptr);
    doubleClickRow(heads->MSGRID, 2);  // "Sale 5"
    auto* lines = platform::findForm<frmBillItemWiseVATReport>();
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->isVisible());
    EXPECT_FALSE(heads->isEnabled());
    EXPECT_EQ(lines->mTaxCode, s("S5"));
    const std::vector<QStringList> want = {
        {s("BillNo"), s("Date"), s("Customer"), s("Qty"), s("Tax"), s("Tax Values"), s("Tax Amt")},
        {s("S1"), s("10-Apr-2026"), {}, s("1"), s("S5"), s("1000.00"), s("50.00")},
        {{}, {}, s("Total :"), {}, {}, s("1000.00"), s("50.00")},
    };
    ASSERT_EQ(lines->MSGRID->Rows(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(gridRow(lines->MSGRID, r).mid(1, 7), want[size_t(r)]) << r;
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(lines->MSGRID->CellBackColor(2, c), platform::rgb(100, 255, 100));

    lines->PrintBillWiseVAT();
    const QString rule(87, QLatin1Char('='));
    auto row = [](const QStringList& r) {
        return r[0].leftJustified(11) + r[1].leftJustified(11) + r[2].left(25).leftJustified(26) + r[3].rightJustified(5) +
               r[4].rightJustified(10) + r[5].rightJustified(12) + r[6].rightJustified(12);
    };
    vt::expectDevFile({centred(s("VANTREL STORES")), centred(s("MAIN ROAD")), centred(s("VAT Report")), {}, rule, row(want[0]),
                       rule, row(want[1]), rule, row(want[2]), rule});

    // F2: the same head over a typed range, both end days in; last year's April line too.
    vt::key(lines->MSGRID, Qt::Key_F2);
    EXPECT_TRUE(lines->F1->isVisible());
    vt::retype(lines->F1->txtFrom, s("10/04/2025"));
    vt::retype(lines->F1->txtUpto, s("10/04/2026"));
    vt::click(lines->F1->cmdShow);
    EXPECT_FALSE(lines->F1->isVisible());
    ASSERT_EQ(lines->MSGRID->Rows(), 4);
    EXPECT_EQ(lines->MSGRID->TextMatrix(1, 1), s("S0"));
    EXPECT_EQ(lines->MSGRID->TextMatrix(3, 6), s("1200.00"));

    // The bill in the sale screen: the line's series, then its number.
    lines->MSGRID->setRow(2);
    lines->MSGRID->setCol(1);
    vt::key(lines->MSGRID, Qt::Key_Return);
    auto* sale = platform::findForm<frmSale2>();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->txtSr->text(), s("A"));
    EXPECT_EQ(sale->txtbillno->text(), s("S1"));
    sale->Unload();
    QApplication::processEvents();
    dialogs.clear();

    // A user without the right to the sale screen: refused, nothing opens.
    master("INSERT INTO USERMASTER (USERNAME1) VALUES ('CLERK')");
    AccLib::gUserName = s("NOBODY");
    dialogs.answer(platform::vbOK);
    doubleClickRow(lines->MSGRID, 2);
    EXPECT_EQ(dialogs.prompts(), QStringList{admin::kNoRightText});
    EXPECT_EQ(platform::findForm<frmSale2>(), nullptr);
    // The totals row opens nothing.
    doubleClickRow(lines->MSGRID, 3);
    EXPECT_EQ(dialogs.prompts().size(), 1);

    vt::key(lines->MSGRID, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(heads->isEnabled());
}

VT_BOTH_ENGINES(MonthlyRoad);

}  // namespace

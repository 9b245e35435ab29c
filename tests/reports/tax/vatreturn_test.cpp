// The VAT return window: heads of each kind in any letters, the period's end days in, lines of
// other codes out, the lines lacking figures filled first, the whole grid with its looks and a
// negative final total, and a second build with fewer heads leaving nothing behind.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>

#include "core/accvalues.h"
#include "reports/tax/frmVATfinalReport.h"
#include "tax_support.h"

using namespace reports::tax;
using namespace taxtest;
using platform::FlexGrid;

namespace {

class VatReturnWindow : public vt::FormTest<frmVATfinalReport> {
protected:
    void SetUp() override {
        vt::FormTest<frmVATfinalReport>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = s("dd/MM/yyyy");
        head("P5", "Purchase 5", "Purchase", 5);
        head("P12", "Purchase 12", "purchase", 12);
        head("S5", "Sale 5", "SALE", 5);
        head("X1", "Other", "Service", 5);
    }
    const QDate from{2026, 4, 1}, upto{2026, 4, 30};
};

TEST_P(VatReturnWindow, BuildsTheReturnOfThePeriod) {
    stored("P", "P1", from, "P5", 1000, 50);         // the first day
    stored("P", "P2", upto, "P12", 500, 60);         // the last day
    stored("P", "P3", upto.addDays(1), "P5", 9, 9);  // after the period
    stored("R", "R1", from, "P5", 100, 5);
    stored("S", "S1", upto, "S5", 800, 40);
    stored("S", "S2", upto, "P5", 7, 7);             // a purchase code on a sale line: no section
    stored("S", "S3", upto, "X1", 7, 7);             // a head of another kind
    stored("L", "L1", from, "S5", 20, 1);
    // A sale line saved without figures: the return fills it first (exclusive 5 % of 200).
    company("INSERT INTO SALE (BillNo, Sr, DiscRate) VALUES ('S4', 'A', 0)");
    company("INSERT INTO SLD (Rec_Type, BillNo, Sr, VDate, Tax, Total, Qnty, Rate) VALUES ('S', 'S4', 'A', ?, 'S5', 200, 1, 200)",
            {from});

    open();
    vt::retype(form->txtFrom, s("01/04/2026"));
    vt::retype(form->txtUpto, s("30/04/2026"));
    vt::click(form->cmdShow);

    const QString range = s("01/04/2026-30/04/2026)");
    auto row = [](QString a, QString b, QString c) { return QStringList{QString(), a, b, c, QString()}; };
    const std::vector<QStringList> want = {
        row(s("TAX HEAD"), s("ValueOn"), s("Tax Amt")),
        row({}, s("Purchase (") + range, {}),
        row(s("Purchase 12"), s("500.00"), s("60.00")),
        row(s("Purchase 5"), s("1000.00"), s("50.00")),
        row(s("Total :"), s("1500.00"), s("110.00")),
        row({}, {}, {}),
        row({}, s("Purchase Return (") + range, {}),
        row(s("Purchase 12"), s("0.00"), s("0.00")),
        row(s("Purchase 5"), s("100.00"), s("5.00")),
        row(s("Total :"), s("100.00"), s("5.00")),
        row({}, {}, {}),
        row({}, s("Sale  (") + range, {}),
        row(s("Sale 5"), s("1000.00"), s("50.00")),
        row(s("Total :"), s("1000.00"), s("50.00")),
        row({}, {}, {}),
        row({}, s("Sale Return  (") + range, {}),
        row(s("Sale 5"), s("20.00"), s("1.00")),
        row(s("Total :"), s("20.00"), s("1.00")),
        row({}, s("FINAL VAT Report (") + range, {}),
        row(s("Total Purchase"), s("1500.00"), s("110.00")),
        row(s("Total Purchase Return"), s("100.00"), s("5.00")),
        row(s("Total Sale"), s("1000.00"), s("50.00")),
        row(s("Total Sale Return"), s("20.00"), s("1.00")),
        // (1000 - 20) - (1500 - 100), (50 - 1) - (110 - 5)
        row(s("Final Total "), s("-420.00"), s("-56.00")),
    };
    EXPECT_EQ(gridRows(form->MSGrid), want);
    // T + 7 rows: T = 2p + 2s + 11 with two purchase heads and one sale head.
    EXPECT_EQ(form->MSGrid->Rows(), 2 * 2 + 2 * 1 + 11 + 7);

    const FlexGrid* g = form->MSGrid;
    EXPECT_EQ(g->CellBackColor(1, 2), platform::rgb(100, 255, 255));
    EXPECT_TRUE(g->CellFontBold(1, 2));
    EXPECT_FALSE(g->CellBackColor(1, 1).isValid());
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(g->CellBackColor(4, c), platform::rgb(255, 100, 255));
        EXPECT_TRUE(g->CellFontBold(4, c));
        EXPECT_EQ(g->CellBackColor(23, c), platform::rgb(255, 100, 100));
        EXPECT_TRUE(g->CellFontItalic(23, c));
    }
    EXPECT_EQ(g->CellBackColor(18, 2), platform::rgb(255, 255, 100));
    EXPECT_FALSE(g->CellBackColor(19, 1).isValid());
    EXPECT_EQ(form->PB1->value(), form->PB1->maximum());
    EXPECT_EQ(form->PB1->maximum(), 6);  // the lines summed

    // Fewer heads on the next build: no row of the first stays.
    company("DELETE FROM TAX WHERE TaxCode = 'P12'");
    vt::click(form->cmdShow);
    EXPECT_EQ(form->MSGrid->Rows(), 2 * 1 + 2 * 1 + 11 + 7);
    EXPECT_EQ(gridRow(form->MSGrid, form->MSGrid->Rows() - 1), row(s("Final Total "), s("80.00"), s("4.00")));
}

TEST_P(VatReturnWindow, OpensOnTodayAndAKindWithoutHeadsShowsItsTotalAlone) {
    company("DELETE FROM TAX WHERE TaxType <> 'SALE'");
    stored("S", "S1", QDate::currentDate(), "S5", 100, 5);
    open();
    EXPECT_EQ(form->txtFrom->Text(), AccLib::DisplayDate(QDate::currentDate()));
    vt::enter(form->txtFrom);
    vt::enter(form->txtUpto);
    EXPECT_TRUE(vt::focusIsOn(form->cmdShow));
    vt::key(form->cmdShow, Qt::Key_Space);
    const FlexGrid* g = form->MSGrid;
    EXPECT_EQ(gridRow(g, 2), (QStringList{{}, s("Total :"), s("0.00"), s("0.00"), {}}));
    EXPECT_EQ(g->Rows(), 0 + 2 * 1 + 11 + 7);
    EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 2), s("100.00"));
}

VT_BOTH_ENGINES(VatReturnWindow);

}  // namespace

/*
 * Checks the stock ledger of one product from the arithmetic up to the printed report, and also
 * the product list form. LoadItemWiseStock turns bill lines into rows with a running closing
 * quantity, LoadLedger writes a grid of such rows into DEV.txt, and frmProductQuery joins the two:
 * the name box picks the product, Show fills the grid and Print sends it to the text viewer. The
 * shared data set is small enough to add up by hand, and its lines are stored out of order so that
 * sorting shows.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/frmRpt.h"
#include "admin/register.h"
#include "core/globals.h"
#include "picker/frmProductList.h"
#include "picker/frmProductQuery.h"
#include "picker/ledger.h"
#include "platform/widgets.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;
using picker::frmProductList;
using picker::frmProductQuery;

namespace {
// Pads a row with blanks to the ledger's width, so an expected row can stop at its last filled
// column and still compare equal to a full one.
QStringList cells(std::initializer_list<const char*> c) {
    QStringList out;
    for (const char* x : c) out << s(x);
    while (out.size() < picker::kLedgerColumns) out << QString();
    return out;
}

// One product with two batches, lines of every kind on several dates.
void ledgerData(vt::CompanyTest& t, const std::function<void(const QString&, const Params&)>& company) {
    (void)t;
    // An invalid QVariant is bound as NULL, which is not the same as the empty text used
    // elsewhere.
    const QVariant null;
    company(s("INSERT INTO PRODUCT (ICode, IName, LotNo) VALUES (?,?,?)"), {s("P1"), s("PEN"), s("90000009")});
    company(s("INSERT INTO PRODUCT (ICode, IName) VALUES (?,?)"), {s("P2"), s("PENCIL")});
    const QString batch = s("INSERT INTO BATCH (ICode, Bhno, OpQty, Style, Colour, SSize, Company) VALUES (?,?,?,?,?,?,?)");
    // The opening quantities 3 and 1 add up to the 4 the whole ledger starts from. B1 and B2 also
    // differ in style and maker, so a filter can admit one and not the other.
    company(batch, {s("P1"), s("B1"), 3.0, s("RED"), s("BLUE"), s("M"), s("NIKE")});
    company(batch, {s("P1"), s("B2"), 1.0, s("GREEN"), null, null, s("ACME")});
    const QString line = s("INSERT INTO SLD (BillNo, VDate, Rec_Type, AcName, ICode, BhNo, LotNo, Qnty, Free) VALUES (?,?,?,?,?,?,?,?,?)");
    // The first stored line is dated 4 January, so the ledger must sort by date. Y0001, X0001 and
    // R0001 share that day and must keep this order. Batch B9 has no BATCH row, so its style,
    // colour, size and maker come out blank.
    company(line, {s("Y0001"), QDate(2024, 1, 4), s("Y"), s("BRANCH"), s("P1"), s("B9"), null, 1.0, 0.0});
    company(line, {s("S0001"), QDate(2024, 1, 1), s("S"), s("CASH"), s("P1"), s("B1"), s("L1"), 5.0, 0.0});
    company(line, {s("X0001"), QDate(2024, 1, 4), s("X"), s("BRANCH"), s("P1"), s("B1"), null, 2.5, 0.0});
    // Free goods count as stock: 10 bought and 2 free are shown as 12 in.
    company(line, {s("P0001"), QDate(2024, 1, 2), s("P"), s("SUPPLIER"), s("P1"), s("B1"), s("L1"), 10.0, 2.0});
    company(line, {s("A0001"), QDate(2024, 1, 3), s("A"), null, s("P1"), s("B2"), null, -1.0, 0.0});
    // A line of type O is not a stock movement here; it must appear in neither the rows nor the
    // totals.
    company(line, {s("O0001"), QDate(2024, 1, 3), s("O"), s("CASH"), s("P1"), s("B1"), null, 4.0, 0.0});
    company(line, {s("R0001"), QDate(2024, 1, 4), s("R"), s("SUPPLIER"), s("P1"), s("B2"), null, 1.0, 0.0});
    // A bill whose line 2 was stored before its line 1: the ledger shows them in line order.
    const QString numbered =
        s("INSERT INTO SLD (BillNo, VDate, Rec_Type, AcName, ICode, BhNo, Qnty, Free, SRNO) VALUES (?,?,?,?,?,?,?,?,?)");
    company(numbered, {s("S0002"), QDate(2024, 1, 5), s("S"), s("CASH"), s("P1"), s("B2"), 1.0, 0.0, 2.0});
    company(numbered, {s("S0002"), QDate(2024, 1, 5), s("S"), s("CASH"), s("P1"), s("B1"), 2.0, 0.0, 1.0});
}

class Ledger : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // ledgerData is a free function shared by two fixtures, so the protected insert helper is
        // handed to it as a lambda.
        ledgerData(*this, [this](const QString& sql, const Params& p) { company(sql, p); });
    }
};

// Date order, the documents of a day in the order they were entered; adjustments inward with
// their sign; the total row.
TEST_P(Ledger, WholeLedgerWithAndWithoutBatchAndFilter) {
    // An empty batch and filter mean the whole product.
    auto all = picker::LoadItemWiseStock(AccLib::gConn, s("P1"), {}, {});
    EXPECT_EQ(all.openingText, s("4"));
    // Column 7 is the running closing, starting from the opening 4: 4 - 5 = -1, + 12 = 11, - 1 =
    // 10, - 1 = 9, + 2.5 = 11.5, - 1 = 10.5, - 2 = 8.5 and - 1 = 7.5. It may go below zero. The
    // adjustment of -1 stands in the inward column with its sign, while type R is labelled
    // Purchase but goes out.
    EXPECT_EQ(all.rows, (std::vector<QStringList>{
                            cells({"", "S0001", "01-Jan-2024", "Sale", "CASH", "", "5", "-1", "B1", "L1", "RED", "BLUE", "M", "NIKE"}),
                            cells({"", "P0001", "02-Jan-2024", "Purchase", "SUPPLIER", "12", "", "11", "B1", "L1", "RED", "BLUE", "M", "NIKE"}),
                            cells({"", "A0001", "03-Jan-2024", "Adjustment", "", "-1", "", "10", "B2", "", "GREEN", "", "", "ACME"}),
                            cells({"", "Y0001", "04-Jan-2024", "Transfer", "BRANCH", "", "1", "9", "B9"}),
                            cells({"", "X0001", "04-Jan-2024", "Transfer", "BRANCH", "2.5", "", "11.5", "B1", "", "RED", "BLUE", "M", "NIKE"}),
                            cells({"", "R0001", "04-Jan-2024", "Purchase", "SUPPLIER", "", "1", "10.5", "B2", "", "GREEN", "", "", "ACME"}),
                            cells({"", "S0002", "05-Jan-2024", "Sale", "CASH", "", "2", "8.5", "B1", "", "RED", "BLUE", "M", "NIKE"}),
                            cells({"", "S0002", "05-Jan-2024", "Sale", "CASH", "", "1", "7.5", "B2", "", "GREEN", "", "", "ACME"})}));
    // The total row is rounded to whole numbers while the rows keep their fractions. Inward is 12
    // - 1 + 2.5 = 13.5, shown as 14; outward is 5 + 1 + 1 + 2 + 1 = 10; the closing 7.5 is shown
    // as 8.
    EXPECT_EQ(all.total, cells({"", "", "", "", "Total :", "14", "10", "8"}));

    // Batch B1 alone starts from its own opening 3: 3 - 5 + 12 + 2.5 = 12.5 after the third row,
    // then 10.5. The totals show that halves round up: 14.5 becomes 15, where rounding to even
    // would give 14, and 10.5 becomes 11.
    auto one = picker::LoadItemWiseStock(AccLib::gConn, s("P1"), s("B1"), {});
    EXPECT_EQ(one.openingText, s("3"));
    ASSERT_EQ(one.rows.size(), 4u);
    EXPECT_EQ(one.rows[2][7], s("12.5"));
    EXPECT_EQ(one.total, cells({"", "", "", "", "Total :", "15", "7", "11"}));

    // "gr" admits only B2, through its style GREEN and whatever the case. From the opening 1, the
    // adjustment, the return and the sale each take 1 away, so the closing passes 0 and -1 and
    // ends at -2.
    auto filtered = picker::LoadItemWiseStock(AccLib::gConn, s("P1"), {}, s("gr"));
    EXPECT_EQ(filtered.openingText, s("1"));  // only the batches the filter admits
    ASSERT_EQ(filtered.rows.size(), 3u);
    EXPECT_EQ(filtered.rows[1][7], s("-1"));
    EXPECT_EQ(filtered.total, cells({"", "", "", "", "Total :", "-1", "2", "-2"}));

    // Without a product code the result is still complete: an opening of 0, no rows and a total
    // row of zeros, so a caller can show it like any other.
    auto none = picker::LoadItemWiseStock(AccLib::gConn, QString(), {}, {});
    EXPECT_EQ(none.openingText, s("0"));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.total, cells({"", "", "", "", "Total :", "0", "0", "0"}));
}

TEST_P(Ledger, ProductLookUpByExactNameCodeOrLot) {
    // The name is compared whole and without regard to case. "PE" begins both product names and
    // still finds nothing, so a half-typed name never picks a product.
    EXPECT_EQ(picker::productCodeFor(AccLib::gConn, s("pencil")).value_or(s("-")), s("P2"));
    EXPECT_EQ(picker::productCodeFor(AccLib::gConn, s("P1")).value_or(s("-")), s("P1"));
    EXPECT_EQ(picker::productCodeFor(AccLib::gConn, s("90000009")).value_or(s("-")), s("P1"));
    EXPECT_FALSE(picker::productCodeFor(AccLib::gConn, s("PE")).has_value());
}

// The report byte for byte, for margins 0 and 5, with fields that need cutting.
TEST_P(Ledger, ReportInDevTxt) {
    // The texts are longer than their columns on purpose: the bill number is cut to 11 characters,
    // the type to 11 and the party to 24. The date fills its 11 characters with no gap after it,
    // so the type follows directly.
    const std::vector<QStringList> grid = {
        cells({"", "Entry/BillNo", "VDate", "Type", "Party/Customer", "In Qty", "Out Qty", "Closing Qty"}),
        cells({"", "M0000000001X", "05-Jan-2024", "Performa Sale", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "", "5", "-5"}),
        cells({"", "", "", "", "Total :", "0", "5", "-5"}),
    };
    for (int margin : {0, 5, -3}) {
        SCOPED_TRACE(margin);
        // LoadLedger takes the margin by reference and corrects it, so a copy is passed: -3 comes
        // back as 0, while 0 and 5 are unchanged.
        int m = margin;
        picker::LoadLedger(grid, s("ACME STORES"), s("MG ROAD"), s("Product Query"), m);
        const int lead = std::max(margin, 0);
        EXPECT_EQ(m, lead);
        const QString pad(lead, QLatin1Char(' '));
        const QString rule = pad + QString(89, QLatin1Char('='));
        // The three titles are centred in the report's 89 characters, as in 39 + 11 + 39 for the
        // first, and do not get the margin; the rules and the table rows do.
        const QStringList lines = {
            QString(39, ' ') + s("ACME STORES") + QString(39, ' '),
            QString(41, ' ') + s("MG ROAD") + QString(41, ' '),
            QString(38, ' ') + s("Product Query") + QString(38, ' '),
            QString(),
            rule,
            pad + s("Entry/BillN VDate      Type        Party/Customer             In Qty Out Qty Closing Qty"),
            rule,
            pad + s("M0000000001 05-Jan-2024Performa Sa ABCDEFGHIJKLMNOPQRSTUVWX                5          -5"),
            rule,
            pad + s("                                   Total :                         0       5          -5"),
            rule,
        };
        QFile file(AccLib::programFile(s("DEV.txt")));
        // Opened without text mode, so the carriage returns are not stripped and the line ends are
        // compared as written. The last line is ended too.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLatin1(file.readAll()), lines.join(s("\r\n")) + s("\r\n"));
    }
}

VT_BOTH_ENGINES(Ledger);

class ProductQuery : public vt::FormTest<frmProductQuery> {
protected:
    void SetUp() override {
        vt::FormTest<frmProductQuery>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ledgerData(*this, [this](const QString& sql, const Params& p) { company(sql, p); });
        admin::registerPrintForms();
        // The form is opened after the data is in place. A fatal failure in SetUp keeps GoogleTest
        // from running the test body, so the tests can use f without checking it.
        f = open();
        ASSERT_NE(f, nullptr);
    }
    frmProductQuery* f = nullptr;
};

TEST_P(ProductQuery, PickListChoiceAndLeavingTheNameBox) {
    EXPECT_EQ(f->windowTitle(), s("Product Query"));
    // With no product chosen, the grid holds just its heading and its total row.
    EXPECT_EQ(f->MSGRID->Rows(), 2);
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 4), s("Total :"));
    vt::enter(f->txtIName);  // a blank box shows the list of every product
    EXPECT_TRUE(isShown(f->ListofItem));
    EXPECT_EQ(f->ListofItem->count(), 2);
    // Down moves the focus from the box into the list; Enter there takes the selected product,
    // hides the list and returns to the box.
    vt::key(f->txtIName, Qt::Key_Down);
    EXPECT_TRUE(vt::focusIsOn(f->ListofItem));
    f->ListofItem->setSelectedRow(0);
    vt::enter(f->ListofItem);
    EXPECT_EQ(f->txtIName->text(), s("PEN"));
    EXPECT_EQ(f->txtICode->text(), s("P1"));
    EXPECT_FALSE(isShown(f->ListofItem));
    EXPECT_TRUE(vt::focusIsOn(f->txtIName));
    vt::enter(f->txtIName);  // to Show: the name box is left, the batches and the ledger follow
    EXPECT_EQ(f->txtBatch->count(), 2);
    EXPECT_EQ(f->OpQty->text(), s("4"));
    // One heading row, eight ledger lines and one total row.
    EXPECT_EQ(f->MSGRID->Rows(), 10);
    EXPECT_EQ(f->MSGRID->TextMatrix(0, 1), s("Entry/BillNo"));
    // The bill stored line 2 first shows line 1 first.
    EXPECT_EQ(f->MSGRID->TextMatrix(7, 8) + s("/") + f->MSGRID->TextMatrix(8, 8), s("B1/B2"));
    // The total row shows the closing 7.5 rounded to 8.
    EXPECT_EQ(f->MSGRID->TextMatrix(9, 7), s("8"));

    // A name that no longer names the chosen product names none, unless it is another's.
    vt::retype(f->txtIName, s("PENC"));
    vt::leave(f->txtIName, f->cmdShow);
    // "PENC" is only the beginning of a name, so leaving the box must drop the code P1. Kept, it
    // would show PEN's ledger under another name.
    EXPECT_EQ(f->txtICode->text(), QString());
    EXPECT_EQ(f->MSGRID->Rows(), 2);
    vt::retype(f->txtIName, s("PENCIL"));
    vt::leave(f->txtIName, f->cmdShow);
    EXPECT_EQ(f->txtICode->text(), s("P2"));
}

// Print writes the grid as it stands into "DEV.txt" and shows that file in the text viewer; the
// next Print replaces what the viewer showed.
TEST_P(ProductQuery, PrintShowsTheLedgerReportInTheViewer) {
    // The report takes its two title lines and its margin from these globals. A margin of 0 also
    // lets the check further down find a bill at the very start of a line.
    AccLib::gCompanyName = s("ACME STORES");
    AccLib::gAdd1 = s("MG ROAD");
    AccLib::gLeftMargin = 0;
    ASSERT_TRUE(f->cmdPrint->isEnabled());
    vt::click(f->cmdPrint);  // the empty ledger: its headings and total row
    frmRpt* viewer = findForm<frmRpt>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // Three titles, a blank line, the headings, the total and four rules make ten lines. Splitting
    // text whose last line is ended yields one more, empty piece.
    EXPECT_EQ(viewer->text().split(QLatin1Char('\n')).size(), 10 + 1);  // ten lines, each ended
    EXPECT_FALSE(viewer->text().contains(s("SUPPLIER")));

    vt::enter(f->txtIName);  // the list of every product; PEN first
    vt::key(f->txtIName, Qt::Key_Down);
    f->ListofItem->setSelectedRow(0);
    vt::enter(f->ListofItem);
    vt::click(f->cmdShow);
    // Fatal on purpose: printing a grid that was not loaded would only produce misleading failures
    // below.
    ASSERT_EQ(f->MSGRID->Rows(), 10);
    vt::click(f->cmdPrint);
    EXPECT_EQ(findForm<frmRpt>(), viewer);  // one viewer for the program
    QFile file(AccLib::programFile(s("DEV.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromLatin1(file.readAll());
    // The viewer holds plain newlines while the file has carriage returns as well, so the file's
    // text is converted before the two are compared.
    EXPECT_EQ(viewer->text(), QString(written).replace(s("\r\n"), s("\n")));
    EXPECT_TRUE(written.contains(s("SUPPLIER")));
    EXPECT_TRUE(written.startsWith(QString(39, QLatin1Char(' ')) + s("ACME STORES")));
    // The two lines of S0002 in line order: closing 8.5 after line 1, then 7.5.
    QStringList bill;
    for (const QString& l : written.split(s("\r\n")))
        if (l.startsWith(s("S0002"))) bill << l.section(QLatin1Char(' '), -1);
    EXPECT_EQ(bill, QStringList({s("8.5"), s("7.5")}));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// A day on which goods came in and were packed into another item: the purchase entered first
// shows first, the running closing never below nothing; another day's pack entered before its
// purchase shows in that order too.
TEST_P(ProductQuery, LinesOfADayInTheOrderTheyWereEntered) {
    const QString line = s("INSERT INTO SLD (BillNo, VDate, Rec_Type, AcName, ICode, BhNo, Qnty, Free, SRNO) VALUES (?,?,?,?,?,?,?,0,1)");
    // P2 has no opening quantity, and type M goes out. Each day has one line in and one out,
    // stored in opposite order on the two days, so sorting by type or by direction would get one
    // day wrong.
    company(line, {s("P0100"), QDate(2024, 2, 1), s("P"), s("SUPPLIER"), s("P2"), s("C1"), 10.0});
    company(line, {s("PKT00001"), QDate(2024, 2, 1), s("M"), s("PACKING"), s("P2"), s("C1"), 4.0});
    company(line, {s("PKT00002"), QDate(2024, 2, 2), s("M"), s("PACKING"), s("P2"), s("C1"), 1.0});
    company(line, {s("P0101"), QDate(2024, 2, 2), s("P"), s("SUPPLIER"), s("P2"), s("C1"), 3.0});
    vt::type(f->txtIName, s("PENCIL"));
    vt::leave(f->txtIName, f->cmdShow);
    vt::click(f->cmdShow);
    QStringList shown;
    // Row 0 is the heading, and the condition r + 1 < Rows leaves out the total row at the end.
    for (int r = 1; r + 1 < f->MSGRID->Rows(); ++r) shown << f->MSGRID->TextMatrix(r, 1) + s(":") + f->MSGRID->TextMatrix(r, 7);
    // The closing after each line: 0 + 10 = 10, - 4 = 6, - 1 = 5 and + 3 = 8.
    EXPECT_EQ(shown, (QStringList{s("P0100:10"), s("PKT00001:6"), s("PKT00002:5"), s("P0101:8")}));
}

VT_BOTH_ENGINES(ProductQuery);

class ProductList : public vt::FormTest<frmProductList> {
protected:
    void SetUp() override {
        vt::FormTest<frmProductList>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The rows are inserted as B2, A1, C3, and many fields are null, so the tests can see both
        // the sorting by code and how missing values are shown.
        const QString p = s("INSERT INTO PRODUCT (ICode, IName, IGroup, Company, STax, PTax, Packing, SRate, PRate, LotNo) "
                            "VALUES (?,?,?,?,?,?,?,?,?,?)");
        const QVariant null;
        company(p, {s("B2"), s("O'BRIEN TEA"), s("TEA"), s("ABC"), s("S5"), s("P5"), s("BOX"), 1234.5, 12.0, null});
        company(p, {s("A1"), s("APPLE"), s("FRUIT"), s("NIKE"), null, null, s("PCS"), null, 2.0, s("90000001")});
        company(p, {s("C3"), s("ABACUS"), null, null, null, null, null, null, null, null});
        // Opened last, because the first test reads the list as it stands on opening.
        f = open();
        ASSERT_NE(f, nullptr);
    }
    // Reads the code column of every row below the heading, including the blank row that ends the
    // grid, so each expected list closes with an empty string.
    QStringList codes() {
        QStringList out;
        for (int r = 1; r < f->MSGRID->Rows(); ++r) out << f->MSGRID->TextMatrix(r, 1);
        return out;
    }
    frmProductList* f = nullptr;
};

TEST_P(ProductList, OrderFilterAndTrailingRow) {
    EXPECT_EQ(codes(), QStringList({s("A1"), s("B2"), s("C3"), QString()}));
    QStringList row;
    // Compares the full row of B2: the rates get two decimals, and the null lot number is shown as
    // blank.
    for (int c = 0; c < 11; ++c) row << f->MSGRID->TextMatrix(2, c);
    EXPECT_EQ(row, QStringList({"", "B2", "O'BRIEN TEA", "TEA", "ABC", "S5", "P5", "BOX", "1234.50", "12.00", ""}));
    EXPECT_EQ(f->MSGRID->TextMatrix(0, 7), s("Unit"));
    EXPECT_FALSE(f->cmdPrint->isEnabled());
    vt::type(f->txtFilter, s("ab"));  // code, name, category, maker or a tax code
    // "ab" matches at the start of a field and ignores case: B2 through its maker ABC and C3
    // through its name ABACUS. APPLE does not begin with it.
    EXPECT_EQ(codes(), QStringList({s("B2"), s("C3"), QString()}));
    // The apostrophe is part of the name and must be searched for as an ordinary character.
    f->txtFilter->setText(s("o'b"));
    EXPECT_EQ(codes(), QStringList({s("B2"), QString()}));
    f->txtFilter->setText(s(" a"));  // a leading blank begins nothing here
    EXPECT_EQ(codes(), QStringList({QString()}));
    f->txtFilter->setText(s("   "));
    // Blanks alone mean no filter: three products and the trailing row. This differs from the
    // leading blank before a letter above, which is taken as part of the text.
    EXPECT_EQ(codes().size(), 4);
}

VT_BOTH_ENGINES(ProductList);

}  // namespace

// The page-report renderer on layouts written for the test: a long table across pages with its
// repeated page header and page numbers, groups with totals, a label sheet whose barcodes
// decode, copies, and the layout faults reported with the report's name. The PDFs are read back
// with poppler-utils and zbar-tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <memory>

#include "platform/db.h"
#include "platform/report.h"
#include "support/fixture.h"
#include "support/pdf.h"

using namespace platform;

namespace {

// Google Test builds a new fixture object for each test, so each test starts with an empty
// directory and a database without tables. That is why two tests can both create a table T. A test
// stages its rows with sql(), then either renders through pdf() and reads the file back, or calls
// the parse and compose steps itself.
class Report : public ::testing::Test {
protected:
    void SetUp() override {
        vt::ensureApp();
        ConnectionSettings s;
        s.file = QDir(dir.path()).filePath(QStringLiteral("data.db"));
        // The temporary directory starts out empty, so the database file does not exist until
        // open() makes it.
        s.createIfMissing = true;
        db = std::make_unique<Connection>(QStringLiteral("report-test"));
        db->setSettings(s);
        db->open();
    }
    void TearDown() override {
        // The connection is closed and dropped here, while the directory holding its file still
        // exists; dir removes that directory when the fixture itself is destroyed.
        db->close();
        db.reset();
    }
    void sql(const QString& s, const Params& p = {}) { execute(*db, s, p); }

    // Takes a layout through parse, compose and send, and returns the path of the PDF. The name is
    // at once the report's name, the document title and the file's base name, so two calls with
    // the same name in one test write to the same path. Read what is needed from the first file
    // before calling again.
    QString pdf(const QByteArray& layout, const QString& selection = {}, const QString& name = QStringLiteral("TEST.RPT")) {
        const auto l = parseReportLayout(layout, name);
        const ReportDocument doc = composeReport(*l, *db, selection);
        const QString file = QDir(dir.path()).filePath(name + QStringLiteral(".pdf"));
        ReportDestination to;
        to.output = ReportOutput::Pdf;
        to.pdfFile = file;
        to.title = name;
        sendReport(doc, to);
        return file;
    }

    QTemporaryDir dir;
    std::unique_ptr<Connection> db;
};

// The position of each text in the page, -1 when missing.
std::vector<qsizetype> positions(const QString& page, const QStringList& texts) {
    std::vector<qsizetype> out;
    // indexOf gives the first occurrence only, so a searched text must not also occur earlier in
    // the page. Because the results keep the order of the texts asked for, rising numbers mean the
    // texts appear in that order.
    for (const QString& t : texts) out.push_back(page.indexOf(t));
    return out;
}

// An A5 page is 148 by 210, so margins of 10 leave 128 by 190: the shop name spans the full 128,
// and the page number ends there too (68 + 60). The columns add up to 112, the width the summary
// is right-aligned in, which puts the total under the amounts. At 5 a row, the 61 rows to be
// printed need 305, so the table cannot fit on one page.
const QByteArray kLongLayout = R"({
  "page": {"size": "A5", "orientation": "portrait", "margins": [10, 10, 10, 10]},
  "font": {"family": "Liberation Sans", "size": 9},
  "data": {"header": {"table": "HDR", "key": "DOCNO"},
           "detail": {"table": "LINES", "key": "DOCNO", "order": [{"column": "SRNO", "numeric": true}]}},
  "pageHeader": {"height": 12, "items": [
     {"text": "{SHOP}", "x": 0, "y": 0, "w": 128, "align": "center", "font": {"size": 12, "bold": true}},
     {"text": "Doc {DOCNO}", "x": 0, "y": 6, "w": 60},
     {"text": "Page {page} of {pages}", "x": 68, "y": 6, "w": 60, "align": "right"}]},
  "title": {"height": 6, "items": [{"text": "Lines: {count}", "x": 0, "y": 0}]},
  "table": {"rowHeight": 5, "columns": [
     {"title": "No", "column": "SRNO", "width": 12, "align": "right"},
     {"title": "Item", "column": "ITEM", "width": 70},
     {"title": "Amount", "column": "AMT", "width": 30, "align": "right", "format": "#0.00"}]},
  "rows": [{"when": {"empty": ["ITEM"]}, "as": "skip"},
           {"when": {"equals": {"KIND": "H"}}, "as": "heading", "text": "-- {ITEM} --"}],
  "summary": {"height": 8, "items": [{"text": "Total {sum:AMT:#,##0.00}", "x": 0, "y": 1, "w": 112, "align": "right"}]},
  "pageFooter": {"height": 6, "items": [{"text": "footer of {DOCNO}", "x": 0, "y": 1}]}
})";

// Sixty lines stored out of order ("10" after "9" only by number), a heading row, a trailing row
// without an item; one document among two.
TEST_F(Report, ALongTableAcrossPages) {
    VT_REQUIRE_PROGRAM("pdftotext");
    VT_REQUIRE_PROGRAM("pdfinfo");
    sql(QStringLiteral("CREATE TABLE HDR (DOCNO TEXT, SHOP TEXT)"));
    sql(QStringLiteral("CREATE TABLE LINES (DOCNO TEXT, SRNO TEXT, ITEM TEXT, AMT TEXT, KIND TEXT)"));
    sql(QStringLiteral("INSERT INTO HDR VALUES ('D1', 'Sree Traders'), ('D2', 'Other Shop')"));
    for (int i = 60; i >= 1; --i)
        sql(QStringLiteral("INSERT INTO LINES VALUES ('D1', ?, ?, ?, 'S')"),
            {QString::number(i), QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0')), QString::number(i * 10.5)});
    // It shares SRNO 30 with an ordinary line, so the number alone does not place it; the test
    // expects the row stored later to follow. Its empty amount must add nothing to the total.
    sql(QStringLiteral("INSERT INTO LINES VALUES ('D1', '30', 'Returns', '', 'H')"));  // after line 30: stored later
    // With ITEM empty this row meets the layout's skip rule, so it must neither print nor count,
    // wherever its empty SRNO sorts.
    sql(QStringLiteral("INSERT INTO LINES VALUES ('D1', '', '', '', '')"));
    // Only the selection D1, matched with DOCNO, keeps this line and its header row out; both are
    // looked for at the end of the test.
    sql(QStringLiteral("INSERT INTO LINES VALUES ('D2', '1', 'Not this', '5', 'S')"));

    const QString file = pdf(kLongLayout, QStringLiteral("D1"));
    const QStringList pages = vt::pdfPages(file);
    const int count = vt::pdfPageCount(file);
    // Fatal checks, since the code below indexes pages[1] and takes pages[p] for each p up to
    // count.
    ASSERT_GE(count, 2);
    ASSERT_EQ(pages.size(), count);
    QString all;
    for (int p = 0; p < count; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Sree Traders"))) << "the page header on every page";
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(count)));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("footer of D1")));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Amount"))) << "the column titles on every page";
        // The pages are joined so that one rising sequence of positions can be checked across the
        // page breaks.
        all += pages[p];
    }
    // D1 has 62 stored rows; the heading row and the row without an item are left out of {count},
    // which gives 60.
    EXPECT_EQ(pages[0].count(QStringLiteral("Lines: 60")), 1) << "the title on the first page";
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Lines:")));
    QStringList inOrder;
    // The number is padded to two digits so that a missing line cannot be hidden by another: "Item
    // 1" would also be found inside "Item 10", while "Item 01" is not.
    for (int i = 1; i <= 60; ++i) inOrder << QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'));
    // Index 29 holds "Item 30", so inserting at 30 puts the heading between "Item 30" and "Item
    // 31".
    inOrder.insert(30, QStringLiteral("-- Returns --"));
    const auto at = positions(all, inOrder);
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i], 0) << inOrder[int(i)].toStdString();
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << inOrder[int(i)].toStdString() << " follows its line number";
        }
    }
    EXPECT_TRUE(all.contains(QStringLiteral("Item 10")));
    EXPECT_TRUE(all.contains(QStringLiteral("630.00"))) << "#0.00 of line 60";
    // The numbers 1 to 60 add up to 1830, and 10.5 times that is 19215. The summary is looked for
    // on the last page only, since it follows the whole table.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Total 19,215.00"))) << "10.5 x (1 + ... + 60), grouped";
    EXPECT_FALSE(all.contains(QStringLiteral("Not this")));
    EXPECT_FALSE(all.contains(QStringLiteral("Other Shop")));
}

// One layout for data whose screens stage more or fewer cells: a column with a condition is in
// the table when the header row meets it, its title and cells both; otherwise the table closes
// up without it.
TEST_F(Report, AColumnOnlyWhenTheHeaderRowHoldsIt) {
    VT_REQUIRE_PROGRAM("pdftotext");
    // The two page header items share one place and have opposite conditions, so exactly one
    // prints. With C3 empty, C2 is the page's title and its column must go; with C3 filled, C3 is
    // the title and C2 becomes an ordinary cell.
    const QByteArray layout = R"({
      "data": {"header": {"table": "ROWS"}, "detail": {"table": "ROWS"}},
      "pageHeader": {"height": 8, "items": [{"text": "{C3}", "x": 0, "y": 0, "when": {"notEmpty": ["C3"]}},
                                            {"text": "{C2}", "x": 0, "y": 0, "when": {"empty": ["C3"]}}]},
      "table": {"columns": [{"title": "First", "column": "C1", "width": 30},
                            {"title": "Second", "column": "C2", "width": 30, "when": {"notEmpty": ["C3"]}}]}
    })";
    sql(QStringLiteral("CREATE TABLE ROWS (C1 TEXT, C2 TEXT, C3 TEXT)"));
    sql(QStringLiteral("INSERT INTO ROWS VALUES ('alpha', 'TITLE TWO', '')"));
    QString page = vt::pdfPages(pdf(layout)).join(QString());
    EXPECT_TRUE(page.contains(QStringLiteral("First")));
    EXPECT_FALSE(page.contains(QStringLiteral("Second")));
    EXPECT_EQ(page.count(QStringLiteral("TITLE TWO")), 1) << "the title, not a cell";
    // The old row has to go, or the report would still find the row with an empty C3 beside the
    // new one.
    sql(QStringLiteral("DELETE FROM ROWS"));
    sql(QStringLiteral("INSERT INTO ROWS VALUES ('alpha', 'beta', 'TITLE THREE')"));
    // This writes over the first PDF, whose text has already been read and checked.
    page = vt::pdfPages(pdf(layout)).join(QString());
    EXPECT_TRUE(page.contains(QStringLiteral("Second")));
    EXPECT_TRUE(page.contains(QStringLiteral("beta")));
    EXPECT_TRUE(page.contains(QStringLiteral("TITLE THREE")));
}

// Groups of a report table: a heading and a total per group, and the report's total.
TEST_F(Report, GroupsWithTotals) {
    VT_REQUIRE_PROGRAM("pdftotext");
    sql(QStringLiteral("CREATE TABLE TEMPREP (COMPANY TEXT, DATEPERIOD TEXT, COL1 TEXT, COL2 TEXT, COL3 TEXT)"));
    // Rows of one group stand together and the layout asks for no order, so the groups are
    // expected as stored, Soaps, Rice, Oil, and not by alphabet.
    const QList<QStringList> rows = {{"Soaps", "Lux", "10"},   {"Soaps", "Pears", "2.5"}, {"Rice", "Basmati", "100"},
                                     {"Rice", "Jeera", "50"}, {"Rice", "Sona", "25.25"}, {"Oil", "Coconut", "7"}};
    for (const QStringList& r : rows)
        sql(QStringLiteral("INSERT INTO TEMPREP VALUES ('Sree Traders', 'As On Date : 05/03/2026', ?, ?, ?)"), {r[0], r[1], r[2]});
    // COL1 is NULL here, which the layout's "empty" condition has to match as it does an empty
    // string; otherwise the row would add a group of its own. DATEPERIOD is NULL as well, so the
    // date expected in the page header has to come from another row.
    sql(QStringLiteral("INSERT INTO TEMPREP (COMPANY) VALUES ('Sree Traders')"));  // the company row, last
    const QByteArray layout = R"({
      "data": {"header": {"table": "TEMPREP"}, "detail": {"table": "TEMPREP"}},
      "pageHeader": {"height": 12, "items": [{"text": "{COMPANY}", "x": 0, "y": 0}, {"text": "{DATEPERIOD}", "x": 0, "y": 5}]},
      "table": {"columns": [{"title": "Item", "column": "COL2", "width": 60},
                            {"title": "Qty", "column": "COL3", "width": 30, "align": "right", "format": "#0.00"}]},
      "rows": [{"when": {"empty": ["COL1"]}, "as": "skip"}],
      "groups": [{"column": "COL1",
                  "header": {"height": 6, "items": [{"text": "Group {COL1}", "x": 0, "y": 0, "font": {"bold": true}}]},
                  "footer": {"height": 6, "items": [{"text": "{COL1} total {sum:COL3:#0.00} in {count}", "x": 0, "y": 0}]}}],
      "summary": {"height": 6, "items": [{"text": "Grand total {sum:COL3:#0.00}", "x": 0, "y": 0}]}
    })";
    const QStringList pages = vt::pdfPages(pdf(layout));
    ASSERT_EQ(pages.size(), 1);
    const QString& p = pages[0];
    // Each group's sum and count start afresh: 10 + 2.5 = 12.50 in 2 rows, 100 + 50 + 25.25 =
    // 175.25 in 3, and 7.00 in 1. The grand total runs over all three: 12.50 + 175.25 + 7.00 =
    // 194.75.
    const QStringList expected = {"As On Date : 05/03/2026", "Group Soaps", "Lux", "Pears", "Soaps total 12.50 in 2",
                                  "Group Rice", "Basmati", "Jeera", "Sona", "Rice total 175.25 in 3",
                                  "Group Oil", "Coconut", "Oil total 7.00 in 1", "Grand total 194.75"};
    const auto at = positions(p, expected);
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i], 0) << expected[int(i)].toStdString();
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << expected[int(i)].toStdString();
        }
    }
}

// A sheet of labels, three across and two down, starting at the third place: the blank rows
// (no item code) sort first, as the staging database puts them; every barcode reads back (each
// its own number: zbarimg reports a repeated symbol of one page once).
TEST_F(Report, ALabelSheetWithBarcodes) {
    VT_REQUIRE_PROGRAM("pdftoppm");
    VT_REQUIRE_PROGRAM("zbarimg");
    VT_REQUIRE_PROGRAM("pdftotext");
    sql(QStringLiteral("CREATE TABLE LOCALSLD (ICODE TEXT, INAME TEXT, LOTNO TEXT, MRP TEXT, SRNO TEXT)"));
    // I2 is stored before I1, so only the layout's order can bring I1 to the front. The lot number
    // ends in the code's digit and n: I2 with n = 1 gives 90000021.
    for (const char* code : {"I2", "I1"})
        for (int n = 1; n <= 3; ++n)
            sql(QStringLiteral("INSERT INTO LOCALSLD VALUES (?, ?, ?, ?, ?)"),
                {QString::fromLatin1(code), QStringLiteral("Item %1").arg(QLatin1String(code)),
                 QStringLiteral("900000%1%2").arg(QLatin1String(code).back()).arg(n), QStringLiteral("250"), QString::number(n + 2)});
    for (int n = 1; n <= 2; ++n) sql(QStringLiteral("INSERT INTO LOCALSLD (SRNO) VALUES (?)"), {QString::number(n)});
    // Three labels of 63 and two gaps of 2 take 193 of the 210 an A4 sheet is wide. The "blank"
    // rule differs from "skip" in the other layouts: the row prints nothing but still uses up a
    // place.
    const QByteArray layout = R"({
      "page": {"size": "A4", "margins": [8, 12, 8, 12]},
      "data": {"detail": {"table": "LOCALSLD", "order": ["ICODE"]}},
      "rows": [{"when": {"empty": ["ICODE"]}, "as": "blank"}],
      "labels": {"across": 3, "down": 2, "width": 63, "height": 40, "gapX": 2, "gapY": 4, "items": [
         {"text": "{INAME}", "x": 3, "y": 2, "w": 57, "align": "center"},
         {"barcode": "CODE128", "column": "LOTNO", "x": 3, "y": 8, "w": 57, "h": 18},
         {"text": "{LOTNO}  MRP {MRP:#0.00}", "x": 3, "y": 28, "w": 57, "align": "center"},
         {"box": true, "x": 0, "y": 0, "w": 63, "h": 40, "width": 0.1}]}
    })";
    const QString file = pdf(layout);
    EXPECT_EQ(vt::pdfPageCount(file), 2) << "2 blank places and 6 labels on sheets of 6";
    QStringList codes = vt::pdfBarcodes(file);
    // Sorted because the test asks which codes can be read, not in what order the reader reports
    // them.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"90000011", "90000012", "90000013", "90000021", "90000022", "90000023"}));
    const QStringList pages = vt::pdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    // The first sheet holds the 2 blanks, the 3 labels of I1 and the first of I2, so 4 prices; the
    // other 2 labels of I2 go to the second sheet.
    EXPECT_EQ(pages[0].count(QStringLiteral("MRP 250.00")), 4);
    EXPECT_EQ(pages[0].count(QStringLiteral("Item I1")), 3) << "I1 sorts before I2";
    EXPECT_EQ(pages[1].count(QStringLiteral("Item I2")), 2);
}

// Copies repeat the whole document in one job.
TEST_F(Report, CopiesRepeatTheDocument) {
    VT_REQUIRE_PROGRAM("pdfinfo");
    sql(QStringLiteral("CREATE TABLE T (A TEXT)"));
    sql(QStringLiteral("INSERT INTO T VALUES ('x')"));
    const auto l = parseReportLayout(R"({"data": {"detail": {"table": "T"}}, "table": {"columns": [{"column": "A"}]}})", "C.RPT");
    const ReportDocument doc = composeReport(*l, *db, {});
    const QString file = QDir(dir.path()).filePath(QStringLiteral("copies.pdf"));
    {
        // The writer completes the PDF when it is destroyed, so the braces must close before the
        // pages are counted.
        QPdfWriter w(file);
        // The layout is set before painting begins, so that the first page already has the
        // report's size and margins.
        w.setPageLayout(doc.pageLayout());
        doc.paint(w, 3);
    }
    EXPECT_EQ(vt::pdfPageCount(file), 3);
    {
        // The same path is written again, so the single page counted below also shows that the
        // three copies were replaced.
        QPdfWriter w(file);
        w.setPageLayout(doc.pageLayout());
        doc.paint(w, 0);
    }
    EXPECT_EQ(vt::pdfPageCount(file), 1) << "a count below 1 prints one";
}

// Every fault of a layout, or of its fit to the data, is told with the report's name.
TEST_F(Report, LayoutFaultsNameTheReport) {
    // T stays empty while the cases run, so the missing column and the unknown barcode name have
    // to be reported without a row to print.
    sql(QStringLiteral("CREATE TABLE T (A TEXT)"));
    struct Case {
        const char* layout;
        const char* says;
    };
    // The cases range from text that is no JSON object to faults that show only against the
    // database. "T; DROP TABLE T" is refused for its form as a name, while "NOPE" is a proper name
    // and fails because no such table exists.
    const Case cases[] = {
        {"{ not json", "cannot be read"},
        {"[1, 2]", "cannot be read"},
        {R"({"data": {"detail": {"table": "T"}}})", "either a table or labels"},
        {R"({"data": {"detail": {"table": "T"}}, "table": {"columns": [{"column": "A"}]}, "colour": 1})", "unknown entry \"colour\""},
        {R"({"data": {"detail": {"table": "T; DROP TABLE T"}}, "table": {"columns": [{"column": "A"}]}})", "is not a column or table"},
        {R"({"data": {"detail": {"table": "NOPE"}}, "table": {"columns": [{"column": "A"}]}})", "no table \"NOPE\""},
        {R"({"data": {"detail": {"table": "T"}}, "table": {"columns": [{"column": "B"}]}})", "no column \"B\""},
        {R"({"data": {"detail": {"table": "T"}}, "table": {"columns": [{"text": "{A"}]}})", "without its"},
        {R"({"data": {"detail": {"table": "T"}}, "labels": {"items": [{"barcode": "NOSUCH", "column": "A", "w": 9, "h": 9}]}})",
         "no barcode symbology"},
        {R"({"page": {"size": "B99"}, "data": {"detail": {"table": "T"}}, "table": {"columns": [{"column": "A"}]}})",
         "no page size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Parsing and composing share one try block, as a fault may come from either step. An
        // exception of another type is not caught here, so it fails the test too.
        try {
            const auto l = parseReportLayout(c.layout, QStringLiteral("Odd.rpt"));
            composeReport(*l, *db, {});
            // Reached only when neither step threw; without it, a layout wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const ReportError& e) {
            const QString what = QString::fromUtf8(e.what());
            EXPECT_TRUE(what.startsWith(QStringLiteral("Report \"Odd.rpt\": "))) << e.what();
            EXPECT_TRUE(what.contains(QLatin1String(c.says))) << e.what();
        }
    }
    // A barcode its symbology cannot carry is refused when the report is made, not drawn wrong.
    sql(QStringLiteral("INSERT INTO T VALUES ('ABC')"));
    // Parsing stands outside the EXPECT_THROW because this layout is valid in itself. Only the
    // value is at fault: EAN codes carry digits, and the row holds "ABC".
    const auto l = parseReportLayout(
        R"({"data": {"detail": {"table": "T"}}, "labels": {"items": [{"barcode": "EANX", "column": "A", "w": 30, "h": 9}]}})",
        QStringLiteral("Ean.rpt"));
    EXPECT_THROW(composeReport(*l, *db, {}), ReportError);
}

}  // namespace

// The drawn bills: the header and footer rules, the lines of both layouts, the PDF's text lines
// and columns, and the job at the CUPS test scheduler's queue.
#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>

#include "core/globals.h"
#include "printing/bills/dispatch.h"
#include "printing/bills/drawnbills.h"
#include "printing/settings.h"
#include "schema/builder.h"
#include "support/cups.h"
#include "support/fixture.h"
#include "support/pdf.h"
#include "support/textbills.h"

using platform::Row;

namespace {

// The rules run on plain lists of entries with no company or database, so this is a plain TEST and
// not one repeated for each engine.
TEST(HeaderFooter, SizeAndLineRules) {
    struct Case {
        QStringList entries;
        std::vector<std::pair<QString, double>> drawn;  // text, size
    };
    // LINE counts only in capitals at the very start of an entry, and the one character after it
    // is dropped, whether a blank or a colon. The text stops at 30 characters, and a bare LINE
    // still draws an empty line. A size keeps its first three characters: 12345 gives 123, while
    // 9.5 fits whole. Without a SIZE, the 8 passed in below applies.
    const Case cases[] = {
        {{"SIZE 14", "LINE Welcome"}, {{"Welcome", 14}}},
        {{"line Welcome", " LINE Welcome", "   "}, {}},
        {{"LINE"}, {{"", 8}}},
        {{"SIZE 9.5", "LINE a"}, {{"a", 9.5}}},
        {{"SIZE 12345", "LINE b"}, {{"b", 123}}},
        {{"LINE 123456789012345678901234567890XYZ"}, {{"123456789012345678901234567890", 8}}},
        {{"Comment", "LINE:x"}, {{"x", 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.join('|').toStdString());
        std::vector<printing::DrawnLine> out;
        printing::headerFooterLines(c.entries, 8, false, false, out);
        // Must be fatal: the loop below indexes c.drawn by the positions of out.
        ASSERT_EQ(out.size(), c.drawn.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].text, c.drawn[i].first);
            EXPECT_EQ(out[i].points, c.drawn[i].second);
            EXPECT_EQ(out[i].column, 2);
        }
    }
}

// Each test starts from its own seeded company with bill S0000001 in it, so a test may rewrite
// Header.txt or the print settings.
class DrawnBills : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function, so it has to
        // be asked for here before the bill is stored.
        if (HasFatalFailure() || IsSkipped()) return;
        vt::ensureApp();
        schema::installColumnCatalog();
        vt::seedBillCompany();
        // The figures are chosen to be told apart in print: 270 + 12345.67 gives SAmt 12615.67,
        // 500 received less 251.5 leaves 248.5, and the second name has 20 characters, too many
        // for its column.
        vt::addBill("S0000001", 251.5, {{"Shirt", 3, 90, 270, "I1", "B1"}, {"A twenty char name!!", 1, 12345.67, 12345.67}},
                    Row{{"SAmt", 12615.67}, {"RecAmt", 500.0}, {"CASHAMT", 251.5}, {"SMan", "SM1"}, {"InvUser", "admin"},
                        {"CustName", "Anu"}, {"Mobile", "98470"}});
        // A line of kind L beside the two sold ones; the counts expected below (2 items, quantity
        // 3 + 1 = 4) leave it out.
        vt::addLine("SLD", "S0000001", "L", 1, {"Bag", 1, 10, 10});
    }
    printing::BillConnections db() { return {AccLib::gConn, AccLib::gMasterConn}; }
    QStringList texts(const std::vector<printing::DrawnLine>& lines) {
        QStringList out;
        // Columns count from 1, so a line at column 2 gets one leading blank in the expected
        // texts.
        for (const auto& l : lines) out << QString(l.column - 1, ' ') + l.text;
        return out;
    }
};

TEST_P(DrawnBills, TheLinesOfBothLayouts) {
    vt::writeFile(AccLib::programFile("Header.txt"), "SIZE 14\r\nLINE Welcome\r\nLINE Second\r\n");
    auto lines = printing::drawnBillLines(db(), QStringLiteral("S0000001"), false);
    QStringList t = texts(lines);
    ASSERT_GE(t.size(), 10);
    EXPECT_EQ(t[0], " Welcome");
    EXPECT_EQ(lines[0].points, 14);
    EXPECT_FALSE(lines[0].courier);
    EXPECT_EQ(t[2].trimmed(), "Sree Traders");
    // The header's SIZE 14 ends with the header: the company name after it has its own size.
    EXPECT_EQ(lines[2].points, 11);
    const int title = int(t.indexOf(QString(12, ' ') + "CASH MEMO"));
    // indexOf gives -1 for a missing title, which must not reach lines[title].
    ASSERT_GT(title, 0);
    EXPECT_TRUE(lines[title].bold);
    EXPECT_TRUE(lines.back().bold);
    EXPECT_TRUE(t.contains(" Shirt                 3   90.00   270.00"));
    // The name is cut to 17 characters and the quantity ends at the 23rd. The rate's 8 places are
    // all filled by 12345.67, so it follows the quantity 1 with no blank between.
    EXPECT_TRUE(t.contains(" A twenty char nam     112345.67 12345.67"));
    EXPECT_TRUE(t.contains(" Items 2          Total    :     12615.67"));
    // The bill amount and its words are rounded to whole rupees, 251.5 to 252; the cash and the
    // change below keep the half.
    EXPECT_TRUE(t.contains(QString(18, ' ') + "Bill Amt :       252.00"));
    EXPECT_TRUE(t.contains(" Two  Hundred Fifty Two Only"));
    EXPECT_TRUE(t.contains(" Total Return Rs To Customer:     248.5"));
    EXPECT_TRUE(t.contains(" Cash: 251.5"));
    EXPECT_TRUE(t.contains(" Anu"));
    // The MRP of 3 pieces at 100 is 300: saved 48.5 against 251.5.
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const QString& l) { return l.contains("** Saved Rs 48.5 /- On M.R.P. **"); }));

    // A shortened header no longer prints its old lines.
    vt::writeFile(AccLib::programFile("Header.txt"), "LINE Only\r\n");
    lines = printing::drawnBillLines(db(), QStringLiteral("S0000001"), true);
    t = texts(lines);
    EXPECT_EQ(t[0], " Only");
    EXPECT_FALSE(t.contains(" Second"));
    EXPECT_EQ(t[1].trimmed(), "12 Main Road");  // no company name line
    EXPECT_TRUE(t.contains("ITEM            QTY  MRP    RATE    AMOUNT"));
    EXPECT_TRUE(t.contains(" Total Qty 4"));
    // This layout puts the bill amount on the item count's line, where the other has the total.
    EXPECT_TRUE(t.contains(" Items 2          Bill Amt :       252.00"));
}

TEST_P(DrawnBills, ThePdfHoldsTheLinesAtTheirColumns) {
    VT_REQUIRE_PROGRAM("pdftotext");
    const QString pdf = QDir(folder()).filePath("bill.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The file is read while printer still exists, so drawBill itself must have finished the
    // painting by the time it returns.
    printing::drawBill(printer, printing::drawnBillLines(db(), QStringLiteral("S0000001"), false));
    const QStringList pages = vt::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages[0];
    EXPECT_TRUE(text.contains("CASH MEMO")) << text.toStdString();
    EXPECT_TRUE(text.contains("Shirt")) << text.toStdString();
    EXPECT_TRUE(text.contains("270.00")) << text.toStdString();
    // The amounts stand in one column.
    int rateCol = -1;
    for (const QString& l : text.split('\n'))
        if (l.contains("Shirt")) rateCol = int(l.indexOf("270.00"));
    // -1 means no row held Shirt, or its row lacked 270.00; a position above 0 shows the name and
    // its amount came out on one row.
    EXPECT_GT(rateCol, 0);
}

TEST_P(DrawnBills, ADrawnBillArrivesAtTheQueueAsAPdfJob) {
    VT_REQUIRE_CUPS();
    VT_REQUIRE_PROGRAM("pdftotext");
    printing::PrintSettings s;
    s.pagePrinter = vt::cupsQueue();
    AccLib::gComputerName = "COUNTER1";
    // PrintSaleBill is handed no settings, so the test queue has to be stored under this
    // computer's name before the call.
    printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, s);
    // Emptied first, so that the job waited for below can't be one left by an earlier print.
    vt::clearCupsDevice();
    printing::BillPrintRequest r;
    r.billNo = "S0000001";
    r.format = "Quopn";
    const auto o = printing::PrintSaleBill(printing::members::kSale1Printer, {AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}, r);
    EXPECT_EQ(o.status, printing::BillPrintStatus::Printed) << o.message.toStdString();
    const QByteArray job = vt::waitForCupsJob();
    ASSERT_TRUE(job.startsWith("%PDF")) << job.left(16).toStdString();
    const QString pdf = QDir(folder()).filePath("job.pdf");
    vt::writeFile(pdf, job);
    EXPECT_TRUE(vt::pdfPages(pdf).join('\n').contains("CASH MEMO"));
    // A missing bill starts no job and says why.
    r.billNo = "NOPE";
    const auto failed =
        printing::PrintSaleBill(printing::members::kSale1Printer, {AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}, r);
    // The failure comes back as a status and message in the outcome, not as an exception.
    EXPECT_EQ(failed.status, printing::BillPrintStatus::DrawnBillFailed);
    EXPECT_EQ(failed.message, "ERROR DESCRIPTION Bill not found: NOPE  ERROR NUMBER  0");
}

VT_BOTH_ENGINES(DrawnBills);

}  // namespace

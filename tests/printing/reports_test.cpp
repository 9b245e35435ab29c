// The program's reports: each bundled layout printed to PDF from a staged document and read
// back (header fields, lines in order across a page break, totals, words); a report over the
// company data in both engines; the preview window; report names resolved as the parameters and
// report forms give them.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTest>

#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/kinds.h"
#include "platform/rows.h"
#include "printing/reports.h"
#include "printing/labels/labelstaging.h"
#include "printing/staging/staging.h"
#include "schema/builder.h"
#include "support/fixture.h"
#include "support/pdf.h"

using platform::Row;

namespace {

// Day and month differ, so a report that swapped them would print 03/05/2026 and miss the expected
// 05/03/2026.
const QDate kDate(2026, 3, 5);

// The tests work against three connections: source rows go into the company and master databases,
// the staging calls read them, and the printed report normally reads the temporary database. A
// test therefore inserts first, stages next and prints last; a row changed after staging needs
// another staging call to reach the paper.
class Reports : public vt::CompanyTest {
protected:
    // Seeds the master data that the documents below refer to by code: account C001, salesman SM1,
    // item I1 with batch B1, and tax code T5. Changing a name or price here means changing the
    // expected texts of the tests.
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked for here; otherwise the inserts below would run on connections that were not
        // set up.
        if (HasFatalFailure() || IsSkipped()) return;
        schema::installColumnCatalog();
        // The company heading comes from this row. ADD2 and STATE are stored apart but expected on
        // paper as one line, "Ernakulam Kerala".
        platform::insertRow(AccLib::gMasterConn, QStringLiteral("MCOMP"),
                            Row{{"COMPANY", "Sree Traders"}, {"ADD1", "12 Main Road"}, {"ADD2", "Ernakulam"}, {"STATE", "Kerala"},
                                {"PHONE1", "0484 222"}, {"VATNO", "V-1"}, {"CSTNO", "C-1"}, {"TINNO", "T-1"}});
        // document() writes AcNo C001 into its header rows, so this is the account they point to.
        add("HEAD", Row{{"AcNo", "C001"}, {"AcName", "Ravi Stores"}, {"Add1", "Market Lane"}, {"Add2", "Aluva"}});
        // The sale header carries just the code SM1; the bill is expected to show "Joseph", which
        // is found nowhere but in this row.
        add("SMAN", Row{{"SCode", "SM1"}, {"SName", "Joseph"}});
        // The lines that document() writes have neither a lot number nor an MRP. The bill's
        // "90000001" and "250" therefore have to come from this batch, matched by item I1 and
        // batch B1.
        add("BATCH", Row{{"ICode", "I1"}, {"BhNo", "B1"}, {"Mrp", 250.0}, {"LotNo", "90000001"}, {"SRate", 200.0}});
        add("TAX", Row{{"TaxCode", "T5"}, {"TaxRate", 5.0}});
    }
    // Writes to the company database. Rows for the master or temporary database go through
    // platform::insertRow with their own connection.
    void add(const char* table, const Row& r) { platform::insertRow(AccLib::gConn, QLatin1String(table), r); }
    // The order is company, master, temporary. The set is built from the globals at each call, so
    // it holds whatever they are at that moment.
    printing::StagingConnections conns() { return {AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}; }

    // A document of `lines` lines (item "Item 01" ...; amount 10 x the line number) in its tables.
    void document(const char* header, const char* number, const char* series, const char* lineTable, const char* kind, int lines,
                  double amount) {
        // The purchase and purchase order headers get their number under "Billno", the other
        // headers under "BillNo"; the lines below use "BillNo" for all kinds. The header's amount
        // is the caller's and is not worked out from the lines.
        Row h{{QLatin1String(QLatin1String(header) == QLatin1String("PUR") || QLatin1String(header) == QLatin1String("PORD")
                                 ? "Billno"
                                 : "BillNo"),
               QLatin1String(number)},
              {"Sr", QLatin1String(series)}, {"VDate", kDate}, {"AcNo", "C001"}, {"AcName", "Ravi Stores"},
              {"SAmt", amount}, {"TaxAmt", 0.0}, {"BAmt", amount}, {"InvUser", "admin"}};
        const QString t = QLatin1String(header);
        // The discount column also has two names: DiscAmt in the three purchase-side headers,
        // Discount in the rest.
        if (t == QLatin1String("PUR") || t == QLatin1String("PORD") || t == QLatin1String("PURR")) h.set("DiscAmt", 0.0);
        else h.set("Discount", 0.0);
        // The whole amount is entered as cash, which is why a sale of 1234.5 is expected to print
        // "Cash : 1234.5".
        if (t == QLatin1String("SALE") || t == QLatin1String("SORD")) {
            h.set("SMan", "SM1").set("CashAmt", amount).set("Mobile", "9847000001").set("CustName", "Anu");
        }
        // PDate is given as ready text while RefDate below is a real date; both are expected on
        // paper as day/month/year.
        if (t == QLatin1String("PUR") || t == QLatin1String("PORD")) h.set("PBillNo", "SB-9").set("PDate", "28/02/2026");
        if (t == QLatin1String("PURR")) h.set("RefNo", "INV-77").set("RefDate", QDate(2026, 3, 1));
        add(header, h);
        // Lines are inserted last to first. Printing them in table order would put Item 02 before
        // Item 01, so the order checks pass only if the line number decides.
        for (int i = lines; i >= 1; --i) {
            // The number in the name is padded to two digits, 7 giving "Item 07". Without the
            // padding a search for "Item 1" would also hit "Item 10".
            Row l{{"BillNo", QLatin1String(number)}, {"Rec_Type", QLatin1String(kind)}, {"VDate", kDate}, {"ICode", "I1"},
                  {"IName", QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'))}, {"BhNo", "B1"}, {"Qnty", 1.0},
                  {"Rate", 10.0 * i}, {"Total", 10.0 * i}, {"Disc", 0.0}, {"Tax", "T5"}};
            // RSLD gets its line number as text, the other line table as a number. Both branches
            // are wrapped in QVariant because the conditional needs one common type.
            l.set(QStringLiteral("SrNo"), QLatin1String(lineTable) == QLatin1String("RSLD") ? QVariant(QString::number(i)) : QVariant(i));
            add(lineTable, l);
        }
    }

    // Prints whatever is staged in the temporary database at this moment and returns the path of
    // the PDF, so the staging call has to come first. An error from the printing is not caught
    // here and reaches the test.
    QString toPdf(const QString& report, const QString& title, const QString& selection = {}) {
        // The counter goes up before use, giving out-1.pdf, out-2.pdf and so on, so a test that
        // prints the same report twice does not read the earlier file.
        const QString file = QDir(folder()).filePath(QStringLiteral("out-%1.pdf").arg(++made_));
        printing::ReportJob job;
        job.report = report;
        job.data = &AccLib::gTempConn;
        // Empty when the caller names none; ALongBillAcrossPages passes a bill number to pick one
        // document out of the staged rows.
        job.selection = selection;
        job.title = title;
        job.output = platform::ReportOutput::Pdf;
        job.pdfFile = file;
        printing::PrintReport(job);
        return file;
    }

private:
    // googletest builds a new fixture object for each test, so the numbering starts again at 1 in
    // each.
    int made_ = 0;
};

// Checks that the items occur in the text in the given order, other text being allowed between
// them. Items match as plain substrings. A missing item gives one failure and the search for the
// next goes on from the last hit, so the rest of the list is still checked.
void expectInOrder(const QString& text, const QStringList& items) {
    qsizetype last = -1;
    for (const QString& i : items) {
        // The search starts one character past the start of the previous hit, so a repeated item
        // needs a further occurrence: "Total", "170.00", "Total", "170.00" asks for two of each.
        // With last at -1 the first search starts at 0.
        const qsizetype at = text.indexOf(i, last + 1);
        EXPECT_GT(at, last) << i.toStdString() << " (in order) in:\n" << text.toStdString();
        // A miss returns -1 and must not move the position back, or later items could be found
        // ahead of earlier ones.
        if (at > last) last = at;
    }
}

// Every bundled document layout shows what its staging holds.
TEST_P(Reports, EachBundledLayoutPrintsItsDocument) {
    VT_REQUIRE_PROGRAM("pdftotext");
    // The staging is kept as a function and run just before its report prints, because the cases
    // share the temporary tables and would overwrite one another if all were staged up front.
    struct Case {
        const char* report;
        std::function<void()> stage;
        QStringList shows;  // in reading order
    };
    // The three lines add up to 60 but the header says 1234.5, so the expected "1234.50" shows
    // that the bill's amount is the header's. Its words end at "Thirty Four": the half goes to the
    // even rupee, 1234.
    document("SALE", "S0000001", "S", "SLD", "S", 3, 1234.5);
    // Shares the bill number, line table and even line number 1 with the sale's own first line;
    // the record type L alone keeps them apart. It has to appear in the return note below the sale
    // lines.
    add("SLD", Row{{"BillNo", "S0000001"}, {"Rec_Type", "L"}, {"VDate", kDate}, {"ICode", "I1"}, {"IName", "Taken Back"},
                   {"BhNo", "B1"}, {"Qnty", 1.0}, {"Rate", 5.0}, {"Total", 5.0}, {"SrNo", 1.0}});
    // From here on the documents have two lines of 10 and 20, which agree with the header amount
    // of 30.
    document("SORD", "SO000001", "SO", "SLD", "O", 2, 30.0);
    document("SALR", "R0000001", "R", "SLD", "L", 2, 30.0);
    // Two documents in one header table: they differ in series and in the record type of their
    // lines, M and K, and are printed by different layouts, PERFORMA.RPT and PPUR.RPT.
    document("PERFORMA", "Q0000001", "S", "SLD", "M", 2, 30.0);
    document("PERFORMA", "Q0000002", "P", "SLD", "K", 2, 30.0);
    document("PUR", "P0000001", "P", "SLD", "P", 2, 30.0);
    // The purchase order has the same record type P as the purchase above, but its lines lie in
    // RSLD instead of SLD.
    document("PORD", "P0000002", "P", "RSLD", "P", 2, 30.0);
    document("PURR", "V0000001", "V", "SLD", "R", 2, 30.0);
    // The last entry is ADD2 and STATE of the seeded company joined by a blank. The cases that
    // fill the tables by hand write the joined text themselves.
    const QStringList company = {"Sree Traders", "12 Main Road", "Ernakulam Kerala"};
    // Name and amount alternate because the text is read row by row.
    const auto lines2 = QStringList{"Item 01", "10.00", "Item 02", "20.00"};
    // The daily register's rows under one counter, then its company row.
    const auto stageRegister = [](const std::vector<QStringList>& rows) {
        // TEMPREP is shared by many cases, and the rows of earlier ones are also under counter K1,
        // so they would print along with these.
        platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM TEMPREP"));
        int sr = 0;
        for (const QStringList& cols : rows) {
            Row r{{"COUNTERID", "K1"}, {"SRNO", ++sr}, {"Company", "Sree Traders"}, {"Add1", "12 Main Road"},
                  {"Add2", "Ernakulam Kerala"}, {"DatePeriod", "( 01/03/2026 To 05/03/2026 )"},
                  {"Account", "Date wise Computer Sale"}};
            // The cell at index 0 goes to Col1. A row shorter than the others leaves its later
            // columns unset: the register's "Total" row has three cells, so Col4 to Col6 hold
            // nothing.
            for (int i = 0; i < cols.size(); ++i) r.set(QStringLiteral("Col%1").arg(i + 1), cols[i]);
            platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"), r);
        }
        // Takes the number after the last line, 3 when two rows were staged, and has no Col
        // values.
        platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"), Row{{"COUNTERID", "K1"}, {"SRNO", ++sr}, {"Company", "Sree Traders"}});
    };
    // One staged line (its period, selection and cells), then the company row, under counter K1.
    const auto stageSale = [](const char* period, const char* account, const QStringList& cols) {
        platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM TEMPREP"));
        Row r{{"COUNTERID", "K1"}, {"SRNO", 1}, {"Company", "Sree Traders"}, {"Add1", "12 Main Road"},
              {"Add2", "Ernakulam Kerala"}, {"DatePeriod", period}};
        // An empty selection leaves Account unset instead of storing an empty text; the date wise
        // case prints that way.
        if (*account) r.set("Account", account);
        for (int i = 0; i < cols.size(); ++i) r.set(QStringLiteral("Col%1").arg(i + 1), cols[i]);
        platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"), r);
        platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"), Row{{"COUNTERID", "K1"}, {"SRNO", 2}, {"Company", "Sree Traders"}});
    };
    // The closures hold references to the fixture and to the two helpers above, which stay alive
    // through the loop below. The expected lists are built at once, but nothing is staged until
    // the loop calls a case.
    const Case cases[] = {
        {"SALE.RPT", [&] { modTime::StageSaleBill(conns(), QStringLiteral("S0000001"), 22); },
         company + QStringList{"SALE INVOICE", "Ravi Stores", "S0000001", "05/03/2026", "Joseph", "Anu", "9847000001",
                               "Item 01", "90000001", "250", "10.00", "Item 02", "Item 03", "30.00", "RETURN / REPLACEMENT NOTE",
                               "Taken Back", "5.00", "Cash : 1234.5", "1234.50", "One  Thousand Two  Hundred Thirty Four  Only",
                               "Sree Traders", "Page 1 of 1"}},
        {"BARCODE.RPT",
         [&] { QelLib::StageItemLabels(QStringLiteral("I1"), QStringLiteral("B1"), 250, 1, printing::labels::runFromStart("")); },
         QStringList{"90000001", "MRP 250.00", "Rate 200.00"}},
        {"SORD.RPT", [&] { QelLib::StageSaleOrder(conns(), QStringLiteral("SO000001")); },
         company + QStringList{"SALE ORDER", "SO000001"} + lines2 + QStringList{"30.00", "Thirty  Only"}},
        {"SALR.RPT", [&] { modTime::StageSaleReturn(conns(), QStringLiteral("R0000001")); },
         company + QStringList{"SALE RETURN / CREDIT NOTE", "R0000001"} + lines2 + QStringList{"30.00", "Thirty  Only"}},
        {"PERFORMA.RPT", [&] { modTime::StageProforma(conns(), QStringLiteral("Q0000001")); },
         company + QStringList{"PROFORMA INVOICE", "Q0000001"} + lines2 + QStringList{"30.00", "Thirty  Only"}},
        {"PPUR.RPT", [&] { modTime::StageProformaPurchase(conns(), QStringLiteral("Q0000002")); },
         company + QStringList{"PROFORMA PURCHASE", "Q0000002"} + lines2 + QStringList{"30.00", "Thirty  Only"}},
        {"PUR.RPT", [&] { modTime::StagePurchase(conns(), QStringLiteral("P0000001")); },
         company + QStringList{"PURCHASE INVOICE", "P0000001", "SB-9", "28/02/2026"} + lines2 + QStringList{"30.00", "Thirty  Only"}},
        {"PORD.RPT", [&] { modTime::StagePurchaseOrder(conns(), QStringLiteral("P0000002")); },
         company + QStringList{"PURCHASE ORDER", "P0000002"} + lines2 + QStringList{"30.00", "Thirty  Only"}},
        // The packing slip's staging: its header row (the slip number in QTERM3) and a line per packed row.
        {"PSLIP.RPT",
         [&] {
             // Both tables go together: a header left by an earlier case would print beside the
             // slip's own, and leftover lines would be listed as packed.
             platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM LOCALSALE"));
             platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM LOCALSLD"));
             // Columns of the bill's staging carry other things here: QPARA3 the airway bill,
             // ROUNDOFF the text 30X20X5, and QTERM4 the date as text.
             platform::insertRow(AccLib::gTempConn, QStringLiteral("LOCALSALE"),
                                 Row{{"COMPANY", "Sree Traders"}, {"ADD1", "12 Main Road"}, {"ADD2", "Ernakulam Kerala"},
                                     {"ACNAME", "Ravi Stores"}, {"CUSTADD3", "Kochi-"}, {"QTERM3", "7"}, {"QTERM4", "05/03/2026"},
                                     {"QPARA3", "AWB77"}, {"ROUNDOFF", "30X20X5"}, {"QPARA2", "2"}});
             // Rates and totals are staged as finished text, "10.00" and "20.00". LOTNO repeats
             // the slip number from the header.
             for (int i = 1; i <= 2; ++i)
                 platform::insertRow(AccLib::gTempConn, QStringLiteral("LOCALSLD"),
                                     Row{{"BILLNO", "S0000001"}, {"INAME", QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'))},
                                         {"QNTY", "1"}, {"RATE", QStringLiteral("%1.00").arg(10 * i)},
                                         {"TOTAL", QStringLiteral("%1.00").arg(10 * i)}, {"LOTNO", "7"}});
         },
         company + QStringList{"PACKING SLIP", "Slip No : 7", "Ravi Stores", "Airway Bill : AWB77", "30X20X5"} + lines2 +
             QStringList{"Lines : 2"}},
        {"PURR.RPT", [&] { modTime::StagePurchaseReturn(conns(), QStringLiteral("V0000001")); },
         company + QStringList{"PURCHASE RETURN", "V0000001", "INV-77", "01/03/2026"} + lines2 + QStringList{"30.00", "Thirty  Only"}},
        {"TRAN.RPT",
         [&] {
             // A transfer is given as lines alone, with no header row, so the number, date and
             // destination BR1 have to come from the lines. They are inserted last to first; the
             // expected totals are 1 + 1 = 2 pieces and 10 + 20 = 30.00.
             for (int i = 2; i >= 1; --i)
                 add("SLD", Row{{"BillNo", "Y0000001"}, {"Rec_Type", "Y"}, {"Sr", "Y"}, {"VDate", kDate}, {"Godown", "BR1"},
                                {"ICode", "I1"}, {"IName", QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'))},
                                {"BhNo", "B1"}, {"LotNo", "90000001"}, {"Qnty", 1.0}, {"Rate", 10.0 * i}, {"Total", 10.0 * i},
                                {"SrNo", i}});
             modTime::StageTransfer(conns(), documents::transferOut(), QStringLiteral("Y0000001"));
         },
         company + QStringList{"STOCK TRANSFER NOTE", "Stock outword to : BR1", "Y0000001", "05/03/2026"} + lines2 +
             QStringList{"Total Qty : 2", "Total Amount : 30.00"}},
        {"StockAdj.rpt",
         [&] {
             // The report table as the adjustment's print stages it: its lines in order, then the company row.
             const auto stage = [](int sr, const QStringList& cols) {
                 Row r{{"COUNTERID", "K1"}, {"SRNO", sr}, {"Company", "Sree Traders"}, {"Add1", "12 Main Road"},
                       {"Add2", "Ernakulam Kerala"}};
                 // An empty cell list marks the company row, which gets no period and no Col
                 // values.
                 if (!cols.isEmpty()) r.set("DatePeriod", "As On Date : 05/03/2026");
                 for (int i = 0; i < cols.size(); ++i) r.set(QStringLiteral("Col%1").arg(i + 1), cols[i]);
                 platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"), r);
             };
             stage(2, {"Rice", "W1", "B2", "4", "1.5", "40", "60", "2", "", "05/03/2026", "A00007"});
             stage(1, {"Soap", "C3", "B1", "10", "-2", "12.5", "-25", "1", "Damaged", "05/03/2026", "A00007"});
             stage(3, {});
         },
         company + QStringList{"STOCK ADJUSTMENT", "A00007", "05/03/2026", "Soap", "-2", "-25", "Damaged", "Rice", "60",
                               "Total 35.00"}},
        // The stock-in-hand and stock-report windows' rows, each counter's in staging order.
        {"StockInHand.rpt",
         [&] {
             const auto stage = [](const char* counter, int sr, const QStringList& cols) {
                 Row r{{"COUNTERID", counter}, {"SRNO", sr}, {"Company", "Sree Traders"}, {"Add1", "12 Main Road"},
                       {"Add2", "Ernakulam Kerala"}};
                 // As in the case above, the row without cells is the company row and stays
                 // without a period.
                 if (!cols.isEmpty()) r.set("DatePeriod", "As On Date : 05/03/2026");
                 for (int i = 0; i < cols.size(); ++i) r.set(QStringLiteral("Col%1").arg(i + 1), cols[i]);
                 platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"), r);
             };
             platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM TEMPREP"));  // the cases before
             // Inserted out of order again. The negative stock must lower the totals: -20.00 +
             // 1.00 = -19.00 in Col5 and -24.00 + 3.00 = -21.00 in Col6.
             stage("K1", 2, {"B2", "W1", "Rice", "-2", "-20.00", "-24.00"});
             stage("K1", 1, {"B1", "C3", "Soap", "3", "1.00", "3.00"});
             stage("K1", 3, {});
         },
         company + QStringList{"STOCK IN HAND", "As On Date : 05/03/2026", "Soap", "3", "1.00", "3.00", "Rice", "-2",
                               "-20.00", "-24.00", "Total :", "-19.00", "-21.00"}},
        {"StkRepDetai.rpt",
         [&] {
             const auto stage = [](int sr, const QStringList& cols) {
                 Row r{{"COUNTERID", "K1"}, {"SRNO", sr}, {"Company", "Sree Traders"}, {"Add1", "12 Main Road"},
                       {"Add2", "Ernakulam Kerala"}};
                 if (!cols.isEmpty()) r.set("DatePeriod", "( 01/03/2026 To 05/03/2026 )");
                 for (int i = 0; i < cols.size(); ++i) r.set(QStringLiteral("Col%1").arg(i + 1), cols[i]);
                 platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"), r);
             };
             platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM TEMPREP"));
             // One line in seven cells, then the company row, which closes the staging under the
             // next number.
             stage(1, {"C3", "Soap", "FMCG", "ACME", "5", "0", "12"});
             stage(2, {});
         },
         company + QStringList{"STOCK REPORT", "( 01/03/2026 To 05/03/2026 )", "C3", "Soap", "FMCG", "ACME", "5", "0", "12"}},
        // The item layout of the batch and style windows: the title in Col11, the filter in Account.
        {"ItemWiseExp.rpt",
         [&] {
             platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM TEMPREP"));
             Row r{{"COUNTERID", "K1"}, {"SRNO", 1}, {"Company", "Sree Traders"}, {"Add1", "12 Main Road"},
                   {"Add2", "Ernakulam Kerala"}, {"DatePeriod", "( 01/03/2026 To 31/03/2026 )"}, {"Account", "Product :So"}};
             // The eleventh cell lands in Col11, where this layout takes its title. It is staged
             // last but expected first on the page, right under the company heading.
             const QStringList cols{"C3", "Soap", "90000001", "B1", "Red", "XL", "5", "150.00", "01/01/2026", "15/03/2026",
                                    "Item wise Expiry Report"};
             for (int i = 0; i < cols.size(); ++i) r.set(QStringLiteral("Col%1").arg(i + 1), cols[i]);
             platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"), r);
             platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"),
                                 Row{{"COUNTERID", "K1"}, {"SRNO", 2}, {"Company", "Sree Traders"}});
         },
         company + QStringList{"Item wise Expiry Report", "( 01/03/2026 To 31/03/2026 )", "Product :So", "ICODE", "EXP",
                               "C3", "Soap", "90000001", "B1", "Red", "XL", "5", "150.00", "01/01/2026", "15/03/2026"}},
        {"ItemWiseSalepurBhno.rpt",
         [&] {
             platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM TEMPREP"));
             Row r{{"COUNTERID", "K1"}, {"SRNO", 1}, {"Company", "Sree Traders"}, {"Add1", "12 Main Road"},
                   {"Add2", "Ernakulam Kerala"}, {"DatePeriod", "( 01/03/2026 To 05/03/2026 )"}, {"Account", "Product :"}};
             // The two empty cells stand in for Col9 and Col10. Dropping them would move the title
             // from Col11 to Col9.
             const QStringList cols{"C3", "Soap", "B1", "90000001", "Red", "XL", "6", "300.00", "", "", "Item wise Stock"};
             for (int i = 0; i < cols.size(); ++i) r.set(QStringLiteral("Col%1").arg(i + 1), cols[i]);
             platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"), r);
             platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"),
                                 Row{{"COUNTERID", "K1"}, {"SRNO", 2}, {"Company", "Sree Traders"}});
         },
         company + QStringList{"Item wise Stock", "( 01/03/2026 To 05/03/2026 )", "Product :", "C3", "Soap", "B1",
                               "90000001", "Red", "XL", "6", "300.00"}},
        // The trading account: its rows, the report's name in Col6.
        {"Sale&Purchase.rpt",
         [&] {
             platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM TEMPREP"));
             // A row holds two pairs side by side, name and amount for the left half and the same
             // for the right. Gross Profit has nothing on the right, so its last two cells are
             // empty.
             const std::vector<QStringList> rows = {{"Opening Stock", "50.00", "Sale Values", "120.00"},
                                                    {"Gross Profit", "100.00", "", ""},
                                                    {"Total", "170.00", "Total", "170.00"}};
             int sr = 0;
             for (const QStringList& cols : rows) {
                 // The report's name is on each of the three rows. The loop below fills Col1 to
                 // Col4 and so does not touch Col6.
                 Row r{{"COUNTERID", "K1"}, {"SRNO", ++sr}, {"Company", "Sree Traders"}, {"Add1", "12 Main Road"},
                       {"Add2", "Ernakulam Kerala"}, {"DatePeriod", "( 01/03/2026 To 05/03/2026 )"},
                       {"Col6", "Purchase & Sale Report"}, {"Account", ""}};
                 for (int i = 0; i < cols.size(); ++i) r.set(QStringLiteral("Col%1").arg(i + 1), cols[i]);
                 platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"), r);
             }
             platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"),
                                 Row{{"COUNTERID", "K1"}, {"SRNO", ++sr}, {"Company", "Sree Traders"}});
         },
         company + QStringList{"Purchase & Sale Report", "( 01/03/2026 To 05/03/2026 )", "Opening Stock", "50.00", "Sale Values",
                               "120.00", "Gross Profit", "100.00", "Total", "170.00", "Total", "170.00"}},
        // The daily register's four layouts over its rows, titled by Account.
        {"DailyCompRep.rpt", [&] { stageRegister({{"A", "PC1", "150.00", "1.00", "-0.25", "150.50"}, {"", "Total", "150.00"}}); },
         company + QStringList{"Date wise Computer Sale", "( 01/03/2026 To 05/03/2026 )", "Series", "Bill Amount", "A", "PC1",
                               "150.00", "1.00", "-0.25", "150.50", "Total"}},
        {"BothDailyCompRep.rpt", [&] { stageRegister({{"P", "PURCHASE AMOUNT", "230.00"}, {"L", "SALE RETURN AMOUNT", "15.00"}}); },
         company + QStringList{"Date wise Computer Sale", "Particulars", "P", "PURCHASE AMOUNT", "230.00", "L", "SALE RETURN AMOUNT",
                               "15.00"}},
        {"BothDailyCompSerios.rpt", [&] { stageRegister({{"A", "PC1", "00001", "00002", "2", "", "150.50"}}); },
         company + QStringList{"Date wise Computer Sale", "Total Bills", "A", "PC1", "00001", "00002", "2", "150.50"}},
        {"Billwisesale_II.rpt",
         [&] {
             // Ten cells fill Col1 to Col10, the customer's number and name being the fourth and
             // fifth.
             stageRegister({{"A", "00001", "01-Mar-2026", "9800000001", "RAVI", "100.00", "5.00", "5.25", "100.25", "60.00"}});
         },
         company + QStringList{"Date wise Computer Sale", "Customer", "A", "00001", "01-Mar-2026", "9800000001", "RAVI", "100.00",
                               "5.00", "5.25", "100.25", "60.00"}},
        // The period sale reports' layouts, each over the rows of one of its screens.
        {"BillWiseSale.rpt",
         [&] { stageSale("( 01/03/2026 To 05/03/2026 )", "SMan :A1", {"S7", "05-Mar-2026", "Ravi", "100.00", "2.00", "5.00", "103.00"}); },
         company + QStringList{"SALES MEN WISE SALE", "( 01/03/2026 To 05/03/2026 )", "SMan :A1", "S7", "05-Mar-2026", "Ravi",
                               "100.00", "2.00", "5.00", "103.00", "Total 100.00 2.00 5.00 103.00"}},
        {"ITemBillwiseSale.rpt",
         [&] {
             // The seventh cell is the title for this layout. The customer, bill and date wise
             // cases around it stage no title, so theirs comes from elsewhere than the row.
             stageSale("( 01/03/2026 To 05/03/2026 )", "Sman :A1",
                       {"S7", "05-Mar-2026", "Soap", "2", "10.00", "20.00", "Item SMan wise Sale"});
         },
         company + QStringList{"Item SMan wise Sale", "( 01/03/2026 To 05/03/2026 )", "Sman :A1", "S7", "05-Mar-2026", "Soap", "2",
                               "10.00", "20.00"}},
        {"ItemWiseSale.rpt",
         [&] { stageSale("( 01/03/2026 To 05/03/2026 )", "Product :", {"C3", "Soap", "2", "10.00", "20.00", "", "Company wise Sale"}); },
         company + QStringList{"Company wise Sale", "( 01/03/2026 To 05/03/2026 )", "Product :", "C3", "Soap", "2", "10.00", "20.00",
                               "Total 20.00"}},
        {"CustBillwiseSale.rpt",
         [&] { stageSale("( 01/03/2026 To 05/03/2026 )", "Customer :Ravi", {"S7", "05-Mar-2026", "Ravi", "Cash", "103.00"}); },
         company + QStringList{"CUSTOMER WISE SALE", "( 01/03/2026 To 05/03/2026 )", "Customer :Ravi", "S7", "05-Mar-2026", "Ravi",
                               "Cash", "103.00", "Total 103.00"}},
        {"DateWiseSale.rpt", [&] { stageSale("( 01/03/2026 To 05/03/2026 )", "", {"05-Mar-2026", "103.00"}); },
         company + QStringList{"DATE WISE SALE", "( 01/03/2026 To 05/03/2026 )", "05-Mar-2026", "103.00", "Total 103.00"}},
    };
    // Collects the names of the cases run, for the comparison with the bundled list at the end.
    QStringList covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        covered << QLatin1String(c.report);
        // Has to run before the PDF is made, since toPdf prints the temporary tables as they
        // stand.
        c.stage();
        const QStringList pages = vt::pdfPages(toPdf(QLatin1String(c.report), QStringLiteral("Invoice")));
        // Stops the whole test on a wrong page count, because pages[0] below needs a page to
        // exist. The remaining cases and the coverage check are then not reached.
        ASSERT_EQ(pages.size(), 1);
        // pdftotext writes the widest gaps as it measures them; compare with single blanks.
        QString text = pages[0];
        // Only runs of blanks are shortened; line breaks stay.
        text.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
        QStringList shows;
        // The expected texts get the same treatment, as the amount in words is written with double
        // blanks: "Thirty  Only" becomes "Thirty Only". The loop takes a copy because replace()
        // changes the string in place and the case is const.
        for (QString s : c.shows) shows << s.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
        expectInOrder(text, shows);
        if (QLatin1String(c.report) != QLatin1String("BARCODE.RPT")) {  // a label sheet has no signature line
            EXPECT_TRUE(text.contains(QStringLiteral("For Sree Traders")));
        }
    }
    // Both lists are sorted because the cases follow no particular order. The comparison minds
    // letter case and repeats, so a new bundled layout without a case fails here, and so does a
    // case listed twice or spelled differently from the bundled name.
    covered.sort();
    QStringList bundled = printing::bundledReports();
    bundled.sort();
    EXPECT_EQ(bundled, covered) << "every bundled layout has its case";
}

// What the rows mean, printed as such: the company's PIN (kept in its FAX column) under "PIN",
// the bill's round-off at two decimals as its amounts are, and no "NILL" on a label: the size and
// colour of a batch that has none.
TEST_P(Reports, TheBillAndTheLabelsPrintWhatTheirColumnsHold) {
    VT_REQUIRE_PROGRAM("pdftotext");
    // SetUp leaves FAX empty, so the PIN is put in before the bill is staged.
    platform::execute(AccLib::gMasterConn, QStringLiteral("UPDATE MCOMP SET FAX = '682001'"));
    // The round-off is what 1235 - 1234.6 gives in binary floating point. Printed as stored it
    // would show a long tail of digits, which the check for "0.400000" below looks for.
    add("SALE", Row{{"BillNo", "S0000009"}, {"Sr", "S"}, {"VDate", kDate}, {"AcNo", "C001"}, {"AcName", "Ravi Stores"},
                    {"SAmt", 1234.6}, {"TaxAmt", 0.0}, {"Discount", 0.0}, {"BAmt", 1235.0}, {"RoundOff", 0.400000000000091},
                    {"CASHAMT", 1235.0}, {"CARDAMT", 0.0}, {"CHQAMT", 0.0}, {"CREDTAMT", 0.0}, {"RecAmt", 0.0}});
    modTime::StageSaleBill(conns(), QStringLiteral("S0000009"), 22);
    QString bill = vt::pdfPages(toPdf(QStringLiteral("SALE.RPT"), QStringLiteral("Invoice"))).join(QLatin1Char('\n'));
    bill.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
    expectInOrder(bill, {"PIN : 682001", "Cash : 1235", "Gross Amount", "1234.60", "Round Off", "0.40", "Bill Amount", "1235.00"});
    EXPECT_FALSE(bill.contains(QStringLiteral("Fax"))) << bill.toStdString();
    EXPECT_FALSE(bill.contains(QStringLiteral("0.400000"))) << bill.toStdString();
    // A tender row or the amount received of 0 is not printed: nothing was taken that way.
    for (const char* none : {"Card :", "Cheque :", "Credit :", "Received :"})
        EXPECT_FALSE(bill.contains(QLatin1String(none))) << none << " in:\n" << bill.toStdString();
    // Changing the stored bill does not change the copy already staged, hence the second staging
    // before the next print.
    platform::execute(AccLib::gConn, QStringLiteral("UPDATE SALE SET RecAmt = 1300 WHERE BillNo = 'S0000009'"));
    modTime::StageSaleBill(conns(), QStringLiteral("S0000009"), 22);
    bill = vt::pdfPages(toPdf(QStringLiteral("SALE.RPT"), QStringLiteral("Invoice"))).join(QLatin1Char('\n'));
    EXPECT_TRUE(bill.contains(QStringLiteral("Received : 1300"))) << bill.toStdString();

    // B2 has NILL in both columns and B3 has real values, so the test covers leaving the filler
    // out as well as still printing a true size and colour.
    add("BATCH", Row{{"ICode", "I1"}, {"BhNo", "B2"}, {"Mrp", 99.0}, {"LotNo", "90000002"}, {"SRate", 90.0}, {"SSize", "NILL"},
                     {"Colour", "NILL"}});
    add("BATCH", Row{{"ICode", "I1"}, {"BhNo", "B3"}, {"Mrp", 99.0}, {"LotNo", "90000003"}, {"SRate", 90.0}, {"SSize", "XL"},
                     {"Colour", "Red"}});
    // The lot number is asked for in both cases: without it, an empty label sheet would pass the
    // check that NILL is absent.
    const std::pair<const char*, QStringList> cases[] = {{"B2", {"90000002"}}, {"B3", {"90000003", "Size XL", "Red"}}};
    for (const auto& [batch, shows] : cases) {
        SCOPED_TRACE(batch);
        // 99 is the MRP both batches were given above.
        QelLib::StageItemLabels(QStringLiteral("I1"), QLatin1String(batch), 99, 1, printing::labels::runFromStart(""));
        const QString labels = vt::pdfPages(toPdf(QStringLiteral("BARCODE.RPT"), QStringLiteral("Bar Code Printing"))).join(QLatin1Char('\n'));
        EXPECT_FALSE(labels.contains(QStringLiteral("NILL"))) << labels.toStdString();
        for (const QString& shown : shows) EXPECT_TRUE(labels.contains(shown)) << shown.toStdString() << " in:\n" << labels.toStdString();
    }
}

// The round-off a bill prints is the one its amount took: the stored round-off is the distance
// to the whole rupee whether or not the bill was rounded, so a bill amount with paise prints
// 0.00 and its figures add up; a rounded one prints the stored round-off. The words are those of
// the whole rupees (a half to the even rupee), as the amount in words spells no paise.
TEST_P(Reports, TheRoundOffPrintedIsTheOneTheBillAmountTook) {
    VT_REQUIRE_PROGRAM("pdftotext");
    // The first five members describe the stored header, the last three what the paper must show.
    // The round-off is compared as a whole line, the amount and words by their place in the text.
    struct Case {
        const char* report;
        const char* header;
        const char* number;
        double sAmt, taxAmt, bAmt, roundOff;
        const char* roundOffLine;
        const char* billAmount;
        const char* words;
    };
    // The cases come in pairs with the same stored round-off. 222.00 + 11.10 = 233.10: a bill
    // amount of 233.10 took no rounding and prints 0.00, while 233.00 took -0.10. Likewise 210.00
    // + 10.50 = 220.50 prints 0.00, and 220.00 prints -0.50. The words for 220.50 say Twenty, the
    // half going to the even rupee.
    const Case cases[] = {
        {"SALE.RPT", "SALE", "S0000005", 222.00, 11.10, 233.10, -0.1, "Round Off 0.00", "233.10", "Two Hundred Thirty Three Only"},
        {"SALE.RPT", "SALE", "S0000006", 222.00, 11.10, 233.00, -0.1, "Round Off -0.10", "233.00", "Two Hundred Thirty Three Only"},
        {"SORD.RPT", "SORD", "SO000007", 210.00, 10.50, 220.50, -0.5, "Round Off 0.00", "220.50", "Two Hundred Twenty Only"},
        {"SORD.RPT", "SORD", "SO000008", 210.00, 10.50, 220.00, -0.5, "Round Off -0.50", "220.00", "Two Hundred Twenty Only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // No lines are stored, as only the figures below them are looked at here.
        add(c.header, Row{{"BillNo", QLatin1String(c.number)}, {"Sr", "S"}, {"VDate", kDate}, {"AcNo", "C001"},
                          {"AcName", "Ravi Stores"}, {"SAmt", c.sAmt}, {"TaxAmt", c.taxAmt}, {"Discount", 0.0},
                          {"BAmt", c.bAmt}, {"RoundOff", AccLib::PlainNumber(c.roundOff)}, {"AddAmt", 0.0}, {"RecAmt", 0.0}});
        // The header table decides which staging runs. The names are wrapped before comparing,
        // since two plain char pointers would be compared by address.
        if (QLatin1String(c.header) == QLatin1String("SALE")) modTime::StageSaleBill(conns(), QLatin1String(c.number), 22);
        else QelLib::StageSaleOrder(conns(), QLatin1String(c.number));
        QString text = vt::pdfPages(toPdf(QLatin1String(c.report), QStringLiteral("Invoice"))).join(QLatin1Char('\n'));
        text.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
        // Stays empty if no line mentions the round-off, and the comparison below then fails.
        QString roundOffLine;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("Round Off"))) roundOffLine = line.trimmed();
        // Compared in full, so extra digits or a missing minus sign are caught, which a plain
        // search for the number would let through.
        EXPECT_EQ(roundOffLine, QLatin1String(c.roundOffLine)) << text.toStdString();
        // The amounts are formatted to two decimals as the paper shows them, 11.1 becoming
        // "11.10".
        expectInOrder(text, {"Gross Amount", QStringLiteral("%1").arg(c.sAmt, 0, 'f', 2), "Tax",
                             QStringLiteral("%1").arg(c.taxAmt, 0, 'f', 2), "Round Off", "Bill Amount",
                             QLatin1String(c.billAmount), QLatin1String(c.words)});
    }
}

// A long bill: its lines in line-number order across the page break, the page header on every
// page, the totals and words on the last.
TEST_P(Reports, ALongBillAcrossPages) {
    VT_REQUIRE_PROGRAM("pdftotext");
    VT_REQUIRE_PROGRAM("pdfinfo");
    // 45 lines of 10, 20 and so on up to 450 add up to 10350, the amount given to the header.
    document("SALE", "S0000005", "S", "SLD", "S", 45, 10350.0);
    modTime::StageSaleBill(conns(), QStringLiteral("S0000005"), 22);
    // Asks for the layout in lower case and names the bill as the selection, so both are exercised
    // on the long bill.
    const QString file = toPdf(QStringLiteral("sale.rpt"), QStringLiteral("Sale Invoice"), QStringLiteral("S0000005"));
    const int count = vt::pdfPageCount(file);
    // With a single page there would be no break to test, so the test stops here.
    ASSERT_GE(count, 2);
    const QStringList pages = vt::pdfPages(file);
    QString all;
    for (int p = 0; p < count; ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("SALE INVOICE")) && pages[p].contains(QStringLiteral("S0000005")));
        // p counts from 0 and the printed page number from 1.
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(count)));
        // The pages are joined so that the order of the lines is checked over the break and not
        // just within a page.
        all += pages[p];
    }
    QStringList items;
    for (int i = 1; i <= 45; ++i) items << QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'));
    expectInOrder(all, items);
    // 10350 in words starts with these two, and the words must wait for the last page.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Ten  Thousand")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("10350.00")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Only")));
    // The selection: another number prints neither header nor lines.
    const QString other = vt::pdfPages(toPdf(QStringLiteral("SALE.RPT"), QStringLiteral("Sale Invoice"), QStringLiteral("S0000006")))
                              .join(QString());
    // The rows of S0000005 are still staged at this point, so their absence shows that the
    // selection filters the header as well as the lines.
    EXPECT_FALSE(other.contains(QStringLiteral("Item 01")));
    EXPECT_FALSE(other.contains(QStringLiteral("Ravi Stores")));
}

// The report forms' rows lie in the company database (on the server in server mode): the report
// reads the connection it is given.
TEST_P(Reports, AReportOverTheCompanyData) {
    VT_REQUIRE_PROGRAM("pdftotext");
    for (const auto& [c1, c2] : {std::pair{"Soap", "12"}, std::pair{"Rice", "7.5"}})
        add("TEMPREP", Row{{"Company", "Sree Traders"}, {"DatePeriod", "As On Date : 05/03/2026"}, {"Col1", c1}, {"Col2", c2}});
    // Has no Col1, so the layout's "skip" rule below leaves it out of the table.
    add("TEMPREP", Row{{"Company", "Sree Traders"}});
    QDir(folder()).mkdir(QStringLiteral("Report"));
    // The file has the .rpt ending but holds a layout in this program's JSON. It writes the table
    // as TempRep and the columns in capitals, unlike the insert above. The quantities are stored
    // as text and still formatted and added up: 12.000 and 7.500 give 19.500.
    vt::writeFile(QDir(folder()).filePath(QStringLiteral("Report/Stock.rpt")), R"({
      "data": {"header": {"table": "TempRep"}, "detail": {"table": "TempRep"}},
      "pageHeader": {"height": 10, "items": [{"text": "{COMPANY} {DATEPERIOD}", "x": 0, "y": 0}]},
      "table": {"columns": [{"title": "Item", "column": "COL1", "width": 50},
                            {"title": "Qty", "column": "COL2", "width": 20, "align": "right", "format": "#0.000"}]},
      "rows": [{"when": {"empty": ["COL1"]}, "as": "skip"}],
      "summary": {"height": 6, "items": [{"text": "Total {sum:COL2:#0.000}", "x": 0, "y": 0}]}
    })");
    printing::ReportJob job;
    // Differs in letter case from Stock.rpt on disk and must still find it.
    job.report = QStringLiteral("stock.RPT");
    job.place = printing::ReportPlace::ReportFolder;
    // The one job in these tests that reads the company database instead of the temporary one.
    job.data = &AccLib::gConn;
    job.title = QStringLiteral("Sale Invoice");
    job.output = platform::ReportOutput::Pdf;
    job.pdfFile = QDir(folder()).filePath(QStringLiteral("stock.pdf"));
    printing::PrintReport(job);
    const QString text = vt::pdfPages(job.pdfFile).join(QString());
    expectInOrder(text, {"Sree Traders As On Date : 05/03/2026", "Soap", "12.000", "Rice", "7.500", "Total 19.500"});
}

// The preview: a maximised modeless window per report, titled as asked, showing the rows as they
// were when it opened; its PDF export writes them.
TEST_P(Reports, PreviewWindows) {
    VT_REQUIRE_PROGRAM("pdftotext");
    // The two bills differ in number and in length, so it can be told later which of them a window
    // is showing.
    document("SALE", "S0000001", "S", "SLD", "S", 2, 30.0);
    document("SALE", "S0000002", "S", "SLD", "S", 1, 99.0);
    modTime::StageSaleBill(conns(), QStringLiteral("S0000001"), 22);
    // Neither an output nor a PDF file is set, and the job left that way opens a preview, whose
    // window PrintReport returns.
    printing::ReportJob job;
    job.report = QStringLiteral("SALE.RPT");
    job.data = &AccLib::gTempConn;
    job.title = QStringLiteral("Sale Invoice");
    QWidget* first = printing::PrintReport(job);
    ASSERT_NE(first, nullptr);
    // Replaces the staged bill while the first window is still open; that window must keep the one
    // it was opened with.
    modTime::StageSaleBill(conns(), QStringLiteral("S0000002"), 22);
    QWidget* second = printing::PrintReport(job);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "one window per report";
    for (QWidget* w : {first, second}) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Sale Invoice"));
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_FALSE(w->isModal());
        auto* pages = w->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        // The preview lays out its pages while events are processed, so the count is waited for,
        // up to 30 seconds, with the event loop running.
        EXPECT_TRUE(QTest::qWaitFor([pages] { return pages->pageCount() > 0; }, 30000));
        EXPECT_EQ(pages->pageCount(), 1);
    }
    auto* exportPdf = first->findChild<QAction*>(QStringLiteral("actExportPdf"));
    ASSERT_NE(exportPdf, nullptr);
    const QString file = QDir(folder()).filePath(QStringLiteral("first.pdf"));
    // The export asks for a file name, so the answer has to be in place before the action is
    // triggered.
    dialogs.answerText(file);
    exportPdf->trigger();
    const QString text = vt::pdfPages(file).join(QString());
    EXPECT_TRUE(text.contains(QStringLiteral("S0000001")));
    // The second bill has a single line, so Item 02 can only have come from the first.
    EXPECT_TRUE(text.contains(QStringLiteral("Item 02")));
    EXPECT_FALSE(text.contains(QStringLiteral("S0000002"))) << "the next staging does not reach an open preview";
}

// Report names: letter case, an installation's own layout before the bundled one, a file of
// another engine under a bundled name, the "Report" folder, and the names that are refused.
TEST_P(Reports, ReportNames) {
    const QString f = folder();
    QDir(f).mkpath(QStringLiteral("Layouts"));
    QDir(f).mkpath(QStringLiteral("Report"));
    // About the least that parses as a layout: a detail table and one column.
    const QByteArray own = R"({"data": {"detail": {"table": "LocalSld"}}, "table": {"columns": [{"column": "INAME"}]}})";
    vt::writeFile(QDir(f).filePath(QStringLiteral("Layouts/MyBill.json")), own);
    // The same 16 bytes are written under two names. Pur.rpt has a bundled layout to fall back on
    // and must be passed over; Old.rpt has none and must be refused with a message.
    vt::writeFile(QDir(f).filePath(QStringLiteral("Pur.rpt")), QByteArray("\xd0\xcf\x11\xe0 engine file", 16));
    // A layout of this name is bundled too; the one in the Report folder has to win.
    vt::writeFile(QDir(f).filePath(QStringLiteral("Report/StockInHand.rpt")), own);
    vt::writeFile(QDir(f).filePath(QStringLiteral("Old.rpt")), QByteArray("\xd0\xcf\x11\xe0 engine file", 16));
    using P = printing::ReportPlace;
    // A row expects either an origin or a message. The origin is compared by its ending, as the
    // folder in front of it differs from run to run.
    struct Case {
        const char* name;
        P place;
        const char* origin;  // ends with; empty: refused
        const char* says;
    };
    // Backslashes count as separators and letter case is ignored, yet the origin shows the file's
    // own spelling: "layouts\mybill.JSON" resolves to /Layouts/MyBill.json. "Report\Sale.RPT" has
    // no file in that folder and ends at the bundled layout. Absolute paths and ".." are refused
    // in both the Windows and the Unix spelling.
    const Case cases[] = {
        {"sale.rpt", P::ProgramFolder, ":/layouts/SALE.RPT.json", ""},
        {"Report\\Sale.RPT", P::ProgramFolder, ":/layouts/SALE.RPT.json", ""},
        {"layouts\\mybill.JSON", P::ProgramFolder, "/Layouts/MyBill.json", ""},
        {"PUR.RPT", P::ProgramFolder, ":/layouts/PUR.RPT.json", ""},
        {"stockinhand.RPT", P::ReportFolder, "/Report/StockInHand.rpt", ""},
        {"NoSuch.rpt", P::ProgramFolder, "", "Report \"NoSuch.rpt\": there is no layout of that name"},
        {"old.RPT", P::ProgramFolder, "", "Report \"old.RPT\": the file is not a page layout of this program"},
        {"  ", P::ProgramFolder, "", "no report file is named"},
        {"/etc/passwd", P::ProgramFolder, "", "not by an absolute path"},
        {"C:\\Qel\\SALE.RPT", P::ProgramFolder, "", "not by an absolute path"},
        {"..\\SALE.RPT", P::ProgramFolder, "", "\"..\""},
        {"Report/../../SALE.RPT", P::ReportFolder, "", "\"..\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const auto r = printing::resolveReportLayout(f, QLatin1String(c.name), c.place);
            // endsWith() is true for an empty ending, so the origin is first checked to be
            // non-empty; otherwise a name that should have been refused would pass when it
            // resolved.
            EXPECT_TRUE(*c.origin && r.origin.endsWith(QLatin1String(c.origin))) << r.origin.toStdString();
            // Finding a layout is not enough, its text must also be readable as one.
            EXPECT_NO_THROW(platform::parseReportLayout(r.json, QLatin1String(c.name)));
        } catch (const platform::ReportError& e) {
            // Reached when the name was refused, which is right only for rows without an origin.
            EXPECT_FALSE(*c.origin) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.says))) << e.what();
        }
    }
    // An installation's layout that is ours but broken is reported, not passed over.
    vt::writeFile(QDir(f).filePath(QStringLiteral("SALE.RPT")), "{ \"data\": ");
    printing::ReportJob job;
    job.report = QStringLiteral("SALE.RPT");
    job.data = &AccLib::gTempConn;
    job.output = platform::ReportOutput::Pdf;
    job.pdfFile = QDir(f).filePath(QStringLiteral("x.pdf"));
    try {
        printing::PrintReport(job);
        // Reached only if no error was thrown. An exception of another type is not caught here and
        // fails the test as well.
        ADD_FAILURE() << "a broken layout printed";
    } catch (const platform::ReportError& e) {
        // Just the beginning is compared; what follows is the detail of the reading error.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Report \"SALE.RPT\": the layout cannot be read"))) << e.what();
    }
}

// A page printer that is not there is reported before anything is sent.
TEST_P(Reports, APrinterThatIsNotThere) {
    // This test stores no such bill; the missing printer is expected to be reported all the same.
    modTime::StageSaleBill(conns(), QStringLiteral("S0000001"), 22);
    printing::ReportJob job;
    job.report = QStringLiteral("SALE.RPT");
    job.data = &AccLib::gTempConn;
    job.title = QStringLiteral("Sale Invoice");
    job.output = platform::ReportOutput::Printer;
    job.printer = QStringLiteral("NoSuchQueue");
    try {
        printing::PrintReport(job);
        ADD_FAILURE() << "printed";
    } catch (const platform::ReportError& e) {
        // The whole message is compared. It names the printer and not the report, unlike the
        // layout errors above.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("The printer \"NoSuchQueue\" is not available"));
    }
}

// TEST_P only defines the tests; none of them runs until the suite is instantiated, which happens
// here with the database engine as the parameter.
VT_BOTH_ENGINES(Reports);

}  // namespace

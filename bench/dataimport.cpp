// Data import at counter scale: a company of 100,000 products, 1,000,000 batches and 1,000,000
// stored lines takes over 10,000 products (with their categories and makers) from another
// company's database and 10,000 item rows from an .xlsx; the first page of a 100,000-product
// source list; a 10,000-row .xlsx listed. Each import beside the raw engine running the same
// statements (the source's reads on the source, the writes on the company). With a PostgreSQL
// test server configured each case runs on the server too (server:1).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "company.h"
#include "core/globals.h"
#include "core/companydefaults.h"
#include "import/billimport.h"
#include "import/importsource.h"
#include "import/masterimport.h"
#include "main.h"
#include "platform/statementrecord.h"
#include "platform/xlsx.h"
#include "raw.h"

namespace {

using dataimport::Kind;
using dataimport::ListRow;

// Both fillCompany and fillBillSource pass this through the same benchSize call. The two must
// agree, since the bill lines pick their items modulo that count.
constexpr int kProducts = 100000;
// One count sizes the source's products, the ticked list and the workbook, and importProducts and
// importSheetItems compare it with what was written. Item codes pad it to five digits, so it has
// to stay within 100,000 for the codes to keep one width.
const int kImported = vt::benchSize(10000, 200);

bool pg(const platform::Connection& c) { return c.engine() == platform::Engine::PostgreSQL; }

// The company: products P000000.., ten batches each, a million sale lines over them, and the
// categories and makers the products name.
void fillCompany(platform::Connection& c) {
    // fillBillSource repeats this expression to choose item codes that exist here, so a change to
    // either must be made in both.
    const int products = vt::benchSize(kProducts, 1000);
    // Exactly ten batches a product makes i / products run from 0 to 9, so every product owns B0
    // to B9. The bill source counts on those names when it puts lines on the company's own
    // batches.
    const int batches = products * 10;
    platform::Transaction tx(c);
    if (pg(c)) {
        // generate_series includes its upper end, hence products - 1. Row 123 becomes P000123,
        // ITEM 000123, GROUP23 and MAKER123. The limit is a bound value and arg() is not used, so
        // the % signs in the tax codes stay plain text.
        platform::execute(c, QStringLiteral(
            "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, Packing, STax, PTax, SRate, PRate, OpQty, CurQty, IType) "
            "SELECT 'P' || lpad(i::text, 6, '0'), 'ITEM ' || lpad(i::text, 6, '0'), 'GROUP' || (i % 50), 'MAKER' || (i % 200), "
            "'PCS', 'S5%', 'P5%', 10, 8, 0, 0, '0' FROM generate_series(0, ?) AS i"), {products - 1});
        // The remainder picks the product and the quotient the batch: with 100,000 products, i =
        // 100123 gives P000123, batch B1 and lot 90100123. The lot carries i itself, so no two
        // batches share one. Values are bound in the order the question marks stand in the text,
        // here with the row limit last.
        platform::execute(c, QStringLiteral(
            "INSERT INTO BATCH (ICode, Bhno, LotNo, SRate, OpQty, CurQty) SELECT 'P' || lpad((i % ?)::text, 6, '0'), "
            "'B' || (i / ?), '9' || lpad(i::text, 7, '0'), 10, 5, 4 FROM generate_series(0, ?) AS i"),
            {products, products, batches - 1});
        platform::execute(c, QStringLiteral(
            "INSERT INTO SLD (BillNo, VDate, ICode, BhNo, Rec_Type, Qnty, Rate, Total, Sr) SELECT 'X' || lpad((i / 10)::text, 7, '0'), "
            "DATE '2026-01-01' + (i % 300), 'P' || lpad((i % ?)::text, 6, '0'), 'B' || ((i / ?) % 10), 'S', 1, 10, 10, 'X' "
            "FROM generate_series(0, ?) AS i"), {products, products, batches - 1});
        // Fifty rows, GROUP0 to GROUP49, cover every value of i % 50 that the products use; the
        // 200 makers below do the same for i % 200.
        platform::execute(c, QStringLiteral("INSERT INTO IGROUP (GName, GCode) SELECT 'GROUP' || i, 'G' || i FROM generate_series(0, 49) AS i"));
        platform::execute(c, QStringLiteral("INSERT INTO COMPANY (CompName, COMPCODE) SELECT 'MAKER' || i, 'M' || i FROM generate_series(0, 199) AS i"));
    } else {
        // SQLite counts with a recursive query. A row adds its successor only while i is below the
        // limit, so the last number equals the limit: 999 yields 0 to 999, a thousand rows.
        platform::execute(c, QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, Packing, STax, PTax, SRate, PRate, OpQty, CurQty, IType) "
            "SELECT printf('P%06d', i), printf('ITEM %06d', i), 'GROUP' || (i % 50), 'MAKER' || (i % 200), 'PCS', 'S5%', 'P5%', "
            "10, 8, 0, 0, '0' FROM n"), {products - 1});
        // Same rows as the server's insert, but the row limit now stands first in the text, so
        // batches - 1 leads the bound values. Keeping the server's order here would swap the limit
        // with a divisor.
        platform::execute(c, QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO BATCH (ICode, Bhno, LotNo, SRate, OpQty, CurQty) "
            "SELECT printf('P%06d', i % ?), 'B' || (i / ?), printf('9%07d', i), 10, 5, 4 FROM n"), {batches - 1, products, products});
        // The day offset is built as a date modifier: i = 301 gives '+1 days', which is
        // 2026-01-02, the same day the server's date arithmetic reaches.
        platform::execute(c, QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO SLD (BillNo, VDate, ICode, BhNo, Rec_Type, Qnty, Rate, Total, Sr) "
            "SELECT printf('X%07d', i / 10), date('2026-01-01', '+' || (i % 300) || ' days'), printf('P%06d', i % ?), "
            "'B' || ((i / ?) % 10), 'S', 1, 10, 10, 'X' FROM n"), {batches - 1, products, products});
        platform::execute(c, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                                            "INSERT INTO IGROUP (GName, GCode) SELECT 'GROUP' || i, 'G' || i FROM n"));
        platform::execute(c, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
                                            "INSERT INTO COMPANY (CompName, COMPCODE) SELECT 'MAKER' || i, 'M' || i FROM n"));
    }
    // A Transaction left without commit rolls back, so a fill that throws halfway keeps none of
    // its rows.
    tx.commit();
}

// The other company: the products to take over (N00000..), in 50 new categories and 50 new
// makers of their own.
void fillSource(platform::Connection& c) {
    // All three tables go in under one transaction, so products never stand without the categories
    // and makers they name.
    platform::Transaction tx(c);
    if (pg(c)) {
        // The N prefix matters twice: sourceProducts rebuilds the same codes in C++ to tick them,
        // and forget finds the imported copies in the company by it. Row 7 is N00007, NEW ITEM 7,
        // in NEWGROUP7 and of NEWMAKER7.
        platform::execute(c, QStringLiteral(
            "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, Packing, STax, PTax, MinQty, MaxQty, BoxSize, OpQty, SRate, "
            "PRate, CurQty, IType) SELECT 'N' || lpad(i::text, 5, '0'), 'NEW ITEM ' || i, 'NEWGROUP' || (i % 50), "
            "'NEWMAKER' || (i % 50), 'PCS', 'S5%', 'P5%', 0, 0, 1, 0, 12.5, 10, 0, '0' FROM generate_series(0, ?) AS i"),
            {kImported - 1});
        // Names starting with NEW cannot clash with the company's GROUP and MAKER names, and
        // forget deletes categories and makers by that beginning.
        platform::execute(c, QStringLiteral("INSERT INTO IGROUP (GName, GCode) SELECT 'NEWGROUP' || i, 'NG' || i FROM generate_series(0, 49) AS i"));
        platform::execute(c, QStringLiteral("INSERT INTO COMPANY (CompName, COMPCODE, Margen) SELECT 'NEWMAKER' || i, 'NM' || i, '5' "
                                            "FROM generate_series(0, 49) AS i"));
    } else {
        // Must produce the same codes, names and prices as the server's insert above, because one
        // ticked list and one cleanup serve both engines.
        platform::execute(c, QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, Packing, STax, PTax, MinQty, MaxQty, BoxSize, OpQty, SRate, "
            "PRate, CurQty, IType) SELECT printf('N%05d', i), 'NEW ITEM ' || i, 'NEWGROUP' || (i % 50), 'NEWMAKER' || (i % 50), "
            "'PCS', 'S5%', 'P5%', 0, 0, 1, 0, 12.5, 10, 0, '0' FROM n"), {kImported - 1});
        platform::execute(c, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                                            "INSERT INTO IGROUP (GName, GCode) SELECT 'NEWGROUP' || i, 'NG' || i FROM n"));
        platform::execute(c, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                                            "INSERT INTO COMPANY (CompName, COMPCODE, Margen) SELECT 'NEWMAKER' || i, 'NM' || i, '5' FROM n"));
    }
    tx.commit();
}

// The scale of 0 is only part of the cache key here; the size comes from benchSize inside the
// fill. The connection is made once and shared by all cases of an engine, so whatever a case
// writes stays until forget or forgetBills removes it. Null without a test server.
platform::Connection* company(bool server) { return vt::benchCompany(QStringLiteral("importtarget"), 0, server, fillCompany); }
// A company of its own name, so reading the source and writing the target never meet on one
// connection.
platform::Connection* source(bool server) { return vt::benchCompany(QStringLiteral("importsource"), 0, server, fillSource); }

// What an import run wrote, taken away again between runs.
void forget(platform::Connection& c) {
    // The deletes are committed together, and the import cases call this while the timer is paused
    // or before their loop starts.
    platform::Transaction tx(c);
    // Codes are matched by half-open ranges: from 'N' up to but not including 'O' takes every code
    // starting with N. N codes come from the database import and X codes from the workbook, while
    // the company's own products start with P and stay.
    for (const char* sql : {"DELETE FROM PRODUCT WHERE ICode >= 'N' AND ICode < 'O'", "DELETE FROM PRODUCT WHERE ICode >= 'X' AND ICode < 'Y'",
                            "DELETE FROM PRODUCT_BR WHERE ICODE >= 'X' AND ICODE < 'Y'", "DELETE FROM IGROUP WHERE GName LIKE 'NEW%'",
                            "DELETE FROM COMPANY WHERE CompName LIKE 'NEW%'"})
        platform::execute(c, QString::fromLatin1(sql));
    tx.commit();
}

// The list rows of the products to take over, every one ticked.
struct Ticked {
    // The two vectors run in step: ticks[i] belongs to rows[i], so anything added to one must be
    // added to the other.
    std::vector<ListRow> rows;
    std::vector<bool> ticks;
};
// Built on first use and then shared by reference, so the timed import does not pay for it after
// the first call.
const Ticked& sourceProducts() {
    static const Ticked t = [] {
        Ticked out;
        for (int i = 0; i < kImported; ++i) {
            ListRow r;
            // Five digits padded with zeros, matching the SQL of fillSource: i = 42 gives N00042.
            // A different width here would name products the source does not hold.
            r.key = QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'));
            out.rows.push_back(r);
            out.ticks.push_back(true);
        }
        return out;
    }();
    return t;
}

// Timed and recorded runs both go through this function, so the raw engine replays the very work
// that is measured.
void importProducts(platform::Connection& target, platform::Connection& from) {
    const Ticked& t = sourceProducts();
    const dataimport::ImportResult r = dataimport::importProducts(target, from, {t.rows, t.ticks}, {});
    // Without this check an import that skipped rows would pass for a fast one. It also means the
    // target has to be cleared before each call.
    if (r.written != kImported) throw std::runtime_error("the products were not imported");
}

// 10,000 products from another company's database (target under 10 s; within 1.5x of the raw
// embedded engine, 2x of the raw server).
void BM_ImportProductsFromDatabase(benchmark::State& state) {
    // The first request for either company builds and fills it, which is why both are fetched
    // before the timed loop.
    platform::Connection* c = company(state.range(0) == 1);
    platform::Connection* s = source(state.range(0) == 1);
    if (!c || !s) return state.SkipWithError("no PostgreSQL test server");
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing comes before the import rather than after it, so rows left by an earlier case
        // are covered too. The last iteration's rows stay in the company until the next importing
        // case clears them.
        forget(*c);
        state.ResumeTiming();
        importProducts(*c, *s);
    }
    state.SetLabel(QStringLiteral("%1 products").arg(kImported).toStdString());
}
// A fixed three iterations bounds the run, since each one also pays for an untimed cleanup.
BENCHMARK(BM_ImportProductsFromDatabase)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportProductsFromDatabaseRawEngine(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    platform::Connection* s = source(state.range(0) == 1);
    if (!c || !s) return state.SkipWithError("no PostgreSQL test server");
    // The recording has to start from a company without the imported rows, or the statements
    // captured would not be those of a first import.
    forget(*c);
    // The pair follows the argument order: what ran on the company comes first, what ran on the
    // source second. So `writes` holds everything run on the company, including any queries the
    // import made there. The recorded run is rolled back and leaves the company as forget left it.
    const auto [writes, reads] = vt::recordOnBoth(*c, *s, [&] { importProducts(*c, *s); });
    rawdb::Replay target(c->settings()), from(s->settings());
    for (auto _ : state) {
        state.PauseTiming();
        // Recorded savepoints were turned into real transactions, so each replay commits its rows
        // and they must be deleted before the next one.
        forget(*c);
        state.ResumeTiming();
        // The replay is not interleaved as the import may be: all the source's statements run
        // first, then all the company's.
        from.run(reads);
        target.run(writes);
    }
    state.SetLabel(QStringLiteral("%1 + %2 statements").arg(reads.size()).arg(writes.size()).toStdString());
}
BENCHMARK(BM_ImportProductsFromDatabaseRawEngine)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first page of a 100,000-product source list (target under 200 ms); the raw side reads every
// value of the rows it steps, as the list shows them.
void BM_SourceListFirstPage(benchmark::State& state) {
    // The import target stands in as the source list here, because it is the one with the full
    // product count; the source company holds only kImported products.
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    size_t shown = 0;
    for (auto _ : state) {
        // The pager is made anew inside the loop. Kept outside, it would move on with each
        // iteration and later ones would time further pages instead of the first.
        dataimport::SourceListPages pages(*c, Kind::Products);
        benchmark::DoNotOptimize(shown = std::size_t(pages.nextRows(400).rowCount()));
    }
    state.SetLabel(QStringLiteral("%1 rows").arg(shown).toStdString());
}
BENCHMARK(BM_SourceListFirstPage)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SourceListFirstPageRawEngine(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    // The closing `true` asks for every value to be read, and the empty argument before it means
    // nothing has to be undone between iterations, as listing writes no rows.
    rawdb::replayReport(state, c, [](platform::Connection& c) { dataimport::SourceListPages(c, Kind::Products).next(400); },
                        "first page", {}, true);
}
BENCHMARK(BM_SourceListFirstPageRawEngine)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A workbook of 10,000 item rows, as a shop's product list comes.
const QString& itemsWorkbook() {
    // Static because the temporary folder is deleted with its object, and the path handed out has
    // to stay valid for every later case.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = QDir(dir.path()).filePath(QStringLiteral("items.xlsx"));
        platform::XlsxWorkbook book(p);
        // Eleven headings, matching the bound of the loop below. The rows fill the first ten
        // columns and leave Weight empty.
        const char* heads[] = {"ICode", "IName", "Category", "Company", "Unit", "STax", "PTax", "Sale Rate", "Pur Rate", "Barcode", "Weight"};
        for (int c = 0; c < 11; ++c) book.setCell(1, c + 1, QString::fromLatin1(heads[c]));
        for (int i = 0; i < kImported; ++i) {
            // Rows and columns count from 1 and row 1 holds the headings, so item 0 lands on row
            // 2.
            const int row = i + 2;
            // X codes keep the sheet's items apart from the company's P codes and the database
            // import's N codes, and forget removes them by that letter.
            book.setCell(row, 1, QStringLiteral("X%1").arg(i, 5, 10, QLatin1Char('0')));
            book.setCell(row, 2, QStringLiteral("sheet item %1").arg(i));
            book.setCell(row, 3, QStringLiteral("newgroup%1").arg(i % 50));
            book.setCell(row, 4, QStringLiteral("newmaker%1").arg(i % 50));
            book.setCell(row, 5, QStringLiteral("PCS"));
            book.setCell(row, 6, QStringLiteral("S5%"));
            book.setCell(row, 7, QStringLiteral("P5%"));
            book.setCell(row, 8, QStringLiteral("12.5"));
            book.setCell(row, 9, QStringLiteral("10"));
            // Each barcode is 77 followed by eight digits, so item 42 has 7700000042 and no two
            // items share one.
            book.setCell(row, 10, QStringLiteral("77%1").arg(i, 8, 10, QLatin1Char('0')));
        }
        // Closed before the path is returned, since readers open the workbook by its path.
        book.close();
        return p;
    }();
    return path;
}

// A 10,000-row .xlsx listed (target under 1 s).
void BM_ListWorkbook(benchmark::State& state) {
    // Asking for the path here writes the workbook before timing starts. No database takes part,
    // so this case has no server argument.
    const QString& path = itemsWorkbook();
    size_t rows = 0;
    for (auto _ : state) benchmark::DoNotOptimize(rows = dataimport::readSheetList(path, Kind::SheetProducts).rows.size());
    state.SetLabel(QStringLiteral("%1 rows").arg(rows).toStdString());
}
BENCHMARK(BM_ListWorkbook)->Unit(benchmark::kMillisecond);

void importSheetItems(platform::Connection& c, const std::vector<ListRow>& rows) {
    // Every row is ticked, so the number written should equal the number of rows read from the
    // sheet.
    const std::vector<bool> ticks(rows.size(), true);
    const dataimport::ImportResult r = dataimport::importSheet(c, Kind::SheetProducts, {rows, ticks}, {});
    // A row lost while reading the sheet shows up here as well, because the count is compared with
    // kImported and not with rows.size().
    if (r.written != kImported) throw std::runtime_error("the items were not imported");
}

// 10,000 item rows of an .xlsx imported (target under 10 s): the list as the window holds it,
// written with their categories, makers and barcodes.
void BM_ImportWorkbookItems(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    // The sheet is read once outside the loop, so the figure covers the import alone;
    // BM_ListWorkbook times the reading.
    const std::vector<ListRow> rows = dataimport::readSheetList(itemsWorkbook(), Kind::SheetProducts).rows;
    for (auto _ : state) {
        state.PauseTiming();
        forget(*c);
        state.ResumeTiming();
        importSheetItems(*c, rows);
    }
}
BENCHMARK(BM_ImportWorkbookItems)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportWorkbookItemsRawEngine(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const std::vector<ListRow> rows = dataimport::readSheetList(itemsWorkbook(), Kind::SheetProducts).rows;
    // Rows of an earlier case go first, so that the run being recorded imports into a company
    // without them. The same function is passed along below to clear up around the replays.
    forget(*c);
    rawdb::replayReport(state, c, [&](platform::Connection& c) { importSheetItems(c, rows); }, "items", forget);
}
BENCHMARK(BM_ImportWorkbookItemsRawEngine)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Bills ----

const int kBills = vt::benchSize(1000, 20);
// fillBillSource numbers its lines b * kLines + l, which stays unique across bills only while l
// runs below this count.
constexpr int kLines = 10;

// The other company's bills: 1,000 sale bills of ten lines on the company's own batches, and
// 1,000 purchase bills of ten lines, half of them on batches the company lacks (which the
// source holds), each bill of its customer or supplier.
void fillBillSource(platform::Connection& c) {
    // Has to match the product count of fillCompany: the lines name the company's products, and
    // this source adds no PRODUCT rows of its own.
    const int products = vt::benchSize(kProducts, 1000);
    // One transaction around single-row inserts: each pass of the loop adds 27 rows (two headers,
    // twenty lines, five batches), about 27,000 for 1,000 bills, and they share one commit.
    platform::Transaction tx(c);
    platform::insertRow(c, QStringLiteral("HEAD"), {{"AcNo", QStringLiteral("CUST1")}, {"AcName", QStringLiteral("A CUSTOMER")}});
    platform::insertRow(c, QStringLiteral("HEAD"), {{"AcNo", QStringLiteral("SUPP1")}, {"AcName", QStringLiteral("A SUPPLIER")}});
    for (int b = 0; b < kBills; ++b) {
        const QString sale = QStringLiteral("I%1").arg(b, 9, 10, QLatin1Char('0'));
        const QString purchase = QStringLiteral("J%1").arg(b, 5, 10, QLatin1Char('0'));
        // The sale's 100 is the sum of its ten lines at 10 each.
        platform::insertRow(c, QStringLiteral("SALE"), {{"BillNo", sale}, {"Sr", QStringLiteral("I")}, {"VDate", QDate(2026, 3, 1)},
                                                        {"AcNo", QStringLiteral("CUST1")}, {"AcName", QStringLiteral("A CUSTOMER")},
                                                        {"SAmt", 100.0}, {"BAmt", 100.0}, {"RecAmt", 100.0}, {"InvTime", QStringLiteral("10:00:00")}});
        platform::insertRow(c, QStringLiteral("PUR"), {{"Billno", purchase}, {"Sr", QStringLiteral("J")}, {"VDate", QDate(2026, 3, 1)},
                                                       {"AcNo", QStringLiteral("SUPP1")}, {"AcName", QStringLiteral("A SUPPLIER")},
                                                       {"SAmt", 80.0}, {"BAmt", 80.0}, {"PDate", QStringLiteral("2026-03-01")}});
        for (int l = 0; l < kLines; ++l) {
            const int n = b * kLines + l;
            // Stepping by 7 spreads the lines over the product list: n = 34 takes P000238. As 7
            // shares no factor with 100,000 or 1,000, no item repeats until n reaches the product
            // count.
            const QString item = QStringLiteral("P%1").arg((n * 7) % products, 6, 10, QLatin1Char('0'));
            // n % 10 names one of B0 to B9, which fillCompany gave every product, so a sale line
            // always finds its batch in the company.
            platform::insertRow(c, QStringLiteral("SLD"), {{"BillNo", sale}, {"Sr", QStringLiteral("I")}, {"VDate", QDate(2026, 3, 1)},
                                                           {"AcNo", QStringLiteral("CUST1")}, {"ICode", item}, {"BhNo", QStringLiteral("B%1").arg(n % 10)},
                                                           {"Qnty", 1.0}, {"Rate", 10.0}, {"Total", 10.0}, {"Rec_Type", QStringLiteral("S")},
                                                           {"SRNO", l + 1}, {"StkOut", 1.0}});
            // Half the purchase lines on batches of the company's, half on new ones.
            const QString batch = l % 2 ? QStringLiteral("B%1").arg(n % 10) : QStringLiteral("NB%1").arg(n);
            // For n = 34 (l = 4) the batch is the new NB34, for n = 35 it is the company's B5. New
            // names carry n and so never repeat, and their NB beginning is what forgetBills
            // deletes by.
            platform::insertRow(c, QStringLiteral("SLD"), {{"BillNo", purchase}, {"Sr", QStringLiteral("J")}, {"VDate", QDate(2026, 3, 1)},
                                                           {"AcNo", QStringLiteral("SUPP1")}, {"ICode", item}, {"BhNo", batch},
                                                           {"Qnty", 2.0}, {"Rate", 8.0}, {"Total", 16.0}, {"Rec_Type", QStringLiteral("P")},
                                                           {"SRNO", l + 1}, {"StkIn", 2.0}});
            // Only the new batches get a BATCH row in the source; for the others the source has
            // just the name on the line.
            if (!(l % 2))
                platform::insertRow(c, QStringLiteral("BATCH"), {{"ICode", item}, {"Bhno", batch}, {"SRate", 10.0}, {"PRate", 8.0},
                                                                 {"OpQty", 2.0}, {"CurQty", 2.0}, {"SR", QStringLiteral("J")}});
        }
    }
    tx.commit();
}

platform::Connection* billSource(bool server) { return vt::benchCompany(QStringLiteral("billsource"), 0, server, fillBillSource); }

// The company ready for bills: its fixed heads, and none of the bills a run imported.
void forgetBills(platform::Connection& c) {
    // Remembers which companies already have their fixed accounts. The connection's address can
    // serve as the key because benchCompany keeps its connections for the whole run.
    static std::set<platform::Connection*> prepared;
    platform::Transaction tx(c);
    // insert reports true only the first time it sees a connection, so the defaults are laid down
    // once while the deletes below run on every call.
    if (prepared.insert(&c).second) AccLib::layDownCompanyDefaults(c);
    // On SLD and LEDTBL the range from 'I' to before 'K' takes sale and purchase bills together,
    // leaving the X lines of the fill. CUST1 and SUPP1 exist only in the bill source, so deleting
    // them makes each run start without its customer and supplier.
    for (const char* sql : {"DELETE FROM SLD WHERE BillNo >= 'I' AND BillNo < 'K'", "DELETE FROM SALE WHERE BillNo >= 'I' AND BillNo < 'J'",
                            "DELETE FROM PUR WHERE Billno >= 'J' AND Billno < 'K'", "DELETE FROM LEDTBL WHERE BillNo >= 'I' AND BillNo < 'K'",
                            "DELETE FROM BATCH WHERE Bhno >= 'NB' AND Bhno < 'NC'", "DELETE FROM HEAD WHERE AcNo IN ('CUST1', 'SUPP1')"})
        platform::execute(c, QString::fromLatin1(sql));
    tx.commit();
}

const Ticked& sourceBills(Kind kind) {
    static std::map<Kind, Ticked> made;
    // Creates an empty entry the first time a kind is asked for, which the next test then fills.
    // References into a std::map stay valid as others are added, so the returned list can be held.
    Ticked& t = made[kind];
    if (t.rows.empty())
        for (int b = 0; b < kBills; ++b) {
            ListRow r;
            r.key = kind == Kind::SaleBills ? QStringLiteral("I%1").arg(b, 9, 10, QLatin1Char('0')) : QStringLiteral("J%1").arg(b, 5, 10, QLatin1Char('0'));
            // The series is the bill number's first letter, equal to the Sr value fillBillSource
            // stored on the bill.
            r.series = kind == Kind::SaleBills ? QStringLiteral("I") : QStringLiteral("J");
            t.rows.push_back(r);
            t.ticks.push_back(true);
        }
    return t;
}

void importBills(Kind kind, platform::Connection& target, platform::Connection& from) {
    const Ticked& t = sourceBills(kind);
    // Three databases take part: the company written to, the source read from, and the program's
    // master connection. The callback answers yes for whatever row it is asked about, so no bill
    // is held back by it.
    const dataimport::ImportResult r = dataimport::importBills(kind, {target, from, AccLib::gMasterConn}, {t.rows, t.ticks}, {},
                                                               [](const ListRow&) { return true; });
    // Tested before the count, so a refused import reports its own reason instead of the general
    // message below.
    if (r.refusal) throw std::runtime_error(r.refusal->value.toStdString());
    if (r.written != kBills) throw std::runtime_error("the bills were not imported");
}

// 1,000 sale bills (kind 0) or 1,000 purchase bills (kind 1) of ten lines (target under 10 s;
// within 1.5x of the raw embedded engine, 2x of the raw server). The raw side replays what the
// import ran on the source, the company and the master database (its audit rows).
void BM_ImportBills(benchmark::State& state) {
    const Kind kind = state.range(0) == 0 ? Kind::SaleBills : Kind::PurchaseBills;
    platform::Connection* c = company(state.range(1) == 1);
    platform::Connection* s = billSource(state.range(1) == 1);
    if (!c || !s) return state.SkipWithError("no PostgreSQL test server");
    // importBills also uses AccLib::gMasterConn, which belongs to the program's own set-up and not
    // to the two companies fetched above.
    vt::openBenchCompanyOnce();
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the company only; what an import writes to the master database is not taken away
        // between iterations.
        forgetBills(*c);
        state.ResumeTiming();
        importBills(kind, *c, *s);
    }
    state.SetLabel(QStringLiteral("%1 bills of %2 lines").arg(kBills).arg(kLines).toStdString());
}
BENCHMARK(BM_ImportBills)->ArgNames({"purchase", "server"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportBillsRawEngine(benchmark::State& state) {
    const Kind kind = state.range(0) == 0 ? Kind::SaleBills : Kind::PurchaseBills;
    platform::Connection* c = company(state.range(1) == 1);
    platform::Connection* s = billSource(state.range(1) == 1);
    if (!c || !s) return state.SkipWithError("no PostgreSQL test server");
    vt::openBenchCompanyOnce();
    // The company as ours leaves it after its first run (the fixed accounts a posting adds), then
    // the statements on the company, on the source and on the master database (the audit rows).
    forgetBills(*c);
    importBills(kind, *c, *s);
    forgetBills(*c);
    // Recordings come back in the order the connections are listed: company, source, master. The
    // rollback leaves all three as they were, so the first replay meets the state the recorded run
    // met.
    const auto recorded = rawdb::recordRolledBack({c, s, &AccLib::gMasterConn}, [&] { importBills(kind, *c, *s); });
    // These names are references into `recorded`, which therefore has to outlive the loop below.
    const auto& [writes, reads, master] = std::tie(recorded[0], recorded[1], recorded[2]);
    // Setting this variable prints the three recordings before any timing begins, in the order
    // source, company, master.
    if (qEnvironmentVariableIsSet("VT_BENCH_LIST"))
        for (const auto* list : {&reads, &writes, &master}) rawdb::listStatements(*list);
    rawdb::Replay target(c->settings()), from(s->settings()), audit(AccLib::gMasterConn.settings());
    for (auto _ : state) {
        state.PauseTiming();
        forgetBills(*c);
        state.ResumeTiming();
        // The three recordings replay one after another, each on its own database, and the time
        // reported is their sum.
        from.run(reads);
        target.run(writes);
        audit.run(master);
    }
    // The three counts stand for source, company and master, in the order they are replayed.
    state.SetLabel(
        QStringLiteral("%1 + %2 + %3 statements").arg(reads.size()).arg(writes.size()).arg(master.size()).toStdString());
}
BENCHMARK(BM_ImportBillsRawEngine)->ArgNames({"purchase", "server"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

VT_BENCHMARK_MAIN();

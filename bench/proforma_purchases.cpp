// Proforma purchases on a company of 100,000 items, 1,000,000 batches and 1,000,000 stored lines,
// on SQLite with synchronous=FULL and on PostgreSQL over loopback (when VANTREL_TEST_PG* names a
// server): a 200-line proforma purchase saved with its stock (targets 150 ms and 300 ms), an Add
// on a 200-line document with its list and totals (10 ms), a 5,000-row workbook read and listed
// (500 ms) and its import of 2,500 new batches and 5,000 parked lines (1.5 s and 3 s). Beside each
// database case, the raw engine running the very statements the routine ran through its own C
// interface. Under VT_BENCH_SMALL (the test command's run) the company is a few hundred rows, each
// case runs twice, and a failing case ends the program with an error.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "company.h"
#include "documentbench.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/kinds.h"
#include "documents/totals.h"
#include "main.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "platform/xlsx.h"
#include "purchases/proformaimport.h"
#include "purchases/proformapur.h"
#include "raw.h"
#include "documents/proforma.h"
#include "support/fixture.h"

namespace pf = proformadocs;
namespace pp = purchases::proforma;

namespace {

// Only the presence of the variable counts: set to 0 or to nothing, it still selects the small
// company.
bool small() { return qEnvironmentVariableIsSet("VT_BENCH_SMALL"); }
// The constants below and the iteration counts of the registered cases call this during static
// initialisation, so the variable has to be in the environment before the program starts.
int sized(int full, int smallSize) { return small() ? smallSize : full; }

const int kItems = sized(100000, 300);
constexpr int kBatchesPerItem = 10;
const int kLines = sized(1000000, 3000);
const int kSheetRows = sized(5000, 40);

using Company = vt::DocumentCompany;
using vt::Operation;

// The index wraps at kItems, so a fixed index names a stored item at both sizes: 4242 gives
// I004242 in the full company and, as 4242 % 300 = 42, I000042 in the small one. The prefix and
// width of six must match the codes fill() writes into PRODUCT.
QString itemCode(int i) { return QStringLiteral("I%1").arg(i % kItems, 6, 10, QLatin1Char('0')); }

void fill(platform::Connection& c, platform::Connection& m) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto padded = [&](const QString& prefix, const QString& expr, int width) { return vt::paddedCode(pg, prefix, expr, width); };
    auto series = [&](int n) { return vt::countingSeries(pg, 0, n - 1); };
    // The parts are joined and not merged with arg(), because a percent sign inside a padding
    // expression could be read as a numbered place holder.
    auto sql = [](std::initializer_list<QString> parts) {
        QString out;
        for (const QString& p : parts) out += p;
        return out;
    };
    const QString perItem = QString::number(kBatchesPerItem);
    // The settings go through the second connection, outside the transaction opened below on the
    // first. Deleting before inserting leaves exactly one row in PMETER.
    platform::execute(m, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(m, QStringLiteral("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')"));
    platform::Transaction tx(c);
    platform::execute(c, sql({"INSERT INTO PRODUCT (Icode, IName, STax, PTax, SRate, PRate, CurQty) SELECT ", padded("I", "n.i", 6),
                              ", ", padded("ITEM ", "n.i", 6), ", 'T5', 'T5', 15, 11, 0 FROM ", series(kItems)}));
    // Integer division and remainder give every item the batches B0 to B9: n.i = 47 becomes item
    // I000004, batch B7, lot L47. The workbook computes the lots of its known batches from this
    // same layout, so the two must change together.
    platform::execute(c, sql({"INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, MRP, SRate, LotNo, SSize, Colour) SELECT ",
                              padded("I", "n.i / " + perItem, 6), ", 'B' || (n.i % ", perItem,
                              "), 'x', 100000, 100000, 20, 15, 'L' || n.i, 'NILL', 'NILL' FROM ", series(kItems * kBatchesPerItem)}));
    // Background lines, ten to a bill: n.i = 1 falls under H0 with batch B7. The multiplier 7919
    // shares no factor with kItems at either size, so the lines spread over the whole item range
    // instead of crowding on neighbouring codes.
    platform::execute(c, sql({"INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total) "
                              "SELECT 'H', 'H' || (n.i / 10), ",
                              padded("I", "(n.i * 7919) % " + QString::number(kItems), 6), ", 'B' || ((n.i * 7) % ", perItem,
                              "), 'S', 1, 0, 10, 10 FROM ", series(kLines)}));
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxRate, OnMrp, OnInclusive) VALUES ('T5', 5, '0', '0')"));
    tx.commit();
    // Runs after the commit so that the planner has statistics for the rows just loaded; without
    // them it could pick plans unlike those of a company in use.
    platform::execute(c, pg ? QStringLiteral("ANALYZE PRODUCT, BATCH, SLD, TAX") : QStringLiteral("ANALYZE"));
}

const Company& sqliteCompany() { return *vt::documentCompany(false, fill); }
const Company* pgCompany() { return vt::documentCompany(true, fill); }

// Each database case has a counter of its own, so the 200 lines that stay parked in kBig between
// runs never mix with the lines being saved or imported.
const parking::Slot kNew = pp::slotFor(QStringLiteral("BENCH"), false);
const parking::Slot kBig = pp::slotFor(QStringLiteral("BIG"), false);
const parking::Slot kSheet = pp::slotFor(QStringLiteral("SHEET"), false);

// Lines parked as the Add leaves them, on existing batches, in one statement.
void park(platform::Connection& c, const parking::Slot& slot, int lines, int from) {
    platform::Transaction tx(c);
    QStringList rows;
    platform::Params p;
    // Numbers run from 1 to lines. The cleanup of the Add case relies on this when it deletes
    // whatever is numbered above 200.
    for (int l = 1; l <= lines; ++l) {
        rows << QStringLiteral("(?, ?, 'K', 'K', 'K', ?, 'B3', 1, 0, 11, 11, 1, ?, 'T5', 'S1', 20)");
        // The four values follow the order of the question marks in the row text. Stepping the
        // item by 977, which shares no factor with kItems, keeps the items of one call distinct as
        // long as lines does not exceed kItems.
        p.insert(p.end(), {slot.counter, slot.slot, itemCode((from + l) * 977), double(l)});
    }
    platform::execute(c, QStringLiteral("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, SR, ACType, ICode, BhNo, Qnty, Free, "
                                        "Rate, Total, STKIn, SRNO, Tax, AcNo, MRP) VALUES ") + rows.join(','),
                      p);
    tx.commit();
}

int gRun = 0;

// Parking is the preparation step, apart from the measured work. Advancing gRun shifts the item
// window: the first run takes indexes 201 to 400, the next 401 to 600, so successive saves touch
// different batches. Saved documents are left in the company.
const Operation& saveTwoHundred() {
    static const Operation op{
        [](platform::Connection& c, platform::Connection&) { park(c, kNew, 200, ++gRun * 200); },
        [](platform::Connection& c, platform::Connection& m) {
            pf::Document d;
            // The member steers the shared proforma code to the purchase kind; the Add case hands
            // the same one to listLines.
            d.member = &pp::member();
            d.counter = kNew.counter;
            d.shownNumber = documents::proformaPurchase().nextNumber(c);
            d.dateText = QStringLiteral("10/03/2026");
            d.acNo = QStringLiteral("S1");
            d.acName = QStringLiteral("SUPPLIER");
            // Has to agree with park(): 200 lines of quantity 1 at rate 11 make 2200.
            d.bAmt = QStringLiteral("2200");
            const pf::SaveResult r = pf::saveProforma(d, c, m);
            // A refused save would be quick, so it must fail the case and not be counted as a good
            // time.
            if (r.outcome != pf::SaveOutcome::Saved) throw std::runtime_error(r.detail.toStdString());
        },
        {}};
    return op;
}

const Operation& addToTwoHundred() {
    static const Operation op{
        [](platform::Connection& c, platform::Connection&) {
            // The slot is filled on the first run only, because the last step removes the added
            // line and the count is 200 again. If that cleanup were dropped, the count would
            // differ here and the slot would be rebuilt before each run.
            if (parking::lineCount(c, kBig) != 200) {
                parking::emptySlot(c, kBig);
                park(c, kBig, 200, 7);
            }
        },
        [](platform::Connection& c, platform::Connection&) {
            pp::Entry e;
            e.shownNumber = QStringLiteral("K00001");
            e.dateText = QStringLiteral("10/03/2026");
            e.acNo = QStringLiteral("S1");
            e.acName = QStringLiteral("SUPPLIER");
            e.iCode = itemCode(4242);
            // fill() stores B2 for every item, while the parked lines are all on B3, so the new
            // line never repeats an item and batch already in the slot.
            e.bhNo = QStringLiteral("B2");
            e.qty = 2;
            e.rate = 11;
            e.mrp = 20;
            const pp::AddResult r = pp::addLine(c, kBig, e);
            if (r.outcome != pp::AddOutcome::Added) throw std::runtime_error("the Add was refused");
            const auto lines = pf::listLines(c, kBig, pp::member());
            benchmark::DoNotOptimize(pf::computeTotals(lines, documents::readTaxRules(c), QStringLiteral("2")));
        },
        [](platform::Connection& c, platform::Connection&) {
            platform::execute(c, QStringLiteral("DELETE FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ? AND SRNO > 200"),
                              {kBig.counter, kBig.slot});
        }};
    return op;
}

// The supplier's workbook: half its rows on new lots, half on lots the batches hold.
const QString& workbook() {
    // The directory is static so that the file lasts until the program ends, when QTemporaryDir
    // deletes it. The path below is computed once, so later calls reuse the same workbook.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("proforma.xlsx"));
        platform::XlsxWorkbook w(p);
        // Row 1 is left for the headings. Even rows carry new lots and odd rows stored ones: r = 3
        // gives i = 39, item I000039, lot L393 and batch B3, which is just what fill() wrote for
        // n.i = 393.
        for (int r = 2; r <= kSheetRows + 1; ++r) {
            const int i = r * 13;
            const bool fresh = r % 2 == 0;
            const QStringList cells = {QString::number(r - 1), itemCode(i), QStringLiteral("x"), QStringLiteral("2"),
                                       QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("PCS"), QStringLiteral("T5"),
                                       QString::number(r - 1),
                                       fresh ? QStringLiteral("S%1-%2").arg(gRun).arg(r) : QStringLiteral("L%1").arg((i % kItems) * kBatchesPerItem + 3),
                                       fresh ? QStringLiteral("N%1").arg(r) : QStringLiteral("B3"), QStringLiteral("20"),
                                       QStringLiteral("15"), QStringLiteral("10")};
            // Cells count from 0 and sheet columns from 1, so the lot at index 9 lands in column
            // 10 and the batch at index 10 in column 11.
            for (int c = 0; c < cells.size(); ++c) w.setCell(r, c + 1, cells[c]);
        }
        for (int c = 1; c <= 14; ++c) w.setCell(1, c, QStringLiteral("H"));
        w.close();
        return p;
    }();
    return path;
}

const Operation& readFiveThousand() {
    static const Operation op{{},
                              [](platform::Connection&, platform::Connection&) {
                                  const pp::SheetListing l = pp::readSheet(workbook());
                                  // The expected count leaves out the heading row, so reading it
                                  // as data fails the case just as a lost row does.
                                  if (int(l.rows.size()) != kSheetRows) throw std::runtime_error("rows missed");
                                  for (const pp::SheetRow& r : l.rows) benchmark::DoNotOptimize(pp::listCells(r));
                              },
                              {}};
    return op;
}

// The parsed rows are kept between runs, so reading the workbook stays in the preparation and only
// the import is measured.
const Operation& importFiveThousand() {
    static std::vector<pp::SheetRow> rows;
    static const Operation op{
        [](platform::Connection& c, platform::Connection&) {
            // There is no cleanup step, so the lines parked by the previous import have to go here
            // or they would pile up.
            parking::emptySlot(c, kSheet);
            if (rows.empty()) rows = pp::readSheet(workbook()).rows;
            // Each run's new lots are new again.
            ++gRun;
            // Index 0 is sheet row 2, so the even indexes are the rows with new lots. Cells 9 and
            // 10 are the lot and batch; left unchanged, a second import would meet batches the
            // first had created.
            for (std::size_t i = 0; i < rows.size(); i += 2) {
                rows[i].cells[9] = QStringLiteral("S%1-%2").arg(gRun).arg(i);
                rows[i].cells[10] = QStringLiteral("N%1-%2").arg(gRun).arg(i);
            }
        },
        [](platform::Connection& c, platform::Connection&) {
            pp::ImportTarget t{kSheet, QStringLiteral("K00001"), QStringLiteral("10/03/2026"), QStringLiteral("S1"),
                               QStringLiteral("SUPPLIER"), 0};
            // The callback answers true to every text it is given, so the import runs through
            // without a person.
            const pp::ImportResult r = pp::importRows(c, t, rows, [](const QString&) { return true; });
            // A partial import counts as a failure too. value(0) yields an empty string when there
            // are no messages, so building the error text is valid in that case.
            if (!r.refusal.isEmpty() || r.added != int(rows.size()))
                throw std::runtime_error(("the import left rows out: " + r.refusal + r.messages.value(0)).toStdString());
        },
        {}};
    return op;
}

// The cases of one operation on both engines, ours and raw.
#define VT_PROFORMA_PURCHASE_BENCH(Name, op, iterations) VT_DOCUMENT_BENCH(Name, op, iterations, sqliteCompany, pgCompany)

VT_PROFORMA_PURCHASE_BENCH(Save200Lines, saveTwoHundred, sized(50, 2))
VT_PROFORMA_PURCHASE_BENCH(Add200Lines, addToTwoHundred, sized(200, 2))
VT_PROFORMA_PURCHASE_BENCH(Import5000Rows, importFiveThousand, sized(3, 2))

// No database: the reader and the listing alone.
void BM_ReadSheet5000Rows(benchmark::State& s) {
    try {
        // Calls the work step directly, as this operation has no preparation or cleanup. The
        // connections only satisfy the signature; the step does not use them.
        for (auto _ : s) readFiveThousand().work(AccLib::gConn, AccLib::gConn);
    } catch (const std::exception& e) {
        vt::failedCase(s, e);
    }
}
BENCHMARK(BM_ReadSheet5000Rows)->Unit(benchmark::kMillisecond)->Iterations(sized(10, 2));

}  // namespace

VT_BENCHMARK_MAIN()

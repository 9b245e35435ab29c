// Proforma invoices on a company of 100,000 items, 1,000,000 batches, 1,000,000 stored lines and
// 100,000 PERFORMA rows, on SQLite with synchronous=FULL and on PostgreSQL over loopback (when
// VANTREL_TEST_PG* names a server): a 50-line proforma saved with its stock (targets 30 ms and
// 60 ms), an Add with the list and totals of a 100-line proforma (10 ms), the recall of a 200-line
// proforma (20 ms), the next number (1 ms) and the customer list of one keystroke (5 ms). Beside
// each, the raw engine running the very statements the routine ran (recorded on its connections)
// through its own C interface: the routine within 1.5x of it on SQLite, 2x on PostgreSQL.
// Under VT_BENCH_SMALL (the test command's run) the company is a few hundred rows, each case runs
// twice, and a failing case ends the program with an error.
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
#include "core/numbering.h"
#include "documents/kinds.h"
#include "core/parking.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "raw.h"
#include "documents/proforma.h"
#include "schema/builder.h"
#include "main.h"
#include "support/fixture.h"

namespace pf = proformadocs;

namespace {

bool small() { return qEnvironmentVariableIsSet("VT_BENCH_SMALL"); }
int sized(int full, int smallSize) { return small() ? smallSize : full; }

const int kItems = sized(100000, 300);
constexpr int kBatchesPerItem = 10;
const int kLines = sized(1000000, 3000);
const int kHeaders = sized(50000, 50);  // of each series: M00001.. and K00001..
const int kCustomers = sized(20000, 300);
const QString kRecalled = QStringLiteral("M%1").arg(kHeaders, 5, 10, QLatin1Char('0'));

using Company = vt::DocumentCompany;
using vt::Operation;

QString itemCode(int i) { return QStringLiteral("I%1").arg(i % kItems, 6, 10, QLatin1Char('0')); }

// Fills a built company in a few set statements (a counting series in both engines). Each
// statement is put together in one pass, so that a printf pattern is never read as a place
// holder.
void fill(platform::Connection& c, platform::Connection& m) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto padded = [&](const QString& prefix, const QString& expr, int width) { return vt::paddedCode(pg, prefix, expr, width); };
    auto series = [&](int n) { return vt::countingSeries(pg, 0, n - 1); };
    auto sql = [](std::initializer_list<QString> parts) {
        QString out;
        for (const QString& p : parts) out += p;
        return out;
    };
    const QString perItem = QString::number(kBatchesPerItem);
    platform::execute(m, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(m, QStringLiteral("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '1')"));
    platform::Transaction tx(c);
    platform::execute(c, sql({"INSERT INTO PRODUCT (Icode, IName, STax, SRate, PRate, CurQty) SELECT ", padded("I", "n.i", 6),
                              ", ", padded("ITEM ", "n.i", 6), ", 'T5', 15, 11, 0 FROM ", series(kItems)}));
    platform::execute(c, sql({"INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, MRP, SRate, LotNo) SELECT ",
                              padded("I", "n.i / " + perItem, 6), ", 'B' || (n.i % ", perItem,
                              "), 'x', 100000, 100000, 20, 15, 'L' || n.i FROM ", series(kItems * kBatchesPerItem)}));
    platform::execute(c, sql({"INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total) "
                              "SELECT 'H', 'H' || (n.i / 10), ",
                              padded("I", "(n.i * 7919) % " + QString::number(kItems), 6), ", 'B' || ((n.i * 7) % ", perItem,
                              "), 'S', 1, 0, 10, 10 FROM ", series(kLines)}));
    for (auto [sr, letter] : {std::pair{"S", "M"}, std::pair{"P", "K"}})
        platform::execute(c, sql({"INSERT INTO PERFORMA (Sr, BillNo, VDate, AcNo, AcName, BAmt) SELECT '", sr, "', ",
                                  padded(letter, "n.i + 1", 5), ", ?, 'C1', 'CUST', 100 FROM ", series(kHeaders)}),
                          {QDate(2026, 3, 10)});
    // The proforma the recall reads: 200 stored lines.
    platform::execute(c, sql({"INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total, SRNO, Tax) SELECT ?, ",
                              padded("I", "(n.i * 389) % " + QString::number(kItems), 6),
                              ", 'B1', 'M', 1, 0, 15, 15, n.i + 1, 'T5' FROM ", series(200)}),
                      {kRecalled});
    platform::execute(c, sql({"INSERT INTO HEAD (AcNo, AcName, AcType) SELECT ", padded("C", "n.i", 5), ", ",
                              padded("CUST ", "n.i", 5), ", 'C' FROM ", series(kCustomers)}));
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxRate, OnMrp, OnInclusive) VALUES ('T5', 5, '0', '0')"));
    tx.commit();
    platform::execute(c, pg ? QStringLiteral("ANALYZE PRODUCT, BATCH, SLD, PERFORMA, HEAD, TAX") : QStringLiteral("ANALYZE"));
}

const Company& sqliteCompany() { return *vt::documentCompany(false, fill); }

const Company* pgCompany() { return vt::documentCompany(true, fill); }

const parking::Slot kNew{QStringLiteral("BENCH"), pf::kNewSlot};
const parking::Slot kBig{QStringLiteral("BIG"), pf::kNewSlot};

void park(platform::Connection& c, const parking::Slot& slot, int lines, int from) {
    platform::Transaction tx(c);
    QStringList rows;
    platform::Params p;
    for (int l = 1; l <= lines; ++l) {
        rows << QStringLiteral("(?, ?, 'M', ?, 'B3', 1, 0, 15, 15, ?, 'T5')");
        p.insert(p.end(), {slot.counter, slot.slot, itemCode((from + l) * 977), double(l)});
    }
    platform::execute(c, QStringLiteral("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, BhNo, Qnty, Free, Rate, "
                                        "Total, SRNO, Tax) VALUES ") + rows.join(','),
                      p);
    tx.commit();
}

int gRun = 0;

const Operation& saveFifty() {
    static const Operation op{
        [](platform::Connection& c, platform::Connection&) { park(c, kNew, 50, ++gRun * 50); },
        [](platform::Connection& c, platform::Connection& m) {
            pf::Document d;
            d.counter = kNew.counter;
            d.shownNumber = documents::proforma().nextNumber(c);
            d.dateText = QStringLiteral("10/03/2026");
            d.acNo = QStringLiteral("C00001");
            d.acName = QStringLiteral("CUST 00001");
            d.bAmt = QStringLiteral("750");
            const pf::SaveResult r = pf::saveProforma(d, c, m);
            if (r.outcome != pf::SaveOutcome::Saved) throw std::runtime_error(r.detail.toStdString());
        },
        {}};
    return op;
}

const Operation& addToHundred() {
    static const Operation op{
        [](platform::Connection& c, platform::Connection&) {
            if (parking::lineCount(c, kBig) != 100) {
                parking::emptySlot(c, kBig);
                park(c, kBig, 100, 7);
            }
        },
        [](platform::Connection& c, platform::Connection&) {
            pf::EntryLine e;
            e.dateText = QStringLiteral("10/03/2026");
            e.acName = QStringLiteral("CUST 00001");
            e.iCode = itemCode(4242);
            e.bhNo = QStringLiteral("B2");
            e.qty = QStringLiteral("2");
            e.rate = QStringLiteral("15");
            e.tax = QStringLiteral("T5");
            const pf::AddResult r = pf::addLine(c, kBig, e, 1);
            if (r.outcome != pf::AddOutcome::Added) throw std::runtime_error("the Add was refused");
            const auto lines = pf::listLines(c, kBig);
            benchmark::DoNotOptimize(pf::computeTotals(lines, documents::readTaxRules(c), QStringLiteral("2")));
        },
        [](platform::Connection& c, platform::Connection&) {
            platform::execute(c, QStringLiteral("DELETE FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ? AND SRNO > 100"),
                              {kBig.counter, kBig.slot});
        }};
    return op;
}

const Operation& recallTwoHundred() {
    static const Operation op{{},
                              [](platform::Connection& c, platform::Connection&) {
                                  const pf::Recalled r = pf::recall(c, QStringLiteral("RECALL"), kRecalled);
                                  if (!r.slot || pf::listLines(c, *r.slot).size() != 200)
                                      throw std::runtime_error("the recall missed lines");
                              },
                              {}};
    return op;
}

const Operation& nextNumber() {
    static const Operation op{
        {}, [](platform::Connection& c, platform::Connection&) { benchmark::DoNotOptimize(documents::proforma().nextNumber(c)); }, {}};
    return op;
}

const Operation& customerKeystroke() {
    static const Operation op{
        {},
        [](platform::Connection& c, platform::Connection&) {
            benchmark::DoNotOptimize(pf::customerNames(c, QStringLiteral("cust 123"), 200));
        },
        {}};
    return op;
}

const Operation& itemKeystroke() {
    static const Operation op{
        {},
        [](platform::Connection& c, platform::Connection&) {
            benchmark::DoNotOptimize(pf::itemNames(c, QStringLiteral("ITEM 0123"), 200));
        },
        {}};
    return op;
}

// The cases of one operation on both engines, ours and raw.
#define VT_PROFORMA_BENCH(Name, op, iterations) VT_DOCUMENT_BENCH(Name, op, iterations, sqliteCompany, pgCompany)

VT_PROFORMA_BENCH(Save50Lines, saveFifty, sized(100, 2))
VT_PROFORMA_BENCH(Add100Lines, addToHundred, sized(200, 2))
VT_PROFORMA_BENCH(Recall200Lines, recallTwoHundred, sized(200, 2))
VT_PROFORMA_BENCH(NextNumber, nextNumber, sized(1000, 2))
VT_PROFORMA_BENCH(CustomerKeystroke, customerKeystroke, sized(1000, 2))
VT_PROFORMA_BENCH(ItemKeystroke, itemKeystroke, sized(1000, 2))

}  // namespace

VT_BENCHMARK_MAIN()

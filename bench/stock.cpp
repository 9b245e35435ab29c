// The opening-stock screen on a company of 100,000 products and 1,000,000 batches: one save of a
// new batch (its lot number drawn, its stock and its item's recomputed) on SQLite with
// synchronous=FULL and, with a PostgreSQL test server (VANTREL_TEST_PGHOST), on the server
// (argument server:1); the batch list of one product (the texts the list shows); the screen
// opening with every product name; one keystroke of the name type-ahead, also on companies of
// 10,000 to 1,000,000 products. Beside each, the raw engine doing the same statements on the
// same database.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QDir>
#include <QStringListModel>
#include <QTemporaryDir>
#include <map>
#include <stdexcept>

#include "core/globals.h"
#include "main.h"
#include "platform/behaviours.h"
#include "platform/db.h"
#include "listshow.h"
#include "raw.h"
#include "schema/builder.h"
#include "stock/frmStockEntry.h"
#include "stock/openingstock.h"
#include "support/fixture.h"

using namespace stock;

namespace {

constexpr int kItems = 100000, kBatches = 1000000;
int gRound = 0;

const char* const kProducts =
    "INSERT INTO PRODUCT (Icode, IName, LotNo, STax, Weighingscale, CurQty) "
    "SELECT 'I' || i, 'ITEM ' || i || ' X', '', 'S5', 0, 0 FROM n";
const char* const kBatchRows =
    "INSERT INTO BATCH (ICode, Bhno, LotNo, Mrp, OpQty, CurQty) "
    "SELECT 'I' || (i % %1 + 1), 'OLD' || i, CAST(90000000 + i AS TEXT), 100, 5, 5 FROM n";

void fill(platform::Connection& c, bool server) {
    platform::Transaction tx(c);
    const QString n = server ? QStringLiteral("WITH n(i) AS (SELECT generate_series(1, ?)) ")
                             : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    platform::execute(c, n + QString::fromLatin1(kProducts), {kItems});
    platform::execute(c, n + QString::fromLatin1(kBatchRows).arg(kItems), {kBatches});
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, TaxRate, OnMrp) VALUES ('S5', 'Sale', 5, '0')"));
    tx.commit();
    c.dialect().gatherStatistics(c);
}

platform::Connection& embedded() {
    if (vt::openBenchCompanyOnce()) fill(AccLib::gConn, false);
    return AccLib::gConn;
}

platform::Connection* server() {
    static platform::Connection c(QStringLiteral("bench-server"));
    static bool tried = false;
    if (tried) return c.configured() ? &c : nullptr;
    tried = true;
    if (!vt::pgAvailable()) return nullptr;
    vt::ensureApp();
    vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
    fill(c, true);
    return &c;
}

platform::Connection* company(const benchmark::State& state) { return state.range(0) ? server() : &embedded(); }

OpeningEntry entryOf(int round) {
    OpeningEntry e;
    e.icode = QStringLiteral("I%1").arg(round * 7919 % kItems + 1);
    e.iname = QStringLiteral("ITEM");
    e.style = QStringLiteral("S");
    e.size = e.colour = QStringLiteral("NILL");
    e.tax = QStringLiteral("S5");
    e.pcode = QStringLiteral("PC1");
    e.opQty = 10;
    e.mrp = 1000 + round;
    e.srate = 120;
    e.prate = 80;
    e.nrate = 84;
    return e;
}

void BM_SaveOpeningBatch(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    for (auto _ : state) {
        const OpeningResult r = saveOpeningBatch(*c, QStringLiteral("ICODE+MRP"), entryOf(++gRound));
        if (r.status != OpeningSave::Saved || !r.created) state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_SaveOpeningBatch)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

// The raw engine: the same transaction, lock and statements, prepared once.
const char* const kFind = "SELECT ID, LotNo FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID LIMIT 1";
const char* const kHighest =
    "SELECT LotNo FROM BATCH WHERE LotNo BETWEEN '90000000' AND '99999999' AND LENGTH(LotNo) = 8 ORDER BY LotNo DESC LIMIT 1";
const char* const kTaken = "SELECT COUNT(*) FROM BATCH WHERE LotNo = ?";
const char* const kInsert =
    "INSERT INTO BATCH (ICode, Bhno, IName, Mrp, SRate, PRate, NRate, OpQty, CurQty, LotNo, STax, PCode, SSize, Colour, "
    "STYLE) VALUES (?, ?, 'ITEM', ?, 120, 80, 84, 10, 10, ?, 'S5', 'PC1', 'NILL', 'NILL', 'S')";
const char* const kBatchStock =
    "UPDATE BATCH SET CurQty = COALESCE(OpQty,0) + COALESCE((SELECT SUM(CASE WHEN s.Rec_Type IN ('P') THEN s.Qnty "
    "ELSE -s.Qnty END) FROM SLD s WHERE s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno),0) WHERE ICode = ? AND Bhno = ?";
const char* const kItemStock =
    "UPDATE PRODUCT SET CurQty = COALESCE((SELECT SUM(b.CurQty) FROM BATCH b WHERE b.ICode = PRODUCT.Icode),0) "
    "WHERE Icode = ?";

std::string pg(const char* sql) {
    std::string s(sql), out;
    int n = 0;
    for (char ch : s) out += ch == '?' ? "$" + std::to_string(++n) : std::string(1, ch);
    return out;
}

std::string nextLot(const std::string& top) {
    return "9" + QStringLiteral("%1")
                     .arg(QString::fromStdString(top).right(7).toLongLong() + 1, 7, 10, QLatin1Char('0'))
                     .toStdString();
}

void BM_SaveOpeningBatchRawEngine(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    if (state.range(0) == 0) {
        rawdb::Sqlite db(c->settings().file);
        auto find = db.prepare(kFind), highest = db.prepare(kHighest), taken = db.prepare(kTaken),
             insert = db.prepare(kInsert), batchStock = db.prepare(kBatchStock), itemStock = db.prepare(kItemStock);
        for (auto _ : state) {
            const OpeningEntry e = entryOf(++gRound);
            const std::string icode = e.icode.toStdString(), bhno = (e.icode + QString::number(e.mrp, 'f', 2)).toStdString();
            db.exec("BEGIN IMMEDIATE");
            find.text(1, icode).text(2, bhno).run();
            std::string lot = nextLot(highest.step() ? highest.column(0) : std::string());
            highest.reset();
            while (taken.text(1, lot).step() && taken.columnNumber(0) > 0) {
                taken.reset();
                lot = std::to_string(std::stoll(lot) + 1);
            }
            taken.reset();
            insert.text(1, icode).text(2, bhno).number(3, e.mrp).text(4, lot).run();
            batchStock.text(1, icode).text(2, bhno).run();
            itemStock.text(1, icode).run();
            db.exec("COMMIT");
        }
    } else {
        rawdb::Postgres db(c->settings());
        db.prepare("lock", "SELECT pg_advisory_xact_lock(hashtext($1))", 1);
        db.prepare("find", pg(kFind).c_str(), 2);
        db.prepare("highest", kHighest, 0);
        db.prepare("taken", pg(kTaken).c_str(), 1);
        db.prepare("insert", pg(kInsert).c_str(), 4);
        db.prepare("batchstock", pg(kBatchStock).c_str(), 2);
        db.prepare("itemstock", pg(kItemStock).c_str(), 1);
        for (auto _ : state) {
            const OpeningEntry e = entryOf(++gRound);
            const std::string icode = e.icode.toStdString(), bhno = (e.icode + QString::number(e.mrp, 'f', 2)).toStdString();
            db.exec("BEGIN");
            db.run("lock", {"LOTNO"});
            db.run("find", {icode, bhno});
            std::string lot = nextLot(db.run("highest", {}));
            while (std::stoll(db.run("taken", {lot})) > 0) lot = std::to_string(std::stoll(lot) + 1);
            db.run("insert", {icode, bhno, std::to_string(e.mrp), lot});
            db.run("batchstock", {icode, bhno});
            db.run("itemstock", {icode});
            db.exec("COMMIT");
        }
    }
}
BENCHMARK(BM_SaveOpeningBatchRawEngine)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

// An item's batch list read and shown (a screen of its rows written); or the raw engine running
// the statements the list ran, recorded with their values, through sqlite3 and reading every
// value. Both first read the same list once (not timed), as the recording of the raw case does.
void batchList(benchmark::State& state, bool raw) {
    platform::Connection& c = embedded();
    rawdb::SqliteReplay replay(c.settings().file);
    replay.readEveryValue();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString icode = QStringLiteral("I%1").arg(++i % kItems + 1);
        const auto statements = rawdb::recordOn({&c}, [&] { benchmark::DoNotOptimize(batchListRows(c, icode).rowCount()); });
        state.ResumeTiming();
        if (raw) replay.run(statements[0]);
        else benchmark::DoNotOptimize(vt::showInList(batchListRows(c, icode)));
    }
}
void BM_BatchList(benchmark::State& state) { batchList(state, false); }
BENCHMARK(BM_BatchList)->Unit(benchmark::kMillisecond);
void BM_BatchListRawEngine(benchmark::State& state) { batchList(state, true); }
BENCHMARK(BM_BatchListRawEngine)->Unit(benchmark::kMillisecond);

// The screen made, loaded (every product name, the tax codes, the brands, the settings) and shown.
void BM_OpenScreen(benchmark::State& state) {
    embedded();
    for (auto _ : state) {
        auto* f = new frmStockEntry;
        f->Show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f->names()->rowCount());
        state.PauseTiming();
        delete f;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenScreenRawEngine(benchmark::State& state) {
    rawdb::Sqlite db(embedded().settings().file);
    auto names = db.prepare("SELECT IName FROM PRODUCT ORDER BY IName");
    for (auto _ : state) {
        std::vector<std::string> all;
        while (names.step()) all.push_back(names.column(0));
        names.reset();
        benchmark::DoNotOptimize(all.size());
    }
}
BENCHMARK(BM_OpenScreenRawEngine)->Unit(benchmark::kMillisecond)->Iterations(10);

// One keystroke in the name box: the exact-name search, then the prefix search of the pick list
// (the text grows towards a name near the end of the list, so the search runs long).
void BM_NameKeystroke(benchmark::State& state) {
    embedded();
    frmStockEntry f;
    f.Show();
    const QString target = QStringLiteral("ITEM 99998");
    int i = 0;
    for (auto _ : state) {
        f.txtIName->setEditText(target.left(6 + i % 5));
        ++i;
        benchmark::DoNotOptimize(platform::listIndex(f.ListofItem));
    }
}
BENCHMARK(BM_NameKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_NameKeystrokeRawEngine(benchmark::State& state) {
    rawdb::Sqlite db(embedded().settings().file);
    auto exact = db.prepare("SELECT COUNT(*) FROM PRODUCT WHERE IName = ?");
    auto prefix = db.prepare("SELECT IName FROM PRODUCT WHERE IName >= ? ORDER BY IName LIMIT 1");
    const std::string target = "ITEM 99998";
    int i = 0;
    for (auto _ : state) {
        const std::string t = target.substr(0, 6 + i++ % 5);
        exact.text(1, t).run();
        prefix.text(1, t).run();
    }
}
BENCHMARK(BM_NameKeystrokeRawEngine)->Unit(benchmark::kMillisecond)->Iterations(200);

// The same keystrokes on companies of 10,000, 100,000 and 1,000,000 products (their names only),
// each made once in a file of its own and put on the company connection while its case runs. The
// text grows towards a name near the end of the list. The screen is opened and two texts typed
// before the timing: the pick list's sorted copy is made at its second search.
constexpr int kScaledNameLists[] = {10000, 100000, 1000000};

platform::ConnectionSettings productsOnlyCompany(int products) {
    static QTemporaryDir dir;
    static std::map<int, platform::ConnectionSettings> made;
    if (const auto it = made.find(products); it != made.end()) return it->second;
    vt::ensureApp();
    platform::ConnectionSettings s;
    s.file = QDir(dir.path()).filePath(QStringLiteral("products%1.mdb").arg(products));
    s.createIfMissing = true;
    platform::Connection c(QStringLiteral("bench-products"));
    vt::openAndBuild(c, s, schema::Db::Company);
    {
        platform::Transaction tx(c);
        platform::execute(c, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ") +
                                 QString::fromLatin1(kProducts),
                          {products});
        tx.commit();
    }
    c.dialect().gatherStatistics(c);
    c.close();
    return made[products] = s;
}

// The company connection on another company for a scope, then back on the bench company.
class CompanyConnectionOn {
public:
    explicit CompanyConnectionOn(const platform::ConnectionSettings& s) : was_(AccLib::gConn.settings()) { reopen(s); }
    ~CompanyConnectionOn() { reopen(was_); }
    CompanyConnectionOn(const CompanyConnectionOn&) = delete;
    CompanyConnectionOn& operator=(const CompanyConnectionOn&) = delete;

private:
    static void reopen(const platform::ConnectionSettings& s) {
        AccLib::gConn.close();
        AccLib::gConn.setSettings(s);
        AccLib::gConn.open();
    }
    platform::ConnectionSettings was_;
};

QString scaledTarget(int products) { return QStringLiteral("ITEM %1").arg(products - 2); }

// Both sides of the keystroke weighed on the same three companies, from ten thousand products up.
void byScaledNameLists(benchmark::internal::Benchmark* b) {
    b->ArgName("products")
        ->Arg(kScaledNameLists[0])
        ->Arg(kScaledNameLists[1])
        ->Arg(kScaledNameLists[2])
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(200);
}

void BM_NameKeystrokeByProducts(benchmark::State& state) {
    embedded();
    const int products = int(state.range(0));
    const platform::ConnectionSettings s = productsOnlyCompany(products);
    CompanyConnectionOn on(s);
    frmStockEntry f;
    f.Show();
    const QString target = scaledTarget(products);
    const int longest = int(target.size());
    f.txtIName->setEditText(target.left(longest - 1));
    f.txtIName->setEditText(target.left(longest - 2));
    QString typed;
    int i = 0;
    for (auto _ : state) {
        typed = target.left(6 + i++ % (longest - 5));
        f.txtIName->setEditText(typed);
        benchmark::DoNotOptimize(platform::listIndex(f.ListofItem));
    }
    if (!platform::listText(f.ListofItem).startsWith(typed)) state.SkipWithError("no name of the text selected");
}
BENCHMARK(BM_NameKeystrokeByProducts)->Apply(byScaledNameLists);

void BM_NameKeystrokeByProductsRawEngine(benchmark::State& state) {
    embedded();
    const int products = int(state.range(0));
    rawdb::Sqlite db(productsOnlyCompany(products).file);
    auto exact = db.prepare("SELECT COUNT(*) FROM PRODUCT WHERE IName = ?");
    auto prefix = db.prepare("SELECT IName FROM PRODUCT WHERE IName >= ? ORDER BY IName LIMIT 1");
    const std::string target = scaledTarget(products).toStdString();
    const size_t longest = target.size();
    int i = 0;
    for (auto _ : state) {
        const std::string t = target.substr(0, 6 + size_t(i++) % (longest - 5));
        exact.text(1, t).run();
        prefix.text(1, t).run();
    }
}
BENCHMARK(BM_NameKeystrokeByProductsRawEngine)->Apply(byScaledNameLists);

}  // namespace

VT_BENCHMARK_MAIN()

// Start-up to the first window, on an empty company and on one with 100,000 batches; and the
// schema run on a complete company holding 1,000,000 lines (it reads the catalog, never the rows).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "app/startup.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "schema/builder.h"
#include "main.h"
#include "raw.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// A program folder with a company, a company record and no user.
struct Company {
    // QTemporaryDir deletes the folder when the object goes, so a Company has to outlive each
    // start and each connection that uses its files.
    QTemporaryDir dir;
    explicit Company(int batches, int lines) {
        for (auto [file, db] : {std::pair{"Fenwarp.mdb", schema::Db::Company}, std::pair{"MComp.mdb", schema::Db::Master},
                                std::pair{"tempTbl.mdb", schema::Db::Staging}}) {
            Connection c;
            ConnectionSettings s;
            s.file = QDir(dir.path()).filePath(QString::fromLatin1(file));
            s.createIfMissing = true;
            c.setSettings(s);
            c.open();
            // This setting belongs to the connection and is not kept in the file, so it speeds up
            // the building here and leaves the connections measured later unaffected.
            execute(c, QStringLiteral("PRAGMA synchronous=OFF"));
            schema::buildDatabase(c, db);
            if (db == schema::Db::Master) execute(c, QStringLiteral("INSERT INTO MCOMP (Company) VALUES ('Bench Shop')"));
            if (db == schema::Db::Company) fill(c, batches, lines);
            c.close();
        }
    }
    // Both loops run in one transaction, since otherwise each insert would commit by itself. With
    // 0 batches and 0 lines nothing is inserted and the commit is empty. After each exec,
    // addBindValue starts again at the first placeholder, so the calls must keep the column order.
    static void fill(Connection& c, int batches, int lines) {
        Transaction tx(c);
        QSqlQuery b(c.db());
        b.prepare(QStringLiteral("INSERT INTO BATCH (ICode, Bhno, LotNo, Qnty) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < batches; ++i) {
            // Ten batches in a row share an item: batches 0 to 9 get I0, and 100,000 batches give
            // I0 to I9999, the same range of items the lines below cycle through.
            b.addBindValue(QStringLiteral("I%1").arg(i / 10));
            b.addBindValue(QStringLiteral("B%1").arg(i));
            // Each batch has its own lot number: batch 0 gets 90000001, batch 99,999 gets
            // 90100000.
            b.addBindValue(QString::number(90000001 + i));
            b.addBindValue(10.0);
            b.exec();
        }
        QSqlQuery l(c.db());
        l.prepare(QStringLiteral("INSERT INTO SLD (BillNo, Rec_Type, ICode, BHNO, QNTY) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < lines; ++i) {
            l.addBindValue(QStringLiteral("S%1").arg(i / 5));
            l.addBindValue(QStringLiteral("S"));
            l.addBindValue(QStringLiteral("I%1").arg(i % 10000));
            l.addBindValue(QStringLiteral("B%1").arg(i % 100000));
            l.addBindValue(1.0);
            l.exec();
        }
        tx.commit();
    }
};

// One timed round. The loops do not pause the clock, so deleting the windows and releasing the
// connections count along with the start itself.
void startOnce(Company& co) {
    const int rc = app::start({QStringLiteral("vantrel"), QStringLiteral("--folder"), co.dir.path()});
    benchmark::DoNotOptimize(rc);
    vt::deleteWindows();
    AccLib::releaseConnections();
}

void BM_StartUpEmptyCompany(benchmark::State& state) {
    vt::ensureApp();
    DialogScript dialogs;
    // The script is a local handed over by its address, so it is taken back with nullptr before
    // the function returns.
    setDialogScript(&dialogs);
    Company co(0, 0);
    for (auto _ : state) startOnce(co);
    setDialogScript(nullptr);
}
BENCHMARK(BM_StartUpEmptyCompany)->Unit(benchmark::kMillisecond);

// The raw engine's share of a start-up: the three files opened with the same settings, each
// read (its catalog), and the company record.
void BM_StartUpRawEngine(benchmark::State& state) {
    Company co(0, 0);
    for (auto _ : state) {
        for (const char* file : {"Fenwarp.mdb", "MComp.mdb", "tempTbl.mdb"}) {
            rawdb::Sqlite db(QDir(co.dir.path()).filePath(QString::fromLatin1(file)));
            // SQLite reads nothing of the schema on opening a file; this first query makes it do
            // so.
            db.prepare("SELECT COUNT(*) FROM sqlite_master").run();
            if (QLatin1String(file) == QLatin1String("MComp.mdb")) db.prepare("SELECT * FROM MCOMP").run();
        }
    }
}
BENCHMARK(BM_StartUpRawEngine)->Unit(benchmark::kMillisecond);

void BM_StartUp100kBatches(benchmark::State& state) {
    vt::ensureApp();
    DialogScript dialogs;
    setDialogScript(&dialogs);
    // Filled before the loop and so not timed. Apart from the batches it matches the empty case,
    // so the difference between the two times is what the batches cost.
    Company co(100000, 0);
    for (auto _ : state) startOnce(co);
    setDialogScript(nullptr);
}
BENCHMARK(BM_StartUp100kBatches)->Unit(benchmark::kMillisecond);

void BM_SchemaRunMillionLines(benchmark::State& state) {
    vt::ensureApp();
    Company co(100000, 1000000);
    // Declared after the company, so these are destroyed before its folder is removed. They are
    // opened once, outside the timed loop.
    Connection c, m, t;
    for (auto [conn, file] : {std::pair{&c, "Fenwarp.mdb"}, std::pair{&m, "MComp.mdb"}, std::pair{&t, "tempTbl.mdb"}}) {
        ConnectionSettings s;
        s.file = QDir(co.dir.path()).filePath(QString::fromLatin1(file));
        conn->setSettings(s);
        conn->open();
    }
    for (auto _ : state) {
        const schema::RunReport r = schema::runSchema({&c, &m, &t});
        // The time stands for a pure check only while nothing has to be built, so a run that
        // executed statements is reported as an error.
        if (r.statements != 0) state.SkipWithError("a complete company ran statements");
    }
}
BENCHMARK(BM_SchemaRunMillionLines)->Unit(benchmark::kMillisecond);

// The raw engine reading the same catalog: every table's columns and indexes.
void BM_SchemaCatalogRawEngine(benchmark::State& state) {
    Company co(100000, 1000000);
    for (auto _ : state) {
        for (const char* file : {"Fenwarp.mdb", "MComp.mdb", "tempTbl.mdb"}) {
            // Opened anew in each round, so the time includes opening the file and parsing its
            // schema.
            rawdb::Sqlite db(QDir(co.dir.path()).filePath(QString::fromLatin1(file)));
            auto tables = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
            auto columns = db.prepare("SELECT name FROM pragma_table_info(?)");
            auto indexes = db.prepare("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?");
            // The table list stays open as the outer cursor while the other two statements run
            // once for each name it yields.
            while (tables.step()) {
                const std::string t = tables.column(0);
                columns.text(1, t).run();
                indexes.text(1, t).run();
            }
            tables.reset();
        }
    }
}
BENCHMARK(BM_SchemaCatalogRawEngine)->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN()

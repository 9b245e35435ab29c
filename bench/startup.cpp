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
#include "support/fixture.h"

using namespace platform;

namespace {

// A program folder with a company, a company record and no user.
struct Company {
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
            execute(c, QStringLiteral("PRAGMA synchronous=OFF"));
            schema::buildDatabase(c, db);
            if (db == schema::Db::Master) execute(c, QStringLiteral("INSERT INTO MCOMP (Company) VALUES ('Bench Shop')"));
            if (db == schema::Db::Company) fill(c, batches, lines);
            c.close();
        }
    }
    static void fill(Connection& c, int batches, int lines) {
        Transaction tx(c);
        QSqlQuery b(c.db());
        b.prepare(QStringLiteral("INSERT INTO BATCH (ICode, Bhno, LotNo, Qnty) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < batches; ++i) {
            b.addBindValue(QStringLiteral("I%1").arg(i / 10));
            b.addBindValue(QStringLiteral("B%1").arg(i));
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

void startOnce(Company& co) {
    const int rc = app::start({QStringLiteral("vantrel"), QStringLiteral("--folder"), co.dir.path()});
    benchmark::DoNotOptimize(rc);
    vt::deleteWindows();
    AccLib::releaseConnections();
}

void BM_StartUpEmptyCompany(benchmark::State& state) {
    vt::ensureApp();
    DialogScript dialogs;
    setDialogScript(&dialogs);
    Company co(0, 0);
    for (auto _ : state) startOnce(co);
    setDialogScript(nullptr);
}
BENCHMARK(BM_StartUpEmptyCompany)->Unit(benchmark::kMillisecond);

void BM_StartUp100kBatches(benchmark::State& state) {
    vt::ensureApp();
    DialogScript dialogs;
    setDialogScript(&dialogs);
    Company co(100000, 0);
    for (auto _ : state) startOnce(co);
    setDialogScript(nullptr);
}
BENCHMARK(BM_StartUp100kBatches)->Unit(benchmark::kMillisecond);

void BM_SchemaRunMillionLines(benchmark::State& state) {
    vt::ensureApp();
    Company co(100000, 1000000);
    Connection c, m, t;
    for (auto [conn, file] : {std::pair{&c, "Fenwarp.mdb"}, std::pair{&m, "MComp.mdb"}, std::pair{&t, "tempTbl.mdb"}}) {
        ConnectionSettings s;
        s.file = QDir(co.dir.path()).filePath(QString::fromLatin1(file));
        conn->setSettings(s);
        conn->open();
    }
    for (auto _ : state) {
        const schema::RunReport r = schema::runSchema({&c, &m, &t});
        if (r.statements != 0) state.SkipWithError("a complete company ran statements");
    }
}
BENCHMARK(BM_SchemaRunMillionLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

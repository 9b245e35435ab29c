// A branch counter taking its head office's transfers over without a screen, run as several
// processes on one branch company.
//   hoimport_counter import <counter> <documents>
//     lists the head office's documents Y0000001 .. Y<documents> for the branch, in an order of its
//     own, as "Get details" lists them, and imports each one not taken over yet as "Import" does;
//     prints "IMPORTED <document> <number>" after each import, "TAKEN <document>" for one listed
//     as taken over or refused as taken meanwhile, "PARTLY <document>" for one listed with only
//     some lines taken (which must never be seen).
//   The branch: VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER (files); VT_ENGINE=pg: VT_PGHOST, VT_PGPORT,
//   VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER. The head office: VT_HOHOST, VT_HOPORT,
//   VT_HOUSER, VT_HODB.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "branch/hotransfer.h"
#include "core/globals.h"
#include "counterenv.h"
#include "platform/db.h"
#include "schema/builder.h"

namespace {

using helpers::env;
using helpers::settingsFor;

// A step tried again while another counter holds the write lock beyond the busy wait.
void withRetries(const std::function<void()>& step) {
    for (int attempt = 0;; ++attempt) {
        try {
            step();
            return;
        } catch (const platform::DbError& e) {
            if (attempt == 9) throw;
            std::printf("RETRY %s\n", qPrintable(QString::fromUtf8(e.what()).simplified()));
        }
    }
}

int import(platform::Connection& ho, platform::Connection& c, const QString& counter, int documents) {
    QRandomGenerator rnd(uint(qHash(counter)) ^ uint(QCoreApplication::applicationPid()));
    std::vector<int> order(static_cast<size_t>(documents));
    for (int i = 0; i < documents; ++i) order[size_t(i)] = i + 1;
    std::shuffle(order.begin(), order.end(), rnd);
    const QString branchId = branch::readBranchId(AccLib::gMasterConn);
    int partly = 0;
    for (int n : order) {
        const QString doc = QStringLiteral("Y%1").arg(n, 7, 10, QLatin1Char('0'));
        branch::HoDocument listed;
        withRetries([&] { listed = branch::loadHoDocument(ho, c, doc, branchId); });
        const branch::Listing l = branch::listingOf(listed);
        if (l == branch::Listing::AllImported) {
            std::printf("TAKEN %s\n", qPrintable(doc));
        } else if (l == branch::Listing::SomeImported) {
            std::printf("PARTLY %s\n", qPrintable(doc));
            ++partly;
        } else if (l == branch::Listing::Offered) {
            QString token;
            branch::ImportOutcome out;
            withRetries([&] { out = branch::importTransfer(ho, c, AccLib::gMasterConn, listed, token); });
            if (out.result == branch::ImportOutcome::Result::Imported) std::printf("IMPORTED %s %s\n", qPrintable(doc), qPrintable(out.number));
            else if (out.result == branch::ImportOutcome::Result::AlreadyImported) std::printf("TAKEN %s\n", qPrintable(doc));
            else std::printf("REFUSED %s %d\n", qPrintable(doc), int(out.result));
        }
        std::fflush(stdout);
    }
    return partly == 0 ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: hoimport_counter import <counter> <documents>\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString counter = QString::fromLocal8Bit(argv[2]);
    const int documents = QString::fromLocal8Bit(argv[3]).toInt();
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    schema::installColumnCatalog();
    platform::Connection& c = AccLib::gConn;
    c.setSettings(settingsFor("VT_COMPANY", "VT_PGCOMPANY"));
    AccLib::gMasterConn.setSettings(settingsFor("VT_MASTER", "VT_PGMASTER"));
    platform::ConnectionSettings hs;
    hs.engine = platform::Engine::PostgreSQL;
    hs.host = env("VT_HOHOST");
    hs.port = env("VT_HOPORT").toInt();
    hs.user = env("VT_HOUSER");
    hs.database = env("VT_HODB");
    platform::Connection ho;
    ho.setSettings(hs);
    int rc = 2;
    try {
        c.open();
        AccLib::gMasterConn.open();
        ho.open();
        if (mode == QLatin1String("import")) rc = import(ho, c, counter, documents);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hoimport_counter: %s\n", e.what());
        rc = 1;
    }
    ho.close();
    c.close();
    AccLib::gMasterConn.close();
    platform::shutdownDatabases();
    return rc;
}

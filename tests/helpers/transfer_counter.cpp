// A transfer counter without a screen, run as several processes on one company database.
//   transfer_counter entries <counter> <rounds>
//     each round scans an entry of stock received (a shared lot and a lot no batch holds yet) and
//     an entry of stock sent (two shared lots) into the counter's slots, the counter's own name as
//     the store, and saves each through the domain routines; prints "SAVED <kind> <number>"
//     after each save. Lines a killed run left in the counter's slots are saved first, each entry
//     once, with "RESUMED <kind> <number>".
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>

#include "branch/transfers.h"
#include "branch/transfersave.h"
#include "core/globals.h"
#include "core/parking.h"
#include "counterenv.h"
#include "platform/db.h"
#include "schema/builder.h"

namespace {

using helpers::env;
using helpers::settingsFor;

const QString kDate = QStringLiteral("05/03/2026");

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

// One of the five shared lots, 90000001..90000005, scanned as the entry form scans it.
void scanShared(platform::Connection& c, const branch::TransferTwin& t, const parking::Slot& slot, const QString& counter, int lot) {
    withRetries([&] {
        const branch::Captured cap = branch::captureBarcode(c, QStringLiteral("9000000%1").arg(lot), {});
        if (cap.result != branch::Captured::Result::Filled) throw std::runtime_error("a shared lot is not found");
        const branch::AddOutcome o = branch::addTransferLine(c, t, slot, counter, kDate, cap.row);
        if (o.check != branch::AddCheck::Ok) throw std::runtime_error("a shared lot is refused");
    });
}

// A lot received that no batch holds: the row as the form holds it after the operator gave it.
void scanNewLot(platform::Connection& c, const parking::Slot& slot, const QString& counter, const QString& lot, int item) {
    branch::ItemRow r;
    r.barcode = lot;
    r.icode = r.iname = QStringLiteral("I%1").arg(item);
    r.bhno = QStringLiteral("NB-") + lot;
    r.qty = QStringLiteral("3");
    r.rate = QStringLiteral("2");
    r.total = QStringLiteral("6");
    r.tax = QStringLiteral("S5");
    withRetries([&] {
        const branch::AddOutcome o = branch::addTransferLine(c, branch::inward(), slot, counter, kDate, r);
        if (o.check != branch::AddCheck::Ok) throw std::runtime_error("a new lot is refused");
    });
}

// Saves the slot's entry; prints `what` and the number drawn.
bool save(platform::Connection& c, const branch::TransferTwin& t, const parking::Slot& slot, const QString& counter,
          const char* what) {
    branch::TransferEntry e{t, slot, {}, {}, counter, kDate};
    branch::TransferSave s;
    withRetries([&] { s = branch::saveTransfer(c, AccLib::gMasterConn, e); });
    if (s.result != branch::TransferSave::Result::Saved) return false;
    std::printf("%s %s %s\n", what, qPrintable(t.letter()), qPrintable(s.number));
    std::fflush(stdout);
    return true;
}

int entries(platform::Connection& c, const QString& counter, int rounds) {
    // Seeded by the process too, so that a counter started again after a kill takes other steps.
    QRandomGenerator rnd(uint(qHash(counter)) ^ uint(QCoreApplication::applicationPid()));
    const branch::TransferTwin* twins[] = {&branch::inward(), &branch::outward()};
    int failures = 0;
    // What a killed run left parked, saved as the form would save it when it is opened again.
    for (const branch::TransferTwin* t : twins) {
        const parking::Slot slot = t->slot(counter, false);
        if (parking::hasLines(c, slot) && !save(c, *t, slot, counter, "RESUMED")) ++failures;
    }
    for (int round = 0; round < rounds; ++round) {
        const parking::Slot in = branch::inward().slot(counter, false), out = branch::outward().slot(counter, false);
        scanShared(c, branch::inward(), in, counter, rnd.bounded(1, 6));
        scanNewLot(c, in, counter,
                   QStringLiteral("N%1-%2-%3").arg(counter).arg(QCoreApplication::applicationPid()).arg(round), rnd.bounded(1, 6));
        if (!save(c, branch::inward(), in, counter, "SAVED")) ++failures;
        const int first = rnd.bounded(1, 6);
        scanShared(c, branch::outward(), out, counter, first);
        scanShared(c, branch::outward(), out, counter, first % 5 + 1);
        scanShared(c, branch::outward(), out, counter, first);  // the first lot's line takes it again
        if (!save(c, branch::outward(), out, counter, "SAVED")) ++failures;
    }
    return failures == 0 ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: transfer_counter entries <counter> <rounds>\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString counter = QString::fromLocal8Bit(argv[2]);
    const int rounds = QString::fromLocal8Bit(argv[3]).toInt();
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    AccLib::gProgramFolder = env("VT_FOLDER");
    schema::installColumnCatalog();
    platform::Connection& c = AccLib::gConn;
    c.setSettings(settingsFor("VT_COMPANY", "VT_PGCOMPANY"));
    AccLib::gMasterConn.setSettings(settingsFor("VT_MASTER", "VT_PGMASTER"));
    int rc = 2;
    try {
        c.open();
        AccLib::gMasterConn.open();
        if (mode == QLatin1String("entries")) rc = entries(c, counter, rounds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "transfer_counter: %s\n", e.what());
        rc = 1;
    }
    c.close();
    AccLib::gMasterConn.close();
    platform::shutdownDatabases();
    return rc;
}

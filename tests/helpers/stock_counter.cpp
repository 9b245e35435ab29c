// A stock counter without a screen, run as several processes on one company database.
//   stock_counter stage <counter> <rounds>
//     stages the adjustment's print under its counter name, then reads it back as the report
//     does; prints "MIXED <round> <what>" when the report shows a row it did not stage or
//     misses one of its own, and exits 3 after any.
//   stock_counter documents <counter> <rounds>
//     saves a conversion and an adjustment per round through the domain routines while booking
//     sale lines against the same batches; prints "SAVED <kind> <number>" after each save.
//     Lines a killed run left parked in the counter's slots are saved first, each document
//     once, with "RESUMED <kind> <number>".
//   stock_counter count <counter> <rounds>
//     scans the five barcodes 90000001..90000005 `rounds` times each.
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstdio>
#include <functional>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/parking.h"
#include "counterenv.h"
#include "platform/db.h"
#include "platform/report.h"
#include "platform/rows.h"
#include "printing/reports.h"
#include "reports/kit/staging.h"
#include "posting/stock.h"
#include "schema/builder.h"
#include "stock/adjustment.h"
#include "stock/conversion.h"
#include "stock/stocktaking.h"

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

int stage(platform::Connection& c, const QString& counter, int rounds) {
    const reports::TempRepMember& m = reports::tempRepMember("frmAdjment");
    QRandomGenerator rnd(uint(qHash(counter)));
    int mixed = 0;
    static const QRegularExpression tag(QStringLiteral("ROW:([^:]+):(\\d+):(\\d+)"));
    for (int round = 0; round < rounds; ++round) {
        const int lines = rnd.bounded(1, 12);
        reports::TempRepInput in;
        for (int i = 0; i < lines; ++i)
            in.grid.push_back({QStringLiteral("ROW:%1:%2:%3").arg(counter).arg(round).arg(i), QStringLiteral("C%1").arg(i),
                               QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("-1"), QStringLiteral("10"),
                               QStringLiteral("-10"), QString::number(i + 1), QString()});
        in.extra = {QStringLiteral("05/03/2026"), QStringLiteral("A%1").arg(round, 5, 10, QLatin1Char('0'))};
        withRetries([&] {
            reports::FillTempRep(c, counter, m, in, {counter + QStringLiteral(" Stores"), {}, {}}, QDate(2026, 3, 5));
        });
        platform::ReportDocument doc;
        withRetries([&] { doc = printing::composeReportJob(reports::tempRepJob(m, c, counter)); });
        QStringList texts;
        for (int p = 0; p < doc.pageCount(); ++p) texts << doc.pageTexts(p);
        int next = 0;
        for (const QString& t : texts) {
            const auto hit = tag.match(t);
            if (!hit.hasMatch()) continue;
            if (hit.captured(1) != counter || hit.captured(2).toInt() != round || hit.captured(3).toInt() != next) {
                std::printf("MIXED %d %s\n", round, qPrintable(t));
                ++mixed;
            }
            ++next;
        }
        if (next != lines) {
            std::printf("MIXED %d %d rows of %d\n", round, next, lines);
            ++mixed;
        }
        if (!texts.join(QLatin1Char(' ')).contains(counter + QStringLiteral(" Stores"))) {
            std::printf("MIXED %d another company line\n", round);
            ++mixed;
        }
        std::fflush(stdout);
    }
    return mixed == 0 ? 0 : 3;
}

stock::PackedEntry giftPack() {
    stock::PackedEntry e;
    e.vdate = QStringLiteral("05/03/2026");
    e.icode = QStringLiteral("G1");
    e.iname = QStringLiteral("Gift Pack");
    e.bhno = QStringLiteral("G1B");
    e.qty = 2;
    e.mrp = 50;
    e.srate = 40;
    e.prate = 10;
    return e;
}

// What a run killed before its save left in the slots, saved as the screens would on reopening.
int resume(platform::Connection& c, const parking::Slot& packing, const parking::Slot& adjusting) {
    int failures = 0;
    if (parking::hasLines(c, packing)) {
        stock::PackedEntry e = giftPack();
        stock::ConversionSave saved;
        withRetries([&] { saved = stock::saveConversion(c, packing, e); });
        if (saved.saved) std::printf("RESUMED K %s\n", qPrintable(saved.number));
        else ++failures;
    }
    if (parking::hasLines(c, adjusting)) {
        stock::AdjustmentDocument d{adjusting, {}, {}};
        stock::AdjustmentSave adj;
        withRetries([&] { adj = stock::saveAdjustment(c, d); });
        if (adj.result == stock::AdjustmentSave::Result::Saved) std::printf("RESUMED A %s\n", qPrintable(adj.number));
        else ++failures;
    }
    std::fflush(stdout);
    return failures;
}

int stockDocuments(platform::Connection& c, const QString& counter, int rounds) {
    // Seeded by the process too, so that a counter started again after a kill takes other steps.
    QRandomGenerator rnd(uint(qHash(counter)) ^ uint(QCoreApplication::applicationPid()));
    const parking::Slot packing{counter, stock::kConversionSlot}, adjusting{counter, stock::kAdjustmentSlot};
    int failures = resume(c, packing, adjusting);
    for (int round = 0; round < rounds; ++round) {
        const QString a = QStringLiteral("I%1").arg(rnd.bounded(1, 6)), b = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
        for (const QString& item : {a, b}) {
            stock::ConsumedLine l{item, item, item + QStringLiteral("B"), {}, {}, {}, {}, {}, double(rnd.bounded(1, 4)), 2, 5};
            withRetries([&] { stock::parkConsumedLine(c, packing, l, 2); });
        }
        stock::PackedEntry e = giftPack();
        stock::ConversionSave saved;
        withRetries([&] { saved = stock::saveConversion(c, packing, e); });
        if (saved.saved) std::printf("SAVED K %s\n", qPrintable(saved.number));
        else ++failures;

        for (const QString& item : {a, b}) {
            stock::AdjustmentEntry l;
            l.icode = l.iname = item;
            l.bhno = item + QStringLiteral("B");
            withRetries([&] {
                l.curQty = QString::number(stock::adjustmentCurrentStock(c, adjusting, l.icode, l.bhno, {}));
                l.actQty = QString::number(AccLib::ReadNumber(l.curQty) + rnd.bounded(-3, 4));
                l.rate = 2;
                l.vdate = e.vdate;
                stock::addAdjustmentLine(c, adjusting, l);
            });
        }
        stock::AdjustmentDocument d{adjusting, {}, {}};
        stock::AdjustmentSave adj;
        withRetries([&] { adj = stock::saveAdjustment(c, d); });
        if (adj.result == stock::AdjustmentSave::Result::Saved) std::printf("SAVED A %s\n", qPrintable(adj.number));
        else ++failures;

        // A sale line against one of the batches, stored with its stock.
        withRetries([&] {
            platform::Transaction tx(c);
            platform::insertRow(c, QStringLiteral("SLD"),
                                {{"BillNo", QStringLiteral("SX-%1-%2-%3").arg(counter).arg(QCoreApplication::applicationPid()).arg(round)}, {"Sr", QStringLiteral("S")},
                                 {"Rec_Type", QStringLiteral("S")}, {"ICode", a}, {"BhNo", a + QStringLiteral("B")},
                                 {"Qnty", 1.0}, {"Free", 0.0}});
            modTime::RecalcBatchesStock({{a, a + QStringLiteral("B")}}, c);
            tx.commit();
        });
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 3;
}

int count(platform::Connection& c, int rounds) {
    for (int round = 0; round < rounds; ++round)
        for (int i = 1; i <= 5; ++i) {
            const stock::ScanOutcome o = stock::scanBarcode(c, QStringLiteral("9000000%1").arg(i), QStringLiteral("Grocery"));
            if (o.result != stock::ScanOutcome::Result::One) return 3;
            withRetries([&] { stock::countBatch(c, o.batches.front().icode, o.batches.front().bhno); });
        }
    return 0;
}

}  // namespace

int counterMain(const QStringList& args) {
    const QString mode = args[0];
    const QString counter = args[1];
    const int rounds = args[2].toInt();
    AccLib::gProgramFolder = env("VT_FOLDER");
    platform::Connection& c = AccLib::gConn;
    if (mode == QLatin1String("stage")) return stage(c, counter, rounds);
    if (mode == QLatin1String("documents")) return stockDocuments(c, counter, rounds);
    if (mode == QLatin1String("count")) return count(c, rounds);
    return 2;
}

const helpers::Program kProgram{.name = "stock_counter", .usage = "stage|documents|count <counter> <rounds>", .arguments = 3,
                                .userArgument = -1, .draws = true};

int main(int argc, char** argv) { return helpers::runCounter(argc, argv, kProgram, counterMain); }

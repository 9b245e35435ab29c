// A purchase-return counter without a screen: enters credit vouchers of two lines on the shared
// batches through the voucher's slot and saves each; every third voucher it deletes the one it
// saved two before, and every fifth it saves an earlier one again, as Edit does. Prints
// "SAVED <tag> <number>", "DELETED <number>", "KEPT <number> <why>" (a purchase deducted it) and
// "RETRY <tag> <why>".
//   purreturn_counter <counter> <vouchers>
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER
#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

#include "core/globals.h"
#include "core/parking.h"
#include "counterenv.h"
#include "platform/db.h"
#include "posting/documentsave.h"
#include "purchases/purreturn.h"
#include "schema/builder.h"

namespace {

using helpers::settingsFor;

// Runs work up to ten times: a DbError on attempts 0 to 8 prints RETRY and loops at once, without
// a pause, and the tenth goes on to the caller. Only exceptions count as failures here; a refusal
// that work returns comes back as an ordinary result. work must bear being run again from its
// start.
template <class F>
auto retried(const QString& tag, F work) {
    for (int attempt = 0;; ++attempt) {
        try {
            return work();
        } catch (const platform::DbError& e) {
            if (attempt == 9) throw;
            std::printf("RETRY %s %s\n", qPrintable(tag), qPrintable(QString::fromUtf8(e.what()).simplified()));
        }
    }
}

}  // namespace

int counterMain(const QStringList& args) {
    using namespace purchases;
    const QString counter = args[0];
    // Text that isn't a number gives 0, so the loop is skipped and the exit code is 0.
    const int vouchers = args[1].toInt();
    platform::Connection& c = AccLib::gConn;
    int failures = 0;
    QRandomGenerator rnd(uint(qHash(counter)));
    const Slot slot{counter, kNewReturnSlot}, recall{counter, kReturnRecallSlot};
    QStringList mine;
    for (int n = 0; n < vouchers; ++n) {
        const QString tag = QStringLiteral("%1-%2").arg(counter).arg(n);
        VoucherEntry v;
        v.slot = slot;
        v.acNo = QStringLiteral("S001");
        v.acName = QStringLiteral("Mehta Traders");
        v.entering = true;
        for (int line = 0; line < 2; ++line) {
            ReturnLine l;
            // The upper bound is exclusive, so items run from I1 to I5 and the quantity below is 1
            // or 2. Item I3 gets batch "I315.00".
            l.icode = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
            l.iname = l.icode;
            l.bhno = l.icode + QStringLiteral("15.00");
            l.qty = rnd.bounded(1, 3);
            l.rate = 10;
            l.tax = QStringLiteral("V5");
            l.fit = tag;
            retried(tag, [&] { return addReturnLine(c, v, l); });
        }
        ReturnVoucher r;
        r.slot = slot;
        r.vdate = r.refDate = QStringLiteral("05/03/2026");
        r.refNo = QStringLiteral("P00001");
        r.acNo = v.acNo;
        r.acName = v.acName;
        r.cash = n % 4 == 3;
        // Made once, outside the retried lambda, so that each attempt at this voucher carries the
        // same token.
        r.saveToken = posting::newSaveToken();
        const ReturnSaveOutcome out = retried(tag, [&] { return saveReturn(c, AccLib::gMasterConn, r); });
        if (out.refusal != ReturnRefusal::None) {
            ++failures;
            std::printf("REFUSED %s %d\n", qPrintable(tag), int(out.refusal));
            // The refused voucher's lines would otherwise still be parked when the next round adds
            // its own two to the same slot.
            parking::emptySlot(c, slot);
        } else {
            std::printf("SAVED %s %s\n", qPrintable(tag), qPrintable(out.billNo));
            mine << out.billNo;
        }
        if (n % 3 == 2 && mine.size() >= 3) {
            // With no refusals, n = 2 holds vouchers 0, 1, 2 and takes index 0. The number leaves
            // the list even when the delete answers KEPT, so it is neither deleted nor edited
            // later.
            const QString no = mine.takeAt(mine.size() - 3);
            const ReturnDeleteOutcome d = retried(tag, [&] {
                return deleteReturn(c, AccLib::gMasterConn, {kReturnSeries, no}, recall, QStringLiteral("05/03/2026"));
            });
            if (d.result == ReturnDeleteResult::Deleted) std::printf("DELETED %s\n", qPrintable(no));
            else std::printf("KEPT %s %d\n", qPrintable(no), int(d.result));
        }
        // Runs after the delete, so when both fall in one round (n = 14) the number just taken
        // can't be picked.
        if (n % 5 == 4 && !mine.isEmpty()) {
            const BillRef again{kReturnSeries, mine.front()};
            retried(tag, [&] { return recallIntoSlot(c, recall, again); });
            // The lines come from the recall slot, but the header, cash flag included, is copied
            // from this round's voucher. The copied token already went out with that voucher, so
            // the edit needs a new one.
            ReturnVoucher e = r;
            e.slot = recall;
            e.recalled = again;
            e.saveToken = posting::newSaveToken();
            const ReturnSaveOutcome o = retried(tag, [&] { return saveReturn(c, AccLib::gMasterConn, e); });
            if (o.refusal != ReturnRefusal::None) {
                std::printf("KEPT %s %d\n", qPrintable(again.billNo), int(o.refusal));
                parking::emptySlot(c, recall);
            }
        }
        std::fflush(stdout);
    }
    // Only refused new vouchers count; a KEPT delete or edit leaves the exit code at 0.
    return failures == 0 ? 0 : 3;
}

const helpers::Program kProgram{.name = "purreturn_counter", .usage = "<counter> <vouchers>", .arguments = 2};

int main(int argc, char** argv) { return helpers::runCounter(argc, argv, kProgram, counterMain); }

// A purchase counter without a screen: enters bills line by line through the batch rule and the
// parked lines of its counter, saves each through the domain save, and meanwhile books sale lines
// against the shared batches. Prints "SAVED <tag> <bill number>" after each save, and
// "RETRY <tag> <why>" before a failed step is tried again.
//   purchase_counter <counter> <bills> [mixed|returns]
// mixed: no sale lines of its own (sale counters run beside it).
// returns: no sale lines; every other bill carries a return line inside it, the others deduct
// part of an open credit return of the supplier (return counters run beside it).
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER
#include <algorithm>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

#include "core/globals.h"
#include "counterenv.h"
#include "documents/purchasetotals.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/stock.h"
#include "documents/batchrule.h"
#include "purchases/inbillreturn.h"
#include "core/parking.h"
#include "purchases/lines.h"
#include "purchases/save.h"
#include "purchases/totals.h"
#include "schema/builder.h"

namespace {

using helpers::settingsFor;

}  // namespace

int counterMain(const QStringList& args) {
    const QString counter = args[0];
    const int bills = args[1].toInt();
    const bool returns = args.size() > 2 && args[2] == QLatin1String("returns");
    const bool mixed = returns || (args.size() > 2 && args[2] == QLatin1String("mixed"));
    platform::Connection& c = AccLib::gConn;
    int failures = 0;
    QRandomGenerator rnd(uint(qHash(counter)));
    const purchases::Slot slot{counter, purchases::kNewBillSlot};
    for (int n = 0; n < bills; ++n) {
        const QString tag = QStringLiteral("%1-%2").arg(counter).arg(n);
        for (int line = 1; line <= 4; ++line) {
            purchases::LineEntry l;
            l.icode = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
            l.iname = l.icode;
            l.qty = rnd.bounded(1, 5);
            l.rate = 10;
            l.total = l.qty * 10;
            l.srate = 15;
            l.tax = QStringLiteral("V5");
            l.size = l.colour = QStringLiteral("NILL");
            l.fit = tag;
            // Half the lines on the shared batches (MRP 15), half on batches of their own.
            l.mrp = line % 2 ? 15 : 100 + rnd.bounded(0, 1000000);
            documents::BatchResult b;
            for (int attempt = 0; attempt < 5; ++attempt) {
                try {
                    b = documents::makeBatch(c, QStringLiteral("ICODE+MRP"), l,
                                             {QStringLiteral("P"), {}, QStringLiteral("S001"), {}});
                    break;
                } catch (const platform::DbError& e) {
                    if (attempt == 4) throw;
                    std::printf("RETRY %s %s\n", qPrintable(tag), qPrintable(QString::fromUtf8(e.what()).simplified()));
                }
            }
            l.bhno = b.bhno;
            parking::addLine(c, slot, purchases::purchaseLineRow(l, QStringLiteral("P"), b.lotNo, line, 0));
        }
        // A sale line against a shared batch, stored meanwhile with its stock.
        if (!mixed) {
            const QString item = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
            platform::Transaction tx(c);
            platform::insertRow(c, QStringLiteral("SLD"),
                                {{"Billno", QStringLiteral("SX-") + tag}, {"Sr", QStringLiteral("S")},
                                 {"Rec_Type", QStringLiteral("S")}, {"ICode", item}, {"BhNo", item + QStringLiteral("15.00")},
                                 {"Qnty", 1.0}, {"Free", 0.0}});
            modTime::RecalcBatchesStock({{item, item + QStringLiteral("15.00")}}, c);
            tx.commit();
        }
        purchases::PurchaseBill b;
        if (returns && n % 2 == 0) {
            // A return line of a shared batch inside the bill.
            purchases::BillReturnContext rc;
            rc.slot = slot;
            rc.billNo = QStringLiteral("P?");
            rc.series = QStringLiteral("P");
            rc.acNo = QStringLiteral("S001");
            rc.acName = QStringLiteral("Mehta Traders");
            purchases::BillReturnLine rl;
            rl.icode = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
            rl.iname = rl.icode;
            rl.bhno = rl.icode + QStringLiteral("15.00");
            rl.qty = 1;
            rl.rate = 10;
            rl.mrp = 15;
            rl.tax = QStringLiteral("V5");
            purchases::addBillReturnLine(c, rc, rl);
            b.debitNote = purchases::billReturnTotals(c, slot, 0).net;
        } else if (returns) {
            // Part of the first open credit return.
            const QStringList notes = purchases::debitNotes(c, QStringLiteral("S001"), {});
            if (!notes.isEmpty()) {
                const auto open = purchases::debitNoteOpen(c, QStringLiteral("S001"), notes.front(), {});
                if (open && *open > 0) {
                    b.debitNoteNo = notes.front();
                    b.debitNote = std::min(*open, 7.0);
                }
            }
        }
        b.slot = slot;
        b.series = QStringLiteral("P");
        b.vdate = b.pdate = QStringLiteral("05/03/2026");
        b.acNo = QStringLiteral("S001");
        b.acName = QStringLiteral("Mehta Traders");
        b.pBillNo = tag;
        b.cash = n % 2 == 0;
        documents::PurchaseTotalsOptions o;
        o.debitNote = b.debitNote;
        const documents::PurchaseTotals t =
            documents::computePurchaseTotals(documents::purchaseSlotLines(c, slot), o);
        b.sAmt = t.sAmt;
        b.taxAmt = t.taxAmt;
        b.discAmt = t.discAmt;
        b.bamt = t.bamt;
        b.saveToken = posting::newSaveToken();
        purchases::SaveOutcome out;
        bool saved = false;
        for (int attempt = 0; attempt < 5 && !saved; ++attempt) {
            try {
                out = purchases::savePurchase(c, AccLib::gMasterConn, b);
                saved = out.refusal == purchases::SaveRefusal::None;
                // The return it chose was spent or deleted meanwhile: the bill goes without it.
                if (!saved && returns && (out.refusal == purchases::SaveRefusal::DebitNoteExceeded)) {
                    std::printf("RETRY %s the note is spent\n", qPrintable(tag));
                    b.debitNoteNo.clear();
                    b.debitNote = 0;
                    const documents::PurchaseTotals t2 =
                        documents::computePurchaseTotals(documents::purchaseSlotLines(c, slot), {});
                    b.bamt = t2.bamt;
                    continue;
                }
                if (!saved) break;
            } catch (const platform::DbError& e) {
                std::printf("RETRY %s %s\n", qPrintable(tag), qPrintable(QString::fromUtf8(e.what()).simplified()));
            }
        }
        if (saved) {
            std::printf("SAVED %s %s\n", qPrintable(tag), qPrintable(out.billNo));
        } else {
            ++failures;
            std::printf("REFUSED %s %d\n", qPrintable(tag), int(out.refusal));
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 3;
}

const helpers::Program kProgram{.name = "purchase_counter", .usage = "<counter> <bills>", .arguments = 2};

int main(int argc, char** argv) { return helpers::runCounter(argc, argv, kProgram, counterMain); }

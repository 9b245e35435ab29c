// A purchase-order counter without a screen: parks each order's lines in its own slot, saves the
// order through the domain save, and after every order saves a reorder list of the items below
// their level. Prints "ORDER <tag> <number>" and "LIST <tag> <number>" after each save, and
// "RETRY <tag> <why>" before a failed save is tried again.
//   order_counter <counter> <orders>
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER
#include <QRandomGenerator>
#include <cstdio>

#include "core/globals.h"
#include "core/parking.h"
#include "counterenv.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "purchases/order.h"
#include "purchases/reorder.h"

namespace {

// A save answered as failed (a lock given up on, a connection lost) is tried again with its token.
enum class Try { Saved, Failed, Refused };
template <class Save>
bool withRetries(const QString& tag, Save save) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        QString why;
        const Try t = save(why);
        if (t != Try::Failed) return t == Try::Saved;
        std::printf("RETRY %s %s\n", qPrintable(tag), qPrintable(why.simplified()));
    }
    return false;
}

}  // namespace

int counterMain(const QStringList& args) {
    const QString counter = args[0];
    const int orders = args[1].toInt();
    platform::Connection& c = AccLib::gConn;
    QRandomGenerator rnd(uint(qHash(counter)));
    const purchases::Slot slot{counter, purchases::kNewOrderSlot};
    int failures = 0;
    for (int n = 0; n < orders; ++n) {
        const QString tag = QStringLiteral("%1-%2").arg(counter).arg(n);
        double amount = 0;
        for (int line = 1; line <= 3; ++line) {
            const double qty = rnd.bounded(1, 9);
            const QString item = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
            parking::addLine(c, slot,
                             platform::Row{{"Rec_Type", purchases::kOrderLine}, {"ICode", item}, {"IName", item},
                                           {"BhNo", item + QStringLiteral("15.00")}, {"Qnty", qty}, {"Free", 0.0},
                                           {"Rate", 10.0}, {"Total", qty * 10}, {"STKIN", qty}, {"FIT", tag}});
            amount += qty * 10;
        }
        purchases::PurchaseOrder o;
        o.slot = slot;
        o.series = QStringLiteral("P");
        o.vdate = o.pdate = QStringLiteral("2026-03-05");
        o.acNo = QStringLiteral("S001");
        o.acName = QStringLiteral("Mehta Traders");
        o.refNo = tag;
        o.sAmt = o.bamt = amount;
        o.saveToken = posting::newSaveToken();
        purchases::OrderSaveOutcome out;
        const bool saved = withRetries(tag, [&](QString& why) {
            out = purchases::saveOrder(c, AccLib::gMasterConn, o);
            why = out.text;
            return out.saved() ? Try::Saved : out.refusal == purchases::OrderRefusal::Failed ? Try::Failed : Try::Refused;
        });
        if (saved) {
            std::printf("ORDER %s %s\n", qPrintable(tag), qPrintable(out.orderNo));
        } else {
            ++failures;
            std::printf("REFUSED %s %d\n", qPrintable(tag), int(out.refusal));
        }

        purchases::ReorderList list;
        list.acNo = QStringLiteral("S001");
        list.acName = QStringLiteral("Mehta Traders");
        list.vdate = list.ddate = QStringLiteral("2026-03-05");
        list.rows = purchases::loadStockLevels(c, purchases::ReorderLevel::Max);
        for (purchases::ReorderRow& r : list.rows) r.iname = tag;
        purchases::recalcValues(list.rows);
        list.saveToken = posting::newSaveToken();
        purchases::ReorderSaveOutcome listed;
        const bool listSaved = withRetries(tag, [&](QString& why) {
            listed = purchases::saveReorderList(c, AccLib::gMasterConn, list);
            why = listed.text;
            return listed.refusal == purchases::ReorderRefusal::None     ? Try::Saved
                   : listed.refusal == purchases::ReorderRefusal::Failed ? Try::Failed
                                                                         : Try::Refused;
        });
        if (listSaved) {
            std::printf("LIST %s %s\n", qPrintable(tag), qPrintable(listed.number));
        } else {
            ++failures;
            std::printf("REFUSED %s list %d\n", qPrintable(tag), int(listed.refusal));
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 3;
}

const helpers::Program kProgram{.name = "order_counter", .usage = "<counter> <orders>", .arguments = 2};

int main(int argc, char** argv) { return helpers::runCounter(argc, argv, kProgram, counterMain); }

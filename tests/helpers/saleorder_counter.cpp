// A sale-order counter without a screen: parks each order's three lines in its own slot, saves
// the order through the domain save, then imports the first pending line of the account into a
// sale bill of its own slot and saves the bill (the save checks the line's balance under its key).
// Prints "ORDER <tag> <number>" and "BILL <tag> <number> <order line> <quantity>" after each save,
// "SHORT <tag>" when another counter took the line first, "RETRY <tag> <why>" before a failed save
// is tried again.
//   saleorder_counter <counter> <orders>
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER
#include <QRandomGenerator>
#include <cstdio>

#include "core/globals.h"
#include "core/parking.h"
#include "counterenv.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "sales/orderimport.h"
#include "sales/orderlist.h"
#include "sales/saleorder.h"
#include "sales/save.h"

namespace {

int counterMain(const QStringList& args) {
    const QString counter = args[0];
    const int orders = args[1].toInt();
    platform::Connection& c = AccLib::gConn;
    QRandomGenerator rnd(uint(qHash(counter)));
    namespace order = sales::order;
    const parking::Slot slot = order::slotFor(counter, QStringLiteral("1"));
    const parking::Slot billSlot{counter, QStringLiteral("1")};
    int failures = 0;
    for (int n = 0; n < orders; ++n) {
        const QString tag = QStringLiteral("%1-%2").arg(counter).arg(n);
        double amount = 0;
        for (int line = 1; line <= 3; ++line) {
            const double qty = rnd.bounded(1, 9);
            const QString item = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
            parking::addLine(c, slot,
                             platform::Row{{"Rec_Type", order::kLineKind}, {"ICode", item}, {"IName", item},
                                           {"BhNo", QStringLiteral("B1")}, {"Qnty", qty}, {"Free", 0.0}, {"Rate", 10.0},
                                           {"Total", qty * 10}, {"REMARK", tag}});
            amount += qty * 10;
        }
        order::Document d;
        d.counter = counter;
        d.slotBox = QStringLiteral("1");
        order::Header& h = d.header;
        h.series = QStringLiteral("SO");
        h.dateText = QStringLiteral("05/03/2026");
        h.acNo = QStringLiteral("C1");
        h.acName = QStringLiteral("RAVI TRADERS");
        h.poNo = tag;
        h.store = QStringLiteral("ST1");
        h.schedule = QStringLiteral("Morning");
        h.remark = tag;
        h.sAmt = h.bAmt = QString::number(amount);
        order::SaveResult saved;
        for (int attempt = 0; attempt < 5; ++attempt) {
            saved = order::saveOrder(d, c, AccLib::gMasterConn);
            if (saved.outcome != order::SaveOutcome::Failed) break;
            std::printf("RETRY %s %s\n", qPrintable(tag), qPrintable(saved.detail.simplified()));
        }
        if (saved.outcome == order::SaveOutcome::Saved) {
            std::printf("ORDER %s %s\n", qPrintable(tag), qPrintable(saved.number));
        } else {
            ++failures;
            std::printf("REFUSED %s %d %s\n", qPrintable(tag), int(saved.outcome), qPrintable(saved.detail.simplified()));
        }

        // The oldest pending line into a bill: counters meet on the same lines.
        const std::vector<sales::orderlist::PendingLine> pending = sales::orderlist::pendingLines(c, QStringLiteral("C1"));
        if (!pending.empty()) {
            sales::OrderImportRequest r;
            r.slot = billSlot;
            r.acNo = QStringLiteral("C1");
            r.series = QStringLiteral("S");
            r.vdate = QStringLiteral("05/03/2026");
            parking::emptySlot(c, billSlot);
            sales::orderlist::importTicked(c, r, {pending.front()});
            sales::SaleBill b;
            b.form = documents::SaleForm::Sale2;
            b.counterId = counter;
            b.slot = QStringLiteral("1");
            b.series = QStringLiteral("S");
            b.dateText = QStringLiteral("05/03/2026");
            b.acNo = QStringLiteral("C1");
            b.userName = counter;
            b.payType = QStringLiteral("Cash");
            const double qty = pending.front().balance;
            b.sAmt = b.bAmt = b.cashAmt = QString::number(qty * pending.front().rate);
            sales::SaveResult bill;
            for (int attempt = 0; attempt < 5; ++attempt) {
                bill = sales::saveSaleBill(b, c, AccLib::gMasterConn, AccLib::gTempConn);
                if (bill.outcome != sales::SaveOutcome::Failed) break;
                std::printf("RETRY %s %s\n", qPrintable(tag), qPrintable(bill.detail.simplified()));
            }
            if (bill.outcome == sales::SaveOutcome::Saved) {
                std::printf("BILL %s %s %lld %s\n", qPrintable(tag), qPrintable(bill.billNo),
                            static_cast<long long>(pending.front().id), qPrintable(QString::number(qty)));
            } else if (bill.outcome == sales::SaveOutcome::OrderLineShort || bill.outcome == sales::SaveOutcome::NoLines) {
                // Another counter's bill took the line between the list and the save (or before
                // the import: nothing came in).
                std::printf("SHORT %s\n", qPrintable(tag));
                parking::emptySlot(c, billSlot);
            } else {
                ++failures;
                std::printf("REFUSED %s bill %d %s\n", qPrintable(tag), int(bill.outcome), qPrintable(bill.detail.simplified()));
                parking::emptySlot(c, billSlot);
            }
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 3;
}

}  // namespace

const helpers::Program kProgram{.name = "saleorder_counter", .usage = "<counter> <orders>", .arguments = 2};

int main(int argc, char** argv) { return helpers::runCounter(argc, argv, kProgram, counterMain); }

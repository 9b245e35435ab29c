// A proforma counter without a screen: enters proformas of two lines through the domain routines
// (Add into this counter's new slot, save), recalls every third one saved and changes a line,
// deletes every fifth, on the company named by the environment. Used by the several-counter and
// crash tests. Prints "SAVED <number>" after each save and "DELETED <number>" after each delete.
// With the kind "K" it enters proforma purchases instead, half their lines on batches of their
// own that the Add makes.
//   proforma_counter <counter> <proformas> [negative] [kind]
//   (a count of 0 runs until it is killed)
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER
#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

#include "core/globals.h"
#include "core/numbering.h"
#include "documents/kinds.h"
#include "counterenv.h"
#include "platform/db.h"
#include "purchases/proformapur.h"
#include "documents/proforma.h"
#include "schema/builder.h"

namespace pf = proformadocs;

namespace {

using helpers::settingsFor;

pf::EntryLine line(QRandomGenerator& rnd) {
    pf::EntryLine e;
    e.dateText = QStringLiteral("10/03/2026");
    e.acName = QStringLiteral("RAVI TRADERS");
    e.iCode = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
    e.iName = e.iCode;
    e.bhNo = QStringLiteral("B1");
    e.qty = QString::number(rnd.bounded(1, 4));
    e.rate = QStringLiteral("10");
    return e;
}

// A proforma purchase line: item I1..I5, on its batch B1 or on a new batch of this counter.
purchases::proforma::Entry purchaseLine(QRandomGenerator& rnd, const QString& counter, int n, int l,
                                        const QString& shown) {
    purchases::proforma::Entry e;
    e.shownNumber = shown;
    e.dateText = QStringLiteral("10/03/2026");
    e.acNo = QStringLiteral("S1");
    e.acName = QStringLiteral("ACME SUPPLY");
    e.iCode = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
    e.bhNo = l == 0 ? QStringLiteral("B1") : QStringLiteral("%1-%2").arg(counter).arg(n);
    e.qty = rnd.bounded(1, 4);
    e.rate = 10;
    e.mrp = 20;
    e.mrpChangeAccepted = true;  // the shared batches' MRP is asked about and taken
    return e;
}

pf::Document document(const QString& counter, bool recalled, const QString& number) {
    pf::Document d;
    d.counter = counter;
    d.recalled = recalled;
    d.shownNumber = number;
    d.dateText = QStringLiteral("10/03/2026");
    d.acNo = QStringLiteral("C1");
    d.acName = QStringLiteral("RAVI TRADERS");
    d.bAmt = QStringLiteral("40");
    d.userName = counter;
    return d;
}

// A save tried again while a statement fails (a busy file, a dropped connection); the token
// keeps a retry from storing the proforma twice.
pf::SaveResult save(pf::Document& d) {
    pf::SaveResult r;
    for (int attempt = 0; attempt < 5; ++attempt) {
        r = pf::saveProforma(d, AccLib::gConn, AccLib::gMasterConn);
        if (r.outcome != pf::SaveOutcome::Failed) break;
        std::printf("RETRY %s\n", qPrintable(r.detail.simplified()));
    }
    return r;
}

}  // namespace

int counterMain(const QStringList& args) {
    const QString counter = args[0];
    const int count = args[1].toInt();
    const int negative = args.size() > 2 ? args[2].toInt() : 0;
    const bool purchase = args.size() > 3 && args[3] == QLatin1String("K");
    const pf::Member& member = purchase ? pf::purchaseMember() : pf::invoiceMember();
    int refused = 0;
    QRandomGenerator rnd(uint(qHash(counter)));
    const parking::Slot fresh = pf::slotFor(counter, false, member), working = pf::slotFor(counter, true, member);
    for (int n = 0; count == 0 || n < count; ++n) {
        parking::emptySlot(AccLib::gConn, fresh);
        const QString shown = member.kind().nextNumber(AccLib::gConn);
        for (int l = 0; l < 2; ++l) {
            if (!purchase) {
                pf::addLine(AccLib::gConn, fresh, line(rnd), negative);
                continue;
            }
            const auto added = purchases::proforma::addLine(AccLib::gConn, fresh, purchaseLine(rnd, counter, n, l, shown));
            if (added.outcome != purchases::proforma::AddOutcome::Added) {
                std::printf("ADD REFUSED %d\n", int(added.outcome));
                ++refused;
            }
        }
        pf::Document d = document(counter, false, shown);
        d.member = &member;
        const pf::SaveResult r = save(d);
        if (r.outcome != pf::SaveOutcome::Saved) {
            // A batch that other counters emptied meanwhile refuses the save under Negative 1.
            if (r.outcome != pf::SaveOutcome::StockShort) ++refused;
            std::printf("REFUSED %d %s\n", int(r.outcome), qPrintable(r.detail));
            continue;
        }
        std::printf("SAVED %s\n", qPrintable(r.number));
        std::fflush(stdout);
        if (n % 3 == 2) {
            // Recalled and changed: the first line takes another quantity.
            const pf::Recalled back = pf::recall(AccLib::gConn, counter, r.number, member);
            const auto lines = pf::listLines(AccLib::gConn, working, member);
            if (back.header && !lines.empty()) {
                if (purchase) {
                    // The first line moves to a batch of its own.
                    auto e = purchaseLine(rnd, counter, n + 1000, 1, r.number);
                    e.edit = true;
                    e.srNo = lines.front().srNo.toInt();
                    purchases::proforma::addLine(AccLib::gConn, working, e);
                } else {
                    pf::EntryLine e = line(rnd);
                    e.iCode = lines.front().iCode;
                    e.edit = true;
                    e.id = lines.front().id.toLongLong();
                    pf::addLine(AccLib::gConn, working, e, 0, r.number);
                }
                pf::Document changed = document(counter, true, r.number);
                changed.member = &member;
                const pf::SaveResult again = save(changed);
                std::printf("%s %s\n", again.outcome == pf::SaveOutcome::Saved ? "CHANGED" : "UNCHANGED",
                            qPrintable(r.number));
            }
        }
        if (n % 5 == 4) {
            pf::recall(AccLib::gConn, counter, r.number, member);
            pf::DeleteRequest del{counter, r.number, QStringLiteral("10/03/2026"), 40};
            del.member = &member;
            if (pf::deleteProforma(AccLib::gConn, AccLib::gMasterConn, del) == pf::DeleteOutcome::Deleted)
                std::printf("DELETED %s\n", qPrintable(r.number));
        }
        std::fflush(stdout);
    }
    parking::emptySlot(AccLib::gConn, fresh);
    parking::emptySlot(AccLib::gConn, working);
    return refused == 0 ? 0 : 3;
}

const helpers::Program kProgram{.name = "proforma_counter", .usage = "<counter> <proformas> [negative] [kind]", .arguments = 2};

int main(int argc, char** argv) { return helpers::runCounter(argc, argv, kProgram, counterMain); }

// A sale-return counter without a screen, on the company named by the environment (as
// sales_counter): used by the several-counter and crash tests of the sale return.
//   return_counter <counter> <returns> returns
// Parks two lines (items told apart, so that they never merge) in the counter's new-return slot
// through the Add, totals them and saves the return as "Credit" on series "L"; after every second
// save it recalls one of its own earlier returns and deletes it, lowers it (one line removed) or
// makes it "Cash". Each line's remark is its tag "<counter>/<run>-<return>.<line>"; a slot that
// holds a line of another tag prefix is reported. Prints, one line each:
//   SAVED <return tag> <number> <amount>     EDITED <number> <amount> <Credit|Cash>
//   DELETED <number>     USED <number> (a sale took it: refused)     FOREIGN <tag>
//   RETRY <tag> <why>    REFUSED <tag> <outcome> <detail>
//   return_counter <counter> <bills> spend
// A sale counter on series "S" spending the open credit notes of account C001: each bill takes
// part or all of a note's balance. Prints "SPENT <note> <bill> <taken>" or "OVERDRAWN <note>".
//   return_counter <counter> 0 resume
// The counter restarted after it was killed: drops a recalled return's working copy, then saves
// the lines its new-return slot holds (if any) as one return: "RESUMED <number> <tag> <tag> ...".
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/globals.h"
#include "counterenv.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "sales/credit.h"
#include "sales/salereturn.h"
#include "sales/save.h"
#include "schema/builder.h"

namespace {

using helpers::settingsFor;

const QString kSeries = QStringLiteral("L");
const QString kDate = QStringLiteral("05/03/2026");
const QString kAccount = QStringLiteral("C001");

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The return on the screen, its boxes from the slot's totals.
salereturn::ReturnDocument document(const QString& counter, const QString& shown, bool recalled, const QString& payType) {
    platform::Connection& c = AccLib::gConn;
    const documents::SaleReturnTotals t =
        salereturn::calcTotals(c, salereturn::slotOf(counter, recalled), QString(), 0);
    salereturn::ReturnDocument d;
    d.counter = counter;
    d.series = kSeries;
    d.shownNumber = shown;
    d.recalled = recalled;
    d.dateText = kDate;
    d.acNo = kAccount;
    d.acName = QStringLiteral("Ravi");
    d.payType = payType;
    d.sAmt = t.boxes.sAmt;
    d.discAmt = t.boxes.discAmt;
    d.taxAmt = t.boxes.taxAmt;
    d.bAmt = t.boxes.returnAmt;
    d.incDiscount = t.boxes.incDiscount;
    return d;
}

// A failed save (a lock wait given up, a dropped connection) is tried again as the screen would.
salereturn::SaveResult save(salereturn::ReturnDocument& d, const QString& tag) {
    salereturn::SaveResult r;
    for (int attempt = 0; attempt < 5; ++attempt) {
        r = salereturn::saveReturn(d, AccLib::gConn, AccLib::gMasterConn);
        if (r.outcome != salereturn::SaveOutcome::Failed) break;
        say(QStringLiteral("RETRY %1 %2").arg(tag, r.detail.simplified()));
    }
    return r;
}

// Every line of the slot carries this counter's tag prefix.
void checkOwnLines(const parking::Slot& slot, const QString& prefix) {
    for (const documents::BillLine& l : salereturn::lines(AccLib::gConn, slot))
        if (!l.extra.startsWith(prefix)) say(QStringLiteral("FOREIGN %1").arg(l.extra));
}

int returns(const QString& counter, int count) {
    platform::Connection& c = AccLib::gConn;
    const QString run = QString::number(QCoreApplication::applicationPid());
    const QString prefix = counter + QLatin1Char('/');
    QRandomGenerator rnd(uint(qHash(counter + run)));
    QStringList mine;
    int failures = 0;
    for (int n = 0; n < count; ++n) {
        const QString tag = QStringLiteral("%1%2-%3").arg(prefix, run).arg(n);
        const int first = rnd.bounded(1, 6);
        const int second = first % 5 + 1;
        for (int line = 1; line <= 2; ++line) {
            salereturn::AddRequest a;
            a.row.iCode = QStringLiteral("I%1").arg(line == 1 ? first : second);
            a.row.iName = a.row.iCode;
            a.row.bhNo = QStringLiteral("B1");
            a.row.qty = rnd.bounded(1, 4);
            a.row.rate = 10;
            a.row.extra = QStringLiteral("%1.%2").arg(tag).arg(line);
            a.dateText = kDate;
            a.acNo = kAccount;
            a.acName = QStringLiteral("Ravi");
            salereturn::addLine(c, salereturn::slotOf(counter, false), a);
        }
        checkOwnLines(salereturn::slotOf(counter, false), prefix);
        salereturn::ReturnDocument d =
            document(counter, salereturn::nextNumber(c, kSeries), false, QStringLiteral("Credit"));
        const salereturn::SaveResult r = save(d, tag);
        if (r.outcome != salereturn::SaveOutcome::Saved) {
            ++failures;
            say(QStringLiteral("REFUSED %1 %2 %3").arg(tag).arg(int(r.outcome)).arg(r.detail.simplified()));
            continue;
        }
        say(QStringLiteral("SAVED %1 %2 %3").arg(tag, r.number, d.bAmt));
        mine << r.number;
        if (n % 2 == 0 || mine.size() < 2) continue;

        // An earlier return of this counter, recalled and deleted, lowered or made "Cash".
        const QString number = mine.takeAt(rnd.bounded(int(mine.size()) - 1));
        const salereturn::Loaded l = salereturn::loadReturn(c, counter, kSeries, number);
        if (l.kind == salereturn::LoadKind::UsedAsPayment) {
            say(QStringLiteral("USED %1").arg(number));
            continue;
        }
        if (l.kind != salereturn::LoadKind::Stored) continue;
        checkOwnLines(salereturn::slotOf(counter, true), prefix);
        const int op = rnd.bounded(3);
        if (op == 0) {
            const salereturn::DeleteResult del = salereturn::deleteReturn(c, AccLib::gMasterConn, counter, kSeries, number,
                                                                          kDate, 0);
            if (del.outcome == salereturn::DeleteOutcome::Deleted) say(QStringLiteral("DELETED %1").arg(number));
            else if (del.outcome == salereturn::DeleteOutcome::UsedAsPayment) say(QStringLiteral("USED %1").arg(number));
            else {
                ++failures;
                say(QStringLiteral("REFUSED %1 delete %2").arg(number, del.detail.simplified()));
            }
            salereturn::dropWorkingCopy(c, counter);
            continue;
        }
        const std::vector<documents::BillLine> held = salereturn::lines(c, salereturn::slotOf(counter, true));
        const bool lower = op == 1 && held.size() > 1;
        if (lower) salereturn::removeLine(c, salereturn::slotOf(counter, true), held.front().id);
        const QString payType = lower ? QStringLiteral("Credit") : QStringLiteral("Cash");
        salereturn::ReturnDocument e = document(counter, number, true, payType);
        const salereturn::SaveResult s = save(e, number);
        if (s.outcome == salereturn::SaveOutcome::Saved) {
            say(QStringLiteral("EDITED %1 %2 %3").arg(number, e.bAmt, payType));
            if (lower) mine << number;
        } else if (s.outcome == salereturn::SaveOutcome::UsedAsPayment) {
            say(QStringLiteral("USED %1").arg(number));
        } else {
            ++failures;
            say(QStringLiteral("REFUSED %1 %2 %3").arg(number).arg(int(s.outcome)).arg(s.detail.simplified()));
        }
        salereturn::dropWorkingCopy(c, counter);
    }
    return failures == 0 ? 0 : 3;
}

int spend(const QString& counter, int bills) {
    platform::Connection& c = AccLib::gConn;
    QRandomGenerator rnd(uint(qHash(counter)));
    int done = 0, idle = 0;
    while (done < bills && idle < 400) {
        const QStringList notes = sales::openCreditNotes(c, kAccount);
        if (notes.isEmpty()) {
            ++idle;
            QThread::msleep(10);
            continue;
        }
        const QString note = notes.at(rnd.bounded(int(notes.size())));
        const std::optional<double> open = sales::creditNoteBalance(c, note, kAccount);
        if (!open || *open <= 0) continue;
        // Half the time the whole balance, else part of it: two sales often want the same rest.
        const double take = rnd.bounded(2) ? *open : std::max(1.0, std::floor(*open / 2));
        platform::insertRow(c, QStringLiteral("SLDPARK"),
                            {{"COUNTERID", counter}, {"SLOT", QStringLiteral("1")}, {"Rec_Type", QStringLiteral("S")},
                             {"ICode", QStringLiteral("I%1").arg(rnd.bounded(1, 6))}, {"IName", QStringLiteral("x")},
                             {"BhNo", QStringLiteral("B1")}, {"Qnty", 1.0}, {"Free", 0.0}, {"Rate", 500.0},
                             {"Total", 500.0}, {"SRNO", 1.0}, {"REMARK", counter}});
        sales::SaleBill b;
        b.form = documents::SaleForm::Sale2;
        b.counterId = counter;
        b.slot = QStringLiteral("1");
        b.series = QStringLiteral("S");
        b.dateText = kDate;
        b.acNo = kAccount;
        b.userName = counter;
        b.payType = QStringLiteral("Cash");
        b.sAmt = QStringLiteral("500");
        b.returnAmt = documents::numberText(take);
        b.bAmt = b.cashAmt = documents::numberText(500 - take);
        b.creditNoteNo = note;
        b.deductionFromNote = true;
        sales::SaveResult r;
        for (int attempt = 0; attempt < 5; ++attempt) {
            r = sales::saveSaleBill(b, c, AccLib::gMasterConn, AccLib::gTempConn);
            if (r.outcome != sales::SaveOutcome::Failed) break;
            say(QStringLiteral("RETRY %1 %2").arg(note, r.detail.simplified()));
        }
        if (r.outcome == sales::SaveOutcome::Saved) {
            say(QStringLiteral("SPENT %1 %2 %3").arg(note, r.billNo, documents::numberText(take)));
            ++done;
        } else {
            say(r.outcome == sales::SaveOutcome::CreditNoteOverdrawn
                    ? QStringLiteral("OVERDRAWN %1").arg(note)
                    : QStringLiteral("REFUSED %1 %2 %3").arg(note).arg(int(r.outcome)).arg(r.detail.simplified()));
            // The refused bill's line stays on its screen; the next bill starts afresh.
            platform::execute(c, QStringLiteral("DELETE FROM SLDPARK WHERE COUNTERID = ?"), {counter});
        }
    }
    return 0;
}

int resume(const QString& counter) {
    platform::Connection& c = AccLib::gConn;
    salereturn::dropWorkingCopy(c, counter);
    const std::vector<documents::BillLine> parked = salereturn::lines(c, salereturn::slotOf(counter, false));
    if (parked.empty()) {
        say(QStringLiteral("RESUMED none"));
        return 0;
    }
    QStringList tags;
    for (const documents::BillLine& l : parked) tags << l.extra;
    salereturn::ReturnDocument d = document(counter, salereturn::nextNumber(c, kSeries), false, QStringLiteral("Credit"));
    const salereturn::SaveResult r = save(d, counter);
    if (r.outcome != salereturn::SaveOutcome::Saved) {
        say(QStringLiteral("REFUSED %1 %2 %3").arg(counter).arg(int(r.outcome)).arg(r.detail.simplified()));
        return 3;
    }
    say(QStringLiteral("RESUMED %1 %2").arg(r.number, tags.join(QLatin1Char(' '))));
    return 0;
}

}  // namespace

int counterMain(const QStringList& args) {
    const QString counter = args[0];
    const int count = args[1].toInt();
    const QString mode = args[2];
    return mode == QLatin1String("spend")    ? spend(counter, count)
           : mode == QLatin1String("resume") ? resume(counter)
                                             : returns(counter, count);
}

const helpers::Program kProgram{.name = "return_counter", .usage = "<counter> <count> returns|spend|resume", .arguments = 3,
                                .staging = true};

int main(int argc, char** argv) { return helpers::runCounter(argc, argv, kProgram, counterMain); }

// A sale counter without a screen: parks bills in two slotNames of its counter and saves them
// through the domain save, one after another, on the company named by the environment. Used by
// the several-counter and crash tests. Prints "SAVED <tag> <bill number>" after each save, and
// "RETRY <tag> <why>" before a failed save is tried again.
//   sales_counter <counter> <bills> <series> [mixed]
// mixed: each line takes batch B1 or the item's batch "<item>15.00" (the purchase counters' own).
// touch: the touch counter: a line held in slot "T5" from the start and never saved, then bills
// of two items entered by presses into "T1" and "T2" (an item pressed twice merges) and saved.
//   sales_counter <counter> 0 <series> edit|delete
// The two halves of an edit racing a delete: for each line "GO <bill number> <delay in µs>" read
// from standard input, the counter waits the delay, edits that bill as recalled (two lines parked
// beforehand in slot "B") or deletes it, and prints "DONE <bill number> <outcome>" (a delete:
// DELETED, PACKED when a packing slip packs the bill, NOTFOUND); "END" ends.
// With VT_FAULTS=1 the server ends the counter's sessions and restarts meanwhile: a parked line
// or a save that failed is tried again (a line not twice) until the server lets it through.
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER, VT_STAGING (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER, VT_STAGING
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

#include <iostream>
#include <string>

#include "core/globals.h"
#include "counterenv.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "sales/recall.h"
#include "sales/save.h"
#include "sales/touchscreen.h"
#include "schema/builder.h"

namespace {

using helpers::settingsFor;

const bool kFaults = helpers::env("VT_FAULTS") == QLatin1String("1");

// Parks a line; under faults tried again until it stands once (a failure may come after the
// line was written, the reply lost).
void parkLine(const platform::Row& line) {
    for (int attempt = 0;; ++attempt) {
        try {
            if (attempt > 0 && platform::scalar(AccLib::gConn,
                                                QStringLiteral("SELECT 1 FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ? "
                                                               "AND REMARK = ? AND SRNO = ?"),
                                                {line.value("COUNTERID"), line.value("SLOT"), line.value("REMARK"),
                                                 line.value("SRNO")})
                                   .isValid())
                return;
            platform::insertRow(AccLib::gConn, QStringLiteral("SLDPARK"), line);
            return;
        } catch (const platform::DbError& e) {
            if (!kFaults || attempt == 400) throw;
            std::printf("RETRY %s %s\n", qPrintable(line.value("REMARK").toString()), qPrintable(QString::fromUtf8(e.what()).simplified()));
            QThread::msleep(25);
        }
    }
}

// Parks the edit's two lines in slot "B" of the counter; answers their amount.
double parkEdit(const QString& counter) {
    double amount = 0;
    for (int line = 1; line <= 2; ++line) {
        const QString item = QStringLiteral("I%1").arg(line);
        platform::insertRow(AccLib::gConn, QStringLiteral("SLDPARK"),
                            {{"COUNTERID", counter}, {"SLOT", QStringLiteral("B")}, {"Rec_Type", QStringLiteral("S")},
                             {"ICode", item}, {"IName", item}, {"BhNo", QStringLiteral("B1")}, {"Qnty", 1.0},
                             {"Free", 0.0}, {"Rate", 10.0}, {"Total", 10.0}, {"SRNO", double(line)},
                             {"REMARK", QStringLiteral("EDIT")}});
        amount += 10;
    }
    return amount;
}

// One half of the edit-delete race; answers the exit code.
int race(const QString& counter, const QString& series, bool edit) {
    double amount = edit ? parkEdit(counter) : 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "END") break;
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
        if (words.size() != 3 || words[0] != QLatin1String("GO")) continue;
        const QString billNo = words[1];
        QThread::usleep(words[2].toULong());
        QString outcome;
        if (edit) {
            sales::SaleBill b;
            b.form = documents::SaleForm::Sale2;
            b.counterId = counter;
            b.slot = QStringLiteral("B");
            b.series = series;
            b.recalled = true;
            b.shownBillNo = billNo;
            b.dateText = QStringLiteral("05/03/2026");
            b.acNo = QStringLiteral("CSALE");
            b.userName = counter;
            b.payType = QStringLiteral("Cash");
            b.sAmt = b.bAmt = b.cashAmt = QString::number(amount);
            sales::SaveResult r = sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
            for (int attempt = 1; attempt < 5 && r.outcome == sales::SaveOutcome::Failed; ++attempt) {
                std::printf("RETRY %s %s\n", qPrintable(billNo), qPrintable(r.detail.simplified()));
                r = sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
            }
            outcome = r.outcome == sales::SaveOutcome::Saved              ? QStringLiteral("SAVED")
                      : r.outcome == sales::SaveOutcome::RecalledBillGone ? QStringLiteral("GONE")
                                                                          : QStringLiteral("FAILED");
            // A refused edit leaves its lines on the screen; the next round starts afresh.
            platform::execute(AccLib::gConn, QStringLiteral("DELETE FROM SLDPARK WHERE COUNTERID = ?"), {counter});
            amount = parkEdit(counter);
        } else {
            sales::DeleteRequest r;
            r.billNo = billNo;
            r.series = series;
            posting::MissingAccounts missing;
            try {
                const sales::DeleteOutcome d = sales::deleteSaleBill(AccLib::gConn, AccLib::gMasterConn, r, missing);
                outcome = d == sales::DeleteOutcome::Deleted  ? QStringLiteral("DELETED")
                          : d == sales::DeleteOutcome::Packed ? QStringLiteral("PACKED")
                                                              : QStringLiteral("NOTFOUND");
            } catch (const std::exception& e) {
                outcome = QStringLiteral("FAILED");
                std::fprintf(stderr, "delete %s: %s\n", qPrintable(billNo), e.what());
            }
        }
        std::printf("DONE %s %s\n", qPrintable(billNo), qPrintable(outcome));
        std::fflush(stdout);
    }
    platform::execute(AccLib::gConn, QStringLiteral("DELETE FROM SLDPARK WHERE COUNTERID = ?"), {counter});
    return 0;
}

// A save tried again while it fails (a retry finds what an earlier attempt committed).
sales::SaveResult saveRetried(sales::SaleBill& b, const QString& tag) {
    sales::SaveResult r;
    for (int attempt = 0; attempt < (kFaults ? 400 : 5); ++attempt) {
        r = sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
        if (r.outcome != sales::SaveOutcome::Failed) break;
        std::printf("RETRY %s %s\n", qPrintable(tag), qPrintable(r.detail.simplified()));
        if (kFaults) QThread::msleep(25);
    }
    return r;
}

// The touch counter's bills; answers the exit code.
int touchCounter(const QString& counter, int bills, const QString& series) {
    namespace ts = sales::touchscreen;
    QRandomGenerator rnd(uint(qHash(counter)) ^ 0x7u);
    const documents::BillInputs in = ts::billInputs(QString(), QString());
    auto press = [&](const QString& shown, const QString& item, const QString& tag) {
        const auto p = documents::productByCode(AccLib::gConn, item);
        if (!p) throw std::runtime_error("no item " + item.toStdString());
        const ts::Entry e = ts::entryOf(*p, ts::itemBatch(AccLib::gConn, item, QString(), 0));
        const ts::Pressed r = ts::enterLine(AccLib::gConn, ts::slotOf(counter, shown), e, in);
        // The bill's tag on its line, for the test to find each line's bill.
        platform::execute(AccLib::gConn, QStringLiteral("UPDATE SLDPARK SET REMARK = ? WHERE ID = ?"), {tag, r.lineId});
    };
    press(QStringLiteral("5"), QStringLiteral("I1"), counter + QStringLiteral("-held"));
    int failures = 0;
    for (int n = 0; n < bills; n += 2) {
        QStringList shown{QStringLiteral("1")};
        if (n + 1 < bills) shown << QStringLiteral("2");
        for (const QString& slot : shown) {
            const QString tag = QStringLiteral("%1-%2").arg(counter).arg(n + shown.indexOf(slot));
            const int a = rnd.bounded(1, 6), b = a % 5 + 1;
            press(slot, QStringLiteral("I%1").arg(a), tag);
            press(slot, QStringLiteral("I%1").arg(b), tag);
            if (rnd.bounded(2)) press(slot, QStringLiteral("I%1").arg(a), tag);
        }
        for (const QString& slot : shown) {
            const QString tag = QStringLiteral("%1-%2").arg(counter).arg(n + shown.indexOf(slot));
            const parking::Slot key = ts::slotOf(counter, slot);
            const documents::BillTotals t = documents::CalcBillTotal(AccLib::gConn, key, in, documents::SaleForm::Touch);
            sales::SaleBill b;
            b.form = documents::SaleForm::Touch;
            b.counterId = counter;
            b.slot = key.slot;
            b.series = series;
            b.dateText = QStringLiteral("05/03/2026");
            b.acNo = QStringLiteral("CSALE");
            b.acName = QStringLiteral("COUNTER SALE");
            b.sAmt = t.sAmt;
            b.discAmt = t.discAmt;
            b.taxAmt = t.taxAmt;
            b.incDiscount = t.incDiscount;
            b.roundOff = t.roundOff;
            b.bAmt = t.bAmt;
            b.cashAmt = t.bAmt;
            const sales::SaveResult r = saveRetried(b, tag);
            if (r.outcome == sales::SaveOutcome::Saved) {
                std::printf("SAVED %s %s\n", qPrintable(tag), qPrintable(r.billNo));
            } else {
                ++failures;
                std::printf("REFUSED %s %d %s\n", qPrintable(tag), int(r.outcome), qPrintable(r.detail));
            }
            std::fflush(stdout);
        }
    }
    return failures == 0 ? 0 : 3;
}

}  // namespace

int counterMain(const QStringList& args) {
    const QString counter = args[0];
    const int bills = args[1].toInt();
    const QString series = args[2];
    const QString mode = args.size() > 3 ? args[3] : QString();
    int failures = 0;
    if (mode == QLatin1String("edit") || mode == QLatin1String("delete")) return race(counter, series, mode == QLatin1String("edit"));
    if (mode == QLatin1String("touch")) return touchCounter(counter, bills, series);
    QRandomGenerator rnd(uint(qHash(counter)));
    // Two bills at a time: slot "1" and slot "2" are filled, then saved in turn.
    for (int n = 0; n < bills; n += 2) {
        QStringList slotNames{QStringLiteral("1")};
        if (n + 1 < bills) slotNames << QStringLiteral("2");
        std::vector<std::pair<QString, double>> amounts;
        for (const QString& slot : slotNames) {
            const QString tag = QStringLiteral("%1-%2").arg(counter).arg(n + slotNames.indexOf(slot));
            double amount = 0;
            for (int line = 1; line <= 2; ++line) {
                const QString item = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
                const double qty = rnd.bounded(1, 4);
                const QString batch = mode == QLatin1String("mixed") && rnd.bounded(2) ? item + QStringLiteral("15.00")
                                                                                       : QStringLiteral("B1");
                parkLine({{"COUNTERID", counter}, {"SLOT", slot}, {"Rec_Type", QStringLiteral("S")},
                          {"ICode", item}, {"IName", item}, {"BhNo", batch},
                          {"Qnty", qty}, {"Free", 0.0}, {"Rate", 10.0}, {"Total", qty * 10},
                          {"SRNO", double(line)}, {"REMARK", tag}});
                amount += qty * 10;
            }
            amounts.emplace_back(tag, amount);
        }
        for (int i = 0; i < int(slotNames.size()); ++i) {
            sales::SaleBill b;
            b.form = documents::SaleForm::Sale2;
            b.counterId = counter;
            b.slot = slotNames[i];
            b.series = series;
            b.dateText = QStringLiteral("05/03/2026");
            b.acNo = QStringLiteral("CSALE");
            b.userName = counter;
            b.payType = QStringLiteral("Cash");
            b.sAmt = b.bAmt = b.cashAmt = QString::number(amounts[i].second);
            sales::SaveResult r;
            for (int attempt = 0; attempt < (kFaults ? 400 : 5); ++attempt) {
                r = sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
                if (r.outcome != sales::SaveOutcome::Failed) break;
                std::printf("RETRY %s %s\n", qPrintable(amounts[i].first), qPrintable(r.detail.simplified()));
                if (kFaults) QThread::msleep(25);
            }
            if (r.outcome == sales::SaveOutcome::Saved) {
                std::printf("SAVED %s %s\n", qPrintable(amounts[i].first), qPrintable(r.billNo));
            } else {
                ++failures;
                std::printf("REFUSED %s %d %s\n", qPrintable(amounts[i].first), int(r.outcome), qPrintable(r.detail));
            }
            std::fflush(stdout);
        }
    }
    return failures == 0 ? 0 : 3;
}

const helpers::Program kProgram{.name = "sales_counter", .usage = "<counter> <bills> <series> [mixed|touch|edit|delete]", .arguments = 3,
                                .staging = true};

int main(int argc, char** argv) { return helpers::runCounter(argc, argv, kProgram, counterMain); }

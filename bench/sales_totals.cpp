// The totals of a 50-line bill in this counter's slot (one read of the lines with their batches,
// one write of the net and tax values, one transaction), run after each line added, and the
// walk-in customer's look-up with points, history and credit figures, with 1,000,000 stored bill
// lines and 200,000 bills. Beside each figure the raw engine's time for the same reads and writes
// done with plain prepared statements.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QSqlQuery>

#include "core/globals.h"
#include "documents/totals.h"
#include "platform/db.h"
#include "sales/credit.h"
#include "sales/customers.h"
#include "sales/loyalty.h"
#include "sales/slotkey.h"
#include "main.h"
#include "support/fixture.h"

namespace {

const sales::SlotKey kSlot{QStringLiteral("BENCH"), QStringLiteral("1")};
const QString kMobile = QStringLiteral("9800012345");

void ensureCompany() {
    if (!vt::openBenchCompanyOnce()) return;
    platform::Connection& c = AccLib::gConn;
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
        "INSERT INTO BATCH (ICode, Bhno, MRP, OpQty, CurQty) SELECT printf('P%06d', i), 'B0', 12.0, 500, 500 FROM n"));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "INSERT INTO SLD (BillNo, Sr, CounterNo, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, Tax, SRNO) "
        "SELECT printf('S%09d', i / 5), 'S', 'B', 'S', printf('P%06d', i % 100000), 'B0', 1, 0, 10, 10, 'V5', i % 5 + 1 FROM n"));
    // 200,000 bills over a year, 1 in 1,000 of them the customer's, the rest spread over 2,000 accounts.
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999) "
        "INSERT INTO SALE (Sr, BillNo, VDate, AcNo, AcName, Mobile, BAmt, CashAmt, POINTCR, POINTDR) "
        "SELECT 'S', printf('S%09d', i), date('2026-01-01', '+' || (i % 365) || ' days'), printf('C%04d', i % 2000), 'Acct', "
        "CASE WHEN i % 1000 = 0 THEN '9800012345' ELSE printf('97%08d', i) END, 50, 50, 1, NULL FROM n"));
    platform::execute(c, QStringLiteral("INSERT INTO CUSTOMER (MOBILE, CNAME, DISC, OPPOINT) VALUES ('9800012345', 'Asha', 5, 20)"));
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, OnInclusive, Stax, TaxRate) VALUES ('V5', 'Sale', '0', 0, 5)"));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
}

// A bill of `lines` lines parked in the slot.
void parkBill(int lines) {
    platform::Connection& c = AccLib::gConn;
    platform::execute(c, QStringLiteral("DELETE FROM SLDPARK WHERE COUNTERID = ?"), {kSlot.counter});
    platform::Transaction tx(c);
    for (int i = 0; i < lines; ++i)
        platform::execute(c,
                          QStringLiteral("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, BillNo, ICode, BhNo, Qnty, Free, Rate, "
                                         "Total, Disc, Tax, SRNO) VALUES (?, ?, 'S', 'X', ?, 'B0', 2, 0, 10, 20, 5, 'V5', ?)"),
                          {kSlot.counter, kSlot.slot, QStringLiteral("P%1").arg(i * 1999 % 100000, 6, 10, QLatin1Char('0')), i + 1});
    tx.commit();
}

void BM_TotalsOf50LineSlot(benchmark::State& state) {
    ensureCompany();
    parkBill(50);
    documents::BillInputs in;
    in.discRate = QStringLiteral("2.5");
    in.roundf = 1;
    in.billMode = QStringLiteral("NEW");
    // Each run follows a change of one line (as after a line added or merged), so that it has
    // that line's values to write; the change itself is not timed.
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::execute(AccLib::gConn,
                          QStringLiteral("UPDATE SLDPARK SET Qnty = ?, Total = ? WHERE COUNTERID = ? AND SRNO = ?"),
                          {2 + i % 2, 20 + 10 * (i % 2), kSlot.counter, 1 + i % 50});
        ++i;
        state.ResumeTiming();
        benchmark::DoNotOptimize(documents::CalcBillTotal(AccLib::gConn, kSlot, in).bAmt);
    }
}
BENCHMARK(BM_TotalsOf50LineSlot)->Unit(benchmark::kMillisecond);

// The raw engine: the same read of the 50 lines with their batch and the same 50 updates, each a
// prepared statement, in one transaction.
void BM_RawReadAndWrite50Lines(benchmark::State& state) {
    ensureCompany();
    parkBill(50);
    platform::Connection& c = AccLib::gConn;
    QSqlQuery read(c.db()), write(c.db());
    read.prepare(QStringLiteral("SELECT l.ID, l.Qnty, l.Rate, l.Total, (SELECT b.MRP FROM BATCH b WHERE b.ICode = l.ICode AND "
                                "b.BhNo = l.BhNo LIMIT 1) FROM SLDPARK l WHERE l.COUNTERID = ? AND l.SLOT = ? AND l.Rec_Type = 'S'"));
    write.prepare(QStringLiteral("UPDATE SLDPARK SET NetSRate = ?, NetSAmt = ?, TaxValue = ?, TaxAmt = ? WHERE ID = ?"));
    for (auto _ : state) {
        c.db().transaction();
        read.addBindValue(kSlot.counter);
        read.addBindValue(kSlot.slot);
        read.exec();
        std::vector<std::pair<QVariant, double>> rows;
        while (read.next()) rows.emplace_back(read.value(0), read.value(3).toDouble());
        for (const auto& [id, total] : rows) {
            write.addBindValue(total * 0.5);
            write.addBindValue(total);
            write.addBindValue(total);
            write.addBindValue(total * 0.05);
            write.addBindValue(id);
            write.exec();
        }
        c.db().commit();
    }
}
BENCHMARK(BM_RawReadAndWrite50Lines)->Unit(benchmark::kMillisecond);

void BM_CustomerLookUpWithPointsHistoryAndCredit(benchmark::State& state) {
    ensureCompany();
    const QDate today(2026, 6, 15);
    for (auto _ : state) {
        const sales::CustomerLookup l = sales::lookUpCustomer(AccLib::gConn, kMobile);
        const sales::History h = sales::LoadCustomerHistory(AccLib::gConn, kMobile, QDate(2026, 1, 1), today);
        const sales::CreditInfo ci = sales::creditInfo(AccLib::gConn, QStringLiteral("C0000"), today, 50000);
        benchmark::DoNotOptimize(l.points);
        benchmark::DoNotOptimize(h.rows.size());
        benchmark::DoNotOptimize(ci.creditBalance);
    }
}
BENCHMARK(BM_CustomerLookUpWithPointsHistoryAndCredit)->Unit(benchmark::kMillisecond);

// The raw engine: the customer row, the points sum, the history rows and the month's total.
void BM_RawCustomerReads(benchmark::State& state) {
    ensureCompany();
    platform::Connection& c = AccLib::gConn;
    QSqlQuery cust(c.db()), points(c.db()), hist(c.db()), month(c.db());
    cust.prepare(QStringLiteral("SELECT * FROM CUSTOMER WHERE MOBILE = ? LIMIT 1"));
    points.prepare(QStringLiteral("SELECT SUM(COALESCE(POINTCR, 0)) - SUM(COALESCE(POINTDR, 0)) FROM SALE WHERE Mobile = ?"));
    hist.prepare(QStringLiteral("SELECT * FROM SALE WHERE Mobile = ? AND VDate >= ? AND VDate <= ? ORDER BY BillNo"));
    month.prepare(QStringLiteral("SELECT SUM(BAmt) FROM SALE WHERE AcNo = ? AND VDate >= ? AND VDate < ?"));
    for (auto _ : state) {
        cust.addBindValue(kMobile);
        cust.exec();
        cust.next();
        points.addBindValue(kMobile);
        points.exec();
        points.next();
        hist.addBindValue(kMobile);
        hist.addBindValue(QDate(2026, 1, 1));
        hist.addBindValue(QDate(2026, 6, 15));
        hist.exec();
        while (hist.next()) {}
        month.addBindValue(QStringLiteral("C0000"));
        month.addBindValue(QDate(2026, 6, 1));
        month.addBindValue(QDate(2026, 7, 1));
        month.exec();
        month.next();
    }
}
BENCHMARK(BM_RawCustomerReads)->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN()

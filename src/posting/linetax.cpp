/*
 * Recomputes the net rate, net amount, taxable value and tax of stored SLD lines, then the
 * inclusive-tax total on their headers. The four public functions differ only in the Member they
 * pass to recalc, which loads the tax codes and headers into memory, walks the lines once and adds
 * up each bill's total on the way. Header totals are written last because a bill's lines may come
 * in any order. The tax rate is derived from the stored tax and value before both are overwritten,
 * so a later run starts from this run's results.
 */
#include "posting/linetax.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <optional>

#include "posting/values.h"

namespace QelLib {
namespace {

using posting::num;
using posting::sig15;
using posting::text;

// What sets one kind of bill apart: `total` says whether IDiscAmt is written as a number, as text
// or not at all.
struct Member {
    QString header;  // header table
    QString kind;    // Rec_Type of its lines
    enum class Total { Number, Text, None } total;
    bool onMrp = false;  // a line taxed on its MRP keeps the value and tax its bill counted
};

// A statement prepared once and run for many rows.
class Prepared {
public:
    // A statement that cannot be prepared throws here, before any row is run. The connection is
    // kept by reference and must outlive this object.
    Prepared(platform::Connection& c, const QString& sql) : c_(c), sql_(sql), q_(c.db()) {
        if (!q_.prepare(sql)) fail();
    }
    void run(const platform::Params& values) {
        for (int i = 0; i < int(values.size()); ++i) q_.bindValue(i, values[size_t(i)]);
        if (!q_.exec()) fail();
    }
private:
    [[noreturn]] void fail() {
        const QString err = q_.lastError().text();
        throw platform::DbError(QStringLiteral("%1 error: %2 [%3]").arg(c_.dialect().name(), err, sql_), sql_, err);
    }
    platform::Connection& c_;
    QString sql_;
    QSqlQuery q_;
};

// A rate derived from stored money values is brought back to the four decimals rates are typed in.
double storedRate(double tax, double value) { return std::round(tax / value * 100.0 * 10000.0) / 10000.0; }

void recalc(platform::Connection& c, const Member& m) {
    platform::Transaction tx(c);

    struct TaxType {
        double rate = 0, share = 0;
        bool inclusive = false, onMrp = false;
    };
    QHash<QString, TaxType> taxTypes;  // first TAX row of each code
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT TaxCode, TaxRate, STax, OnInclusive, OnMrp FROM TAX"))) {
        const QString code = text(r.value(0)).toUpper();
        if (!taxTypes.contains(code))
            taxTypes.insert(code, {num(r.value(1)), num(r.value(2)), num(r.value(3)) == 1.0, num(r.value(4)) == 1.0});
    }

    struct Bill {
        QString billNo, sr;
        double discRate = 0;
        double inclusive = 0;
    };
    std::vector<Bill> bills;
    // Holds positions in `bills`, not pointers, because the vector may move its elements while it
    // grows. Keys are upper-cased, so lines find their header whatever the letter case.
    QHash<QString, size_t> byNumber;
    for (const QSqlRecord& r :
         platform::select(c, QStringLiteral("SELECT BillNo, Sr, DiscRate FROM %1 ORDER BY BillNo").arg(m.header))) {
        const QString no = text(r.value(0));
        if (byNumber.contains(no.toUpper())) continue;  // lines are found by number; the first header takes them
        byNumber.insert(no.toUpper(), bills.size());
        bills.push_back({no, text(r.value(1)), num(r.value(2)), 0});
    }

    Prepared line(c, QStringLiteral("UPDATE SLD SET NetSRate = ?, NetSAmt = ?, TaxValue = ?, TaxAmt = ? WHERE ID = ?"));
    // COALESCE keeps lines with a NULL CounterNo, since NULL NOT IN (...) is not true and would
    // drop them. The limit holds the sub-select to one MRP when several batches match.
    const auto lines = platform::select(
        c, QStringLiteral("SELECT ID, BillNo, Tax, Total, Disc, IDisc, Rate, Qnty, TaxAmt, TaxValue, "
                          "(SELECT b.MRP FROM BATCH b WHERE b.ICode = SLD.ICode AND b.BhNo = SLD.BhNo%1) AS BatchMrp FROM SLD "
                          "WHERE Rec_Type = ? AND COALESCE(CounterNo, '') NOT IN ('1','2','3','4','5')")
               .arg(c.dialect().limit(1)),
        {m.kind});
    for (const QSqlRecord& l : lines) {
        const auto it = byNumber.constFind(text(l.value(1)).toUpper());
        if (it == byNumber.constEnd()) continue;
        Bill& bill = bills[*it];
        const double t = num(l.value(3)), d = num(l.value(4)), i = num(l.value(5)), r = num(l.value(6)),
                     q = num(l.value(7)), b = bill.discRate;

        const auto type = taxTypes.constFind(text(l.value(2)).toUpper());
        const bool known = type != taxTypes.constEnd();
        // Stays empty when the line has no usable stored tax and its code is not in TAX; taxable
        // value and tax are then written back as they were, and only the net figures change. A
        // stored tax of 0 on a nonzero value still counts as a rate, namely 0.
        std::optional<double> rate;
        const QVariant storedTax = l.value(8), storedValue = l.value(9);
        if (!storedTax.isNull() && !storedValue.isNull() && num(storedValue) != 0.0)
            rate = storedRate(num(storedTax), num(storedValue));
        else if (known)
            rate = type->rate;
        // The share of an inclusive line is the one stored with it when it was billed.
        const bool inclusive = known && type->inclusive;
        const double share = i != 0.0 ? i : (known ? type->share : 0.0);

        QVariant taxValue = storedValue, taxAmt = storedTax;
        // Discounts do not enter here and nothing is added to the inclusive total. MRP 50,
        // quantity 4 and rate 10 give a value of 200 and a tax of 20. A line whose batch has no
        // MRP falls through to the next branch.
        if (rate && m.onMrp && known && type->onMrp && !l.value(10).isNull()) {
            const double mrp = num(l.value(10));
            taxValue = sig15(mrp * q);
            taxAmt = sig15(mrp * *rate * 0.01 * q);
        } else if (rate) {
            // Total 1000 with Disc 10 leaves 900. An inclusive share of 5 takes out 45, which
            // joins the bill's total before the bill discount; a DiscRate of 2 then turns 855 into
            // 837.9, the value taxed.
            const double a = sig15(t - t * d * 0.01);
            double v;
            if (inclusive) {
                const double x = sig15(a * share * 0.01);
                bill.inclusive = sig15(bill.inclusive + x);
                v = sig15((a - x) - (a - x) * b * 0.01);
            } else {
                v = sig15(a - a * b * 0.01);
            }
            taxValue = v;
            taxAmt = sig15(v * *rate * 0.01);
        }
        // IDisc is a percentage of the full Rate, while the bill discount applies to what is left.
        // Rate 100, Disc 10, IDisc 5 and DiscRate 2 go 90, 85, 83.3; a quantity of 3 makes the net
        // amount 249.9.
        double n = sig15(r - r * d * 0.01);
        n = sig15(n - r * i * 0.01);
        const double netRate = sig15(n - n * b * 0.01);
        line.run({netRate, sig15(netRate * q), taxValue, taxAmt, l.value(0)});
    }

    // Bills without inclusive lines are written too, with 0, so a total from an earlier run does
    // not linger.
    if (m.total != Member::Total::None) {
        Prepared header(c, QStringLiteral("UPDATE %1 SET IDiscAmt = ? WHERE BillNo = ?").arg(m.header));
        for (const Bill& bill : bills) {
            const QVariant total = m.total == Member::Total::Text ? QVariant(posting::plainNumber(bill.inclusive))
                                                                  : QVariant(bill.inclusive);
            header.run({total, bill.billNo});
        }
    }
    tx.commit();
}

}  // namespace

// Sales and sale returns set onMrp; for purchases and their returns it stays false, so their lines
// are taxed on the discounted value even under a code marked OnMrp.
void RecalcSaleTax(platform::Connection& c) { recalc(c, {QStringLiteral("SALE"), QStringLiteral("S"), Member::Total::Number, true}); }
void RecalcPurchaseTax(platform::Connection& c) { recalc(c, {QStringLiteral("PUR"), QStringLiteral("P"), Member::Total::Text}); }
// PURR has no column for the inclusive-tax total and nothing reads one: its lines only.
void RecalcPurchaseReturnTax(platform::Connection& c) {
    recalc(c, {QStringLiteral("PURR"), QStringLiteral("R"), Member::Total::None});
}
void RecalcSaleReturnTax(platform::Connection& c) {
    recalc(c, {QStringLiteral("SALR"), QStringLiteral("L"), Member::Total::Number, true});
}

}  // namespace QelLib

#include "picker/stocksearch.h"

#include <QSqlRecord>

#include "core/numberformat.h"
#include "picker/documents.h"
#include "posting/stock.h"

using platform::Condition;
using platform::Connection;
using platform::Params;

namespace picker {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

Condition orOf(const std::vector<Condition>& parts) {
    Condition out;
    QStringList sql;
    for (const Condition& c : parts) {
        sql << QLatin1Char('(') + c.sql + QLatin1Char(')');
        out.params.insert(out.params.end(), c.params.begin(), c.params.end());
    }
    out.sql = sql.isEmpty() ? s("1=1") : sql.join(s(" OR "));
    return out;
}

Condition itemCondition(Connection& c, const StockQuery& q) {
    const platform::Dialect& d = c.dialect();
    const QString t = q.text.trimmed();
    if (q.text.isEmpty()) return {s("1=1"), {}};  // an empty box lists every product
    std::vector<Condition> parts;
    if (!t.isEmpty()) parts.push_back(d.startsWithText(q.by == StockBy::Code ? s("ICode") : s("IName"), t));
    parts.push_back(d.startsWithText(s("IGroup"), q.text));
    parts.push_back(d.startsWithText(s("Company"), q.text));
    return orOf(parts);
}

Condition batchCondition(Connection& c, const StockQuery& q) {
    const platform::Dialect& d = c.dialect();
    const QString t = q.text.trimmed();
    if (t.isEmpty()) return {s("1=1"), {}};
    return orOf({d.startsWithText(q.by == StockBy::Code ? s("ICode") : s("IName"), t), d.startsWithText(s("Company"), t),
                 d.startsWithText(s("Style"), t)});
}

QString fixed(const QVariant& v, const char* pattern) {
    if (v.isNull() || !v.isValid()) return {};
    return AccLib::FormatNumber(v.toDouble(), s(pattern));
}
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

QStringList itemCells(const QSqlRecord& r) {
    const QVariant cq = r.value(s("CQTY")), pr = r.value(s("PRATE"));
    return {plainText(r.value(s("ICODE"))),  plainText(r.value(s("INAME"))), plainText(r.value(s("IGROUP"))),
            plainText(r.value(s("MinQty"))), plainText(r.value(s("MaxQty"))), fixed(cq, "#0.000"),
            fixed(r.value(s("SRATE")), "#0.00"), fixed(pr, "#0.00"),
            pr.isNull() ? QString() : AccLib::FormatNumber(num(cq) * num(pr), s("#0.00")),
            plainText(r.value(s("COMPANY"))), plainText(r.value(s("LOTNO"))), QString(), QString()};
}

QStringList batchCells(const QSqlRecord& r, StockRate rate) {
    const QVariant cq = r.value(s("CurQty")), pr = r.value(s("PRate")), ar = r.value(s("AvgRate"));
    const double factor = rate == StockRate::Purchase ? num(pr) : num(ar);
    return {plainText(r.value(s("BHNO"))),   plainText(r.value(s("IName"))), fixed(cq, "#0.00"),
            fixed(r.value(s("MRP")), "#0.00"), fixed(r.value(s("SRate")), "#0.00"), fixed(pr, "#0.00"),
            fixed(r.value(s("NRate")), "#0.00"), fixed(ar, "#0.00"),
            pr.isNull() ? QString() : AccLib::FormatNumber(num(cq) * factor, s("#0.00")),
            plainText(r.value(s("PCode"))), plainText(r.value(s("Lotno"))), plainText(r.value(s("Company"))),
            plainText(r.value(s("Style")))};
}

// Rows in name order a page at a time: the unnamed rows first, then by name and the row's key
// (item code, or item code and batch number), each page continuing after the last key read.
class NamePages : public StockPages {
public:
    NamePages(Connection& c, QString select, QString table, QStringList keys, Condition where,
              std::function<QStringList(const QSqlRecord&)> cells)
        : c_(c), select_(std::move(select)), table_(std::move(table)), keys_(std::move(keys)), where_(std::move(where)),
          cells_(std::move(cells)) {}

    std::vector<QStringList> next(int n) override {
        std::vector<QStringList> out;
        if (phase_ == 0) {
            phase_ = 1;
            read(s("IName IS NULL"), {}, QString(), out);
            if (!out.empty()) return out;
        }
        if (phase_ != 1) return out;
        QString keyed;
        QStringList order{s("IName")};
        for (const QString& k : keys_) order << QStringLiteral("COALESCE(%1, '')").arg(k);
        QString range = s("IName IS NOT NULL");
        Params p;
        if (started_) {
            // After (name, keys...) in that order.
            QStringList ors;
            Params op;
            ors << s("IName > ?");
            op.push_back(last_[0]);
            for (int i = 0; i < keys_.size(); ++i) {
                QStringList eq{s("IName = ?")};
                Params ep{last_[0]};
                for (int j = 0; j < i; ++j) {
                    eq << QStringLiteral("COALESCE(%1, '') = ?").arg(keys_[j]);
                    ep.push_back(last_[size_t(j + 1)]);
                }
                eq << QStringLiteral("COALESCE(%1, '') > ?").arg(keys_[i]);
                ep.push_back(last_[size_t(i + 1)]);
                ors << QLatin1Char('(') + eq.join(s(" AND ")) + QLatin1Char(')');
                op.insert(op.end(), ep.begin(), ep.end());
            }
            range += s(" AND IName >= ? AND (") + ors.join(s(" OR ")) + QLatin1Char(')');
            p.push_back(last_[0]);
            p.insert(p.end(), op.begin(), op.end());
        }
        started_ = true;
        read(range, p, order.join(s(", ")) + c_.dialect().limit(std::max(n, 1)), out);
        if (int(out.size()) < std::max(n, 1)) phase_ = 2;
        return out;
    }

private:
    void read(const QString& range, const Params& p, const QString& orderLimit, std::vector<QStringList>& out) {
        Params all = where_.params;
        all.insert(all.end(), p.begin(), p.end());
        QString sql = QStringLiteral("%1 WHERE (%2) AND %3").arg(select_, where_.sql, range);
        if (!orderLimit.isEmpty()) sql += s(" ORDER BY ") + orderLimit;
        platform::Query q(c_, sql, all);
        q.exec();
        while (q.next()) {
            const QSqlRecord r = q.record();
            out.push_back(cells_(r));
            last_.clear();
            last_.push_back(r.value(s("IName")));
            for (const QString& k : keys_) {
                const QVariant v = r.value(k);
                last_.push_back(v.isNull() ? QVariant(QString()) : v);
            }
        }
    }
    Connection& c_;
    QString select_, table_;
    QStringList keys_;
    Condition where_;
    std::function<QStringList(const QSqlRecord&)> cells_;
    int phase_ = 0;
    bool started_ = false;
    std::vector<QVariant> last_;
};

StockColumn col(const char* h, int w, bool right, bool number = false) { return {s(h), w, right, number}; }

}  // namespace

const std::vector<StockColumn>& itemStockColumns() {
    static const std::vector<StockColumn> cols = {
        col("Code", 1200, false),          col("Name", 3800, false),          col("Category", 2000, false),
        col("Min Qty", 1200, true, true),  col("Max Qty", 1200, true, true),  col("Cur Qty", 1200, true, true),
        col("SRate", 1200, true, true),    col("PRate", 1200, true, true),    col("Values", 1200, true, true),
        col("Company", 2200, false),       col("LOTNO", -1, false),           col("", -1, false),
        col("", -1, false)};
    return cols;
}

const std::vector<StockColumn>& batchStockColumns() {
    static const std::vector<StockColumn> cols = {
        col("Batch", 1000, false),        col("Name", 4000, false),         col("Cur Qty", 1000, false, true),
        col("MRP", 1300, true, true),     col("SRate", 1300, true, true),   col("PRate", 1300, true, true),
        col("Net Rate", 1300, true, true), col("Avg Rate", 1300, true, true), col("Values", 1300, true, true),
        col("ACNo", 1300, false),         col("LotNo", 1300, false),        col("Company", 1300, false),
        col("Style", 1300, false)};
    return cols;
}

std::shared_ptr<StockPages> itemStockPages(Connection& c, const StockQuery& q) {
    const QString select = s("SELECT LOTNO, ICODE, INAME, IGROUP, COMPANY, SRATE, PRATE, MinQty, MaxQty, "
                             "(SELECT SUM(b.CURQTY) FROM BATCH b WHERE b.ICODE = PRODUCT.ICODE) AS CQTY FROM PRODUCT");
    return std::make_shared<NamePages>(c, select, s("PRODUCT"), QStringList{s("ICode")}, itemCondition(c, q), itemCells);
}

std::shared_ptr<StockPages> batchStockPages(Connection& c, const StockQuery& q) {
    const StockRate rate = q.rate;
    return std::make_shared<NamePages>(c, s("SELECT * FROM BATCH"), s("BATCH"), QStringList{s("ICode"), s("Bhno")},
                                       batchCondition(c, q), [rate](const QSqlRecord& r) { return batchCells(r, rate); });
}

double batchStockValue(Connection& c, const StockQuery& q) {
    const Condition w = batchCondition(c, q);
    const QVariant v = platform::scalar(
        c, s("SELECT SUM(COALESCE(CurQty,0) * COALESCE(PRate,0)) FROM BATCH WHERE ") + w.sql, w.params);
    return v.isNull() ? 0.0 : v.toDouble();
}

QString totalTitle(double total) { return s("Total Stock Values : ") + AccLib::FormatNumber(total, s("#0.00")); }

Condition listedBatches(Connection& c, const StockQuery& q, bool batchWise) {
    if (batchWise) return batchCondition(c, q);
    const Condition items = itemCondition(c, q);
    return {s("ICode IN (SELECT ICode FROM PRODUCT WHERE ") + items.sql + QLatin1Char(')'), items.params};
}

void recomputeListed(Connection& c, const StockQuery& q, bool batchWise) {
    c.ensureOpen();
    modTime::RecalcBatchStockWhere(listedBatches(c, q, batchWise), c);
}

void UpdateBatchStock(Connection& c, const std::function<void(int, int)>& progress) {
    c.ensureOpen();
    const int count = platform::scalar(c, s("SELECT COUNT(*) FROM BATCH")).toInt();
    const int maximum = count > 0 ? count : 2;
    if (progress) progress(0, maximum);
    modTime::RecalcAllBatchStock(c);
    if (progress) progress(count > 0 ? maximum : 0, maximum);
    if (progress) progress(0, maximum);
}

}  // namespace picker

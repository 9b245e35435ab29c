#include "reports/stock/stockinhand.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "picker/pages.h"
#include "picker/stocksearch.h"
#include "posting/stock.h"

using platform::Connection;

namespace reports::stock {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }
QString text(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }
double num(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }

class CurrentPages : public StockInHandPages {
public:
    CurrentPages(Connection& c, std::vector<platform::Condition> parts)
        : pages_(c, s("SELECT Bhno, ICode, IName, CurQty, PRate, SRate FROM BATCH"),
                 {s("IName"), s("ICode"), s("Bhno")}, std::move(parts)) {}
    std::vector<QStringList> next(int n) override {
        const std::vector<platform::ResultRow> rows = pages_.nextRows(n);
        std::vector<QStringList> out;
        out.reserve(rows.size());
        for (const platform::ResultRow& r : rows)
            out.push_back(cells(text(r.value(0)), text(r.value(1)), text(r.value(2)), num(r.value(3)), r.value(4),
                                r.value(5)));
        return out;
    }
private:
    picker::KeysetPages pages_;
};

// Every batch in name order a page at a time, each with its stock as on the date (one look into
// its own lines by the batch's index); the batches at 0 are left out.
class AsOnPages : public StockInHandPages {
public:
    AsOnPages(Connection& c, const QDate& upto) : pages_(c, select(c.dialect(), upto), {s("IName"), s("ICode"), s("Bhno")}, {}) {}
    std::vector<QStringList> next(int n) override {
        std::vector<QStringList> out;
        while (int(out.size()) < n) {
            const std::vector<QSqlRecord> page = pages_.next(n);
            if (page.empty()) break;
            for (const QSqlRecord& r : page) {
                const double qty = num(r.value(5));
                if (qty == 0) continue;
                QStringList row = cells(text(r.value(0)), text(r.value(1)), text(r.value(2)), qty, r.value(3), r.value(4));
                row.resize(10);  // the as-on grid's last three columns stay empty
                out.push_back(row);
            }
        }
        return out;
    }
private:
    static platform::Condition select(const platform::Dialect& d, const QDate& upto) {
        const platform::Condition move = modTime::stockMoveOnOrBefore(d, upto);
        return {s("SELECT Bhno, ICode, IName, PRate, SRate, COALESCE(OpQty,0) + COALESCE((SELECT SUM(") + move.sql +
                    s(") FROM SLD s WHERE s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno),0) AS STK FROM BATCH"),
                move.params};
    }
    picker::KeysetPages pages_;
};

}  // namespace

const std::vector<GridColumn>& stockInHandColumns() {
    static const std::vector<GridColumn> cols = {{QString(), 1},
                                                 {s("Batch"), 1500, true},
                                                 {s("ICode"), 1500, true},
                                                 {s("IName"), 4500, true},
                                                 {s("Stock In Hand"), 1500},
                                                 {s("Total Cost Amt"), 2100},
                                                 {s("Total Selling Amt"), 2100}};
    return cols;
}

const std::vector<GridColumn>& stockAsOnColumns() {
    static const std::vector<GridColumn> cols = {{QString(), 1},
                                                 {s("Batch"), 1500, true},
                                                 {s("ICode"), 1500, true},
                                                 {s("IName"), 5000, true},
                                                 {s("Stock in Hand"), 1000},
                                                 {s("Total Cost Amt"), 2100},
                                                 {s("Total Selling Amt"), 2100},
                                                 {},
                                                 {},
                                                 {}};
    return cols;
}

QStringList StockInHandPages::cells(const QString& bhno, const QString& icode, const QString& iname, double qty,
                                    const QVariant& prate, const QVariant& srate) {
    // An empty rate is worth nothing.
    const double cost = qty * num(prate), selling = qty * num(srate);
    QStringList row;
    row.reserve(7);
    row << QString() << bhno << icode << iname << AccLib::PlainNumber(qty) << AccLib::FixedNumber(cost, 2) << AccLib::FixedNumber(selling, 2);
    // The totals add what the rows show.
    cost_ += AccLib::ShownValue(cost, row[5]);
    selling_ += AccLib::ShownValue(selling, row[6]);
    return row;
}

QStringList StockInHandPages::totalRow(int columns) const {
    QStringList row(columns, QString());
    row[3] = s("Total :");
    row[5] = AccLib::FixedNumber(cost_, 2);
    row[6] = AccLib::FixedNumber(selling_, 2);
    return row;
}

std::shared_ptr<StockInHandPages> stockInHandPages(Connection& c, const QString& search) {
    c.ensureOpen();
    platform::Condition part{s("CurQty > 0"), {}};
    if (!search.trimmed().isEmpty()) {
        const platform::Condition name = c.dialect().startsWithText(s("IName"), search);
        part = {name.sql + s(" AND CurQty > 0"), name.params};
    }
    return std::make_shared<CurrentPages>(c, std::vector<platform::Condition>{part});
}

std::shared_ptr<StockInHandPages> stockAsOnPages(Connection& c, const QDate& upto) {
    c.ensureOpen();
    return std::make_shared<AsOnPages>(c, upto);
}

int asOnProgressMaximum(Connection& c) {
    c.ensureOpen();
    const int n = platform::scalar(c, s("SELECT COUNT(*) FROM BATCH")).toInt();
    return n > 0 ? n : 2;
}

void refreshAllStock(Connection& c, const std::function<void(int, int)>& progress) {
    c.ensureOpen();
    platform::Transaction tx(c);
    // Every batch's figures are computed again from its lines: no save may lock or write a batch until this
    // transaction ends, and one that holds its batches already is waited for (its items follow
    // its batches, as in every save, so nobody waits in a circle). The items' stock is summed
    // from batches nobody else can change meanwhile.
    const QString lock = c.dialect().tableWriteLock(s("BATCH"));
    if (!lock.isEmpty()) platform::execute(c, lock);
    picker::UpdateBatchStock(c, progress);
    tx.commit();
}

QString asOnPeriod(const QDate& shown) {
    return s("As On Date : ") + AccLib::DisplayDate(shown.isValid() ? shown : QDate::currentDate());
}

}  // namespace reports::stock

#include "reports/tax/vatbyrate.h"

#include <QHash>
#include <map>

#include "core/accvalues.h"
#include "reports/kit/definition.h"

namespace reports::tax {

namespace {

QString money(double v) { return formatNumber(v, Format::Fixed2); }
QString plain(double v) { return formatNumber(v, Format::Plain); }
double shown(const QString& t) { return AccLib::ReadNumber(t); }

struct HeadColumns {
    std::vector<Head> heads;
    std::vector<std::pair<QString, int>> columns;
};
HeadColumns headColumns(platform::Connection& c, Kind kind, int width) {
    HeadColumns h;
    h.heads = taxHeads(c, kind, HeadOrder::Rate);
    for (const Head& head : h.heads) {
        h.columns.emplace_back(rateHeading(QStringLiteral("Value of "), head.rate), width);
        if (head.rate > 0) h.columns.emplace_back(rateHeading(QStringLiteral("Tax of "), head.rate), width);
    }
    return h;
}
// The value and tax cells of the heads, in their order; a head without lines "0.00".
void headCells(QStringList& row, const std::vector<Head>& heads, const std::map<QString, Sums>& sums) {
    for (const Head& h : heads) {
        const auto it = sums.find(h.code.toUpper());
        const Sums s = it == sums.end() ? Sums{} : it->second;
        row << money(s.value);
        if (h.rate > 0) row << money(s.tax);
    }
}

platform::Params withPeriod(platform::Params p, const platform::Condition& period) {
    p.insert(p.end(), period.params.begin(), period.params.end());
    return p;
}

}  // namespace

QString rateHeading(const QString& word, double rate) {
    const QString n = formatNumber(rate, Format::Plain);
    return word + (rate >= 0 ? QStringLiteral(" ") : QString()) + n + QStringLiteral(" %");
}

RateGrid LoadBillWiseVAT(platform::Connection& c, Kind kind, const Period& period) {
    const bool sale = kind == Kind::Sale;
    const QString header = sale ? QStringLiteral("SALE") : QStringLiteral("PUR");
    const QString lineKind = recType(sale ? Book::Sale : Book::Purchase);
    const HeadColumns hc = headColumns(c, kind, 1200);
    RateGrid g;
    g.columns.emplace_back(QString(), 1);
    if (sale)
        g.columns.insert(g.columns.end(), {{QStringLiteral("Billno"), 1200}, {QStringLiteral("Vdate"), 1200},
                                           {QStringLiteral("Customer"), 3000}, {QStringLiteral("Bill Amt"), 1200}});
    else
        g.columns.insert(g.columns.end(), {{QStringLiteral("SrNo"), 1200}, {QStringLiteral("Vdate"), 1200},
                                           {QStringLiteral("Party"), 3000}, {QStringLiteral("Billno"), 1200},
                                           {QStringLiteral("Date"), 1200}, {QStringLiteral("Bill Amt"), 1200}});
    const int firstTotal = sale ? 4 : 6;
    g.columns.insert(g.columns.end(), hc.columns.begin(), hc.columns.end());
    for (const char* h : {"Dr/CR", "Discount", "Inc Discount", "Round Off"}) g.columns.emplace_back(QString::fromLatin1(h), 1200);
    QStringList heading;
    for (const auto& [h, w] : g.columns) heading << h;
    g.rows.push_back(heading);

    const platform::Condition in = periodCondition(QStringLiteral("h.VDate"), period);
    // A line carries its bill's date: the period found on the lines' index too.
    const platform::Condition linesIn = periodCondition(QStringLiteral("s.VDate"), period);
    platform::Params sumsParams = withPeriod(withPeriod({lineKind}, linesIn), in);
    // The sums of the period's bills by bill and head: one grouped statement.
    // Both reads go a column at a time off the statement: a month is thousands of bills.
    QHash<QString, std::map<QString, Sums>> byBill;
    {
        platform::Query q(c,
                          QStringLiteral("SELECT s.BillNo, s.Tax, SUM(s.TaxValue), SUM(s.TaxAmt) FROM SLD s JOIN %1 h ON "
                                         "h.BillNo = s.BillNo WHERE s.Rec_Type = ? AND %2 AND %3 GROUP BY s.BillNo, s.Tax")
                              .arg(header, linesIn.sql, in.sql),
                          sumsParams);
        q.exec();
        while (q.next()) {
            Sums& s = byBill[AccLib::NullToStr(q.value(0))][AccLib::NullToStr(q.value(1)).toUpper()];
            s.value += AccLib::NullToNum(q.value(2));
            s.tax += AccLib::NullToNum(q.value(3));
        }
    }
    const QString fields = sale ? QStringLiteral("h.BillNo, h.VDate, h.AcName, h.BAmt, h.DrCr, h.Discount, h.IDiscAmt")
                                : QStringLiteral("h.BillNo, h.VDate, h.AcName, h.BAmt, h.DRCR, h.DiscAmt, h.IDiscAmt, "
                                                 "h.PBillNo, h.PDate");
    auto amount = [](const QVariant& v) { return v.isNull() ? QString() : money(AccLib::NullToNum(v)); };
    const std::map<QString, Sums> none;
    platform::Query billRows(c, QStringLiteral("SELECT %1 FROM %2 h WHERE %3 ORDER BY h.BillNo").arg(fields, header, in.sql), in.params);
    billRows.exec();
    while (billRows.next()) {
        const QString no = AccLib::NullToStr(billRows.value(0));
        QStringList row;
        row.reserve(qsizetype(g.columns.size()));
        row << QString() << no << formatValue(billRows.value(1), Format::LongDate) << AccLib::NullToStr(billRows.value(2));
        if (!sale) row << AccLib::NullToStr(billRows.value(7)) << AccLib::NullToStr(billRows.value(8));
        row << amount(billRows.value(3));
        const auto it = byBill.constFind(no);
        headCells(row, hc.heads, it == byBill.cend() ? none : it.value());
        row << amount(billRows.value(4)) << amount(billRows.value(5)) << amount(billRows.value(6)) << QString();
        g.rows.push_back(std::move(row));
    }
    // The totals of the shown texts from "Bill Amt" on.
    QStringList totals(int(g.columns.size()), QString());
    totals[3] = QStringLiteral("Total");
    std::vector<double> sums(g.columns.size(), 0.0);
    for (size_t r = 1; r < g.rows.size(); ++r)
        for (int col = firstTotal; col < int(g.columns.size()) && col < g.rows[r].size(); ++col) sums[size_t(col)] += shown(g.rows[r][col]);
    if (g.rows.size() > 1)
        for (int col = firstTotal; col < int(g.columns.size()); ++col) totals[col] = money(sums[size_t(col)]);
    const long long bills =
        platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(header)).toLongLong();
    g.rows.push_back(totals);
    g.progressMax = int(bills + 1);
    g.progressValue = int(bills);
    g.progressText = QStringLiteral(" %1 /  %2").arg(g.progressValue).arg(g.progressMax);
    return g;
}

RateGrid LoadDateWiseVAT(platform::Connection& c, Kind kind, const Period& period) {
    const Book book = kind == Kind::Sale ? Book::Sale : Book::Purchase;
    const HeadColumns hc = headColumns(c, kind, 1500);
    RateGrid g;
    g.columns = {{QString(), 1}, {QStringLiteral("Date"), 1500}, {QStringLiteral("Total"), -1}};
    g.columns.insert(g.columns.end(), hc.columns.begin(), hc.columns.end());
    g.columns.emplace_back(QStringLiteral("Total"), 1500);
    QStringList heading;
    for (const auto& [h, w] : g.columns) heading << h;
    g.rows.push_back(heading);

    // The sums of the period's lines by day and head: one grouped statement.
    const platform::Condition in = periodCondition(QStringLiteral("s.VDate"), period);
    struct Day {
        double gross = 0;
        std::map<QString, Sums> heads;
    };
    std::map<QDate, Day> days;
    platform::Params p = withPeriod({recType(book)}, in);
    p.push_back(kind == Kind::Sale ? QStringLiteral("SALE") : QStringLiteral("PURCHASE"));
    platform::Query q(c,
                      QStringLiteral("SELECT s.VDate, s.Tax, SUM(s.Total), SUM(s.TaxValue), SUM(s.TaxAmt) FROM SLD s WHERE "
                                     "s.Rec_Type = ? AND %1 AND s.Tax IN (SELECT TaxCode FROM TAX WHERE UPPER(TaxType) = ?) "
                                     "GROUP BY s.VDate, s.Tax")
                          .arg(in.sql),
                      p);
    q.exec();
    while (q.next()) {
        Day& d = days[q.value(0).toDate()];
        d.gross += AccLib::NullToNum(q.value(2));
        Sums& s = d.heads[AccLib::NullToStr(q.value(1)).toUpper()];
        s.value += AccLib::NullToNum(q.value(3));
        s.tax += AccLib::NullToNum(q.value(4));
    }
    const int n = period.upto < period.from ? 0 : int(period.from.daysTo(period.upto)) + 1;
    g.progressMax = std::max(1, n + 5);
    g.progressValue = n;
    for (const auto& [day, d] : days) {
        QStringList row{QString(), formatValue(day, Format::LongDate), plain(d.gross)};
        headCells(row, hc.heads, d.heads);
        double total = 0;
        for (int col = 3; col < row.size(); ++col) total += shown(row[col]);
        if (!(total > 0)) continue;  // a day whose row total is not above 0 is not listed
        row << plain(total);
        g.rows.push_back(row);
    }
    QStringList totals(int(g.columns.size()), QString());
    totals[1] = QStringLiteral("Total:");
    if (g.rows.size() > 1)
        for (int col = 2; col < int(g.columns.size()); ++col) {
            double sum = 0;
            for (size_t r = 1; r < g.rows.size(); ++r) sum += shown(g.rows[r].value(col));
            totals[col] = plain(sum);
        }
    g.rows.push_back(totals);
    g.styledFrom = 2;
    return g;
}

}  // namespace reports::tax

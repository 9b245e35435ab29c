/*
 * Values the sale, purchase and return lines of a period in SQL and lays them out as a Fill, per
 * product or per day and group. lineValue builds the formula, valueSums sums it by kind, and
 * valuedLines supplies the aliases hs, hp, hl, hr and tx that the formula names, so the three must
 * change together. kPeriodLines holds two placeholders, which period() fills in the same order.
 * Both loaders finish reading before they return and hand the Fill completed lines.
 */
#include "reports/stock/valuesummary.h"

#include <QHash>
#include <QLocale>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/literals.h"
#include "platform/rows.h"

using platform::Connection;
using platform::Params;

namespace reports::stock {

namespace {

using platform::literals::s;
using platform::literals::num;
using platform::literals::text;
QString moneyText(double v) { return AccLib::FixedNumber(v, 2); }

// The value of a line of `kind` whose bill discount comes from the header rate `rate` (an alias
// of the joined header table); null (left out of the sum) without the header row or the tax
// row, or with an empty figure.
QString lineValue(const platform::Dialect& d, const char* kind, const char* rate) {
    // The deductions compound: each takes its percentage of what the step before left, and tax
    // goes on the final net. A Total of 1000 with Disc 10 gives 900, a header rate of 5 gives 855,
    // an IDisc of 0 leaves 855, and a tax rate of 10 makes 940.5.
    const QString a = s("(s.Total - s.Total * s.Disc * 0.01)");
    const QString b = QStringLiteral("(%1 - %1 * %2.r * 0.01)").arg(a, QLatin1String(rate));
    const QString c = QStringLiteral("(%1 - %1 * s.IDisc * 0.01)").arg(b);
    return QStringLiteral("CASE WHEN %1 THEN %2 + %2 * tx.r * 0.01 END").arg(d.letterIn(s("s.Rec_Type"), QLatin1String(kind)), c);
}

// The five sums over the lines of the period.
QString valueSums(const platform::Dialect& d) {
    // Each value is null for lines of another kind, so one pass over the lines gives all five
    // sums, and COALESCE turns a sum with no valued line into 0. Both loaders look the columns up
    // by these aliases.
    return QStringLiteral("COALESCE(SUM(%1),0) AS SALEVALUE, COALESCE(SUM(%2),0) AS PURVALUE, "
                          "COALESCE(SUM(%3),0) AS SALRVALUE, COALESCE(SUM(%4),0) AS PURRVALUE, "
                          "COALESCE(SUM(%5),0) AS SALERVALUE")
        .arg(lineValue(d, "S", "hs"), lineValue(d, "P", "hp"), lineValue(d, "L", "hl"), lineValue(d, "R", "hr"),
             lineValue(d, "L", "hs"));
}

// The lines with their header rates (by bill number alone, one rate per number) and tax rate.
QString valuedLines() {
    // Grouping by Billno leaves at most one row per number, so the join cannot repeat a line and
    // swell its sum. It has to be a LEFT JOIN: a line need not have a match in the header tables
    // of the other kinds, and an inner join would then lose it.
    auto header = [](const char* table, const char* alias) {
        return QStringLiteral(" LEFT JOIN (SELECT Billno, MAX(DiscRate) AS r FROM %1 GROUP BY Billno) %2 ON %2.Billno = s.BillNo")
            .arg(QLatin1String(table), QLatin1String(alias));
    };
    return s("SLD s") + header("SALE", "hs") + header("PUR", "hp") + header("SALR", "hl") + header("PURR", "hr") +
           s(" LEFT JOIN (SELECT TaxCode, MAX(TaxRate) AS r FROM TAX GROUP BY TaxCode) tx ON tx.TaxCode = s.Tax");
}

// The upper bound is exclusive and period() binds the day after Upto, so a line with a time on the
// last day still counts. For 1 to 31 March the values are 1 March and 1 April.
const QString kPeriodLines = s("s.Rec_Type IN ('S','P','L','R') AND s.VDate >= ? AND s.VDate < ?");

Params period(const ValueQuery& q) { return {AccLib::DbDate(q.from), AccLib::DbDate(q.upto.addDays(1))}; }

platform::CellStyle totalsLook() {
    platform::CellStyle s;
    s.back = platform::rgb(255, 255, 100);
    s.bold = true;
    s.size = 10;
    return s;
}

}  // namespace

// Counts the days from one date to the other: 1 January to 1 February is 31 and passes, 2 February
// is 32 and is too long. An invalid date gives 0 and a reversed period a negative number, so both
// return false.
bool periodTooLong(const QDate& from, const QDate& upto) { return from.daysTo(upto) > 31; }

Definition productValueDefinition() {
    constexpr int L = platform::flex::LeftCenter;
    Definition d;
    d.caption = s("Company & Category Wise Sale Purchase");
    d.cols = 12;
    d.columns = {{0, {QString(), 1}},          {1, {s("PRODUCT CODE"), 1200, L}}, {2, {s("PRODUCT NAME"), 4200, L}},
                 {3, {s("CATEGORY"), 2000, L}}, {4, {s("COMPANY"), 2000, L}},     {5, {s("OPQTY"), 1800}},
                 {6, {s("PURCHASE"), 1800}},    {7, {s("PURCHASE RETURN"), 1800}}, {8, {s("SALE"), 1800}},
                 {9, {s("SALE  RETURN"), 1800}}, {10, {s("CLOSING"), 1800}},      {11, {QString()}}};
    for (int column = 5; column <= 10; ++column) d.totals.push_back({column, TotalOf::ShownTexts, Format::Plain});
    d.sumsWithoutLines = false;
    d.totalsStyle = totalsLook();
    return d;
}

std::shared_ptr<Fill> Stock_Detail_Level1(Connection& c, const ValueQuery& q) {
    c.ensureOpen();
    // Values are bound by position, so they must follow the order of the placeholders: the
    // period's two sit in the inner select, ahead of the filter conditions added below.
    Params p = period(q);
    QString sql = s("SELECT p.ICode, p.IName, p.IGroup, p.Company, v.SALEVALUE, v.PURVALUE, v.SALRVALUE, v.PURRVALUE, "
                    "v.SALERVALUE FROM PRODUCT p JOIN (SELECT s.ICode, ") +
                  valueSums(c.dialect()) + s(" FROM ") + valuedLines() + s(" WHERE ") + kPeriodLines + s(" GROUP BY s.ICode) v ON v.ICode = p.ICode");
    if (!q.filter.isEmpty()) {
        QStringList ors;
        for (const char* col : {"p.IName", "p.IGroup", "p.Company"}) {
            const platform::Condition part = c.dialect().startsWithText(s(col), q.filter);
            ors << part.sql;
            p.insert(p.end(), part.params.begin(), part.params.end());
        }
        sql += s(" WHERE (") + ors.join(s(" OR ")) + QLatin1Char(')');
    }
    sql += s(" ORDER BY p.IName, p.ICode");

    std::vector<Line> body;
    platform::Query query(c, sql, p);
    query.exec();
    const auto [icode, iname, igroup, company, saleValue, purValue, salrValue, purrValue, salerValue] = platform::columnPositions(
        query, "ICode", "IName", "IGroup", "Company", "SALEVALUE", "PURVALUE", "SALRVALUE", "PURRVALUE", "SALERVALUE");
    while (query.next()) {
        const double sale = num(query.value(saleValue)), pur = num(query.value(purValue)), salr = num(query.value(salrValue)),
                     purr = num(query.value(purrValue)), saler = num(query.value(salerValue));
        // The inner join has already dropped products without lines; this drops those whose sums
        // come to 0 or less. Returns are added here, not subtracted, so a product bought for 100
        // and returned for 100 counts 200 and stays listed.
        if (pur + purr + sale + saler + salr <= 0) continue;
        Line l;
        l.cells = {QString(), text(query.value(icode)), text(query.value(iname)), text(query.value(igroup)), text(query.value(company)),
                   QString(), moneyText(pur), moneyText(purr), moneyText(sale), moneyText(saler + salr), QString(), QString()};
        body.push_back(std::move(l));
    }
    return std::make_shared<Fill>(productValueDefinition(), std::move(body));
}

std::shared_ptr<Fill> groupValues(Connection& c, const ValueQuery& q, ValueGroup by) {
    c.ensureOpen();
    const bool category = by == ValueGroup::Category;
    const QString table = category ? s("IGROUP") : s("COMPANY"), name = category ? s("GNAME") : s("CompName");
    QString list = QStringLiteral("SELECT %1 FROM %2").arg(name, table);
    Params lp;
    if (!q.filter.isEmpty()) {
        const platform::Condition f = c.dialect().startsWithText(name, q.filter);
        list += s(" WHERE ") + f.sql;
        lp = f.params;
    }
    QStringList groups;
    // The columns come from the group table and not from the lines, so a group without movement
    // keeps its pair of columns, while sums under a name outside this list are never shown.
    const std::vector<QSqlRecord> named = platform::select(c, list + QStringLiteral(" ORDER BY %1").arg(name), lp);
    const auto [nameAt] = platform::columnPositions(named, name);
    for (const QSqlRecord& r : named) groups << text(r.value(nameAt));

    // One grouped statement for every day and group of the period.
    const QString groupColumn = category ? s("p.IGroup") : s("p.Company");
    const QString sql = QStringLiteral("SELECT s.VDate, %1, ").arg(groupColumn) + valueSums(c.dialect()) +
                        s(" FROM ") + valuedLines() + s(" JOIN PRODUCT p ON p.ICode = s.ICode WHERE ") + kPeriodLines +
                        QStringLiteral(" GROUP BY s.VDate, %1").arg(groupColumn);
    // Per day, per group (its name as the server compares names): net purchase and net sale.
    QHash<QString, std::pair<double, double>> cells;
    auto key = [](const QDate& d, const QString& g) { return d.toString(Qt::ISODate) + QChar(0x1f) + g.toCaseFolded(); };
    const std::vector<QSqlRecord> sums = platform::select(c, sql, period(q));
    const auto [vDate, group, saleValue, purValue, salrValue, purrValue, salerValue] =
        platform::columnPositions(sums, "VDate", category ? "IGroup" : "Company", "SALEVALUE", "PURVALUE", "SALRVALUE",
                                  "PURRVALUE", "SALERVALUE");
    for (const QSqlRecord& r : sums) {
        const QDate d = r.value(vDate).toDate();
        const double sale = num(r.value(saleValue)), pur = num(r.value(purValue)), salr = num(r.value(salrValue)),
                     purr = num(r.value(purrValue)), saler = num(r.value(salerValue));
        // A new key starts at 0 and 0. The figures are added, not assigned, because several result
        // rows can share a key, such as group names that differ only in case.
        auto& cell = cells[key(d, text(r.value(group)))];
        cell.first += pur - purr;
        cell.second += sale - (saler + salr);
    }

    // Three columns before the pairs and one after them make up the 4: 3 groups give 10 columns,
    // with pairs starting at 3, 5 and 7 and column 9 left over. Without groups the 12 columns hold
    // four pairs with blank headings.
    const int width = groups.isEmpty() ? 12 : 2 * int(groups.size()) + 4;
    Definition d;
    d.caption = s("Company & Category Wise Sale Purchase");
    d.cols = width;
    d.columns[1] = {s("DATE"), 1200, platform::flex::CenterTop};
    d.columns[2] = {s("DAYS"), 1800, platform::flex::CenterTop};
    for (int col = 3; col + 1 < width; col += 2) {
        const int k = (col - 3) / 2;
        d.columns[col] = {k < groups.size() ? groups[k] : QString(), 1800, platform::flex::CenterTop};
        d.columns[col + 1] = {QString(), 1800, platform::flex::CenterTop};
    }
    for (int col = 3; col < width; ++col) d.totals.push_back({col, TotalOf::ShownTexts, Format::Plain});
    d.totalsStyle = totalsLook();

    std::vector<Line> lines;
    Line captions;
    captions.cells = QStringList(width, QString());
    for (int k = 0; k < groups.size(); ++k) {
        captions.cells[3 + 2 * k] = s("PURCHASE");
        captions.cells[4 + 2 * k] = s("SALE");
    }
    lines.push_back(std::move(captions));
    const QLocale english(QLocale::English);
    // Tests the figure before it is rounded, so only an exact 0 becomes blank.
    auto shown = [](double v) { return v == 0 ? QString() : moneyText(v); };
    // A From that is invalid or after Upto gives no day at all, which leaves the captions line
    // alone.
    for (QDate day = q.from; day.isValid() && day <= q.upto; day = day.addDays(1)) {
        Line row;
        row.cells = QStringList(width, QString());
        row.cells[1] = english.toString(day, s("dd-MMM-yyyy"));
        row.cells[2] = english.toString(day, s("dddd"));
        for (int k = 0; k < groups.size(); ++k) {
            const auto it = cells.constFind(key(day, groups[k]));
            if (it == cells.constEnd()) continue;
            row.cells[3 + 2 * k] = shown(it->first);
            row.cells[4 + 2 * k] = shown(it->second);
        }
        lines.push_back(std::move(row));
    }
    return std::make_shared<Fill>(std::move(d), std::move(lines));
}

}  // namespace reports::stock

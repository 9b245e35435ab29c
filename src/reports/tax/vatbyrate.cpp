/*
 * Builds the VAT-by-rate report in two forms, a row per bill or a row per day. Each loader reads
 * the heads in rate order, sums the stored line figures by tax code in one grouped query, and
 * turns the result into text cells under a matching Definition. Columns and cells are made
 * separately but walk the same head list with the same test for a tax column, so a change to one
 * side needs the same change on the other. The result also carries the figures for the caller's
 * progress bar.
 */
#include "reports/tax/vatbyrate.h"

#include <QHash>
#include <map>

#include "core/accvalues.h"
#include "platform/rows.h"
#include "reports/kit/definition.h"

namespace reports::tax {

namespace {

QString money(double v) { return formatNumber(v, Format::Fixed2); }
QString plain(double v) { return formatNumber(v, Format::Plain); }
// Reads a number back from its cell text, so a total can be made from the figures as displayed.
double shown(const QString& t) { return AccLib::ReadNumber(t); }

// The head columns, in the heads' order, `width` twips each.
void addHeadColumns(Definition& d, int& col, const std::vector<Head>& heads, int width) {
    // Moves the caller's col on, so the columns that follow start after the last head. Heads at 0
    // and 5 percent take three columns: a value for the first, a value and a tax for the second.
    for (const Head& head : heads) {
        d.columns[col++] = {rateHeading(QStringLiteral("Value of "), head.rate), width};
        if (head.rate > 0) d.columns[col++] = {rateHeading(QStringLiteral("Tax of "), head.rate), width};
    }
}
// The value and tax cells of the heads, in their order; a head without lines "0.00".
void headCells(QStringList& row, const std::vector<Head>& heads, const std::map<QString, Sums>& sums) {
    for (const Head& h : heads) {
        // The sums are keyed by upper-cased code; without toUpper a head stored in lower case
        // would find nothing and show 0.00.
        const auto it = sums.find(h.code.toUpper());
        const Sums s = it == sums.end() ? Sums{} : it->second;
        row << money(s.value);
        // The same test as in addHeadColumns; if the two differed, the cells after this head would
        // slide under the wrong headings.
        if (h.rate > 0) row << money(s.tax);
    }
}

platform::Params withPeriod(platform::Params p, const platform::Condition& period) {
    p.insert(p.end(), period.params.begin(), period.params.end());
    return p;
}

}  // namespace

// A rate of 0 or more gets an extra space where a minus sign would stand, so "Value of " and 5
// give two spaces before the number.
QString rateHeading(const QString& word, double rate) {
    const QString n = formatNumber(rate, Format::Plain);
    return word + (rate >= 0 ? QStringLiteral(" ") : QString()) + n + QStringLiteral(" %");
}

Definition billWiseDefinition(Kind kind, const std::vector<Head>& heads) {
    const bool sale = kind == Kind::Sale;
    Definition d;
    d.caption = QStringLiteral("Tax Report");
    int col = 0;
    d.columns[col++] = {QString(), 1};
    const std::vector<std::pair<const char*, int>> own =
        sale ? std::vector<std::pair<const char*, int>>{{"Billno", 1200}, {"Vdate", 1200}, {"Customer", 3000}, {"Bill Amt", 1200}}
             : std::vector<std::pair<const char*, int>>{{"SrNo", 1200}, {"Vdate", 1200}, {"Party", 3000}, {"Billno", 1200},
                                                        {"Date", 1200}, {"Bill Amt", 1200}};
    for (const auto& [heading, width] : own) d.columns[col++] = {QString::fromLatin1(heading), width};
    // The "Bill Amt" column, the last one added: 4 for a sale (5 columns so far) and 6 for a
    // purchase (7 so far). Totals run from here to the last column.
    const int firstTotal = col - 1;
    addHeadColumns(d, col, heads, 1200);
    for (const char* h : {"Dr/CR", "Discount", "Inc Discount", "Round Off"}) d.columns[col++] = {QString::fromLatin1(h), 1200};
    d.cols = col;
    // Column 3 is the customer or party name in both layouts, so the label stays clear of the
    // summed columns.
    d.labelColumn = 3;
    d.label = QStringLiteral("Total");
    for (int c = firstTotal; c < d.cols; ++c) d.totals.push_back({c, TotalOf::ShownTexts, Format::Fixed2});
    d.sumsWithoutLines = false;
    return d;
}

Definition dateWiseDefinition(const std::vector<Head>& heads) {
    Definition d;
    d.caption = QStringLiteral("Tax Report");
    int col = 0;
    d.columns[col++] = {QString(), 1};
    d.columns[col++] = {QStringLiteral("Date"), 1500};
    d.columns[col++] = {QStringLiteral("Total"), -1};
    addHeadColumns(d, col, heads, 1500);
    d.columns[col++] = {QStringLiteral("Total"), 1500};
    d.cols = col;
    d.labelColumn = 1;
    d.label = QStringLiteral("Total:");
    // Starts at the first "Total" column; 0 is the empty column and 1 holds the date and the
    // label.
    for (int c = 2; c < d.cols; ++c) d.totals.push_back({c, TotalOf::ShownTexts, Format::Plain});
    d.sumsWithoutLines = false;
    d.totalsStyle.back = platform::rgb(255, 100, 255);
    d.totalsStyle.bold = true;
    d.styleFrom = 2;
    return d;
}

RateReport LoadBillWiseVAT(platform::Connection& c, Kind kind, const Period& period) {
    const bool sale = kind == Kind::Sale;
    // A table name cannot be bound as a parameter; it is one of these two fixed words and goes
    // into the text of the queries.
    const QString header = sale ? QStringLiteral("SALE") : QStringLiteral("PUR");
    const QString lineKind = recType(sale ? Book::Sale : Book::Purchase);
    const std::vector<Head> heads = taxHeads(c, kind, HeadOrder::Rate);
    Definition d = billWiseDefinition(kind, heads);

    const platform::Condition in = periodCondition(QStringLiteral("h.VDate"), period);
    // A line carries its bill's date: the period found on the lines' index too.
    const platform::Condition linesIn = periodCondition(QStringLiteral("s.VDate"), period);
    // The order follows the question marks in the query: line type, the lines' period, then the
    // bills' period.
    platform::Params sumsParams = withPeriod(withPeriod({lineKind}, linesIn), in);
    // The sums of the period's bills by bill and head: one grouped statement.
    // Both reads go a column at a time off the statement: a month is thousands of bills.
    QHash<QString, std::map<QString, Sums>> byBill;
    {
        // The query lives in its own block, so it is gone before the bills are read, and its
        // column names can be used again below.
        platform::Query q(c,
                          QStringLiteral("SELECT s.BillNo, s.Tax, SUM(s.TaxValue) AS TaxValue, SUM(s.TaxAmt) AS TaxAmt FROM SLD s "
                                         "JOIN %1 h ON h.BillNo = s.BillNo WHERE s.Rec_Type = ? AND %2 AND %3 GROUP BY s.BillNo, s.Tax")
                              .arg(header, linesIn.sql, in.sql),
                          sumsParams);
        q.exec();
        const auto [billNo, tax, taxValue, taxAmt] = platform::columnPositions(q, "BillNo", "Tax", "TaxValue", "TaxAmt");
        while (q.next()) {
            // Groups whose codes differ only in case meet in one entry and are added. The query
            // does not check codes against TAX; a code that is no head stays in the map unseen,
            // because headCells looks up heads only.
            Sums& s = byBill[AccLib::NullToStr(q.value(billNo))][AccLib::NullToStr(q.value(tax)).toUpper()];
            s.value += AccLib::NullToNum(q.value(taxValue));
            s.tax += AccLib::NullToNum(q.value(taxAmt));
        }
    }
    // The two tables name the discount field differently, and only the purchase list adds the
    // supplier's number and date.
    const QString fields = sale ? QStringLiteral("h.BillNo, h.VDate, h.AcName, h.BAmt, h.DrCr, h.Discount, h.IDiscAmt")
                                : QStringLiteral("h.BillNo, h.VDate, h.AcName, h.BAmt, h.DRCR, h.DiscAmt, h.IDiscAmt, "
                                                 "h.PBillNo, h.PDate");
    // A null amount stays an empty cell, while a stored 0 shows as 0.00.
    auto amount = [](const QVariant& v) { return v.isNull() ? QString() : money(AccLib::NullToNum(v)); };
    // A named empty map lets the choice below yield a reference to either map, without copying the
    // sums for each bill.
    const std::map<QString, Sums> none;
    std::vector<Line> lines;
    platform::Query billRows(c, QStringLiteral("SELECT %1 FROM %2 h WHERE %3 ORDER BY h.BillNo").arg(fields, header, in.sql), in.params);
    billRows.exec();
    const auto [billNo, vDate, acName, bAmt, drCr, discount, iDiscAmt] = platform::columnPositions(
        billRows, "BillNo", "VDate", "AcName", "BAmt", "DrCr", sale ? "Discount" : "DiscAmt", "IDiscAmt");
    // The supplier's own bill number and date: a purchase's columns only.
    const auto [pBillNo, pDate] = sale ? std::array<int, 2>{-1, -1} : platform::columnPositions(billRows, "PBillNo", "PDate");
    while (billRows.next()) {
        const QString no = AccLib::NullToStr(billRows.value(billNo));
        Line line;
        QStringList& row = line.cells;
        row.reserve(d.cols);
        // The bill's own number goes into column 1, headed "Billno" for a sale and "SrNo" for a
        // purchase; a purchase's "Billno" column takes PBillNo instead.
        row << QString() << no << formatValue(billRows.value(vDate), Format::LongDate) << AccLib::NullToStr(billRows.value(acName));
        // Guarded because these positions are -1 for a sale.
        if (!sale) row << AccLib::NullToStr(billRows.value(pBillNo)) << AccLib::NullToStr(billRows.value(pDate));
        row << amount(billRows.value(bAmt));
        const auto it = byBill.constFind(no);
        headCells(row, heads, it == byBill.cend() ? none : it.value());
        // The last cell, under "Round Off", is left empty but must be there to fill the row up to
        // d.cols.
        row << amount(billRows.value(drCr)) << amount(billRows.value(discount)) << amount(billRows.value(iDiscAmt)) << QString();
        lines.push_back(std::move(line));
    }
    // Counts the whole table, not just the period, so the progress figures do not tell how many
    // rows are listed.
    const long long bills =
        platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(header)).toLongLong();
    RateReport g;
    g.fill = std::make_shared<Fill>(std::move(d), std::move(lines));
    // One above the count, so an empty table still gives a maximum of 1. With 500 bills the bar
    // stands at 500 of 501.
    g.progressMax = int(bills + 1);
    g.progressValue = int(bills);
    g.progressText = QStringLiteral(" %1 /  %2").arg(g.progressValue).arg(g.progressMax);
    return g;
}

RateReport LoadDateWiseVAT(platform::Connection& c, Kind kind, const Period& period) {
    const Book book = kind == Kind::Sale ? Book::Sale : Book::Purchase;
    const std::vector<Head> heads = taxHeads(c, kind, HeadOrder::Rate);

    // The sums of the period's lines by day and head: one grouped statement.
    const platform::Condition in = periodCondition(QStringLiteral("s.VDate"), period);
    struct Day {
        double gross = 0;
        std::map<QString, Sums> heads;
    };
    // Ordered by date, which puts the rows in day order although the query asks for no order.
    std::map<QDate, Day> days;
    platform::Params p = withPeriod({recType(book)}, in);
    // Pushed last because the kind word answers the last question mark, after the record type and
    // the period.
    p.push_back(kind == Kind::Sale ? QStringLiteral("SALE") : QStringLiteral("PURCHASE"));
    platform::Query q(c,
                      QStringLiteral("SELECT s.VDate, s.Tax, SUM(s.Total) AS Total, SUM(s.TaxValue) AS TaxValue, SUM(s.TaxAmt) AS TaxAmt "
                                     "FROM SLD s WHERE "
                                     "s.Rec_Type = ? AND %1 AND s.Tax IN (SELECT TaxCode FROM TAX WHERE UPPER(TaxType) = ?) "
                                     "GROUP BY s.VDate, s.Tax")
                          .arg(in.sql),
                      p);
    q.exec();
    const auto [vDate, tax, total, taxValue, taxAmt] = platform::columnPositions(q, "VDate", "Tax", "Total", "TaxValue", "TaxAmt");
    while (q.next()) {
        // Keyed by the date alone, so groups of one day that differ in their time of day come
        // together.
        Day& d = days[q.value(vDate).toDate()];
        d.gross += AccLib::NullToNum(q.value(total));
        Sums& s = d.heads[AccLib::NullToStr(q.value(tax)).toUpper()];
        s.value += AccLib::NullToNum(q.value(taxValue));
        s.tax += AccLib::NullToNum(q.value(taxAmt));
    }
    // Both end days count: the 1st to the 31st is 30 days apart and gives 31, so the bar shows 31
    // of 36. A period that ends before it starts gives 0.
    const int n = period.upto < period.from ? 0 : int(period.from.daysTo(period.upto)) + 1;
    RateReport g;
    g.progressMax = std::max(1, n + 5);
    g.progressValue = n;
    std::vector<Line> lines;
    for (const auto& [day, d] : days) {
        Line line;
        QStringList& row = line.cells;
        row = {QString(), formatValue(day, Format::LongDate), plain(d.gross)};
        headCells(row, heads, d.heads);
        double total = 0;
        // Starts at column 3, the first head cell, to leave out the gross in column 2. It adds the
        // two-decimal texts, so the total agrees with the cells beside it: 100.00 and 5.00 give
        // 105.
        for (int col = 3; col < row.size(); ++col) total += shown(row[col]);
        if (!(total > 0)) continue;  // a day whose row total is not above 0 is not listed
        row << plain(total);
        lines.push_back(std::move(line));
    }
    g.fill = std::make_shared<Fill>(dateWiseDefinition(heads), std::move(lines));
    return g;
}

}  // namespace reports::tax

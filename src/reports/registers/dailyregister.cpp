/*
 * Sums and lists the bills of a period and shapes them as grids and text reports. The series
 * reports go through seriesSums, which matches the sums of SALE with the computers in ComputerSr;
 * the two bill registers instead stream one grid line a bill from a single query, through a row
 * builder. The views return a Fill, with row looks where some rows are to stand out. The layouts
 * at the end pick grid columns by number, so a column moved in a grid has to move in its layout
 * too. Grid column 0 is left empty throughout.
 */
#include "reports/registers/dailyregister.h"

#include <QLocale>
#include <QTime>
#include <algorithm>
#include <map>

#include "core/accvalues.h"
#include "platform/literals.h"
#include "platform/rows.h"
#include "reports/registers/billtexts.h"
#include "reports/registers/streamedrows.h"

using platform::CellStyle;
using platform::Condition;
using platform::Connection;
using platform::Params;

namespace reports::registers {

namespace {

using platform::literals::s;
QString fixed2(double v) { return formatNumber(v, Format::Fixed2); }
double num(const QVariant& v) { return AccLib::NullToNum(v); }
// Series compare as the engines compare the column: without regard to letter case.
QString seriesKey(const QString& sr) { return sr.toLower(); }
// Bill numbers, the same way: the engines' MIN and MAX of the column.
bool before(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

constexpr int kLeft = platform::flex::LeftCenter;

// The parameters follow the order of the placeholders: those of `a` first, then those of `b`. The
// two texts are joined without brackets, so a condition with an OR at its top level must bring its
// own.
Condition with(const Condition& a, const Condition& b) {
    Condition out{a.sql + s(" AND ") + b.sql, a.params};
    out.params.insert(out.params.end(), b.params.begin(), b.params.end());
    return out;
}

// The series' sums over every series that the bills of the period carry, by series key.
std::map<QString, SeriesSums> billsBySeries(Connection& c, const Period& period, const QString& typedSeries) {
    Condition where = periodCondition(s("VDate"), period);
    if (!typedSeries.isEmpty()) where = with(where, {s("Sr = ?"), {typedSeries}});
    // Grouped by the round-off's text too: it is a text, read as the number it begins with.
    std::map<QString, SeriesSums> out;
    // One row for each pair of series and round-off text, not one a series, so the loop below has
    // to merge them. COUNT(*) is needed there to weigh the round-off.
    const std::vector<platform::ResultRow> rows = platform::selectValues(
        c,
        QStringLiteral("SELECT Sr, RoundOff, COUNT(*) AS Bills, SUM(SAmt) AS SubTotal, SUM(AddAmt) AS AddTotal, SUM(BAmt) AS BillTotal, "
                       "MIN(BillNo) AS FirstBill, MAX(BillNo) AS LastBill FROM SALE WHERE %1 GROUP BY Sr, RoundOff")
            .arg(where.sql),
        where.params);
    const auto [srAt, roundOff, billsAt, subTotal, addTotal, billTotal, firstBill, lastBill] =
        platform::columnPositions(rows, "Sr", "RoundOff", "Bills", "SubTotal", "AddTotal", "BillTotal", "FirstBill", "LastBill");
    for (const platform::ResultRow& r : rows) {
        const QString sr = AccLib::NullToStr(r.value(srAt));
        // Creates an entry with zero sums the first time a series is met; spellings that differ
        // only in letter case share one entry.
        SeriesSums& t = out[seriesKey(sr)];
        const QString first = AccLib::NullToStr(r.value(firstBill)), last = AccLib::NullToStr(r.value(lastBill));
        // A grouped row stands for at least one bill, so a count of 0 means that the entry was
        // just created. The first and last bill must be taken over as they are then: compared with
        // the empty text of a new entry, no number would ever come before it. The series keeps the
        // spelling of its first row.
        if (t.bills == 0) {
            t.sr = sr;
            t.first = first;
            t.last = last;
        } else {
            if (before(first, t.first)) t.first = first;
            if (before(t.last, last)) t.last = last;
        }
        const long long bills = r.value(billsAt).toLongLong();
        t.bills += bills;
        // All bills of the row carry the same round-off text, so its number counts once a bill.
        // Example: 3 bills with "0.40" and 2 with "0.25" come in as two rows and add 1.20 and
        // 0.50, 1.70 for the series.
        t.roundOff += double(bills) * AccLib::ReadNumber(AccLib::NullToStr(r.value(roundOff)));
        t.subTotal += num(r.value(subTotal));
        t.addAmt += num(r.value(addTotal));
        t.billAmt += num(r.value(billTotal));
    }
    return out;
}

// The table name is written into the statement itself, as a placeholder cannot stand for one, so
// pass only fixed names. A period without bills sums to Null, which reads as 0.
double sumOf(Connection& c, const char* table, const Period& period) {
    const Condition in = periodCondition(s("VDate"), period);
    return num(platform::scalar(c, QStringLiteral("SELECT SUM(BAmt) FROM %1 WHERE %2").arg(s(table), in.sql), in.params));
}

// Gives every column an empty cell, so that the callers can fill cells by grid column number in
// any order; the number has to stay below `cols`.
Line cellsLine(int cols) {
    Line l;
    l.cells = QStringList(cols, QString());
    return l;
}

// The sums of the series listed, each series once however many computers bill under it.
SeriesSums seriesTotal(const std::vector<SeriesSums>& rows) {
    SeriesSums t;
    // Example: series A with bills of 500 is listed for two computers and B with 200 for one. The
    // three rows show 500, 500 and 200, and the total is 700, because the second A is skipped. The
    // first and last bill numbers, the series and the computer stay empty in the result.
    std::vector<QString> seen;
    for (const SeriesSums& r : rows) {
        const QString k = seriesKey(r.sr);
        if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
        seen.push_back(k);
        t.subTotal += r.subTotal;
        t.addAmt += r.addAmt;
        t.roundOff += r.roundOff;
        t.billAmt += r.billAmt;
        t.bills += r.bills;
    }
    return t;
}

}  // namespace

// Gives one row for each computer in ComputerSr with the whole sums of its series, so two
// computers under one series carry the same figures: add the rows up with seriesTotal, not
// directly. Both queries run in one read transaction, so that the bills and the computers belong
// to the same state of the data.
std::vector<SeriesSums> seriesSums(Connection& c, const Period& period, const QString& typedSeries) {
    c.ensureOpen();
    platform::Transaction tx(c, platform::Transaction::Mode::Read);
    std::map<QString, SeriesSums> bills = billsBySeries(c, period, typedSeries);
    const std::vector<platform::ResultRow> computers =
        typedSeries.isEmpty()
            ? platform::selectValues(c, s("SELECT Sr, ComputerName FROM ComputerSr ORDER BY Sr, id"))
            : platform::selectValues(c, s("SELECT Sr, ComputerName FROM ComputerSr WHERE Sr = ? ORDER BY Sr, id"), {typedSeries});
    // Both results are already in memory, so the matching below needs no open transaction.
    tx.commit();
    std::vector<SeriesSums> out;
    std::vector<QString> named;
    const auto [srAt, computerName] = platform::columnPositions(computers, "Sr", "ComputerName");
    for (const platform::ResultRow& r : computers) {
        const QString sr = AccLib::NullToStr(r.value(srAt));
        SeriesSums row;
        // A series without a bill in the period keeps zero sums and empty bill numbers, but its
        // computer is still listed.
        if (const auto it = bills.find(seriesKey(sr)); it != bills.end()) row = it->second;
        // The series is shown as ComputerSr spells it, which may differ in letter case from the
        // bills. This has to come after the copy of the sums, which brings the bills' spelling
        // along.
        row.sr = sr;
        row.computer = AccLib::NullToStr(r.value(computerName));
        out.push_back(row);
        named.push_back(seriesKey(sr));
    }
    // Without a typed series, the series that bills carry but no computer has are added, with an
    // empty computer name, so that the total covers every bill of the period. With a typed series
    // the list holds the rows of ComputerSr only.
    if (typedSeries.isEmpty()) {
        for (const auto& [key, sums] : bills)
            if (std::find(named.begin(), named.end(), key) == named.end()) out.push_back(sums);
        // The unnamed series take their places in series order, after a named one of the same.
        std::stable_sort(out.begin(), out.end(), [](const SeriesSums& a, const SeriesSums& b) { return before(a.sr, b.sr); });
    }
    return out;
}

// Goes by VDate, as billWisePurchase does for its choice of bills, and not by the supplier's bill
// date PDate.
double purchaseTotal(Connection& c, const Period& period) {
    c.ensureOpen();
    return sumOf(c, "PUR", period);
}

double saleReturnTotal(Connection& c, const Period& period) {
    c.ensureOpen();
    return sumOf(c, "SALR", period);
}

// The grid of seriesSums with its money columns; the bill counts and numbers are left to
// billSeriesSummary.
View seriesWiseSale(Connection& c, const Period& period, const QString& typedSeries) {
    const std::vector<SeriesSums> rows = seriesSums(c, period, typedSeries);
    Definition d;
    d.cols = 12;
    d.columns[1] = {s("SR "), 800, -1};
    d.columns[2] = {s("Computer Name "), 4000, -1};
    d.columns[3] = {s("Sub Total"), 1800, -1};
    d.columns[4] = {s("Add Amt"), 1800, -1};
    d.columns[5] = {s("Roundoff"), 1800, -1};
    d.columns[6] = {s("Bamt"), 1800, -1};
    std::vector<Line> lines;
    for (const SeriesSums& r : rows) {
        Line l = cellsLine(d.cols);
        l.cells[1] = r.sr;
        l.cells[2] = r.computer;
        l.cells[3] = fixed2(r.subTotal);
        l.cells[4] = fixed2(r.addAmt);
        l.cells[5] = fixed2(r.roundOff);
        l.cells[6] = fixed2(r.billAmt);
        lines.push_back(std::move(l));
    }
    // With no series to list, the grid gets its headings but no totals row.
    if (rows.empty()) return {std::make_shared<Fill>(std::move(d), std::move(lines)), {}};
    // Taken from the unrounded sums rather than from the cell texts, and with a shared series
    // counted once, so the total can be less than the column appears to add up to.
    const SeriesSums t = seriesTotal(rows);
    d.labelColumn = 2;
    d.label = s("Total");
    QStringList totals(d.cols, QString());
    totals[2] = d.label;
    totals[3] = fixed2(t.subTotal);
    totals[4] = fixed2(t.addAmt);
    totals[5] = fixed2(t.roundOff);
    totals[6] = fixed2(t.billAmt);
    return {std::make_shared<Fill>(std::move(d), std::move(lines), totals), {}};
}

View purchaseTotalView(Connection& c, const Period& period, const PeriodTexts& texts) {
    Definition d;
    d.cols = 12;
    d.columns[1] = {s("From-Upto "), 7000, kLeft};
    d.columns[2] = {texts.bracketed(), 6200, -1};
    // The one row is the grid's last: the grid has exactly two.
    d.labelColumn = 1;
    d.label = texts.dashed();
    // The figure goes in as the totals row over an empty body, which is what keeps the grid at a
    // heading and one row.
    QStringList row(d.cols, QString());
    row[1] = texts.dashed();
    row[2] = fixed2(purchaseTotal(c, period));
    return {std::make_shared<Fill>(std::move(d), std::vector<Line>{}, row), {}};
}

View salePurchaseSummary(Connection& c, const Period& period, const PeriodTexts& texts) {
    c.ensureOpen();
    // Holds the three reads together, so that a bill saved meanwhile cannot show in one figure and
    // not in another. seriesSums opens its own read transaction inside this one.
    platform::Transaction tx(c, platform::Transaction::Mode::Read);
    const double purchases = purchaseTotal(c, period);
    const std::vector<SeriesSums> series = seriesSums(c, period, {});
    const double returns = saleReturnTotal(c, period);
    tx.commit();
    Definition d;
    d.cols = 12;
    d.columns[1] = {s("Sr"), 1000, -1};
    d.columns[2] = {s("From-Upto"), 6000, kLeft};
    d.columns[3] = {texts.bracketed(), 6200, -1};
    std::vector<Line> lines;
    // Appends a line and returns its grid row. Row 0 holds the headings, so the count of lines
    // after the append is the row number: the first line added is row 1.
    auto add = [&](const QString& a, const QString& b, const QString& amount) {
        Line l = cellsLine(d.cols);
        l.cells[1] = a, l.cells[2] = b, l.cells[3] = amount;
        lines.push_back(std::move(l));
        return int(lines.size());  // its grid row
    };
    const CellStyle cyan{platform::rgb(100, 255, 255), true, std::nullopt, 0};
    const CellStyle red{platform::rgb(255, 100, 100), true, std::nullopt, 0};
    const CellStyle white{platform::rgb(255, 255, 255), true, std::nullopt, 0};
    std::vector<RowLook> looks;
    // The calls of `add` set the order of the rows, and the looks take their row from what it
    // returns. With two series the rows are: 1 purchases, 2 empty, 3 sale heading, 4 and 5 the
    // series, 6 total, 7 return heading, 8 returns. A row added or moved here therefore needs no
    // other number changed.
    looks.push_back({add(s("P"), s("PURCHASE AMOUNT"), fixed2(purchases)), 1, 5, cyan});
    add({}, {}, {});
    looks.push_back({add(s("Sr"), s("SALE AMOUNT"), {}), 1, 1, red});
    for (const SeriesSums& r : series) looks.push_back({add(r.sr, r.computer, fixed2(r.billAmt)), 1, 5, white});
    // seriesTotal counts a series shared by several computers once. This row is given no look.
    add({}, s("Total"), fixed2(seriesTotal(series).billAmt));
    looks.push_back({add(s("Sr"), s("SALE RETURN AMOUNT"), {}), 1, 1, red});
    looks.push_back({add(s("L"), s("SALE RETURN AMOUNT"), fixed2(returns)), 1, 5, cyan});
    // The grid ends with an empty row.
    return {std::make_shared<Fill>(std::move(d), std::move(lines)), looks};
}

// One line a sale bill, with totals under the ten figures. The definition and the query are set up
// first; the lines themselves come from the row builder passed to streamedLines.
View billWiseSale(Connection& c, const Period& period, const QString& seriesBox) {
    c.ensureOpen();
    Definition d;
    d.cols = 19;
    const std::pair<const char*, int> heads[] = {
        {"SR ", 500},       {"Bill No", 1350},     {"Date", 1300},        {"Mobile", 1500},      {"Customer", 2500},
        {"Total", 1200},    {"Discount", 1200},    {"Tax Amt", 1200},     {"Amount", 1200},      {"Cash Amt", 1000},
        {"Card Amt", 1200}, {"Cheque Amt", 1000},  {"Credit Amt", 1000},  {"Voucher Amt", 1000}, {"Return/ Credit note Amt", 1500},
        {"Return/ Credit note no", 1500}, {"User Name", 1500}, {"Inv. Time", 1500}};
    // The headings start at grid column 1, so entry 0 is column 1 and entry 17 is column 18, the
    // last of the 19.
    for (int i = 0; i < 18; ++i) d.columns[i + 1] = {s(heads[i].first), heads[i].second, -1};
    d.labelColumn = 5;
    d.label = s("Total");
    // These totals are made from the lines' `values`, not from the cell texts, so the row builder
    // has to set both for columns 6 to 15.
    for (int col = 6; col <= 15; ++col) d.totals.push_back({col, TotalOf::Values, Format::Fixed2});
    d.totalsStyle = {platform::rgb(255, 100, 100), true, std::nullopt, 0};
    d.styleFrom = 1;
    d.styleTo = 15;
    Condition where = periodCondition(s("VDate"), period);
    // An empty box, or one with blanks only, asks for every series.
    if (!seriesBox.trimmed().isEmpty()) where = with(where, {s("Sr = ?"), {seriesBox}});
    // The account's mobile: none where the account has no HEAD row (its key is unique).
    const QString sql = QStringLiteral(
                            "SELECT Sr, BillNo, VDate, Mobile, CustName, AcName, SAmt, Discount, TaxAmt, BAmt, CASHAMT, CARDAMT, "
                            "CHQAMT, CREDTAMT, VDISC, DrCr, DRCRNO, InvUser, InvTime, (SELECT MIN(COALESCE(h.MNo, '')) FROM HEAD h "
                            "WHERE h.AcNo = SALE.AcNo) AS HeadMobile FROM SALE WHERE %1 ORDER BY BillNo, Sr")
                            .arg(where.sql);
    // The columns read, by name; the figures (grid columns 6 to 15) in the grid's order.
    enum { Sr, BillNo, VDate, Mobile, HeadMobile, CustName, AcName, DrCrNo, InvUser, InvTime, Figures };
    // Must stay in step with the enum above: the first ten names match its first ten entries, and
    // Figures, 10, is the place of SAmt. The ten figures follow in grid order.
    const QStringList names = {s("Sr"),     s("BillNo"),  s("VDate"),   s("Mobile"),  s("HeadMobile"), s("CustName"), s("AcName"),
                               s("DRCRNO"), s("InvUser"), s("InvTime"), s("SAmt"),    s("Discount"),   s("TaxAmt"),   s("BAmt"),
                               s("CASHAMT"), s("CARDAMT"), s("CHQAMT"), s("CREDTAMT"), s("VDISC"),     s("DrCr")};
    // Copied out because the row builder needs the number of columns while `d` itself is moved
    // into the Fill.
    const int cols = d.cols;
    return {std::make_shared<Fill>(std::move(d), streamedLines(c, sql, where.params, names,
                                                               [cols](const RowAt& r, const Positions& at) {
                                                                   Line l = cellsLine(cols);
                                                                   l.cells[1] = r.text(at[Sr]);
                                                                   l.cells[2] = r.text(at[BillNo]);
                                                                   l.cells[3] = r.longDate(at[VDate]);
                                                                   // The query turns a Null MNo into an empty text, so
                                                                   // a Null here can only mean that the account has no
                                                                   // HEAD row. billMobile tells the two apart: without
                                                                   // a HEAD row it shows no mobile at all, not even the
                                                                   // bill's own.
                                                                   const int head = at[HeadMobile];
                                                                   l.cells[4] = billMobile(r.text(at[Mobile]), r.isNull(head) ? std::nullopt
                                                                                                                      : std::optional<QString>(r.text(head)));
                                                                   l.cells[5] = billCustomer(r.text(at[CustName]), r.text(at[AcName]));
                                                                   // Column 6 reads name 10, SAmt, and column 13 reads
                                                                   // name 17, CREDTAMT: the place is Figures plus the
                                                                   // column less 6. The cell gets the rounded text and
                                                                   // `values` the full number for the totals.
                                                                   for (int col = 6; col <= 15; ++col) {
                                                                       const double v = r.number(at[size_t(Figures + col - 6)]);
                                                                       l.cells[col] = fixed2(v);
                                                                       l.values[col] = v;
                                                                   }
                                                                   l.cells[16] = r.text(at[DrCrNo]);
                                                                   l.cells[17] = r.text(at[InvUser]);
                                                                   l.cells[18] = r.written(at[InvTime], billTime);
                                                                   return l;
                                                               })),
            {}};
}

// Like billWiseSale, one streamed line a bill, here from PUR and with totals under columns 5 to 9.
View billWisePurchase(Connection& c, const Period& period, int cols) {
    c.ensureOpen();
    Definition d;
    // Column 0 and the nine headings need 10 columns; a smaller request, such as 8, is raised to
    // 10, and a larger one leaves empty columns at the right.
    d.cols = std::max(cols, 10);
    const std::pair<const char*, int> heads[] = {{"SR No", 1200}, {"Bill No", 1900}, {"Date", 1600},   {"PARTY", 3000}, {"SAMT", 1500},
                                                 {"DISCAMT", 1300}, {"TAXAMT", 1500}, {"OTHER", 1500}, {"BAMT", 1500}};
    for (int i = 0; i < 9; ++i) d.columns[i + 1] = {s(heads[i].first), heads[i].second, -1};
    d.labelColumn = 4;
    d.label = s("Total");
    for (int col = 5; col <= 9; ++col) d.totals.push_back({col, TotalOf::Values, Format::Fixed2});
    d.totalsStyle = {platform::rgb(255, 100, 100), true, std::nullopt, 0};
    d.styleFrom = 1;
    d.styleTo = 9;
    // The bills are chosen by VDate while the Date column shows PDate, so a date shown can lie
    // outside the period.
    const Condition in = periodCondition(s("VDate"), period);
    const QString sql = QStringLiteral("SELECT Billno, PBillNo, PDate, AcName, SAmt, DiscAmt, TaxAmt, Other, BAmt FROM PUR WHERE %1 "
                                       "ORDER BY Billno, Sr")
                            .arg(in.sql);
    // The columns read, by name; the figures (grid columns 5 to 9) in the grid's order.
    enum { Billno, PBillNo, PDate, AcName, Figures };
    // In the order of the enum above: four texts, then the five figures from place 4 on, SAmt
    // first.
    const QStringList names = {s("Billno"), s("PBillNo"), s("PDate"), s("AcName"), s("SAmt"),
                               s("DiscAmt"), s("TaxAmt"), s("Other"), s("BAmt")};
    const int n = d.cols;
    return {std::make_shared<Fill>(std::move(d), streamedLines(c, sql, in.params, names,
                                                               [n](const RowAt& r, const Positions& at) {
                                                                   Line l = cellsLine(n);
                                                                   l.cells[1] = r.text(at[Billno]);
                                                                   l.cells[2] = r.text(at[PBillNo]);
                                                                   // PDate may be stored as text, so it goes through
                                                                   // storedDateText, which shows a text that is no date
                                                                   // unchanged.
                                                                   l.cells[3] = r.written(at[PDate], storedDateText);
                                                                   l.cells[4] = r.text(at[AcName]);
                                                                   // SAmt alone is read as an optional figure: where
                                                                   // there is none the cell stays empty, yet 0 goes
                                                                   // into `values` so that the total still works. The
                                                                   // other four figures always show a number.
                                                                   const std::optional<double> total = r.figure(at[Figures]);
                                                                   if (total) l.cells[5] = fixed2(*total);
                                                                   l.values[5] = total.value_or(0);
                                                                   for (int col = 6; col <= 9; ++col) {
                                                                       // Column 6 reads name 5, DiscAmt, and column 9 reads
                                                                       // name 8, BAmt.
                                                                       const double v = r.number(at[size_t(Figures + col - 5)]);
                                                                       l.cells[col] = fixed2(v);
                                                                       l.values[col] = v;
                                                                   }
                                                                   return l;
                                                               })),
            {}};
}

// The same rows as seriesWiseSale, shown with the first and last bill number and the count of
// bills instead of the parts of the amount.
View billSeriesSummary(Connection& c, const Period& period, const QString& typedSeries, int cols) {
    const std::vector<SeriesSums> rows = seriesSums(c, period, typedSeries);
    Definition d;
    // Column 0 and the seven headings need at least 8 columns.
    d.cols = std::max(cols, 8);
    const std::pair<const char*, int> heads[] = {{"SR ", 500},         {"Computer Name ", 2000}, {"From ", 2000},  {"UpTo", 2000},
                                                 {"Total Bills", 1500}, {"Cancel Bills", 1500},   {"Bill Amt", 2500}};
    for (int i = 0; i < 7; ++i) d.columns[i + 1] = {s(heads[i].first), heads[i].second, -1};
    d.labelColumn = 2;
    d.label = s("Total");
    d.totalsStyle = {platform::rgb(255, 255, 100), true, std::nullopt, 0};
    d.styleFrom = 1;
    d.styleTo = -1;
    std::vector<Line> lines;
    for (const SeriesSums& r : rows) {
        Line l = cellsLine(d.cols);
        l.cells[1] = r.sr;
        l.cells[2] = r.computer;
        // Empty, like the last number, for a computer whose series has no bill in the period; its
        // count then shows as 0.
        l.cells[3] = r.first;
        l.cells[4] = r.last;
        l.cells[5] = QString::number(r.bills);
        l.cells[7] = fixed2(r.billAmt);
        lines.push_back(std::move(l));
    }
    // Unlike seriesWiseSale, the totals row is there even when no series is listed, with a count
    // of 0. The range of bill numbers has no total, so columns 3 and 4 stay empty in it.
    const SeriesSums t = seriesTotal(rows);
    QStringList totals(d.cols, QString());
    totals[2] = d.label;
    totals[5] = QString::number(t.bills);
    totals[7] = fixed2(t.billAmt);
    return {std::make_shared<Fill>(std::move(d), std::move(lines), totals), {}};
}

// ---- Text reports ------------------------------------------------------------------------

namespace {
// A `cut` one below the width keeps a blank between a long text and the next field: width 31 with
// cut 30 prints at most 30 characters of the text. Without a `cut` it passes -1.
TextCell cell(int column, int width, bool right = false, int cut = -1) {
    return {.column = column, .cut = cut, .width = width, .right = right};
}
}  // namespace

TextLayout dateWiseSaleLayout() {
    TextLayout l;
    l.title = s("Date Wise Sale");
    l.centreWidth = 77;
    l.rule.width = 77;
    l.trim = Trim::None;
    // The three fields take 71 characters, within the rule of 77.
    l.line.cells = {cell(1, 20), cell(2, 31, false, 30), cell(3, 20, true)};
    return l;
}

TextLayout computerWiseSaleLayout(const GridTexts& grid, const QString& userName) {
    TextLayout l;
    l.title = s("Computer Wise Sale");
    l.centreWidth = 67;
    l.rule.width = 67;
    l.trim = Trim::None;
    // Grid row 0 holds the headings, so the computer and its type come from the first row of
    // figures, columns 2 and 1. With headings only, the list is empty and value() gives empty
    // texts instead of reading past its end.
    const QStringList first = grid.size() > 1 ? grid[1] : QStringList();
    // Padded to 67, the width of the rule.
    l.openingLines = {AccLib::PadRight(s("Computer       :") + first.value(2).trimmed(), 67),
                      AccLib::PadRight(s("Computer Type  :") + first.value(1).trimmed(), 67),
                      AccLib::PadRight(s("User Name      :") + userName, 67)};
    // The heading line has its own cells because the third column is to read "Amount" whatever the
    // grid's heading says. Its widths repeat those of the body line, 20, 31 and 15, and have to
    // change with them.
    l.heading =
        TextLine{.cells = {cell(1, 20), cell(2, 31, false, 30), TextCell{.literal = s("Amount"), .width = 15, .right = true}}};
    l.line.cells = {cell(1, 20), cell(2, 31, false, 30), cell(3, 15, true)};
    // Leaves room above the "Sign operator" line for a signature.
    l.emptyLinesAfterBody = 12;
    l.totalsLine = false;
    l.closingLines = {AccLib::PadRight(s("Sign operator"), 20) + QString(51, QLatin1Char(' '))};
    l.closingRule = true;
    return l;
}

TextLayout billWiseSaleLayout() {
    TextLayout l;
    l.title = s("Bill Wise Sale");
    l.centreWidth = 77;
    l.rule.width = 99;
    l.trim = Trim::HeadingFirst;
    // Only the first nine grid columns are printed, up to the bill amount; the split by kind of
    // payment stays on the screen. The fields take 100 characters, one more than the rule.
    l.line.cells = {cell(1, 3),          cell(2, 11),         cell(3, 11),          cell(4, 11, false, 10), cell(5, 21, false, 20),
                    cell(6, 12, true),   cell(7, 11, true),   cell(8, 12, true),    cell(9, 8, true)};
    return l;
}

TextLayout billWisePurLayout() {
    TextLayout l;
    l.title = s("Bill Wise Purchase");
    l.centreWidth = 77;
    l.rule.width = 115;
    l.trim = Trim::HeadingFirst;
    // All nine columns of the purchase grid, 112 characters in a rule of 115. The bill number and
    // the party are cut one short of their fields, so a long name does not run into the amount
    // after it.
    l.line.cells = {cell(1, 8),         cell(2, 11, false, 10), cell(3, 11),        cell(4, 26, false, 25), cell(5, 12, true),
                    cell(6, 12, true),  cell(7, 10, true),      cell(8, 10, true),  cell(9, 12, true)};
    return l;
}

}  // namespace reports::registers

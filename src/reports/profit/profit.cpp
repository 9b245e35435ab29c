/*
 * Turns sale lines and bills into the rows of the profit grids. For the month and day views
 * saleCostBy sums the lines in SQL, monthlyProfit and dailyProfit place the sums in a fixed number
 * of rows, and profitFill formats them and works out the totals. The bill view reads its bills
 * page by page and keeps them in a list shared with the caller, whose number and series
 * billLinesFill needs for one bill's lines. The item view sums in SQL too, inside the same kind of
 * read pass. Cells hold text, and values hold the numbers that the kit totals.
 */
#include "reports/profit/profit.h"

#include <QSqlRecord>
#include <map>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "picker/pages.h"
#include "platform/gridlayout.h"
#include "platform/literals.h"
#include "platform/rows.h"

using platform::Condition;
using platform::Connection;
using platform::Params;

namespace reports::profit {

namespace {

using platform::literals::s;
QString fixed2(double v) { return formatNumber(v, Format::Fixed2); }
// Keeps Null apart from zero: a Null sum becomes no value, which the bill views leave as a blank
// cell, while a stored 0 is written as 0.00.
std::optional<double> figure(const QVariant& v) {
    return v.isNull() || !v.isValid() ? std::nullopt : std::optional<double>(AccLib::NullToNum(v));
}

// The purchase rate of a line's batch (alias s): the batch of its item and batch number (where
// several share the key, the lowest rate, on either engine; the batch key's index holds the rate);
// Null where the line has none.
const QString kBatchRate = QStringLiteral("(SELECT MIN(b.PRate) FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo)");

// A pass over a period's lines, on the server without compiling the statement (it takes longer
// than it saves on a statement run once).
struct LinePass {
    // tx is built first, so the dialect's settings run inside the read transaction. The caller
    // reads its rows and then commits through tx.
    explicit LinePass(Connection& c) : tx(c, platform::Transaction::Mode::Read) {
        for (const QString& setting : c.dialect().wholeTablePassSettings()) platform::execute(c, setting);
    }
    platform::Transaction tx;
};

// The same rate for a pass over a year of lines where the engine hashes whole tables: the
// batches' lowest rate by key, hashed once and joined to the lines (alias br), instead of a probe
// of the batch key for each line.
const QString kBatchRates = QStringLiteral(
    "LEFT JOIN (SELECT b.ICode, b.Bhno, MIN(b.PRate) AS PRate FROM BATCH b GROUP BY b.ICode, b.Bhno) br "
    "ON br.ICode = s.ICode AND br.Bhno = s.BhNo");

// Each line beside every batch of its key (alias br), unsummed: where no line finds two batches,
// the sums over these pairs are the lines' own. The engine hashes the batches as they are, shared
// among its workers, where the batches' lowest rates would first have to be grouped by key, a
// million keys at counter scale.
const QString kBatchesOfKey = QStringLiteral("LEFT JOIN BATCH br ON br.ICode = s.ICode AND br.Bhno = s.BhNo");

// The sale lines of a period summed by `key` (an expression of the line's date): the sale and
// the cost of the lines whose batch is found.
std::map<int, SaleCost> saleCostBy(Connection& c, const QString& key, const Period& p, bool wholeYear) {
    const Condition in = periodCondition(s("s.VDate"), p);
    LinePass pass(c);
    // %1 is used twice, as the selected part and as the group, so both stay the same expression.
    // The one arg call fills all four places at once, so a percent sign inside an argument is not
    // taken for a place. The blank added after a join keeps it apart from WHERE. A line of 10 at
    // Rate 12 with a batch PRate of 9 gives Sale 120 and Cost 90; without a batch the rate is Null
    // and Cost gets 0, while the sale still counts.
    auto sums = [&](const QString& rate, const QString& join) {
        return platform::selectValues(
            c,
            QStringLiteral("SELECT %1 AS Part, SUM(COALESCE(s.Qnty,0) * COALESCE(s.Rate,0)) AS Sale, "
                           "SUM(COALESCE(s.Qnty,0) * COALESCE(%2,0)) AS Cost, COUNT(*) AS Pairs FROM SLD s %4"
                           "WHERE s.Rec_Type = 'S' AND %3 GROUP BY %1")
                .arg(key, rate, in.sql, join.isEmpty() ? QString() : join + s(" ")),
            in.params);
    };
    std::vector<platform::ResultRow> rows;
    if (wholeYear && c.dialect().hashesWholeTables()) {
        // The plain join is tried first and its pair count checked against the line count. The
        // left join keeps a line without a batch as one pair, so the pairs can only equal or
        // exceed the lines: 1000 lines of which one has two batches give 1001 pairs, and that
        // line's sale and cost would be counted twice.
        rows = sums(s("br.PRate"), kBatchesOfKey);
        // A line that found two batches of its key counts twice: then the lowest rate of each key.
        double pairs = 0;
        const auto [at] = platform::columnPositions(rows, "Pairs");
        for (const platform::ResultRow& r : rows) pairs += AccLib::NullToNum(r.value(at));
        const double lines = AccLib::NullToNum(
            platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD s WHERE s.Rec_Type = 'S' AND %1").arg(in.sql), in.params));
        if (pairs != lines) rows = sums(s("br.PRate"), kBatchRates);
    } else {
        // For a single month, or an engine that does not hash whole tables, the rate is looked up
        // line by line, and MIN gives one rate however many batches share the key.
        rows = sums(kBatchRate, {});
    }
    std::map<int, SaleCost> out;
    const auto [part, sale, cost] = platform::columnPositions(rows, "Part", "Sale", "Cost");
    for (const platform::ResultRow& r : rows)
        out[int(AccLib::NullToNum(r.value(part)))] = {AccLib::NullToNum(r.value(sale)), AccLib::NullToNum(r.value(cost))};
    pass.tx.commit();
    return out;
}

constexpr int kLeft = platform::flex::LeftCenter;
constexpr int kCentre = platform::flex::CenterTop;

}  // namespace

std::vector<SaleCost> monthlyProfit(Connection& c, const QDate& yearStart) {
    c.ensureOpen();
    const std::map<int, SaleCost> byMonth = saleCostBy(c, c.dialect().monthOf(s("s.VDate")), financialYear(yearStart), true);
    std::vector<SaleCost> out;
    // A month without sale lines is missing from the map and gets zeros, so the result keeps one
    // row per month: with sums for 4 and 6 only, April and June are filled and May between them is
    // zero.
    for (int m : financialMonthOrder()) {
        const auto it = byMonth.find(m);
        out.push_back(it == byMonth.end() ? SaleCost{} : it->second);
    }
    return out;
}

std::vector<SaleCost> dailyProfit(Connection& c, const QDate& yearStart, int month) {
    // The 31 zero rows stand before the month is checked, so a month of 0 returns them without
    // touching the database.
    std::vector<SaleCost> out(31);
    if (month < 1 || month > 12) return out;
    c.ensureOpen();
    for (const auto& [day, figures] : saleCostBy(c, c.dialect().dayOf(s("s.VDate")), financialMonth(yearStart, month), false))
        if (day >= 1 && day <= 31) out[size_t(day - 1)] = figures;
    return out;
}

QString dailyCaption(int month) { return s("Date Wise Profit (") + AccLib::MonthName(month) + s(")"); }

QStringList monthLabels() {
    QStringList out;
    for (int m : financialMonthOrder()) out << AccLib::MonthName(m);
    return out;
}

QStringList dayLabels() {
    QStringList out;
    for (int d = 1; d <= 31; ++d) out << QString::number(d);
    return out;
}

Definition profitDefinition(const QString& caption, const QString& firstHeading) {
    Definition d;
    d.caption = caption;
    d.cols = 12;
    d.hiddenWidth = 0;
    d.columns[1] = {firstHeading, 3250, kLeft};
    d.columns[2] = {s("Net Sale"), 2200, kCentre};
    d.columns[3] = {s("Net Cost"), 2200, kCentre};
    d.columns[4] = {s("Net Profit"), 2200, kCentre};
    d.columns[5] = {s("Net Margin%"), 2200, kCentre};
    d.labelColumn = 1;
    d.label = s("Total :");
    d.totalsStyle.back = platform::rgb(100, 255, 100);
    d.styleFrom = 1;
    d.styleTo = 5;
    return d;
}

std::shared_ptr<Fill> profitFill(const Definition& d, const QStringList& labels, const std::vector<SaleCost>& rows) {
    std::vector<Line> lines;
    double sale = 0, cost = 0, profit = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SaleCost& r = rows[i];
        Line l;
        l.cells = QStringList(d.cols, QString());
        l.cells[1] = labels.value(qsizetype(i));
        l.cells[2] = fixed2(r.sale);
        l.cells[3] = fixed2(r.cost);
        l.cells[4] = fixed2(r.sale - r.cost);
        // A row that sold nothing has no margin, and its loss stays out of the total profit.
        l.cells[5] = fixed2(r.sale > 0 ? (r.sale - r.cost) * 100 / r.sale : 0);
        sale += r.sale;
        cost += r.cost;
        // Leaves the total profit different from total sale less total cost when a row has cost
        // without sale: rows of 1000 against 800 and 0 against 50 total 1000, 850 and a profit of
        // 200, not 150.
        if (r.sale > 0) profit += r.sale - r.cost;
        lines.push_back(std::move(l));
    }
    QStringList totals(d.cols, QString());
    totals[1] = d.label;
    totals[2] = fixed2(sale);
    totals[3] = fixed2(cost);
    totals[4] = fixed2(profit);
    // A total loss gives 0.00 here, while a single row that sold 100 at a cost of 120 shows
    // -20.00.
    totals[5] = fixed2(profit > 0 && sale > 0 ? profit * 100 / sale : 0);
    return std::make_shared<Fill>(d, std::move(lines), totals);
}

TextLayout profitLayout(const QString& title, bool soldDaysOnly) {
    TextLayout l;
    l.title = title;
    l.centreWidth = 77;
    l.rule.width = 77;
    l.trim = Trim::None;
    l.line.cells = {{.column = 1, .width = 15},
                    {.column = 2, .width = 15},
                    {.column = 3, .cut = 14, .width = 15},
                    {.column = 4, .width = 15, .right = true},
                    {.column = 5, .width = 15, .right = true},
                    {.column = 6, .width = 15, .right = true}};
    // Tests the text of the Net Sale cell, so a sale of 0.004, shown as 0.00, is left out as well.
    if (soldDaysOnly) l.bodyFilter = [](const QStringList& row) { return AccLib::ReadNumber(row.value(2)) > 0; };
    return l;
}

// ---- Bill-wise profit ----------------------------------------------------------------------

namespace {

Definition billDefinition() {
    Definition d;
    d.caption = kBillWiseCaption;
    d.cols = 8;
    d.hiddenWidth = 10;
    d.columns[1] = {s("Bill No"), 1200, kLeft};
    d.columns[2] = {s("Date"), 1200, -1};
    d.columns[3] = {s("Party"), 2200, -1};
    d.columns[4] = {s("Net Sale"), 2000, kCentre};
    d.columns[5] = {s("Net Cost"), 2200, kCentre};
    d.columns[6] = {s("Net Profit"), 2200, kCentre};
    d.columns[7] = {s("Net Margin%"), 2200, kCentre};
    // The totals row carries no label and no margin.
    d.totals = {{4, TotalOf::Values, Format::Zero2}, {5, TotalOf::Values, Format::Zero2}, {6, TotalOf::Values, Format::Zero2}};
    return d;
}

// Fills two things side by side: cells hold the text shown, values the numbers the totals row adds
// for columns 4 to 6. A bill sold for 500 at a cost of 400 shows a profit of 100.00 and a margin
// of 20.00; with no cost it shows 500.00 and a blank margin.
Line billLine(const BillProfit& b) {
    Line l;
    l.cells = QStringList(8, QString());
    l.cells[1] = b.billNo;
    l.cells[2] = formatValue(b.date, Format::LongDate);
    l.cells[3] = b.party;
    if (b.sale) {
        l.cells[4] = fixed2(*b.sale);
        l.values[4] = *b.sale;
    }
    if (b.cost) {
        l.cells[5] = fixed2(*b.cost);
        l.values[5] = *b.cost;
    }
    // Set even where the profit cell stays blank, so the total profit equals total sale less total
    // cost: a bill with no sale sum and a cost of 40 adds -40.
    l.values[6] = b.sale.value_or(0) - b.cost.value_or(0);
    if (b.sale) {
        const double profit = *b.sale - b.cost.value_or(0);
        l.cells[6] = fixed2(profit);
        if (b.cost && *b.sale > 0) l.cells[7] = fixed2(profit * 100 / *b.sale);
    }
    return l;
}

}  // namespace

std::shared_ptr<Fill> billProfitFill(Connection& c, const Period& period, std::shared_ptr<std::vector<BillProfit>> shown) {
    c.ensureOpen();
    // Rows are numbered from the start of this list, so bills of an earlier fill must go before
    // the first page is added.
    shown->clear();
    // A bill's own lines: its number and its series.
    const QString lines = s("FROM SLD l WHERE l.BillNo = SALE.BillNo AND l.Rec_Type = 'S' AND COALESCE(l.Sr, '') = COALESCE(SALE.Sr, '')");
    const QString select = QStringLiteral("SELECT BillNo, Sr, VDate, AcName, (SELECT SUM(l.NetSAmt) %1) AS NetSale, "
                                          "(SELECT SUM(l.NetPAmt) %1) AS NetCost FROM SALE")
                               .arg(lines);
    // The keys are number and series together, since two series may hold the same number; with the
    // number alone a page could begin past a bill not yet read.
    auto pages = std::make_shared<picker::KeysetPages>(c, select, QStringList{s("BillNo"), s("Sr")},
                                                       std::vector<Condition>{periodCondition(s("VDate"), period)});
    return std::make_shared<Fill>(billDefinition(), Fill::Lines([pages, shown](int n) {
                                      std::vector<Line> out;
                                      const std::vector<platform::ResultRow> rows = pages->nextRows(n);
                                      const auto [billNo, sr, vDate, acName, netSale, netCost] =
                                          platform::columnPositions(rows, "BillNo", "Sr", "VDate", "AcName", "NetSale", "NetCost");
                                      for (const platform::ResultRow& r : rows) {
                                          BillProfit b{AccLib::NullToStr(r.value(billNo)), AccLib::NullToStr(r.value(sr)), r.value(vDate),
                                                       AccLib::NullToStr(r.value(acName)), figure(r.value(netSale)),
                                                       figure(r.value(netCost))};
                                          // The line is built before the move, after which b can
                                          // no longer be read. Both lists grow in the same step,
                                          // so grid row r stays shown[r - 1].
                                          out.push_back(billLine(b));
                                          shown->push_back(std::move(b));
                                      }
                                      return out;
                                  }));
}

std::shared_ptr<Fill> billLinesFill(Connection& c, const QString& billNo, const QString& sr) {
    c.ensureOpen();
    Definition d;
    d.caption = kBillWiseCaption;
    d.cols = 12;
    d.hiddenWidth = 10;
    d.columns[1] = {s("Bill No"), 1200, kLeft};
    d.columns[2] = {s("Date"), 1100, -1};
    d.columns[3] = {s("Item"), 2200, -1};
    d.columns[4] = {s("Net SRate"), 1500, kCentre};
    d.columns[5] = {s("Net Sale"), 1500, kCentre};
    d.columns[6] = {s("Net PRate "), 1500, -1};
    d.columns[7] = {s("Net Cost"), 1500, kCentre};
    d.columns[8] = {s("Net Profit"), 1500, kCentre};
    d.columns[9] = {s("Net Margin%"), 1500, kCentre};
    d.labelColumn = 4;
    d.label = s("Total:");
    std::vector<Line> lines;
    double sale = 0, cost = 0;
    const std::vector<platform::ResultRow> rows = platform::selectValues(
        c,
        s("SELECT BillNo, VDate, IName, NetSRate, NetSAmt, NetPRate, NetPAmt FROM SLD WHERE BillNo = ? AND Rec_Type = 'S' "
          "AND COALESCE(Sr, '') = ? ORDER BY SRNO, ID"),
        {billNo, sr});
    const auto [billNoAt, vDate, iName, netSRateAt, netSAmtAt, netPRateAt, netPAmtAt] =
        platform::columnPositions(rows, "BillNo", "VDate", "IName", "NetSRate", "NetSAmt", "NetPRate", "NetPAmt");
    // The four figures in their grid columns' order, from the fourth on.
    const std::array<int, 4> figures = {netSRateAt, netSAmtAt, netPRateAt, netPAmtAt};
    for (const platform::ResultRow& r : rows) {
        Line l;
        l.cells = QStringList(d.cols, QString());
        l.cells[1] = AccLib::NullToStr(r.value(billNoAt));
        l.cells[2] = AccLib::DisplayDate(r.value(vDate));
        l.cells[3] = AccLib::NullToStr(r.value(iName));
        const std::optional<double> netSRate = figure(r.value(netSRateAt)), netSAmt = figure(r.value(netSAmtAt)),
                                    netPAmt = figure(r.value(netPAmtAt));
        // Index 0 fills cell 4 and index 3 cell 7; a Null leaves its cell blank instead of showing
        // 0.00.
        for (int i = 0; i < 4; ++i)
            if (const std::optional<double> v = figure(r.value(figures[size_t(i)]))) l.cells[4 + i] = fixed2(*v);
        if (netSAmt) {
            const double profit = *netSAmt - netPAmt.value_or(0);
            l.cells[8] = fixed2(profit);
            // Tests for not 0 instead of above 0, so a negative amount has a margin too: -100
            // against a cost of -80 gives a profit of -20.00 and a margin of 20.00.
            if (netSRate && *netSAmt != 0) l.cells[9] = fixed2(profit * 100 / *netSAmt);
        }
        // Cost is added even for a line without a sale amount, whose own profit cell stays blank;
        // the total profit then includes that cost.
        sale += netSAmt.value_or(0);
        cost += netPAmt.value_or(0);
        lines.push_back(std::move(l));
    }
    QStringList totals(d.cols, QString());
    totals[4] = d.label;
    totals[5] = fixed2(sale);
    totals[7] = fixed2(cost);
    totals[8] = fixed2(sale - cost);
    if (sale > 0) totals[9] = fixed2((sale - cost) * 100 / sale);
    return std::make_shared<Fill>(std::move(d), std::move(lines), totals);
}

std::shared_ptr<Fill> itemProfitFill(Connection& c, const Period& period) {
    c.ensureOpen();
    Definition d;
    d.caption = kBillWiseCaption;
    d.cols = 10;
    d.hiddenWidth = 1;
    d.columns[1] = {s("ICode"), 1200, kLeft};
    d.columns[2] = {s("Product Name"), 4500, kLeft};
    d.columns[3] = {s("Qty"), 1000, -1};
    d.columns[4] = {s("SRate(Avg)"), 1200, -1};
    d.columns[5] = {s("Amount"), 1500, -1};
    d.columns[6] = {s("CPRate(Avg)"), 1500, -1};
    d.columns[7] = {s("Values"), 1500, -1};
    d.columns[8] = {s("Profit"), 1500, -1};
    d.columns[9] = {s("Margin"), 1500, -1};
    d.labelColumn = 2;
    d.label = s("Total");
    d.totals = {{3, TotalOf::Values, Format::Plain},
                {5, TotalOf::Values, Format::Fixed2},
                {7, TotalOf::Values, Format::Fixed2},
                {8, TotalOf::Values, Format::Fixed2}};
    // A line's cost rate: its batch's PRate whatever it is (Null as 0), else the PRate of the
    // item's first batch that has one above 0, else 0.
    const QString lim = c.dialect().limit(1);
    // MIN over no batch is Null, which sends the outer COALESCE to the second lookup; the COALESCE
    // inside MIN turns the Null PRate of a batch that exists into 0 and so stops there. A line
    // whose batch has PRate 0 costs 0 even if the item has another batch at 9.
    const QString rate = QStringLiteral("COALESCE((SELECT MIN(COALESCE(b.PRate,0)) FROM BATCH b WHERE b.ICode = s.ICode AND "
                                        "b.Bhno = s.BhNo), (SELECT b.PRate FROM BATCH b WHERE b.ICode = s.ICode AND b.PRate > 0 "
                                        "ORDER BY b.ID%1), 0)")
                             .arg(lim);
    const Condition in = periodCondition(s("s.VDate"), period);
    std::vector<Line> lines;
    LinePass pass(c);
    // The join drops lines whose item is not in PRODUCT. HAVING keeps only quantities above 0, so
    // the averages below never divide by zero.
    const std::vector<platform::ResultRow> rows = platform::selectValues(
        c,
        QStringLiteral("SELECT p.Icode, p.IName, SUM(s.Qnty) AS Qnty, SUM(s.Total) AS Total, SUM(COALESCE(s.Qnty,0) * %1) AS Cost "
                       "FROM SLD s JOIN PRODUCT p ON p.Icode = s.ICode WHERE s.Rec_Type = 'S' AND %2 GROUP BY p.Icode, p.IName "
                       "HAVING SUM(s.Qnty) > 0 ORDER BY p.IName, p.Icode")
            .arg(rate, in.sql),
        in.params);
    const auto [icode, iname, qnty, total, costAt] = platform::columnPositions(rows, "Icode", "IName", "Qnty", "Total", "Cost");
    for (const platform::ResultRow& r : rows) {
        const double qty = AccLib::NullToNum(r.value(qnty)), amount = AccLib::NullToNum(r.value(total)),
                     cost = AccLib::NullToNum(r.value(costAt));
        Line l;
        l.cells = QStringList(d.cols, QString());
        l.cells[1] = AccLib::NullToStr(r.value(icode));
        l.cells[2] = AccLib::NullToStr(r.value(iname));
        l.cells[3] = AccLib::PlainNumber(qty);
        // An item of 10 pieces with amount 150 and cost 120 shows averages of 15.00 and 12.00,
        // profit 30.00 and margin 20.00.
        l.cells[4] = fixed2(amount / qty);
        l.cells[5] = fixed2(amount);
        l.cells[6] = fixed2(cost / qty);
        l.cells[7] = fixed2(cost);
        l.cells[8] = fixed2(amount - cost);
        if (amount != 0) l.cells[9] = fixed2((amount - cost) * 100 / amount);
        // Unrounded numbers for the totals row, which has no sum for the two averages and the
        // margin.
        l.values[3] = qty;
        l.values[5] = amount;
        l.values[7] = cost;
        l.values[8] = amount - cost;
        lines.push_back(std::move(l));
    }
    pass.tx.commit();
    return std::make_shared<Fill>(std::move(d), std::move(lines));
}

}  // namespace reports::profit

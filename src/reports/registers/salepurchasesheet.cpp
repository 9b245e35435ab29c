#include "reports/registers/salepurchasesheet.h"

#include <set>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/literals.h"
#include "platform/rows.h"
#include "reports/registers/billtexts.h"
#include "reports/registers/streamedrows.h"

using platform::Condition;
using platform::Connection;
using platform::ResultRow;

namespace reports::registers {

namespace {

using platform::literals::s;

// How a grid column shows the value of the select list's column `name` (and `also`).
enum class Cell {
    Text,        // as stored, Null empty
    Date,        // a date column as "DD-MMM-YYYY"
    StoredDate,  // a date kept as text, as "DD-MMM-YYYY" where it reads as one
    Amount,      // "#0.00", Null empty
    Figure,      // "#0.00" of the value read as a number, Null as 0
    Quantity,    // plain number text, Null empty
    Mobile,      // the bill's mobile, else its account's (two values)
    Customer,    // the bill's customer, else its account's name (two values)
};
// The kit's column (heading and width) at its grid column, with what its cells read.
struct Column : reports::Column {
    int grid;
    bool titled;  // false: no heading, the width the grid has
    Cell cell;
    const char* name;
    const char* also = nullptr;  // the second value of a Mobile or a Customer
    bool summed = false;
    Column(int grid, const char* caption, int width, Cell cell, const char* name, bool summed = false)
        : reports::Column(caption ? QString::fromLatin1(caption) : QString(), width), grid(grid), titled(caption != nullptr),
          cell(cell), name(name), summed(summed) {}
    Column(int grid, const char* caption, int width, Cell cell, std::pair<const char*, const char*> names)
        : Column(grid, caption, width, cell, names.first) {
        also = names.second;
    }
};

// The select list's columns the member reads, each column's name then its `also`: the places
// streamedLines finds, read in the same walk by lineOf.
QStringList namesOf(const std::vector<Column>& columns) {
    QStringList out;
    for (const Column& c : columns) {
        out << QString::fromLatin1(c.name);
        if (c.also) out << QString::fromLatin1(c.also);
    }
    return out;
}

// A member of a family: what it reads and how its rows and totals row show.
struct Member {
    const char* caption;
    QString select;
    std::vector<Column> columns;
    std::map<int, QString> labels;  // the totals row's texts
    int countColumn = -1;           // the totals row counts the rows here
    int styleTo = -1;               // the totals row's look over columns 1 to this (-1: none)
    TotalOf sums = TotalOf::Values;  // the stored figures, or the amounts as shown
};

Definition definitionOf(const Member& m, int cols) {
    Definition d;
    d.caption = s(m.caption);
    d.cols = cols;
    for (const Column& c : m.columns)
        if (c.titled) d.columns[c.grid] = c;
    d.moreLabels = m.labels;
    if (m.countColumn >= 0) d.totals.push_back({m.countColumn, TotalOf::Values, Format::Whole});
    for (const Column& c : m.columns)
        if (c.summed)
            d.totals.push_back({c.grid, c.cell == Cell::Quantity ? TotalOf::Values : m.sums,
                                c.cell == Cell::Quantity ? Format::Plain : Format::Fixed2});
    if (m.styleTo > 0) {
        d.totalsStyle = {platform::rgb(255, 100, 100), true, std::nullopt, 0};
        d.styleFrom = 1;
        d.styleTo = m.styleTo;
    }
    return d;
}

Line lineOf(const Member& m, int cols, const RowAt& r, const Positions& places) {
    Line l;
    l.cells = QStringList(cols, QString());
    size_t next = 0;
    for (const Column& c : m.columns) {
        const int at = places[next++];
        const int also = c.also ? places[next++] : -1;
        QString& cell = l.cells[c.grid];
        const bool numeric = c.cell == Cell::Amount || c.cell == Cell::Figure || c.cell == Cell::Quantity;
        // One reading of the cell gives both its figure and whether it holds one (Null does not).
        const std::optional<double> figure = numeric ? r.figure(at) : std::nullopt;
        const double value = figure.value_or(0);
        const bool present = figure.has_value();
        switch (c.cell) {
        case Cell::Text: cell = r.text(at); break;
        case Cell::Date: cell = r.longDate(at); break;
        case Cell::StoredDate: cell = r.written(at, storedDateText); break;
        case Cell::Amount:
            if (present) cell = formatNumber(value, Format::Fixed2);
            break;
        case Cell::Figure: cell = formatNumber(value, Format::Fixed2); break;
        case Cell::Quantity:
            if (present) cell = AccLib::PlainNumber(value);
            break;
        case Cell::Mobile:
            cell = billMobile(r.text(at), r.isNull(also) ? std::nullopt : std::optional<QString>(r.text(also)));
            break;
        case Cell::Customer: cell = billCustomer(r.text(at), r.text(also)); break;
        }
        // The registers sum the stored values; the lists sum what they show.
        if (c.summed && (m.sums == TotalOf::Values || c.cell == Cell::Quantity) && present) l.values[c.grid] = value;
    }
    if (m.countColumn >= 0) l.values[m.countColumn] = 1;
    return l;
}

const Member& registerMember(Book book) {
    // The account's mobile: Null where the account has no HEAD row (its key is unique).
    static const Member sale{
        "Sale Invoice Details",
        s("SELECT Sr, BillNo, VDate, Mobile, (SELECT MIN(COALESCE(h.MNo, '')) FROM HEAD h WHERE h.AcNo = SALE.AcNo) AS HeadMobile, "
          "CustName, AcName, SAmt, Discount, TaxAmt, BAmt, CASHAMT, CARDAMT, CHQAMT, CREDTAMT, VDISC, InvUser FROM SALE"),
        {{1, "SR ", 500, Cell::Text, "Sr"},           {2, "Bill No", 1350, Cell::Text, "BillNo"},
         {3, "Date", 1300, Cell::Date, "VDate"},        {4, "Mobile", 1500, Cell::Mobile, {"Mobile", "HeadMobile"}},
         {5, "Customer", 2500, Cell::Customer, {"CustName", "AcName"}}, {6, "Total", 1200, Cell::Amount, "SAmt", true},
         {7, "Discount", 1200, Cell::Amount, "Discount", true}, {8, "Tax Amt", 1200, Cell::Amount, "TaxAmt", true},
         {9, "Amount", 1200, Cell::Amount, "BAmt", true}, {10, "Cash Amt", 1000, Cell::Figure, "CASHAMT", true},
         {11, "Card Amt", 1200, Cell::Figure, "CARDAMT", true}, {12, "Cheque Amt", 1000, Cell::Figure, "CHQAMT", true},
         {13, "Credit Amt", 1000, Cell::Figure, "CREDTAMT", true}, {14, "Voucher Amt", 1000, Cell::Figure, "VDISC", true},
         {15, "User Name", 1500, Cell::Text, "InvUser"}},
        {{2, s("Total Records")}, {5, s("Total")}},
        3,
        11};
    static const Member purchase{
        "Purchase Invoice Details",
        s("SELECT Billno, Sr, PBillNo, PDate, AcName, SAmt, DiscAmt, TaxAmt, Other, BAmt FROM PUR"),
        {{1, "SR No", 1200, Cell::Text, "Billno"},
         {2, "Bill No", 1900, Cell::Text, "PBillNo"},
         {3, "Date", 1600, Cell::StoredDate, "PDate"},
         {4, "PARTY", 3000, Cell::Text, "AcName"},
         {5, "SAMT", 1500, Cell::Amount, "SAmt", true},
         {6, "DISCAMT", 1300, Cell::Figure, "DiscAmt", true},
         {7, "TAXAMT", 1500, Cell::Figure, "TaxAmt", true},
         {8, "OTHER", 1500, Cell::Figure, "Other", true},
         {9, "BAMT", 1500, Cell::Figure, "BAmt", true}},
        {{2, s("Total Records")}, {4, s("Total")}},
        3,
        9};
    return book == Book::Sale ? sale : purchase;
}

const Member& linesMember(Book book) {
    // A bill's own lines: its number and its series. The bills of the period lead (CROSS JOIN keeps
    // the embedded engine from reading every line of the kind first).
    static const Member sale{
        "Sale Invoice Details",
        s("SELECT l.BillNo, l.VDate, l.IName, l.Qnty, l.Rate, l.Total, l.Tax FROM SALE h CROSS JOIN SLD l WHERE l.BillNo = h.BillNo "
          "AND COALESCE(l.Sr, '') = COALESCE(h.Sr, '') AND l.Rec_Type = 'S'"),
        {{1, "BillNo", 1500, Cell::Text, "BillNo"},
         {2, "Date", 1500, Cell::Date, "VDate"},
         {3, "Product Name", 4500, Cell::Text, "IName"},
         {4, "Qty", 1200, Cell::Quantity, "Qnty", true},
         {5, "Rate", 1600, Cell::Amount, "Rate"},
         {6, "Amount", 1650, Cell::Amount, "Total", true},
         {7, nullptr, -1, Cell::Text, "Tax"}},
        {{3, s("Total")}},
        -1,
        -1,
        TotalOf::ShownTexts};
    static const Member purchase{
        "Purchase Invoice Details",
        s("SELECT l.BillNo, l.VDate, h.PBillNo, h.PDate, l.IName, l.Qnty, l.Rate, l.Total FROM PUR h CROSS JOIN SLD l WHERE "
          "l.BillNo = h.Billno AND COALESCE(l.Sr, '') = COALESCE(h.Sr, '') AND l.Rec_Type = 'P'"),
        {{1, "SrNo", 1500, Cell::Text, "BillNo"},
         {2, "Date", 1400, Cell::Date, "VDate"},
         {3, "Bill No", 1500, Cell::Text, "PBillNo"},
         {4, "Date", 1500, Cell::Text, "PDate"},
         {5, "Product Name", 4000, Cell::Text, "IName"},
         {6, "Qty", 1200, Cell::Quantity, "Qnty", true},
         {7, "Rate", 1500, Cell::Amount, "Rate"},
         {8, "Amount", 1550, Cell::Amount, "Total", true}},
        {{3, s("Total")}},
        -1,
        -1,
        TotalOf::ShownTexts};
    return book == Book::Sale ? sale : purchase;
}

Condition both(const Condition& a, const Condition& b) {
    Condition out{a.sql + s(" AND ") + b.sql, a.params};
    out.params.insert(out.params.end(), b.params.begin(), b.params.end());
    return out;
}

}  // namespace

std::shared_ptr<Fill> billRegister(Connection& c, Book book, const Period& period, const QString& filter,
                                   const QString& saleBillNo, int cols) {
    c.ensureOpen();
    const Member& m = registerMember(book);
    Condition where = periodCondition(s("VDate"), period);
    const QString prefix = filter + QLatin1Char('%');
    if (book == Book::Sale) {
        if (!filter.isEmpty()) where = both(where, {s("(AcName LIKE ? OR CustName LIKE ? OR Mobile LIKE ?)"), {prefix, prefix, prefix}});
    } else if (!saleBillNo.isEmpty()) {
        where = both(where, {s("PBillNo = ?"), {saleBillNo}});
    } else if (!filter.isEmpty()) {
        where = both(where, {s("(AcName LIKE ? OR PBillNo LIKE ?)"), {prefix, prefix}});
    }
    const int n = book == Book::Sale ? 16 : cols;
    const QString sql = QStringLiteral("%1 WHERE %2 ORDER BY %3, Sr").arg(m.select, where.sql, book == Book::Sale ? s("BillNo") : s("Billno"));
    return std::make_shared<Fill>(definitionOf(m, n),
                                  streamedLines(c, sql, where.params, namesOf(m.columns),
                                                [&m, n](const RowAt& r, const Positions& at) { return lineOf(m, n, r, at); }));
}

std::shared_ptr<Fill> periodLines(Connection& c, Book book, const Period& period, int cols) {
    c.ensureOpen();
    const Member& m = linesMember(book);
    const Condition in = periodCondition(s("h.VDate"), period);
    const QString key = book == Book::Sale ? s("h.BillNo") : s("h.Billno");
    const QString sql = QStringLiteral("%1 AND %2 ORDER BY h.VDate, %3, h.Sr, l.VDate, l.ID").arg(m.select, in.sql, key);
    return std::make_shared<Fill>(definitionOf(m, cols),
                                  streamedLines(c, sql, in.params, namesOf(m.columns),
                                                [&m, cols](const RowAt& r, const Positions& at) { return lineOf(m, cols, r, at); }));
}

std::shared_ptr<Fill> billAgainstPurchase(Connection& c, const QString& billNo, const QString& sr, int cols) {
    c.ensureOpen();
    Definition d;
    d.caption = s("Purchase Invoice Details");
    d.cols = cols;
    const std::pair<const char*, int> heads[] = {{"BillNo", 1500},   {"Date", 1400},     {"Product Name", 4000},
                                                 {"Qty", 1000},      {"Sale Rate", 1200}, {"Sale Amount", 1250},
                                                 {"Pur Rate", 1200}, {"Pur Amount", 1250}, {"TAX", 1550}};
    for (int i = 0; i < 9; ++i) d.columns[i + 1] = {s(heads[i].first), heads[i].second, -1};
    platform::Transaction tx(c, platform::Transaction::Mode::Read);
    const std::vector<ResultRow> sold = platform::selectValues(
        c,
        s("SELECT BillNo, VDate, IName, Qnty, Rate, Total, Tax, ICode FROM SLD WHERE BillNo = ? AND COALESCE(Sr, '') = ? AND "
          "Rec_Type = 'S' ORDER BY VDate, ID"),
        {billNo, sr});
    // The purchase lines of the purchases booked from the bill, each with its own bill's series.
    const std::vector<ResultRow> bought = platform::selectValues(
        c,
        s("SELECT l.ID, l.ICode, l.Qnty, l.Rate, l.Total FROM SLD l JOIN PUR p ON p.Billno = l.BillNo AND COALESCE(p.Sr, '') = "
          "COALESCE(l.Sr, '') WHERE l.Rec_Type = 'P' AND p.PBillNo = ? ORDER BY l.VDate, l.ID"),
        {billNo});
    tx.commit();
    auto fixed2 = [](const QVariant& v) { return v.isNull() ? QString() : formatNumber(AccLib::NullToNum(v), Format::Fixed2); };
    double saleQty = 0, saleAmount = 0, purQty = 0, purAmount = 0;
    std::set<qlonglong> counted;
    std::vector<Line> lines;
    const auto [sBillNo, sVDate, sIName, sQnty, sRate, sTotal, sTax, sICode] =
        platform::columnPositions(sold, "BillNo", "VDate", "IName", "Qnty", "Rate", "Total", "Tax", "ICode");
    const auto [pID, pICode, pQnty, pRate, pTotal] = platform::columnPositions(bought, "ID", "ICode", "Qnty", "Rate", "Total");
    for (const ResultRow& r : sold) {
        Line l;
        l.cells = QStringList(cols, QString());
        l.cells[1] = AccLib::NullToStr(r.value(sBillNo));
        l.cells[2] = formatValue(r.value(sVDate), Format::LongDate);
        l.cells[3] = AccLib::NullToStr(r.value(sIName));
        if (!r.isNull(sQnty)) l.cells[4] = AccLib::PlainNumber(AccLib::NullToNum(r.value(sQnty)));
        l.cells[5] = fixed2(r.value(sRate));
        l.cells[6] = fixed2(r.value(sTotal));
        const QString item = AccLib::NullToStr(r.value(sICode));
        for (const ResultRow& p : bought) {
            if (AccLib::NullToStr(p.value(pICode)).compare(item, Qt::CaseInsensitive) != 0) continue;
            l.cells[7] = fixed2(p.value(pRate));
            l.cells[8] = fixed2(p.value(pTotal));
            // A purchase line two sale lines of its item share counts once.
            if (counted.insert(p.value(pID).toLongLong()).second) {
                purQty += AccLib::NullToNum(p.value(pQnty));
                purAmount += AccLib::ReadNumber(l.cells[8]);
            }
            break;
        }
        l.cells[9] = AccLib::NullToStr(r.value(sTax));
        saleQty += AccLib::NullToNum(r.value(sQnty));
        saleAmount += AccLib::ReadNumber(l.cells[6]);
        lines.push_back(std::move(l));
    }
    QStringList totals(cols, QString());
    totals[3] = s("Total");
    totals[4] = AccLib::PlainNumber(saleQty);
    totals[6] = formatNumber(saleAmount, Format::Fixed2);
    totals[7] = AccLib::PlainNumber(purQty);
    totals[8] = formatNumber(purAmount, Format::Fixed2);
    d.labelColumn = 3;
    d.label = s("Total");
    return std::make_shared<Fill>(std::move(d), std::move(lines), totals);
}

}  // namespace reports::registers

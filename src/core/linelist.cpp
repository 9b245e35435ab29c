/*
 * Reads the parked lines of a slot and turns them into display texts as a ListCopy directs.
 * lineRows derives the field list from the copy's columns, passes it to parking::eachLine and
 * formats each line with cellText as it arrives; lineTexts keeps just the texts. A column's index
 * in the copy is also its index in the query row, the captions and the widths, so all of them must
 * come from the same copy.
 */
#include "core/linelist.h"

#include "core/accvalues.h"
#include "core/numberformat.h"

namespace linelist {

namespace {

QString cellText(const QVariant& v, Cell cell) {
    switch (cell) {
    case Cell::Text: return AccLib::NullToStr(v);
    case Cell::Fixed2: return AccLib::FormatNumber(AccLib::NullToNum(v), QStringLiteral("#0.00"));
    case Cell::Fixed2Blank:
        // Null is tested before NullToNum, which would make it 0 and hide the difference: a stored
        // 0 shows "0.00", a Null shows nothing.
        return v.isNull() || !v.isValid() ? QString() : AccLib::FormatNumber(AccLib::NullToNum(v), QStringLiteral("#0.00"));
    case Cell::Plain: return AccLib::PlainNumber(AccLib::NullToNum(v));
    }
    // Reached by a Cell value that has no case above; its column would show empty.
    return {};
}

}  // namespace

std::vector<QStringList> lineTexts(platform::Connection& c, const parking::Slot& slot, const ListCopy& copy) {
    std::vector<QStringList> out;
    for (ListedRow& r : lineRows(c, slot, copy)) out.push_back(std::move(r.texts));
    return out;
}

std::vector<ListedRow> lineRows(platform::Connection& c, const parking::Slot& slot, const ListCopy& copy,
                                const std::optional<parking::LineJoin>& join) {
    const int n = int(copy.columns.size());
    std::vector<ListedRow> out;
    // Runs once per line and reads values by position, so the fields must be listed in column
    // order with the join's key last. Without a join there is no value n, and the && keeps it from
    // being read.
    auto take = [&](const platform::Query& q) {
        ListedRow row;
        for (int i = 0; i < n; ++i) row.texts << cellText(q.value(i), copy.columns[size_t(i)].cell);
        // After the columns, the joined row's first key column: Null when it has no row.
        row.joinFound = join && !q.value(n).isNull();
        out.push_back(std::move(row));
    };
    QStringList fields;
    // The `joined` flags are not looked at here: a copy with joined columns needs a join, or their
    // fields are asked of the work table.
    if (!join) {
        for (const Column& col : copy.columns) fields << col.field;
        parking::eachLine(c, slot, copy.kinds, fields, copy.order, take);
        return out;
    }
    const QString of = join->table + QLatin1Char('.');
    // With a joined table T, a joined field X is asked for as "T.X"; the other fields are passed
    // on without a prefix.
    for (const Column& col : copy.columns) fields << (col.joined ? of + col.field : col.field);
    // Lands at index n: with 17 columns they fill 0 to 16 and the key is value 17. The join must
    // name at least one key column, since an empty list would leave just the table name and a dot.
    fields << of + join->on.value(0);
    parking::eachLine(c, slot, copy.kinds, fields, copy.order, *join, take);
    return out;
}

QStringList captions(const ListCopy& copy) {
    QStringList out;
    for (const Column& col : copy.columns) out << col.heading;
    return out;
}

std::vector<int> widths(const ListCopy& copy) {
    std::vector<int> out;
    // A width of -1 is passed on as it is, for the list view to keep its own.
    for (const Column& col : copy.columns) out.push_back(col.width);
    return out;
}

const ListCopy& voucherReturnList() {
    // Built on the first call and shared for the rest of the run, so the returned reference stays
    // valid. In each entry the first text is the caption and the second the field that is queried:
    // "DISC%" is shown, Disc is read. The columns from SSIZE on give no width and so carry -1.
    static const ListCopy copy{
        {QStringLiteral("R")},
        parking::Order::BySrNo,
        {{QStringLiteral("ICODE"), QStringLiteral("ICode"), Cell::Text, 1100},
         {QStringLiteral("INAME"), QStringLiteral("IName"), Cell::Text, 3400},
         {QStringLiteral("QTY"), QStringLiteral("Qnty"), Cell::Fixed2, 800},
         {QStringLiteral("RATE"), QStringLiteral("Rate"), Cell::Fixed2, 1000},
         {QStringLiteral("DISC%"), QStringLiteral("Disc"), Cell::Fixed2, 800},
         {QStringLiteral("TOTAL"), QStringLiteral("Total"), Cell::Fixed2, 1100},
         {QStringLiteral("TAX"), QStringLiteral("Tax"), Cell::Text, 800},
         {QStringLiteral("SRNO"), QStringLiteral("SRNO"), Cell::Plain, 700},
         {QStringLiteral("BHNO"), QStringLiteral("BhNo"), Cell::Text, 1100},
         {QStringLiteral("LOTNO"), QStringLiteral("LotNo"), Cell::Text, 1100},
         {QStringLiteral("SSIZE"), QStringLiteral("SSize"), Cell::Text},
         {QStringLiteral("COLOUR"), QStringLiteral("Colour"), Cell::Text},
         {QStringLiteral("EXP"), QStringLiteral("Exp"), Cell::Text},
         {QStringLiteral("MFG"), QStringLiteral("Mfg"), Cell::Text},
         {QStringLiteral("Style"), QStringLiteral("STYLE"), Cell::Text},
         {QStringLiteral("Company"), QStringLiteral("COMPANY"), Cell::Text},
         {QStringLiteral("Fit"), QStringLiteral("FIT"), Cell::Text}}};
    return copy;
}

const ListCopy& billReturnList() {
    // SIZE and COLOUR must stay at indexes 12 and 13, where withCaptions writes; a column inserted
    // before them would shift the captions onto the wrong fields. MRP is the one amount here that
    // shows empty for Null instead of 0.00.
    static const ListCopy copy{
        {QStringLiteral("R")},
        parking::Order::NewestFirst,
        {{QStringLiteral("CODE"), QStringLiteral("ICode"), Cell::Text, 1000},
         {QStringLiteral("NAME"), QStringLiteral("IName"), Cell::Text, 3000},
         {QStringLiteral("QTY"), QStringLiteral("Qnty"), Cell::Fixed2, 1000},
         {QStringLiteral("RATE"), QStringLiteral("Rate"), Cell::Fixed2, 1000},
         {QStringLiteral("TOTAL"), QStringLiteral("Total"), Cell::Fixed2, 1000},
         {QStringLiteral("DISC%"), QStringLiteral("Disc"), Cell::Fixed2, 1000},
         {QStringLiteral("NTOTAL"), QStringLiteral("NetSAmt"), Cell::Fixed2, 1200},
         {QStringLiteral("TAX"), QStringLiteral("Tax"), Cell::Text, 800},
         {QStringLiteral("FREE"), QStringLiteral("Free"), Cell::Plain, 800},
         {QStringLiteral("SRNO"), QStringLiteral("SRNO"), Cell::Plain},
         {QStringLiteral("BHNO"), QStringLiteral("BhNo"), Cell::Text},
         {QStringLiteral("LOTNO"), QStringLiteral("LotNo"), Cell::Text},
         {QStringLiteral("SIZE"), QStringLiteral("SSize"), Cell::Text},
         {QStringLiteral("COLOUR"), QStringLiteral("Colour"), Cell::Text},
         {QStringLiteral("MRP"), QStringLiteral("Mrp"), Cell::Fixed2Blank},
         {QStringLiteral("EXP"), QStringLiteral("Exp"), Cell::Text},
         {QStringLiteral("MFG"), QStringLiteral("Mfg"), Cell::Text}}};
    return copy;
}

// Takes the copy by value, so the shared static list keeps its own captions. The indexes fit
// billReturnList and are not checked: a copy needs at least 14 columns, and in voucherReturnList
// the same places hold EXP and MFG.
ListCopy withCaptions(ListCopy copy, const QString& sizeCaption, const QString& colourCaption) {
    copy.columns[12].heading = sizeCaption;
    copy.columns[13].heading = colourCaption;
    return copy;
}

}  // namespace linelist

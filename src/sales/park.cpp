/*
 * Reads and writes bill lines in SLDPARK, where a counter id and a slot together pick out one bill
 * in progress. Reads run from a SELECT over a fixed column list through LinePlaces and lineAt into
 * BillLine values; writes go the other way through lineColumns. Line numbers run separately for
 * each record type within a slot. The column names are spelled out in lineColumnNames, LinePlaces
 * and lineColumns, and these have to agree. Steps that belong together, such as numbering and
 * inserting a line, share one transaction.
 */
#include "sales/park.h"

#include <optional>

#include "core/accvalues.h"
#include "core/globals.h"

using platform::Connection;
using platform::Row;

namespace sales {

namespace {

// The line columns that SLD and SLDPARK share and that a bill line carries.
const QStringList& lineColumnNames() {
    // The list serves both the SELECT of parked lines and the INSERT ... SELECT from SLD, so each
    // name must exist in both tables. A new line column also needs a place in LinePlaces, a read
    // in lineAt and an entry in lineColumns; left out there, it would be lost when a line is read
    // or rewritten.
    static const QStringList names = {
        QStringLiteral("ICode"),  QStringLiteral("IName"),  QStringLiteral("BhNo"),     QStringLiteral("Colour"),
        QStringLiteral("SSize"),  QStringLiteral("Qnty"),   QStringLiteral("Free"),     QStringLiteral("Rate"),
        QStringLiteral("Total"),  QStringLiteral("Disc"),   QStringLiteral("Tax"),      QStringLiteral("Rec_Type"),
        QStringLiteral("Extra1"), QStringLiteral("StkIn"),  QStringLiteral("StkOut"),   QStringLiteral("NetSRate"),
        QStringLiteral("NetSAmt"), QStringLiteral("NetPRate"), QStringLiteral("NetPAmt"), QStringLiteral("IRate"),
        QStringLiteral("ITotal"), QStringLiteral("LotNo"),  QStringLiteral("AcType"),   QStringLiteral("Mrp"),
        QStringLiteral("IDisc"),  QStringLiteral("SRNO"),   QStringLiteral("REMARK"),   QStringLiteral("Exp"),
        QStringLiteral("Mfg"),
    };
    return names;
}

// The two marks stand first in every statement built on this text, so the counter and then the
// slot must lead the parameter list, before the record type or line number.
const QString kSlotWhere = QStringLiteral(" WHERE COUNTERID = ? AND SLOT = ?");

// Where each line column stands in a result, found once for all its rows (a look-up by name
// goes over every column of the row each time).
struct LinePlaces {
    int id, iCode, iName, bhNo, colour, sSize, qty, free, rate, total, disc, tax, recType, extra, stkIn, stkOut, netSRate,
        netSAmt, netPRate, netPAmt, iRate, iTotal, lotNo, acType, mrp, iDisc, srNo, remark, exp, mfg;
    explicit LinePlaces(const QSqlRecord& r) {
        // indexOf gives -1 for a column the result does not have; lineAt relies on that to tell an
        // absent column from one that is present.
        auto at = [&r](const char* n) { return r.indexOf(QString::fromLatin1(n)); };
        id = at("ID");
        iCode = at("ICode");
        iName = at("IName");
        bhNo = at("BhNo");
        colour = at("Colour");
        sSize = at("SSize");
        qty = at("Qnty");
        free = at("Free");
        rate = at("Rate");
        total = at("Total");
        disc = at("Disc");
        tax = at("Tax");
        recType = at("Rec_Type");
        extra = at("Extra1");
        stkIn = at("StkIn");
        stkOut = at("StkOut");
        netSRate = at("NetSRate");
        netSAmt = at("NetSAmt");
        netPRate = at("NetPRate");
        netPAmt = at("NetPAmt");
        iRate = at("IRate");
        iTotal = at("ITotal");
        lotNo = at("LotNo");
        acType = at("AcType");
        mrp = at("Mrp");
        iDisc = at("IDisc");
        srNo = at("SRNO");
        remark = at("REMARK");
        exp = at("Exp");
        mfg = at("Mfg");
    }
};

// A line from a row read by place (a record, or the statement's current row).
template <class Row>
BillLine lineAt(const Row& r, const LinePlaces& p) {
    // An absent column reads as an empty text here and as 0 in the number reader below, so a
    // result with fewer columns still gives a usable line.
    auto t = [&r](int i) { return i < 0 ? QString() : AccLib::NullToStr(r.value(i)); };
    auto d = [&r](int i) { return i < 0 ? 0.0 : AccLib::NullToNum(r.value(i)); };
    BillLine l;
    // Without an ID column the line keeps the id a new BillLine starts with, and so cannot be used
    // to find its row again.
    if (p.id >= 0) l.id = r.value(p.id).toLongLong();
    l.iCode = t(p.iCode);
    l.iName = t(p.iName);
    l.bhNo = t(p.bhNo);
    l.colour = t(p.colour);
    l.sSize = t(p.sSize);
    l.qty = d(p.qty);
    l.free = d(p.free);
    l.rate = d(p.rate);
    l.total = d(p.total);
    l.disc = d(p.disc);
    l.tax = t(p.tax);
    l.recType = t(p.recType);
    l.extra = t(p.extra);
    l.stkIn = d(p.stkIn);
    l.stkOut = d(p.stkOut);
    l.netSRate = d(p.netSRate);
    l.netSAmt = d(p.netSAmt);
    l.netPRate = d(p.netPRate);
    l.netPAmt = d(p.netPAmt);
    l.iRate = d(p.iRate);
    l.iTotal = d(p.iTotal);
    l.lotNo = t(p.lotNo);
    l.acType = t(p.acType);
    l.mrp = d(p.mrp);
    l.iDisc = d(p.iDisc);
    // The line number goes through the same null handling as the amounts and is then cut to a
    // whole number, so 3.0 becomes 3.
    l.srNo = int(d(p.srNo));
    l.remark = t(p.remark);
    l.exp = t(p.exp);
    l.mfg = t(p.mfg);
    return l;
}

std::vector<BillLine> readLines(Connection& c, const QString& sql, const platform::Params& params) {
    std::vector<BillLine> out;
    // Row by row from the statement: the places are found once, and no record of names is
    // built for each row.
    platform::Query q(c, sql, params);
    q.exec();
    std::optional<LinePlaces> places;
    while (q.next()) {
        // The places are taken from the first row and hold for the rest, since all rows of one
        // statement have the same columns. An empty result skips this and returns an empty list.
        if (!places) places.emplace(q.record());
        out.push_back(lineAt(q, *places));
    }
    return out;
}

// The columns a parked line is read back with (the line's own and its row key), not the whole row.
const QString& parkedColumns() {
    // ID is read along with the line's own columns because updateSlotLine and removeSlotLine find
    // the row by it.
    static const QString cols = QStringLiteral("ID, ") + lineColumnNames().join(QStringLiteral(", "));
    return cols;
}

}  // namespace

QString counterId() { return AccLib::gCounterName.isEmpty() ? AccLib::gComputerName : AccLib::gCounterName; }

// Leaves out ID, COUNTERID and SLOT. An update with these values therefore cannot move a line to
// another slot, and an insert has to add the counter and slot itself, as addSlotLine does.
Row lineColumns(const BillLine& l) {
    return Row{
        {QStringLiteral("ICode"), l.iCode},       {QStringLiteral("IName"), l.iName},
        {QStringLiteral("BhNo"), l.bhNo},         {QStringLiteral("Colour"), l.colour},
        {QStringLiteral("SSize"), l.sSize},       {QStringLiteral("Qnty"), l.qty},
        {QStringLiteral("Free"), l.free},         {QStringLiteral("Rate"), l.rate},
        {QStringLiteral("Total"), l.total},       {QStringLiteral("Disc"), l.disc},
        {QStringLiteral("Tax"), l.tax},           {QStringLiteral("Rec_Type"), l.recType},
        {QStringLiteral("Extra1"), l.extra},      {QStringLiteral("StkIn"), l.stkIn},
        {QStringLiteral("StkOut"), l.stkOut},     {QStringLiteral("NetSRate"), l.netSRate},
        {QStringLiteral("NetSAmt"), l.netSAmt},   {QStringLiteral("NetPRate"), l.netPRate},
        {QStringLiteral("NetPAmt"), l.netPAmt},   {QStringLiteral("IRate"), l.iRate},
        {QStringLiteral("ITotal"), l.iTotal},     {QStringLiteral("LotNo"), l.lotNo},
        {QStringLiteral("AcType"), l.acType},     {QStringLiteral("Mrp"), l.mrp},
        {QStringLiteral("IDisc"), l.iDisc},       {QStringLiteral("SRNO"), l.srNo},
        {QStringLiteral("REMARK"), l.remark},     {QStringLiteral("Exp"), l.exp},
        {QStringLiteral("Mfg"), l.mfg},
    };
}

// Looks the places up anew on each call, which suits a single record; readLines shares them over a
// whole result.
BillLine lineFromRecord(const QSqlRecord& r) { return lineAt(r, LinePlaces(r)); }

std::vector<BillLine> parkedLines(Connection& c, const SlotKey& key, const QString& recType) {
    return readLines(c, QStringLiteral("SELECT ") + parkedColumns() + QStringLiteral(" FROM SLDPARK") + kSlotWhere +
                            QStringLiteral(" AND Rec_Type = ? ORDER BY SRNO, ID"),
                     {key.counter, key.slot, recType});
}

std::vector<BillLine> parkedLines(Connection& c, const SlotKey& key) {
    std::vector<BillLine> all = parkedLines(c, key, kSaleLine);
    for (BillLine& l : parkedLines(c, key, kReturnLine)) all.push_back(std::move(l));
    return all;
}

bool slotHasLines(Connection& c, const SlotKey& key, const QString& recType) {
    // Fetches one constant from at most one row, so the answer does not depend on reading or
    // counting the lines; a valid value means a row was found.
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM SLDPARK") + kSlotWhere + QStringLiteral(" AND Rec_Type = ?") +
                                   c.dialect().limit(1),
                            {key.counter, key.slot, recType})
        .isValid();
}

int nextSrNo(Connection& c, const SlotKey& key, const QString& recType) {
    const QVariant top = platform::scalar(
        c, QStringLiteral("SELECT MAX(SRNO) FROM SLDPARK") + kSlotWhere + QStringLiteral(" AND Rec_Type = ?"),
        {key.counter, key.slot, recType});
    // For numbers 1, 2 and 5 the result is 6: gaps left by removed lines are not filled. With no
    // line of that kind MAX is null, which counts as 0 and gives 1.
    return int(AccLib::NullToNum(top)) + 1;
}

qint64 addSlotLine(Connection& c, const SlotKey& key, BillLine line) {
    // Drawing the number, inserting the row and reading back its key form one unit, so a failure
    // between them leaves no half-added line.
    platform::Transaction t(c);
    if (line.srNo <= 0) line.srNo = nextSrNo(c, key, line.recType);
    Row row = lineColumns(line);
    row.set(QStringLiteral("COUNTERID"), key.counter).set(QStringLiteral("SLOT"), key.slot);
    platform::insertRow(c, kParkTable, row);
    // A number given by the caller may already be in use in the slot, so several rows can match;
    // the highest ID is taken as the row just inserted.
    const QVariant id = platform::scalar(
        c, QStringLiteral("SELECT MAX(ID) FROM SLDPARK") + kSlotWhere + QStringLiteral(" AND Rec_Type = ? AND SRNO = ?"),
        {key.counter, key.slot, line.recType, line.srNo});
    t.commit();
    return id.toLongLong();
}

void addSlotLines(Connection& c, const SlotKey& key, std::vector<BillLine> lines) {
    platform::Transaction t(c);
    for (BillLine& l : lines) {
        // Clears any number the line brought along, so that addSlotLine draws a new one. If the
        // slot's last sale line is 3, two added sale lines become 4 and 5, in the order of the
        // list.
        l.srNo = 0;
        addSlotLine(c, key, l);
    }
    t.commit();
}

bool updateSlotLine(Connection& c, const SlotKey& key, const BillLine& line) {
    // Counter and slot are matched as well as the ID, so an id that belongs to another slot
    // changes nothing and gives false.
    return platform::updateRows(c, kParkTable, lineColumns(line),
                                Row{{QStringLiteral("ID"), line.id},
                                    {QStringLiteral("COUNTERID"), key.counter},
                                    {QStringLiteral("SLOT"), key.slot}}) > 0;
}

bool removeSlotLine(Connection& c, const SlotKey& key, qint64 id) {
    return platform::deleteRows(c, kParkTable,
                                Row{{QStringLiteral("ID"), id},
                                    {QStringLiteral("COUNTERID"), key.counter},
                                    {QStringLiteral("SLOT"), key.slot}}) > 0;
}

void clearSlot(Connection& c, const SlotKey& key) {
    platform::deleteRows(c, kParkTable, Row{{QStringLiteral("COUNTERID"), key.counter}, {QStringLiteral("SLOT"), key.slot}});
}

void copyBillToSlot(Connection& c, const SlotKey& key, const QString& billNo, const QString& series) {
    platform::Transaction t(c);
    // Emptying and refilling share the transaction: if the copy fails, the slot's earlier lines
    // are still there.
    clearSlot(c, key);
    const QString cols = lineColumnNames().join(QStringLiteral(", "));
    // The two marks in the SELECT list supply COUNTERID and SLOT, hence the key comes before the
    // bill in the parameters. SRNO is copied as stored, while the rows get keys of their own in
    // SLDPARK. Lines of other record types are left behind, and a bill without lines leaves the
    // slot empty.
    platform::execute(c,
                      QStringLiteral("INSERT INTO SLDPARK (") + cols + QStringLiteral(", COUNTERID, SLOT) SELECT ") + cols +
                          QStringLiteral(", ?, ? FROM SLD WHERE BillNo = ? AND Sr = ? AND Rec_Type IN (?, ?) ORDER BY ID"),
                      {key.counter, key.slot, billNo, series, kSaleLine, kReturnLine});
    t.commit();
}

}  // namespace sales

/*
 * Keeps the lines of a bill that is still being typed as rows of SLDPARK, told apart by counter
 * and slot. An added line gets its number from nextLineSrNo, its columns from purchaseLineRow and
 * its slot from parkLine; later changes and removals find it again by slot, kind and number.
 * Recalling a stored bill goes the other way, copying its SLD rows into the slot after emptying
 * it. The two lookups at the end serve the entry of a line: the item's last rate and the names to
 * pick from.
 */
#include "purchases/parked.h"

#include <QHash>
#include <QSqlRecord>
#include <QStringList>

#include "core/accvalues.h"
#include "posting/stock.h"

namespace purchases {

namespace {

const QString kPark = QStringLiteral("SLDPARK");

// The two marks come first in every statement built with this, so counter and then slot must lead
// the bound values.
QString slotWhere() { return QStringLiteral("COUNTERID = ? AND SLOT = ?"); }

}  // namespace

const QStringList& sharedLineColumns(platform::Connection& c) {
    // Both tables are laid down by the schema run; their columns do not change while it runs.
    static QHash<QString, QStringList> cache;
    // The engine is part of the key, so a connection name used again on another engine gets its
    // own list.
    const QString key = c.name() + QLatin1Char('|') + QString::number(int(c.engine()));
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    const QStringList stored = c.dialect().columns(c, QStringLiteral("SLD"));
    QStringList parked = c.dialect().columns(c, kPark);
    for (QString& p : parked) p = p.toUpper();
    QStringList shared;
    for (const QString& col : stored) {
        const QString up = col.toUpper();
        // copyBillToSlot names COUNTERID and SLOT itself; left in here they would stand twice in
        // its INSERT.
        if (up == QLatin1String("ID") || up == QLatin1String("COUNTERID") || up == QLatin1String("SLOT")) continue;
        if (parked.contains(up)) shared << col;
    }
    return *cache.insert(key, shared);
}

int nextLineSrNo(platform::Connection& c, const Slot& slot, const QString& recType) {
    const QVariant highest = platform::scalar(
        c, QStringLiteral("SELECT MAX(SRNO) FROM SLDPARK WHERE ") + slotWhere() + QStringLiteral(" AND Rec_Type = ?"),
        {slot.counter, slot.slot, recType});
    return int(AccLib::NullToNum(highest)) + 1;
}

// Free pieces enter stock but not the net amount: with qty 10, free 2 and nrate 45, StkIn is 12
// and NetPAmt is 450. The series fills both Sr and AcType.
platform::Row purchaseLineRow(const LineEntry& l, const QString& series, const QString& lotNo, int srNo,
                              double inclusiveSTax) {
    return platform::Row{
        {"Sr", series},
        {"ICode", l.icode},
        {"IName", l.iname},
        {"Qnty", l.qty},
        {"Rate", l.rate},
        {"Disc", l.disc},
        {"Total", l.total},
        {"Tax", l.tax},
        {"SRNO", srNo},
        {"Rec_Type", kPurchaseLine},
        {"BhNo", l.bhno},
        {"Free", l.free},
        {"StkIn", l.qty + l.free},
        {"StkOut", 0.0},
        {"LotNo", lotNo},
        {"AcType", series},
        {"SSize", l.size},
        {"Mrp", l.mrp},
        {"IDisc", inclusiveSTax},
        {"Colour", l.colour},
        {"Exp", l.exp},
        {"Mfg", l.mfg},
        {"LotDisc", l.lotDisc},
        {"NetPRate", l.nrate},
        {"NetPAmt", l.nrate * l.qty},
        {"NetSRate", 0.0},
        {"NetSAmt", 0.0},
        {"STYLE", l.style},
        {"COMPANY", l.brand},
        {"FIT", l.fit},
    };
}

// The line must already carry its SRNO and Rec_Type; only the slot's two columns are added, on a
// copy.
void parkLine(platform::Connection& c, const Slot& slot, const platform::Row& line) {
    platform::Row row = line;
    row.set(QStringLiteral("COUNTERID"), slot.counter).set(QStringLiteral("SLOT"), slot.slot);
    platform::insertRow(c, kPark, row);
}

void changeParkedLine(platform::Connection& c, const Slot& slot, int srNo, const platform::Row& line,
                      const QString& recType) {
    platform::Row row = line;
    // These two are the key the row is found by, so a change can neither renumber a line nor move
    // it to another kind.
    row.remove(QStringLiteral("SRNO")).remove(QStringLiteral("Rec_Type"));
    platform::updateRows(c, kPark, row,
                         platform::Row{{"COUNTERID", slot.counter}, {"SLOT", slot.slot}, {"Rec_Type", recType},
                                       {"SRNO", srNo}});
}

bool removeParkedLine(platform::Connection& c, const Slot& slot, int srNo, const QString& recType) {
    return platform::deleteRows(c, kPark,
                                platform::Row{{"COUNTERID", slot.counter}, {"SLOT", slot.slot}, {"Rec_Type", recType},
                                              {"SRNO", srNo}}) > 0;
}

// The rows hold all columns of SLDPARK, COUNTERID and SLOT included, not just those shared with
// SLD.
std::vector<platform::Row> parkedLines(platform::Connection& c, const Slot& slot, const QString& recType) {
    std::vector<platform::Row> out;
    for (const QSqlRecord& r :
         platform::select(c, QStringLiteral("SELECT * FROM SLDPARK WHERE ") + slotWhere() +
                                 QStringLiteral(" AND Rec_Type = ? ORDER BY SRNO DESC"),
                          {slot.counter, slot.slot, recType}))
        out.push_back(platform::Row::from(r));
    return out;
}

std::vector<std::vector<QVariant>> parkedListRows(platform::Connection& c, const Slot& slot, const QString& recType) {
    platform::Query q(c,
                      QStringLiteral("SELECT ") + kListColumns.join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM SLDPARK WHERE ") + slotWhere() +
                          QStringLiteral(" AND Rec_Type = ? ORDER BY SRNO DESC"),
                      {slot.counter, slot.slot, recType});
    q.exec();
    std::vector<std::vector<QVariant>> out;
    // The SELECT list is built from kListColumns, so position i in the result is column i of that
    // list.
    const int n = int(kListColumns.size());
    while (q.next()) {
        std::vector<QVariant> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row[size_t(i)] = q.value(i);
        out.push_back(std::move(row));
    }
    return out;
}

// Counts lines of every kind, unlike the listings above, which take one.
int parkedLineCount(platform::Connection& c, const Slot& slot) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLDPARK WHERE ") + slotWhere(),
                            {slot.counter, slot.slot})
        .toInt();
}

void clearSlot(platform::Connection& c, const Slot& slot) {
    platform::deleteRows(c, kPark, platform::Row{{"COUNTERID", slot.counter}, {"SLOT", slot.slot}});
}

int copyBillToSlot(platform::Connection& c, const Slot& slot, const BillRef& bill) {
    const QString cols = sharedLineColumns(c).join(QStringLiteral(", "));
    // Emptying and copying commit together, so a failed copy does not leave the slot cleared. A
    // bill with no matching lines still commits: the slot ends up empty and the answer is 0.
    platform::Transaction tx(c);
    clearSlot(c, slot);
    const int n = platform::execute(
        c,
        QStringLiteral("INSERT INTO SLDPARK (%1, COUNTERID, SLOT) SELECT %1, ?, ? FROM SLD "
                       "WHERE Billno = ? AND Sr = ? AND Rec_Type IN ('P', 'R')")
            .arg(cols),
        {slot.counter, slot.slot, bill.billNo, bill.series});
    tx.commit();
    return n;
}

QVariant lastPurchaseRate(platform::Connection& c, const QString& counter, const QString& icode) {
    // The open bill's lines are the newest purchase of the item on this counter.
    const QVariant open = platform::scalar(
        c,
        QStringLiteral("SELECT Rate FROM SLDPARK WHERE COUNTERID = ? AND SLOT IN ('PN', 'PB') AND ICode = ? "
                       "AND Rec_Type = 'P' ORDER BY SRNO DESC") +
            c.dialect().limit(1),
        {counter, icode});
    // An open line with a rate of 0 counts as an answer; only no line, or a NULL rate, falls
    // through to the stored lines.
    if (open.isValid() && !open.isNull()) return QVariant(open.toDouble());
    return QelLib::LastPurchaseRate(icode, c);
}

QStringList itemNamesBeginning(platform::Connection& c, const QString& text, int limit) {
    QString sql = QStringLiteral("SELECT IName FROM PRODUCT");
    platform::Params p;
    if (!text.isEmpty()) {
        // The dialect gives the condition's text and its bound values as a pair, so both must be
        // taken over together.
        const platform::Condition begins = c.dialect().startsWithText(QStringLiteral("IName"), text);
        sql += QStringLiteral(" WHERE ") + begins.sql;
        p = begins.params;
    }
    platform::Query q(c, sql + QStringLiteral(" ORDER BY IName") + c.dialect().limit(limit), p);
    q.exec();
    QStringList out;
    while (q.next()) out << AccLib::NullToStr(q.value(0));
    return out;
}

}  // namespace purchases

/*
 * Turns scans and item presses into lines of one of the counter's held slots, and reads the slot
 * back for the screen. A scan (readScan) or a press (itemBatch, then entryOf) only produces an
 * Entry; enterLine is what stores it. enterLine and reload both run CalcBillTotal and then shownOf
 * inside one transaction, so the lines and totals returned belong to the same state of the slot.
 * editLine changes just the line, so a reload has to follow it before the totals are right.
 */
#include "sales/touchscreen.h"

#include <QSqlRecord>
#include <algorithm>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/numberformat.h"
#include "platform/rows.h"

namespace sales::touchscreen {

namespace {

using documents::BatchRow;
using documents::ProductRow;

const QString kSlotPrefix = QStringLiteral("T");

// Without thousands separators, since shownOf reads this text back as a number.
QString money(double v) { return AccLib::FormatNumber(v, QStringLiteral("#0.00")); }

// Copies the batch fields only; the item's code and name are set by the caller.
void takeBatch(Entry& e, const BatchRow& b) {
    e.bhNo = b.bhNo;
    e.lotNo = b.lotNo;
    e.sSize = b.sSize;
    e.colour = b.colour;
    e.mfg = b.mfg;
    e.exp = b.exp;
    e.nRate = b.nRate;
}

// A scale label's or a pick's batch when none qualifies: the item's first whatever its stock.
std::optional<BatchRow> anyBatch(platform::Connection& c, const QString& iCode) {
    return documents::firstBatchOfItem(c, iCode, false);
}

}  // namespace

const char* const kInvalidItem = "INVALID ITEM !!";
const char* const kDeleteLineQuestion = "DO YOU WANT TO DELETE THIS RECORD ?";
const char* const kDeleteAllQuestion = "DO YOU WANT TO DELETE ALL RECORDS ?";
const char* const kCancelBillQuestion = "DO YOU WANT TO CANCEL THIS BILL ";
const char* const kInvalidBillAmount = "Invalid Bill amount !!";

QString slotName(const QString& shown) {
    const QString t = shown.trimmed();
    // Only the exact digits match after trimming: "3" gives "T3", while "B", "6" and "05" all fall
    // to "T1".
    for (int i = 1; i <= kSlots; ++i)
        if (t == QString::number(i)) return kSlotPrefix + t;
    return kSlotPrefix + QLatin1Char('1');
}

QString shownSlot(const QString& name) {
    // A name without the prefix comes back unchanged.
    return name.startsWith(kSlotPrefix) ? name.mid(kSlotPrefix.size()) : name;
}

parking::Slot slotOf(const QString& counter, const QString& shown) { return parking::Slot{counter, slotName(shown)}; }
parking::Slot slotOf(const QString& shown) { return slotOf(AccLib::counterName(), shown); }

std::vector<HeldBill> heldBills(platform::Connection& c, const QString& counter) {
    c.ensureOpen();
    QStringList marks;
    // The values are bound by position: counter, line type, then the five slot names, in the order
    // of the question marks in the statement.
    platform::Params p{counter, documents::kSaleLine};
    for (int i = 1; i <= kSlots; ++i) {
        marks << QStringLiteral("?");
        p.push_back(kSlotPrefix + QString::number(i));
    }
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT SLOT, COUNT(*) AS Lines, SUM(Total) AS Amount FROM %1 WHERE COUNTERID = ? AND Rec_Type = ? AND SLOT IN (%2) "
                       "GROUP BY SLOT ORDER BY SLOT")
            .arg(parking::kTable, marks.join(QStringLiteral(", "))),
        p);
    std::vector<HeldBill> out;
    const auto [slotAt, lines, amount] = platform::columnPositions(rows, "SLOT", "Lines", "Amount");
    // Grouping yields a row only for slots that have lines, so an empty slot is missing from the
    // list instead of showing 0.
    for (const QSqlRecord& r : rows)
        out.push_back({shownSlot(AccLib::NullToStr(r.value(slotAt))), r.value(lines).toInt(), money(AccLib::NullToNum(r.value(amount)))});
    return out;
}

QStringList itemGroups(platform::Connection& c) {
    c.ensureOpen();
    QStringList out;
    platform::Query q(c, QStringLiteral("SELECT GNAME FROM IGROUP ORDER BY GNAME"));
    q.exec();
    const auto [gName] = platform::columnPositions(q, "GNAME");
    while (q.next()) out << AccLib::NullToStrAt(q, gName);
    return out;
}

std::vector<GroupItem> groupItems(platform::Connection& c, const QString& group, int limit) {
    c.ensureOpen();
    std::vector<GroupItem> out;
    platform::Query q(c, QStringLiteral("SELECT ICode, IName FROM PRODUCT WHERE IGroup = ? ORDER BY ICode") + c.dialect().limit(limit),
                      {group});
    q.exec();
    const auto [iCode, iName] = platform::columnPositions(q, "ICode", "IName");
    while (q.next()) out.push_back({AccLib::NullToStrAt(q, iCode), AccLib::NullToStrAt(q, iName)});
    return out;
}

// With four rows, 3 items keep the shown count, 4 items give 2 columns, and 8 or 9 items give 3.
int itemGridColumns(int items, int shown) { return items >= kItemRows ? items / kItemRows + 1 : shown; }
// Dividing by 6.0 keeps the fraction for the rounding: a width of 1000 gives 216.67 and so 217,
// where whole-number division would give 216.
int groupColumnWidth(int gridWidth) { return int(std::lround(gridWidth / 6.0 + 50)); }
int itemColumnWidth(int gridWidth) { return int(std::lround(gridWidth / 7.0 + 20)); }

std::optional<BatchRow> itemBatch(platform::Connection& c, const QString& iCode, const QString& previousBhNo, int negative) {
    c.ensureOpen();
    // The previous line's batch comes before the stock search, so it is taken even if another
    // batch would be found first there. An empty number skips this look-up.
    if (!previousBhNo.isEmpty())
        if (auto b = documents::batchOf(c, iCode, previousBhNo, negative == 1)) return b;
    if (auto b = documents::firstStockBatchById(c, iCode)) return b;
    return anyBatch(c, iCode);
}

// Without a batch the rate stays 0 and the batch texts stay empty. The account and date fields are
// not filled here; they are the caller's to set.
Entry entryOf(const ProductRow& p, const std::optional<BatchRow>& b) {
    Entry e;
    e.iCode = p.iCode;
    e.iName = p.iName;
    e.tax = p.stax;
    e.qty = 1;
    if (b) takeBatch(e, *b);
    return e;
}

// Tries the text as a scale label, then as an item code, then as a lot number, and stops at the
// first that fits. Nothing is written. Blank text returns before the connection is opened;
// trimming serves that test alone, and the look-ups get the text as it was scanned.
Scan readScan(platform::Connection& c, const QString& text, const documents::ScaleSettings& scale, int negative,
              const QString& previousBhNo) {
    Scan out;
    if (text.trimmed().isEmpty()) return out;
    c.ensureOpen();
    documents::ScaleSettings s = scale;
    // Works on a copy, so the caller's settings keep their own layout; the other settings apply as
    // given.
    s.layout = documents::kTouchScaleLayout;
    if (const auto label = documents::splitScaleLabel(text, s)) {
        const auto product = documents::productByPdid(c, AccLib::ReadNumber(label->code));
        // Text that splits as a label is settled here: with an unknown product it ends as Nothing
        // and is not tried as an item code or a lot.
        if (!product) {
            out.kind = ScanKind::Nothing;
            return out;
        }
        std::optional<BatchRow> batch = documents::firstStockBatchById(c, product->iCode);
        if (!batch) batch = anyBatch(c, product->iCode);
        out.kind = ScanKind::Scale;
        out.entry = entryOf(*product, batch);
        out.qtyText = label->quantity;
        // The entry's quantity becomes the weight, replacing the 1 set by entryOf, while qtyText
        // keeps the label's own text: "1.250" is entered as 1.25.
        out.entry->qty = AccLib::ReadNumber(label->quantity);
        return out;
    }
    if (const auto product = documents::productByCode(c, text)) {
        out.kind = ScanKind::ItemCode;
        // No batch is looked up for an item code. The entry carries the previous batch number
        // alone, with the other batch fields empty and the rate 0.
        out.entry = entryOf(*product, std::nullopt);
        out.entry->bhNo = previousBhNo;
        out.qtyText = QStringLiteral("1");
        return out;
    }
    out.lotBatches = documents::batchesOfLot(c, text, negative == 1);
    if (out.lotBatches.empty()) {
        out.kind = ScanKind::Nothing;
        return out;
    }
    // The first batch fills the entry, while the whole list stays in lotBatches for a choice among
    // several.
    const BatchRow& b = out.lotBatches.front();
    Entry e;
    e.iCode = b.iCode;
    e.iName = b.iName;
    // The product is read just for its tax code; if it is not found, the tax stays empty.
    if (const auto p = documents::productByCode(c, b.iCode)) e.tax = p->stax;
    e.qty = 1;
    takeBatch(e, b);
    out.kind = ScanKind::Lot;
    out.entry = e;
    out.qtyText = QStringLiteral("1");
    return out;
}

documents::BillInputs billInputs(const QString& discRate, const QString& addCharge) {
    documents::BillInputs in;
    in.discRate = discRate;
    in.addCharge = addCharge;
    in.roundf = 1;  // the touch counter always rounds the bill amount
    in.defaultCash = 0;
    return in;
}

namespace {

// Call it after CalcBillTotal and in the same transaction, as both callers do, so that the lines
// it reads go with the totals passed in.
Shown shownOf(platform::Connection& c, const parking::Slot& slot, documents::BillTotals totals) {
    Shown s;
    s.totals = std::move(totals);
    s.lines = documents::slotBillLines(c, slot, documents::kSaleLine);
    std::reverse(s.lines.begin(), s.lines.end());
    double qty = 0, total = 0;
    for (const documents::BillLine& l : s.lines) {
        qty = AccLib::ThroughText(qty + AccLib::ReadNumber(documents::numberText(l.qty)));
        // Each total is rounded to two decimals before it is added, so the sum matches the figures
        // in the grid: two lines of 10.004 make 20, not 20.01.
        total = AccLib::ThroughText(total + AccLib::ReadNumber(money(l.total)));
    }
    s.qtySum = AccLib::PlainNumber(qty);
    s.totalSum = AccLib::PlainNumber(total);
    return s;
}

}  // namespace

Shown reload(platform::Connection& c, const parking::Slot& slot, const documents::BillInputs& in) {
    c.ensureOpen();
    // Although it reads for display, reload needs a transaction, because CalcBillTotal writes the
    // totals back.
    platform::Transaction tx(c);
    documents::BillTotals t = documents::CalcBillTotal(c, slot, in, documents::SaleForm::Touch);
    Shown s = shownOf(c, slot, std::move(t));
    tx.commit();
    return s;
}

// The entry is checked before the transaction opens, so a refusal writes nothing. In that case
// only `outcome` has a meaning; `shown` and `lineId` keep their defaults.
Pressed enterLine(platform::Connection& c, const parking::Slot& slot, const Entry& e, const documents::BillInputs& in) {
    Pressed out;
    c.ensureOpen();
    documents::EntryRow row;
    row.dateValid = true;
    row.iCode = e.iCode;
    row.iName = e.iName;
    row.qty = e.qty;
    row.taxCode = e.tax;
    row.bhNo = e.bhNo;
    row.lotNo = e.lotNo;
    row.sSize = e.sSize;
    row.colour = e.colour;
    row.mfg = e.mfg;
    row.exp = e.exp;
    row.pnRate = e.nRate;
    const documents::PreparedLine p = documents::prepareLine(c, row, 0, {}, documents::kTouchAdd);
    out.outcome = p.outcome;
    if (p.outcome != documents::AddCheck::Ok) return out;

    // The line and the totals it changes: one commit per press.
    platform::Transaction tx(c);
    // Searches by the prepared line's code and batch, not the entry's, as those are what gets
    // stored. An id of 0 means there is no such line.
    const qint64 found =
        parking::findLine(c, slot, documents::kSaleLine, platform::Row{{"ICode", p.line.iCode}, {"BhNo", p.line.bhNo}});
    const std::optional<documents::BillLine> stored = found != 0 ? documents::slotBillLine(c, slot, found) : std::nullopt;
    if (stored) {
        // The stored line at its rate takes the entry's quantity; its amounts follow.
        const documents::BillLine m = documents::mergedLine(*stored, p.line, documents::MergeKey::ItemAndBatch);
        // A merge writes only the quantity columns: pressing an item whose line holds 2 makes it
        // 3. The entry's account is not passed on here.
        parking::replaceLine(c, slot, parking::byId(found), documents::quantityColumns(m));
        out.merged = true;
        out.lineId = found;
    } else {
        documents::BillLine line = p.line;
        // The number is drawn inside the transaction that adds the line, so both are committed
        // together.
        line.srNo = parking::nextSrNo(c, slot, documents::kSaleLine);
        platform::Row columns = documents::lineColumns(line);
        columns.set(QStringLiteral("AcNo"), e.acNo).set(QStringLiteral("AcName"), e.acName);
        columns.set(QStringLiteral("SMan"), QString());
        out.lineId = parking::addLine(c, slot, std::move(columns));
    }
    // Must follow the line's write, or the totals would miss this press.
    documents::BillTotals t = documents::CalcBillTotal(c, slot, in, documents::SaleForm::Touch);
    out.shown = shownOf(c, slot, std::move(t));
    tx.commit();
    return out;
}

// Opens no transaction of its own and leaves the totals alone. The result is also false when
// replaceLine reports that.
bool editLine(platform::Connection& c, const parking::Slot& slot, qint64 id, const QString& qty, const QString& rate) {
    c.ensureOpen();
    std::optional<documents::BillLine> line = documents::slotBillLine(c, slot, id);
    if (!line) return false;
    // The rate has to be set before atQuantity, which works out the line's other values from it.
    line->rate = AccLib::ReadNumber(rate);
    const documents::BillLine typed = documents::atQuantity(*line, AccLib::ReadNumber(qty));
    return parking::replaceLine(c, slot, parking::byId(id), documents::quantityColumns(typed));
}

QString tenderMismatchMessage(const QString& billAmtShown, double received) {
    // The bill amount arrives already formatted, while the received sum is turned into text here.
    return QStringLiteral("Received  amount not match with bill amount ") + QChar(13) + QStringLiteral("BILL AMT  : ") +
           billAmtShown + QChar(13) + QStringLiteral("RECEIVED AMT : ") + AccLib::PlainNumber(received);
}

}  // namespace sales::touchscreen

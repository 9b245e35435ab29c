#include "purchases/proformaimport.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/lookups.h"
#include "platform/conflicts.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/stock.h"
#include "core/numbering.h"
#include "purchases/proformapur.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace purchases::proforma {

namespace {

constexpr int kQty = 4, kRate = 5, kTotal = 6, kLot = 10, kBatch = 11, kMrp = 12, kSaleRate = 13, kNetRate = 14;
constexpr int kItem = 2;

bool filled(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    return v.typeId() != QMetaType::QString || !v.toString().isEmpty();
}

// A cell's number: a number, or a text that is one ("12.5" typed as text; "1e309" infinite);
// none otherwise.
std::optional<double> numberOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok || std::isinf(d)) return d;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

QString columnLetter(int column) { return QString(QChar(QLatin1Char('A').unicode() + column - 1)); }

// The program's own lot numbers ("9" and seven digits) name one item's batch only.
bool ownShape(const QString& lot) {
    return lot.size() == 8 && lot >= QLatin1String("90000000") && lot <= QLatin1String("99999999");
}

}  // namespace

QString cellText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: return AccLib::PlainNumber(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return AccLib::DisplayDate(v.toDate());
    case QMetaType::QDateTime: return AccLib::DisplayDate(v.toDateTime().date());
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return v.toString();
    }
}

QString SheetRow::text(int column) const { return cellText(cells.at(size_t(column - 1))); }

int blockEnd(const platform::WorkbookSheet& sheet) {
    const int last = sheet.lastRow();
    auto n = [&](int row) { return filled(sheet.cell(row, kSheetColumns)); };
    auto firstFilledBelow = [&](int row) {
        for (int r = row + 1; r <= last; ++r)
            if (n(r)) return r;
        return last;
    };
    if (n(1) && n(2)) {
        int r = 2;
        while (r < last && n(r + 1)) ++r;
        return r;
    }
    return firstFilledBelow(n(1) ? 2 : 1);
}

SheetListing listSheet(const platform::WorkbookSheet& sheet) {
    SheetListing out;
    const int end = blockEnd(sheet);
    for (int r = 2; r <= end; ++r) {
        SheetRow row;
        row.row = r;
        for (int col = 1; col <= kSheetColumns; ++col) row.cells.push_back(sheet.cell(r, col));
        // A quantity past any number (1e309) adds nothing: the import refuses its row by name.
        try {
            out.totalQty += AccLib::ReadNumber(row.text(kQty));
        } catch (const std::overflow_error&) {
        }
        out.rows.push_back(std::move(row));
    }
    out.summary = QStringLiteral("Total Qty :%1    Total Items : %2").arg(AccLib::PlainNumber(out.totalQty)).arg(out.rows.size());
    return out;
}

SheetListing readSheet(const QString& path) {
    const std::vector<platform::WorkbookSheet> sheets = platform::readWorkbook(path);
    if (sheets.empty()) throw platform::WorkbookError(QStringLiteral("The workbook %1 has no sheet.").arg(path).toStdString());
    return listSheet(sheets.front());
}

QStringList listCells(const SheetRow& r) {
    QStringList out;
    for (int col = 1; col <= kSheetColumns; ++col) {
        const bool fixed2 = col == kQty || col == kRate || col == kTotal;
        const std::optional<double> v = fixed2 ? numberOf(r.cells.at(size_t(col - 1))) : std::nullopt;
        out << (v ? QString::number(*v, 'f', 2) : r.text(col));
    }
    return out;
}

const std::vector<ListColumn>& sheetListColumns() {
    static const std::vector<ListColumn> cols = {
        {"SrNo", -1}, {"ICODE", 1500}, {"INAME", 2500}, {"Qty", 800}, {"Rate", 1000}, {"Total", 1000}, {"Unit", -1},
        {"Tax", -1},  {"SrNo", -1},    {"Lotno", -1},   {"BHNO", -1}, {"MRP", -1},    {"NRATE", -1},  {"SRATE", -1},
    };
    return cols;
}

std::vector<SheetRow> chosenRows(const std::vector<SheetRow>& rows, const std::vector<bool>& ticked) {
    std::vector<SheetRow> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i < ticked.size() && ticked[i]) out.push_back(rows[i]);
    return out.empty() ? rows : out;
}

QString existingLotQuestion(const QString& lotNo, const QString& rowBatch, const QString& foundBatch, bool foundHasBatch) {
    const bool match = foundHasBatch && rowBatch == foundBatch;
    return QStringLiteral("Stock no already exist in your stock do you want add this stock in your record ? %1\r"
                          "Your Batch:%2\rExist Batch:%3\rBATCH STATUS :%4")
        .arg(lotNo, rowBatch, foundBatch, match ? QStringLiteral("MATCH") : QStringLiteral("NOT MATCH"));
}

namespace {

// Reads for many rows at once: the values in pieces well below either engine's limit of bound
// values, each piece one statement.
constexpr std::size_t kPiece = 400;

template <class Each>
void inPieces(platform::Connection& c, const QString& sqlBefore, const QString& sqlAfter, const QStringList& values,
              const Each& each) {
    for (qsizetype from = 0; from < values.size(); from += qsizetype(kPiece)) {
        const QStringList piece = values.mid(from, qsizetype(kPiece));
        QStringList marks;
        platform::Params p;
        for (const QString& v : piece) {
            marks << QStringLiteral("?");
            p.push_back(v);
        }
        platform::Query q(c, sqlBefore + marks.join(QLatin1Char(',')) + sqlAfter, p);
        q.exec();
        while (q.next()) each(q);
    }
}

QString keyOf(const QString& text) { return text.trimmed().toUpper(); }
using BatchKey = std::pair<QString, QString>;  // item code and batch number, upper-cased
BatchKey batchKey(const QString& icode, const QString& bhno) { return {keyOf(icode), keyOf(bhno)}; }

struct Item {
    documents::ProductRow row;
    QString ownLot;  // PRODUCT.LotNo
};
std::map<QString, Item> readItems(platform::Connection& c, const QStringList& codes) {
    std::map<QString, Item> out;
    std::optional<std::array<int, 6>> at;  // found from the first row's columns
    inPieces(c, QStringLiteral("SELECT ICode, IName, STax, PTax, PRate, LotNo FROM PRODUCT WHERE ICode IN ("),
             QStringLiteral(") ORDER BY ICode"), codes, [&](const platform::Query& q) {
                 if (!at) at = platform::columnPositions(q, "ICode", "IName", "STax", "PTax", "PRate", "LotNo");
                 const auto& [iCode, iName, sTax, pTax, pRate, lotNo] = *at;
                 Item i;
                 i.row.iCode = AccLib::NullToStrAt(q, iCode);
                 i.row.iName = AccLib::NullToStrAt(q, iName);
                 i.row.stax = AccLib::NullToStrAt(q, sTax);
                 i.row.ptax = AccLib::NullToStrAt(q, pTax);
                 i.row.pRate = AccLib::NullToNumAt(q, pRate);
                 i.ownLot = AccLib::NullToStrAt(q, lotNo).trimmed();
                 out.emplace(keyOf(i.row.iCode), std::move(i));
             });
    return out;
}

// The batches holding each lot, in the order they were made.
struct LotHolder {
    QString icode;
    QVariant bhno;
};
std::map<QString, std::vector<LotHolder>> readLots(platform::Connection& c, const QStringList& lots) {
    std::map<QString, std::vector<LotHolder>> out;
    std::optional<std::array<int, 3>> at;  // found from the first row's columns
    inPieces(c, QStringLiteral("SELECT LotNo, ICode, Bhno FROM BATCH WHERE LotNo IN ("), QStringLiteral(") ORDER BY ID"), lots,
             [&](const platform::Query& q) {
                 if (!at) at = platform::columnPositions(q, "LotNo", "ICode", "Bhno");
                 const auto& [lotNo, iCode, bhNo] = *at;
                 out[keyOf(AccLib::NullToStrAt(q, lotNo))].push_back({AccLib::NullToStrAt(q, iCode), q.value(bhNo)});
             });
    return out;
}

// The batches of the rows' items and numbers: each key's first batch and every row's key.
struct Found {
    documents::BatchRow row;
    bool stored = false;
};
std::map<BatchKey, Found> readBatches(platform::Connection& c, const std::set<BatchKey>& keys, bool lock) {
    std::map<BatchKey, Found> out;
    const std::vector<BatchKey> all(keys.begin(), keys.end());
    for (std::size_t from = 0; from < all.size(); from += kPiece) {
        const std::size_t to = std::min(all.size(), from + kPiece);
        QStringList terms;
        platform::Params p;
        for (std::size_t i = from; i < to; ++i) {
            terms << QStringLiteral("(ICode = ? AND Bhno = ?)");
            p.push_back(all[i].first);
            p.push_back(all[i].second);
        }
        platform::Query q(c,
                          QStringLiteral("SELECT ID, ICode, Bhno, MRP, SSize, Colour, LotNo FROM BATCH WHERE ") +
                              terms.join(QStringLiteral(" OR ")) + QStringLiteral(" ORDER BY ID") +
                              (lock ? c.dialect().rowLockSuffix() : QString()),
                          p);
        q.exec();
        const auto [iCode, bhNo, mrp, sSize, colour, lotNo] = platform::columnPositions(q, "ICode", "Bhno", "MRP", "SSize", "Colour", "LotNo");
        while (q.next()) {
            Found& f = out[batchKey(AccLib::NullToStrAt(q, iCode), AccLib::NullToStrAt(q, bhNo))];
            if (!f.stored) {
                f.stored = true;
                f.row.iCode = AccLib::NullToStrAt(q, iCode);
                f.row.bhNo = AccLib::NullToStrAt(q, bhNo);
                f.row.mrp = AccLib::NullToNumAt(q, mrp);
                f.row.sSize = AccLib::NullToStrAt(q, sSize);
                f.row.colour = AccLib::NullToStrAt(q, colour);
                f.row.lotNo = AccLib::NullToStrAt(q, lotNo);
            }
        }
    }
    return out;
}

// The program's drawn lot numbers, one after another under the lot numbers' lock: the first
// after the highest stored, then each after the one before.
class LotDraws {
public:
    explicit LotDraws(platform::Connection& c) : c_(c) {}
    QString next() {
        if (last_.isEmpty()) {
            last_ = AccLib::drawLotNumber(c_);
        } else {
            const qint64 n = last_.toLongLong() + 1;
            if (n > 99999999) throw std::runtime_error("Lot numbers are exhausted");
            last_ = QString::number(n);
        }
        return last_;
    }
private:
    platform::Connection& c_;
    QString last_;
};

struct Accepted {
    int row = 0;   // the sheet's row, for the order of the messages
    Entry entry;
    const Item* item = nullptr;
    bool newLot = false;  // the line is the import's own, not the Add's
};

}  // namespace

namespace {

ImportResult importRowsOnce(platform::Connection& c, const ImportTarget& target, const std::vector<SheetRow>& rows,
                            const Ask& ask) {
    ImportResult out;
    if (target.shownNumber.trimmed().isEmpty()) {
        out.refusal = kInvalidBillNo;
        return out;
    }
    std::vector<const SheetRow*> filledRows;
    for (const SheetRow& r : rows) {
        bool empty = true;
        for (const QVariant& v : r.cells) empty = empty && !filled(v);
        if (!empty) filledRows.push_back(&r);  // an empty row inside the block is passed over
    }
    // 1. Every cell that must be a number is one, and one the column it goes to holds: else
    // nothing is written.
    static const std::pair<int, std::pair<const char*, const char*>> numberCells[] = {
        {kQty, {"SLD", "Qnty"}}, {kRate, {"SLD", "Rate"}},    {kTotal, {"SLD", "Total"}},
        {kMrp, {"BATCH", "MRP"}}, {kSaleRate, {"BATCH", "SRate"}}, {kNetRate, {"BATCH", "NRate"}}};
    for (const SheetRow* r : filledRows) {
        for (const auto& [col, column] : numberCells) {
            const QVariant& v = r->cells.at(size_t(col - 1));
            if (!filled(v)) continue;
            const std::optional<double> n = numberOf(v);
            if (!n) {
                out.refusal = QStringLiteral("Row %1, column %2: not a number").arg(r->row).arg(columnLetter(col));
                return out;
            }
            if (!platform::numberFits(QLatin1String(column.first), QLatin1String(column.second), *n)) {
                out.refusal = QStringLiteral("Row %1, column %2: %3 is a larger number than the column holds")
                                  .arg(r->row)
                                  .arg(columnLetter(col), cellText(v).trimmed());
                return out;
            }
        }
    }
    // The rows' items and lots, read for all rows at once.
    QStringList codes, lots;
    for (const SheetRow* r : filledRows) {
        codes << r->text(kItem).trimmed();
        lots << r->text(kLot);
    }
    codes.removeDuplicates();
    lots.removeDuplicates();
    const std::map<QString, Item> items = readItems(c, codes);
    const std::map<QString, std::vector<LotHolder>> holders = readLots(c, lots);
    // No lot of the program's shape belongs to another item.
    for (const SheetRow* r : filledRows) {
        const QString lot = r->text(kLot).trimmed();
        if (!ownShape(lot)) continue;
        const auto h = holders.find(keyOf(lot));
        if (h == holders.end()) continue;
        for (const LotHolder& l : h->second)
            if (keyOf(l.icode) != keyOf(r->text(kItem))) {
                out.refusal =
                    QStringLiteral("Row %1, column %2: the lot belongs to another item").arg(r->row).arg(columnLetter(kLot));
                return out;
            }
    }

    // 2. The questions, before anything is written.
    std::vector<std::pair<int, QString>> messages;  // by sheet row
    std::vector<Accepted> accepted;
    const QString mfg = QDate::currentDate().toString(QStringLiteral("MM/yyyy"));
    for (const SheetRow* r : filledRows) {
        const auto item = items.find(keyOf(r->text(kItem)));
        if (item == items.end()) {
            messages.emplace_back(r->row, kItemNotFound);
            continue;
        }
        auto num = [&](int col) { return numberOf(r->cells.at(size_t(col - 1))).value_or(0); };
        Entry e;
        e.shownNumber = target.shownNumber;
        e.dateText = target.dateText;
        e.acNo = target.acNo;
        e.acName = target.acName;
        e.billDiscRate = target.billDiscRate;
        e.iCode = r->text(kItem).trimmed();
        e.bhNo = r->text(kBatch);
        e.qty = num(kQty);
        e.rate = num(kRate);
        e.mrp = num(kMrp);
        e.sRate = num(kSaleRate);
        e.lotNo = r->text(kLot);
        const auto held = holders.find(keyOf(e.lotNo));
        const bool newLot = held == holders.end();
        if (newLot) {
            // A new lot: its batch with the sheet's net rate and the new-lot defaults.
            e.netRate = num(kNetRate);
            e.batchSeries = QStringLiteral("P");
            e.batchExp = QStringLiteral("01/2020");
            e.batchMfg = mfg;
        } else {
            const QVariant found = held->second.front().bhno;
            if (!ask(existingLotQuestion(e.lotNo, e.bhNo, AccLib::NullToStr(found), !found.isNull()))) continue;
        }
        accepted.push_back({r->row, std::move(e), &item->second, newLot});
    }
    std::set<BatchKey> keys;
    for (const Accepted& a : accepted)
        if (!a.entry.bhNo.trimmed().isEmpty()) keys.insert(batchKey(a.entry.iCode, a.entry.bhNo));
    {
        const std::map<BatchKey, Found> stored = readBatches(c, keys, false);
        for (Accepted& a : accepted) {
            const auto b = stored.find(batchKey(a.entry.iCode, a.entry.bhNo));
            if (b == stored.end() || b->second.row.mrp == a.entry.mrp) continue;
            if (!ask(mrpQuestion(b->second.row.mrp, AccLib::PlainNumber(a.entry.mrp)))) {
                a.item = nullptr;  // answered No: left out
                continue;
            }
            a.entry.mrpChangeAccepted = true;
        }
    }

    // 3. The accepted rows' batches and lines in one transaction: the batches and their items
    // locked first, then the lot numbers, as every save takes them.
    platform::Transaction tx(c);
    std::vector<std::pair<QString, QString>> lockKeys;
    for (const BatchKey& k : keys) lockKeys.emplace_back(k.first, k.second);
    modTime::LockStockRows(lockKeys, c);
    AccLib::lockLotNumbers(c);
    // Read again under the locks: another counter may have made one of them meanwhile.
    std::map<BatchKey, Found> batches = readBatches(c, keys, true);
    QStringList candidateLots;
    for (const Accepted& a : accepted)
        if (a.item) candidateLots << a.entry.lotNo.trimmed() << a.item->ownLot;
    candidateLots.removeAll(QString());
    candidateLots.removeDuplicates();
    std::map<QString, std::vector<LotHolder>> lotHolders = readLots(c, candidateLots);

    // Per batch the rows name: a stored one takes the values of the row that names it last (and a
    // lot drawn for it when it has none); a new one is inserted once, with the values of the row
    // that names it last.
    struct Made {
        bool created = false;
        std::size_t insertAt = 0;
        platform::Row update;
        QVariant lot;  // drawn for a stored batch without one (else Null: its own stays)
    };
    std::map<BatchKey, Made> made;
    std::vector<platform::Row> inserts, lines;
    LotDraws draws(c);
    int srNo = parking::nextSrNo(c, target.slot, member().lineKind());
    for (const Accepted& a : accepted) {
        if (!a.item) continue;
        const Entry& e = a.entry;
        const BatchKey key = batchKey(e.iCode, e.bhNo);
        const auto found = batches.find(key);
        const bool madeHere = made.count(key) && made[key].created;
        Entry settling = e;
        if (madeHere) settling.mrpChangeAccepted = true;  // its MRP is this import's own
        const AddResult settled = settle(settling, &a.item->row, found == batches.end() ? nullptr : &found->second.row);
        if (settled.outcome != AddOutcome::Added) {
            const QString m = addMessage(settled);
            messages.emplace_back(a.row, m.isEmpty() ? QStringLiteral("Invalid Batch !!") : m);
            continue;
        }
        const LineEntry line = batchLine(e, a.item->row, settled);
        if (line.bhno.size() > documents::kBhnoWidth) {
            messages.emplace_back(a.row, documents::kBatchNoTooLongMessage);
            continue;
        }
        // A new lot's batch carries the item's purchase tax code, as its line does; a row of a
        // lot the stock holds is the Add's, with the Add's batch step's code.
        const QString batchTax = a.newLot ? a.item->row.ptax : a.item->row.stax;
        const platform::Row values{{"IName", line.iname}, {"Mrp", line.mrp},   {"SRate", line.srate},
                                   {"PRate", line.rate},  {"STax", batchTax},  {"NRate", line.nrate},
                                   {"SSize", line.size},  {"MFG", line.mfg},   {"EXP", line.exp}};
        QString lot;
        if (madeHere) {
            lot = found->second.row.lotNo;
            platform::Row& insert = inserts[made[key].insertAt];
            for (const auto& [col, v] : values.values()) insert.set(col, v);
        } else if (found != batches.end()) {
            Found& f = found->second;
            Made& m = made[key];
            if (f.row.lotNo.trimmed().isEmpty()) {
                // The batch keeps the number its line is given, so that its labels and lines agree.
                f.row.lotNo = draws.next();
                m.lot = f.row.lotNo;
            }
            m.update = values;
            m.update.set(QStringLiteral("LotNo"), m.lot);
            lot = f.row.lotNo;
        } else {
            // A new batch: the row's lot, else the item's own, else a drawn one; a lot another
            // item's batch holds, or a drawn-shape lot any batch holds, gives way to a drawn one.
            lot = line.barcode.trimmed();
            if (lot.isEmpty()) lot = a.item->ownLot;
            bool clash = lot.isEmpty();
            if (const auto h = lotHolders.find(keyOf(lot)); !clash && h != lotHolders.end())
                for (const LotHolder& l : h->second) clash = clash || ownShape(lot) || keyOf(l.icode) != key.first;
            if (clash) lot = draws.next();
            lotHolders[keyOf(lot)].push_back({e.iCode, line.bhno});
            platform::Row insert = values;
            insert.set("ICode", line.icode).set("Bhno", line.bhno).set("OpQty", 0.0).set("CurQty", 0.0).set("LotNo", lot);
            insert.set("SR", e.batchSeries.isEmpty() ? member().lineKind() : e.batchSeries)
                .set("PCode", e.acNo)
                .set("BillNo", e.shownNumber)
                .set("Colour", line.colour)
                .set("STYLE", line.style)
                .set("COMPANY", line.brand);
            Found f;
            f.row.iCode = line.icode, f.row.bhNo = line.bhno, f.row.mrp = line.mrp;
            f.row.sSize = line.size, f.row.colour = line.colour, f.row.lotNo = lot;
            batches.emplace(key, std::move(f));
            made[key] = Made{true, inserts.size(), {}, {}};
            inserts.push_back(std::move(insert));
        }
        platform::Row parked = parkedLine(e, a.item->row, settled, line.bhno, lot);
        // A new lot's line is written by the import itself, which gives it no sale net; a row of
        // an existing lot is the Add's line, with the Add's figures.
        if (a.newLot) parked.set("NetSRate", 0.0).set("NetSAmt", 0.0);
        parked.set("Rec_Type", member().lineKind())
            .set("SRNO", srNo++)
            .set("COUNTERID", target.slot.counter)
            .set("SLOT", target.slot.slot);
        lines.push_back(std::move(parked));
        ++out.added;
    }
    platform::insertRows(c, QStringLiteral("BATCH"), inserts);
    // The stored batches' new values, by item and batch number as the batch step writes them.
    std::vector<std::pair<BatchKey, const platform::Row*>> updates;
    for (const auto& [key, m] : made)
        if (!m.created) updates.emplace_back(key, &m.update);
    if (!updates.empty()) {
        using T = platform::RowValue::Type;
        platform::updateEachRow(
            c, {QStringLiteral("BATCH"),
                QStringLiteral("IName = :iname, Mrp = :mrp, SRate = :srate, PRate = :prate, STax = :stax, NRate = :nrate, "
                               "SSize = :ssize, MFG = :mfg, EXP = :exp, LotNo = COALESCE(:lot, LotNo)"),
                QStringLiteral("ICode = :icode AND Bhno = :bhno"),
                {{QStringLiteral("icode"), T::Text}, {QStringLiteral("bhno"), T::Text}, {QStringLiteral("iname"), T::Text},
                 {QStringLiteral("mrp"), T::Double}, {QStringLiteral("srate"), T::Double}, {QStringLiteral("prate"), T::Double},
                 {QStringLiteral("stax"), T::Text}, {QStringLiteral("nrate"), T::Double}, {QStringLiteral("ssize"), T::Text},
                 {QStringLiteral("mfg"), T::Text}, {QStringLiteral("exp"), T::Text}, {QStringLiteral("lot"), T::Text}},
                updates.size(), [&](std::size_t i, platform::Params& p) {
                    const Found& f = batches.at(updates[i].first);
                    const platform::Row& r = *updates[i].second;
                    p.push_back(f.row.iCode);
                    p.push_back(f.row.bhNo);
                    for (const char* col : {"IName", "Mrp", "SRate", "PRate", "STax", "NRate", "SSize", "MFG", "EXP", "LotNo"})
                        p.push_back(r.value(QString::fromLatin1(col)));
                }});
    }
    {
        const platform::InterimWrite interim(c);
        platform::insertRows(c, target.slot.table, lines);
    }
    tx.commit();
    std::stable_sort(messages.begin(), messages.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& m : messages) out.messages << m.second;
    return out;
}

}  // namespace

ImportResult importRows(platform::Connection& c, const ImportTarget& target, const std::vector<SheetRow>& rows,
                        const Ask& ask) {
    // A connection the server dropped (restarted, network cut) is opened again first, as a save's.
    posting::reopenIfDropped(c);
    // A deadlock the server broke (none should be left in the one lock order) undoes the
    // transaction: the import runs again from its start, and a question asked before, in its
    // place, takes the answer the operator gave.
    std::vector<std::pair<QString, bool>> answers;
    ImportResult out;
    platform::retryConflicts(c, [&] {
        std::size_t asked = 0;
        const Ask again = [&](const QString& question) {
            const std::size_t at = asked++;
            if (at < answers.size() && answers[at].first == question) return answers[at].second;
            answers.resize(at);
            answers.emplace_back(question, ask(question));
            return answers.back().second;
        };
        out = importRowsOnce(c, target, rows, again);
    });
    return out;
}

}  // namespace purchases::proforma

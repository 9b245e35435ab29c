#include "import/billimport.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "documents/auditlog.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "masters/codegen.h"
#include "platform/conflicts.h"
#include "platform/literals.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/ledger.h"
#include "posting/posting.h"
#include "posting/stock.h"

namespace dataimport {

using platform::Connection;
using platform::Params;
using platform::Row;

namespace {

using platform::literals::s;

// How a bill's value is carried over: as text, as the number its text begins with (a Null as 0),
// that number as plain text (a text column that holds a number), as the source stores it, as a
// date (refused when it is none), as a date in ISO text (as the purchase save writes the party's
// bill date), or a fixed value.
enum class How { Text, Number, NumberText, Stored, Date, DateText, Fixed };
struct BillColumn {
    const char* target;
    const char* source;  // nullptr: a fixed value
    How how;
    QVariant fixed = {};
};

// One kind of bill taken over: its header and line tables and their columns, its line kind, the
// numbering member whose lock its kept number takes, its posting and audit text, and whether its
// lines make batches.
struct BillMember {
    Kind kind;
    const char* header;
    const char* lineKind;
    const documents::Kind& (*document)();  // its numbering member, header table, posting and audit text
    bool batches;
    std::vector<BillColumn> headerColumns, lineColumns;
};

constexpr How T = How::Text;
constexpr How N = How::Number;

const BillMember& billMember(Kind k) {
    static const BillMember sale{
        Kind::SaleBills, "SALE", "S", &documents::saleBill, false,
        {{"Billno", "Billno", T}, {"Vdate", "Vdate", How::Date}, {"Acno", "Acno", T}, {"Acname", "Acname", T},
         {"Samt", "Samt", N}, {"Discount", "Discount", N}, {"TaxAmt", "TaxAmt", N}, {"Bamt", "Bamt", N},
         {"InvTime", "InvTime", How::Stored}, {"InvUser", "InvUser", T}, {"RecAmt", "RecAmt", N}, {"BalAmt", "BalAmt", N},
         {"DiscRate", "DiscRate", N}, {"Pamt_Type", "Pamt_Type", T}, {"CardNo", "CardNo", T},
         {"CardExpiry", "CardExpiry", T}, {"Sr", "Sr", T}, {"CounterNo", nullptr, How::Fixed, QStringLiteral("B")},
         {"Mobile", "Mobile", T}, {"CustName", "CustName", T}, {"Add1", "Add1", T}, {"Add2", "Add2", T},
         {"Roundoff", "Roundoff", T}, {"SMAN", "SMAN", T}, {"IDiscamt", "IDiscamt", N}, {"AddAmt", "AddAmt", N},
         // The tender and the credit note spent, as the sale posting reads them, so that the bill
         // posts here as it posted where it came from.
         {"CASHAMT", "CASHAMT", N}, {"CARDAMT", "CARDAMT", N}, {"CHQAMT", "CHQAMT", N}, {"CREDTAMT", "CREDTAMT", N},
         {"VDISC", "VDISC", N}, {"DrCr", "DrCr", N}, {"DRCRNO", "DRCRNO", T}},
        {{"Billno", "Billno", T}, {"Vdate", "Vdate", How::Date}, {"Acno", "Acno", T}, {"Acname", "Acname", T},
         {"ICode", "ICode", T}, {"Iname", "Iname", T}, {"Bhno", "Bhno", T}, {"Qnty", "Qnty", N}, {"Free", "Free", N},
         {"Rate", "Rate", N}, {"Disc", "Disc", N}, {"Total", "Total", N}, {"Tax", "Tax", T},
         {"Rec_type", nullptr, How::Fixed, QStringLiteral("S")}, {"Srno", "Srno", N}, {"Extra1", "Extra1", How::NumberText},
         {"STKIn", nullptr, How::Fixed, 0.0}, {"STKOut", "Stkout", N}, {"Sr", "Sr", T}, {"CounterNo", "CounterNo", T},
         {"NetSRate", "NetSRate", N}, {"NetPRate", "NetPRate", N}, {"NetSAmt", "NetSAmt", N}, {"NetPAmt", "NetPAmt", N},
         {"IRate", "IRate", N}, {"ITotal", "ITotal", N}, {"LotNo", "LotNo", T}, {"AcType", "AcType", T},
         {"Sman", "Sman", T}, {"IDISC", "IDISC", N}}};
    // The purchase keeps its other charges, freight, packing and note with its header, as the
    // purchase save writes them, so that the bill amount stays the sum of its parts.
    static const BillMember purchase{
        Kind::PurchaseBills, "PUR", "P", &documents::purchase, true,
        {{"Billno", "Billno", T}, {"Vdate", "Vdate", How::Date}, {"PBillNo", "PBillNo", T}, {"PDate", "PDate", How::DateText},
         {"Acno", "Acno", T}, {"Acname", "Acname", T}, {"Samt", "Samt", N}, {"DiscAmt", "DiscAmt", N},
         {"TaxAmt", "TaxAmt", N}, {"Bamt", "Bamt", N}, {"Pamt_Type", "Pamt_Type", T}, {"InvTime", "InvTime", T},
         {"InvUser", "InvUser", T}, {"RecAmt", "RecAmt", N}, {"BalAmt", "BalAmt", N}, {"DiscRate", "DiscRate", N},
         {"SR", "SR", T}, {"IDISCAMT", "IDISCAMT", How::NumberText}, {"OTHER", "OTHER", N}, {"Fright", "Fright", N},
         {"PackingCharge", "PackingCharge", N}, {"DRCR", "DRCR", N}, {"DRCRNO", "DRCRNO", T}},
        {{"Billno", "Billno", T}, {"Vdate", "Vdate", How::Date}, {"Acno", "Acno", T}, {"Acname", "Acname", T},
         {"ICode", "ICode", T}, {"Iname", "Iname", T}, {"Bhno", "Bhno", T}, {"Qnty", "Qnty", N}, {"Free", "Free", N},
         {"Rate", "Rate", N}, {"Disc", "Disc", N}, {"Total", "Total", N}, {"Tax", "Tax", T},
         {"Rec_type", nullptr, How::Fixed, QStringLiteral("P")}, {"Srno", "Srno", N}, {"Extra1", "Extra1", How::NumberText},
         {"STKIn", "Stkin", N}, {"STKOut", nullptr, How::Fixed, 0.0}, {"Sr", "Sr", T},
         {"CounterNo", nullptr, How::Fixed, QStringLiteral("1")}, {"NetSRate", "NetSRate", N}, {"NetPRate", "NetPRate", N},
         {"NetSAmt", "NetSAmt", N}, {"NetPAmt", "NetPAmt", N}, {"IRate", "IRate", N}, {"ITotal", "ITotal", N},
         {"LotNo", "LotNo", T}, {"AcType", "AcType", T}, {"Sman", "Sman", T}, {"IDISC", "IDISC", N}}};
    return k == Kind::SaleBills ? sale : purchase;
}

// A source date: a date value, or ISO text as the embedded engine keeps it.
QDate sourceDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = AccLib::ParseDate(t);
    return d;
}

// The columns of a member read from the source, by their source names.
QStringList sourceColumns(const std::vector<BillColumn>& columns) {
    QStringList out;
    for (const BillColumn& c : columns)
        if (c.source && !out.contains(s(c.source), Qt::CaseInsensitive)) out << s(c.source);
    return out;
}

// The row written for a source row; a date that is no date names its column.
Row carriedRow(const std::vector<BillColumn>& columns, const Row& source, QString* badDate, QString* badValue) {
    Row r;
    for (const BillColumn& c : columns) {
        const QVariant v = c.source ? source.value(s(c.source)) : QVariant();
        switch (c.how) {
        case How::Text: r.set(s(c.target), AccLib::NullToStr(v)); break;
        case How::Number: r.set(s(c.target), AccLib::NullToNum(v)); break;
        case How::NumberText: r.set(s(c.target), AccLib::PlainNumber(AccLib::NullToNum(v))); break;
        case How::Stored: r.set(s(c.target), v); break;
        case How::Fixed: r.set(s(c.target), c.fixed); break;
        case How::Date:
        case How::DateText: {
            const QDate d = sourceDate(v);
            // A party's bill date left empty stays empty; any other value must be a date.
            if (c.how == How::DateText && AccLib::NullToStr(v).trimmed().isEmpty()) {
                r.set(s(c.target), QStringLiteral(""));
                break;
            }
            if (!d.isValid() && badDate && badDate->isEmpty()) {
                *badDate = s(c.source);
                *badValue = AccLib::NullToStr(v);
            }
            r.set(s(c.target), c.how == How::Date ? QVariant(AccLib::DbDate(d)) : QVariant(d.toString(Qt::ISODate)));
            break;
        }
        }
    }
    return r;
}

// A bill as the import takes it: the list row it came from, its source header and lines.
struct Bill {
    const ListRow* row = nullptr;
    Key key;  // number, series
    Row header;
    std::vector<Row> lines;
    bool replace = false;
};

// The bills of keys[from, to) (number, series) as the text after a table's name (keysOf), in
// pieces a statement can bind.
constexpr std::size_t kPiece = 300;
platform::Condition billsIn(const Connection& c, const std::vector<Key>& keys, std::size_t from, std::size_t to) {
    return keysOf(c, {QStringLiteral("BillNo"), QStringLiteral("Sr")}, keys, from, to);
}

// Every line of the listed bills of one kind, by bill.
QHash<QString, std::vector<Row>> readLines(Connection& c, const QStringList& columns, const char* lineKind,
                                           const std::vector<Key>& keys) {
    QHash<QString, std::vector<Row>> out;
    QStringList select = columns;
    for (const char* k : {"BillNo", "Sr"})
        if (!select.contains(s(k), Qt::CaseInsensitive)) select << s(k);
    for (std::size_t from = 0; from < keys.size(); from += kPiece) {
        platform::Condition where = billsIn(c, keys, from, std::min(keys.size(), from + kPiece));
        where.params.push_back(s(lineKind));
        platform::Query q(c, QStringLiteral("SELECT %1 FROM SLD%2 WHERE Rec_Type = ?").arg(select.join(QStringLiteral(", ")), where.sql),
                          where.params);
        q.exec();
        while (q.next()) {
            Row r;
            for (int i = 0; i < select.size(); ++i) r.set(select[i], q.value(i));
            out[foldKey({r.text(QStringLiteral("BillNo")), r.text(QStringLiteral("Sr"))})].push_back(std::move(r));
        }
    }
    return out;
}

// The bills of `keys` this company holds, as a header or as lines of the kind alone.
QSet<QString> heldBills(Connection& c, const BillMember& m, const std::vector<Key>& keys) {
    QSet<QString> out;
    for (const QString& k : heldKeys(c, CopyMember{m.header, {{"BillNo", "BillNo"}, {"Sr", "Sr"}}, {}}, keys)) out.insert(k);
    for (std::size_t from = 0; from < keys.size(); from += kPiece) {
        platform::Condition where = billsIn(c, keys, from, std::min(keys.size(), from + kPiece));
        where.params.push_back(s(m.lineKind));
        platform::Query q(c, QStringLiteral("SELECT DISTINCT BillNo, Sr FROM SLD%1 WHERE Rec_Type = ?").arg(where.sql), where.params);
        q.exec();
        const auto [billNo, sr] = platform::columnPositions(q, "BillNo", "Sr");
        while (q.next()) out.insert(foldKey({AccLib::NullToStr(q.value(billNo)), AccLib::NullToStr(q.value(sr))}));
    }
    return out;
}

// The bills as the documents' write stages take them.
std::vector<documents::StoredDocument> storedDocuments(const std::vector<Key>& keys) {
    std::vector<documents::StoredDocument> out;
    for (const Key& k : keys) out.push_back({k.value(1), k.value(0)});
    return out;
}

// What the bills move on their batches: the stored lines of the bills replaced given way, the
// lines written brought or taken.
modTime::StockMoves billMoves(Connection& c, const BillMember& m, const std::vector<Key>& replaced,
                              const std::vector<PlannedRow>& lines) {
    modTime::StockMoves moves;
    documents::countStoredLines(m.document(), c, storedDocuments(replaced), moves, {s(m.lineKind)});
    std::vector<Row> rows;
    for (const PlannedRow& l : lines) rows.push_back(l.row);
    documents::countLines(rows, moves);
    return moves;
}

ImportRefusal notADate(const Bill& b, Kind kind, const QString& column, const QString& value) {
    ImportRefusal r;
    r.reason = ImportRefusal::Reason::NotADate;
    r.at = {listRowName(kind, *b.row), column};
    r.value = value;
    return r;
}

}  // namespace

ImportResult importBills(Kind kind, const BillConnections& c, const TickedList& list, const Progress& progress,
                         const ReplaceQuestion& replace) {
    ImportResult result;
    const BillMember& m = billMember(kind);
    if (list.rows.empty()) return result;
    if (kind == Kind::SaleBills) progress.setMaximum(int(list.rows.size()) + 1);
    // The ticked bills, each once, by number and series.
    std::vector<Bill> bills;
    QSet<QString> seen;
    for (const ListRow* r : list.tickedRows()) {
        const Key k{r->key, r->series};
        if (seen.contains(foldKey(k))) continue;
        seen.insert(foldKey(k));
        bills.push_back({r, k, {}, {}, false});
    }
    std::vector<Key> keys;
    for (const Bill& b : bills) keys.push_back(b.key);

    // Connections the server dropped (restarted, network cut) are opened again first, as a save's.
    for (Connection* conn : {&c.target, &c.source, &c.master}) posting::reopenIfDropped(*conn);
    // 1. The source in one snapshot: the headers, their lines, and the heads, items and batches
    // they name.
    const QStringList headerColumns = sourceColumns(m.headerColumns), lineColumns = sourceColumns(m.lineColumns);
    std::vector<Row> heads, products, batches, taxes;
    {
        platform::Transaction read(c.source, platform::Transaction::Mode::Read);
        QStringList lineRead = lineColumns;
        lineRead << QStringLiteral("Rec_Type");
        const std::vector<std::pair<QString, QStringList>> needed = {
            {s(m.header), headerColumns}, {QStringLiteral("SLD"), lineRead}, {QStringLiteral("HEAD"), {}},
            {QStringLiteral("PRODUCT"), {}}, {QStringLiteral("BATCH"), {}}, {QStringLiteral("TAX"), {}}};
        for (const auto& [table, columns] : needed)
            if (auto r = missingColumns(c.source, table, columns)) {
                result.refusal = ImportRefusal{ImportRefusal::Reason::Source, {}, r->text, 0, {}};
                return result;
            }
        QHash<QString, Row> headers;
        {
            // The header's columns read by their source names; the first header of a bill is the one.
            const QStringList select = headerColumns;
            for (std::size_t from = 0; from < keys.size(); from += kPiece) {
                const platform::Condition where = billsIn(c.source, keys, from, std::min(keys.size(), from + kPiece));
                platform::Query q(c.source, QStringLiteral("SELECT %1 FROM %2%3").arg(select.join(QStringLiteral(", ")), s(m.header), where.sql),
                                  where.params);
                q.exec();
                while (q.next()) {
                    Row r;
                    for (int i = 0; i < select.size(); ++i) r.set(select[i], q.value(i));
                    const QString k = foldKey({r.text(QStringLiteral("Billno")), r.text(QStringLiteral("Sr"))});
                    if (!headers.contains(k)) headers.insert(k, r);
                }
            }
        }
        const QHash<QString, std::vector<Row>> lines = readLines(c.source, lineColumns, m.lineKind, keys);
        std::vector<Key> accountKeys, itemKeys, batchKeys;
        for (Bill& b : bills) {
            b.header = headers.value(foldKey(b.key));
            b.lines = lines.value(foldKey(b.key));
            accountKeys.push_back({b.header.text(QStringLiteral("Acno"))});
            for (const Row& l : b.lines) {
                itemKeys.push_back({l.text(QStringLiteral("ICode"))});
                batchKeys.push_back({l.text(QStringLiteral("ICode")), l.text(QStringLiteral("Bhno"))});
            }
        }
        heads = readSourceRows(c.source, headCopy(), accountKeys);
        products = readSourceRows(c.source, productCopy(), itemKeys);
        std::vector<Key> taxKeys;
        for (const Row& p : products)
            for (const Key& k : taxKeysOf(p)) taxKeys.push_back(k);
        taxes = readSourceRows(c.source, taxCopy(), taxKeys);
        if (m.batches) batches = readSourceRows(c.source, batchCopy(), batchKeys);
        read.commit();
    }

    // 2. The rows to write, each value checked: a bill the source holds no header of is left out.
    for (auto it = bills.begin(); it != bills.end();) {
        if (it->header.empty()) {
            result.skipped << QStringLiteral("%1: the source has no header of it.").arg(listRowName(kind, *it->row));
            it = bills.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<PlannedRow> headerRows, lineRows;
    for (const Bill& b : bills) {
        QString badColumn, badValue;
        headerRows.push_back({s(m.header), carriedRow(m.headerColumns, b.header, &badColumn, &badValue), listRowName(kind, *b.row), nullptr});
        if (!badColumn.isEmpty()) {
            result.refusal = notADate(b, kind, badColumn, badValue);
            return result;
        }
        for (const Row& l : b.lines) {
            lineRows.push_back({QStringLiteral("SLD"), carriedRow(m.lineColumns, l, &badColumn, &badValue), listRowName(kind, *b.row), nullptr});
            if (!badColumn.isEmpty()) {
                result.refusal = notADate(b, kind, badColumn, badValue);
                return result;
            }
        }
    }
    for (const std::vector<PlannedRow>* rows : {&headerRows, &lineRows})
        if ((result.refusal = checkTexts(*rows)) || (result.refusal = checkNumbers(*rows))) return result;

    // 3. A bill this company holds (its header, or lines of its kind) is replaced only when the
    // operator says so; everything is asked before anything is written.
    {
        std::vector<Key> present;
        for (const Bill& b : bills) present.push_back(b.key);
        const QSet<QString> held = heldBills(c.target, m, present);
        std::vector<Bill> kept;
        std::vector<PlannedRow> keptHeaders, keptLines;
        std::size_t line = 0;
        for (std::size_t i = 0; i < bills.size(); ++i) {
            Bill& b = bills[i];
            const std::size_t lines = b.lines.size();
            bool take = true;
            if (held.contains(foldKey(b.key))) {
                b.replace = replace(*b.row);
                take = b.replace;
                if (!take) ++result.present;
            }
            if (take) {
                keptHeaders.push_back(headerRows[i]);
                for (std::size_t j = 0; j < lines; ++j) keptLines.push_back(lineRows[line + j]);
                kept.push_back(std::move(b));
            }
            line += lines;
        }
        bills = std::move(kept);
        headerRows = std::move(keptHeaders);
        lineRows = std::move(keptLines);
    }
    if (kind == Kind::SaleBills)
        for (std::size_t i = 0; i < list.rows.size(); ++i) progress.step();
    if (bills.empty()) return result;

    // 4. One transaction, its locks in the order every save takes them: the stored bills' headers,
    // the stock of the old and new lines' batches, the accounts, then the numbers.
    std::vector<Key> replaced;
    for (const Bill& b : bills)
        if (b.replace) replaced.push_back(b.key);
    std::vector<Row> newHeads, newProducts, newBatches, newTaxes;
    posting::MissingAccounts missing;
    // A deadlock the server broke (none should be left in the one lock order) undoes the
    // transaction: it runs again from its start, on the bills as they were asked about.
    const std::vector<Bill> askedBills = bills;
    const std::vector<PlannedRow> askedHeaders = headerRows, askedLines = lineRows;
    const int askedPresent = result.present;
    platform::retryConflicts(c.target, [&] {
        bills = askedBills;
        headerRows = askedHeaders;
        lineRows = askedLines;
        result.present = askedPresent;
        result.refusal.reset();
        newHeads.clear();
        newProducts.clear();
        newBatches.clear();
        newTaxes.clear();
        missing = {};
        platform::Transaction tx(c.target);
        posting::SaveLocks locks(c.target);
        {
            std::vector<std::pair<QString, QString>> stored;
            for (const Key& k : replaced) stored.emplace_back(k.value(1), k.value(0));
            locks.headers(m.document().header, std::move(stored));
        }
        locks.stock(billMoves(c.target, m, replaced, lineRows).batches());
        QStringList accounts;
        for (const PlannedRow& h : headerRows) accounts << h.row.text(QStringLiteral("Acno"));
        accounts.removeDuplicates();
        locks.accounts(accounts);
        masters::lockCodes(c.target, masters::kAccountCodes);
        masters::lockCodes(c.target, masters::kProductCodes);
        // The copies: the heads, items and batches the bills name that this company lacks.
        auto copies = [&](const CopyMember& member, const std::vector<Row>& sourceRows, std::vector<Row>& into,
                          std::vector<PlannedRow>& planned) {
            std::vector<Key> wanted;
            for (const Row& r : sourceRows) wanted.push_back(keyOf(member, r, true));
            const QSet<QString> held = heldKeys(c.target, member, wanted);
            for (const Row& r : sourceRows) {
                if (held.contains(foldKey(keyOf(member, r, true)))) continue;
                into.push_back(carried(member, r));
                planned.push_back({s(member.table), into.back(), QStringLiteral("%1 %2").arg(s(member.table), keyOf(member, r, true).join(QLatin1Char(' '))), nullptr});
            }
        };
        std::vector<PlannedRow> copied;
        copies(headCopy(), heads, newHeads, copied);
        copies(productCopy(), products, newProducts, copied);
        if (m.batches) copies(batchCopy(), batches, newBatches, copied);
        {
            // The tax codes the items copied name, so that their lines here are taxed as there.
            QSet<QString> named;
            for (const Row& p : newProducts)
                for (const Key& k : taxKeysOf(p)) named.insert(foldKey(k));
            std::vector<Row> namedTaxes;
            for (const Row& r : taxes)
                if (named.contains(foldKey(keyOf(taxCopy(), r, true)))) namedTaxes.push_back(r);
            copies(taxCopy(), namedTaxes, newTaxes, copied);
        }
        if ((result.refusal = checkTexts(copied)) || (result.refusal = checkNumbers(copied))) return;
        if (m.batches) {
            std::vector<CodeUse> lots;
            for (const Row& b : newBatches)
                lots.push_back({b.text(QStringLiteral("Icode")), b.text(QStringLiteral("Lotno")),
                                {QStringLiteral("BATCH %1 %2").arg(b.text(QStringLiteral("Icode")), b.text(QStringLiteral("Bhno"))), QStringLiteral("Lotno")}});
            if ((result.refusal = checkCodeUses(c.target, lots, ImportRefusal::Reason::LotTaken))) return;
        }
        locks.numbers();
        // The kept numbers under the lock their series' numbers are drawn under.
        QStringList series;
        for (const Bill& b : bills)
            if (!series.contains(b.key.value(1), Qt::CaseInsensitive)) series << b.key.value(1);
        series.sort(Qt::CaseInsensitive);
        for (const QString& s : series) AccLib::lockDocumentNumber(c.target, *m.document().numbering, s);
        // Under the number locks, a bill that another counter (another import) stored since it was
        // asked about is there already: it is left as that counter stored it.
        {
            std::vector<Key> fresh;
            for (const Bill& b : bills)
                if (!b.replace) fresh.push_back(b.key);
            const QSet<QString> stored = heldBills(c.target, m, fresh);
            if (!stored.isEmpty()) {
                std::vector<Bill> kept;
                std::vector<PlannedRow> keptHeaders, keptLines;
                std::size_t line = 0;
                for (std::size_t i = 0; i < bills.size(); ++i) {
                    const std::size_t n = bills[i].lines.size();
                    if (bills[i].replace || !stored.contains(foldKey(bills[i].key))) {
                        keptHeaders.push_back(headerRows[i]);
                        for (std::size_t j = 0; j < n; ++j) keptLines.push_back(lineRows[line + j]);
                        kept.push_back(std::move(bills[i]));
                    } else {
                        ++result.present;
                    }
                    line += n;
                }
                bills = std::move(kept);
                headerRows = std::move(keptHeaders);
                lineRows = std::move(keptLines);
            }
        }
        // The bills written through the write stages of the saves: the stock they move counted
        // under the locks, the replaced bills' lines and headers removed, the copies, the headers
        // and the lines written, the stock moved by exactly those lines.
        const documents::Kind& document = m.document();
        const modTime::StockMoves moves = billMoves(c.target, m, replaced, lineRows);
        documents::removeStored(document, c.target, storedDocuments(replaced), {.headers = true, .lineKinds = {s(m.lineKind)}});
        platform::insertRows(c.target, QStringLiteral("HEAD"), newHeads);
        platform::insertRows(c.target, QStringLiteral("PRODUCT"), newProducts);
        platform::insertRows(c.target, QStringLiteral("BATCH"), newBatches);
        platform::insertRows(c.target, QStringLiteral("TAX"), newTaxes);
        std::vector<Row> headers, lines;
        for (const PlannedRow& p : headerRows) headers.push_back(p.row);
        for (const PlannedRow& p : lineRows) lines.push_back(p.row);
        documents::writeHeaders(document, c.target, headers);
        documents::writeLines(document, c.target, lines);
        moves.apply(c.target);
        // An item copied here whose batches no line moved takes their stock too.
        QStringList items;
        for (const Row& p : newProducts) items << p.text(QStringLiteral("ICode"));
        modTime::RecalcProductsStock(items, c.target);
        // Each bill posted as its kind posts, all of them at once.
        try {
            QStringList numbers;
            for (const Bill& b : bills) numbers << b.key.value(0);
            QelLib::PostBills(m.document().poster(), numbers, c.target, c.master, missing);
        } catch (const posting::AccountRefused& e) {
            result.refusal = ImportRefusal{ImportRefusal::Reason::Source, {}, e.text, 0, {}};
            return;
        }
        tx.commit();
    });
    if (result.refusal) return result;
    result.written = int(bills.size());

    // 5. After the commit: the audit rows, in one transaction of their own and a few statements;
    // should a row be refused, each bill's apart, so that the one refused leaves the others. Then
    // what the posting could not book.
    const auto auditFailed = [&](const Bill& b) {
        result.notices << QStringLiteral("The audit row of the bill %1 could not be written.").arg(b.key.value(0));
    };
    std::vector<documents::AuditEntry> entries;
    entries.reserve(bills.size());
    for (const Bill& b : bills)
        entries.push_back({b.key.value(0), AccLib::DisplayDate(sourceDate(b.header.value(QStringLiteral("Vdate")))),
                           AccLib::NullToNum(b.header.value(QStringLiteral("Bamt"))),
                           b.replace ? documents::kAuditModify : documents::kAuditCreate, m.document().auditType, {}, {}});
    const QDateTime now = QDateTime::currentDateTime();
    try {
        c.master.ensureOpen();
        bool all = false;
        try {
            platform::Transaction audit(c.master);
            documents::writeAuditRows(c.master, entries, now);
            audit.commit();
            all = true;
        } catch (const std::exception&) {
            // Written one by one below, to tell which bill's row was refused.
        }
        if (!all) {
            platform::Transaction audit(c.master);
            for (std::size_t i = 0; i < bills.size(); ++i) {
                try {
                    platform::Transaction one(c.master);
                    documents::writeAuditRow(c.master, entries[i], now);
                    one.commit();
                } catch (const std::exception&) {
                    auditFailed(bills[i]);
                }
            }
            audit.commit();
        }
    } catch (const std::exception&) {
        result.notices.clear();
        for (const Bill& b : bills) auditFailed(b);
    }
    for (const platform::Notice& n : missing.notices()) result.notices << n.text;
    return result;
}

}  // namespace dataimport

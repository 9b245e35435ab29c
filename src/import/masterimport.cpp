#include "import/masterimport.h"

#include <QHash>
#include <QSet>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "masters/accounts.h"
#include "masters/codegen.h"
#include "masters/products.h"
#include "platform/conflicts.h"
#include "platform/literals.h"
#include "posting/documentsave.h"
#include "posting/stock.h"

namespace dataimport {

using platform::Connection;
using platform::Params;
using platform::Row;

std::vector<const ListRow*> TickedList::tickedRows() const {
    std::vector<const ListRow*> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i < ticked.size() && ticked[i]) out.push_back(&rows[i]);
    return out;
}

namespace {

using platform::literals::s;

constexpr Carry T = Carry::Text;
constexpr Carry N = Carry::Number;
constexpr Carry S = Carry::Stored;

QVariant carry(Carry how, const QVariant& v) {
    switch (how) {
    case Carry::Text: return AccLib::NullToStr(v);
    case Carry::Number: return AccLib::NullToNum(v);
    case Carry::NumberText: return AccLib::PlainNumber(AccLib::NullToNum(v));
    case Carry::Stored: return v;
    }
    return v;
}

}  // namespace

// The head keeps its codes and texts; its current balance is the one a new head starts with, and
// its PAN the text it is (the copy makes no ledger row, so no other balance stands behind it).
const CopyMember& headCopy() {
    static const CopyMember m{"HEAD", {{"AcNo", "AcNo"}},
        {{"ACNAME", "ACNAME", T}, {"ACNo", "AcNo", T}, {"ADD1", "add1", T}, {"ADD2", "add2", T}, {"PHNo", "Phno", T},
         {"Mno", "MNo", T}, {"EMAIL", "Email", T}, {"FAX", "Fax", T}, {"STATUS", "Status", T}, {"DISC", "Disc", N},
         {"VatNo", "VatNo", T}, {"CSTNo", "CstNo", T}, {"DR", "dr", N}, {"CR", "cr", N}, {"Remark", "Remark", T},
         {"ACType", "ACType", T}, {"GName", "GNAME", T}, {"DOB", "DOB", T}, {"DOA", "DOA", T}, {"PANNO", "PANNO", T}}};
    return m;
}

// The item's stock is that of its batches here (none when the copy brings the item alone).
const CopyMember& productCopy() {
    static const CopyMember m{"PRODUCT", {{"ICode", "ICODE"}},
        {{"ICode", "ICODE", T}, {"IName", "IName", T}, {"IGroup", "IGROUP", T}, {"Packing", "PACKING", T},
         {"Company", "Company", T}, {"Stax", "Stax", T}, {"Ptax", "PTAX", T}, {"MinQty", "MINQty", N},
         {"MaxQty", "MAXQty", N}, {"BoxSize", "BOXSIZE", N}, {"Opqty", "OpQty", N}, {"PRate", "PRate", N},
         {"SRate", "SRate", N}, {"IType", "IType", T}, {"IMAGEPATH", "IMAGEPATH", T}, {"ItemDisc", "ITEMDISC", T}}};
    return m;
}

const CopyMember& categoryCopy() {
    static const CopyMember m{"IGROUP", {{"GName", "GNAME"}}, {{"GName", "GNAME", T}, {"GCode", "GCode", T}}};
    return m;
}

const CopyMember& makerCopy() {
    static const CopyMember m{"COMPANY", {{"CompName", "CompName"}},
        {{"CompName", "CompName", T}, {"CompCode", "CompCode", T}, {"Add1", "add1", T}, {"Add2", "add2", T},
         {"Phone", "Phone", T}, {"Fax", "Fax", T}, {"EMail", "Email", T}, {"Margen", "Margen", Carry::NumberText}, {"Acno", "AcNo", T},
         {"AcName", "ACNAME", T}, {"SName", "SName", T}}};
    return m;
}

// A batch's stock here is what its lines here move: it opens with none.
const CopyMember& batchCopy() {
    static const CopyMember m{"BATCH", {{"ICode", "Icode"}, {"Bhno", "Bhno"}},
        {{"Icode", "Icode", T}, {"Bhno", "Bhno", T}, {"IName", "IName", T}, {"MRP", "MRP", N}, {"SRate", "SRate", N},
         {"PRate", "PRate", N}, {"NRate", "NRate", N}, {"Lotno", "Lotno", T}, {"Stax", "Stax", T}, {"SR", "SR", T},
         {"PCODE", "PCODE", T}, {"BILLNO", "BILLNO", T}, {"SSize", "SSize", T}, {"AvgRate", "AvgRate", S},
         {"OPRate", "OPRate", S}}};
    return m;
}

// A tax code keeps its rates and flags as its master stores them.
const CopyMember& taxCopy() {
    static const CopyMember m{"TAX", {{"TaxCode", "TaxCode"}},
        {{"TaxCode", "TaxCode", T}, {"TaxName", "TaxName", T}, {"TaxType", "TaxType", T}, {"TaxRate", "TaxRate", N},
         {"STax", "STax", N}, {"Cst", "Cst", N}, {"AcNo", "AcNo", T}, {"AcName", "AcName", T}, {"OnMrp", "OnMrp", T},
         {"OnDiscount", "OnDiscount", T}, {"OnInclusive", "OnInclusive", T}}};
    return m;
}

std::vector<Key> taxKeysOf(const Row& item) { return {{item.text(QStringLiteral("Stax"))}, {item.text(QStringLiteral("Ptax"))}}; }

QString foldKey(const Key& key) { return key.join(QChar(0x1f)).toCaseFolded(); }

Key keyOf(const CopyMember& m, const Row& row, bool sourceNames) {
    Key k;
    for (const auto& [target, source] : m.key) k << row.text(s(sourceNames ? source : target));
    return k;
}

namespace {

// The key condition over a piece of keys, by the member's target or source column names.
platform::Condition keysIn(const Connection& c, const CopyMember& m, bool sourceNames, const std::vector<Key>& keys,
                           std::size_t from, std::size_t to) {
    QStringList columns;
    for (const auto& [target, source] : m.key) columns << s(sourceNames ? source : target);
    return keysOf(c, columns, keys, from, to);
}

constexpr std::size_t kMasterPiece = 400;

}  // namespace

platform::Condition keysOf(const Connection& c, const QStringList& columns, const std::vector<Key>& keys, std::size_t from,
                           std::size_t to) {
    platform::Condition out;
    if (columns.size() == 1) {
        QStringList marks;
        for (std::size_t i = from; i < to; ++i) {
            marks << QStringLiteral("?");
            out.params.push_back(keys[i].value(0));
        }
        out.sql = QStringLiteral(" WHERE %1 IN (%2)").arg(columns.front(), marks.join(QLatin1Char(',')));
        return out;
    }
    const QString row = QLatin1Char('(') + QStringList(columns.size(), c.dialect().textParameter()).join(QStringLiteral(", ")) +
                        QLatin1Char(')');
    QStringList on;
    for (qsizetype k = 0; k < columns.size(); ++k) on << QStringLiteral("%1 = v.column%2").arg(columns[k]).arg(k + 1);
    for (std::size_t i = from; i < to; ++i)
        for (qsizetype k = 0; k < columns.size(); ++k) out.params.push_back(keys[i].value(k));
    out.sql = QStringLiteral(" JOIN (VALUES %1) v ON %2")
                  .arg(QStringList(qsizetype(to - from), row).join(QLatin1Char(',')), on.join(QStringLiteral(" AND ")));
    return out;
}

namespace {

std::vector<Key> distinctKeys(const std::vector<Key>& keys) {
    std::vector<Key> out;
    QSet<QString> seen;
    for (const Key& k : keys) {
        bool blank = true;
        for (const QString& part : k) blank = blank && part.isEmpty();
        if (blank) continue;
        if (seen.contains(foldKey(k))) continue;
        seen.insert(foldKey(k));
        out.push_back(k);
    }
    return out;
}

}  // namespace

std::vector<Row> readSourceRows(Connection& source, const CopyMember& m, const std::vector<Key>& wanted) {
    const std::vector<Key> keys = distinctKeys(wanted);
    QStringList columns;
    for (const auto& [target, src] : m.key) columns << s(src);
    for (const CopyColumn& c : m.columns)
        if (!columns.contains(s(c.source), Qt::CaseInsensitive)) columns << s(c.source);
    std::vector<Row> out;
    QSet<QString> seen;
    for (std::size_t from = 0; from < keys.size(); from += kMasterPiece) {
        const platform::Condition where = keysIn(source, m, true, keys, from, std::min(keys.size(), from + kMasterPiece));
        platform::Query q(source, QStringLiteral("SELECT %1 FROM %2%3").arg(columns.join(QStringLiteral(", ")), s(m.table), where.sql),
                          where.params);
        q.exec();
        while (q.next()) {
            Row r;
            for (int i = 0; i < columns.size(); ++i) r.set(columns[i], q.value(i));
            const QString k = foldKey(keyOf(m, r, true));
            if (seen.contains(k)) continue;  // the first row of a key is the one taken
            seen.insert(k);
            out.push_back(std::move(r));
        }
    }
    return out;
}

QSet<QString> heldKeys(Connection& target, const CopyMember& m, const std::vector<Key>& wanted) {
    const std::vector<Key> keys = distinctKeys(wanted);
    QStringList columns;
    for (const auto& [t, src] : m.key) columns << s(t);
    QSet<QString> out;
    for (std::size_t from = 0; from < keys.size(); from += kMasterPiece) {
        const platform::Condition where = keysIn(target, m, false, keys, from, std::min(keys.size(), from + kMasterPiece));
        platform::Query q(target, QStringLiteral("SELECT %1 FROM %2%3").arg(columns.join(QStringLiteral(", ")), s(m.table), where.sql),
                          where.params);
        q.exec();
        while (q.next()) {
            Key k;
            for (int i = 0; i < columns.size(); ++i) k << AccLib::NullToStr(q.value(i));
            out.insert(foldKey(k));
        }
    }
    return out;
}

Row carried(const CopyMember& m, const Row& source) {
    Row r;
    for (const CopyColumn& c : m.columns) r.set(s(c.target), carry(c.carry, source.value(s(c.source))));
    if (&m == &headCopy()) r.set(QStringLiteral("CURBAL"), masters::newHeadBalance(r));
    if (&m == &productCopy()) r.set(QStringLiteral("Curqty"), 0.0);
    if (&m == &batchCopy()) {
        r.set(QStringLiteral("OpQty"), 0.0);
        r.set(QStringLiteral("CurQty"), 0.0);
    }
    return r;
}

namespace {

QStringList sourceColumns(const CopyMember& m) {
    QStringList out;
    for (const auto& [t, column] : m.key) out << s(column);
    for (const CopyColumn& c : m.columns)
        if (!out.contains(s(c.source), Qt::CaseInsensitive)) out << s(c.source);
    return out;
}

ImportRefusal sourceRefusal(const SourceRefusal& r) {
    ImportRefusal out;
    out.reason = ImportRefusal::Reason::Source;
    out.value = r.text;
    return out;
}

// The rows of a member that this company lacks, among the source rows of the ticked keys, in the
// list's order: one per key, each with the list row it came from.
struct Missing {
    std::vector<PlannedRow> rows;
    int present = 0;
};
Missing missingRows(Connection& target, const CopyMember& m, const std::vector<Row>& sourceRows,
                    const std::vector<std::pair<Key, QString>>& wanted) {
    std::vector<Key> keys;
    for (const auto& [k, row] : wanted) keys.push_back(k);
    const QSet<QString> held = heldKeys(target, m, keys);
    QHash<QString, const Row*> byKey;
    for (const Row& r : sourceRows) byKey.insert(foldKey(keyOf(m, r, true)), &r);
    Missing out;
    QSet<QString> done;
    for (const auto& [k, listRow] : wanted) {
        const QString f = foldKey(k);
        if (done.contains(f)) continue;
        done.insert(f);
        if (held.contains(f)) {
            ++out.present;
            continue;
        }
        const auto at = byKey.constFind(f);
        if (at == byKey.cend()) continue;  // gone from the source since it was listed
        out.rows.push_back({s(m.table), carried(m, **at), listRow, nullptr});
    }
    return out;
}

// The company and the source, each opened again where the server dropped it (as a save's).
void reopenBoth(Connection& target, Connection& source) {
    posting::reopenIfDropped(target);
    posting::reopenIfDropped(source);
}

std::vector<Row> rowsOf(const std::vector<PlannedRow>& planned) {
    std::vector<Row> out;
    out.reserve(planned.size());
    for (const PlannedRow& p : planned) out.push_back(p.row);
    return out;
}

}  // namespace

ImportResult importAccounts(Connection& target, Connection& source, const TickedList& list, const Progress& progress) {
    ImportResult result;
    if (list.rows.empty()) return result;
    progress.setMaximum(int(list.rows.size()) + 2);
    std::vector<Key> keys;
    std::vector<std::pair<Key, QString>> wanted;
    for (const ListRow* r : list.tickedRows()) {
        keys.push_back({r->key});
        wanted.push_back({{r->key}, listRowName(Kind::Accounts, *r)});
    }
    std::vector<Row> sourceRows;
    reopenBoth(target, source);
    {
        platform::Transaction read(source, platform::Transaction::Mode::Read);
        if (auto r = missingColumns(source, s(headCopy().table), sourceColumns(headCopy()))) {
            result.refusal = sourceRefusal(*r);
            return result;
        }
        sourceRows = readSourceRows(source, headCopy(), keys);
        read.commit();
    }
    platform::Transaction tx(target);
    masters::lockCodes(target, masters::kAccountCodes);
    Missing missing = missingRows(target, headCopy(), sourceRows, wanted);
    for (std::size_t i = 0; i < list.rows.size(); ++i) progress.step();
    if ((result.refusal = checkTexts(missing.rows))) return result;
    if ((result.refusal = checkNumbers(missing.rows))) return result;
    platform::insertRows(target, s(headCopy().table), rowsOf(missing.rows));
    tx.commit();
    result.written = int(missing.rows.size());
    result.present = missing.present;
    return result;
}

ImportResult importProducts(Connection& target, Connection& source, const TickedList& list, const Progress&) {
    ImportResult result;
    std::vector<Key> keys;
    std::vector<std::pair<Key, QString>> wanted;
    for (const ListRow* r : list.tickedRows()) {
        keys.push_back({r->key});
        wanted.push_back({{r->key}, listRowName(Kind::Products, *r)});
    }
    if (keys.empty()) return result;
    std::vector<Row> products, categories, makers, taxes;
    reopenBoth(target, source);
    {
        platform::Transaction read(source, platform::Transaction::Mode::Read);
        for (const CopyMember* m : {&productCopy(), &categoryCopy(), &makerCopy(), &taxCopy()})
            if (auto r = missingColumns(source, s(m->table), sourceColumns(*m))) {
                result.refusal = sourceRefusal(*r);
                return result;
            }
        products = readSourceRows(source, productCopy(), keys);
        std::vector<Key> groups, companies;
        for (const Row& p : products) {
            groups.push_back({p.text(QStringLiteral("IGROUP"))});
            companies.push_back({p.text(QStringLiteral("Company"))});
        }
        categories = readSourceRows(source, categoryCopy(), groups);
        makers = readSourceRows(source, makerCopy(), companies);
        std::vector<Key> codes;
        for (const Row& p : products)
            for (const Key& k : taxKeysOf(p)) codes.push_back(k);
        taxes = readSourceRows(source, taxCopy(), codes);
        read.commit();
    }
    platform::Transaction tx(target);
    masters::lockCodes(target, masters::kProductCodes);
    masters::lockCodes(target, masters::kCategoryCodes);
    masters::lockCodes(target, masters::kCompanyCodes);
    Missing items = missingRows(target, productCopy(), products, wanted);
    // The categories and makers of the items written, when missing here, named by their item.
    std::vector<std::pair<Key, QString>> groups, companies, taxCodes;
    for (const PlannedRow& p : items.rows) {
        groups.push_back({{p.row.text(QStringLiteral("IGroup"))}, p.listRow});
        companies.push_back({{p.row.text(QStringLiteral("Company"))}, p.listRow});
        for (const Key& k : taxKeysOf(p.row)) taxCodes.push_back({k, p.listRow});
    }
    Missing newGroups = missingRows(target, categoryCopy(), categories, groups);
    Missing newMakers = missingRows(target, makerCopy(), makers, companies);
    // And the tax codes they name, so that their lines here are taxed as they were there.
    Missing newTaxes = missingRows(target, taxCopy(), taxes, taxCodes);
    for (const Missing* m : {&items, &newGroups, &newMakers, &newTaxes})
        if ((result.refusal = checkTexts(m->rows)) || (result.refusal = checkNumbers(m->rows))) return result;
    platform::insertRows(target, s(productCopy().table), rowsOf(items.rows));
    platform::insertRows(target, s(categoryCopy().table), rowsOf(newGroups.rows));
    platform::insertRows(target, s(makerCopy().table), rowsOf(newMakers.rows));
    platform::insertRows(target, s(taxCopy().table), rowsOf(newTaxes.rows));
    // An item this company already has batches of takes their stock.
    QStringList codes;
    for (const PlannedRow& p : items.rows) codes << p.row.text(QStringLiteral("ICode"));
    modTime::RecalcProductsStock(codes, target);
    tx.commit();
    result.written = int(items.rows.size());
    result.present = items.present;
    return result;
}

// ---- Spreadsheets ---------------------------------------------------------------------------

namespace {

// A value of a written row from the sheet row's cells: the cell (1 = the row's text), how it is
// taken, or a fixed value.
enum class Take { AsTyped, Upper, TrimUpper, Trim, Number, Fixed };
struct SheetColumn {
    const char* target;
    int cell;  // 0 for a fixed value
    Take take;
    QVariant fixed = {};
};

QString cellOf(const ListRow& r, int cell) { return cell == 1 ? r.key : r.cells.value(cell - 2); }

QVariant taken(const SheetColumn& c, const ListRow& r) {
    const QString t = c.cell > 0 ? cellOf(r, c.cell) : QString();
    switch (c.take) {
    case Take::AsTyped: return t;
    case Take::Upper: return t.toUpper();
    case Take::TrimUpper: return t.trimmed().toUpper();
    case Take::Trim: return t.trimmed();
    case Take::Number: return AccLib::NullToNum(t);
    case Take::Fixed: return c.fixed;
    }
    return t;
}

// One spreadsheet import: the table of its main row, that row's columns, the cell of its code
// (looked up trimmed), whether it needs an existing item, and its further rows.
struct SheetMember {
    Kind kind;
    const char* table;
    std::vector<SheetColumn> columns;
};

const SheetMember& sheetMember(Kind k) {
    static const std::vector<SheetMember> members = {
        {Kind::SheetProducts, "PRODUCT",
         {{"ICode", 1, Take::TrimUpper}, {"IName", 2, Take::Upper}, {"IGroup", 3, Take::TrimUpper}, {"Company", 4, Take::TrimUpper},
          {"Packing", 5, Take::AsTyped}, {"Stax", 6, Take::AsTyped}, {"Ptax", 7, Take::AsTyped},
          {"MinQty", 0, Take::Fixed, 0.0}, {"MaxQty", 0, Take::Fixed, 0.0}, {"BoxSize", 0, Take::Fixed, 0.0},
          {"Opqty", 0, Take::Fixed, 0.0}, {"PRate", 9, Take::Number}, {"SRate", 8, Take::Number}, {"Lotno", 10, Take::AsTyped}}},
        // Stock as the format frame and the list head the columns: "MFG" is cell 9, "EXP" cell 10.
        {Kind::SheetStock, "BATCH",
         {{"ICODE", 1, Take::TrimUpper}, {"IName", 2, Take::Upper}, {"Bhno", 3, Take::Upper}, {"OpQty", 4, Take::Number},
          {"CurQty", 4, Take::Number}, {"Stax", 0, Take::Fixed, QStringLiteral("S0%")}, {"Mrp", 5, Take::Number},
          {"SRate", 6, Take::Number}, {"PRate", 7, Take::Number}, {"NRate", 8, Take::Number}, {"Exp", 10, Take::AsTyped},
          {"MFG", 9, Take::AsTyped}, {"LotNo", 11, Take::AsTyped}, {"Colour", 0, Take::Fixed, QStringLiteral("NILL")},
          {"SSize", 0, Take::Fixed, QStringLiteral("NILL")}, {"PCode", 0, Take::Fixed, QStringLiteral("P1")},
          {"AVGRate", 8, Take::Number}, {"OPRATE", 8, Take::Number}, {"Billno", 0, Take::Fixed, QStringLiteral("NILL")},
          {"SR", 0, Take::Fixed, QStringLiteral("P")}}},
        // The contact cells go where the format frame says: 5 phone, 6 fax, 7 mobile, 8 e-mail.
        {Kind::SheetAccounts, "HEAD",
         {{"Acno", 1, Take::AsTyped}, {"ACName", 2, Take::AsTyped}, {"ADD1", 3, Take::AsTyped}, {"ADD2", 4, Take::AsTyped},
          {"PHNO", 5, Take::AsTyped}, {"FAX", 6, Take::AsTyped}, {"MNo", 7, Take::AsTyped}, {"EMAIL", 8, Take::AsTyped},
          {"STATUS", 0, Take::Fixed, QStringLiteral("Active")}, {"DISC", 0, Take::Fixed, 0.0}, {"VatNo", 0, Take::Fixed, QString(QLatin1String(""))},
          {"CSTNo", 0, Take::Fixed, QString(QLatin1String(""))}}},
    };
    for (const SheetMember& m : members)
        if (m.kind == k) return m;
    throw std::logic_error("no spreadsheet import of a database kind");
}

QList<int> cellsRead(const SheetMember& m) {
    QList<int> out;
    for (const SheetColumn& c : m.columns)
        if (c.cell > 0 && !out.contains(c.cell)) out << c.cell;
    return out;
}

// The cells read as numbers, each as its column takes it: the first that the column cannot hold.
std::optional<ImportRefusal> checkSheetNumbers(const SheetMember& m, const std::vector<const ListRow*>& rows) {
    for (const ListRow* r : rows)
        for (const SheetColumn& c : m.columns) {
            if (c.take != Take::Number) continue;
            const Place at{listRowName(m.kind, *r), sheetColumnName(m.kind, c.cell)};
            if (auto refused = checkNumber(s(m.table), s(c.target), cellOf(*r, c.cell), at)) return refused;
        }
    return std::nullopt;
}

PlannedRow planned(const SheetMember& m, const ListRow& r) {
    PlannedRow p;
    p.table = s(m.table);
    p.listRow = listRowName(m.kind, r);
    for (const SheetColumn& c : m.columns) p.row.set(s(c.target), taken(c, r));
    const Kind kind = m.kind;
    p.column = [&m, kind](const QString& column) {
        for (const SheetColumn& c : m.columns)
            if (column.compare(s(c.target), Qt::CaseInsensitive) == 0 && c.cell > 0) return sheetColumnName(kind, c.cell);
        return column;
    };
    return p;
}

}  // namespace

namespace {
// The run's one transaction: its rows checked and written under its locks.
void importSheetRows(Connection& target, Kind kind, const SheetMember& m, const std::vector<const ListRow*>& ticked,
                     const TickedList& list, const Progress& progress, ImportResult& result);
}  // namespace

ImportResult importSheet(Connection& target, Kind kind, const TickedList& list, const Progress& progress) {
    ImportResult result;
    const SheetMember& m = sheetMember(kind);
    if (kind == Kind::SheetAccounts) {
        if (list.rows.empty()) return result;
        progress.setMaximum(int(list.rows.size()) + 2);
    }
    const std::vector<const ListRow*> ticked = list.tickedRows();
    if (ticked.empty()) {
        if (kind == Kind::SheetAccounts)
            for (std::size_t i = 0; i < list.rows.size(); ++i) progress.step();
        return result;
    }
    if ((result.refusal = checkErrorCells(ticked, kind, cellsRead(m)))) return result;
    if ((result.refusal = checkSheetNumbers(m, ticked))) return result;
    // A connection the server dropped (restarted, network cut) is opened again first, as a save's.
    posting::reopenIfDropped(target);
    // A deadlock the server broke (none should be left in the one lock order) undoes the run:
    // it runs again from its start.
    const ImportResult checked = result;
    platform::retryConflicts(target, [&] {
        result = checked;
        importSheetRows(target, kind, m, ticked, list, progress, result);
    });
    return result;
}

namespace {

void importSheetRows(Connection& target, Kind kind, const SheetMember& m, const std::vector<const ListRow*>& ticked,
                     const TickedList& list, const Progress& progress, ImportResult& result) {
    const bool batches = kind == Kind::SheetStock;
    platform::Transaction tx(target);
    // The locks in the saves' one order: the stock rows first (the opening stock's batches, none
    // of which exist yet, and their items, so that no save's move on an item is summed over while
    // it commits), then the codes and the lot numbers' locks.
    if (batches) {
        std::vector<modTime::BatchKey> stock;
        for (const ListRow* r : ticked) stock.emplace_back(r->key.trimmed().toUpper(), r->cells.value(1).toUpper());
        modTime::LockStockRows(stock, target);
    }
    // Every master the run may write, in one order.
    if (kind == Kind::SheetAccounts) masters::lockCodes(target, masters::kAccountCodes);
    else masters::lockCodes(target, masters::kProductCodes);
    if (kind == Kind::SheetProducts) {
        masters::lockCodes(target, masters::kCategoryCodes);
        masters::lockCodes(target, masters::kCompanyCodes);
    }
    // The codes looked up: the item's (trimmed) for items and batches, the account's as typed.
    auto lookedUp = [&](const ListRow& r) { return kind == Kind::SheetAccounts ? r.key : r.key.trimmed(); };
    std::vector<Key> codes, batchKeys;
    for (const ListRow* r : ticked) {
        codes.push_back({lookedUp(*r)});
        if (batches) batchKeys.push_back({r->key.trimmed().toUpper(), r->cells.value(1).toUpper()});
    }
    const CopyMember& codeMember = kind == Kind::SheetAccounts ? headCopy() : productCopy();
    const QSet<QString> heldCodes = heldKeys(target, codeMember, codes);
    const QSet<QString> heldBatches = batches ? heldKeys(target, batchCopy(), batchKeys) : QSet<QString>();

    std::vector<PlannedRow> rows, groups, makers;
    std::vector<CodeUse> uses;
    QSet<QString> done, groupsDone, makersDone;
    for (const ListRow* r : ticked) {
        const QString code = lookedUp(*r);
        const PlannedRow p = planned(m, *r);
        if (kind == Kind::SheetProducts) {
            // The category and the maker are added when missing, whatever becomes of the item.
            const QString group = cellOf(*r, 3).trimmed().toUpper();
            if (!group.isEmpty() && !groupsDone.contains(group.toCaseFolded())) {
                groupsDone.insert(group.toCaseFolded());
                groups.push_back({QStringLiteral("IGROUP"), Row{{"GName", group}, {"GCode", group}}, p.listRow,
                                  [](const QString&) { return sheetColumnName(Kind::SheetProducts, 3); }});
            }
            const QString maker = cellOf(*r, 4).trimmed();
            if (!maker.isEmpty() && !makersDone.contains(maker.toCaseFolded())) {
                makersDone.insert(maker.toCaseFolded());
                const QString none = QString(QLatin1String(""));
                makers.push_back({QStringLiteral("COMPANY"),
                                  Row{{"CompName", maker}, {"CompCode", maker}, {"Add1", none}, {"Add2", none}, {"Phone", none},
                                      {"Fax", none}, {"EMail", none}, {"Margen", QStringLiteral("0")}, {"Acno", none}, {"AcName", none}, {"SName", none}},
                                  p.listRow, [](const QString&) { return sheetColumnName(Kind::SheetProducts, 4); }});
            }
        }
        progress.step();
        if (code.isEmpty()) continue;
        const bool held = heldCodes.contains(foldKey({code}));
        QString key = foldKey({code});
        if (batches) {
            // Opening stock for items this company has; a batch it has already stays as it is.
            if (!held) continue;
            key = foldKey({code.toUpper(), r->cells.value(1).toUpper()});
            if (heldBatches.contains(key) || done.contains(key)) {
                ++result.present;
                continue;
            }
        } else if (held || done.contains(key)) {
            ++result.present;
            continue;
        }
        done.insert(key);
        rows.push_back(p);
        if (kind == Kind::SheetProducts) uses.push_back({code.toUpper(), cellOf(*r, 10), {p.listRow, sheetColumnName(kind, 10)}});
        if (batches) uses.push_back({code.toUpper(), cellOf(*r, 11), {p.listRow, sheetColumnName(kind, 11)}});
    }
    if (kind == Kind::SheetProducts) {
        std::vector<Key> g, k;
        for (const PlannedRow& p : groups) g.push_back({p.row.text(QStringLiteral("GCode"))});
        for (const PlannedRow& p : makers) k.push_back({p.row.text(QStringLiteral("CompCode"))});
        const QSet<QString> heldGroups = heldKeys(target, CopyMember{"IGROUP", {{"GCode", "GCode"}}, {}}, g);
        const QSet<QString> heldMakers = heldKeys(target, CopyMember{"COMPANY", {{"CompCode", "CompCode"}}, {}}, k);
        std::erase_if(groups, [&](const PlannedRow& p) { return heldGroups.contains(foldKey({p.row.text(QStringLiteral("GCode"))})); });
        std::erase_if(makers, [&](const PlannedRow& p) { return heldMakers.contains(foldKey({p.row.text(QStringLiteral("CompCode"))})); });
    }
    for (const std::vector<PlannedRow>* set : {&rows, &groups, &makers})
        if ((result.refusal = checkTexts(*set))) return;
    if (!uses.empty()) {
        const auto reason = batches ? ImportRefusal::Reason::LotTaken : ImportRefusal::Reason::BarcodeTaken;
        if ((result.refusal = checkCodeUses(target, uses, reason))) return;
    }
    platform::insertRows(target, s(m.table), rowsOf(rows));
    platform::insertRows(target, QStringLiteral("IGROUP"), rowsOf(groups));
    platform::insertRows(target, QStringLiteral("COMPANY"), rowsOf(makers));
    if (kind == Kind::SheetProducts) {
        // Each new item's barcode joins the register, as the item form's save registers it.
        std::vector<std::pair<QString, QString>> barcodes;
        for (const CodeUse& u : uses)
            if (!u.barcode.trimmed().isEmpty()) barcodes.push_back({u.code, u.barcode});
        masters::registerBarcodes(target, barcodes);
    }
    if (batches) {
        // A new batch holds its opening stock, and the lines this company already has of it (the
        // stock rule); its item the stock of its batches.
        std::vector<Key> keys;
        QStringList items;
        for (const PlannedRow& p : rows) {
            keys.push_back({p.row.text(QStringLiteral("ICODE")), p.row.text(QStringLiteral("Bhno"))});
            items << p.row.text(QStringLiteral("ICODE"));
        }
        const QSet<QString> withLines = heldKeys(target, CopyMember{"SLD", {{"ICode", "ICode"}, {"BhNo", "BhNo"}}, {}}, keys);
        std::vector<modTime::BatchKey> moved;
        for (const Key& k : keys)
            if (withLines.contains(foldKey(k))) moved.push_back({k.value(0), k.value(1)});
        // Under the item rows' locks taken first: each item sums its batches as every save
        // committed before them left them.
        modTime::RecalcBatchesStock(moved, target, true);
        modTime::RecalcProductsStock(items, target);
    }
    if (kind == Kind::SheetAccounts)
        for (std::size_t i = ticked.size(); i < list.rows.size(); ++i) progress.step();
    tx.commit();
    result.written = int(rows.size());
}

}  // namespace

}  // namespace dataimport

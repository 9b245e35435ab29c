#include "masters/products.h"

#include <QSet>

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <QRegularExpression>

#include "core/numberformat.h"
#include "masters/codegen.h"

namespace masters {

using platform::Connection;
using platform::Params;
using platform::Query;
using platform::Row;
using platform::Transaction;

namespace {

const QString kBarcodeLock = QStringLiteral("PRODUCT_BR.LOTNO");
// The key the batch makers of the purchase line hold while they give a batch its lot number.
const QString kBatchLotLock = QStringLiteral("LOTNO");

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A stored number as the list and the boxes show it: blank for Null, no needless decimals.
QString numberText(const QVariant& v) {
    if (v.isNull()) return QString();
    const double d = v.toDouble();
    return AccLib::PlainNumber(d);
}

QString rateText(const QVariant& v, bool grouped) {
    if (v.isNull()) return QString();
    return grouped ? formatListRate(v.toDouble()) : formatRate(v.toDouble());
}

// The product list's columns in the list's order, and how each cell shows its value.
enum class ListCell { Text, Number, Rate, Box };
struct ListColumn {
    const char* name;
    ListCell cell;
};
constexpr ListColumn kList[] = {
    {"ICode", ListCell::Text},    {"IName", ListCell::Text},   {"Packing", ListCell::Text},  {"IGroup", ListCell::Text},
    {"STax", ListCell::Text},     {"PTax", ListCell::Text},    {"MinQty", ListCell::Number}, {"MaxQty", ListCell::Number},
    {"SRate", ListCell::Rate},    {"PRate", ListCell::Rate},   {"BoxSize", ListCell::Number}, {"LotNo", ListCell::Text},
    {"OpQty", ListCell::Number},  {"IType", ListCell::Box},    {"Company", ListCell::Text},  {"ItemDisc", ListCell::Text}};

const QString kListColumns = [] {
    QStringList names;
    for (const ListColumn& l : kList) names << QLatin1String(l.name);
    return names.join(QStringLiteral(", "));
}();

QStringList column0(Connection& c, const QString& sql, const Params& p = {}) {
    c.ensureOpen();
    Query q(c, sql, p);
    q.exec();
    QStringList out;
    while (q.next()) out << text(q.value(0));
    return out;
}

}  // namespace

// ---- Entry values ---------------------------------------------------------------------------

double boxNumber(const QString& t) {
    bool plain = false;
    const double quick = t.toDouble(&plain);  // the common case, without locale work
    if (plain) return quick;
    const QLocale loc;
    QString s = t.trimmed();
    s.remove(loc.groupSeparator());
    bool ok = false;
    double v = loc.toDouble(s, &ok);
    if (ok) return v;
    v = s.toDouble(&ok);  // "12.5" where the regional decimal is another character
    if (ok) return v;
    // The number the text begins with.
    static const QRegularExpression lead(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = lead.match(s);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

bool isNumericEntry(const QString& t) {
    if (t.isEmpty()) return true;
    const QLocale loc;
    const QString dec = QRegularExpression::escape(loc.decimalPoint());
    const QString grp = QRegularExpression::escape(loc.groupSeparator());
    const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d(\\d|%2)*(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?\\s*$").arg(dec, grp));
    return re.match(t).hasMatch();
}

QString formatRate(double v) { return QString::number(v, 'f', 2); }

QString formatListRate(double v) {
    // Thousands grouped with commas; written out by hand as the list formats 200,000 of them.
    const QString plain = QString::number(v, 'f', 2);
    const qsizetype digitsStart = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype intDigits = plain.size() - 3 - digitsStart;
    if (intDigits <= 3) return plain;
    QString out;
    out.reserve(plain.size() + intDigits / 3);
    out += plain.left(digitsStart);
    for (qsizetype i = 0; i < intDigits; ++i) {
        if (i > 0 && (intDigits - i) % 3 == 0) out += QLatin1Char(',');
        out += plain[digitsStart + i];
    }
    out += plain.right(3);
    return out;
}

// ---- Product rows ---------------------------------------------------------------------------

std::optional<platform::Row> readProduct(Connection& c, const QString& code) {
    c.ensureOpen();
    return platform::selectRow(c, kProductTable, {{"ICode", code}});
}

bool productExists(Connection& c, const QString& code) {
    c.ensureOpen();
    const platform::Condition same = c.dialect().sameText(QStringLiteral("ICode"), code);
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE ") + same.sql, same.params).toInt() > 0;
}

bool taxCodeExists(Connection& c, const QString& taxCode) {
    c.ensureOpen();
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM TAX WHERE TaxCode = ?"), {taxCode}).toInt() > 0;
}

double currentQtyFor(Connection& c, const QString& code, double openingQty) {
    c.ensureOpen();
    Query q(c, QStringLiteral("SELECT CurQty, OpQty FROM PRODUCT WHERE ICode = ?"), {code});
    q.exec();
    if (!q.next()) return openingQty;
    return q.value(QStringLiteral("CurQty")).toDouble() - q.value(QStringLiteral("OpQty")).toDouble() + openingQty;
}

ProductCheck checkProduct(Connection& c, const Row& p, bool newMode) {
    if (newMode && productExists(c, p.text(QStringLiteral("ICode")))) return ProductCheck::CodeExists;
    if (p.text(QStringLiteral("IName")).isEmpty()) return ProductCheck::NoName;
    if (p.text(QStringLiteral("ICode")).isEmpty()) return ProductCheck::NoCode;
    if (p.text(QStringLiteral("Packing")).isEmpty()) return ProductCheck::NoPacking;
    if (p.text(QStringLiteral("IGroup")).isEmpty()) return ProductCheck::NoCategory;
    if (!taxCodeExists(c, p.text(QStringLiteral("STax")))) return ProductCheck::BadSaleTax;
    if (!taxCodeExists(c, p.text(QStringLiteral("PTax")))) return ProductCheck::BadPurchaseTax;
    return ProductCheck::Ok;
}

const QStringList& productNameCopies() {
    // Document lines of every kind, order and packing lines, batches and their stock-taking
    // copy, schemes, price rules and the parked counter lines.
    static const QStringList tables = {
        QStringLiteral("SLD"),    QStringLiteral("BATCH"),  QStringLiteral("SCHEME"),
        QStringLiteral("ORD"),    QStringLiteral("RSLD"),   QStringLiteral("PSLIP"),
        QStringLiteral("SBATCH"), QStringLiteral("LOCALSLD"), QStringLiteral("PRICELOGIC")};
    return tables;
}

void renameProductEverywhere(Connection& c, const QString& code, const QString& name) {
    const QStringList present = c.dialect().tables(c);
    for (const QString& t : productNameCopies()) {
        if (!present.contains(t, Qt::CaseInsensitive)) continue;  // some exist in server mode only
        platform::updateRows(c, t, Row{{"IName", name}}, Row{{"ICode", code}});
    }
}

namespace {

void registerBarcode(Connection& c, const QString& code, const QString& barcode) {
    platform::insertRow(c, QStringLiteral("PRODUCT_BR"), {{"ICODE", code}, {"LOTNO", barcode}});
}

// The item of another code whose batch carries the barcode as its lot number, if any: a barcode
// never names batches of two items. Taken under the batch makers' lock.
std::optional<BarcodeOwner> batchOfOtherItem(Connection& c, const QString& barcode, const QString& code) {
    c.dialect().lockKey(c, kBatchLotLock);
    const QVariant other = platform::scalar(
        c, QStringLiteral("SELECT ICode FROM BATCH WHERE LotNo = ? AND ICode <> ? ORDER BY ICode") + c.dialect().limit(1),
        {barcode, code});
    if (!other.isValid() || other.isNull()) return std::nullopt;
    BarcodeOwner o;
    o.code = text(other);
    o.name = text(platform::scalar(c, QStringLiteral("SELECT IName FROM PRODUCT WHERE ICode = ?"), {o.code}));
    return o;
}

ProductSave barcodeTaken(const BarcodeOwner& owner) {
    ProductSave out;
    out.result = ProductSave::BarcodeTaken;
    out.ownerCode = owner.code;
    out.ownerName = owner.name;
    return out;
}

}  // namespace

ProductSave saveProduct(Connection& c, const Row& p, bool newMode) {
    c.ensureOpen();
    const QString code = p.text(QStringLiteral("ICode"));
    const QString barcode = p.text(QStringLiteral("LotNo"));
    // The row as stored: the category in capitals, the weighing flag 0 or 1.
    Row row = p;
    row.set(QStringLiteral("IGroup"), p.text(QStringLiteral("IGroup")).toUpper());
    row.set(QStringLiteral("Weighingscale"), p.number(QStringLiteral("Weighingscale")) != 0 ? 1 : 0);
    platform::checkRow(kProductTable, row);
    const bool registers = !barcode.trimmed().isEmpty();
    bool inserting = false;
    try {
        Transaction tx(c);
        lockCodes(c, kProductCodes);
        c.dialect().lockKey(c, kBarcodeLock);
        row.set(QStringLiteral("CurQty"), currentQtyFor(c, code, p.number(QStringLiteral("OpQty"))));
        const bool exists = productExists(c, code);
        ProductSave out;
        if (exists && newMode) {
            out.result = ProductSave::CodeExists;
            return out;
        }
        if (!exists) {
            inserting = true;
            if (registers) {
                if (auto owner = barcodeOwner(c, barcode)) return barcodeTaken(*owner);
                if (auto owner = batchOfOtherItem(c, barcode, code)) return barcodeTaken(*owner);
                registerBarcode(c, code, barcode);
            }
            row.set(QStringLiteral("IType"), QStringLiteral("0"));
            platform::insertRow(c, kProductTable, row);
            out.result = ProductSave::Inserted;
        } else {
            // A changed lot number may not be one that a batch of another item carries.
            const QString stored =
                text(platform::scalar(c, QStringLiteral("SELECT LotNo FROM PRODUCT WHERE ICode = ?"), {code}));
            if (registers && barcode != stored)
                if (auto owner = batchOfOtherItem(c, barcode, code)) return barcodeTaken(*owner);
            // The code and the item type stay as stored.
            row.remove(QStringLiteral("ICode")).remove(QStringLiteral("IType"));
            platform::updateRows(c, kProductTable, row, Row{{"ICode", code}});
            renameProductEverywhere(c, code, p.text(QStringLiteral("IName")));
            out.result = ProductSave::Updated;
        }
        tx.commit();
        return out;
    } catch (const platform::DbError&) {
        // A writer that bypassed the lock may have stored the code or the barcode first; the
        // unique keys refused ours. Say which, or pass the error on.
        if (!inserting) throw;
        if (productExists(c, code)) {
            ProductSave out;
            out.result = ProductSave::CodeExists;
            return out;
        }
        if (registers) {
            if (auto owner = barcodeOwner(c, barcode); owner && owner->code.compare(code, Qt::CaseInsensitive) != 0)
                return barcodeTaken(*owner);
        }
        throw;
    }
}

bool productHasTransactions(Connection& c, const QString& code) {
    c.ensureOpen();
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD WHERE ICode = ?"), {code}).toInt() > 0;
}

ProductDelete deleteProduct(Connection& c, const QString& code) {
    c.ensureOpen();
    Transaction tx(c);
    lockCodes(c, kProductCodes);
    if (productHasTransactions(c, code)) return ProductDelete::HasTransactions;
    platform::deleteRows(c, kProductTable, {{"ICode", code}});
    platform::deleteRows(c, QStringLiteral("PRODUCT_BR"), {{"ICODE", code}});
    tx.commit();
    return ProductDelete::Deleted;
}

// ---- Barcode register -----------------------------------------------------------------------

std::optional<BarcodeOwner> barcodeOwner(Connection& c, const QString& barcode) {
    c.ensureOpen();
    Query q(c, QStringLiteral("SELECT ICODE FROM PRODUCT_BR WHERE LOTNO = ?"), {barcode});
    q.exec();
    if (!q.next()) return std::nullopt;
    BarcodeOwner o;
    o.code = text(q.value(QStringLiteral("ICODE")));
    o.name = text(platform::scalar(c, QStringLiteral("SELECT IName FROM PRODUCT WHERE ICode = ?"), {o.code}));
    return o;
}

QStringList productBarcodes(Connection& c, const QString& code) {
    // No sort key: the register lists in the order the rows were written.
    return column0(c, QStringLiteral("SELECT LOTNO FROM PRODUCT_BR WHERE ICODE = ?"), {code});
}

std::optional<QString> itemCodeForBarcode(Connection& c, const QString& barcode) {
    c.ensureOpen();
    const QVariant v = platform::scalar(c, QStringLiteral("SELECT ICODE FROM PRODUCT_BR WHERE LOTNO = ?"), {barcode});
    if (!v.isValid()) return std::nullopt;
    return text(v);
}

BarcodeAddResult addBarcode(Connection& c, const QString& code, const QString& barcode) {
    c.ensureOpen();
    BarcodeAddResult out;
    Transaction tx(c);
    c.dialect().lockKey(c, kBarcodeLock);
    if (!productExists(c, code)) {
        out.result = BarcodeAdd::NoProduct;
        return out;
    }
    // A blank barcode names nothing a scanner can read; it is not registered.
    if (barcode.trimmed().isEmpty()) {
        out.result = BarcodeAdd::Blank;
        return out;
    }
    if (auto owner = barcodeOwner(c, barcode)) {
        const bool mine = owner->code.compare(code, Qt::CaseInsensitive) == 0;
        out.result = mine ? BarcodeAdd::AlreadyHeld : BarcodeAdd::TakenByOther;
        out.owner = *owner;
        return out;
    }
    if (auto owner = batchOfOtherItem(c, barcode, code)) {
        out.result = BarcodeAdd::TakenByOther;
        out.owner = *owner;
        return out;
    }
    registerBarcode(c, code, barcode);
    tx.commit();
    return out;
}

std::vector<std::pair<QString, BarcodeOwner>> barcodeHolders(Connection& c, const QStringList& barcodes) {
    c.ensureOpen();
    c.dialect().lockKey(c, kBarcodeLock);
    c.dialect().lockKey(c, kBatchLotLock);
    QStringList wanted;
    QSet<QString> seen;
    for (const QString& b : barcodes) {
        if (b.trimmed().isEmpty()) continue;
        const QString folded = b.toCaseFolded();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        wanted << b;
    }
    std::vector<std::pair<QString, BarcodeOwner>> out;
    constexpr qsizetype kPiece = 400;
    for (qsizetype from = 0; from < wanted.size(); from += kPiece) {
        const QStringList piece = wanted.mid(from, kPiece);
        const QString marks = QStringList(piece.size(), QStringLiteral("?")).join(QLatin1Char(','));
        Params p;
        for (const QString& b : piece) p.push_back(b);
        Params twice = p;
        twice.insert(twice.end(), p.begin(), p.end());
        // Both ways a barcode is held: the register, and the lot numbers of the batches.
        Query q(c,
                QStringLiteral("SELECT r.LOTNO, r.ICODE, pr.IName FROM PRODUCT_BR r LEFT JOIN PRODUCT pr ON pr.ICode = r.ICODE "
                               "WHERE r.LOTNO IN (%1) UNION SELECT b.LotNo, b.ICode, pr.IName FROM BATCH b "
                               "LEFT JOIN PRODUCT pr ON pr.ICode = b.ICode WHERE b.LotNo IN (%1)")
                    .arg(marks),
                twice);
        q.exec();
        const auto [lotNo, icode, iname] = platform::columnPositions(q, "LOTNO", "ICODE", "IName");
        while (q.next()) out.push_back({text(q.value(lotNo)), BarcodeOwner{text(q.value(icode)), text(q.value(iname))}});
    }
    return out;
}

void registerBarcodes(Connection& c, const std::vector<std::pair<QString, QString>>& codeBarcodes) {
    std::vector<Row> rows;
    rows.reserve(codeBarcodes.size());
    for (const auto& [code, barcode] : codeBarcodes) rows.push_back(Row{{"ICODE", code}, {"LOTNO", barcode}});
    platform::insertRows(c, QStringLiteral("PRODUCT_BR"), rows);
}

void removeBarcode(Connection& c, const QString& code, const QString& barcode) {
    c.ensureOpen();
    platform::deleteRows(c, QStringLiteral("PRODUCT_BR"), {{"ICODE", code}, {"LOTNO", barcode}});
}

// ---- Lists and search -----------------------------------------------------------------------

namespace {

// One list row per result row of the list's columns, read by their positions (found once): the
// list of a large company is built here.
std::vector<ProductListRow> readStatement(Connection& c, const QString& sql, const Params& p) {
    c.ensureOpen();
    Query q(c, sql, p);
    q.exec();
    constexpr std::size_t n = std::size(kList);
    static const std::array<QAnyStringView, n> names = [] {
        std::array<QAnyStringView, n> out;
        for (std::size_t i = 0; i < n; ++i) out[i] = QAnyStringView(kList[i].name);
        return out;
    }();
    std::array<int, n> at;
    platform::findColumns(q.record(), names.data(), n, at.data());
    std::vector<ProductListRow> out;
    while (q.next()) {
        ProductListRow cells;
        cells.reserve(qsizetype(n));
        for (std::size_t i = 0; i < n; ++i) {
            const QVariant v = q.value(at[i]);
            switch (kList[i].cell) {
            case ListCell::Number: cells << numberText(v); break;
            case ListCell::Rate: cells << rateText(v, true); break;
            case ListCell::Box: cells << (v.isNull() ? QString() : AccLib::PlainNumber(boxNumber(v.toString()))); break;
            case ListCell::Text: cells << text(v); break;
            }
        }
        out.push_back(std::move(cells));
    }
    return out;
}

std::vector<ProductListRow> readRows(Connection& c, const QString& rest, const Params& p) {
    return readStatement(c, QStringLiteral("SELECT %1 FROM PRODUCT%2").arg(kListColumns, rest), p);
}

// A search sorts its (few) rows itself: ordered by the database, a pattern search would walk the
// whole name index row by row instead of answering from its own indexes.
std::vector<ProductListRow> listRows(Connection& c, const QString& where, const Params& p) {
    if (where.isEmpty()) return readRows(c, QStringLiteral(" ORDER BY IName"), p);
    std::vector<ProductListRow> out = readRows(c, where, p);
    // By name, then code: the order the list pages in.
    std::stable_sort(out.begin(), out.end(), [](const ProductListRow& a, const ProductListRow& b) {
        const int byName = a[1].compare(b[1], Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a[0].compare(b[0], Qt::CaseInsensitive) < 0;
    });
    return out;
}

}  // namespace

std::vector<ProductListRow> allProducts(Connection& c) { return listRows(c, QString(), {}); }

namespace {
// A search the indexes say finds at most this many rows gathers them through the indexes and
// sorts them; beyond it a page is quicker found by walking the name order.
constexpr int kFewRows = 2000;
// The first stretch of the name order a walking search reads, in pages, and the largest.
constexpr int kFirstStretchPages = 16;
constexpr int kLongestStretch = 65536;

const QString kNamed = QStringLiteral("IName IS NOT NULL AND ICode IS NOT NULL");
const QString kNameOrder = QStringLiteral(" ORDER BY IName, ICode");

Params joined(Params a, const Params& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

// Rows after the last one read, in name and code order.
QString ProductListPages::after(Params& p) const {
    if (!started_) return {};
    p.insert(p.end(), {lastName_, lastName_, lastCode_});
    return QStringLiteral(" AND IName >= ? AND (IName > ? OR ICode > ?)");
}

// A full page ends on a name and code: where other rows of that name and code (as the database
// compares them) lie beyond it, they all come with this page, and the next begins after them.
void ProductListPages::keepWholeKey(std::vector<ProductListRow>& rows, const QString& within, const Params& p) {
    lastName_ = rows.back()[1];
    lastCode_ = rows.back()[0];
    std::vector<ProductListRow> tied =
        readRows(c_, QStringLiteral(" WHERE %1%2 AND IName = ? AND ICode = ?").arg(within, kNamed), joined(p, {lastName_, lastCode_}));
    if (tied.size() <= 1) return;
    // The page's last rows that are among them, by their stored text, give way to all of them.
    QSet<QString> pairs;
    for (const ProductListRow& r : tied) pairs.insert(r[1] + QChar(0) + r[0]);
    while (!rows.empty() && pairs.contains(rows.back()[1] + QChar(0) + rows.back()[0])) rows.pop_back();
    rows.insert(rows.end(), tied.begin(), tied.end());
}

std::vector<ProductListRow> ProductListPages::next(int n) {
    // A search's own condition comes first, with its values: the index form when it gathers.
    const platform::Condition& f = walk_ ? filter_.plain : filter_.indexed;
    const QString within = f.sql.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(f.sql);
    while (phase_ == Phase::Unnamed) {
        phase_ = Phase::Named;
        // Items without a name or code come first; the indexes say at once whether there are any.
        const QString unnamed = QStringLiteral("(IName IS NULL OR ICode IS NULL)");
        if (!platform::scalar(c_, QStringLiteral("SELECT 1 FROM PRODUCT WHERE %1").arg(unnamed) + c_.dialect().limit(1)).isValid())
            break;
        auto rows = listRows(c_, QStringLiteral(" WHERE %1%2").arg(within, unnamed), f.params);
        if (!rows.empty()) return rows;
    }
    if (phase_ != Phase::Named) return {};
    n = std::max(n, 1);
    if (walk_) return walk(n);
    // The page: the next n rows after the last one read, in name and code order. A search's
    // (few) rows are gathered through its indexes first and sorted; the whole list reads the
    // name index.
    Params p = f.params;
    const QString cursor = after(p);
    std::vector<ProductListRow> rows;
    if (f.sql.isEmpty()) {
        rows = readRows(c_, QStringLiteral(" WHERE ") + kNamed + cursor + kNameOrder + c_.dialect().limit(n), p);
    } else {
        rows = readStatement(c_,
                             QStringLiteral("WITH found AS MATERIALIZED (SELECT %1 FROM PRODUCT WHERE %2%3) SELECT * FROM found WHERE 1 = 1%4")
                                     .arg(kListColumns, within, kNamed, cursor) +
                                 kNameOrder + c_.dialect().limit(n),
                             p);
    }
    started_ = true;
    if (int(rows.size()) < n) {
        phase_ = Phase::Done;
        return rows;
    }
    keepWholeKey(rows, within, f.params);
    return rows;
}

// A search that finds many rows: the name order is read a stretch at a time (each stretch twice
// the one before), and of each stretch the rows the search admits, until the page is full or
// the order ends. One statement walks the stretch in name order and stops at the page's last
// row, so a search that most rows pass reads little more than its page (and no engine can turn
// the walk into filtering the whole stretch and sorting it); only a stretch that did not fill the
// page has its end looked up, on the name index alone.
std::vector<ProductListRow> ProductListPages::walk(int n) {
    const platform::Condition& f = filter_.plain;
    const QString within = QStringLiteral("(%1) AND ").arg(f.sql);
    if (stretch_ == 0) stretch_ = std::min(std::max(n, 50) * kFirstStretchPages, kLongestStretch);
    std::vector<ProductListRow> out;
    while (int(out.size()) < n && phase_ == Phase::Named) {
        Params p;
        const QString cursor = after(p);
        const int want = n - int(out.size());
        std::vector<ProductListRow> rows = readStatement(
            c_,
            QStringLiteral("SELECT * FROM (SELECT %1 FROM PRODUCT WHERE %2%3%4%5) AS stretch WHERE (%6)")
                    .arg(kListColumns, kNamed, cursor, kNameOrder, c_.dialect().limit(stretch_), f.sql) +
                kNameOrder + c_.dialect().limit(want),
            joined(p, f.params));
        started_ = true;
        if (int(rows.size()) == want) {
            keepWholeKey(rows, within, f.params);
            out.insert(out.end(), rows.begin(), rows.end());
            break;
        }
        out.insert(out.end(), rows.begin(), rows.end());
        Query end(c_, QStringLiteral("SELECT IName, ICode FROM PRODUCT WHERE ") + kNamed + cursor + kNameOrder +
                          c_.dialect().limit(1) + QStringLiteral(" OFFSET %1").arg(stretch_ - 1),
                  p);
        end.exec();
        if (!end.next()) {
            phase_ = Phase::Done;
            break;
        }
        lastName_ = text(end.value(QStringLiteral("IName")));
        lastCode_ = text(end.value(QStringLiteral("ICode")));
        end.finish();
        stretch_ = std::min(stretch_ * 2, kLongestStretch);
    }
    return out;
}

namespace {
// At most `cap` of the rows a condition admits, counted through its index.
int countUpTo(Connection& c, const platform::Condition& where, int cap) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM PRODUCT WHERE %1%2) AS offered")
                                   .arg(where.sql, c.dialect().limit(cap)),
                            where.params)
        .toInt();
}

// What a search admits: by name, the name contains the trimmed text and the company or the
// category begins with the text as typed; by code, the code begins with the trimmed text or the
// lot number is the text. Typed wildcards match literally. The indexes count the rows it may
// find, up to the few a search gathers.
ProductFilter searchFilter(Connection& c, const QString& t, SearchBy by) {
    const platform::Dialect& d = c.dialect();
    const int cap = kFewRows + 1;
    auto either = [](const QList<platform::Condition>& terms) {
        QStringList sql;
        Params p;
        for (const platform::Condition& t : terms) {
            sql << t.sql;
            p.insert(p.end(), t.params.begin(), t.params.end());
        }
        return platform::Condition{sql.join(QStringLiteral(" OR ")), p};
    };
    auto like = [&](const char* column, const QString& pattern) {
        return platform::Condition{d.likeEscaped(QString::fromLatin1(column)), {pattern}};
    };
    ProductFilter f;
    int offered = 0;
    if (by == SearchBy::Name) {
        const QString name = t.trimmed();
        const QString index = QStringLiteral("IX_PRODUCT_NAME_TEXT");
        const platform::Condition maker = d.startsWithText(QStringLiteral("Company"), t);
        const platform::Condition group = d.startsWithText(QStringLiteral("IGroup"), t);
        f.indexed = either({d.containsText(index, QStringLiteral("IName"), name), maker, group});
        const QString begins = platform::likeLiteral(t) + QLatin1Char('%');
        f.plain = either({like("IName", QLatin1Char('%') + platform::likeLiteral(name) + QLatin1Char('%')), like("Company", begins),
                          like("IGroup", begins)});
        const platform::Condition named = d.containsCandidateCount(index, QStringLiteral("PRODUCT"), QStringLiteral("IName"), name, cap);
        offered = platform::scalar(c, named.sql, named.params).toInt();
        if (offered < cap) offered += countUpTo(c, maker, cap);
        if (offered < cap) offered += countUpTo(c, group, cap);
    } else {
        const platform::Condition code = d.startsWithText(QStringLiteral("ICode"), t.trimmed());
        const platform::Condition lot{QStringLiteral("LotNo = ?"), {t}};
        f.indexed = either({code, lot});
        f.plain = either({like("ICode", platform::likeLiteral(t.trimmed()) + QLatin1Char('%')), lot});
        offered = countUpTo(c, code, cap);
        if (offered < cap) offered += countUpTo(c, lot, cap);
    }
    f.few = offered <= kFewRows;
    return f;
}
}  // namespace

ProductListPages searchProductPages(Connection& c, const QString& t, SearchBy by) {
    c.ensureOpen();
    return ProductListPages(c, searchFilter(c, t, by));
}

std::vector<ProductListRow> searchProducts(Connection& c, const QString& t, SearchBy by) {
    c.ensureOpen();
    const platform::Condition f = searchFilter(c, t, by).indexed;
    return listRows(c, QStringLiteral(" WHERE ") + f.sql, f.params);
}

const QStringList& productListCaptions() {
    static const QStringList captions = {
        QStringLiteral("Code"),      QStringLiteral("Name"),         QStringLiteral("Packing"),
        QStringLiteral("Categories"), QStringLiteral("Sale Tax"),    QStringLiteral("Purchase Tax"),
        QStringLiteral("Min Qty"),   QStringLiteral("Max Qty"),      QStringLiteral("Sale Rate"),
        QStringLiteral("Prchase Rate"), QStringLiteral("Case"),      QStringLiteral("Lotno"),
        QStringLiteral("Opn Qty"),   QString(),                      QString(),
        QString()};
    return captions;
}

std::optional<QString> companyOrganisation(Connection& master) {
    master.ensureOpen();
    const auto rows = platform::select(master, QStringLiteral("SELECT OrgName FROM MCOMP"));
    if (rows.empty()) return std::nullopt;
    return text(rows.front().value(QStringLiteral("OrgName")));
}

std::optional<QString> storedCategoryName(Connection& c, const QString& typed) {
    const platform::Condition same = c.dialect().sameText(QStringLiteral("GName"), typed);
    const QStringList names = column0(c, QStringLiteral("SELECT GName FROM IGROUP WHERE ") + same.sql, same.params);
    if (names.isEmpty()) return std::nullopt;
    return names.front();
}

bool companyNameExists(Connection& c, const QString& name) {
    c.ensureOpen();
    const platform::Condition same = c.dialect().sameText(QStringLiteral("CompName"), name);
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM COMPANY WHERE ") + same.sql, same.params).toInt() > 0;
}

// ---- Categories -----------------------------------------------------------------------------

namespace {
std::vector<Category> categories(Connection& c, const QString& sql, const Params& p = {}) {
    c.ensureOpen();
    Query q(c, sql, p);
    q.exec();
    std::vector<Category> out;
    const auto [gCode, gName] = platform::columnPositions(q, "GCode", "GName");
    while (q.next()) out.push_back({text(q.value(gCode)), text(q.value(gName))});
    return out;
}
}  // namespace

std::vector<Category> allCategories(Connection& c) {
    return categories(c, QStringLiteral("SELECT GCode, GName FROM IGROUP"));
}

std::vector<Category> categoriesStartingWith(Connection& c, const QString& t) {
    return categories(c,
                      QStringLiteral("SELECT GCode, GName FROM IGROUP WHERE %1 ORDER BY GName")
                          .arg(c.dialect().likeEscaped(QStringLiteral("GName"))),
                      {platform::likeLiteral(t) + QLatin1Char('%')});
}

std::optional<Category> readCategory(Connection& c, const QString& code) {
    const platform::Condition same = c.dialect().sameText(QStringLiteral("GCode"), code);
    auto r = categories(c, QStringLiteral("SELECT GCode, GName FROM IGROUP WHERE ") + same.sql, same.params);
    if (r.empty()) return std::nullopt;
    return r.front();
}

CategoryCheck checkCategory(const Row& category) {
    if (category.text(QStringLiteral("GName")).isEmpty() || category.text(QStringLiteral("GCode")).isEmpty())
        return CategoryCheck::Incomplete;
    return CategoryCheck::Ok;
}

CategoryAdd addCategory(Connection& c, const QString& code, const QString& name) {
    c.ensureOpen();
    platform::checkRow(QStringLiteral("IGROUP"), {{"GCode", code}, {"GName", name.toUpper()}});
    Transaction tx(c);
    lockCodes(c, kCategoryCodes);
    if (codeTaken(c, kCategoryCodes, code)) return CategoryAdd::CodeTaken;
    platform::insertRow(c, QStringLiteral("IGROUP"), {{"GCode", code}, {"GName", name.toUpper()}});
    tx.commit();
    return CategoryAdd::Added;
}

void updateCategory(Connection& c, const QString& code, const QString& newName, const QString& oldName) {
    c.ensureOpen();
    const QString name = newName.toUpper();
    const Row category{{"GCode", code}, {"GName", name}};
    platform::checkRow(QStringLiteral("IGROUP"), category);
    Transaction tx(c);
    platform::updateRows(c, QStringLiteral("IGROUP"), category, Row{{"GCode", code}});
    platform::updateRows(c, kProductTable, Row{{"IGroup", name}}, Row{{"IGroup", oldName}});
    tx.commit();
}

int productsInCategory(Connection& c, const QString& name) {
    c.ensureOpen();
    const platform::Condition same = c.dialect().sameText(QStringLiteral("IGroup"), name);
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE ") + same.sql, same.params).toInt();
}

CategoryDelete deleteCategory(Connection& c, const QString& code) {
    c.ensureOpen();
    Transaction tx(c);
    const auto cat = readCategory(c, code);
    if (cat && productsInCategory(c, cat->name) > 0) return CategoryDelete::InUse;
    platform::deleteRows(c, QStringLiteral("IGROUP"), {{"GCode", code}});
    tx.commit();
    return CategoryDelete::Deleted;
}

}  // namespace masters

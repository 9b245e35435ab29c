/*
 * Answers the entry rows' questions about products, batches, sold lines and tax codes with bound
 * SELECT statements, and keeps nothing between calls. The reads that return a BatchRow share one
 * column list and one positional row reader, and differ in their condition, stock test and order;
 * two others hand back the raw records instead. A scanned scale label is cut into code and weight
 * text by splitScaleLabel, and scaleQuantity then turns that weight into a quantity by the item's
 * unit. rateByChoice works on a batch and product the caller has already read, and goes to the
 * database itself just for the choices that add tax.
 */
#include "documents/lookups.h"

#include <QSqlRecord>
#include <array>
#include <cmath>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/urlhelper.h"
#include "platform/rows.h"

using platform::Connection;

namespace documents {

namespace {

// The order of these names is a contract with kBatchPlaces and batchFrom, which read by position.
// A column added here needs a place there, a name in the binding and a larger array.
const QString kBatchColumns = QStringLiteral(
    "SELECT ICode, IName, BhNo, LotNo, SSize, Colour, Mfg, Exp, Company, Style, Billno, SR, MRP, SRate, PRate, NRate, CurQty "
    "FROM BATCH");
// Starts with a space and no WHERE, as it is appended after the condition and before the dialect's
// limit.
const QString kBatchOrder = QStringLiteral(" ORDER BY Billno, BhNo");
// Starts with AND, so it can only follow a condition. A NULL CurQty fails the comparison just as 0
// or a negative stock does.
const QString kStock = QStringLiteral(" AND CurQty > 0");

// The places of kBatchColumns' columns: every read of batches selects them first, in that order.
using BatchColumns = std::array<int, 17>;
// Counted from 0 in the order of the SELECT list: 0 is ICode, 12 is MRP, 16 is CurQty.
constexpr BatchColumns kBatchPlaces{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// The compiler checks only that the binding has 17 names. As all the places are ints, two names
// swapped in it would still compile and fill the wrong fields.
BatchRow batchFrom(const platform::Query& r, const BatchColumns& at) {
    const auto [iCode, iName, bhNo, lotNo, sSize, colour, mfg, exp, company, style, billNo, sr, mrp, sRate, pRate, nRate, curQty] = at;
    auto t = [&r](int i) { return AccLib::NullToStrAt(r, i); };
    auto d = [&r](int i) { return AccLib::NullToNumAt(r, i); };
    BatchRow b;
    b.iCode = t(iCode);
    b.iName = t(iName);
    b.bhNo = t(bhNo);
    b.lotNo = t(lotNo);
    b.sSize = t(sSize);
    b.colour = t(colour);
    b.mfg = t(mfg);
    b.exp = t(exp);
    b.company = t(company);
    b.style = t(style);
    b.billNo = t(billNo);
    b.sr = t(sr);
    b.mrp = d(mrp);
    b.sRate = d(sRate);
    b.pRate = d(pRate);
    b.nRate = d(nRate);
    b.curQty = d(curQty);
    return b;
}

// The statement must begin with kBatchColumns, since the rows are read by its places. No match
// gives an empty vector.
std::vector<BatchRow> batches(Connection& c, const QString& sql, const platform::Params& p) {
    std::vector<BatchRow> out;
    platform::Query q(c, sql, p);
    q.exec();
    while (q.next()) out.push_back(batchFrom(q, kBatchPlaces));
    return out;
}

// `column` and `order` are spliced into the SQL as they stand, so they must be names written in
// the code; only `value` is bound. `order` decides which row wins when several match, and left
// empty it is the searched column itself.
std::optional<ProductRow> product(Connection& c, const QString& column, const QVariant& value,
                                  const QString& order = {}) {
    // The row read by the places of its columns, as the statement names them.
    platform::Query r(c,
                      QStringLiteral("SELECT ICode, IName, STax, Packing, SRate, PTax, PRate FROM PRODUCT WHERE ") + column +
                          QStringLiteral(" = ? ORDER BY ") + (order.isEmpty() ? column : order) + c.dialect().limit(1),
                      {value});
    r.exec();
    if (!r.next()) return std::nullopt;
    // These names count up from 0 in step with the SELECT list above, so a column inserted there
    // must be inserted here at the same place.
    enum { iCode, iName, sTax, packing, sRate, pTax, pRate };
    ProductRow p;
    p.iCode = AccLib::NullToStrAt(r, iCode);
    p.iName = AccLib::NullToStrAt(r, iName);
    p.stax = AccLib::NullToStrAt(r, sTax);
    p.packing = AccLib::NullToStrAt(r, packing);
    p.sRate = AccLib::NullToNumAt(r, sRate);
    p.ptax = AccLib::NullToStrAt(r, pTax);
    p.pRate = AccLib::NullToNumAt(r, pRate);
    return p;
}

}  // namespace

std::optional<ProductRow> productByCode(Connection& c, const QString& code) {
    return product(c, QStringLiteral("ICode"), code);
}
std::optional<ProductRow> productByName(Connection& c, const QString& name) {
    return product(c, QStringLiteral("IName"), name);
}

// Two products may carry the same number; ordering by ICode makes the pick the same each time.
std::optional<ProductRow> productByPdid(Connection& c, double pdid) {
    return product(c, QStringLiteral("PDID"), pdid, QStringLiteral("ICode"));
}

// Ordered by row key, not by bill, so it can differ from firstBatchOfItem. With row 7 on bill 20
// and row 9 on bill 10, both in stock, this gives row 7 and firstBatchOfItem gives row 9.
std::optional<BatchRow> firstStockBatchById(Connection& c, const QString& iCode) {
    auto rows = batches(c, kBatchColumns + QStringLiteral(" WHERE ICode = ?") + kStock + QStringLiteral(" ORDER BY ID") +
                               c.dialect().limit(1),
                        {iCode});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// Should the item have several rows of that number, the one with the first Billno is taken. With
// `stockOnly` off a sold-out batch is still found, so an empty result then means the item has no
// such batch.
std::optional<BatchRow> batchOf(Connection& c, const QString& iCode, const QString& bhNo, bool stockOnly) {
    auto rows = batches(c, kBatchColumns + QStringLiteral(" WHERE ICode = ? AND BhNo = ?") + (stockOnly ? kStock : QString()) +
                               kBatchOrder + c.dialect().limit(1),
                        {iCode, bhNo});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<BatchRow> firstBatchOfItem(Connection& c, const QString& iCode, bool stockOnly) {
    auto rows = batches(c, kBatchColumns + QStringLiteral(" WHERE ICode = ?") + (stockOnly ? kStock : QString()) +
                               kBatchOrder + c.dialect().limit(1),
                        {iCode});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// Unlike the single look-ups this has no row limit: one lot number may stand on batches of several
// items, and the caller gets them all to choose from.
std::vector<BatchRow> batchesOfLot(Connection& c, const QString& lotNo, bool stockOnly) {
    return batches(c, kBatchColumns + QStringLiteral(" WHERE LotNo = ?") + (stockOnly ? kStock : QString()) + kBatchOrder,
                   {lotNo});
}

// A sold-out batch is returned too, so the caller has to look at curQty itself.
std::optional<BatchRow> batchOfBarcode(Connection& c, const QString& lotNo) {
    auto rows = batches(c, kBatchColumns + QStringLiteral(" WHERE LotNo = ? ORDER BY ID") + c.dialect().limit(1), {lotNo});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// The test must stay the same as kStock's, or this list and the one read with `stockOnly` would
// disagree.
std::vector<BatchRow> withStock(const std::vector<BatchRow>& batches) {
    std::vector<BatchRow> out;
    for (const BatchRow& b : batches)
        if (b.curQty > 0) out.push_back(b);
    return out;
}

// Without a filter the text is tried as an item code and as a lot number; with one it is taken as
// an item code only. The bill order holds within the item batches and within the lot batches, not
// across the two.
std::vector<BatchRow> batchList(Connection& c, const QString& codeOrLot, const QString& filter, bool stockOnly, int limit) {
    const QString stock = stockOnly ? kStock : QString();
    if (filter.isEmpty()) {
        // Two look-ups that the item and lot indexes answer, item batches first.
        std::vector<BatchRow> out =
            batches(c, kBatchColumns + QStringLiteral(" WHERE ICode = ?") + stock + kBatchOrder + c.dialect().limit(limit),
                    {codeOrLot});
        // Excluding the item code keeps a batch that matches both ways from showing twice. Each
        // query may bring `limit` rows, so the joined list is cut here: with a limit of 500 and
        // 480 item batches, the first 20 lot batches are added.
        for (BatchRow& b : batches(c, kBatchColumns + QStringLiteral(" WHERE LotNo = ? AND ICode <> ?") + stock +
                                          kBatchOrder + c.dialect().limit(limit),
                                   {codeOrLot, codeOrLot}))
            if (int(out.size()) < limit) out.push_back(std::move(b));
        return out;
    }
    const auto& d = c.dialect();
    const QString like = platform::likeLiteral(filter) + QLatin1Char('%');
    QStringList ors;
    // The item code is bound first because its placeholder comes first; the loop then adds one
    // pattern for each column it ORs, which keeps values and placeholders in step.
    platform::Params p{codeOrLot};
    for (const char* col : {"Style", "MRP", "SSize", "Colour", "Company"}) {
        const QString column = QString::fromLatin1(col);
        // Comparing with a QByteArray compares the characters, where two plain char pointers would
        // compare addresses. MRP is joined to a text so that LIKE has text to match.
        ors << d.likeEscaped(col == QByteArrayLiteral("MRP") ? d.concat({column, QStringLiteral("''")}) : column);
        p.push_back(like);
    }
    return batches(c, kBatchColumns + QStringLiteral(" WHERE ICode = ? AND (") + ors.join(QStringLiteral(" OR ")) +
                          QStringLiteral(")") + stock + kBatchOrder + d.limit(limit),
                   p);
}

// Nothing returned means the text is to be handled as an ordinary code. Touch example: prefix
// "21", prefix size 2, code length 5 and weight length 6 split "2100045001250" into code "00045",
// weight "001250" and quantity "1.250".
std::optional<ScaleLabel> splitScaleLabel(const QString& text, const ScaleSettings& s) {
    if (s.layout.prefixBySize) {
        // The first prefixSize characters (0 counts 1) equal to the prefix; the code the item
        // length's characters after them; the quantity from the last weightLength characters.
        const int size = std::max(1, int(std::lround(s.prefixSize)));
        // The text is not blank and `size` is at least 1, so the left part holds at least one
        // character and an empty prefix matches nothing.
        if (text.trimmed().isEmpty() || text.left(size) != s.prefix) return std::nullopt;
        // A negative length would make mid return the rest of the text and right the whole of it,
        // hence the floor of 0.
        const int codeLen = std::max(0, int(std::lround(s.codeLength)));
        const int weightLen = std::max(0, int(std::lround(s.weightLength)));
        ScaleLabel l;
        l.code = text.mid(size, codeLen);
        l.weight = text.right(weightLen);
        if (s.layout.wholeAndThousandths)
            l.quantity = AccLib::PlainNumber(AccLib::ReadNumber(l.weight.left(3))) + QLatin1Char('.') + text.right(3);
        return l;
    }
    // Every text starts with an empty prefix, so the empty one has to be ruled out first to switch
    // the labels off.
    if (s.prefix.isEmpty() || !text.startsWith(s.prefix)) return std::nullopt;
    const int codeLen = int(std::lround(s.codeLength));
    const int weightLen = int(std::lround(s.weightLength));
    if (codeLen <= 0 || weightLen <= 0) return std::nullopt;
    const int len = int(text.size());
    // Guarantees that the code, counted back from the end, cannot reach into the prefix. With
    // prefix "21" and lengths 5 and 5 a label needs at least 12 characters.
    if (len < int(s.prefix.size()) + codeLen + weightLen) return std::nullopt;
    // The code is the codeLen characters just before the weight, whatever the prefix's length.
    ScaleLabel l;
    // The + 1 makes the start count from 1. In a 13-character label with lengths 5 and 5 the code
    // is characters 4 to 8 and the weight 9 to 13; character 3, after a two-character prefix,
    // belongs to neither.
    l.code = url_helper::BarcodeField(text, len - weightLen - codeLen + 1, codeLen);
    l.weight = url_helper::BarcodeField(text, len - weightLen + 1, weightLen);
    return l;
}

// A "KGS" weight of one or two digits has no three digits to split off, so it is divided directly:
// "50" gives 0.05. Longer weights and other units go through BarcodeWeight over the whole text.
double scaleQuantity(const QString& weight, const QString& unit) {
    if (unit == QLatin1String("KGS") && weight.size() < 3) return AccLib::ReadNumber(weight) / 1000.0;
    const QVariant v = url_helper::BarcodeWeight(weight, 1, int(weight.size()), unit);
    return AccLib::ReadNumber(v.toString());
}

// The choice is compared with the words in turn and the first match sets the rate. A plain choice
// then falls through to the end, where the line also gets the product's tax code; the early
// returns are the cases that must leave that code, or the rate, as it is.
Priced rateByChoice(Connection& c, const QString& choice, const BatchRow& b, const std::optional<ProductRow>& p,
                    const RateWords& words) {
    Priced out;
    // Without a product this stays empty, so the entry row keeps its tax code instead of having it
    // blanked.
    const std::optional<QString> stax = p ? std::optional<QString>(p->stax) : std::nullopt;
    // The test of the first character keeps a form's unused, empty word from matching an empty
    // choice.
    auto is = [&](const char* word) { return *word && choice == QLatin1String(word); };
    if (is(words.mrp)) out.rate = b.mrp;
    else if (is(words.sRate)) out.rate = b.sRate;
    else if (is(words.sRate2)) {
        // The second sale rate is read from the batch's size text.
        out.rate = AccLib::NullToNum(b.sSize);
        if (words.sRate2KeepsTax) return out;
    }
    else if (is(words.pRate)) out.rate = b.pRate;
    else if (is(words.nRate)) out.rate = b.nRate;
    else if (is(words.mrpTax) || is(words.sRateTax)) {
        if (!p) return out;  // without the product nothing changes
        // Set before the tax is looked up: if the product's code has no TAX row, the line still
        // goes under this code while its rate is left alone.
        out.taxCode = kTaxFreeCode;
        const QVariant r = platform::scalar(c, QStringLiteral("SELECT TaxRate FROM TAX WHERE TaxCode = ?") + c.dialect().limit(1),
                                            {p->stax});
        if (!r.isValid()) return out;
        const double base = is(words.mrpTax) ? b.mrp : b.sRate;
        // The tax goes into the rate itself: a base of 100 at 5 percent gives 105, priced under
        // the tax-free code so that it is not added a second time.
        out.rate = base + base * AccLib::NullToNum(r) * 0.01;
        return out;
    } else if (!words.otherWordSetsTax) {
        // An unmatched choice ends here for the forms that want no change; for the others it goes
        // on and sets the tax code without a rate.
        return out;
    }
    out.taxCode = stax;
    return out;
}

}  // namespace documents

namespace documents {

// Picks by row key where batchOf picks by bill, so with several rows of one number the two may
// return different ones.
std::optional<QSqlRecord> batchRecord(Connection& c, const QString& iCode, const QString& bhNo) {
    c.ensureOpen();
    auto rows = platform::select(c, QStringLiteral("SELECT * FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") + c.dialect().limit(1),
                                 {iCode, bhNo});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// The column names are joined into the statement unbound, so they must come from the code and not
// from typed text.
std::vector<QSqlRecord> stockBatchRecords(Connection& c, const QString& iCode, const QStringList& columns, BatchOrder order) {
    c.ensureOpen();
    return platform::select(c,
                            QStringLiteral("SELECT %1 FROM BATCH WHERE ICode = ?").arg(columns.join(QStringLiteral(", "))) + kStock +
                                (order == BatchOrder::ByBill ? kBatchOrder : QStringLiteral(" ORDER BY ID")),
                            {iCode});
}

// The values are bound in the order of their placeholders: the record type first, then those of
// the chosen search. The batch sub-select carries none, which is what lets the list start with the
// record type. A line without a matching SALE header drops out through the join.
std::vector<SoldLine> soldLines(Connection& c, SoldLineSearch by, const QString& text, int limit) {
    const auto& d = c.dialect();
    QString where;
    platform::Params p{QStringLiteral("S")};
    const QString contains = QLatin1Char('%') + platform::likeLiteral(text) + QLatin1Char('%');
    switch (by) {
    case SoldLineSearch::ByBill:
        where = d.likeEscaped(QStringLiteral("l.BillNo"));
        p.push_back(contains);
        break;
    case SoldLineSearch::ByMobile:
        // Said not empty, the key of the bills with a mobile answers it.
        where = text.isEmpty() ? QStringLiteral("h.Mobile = ?") : QStringLiteral("h.Mobile = ? AND h.Mobile <> ''");
        p.push_back(text);
        break;
    // Two placeholders, two values: the name is matched as a pattern, the lot number must equal
    // the text exactly.
    case SoldLineSearch::ByItem:
        where = QStringLiteral("(") + d.likeEscaped(QStringLiteral("l.IName")) + QStringLiteral(" OR l.LotNo = ?)");
        p.push_back(contains);
        p.push_back(text);
        break;
    }
    // Saved bills only: the line's own header, same number and series.
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT l.BillNo, l.VDate, l.ICode, l.IName, l.BhNo, l.Colour, l.SSize, l.LotNo, l.Qnty, l.Free, "
                       "l.Rate, l.Total, l.Disc, h.CustName, h.Mobile, h.Email, h.DiscRate, "
                       "(SELECT b.LotNo FROM BATCH b WHERE b.ICode = l.ICode AND b.BhNo = l.BhNo ORDER BY b.Billno, b.BhNo") +
            d.limit(1) +
            QStringLiteral(") AS BatchLot FROM SLD l JOIN SALE h ON h.BillNo = l.BillNo AND h.Sr = l.Sr "
                           "WHERE l.Rec_Type = ? AND ") +
            where + QStringLiteral(" ORDER BY l.BillNo, l.SRNO") + d.limit(limit),
        p);
    std::vector<SoldLine> out;
    for (const QSqlRecord& r : rows) {
        auto t = [&r](const char* n) { return AccLib::NullToStr(r.value(QString::fromLatin1(n))); };
        auto n = [&r](const char* c) { return AccLib::NullToNum(r.value(QString::fromLatin1(c))); };
        SoldLine s;
        s.billNo = t("BillNo");
        s.date = AccLib::DisplayDate(r.value(QStringLiteral("VDate")));
        // The lot number on the batch now goes before the one stored with the line; the line's own
        // serves when the batch is gone or carries none.
        s.barcode = t("BatchLot").isEmpty() ? t("LotNo") : t("BatchLot");
        s.iCode = t("ICode");
        s.iName = t("IName");
        s.bhNo = t("BhNo");
        s.colour = t("Colour");
        s.sSize = t("SSize");
        s.customer = t("CustName");
        s.mobile = t("Mobile");
        s.email = t("Email");
        s.qty = n("Qnty");
        s.free = n("Free");
        s.rate = n("Rate");
        s.total = n("Total");
        s.disc = n("Disc");
        s.billDisc = n("DiscRate");
        out.push_back(s);
    }
    return out;
}

}  // namespace documents

namespace documents {

// Only the existence of the row counts: an invalid value means that no row came back.
bool unknownTaxCode(platform::Connection& c, const QString& code) {
    if (code.trimmed().isEmpty()) return false;
    return !platform::scalar(c, QStringLiteral("SELECT 1 FROM TAX WHERE TaxCode = ?") + c.dialect().limit(1), {code}).isValid();
}

QString unknownTaxCodeMessage(const QString& code) {
    return QStringLiteral("The tax code %1 is not in the tax master: add it there before entering this item.").arg(code);
}

}  // namespace documents

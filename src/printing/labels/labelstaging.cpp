/*
 * Fills the LOCALSLD table of the temporary connection with one row per label, for a report or
 * label-design document to read. Purchase lines, batches and items are looked up on the main
 * connection, turned into an array of texts in the order of kColumns, and inserted as often as
 * labels are wanted. Both staging functions go through inTransaction, which first removes the rows
 * of the previous run, so the table holds one run at a time. The number returned counts labels and
 * leaves out blank and bill rows.
 */
#include "printing/labels/labelstaging.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/accvalues.h"
#include "core/amountwords.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/db.h"
#include "printing/values.h"

namespace printing::labels {

double labelsAcross() {
    auto& m = AccLib::gMasterConn;
    const auto rows = platform::select(m, QStringLiteral("SELECT BARC FROM PMETER") + m.dialect().limit(1));
    return labelsAcrossOf(!rows.empty(), rows.empty() ? QVariant() : rows.front().value(QStringLiteral("BARC")));
}

// No parameter row gives 0, which is distinct from a row whose value is not above zero: that gives
// 1. Fractions are rounded, with ties going to the even number in the default rounding mode, so
// 2.5 gives 2 and 3.5 gives 4.
double labelsAcrossOf(bool haveRow, const QVariant& barc) {
    if (!haveRow) return 0;
    const double v = AccLib::NullToNum(barc);
    return v > 0 ? std::nearbyint(v) : 1;
}

// Start "4" gives 3 blanks and an offset of 3: the blanks take Srno 1 to 3 and the first label 4.
// A start of 1 or less changes nothing, and "4.8" counts as 4.
LabelRun runFromStart(const QString& start) {
    const double n = std::floor(AccLib::ReadNumber(start));
    LabelRun r;
    if (n > 1) {
        r.blanks = int(n) - 1;
        r.srnoOffset = int(n) - 1;
    }
    return r;
}

namespace {

// The position in this list is a contract: the code below fills its array by number, such as 4 for
// ICode and 23 for Srno. Inserting or moving a name means renumbering each of those places.
const char* const kColumns[] = {"Billno", "Vdate",    "AcNo",        "AcName",      "ICode",  "Iname",   "BhNo",
                                "Qnty",   "Free",     "Rate",        "Total",       "MRP",    "SRate",   "PRate",
                                "LoTNo",  "Category", "Company",     "PRateinCode", "NRateinCode", "Colour", "SSize",
                                "MFG",    "EXP",      "Srno",        "STYLE",       "IEXTRA1", "IEXTRA2", "IEXTRA3",
                                "IEXTRA4", "IEXTRA5", "IEXTRA6",     "REMARK"};
constexpr int kColumnCount = int(std::size(kColumns));

// Every staged column holds text: an empty value is empty text, never Null (a null QString
// binds as Null), whether the column is left empty or its row is missing.
const QString kEmpty = QStringLiteral("");
QString nonNull(const QString& s) { return s.isNull() ? kEmpty : s; }

// The fields a label takes from a purchase line, a batch and an item (a wide table is not read
// whole for a few of its columns), upper case, as the staging names them.
using Fields = std::vector<const char*>;
// A Found row keeps a pointer to its list, so these lists must outlive the rows; at namespace
// scope they do.
const Fields kLineFields = {"BILLNO", "VDATE", "ACNO", "ACNAME", "ICODE", "INAME", "BHNO", "QNTY", "FREE",
                            "RATE", "TOTAL", "MRP", "COMPANY", "COLOUR", "SSIZE", "MFG", "EXP"};
const Fields kBatchFields = {"ICODE", "INAME", "BHNO", "PCODE", "MRP", "SRATE", "PRATE", "NRATE", "LOTNO",
                             "COMPANY", "COLOUR", "SSIZE", "MFG", "EXP", "STYLE"};
const Fields kProductFields = {"IGROUP", "COMPANY", "EXTRA1", "EXTRA2", "EXTRA3", "EXTRA4", "EXTRA5", "EXTRA6", "ITEMDISC"};

// A row read by a look-up: its fields in their list's order, or none (the row is missing).
class Found {
public:
    Found() = default;
    Found(const Fields* fields, std::vector<QVariant> values) : fields_(fields), values_(std::move(values)) {}
    bool isEmpty() const { return values_.empty(); }
    // `col` is one of the list's names.
    QVariant value(const char* col) const {
        // The comparison minds letter case, so callers must use the upper-case spelling of the
        // list. An unknown name or a missing row yields an invalid QVariant; with no values the
        // loop does not touch the null list pointer.
        for (std::size_t i = 0; i < values_.size(); ++i)
            if (std::strcmp((*fields_)[i], col) == 0) return values_[i];
        return {};
    }
private:
    const Fields* fields_ = nullptr;
    std::vector<QVariant> values_;
};

// SELECT the fields FROM `rest`, then the dialect's limit of one row where `first`.
QString selectOf(const platform::Dialect& d, const Fields& fields, const char* rest, bool first) {
    // `rest` carries the table, the conditions and the order, since the row limit is appended
    // after it.
    QStringList cols;
    for (const char* f : fields) cols << d.ident(QLatin1String(f));
    return QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), QLatin1String(rest)) +
           (first ? d.limit(1) : QString());
}

// The rows of a look-up, at most `limit` of them (0: all).
std::vector<Found> lookUp(platform::Connection& c, const Fields& fields, const QString& sql, platform::Params p,
                          std::size_t limit = 0) {
    platform::Query q(c, sql, std::move(p));
    q.exec();
    std::vector<Found> out;
    // The limit is tested before next(), so no row beyond it is fetched.
    while ((limit == 0 || out.size() < limit) && q.next()) {
        std::vector<QVariant> values;
        values.reserve(fields.size());
        // Values are taken by position, so the SELECT must name its columns in the order of
        // `fields`, as selectOf does.
        for (int i = 0; i < int(fields.size()); ++i) values.push_back(q.value(i));
        out.emplace_back(&fields, std::move(values));
    }
    q.finish();
    return out;
}

// The price is part of the search: the same batch number at another MRP is a different batch. If
// several rows match, the lowest ID is taken.
Found batchOf(platform::Connection& c, const QVariant& icode, const QVariant& bhno, const QVariant& mrp) {
    // The lambda depends on the dialect alone and the values are bound as parameters, so one text
    // serves each look-up.
    const QString& sql = c.dialect().keptStatement([](const platform::Dialect& d) {
        return selectOf(d, kBatchFields, "BATCH WHERE ICODE = ? AND BHNO = ? AND MRP = ? ORDER BY ID", true);
    });
    auto rows = lookUp(c, kBatchFields, sql, {icode, bhno, mrp}, 1);
    return rows.empty() ? Found() : std::move(rows.front());
}

Found productOf(platform::Connection& c, const QVariant& icode) {
    const QString& sql = c.dialect().keptStatement(
        [](const platform::Dialect& d) { return selectOf(d, kProductFields, "PRODUCT WHERE ICODE = ?", true); });
    auto rows = lookUp(c, kProductFields, sql, {icode}, 1);
    return rows.empty() ? Found() : std::move(rows.front());
}

// A missing row reads as empty text, and in number() as 0, so callers can fill columns without
// testing for the row first.
QString text(const Found& r, const char* col) {
    return r.isEmpty() ? kEmpty : nonNull(printing::PlainText(r.value(col)));
}
QString date(const Found& r, const char* col) {
    return r.isEmpty() ? kEmpty : nonNull(printing::DateText(r.value(col)));
}
double number(const Found& r, const char* col) {
    return r.isEmpty() ? 0 : printing::NumberOf(r.value(col));
}
QString plain(double v) { return AccLib::PlainNumber(v); }

// The staging statements of a run.
struct Writer {
    platform::Connection& c;
    explicit Writer(platform::Connection& conn) : c(conn) {}
    // Built once, on first use. The marks follow kColumns, so labels() must bind its values in
    // that same order.
    static const QString& labelInsert() {
        static const QString sql = [] {
            QStringList cols, marks;
            for (const char* col : kColumns) {
                cols << QString::fromLatin1(col);
                marks << QStringLiteral("?");
            }
            return QStringLiteral("INSERT INTO LOCALSLD (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }();
        return sql;
    }
    // Names two columns and leaves the others to the table's defaults, unlike a label row, which
    // binds empty text for them.
    void blank(const QString& billNo, const QString& srno) {
        platform::execute(c, QStringLiteral("INSERT INTO LOCALSLD (Billno, SRno) VALUES (?, ?)"), {nonNull(billNo), srno});
    }
    void blanks(const QString& billNo, int n) {
        for (int i = 1; i <= n; ++i) blank(billNo, QString::number(i));
    }
    // Inserts the same values again and again with a new Srno each time: count 2 and offset 3 give
    // 4 and 5. A count of 2.5 gives 2 rows, and one below 1 gives none. Numbering starts over with
    // each call, so the labels of each purchase line begin at offset + 1.
    int labels(std::array<QString, kColumnCount>& v, double count, int offset) {
        int n = 0;
        for (int k = 1; k <= count; ++k, ++n) {
            v[23] = QString::number(k + offset);
            platform::Params p;
            p.reserve(kColumnCount);
            for (int i = 0; i < kColumnCount; ++i) p.emplace_back(nonNull(v[size_t(i)]));
            platform::execute(c, labelInsert(), std::move(p));
        }
        return n;
    }
};

void productValues(std::array<QString, kColumnCount>& v, const Found& product, const QString& ownCompany) {
    v[15] = text(product, "IGROUP");
    // A company on the purchase line or batch wins over the item's own.
    v[16] = !ownCompany.isEmpty() ? ownCompany : text(product, "COMPANY");
    static const char* const extras[] = {"EXTRA1", "EXTRA2", "EXTRA3", "EXTRA4", "EXTRA5", "EXTRA6"};
    for (int i = 0; i < 6; ++i) v[size_t(25 + i)] = text(product, extras[i]);
    v[31] = text(product, "ITEMDISC");
}

// The columns a purchase's labels and an item's read alike: the lot and the style off the batch,
// the item's own fields, the price codes of the cost and of the batch's net rate, and the colour,
// size and dates off `detail` (the purchase line, or the batch).
void batchAndItemValues(std::array<QString, kColumnCount>& v, const Found& detail, const Found& batch, const Found& product,
                        const QString& ownCompany, double cost, const AccLib::PriceCodes& codes) {
    v[14] = text(batch, "LOTNO");
    productValues(v, product, ownCompany);
    // The cost is the purchase line's rate or the batch's purchase rate, as the caller decides; a
    // missing batch makes the net rate below 0.
    v[17] = AccLib::PriceCode(cost, codes);
    v[18] = AccLib::PriceCode(number(batch, "NRATE"), codes);
    v[19] = text(detail, "COLOUR");
    v[20] = text(detail, "SSIZE");
    v[21] = text(detail, "MFG");
    v[22] = text(detail, "EXP");
    v[24] = text(batch, "STYLE");
}

// Runs `fn` between the clearing of the table and the commit, so old and new rows change over
// together. If `fn` throws, the commit is not reached.
template <class Fn>
int inTransaction(const LabelRun& run, const QString& billNo, Fn&& fn) {
    auto& t = AccLib::gTempConn;
    const AccLib::PriceCodes codes = AccLib::ReadPriceCodes();
    platform::Transaction tx(t);
    platform::execute(t, QStringLiteral("DELETE FROM LOCALSLD"));
    Writer w(t);
    w.blanks(billNo, run.blanks);
    const int n = fn(w, codes);
    // Written after the labels and not counted in `n`, so a caller still sees 0 when no label was
    // staged.
    if (run.billRow) w.blank(billNo, QStringLiteral("1"));
    tx.commit();
    return n;
}

}  // namespace

}  // namespace printing::labels

namespace QelLib {

using namespace printing::labels;

// Reads all lines of the bill before the staging table is touched, then looks up a batch and an
// item for each.
int StagePurchaseLabels(const QString& billNo, const LabelRun& run) {
    auto& c = AccLib::gConn;
    const QString& linesSql = c.dialect().keptStatement([](const platform::Dialect& d) {
        return selectOf(d, kLineFields, "SLD WHERE Billno = ? AND Rec_Type = 'P' ORDER BY SRNO, ID", false);
    });
    const std::vector<Found> lines = lookUp(c, kLineFields, linesSql, {billNo});
    return inTransaction(run, billNo, [&](Writer& w, const AccLib::PriceCodes& codes) {
        int n = 0;
        for (const Found& l : lines) {
            const Found b = batchOf(c, l.value("ICODE"), l.value("BHNO"), number(l, "MRP"));
            const Found p = productOf(c, l.value("ICODE"));
            std::array<QString, kColumnCount> v;
            v[0] = text(l, "BILLNO");
            v[1] = date(l, "VDATE");
            v[2] = text(l, "ACNO");
            v[3] = text(l, "ACNAME");
            v[4] = text(l, "ICODE");
            v[5] = text(l, "INAME");
            v[6] = text(l, "BHNO");
            v[7] = text(l, "QNTY");
            v[8] = text(l, "FREE");
            v[9] = text(l, "RATE");
            v[10] = text(l, "TOTAL");
            // A line whose batch is missing still gets its labels, with prices of "0" and an empty
            // lot and style.
            v[11] = b.isEmpty() ? QStringLiteral("0") : text(b, "MRP");
            v[12] = b.isEmpty() ? QStringLiteral("0") : text(b, "SRATE");
            v[13] = text(l, "RATE");
            batchAndItemValues(v, l, b, p, text(l, "COMPANY"), number(l, "RATE"), codes);
            // Paid and free pieces each get a label, and they are added before the fraction is
            // dropped: 10 and 2 give 12, and 2.5 and 0.5 give 3.
            n += w.labels(v, number(l, "QNTY") + number(l, "FREE"), run.srnoOffset);
        }
        return n;
    });
}

// Stages one batch without a purchase behind it, so bill number, account name, quantity, free and
// total stay empty, and the date is today's.
int StageItemLabels(const QString& icode, const QString& bhno, double mrp, double count, const LabelRun& run) {
    auto& c = AccLib::gConn;
    const Found b = batchOf(c, icode, bhno, mrp);
    const Found p = b.isEmpty() ? Found() : productOf(c, icode);
    return inTransaction(run, QString(), [&](Writer& w, const AccLib::PriceCodes& codes) {
        // Returning here rather than before the transaction means that the previous run's rows are
        // cleared even when the batch is not found.
        if (b.isEmpty()) return 0;
        std::array<QString, kColumnCount> v;
        v[1] = AccLib::DisplayDate(QDate::currentDate());
        v[2] = text(b, "PCODE");
        v[4] = text(b, "ICODE");
        v[5] = text(b, "INAME");
        v[6] = text(b, "BHNO");
        v[9] = plain(number(b, "PRATE"));
        v[11] = printing::isNull(b.value("MRP")) ? QStringLiteral("0") : text(b, "MRP");
        v[12] = text(b, "SRATE");
        v[13] = text(b, "PRATE");
        // The batch serves as its own detail row, so colour, size and dates come from it too.
        batchAndItemValues(v, b, b, p, text(b, "COMPANY"), number(b, "PRATE"), codes);
        return w.labels(v, count, run.srnoOffset);
    });
}

}  // namespace QelLib

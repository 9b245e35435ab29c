/*
 * Builds, stores, recalls and prints a list of items to order from a supplier. Rows start from
 * PRODUCT stock levels or from stored ORD lines and keep their numbers as text cells, which
 * cellNumber turns back into values for calculating, saving and totalling. Saving filters the
 * rows, then hands a check and a write step to the document envelope, which supplies the number
 * written on each line. The value cells are stored and printed as they stand, so recalcValues has
 * to run after a quantity or rate changes and before either.
 */
#include "purchases/reorder.h"

#include <QSqlRecord>
#include <charconv>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "platform/rows.h"
#include "printing/bills/frame.h"
#include "purchases/totals.h"

namespace purchases {

namespace {

// The single source of the document kind, so that numbering, the stored-number lookup and the save
// all work on the same type and series.
const documents::Kind& reorderKind() { return documents::reorderList(); }

// A database null stays an empty cell instead of showing as zero.
QString cell(const QVariant& v) { return v.isNull() ? QString() : plainNumber(AccLib::NullToNum(v)); }

// A row counts only with a non-blank item code and a quantity above zero. A quantity cell of "5
// pcs" passes, as it reads as 5; an empty one reads as 0 and drops the row.
bool toSave(const ReorderRow& r) { return !r.icode.trimmed().isEmpty() && cellNumber(r.ordQty) > 0; }

}  // namespace

// Read by hand, not by a pattern: the save reads six cells of every row it writes.
double cellNumber(const QString& text) {
    // Takes the longest number at the front of the text and ignores what follows: "12.5kg" gives
    // 12.5, " -3" gives -3, and "abc" or an empty cell gives 0.
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i].isSpace()) ++i;
    const qsizetype start = i;
    // Compares with '0' to '9' directly, because QChar::isDigit also accepts digits of other
    // scripts, which the byte copy further down could not carry.
    auto ascii = [&](qsizetype k) { return k < n && text[k].unicode() >= '0' && text[k].unicode() <= '9'; };
    auto digits = [&] {
        const qsizetype from = i;
        while (ascii(i)) ++i;
        return i - from;
    };
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        fraction = digits();
        // Digits on one side of the point are enough: "5." reads as 5 and ".5" as 0.5, but a lone
        // "." is 0.
        if (whole == 0 && fraction == 0) return 0.0;
    } else if (whole == 0) {
        return 0.0;
    }
    // An exponent counts only with its digits.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        // Looks ahead with its own index, and i moves on only once a digit is found. "2e3" reads
        // as 2000, while "2e" and "2e+" stop before the letter and read as 2.
        qsizetype k = i + 1;
        if (k < n && (text[k] == QLatin1Char('+') || text[k] == QLatin1Char('-'))) ++k;
        if (ascii(k)) {
            i = k;
            digits();
        }
    }
    // A digit of another script straight after is no number this reads.
    if (i < n && text[i].isDigit()) return 0.0;
    // The span is ASCII: read it as the C library reads a number (a leading "+" it does not take).
    char buffer[64];
    qsizetype from = start;
    if (text[from] == QLatin1Char('+')) ++from;
    // A span longer than the buffer goes through Qt's parser instead, so the copy loop can never
    // write past the 64 bytes.
    if (i - from > qsizetype(sizeof buffer)) return QStringView(text).mid(start, i - start).toDouble();
    for (qsizetype k = from; k < i; ++k) buffer[k - from] = char(text[k].unicode());
    double v = 0;
    // from_chars ignores the locale, so the point is the decimal sign on every machine. A value
    // outside the range of double leaves v at 0.
    std::from_chars(buffer, buffer + (i - from), v);
    return v;
}

// Stricter than cellNumber: the whole trimmed text must be a number, so "12abc" fails here
// although cellNumber reads it as 12. An empty text fails too.
bool readsAsNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Overwrites each value cell with quantity times rate, so 3 at 12.5 gives 37.5. An empty or
// unreadable quantity or rate counts as 0.
void recalcValues(std::vector<ReorderRow>& rows) {
    for (ReorderRow& r : rows) r.value = plainNumber(cellNumber(r.ordQty) * cellNumber(r.rate));
}

std::vector<ReorderRow> loadStockLevels(platform::Connection& c, ReorderLevel level, const ReorderFilter& filter) {
    // The always-true condition lets each later restriction be appended with AND, whichever of
    // them apply.
    QString sql = QStringLiteral("SELECT ICode, IName, MinQty, MaxQty, CurQty, PRate FROM PRODUCT WHERE 1 = 1");
    platform::Params p;
    if (level == ReorderLevel::Min) sql += QStringLiteral(" AND CurQty < MinQty");
    if (level == ReorderLevel::Max) sql += QStringLiteral(" AND CurQty < MaxQty");
    // Placeholders are filled by position, so each value must be pushed in the same order as its
    // condition is added. An empty filter adds no condition.
    if (!filter.category.isEmpty()) {
        sql += QStringLiteral(" AND IGroup = ?");
        p.push_back(filter.category);
    }
    if (!filter.company.isEmpty()) {
        sql += QStringLiteral(" AND Company = ?");
        p.push_back(filter.company);
    }
    std::vector<ReorderRow> out;
    platform::Query q(c, sql + QStringLiteral(" ORDER BY ICode"), p);
    q.exec();
    // By position (each found once from its name), each number read once for its cell and for the
    // proposal.
    const auto [iCode, iName, minAt, maxAt, curAt, rateAt] =
        platform::columnPositions(q, "ICode", "IName", "MinQty", "MaxQty", "CurQty", "PRate");
    // Returns the number for arithmetic and fills the cell for display. A null returns 0 but
    // leaves the cell empty. When the query offers no direct number for the column, the value is
    // read through its QVariant instead.
    auto number = [&q](int i, QString& cell) {
        const std::optional<platform::Query::Number> n = q.number(i);
        if (n && std::holds_alternative<std::monostate>(*n)) return 0.0;
        const double v = n ? AccLib::NullToNumAt(q, i) : AccLib::NullToNum(q.value(i));
        if (n || !q.value(i).isNull()) cell = plainNumber(v);
        return v;
    };
    while (q.next()) {
        ReorderRow& r = out.emplace_back();
        r.icode = AccLib::NullToStrAt(q, iCode);
        r.iname = AccLib::NullToStrAt(q, iName);
        const double minQty = number(minAt, r.minQty), maxQty = number(maxAt, r.maxQty), cur = number(curAt, r.curQty);
        number(rateAt, r.rate);
        // The proposal fills stock up to the chosen level: minimum 10 with 4 in stock proposes 6,
        // and with -2 in stock 12. The query kept only rows below that level, so the difference is
        // positive. Any other level sets no quantity here.
        if (level == ReorderLevel::Min) r.ordQty = plainNumber(minQty - cur);
        if (level == ReorderLevel::Max) r.ordQty = plainNumber(maxQty - cur);
    }
    return out;
}

// When several accounts share the name, the lowest AcNo wins; nothing is returned when no account
// has it.
std::optional<QString> accountCodeOf(platform::Connection& c, const QString& name) {
    const std::vector<QSqlRecord> r =
        platform::select(c, QStringLiteral("SELECT AcNo FROM HEAD WHERE AcName = ? ORDER BY AcNo") + c.dialect().limit(1), {name});
    if (r.empty()) return std::nullopt;
    return AccLib::NullToStr(r.front().value(QStringLiteral("AcNo")));
}

QString nextReorderNumber(platform::Connection& c) { return reorderKind().nextNumber(c); }

StoredReorder readReorderList(platform::Connection& c, const QString& number) {
    StoredReorder out;
    const std::vector<QSqlRecord> rows = platform::select(
        c, QStringLiteral("SELECT AcNo, AcName, ICode, IName, MinQty, MaxQty, CurQty, OrdQty, Rate, Total FROM ORD WHERE OrdNo = ? ORDER BY id"),
        {number});
    const auto [acNo, acName, iCode, iName, minQty, maxQty, curQty, ordQty, rate, total] = platform::columnPositions(
        rows, "AcNo", "AcName", "ICode", "IName", "MinQty", "MaxQty", "CurQty", "OrdQty", "Rate", "Total");
    for (const QSqlRecord& r : rows) {
        // Every ORD line repeats the supplier, so the last line read decides it. A number without
        // lines returns no rows and sets no supplier.
        out.acNo = AccLib::NullToStr(r.value(acNo));
        out.acName = AccLib::NullToStr(r.value(acName));
        out.rows.push_back({AccLib::NullToStr(r.value(iCode)), AccLib::NullToStr(r.value(iName)), cell(r.value(minQty)),
                            cell(r.value(maxQty)), cell(r.value(curQty)), cell(r.value(ordQty)), cell(r.value(rate)),
                            cell(r.value(total))});
    }
    return out;
}

QString reorderRefusalMessage(ReorderRefusal r) {
    switch (r) {
    case ReorderRefusal::None:
    // These two have no fixed wording here; the save passes on the envelope's detail text in its
    // outcome.
    case ReorderRefusal::Failed: return {};
    case ReorderRefusal::NoSupplier: return QStringLiteral("Invalid Supplier Code !!");
    case ReorderRefusal::BadOrderDate:
    case ReorderRefusal::BadDeliveryDate: return QStringLiteral("Invalid Date !!");
    case ReorderRefusal::OrderGone: return QStringLiteral("This Order has been Deleted on another Counter !! Nothing Saved");
    case ReorderRefusal::NumbersExhausted: return QStringLiteral("Order numbers are exhausted");
    }
    return {};
}

ReorderSaveOutcome saveReorderList(platform::Connection& c, platform::Connection& master, ReorderList& list) {
    using documents::refusal;
    ReorderSaveOutcome out;
    QDate vdate, ddate;
    // Answers with the first failure, in the order supplier, order date, delivery date. It also
    // fills vdate and ddate, which the write step captures by reference, so it must run before
    // that step.
    const std::vector<documents::Check> checks = {[&]() -> std::optional<documents::Refusal> {
        if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM HEAD WHERE AcNo = ?"), {list.acNo}).toLongLong() == 0)
            return refusal(ReorderRefusal::NoSupplier);
        vdate = AccLib::ParseDate(list.vdate);
        if (!vdate.isValid()) return refusal(ReorderRefusal::BadOrderDate);
        ddate = AccLib::ParseDate(list.ddate);
        if (!ddate.isValid()) return refusal(ReorderRefusal::BadDeliveryDate);
        return std::nullopt;
    }};
    std::vector<ReorderRow> rows;
    for (const ReorderRow& r : list.rows)
        if (toSave(r)) rows.push_back(r);
    // A list saved again under its stored number replaces its lines.
    const bool stored =
        !list.shownNo.isEmpty() &&
        platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM DOCNUMBERS WHERE KIND = ? AND BILLNO = ?"),
                         {reorderKind().docType, list.shownNo})
                .toLongLong() > 0;
    if (rows.empty()) {
        // Nothing to store: the checks still answer; nothing is written and no number drawn.
        for (const documents::Check& check : checks)
            if (const auto r = check()) {
                out.refusal = ReorderRefusal(r->code);
                return out;
            }
        return out;
    }
    documents::Steps steps;
    // The lines carry the number from the envelope, not the one shown on the list. Supplier and
    // dates are repeated on every line, as ORD has no separate header here.
    steps.write = [&](documents::Writing& w) {
        static const QStringList columns = {"OrdNo", "Vdate", "Ddate",  "AcNo", "AcName", "ICode", "IName",
                                            "MinQty", "MaxQty", "CurQty", "OrdQty", "Rate", "Total"};
        const QVariant number = w.number, ordered = AccLib::DbDate(vdate), due = AccLib::DbDate(ddate), acNo = list.acNo,
                       acName = list.acName;
        std::vector<platform::Row> written;
        written.reserve(rows.size());
        for (const ReorderRow& r : rows)
            written.push_back(platform::Row::from(
                columns, {number, ordered, due, acNo, acName, r.icode, r.iname, cellNumber(r.minQty), cellNumber(r.maxQty),
                          cellNumber(r.curQty), cellNumber(r.ordQty), cellNumber(r.rate), cellNumber(r.value)}));
        platform::insertRows(c, QStringLiteral("ORD"), written);
    };
    const documents::Save save{.kind = reorderKind(), .c = c, .master = master, .token = list.saveToken,
                               .series = reorderKind().fixedSeries, .recalled = stored ? list.shownNo : QString(),
                               .dateText = list.vdate,
                               .refusals = {.gone = int(ReorderRefusal::OrderGone),
                                            .exhausted = int(ReorderRefusal::NumbersExhausted)}};
    const auto r = documents::reply(documents::saveParked(save, checks, steps), ReorderRefusal::None, ReorderRefusal::Failed);
    out.refusal = r.outcome;
    out.text = r.detail;
    out.number = r.number;
    // The rows are moved out only after the envelope has finished, because the write step refers
    // to them. The caller receives just the filtered rows, and only when they were stored.
    if (r.stored) out.saved = std::move(rows);
    return out;
}

void writeReorderFile(const ReorderPrint& p) {
    using printing::bills::L;
    using printing::bills::R;
    // A negative margin setting is taken as 0.
    const QString margin = QString(std::max(0, p.leftMargin), QLatin1Char(' '));
    const QString rule = margin + AccLib::StrRepeat(QStringLiteral("="), 77);
    printing::bills::DevFile dev;
    // The titles have no left margin: the blanks that centre them stand on both sides.
    dev.centred(p.companyName, {}, 77);
    dev.centred(p.address, {}, 77);
    dev.centred(QStringLiteral("Print Order"), {}, 77);
    dev.line();
    dev.line(rule);
    dev.line(margin + L(QStringLiteral("Order No :") + p.number, 35) + L(QStringLiteral("Order Date :") + p.vdate, 25));
    dev.line(margin + L(QStringLiteral("Party    :") + p.party, 35) + L(QStringLiteral("Delivery Date:") + p.ddate, 25));
    dev.line(rule);
    dev.line(margin + L(QStringLiteral("Code"), 10) + L(QStringLiteral("Name"), 28) + R(QStringLiteral("Ord Qty"), 12) +
             R(QStringLiteral("Rate"), 12) + R(QStringLiteral("Total"), 12));
    dev.line(rule);
    double total = 0;
    for (const ReorderRow& r : p.rows) {
        dev.line(margin + L(r.icode, 10) + L(r.iname, 28) + R(r.ordQty, 12) + R(r.rate, 12) + R(r.value, 12));
        // Sums the value cells as printed rather than multiplying quantity by rate again, so the
        // total agrees with the column above it.
        total += cellNumber(r.value);
    }
    dev.line(rule);
    // The 62 blanks equal the widths of the columns before Total (10 + 28 + 12 + 12), which puts
    // the sum right under that column.
    dev.line(margin + QString(62, QLatin1Char(' ')) + R(AccLib::FormatNumber(total, QStringLiteral("#0.00")), 12));
    dev.line(rule);
    dev.commit();
}

}  // namespace purchases

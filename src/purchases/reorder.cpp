#include "purchases/reorder.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "platform/rows.h"
#include "printing/bills/frame.h"
#include "purchases/totals.h"

namespace purchases {

namespace {

const documents::Kind& kind() { return documents::reorderList(); }

QString cell(const QVariant& v) { return v.isNull() ? QString() : plainNumber(AccLib::NullToNum(v)); }

const QRegularExpression& leadingNumber() {
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    return re;
}

bool toSave(const ReorderRow& r) { return !r.icode.trimmed().isEmpty() && cellNumber(r.ordQty) > 0; }

}  // namespace

double cellNumber(const QString& text) {
    const QRegularExpressionMatch m = leadingNumber().match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

bool readsAsNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

void recalcValues(std::vector<ReorderRow>& rows) {
    for (ReorderRow& r : rows) r.value = plainNumber(cellNumber(r.ordQty) * cellNumber(r.rate));
}

std::vector<ReorderRow> loadStockLevels(platform::Connection& c, ReorderLevel level, const ReorderFilter& filter) {
    QString sql = QStringLiteral("SELECT ICode, IName, MinQty, MaxQty, CurQty, PRate FROM PRODUCT WHERE 1 = 1");
    platform::Params p;
    if (level == ReorderLevel::Min) sql += QStringLiteral(" AND CurQty < MinQty");
    if (level == ReorderLevel::Max) sql += QStringLiteral(" AND CurQty < MaxQty");
    if (!filter.category.isEmpty()) {
        sql += QStringLiteral(" AND IGroup = ?");
        p.push_back(filter.category);
    }
    if (!filter.company.isEmpty()) {
        sql += QStringLiteral(" AND Company = ?");
        p.push_back(filter.company);
    }
    std::vector<ReorderRow> out;
    for (const QSqlRecord& q : platform::select(c, sql + QStringLiteral(" ORDER BY ICode"), p)) {
        ReorderRow r{AccLib::NullToStr(q.value(0)), AccLib::NullToStr(q.value(1)), cell(q.value(2)), cell(q.value(3)),
                     cell(q.value(4)), {}, cell(q.value(5)), {}};
        const double cur = AccLib::NullToNum(q.value(4));
        if (level == ReorderLevel::Min) r.ordQty = plainNumber(AccLib::NullToNum(q.value(2)) - cur);
        if (level == ReorderLevel::Max) r.ordQty = plainNumber(AccLib::NullToNum(q.value(3)) - cur);
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<QString> accountCodeOf(platform::Connection& c, const QString& name) {
    const std::vector<QSqlRecord> r =
        platform::select(c, QStringLiteral("SELECT AcNo FROM HEAD WHERE AcName = ? ORDER BY AcNo") + c.dialect().limit(1), {name});
    if (r.empty()) return std::nullopt;
    return AccLib::NullToStr(r.front().value(0));
}

QString nextReorderNumber(platform::Connection& c) { return kind().nextNumber(c); }

StoredReorder readReorderList(platform::Connection& c, const QString& number) {
    StoredReorder out;
    for (const QSqlRecord& r :
         platform::select(c,
                          QStringLiteral("SELECT AcNo, AcName, ICode, IName, MinQty, MaxQty, CurQty, OrdQty, Rate, Total FROM ORD "
                                         "WHERE OrdNo = ? ORDER BY id"),
                          {number})) {
        out.acNo = AccLib::NullToStr(r.value(0));
        out.acName = AccLib::NullToStr(r.value(1));
        out.rows.push_back({AccLib::NullToStr(r.value(2)), AccLib::NullToStr(r.value(3)), cell(r.value(4)), cell(r.value(5)),
                            cell(r.value(6)), cell(r.value(7)), cell(r.value(8)), cell(r.value(9))});
    }
    return out;
}

QString reorderRefusalMessage(ReorderRefusal r) {
    switch (r) {
    case ReorderRefusal::None:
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
                         {kind().docType, list.shownNo})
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
    steps.write = [&](documents::Writing& w) {
        std::vector<platform::Row> written;
        written.reserve(rows.size());
        for (const ReorderRow& r : rows)
            written.push_back(platform::Row{{"OrdNo", w.number},
                                            {"Vdate", AccLib::DbDate(vdate)},
                                            {"Ddate", AccLib::DbDate(ddate)},
                                            {"AcNo", list.acNo},
                                            {"AcName", list.acName},
                                            {"ICode", r.icode},
                                            {"IName", r.iname},
                                            {"MinQty", cellNumber(r.minQty)},
                                            {"MaxQty", cellNumber(r.maxQty)},
                                            {"CurQty", cellNumber(r.curQty)},
                                            {"OrdQty", cellNumber(r.ordQty)},
                                            {"Rate", cellNumber(r.rate)},
                                            {"Total", cellNumber(r.value)}});
        platform::insertRows(c, QStringLiteral("ORD"), written);
    };
    const documents::Answer a = documents::saveParked(
        {kind(), c, master, list.saveToken, {}, kind().fixedSeries, stored ? list.shownNo : QString(), list.vdate,
         {int(ReorderRefusal::OrderGone), int(ReorderRefusal::NumbersExhausted), -1, -1}},
        checks, steps);
    if (!a.stored()) {
        out.refusal = a.outcome(ReorderRefusal::None, ReorderRefusal::Failed);
        out.text = a.text();
        return out;
    }
    out.number = a.number;
    out.saved = std::move(rows);
    return out;
}

void writeReorderFile(const ReorderPrint& p) {
    using printing::bills::L;
    using printing::bills::R;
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
        total += cellNumber(r.value);
    }
    dev.line(rule);
    dev.line(margin + QString(62, QLatin1Char(' ')) + R(AccLib::FormatNumber(total, QStringLiteral("#0.00")), 12));
    dev.line(rule);
    dev.commit();
}

}  // namespace purchases

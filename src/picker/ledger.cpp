#include "picker/ledger.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/printfile.h"
#include "documents/linekinds.h"
#include "picker/documents.h"
#include "platform/literals.h"
#include "platform/rows.h"
#include "reports/kit/layouts.h"

using platform::Connection;
using platform::Params;

namespace picker {

namespace {

using platform::literals::s;

// The line kinds the ledger shows: those that move stock and carry a type text
// (documents/linekinds.h), each in the direction the batch stock counts it (an adjustment
// inward, by its own sign). Null for a kind it does not show (compared exactly: "s" is no sale).
struct LineType {
    QString text;
    bool inward;
};
// By letter, made once for a ledger.
class LineTypes {
public:
    LineTypes() {
        for (const documents::LineKind& k : documents::lineKindTable())
            if (k.movesStock() && *k.ledgerType)
                shown_.push_back({QLatin1Char(k.letter), {QString::fromLatin1(k.ledgerType), k.stock == documents::StockDirection::In}});
    }
    const LineType* of(const QString& type) const {
        if (type.size() != 1) return nullptr;
        for (const auto& [letter, t] : shown_)
            if (type.front() == letter) return &t;
        return nullptr;
    }

private:
    std::vector<std::pair<QChar, LineType>> shown_;
};

QString figure(double v) { return AccLib::PlainNumber(v); }

// The "dd-MMM-yyyy" text of each stored date, worked out once for a run of lines of one date (a
// ledger holds thousands of lines on a few hundred days).
class DateTexts {
public:
    const QString& of(const QVariant& v) {
        const int type = v.typeId();
        if (type == QMetaType::QString) {
            const auto* raw = static_cast<const QString*>(v.constData());
            if (kind_ == type && raw->isNull() == lastText_.isNull() && *raw == lastText_) return text_;
            lastText_ = *raw;
        } else if (type == QMetaType::QDate) {
            const auto* day = static_cast<const QDate*>(v.constData());
            if (kind_ == type && *day == lastDay_) return text_;
            lastDay_ = *day;
        }
        kind_ = type;
        const auto day = readDate(v);
        text_ = day ? QLocale::c().toString(*day, QStringLiteral("dd-MMM-yyyy")) : QString();
        return text_;
    }
private:
    int kind_ = QMetaType::UnknownType;
    QString lastText_;
    QDate lastDay_;
    QString text_;
};

}  // namespace

const std::vector<LedgerColumn>& ledgerColumns() {
    static const std::vector<LedgerColumn> cols = {
        {QString(), 1, false},         {s("Entry/BillNo"), 1500, false}, {s("VDate"), 1200, true},
        {s("Type"), 1600, true},       {s("Party/Customer"), 4000, false}, {s("In Qty"), 1300, true},
        {s("Out Qty"), 1300, true},    {s("Closing Qty"), 1300, true},  {s("Batch"), 1300, true},
        {s("LotNo"), 1300, true},      {s("Style"), 1300, false},       {s("Colour"), 1300, false},
        {s("Size"), 1300, false},      {s("Company"), 1300, false},     {QString(), -1, false},
    };
    return cols;
}

ProductLedger LoadItemWiseStock(Connection& c, const QString& code, const QString& batch, const QString& filter,
                                const QDate& onOrBefore) {
    c.ensureOpen();
    const platform::Dialect& d = c.dialect();
    QString batchWhere = s("b.ICode = ?");
    Params bp{code};
    if (!batch.isEmpty()) {
        batchWhere += s(" AND b.Bhno = ?");
        bp.push_back(batch);
    }
    if (!filter.isEmpty()) {
        QStringList ors;
        for (const char* col : {"b.Style", "b.Colour", "b.SSize", "b.Company"}) {
            const platform::Condition m = d.startsWithText(s(col), filter);
            ors << m.sql;
            bp.insert(bp.end(), m.params.begin(), m.params.end());
        }
        batchWhere += s(" AND (") + ors.join(s(" OR ")) + QLatin1Char(')');
    }
    ProductLedger out;
    const QVariant open = platform::scalar(c, s("SELECT SUM(b.OpQty) FROM BATCH b WHERE ") + batchWhere, bp);
    out.opening = open.isNull() ? 0.0 : open.toDouble();
    out.openingText = figure(out.opening);

    QString where = s("s.ICode = ?");
    Params lp{code};
    if (!batch.isEmpty()) {
        where += s(" AND s.BhNo = ?");
        lp.push_back(batch);
    }
    if (onOrBefore.isValid()) {
        // As on a date: the lines dated on or before it; an undated line counts in the current
        // stock only.
        where += s(" AND s.VDate < ?");
        lp.push_back(QVariant(onOrBefore.addDays(1)));
    }
    if (!filter.isEmpty()) {
        // Only lines of a batch the filter admits (a line without a batch row never matches).
        where += s(" AND EXISTS (SELECT 1 FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo AND ") + batchWhere +
                 QLatin1Char(')');
        lp.insert(lp.end(), bp.begin(), bp.end());
    }
    const QString sql =
        s("SELECT s.BillNo, s.VDate, s.Rec_Type, s.AcName, s.Qnty, s.Free, s.BhNo, s.LotNo, "
          "(SELECT b.Style FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo") + d.limit(1) + s(") AS Style, "
          "(SELECT b.Colour FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo") + d.limit(1) + s(") AS Colour, "
          "(SELECT b.SSize FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo") + d.limit(1) + s(") AS SSize, "
          "(SELECT b.Company FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo") + d.limit(1) + s(") AS Company, "
          "s.SRNO, s.ID FROM SLD s WHERE ") + where +
        s(" ORDER BY CASE WHEN s.VDate IS NULL THEN 0 ELSE 1 END, s.VDate, s.ID");
    platform::Query q(c, sql, lp);
    q.exec();
    double closing = out.opening, totalIn = 0, totalOut = 0;
    DateTexts dates;
    // The lines of one day, read in the order they were entered: the documents keep that order
    // (the purchase that brought the goods before the pack that used them), a document's lines
    // come in line order whatever order they were stored in, lines without a number last.
    struct DayLine {
        QStringList row;
        double qty = 0;
        bool inward = false;
        int document = 0;  // the document's place among the day's documents
        bool numbered = false;
        double srNo = 0;
        qint64 id = 0;
    };
    std::vector<DayLine> day;
    QHash<QString, int> documents;
    auto flush = [&] {
        std::stable_sort(day.begin(), day.end(), [](const DayLine& a, const DayLine& b) {
            if (a.document != b.document) return a.document < b.document;
            if (a.numbered != b.numbered) return a.numbered;
            if (a.srNo != b.srNo) return a.srNo < b.srNo;
            return a.id < b.id;
        });
        for (DayLine& l : day) {
            if (l.inward) {
                closing += l.qty;
                totalIn += l.qty;
            } else {
                closing -= l.qty;
                totalOut += l.qty;
            }
            l.row[7] = figure(closing);
            out.rows.push_back(std::move(l.row));
        }
        day.clear();
        documents.clear();
    };
    QVariant date;
    bool first = true;
    // The kind, party and batch texts repeat from line to line: equal texts share one copy.
    platform::TextPool pools[7];
    const auto [billNo, vDate, recType, acName, qnty, free, bhNo, lotNo, style, colour, sSize, company, srNo, id] =
        platform::columnPositions(q, "BillNo", "VDate", "Rec_Type", "AcName", "Qnty", "Free", "BhNo", "LotNo", "Style", "Colour", "SSize",
                                  "Company", "SRNO", "ID");
    const int batchParts[] = {style, colour, sSize, company};  // the list's columns 10 to 13
    const LineTypes lineTypes;
    while (q.next()) {
        const LineType* t = lineTypes.of(AccLib::NullToStrAt(q, recType, pools[0]));
        if (!t) continue;
        const QVariant vdate = q.value(vDate);
        if (first || vdate.isNull() != date.isNull() || vdate != date) flush();
        first = false;
        date = vdate;
        DayLine l;
        l.qty = AccLib::NullToNumAt(q, qnty) + AccLib::NullToNumAt(q, free);
        l.inward = t->inward;
        l.row = QStringList(kLedgerColumns, QString());
        l.row[1] = AccLib::NullToStrAt(q, billNo);
        l.row[2] = dates.of(vdate);
        l.row[3] = t->text;
        l.row[4] = AccLib::NullToStrAt(q, acName, pools[1]);
        l.row[t->inward ? 5 : 6] = figure(l.qty);
        l.row[8] = AccLib::NullToStrAt(q, bhNo, pools[2]);
        l.row[9] = AccLib::NullToStrAt(q, lotNo);
        for (int i = 2; i < 6; ++i) l.row[8 + i] = AccLib::NullToStrAt(q, batchParts[i - 2], pools[i + 1]);
        const QString document = l.row[1] + QChar(0) + q.value(recType).toString();
        auto known = documents.constFind(document);
        if (known == documents.constEnd()) known = documents.insert(document, int(documents.size()));
        l.document = *known;
        l.numbered = !q.value(srNo).isNull();
        l.srNo = AccLib::NullToNum(q.value(srNo));
        l.id = q.value(id).toLongLong();
        day.push_back(std::move(l));
    }
    flush();
    out.total = QStringList(kLedgerColumns, QString());
    out.total[4] = s("Total :");
    out.total[5] = AccLib::FixedNumber(totalIn, 0);
    out.total[6] = AccLib::FixedNumber(totalOut, 0);
    out.total[7] = AccLib::FixedNumber(out.opening + totalIn - totalOut, 0);
    return out;
}

std::optional<QString> productCodeFor(Connection& c, const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    c.ensureOpen();
    for (const char* column : {"IName", "ICode", "LotNo"}) {
        const QVariant code = platform::scalar(
            c, QStringLiteral("SELECT ICode FROM PRODUCT WHERE %1 = ? AND ICode IS NOT NULL ORDER BY IName, ICode").arg(s(column)) +
                   c.dialect().limit(1),
            {text});
        if (code.isValid() && !code.isNull()) return code.toString();
    }
    return std::nullopt;
}

void LoadLedger(const std::vector<QStringList>& grid, const QString& companyName, const QString& address,
                const QString& caption, int& margin) {
    reports::TextHead head;
    head.company = companyName;
    head.address = address;
    reports::writeTextReport(reports::ledgerLayout(caption, true), grid, margin, head);
}

}  // namespace picker

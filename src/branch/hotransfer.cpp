#include "branch/hotransfer.h"

#include <QSet>
#include <algorithm>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"

namespace branch {

namespace {

// A text bound as a value: never Null, so that an empty box or branch code matches empty text.
QString asText(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

// The barcode as the engines compare it: letter case ignored, everything else kept.
QString lotKey(const QString& lot) { return lot.toCaseFolded(); }

// "#0.00"; a missing value leaves the cell empty.
QString twoDecimals(const platform::Query& q, int i) {
    if (q.value(i).isNull()) return {};
    return AccLib::FixedNumber(AccLib::NullToNumAt(q, i), 2);
}

// The listing's columns, in the order of the list (LOTNO .. ID), then the line's kind.
const QString kListing = QStringLiteral(
    "SELECT Lotno, ICODE, IName, BHNO, Style, Colour, SSize, Company, FIT, MRP, Qnty, Rate, Total, UNIT, Tax, Exp, "
    "Mfg, srno, ID, Rec_Type FROM SLD WHERE BILLNO = ? AND GODOWN = ? ORDER BY ID");

// Every mark of one document in one statement: the lines the branch recorded taking over, and
// the barcodes of the lines older imports wrote.
const QString kMarks = QStringLiteral(
    "SELECT HOLINEID, NULL FROM HOIMPORT WHERE HOBILLNO = ? "
    "UNION ALL SELECT NULL, LotNo FROM SLD WHERE SBILLNO = ? AND Rec_Type = 'X' AND GODOWN = 'MAIN'");

}  // namespace

int HoDocument::markedCount() const {
    int m = 0;
    for (bool b : marked) m += b ? 1 : 0;
    return m;
}

int HoDocument::firstLineOf(const QString& text) const { return firstByLot.value(lotKey(text), -1); }

const QStringList& documentHeadings() {
    static const QStringList h = {"LOTNO", "CODE", "Name", "Batch", "Style", "Colour", "Size", "Company", "Fit", "MRP",
                                  "Qty", "Rate", "Total", "Unit", "Tax", "Exp.", "Mfg.", "Srno", "ID"};
    return h;
}

const QStringList& verificationHeadings() {
    static const QStringList h = QStringList{QString()} + documentHeadings();
    return h;
}

QString readBranchId(platform::Connection& master) {
    master.ensureOpen();
    platform::Query q(master, QStringLiteral("SELECT BranchID FROM MCOMP"));
    q.exec();
    return q.next() ? AccLib::NullToStr(q.value(0)) : QString();
}

HoDocument loadHoDocument(platform::Connection& ho, platform::Connection& branch, const QString& billNo,
                          const QString& branchId) {
    HoDocument doc;
    doc.billNo = billNo;
    doc.branchId = branchId;
    {
        platform::Transaction read(ho, platform::Transaction::Mode::Read);
        platform::Query q(ho, kListing, {asText(billNo), asText(branchId)});
        q.exec();
        while (q.next()) {
            HoLine l;
            for (int i = 0; i < 19; ++i) {
                switch (i) {
                case 10: l.cells << AccLib::PlainNumber(AccLib::NullToNumAt(q, i)); break;
                case 11:
                case 12: l.cells << twoDecimals(q, i); break;
                default: l.cells << AccLib::NullToStrAt(q, i);
                }
            }
            l.lotNo = l.cells[0];
            l.icode = l.cells[1];
            l.iname = l.cells[2];
            l.bhno = l.cells[3];
            l.qnty = AccLib::NullToNumAt(q, 10);
            l.id = q.value(18).toLongLong();
            l.recType = AccLib::NullToStrAt(q, 19);
            doc.lines.push_back(std::move(l));
        }
        q.finish();
        read.commit();
    }
    // From the last line to the first, so that each barcode keeps its first line.
    for (int i = int(doc.lines.size()) - 1; i >= 0; --i) doc.firstByLot.insert(lotKey(doc.lines[size_t(i)].lotNo), i);
    doc.marked.assign(doc.lines.size(), false);
    if (doc.lines.empty()) return doc;

    QSet<qint64> taken;
    QSet<QString> oldLots;
    platform::Query m(branch, kMarks, {asText(billNo), asText(billNo)});
    m.exec();
    while (m.next()) {
        if (!m.value(0).isNull()) taken.insert(m.value(0).toLongLong());
        else oldLots.insert(lotKey(AccLib::NullToStr(m.value(1))));
    }
    for (std::size_t i = 0; i < doc.lines.size(); ++i)
        doc.marked[i] = taken.contains(doc.lines[i].id) || oldLots.contains(lotKey(doc.lines[i].lotNo));
    return doc;
}

Listing listingOf(const HoDocument& doc) {
    if (doc.lines.empty()) return Listing::Unknown;
    const int m = doc.markedCount();
    if (m == int(doc.lines.size())) return Listing::AllImported;
    return m > 0 ? Listing::SomeImported : Listing::Offered;
}

// ---- The scan count ----------------------------------------------------------------------------

double documentTotal(const HoDocument& doc) {
    double t = 0;
    for (const HoLine& l : doc.lines) t += l.qnty;
    return t;
}

namespace {

// The totals check: the colours of the rows, the labels' colours and the refusal state.
void checkTotals(Verification& v, const HoDocument& doc, ScanChange& change) {
    // Each row against the document's lines of its barcode, in list order: the last line that
    // says equal or more decides, a smaller count leaves the colour as it was.
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const auto it = v.rowOf.constFind(doc.lines[i].lotNo);
        if (it == v.rowOf.constEnd()) continue;
        for (int r : *it) {
            CountedRow& row = v.rows[size_t(r)];
            CountColour c = row.colour;
            if (row.counted == doc.lines[i].qnty) c = CountColour::Equal;
            else if (row.counted > doc.lines[i].qnty) c = CountColour::More;
            if (c != row.colour) {
                row.colour = c;
                if (std::find(change.recoloured.begin(), change.recoloured.end(), r) == change.recoloured.end())
                    change.recoloured.push_back(r);
            }
        }
    }
    const double total = documentTotal(doc);
    if (v.rows.size() == doc.lines.size()) v.recordsGreen = true;
    v.cancel = v.countedTotal + 1 > total;
    if (v.countedTotal == total) v.qtyGreen = true;
}

}  // namespace

ScanChange scanBarcode(Verification& v, const HoDocument& doc, const QString& text) {
    ScanChange change;
    if (text.isEmpty()) return change;
    const auto counted = v.rowOf.constFind(text.trimmed());
    if (counted != v.rowOf.constEnd()) {
        checkTotals(v, doc, change);
        if (v.cancel) {
            change.kind = ScanChange::Kind::Refused;
            return change;
        }
        const int at = counted->front();
        CountedRow& row = v.rows[size_t(at)];
        row.counted = AccLib::ReadNumber(row.cells[10]) + 1;
        row.cells[10] = AccLib::PlainNumber(row.counted);
        row.cells[12] = AccLib::FixedNumber(row.counted * AccLib::ReadNumber(row.cells[11]), 2);
        v.countedTotal += 1;
        change.kind = ScanChange::Kind::Counted;
        change.row = at;
        checkTotals(v, doc, change);
        return change;
    }
    const int line = doc.firstLineOf(text);
    if (line < 0) {
        change.kind = ScanChange::Kind::NotListed;
        checkTotals(v, doc, change);
        return change;
    }
    CountedRow row;
    row.cells = doc.lines[size_t(line)].cells;
    row.cells[10] = QStringLiteral("1");
    row.counted = 1;
    row.key = row.cells[0].trimmed();
    v.countedTotal += 1;
    change.kind = ScanChange::Kind::Added;
    change.row = int(v.rows.size());
    v.rowOf[row.key].push_back(change.row);
    v.rows.push_back(std::move(row));
    checkTotals(v, doc, change);
    return change;
}

QString recordsLabel(const Verification& v, const HoDocument& doc) {
    return QStringLiteral("Varify Records :%1 = %2").arg(doc.lines.size()).arg(v.rows.size());
}

QString qtyLabel(const Verification& v, const HoDocument& doc) {
    return QStringLiteral("Varify Qty :%1 = %2").arg(AccLib::PlainNumber(documentTotal(doc)), AccLib::PlainNumber(v.countedTotal));
}

}  // namespace branch

#include "branch/hotransfer.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <optional>
#include <variant>
#include <QSqlRecord>

#include "branch/transfers.h"
#include "core/accvalues.h"
#include "core/listwriters.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "platform/literals.h"
#include "platform/rows.h"

namespace branch {

namespace {

// A text bound as a value: never Null, so that an empty box or branch code matches empty text.
using platform::literals::asText;

// The barcode as the engines compare it: letter case ignored, everything else kept.
QString lotKey(const QString& lot) { return lot.toCaseFolded(); }

// The listing's columns, in the order of the list (LOTNO .. ID), then the line's kind.
const QString kListing = QStringLiteral(
    "SELECT Lotno, ICODE, IName, BHNO, Style, Colour, SSize, Company, FIT, MRP, Qnty, Rate, Total, UNIT, Tax, Exp, "
    "Mfg, srno, ID, Rec_Type FROM SLD WHERE BILLNO = ? AND GODOWN = ? ORDER BY ID");

// Every mark of one document in one statement: the lines the branch recorded taking over, and
// the barcodes of the lines older imports wrote.
const QString kMarks = QStringLiteral(
    "SELECT HOLINEID, NULL AS LotNo FROM HOIMPORT WHERE HOBILLNO = ? "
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
    return q.next() ? AccLib::NullToStr(q.value(QStringLiteral("BranchID"))) : QString();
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
        // The list's cells as fetched, each written when shown; a line's own parts read as texts.
        platform::ListRows& rows = doc.rows = platform::ListRows(HoDocument::kListColumns);
        thread_local const auto writers = [] {
            const auto plain = [](double v) { return AccLib::PlainNumber(v); };
            const auto fixed2 = [](double v) { return AccLib::FixedNumber(v, 2); };
            return platform::ListRows::writers({{9, AccLib::ListNumber(plain)},  // MRP, srno and ID
                                                {17, AccLib::ListNumber(plain)},
                                                {18, AccLib::ListNumber(plain)},
                                                {10, AccLib::ListNumber(plain, true)},
                                                {11, AccLib::ListNumber(fixed2)},
                                                {12, AccLib::ListNumber(fixed2)}});
        }();
        rows.setWriters(writers);
        // The texts that lines repeat (an item's name, its kind) share one copy.
        platform::TextPool names, kinds;
        const auto [lotNo, icode, iname, bhno, qnty, id, recType] =
            platform::columnPositions(q, "Lotno", "ICODE", "IName", "BHNO", "Qnty", "ID", "Rec_Type");
        while (q.next()) {
            for (int i = 0; i < 19; ++i) rows.add(q, i);
            rows.addNull();
            HoLine& l = doc.lines.emplace_back();
            l.lotNo = AccLib::NullToStrAt(q, lotNo);
            l.icode = AccLib::NullToStrAt(q, icode, names);
            l.iname = AccLib::NullToStrAt(q, iname, names);
            l.bhno = AccLib::NullToStrAt(q, bhno);
            l.qnty = AccLib::NullToNumAt(q, qnty);
            l.id = qint64(AccLib::NullToNumAt(q, id));
            l.recType = AccLib::NullToStrAt(q, recType, kinds);
        }
        q.finish();
        read.commit();
    }
    // Each barcode as the engines compare it, once a line; from the last line to the first, so
    // that each barcode keeps its first line.
    std::vector<QString> keys(doc.lines.size());
    doc.firstByLot.reserve(qsizetype(doc.lines.size()));
    for (int i = int(doc.lines.size()) - 1; i >= 0; --i) {
        keys[size_t(i)] = lotKey(doc.lines[size_t(i)].lotNo);
        doc.firstByLot.insert(keys[size_t(i)], i);
    }
    doc.marked.assign(doc.lines.size(), false);
    if (doc.lines.empty()) return doc;

    QSet<qint64> taken;
    QSet<QString> oldLots;
    platform::Query m(branch, kMarks, {asText(billNo), asText(billNo)});
    m.exec();
    const auto [holineId, lotNo] = platform::columnPositions(m, "HOLINEID", "LotNo");
    while (m.next()) {
        const QVariant id = m.value(holineId);
        if (!id.isNull()) taken.insert(id.toLongLong());
        else oldLots.insert(lotKey(AccLib::NullToStrAt(m, lotNo)));
    }
    for (std::size_t i = 0; i < doc.lines.size(); ++i)
        doc.marked[i] = taken.contains(doc.lines[i].id) || (!oldLots.isEmpty() && oldLots.contains(keys[i]));
    return doc;
}

QStringList HoDocument::cellsOf(int line) const { return rows.texts(line).mid(0, 19); }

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
    row.cells = doc.cellsOf(line);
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

// ---- The import ----------------------------------------------------------------------------------

namespace {

using Result = ImportOutcome::Result;

// A "Y" line of the document as the head office holds it, at its place in the list.
struct SentLine {
    qint64 id = 0;
    int position = 0;
    QVariant vdate;
    QString billNo, icode, iname, tax, bhno, lot, size, colour, exp, mfg, style, company, fit, unit;
    double qnty = 0, rate = 0, total = 0, mrp = 0, netPRate = 0, netPAmt = 0, netSRate = 0, netSAmt = 0;
};

// A batch: the head office's that a lot names there, or the branch's that it names here.
struct LotBatch {
    QString icode, bhno, iname, lot, stax, pcode, billNo, size, colour, exp, mfg, style, company, fit;
    double mrp = 0, srate = 0, prate = 0, nrate = 0;
};
using LotBatches = QHash<QString, LotBatch>;  // by the lot as the engines compare it

QString text(const platform::ResultRow& r, int i) {
    const QString t = AccLib::NullToStr(r.value(i));
    return t.isNull() ? QStringLiteral("") : t;
}
double number(const platform::ResultRow& r, int i) { return AccLib::NullToNum(r.value(i)); }
// Where the named columns stand in the rows selectValues gave (none to find where there are none).
template <typename... Names>
std::array<int, sizeof...(Names)> positionsIn(const std::vector<platform::ResultRow>& rows, const Names&... names) {
    if (rows.empty()) return {(void(names), -1)...};
    return platform::columnPositions(rows.front().record(), names...);
}

// The first batch (by its identity) of each lot, read a piece of lots at a time.
LotBatches batchesOfLots(platform::Connection& c, const QStringList& lots) {
    LotBatches out;
    constexpr qsizetype kPiece = 400;
    for (qsizetype from = 0; from < lots.size(); from += kPiece) {
        const QStringList piece = lots.mid(from, kPiece);
        platform::Params p(piece.begin(), piece.end());
        const QString sql = QStringLiteral(
                                "SELECT ICode, Bhno, IName, LotNo, STax, PCode, BillNo, SSize, Colour, EXP, MFG, STYLE, COMPANY, FIT, "
                                "Mrp, SRate, PRate, NRate FROM BATCH WHERE LotNo IN (%1) ORDER BY ID")
                                .arg(QStringList(piece.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        const std::vector<platform::ResultRow> rows = platform::selectValues(c, sql, p);
        const auto [icode, bhno, iname, lotNo, stax, pcode, billNo, size, colour, exp, mfg, style, company, fit, mrp, srate, prate,
                    nrate] = positionsIn(rows, "ICode", "Bhno", "IName", "LotNo", "STax", "PCode", "BillNo", "SSize", "Colour", "EXP",
                                         "MFG", "STYLE", "COMPANY", "FIT", "Mrp", "SRate", "PRate", "NRate");
        for (const platform::ResultRow& r : rows) {
            const QString key = lotKey(text(r, lotNo));
            if (out.contains(key)) continue;
            LotBatch b{text(r, icode), text(r, bhno), text(r, iname), text(r, lotNo), text(r, stax), text(r, pcode), text(r, billNo),
                       text(r, size), text(r, colour), text(r, exp), text(r, mfg), text(r, style), text(r, company), text(r, fit),
                       number(r, mrp), number(r, srate), number(r, prate), number(r, nrate)};
            out.insert(key, b);
        }
    }
    return out;
}

// The head office's side, in one snapshot: the listed lines that are of kind "Y" (by identity,
// in list order) and the batches of their lots.
struct SentDocument {
    std::vector<SentLine> lines;
    QStringList lots;
    LotBatches batches;
};
SentDocument readSent(platform::Connection& ho, const HoDocument& listed) {
    SentDocument d;
    QHash<qint64, int> position;
    for (std::size_t i = 0; i < listed.lines.size(); ++i) position.insert(listed.lines[i].id, int(i) + 1);
    platform::Transaction read(ho, platform::Transaction::Mode::Read);
    QSet<QString> lots;
    const std::vector<platform::ResultRow> rows = platform::selectValues(
        ho,
        QStringLiteral("SELECT ID, BillNo, VDate, ICODE, IName, Qnty, Rate, Total, Tax, BHNO, LotNo, SSize, MRP, Colour, Exp, "
                       "Mfg, NetPRate, NetPAmt, NetSRate, NetSAmt, STYLE, COMPANY, FIT, UNIT FROM SLD "
                       "WHERE BILLNO = ? AND GODOWN = ? AND Rec_Type = 'Y' ORDER BY ID"),
        {asText(listed.billNo), asText(listed.branchId)});
    const auto [idAt, billNoAt, vdateAt, icodeAt, inameAt, qntyAt, rateAt, totalAt, taxAt, bhnoAt, lotAt, sizeAt, mrpAt, colourAt,
                expAt, mfgAt, netPRateAt, netPAmtAt, netSRateAt, netSAmtAt, styleAt, companyAt, fitAt, unitAt] =
        positionsIn(rows, "ID", "BillNo", "VDate", "ICODE", "IName", "Qnty", "Rate", "Total", "Tax", "BHNO", "LotNo", "SSize", "MRP",
                    "Colour", "Exp", "Mfg", "NetPRate", "NetPAmt", "NetSRate", "NetSAmt", "STYLE", "COMPANY", "FIT", "UNIT");
    for (const platform::ResultRow& r : rows) {
        const qint64 id = r.value(idAt).toLongLong();
        if (!position.contains(id)) continue;  // a line added after the listing is not the listed document's
        SentLine l;
        l.id = id;
        l.position = position.value(id);
        l.billNo = text(r, billNoAt);
        l.vdate = r.value(vdateAt);
        l.icode = text(r, icodeAt);
        l.iname = text(r, inameAt);
        l.qnty = number(r, qntyAt);
        l.rate = number(r, rateAt);
        l.total = number(r, totalAt);
        l.tax = text(r, taxAt);
        l.bhno = text(r, bhnoAt);
        l.lot = text(r, lotAt);
        l.size = text(r, sizeAt);
        l.mrp = number(r, mrpAt);
        l.colour = text(r, colourAt);
        l.exp = text(r, expAt);
        l.mfg = text(r, mfgAt);
        l.netPRate = number(r, netPRateAt);
        l.netPAmt = number(r, netPAmtAt);
        l.netSRate = number(r, netSRateAt);
        l.netSAmt = number(r, netSAmtAt);
        l.style = text(r, styleAt);
        l.company = text(r, companyAt);
        l.fit = text(r, fitAt);
        l.unit = text(r, unitAt);
        if (!lots.contains(lotKey(l.lot))) {
            lots.insert(lotKey(l.lot));
            d.lots << l.lot;
        }
        d.lines.push_back(std::move(l));
    }
    std::sort(d.lines.begin(), d.lines.end(), [](const SentLine& a, const SentLine& b) { return a.position < b.position; });
    d.batches = batchesOfLots(ho, d.lots);
    read.commit();
    return d;
}

// Whether the branch took any of these lines over already: by their identity, or, for older
// imports, by a line of the document with "MAIN" and the barcode.
bool anyTaken(platform::Connection& c, const HoDocument& listed, const SentDocument& d) {
    QSet<qint64> ids;
    for (const SentLine& l : d.lines) ids.insert(l.id);
    QSet<QString> lots;
    for (const QString& lot : d.lots) lots.insert(lotKey(lot));
    platform::Query m(c, kMarks, {asText(listed.billNo), asText(listed.billNo)});
    m.exec();
    const auto [holineId, lotNo] = platform::columnPositions(m, "HOLINEID", "LotNo");
    bool taken = false;
    while (!taken && m.next())
        taken = m.value(holineId).isNull() ? lots.contains(lotKey(AccLib::NullToStr(m.value(lotNo))))
                                           : ids.contains(m.value(holineId).toLongLong());
    m.finish();
    return taken;
}

// The first line whose lot a batch of another item holds here; nothing when none does.
std::optional<LotHolder> lotOfAnotherItem(const SentDocument& d, const LotBatches& here) {
    for (const SentLine& l : d.lines) {
        const auto b = here.constFind(lotKey(l.lot));
        if (b != here.constEnd() && b->icode.compare(l.icode, Qt::CaseInsensitive) != 0) return LotHolder{b->icode, b->iname, b->bhno};
    }
    return std::nullopt;
}

// The batch a line goes on here: the branch's of its lot, else the head office's (which the
// import makes), else the line's own item and batch.
modTime::BatchKey batchOf(const SentLine& l, const LotBatches& here, const LotBatches& sent) {
    if (const auto b = here.constFind(lotKey(l.lot)); b != here.constEnd()) return {b->icode, b->bhno};
    if (const auto b = sent.constFind(lotKey(l.lot)); b != sent.constEnd()) return {b->icode, b->bhno};
    return {l.icode, l.bhno};
}

platform::Row batchRow(const LotBatch& b) {
    return platform::Row{{"Icode", b.icode},  {"Bhno", b.bhno},       {"IName", b.iname},  {"MRP", b.mrp},      {"SRate", b.srate},
                         {"PRate", b.prate},  {"NRate", b.nrate},     {"OpQty", 0.0},      {"CurQty", 0.0},     {"Lotno", b.lot},
                         {"Stax", b.stax},    {"SR", QStringLiteral("X")}, {"PCODE", b.pcode}, {"BILLNO", b.billNo}, {"SSize", b.size},
                         {"Colour", b.colour}, {"Exp", b.exp},        {"Mfg", b.mfg},      {"Style", b.style},  {"Company", b.company},
                         {"Fit", b.fit}};
}

platform::Row lineRow(const SentLine& l, const QString& number, const modTime::BatchKey& batch) {
    const QDate date = l.vdate.toDate().isValid() ? l.vdate.toDate() : QDate::fromString(AccLib::NullToStr(l.vdate).left(10), Qt::ISODate);
    const QString x = QStringLiteral("X");
    return platform::Row{{"Billno", number},       {"Vdate", date.isValid() ? QVariant(AccLib::DbDate(date)) : QVariant(QMetaType::fromType<QDate>())},
                         {"ICode", batch.first},   {"IName", l.iname},     {"Acno", QStringLiteral("")}, {"AcName", QStringLiteral("")},
                         {"Qnty", l.qnty},         {"Rate", l.rate},       {"Disc", 0.0},        {"Total", l.total},
                         {"Tax", l.tax},           {"Srno", l.position},   {"Rec_Type", x},      {"Bhno", batch.second},
                         {"Free", 0.0},            {"STKIn", l.qnty},      {"STKOut", 0.0},      {"SR", x},
                         {"LotNo", l.lot},         {"ACType", x},          {"SSize", l.size},    {"MRP", l.mrp},
                         {"IDISC", 0.0},           {"Colour", l.colour},   {"Exp", l.exp},       {"Mfg", l.mfg},
                         {"LOTDISC", 0.0},         {"NetPRate", l.netPRate}, {"NetPAmt", l.netPAmt}, {"NetSRate", l.netSRate},
                         {"NetSAmt", l.netSAmt},   {"STYLE", l.style},     {"Company", l.company}, {"Fit", l.fit},
                         {"Godown", QStringLiteral("MAIN")}, {"Unit", l.unit}, {"SBILLNO", l.billNo}};
}

}  // namespace

ImportOutcome importTransfer(platform::Connection& ho, platform::Connection& branch, platform::Connection& master,
                             const HoDocument& listed, QString& token) {
    ImportOutcome out;
    // 1. The head office, read first: a failure there writes nothing. A connection its server
    // dropped is opened again first, as a save's.
    posting::reopenIfDropped(ho);
    const SentDocument sent = readSent(ho, listed);
    if (sent.lines.empty()) {
        out.result = Result::NothingToImport;
        token.clear();
        return out;
    }
    const documents::Kind& kind = documents::transferIn();
    LotBatches here;
    // 2. The checks, before anything is written.
    const std::vector<documents::Check> checks = {
        [&]() -> std::optional<documents::Refusal> {
            if (anyTaken(branch, listed, sent)) return documents::refusal(Result::AlreadyImported);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            here = batchesOfLots(branch, sent.lots);
            if (const auto h = lotOfAnotherItem(sent, here)) return documents::refusal(Result::LotOfOtherProduct, lotOfOtherProductText(*h));
            return std::nullopt;
        },
    };
    documents::Steps steps;
    // 3. One transaction: the stock of the batches the lines go on locked first.
    steps.moves = [&](documents::Writing& w) {
        for (const SentLine& l : sent.lines) {
            const modTime::BatchKey b = batchOf(l, here, sent.batches);
            w.moves.add(b.first, b.second, QStringLiteral("X"), l.qnty, true);
        }
    };
    // Under the inward number's lock and the lot numbers': taken meanwhile by another counter, a
    // lot given to another item meanwhile, then the batches the branch lacks.
    steps.numbered = [&](documents::Writing& w) {
        if (anyTaken(w.c, listed, sent)) throw documents::Refused(Result::AlreadyImported);
        AccLib::lockLotNumbers(w.c);
        here = batchesOfLots(w.c, sent.lots);
        if (const auto h = lotOfAnotherItem(sent, here)) throw documents::Refused(Result::LotOfOtherProduct, lotOfOtherProductText(*h));
        std::vector<platform::Row> made;
        for (const QString& lot : sent.lots) {
            const QString key = lotKey(lot);
            if (here.contains(key) || !sent.batches.contains(key)) continue;
            made.push_back(batchRow(sent.batches.value(key)));
            here.insert(key, sent.batches.value(key));
        }
        platform::insertRows(w.c, QStringLiteral("BATCH"), made);
    };
    steps.write = [&](documents::Writing& w) {
        std::vector<platform::Row> lines, marks;
        lines.reserve(sent.lines.size());
        marks.reserve(sent.lines.size());
        for (const SentLine& l : sent.lines) {
            lines.push_back(lineRow(l, w.number, batchOf(l, here, sent.batches)));
            marks.push_back({{"HOBILLNO", l.billNo}, {"HOLINEID", l.id}, {"BILLNO", w.number}, {"SRNO", l.position}});
        }
        platform::insertRows(w.c, QStringLiteral("SLD"), lines);
        platform::insertRows(w.c, QStringLiteral("HOIMPORT"), marks);
        // The stock moves by exactly the lines written, on the batches they went on.
        w.moves = {};
        w.moves.addLines(w.c, QStringLiteral("SLD"), kind.storedLines({}, w.number), true);
    };
    const documents::Save save{.kind = kind, .c = branch, .master = master, .token = token,
                               .refusals = {.exhausted = int(Result::Exhausted)}, .throwFailures = true};
    const auto r = documents::reply(documents::saveParked(save, checks, steps), Result::Imported, Result::Imported);
    out.result = r.outcome;
    out.text = r.detail;
    out.notices = r.notices;
    out.number = r.number;
    if (r.stored) out.lines = int(sent.lines.size());
    return out;
}

}  // namespace branch

/*
 * Recalls, lists, totals, edits, saves and deletes proforma documents of two kinds, with a Member
 * telling most calls which kind they serve. While a document is being entered its lines sit in a
 * parking slot: recall copies the stored lines there, addLine and removeLine change them, and
 * listLines reads them back joined to their batches. computeTotals works from those listed texts,
 * and its results come back to saveProforma as texts in the Document. Saving and deleting run
 * through the shared document routines, to which this code supplies its checks, line values,
 * header and refusal codes. The slot follows from counter and recalled flag, so both must stay the
 * same from the first Add to the save.
 */
#include "documents/proforma.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QTime>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/linelist.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "documents/auditlog.h"
#include "documents/envelope.h"
#include "documents/lines.h"
#include "documents/schemes.h"
#include "platform/log.h"
#include "platform/rows.h"
#include "posting/stock.h"

using platform::Connection;
using platform::Row;

namespace proformadocs {

namespace {

double num(const QString& text) { return AccLib::ReadNumber(text); }
QString plain(double v) { return AccLib::PlainNumber(v); }

}  // namespace

// proformaList and shownList tell the members apart by address, so callers must pass on the
// reference returned here; a copy of the purchase member would be treated as the invoice.
const Member& invoiceMember() {
    static const Member m{&documents::proforma, true, false, "C"};
    return m;
}
const Member& purchaseMember() {
    static const Member m{&documents::proformaPurchase, false, true, "S"};
    return m;
}

// Whether the document was recalled is part of the choice of slot: a save given the wrong flag
// would look for its lines in the wrong place.
parking::Slot slotFor(const QString& counter, bool recalled, const Member& m) { return m.kind().slot(counter, recalled); }

// ---- Header and recall ----------------------------------------------------------------------------

std::optional<Header> readHeader(Connection& c, const QString& number, const Member& m) {
    // An empty number means no document, so the table is not asked.
    if (number.isEmpty()) return std::nullopt;
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT VDate, AcNo, AcName, Add1, SAmt, TaxAmt, DiscRate, Discount, BAmt, SMan, Remark, RecAmt, "
                       "InvTime, InvUser FROM PERFORMA WHERE BillNo = ? AND Sr = ?") +
            c.dialect().limit(1),
        {number, m.series()});
    if (rows.empty()) return std::nullopt;
    const QSqlRecord& r = rows.front();
    auto t = [&](const char* column) { return AccLib::NullToStr(r.value(QString::fromLatin1(column))); };
    // Amounts leave as plain text, the form in which the Header, the totals and the Document all
    // carry them.
    auto n = [&](const char* column) { return plain(AccLib::NullToNum(r.value(QString::fromLatin1(column)))); };
    Header h;
    h.billNo = number;
    h.date = AccLib::DisplayDate(r.value(QStringLiteral("VDate")));
    h.acNo = t("AcNo"), h.acName = t("AcName"), h.add1 = t("Add1");
    h.sAmt = n("SAmt"), h.taxAmt = n("TaxAmt"), h.discRate = n("DiscRate"), h.discAmt = n("Discount"), h.bAmt = n("BAmt");
    h.sman = t("SMan"), h.remark = t("Remark"), h.recAmt = n("RecAmt");
    h.invTime = t("InvTime"), h.invUser = t("InvUser");
    return h;
}

// Three results: a blank number gives neither header nor slot; a stored one gives its header and a
// slot filled with copies of its lines; an unknown one gives no header but the slot of a new
// document, so that entry can go on there.
Recalled recall(Connection& c, const QString& counter, const QString& number, const Member& m) {
    Recalled out;
    if (number.trimmed().isEmpty()) return out;
    out.header = readHeader(c, number, m);
    if (out.header) {
        const parking::Slot slot = slotFor(counter, true, m);
        // Later Adds and removals work on these copies, so the stored lines stay as they were
        // until the save.
        parking::copyIntoSlot(c, slot, QStringLiteral("SLD"), Row{{"BillNo", number}}, {m.lineKind()});
        out.slot = slot;
    } else {
        out.slot = slotFor(counter, false, m);
    }
    return out;
}

// ---- Pick lists ----------------------------------------------------------------------------------

namespace {
// Table, column and filter go into the SQL unbound and must be fixed texts. A filter has to end in
// "AND ", because the starts-with condition is put straight after it.
QStringList names(Connection& c, const QString& table, const QString& column, const QString& filter,
                  const platform::Params& filterParams, const QString& typed, int limit) {
    const platform::Condition starts = c.dialect().startsWithText(column, typed);
    platform::Params p = filterParams;
    // The filter's placeholders come before those of the starts-with condition, so its values have
    // to be first in the list too.
    p.insert(p.end(), starts.params.begin(), starts.params.end());
    QStringList out;
    // The three-text form of arg replaces all the marks in one pass, so a percent sign inside the
    // condition is not taken for another mark.
    platform::Query q(c,
                      QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, filter + starts.sql) +
                          QStringLiteral(" ORDER BY ") + column + c.dialect().limit(limit),
                      p);
    q.exec();
    while (q.next()) out << AccLib::NullToStr(q.value(0));
    return out;
}
}  // namespace

QStringList customerNames(Connection& c, const QString& typed, int limit) {
    return partyNames(c, invoiceMember(), typed, limit);
}

QStringList partyNames(Connection& c, const Member& m, const QString& typed, int limit) {
    return names(c, QStringLiteral("HEAD"), QStringLiteral("ACNAME"), QStringLiteral("AcType = ? AND "),
                 {QString::fromLatin1(m.partyType)}, typed, limit);
}

// No filter here, so the starts-with condition stands alone after WHERE.
QStringList itemNames(Connection& c, const QString& typed, int limit) {
    return names(c, QStringLiteral("PRODUCT"), QStringLiteral("INAME"), {}, {}, typed, limit);
}

// ---- The line list ----------------------------------------------------------------------------------

namespace {
// The order of the 19 columns is a contract: listLines picks the texts by index, from 0 for ICODE
// to 18 for ID, and listCells gives them back in the same order. A column added in the middle
// shifts every index after it.
linelist::ListCopy makeList(const QString& lineKind) {
    using linelist::Cell;
    auto line = [](const char* caption, const char* field, Cell cell = Cell::Text, int twips = -1) {
        return linelist::Column{QString::fromLatin1(caption), QString::fromLatin1(field), cell, twips};
    };
    // The batch's rates, not the line's: the list shows what the batch holds now.
    auto batch = [](const char* caption, const char* field) {
        return linelist::Column{QString::fromLatin1(caption), QString::fromLatin1(field), Cell::Plain, -1, true};
    };
    return linelist::ListCopy{
        {lineKind},
        parking::Order::BySrNo,
        {line("ICODE", "ICode"), line("INAME", "IName", Cell::Text, 3500), line("BATCH", "BhNo", Cell::Text, 1500),
         line("QNTY", "Qnty", Cell::Fixed2, 1000), line("FREE", "Free", Cell::Fixed2, 800), line("RATE", "Rate", Cell::Fixed2),
         line("DISC", "Disc", Cell::Fixed2), line("TOTAL", "Total", Cell::Fixed2), line("TAX", "Tax"), line("SRNO", "SRNO"),
         line("LOTNO", "LotNo"), batch("MRP", "MRP"), batch("SRATE", "SRate"), batch("nRATE", "NRate"),
         line("SSIZE", "SSize"), line("COLOUR", "Colour"), line("MFG", "Mfg"), line("EXP", "Exp"), line("ID", "ID")}};
}
}  // namespace

// Both lists are built once, on the first call, and differ in nothing but the line kind they
// select.
const linelist::ListCopy& proformaList(const Member& m) {
    static const linelist::ListCopy invoice = makeList(invoiceMember().lineKind());
    static const linelist::ListCopy purchase = makeList(purchaseMember().lineKind());
    return &m == &purchaseMember() ? purchase : invoice;
}

namespace {
// Each line's batch row.
const parking::LineJoin kLineBatch{QStringLiteral("BATCH"), {QStringLiteral("ICode"), QStringLiteral("BhNo")}};
}  // namespace

// Shown under the captions of proformaList, so the order here must be that of makeList's columns.
QStringList listCells(const ListedLine& l) {
    return {l.iCode, l.iName, l.bhNo,  l.qnty, l.free,  l.rate,   l.disc, l.total, l.tax, l.srNo,
            l.lotNo, l.mrp,   l.sRate, l.nRate, l.sSize, l.colour, l.mfg,  l.exp,   l.id};
}

namespace {
// The purchase grid leaves out the three batch rates and moves the lot number to just before the
// ID. Its 16 cells must keep the order of the captions and widths in shownList.
QStringList purchaseCells(const ListedLine& l) {
    return {l.iCode, l.iName, l.bhNo, l.qnty,  l.free,   l.rate, l.disc, l.total,
            l.tax,   l.srNo,  l.sSize, l.colour, l.mfg, l.exp,  l.lotNo, l.id};
}
}  // namespace

const ShownList& shownList(const Member& m) {
    static const ShownList invoice{linelist::captions(proformaList(invoiceMember())),
                                   linelist::widths(proformaList(invoiceMember())), &listCells};
    // Written out by hand because its captions and order are not those of proformaList. Captions,
    // widths and purchaseCells must stay equally long; the last width, 0, keeps the ID column from
    // taking any room.
    static const ShownList purchase{
        {QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Batch"), QStringLiteral("Qty"),
         QStringLiteral("Free"), QStringLiteral("Rate"), QStringLiteral("Disc"), QStringLiteral("Total"),
         QStringLiteral("Tax"), QStringLiteral("Srno"), QStringLiteral("SSize"), QStringLiteral("Colour"),
         QStringLiteral("Mfg"), QStringLiteral("Exp"), QStringLiteral("Lotno"), QStringLiteral("ID")},
        {1000, 2800, 1100, 800, 700, 900, 700, 1000, 700, 600, 800, 800, 800, 800, 1100, 0},
        &purchaseCells};
    return &m == &purchaseMember() ? purchase : invoice;
}

std::vector<ListedLine> listLines(Connection& c, const parking::Slot& slot, const Member& m) {
    std::vector<ListedLine> out;
    // The purchase member's lines are read with the same 19 columns as the invoice's, so one index
    // mapping serves both; the difference in what is shown comes later, from ShownList.
    for (const linelist::ListedRow& r : linelist::lineRows(c, slot, proformaList(m), kLineBatch)) {
        const QStringList& t = r.texts;
        ListedLine l;
        l.iCode = t[0], l.iName = t[1], l.bhNo = t[2], l.qnty = t[3], l.free = t[4], l.rate = t[5], l.disc = t[6];
        l.total = t[7], l.tax = t[8], l.srNo = t[9], l.lotNo = t[10], l.mrp = t[11], l.sRate = t[12], l.nRate = t[13];
        l.sSize = t[14], l.colour = t[15], l.mfg = t[16], l.exp = t[17], l.id = t[18];
        // Kept so that computeTotals can tell a missing batch from a batch whose MRP is empty.
        l.batchFound = r.joinFound;
        out.push_back(std::move(l));
    }
    return out;
}

// ---- Totals -----------------------------------------------------------------------------------------

DocumentTotals computeTotals(const std::vector<ListedLine>& lines, const documents::TaxRules& rules,
                             const QString& discRate) {
    // Tax is taken on the line totals before any discount. Example: one line of total 200 with 10
    // percent line discount, an exclusive 5 percent tax and a bill discount of 10 percent gives
    // tax 10, discount 20 + 20 = 40 and a bill amount of 200 + 10 - 40 = 170. Were the tax
    // inclusive, the same 10 would also be taken off again, giving 160.
    DocumentTotals out;
    double tax = 0, sub = 0, disc = 0;
    bool anyTax = false;
    for (const ListedLine& l : lines) {
        // Read from the list's texts, so quantity, discount and total count with the decimals the
        // list shows.
        const double qnty = num(l.qnty), total = num(l.total), lineDisc = num(l.disc);
        // A line whose code has no rule adds no tax but still counts in the subtotal and the
        // discount.
        if (const documents::TaxRule* rule = documents::findTaxRule(rules, l.tax)) {
            double lineTax = 0;
            // Tax on MRP ignores the price charged: an MRP of 120 at 5 percent for a quantity of 2
            // gives 12, whatever the line's total. Free units are not counted. The MRP comes from
            // the batch, so without one the totals stop with an error instead of coming out too
            // low.
            if (rule->onMrp) {
                if (!l.batchFound)
                    throw std::runtime_error(
                        QStringLiteral("The batch %1 of item %2 is missing").arg(l.bhNo, l.iCode).toStdString());
                lineTax = num(l.mrp) * rule->taxRate * 0.01 * qnty;
            } else {
                lineTax = total * rule->taxRate * 0.01;
            }
            // The running sums pass through text after each addition. Adding everything first and
            // converting once could give a different last digit.
            tax = AccLib::ThroughText(tax + lineTax);
            anyTax = true;
            // The inclusive tax is part of `tax` as well; this second sum is what the bill amount
            // takes off again.
            if (rule->inclusive) out.inclusiveTax = AccLib::ThroughText(out.inclusiveTax + lineTax);
        }
        disc = AccLib::ThroughText(disc + lineDisc * total * 0.01);
        sub = AccLib::ThroughText(sub + total);
    }
    // An empty text means that there was nothing to tax, which differs from a tax of 0: a line
    // under a rule of 0 percent sets anyTax and shows a figure. The subtotal is likewise empty
    // when there are no lines.
    out.taxAmt = anyTax ? plain(tax) : QString();
    out.sAmt = lines.empty() ? QString() : plain(sub);
    // The bill discount is taken on the full subtotal, not on what the line discounts left of it.
    disc = AccLib::ThroughText(disc + num(discRate) * sub * 0.01);
    out.discAmt = plain(disc);
    out.bAmt = plain(sub + tax - (disc + out.inclusiveTax));
    return out;
}

// ---- Rate, scheme ---------------------------------------------------------------------------------

documents::Priced setItemRate(Connection& c, const QString& saleRate, const QString& iCode, const QString& bhNo) {
    // Stock is not asked for, so a sold-out batch still gets its rate. An unknown batch gives an
    // empty result, which leaves the entry row's rate and tax code as they are.
    const std::optional<documents::BatchRow> b = documents::batchOf(c, iCode, bhNo, false);
    if (!b) return {};
    return documents::rateByChoice(c, saleRate, *b, documents::productByCode(c, b->iCode),
                                   documents::kProformaRateWords);
}

SchemeFill scheme(Connection& c, const QString& iCode, const QString& qty, const QDate& date) {
    // The sale return's member: the item's first row only, free units from the threshold on.
    const documents::SchemeResult r = documents::Scheme(c, iCode, qty, date, 0, documents::kSaleReturnScheme);
    SchemeFill out;
    // With no scheme in force the fill goes back with its default values.
    if (!r.applies) return out;
    out.schemeText = r.schemeText;
    out.free = r.free;
    out.disc = r.disc;
    return out;
}

// ---- Add --------------------------------------------------------------------------------------------

namespace {

// The stock a line of the slot may take of its batch: the stock rule over the proforma's "M"
// lines, the recalled proforma's stored lines (of no series) giving way to the slot's. Parked
// lines are no stock movement yet. None: the item has no such batch.
std::optional<double> availableFor(Connection& c, const parking::Slot& slot, const QString& iCode, const QString& bhNo,
                                   qint64 exceptId, const QString& storedNumber) {
    // The context describes what else draws on the batch, so that CheckStk can answer for this one
    // line.
    documents::StockContext ctx;
    ctx.savedBillNo = storedNumber;
    ctx.anySeries = true;
    ctx.lineKind = kLineKind;
    for (const auto& r : parking::lines(c, slot, {kLineKind},
                                        {QStringLiteral("ID"), QStringLiteral("ICode"), QStringLiteral("BhNo"),
                                         QStringLiteral("Qnty"), QStringLiteral("Free")})) {
        // The line being edited must not count against itself: with 10 in the batch and a line
        // going from 6 to 8, counting the old 6 would leave 4 and refuse the change. A new line
        // passes 0 here.
        if (r[0].toLongLong() == exceptId) continue;
        documents::BillLine l;
        l.recType = kLineKind;
        l.iCode = AccLib::NullToStr(r[1]), l.bhNo = AccLib::NullToStr(r[2]);
        l.qty = AccLib::NullToNum(r[3]), l.free = AccLib::NullToNum(r[4]);
        ctx.otherLines.push_back(std::move(l));
    }
    QString bh = bhNo;
    // Against no quantity at all the answer says only whether the batch exists.
    const documents::StockAnswer stock =
        documents::CheckStk(c, iCode, bh, -std::numeric_limits<double>::infinity(), ctx);
    if (!stock.enough) return std::nullopt;
    return stock.available;
}

}  // namespace

// The checks run in a fixed order and the first that fails decides the outcome, so moving one
// changes which message the user gets. Nothing is written until all have passed. An edit then
// rewrites the line in place, while an Add draws a serial number and inserts.
AddResult addLine(Connection& c, const parking::Slot& slot, const EntryLine& e, int negative,
                  const QString& storedNumber) {
    AddResult out;
    const double qty = num(e.qty), free = num(e.free), rate = num(e.rate), disc = num(e.disc);
    const double total = qty * rate;
    // Set before the checks, so that a refused line also brings back its total.
    out.total = plain(total);
    auto refuse = [&](AddOutcome o) {
        out.outcome = o;
        return out;
    };
    const QDate date = AccLib::ParseDate(e.dateText);
    if (!date.isValid()) return refuse(AddOutcome::BadDate);
    if (e.acName.trimmed().isEmpty()) return refuse(AddOutcome::NoCustomer);
    if (!documents::productByCode(c, e.iCode)) return refuse(AddOutcome::NoItem);
    if (e.bhNo.isEmpty()) return refuse(AddOutcome::PickBatch);
    // A line of free units alone passes: quantity 0 with 1 free is accepted. Written as "not above
    // 0", the test would refuse a NaN too.
    if (!(qty + free > 0)) return refuse(AddOutcome::BadQty);
    if (negative == 1) {
        // The quantity alone is tested, as the Negative rule has always counted it.
        const std::optional<double> available = availableFor(c, slot, e.iCode, e.bhNo, e.edit ? e.id : 0, storedNumber);
        // A batch the item does not have is reported here as short, with a current quantity of 0.
        // This is why the check for an unknown batch below is needed only when the negative-stock
        // rule is off.
        if (!available || *available < qty) {
            out.curQty = available.value_or(0);
            return refuse(AddOutcome::ShortStock);
        }
    } else if (!documents::batchOf(c, e.iCode, e.bhNo, false)) {
        // A batch the item does not have would leave the line out of every stock figure.
        return refuse(AddOutcome::BadBatch);
    }
    if (!(rate > 0)) return refuse(AddOutcome::ZeroRate);

    // The fields an edit and an Add have in common. Record type, lot number and serial number are
    // set further down for new lines only, so an edit leaves the stored ones untouched.
    Row line{{"VDate", AccLib::DbDate(date)},
             {"ICode", e.iCode},
             {"IName", e.iName},
             {"BhNo", e.bhNo},
             {"Qnty", qty},
             {"Free", free},
             {"Rate", rate},
             {"Disc", disc},
             {"Total", total},
             {"Tax", e.tax},
             {"SSize", e.sSize},
             {"Colour", e.colour},
             {"Mfg", e.mfg},
             {"Exp", e.exp}};
    if (e.edit) {
        // False means that the slot no longer holds a line with this ID; nothing is inserted in
        // its place.
        if (!parking::replaceLine(c, slot, parking::byId(e.id), line)) return refuse(AddOutcome::LineGone);
        out.outcome = AddOutcome::Updated;
        out.id = e.id;
        // The edit does not set the serial number, so it is read back from the line for the
        // caller.
        parking::readLine(c, slot, parking::byId(e.id), {QStringLiteral("SRNO")},
                          [&](const platform::Query& q) { out.srNo = int(AccLib::NullToNum(q.value(QStringLiteral("SRNO")))); });
        return out;
    }
    line.set("Rec_Type", kLineKind);
    line.set("LotNo", e.lotNo);
    // Drawing the number and inserting the line belong together: the commit is reached only when
    // the insert has gone through.
    platform::Transaction t(c);
    out.srNo = parking::nextSrNo(c, slot, kLineKind);
    line.set("SRNO", out.srNo);
    out.id = parking::addLine(c, slot, line);
    t.commit();
    out.outcome = AddOutcome::Added;
    return out;
}

bool removeLine(Connection& c, const parking::Slot& slot, qint64 id) {
    return parking::removeLine(c, slot, parking::byId(id));
}

// ---- Save -----------------------------------------------------------------------------------------

namespace {

// The zeros stand when PMETER has no row: recalled documents may then be changed and stock is not
// tested.
struct Settings {
    int allowModify = 0, negative = 0;
};
// Read from the master connection, not from the one that holds the documents. A NULL setting
// counts as a number through NullToNum.
Settings readSettings(Connection& master) {
    Settings s;
    const auto rows =
        platform::select(master, QStringLiteral("SELECT ALLOWMODIFY, Negative FROM PMETER") + master.dialect().limit(1));
    if (!rows.empty()) {
        // Mind the sense: the value 1 forbids changing and deleting stored documents, and any
        // other value permits it.
        s.allowModify = int(std::lround(AccLib::NullToNum(rows.front().value(QStringLiteral("ALLOWMODIFY")))));
        s.negative = int(std::lround(AccLib::NullToNum(rows.front().value(QStringLiteral("Negative")))));
    }
    return s;
}

// Gives the shared save this module's own codes for a document that has gone and for a number
// range that is used up.
const documents::Refusals kRefusals{.gone = int(SaveOutcome::Gone), .exhausted = int(SaveOutcome::NumbersExhausted)};

}  // namespace

// The checks and steps are lambdas that share `date` and `settings` by reference: the checks fill
// them and the steps read them, so no step may run before the checks have passed. They are used up
// within this call, while those locals still exist.
SaveResult saveProforma(Document& d, Connection& c, Connection& master) {
    using documents::refusal;
    const Member& m = *d.member;
    const parking::Slot slot = slotFor(d.counter, d.recalled, m);
    QDate date;
    Settings settings;
    // Listed in the order in which the refusals should win: no lines, then a bad date, then a
    // change that is not allowed.
    const std::vector<documents::Check> checks = {
        [&]() -> std::optional<documents::Refusal> {
            if (!parking::hasLines(c, slot, {m.lineKind()})) return refusal(SaveOutcome::NoLines);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            date = AccLib::ParseDate(d.dateText);
            if (!date.isValid()) return refusal(SaveOutcome::BadDate, d.dateText);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            // Must run for new documents too, although only a recalled one can be refused here:
            // beforeNumber relies on the Negative setting read at this point.
            settings = readSettings(master);
            if (d.recalled && settings.allowModify == 1) return refusal(SaveOutcome::ModifyNotAllowed);
            return std::nullopt;
        },
    };
    documents::Steps steps;
    steps.beforeNumber = [&](documents::Writing& w) {
        // Other counters may have sold from the batches since the lines were added: a batch may
        // not give more than it holds, with this proforma's stored lines back.
        if (!m.stockOut || settings.negative != 1) return;
        // The throw leaves the save from within its steps. The user is told the item's name, or
        // its code when it has no name.
        if (const std::optional<modTime::ShortBatch> s = w.moves.firstShort(c))
            throw documents::Refused(SaveOutcome::StockShort, s->iname.isEmpty() ? s->icode : s->iname);
    };
    steps.lineValues = [&](documents::Writing& w) {
        // Where the lines keep what the Add gave them, only the number is put on them. Otherwise
        // they all take the header's date and party, so a date changed after some lines were added
        // reaches those lines too.
        if (m.linesKeepAdd) return Row{{"BillNo", w.number}};
        return Row{{"BillNo", w.number}, {"VDate", AccLib::DbDate(date)}, {"AcNo", d.acNo}, {"AcName", d.acName}};
    };
    // The amounts are taken from the document's texts and not worked out again from the lines, so
    // the caller has to bring the totals up to date first. The balance is derived here: a bill of
    // 1000 with 400 received leaves 600. InvTime is given for a new document only, so saving a
    // recalled one keeps its first time.
    steps.header = [&](documents::Writing& w) {
        const double bAmt = num(d.bAmt), recAmt = num(d.recAmt);
        w.auditAmount = bAmt;
        return documents::HeaderValues{
            .values = {{"VDate", AccLib::DbDate(date)},
                       {"AcNo", d.acNo},
                       {"AcName", d.acName},
                       {"SAmt", num(d.sAmt)},
                       {"Discount", num(d.discAmt)},
                       {"TaxAmt", num(d.taxAmt)},
                       {"BAmt", bAmt},
                       {"InvUser", d.userName},
                       {"RecAmt", recAmt},
                       {"BalAmt", bAmt - recAmt},
                       {"DiscRate", num(d.discRate)},
                       {"DrCr", 0},
                       {"Add1", d.add1},
                       {"SMAN", d.sman},
                       {"REMARK", d.remark}},
            .onCreate = {{"InvTime", QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP"))}},
        };
    };
    // The EXISTS looks for this document's lines under the drawn number, so they must already
    // carry it. If the screen showed 12 and 13 was drawn, a batch under 12 moves to 13 only if a
    // line of document 13 has its item and batch number; the batches of another document saved as
    // 12 stay there.
    steps.write = [&](documents::Writing& w) {
        // The batches the Adds made under the number the screen showed take the one drawn.
        if (w.created && !m.stockOut && d.shownNumber != w.number)
            platform::execute(c,
                              QStringLiteral("UPDATE BATCH SET BillNo = ? WHERE BillNo = ? AND SR = ? AND EXISTS "
                                             "(SELECT 1 FROM SLD s WHERE s.BillNo = ? AND s.Rec_Type = ? AND "
                                             "s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno)"),
                              {w.number, d.shownNumber, m.lineKind(), w.number, m.lineKind()});
    };
    // The working copy goes with the save: a later recall copies the stored lines again.
    const documents::Save save{.kind = m.kind(), .c = c, .master = master, .token = d.saveToken, .slot = slot,
                               .series = m.series(), .recalled = d.recalled ? d.shownNumber : QString(), .dateText = d.dateText,
                               .refusals = kRefusals};
    // Turns the shared result into this module's outcomes; a refusal from a check or a step keeps
    // the code it was raised with.
    return documents::reply(documents::saveParked(save, checks, steps), SaveOutcome::Saved, SaveOutcome::Failed);
}

// ---- Delete -----------------------------------------------------------------------------------------

DeleteOutcome deleteProforma(Connection& c, Connection& master, const DeleteRequest& r) {
    // A number without a stored header belongs to a document not saved yet: its slot is emptied
    // and it counts as discarded, without asking the modify setting. A stored document is deleted
    // through the shared routine, and one that disappears between the look-up and the delete is
    // reported as discarded too.
    const Member& m = *r.member;
    if (r.number.trimmed().isEmpty()) return DeleteOutcome::Nothing;
    if (!readHeader(c, r.number, m)) {
        // The flag is false because an unsaved document's lines are in the slot for new ones; the
        // recalled slot is named in the delete request below.
        parking::emptySlot(c, slotFor(r.counter, false, m));
        return DeleteOutcome::Discarded;
    }
    // The same setting that stops a recalled document from being saved again stops its deletion.
    if (readSettings(master).allowModify == 1) return DeleteOutcome::NotAllowed;
    // No extra checks or steps are passed to deleteStored. With throwFailures set, a failure
    // reaches the caller as an exception and not as an outcome.
    const documents::Delete del{.kind = m.kind(), .c = c, .master = master, .series = m.series(), .number = r.number,
                                .recalledSlot = slotFor(r.counter, true, m), .dateText = r.dateText, .amount = r.amount,
                                .refusals = {.gone = int(DeleteOutcome::Discarded)}, .throwFailures = true};
    return documents::reply(documents::deleteStored(del, {}, {}), DeleteOutcome::Deleted, DeleteOutcome::Discarded).outcome;
}

}  // namespace proformadocs

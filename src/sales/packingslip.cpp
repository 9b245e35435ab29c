/*
 * Packs sold quantities onto numbered slips and serves those slips to lists, a courier manifest
 * and printing. Lines are first parked in a counter's slot, by addSlipLine one at a time or by
 * openStoredSlip for a whole stored slip, and saveSlip turns the slot into rows of PSLIP. The
 * balance left to pack has no column of its own: it is worked out from SLD, PSLIP and PSLIPPARK,
 * and checked once more under a lock when a slip is saved. A change to a bill goes through the
 * same lock in packedBeyondLines. Each slip row repeats its slip's header, so readers take the
 * header from the rows themselves.
 */
#include "sales/packingslip.h"

#include <QFile>
#include <QSqlRecord>
#include <array>
#include <cmath>
#include <functional>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "platform/printer.h"
#include "platform/rows.h"
#include "printing/bills/frame.h"
#include "printing/labels/labeltext.h"
#include "printing/staging/staging.h"

namespace sales {

namespace {

const documents::Kind& kind() { return documents::packingSlip(); }

QString text(const QVariant& v) { return AccLib::NullToStr(v); }
QString money(double v) { return AccLib::FormatNumber(v, QStringLiteral("#0.00")); }
double number(const QString& box) { return AccLib::ReadNumber(box); }

// A stored slip's number as its rows hold it (0 for none: no slip has it).
int slipNumber(const QString& slipNo) { return int(AccLib::ReadNumber(slipNo)); }

// The balance to pack of the sale lines ("S", of a bill of that number and series) that `where`
// selects: the quantity less what the stored slips but `recalled` pack of it and less what the
// slot holds of it, each grouped once over the lines selected (read once).
QString balanceQuery(const QString& where) {
    // Both sums are grouped by IID before they are joined, so a line packed by two slip rows and
    // three parked rows still comes back once, with neither sum multiplied. With 10 sold, 4 on
    // other slips and 2 in the slot, Balance is 10 - 4 - 2 = 4. The recalled slip is left out of
    // the first sum because its rows sit in the slot as copies and would count twice. The values
    // bind in textual order: the one of `where`, the recalled number, the counter, the slot.
    return QStringLiteral(
               "WITH lines AS (SELECT l.ID, l.BillNo, l.VDate, l.ICode, l.IName, l.BhNo, l.Qnty, l.Free, l.Rate, l.Disc, "
               "  l.Tax, l.Total, s.Mobile, l.Sr, l.PONO, l.ORDREFNO, l.ORDBY, l.AcNo, l.ACNAME "
               "  FROM SALE s JOIN SLD l ON l.BillNo = s.BillNo AND l.Sr = s.Sr AND l.Rec_Type = 'S' WHERE %1) "
               "SELECT x.ID, x.BillNo, x.VDate, x.ICode, x.IName, x.BhNo, x.Qnty, x.Free, x.Rate, x.Disc, x.Tax, x.Total, "
               "x.Mobile, COALESCE(x.Qnty, 0) - COALESCE(pk.q, 0) - COALESCE(pp.q, 0) AS Balance, x.Sr, x.PONO, x.ORDREFNO, x.ORDBY, "
               "x.AcNo, x.ACNAME FROM lines x "
               "LEFT JOIN (SELECT p.IID, SUM(p.QNTY) AS q FROM PSLIP p WHERE p.IID IN (SELECT ID FROM lines) "
               "  AND COALESCE(p.SLIPNO, 0) <> ? GROUP BY p.IID) pk ON pk.IID = x.ID "
               "LEFT JOIN (SELECT k.IID, SUM(k.QNTY) AS q FROM PSLIPPARK k WHERE k.COUNTERID = ? AND k.SLOT = ? "
               "  GROUP BY k.IID) pp ON pp.IID = x.ID")
        .arg(where);
}

// Where the columns of balanceQuery that a list shows stand, found once from their names.
struct BalanceColumns {
    // eachBalance fills these by position from a plain list, and they are all ints, so a new or
    // moved field has to move in the binding, the name list and the braces there alike; a swapped
    // pair would still compile.
    int id, billNo, vDate, iCode, iName, bhNo, qnty, free, rate, disc, tax, total, mobile, balance;
};

// Each line's columns and balance ("Balance") handed to `each` as the statement steps through them.
void eachBalance(platform::Connection& c, const parking::Slot& slot, const QString& where, const QVariant& key,
                 const QString& recalledSlip, const std::function<void(const platform::Query&, const BalanceColumns&)>& each) {
    // The query reads a missing SLIPNO as 0. Using -1 when no slip is recalled keeps such rows in
    // the packed sum, where 0 would drop them.
    const int recalled = recalledSlip.isEmpty() ? -1 : slipNumber(recalledSlip);
    // `where` must hold exactly one placeholder, as `key` is the only value passed for it and it
    // comes first.
    platform::Query q(c, balanceQuery(where), {key, recalled, slot.counter, slot.slot});
    q.exec();
    // Sr, PONO, ORDREFNO and ORDBY are selected too but have no position here; addSlipLine reads
    // them by name from the query.
    const auto [id, billNo, vDate, iCode, iName, bhNo, qnty, free, rate, disc, tax, total, mobile, balance] =
        platform::columnPositions(q, "ID", "BillNo", "VDate", "ICode", "IName", "BhNo", "Qnty", "Free", "Rate", "Disc", "Tax",
                                  "Total", "Mobile", "Balance");
    const BalanceColumns at{id, billNo, vDate, iCode, iName, bhNo, qnty, free, rate, disc, tax, total, mobile, balance};
    while (q.next()) each(q, at);
}

}  // namespace

// saveSlip does not take its number from here: it stores the one the shared save hands it in
// w.number, so this one is no promise of the number a slip will get.
QString nextSlipNumber(platform::Connection& c) { return kind().nextNumber(c); }

parking::Slot slipSlot(const QString& counter, bool recalled) { return kind().slot(counter, recalled); }

// Lists the account's sale lines that still have something to pack. The quantity shown is the
// bill's own and not the balance: a line of 10 with 4 on another slip appears as 10.00, and
// addSlipLine then packs 6.
std::vector<InvoiceLine> linesToPack(platform::Connection& c, const parking::Slot& slot, const QString& acNo,
                                     const QString& recalledSlip) {
    std::vector<InvoiceLine> out;
    platform::TextPool dates, codes, names, batches, taxes, mobiles;
    eachBalance(c, slot, QStringLiteral("s.AcNo = ?"), acNo, recalledSlip, [&](const platform::Query& q, const BalanceColumns& at) {
        // Lines fully packed, on slips or in this slot, drop out here, and so does a line without
        // a quantity, which the query counts as 0.
        if (AccLib::NullToNumAt(q, at.balance) <= 0) return;
        const qint64 id = q.value(at.id).toLongLong();
        // An amount missing in the bill line shows as blank, so that it can be told from a real
        // 0.00.
        auto amount = [&](int i) { return q.value(i).isNull() ? QString() : money(AccLib::NullToNumAt(q, i)); };
        // The texts are placed by position, with the line's ID first as text and once more as a
        // number beside them for addSlipLine.
        out.push_back({id,
                       {QString::number(id), AccLib::NullToStrAt(q, at.billNo), AccLib::DisplayDateAt(q, at.vDate, dates),
                        AccLib::NullToStrAt(q, at.iCode, codes), AccLib::NullToStrAt(q, at.iName, names),
                        AccLib::NullToStrAt(q, at.bhNo, batches), amount(at.qnty), amount(at.free), amount(at.rate),
                        amount(at.disc), AccLib::NullToStrAt(q, at.tax, taxes), amount(at.total),
                        AccLib::NullToStrAt(q, at.mobile, mobiles)}});
    });
    return out;
}

// `detail` plays two parts. For Packed and LineGone it is the line's name as saveSlip builds it,
// "item of bill number", set into the sentence; for None, Failed and NumbersExhausted it is the
// whole message.
QString slipRefusalMessage(SlipRefusal r, const QString& detail) {
    switch (r) {
    case SlipRefusal::None:
    case SlipRefusal::Failed: return detail;
    case SlipRefusal::Length: return QStringLiteral("Invalid lenth !!");
    case SlipRefusal::Width: return QStringLiteral("Invalid Width !!");
    case SlipRefusal::Height: return QStringLiteral("Invalid Height !!");
    case SlipRefusal::Weight: return QStringLiteral("Invalid Weight !!");
    case SlipRefusal::Airway: return QStringLiteral("Invalid Airway No. !!");
    case SlipRefusal::BadDate: return QStringLiteral("Invalid Date !!");
    case SlipRefusal::Packed:
        return QStringLiteral("%1 has been packed on another slip meanwhile !! Nothing Saved").arg(detail);
    case SlipRefusal::LineGone: return QStringLiteral("%1 is no longer on its bill !! Nothing Saved").arg(detail);
    case SlipRefusal::SlipGone:
        return QStringLiteral("This Packing Slip has been Deleted on another Counter !! Nothing Saved");
    case SlipRefusal::NumbersExhausted: return detail;
    }
    // Reached just for a value outside the enumerators; a new SlipRefusal needs its own case
    // above, or its message is empty.
    return {};
}

// Tests in a fixed order and answers the first failure: with a length of 12, a width of 0 and a
// weight of 0 the answer is Width. addSlipLine does not run these tests itself, and saveSlip tests
// the date alone, so the caller runs this before adding a line.
SlipRefusal checkSlipLine(const SlipHeader& h) {
    if (number(h.x) <= 0) return SlipRefusal::Length;
    if (number(h.y) <= 0) return SlipRefusal::Width;
    if (number(h.z) <= 0) return SlipRefusal::Height;
    if (number(h.weight) <= 0) return SlipRefusal::Weight;
    // Blanks count as an airway number.
    if (h.airway.isEmpty()) return SlipRefusal::Airway;
    if (!AccLib::ParseDate(h.slipDate).isValid()) return SlipRefusal::BadDate;
    return SlipRefusal::None;
}

namespace {

// The header's values as every row of the slip carries them.
platform::Row headerValues(const SlipHeader& h) {
    // SLIPDATE is not among these, since both callers set it from the parsed date. The box count
    // goes to REFNO, which is where the lists and the print read it back.
    return platform::Row{{"ACNO", h.acNo},       {"ACNAME", h.acName}, {"MOBILE", h.mobile}, {"EMAIL", h.email},
                         {"CUSTNAME", h.customerName}, {"ADD1", h.add1}, {"ADD2", h.add2},     {"ADD3", h.add3},
                         {"X", h.x},         {"Y", h.y},           {"Z", h.z},           {"WT", h.weight},
                         {"AIRWAY", h.airway}, {"COD", h.cod},     {"REFNO", h.boxes}};
}

struct Totals {
    double quantity = 0;
    int lines = 0;
};
// An aggregate without GROUP BY yields one row even for an empty slot, which is why front() can be
// read directly; the sum is null then and the count 0.
Totals slotTotals(platform::Connection& c, const parking::Slot& slot) {
    const std::vector<QSqlRecord> r = platform::select(
        c, QStringLiteral("SELECT SUM(QNTY) AS Quantity, COUNT(*) AS Lines FROM %1 WHERE COUNTERID = ? AND SLOT = ?").arg(slot.table),
        {slot.counter, slot.slot});
    return {AccLib::NullToNum(r.front().value(QStringLiteral("Quantity"))), int(AccLib::NullToNum(r.front().value(QStringLiteral("Lines"))))};
}

// A slip stored before its number was backed (by an older installation) takes its drawn-number
// row when it is first saved again or deleted, so that its header lock finds it.
void backStoredNumber(platform::Connection& c, const QString& number) {
    // The limit of one row turns a slip of many lines into a single number row, a slip with no
    // rows inserts nothing, and NOT EXISTS makes a second call change nothing. The number is
    // compared as text in DOCNUMBERS and as a whole number in PSLIP, hence the two forms among the
    // values.
    platform::execute(c,
                      QStringLiteral("INSERT INTO DOCNUMBERS (KIND, BILLNO) SELECT ?, ? FROM PSLIP WHERE SLIPNO = ? AND NOT EXISTS "
                                     "(SELECT 1 FROM DOCNUMBERS WHERE KIND = ? AND BILLNO = ?)") +
                          c.dialect().limit(1),
                      {kind().docType, number, slipNumber(number), kind().docType, number});
}

// A total quantity in the whole-number column: halves to the even neighbour.
int wholeQuantity(double q) { return int(std::nearbyint(q)); }

// What a slip's save or delete answered, as the window takes it.
SlipSaveOutcome slipOutcome(const documents::Answer& a) {
    const auto r = documents::reply(a, SlipRefusal::None, SlipRefusal::Failed);
    return {.refusal = r.outcome, .text = r.detail, .number = r.number};
}

}  // namespace

// Parks one invoice line with the whole balance it has left; there is no way to ask for part of
// it. With 10 sold and 4 on other slips the parked row gets 6, and a second call for that line
// finds 0 and answers false. An id that matches no sale line also answers false, because the
// callback never runs and the balance stays 0.
bool addSlipLine(platform::Connection& c, const parking::Slot& slot, const SlipHeader& h, qint64 invoiceLineId,
                 const QString& recalledSlip) {
    platform::Row line;
    double balance = 0;
    eachBalance(c, slot, QStringLiteral("l.ID = ?"), invoiceLineId, recalledSlip, [&](const platform::Query& q, const BalanceColumns&) {
        balance = AccLib::NullToNum(q.value(QStringLiteral("Balance")));
        // These columns carry the same name in the query and in the parked row, so one loop copies
        // them. The order reference and orderer follow separately, the first because it changes
        // its name from ORDREFNO to ORDNO.
        for (const char* column : {"SR", "BILLNO", "VDATE", "ICODE", "INAME", "BHNO", "FREE", "RATE", "TOTAL", "PONO"}) {
            const QString name = QLatin1String(column);
            line.set(name, q.value(name));
        }
        line.set(QStringLiteral("ORDNO"), AccLib::NullToStr(q.value(QStringLiteral("ORDREFNO"))))
            .set(QStringLiteral("ORDBY"), AccLib::NullToStr(q.value(QStringLiteral("ORDBY"))));
    });
    if (balance <= 0) return false;
    // Read before the line is parked, so the totals on a row cover the lines added earlier: the
    // first row gets 0 and 0. They are provisional, as saveSlip works out both afresh for the
    // stored rows.
    const Totals t = slotTotals(c, slot);
    const platform::Row header = headerValues(h);
    for (const auto& [column, value] : header.values()) line.set(column, value);
    // IID ties the row to its invoice line's ID in SLD, and each balance and check here sums by
    // it. QNTY is the balance and not the bill's quantity.
    line.set(QStringLiteral("Rec_Type"), QStringLiteral("S"))
        .set(QStringLiteral("IID"), invoiceLineId)
        .set(QStringLiteral("SLIPDATE"), AccLib::DbDate(AccLib::ParseDate(h.slipDate)))
        .set(QStringLiteral("QNTY"), balance)
        .set(QStringLiteral("TQTY"), wholeQuantity(t.quantity))
        .set(QStringLiteral("TITEM"), t.lines);
    parking::addLine(c, slot, line);
    return true;
}

// `id` is the parked row's own ID, the first column of readOpenSlip, and not the invoice line's.
// An id of 0 or less, as when no row is chosen, answers false without a query. The quantity
// becomes packable again by itself, since balances are summed from the rows present.
bool removeSlipLine(platform::Connection& c, const parking::Slot& slot, qint64 id) {
    return id > 0 && parking::removeLine(c, slot, parking::byId(id));
}

OpenSlip readOpenSlip(platform::Connection& c, const parking::Slot& slot) {
    OpenSlip out;
    double total = 0;
    // The order is that of the first 23 headings in slipListHeaders. Change one and the other has
    // to follow.
    const QStringList columns{QStringLiteral("ID"), QStringLiteral("SLIPNO"), QStringLiteral("SLIPDATE"), QStringLiteral("PONO"), QStringLiteral("VDATE"),
         QStringLiteral("ICODE"), QStringLiteral("INAME"), QStringLiteral("BHNO"), QStringLiteral("QNTY"), QStringLiteral("CUSTNAME"),
         QStringLiteral("ADD1"), QStringLiteral("ADD2"), QStringLiteral("ADD3"), QStringLiteral("X"), QStringLiteral("Y"),
         QStringLiteral("Z"), QStringLiteral("WT"), QStringLiteral("IID"), QStringLiteral("ACNO"), QStringLiteral("ACNAME"),
         QStringLiteral("AIRWAY"), QStringLiteral("REFNO"), QStringLiteral("COD")};
    // The list shows every column read, in this order; the dates and the quantity found by name.
    const platform::ColumnPositions at(columns);
    const int slipDate = at["SLIPDATE"], vDate = at["VDATE"], qnty = at["QNTY"];
    parking::eachLine(
        c, slot, {}, columns,
        parking::Order::BySrNo, [&](const platform::Query& q) {
            QStringList row;
            for (int i = 0; i < int(columns.size()); ++i)
                row << (i == slipDate || i == vDate ? AccLib::DisplayDate(q.value(i))
                        : i == qnty                 ? AccLib::PlainNumber(AccLib::NullToNum(q.value(i)))
                                                    : text(q.value(i)));
            // Each row ends in one empty cell after the 23 columns read.
            row << QString();
            // Summed from the raw value rather than the shown text, so the formatting cannot alter
            // the total.
            total += AccLib::NullToNum(q.value(qnty));
            out.rows.push_back(std::move(row));
        });
    out.lineCount = int(out.rows.size());
    // An empty slot leaves the total as OpenSlip starts it, instead of showing a zero.
    if (out.lineCount > 0) out.totalQty = AccLib::PlainNumber(total);
    return out;
}

// Copies a stored slip's rows into the recalled slot, where they can be edited like those of a new
// slip. The stored rows stay in PSLIP until the save, so later calls for this slot must pass the
// same slip number as recalledSlip; otherwise its quantities count both as stored and as parked.
int openStoredSlip(platform::Connection& c, const parking::Slot& recalledSlot, const QString& slipNo) {
    // The last argument takes SQL expressions, not values, which is why the S carries its own
    // quotes. SRNO is filled from the new rows' IDs afterwards because readOpenSlip sorts by it.
    const int n = parking::copyIntoSlot(c, recalledSlot, kind().lines.table, platform::Row{{"SLIPNO", slipNumber(slipNo)}}, {},
                                        {{QStringLiteral("Rec_Type"), QStringLiteral("'S'")}});
    // The copy keeps the stored order.
    parking::setColumns(c, recalledSlot, {}, {{QStringLiteral("SRNO"), QStringLiteral("ID")}}, {});
    return n;
}

namespace {

// The lock a new slip's number is drawn under (the slips' own series), which a stored slip's save
// and a packed bill's delete or edit take too: so that no two of them check one invoice line at
// once.
void lockSlipNumbers(platform::Connection& c) { AccLib::lockDocumentNumber(c, *kind().numbering, kind().fixedSeries); }

}  // namespace

// Stores the slot as a new slip, or in place of the recalled one. The work is left to
// documents::saveParked, with the slip's own rules passed in as a check and four steps. The steps
// capture locals by reference, so they must run before this method returns. A refusal found midway
// is thrown as documents::Refused, and slipOutcome turns the final answer into what the caller
// gets.
SlipSaveOutcome saveSlip(platform::Connection& c, platform::Connection& master, SlipSave& s) {
    using documents::refusal;
    const QDate date = AccLib::ParseDate(s.header.slipDate);
    const bool recalled = !s.recalledSlip.isEmpty();
    const Totals totals = slotTotals(c, s.slot);
    // A new slip without lines stores nothing and keeps its number.
    if (!recalled && totals.lines == 0) return {};
    // checkSlipLine has looked at the date when a line was added, but the header saved here can
    // differ from the one used then, so the date is tested again.
    const std::vector<documents::Check> checks = {[&]() -> std::optional<documents::Refusal> {
        if (!date.isValid()) return refusal(SlipRefusal::BadDate);
        return std::nullopt;
    }};
    documents::Steps steps;
    steps.ahead = [&](documents::Writing& w) { backStoredNumber(c, w.number); };
    steps.numbered = [&](documents::Writing& w) {
        // A stored slip draws no number: its save still waits for the counters drawing, so that
        // no two saves check one invoice line at once.
        if (!w.created) lockSlipNumbers(c);
        // Each invoice line the slot packs still has that quantity to pack: its quantity less what
        // the stored slips pack of it (the recalled slip's rows are gone by now).
        const std::vector<QSqlRecord> packed = platform::select(
            c,
            QStringLiteral(
                "SELECT k.IID, MAX(k.INAME) AS IName, MAX(k.BILLNO) AS BillNo, SUM(k.QNTY) AS Packing, MAX(l.ID) AS LineId, "
                "MAX(COALESCE(l.Qnty, 0)) - COALESCE((SELECT SUM(p.QNTY) FROM PSLIP p WHERE p.IID = k.IID), 0) AS ToPack "
                "FROM PSLIPPARK k LEFT JOIN SLD l ON l.ID = k.IID AND l.Rec_Type = 'S' "
                "WHERE k.COUNTERID = ? AND k.SLOT = ? GROUP BY k.IID ORDER BY k.IID"),
            {s.slot.counter, s.slot.slot});
        // Grouping by IID adds up several parked rows of one line. With 10 on the bill and 7 on
        // other slips ToPack is 3, so two parked rows of 2 pack 4 and are refused, though either
        // would fit alone.
        const auto [iName, billNo, packing, lineId, toPack] =
            platform::columnPositions(packed, "IName", "BillNo", "Packing", "LineId", "ToPack");
        for (const QSqlRecord& r : packed) {
            const QString line = QStringLiteral("%1 of bill %2").arg(text(r.value(iName)), text(r.value(billNo)));
            // The outer join leaves LineId null when the bill line is gone. This has to be tested
            // before the quantity: ToPack would be 0 or less then, and the line would be reported
            // as packed on another slip.
            if (r.value(lineId).isNull()) throw documents::Refused(SlipRefusal::LineGone, line);
            // The margin absorbs the rounding of sums of fractions: 0.1 + 0.2 comes to slightly
            // more than 0.3 in a double and would otherwise be refused against a balance of 0.3.
            if (AccLib::NullToNum(r.value(packing)) > AccLib::NullToNum(r.value(toPack)) + 1e-9)
                throw documents::Refused(SlipRefusal::Packed, line);
        }
    };
    // The header at the time of saving is applied here, not the one each line was parked with. If
    // the weight was changed after the first line, all rows still get the same last weight, along
    // with the slip's final number and totals.
    steps.lineValues = [&](documents::Writing& w) {
        platform::Row v = headerValues(s.header);
        v.set(QStringLiteral("SLIPNO"), slipNumber(w.number))
            .set(QStringLiteral("SLIPDATE"), AccLib::DbDate(date))
            .set(QStringLiteral("TQTY"), wholeQuantity(totals.quantity))
            .set(QStringLiteral("TITEM"), totals.lines);
        return v;
    };
    // The count can be 0 here just for a recalled slip, as an empty new one has returned above.
    // Without this delete the number row would outlive the slip's last line.
    steps.write = [&](documents::Writing& w) {
        // A stored slip whose every line was taken out no longer exists.
        if (totals.lines == 0)
            platform::deleteRows(c, QStringLiteral("DOCNUMBERS"), platform::Row{{"KIND", kind().docType}, {"BILLNO", w.number}});
    };
    // The two refusals are passed as plain ints because the shared save does not know SlipRefusal;
    // slipOutcome brings its answer back to that type.
    const documents::Save save{.kind = kind(), .c = c, .master = master, .token = s.saveToken, .slot = s.slot,
                               .series = kind().fixedSeries, .recalled = s.recalledSlip, .dateText = s.header.slipDate,
                               .refusals = {.gone = int(SlipRefusal::SlipGone), .exhausted = int(SlipRefusal::NumbersExhausted)}};
    return slipOutcome(documents::saveParked(save, checks, steps));
}

SlipSaveOutcome deleteSlip(platform::Connection& c, platform::Connection& master, const QString& slipNo) {
    // Passing through the whole number gives the form the number is looked up by: "0012" becomes
    // "12".
    const QString number = QString::number(slipNumber(slipNo));
    // No quantity is handed back to the bills: balances are summed from the rows of PSLIP, so the
    // lines can be packed again once the slip's rows are gone. As in saveSlip, the number row is
    // ensured first.
    return slipOutcome(
        documents::deleteStored({.kind = kind(), .c = c, .master = master, .series = kind().fixedSeries, .number = number,
                                 .refusals = {.gone = int(SlipRefusal::SlipGone)}},
                                {}, {.ahead = [&](documents::Writing& w) { backStoredNumber(c, w.number); }}));
}

// The bill is picked by number and series together. The result is what packedBeyondLines takes,
// and it is empty when the bill has no sale lines.
std::vector<qint64> invoiceLineIds(platform::Connection& c, const QString& series, const QString& billNo) {
    std::vector<qint64> out;
    platform::Query q(c, QStringLiteral("SELECT ID FROM SLD WHERE BillNo = ? AND Sr = ? AND Rec_Type = 'S' ORDER BY ID"), {billNo, series});
    q.exec();
    while (q.next()) out.push_back(q.value(0).toLongLong());
    return out;
}

// Answers the first line of which the slips pack more than the bill now holds, or nothing. It
// compares with SLD as `c` sees it, so a bill's change must already be written on this connection,
// and the ids of lines to be deleted must be collected beforehand. A deleted line holds 0, so any
// quantity packed of it is reported.
std::optional<PackedBeyond> packedBeyondLines(platform::Connection& c, const std::vector<qint64>& lineIds) {
    // Returning here also avoids taking the lock for nothing and building an empty IN list.
    if (lineIds.empty()) return std::nullopt;
    lockSlipNumbers(c);
    // Databases cap the values one statement can bind, so a long bill is asked in pieces: 900 ids
    // run as 0 to 400, 400 to 800 and 800 to 900.
    constexpr std::size_t kLinePiece = 400;
    for (std::size_t from = 0; from < lineIds.size(); from += kLinePiece) {
        const std::size_t to = std::min(lineIds.size(), from + kLinePiece);
        const platform::Params ids(lineIds.begin() + qsizetype(from), lineIds.begin() + qsizetype(to));
        // As the slip's save counts it: what the slips pack of a line against the line's quantity.
        const std::vector<QSqlRecord> rows = platform::select(
            c,
            QStringLiteral("SELECT p.IID, MIN(p.SLIPNO) AS SlipNo, MAX(p.INAME) AS IName, SUM(p.QNTY) AS Packed, "
                           "MAX(COALESCE(l.Qnty, 0)) AS Holds FROM PSLIP p LEFT JOIN SLD l ON l.ID = p.IID AND l.Rec_Type = 'S' "
                           "WHERE p.IID IN (%1) GROUP BY p.IID ORDER BY p.IID")
                .arg(QStringList(qsizetype(to - from), QStringLiteral("?")).join(QLatin1Char(','))),
            ids);
        const auto [slipNo, iName, packed, holds] = platform::columnPositions(rows, "SlipNo", "IName", "Packed", "Holds");
        // If a line was cut from 10 to 5 while slips pack 3 and 4 of it, 7 exceeds 5 and the
        // lowest of those slip numbers is answered. A line on no slip yields no row and passes.
        // The margin is the one saveSlip uses, so both agree on borderline sums.
        for (const QSqlRecord& r : rows)
            if (AccLib::NullToNum(r.value(packed)) > AccLib::NullToNum(r.value(holds)) + 1e-9)
                return PackedBeyond{text(r.value(slipNo)), text(r.value(iName))};
    }
    return std::nullopt;
}

// Finds accounts whose name, mobile or email begins with the typed text; with nothing typed all
// accounts are listed.
std::vector<QStringList> slipAccounts(platform::Connection& c, const QString& typed) {
    QString sql = QStringLiteral("SELECT AcNo, AcName, CNAME, PhNo, MNo, EMail, Add1, Add2, ADD3 FROM HEAD");
    platform::Params p;
    if (!typed.isEmpty()) {
        sql += QStringLiteral(" WHERE AcName LIKE ? OR MNo LIKE ? OR EMail LIKE ?");
        const QString like = typed + QLatin1Char('%');
        p = {like, like, like};
    }
    std::vector<QStringList> out;
    const std::vector<QSqlRecord> rows = platform::select(c, sql + QStringLiteral(" ORDER BY AcName"), p);
    const auto [acNo, acName, cName, phNo, mNo, eMail, add1, add2, add3] =
        platform::columnPositions(rows, "AcNo", "AcName", "CNAME", "PhNo", "MNo", "EMail", "Add1", "Add2", "ADD3");
    // Nine columns become eight cells, as phone and mobile share one with a blank between them;
    // the blank stays even if either is empty.
    for (const QSqlRecord& r : rows)
        out.push_back({text(r.value(acNo)), text(r.value(acName)), text(r.value(cName)),
                       text(r.value(phNo)) + QLatin1Char(' ') + text(r.value(mNo)), text(r.value(eMail)), text(r.value(add1)),
                       text(r.value(add2)), text(r.value(add3))});
    return out;
}

// Offers the box sizes used on stored slips, as text that boxDimensions can take apart again: 5,
// 10 and 4.5 give "05X10X4.5".
QStringList boxSizes(platform::Connection& c) {
    QStringList out;
    const std::vector<QSqlRecord> rows =
        platform::select(c, QStringLiteral("SELECT X, Y, Z FROM PSLIP GROUP BY X, Y, Z ORDER BY X, Y, Z"));
    const std::array<int, 3> dimensions = platform::columnPositions(rows, "X", "Y", "Z");
    for (const QSqlRecord& r : rows) {
        QStringList parts;
        for (const int i : dimensions)
            if (!text(r.value(i)).isEmpty()) {
                // Two digits at least; a longer dimension (100, 4.5) stands whole, read back by the "X"s.
                const QString n = AccLib::PlainNumber(AccLib::ReadNumber(text(r.value(i))));
                parts << (n.size() >= 2 ? n : AccLib::PadZero(n, 2));
            }
        // A size with an empty dimension is left out, since with two parts it could not be told
        // which one is missing.
        if (parts.size() == 3) out << parts.join(QLatin1Char('X'));
    }
    return out;
}

// Returns three entries whatever the text, so the caller can index them freely. "05X10X4.5" gives
// 5, 10 and 4.5, while "12X" gives 12 and two empty entries. Parts past the third are ignored, and
// a small x does not separate.
std::vector<std::optional<QString>> boxDimensions(const QString& size) {
    std::vector<std::optional<QString>> out;
    const QStringList parts = size.split(QLatin1Char('X'));
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const double v = i < parts.size() ? parts[i].trimmed().toDouble(&ok) : 0;
        out.push_back(ok ? std::optional(AccLib::PlainNumber(v)) : std::nullopt);
    }
    return out;
}

// Some headings repeat, so columns are told apart by position: the first Date is the slip's and
// the second the bill's, the first ID is the slip row's and the second the invoice line's.
QStringList slipListHeaders() {
    return {QStringLiteral("ID"),     QStringLiteral("Slip No"), QStringLiteral("Date"),   QStringLiteral("Order No"),
            QStringLiteral("Date"),   QStringLiteral("CODE"),    QStringLiteral("NAME"),   QStringLiteral("BHNO"),
            QStringLiteral("QTY"),    QStringLiteral("CUSTOMER"), QStringLiteral("ADD1"),  QStringLiteral("ADD2"),
            QStringLiteral("ADD3"),   QStringLiteral("LENTH"),   QStringLiteral("WIDTH"),  QStringLiteral("HEIGHT"),
            QStringLiteral("WT"),     QStringLiteral("ID"),      QStringLiteral("ACNO"),   QStringLiteral("ACNAME"),
            QStringLiteral("AIRWAT"), QStringLiteral("REFNO"),   QStringLiteral("COD"),    QStringLiteral("MOBILE"),
            QStringLiteral("EMAIL")};
}

// Gives one row per packed line, newest first. The last two cells, mobile and email, come from the
// account as it stands now and not from the slip; the outer join keeps slips whose account no
// longer exists, with those cells blank.
std::vector<QStringList> slipList(platform::Connection& c) {
    std::vector<QStringList> out;
    const std::vector<QSqlRecord> rows = platform::select(
        c, QStringLiteral("SELECT p.ID, p.SLIPNO, p.SLIPDATE, p.PONO, p.VDATE, p.ICODE, p.INAME, p.BHNO, p.QNTY, p.ACNAME, "
                          "p.ADD1, p.ADD2, p.ADD3, p.X, p.Y, p.Z, p.WT, p.IID, p.ACNO, p.ACNAME, p.AIRWAY, p.REFNO, "
                          "p.COD, h.MNo, h.EMail FROM PSLIP p LEFT JOIN HEAD h ON h.AcNo = p.ACNO ORDER BY p.ID DESC"));
    // The list shows every column read, in the order of its headings; the dates and the quantity
    // found by name.
    const auto [slipDate, vDate, qnty] = platform::columnPositions(rows, "SLIPDATE", "VDATE", "QNTY");
    for (const QSqlRecord& r : rows) {
        QStringList row;
        // The loop takes all selected columns, so a column added to the query needs a heading at
        // the same place in slipListHeaders.
        for (int i = 0; i < r.count(); ++i)
            row << (i == slipDate || i == vDate ? AccLib::DisplayDate(r.value(i))
                    : i == qnty                 ? (r.value(i).isNull() ? QString() : AccLib::PlainNumber(AccLib::NullToNum(r.value(i))))
                                                : text(r.value(i)));
        out.push_back(std::move(row));
    }
    return out;
}

ManifestSettings readManifestSettings(platform::Connection& master) {
    const std::vector<QSqlRecord> r = platform::select(
        master, QStringLiteral("SELECT ManifestSenderStore, ManifestContents, ManifestVendorCode, ManifestShipperName, "
                               "ManifestReturnAddress1, ManifestReturnAddress2, ManifestReturnAddress3, ManifestReturnPin, "
                               "ManifestCustomerCode FROM PMETER") +
                    master.dialect().limit(1));
    // Without a settings row the manifest is still made, with its fixed cells as ManifestSettings
    // starts them.
    if (r.empty()) return {};
    auto v = [&](const char* column) { return text(r.front().value(QLatin1String(column))); };
    // The values are placed by position and are all texts, so this order has to follow the fields
    // of ManifestSettings.
    return {v("ManifestSenderStore"),    v("ManifestContents"),       v("ManifestVendorCode"),
            v("ManifestShipperName"),    v("ManifestReturnAddress1"), v("ManifestReturnAddress2"),
            v("ManifestReturnAddress3"), v("ManifestReturnPin"),      v("ManifestCustomerCode")};
}

// The 29 headings match courierManifest cell by cell. Some are filled from differently named
// columns: Type from COD, Ref No from PONO, Declared Value from TOTAL and Pieces from TQTY.
QStringList manifestHeaders() {
    return {QStringLiteral("ID"),              QStringLiteral("Airway Bill"),     QStringLiteral("Type"),
            QStringLiteral("Ref No"),          QStringLiteral("Sender/Store"),    QStringLiteral("Attention"),
            QStringLiteral("Address1"),        QStringLiteral("Address2"),        QStringLiteral("Address3"),
            QStringLiteral("Pin"),             QStringLiteral("Phone"),           QStringLiteral("Mobile"),
            QStringLiteral("CODE"),            QStringLiteral("Contents"),        QStringLiteral("Weight"),
            QStringLiteral("Declared Value"),  QStringLiteral("Collectable Value"), QStringLiteral("Vendor Code"),
            QStringLiteral("Shipper Name"),    QStringLiteral("Return Address1"), QStringLiteral("Return Address2"),
            QStringLiteral("Return Address3"), QStringLiteral("Pin"),             QStringLiteral("LENTH"),
            QStringLiteral("WIDTH"),           QStringLiteral("HEIGHT"),          QStringLiteral("Pieces"),
            QStringLiteral("Are Customer Code"), QString()};
}

// Gives one row per packed line, so a slip of three lines appears three times, each with the whole
// slip's quantity under Pieces. An unreadable date answers an empty list without a query.
std::vector<QStringList> courierManifest(platform::Connection& c, const QString& packingDate, const ManifestSettings& s) {
    std::vector<QStringList> out;
    const QDate date = AccLib::ParseDate(packingDate);
    if (!date.isValid()) return out;
    // The date can be compared for equality because addSlipLine and saveSlip write SLIPDATE
    // through the same DbDate conversion.
    const std::vector<QSqlRecord> rows = platform::select(
        c,
        QStringLiteral("SELECT p.ID, p.AIRWAY, p.COD, p.PONO, h.CNAME, p.ADD1, p.ADD2, p.ADD3, h.PIN, h.PhNo, h.MNo, "
                       "p.ICODE, p.WT, p.TOTAL, p.X, p.Y, p.Z, p.TQTY FROM PSLIP p LEFT JOIN HEAD h ON h.AcNo = p.ACNO "
                       "WHERE p.SLIPDATE = ? ORDER BY p.ID"),
        {AccLib::DbDate(date)});
    const auto [id, airway, cod, poNo, cName, add1, add2, add3, pin, phNo, mNo, iCode, wt, total, x, y, z, tQty] =
        platform::columnPositions(rows, "ID", "AIRWAY", "COD", "PONO", "CNAME", "ADD1", "ADD2", "ADD3", "PIN", "PhNo", "MNo",
                                  "ICODE", "WT", "TOTAL", "X", "Y", "Z", "TQTY");
    for (const QSqlRecord& r : rows) {
        auto v = [&](int i) { return text(r.value(i)); };
        auto plain = [&](int i) { return AccLib::PlainNumber(AccLib::NullToNum(r.value(i))); };
        // The empty cell after the total stands under Collectable Value and the last one under the
        // unnamed heading; removing either would shift or shorten the row against manifestHeaders.
        out.push_back({v(id), v(airway), v(cod), v(poNo), s.senderStore, v(cName), v(add1), v(add2), v(add3), v(pin), v(phNo),
                       v(mNo), v(iCode), s.contents, v(wt), plain(total), QString(), s.vendorCode, s.shipperName,
                       s.returnAddress1, s.returnAddress2, s.returnAddress3, s.returnPin, v(x), v(y), v(z), plain(tQty),
                       s.customerCode, QString()});
    }
    return out;
}

// Replaces the contents of the two staging tables with this slip and answers the values for the
// text template. The slip is read from the company database before the staging transaction starts.
// A number with no rows leaves both tables empty and answers nothing.
std::optional<SlipPrintValues> stageSlip(const printing::StagingConnections& c, const QString& slipNo) {
    const std::vector<QSqlRecord> rows = platform::select(
        c.company,
        QStringLiteral("SELECT p.ACNAME, p.ADD1, p.ADD2, p.ADD3, p.REFNO, p.WT, p.PONO, p.X, p.Y, p.Z, p.AIRWAY, p.BILLNO, "
                       "p.VDATE, p.ORDNO, p.ORDBY, p.TITEM, p.COD, p.SLIPNO, p.SLIPDATE, p.INAME, p.ICODE, p.RATE, p.QNTY, "
                       "p.TOTAL, h.AREA, h.PIN, h.CNAME, h.PhNo, h.MNo FROM PSLIP p LEFT JOIN HEAD h ON h.AcNo = p.ACNO "
                       "WHERE p.SLIPNO = ? ORDER BY p.ID"),
        {slipNumber(slipNo)});
    std::optional<SlipPrintValues> values;
    platform::Transaction tx(c.staging);
    platform::execute(c.staging, QStringLiteral("DELETE FROM LOCALSALE"));
    platform::execute(c.staging, QStringLiteral("DELETE FROM LOCALSLD"));
    if (!rows.empty()) {
        // The first row can stand for the slip, since saveSlip writes the same header to all its
        // rows.
        const QSqlRecord& f = rows.front();
        auto v = [&](const char* column) { return text(f.value(QLatin1String(column))); };
        // The account's own columns come from the first row's account (empty without one).
        const QString size = v("X") + QLatin1Char('X') + v("Y") + QLatin1Char('X') + v("Z");
        // The third address line takes the account's PIN after a dash: "North Road" and "1234"
        // print as "North Road-1234".
        values = SlipPrintValues{v("ACNAME"), v("ADD1"),  v("ADD2"), v("ADD3") + QLatin1Char('-') + v("PIN"), v("MNo"),
                                 v("REFNO"),  v("WT"),    v("PONO"), size,                                    v("AIRWAY")};
        // Several slip values travel in columns named for something else: the size in ROUNDOFF,
        // the weight in QPARA1, the line count in QPARA2, the box count in QTERM1. A layout that
        // reads LOCALSALE depends on this mapping.
        platform::insertRow(c.staging, QStringLiteral("LOCALSALE"),
                            platform::Row{{"COMPANY", AccLib::gCompanyName}, {"ADD1", AccLib::gAdd1}, {"ADD2", AccLib::gAdd2},
                                          {"CITY", QString()}, {"PHONE1", AccLib::gPhones}, {"PHONE2", AccLib::gMobile},
                                          {"FAX", QString()}, {"VATNO", AccLib::gVatNo}, {"CSTNO", AccLib::gCstNo},
                                          {"TINNO", QString()}, {"BILLNO", v("BILLNO")},
                                          {"VDATE", AccLib::DisplayDate(f.value(QStringLiteral("VDATE")))}, {"ACNAME", v("ACNAME")},
                                          {"CUSTADD1", v("ADD1")}, {"CUSTADD2", v("ADD2")}, {"CUSTADD3", v("ADD3")},
                                          {"SPHONE", v("PhNo")}, {"Mobile", v("MNo")}, {"CUSTNAME", v("CNAME")}, {"SADD1", v("PONO")},
                                          {"SADD2", v("ORDNO")}, {"MCOMPANY", v("ORDBY")}, {"ROUNDOFF", size}, {"QPARA1", v("WT")},
                                          {"QPARA2", v("TITEM")}, {"QPARA3", v("AIRWAY")}, {"QTERM1", v("REFNO")},
                                          {"QTERM2", v("COD")}, {"QTERM3", v("SLIPNO")},
                                          {"QTERM4", AccLib::DisplayDate(f.value(QStringLiteral("SLIPDATE")))}, {"PBILLNO", v("PIN")},
                                          {"TEMPADD", v("AREA")}, {"QSUBJECT", v("AIRWAY")}});
        std::vector<platform::Row> lines;
        // From here to the end of the block slipNo is a column position and hides the parameter of
        // that name.
        const auto [billNo, vDate, iName, iCode, rate, qnty, total, refNo, cod, slipNo, slipDate] = platform::columnPositions(
            rows, "BILLNO", "VDATE", "INAME", "ICODE", "RATE", "QNTY", "TOTAL", "REFNO", "COD", "SLIPNO", "SLIPDATE");
        for (const QSqlRecord& r : rows) {
            auto t = [&](int i) { return text(r.value(i)); };
            // Here too the names are borrowed: COLOUR holds REFNO, SSIZE holds COD, LOTNO the slip
            // number and CHNO the slip date.
            lines.push_back(platform::Row{{"BILLNO", t(billNo)}, {"VDATE", AccLib::DisplayDate(r.value(vDate))}, {"INAME", t(iName)},
                                          {"ICODE", t(iCode)}, {"RATE", AccLib::FormatNumber(AccLib::NullToNum(r.value(rate)), QStringLiteral("#0.00"))},
                                          {"QNTY", AccLib::PlainNumber(AccLib::NullToNum(r.value(qnty)))},
                                          {"TOTAL", AccLib::FormatNumber(AccLib::NullToNum(r.value(total)), QStringLiteral("#0.00"))},
                                          {"COLOUR", t(refNo)}, {"SSIZE", t(cod)}, {"LOTNO", t(slipNo)},
                                          {"CHNO", AccLib::DisplayDate(r.value(slipDate))}});
        }
        platform::insertRows(c.staging, QStringLiteral("LOCALSLD"), lines);
    }
    // Reached with or without rows, so the clearing of the old slip is committed even when there
    // is nothing to put in its place.
    tx.commit();
    return values;
}

// Puts the slip's values in place of the template's markers. <QTY> stands for the number of boxes,
// not for the quantity packed.
QString fillSlipTemplate(const QString& templ, const SlipPrintValues& v) {
    const std::pair<const char*, const QString*> placeholders[] = {
        {"<ACNAME>", &v.acName}, {"<ADD1>", &v.add1},   {"<ADD2>", &v.add2}, {"<ADD3>", &v.add3},
        {"<MOBILE>", &v.mobile}, {"<PONO>", &v.orderNo}, {"<WT>", &v.weight}, {"<SIZE>", &v.size},
        {"<AIRWAYNO>", &v.airway}, {"<QTY>", &v.boxes},
    };
    // One pass over the template: a value is written as it stands, never read again for a
    // placeholder, and its control characters print as blanks.
    QString out;
    out.reserve(templ.size());
    // Each step moves on by a whole marker or by one character, so an unknown marker such as <FOO>
    // is copied unchanged. Each name ends in its own bracket, so none is the beginning of another
    // and the order of the table does not matter.
    for (qsizetype i = 0; i < templ.size();) {
        bool replaced = false;
        if (templ.at(i) == QLatin1Char('<'))
            for (const auto& [name, value] : placeholders) {
                const QLatin1String p(name);
                if (QStringView(templ).mid(i).startsWith(p)) {
                    out += printing::labelText(*value, printing::LabelLanguage::Plain);
                    i += p.size();
                    replaced = true;
                    break;
                }
            }
        if (!replaced) out += templ.at(i++);
    }
    return out;
}

// Merges the template file PSLIP.txt with the values, normally those stageSlip answered, and hands
// the text to the print device file in one piece. If the template cannot be opened the text is
// empty.
void writeSlipText(const SlipPrintValues& v) {
    QString templ;
    QFile f(AccLib::programFile(QStringLiteral("PSLIP.txt")));
    // The template is read in the print file's own code page, so that it prints byte for byte.
    if (f.open(QIODevice::ReadOnly)) templ = platform::fromWindows1252(f.readAll());
    printing::bills::DevFile dev;
    dev.line(fillSlipTemplate(templ, v));
    dev.commit();
}

}  // namespace sales

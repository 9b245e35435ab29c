/*
 * Takes a sale order from its first entered line to a stored, changed or deleted order. Lines are
 * checked and written into a parking slot picked from the counter and the slot box, and totals are
 * worked out on that slot. The save then runs its checks and hands the slot, the line columns and
 * a header writer to the shared document save. Recalling a stored order copies its lines into the
 * recalled slot, so changes stay in that copy until the order is saved. Refusals come back as
 * outcome values, and the SMS go out only after a successful first save.
 */
#include "sales/saleorder.h"

#include <QSqlRecord>
#include <QTime>
#include <cmath>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "documents/lines.h"
#include "platform/rows.h"
#include "core/globals.h"
#include "sales/credit.h"
#include "sales/save.h"

namespace sales::order {

using platform::Connection;
using platform::Row;

namespace {

// Every read, insert and rewrite of an order header here goes through this table name, with series
// and number together as the key.
const QString kHeaderTable = QStringLiteral("SORD");
// The CounterNo of a saved order's header and lines.
const QString kSavedCounter = QStringLiteral("B");
// Written only when the header is first inserted. A rewrite leaves the column alone, so a delivery
// status set later survives a change to the order.
const QString kPending = QStringLiteral("Pending");

// The header keeps its amounts as screen text, so each one passes through here before it is stored
// or calculated with.
double num(const QString& text) { return AccLib::ReadNumber(text); }

// The order dates as the header stores them: the order date in ISO text (SORD keeps its dates as
// text, and ISO text compares in calendar order), the customer's dates day first.
QString storedDate(const QDate& d) { return d.toString(Qt::ISODate); }
// An invalid date becomes an empty text, which readHeader turns back into an invalid date, so an
// order without a P.O. or delivery date stays without one through a save and a recall.
QString dayFirst(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QDate readStoredDate(const QString& text) {
    // Only the first ten characters are tried as ISO, so a stored value with a time after the date
    // still reads. Text that is not ISO is tried again as a whole, day first, and if that fails
    // too the result is an invalid date.
    const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
    return iso.isValid() ? iso : QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

QString paymentText(Payment p) {
    // The switch has no default and Cash falls out to the last return. The texts must stay in step
    // with paymentOf, which reads them back on a recall.
    switch (p) {
    case Payment::Credit: return QStringLiteral("Credit");
    case Payment::CreditCard: return QStringLiteral("CreditCard");
    case Payment::Cash: break;
    }
    return QStringLiteral("Cash");
}
Payment paymentOf(const QString& text) {
    // The whole text is compared, so "CreditCard" is not taken for "Credit". Case does not matter,
    // and any other text, an empty one included, reads as Cash.
    if (text.compare(QLatin1String("Credit"), Qt::CaseInsensitive) == 0) return Payment::Credit;
    if (text.compare(QLatin1String("CreditCard"), Qt::CaseInsensitive) == 0) return Payment::CreditCard;
    return Payment::Cash;
}

int allowModify(Connection& master) {
    // One row is enough, and without a row the setting counts as 0. The callers refuse to change
    // or delete a stored order only when the value is exactly 1.
    const auto rows = platform::select(master, QStringLiteral("SELECT ALLOWMODIFY FROM PMETER") + master.dialect().limit(1));
    return rows.empty() ? 0 : int(std::lround(AccLib::NullToNum(rows.front().value(QStringLiteral("ALLOWMODIFY")))));
}

// Fetches the row by its key and looks only at whether there was one. The save uses it for the
// store code and the schedule name.
bool exists(Connection& c, const QString& table, const Row& key) { return platform::selectRow(c, table, key).has_value(); }

// Every column of the header but its key, InvTime and DELIVERYSTATUS (which a rewrite keeps).
Row headerValues(const Header& h, const QDate& date) {
    // Both amounts are read once because several columns derive from them. A bill of 500 with 200
    // received stores BalAmt 300. The payment kind puts the whole 500 into one of CASHAMT, CARDAMT
    // or CREDTAMT and 0 into the other two, whatever was received.
    const double bAmt = num(h.bAmt), recAmt = num(h.recAmt);
    return Row{{"VDate", storedDate(date)},
               {"AcNo", h.acNo},
               {"AcName", h.acName},
               {"SAmt", num(h.sAmt)},
               {"Discount", num(h.discAmt)},
               {"TaxAmt", num(h.taxAmt)},
               {"BAmt", bAmt},
               {"InvUser", h.userName},
               {"RecAmt", recAmt},
               {"BalAmt", bAmt - recAmt},
               {"DiscRate", num(h.discRate)},
               {"Pamt_Type", paymentText(h.payment)},
               {"CardNo", maskedCard(h.cardNo)},
               {"CardExpiry", h.cardExpiry},
               {"CounterNo", kSavedCounter},
               {"Mobile", h.mobile},
               {"CustName", h.customerName},
               {"Add1", h.add1},
               {"ADD2", h.add2},
               {"RoundOff", AccLib::PlainNumber(h.roundOff)},
               {"SMan", h.sman},
               {"IDiscAmt", num(h.incDiscount)},
               {"AddAmt", num(h.addCharge)},
               {"DrCr", num(h.returnAmt)},
               {"EMAIL", h.email},
               {"CASHAMT", h.payment == Payment::Cash ? bAmt : 0.0},
               {"CARDAMT", h.payment == Payment::CreditCard ? bAmt : 0.0},
               {"CHQAMT", 0.0},
               {"CREDTAMT", h.payment == Payment::Credit ? bAmt : 0.0},
               {"REMARK", h.remark},
               {"PONO", h.poNo},
               {"PODATE", dayFirst(h.poDate)},
               {"POBY", h.poBy},
               {"DDATE", dayFirst(h.deliveryDate)},
               {"GODOWN", h.store},
               {"DELIVERYTIME", h.schedule}};
}

// The walk-in customer by mobile: an existing row takes the order's texts and keeps its discount
// and opening points; a new one starts both at 0. An insert that meets the mobile another counter
// stored meanwhile becomes the update.
void writeCustomer(Connection& c, const Header& h) {
    // The mobile is the customer's key, so an order without one leaves CUSTOMER untouched.
    if (h.mobile.isEmpty()) return;
    const QString table = QStringLiteral("CUSTOMER");
    const Row details{{"EMAIL", h.email}, {"CNAME", h.customerName}, {"ADD1", h.add1}, {"ADD2", h.add2},
                      {"ADD3", h.add3},   {"AREA", h.area},          {"CITY", h.city}, {"PIN", h.pin}};
    const Row key{{"MOBILE", h.mobile}};
    // The update is tried first. A count above 0 means the customer was known, and since details
    // does not name DISC or OPPOINT, both keep their values.
    if (platform::updateRows(c, table, details, key) > 0) return;
    try {
        platform::Transaction inserting(c);  // a savepoint: the save goes on after a refused insert
        Row row = details;
        row.set(QStringLiteral("MOBILE"), h.mobile).set(QStringLiteral("DISC"), 0.0).set(QStringLiteral("OPPOINT"), 0.0);
        platform::insertRow(c, table, row);
        inserting.commit();
    } catch (const std::exception&) {
        // The second update tells a mobile stored meanwhile from a real failure. If it still finds
        // no row, the insert failed for another reason, and the first exception goes on to fail
        // the save.
        if (platform::updateRows(c, table, details, key) == 0) throw;
    }
}

// The order's SMS after its commit (its text from the SMS settings' templates).
void sendSms(const Document& d, const QString& number, Connection& master, Connection& c, platform::Notices& notices) {
    const Header& h = d.header;
    const QString noun = documents::saleOrder().noun;
    // The customer's message needs the tick, a mobile and a template that is not blank. Lacking
    // one of them skips this message only, and the store's message below is decided on its own.
    if (d.sms && !h.mobile.trimmed().isEmpty() && !AccLib::gSmsSaleText.trimmed().isEmpty())
        sales::sendAfterSave(master, noun, number, h.mobile,
                             sales::fillPlaceholders(AccLib::gSmsSaleText, {{"<CUSTOMER>", h.customerName},
                                                                             {"<BILLNO>", number},
                                                                             {"<DATE>", h.dateText},
                                                                             {"<AMOUNT>", h.bAmt}}),
                             notices);
    if (!d.smsStore) return;
    // The store's number comes from its GND row, not from the order. A missing row, an empty
    // mobile or a blank template ends the method quietly, as the order is already stored by then.
    const std::optional<Row> store = platform::selectRow(c, QStringLiteral("GND"), Row{{"CODE", h.store}});
    if (!store) return;
    const QString mobile = store->text(QStringLiteral("MOBILE"));
    if (mobile.isEmpty() || AccLib::gSmsRepairText.trimmed().isEmpty()) return;
    sales::sendAfterSave(master, noun, number, mobile,
                         sales::fillPlaceholders(AccLib::gSmsRepairText, {{"<CUSTOMER>", store->text(QStringLiteral("NAME"))},
                                                                          {"<BILLNO>", number},
                                                                          {"<DATE>", h.dateText},
                                                                          {"<INAME>", d.smsItemNames},
                                                                          {"<ICODE>", d.smsItemCodes}}),
                         notices);
}

// The shared save reports its own refusals as plain integers. This gives it the SaveOutcome values
// to use, so that documents::reply can return them as this module's outcomes.
const documents::Refusals kRefusals{.gone = int(SaveOutcome::Gone), .exhausted = int(SaveOutcome::NumbersExhausted)};

}  // namespace

parking::Slot slotFor(const QString& counter, const QString& box) {
    // The box text chooses the slot: "3" takes newSlots.at(2), as the list counts from 0. Text
    // that is no number gives 0 from toInt, and like a number past the list it leaves the kind's
    // own new slot in place. The range test must stay ahead of at(), which does not allow an index
    // outside the list.
    const documents::Kind& k = documents::saleOrder();
    if (box == kRecalledBox) return k.slot(counter, true);
    const int n = box.toInt();
    parking::Slot s = k.slot(counter, false);
    if (n >= 1 && n <= k.newSlots.size()) s.slot = k.newSlots.at(n - 1);
    return s;
}

// Asks the sale order kind for the number, so the preview and the save rely on the same definition
// of the document.
QString nextNumber(Connection& c, const QString& series) { return documents::saleOrder().nextNumber(c, series); }

AddResult addLine(Connection& c, const parking::Slot& slot, const AddRequest& r) {
    AddResult out;
    documents::EntryRow row = r.row;
    // The entry row carries only a flag for its date, so the date text is parsed here and
    // prepareLine can refuse a bad one. An order line is also forced to be no return, whatever the
    // row said.
    row.dateValid = AccLib::ParseDate(r.dateText).isValid();
    row.isReturn = false;
    const documents::PreparedLine p = documents::prepareLine(c, row, 0, {}, documents::kSaleOrderAdd);
    // These three are copied before the outcome is looked at, so a refused line still hands back
    // what prepareLine worked out.
    out.total = p.total;
    out.bhNo = p.bhNo;
    out.pnRate = p.pnRate;
    switch (p.outcome) {
    case documents::AddCheck::Ok: break;
    case documents::AddCheck::BadDate: out.outcome = AddOutcome::BadDate; return out;
    case documents::AddCheck::NoItem: out.outcome = AddOutcome::NoItem; return out;
    case documents::AddCheck::UnknownTax: out.outcome = AddOutcome::UnknownTax; return out;
    // Every outcome not named above is reported as a bad quantity. A new AddCheck value would end
    // up here too unless it gets its own case.
    default: out.outcome = AddOutcome::BadQty; return out;
    }
    out.zeroRate = p.zeroRate;
    documents::BillLine line = p.line;
    const QDate date = AccLib::ParseDate(r.dateText);
    // All three ways of writing a line go through this, so each written line carries the order's
    // date, account and salesman as they are at that moment. The columns come in by value, and the
    // caller's row is not changed.
    auto withOrder = [&](platform::Row columns) {
        columns.set(QStringLiteral("VDate"), AccLib::DbDate(date))
            .set(QStringLiteral("AcNo"), r.acNo)
            .set(QStringLiteral("AcName"), r.acName)
            .set(QStringLiteral("SMan"), r.sman);
        return columns;
    };
    // Looking for a line and writing it belong together in one transaction. The return for a line
    // that is gone leaves before the commit, so nothing of it is kept.
    platform::Transaction written(c);
    if (r.takenBack != 0) {
        const std::optional<documents::BillLine> stored = documents::slotBillLine(c, slot, r.takenBack);
        if (!stored) {
            out.outcome = AddOutcome::LineGone;
            return out;
        }
        // The line keeps its number, and the batch details the row does not carry.
        line.srNo = stored->srNo;
        line.extra = p.extraTyped;
        // The four batch details count as one group. If the row fills any of them, for instance
        // only the colour, none is taken from the stored line, so details of two batches are not
        // mixed.
        if (row.sSize.isEmpty() && row.colour.isEmpty() && row.mfg.isEmpty() && row.exp.isEmpty()) {
            line.sSize = stored->sSize;
            line.colour = stored->colour;
            line.mfg = stored->mfg;
            line.exp = stored->exp;
        }
        // The lot number is judged apart from the group above, and a typed one wins. The purchase
        // order links that follow are always the stored ones.
        if (row.lotNo.isEmpty()) line.lotNo = stored->lotNo;
        line.poid = stored->poid;
        line.poNo = stored->poNo;
        // Replacing by row key keeps the line's id, so the caller can go on pointing at the same
        // line.
        parking::replaceLine(c, slot, parking::byId(r.takenBack), withOrder(documents::lineColumns(line)));
        out.outcome = AddOutcome::Rewritten;
        out.id = r.takenBack;
    } else {
        // With no line taken back, the slot is searched for the first line with the same key. The
        // search compares the prepared line, not the raw entry, so it has to come after
        // prepareLine.
        std::optional<documents::BillLine> match;
        for (const documents::BillLine& l : documents::slotBillLines(c, slot, kLineKind))
            if (documents::sameLineKey(l, line)) {
                match = l;
                break;
            }
        if (match) {
            // The merge is given the extra as typed, in place of the one prepareLine put on the
            // line. A line that is simply added keeps the prepared one.
            line.extra = p.extraTyped;
            const documents::BillLine merged = documents::mergedLine(*match, line);
            // The total handed back is now that of the whole merged line, replacing the entry's
            // own total set earlier.
            out.total = merged.total;
            parking::replaceLine(c, slot, parking::byId(merged.id), withOrder(documents::lineColumns(merged)));
            out.outcome = AddOutcome::Merged;
            out.id = merged.id;
        } else {
            // The number is drawn inside the transaction, just before the insert, and only here: a
            // rewritten line keeps its own number.
            line.srNo = parking::nextSrNo(c, slot, kLineKind);
            out.id = parking::addLine(c, slot, withOrder(documents::lineColumns(line)));
            out.outcome = AddOutcome::Added;
        }
    }
    written.commit();
    return out;
}

documents::BillTotals totals(Connection& c, const parking::Slot& slot, const documents::BillInputs& in) {
    // The form argument selects the order's variant of the shared calculation. It also writes to
    // the slot's lines, so this is not a plain read.
    return documents::CalcBillTotal(c, slot, in, documents::SaleForm::SaleOrder);
}

std::vector<Schedule> schedules(Connection& c) {
    std::vector<Schedule> out;
    // The id breaks ties, so schedules that share an index keep a steady order from one read to
    // the next.
    const std::vector<QSqlRecord> rows =
        platform::select(c, QStringLiteral("SELECT id, SCHINDEX, SCHNAME FROM DELIVERYSCH ORDER BY SCHINDEX, id"));
    const auto [id, index, name] = platform::columnPositions(rows, "id", "SCHINDEX", "SCHNAME");
    for (const QSqlRecord& r : rows)
        out.push_back({r.value(id).toLongLong(), int(AccLib::NullToNum(r.value(index))), AccLib::NullToStr(r.value(name))});
    return out;
}

ScheduleOutcome saveSchedule(Connection& c, qint64 id, const QString& name, int index) {
    if (name.isEmpty()) return ScheduleOutcome::NoName;
    const Row values{{"SCHNAME", name}, {"SCHINDEX", index}};
    // Id 0 skips the update and inserts at once. Another id is updated first and inserted only
    // when no row took the change. The insert does not carry the id passed in, so the new row does
    // not get that id from here.
    if (id == 0 || platform::updateRows(c, QStringLiteral("DELIVERYSCH"), values, Row{{"id", id}}) == 0)
        platform::insertRow(c, QStringLiteral("DELIVERYSCH"), values);
    return ScheduleOutcome::Saved;
}

// Stored orders hold the schedule's name as text and are not touched. Saving such an order again
// looks the name up, though, and is refused with NoSchedule if no schedule bears it any more.
void deleteSchedule(Connection& c, qint64 id) { platform::deleteRows(c, QStringLiteral("DELIVERYSCH"), Row{{"id", id}}); }

QString maskedCard(const QString& cardNo) {
    // A text of four characters or fewer is kept whole. "12345678" becomes "XXXX5678", and masking
    // that again gives the same text, so a recalled order can be saved repeatedly without the
    // stored number changing.
    if (cardNo.size() <= 4) return cardNo;
    return QString(cardNo.size() - 4, QLatin1Char('X')) + cardNo.right(4);
}

std::optional<Header> readHeader(Connection& c, const QString& series, const QString& number) {
    // Series and number are both needed to find an order. No row gives an empty optional, which
    // recall and deleteOrder take to mean that the number was never saved.
    const std::optional<Row> r = platform::selectRow(c, kHeaderTable, Row{{"Sr", series}, {"BillNo", number}});
    if (!r) return std::nullopt;
    Header h;
    h.series = r->text(QStringLiteral("Sr"));
    h.billNo = r->text(QStringLiteral("BillNo"));
    h.dateText = AccLib::DisplayDate(readStoredDate(r->text(QStringLiteral("VDate"))));
    h.acNo = r->text(QStringLiteral("AcNo"));
    h.acName = r->text(QStringLiteral("AcName"));
    h.poNo = r->text(QStringLiteral("PONO"));
    h.poBy = r->text(QStringLiteral("POBY"));
    h.poDate = QDate::fromString(r->text(QStringLiteral("PODATE")), QStringLiteral("dd/MM/yyyy"));
    h.deliveryDate = QDate::fromString(r->text(QStringLiteral("DDATE")), QStringLiteral("dd/MM/yyyy"));
    h.store = r->text(QStringLiteral("GODOWN"));
    h.schedule = r->text(QStringLiteral("DELIVERYTIME"));
    h.payment = paymentOf(r->text(QStringLiteral("Pamt_Type")));
    h.cardNo = r->text(QStringLiteral("CardNo"));
    h.cardExpiry = r->text(QStringLiteral("CardExpiry"));
    h.mobile = r->text(QStringLiteral("Mobile"));
    h.email = r->text(QStringLiteral("EMAIL"));
    h.customerName = r->text(QStringLiteral("CustName"));
    h.add1 = r->text(QStringLiteral("Add1"));
    h.add2 = r->text(QStringLiteral("ADD2"));
    h.sman = r->text(QStringLiteral("SMan"));
    h.remark = r->text(QStringLiteral("REMARK"));
    h.userName = r->text(QStringLiteral("InvUser"));
    // Amounts return to text because the header holds them as the screen does. On the next save
    // num() reads them back.
    const auto amount = [&](const char* column) { return AccLib::PlainNumber(r->number(QString::fromLatin1(column))); };
    h.sAmt = amount("SAmt");
    h.discRate = amount("DiscRate");
    h.discAmt = amount("Discount");
    h.incDiscount = amount("IDiscAmt");
    h.taxAmt = amount("TaxAmt");
    h.addCharge = amount("AddAmt");
    h.bAmt = amount("BAmt");
    h.recAmt = amount("RecAmt");
    h.returnAmt = amount("DrCr");
    h.roundOff = r->number(QStringLiteral("RoundOff"));
    h.invTime = r->text(QStringLiteral("InvTime"));
    h.deliveryStatus = r->text(QStringLiteral("DELIVERYSTATUS"));
    return h;
}

Recalled recall(Connection& c, const QString& counter, const QString& series, const QString& number,
                const QString& newSlotBox) {
    Recalled out;
    // Returns with neither header nor slot, which tells the caller that there is nothing to show.
    if (number.trimmed().isEmpty()) return out;
    out.header = readHeader(c, series, number);
    if (out.header) {
        const parking::Slot slot = slotFor(counter, kRecalledBox);
        // The lines are copied and the stored ones stay as they are. Until the save, changes to a
        // recalled order touch only this counter's copy.
        parking::copyIntoSlot(c, slot, documents::saleOrder().lines.table, Row{{"BillNo", number}, {"Sr", series}},
                              {kLineKind});
        out.slot = slot;
    } else {
        // A number that is not stored belongs to a new order, which cannot use the recalled slot.
        // If the box still says "B", the first new slot is taken instead.
        out.slot = slotFor(counter, newSlotBox == kRecalledBox ? QStringLiteral("1") : newSlotBox);
    }
    return out;
}

SaveResult saveOrder(Document& d, Connection& c, Connection& master) {
    using documents::refusal;
    const Header& h = d.header;
    const parking::Slot slot = slotFor(d.counter, d.slotBox);
    // Filled by the date check and used afterwards by the credit check, the line columns and the
    // header. Those lambdas hold it by reference, so the date check must run before any of them.
    QDate date;
    const std::vector<documents::Check> checks = {
        [&]() -> std::optional<documents::Refusal> {
            if (h.poNo.trimmed().isEmpty()) return refusal(SaveOutcome::NoOrderRef);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            if (!exists(c, QStringLiteral("GND"), Row{{"CODE", h.store}})) return refusal(SaveOutcome::NoStore);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            if (!exists(c, QStringLiteral("DELIVERYSCH"), Row{{"SCHNAME", h.schedule}}))
                return refusal(SaveOutcome::NoSchedule);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            // The account must exist before the credit check further down asks for its balance.
            if (!sales::accountByNo(c, h.acNo)) return refusal(SaveOutcome::NoAccount);
            return std::nullopt;
        },
        // The credit test reads the order's month: the date is read before it.
        [&]() -> std::optional<documents::Refusal> {
            date = AccLib::ParseDate(h.dateText);
            if (!date.isValid()) return refusal(SaveOutcome::BadDate, h.dateText);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            const sales::CreditCheck credit = sales::checkCredit(c, h.acNo, date, d.cLimit, num(h.bAmt));
            if (!credit.accepted)
                return refusal(SaveOutcome::CreditShort, AccLib::PlainNumber(credit.info.creditBalance));
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            if (!parking::hasLines(c, slot, {kLineKind})) return refusal(SaveOutcome::NoLines);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            // The mobile may be left empty, but one that is given must have exactly 10 characters.
            if (!h.mobile.isEmpty() && h.mobile.size() != 10) return refusal(SaveOutcome::BadMobile);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            // Concerns recalled orders only. A new order is saved whatever the setting says.
            if (d.recalled() && allowModify(master) == 1) return refusal(SaveOutcome::ModifyNotAllowed);
            return std::nullopt;
        },
    };
    documents::Steps steps;
    // These columns are laid over the slot's lines as they become the order's lines. The number is
    // taken from the Writing object, because the one in the header box may be provisional.
    steps.lineValues = [&](documents::Writing& w) {
        // The lines name the order's account too: the pending list finds an account's lines by it.
        return Row{{"BillNo", w.number}, {"Sr", h.series},     {"CounterNo", kSavedCounter},
                   {"PONO", h.poNo},     {"ORDREFNO", h.poNo}, {"ORDBY", h.poBy},
                   {"AcNo", h.acNo},     {"AcName", h.acName}, {"VDate", AccLib::DbDate(date)},
                   {"SMan", h.sman}};
    };
    steps.write = [&](documents::Writing& w) {
        writeCustomer(c, h);
        Row header = headerValues(h, date);
        // Only a new header gets its key, time and status here. On a rewrite the key goes into the
        // condition instead, and the other two columns are left out so that they keep their stored
        // values.
        if (w.created) {
            header.set(QStringLiteral("BillNo"), w.number);
            header.set(QStringLiteral("Sr"), h.series);
            header.set(QStringLiteral("InvTime"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP")));
            header.set(QStringLiteral("DELIVERYSTATUS"), kPending);
            platform::insertRow(c, kHeaderTable, header);
        } else if (platform::updateRows(c, kHeaderTable, header, Row{{"BillNo", w.number}, {"Sr", h.series}}) != 1) {
            // Anything but exactly one changed row means the recalled order is not there as
            // expected. Throwing, rather than returning, stops the save while it is still under
            // way.
            throw documents::Refused(SaveOutcome::Gone, w.number);
        }
        w.auditAmount = num(h.bAmt);
    };
    // An empty recalled number stands for a new order, otherwise it names the order to rewrite.
    // The token stays the same through the retries of one save, which lets a retry be answered as
    // stored earlier instead of saving twice.
    const documents::Save save{.kind = documents::saleOrder(), .c = c, .master = master, .token = d.saveToken, .slot = slot,
                               .series = h.series, .recalled = d.recalled() ? h.billNo : QString(), .dateText = h.dateText,
                               .refusals = kRefusals, .auditAcName = h.acName, .auditRemark = h.mobile};
    SaveResult result = documents::reply(documents::saveParked(save, checks, steps), SaveOutcome::Saved, SaveOutcome::Failed);
    // The SMS follow the commit of this very save (not a retry that finds it stored earlier).
    if (result.stored && !result.earlier) sendSms(d, result.number, master, c, result.notices);
    return result;
}

DeleteOutcome deleteOrder(Connection& c, Connection& master, const DeleteRequest& r) {
    if (r.number.trimmed().isEmpty()) return DeleteOutcome::Nothing;
    // A number never saved has nothing stored: only this counter's lines of the slot go.
    if (r.slotBox != kRecalledBox || !readHeader(c, r.series, r.number)) {
        // Only parked lines are dropped on this path, so it comes before the ALLOWMODIFY test and
        // works whatever that setting is.
        parking::emptySlot(c, slotFor(r.counter, r.slotBox));
        return DeleteOutcome::Discarded;
    }
    if (allowModify(master) == 1) return DeleteOutcome::NotAllowed;
    const documents::Delete del{.kind = documents::saleOrder(), .c = c, .master = master, .series = r.series,
                                .number = r.number, .recalledSlot = slotFor(r.counter, kRecalledBox), .dateText = r.dateText,
                                .amount = r.amount, .refusals = {.gone = int(DeleteOutcome::Gone)},
                                .auditAcName = r.acName, .auditRemark = r.mobile};
    // The order needs no steps of its own while deleting, so both are passed empty. Only the
    // outcome is returned, and the rest of the reply is dropped.
    return documents::reply(documents::deleteStored(del, {}, {}), DeleteOutcome::Deleted, DeleteOutcome::Failed).outcome;
}

}  // namespace sales::order

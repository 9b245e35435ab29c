/*
 * Saves a sale bill from one of three screens: the counter grid (Sale1), the parked-slot form
 * (Sale2) and the touch counter (Touch). saveSaleBill hands documents::saveParked two checks and a
 * set of callbacks from BillSteps, and the envelope decides when each one runs. The checks rewrite
 * amounts in the bill itself and leave their findings in Prepared, from which the callbacks build
 * the header, lines, stock moves and posting. Written carries the number and the booked purchase
 * out of the transaction. The audit row of that purchase, the print buffer and the SMS follow once
 * the bill is stored, and their reported failures become notices beside a saved bill.
 */
#include "sales/save.h"

#include <QDateTime>
#include <QSqlRecord>
#include <cmath>
#include <map>
#include <set>

#include "core/accvalues.h"
#include "core/amountwords.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/parking.h"
#include "core/sms.h"
#include "documents/auditlog.h"
#include "documents/envelope.h"
#include "documents/lines.h"
#include "documents/totals.h"
#include "platform/log.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/ledger.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "sales/credit.h"
#include "sales/loyalty.h"
#include "sales/orderlist.h"
#include "sales/packingslip.h"
#include "sales/recall.h"
#include "sales/salepurchase.h"
#include "sales/tender.h"
#include "sales/touchscreen.h"
#include "sales/vouchers.h"

namespace sales {

namespace {

using platform::Row;

// The bill keeps its amounts as text, so they pass through here at each point of use. A rewritten
// amount, such as a capped voucher or a rounded tender, is therefore seen by the steps that read
// the field later.
double num(const QString& text) { return AccLib::ReadNumber(text); }
// Amounts compared as the boxes show them: to a ten-thousandth.
QString plain(double v) { return AccLib::NullToStr(v); }

// The card number as stored: its last four digits, every other digit an "X".
QString maskedCard(const QString& card) {
    // Separators stay where they are, because only digits are touched: "1234-5678-9012-3456"
    // becomes "XXXX-XXXX-XXXX-3456". A number with four digits or fewer comes back unchanged.
    QString out = card;
    int kept = 0;
    // Walking from the right meets the digits to be kept first, so the length of the number need
    // not be known.
    for (int i = out.size() - 1; i >= 0; --i) {
        if (!out[i].isDigit()) continue;
        if (kept < 4)
            ++kept;
        else
            out[i] = QLatin1Char('X');
    }
    return out;
}

// A line needs both a quantity other than 0 and an item code. A negative quantity passes, and a
// line with only free quantity does not.
bool lineWritten(const GridLine& l) { return num(l.qty) != 0 && !l.icode.isEmpty(); }

// The coupon service's reply test: the character after the first {"status":" marker is 1.
enum class Reply { Confirmed, Refused };
// The reply is searched as text and not parsed, so the marker must stand exactly so, without
// spaces, though in either case. A reply without the marker, one that ends right after it, or one
// with a non-digit there counts as Refused: {"status":"1"} confirms, {"status":"0"} and an empty
// reply do not.
Reply replyTest(const QString& text) {
    const QString marker = QStringLiteral("{\"status\":\"");
    const int at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0) return Reply::Refused;
    const int pos = at + marker.size();
    if (pos >= text.size() || !text[pos].isDigit()) return Reply::Refused;
    return text[pos] == QLatin1Char('1') ? Reply::Confirmed : Reply::Refused;
}

// The pairs run one after the other over the whole text, and each replaces every occurrence. Case
// counts, so "<billno>" stays in the message when the pair says "<BILLNO>".
QString replaceAll(QString text, std::initializer_list<std::pair<const char*, QString>> pairs) {
    for (const auto& [from, to] : pairs) text.replace(QString::fromLatin1(from), to, Qt::CaseSensitive);
    return text;
}

// The checks return this type, and saveSaleBill turns it into the envelope's refusal. It is not
// documents::Refused, which the steps throw from inside the transaction, so the qualifier matters
// wherever both could be meant.
struct Refused {
    SaveOutcome outcome;
    QString detail;
};

// What the checks found and the transaction needs.
struct Prepared {
    // Parsed once from the bill's text and valid whenever the checks pass. Header and lines store
    // this value, while the print buffer and the messages show the text as typed.
    QDate date;
    QString acName;
    QString vendorName;
    // Set together with vendorName, and only for Sale2 when the supplier's account was found. The
    // stock moves and the booking both test it, so the batches moved for the purchase match a
    // purchase that is really booked.
    bool bookPurchase = false;
    bool negativeRefused = false;  // Negative 1: a batch may not go below 0
    // Stays at its defaults for Touch, whose header row has no points columns.
    BillPoints points;
    std::vector<GridLine> sold, returned;  // frmSale1: the lines that pass the filter
};

// frmTuch: the amount, the tender of cash and three cards to four decimals, the date; an account
// HEAD lacks is the counter sale's. A bill of an additional charge alone is saved.
std::optional<Refused> checkTouch(SaleBill& bill, platform::Connection& conn, platform::Connection& master, Prepared& p,
                                  SaveResult& result) {
    // The negated comparison refuses 0, negative amounts and also a NaN, which a plain "bAmt <= 0"
    // would let through.
    const double bAmt = num(bill.bAmt);
    if (!(bAmt > 0)) return Refused{SaveOutcome::InvalidAmount, {}};
    // The third card travels in the tender's credit place, which Touch does not use for credit:
    // its header writes 0 to CREDTAMT. That is why card3Amt is read back from paid.credit below.
    const Tender typed{bill.bAmt, bill.cashAmt, bill.cardAmt, bill.chequeAmt, bill.card3Amt, {}};
    if (!tenderAddsUp(typed, QStringLiteral("0.0000"))) {
        // Worked out only for the refusal, so that the message can show the received sum against
        // the bill amount.
        const double received = num(bill.cashAmt) + num(bill.cardAmt) + num(bill.chequeAmt) + num(bill.card3Amt);
        return Refused{SaveOutcome::TenderMismatch, touchscreen::tenderMismatchMessage(bill.bAmt, received)};
    }
    p.date = AccLib::ParseDate(bill.dateText);
    if (!p.date.isValid()) return Refused{SaveOutcome::BadDate, bill.dateText};
    // Rounding comes after the comparison, so the tender is judged on what was typed. The rounded
    // amounts replace the typed ones in the bill, and from here on the header reads only those.
    const Tender paid = inWholePaise(typed);
    bill.bAmt = paid.bAmt;
    bill.cashAmt = paid.cash;
    bill.cardAmt = paid.card;
    bill.chequeAmt = paid.cheque;
    bill.card3Amt = paid.credit;
    conn.ensureOpen();
    if (!accountByNo(conn, bill.acNo)) {
        bill.acNo = QStringLiteral("CSALE");
        bill.acName = QStringLiteral("COUNTER SALE");
    }
    // Touch keeps the name the bill carries even when the account was found by number. The other
    // two forms take the name from the account itself.
    p.acName = bill.acName;
    result.acNo = bill.acNo;
    result.acName = bill.acName;
    // One row holds the setting. Without a row negativeRefused stays false and the stock check is
    // not made.
    const auto pmeter = platform::select(master, QStringLiteral("SELECT Negative FROM PMETER") + master.dialect().limit(1));
    if (!pmeter.empty()) p.negativeRefused = AccLib::NullToNum(pmeter.front().value(QStringLiteral("Negative"))) == 1;
    return std::nullopt;
}

// Checks a Sale1 or Sale2 bill and stops at the first refusal; Touch has its own shorter list. The
// bill is changed on the way, so after a late refusal, such as the credit limit, it already holds
// the capped voucher and the rounded amounts.
std::optional<Refused> check(SaleBill& bill, platform::Connection& conn, platform::Connection& master, Prepared& p,
                             SaveResult& result) {
    if (bill.form == documents::SaleForm::Touch) return checkTouch(bill, conn, master, p, result);
    const bool counter = bill.form == documents::SaleForm::Sale1;
    p.date = AccLib::ParseDate(bill.dateText);
    if (!p.date.isValid()) return Refused{SaveOutcome::BadDate, bill.dateText};
    const double bAmt = num(bill.bAmt);
    if (counter && num(bill.voucher) > bAmt) {
        // The voucher is capped to the bill amount, and the cash takes what the others leave.
        bill.voucher = bill.bAmt;
        // The coupon discount follows the voucher down, because the header stores the two in
        // separate columns, CRVNDISC and VDISC.
        bill.coupon.discount = bill.bAmt;
        // Reads the voucher after it was capped, so the order of these assignments matters. With a
        // bill of 500, a voucher of 600 and nothing else paid, the voucher becomes 500 and the
        // cash 500 - 500 = 0.
        bill.cashAmt = plain(bAmt - (num(bill.cardAmt) + num(bill.voucher) + num(bill.chequeAmt) + num(bill.creditAmt)));
        result.voucherCapped = bill.bAmt;
    }
    // Sale2 passes an empty cheque, since its header writes 0 to CHQAMT. Counting a cheque here
    // would accept a tender that the stored columns do not add up to.
    if (!tenderAddsUp({bill.bAmt, bill.cashAmt, bill.cardAmt, counter ? bill.chequeAmt : QString(), bill.creditAmt, bill.voucher}))
        return Refused{SaveOutcome::TenderMismatch, {}};
    // Received, stored and posted in whole paise.
    const Tender paid =
        inWholePaise({bill.bAmt, bill.cashAmt, bill.cardAmt, counter ? bill.chequeAmt : QString(), bill.creditAmt, bill.voucher});
    // The rounded amounts go back into the bill before the points and the header are worked out
    // from it. Sale2's cheque field is left alone, because it was never part of this tender.
    bill.bAmt = paid.bAmt;
    bill.cashAmt = paid.cash;
    bill.cardAmt = paid.card;
    if (counter) bill.chequeAmt = paid.cheque;
    bill.creditAmt = paid.credit;
    bill.voucher = paid.voucher;
    // frmSale2's "Credit" names the bill's account as owing: a bill stored so with nothing on
    // credit would be posted as paid.
    if (bill.form == documents::SaleForm::Sale2 && bill.payType == QLatin1String("Credit") && num(bill.creditAmt) <= 0)
        return Refused{SaveOutcome::CreditWithoutAmount, {}};
    conn.ensureOpen();
    // Unlike Touch, these forms have no account to fall back on: an unknown number refuses the
    // bill.
    const std::optional<Account> account = accountByNo(conn, bill.acNo);
    if (!account) return Refused{SaveOutcome::NoAccount, {}};
    p.acName = account->acName;
    result.acName = p.acName;
    // Names the stored bill that is being edited and stays empty for a new one, so that
    // checkCredit is told which bill this save replaces.
    const BillKey recalled = bill.recalled ? BillKey{bill.series, bill.shownBillNo} : BillKey{};
    const CreditCheck credit = checkCredit(conn, bill.acNo, p.date, bill.creditLimit, bAmt, recalled);
    if (!credit.accepted) return Refused{SaveOutcome::CreditExceeded, credit.info.balanceCaption};

    // Sale1 brings its lines in the bill's two grids, while Sale2's lines wait in the parked slot.
    // The filtered copies made here are the ones that stock, order lines, insert and print buffer
    // use, so they agree on which lines count. A Sale1 bill holding only returned lines is
    // accepted.
    if (counter) {
        for (const GridLine& l : bill.soldLines)
            if (lineWritten(l)) p.sold.push_back(l);
        for (const GridLine& l : bill.returnLines)
            if (lineWritten(l)) p.returned.push_back(l);
        if (p.sold.empty() && p.returned.empty()) return Refused{SaveOutcome::NoLines, {}};
    } else if (!parking::hasLines(conn, {bill.counterId, bill.slot}, {documents::kSaleLine})) {
        return Refused{SaveOutcome::NoLines, {}};
    }
    // The mobile is the key under which keepCustomer finds or adds the CUSTOMER row. Only its
    // length as text is tested: ten characters pass, nine do not.
    if (bill.customer.keep && bill.customer.mobile.size() < 10) return Refused{SaveOutcome::BadMobile, {}};

    const auto pmeter = platform::select(master, QStringLiteral("SELECT ALLOWMODIFY, Negative FROM PMETER") +
                                                     master.dialect().limit(1));
    // Without a settings row neither rule applies. An ALLOWMODIFY of 1 refuses the save of a
    // recalled bill, while new bills are not affected by it.
    if (!pmeter.empty()) {
        if (bill.recalled && AccLib::NullToNum(pmeter.front().value(QStringLiteral("ALLOWMODIFY"))) == 1)
            return Refused{SaveOutcome::ModifyNotAllowed, {}};
        p.negativeRefused = AccLib::NullToNum(pmeter.front().value(QStringLiteral("Negative"))) == 1;
    }
    // A bill that asks for a purchase but names no supplier is saved without one and without a
    // notice. Only a supplier number that finds no account is reported.
    if (!counter && bill.autoPurchase && !bill.vendorAcNo.isEmpty()) {
        if (const std::optional<Account> vendor = accountByNo(conn, bill.vendorAcNo)) {
            p.bookPurchase = true;
            p.vendorName = vendor->acName;
        } else {
            // Only the purchase is refused: the sale is saved without it.
            result.notices.push_back({QStringLiteral("Invalid Supplier !!"), platform::vbCritical, AccLib::gCompanyName});
        }
    }
    // Comes last because it needs the capped voucher and the rounded bill amount.
    p.points = billPoints(conn, bill.form, bill.bAmt, bill.loyaltyId, bill.voucher, bill.myQuopns);
    return std::nullopt;
}

// frmSale1's coupon wallet: confirmed once with the service, after every check.
std::optional<Refused> confirmCoupon(SaleBill& bill) {
    CouponWallet& w = bill.coupon;
    // The confirmed flag lives in the bill and so outlasts a failed save. When the service has
    // confirmed but a later step refuses, the next attempt with the same bill skips the call and
    // does not confirm the coupon twice. Recalled bills skip it too.
    if (bill.form != documents::SaleForm::Sale1 || bill.recalled || !w.quopn || !w.wallet || w.confirmed)
        return std::nullopt;
    // The callback is supplied by the caller. Calling an empty one would throw, so its absence is
    // reported as an unreachable service.
    if (!w.confirm) return Refused{SaveOutcome::CouponUnreachable, QStringLiteral("The coupon service is not set up")};
    const CouponReply reply = w.confirm(QStringLiteral("success"));
    if (reply.kind == CouponReply::Kind::TimedOut)
        return Refused{SaveOutcome::CouponUnreachable, QStringLiteral("The coupon service did not answer in time")};
    if (reply.kind == CouponReply::Kind::Refused)
        return Refused{SaveOutcome::CouponUnreachable, QStringLiteral("The coupon service refused the connection")};
    // Timeout and refused connection are dealt with above, so the text can be judged here. A reply
    // that is not a confirmation goes back unchanged as the detail of the refusal.
    if (replyTest(reply.text) != Reply::Confirmed) return Refused{SaveOutcome::CouponRefused, reply.text};
    w.confirmed = true;
    return std::nullopt;
}

// The taxable value and tax of frmSale1's grid lines by the sale screen's rule, the one its
// totals counted: sold lines under the bill discount, lines taken back under none. A line the
// rule cannot figure (its tax on an MRP no batch holds) is stored without them.
struct TaxFigures {
    // Both are null when the tax cannot be figured, which differs from a stored 0.
    QVariant value, tax;
};
// Returns one entry for each line, in the same order. writeGridLines pairs them by index, so a
// line without figures still gets an entry and must not be skipped.
std::vector<TaxFigures> gridLineTaxes(platform::Connection& c,
                                      const std::vector<std::pair<const GridLine*, const char*>>& lines, double discRate) {
    const documents::TaxRules rules = documents::readTaxRules(c);
    std::vector<documents::TotalsLine> t;
    for (const auto& [g, kind] : lines) {
        documents::TotalsLine l;
        l.icode = g->icode;
        l.bhno = g->bhno;
        l.taxCode = g->tax;
        l.qnty = num(g->qty);
        l.free = num(g->free);
        l.rate = num(g->rate);
        l.total = num(g->total);
        l.disc = num(g->disc);
        l.idisc = num(g->iDisc);
        t.push_back(l);
    }
    // Must run before the loop, which reads the mrp of each line to tell whether a tax on MRP can
    // be figured.
    documents::attachBatchMrp(c, t, rules);
    // A null that still has the type double, so the insert binds an empty number and not an
    // untyped value.
    const QVariant none(QMetaType(QMetaType::Double));
    std::vector<TaxFigures> out;
    for (size_t i = 0; i < t.size(); ++i) {
        const documents::TaxRule* rule = documents::findTaxRule(rules, t[i].taxCode);
        // The kind is one of the two literals given by writeGridLines, "S" for sold and "L" for
        // returned, so its first character decides.
        const bool sold = lines[i].second[0] == 'S';
        if (rule && rule->onMrp && !t[i].mrp) {
            out.push_back({none, none});
            continue;
        }
        double nRate = 0;
        const documents::LineValues v = documents::spreadLine(
            t[i], rule, sold ? discRate : 0.0, nRate,
            sold ? documents::MrpLineValue::MrpTimesQty : documents::MrpLineValue::AmountAfterDiscounts);
        // A value the rule leaves open is stored as 0. Null is kept for the lines whose MRP was
        // not found.
        out.push_back({v.taxValue ? QVariant(*v.taxValue) : QVariant(0.0), v.taxAmt ? QVariant(*v.taxAmt) : QVariant(0.0)});
    }
    return out;
}

// frmSale1's grid lines as one multi-row insert.
void writeGridLines(platform::Connection& c, const SaleBill& bill, const Prepared& p, const QString& billNo) {
    // The order of these names is a contract with the list of values below: the placeholders, the
    // values and the column given to storedValue are matched by position alone. A new column needs
    // its name here and its value at the same place there.
    const QStringList cols = {"BillNo", "VDate", "AcNo", "ACNAME", "ICode", "IName", "BhNo", "Qnty", "Free", "Rate",
                              "Disc", "Total", "Tax", "Rec_Type", "SRNO", "Extra1", "StkIn", "StkOut", "Sr",
                              "CounterNo", "NetSRate", "NetPRate", "NetSAmt", "NetPAmt", "IRate", "ITotal", "LotNo",
                              "AcType", "SMan", "IDisc", "Mrp", "SSize", "Colour", "Mfg", "Exp", "TaxValue", "TaxAmt",
                              "POID", "PONO"};
    std::vector<std::pair<const GridLine*, const char*>> lines;
    // Returned lines come first, marked "L", then the sold ones, marked "S". The entries point
    // into Prepared's vectors, which must not change while this function runs.
    for (const GridLine& l : p.returned) lines.emplace_back(&l, "L");
    for (const GridLine& l : p.sold) lines.emplace_back(&l, "S");
    if (lines.empty()) return;
    const std::vector<TaxFigures> taxes = gridLineTaxes(c, lines, num(bill.discRate));
    const QString one = QStringLiteral("(") + QStringList(QList<QString>(cols.size(), QStringLiteral("?"))).join(',') +
                        QStringLiteral(")");
    // One statement can bind only so many values, so the rows are split by the number of columns.
    // If this gives 200, then 450 lines go out in statements of 200, 200 and 50 rows.
    const std::size_t perStatement = platform::rowsPerStatement(std::size_t(cols.size()), 200);
    for (std::size_t from = 0; from < lines.size(); from += perStatement) {
        const std::size_t to = std::min(lines.size(), from + perStatement);
        platform::Params params;
        QStringList rows;
        for (std::size_t i = from; i < to; ++i) {
            const GridLine& l = *lines[i].first;
            rows << one;
            // The number of values bound so far tells which column comes next. With 39 columns,
            // the value bound when 39 are already there gives 39 % 39 = 0 and is the second row's
            // BillNo. An order line id of 0 means the line came from no order, and both POID and
            // PONO are then stored as null.
            for (const QVariant& v :
                 {QVariant(billNo), QVariant(AccLib::DbDate(p.date)), QVariant(bill.acNo), QVariant(p.acName),
                  QVariant(l.icode), QVariant(l.iname), QVariant(l.bhno), QVariant(num(l.qty)), QVariant(num(l.free)),
                  QVariant(num(l.rate)), QVariant(num(l.disc)), QVariant(num(l.total)), QVariant(l.tax),
                  QVariant(QString::fromLatin1(lines[i].second)), QVariant(double(l.row)), QVariant(plain(num(l.extra))),
                  QVariant(0.0), QVariant(num(l.qty) + num(l.free)), QVariant(bill.series), QVariant(QStringLiteral("B")),
                  QVariant(num(l.netSRate)), QVariant(num(l.netPRate)), QVariant(num(l.netSAmt)),
                  QVariant(num(l.netPAmt)), QVariant(num(l.iRate)), QVariant(num(l.iTotal)), QVariant(l.lotNo),
                  QVariant(QString()), QVariant(bill.sman), QVariant(num(l.iDisc)), QVariant(num(l.mrp)),
                  QVariant(l.size), QVariant(l.colour), QVariant(l.mfg), QVariant(l.exp), taxes[i].value, taxes[i].tax,
                  l.poid ? QVariant(l.poid) : QVariant(QMetaType(QMetaType::LongLong)),
                  l.poid ? QVariant(l.poNo) : QVariant(QMetaType(QMetaType::QString))})
                params.push_back(platform::storedValue(QStringLiteral("SLD"), cols[qsizetype(params.size()) % cols.size()], v));
        }
        platform::execute(c, QStringLiteral("INSERT INTO SLD (%1) VALUES ").arg(cols.join(',')) + rows.join(','),
                          params);
    }
}

// frmTuch's bill: the tender of four boxes in three columns (card 3 with card 1), the terminal
// numbers as typed, the walk-in customer's name and address joined from the panel.
Row touchHeaderRow(const SaleBill& bill, const Prepared& p) {
    const double bAmt = num(bill.bAmt);
    // The separators are written even between empty parts, so an empty panel gives "-" for
    // CustName and ADD2 and a single space for Add1.
    const CustomerDetail& cu = bill.customer;
    // Cash 100, card 50 and third card 30 on a bill of 180 are stored as CASHAMT 100 and CARDAMT
    // 80. BalAmt is the bill less the amount received, so 200 received on 180 gives -20.
    return Row{{"VDate", AccLib::DbDate(p.date)},
               {"AcNo", bill.acNo},
               {"AcName", p.acName},
               {"SAmt", num(bill.sAmt)},
               {"Discount", num(bill.discAmt)},
               {"TaxAmt", num(bill.taxAmt)},
               {"BAmt", bAmt},
               {"InvTime", QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))},
               {"InvUser", AccLib::gUserName},
               {"RecAmt", num(bill.recAmt)},
               {"BalAmt", bAmt - num(bill.recAmt)},
               {"DiscRate", num(bill.discRate)},
               {"Pamt_Type", QStringLiteral("Cash")},
               {"CardNo", bill.cardNo},
               {"CardExpiry", bill.cardExpiry},
               {"CounterNo", QStringLiteral("B")},
               {"Mobile", bill.mobile},
               {"CustName", cu.fname + QStringLiteral("-") + cu.lname},
               {"Add1", cu.flatNo + QStringLiteral(" ") + cu.landmark},
               {"ADD2", cu.roadNo + QStringLiteral("-") + cu.area},
               {"RoundOff", plain(bill.roundOff)},
               {"SMan", bill.sman},
               {"IDiscAmt", num(bill.incDiscount)},
               {"AddAmt", num(bill.addCharge)},
               {"DrCr", 0.0},
               {"EMAIL", bill.email},
               {"CASHAMT", num(bill.cashAmt)},
               {"CARDAMT", num(bill.cardAmt) + num(bill.card3Amt)},
               {"CHQAMT", num(bill.chequeAmt)},
               {"CREDTAMT", 0.0},
               {"REMARK", QString()}};
}

// Builds the SALE row that is both written and given to the posting, so a changed value here also
// changes what is posted. For Sale1 and Sale2, insert decides whether the columns fixed at
// creation are included. An update writes just the columns in the row, so a column left out keeps
// its stored value.
Row headerRow(const SaleBill& bill, const Prepared& p, bool insert) {
    if (bill.form == documents::SaleForm::Touch) return touchHeaderRow(bill, p);
    const bool counter = bill.form == documents::SaleForm::Sale1;
    const double bAmt = num(bill.bAmt);
    Row r{{"VDate", AccLib::DbDate(p.date)},
          {"AcNo", bill.acNo},
          {"AcName", p.acName},
          {"SAmt", num(bill.sAmt)},
          {"Discount", num(bill.discAmt)},
          {"TaxAmt", num(bill.taxAmt)},
          {"BAmt", bAmt},
          {"InvUser", bill.userName},
          {"RecAmt", num(bill.recAmt)},
          {"BalAmt", bAmt - num(bill.recAmt)},
          {"DiscRate", num(bill.discRate)},
          {"Pamt_Type", counter ? QStringLiteral("Cash") : bill.payType},
          {"CardNo", maskedCard(bill.cardNo)},
          {"CardExpiry", bill.cardExpiry},
          {"CounterNo", QStringLiteral("B")},
          {"Mobile", bill.mobile},
          {"CustName", bill.custName},
          {"Add1", bill.add1},
          {"ADD2", bill.add2},
          {"RoundOff", plain(bill.roundOff)},
          {"SMan", bill.sman},
          {"IDiscAmt", num(bill.incDiscount)},
          {"AddAmt", num(bill.addCharge)},
          {"DrCr", num(bill.returnAmt)},
          {"EMAIL", bill.email},
          {"CASHAMT", num(bill.cashAmt)},
          {"CARDAMT", num(bill.cardAmt)},
          {"CHQAMT", counter ? num(bill.chequeAmt) : 0.0},
          {"CREDTAMT", num(bill.creditAmt)},
          {"LoyaltyID", p.points.loyaltyId},
          {"POINTCR", p.points.pointCr},
          {"POINTDR", p.points.pointDr},
          {"VOUCHERTYPE", counter ? bill.voucherType : QStringLiteral("M")},
          // The note's number only when the deduction came from the note.
          {"DRCRNO", bill.deductionFromNote ? bill.creditNoteNo : QStringLiteral("")},
          {"VDISC", num(bill.voucher)}};
    // Sale1 adds its coupon columns and the accounts behind each kind of payment; Sale2 adds its
    // remark and supplier instead.
    if (counter) {
        r.set("CRVNDISC", plain(num(bill.coupon.discount)));
        r.set("CRVNID", bill.coupon.transactionId);
        r.set("WID", bill.coupon.walletId);
        r.set("QTYPE", bill.coupon.single ? QStringLiteral("Single") : QStringLiteral("Quopn"));
        // The bill names these accounts, and the row stores their numbers. The credit account is
        // the bill's own party.
        r.set("CASHACNO", AccLib::AccountNoByName(bill.cashAcName));
        r.set("CARDACNO", AccLib::AccountNoByName(bill.cardAcName));
        r.set("CHQACNO", AccLib::AccountNoByName(bill.chequeAcName));
        r.set("CREDITACNO", AccLib::AccountNoByName(p.acName));
        if (insert) {
            QString data = bill.coupon.redemptionData;
            // The last two characters are cut off, so "AB, CD, " becomes "AB, CD". Blank data, or
            // data shorter than two characters, gives an empty remark.
            data = data.trimmed().isEmpty() ? QString() : (data.size() >= 2 ? data.left(data.size() - 2) : QString());
            // A text over 250 characters is dropped whole and not shortened, so a stored remark is
            // never a partial list.
            r.set("CRVNREMARK", data.size() <= 250 ? data : QString());
        }
    } else {
        r.set("REMARK", bill.remark);
        r.set("VACNO", bill.vendorAcNo);
    }
    // Left out of an update, so an edited bill keeps the time at which it was first made.
    if (insert) r.set("InvTime", QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    return r;
}

// The counter form's print buffer for "RPTFormat" under STORED 1: one row per sold line, the
// header row and the closing row, on the staging database.
void fillPrintBuffer(platform::Connection& staging, const SaleBill& bill, const Prepared& p, const QString& billNo) {
    // The buffer holds one bill at a time. It is emptied whatever the print format, so rows of the
    // bill before do not linger when this one is not printed from it. Emptying and filling share
    // one transaction, and a failure halfway leaves the old content.
    staging.ensureOpen();
    platform::Transaction tx(staging);
    platform::execute(staging, QStringLiteral("DELETE FROM LOCALSLD"));
    platform::execute(staging, QStringLiteral("DELETE FROM LOCALSALE"));
    if (bill.stored && bill.saleBillFormat == QStringLiteral("RPTFormat")) {
        auto f2 = [](double v) { return QString::number(v, 'f', 2); };
        // Numbers the sold lines from 1 without gaps for print, unlike SRNO in SLD, which keeps
        // the row of the grid.
        int n = 0;
        for (const GridLine& l : p.sold) {
            ++n;
            platform::insertRow(staging, QStringLiteral("LOCALSLD"),
                                {{"Billno", billNo}, {"Vdate", bill.dateText}, {"Iname", l.iname}, {"Icode", l.icode},
                                 {"Rate", f2(num(l.rate))}, {"Qnty", plain(num(l.qty))}, {"Total", f2(num(l.total))},
                                 {"Disc", plain(num(l.disc))}, {"Tax", l.tax}, {"BHNO", l.bhno}, {"Colour", l.colour},
                                 {"SSize", l.size}, {"srno", n}, {"MRP", plain(num(l.mrp))}, {"PAGENO", n},
                                 {"REC_TYPE", QStringLiteral("S")}, {"Lotno", l.lotNo}, {"CHNO", QStringLiteral("PCS")}});
        }
        // The words are made from whole units, while Bamt beside them shows two decimals. In the
        // default rounding mode a half goes to the even neighbour: 250.50 gives 250 and 251.50
        // gives 252.
        const int whole = int(std::nearbyint(num(bill.bAmt)));
        platform::insertRow(
            staging, QStringLiteral("LOCALSALE"),
            {{"Company", AccLib::gCompanyName}, {"Add1", AccLib::gAdd1}, {"Add2", AccLib::gAdd2}, {"City", QString()},
             {"Phone1", AccLib::gPhones}, {"Phone2", AccLib::gPhones}, {"Fax", QString()}, {"VatNo", AccLib::gVatNo},
             {"CstNo", AccLib::gCstNo}, {"TinNo", AccLib::gTinNo}, {"Billno", billNo}, {"VDate", bill.dateText},
             {"AcName", p.acName}, {"SAmt", f2(num(bill.sAmt))}, {"Discount", f2(num(bill.discAmt))},
             {"TaxAmt", f2(num(bill.taxAmt))}, {"Bamt", f2(num(bill.bAmt))}, {"InWord", AccLib::AmountInWords(whole)},
             {"SAdd1", bill.add1}, {"SAdd2", bill.add2}, {"SPhone", bill.mobile}, {"DrCr", QStringLiteral("0")},
             {"InvTime", documents::generalDateTime(QDateTime::currentDateTime())}, {"InvUser", bill.userName},
             {"Mobile", bill.mobile}, {"CustName", bill.custName}, {"CustAdd1", bill.add1}, {"CustAdd2", bill.add2},
             {"MCompany", QStringLiteral("For  ") + AccLib::gCompanyName}, {"Roundoff", plain(bill.roundOff)},
             {"QPara1", bill.sman}, {"Other", f2(num(bill.addCharge))}, {"RecAmt", bill.recAmt}});
        // This closing row has a bill number and today's date but no item, and it follows the
        // numbered lines.
        platform::insertRow(staging, QStringLiteral("LOCALSLD"),
                            {{"Billno", billNo}, {"Vdate", AccLib::DbDate(QDate::currentDate())}});
    }
    tx.commit();
}

// Filled by BillSteps::write and read after the commit. The purchase stays empty when none was
// booked, and created is false when a recalled bill was updated in place.
struct Written {
    QString billNo;
    bool created = false;
    std::optional<PurchaseBooking> purchase;
};

// The bill's own steps inside the document envelope's transaction (its locks in the one order,
// posting/documentsave.h): the credit note it spends beside the recalled header; the stock of
// its grid lines and of the purchase it books; the customer, the posting and the stock check
// before the number; then the lines, vouchers, coupons, header and booked purchase under it.
struct BillSteps {
    // These refer to saveSaleBill's own objects, and the callbacks from steps() capture this
    // object. Both must therefore live until saveParked has returned.
    SaleBill& bill;
    platform::Connection& conn;
    platform::Connection& master;
    Prepared& p;
    Written& w;
    // Optional because it can be built only once the header is complete: beforeNumber creates it
    // and post uses it. Calling post without beforeNumber would dereference an empty value.
    std::optional<QelLib::PreparedPosting> posting{};
    Row header{};
    // Read before the number is taken and moved away in write, so it must not be used after that.
    std::vector<Row> slotVouchers{};
    std::vector<qint64> storedLines{};  // the recalled bill's sale lines, read under its header lock

    bool counter() const { return bill.form == documents::SaleForm::Sale1; }

    documents::Steps steps() {
        documents::Steps s;
        // The recalled bill's line ids have to be read before its lines are written again, since
        // the packing slip check at the end of write works from them. The credit note's lock is
        // taken before those of the order lines.
        s.first = [this](documents::Writing& x) {
            if (bill.recalled) storedLines = invoiceLineIds(conn, bill.series, bill.shownBillNo);
            creditNote(x);
            orderLines(x);
        };
        // Sale1's lines are in the grids and not in a parked slot, so they are added here by hand.
        // Free goods move stock as well: a quantity of 10 with 2 free counts as 12. The last
        // argument is true for what this save writes and false for the rows of the earlier
        // purchase that it replaces.
        s.moves = [this](documents::Writing& x) {
            if (counter()) {
                for (const GridLine& l : p.returned) x.moves.add(l.icode, l.bhno, documents::kReturnLine, num(l.qty) + num(l.free), true);
                for (const GridLine& l : p.sold) x.moves.add(l.icode, l.bhno, documents::kSaleLine, num(l.qty) + num(l.free), true);
            }
            if (!p.bookPurchase) return;
            // The purchase booked from the sale brings in what the sold lines take out, in place
            // of the purchase booked from the bill before.
            if (bill.recalled)
                x.moves.addLines(conn, QStringLiteral("SLD"), {QStringLiteral("SBillno = ? AND Rec_Type = 'P'"), {bill.shownBillNo}},
                                 false);
            // The quantities come from the same parked sale lines, summed by batch, and are
            // entered under "P", the record type by which the earlier purchase's rows were found
            // above.
            for (const parking::BatchQuantity& q : parking::batchQuantities(conn, x.slot, {documents::kSaleLine}))
                x.moves.add(q.icode, q.bhno, QStringLiteral("P"), q.quantity, true);
        };
        s.beforeNumber = [this](documents::Writing& x) {
            if (!counter() && bill.customer.keep) keepCustomer();
            // With negative stock refused, none of the bill's batches may fall below 0, every save
            // before this one counted (their batches were locked before).
            if (p.negativeRefused)
                if (const std::optional<modTime::ShortBatch> s = x.moves.firstShort(conn, false))
                    throw documents::Refused(SaveOutcome::StockShort, s->iname.isEmpty() ? s->icode : s->iname);
            // The header as it will be written, and its posting built and checked on it, before
            // the number: under the number lock only the writes remain.
            header = headerRow(bill, p, !bill.recalled);
            // The posting needs the series in the row. An update takes it out again later, because
            // there it is part of the key.
            header.set("Sr", bill.series);
            // The row has no BillNo yet. The number reaches the posting later, as an argument of
            // its write call.
            posting.emplace(QelLib::salePoster(), header, conn, master);
            // Read here for the same reason as the posting is built here: it keeps the reading out
            // of the number lock.
            slotVouchers = slotVoucherRows(conn, SlotKey{bill.counterId, bill.slot});
            x.auditAmount = num(bill.bAmt);
        };
        s.lineValues = [this](documents::Writing& x) {
            // The header's own date, account and salesman, whatever the lines held when they
            // were parked (the account is often chosen after the items). The touch counter's
            // lines name no salesman.
            const bool touch = bill.form == documents::SaleForm::Touch;
            return Row{{"BillNo", x.number},
                       {"Sr", bill.series},
                       {"CounterNo", QStringLiteral("B")},
                       {"VDate", AccLib::DbDate(p.date)},
                       {"AcNo", bill.acNo},
                       {"AcName", p.acName},
                       {"SMan", touch ? QString() : bill.sman}};
        };
        s.write = [this](documents::Writing& x) { write(x); };
        // Accounts the posting cannot find are gathered in x.missing, the same collection the
        // purchase booking is given. saveSaleBill later places their notices after the others.
        s.post = [this](documents::Writing& x) { posting->write(x.number, conn, x.missing); };
        return s;
    }

    // The credit note the bill spends, locked and checked under its key.
    void creditNote(documents::Writing& x) {
        // A deduction typed by hand, or a blank note number, spends no note and needs no lock.
        if (!bill.deductionFromNote || bill.creditNoteNo.trimmed().isEmpty()) return;
        // The note's balance is tested under its lock: two sales, or the note's own edit, wait
        // for each other, and the second reads what the first left.
        x.locks.documentKey(creditNoteKey(bill.creditNoteNo));
        const BillKey recalled = bill.recalled ? BillKey{bill.series, bill.shownBillNo} : BillKey{};
        const std::optional<double> open = creditNoteBalance(conn, bill.creditNoteNo, bill.acNo, recalled);
        // A note without a balance refuses the bill like one with too little. The allowance is
        // half of a ten-thousandth, so stored fractions do not refuse an exact match: 99.99996
        // covers 100, while 99.9999 does not.
        if (!open || *open + 0.00005 < num(bill.returnAmt))
            throw documents::Refused(SaveOutcome::CreditNoteOverdrawn, plain(open.value_or(0)));
    }

    // The order lines the bill's imported lines name, each locked and checked under its key: two
    // counters importing one line meet in turn, and the second finds what the first left.
    void orderLines(documents::Writing& x) {
        // Quantities are summed by order line, so two bill lines of 3 and 4 from one order line
        // are checked as 7. The map also sorts the ids, and the locks below are taken in that
        // order. Two bills that share several order lines thus lock them in the same sequence and
        // cannot block each other crosswise.
        std::map<qint64, double> taken;
        if (counter()) {
            for (const GridLine& l : p.sold)
                if (l.poid != 0) taken[l.poid] += num(l.qty);
        } else {
            const QStringList columns{QStringLiteral("POID"), QStringLiteral("Qnty")};
            // The positions are looked up once, before the rows are read, so the callback can
            // fetch each value by index.
            const platform::ColumnPositions at(columns);
            const int poidAt = at["POID"], qntyAt = at["Qnty"];
            parking::eachLine(conn, x.slot, {documents::kSaleLine}, columns, parking::Order::BySrNo,
                              [&taken, poidAt, qntyAt](const platform::Query& q) {
                                  const qint64 poid = q.value(poidAt).toLongLong();
                                  if (poid != 0) taken[poid] += AccLib::NullToNum(q.value(qntyAt));
                              });
        }
        if (taken.empty()) return;
        // Every key is locked before the first quantity is checked, so none of the checked order
        // lines can change under another save that takes these keys.
        for (const auto& [poid, qty] : taken) x.locks.documentKey(orderlist::orderLineKey(poid));
        const std::vector<std::pair<qint64, double>> wanted(taken.begin(), taken.end());
        // The bill number is passed only for an edit. A new bill passes an empty one, as it has no
        // stored lines of its own.
        if (const std::optional<QString> item =
                orderlist::shortOrderLine(conn, wanted, bill.series, bill.recalled ? bill.shownBillNo : QString()))
            throw documents::Refused(SaveOutcome::OrderLineShort, *item);
    }

    // The customer row of frmSale2's "Customer Detail", written at the accounts' step.
    void keepCustomer() {
        const CustomerDetail& cu = bill.customer;
        const Row values{{"EMAIL", cu.email}, {"CNAME", cu.name}, {"ADD1", cu.add1}, {"ADD2", cu.add2},
                         {"ADD3", cu.add3},   {"AREA", cu.area},  {"CITY", cu.city}};
        // The usual case of a known mobile ends here. Only when no row was updated is the customer
        // added.
        if (platform::updateRows(conn, QStringLiteral("CUSTOMER"), values, Row{{"MOBILE", cu.mobile}}) != 0) return;
        // Another counter may add the same customer at this moment: its row wins the key and
        // this save updates it.
        bool added = false;
        // The insert has an inner transaction, left uncommitted when it throws, so its failure
        // undoes the insert alone and the bill's transaction can go on. Any database error ends up
        // in the second update, not just a duplicate key.
        try {
            platform::Transaction sp(conn);
            Row ins = values;
            ins.set("MOBILE", cu.mobile);
            platform::insertRow(conn, QStringLiteral("CUSTOMER"), ins);
            sp.commit();
            added = true;
        } catch (const platform::DbError&) {
        }
        if (!added) platform::updateRows(conn, QStringLiteral("CUSTOMER"), values, Row{{"MOBILE", cu.mobile}});
    }

    // Runs once the number is known. The lines are written before the packing slips are checked
    // against them, and the purchase is booked last because it refers to the finished bill. A
    // refusal thrown here undoes the whole save.
    void write(documents::Writing& x) {
        w.billNo = x.number;
        w.created = x.created;
        if (counter()) writeGridLines(conn, bill, p, w.billNo);
        // The vouchers taken for this slot's bill now belong to it.
        saveSlotVouchers(conn, SlotKey{bill.counterId, bill.slot}, w.billNo, bill.recalled, std::move(slotVouchers));

        // Only a newly created Sale1 bill with a confirmed coupon gets these rows, so editing a
        // bill leaves its coupon rows alone.
        if (counter() && bill.coupon.confirmed && w.created) {
            // Rows already stored under this number and caption are removed first, so the coupon
            // is not entered twice.
            platform::deleteRows(conn, QStringLiteral("VOUCHERS"),
                                 Row{{"BILLNO", w.billNo}, {"VOUCHERNAME", bill.coupon.optionCaption}});
            // TRID takes the last eight characters of the bill number: "0000012345" gives
            // "00012345". A shorter number is stored whole.
            platform::insertRow(conn, QStringLiteral("VOUCHERS"),
                                {{"VOUCHERNAME", bill.coupon.optionCaption}, {"VOUCHERTYPE", bill.coupon.optionCaption},
                                 {"VDATE", AccLib::DbDate(p.date)}, {"VOUCHERNO", bill.coupon.transactionId},
                                 {"BILLNO", w.billNo}, {"VOUCHERAMT", num(bill.voucher)}, {"TRID", w.billNo.right(8)}});
            platform::deleteRows(conn, QStringLiteral("QPN"), Row{{"BILLNO", w.billNo}});
            QStringList rows;
            platform::Params params;
            // Codes without a discount above 0 are left out, and the others go into a single
            // insert.
            for (const auto& [code, disc] : bill.coupon.grid) {
                if (num(disc) <= 0) continue;
                rows << QStringLiteral("(?, ?, ?)");
                params.insert(params.end(), {w.billNo, code, num(disc)});
            }
            // With no row left, the statement would end after VALUES and be invalid.
            if (!rows.isEmpty())
                platform::execute(conn, QStringLiteral("INSERT INTO QPN (BILLNO, ENCODE, DAMT) VALUES ") + rows.join(','), params);
        }

        // The header.
        if (w.created) {
            // The row was built without a number, which a new bill receives only now.
            header.set("BillNo", w.billNo);
            documents::writeHeaders(x.kind, conn, {header});
        } else {
            header.remove("Sr");
            // Exactly one row must be updated. None means the recalled bill was removed in the
            // meantime, and the throw then takes back the lines and vouchers already written for
            // it.
            if (platform::updateRows(conn, QStringLiteral("SALE"), header, Row{{"Sr", bill.series}, {"BillNo", w.billNo}}) != 1)
                throw documents::Refused(SaveOutcome::RecalledBillGone, bill.shownBillNo);
        }

        // An edit keeps what the packing slips pack of its lines: checked under the lock the
        // slips' saves check under, once the lines are written.
        if (bill.recalled)
            if (const std::optional<PackedBeyond> packed = packedBeyondLines(conn, storedLines))
                throw documents::Refused(SaveOutcome::PackedBeyond, packedLineText(packed->slipNo, packed->item));

        // The booking needs the final bill number to link the purchase to its sale, and it runs in
        // the sale's transaction, so the two are stored together or not at all.
        if (p.bookPurchase) {
            PurchaseBookingInput in{w.billNo, bill.series, bill.vendorAcNo, p.vendorName, p.date, bill.dateText,
                                    num(bill.discRate), AccLib::gUserName};
            w.purchase = bookPurchaseFromSale(conn, master, in, x.missing);
        }
    }
};

// The booked purchase's audit row, after the commit.
void auditPurchase(const SaleBill& bill, const Written& w, platform::Connection& master, platform::Notices& notices) {
    if (!w.purchase) return;
    const documents::AuditEntry e{w.purchase->purchaseNo, bill.dateText, w.purchase->bAmt,
                              w.purchase->created ? documents::kAuditCreate : documents::kAuditModify, QStringLiteral("Purchase"), {}, {}};
    // The purchase is already stored at this point. An exception let out would make a saved bill
    // look like a failed one, so it is logged and shown as a notice.
    try {
        master.ensureOpen();
        documents::writeAuditRow(master, e);
    } catch (const std::exception& ex) {
        platform::logLine(QStringLiteral("audit row of %1: %2").arg(e.billNo, QString::fromUtf8(ex.what())));
        notices.push_back({QStringLiteral("The bill %1 is saved; its audit row could not be written.").arg(e.billNo),
                           platform::vbExclamation});
    }
}

// After the commit: the counter screen's print buffer and the SMS.
void afterCommit(SaleBill& bill, const Prepared& p, const Written& w, platform::Connection& conn,
                 platform::Connection& master, platform::Connection& staging, SaveResult& result) {
    const bool counter = bill.form == documents::SaleForm::Sale1;
    if (counter) {
        // The print buffer is on another connection and outside the bill's transaction. Its
        // failure is reported beside the saved bill and does not stop the messages that follow.
        try {
            fillPrintBuffer(staging, bill, p, w.billNo);
        } catch (const std::exception& ex) {
            result.notices.push_back(platform::errorNotice(ex));
        }
    }

    auto sms = [&](const QString& number, const QString& message) {
        sendAfterSave(master, QStringLiteral("bill"), w.billNo, number, message, result.notices);
    };
    // Needs the bill's own switch, a mobile number and a message text. An empty text setting turns
    // these messages off for every bill.
    if (bill.sms && !bill.mobile.trimmed().isEmpty() && !AccLib::gSmsSaleText.trimmed().isEmpty())
        sms(bill.mobile, replaceAll(AccLib::gSmsSaleText, {{"<CUSTOMER>", bill.custName},
                                                           {"<BILLNO>", w.billNo},
                                                           {"<DATE>", bill.dateText},
                                                           {"<AMOUNT>", bill.bAmt}}));
    // The supplier's message uses a text setting of its own and is never sent for Sale1. Here
    // <CUSTOMER> is filled with the supplier's account name, and a supplier without a stored
    // mobile number is passed over silently.
    if (!counter && bill.smsVendor && !bill.vendorAcNo.isEmpty() && !AccLib::gSmsRepairText.trimmed().isEmpty()) {
        const auto rows = platform::select(conn, QStringLiteral("SELECT MNo, ACNAME FROM HEAD WHERE AcNo = ?"), {bill.vendorAcNo});
        if (!rows.empty() && !AccLib::NullToStr(rows.front().value(QStringLiteral("MNo"))).isEmpty())
            sms(AccLib::NullToStr(rows.front().value(QStringLiteral("MNo"))),
                replaceAll(AccLib::gSmsRepairText, {{"<CUSTOMER>", AccLib::NullToStr(rows.front().value(QStringLiteral("ACNAME")))},
                                                    {"<BILLNO>", w.billNo},
                                                    {"<DATE>", bill.dateText},
                                                    {"<INAME>", bill.smsItemNames},
                                                    {"<ICODE>", bill.smsItemCodes}}));
    }
}

}  // namespace

QString fillPlaceholders(QString text, std::initializer_list<std::pair<const char*, QString>> pairs) {
    return replaceAll(std::move(text), pairs);
}

// Sends one message for a document that is already saved. The gateway can fail in two ways, by a
// returned failure or by an exception, and both end as the same notice, so the caller need not
// handle either.
void sendAfterSave(platform::Connection& master, const QString& noun, const QString& number, const QString& mobile,
                   const QString& message, platform::Notices& notices) {
    auto notSent = [&](const QString& why) {
        notices.push_back({QStringLiteral("The %1 %2 is saved; the SMS to %3 was not sent: %4").arg(noun, number, mobile, why),
                           platform::vbExclamation});
    };
    try {
        // The gateway call works on a copy, so the notice shows the number exactly as it was
        // given.
        QString to = mobile;
        const AccLib::SmsSubmission s = AccLib::SubmitSMSToGateway(master, to, message);
        if (s.failure) notSent(s.failure->text);
    } catch (const std::exception& ex) {
        notSent(QString::fromUtf8(ex.what()));
    }
}

// The cell positions are fixed by the grid's column order, and cells 0 and 20 are not read. A row
// shorter than expected gives empty strings for the missing cells and not an access past the end.
GridLine gridLineFromCells(int row, const QStringList& cells) {
    auto at = [&](int i) { return i < cells.size() ? cells[i] : QString(); };
    GridLine l;
    l.row = row;
    l.icode = at(1), l.iname = at(2), l.bhno = at(3), l.rate = at(4), l.qty = at(5), l.free = at(6), l.mrp = at(7);
    l.disc = at(8), l.total = at(9), l.tax = at(10), l.extra = at(11), l.netSRate = at(12), l.netPRate = at(13);
    l.netSAmt = at(14), l.netPAmt = at(15), l.iRate = at(16), l.iTotal = at(17), l.lotNo = at(18), l.iDisc = at(19);
    l.size = at(21), l.colour = at(22), l.mfg = at(23), l.exp = at(24);
    // Empty or non-numeric text becomes 0, the value that marks a line as not imported from an
    // order.
    l.poid = at(25).toLongLong(), l.poNo = at(26);
    return l;
}

// Runs the whole save and reports its outcome. The bill is both input and output: it comes back
// with the amounts as stored and, after a successful save, ready for the next one.
SaveResult saveSaleBill(SaleBill& bill, platform::Connection& conn, platform::Connection& master,
                        platform::Connection& staging) {
    SaveResult result;
    // Shared by reference between the checks, which fill it, and the steps, which read it. The
    // checks must therefore have passed before a step runs.
    Prepared p;
    auto refused = [](const std::optional<Refused>& r) -> std::optional<documents::Refusal> {
        if (!r) return std::nullopt;
        return documents::refusal(r->outcome, r->detail);
    };
    // The order in this list matters. A confirmation given by an outside service is not taken back
    // by a rollback, so it is requested only after the bill's own checks have passed.
    const std::vector<documents::Check> checks = {
        [&] { return refused(check(bill, conn, master, p, result)); },
        // The coupon wallet is confirmed once with the service, after every check.
        [&] { return refused(confirmCoupon(bill)); },
    };
    Written w;
    BillSteps steps{bill, conn, master, p, w};
    const bool counter = bill.form == documents::SaleForm::Sale1;
    // Sale1 passes an empty slot because its lines come from the grids, and an empty recalled
    // number marks a new bill. The refusals translate the envelope's own failures into this
    // module's outcomes.
    const documents::Save save{.kind = documents::saleBill(), .c = conn, .master = master, .token = bill.saveToken,
                               .slot = counter ? parking::Slot{} : parking::Slot{bill.counterId, bill.slot},
                               .series = bill.series, .recalled = bill.recalled ? bill.shownBillNo : QString(),
                               .dateText = bill.dateText,
                               .refusals = {.gone = int(SaveOutcome::RecalledBillGone),
                                            .exhausted = int(SaveOutcome::NumbersExhausted),
                                            .partyMissing = int(SaveOutcome::NoAccount),
                                            .accountMissing = int(SaveOutcome::AccountMissing)}};
    const auto saved = documents::reply(documents::saveParked(save, checks, steps.steps()), SaveOutcome::Saved, SaveOutcome::Failed);
    result.outcome = saved.outcome;
    result.detail = saved.detail;
    // On a failure the coupon's confirmed flag is left as it is, so that a retry does not call the
    // service again.
    if (!saved.stored) return result;
    result.billNo = saved.number;
    // What the envelope tells (a lost reply, the bill's audit row), the booked purchase's audit
    // row, the posting's missing accounts, then the print buffer and the SMS.
    const auto missingFrom = saved.notices.end() - qsizetype(saved.missing.notices().size());
    // The missing-account notices are the last ones in the list, so their count gives the point of
    // division. With five notices of which two are about accounts, three are added now and two
    // after the purchase's audit row.
    result.notices.insert(result.notices.end(), saved.notices.begin(), missingFrom);
    // The next bill is a new save.
    bill.coupon.confirmed = false;
    // When the reply is for a save made earlier, the caller gets the number and the notices, but
    // nothing below runs. The customer is not sent a second message and the print buffer is not
    // filled again.
    if (saved.earlier) return result;
    w.billNo = saved.number;
    w.created = saved.created;
    result.created = w.created;
    // Stays unset when the bill booked no purchase.
    if (w.purchase) result.purchaseNo = w.purchase->purchaseNo;
    auditPurchase(bill, w, master, result.notices);
    result.notices.insert(result.notices.end(), missingFrom, saved.notices.end());
    afterCommit(bill, p, w, conn, master, staging, result);
    return result;
}

}  // namespace sales

#include "posting/posting.h"

#include <QHash>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/numbering.h"
#include "platform/rows.h"
#include "posting/stock.h"
#include "posting/values.h"

namespace QelLib {
namespace {

using posting::MissingAccounts;
using posting::Units;
using posting::num;
using posting::text;
using posting::toUnits;

const QString kD = QStringLiteral("D");
const QString kC = QStringLiteral("C");

// A statement whose text differs between the engines only by what `build` makes of the
// dialect: built once for each engine, not on every posting.
template <typename Build>
const QString& perEngine(const platform::Connection& c, Build build) {
    return c.dialect().keptStatement(build);
}

// The single parameter row on the master connection; absent when the table has no row.
struct Parameters {
    bool present = false;
    QSqlRecord rec;
    QString get(const char* column) const { return present ? text(rec.value(QLatin1String(column))).trimmed() : QString(); }
};

// The accounts of the parameter row that the postings book on.
const QString kParameterColumns = QStringLiteral(
    "SDiscAcno, SDiscAcname, SRoffAcNo, SRoffAcName, SOtherAcNo, SOtherAcName, TaxAcNo, TaxAcName, SRetAcno, "
    "SRetAcName, PDiscAcno, PDiscAcname, PRoffAcNo, PRoffAcName, POtherAcNo, POtherAcName, PRetAcno, PRetAcName");

Parameters readParameters(platform::Connection& master) {
    Parameters p;
    const auto rows = platform::select(master, perEngine(master, [](const platform::Dialect& d) {
        return QStringLiteral("SELECT %1 FROM PMETER").arg(kParameterColumns) + d.limit(1);
    }));
    if (!rows.empty()) {
        p.present = true;
        p.rec = rows.front();
    }
    return p;
}

// The names of the fixed accounts a posting books against, in one look-up; an account that is
// not there has an empty name.
struct FixedAccounts {
    QHash<QString, QString> names;
    explicit FixedAccounts(QHash<QString, QString> known) : names(std::move(known)) {}
    FixedAccounts(platform::Connection& c, const QStringList& numbers) {
        platform::Params values(numbers.begin(), numbers.end());
        const std::vector<QSqlRecord> rows = platform::select(c, statement(numbers.size()), std::move(values));
        const auto [acNo, acName] = platform::columnPositions(rows, "AcNo", "AcName");
        for (const QSqlRecord& r : rows) {
            const QString no = text(r.value(acNo)).toUpper();
            if (!names.contains(no)) names.insert(no, text(r.value(acName)));
        }
    }
    QString name(const QString& no) const { return names.value(no.toUpper()); }
    static QString statement(qsizetype count) {
        static thread_local QHash<qsizetype, QString> byCount;
        QString& sql = byCount[count];
        if (sql.isEmpty())
            sql = QStringLiteral("SELECT AcNo, AcName FROM HEAD WHERE AcNo IN (%1)")
                      .arg(QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')));
        return sql;
    }
};

struct Account {
    QString no, name;
};

struct Row {
    QString book;
    Account acc;
    QString side;
    Units amount = 0;
    Account contra;
    QString voucherType;
    QString narration;
    QString unknownText = {};  // the refusal when the account has no head (empty: the general one)
};

// The rows of one header row. A negative amount is booked on the other side, so that every
// amount posted is positive; an optional row of 0 is not written.
class Rows {
public:
    void add(Row r, bool always = false) {
        if (r.amount == 0 && !always) return;
        if (r.amount < 0) {
            r.amount = -r.amount;
            r.side = r.side == kD ? kC : kD;
        }
        rows_.push_back(std::move(r));
    }
    void append(const Rows& other) { rows_.insert(rows_.end(), other.rows_.begin(), other.rows_.end()); }
    bool balanced() const {
        Units dr = 0, cr = 0;
        for (const Row& r : rows_) (r.side == kD ? dr : cr) += r.amount;
        return dr == cr;
    }
    const std::vector<Row>& rows() const { return rows_; }
private:
    std::vector<Row> rows_;
};

// A charge booked on a parameter account; without the account its amount stays on the bill's
// main account and the account is reported.
struct Charges {
    const Parameters& params;
    MissingAccounts& pending;
    QString billNo;
    Units& main;
    QString mainSide;

    void book(Rows& out, Row r, const char* noColumn, const char* nameColumn, const QString& missingText) {
        if (r.amount == 0) return;
        const QString no = params.get(noColumn);
        if (!no.isEmpty()) {
            r.acc = {no, params.get(nameColumn)};
            r.unknownText = missingText;
            out.add(std::move(r));
            return;
        }
        main += r.side == mainSide ? r.amount : -r.amount;
        if (params.present) pending.add(missingText, billNo);
    }
};

Units amount(const QSqlRecord& h, const char* column) { return toUnits(num(h.value(QLatin1String(column)))); }

using Builder = std::function<Rows(const QSqlRecord& header, const Parameters& params, const FixedAccounts& fixed,
                                   MissingAccounts& pending)>;

}  // namespace

struct PosterKind {
    QString sts;
    QString serialType;  // "SALE" or "PURCHASE"
    QString table;
    QString billColumn;
    QString columns;  // what the rows are built from: the bill column and VDate first
    QString partyMissing;  // the refusal when the bill's own account has no head
    QStringList fixed;     // the fixed accounts the rows book on, their names looked up once
    bool voucherAccount;   // the rows may book on "VID", which the posting adds when missing
    Builder build;
    // Adds to a header what its rows need from other tables (none when null).
    void (*complete)(platform::Connection& c, QSqlRecord& header) = nullptr;
};

namespace {

// No row is booked to an account that has no head: the first such account refuses the posting,
// and with it the save it belongs to, with the message for that account (a parameter account
// its "not Define" text, the bill's own account the bill's, a fixed account the general one).
// The accounts among `numbers` that have a head, their letter case folded: the database compares
// the numbers (letter case aside) as it does everywhere, a few hundred to a look-up.
QSet<QString> headsOf(platform::Connection& c, const QStringList& numbers) {
    constexpr qsizetype kPiece = 400;
    QSet<QString> heads;
    for (qsizetype from = 0; from < numbers.size(); from += kPiece) {
        const QStringList piece = numbers.mid(from, kPiece);
        const std::vector<QSqlRecord> found =
            platform::select(c, FixedAccounts::statement(piece.size()), platform::Params(piece.begin(), piece.end()));
        const auto [acNo] = platform::columnPositions(found, "AcNo");
        for (const QSqlRecord& h : found) heads.insert(text(h.value(acNo)).toCaseFolded());
    }
    return heads;
}

// The accounts the rows book on, each once.
void addNumbers(const Rows& rows, QStringList& numbers, QSet<QString>& seen) {
    for (const Row& r : rows.rows())
        if (!seen.contains(r.acc.no)) {
            seen.insert(r.acc.no);
            numbers << r.acc.no;
        }
}

void refuseHeadless(const Rows& rows, const QSet<QString>& heads, const QString& party, const QString& partyMissing);

void requireHeads(platform::Connection& c, const Rows& rows, const QString& party, const QString& partyMissing) {
    QStringList numbers;
    QSet<QString> seen;
    addNumbers(rows, numbers, seen);
    if (numbers.isEmpty()) return;
    refuseHeadless(rows, headsOf(c, numbers), party, partyMissing);
}

// The refusal of requireHeads, the heads known.
void refuseHeadless(const Rows& rows, const QSet<QString>& heads, const QString& party, const QString& partyMissing) {
    QStringList checked;
    for (const Row& r : rows.rows()) {
        if (checked.contains(r.acc.no)) continue;
        checked << r.acc.no;
        if (heads.contains(r.acc.no.toCaseFolded())) continue;
        const bool isParty = r.unknownText.isEmpty() && r.acc.no == party;
        const QString message = !r.unknownText.isEmpty() ? r.unknownText
                                : isParty                ? partyMissing
                                                         : posting::kAccountMissing + r.acc.no;
        throw posting::AccountRefused(message, r.acc.no, isParty);
    }
}

// One header's rows, built and checked: its date, its own number and the rows.
struct Built {
    QDate date;
    QString headerBill;
    Rows rows;
    QString party;  // the header's own account
};

void ensureVoucherAccount(platform::Connection& c);

// The rows of each header, built from the parameters and the fixed accounts' names: every one
// balances and books only on accounts that have a head (else posting::AccountRefused, before
// anything of the posting is written, but the voucher account that it adds).
std::vector<Built> buildRows(platform::Connection& c, const PosterKind& kind, const Parameters& params,
                             const FixedAccounts& fixed, const std::vector<QSqlRecord>& headers, MissingAccounts& pending,
                             bool check) {
    std::vector<Built> out;
    for (QSqlRecord h : headers) {
        if (kind.complete) kind.complete(c, h);
        Built b{h.value(QStringLiteral("VDate")).toDate(), text(h.value(kind.billColumn)), kind.build(h, params, fixed, pending),
                text(h.value(QStringLiteral("AcNo")))};
        if (check) {
            if (!b.rows.balanced())
                throw std::logic_error(("ledger posting of bill " + b.headerBill + " does not balance").toStdString());
            requireHeads(c, b.rows, b.party, kind.partyMissing);
        }
        out.push_back(std::move(b));
    }
    return out;
}

// The ledger rows of one header as built, under the bill's voucher and serial numbers.
void appendLedgerRows(std::vector<platform::Row>& out, const PosterKind& kind, const Built& b, const QString& voucherNo,
                      double srNo) {
    for (const Row& r : b.rows.rows()) {
        const double amt = posting::fromUnits(r.amount);
        out.push_back(LedgerLineRow(r.book, b.date, r.acc.no, r.side == kC ? amt : 0.0, r.side == kD ? amt : 0.0, r.side,
                                    r.narration, kind.sts, voucherNo, r.contra.no, r.acc.name, r.contra.name, r.voucherType,
                                    srNo, b.headerBill));
    }
}

// The debits less the credits of the rows built, by account.
void addMoves(modTime::BalanceMoves& moves, const std::vector<Built>& built) {
    for (const Built& b : built)
        for (const Row& r : b.rows.rows()) moves.add(r.acc.no, r.side == kD ? r.amount : -r.amount);
}

// The posting protocol: keep the bill's voucher number, replace its rows of this source code
// as a whole, one serial number per header row. Inside the caller's transaction; the voucher and
// serial numbers are drawn under their locks.
void writeRows(platform::Connection& c, const PosterKind& kind, const QString& bill, const std::vector<Built>& built) {
    // The rows given way tell the voucher number they carried and leave, with the rows written,
    // the nets for the accounts' balances: removed before the voucher lock (the bill's are the
    // save's own), which every counter's posting waits for, so that it is held for the numbers
    // and the rows written only. A new bill has none: a look at the bill's key costs less than a
    // delete that finds nothing.
    QString voucherNo;
    modTime::BalanceMoves moves;
    const QString& posted = c.dialect().keptStatement(
        [](const platform::Dialect& d) { return QStringLiteral("SELECT 1 FROM LEDTBL WHERE BILLNO = ? AND STS = ?") + d.limit(1); });
    if (platform::scalar(c, posted, {bill, kind.sts}).isValid()) {
        const std::vector<QSqlRecord> given = platform::select(
            c, QStringLiteral("DELETE FROM LEDTBL WHERE BILLNO = ? AND STS = ? RETURNING VNo, ACNO, DRAMT, CRAMT"), {bill, kind.sts});
        const auto [vNo, acNo, dr, cr] = platform::columnPositions(given, "VNo", "ACNO", "DRAMT", "CRAMT");
        for (const QSqlRecord& r : given) {
            if (voucherNo.trimmed().isEmpty()) voucherNo = text(r.value(vNo));
            moves.add(text(r.value(acNo)), toUnits(num(r.value(cr))) - toUnits(num(r.value(dr))));
        }
    }
    addMoves(moves, built);
    moves.apply(c);
    if (built.empty()) return;
    const LedgerNumbers drawn = DrawLedgerNumbers(kind.serialType, voucherNo.trimmed().isEmpty(), c);
    if (voucherNo.trimmed().isEmpty()) voucherNo = drawn.voucherNo;
    // The bill's headers take the one serial drawn: no row of theirs is written before the last is built.
    std::vector<platform::Row> rows;
    for (const Built& b : built) appendLedgerRows(rows, kind, b, voucherNo, drawn.srNo);
    InsertLedgerLines(rows, c);
}

std::vector<QSqlRecord> headersOf(platform::Connection& c, const PosterKind& kind, const QString& bill) {
    return platform::select(
        c, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY VDate").arg(kind.columns, kind.table, kind.billColumn),
        {bill});
}

void post(platform::Connection& c, platform::Connection& master, const PosterKind& kind, const QString& billNo,
          MissingAccounts& missing) {
    const QString bill = billNo.trimmed();
    MissingAccounts pending;
    // Read before the write lock is taken: the parameters live in the master database.
    const Parameters params = readParameters(master);
    {
        // A savepoint inside a caller's transaction: a refused posting leaves nothing behind.
        platform::Transaction tx(c);
        const std::vector<QSqlRecord> headers = headersOf(c, kind, bill);
        std::vector<Built> built;
        if (!headers.empty()) {
            if (kind.voucherAccount) ensureVoucherAccount(c);
            built = buildRows(c, kind, params, FixedAccounts(c, kind.fixed), headers, pending, true);
        }
        writeRows(c, kind, bill, built);
        tx.commit();
    }
    // Reported only once the posting stands, and never while the write lock is held.
    for (const auto& e : pending.entries())
        for (const QString& b : e.bills) missing.add(e.message, b);
}

QString to(const QString& bill) { return QStringLiteral("To Bill No  ") + bill; }
QString by(const QString& bill) { return QStringLiteral("By Bill No  ") + bill; }

void ensureVoucherAccount(platform::Connection& c) {
    auto found = [&c] {
        return platform::scalar(c, perEngine(c, [](const platform::Dialect& d) {
            return QStringLiteral("SELECT AcNo FROM HEAD WHERE AcNo = ?") + d.limit(1);
        }), {QStringLiteral("VID")}).isValid();
    };
    if (found()) return;
    // A save adds it before it takes the number lock, so two counters may add it at once: the
    // second one's insert waits for the first one's row and then finds it.
    try {
        platform::Transaction sp(c);
        platform::insertRow(c, QStringLiteral("HEAD"),
                            {{"AcNo", QStringLiteral("VID")}, {"AcName", QStringLiteral("VOUCHER ACCOUNT")}, {"Add1", QString("")},
                             {"Add2", QString("")}, {"GName", QStringLiteral("SALE ACCOUNT")}, {"Dr", 0.0}, {"Cr", 0.0},
                             {"CurBal", QStringLiteral("0")}});
        sp.commit();
    } catch (const platform::DbError&) {
        if (!found()) throw;
    }
}

// The account a spent credit note's return credited (NoteAcNo, NoteAcName; empty when the bill
// spent no note or the return is gone): the spend is debited to it, so that the note's credit is
// taken off where it stands.
void addNoteAccount(platform::Connection& c, QSqlRecord& h) {
    QString no, name;
    const QString note = text(h.value(QStringLiteral("DRCRNO"))).trimmed();
    if (!note.isEmpty()) {
        const auto rows = platform::select(c, perEngine(c, [](const platform::Dialect& d) {
            return QStringLiteral("SELECT AcNo, AcName FROM SALR WHERE BillNo = ? ORDER BY VDate") + d.limit(1);
        }), {note});
        if (!rows.empty()) {
            no = text(rows.front().value(QStringLiteral("AcNo")));
            name = text(rows.front().value(QStringLiteral("AcName")));
        }
    }
    for (const auto& [column, value] : {std::pair{QStringLiteral("NoteAcNo"), no}, std::pair{QStringLiteral("NoteAcName"), name}}) {
        if (h.indexOf(column) < 0) h.append(QSqlField(column, QMetaType(QMetaType::QString)));
        h.setValue(column, value);
    }
}

}  // namespace

const PosterKind& salePoster() {
    static const PosterKind kind{
        kStsSale, QStringLiteral("SALE"), QStringLiteral("SALE"), QStringLiteral("BillNo"),
        QStringLiteral("BillNo, VDate, AcNo, AcName, SAmt, Discount, AddAmt, TaxAmt, IDiscAmt, DrCr, BAmt, "
                       "CashAmt, CardAmt, ChqAmt, VDisc, DRCRNO"),
        posting::kCustomerMissing,
        {QStringLiteral("SALE"), QStringLiteral("CASH"), QStringLiteral("BANK"), QStringLiteral("VID")},
        true,
         [](const QSqlRecord& h, const Parameters& params, const FixedAccounts& fixed, MissingAccounts& pending) {
             const QString bill = text(h.value(QStringLiteral("BillNo")));
             const Account party{text(h.value(QStringLiteral("AcNo"))), text(h.value(QStringLiteral("AcName")))};
             const Account sale{QStringLiteral("SALE"), fixed.name(QStringLiteral("SALE"))};
             const Account cash{QStringLiteral("CASH"), fixed.name(QStringLiteral("CASH"))};
             const Account bank{QStringLiteral("BANK"), fixed.name(QStringLiteral("BANK"))};
             const Account voucher{QStringLiteral("VID"), fixed.name(QStringLiteral("VID"))};
             const QString book = QStringLiteral("SALE"), type = QStringLiteral("Sale");

             const Units goods = amount(h, "SAmt"), disc = amount(h, "Discount"), add = amount(h, "AddAmt"),
                         tax = amount(h, "TaxAmt"), incl = amount(h, "IDiscAmt"), note = amount(h, "DrCr"),
                         billAmt = amount(h, "BAmt"), cashAmt = amount(h, "CashAmt"), cardAmt = amount(h, "CardAmt"),
                         chqAmt = amount(h, "ChqAmt"), voucherAmt = amount(h, "VDisc");
             // What the bill rounded: its amount less the amount its parts make.
             const Units rounding = billAmt - (goods + tax + add - incl - disc - note);

             Units sales = goods - incl;  // the goods value without the tax it contains
             Charges charges{params, pending, bill, sales, kC};
             Rows first, last;
             charges.book(first, {book, {}, kD, disc, party, type, to(bill)}, "SDiscAcno", "SDiscAcname", kDiscAcMissing);
             charges.book(first, {book, {}, kD, -rounding, party, type, to(bill)}, "SRoffAcNo", "SRoffAcName", kRoffAcMissing);
             charges.book(first, {book, {}, kC, add, party, type, to(bill)}, "SOtherAcNo", "SOtherAcName", kOtherAcMissing);
             charges.book(first, {book, {}, kC, tax, party, type, to(bill)}, "TaxAcNo", "TaxAcName", kTaxAcMissing);
             // A credit note spent is taken off the account its return credited; a return taken in
             // the bill itself goes to the return adjustment account.
             const Account noteAccount{text(h.value(QStringLiteral("NoteAcNo"))), text(h.value(QStringLiteral("NoteAcName")))};
             if (!noteAccount.no.isEmpty())
                 last.add({book, noteAccount, kD, note, party, type, to(bill)});
             else
                 charges.book(last, {book, {}, kD, note, party, type, to(bill)}, "SRetAcno", "SRetAcName", kSRetAcMissing);
             last.add({book, voucher, kD, voucherAmt, party, type, to(bill)});

             Rows out = first;
             out.add({book, sale, kC, sales, party, type, to(bill)}, true);
             // The customer's account carries what the tender leaves unpaid.
             out.add({book, party, kD, billAmt - cashAmt - cardAmt - chqAmt - voucherAmt, sale, type, by(bill)});
             out.add({QStringLiteral("CASH"), cash, kD, cashAmt, party, QStringLiteral("Received"), to(bill)});
             out.add({QStringLiteral("BANK"), bank, kD, cardAmt, sale, QStringLiteral("Deposit"), to(bill)});
             out.add({QStringLiteral("BANK"), bank, kD, chqAmt, sale, QStringLiteral("Deposit"), to(bill)});
             out.append(last);
             return out;
         },
        addNoteAccount};
    return kind;
}

const PosterKind& saleReturnPoster() {
    static const PosterKind kind{
        kStsSaleReturn, QStringLiteral("SALE"), QStringLiteral("SALR"), QStringLiteral("BillNo"),
        QStringLiteral("BillNo, VDate, AcNo, AcName, TaxAmt, BAmt, Pamt_Type"), posting::kCustomerMissing,
        {QStringLiteral("SALE"), QStringLiteral("CASH")}, false,
        [](const QSqlRecord& h, const Parameters& params, const FixedAccounts& fixed, MissingAccounts& pending) {
        const QString bill = text(h.value(QStringLiteral("BillNo")));
        const Account customer{text(h.value(QStringLiteral("AcNo"))), text(h.value(QStringLiteral("AcName")))};
        const Account sale{QStringLiteral("SALE"), fixed.name(QStringLiteral("SALE"))};
        const Account cash{QStringLiteral("CASH"), fixed.name(QStringLiteral("CASH"))};
        const QString book = QStringLiteral("SALE"), type = QStringLiteral("Sale");
        const Units tax = amount(h, "TaxAmt"), billAmt = amount(h, "BAmt");

        // The return amount holds the tax: the sale account takes it back without it.
        Units sales = billAmt;
        Charges charges{params, pending, bill, sales, kD};
        Rows out;
        sales -= tax;
        charges.book(out, {book, {}, kD, tax, customer, type, to(bill)}, "TaxAcNo", "TaxAcName", kTaxAcMissing);
        out.add({book, customer, kC, billAmt, sale, type, by(bill)}, true);
        out.add({book, sale, kD, sales, customer, type, to(bill)}, true);
        if (text(h.value(QStringLiteral("Pamt_Type"))) == QLatin1String("Cash")) {
            out.add({QStringLiteral("CASH"), customer, kD, billAmt, cash, QStringLiteral("PAYMENT"), to(bill)}, true);
            out.add({QStringLiteral("CASH"), cash, kC, billAmt, customer, QStringLiteral("PAYMENT"), to(bill)}, true);
        }
        return out;
    }};
    return kind;
}

const PosterKind& purchasePoster() {
    static const PosterKind kind{
        kStsPurchase, QStringLiteral("PURCHASE"), QStringLiteral("PUR"), QStringLiteral("Billno"),
        QStringLiteral("Billno, VDate, PBillNo, AcNo, AcName, SAmt, DiscAmt, Other, TaxAmt, BAmt, IDiscAmt, "
                       "Fright, Packingcharge, DRCR, Pamt_Type"),
        posting::kPartyHeadMissing, {QStringLiteral("PUR"), QStringLiteral("CASH")}, false,
        [](const QSqlRecord& h, const Parameters& params, const FixedAccounts& fixed, MissingAccounts& pending) {
        const QString bill = text(h.value(QStringLiteral("Billno")));
        const QString supplierBill = text(h.value(QStringLiteral("PBillNo")));
        const Account party{text(h.value(QStringLiteral("AcNo"))), text(h.value(QStringLiteral("AcName")))};
        const Account pur{QStringLiteral("PUR"), fixed.name(QStringLiteral("PUR"))};
        const Account cash{QStringLiteral("CASH"), fixed.name(QStringLiteral("CASH"))};
        const QString book = QStringLiteral("PUR"), type = QStringLiteral("Purchase");

        const Units goods = amount(h, "SAmt"), disc = amount(h, "DiscAmt"), other = amount(h, "Other"),
                    tax = amount(h, "TaxAmt"), billAmt = amount(h, "BAmt"), incl = amount(h, "IDiscAmt"),
                    freight = amount(h, "Fright"), packing = amount(h, "Packingcharge"), note = amount(h, "DRCR");
        const Units rounding = billAmt - (goods + tax + other + freight + packing - incl - disc - note);

        Units purchases = goods - incl;
        Charges charges{params, pending, bill, purchases, kD};
        Rows first, last;
        const QString narr = to(supplierBill);
        charges.book(first, {book, {}, kC, disc, party, type, narr}, "PDiscAcno", "PDiscAcname", kDiscAcMissing);
        charges.book(first, {book, {}, kD, rounding, party, type, narr}, "PRoffAcNo", "PRoffAcName", kRoffAcMissing);
        charges.book(first, {book, {}, kD, other, party, type, narr}, "POtherAcNo", "POtherAcName", kOtherAcMissing);
        charges.book(first, {book, {}, kD, tax, party, type, narr}, "TaxAcNo", "TaxAcName", kTaxAcMissing);
        charges.book(last, {book, {}, kD, freight, party, type, narr}, "POtherAcNo", "POtherAcName", kOtherAcMissing);
        charges.book(last, {book, {}, kD, packing, party, type, narr}, "POtherAcNo", "POtherAcName", kOtherAcMissing);
        charges.book(last, {book, {}, kC, note, party, type, narr}, "PRetAcno", "PRetAcName", kPRetAcMissing);

        Rows out = first;
        out.add({book, party, kC, billAmt, pur, type, by(supplierBill)}, true);
        out.add({book, pur, kD, purchases, party, type, narr}, true);
        const QVariant payment = h.value(QStringLiteral("Pamt_Type"));
        if (!payment.isNull() && payment.toString() != QLatin1String("Credit")) {
            out.add({QStringLiteral("CASH"), party, kD, billAmt, cash, QStringLiteral("PAYMENT"), narr}, true);
            out.add({QStringLiteral("CASH"), cash, kC, billAmt, party, QStringLiteral("PAYMENT"), narr}, true);
        }
        out.append(last);
        return out;
    }};
    return kind;
}

const PosterKind& purchaseReturnPoster() {
    static const PosterKind kind{
        kStsPurchaseReturn, QStringLiteral("PURCHASE"), QStringLiteral("PURR"), QStringLiteral("BillNo"),
        QStringLiteral("BillNo, VDate, AcNo, AcName, TaxAmt, BAmt, Pamt_Type"), posting::kPartyHeadMissing,
        {QStringLiteral("PUR"), QStringLiteral("CASH")}, false,
        [](const QSqlRecord& h, const Parameters& params, const FixedAccounts& fixed, MissingAccounts& pending) {
        const QString bill = text(h.value(QStringLiteral("BillNo")));
        const Account party{text(h.value(QStringLiteral("AcNo"))), text(h.value(QStringLiteral("AcName")))};
        const Account pur{QStringLiteral("PUR"), fixed.name(QStringLiteral("PUR"))};
        const Account cash{QStringLiteral("CASH"), fixed.name(QStringLiteral("CASH"))};
        const QString book = QStringLiteral("PUR"), type = QStringLiteral("PurReturn");
        const Units tax = amount(h, "TaxAmt"), billAmt = amount(h, "BAmt");

        // The return amount holds the tax: the purchase account gives back the rest.
        Units purchases = billAmt;
        Charges charges{params, pending, bill, purchases, kC};
        Rows out;
        purchases -= tax;
        charges.book(out, {book, {}, kC, tax, party, QStringLiteral("Purchase"), to(bill)}, "TaxAcNo", "TaxAcName",
                     kTaxAcMissing);
        out.add({book, party, kD, billAmt, pur, type, by(bill)}, true);
        out.add({book, pur, kC, purchases, party, type, to(bill)}, true);
        if (text(h.value(QStringLiteral("Pamt_Type"))) == QLatin1String("Cash")) {
            out.add({QStringLiteral("CASH"), party, kC, billAmt, cash, QStringLiteral("Received"), to(bill)}, true);
            out.add({QStringLiteral("CASH"), cash, kD, billAmt, party, QStringLiteral("Received"), to(bill)}, true);
        }
        return out;
    }};
    return kind;
}

namespace {

// A header the save is about to write, as the posting reads a stored one.
QSqlRecord recordOf(const platform::Row& row, const QString& billColumn) {
    QSqlRecord r;
    for (const auto& [name, value] : row.values()) {
        QSqlField f(name, value.metaType());
        f.setValue(value);
        r.append(f);
    }
    if (r.indexOf(billColumn) < 0) r.append(QSqlField(billColumn, QMetaType(QMetaType::QString)));
    return r;
}

}  // namespace

void PostSale(const QString& billNo, const QDate&, platform::Connection& c, platform::Connection& master,
              MissingAccounts& missing) {
    post(c, master, salePoster(), billNo, missing);
}

void PostSaleReturn(const QString& billNo, const QDate&, platform::Connection& c, platform::Connection& master,
                    MissingAccounts& missing) {
    post(c, master, saleReturnPoster(), billNo, missing);
}

void PostPurchase(const QString& billNo, const QDate&, platform::Connection& c, platform::Connection& master,
                  MissingAccounts& missing) {
    post(c, master, purchasePoster(), billNo, missing);
}

void PostPurchaseReturn(const QString& billNo, const QDate&, platform::Connection& c, platform::Connection& master,
                        MissingAccounts& missing) {
    post(c, master, purchaseReturnPoster(), billNo, missing);
}

void Post(const PosterKind& poster, const QString& billNo, platform::Connection& c, platform::Connection& master,
          MissingAccounts& missing) {
    post(c, master, poster, billNo, missing);
}

const QString& posterTable(const PosterKind& poster) { return poster.table; }

PreparedPosting::PreparedPosting(const PosterKind& kind, const platform::Row& header, platform::Connection& c,
                                 platform::Connection& master)
    : kind_(&kind) {
    const PosterKind& k = kind;
    header_ = recordOf(header, k.billColumn);
    const Parameters params = readParameters(master);
    paramsPresent_ = params.present;
    params_ = params.rec;
    if (k.voucherAccount) ensureVoucherAccount(c);
    const FixedAccounts fixed(c, k.fixed);
    fixedNames_ = fixed.names;
    MissingAccounts ignored;
    buildRows(c, k, params, fixed, {header_}, ignored, true);
}

void PreparedPosting::write(const QString& billNo, platform::Connection& c, MissingAccounts& missing) {
    const PosterKind& k = *kind_;
    const QString bill = billNo.trimmed();
    header_.setValue(k.billColumn, bill);
    MissingAccounts pending;
    {
        // A part of the save's transaction, without a savepoint of its own (a failure ends the
        // save); alone, in one of its own.
        std::optional<platform::Transaction> tx;
        if (c.depth == 0) tx.emplace(c);
        const Parameters params{paramsPresent_, params_};
        writeRows(c, k, bill, buildRows(c, k, params, FixedAccounts(fixedNames_), {header_}, pending, false));
        if (tx) tx->commit();
    }
    for (const auto& e : pending.entries())
        for (const QString& b : e.bills) missing.add(e.message, b);
}

void PostBills(const PosterKind& k, const QStringList& billNos, platform::Connection& c, platform::Connection& master,
               MissingAccounts& missing) {
    // Each bill once, by its number as the poster takes it.
    QStringList bills;
    QSet<QString> seen;
    for (const QString& b : billNos) {
        const QString bill = b.trimmed();
        if (seen.contains(bill.toCaseFolded())) continue;
        seen.insert(bill.toCaseFolded());
        bills << bill;
    }
    if (bills.isEmpty()) return;
    MissingAccounts pending;
    const Parameters params = readParameters(master);
    {
        platform::Transaction tx(c);
        constexpr qsizetype kPiece = 400;
        auto marks = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')); };
        // Every bill's headers, in date order within the bill, as the poster reads them.
        QHash<QString, std::vector<QSqlRecord>> headers;
        for (qsizetype from = 0; from < bills.size(); from += kPiece) {
            const QStringList piece = bills.mid(from, kPiece);
            for (const QSqlRecord& h : platform::select(c, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) ORDER BY %3, VDate")
                                                               .arg(k.columns, k.table, k.billColumn, marks(piece.size())),
                                                       platform::Params(piece.begin(), piece.end())))
                headers[text(h.value(k.billColumn)).trimmed().toCaseFolded()].push_back(h);
        }
        // Built, all of them, then checked in bill order against the heads of every account they
        // book on, found in a few look-ups, before anything is written.
        std::vector<std::vector<Built>> built(size_t(bills.size()));
        if (!headers.isEmpty()) {
            if (k.voucherAccount) ensureVoucherAccount(c);
            const FixedAccounts fixed(c, k.fixed);
            for (qsizetype i = 0; i < bills.size(); ++i) {
                const auto h = headers.constFind(bills[i].toCaseFolded());
                if (h != headers.cend()) built[size_t(i)] = buildRows(c, k, params, fixed, *h, pending, false);
            }
            QStringList numbers;
            QSet<QString> seen;
            for (const auto& bill : built)
                for (const Built& b : bill) addNumbers(b.rows, numbers, seen);
            const QSet<QString> heads = headsOf(c, numbers);
            for (const auto& bill : built)
                for (const Built& b : bill) {
                    if (!b.rows.balanced())
                        throw std::logic_error(("ledger posting of bill " + b.headerBill + " does not balance").toStdString());
                    refuseHeadless(b.rows, heads, b.party, k.partyMissing);
                }
        }
        // The nets of the rows to be written less the rows they replace, before the voucher lock
        // as every posting leaves them.
        modTime::BalanceMoves moves;
        for (const auto& b : built) addMoves(moves, b);
        for (qsizetype from = 0; from < bills.size(); from += kPiece) {
            const QStringList piece = bills.mid(from, kPiece);
            platform::Params p{k.sts};
            p.insert(p.end(), piece.begin(), piece.end());
            const std::vector<QSqlRecord> sums = platform::select(
                c,
                QStringLiteral("SELECT ACNO, SUM(DRAMT) AS DR, SUM(CRAMT) AS CR FROM LEDTBL WHERE STS = ? AND BILLNO IN (%1) GROUP BY ACNO")
                    .arg(marks(piece.size())),
                p);
            const auto [acNo, dr, cr] = platform::columnPositions(sums, "ACNO", "DR", "CR");
            for (const QSqlRecord& r : sums) moves.add(text(r.value(acNo)), toUnits(num(r.value(cr))) - toUnits(num(r.value(dr))));
        }
        moves.apply(c);
        posting::lockVoucherNumbers(c);
        // Above every number in the ledger, the rows given way included (their bills keep theirs):
        // the voucher numbers, and the serial numbers booked under the serial's type.
        QString next;
        double top = 0;
        if (!headers.isEmpty()) {
            next = AccLib::NextVoucherNo(c);
            top = NextLedgerSrNo(QDate(), k.serialType, c) - 1;
        }
        QHash<QString, QString> kept;
        for (qsizetype from = 0; from < bills.size(); from += kPiece) {
            const QStringList piece = bills.mid(from, kPiece);
            platform::Params p{k.sts};
            p.insert(p.end(), piece.begin(), piece.end());
            const std::vector<QSqlRecord> given = platform::select(
                c, QStringLiteral("DELETE FROM LEDTBL WHERE STS = ? AND BILLNO IN (%1) RETURNING BILLNO, VNo").arg(marks(piece.size())), p);
            const auto [billNo, vNo] = platform::columnPositions(given, "BILLNO", "VNo");
            for (const QSqlRecord& r : given) {
                const QString bill = text(r.value(billNo)).trimmed().toCaseFolded(), voucher = text(r.value(vNo));
                if (!voucher.trimmed().isEmpty() && !kept.contains(bill)) kept.insert(bill, voucher);
            }
        }
        if (headers.isEmpty()) {
            tx.commit();
            return;
        }
        // One serial number per bill, above the last one booked under the serial's type (the
        // poster reads it for each of the bill's headers before it writes any of their rows).
        std::vector<platform::Row> rows;
        for (qsizetype i = 0; i < bills.size(); ++i) {
            if (built[size_t(i)].empty()) continue;
            QString voucherNo = kept.value(bills[i].toCaseFolded());
            if (voucherNo.trimmed().isEmpty()) {
                voucherNo = next;
                next = AccLib::VoucherNoAfter(next);
            }
            const double srNo = top + 1;
            for (const Built& b : built[size_t(i)]) {
                appendLedgerRows(rows, k, b, voucherNo, srNo);
                for (const Row& r : b.rows.rows())
                    if (r.voucherType.compare(k.serialType, Qt::CaseInsensitive) == 0) top = srNo;
            }
        }
        InsertLedgerLines(rows, c);
        tx.commit();
    }
    for (const auto& e : pending.entries())
        for (const QString& b : e.bills) missing.add(e.message, b);
}

}  // namespace QelLib

namespace posting {

void repostBill(Poster poster, const QString& billNo, const QDate& billDate, platform::Connection& c,
                platform::Connection& master, MissingAccounts& missing) {
    try {
        poster(billNo, billDate, c, master, missing);
    } catch (const AccountRefused& e) {
        missing.add(e.text, billNo.trimmed());
    }
}

std::vector<BillDate> billsInNumberOrder(platform::Connection& c, const QString& table) {
    c.ensureOpen();
    std::vector<BillDate> out;
    const std::vector<QSqlRecord> rows = platform::select(c, QStringLiteral("SELECT Billno, Vdate FROM %1 ORDER BY Billno").arg(table));
    const auto [billNo, vDate] = platform::columnPositions(rows, "Billno", "Vdate");
    for (const QSqlRecord& r : rows) out.push_back({text(r.value(billNo)), r.value(vDate).toDate()});
    return out;
}

}  // namespace posting

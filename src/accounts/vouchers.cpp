/*
 * Turns a voucher line into its two ledger rows and back, and keeps the stored account balances in
 * step with them. A save or a delete is handed to the document envelope as a set of steps: the
 * first step reads the old rows and refuses posted ones, the accounts step names the accounts to
 * lock, and the write step changes LEDTBL and figures the balances. The steps share local
 * variables, so what an early step fills is what a later one writes. The status "A" separates the
 * rows handled here from those of bill posting. The reading functions pass their rows through one
 * reader, which turns null columns and differing date types into plain fields.
 */
#include "accounts/vouchers.h"

#include <QSqlRecord>
#include <algorithm>
#include <stdexcept>
#include <variant>

#include "core/accvalues.h"
#include "core/numbering.h"
#include "documents/envelope.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/ledger.h"
#include "posting/stock.h"
#include "posting/values.h"

namespace accounts {

using platform::Connection;
using Check = VoucherKind::Check;

namespace {

const QString kLedger = QStringLiteral("LEDTBL");
// Written on both rows of a voucher and named in its deletes, so a delete leaves rows with another
// status under the same number in place.
const QString kVoucherSts = QStringLiteral("A");

QString isoDay(const QDate& d) { return AccLib::DbDate(d).toString(Qt::ISODate); }

// Accepts a date, a date with time or text, since the column's type depends on how the value
// arrives. Text is cut to ten characters first: "2024-04-05 00:00:00" is read as 2024-04-05. Null
// and text that is no ISO date give an invalid QDate.
QDate voucherDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.canConvert<QDate>() && v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// A column added here must also be added to the names in the reader's constructor, to the binding
// in read() and to the size of at_.
const QString kRowColumns = QStringLiteral(
    "id, VNo, VDate, AcNo, Name, VMode, DrAmt, CrAmt, Narr1, SacNo, SacName, Sts, BillNo, RefNo, RefDate");

// The rows of a statement selecting kRowColumns, read by the positions of their columns (found
// once). A day's list repeats its date, side, book account and status from row to row (and often
// the party): equal texts share one copy, and the date is read once while it repeats.
class LedgerRowReader {
public:
    explicit LedgerRowReader(const platform::Query& q)
        : at_(platform::columnPositions(q, "id", "VNo", "VDate", "AcNo", "Name", "VMode", "DrAmt", "CrAmt", "Narr1", "SacNo",
                                        "SacName", "Sts", "BillNo", "RefNo", "RefDate")) {}
    LedgerRow read(const platform::Query& q) {
        // The binding follows the order of the names in the constructor. All fifteen are plain
        // ints, so a swapped pair would compile and fill the wrong fields.
        const auto [id, vNo, vDate, acNo, name, vMode, drAmt, crAmt, narr1, sacNo, sacName, sts, billNo, refNo, refDate] = at_;
        auto t = [&q](int i, platform::TextPool& pool) { return AccLib::NullToStrAt(q, i, pool); };
        LedgerRow row;
        // The id is taken as a whole number when the driver gives one; a missing or non-integer
        // number goes through the QVariant conversion instead.
        const std::optional<platform::Query::Number> key = q.number(id);
        const qlonglong* whole = key ? std::get_if<qlonglong>(&*key) : nullptr;
        row.id = whole ? *whole : q.value(id).toLongLong();
        row.vno = AccLib::NullToStrAt(q, vNo);
        row.date = date(q, vDate);
        row.acNo = t(acNo, acNo_);
        row.name = t(name, name_);
        row.vMode = t(vMode, short_);
        row.drAmt = AccLib::NullToNumAt(q, drAmt);
        row.crAmt = AccLib::NullToNumAt(q, crAmt);
        row.narration = t(narr1, narration_);
        row.sacNo = t(sacNo, sacNo_);
        row.sacName = t(sacName, sacName_);
        row.sts = t(sts, short_);
        row.billNo = t(billNo, billNo_);
        row.refNo = t(refNo, refNo_);
        row.refDate = t(refDate, refDate_);
        return row;
    }

private:
    // A column that cannot be had as text is converted through its QVariant on each row; a null
    // one gives an invalid date and leaves the remembered date alone.
    QDate date(const platform::Query& q, int i) {
        const std::optional<QString> text = q.text(i, dates_);
        if (!text) return voucherDate(q.value(i));
        if (text->isNull()) return {};
        // Qt compares an empty string equal to a null one, so isNull() is what tells "nothing
        // parsed yet" from "the same text as the row before".
        if (*text != lastText_ || lastText_.isNull()) {
            lastText_ = *text;
            last_ = voucherDate(QVariant(*text));
        }
        return last_;
    }
    std::array<int, 15> at_;
    platform::TextPool acNo_, name_, short_{4}, narration_, sacNo_{2}, sacName_{2}, billNo_, refNo_{2}, refDate_{2}, dates_{2};
    QString lastText_;
    QDate last_;
};

// The reader is built after exec(), once for the statement, because it looks up the column
// positions in the running query. A statement without rows gives an empty vector.
std::vector<LedgerRow> ledgerRows(Connection& c, const QString& sql, platform::Params params) {
    std::vector<LedgerRow> out;
    platform::Query q(c, sql, std::move(params));
    q.exec();
    LedgerRowReader reader(q);
    while (q.next()) out.push_back(reader.read(q));
    return out;
}

// The status is left out of the condition on purpose of the callers: they must see posted rows
// under the number to be able to refuse them. The order by id also decides which row partyRow()
// takes as the last.
std::vector<LedgerRow> voucherRows(Connection& c, const VoucherKind& kind, const QString& vno) {
    static const QString sql = QStringLiteral("SELECT %1 FROM LEDTBL WHERE VType = ? AND VNo = ? ORDER BY id").arg(kRowColumns);
    return ledgerRows(c, sql, {kind.vType, vno});
}

// A row of AcNo, AcName and CurBal.
Account accountOf(const QSqlRecord& r) {
    return Account{AccLib::NullToStr(r.value(QStringLiteral("AcNo"))), AccLib::NullToStr(r.value(QStringLiteral("AcName"))),
                   posting::num(r.value(QStringLiteral("CurBal")))};
}

// A number without a HEAD row gives false. Case is ignored, so "cash" matches "CASH", but a name
// that differs in any other way does not.
bool namesMatch(const std::optional<Account>& a, const QString& typedName) {
    return a && a->acName.compare(typedName, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString VoucherKind::bookMode() const { return partyMode == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"); }

// The party is debited and the cash book credited: a payment of 500 writes Dr 500 for the party
// and Cr 500 for the book. SameAccount is checked first, so two empty numbers are answered as the
// same account, not as a missing one.
const VoucherKind& cashPayment() {
    static const VoucherKind k{QStringLiteral("Payment"), QStringLiteral("CASH"), QStringLiteral("D"), true, false,
                               {Check::SameAccount, Check::BookAccount, Check::PartyAccount, Check::Amount},
                               QStringLiteral("D"), false};
    return k;
}
// The mirror of a payment, with the party credited and the cash book debited. The party is checked
// before the book, which decides the message when both are wrong.
const VoucherKind& cashReceived() {
    static const VoucherKind k{QStringLiteral("Received"), QStringLiteral("CASH"), QStringLiteral("C"), true, false,
                               {Check::SameAccount, Check::PartyAccount, Check::BookAccount, Check::Amount},
                               QStringLiteral("C"), false};
    return k;
}
// The empty list side makes the day's list show both rows of each voucher. Both accounts are
// checked before they are compared, so empty numbers are answered as a wrong bank.
const VoucherKind& bankPayment() {
    static const VoucherKind k{QStringLiteral("Withdrawal"), QStringLiteral("BANK"), QStringLiteral("D"), false, true,
                               {Check::BookAccount, Check::PartyAccount, Check::SameAccount, Check::Amount},
                               QString(), true};
    return k;
}
const VoucherKind& bankDeposit() {
    static const VoucherKind k{QStringLiteral("Deposit"), QStringLiteral("BANK"), QStringLiteral("C"), false, true,
                               {Check::BookAccount, Check::PartyAccount, Check::SameAccount, Check::Amount},
                               QString(), true};
    return k;
}

// An empty status also counts as posted, so such a row is refused to edits and deletes.
bool LedgerRow::posted() const { return sts.compare(kVoucherSts, Qt::CaseInsensitive) != 0; }

// The trip through whole ten-thousandths gives the figure that saveVoucher() writes: "1,500"
// becomes 15,000,000 units and then 1500. A screen that shows this value shows what the ledger
// holds.
double voucherAmount(const QString& typed) { return posting::fromUnits(posting::toUnits(AccLib::ReadNumber(typed))); }

// The balance is the one stored in HEAD; recalcAccount() is the way to have it figured first.
std::optional<Account> accountByNo(Connection& c, const QString& acNo) {
    const auto rows = platform::select(
        c, QStringLiteral("SELECT AcNo, AcName, CurBal FROM HEAD WHERE AcNo = ?") + c.dialect().limit(1), {acNo});
    if (rows.empty()) return std::nullopt;
    return accountOf(rows[0]);
}

// When several accounts have the name, the first in name order is taken. The text comparison is
// left to the dialect, which supplies both the condition and its parameters.
std::optional<Account> accountByName(Connection& c, const QString& acName) {
    const platform::Condition same = c.dialect().sameText(QStringLiteral("AcName"), acName);
    const auto rows = platform::select(
        c, QStringLiteral("SELECT AcNo, AcName, CurBal FROM HEAD WHERE %1 ORDER BY AcName").arg(same.sql) + c.dialect().limit(1),
        same.params);
    if (rows.empty()) return std::nullopt;
    return accountOf(rows[0]);
}

// The first lookup keeps a number that names no account from reaching the balance figuring; the
// second reads the balance just written.
std::optional<Account> recalcAccount(Connection& c, const QString& acNo) {
    if (!accountByNo(c, acNo)) return std::nullopt;
    modTime::FigureAccountBalance(acNo, c);
    return accountByNo(c, acNo);
}

QStringList bookAccountNames(Connection& c, const VoucherKind& kind) {
    QStringList out;
    const QString sql = kind.bank
                            ? QStringLiteral("SELECT AcName FROM HEAD WHERE GName = 'BANK' ORDER BY AcName")
                            : QStringLiteral("SELECT AcName FROM HEAD WHERE GName IN ('CASH', 'CASH IN HAND') ORDER BY AcName");
    for (const QSqlRecord& r : platform::select(c, sql)) out << AccLib::NullToStr(r.value(0));
    return out;
}

QStringList accountNames(Connection& c) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT AcName FROM HEAD ORDER BY AcName")))
        out << AccLib::NullToStr(r.value(0));
    return out;
}

// The first failing check decides the answer, so the order in the kind also decides which box the
// operator is sent to.
VoucherOutcome checkVoucher(Connection& c, const VoucherKind& kind, const VoucherLine& line) {
    for (Check check : kind.checks) {
        switch (check) {
        case Check::SameAccount:
            if (line.partyNo == line.bookNo) return VoucherOutcome::SameAccount;
            break;
        case Check::BookAccount:
            // The number and the name must belong together. This catches a number left over from
            // an earlier name when the name box has been changed since.
            if (line.bookNo.isEmpty() || !namesMatch(accountByNo(c, line.bookNo), line.bookName))
                return VoucherOutcome::BookAccount;
            break;
        case Check::PartyAccount:
            if (line.partyNo.isEmpty() || !namesMatch(accountByNo(c, line.partyNo), line.partyName))
                return VoucherOutcome::PartyAccount;
            break;
        case Check::Amount:
            // The amount is tested in the units it is stored in: 0.00004 comes to 0 units and is
            // refused, although the typed number is above zero.
            if (posting::toUnits(AccLib::ReadNumber(line.amount)) <= 0) return VoucherOutcome::Amount;
            break;
        }
    }
    return VoucherOutcome::Saved;
}

VoucherSave saveVoucher(Connection& c, const VoucherKind& kind, VoucherLine& line) {
    const posting::Units units = posting::toUnits(AccLib::ReadNumber(line.amount));
    const double amount = posting::fromUnits(units);
    const QString partyMode = kind.partyMode, bookMode = kind.bookMode();
    const std::vector<documents::Check> checks = {[&]() -> std::optional<documents::Refusal> {
        const VoucherOutcome o = checkVoucher(c, kind, line);
        if (o != VoucherOutcome::Saved) return documents::refusal(o);
        // The pair balances by construction; it is checked like a posting's before anything is written.
        const posting::Units debits = (partyMode == QLatin1String("D") ? units : 0) + (bookMode == QLatin1String("D") ? units : 0);
        const posting::Units credits = (partyMode == QLatin1String("C") ? units : 0) + (bookMode == QLatin1String("C") ? units : 0);
        // With the sides "D" and "C" both sums equal the amount. A kind whose party side was
        // neither would get "D" for its book, giving debits of one amount against credits of 0,
        // and stops here as a programming error.
        if (debits != credits || partyMode == bookMode) throw std::logic_error("voucher pair does not balance");
        return std::nullopt;
    }};
    // Inside the save's transaction, its locks in the one order (posting/documentsave.h): the
    // edited voucher's own rows, the accounts by number; then the number and the writes.
    QStringList touched{line.partyNo, line.bookNo};
    // Filled by one step for the next: old and touched come from the first step, party and book
    // from beforeNumber, and the write step uses them all.
    std::optional<Account> party, book;
    std::vector<LedgerRow> old;
    documents::Steps steps;
    steps.first = [&](documents::Writing& w) {
        // A new voucher has no rows to replace, so old stays empty and touched holds just the two
        // accounts of the line.
        if (w.created) return;
        old = voucherRows(c, kind, w.number);
        for (const LedgerRow& r : old)
            if (r.posted()) throw documents::Refused(VoucherOutcome::Posted, r.billNo);
        for (const LedgerRow& r : old) touched << r.acNo;
    };
    steps.accounts = [&](documents::Writing&) {
        // An edit that keeps its accounts names each of them twice. After the duplicates go,
        // sorting gives the lock order that deleteVoucher() uses too, so two counters do not wait
        // for each other crosswise.
        touched.removeDuplicates();
        std::sort(touched.begin(), touched.end());
        return touched;
    };
    steps.beforeNumber = [&](documents::Writing&) {
        // The names come from HEAD, read again under the lock.
        party = accountByNo(c, line.partyNo);
        book = accountByNo(c, line.bookNo);
        // The account may have been removed between the check, which ran before the lock, and this
        // read; the write step dereferences both without testing.
        if (!party) throw documents::Refused(VoucherOutcome::PartyAccount);
        if (!book) throw documents::Refused(VoucherOutcome::BookAccount);
    };
    steps.write = [&](documents::Writing& w) {
        // The nets of the pair written in place of the rows it replaces, left as every posting
        // leaves them; the accounts' balances are figured with them below.
        modTime::BalanceMoves moves;
        // Debits count as positive, and an old row is undone by its Cr less its Dr. Editing a
        // payment from 500 to 700 adds 7,000,000 and -5,000,000 for the party, a net of 2,000,000
        // units, and the opposite for the book.
        moves.add(party->acNo, partyMode == QLatin1String("D") ? units : -units);
        moves.add(book->acNo, bookMode == QLatin1String("D") ? units : -units);
        for (const LedgerRow& r : old) moves.add(r.acNo, posting::toUnits(r.crAmt) - posting::toUnits(r.drAmt));
        moves.apply(c);
        // The old pair has to go before the new one is inserted under the same number, or this
        // statement would delete the new rows as well.
        if (!w.created)
            platform::execute(c, QStringLiteral("DELETE FROM LEDTBL WHERE VType = ? AND VNo = ? AND Sts = ?"),
                              {kind.vType, w.number, kVoucherSts});
        // Each row carries the other account in SacNo and SacName, which is how a list or a recall
        // finds the book from the party row. The amount goes to one side and the other is written
        // as 0.
        auto rowOf = [&](const Account& acc, const Account& contra, const QString& mode) {
            platform::Row row{{"VNo", w.number},
                              {"VDate", AccLib::DbDate(line.date)},
                              {"AcNo", acc.acNo},
                              {"Name", acc.acName},
                              {"SacNo", contra.acNo},
                              {"SacName", contra.acName},
                              {"VMode", mode},
                              {"BCode", kind.bCode},
                              {"Sts", kVoucherSts},
                              {"DrAmt", mode == QLatin1String("D") ? amount : 0.0},
                              {"CrAmt", mode == QLatin1String("C") ? amount : 0.0},
                              {"Narr1", line.narration},
                              {"VType", kind.vType}};
            if (kind.bank) {
                row.set(QStringLiteral("RefNo"), line.refNo);
                row.set(QStringLiteral("RefDate"), isoDay(line.refDate.isValid() ? line.refDate : line.date));
            }
            return row;
        };
        const platform::Row partyRow = rowOf(*party, *book, partyMode);
        const platform::Row bookRow = rowOf(*book, *party, bookMode);
        // The rows must be in the ledger before the balances are figured, since that figure is the
        // ledger's sum.
        QelLib::InsertLedgerLines(kind.bookFirst ? std::vector{bookRow, partyRow} : std::vector{partyRow, bookRow}, c);
        // The voucher's accounts' balances figured as the save leaves them, under their locks.
        for (const QString& acNo : touched) modTime::FigureAccountBalance(acNo, c);
    };
    // The envelope's own refusals are given as VoucherOutcome numbers, so that reply() can answer
    // them and those of the steps in one enum. An empty editNo asks for a new number.
    const documents::Save save{.kind = documents::voucher(), .c = c, .master = c, .token = line.saveToken,
                               .series = kind.vType, .recalled = line.editNo,
                               .refusals = {.gone = int(VoucherOutcome::Deleted), .exhausted = int(VoucherOutcome::Exhausted)},
                               .throwFailures = true};
    const auto r = documents::reply(documents::saveParked(save, checks, steps), VoucherOutcome::Saved, VoucherOutcome::Saved);
    // Posted: the bill whose rows hold the number.
    return {.outcome = r.outcome, .vno = r.number, .billNo = r.outcome == VoucherOutcome::Posted ? r.detail : QString(),
            .stored = r.lostReply};
}

VoucherDelete deleteVoucher(Connection& c, const VoucherKind& kind, const QString& vno) {
    QStringList touched;
    modTime::BalanceMoves moves;
    documents::DeleteSteps steps;
    // The locks in the order every save takes them: the voucher's own rows (an edit at another
    // counter locks them too), then its accounts.
    steps.first = [&](documents::Writing&) {
        // One posted row refuses the whole number, and this is tested before the empty case. The
        // moves are collected here because the rows are gone once the write step has run.
        const auto rows = voucherRows(c, kind, vno);
        for (const LedgerRow& r : rows)
            if (r.posted()) throw documents::Refused(DeleteOutcome::Posted, r.billNo);
        if (rows.empty()) throw documents::Refused(DeleteOutcome::NotFound);
        for (const LedgerRow& r : rows) {
            touched << r.acNo;
            moves.add(r.acNo, posting::toUnits(r.crAmt) - posting::toUnits(r.drAmt));
        }
        touched.removeDuplicates();
        std::sort(touched.begin(), touched.end());
    };
    steps.accounts = [&](documents::Writing&) { return touched; };
    steps.write = [&](documents::Writing&) {
        // The delete comes before the figuring, which would otherwise still count the removed
        // rows.
        platform::execute(c, QStringLiteral("DELETE FROM LEDTBL WHERE VType = ? AND VNo = ? AND Sts = ?"),
                          {kind.vType, vno, kVoucherSts});
        moves.apply(c);
        for (const QString& acNo : touched) modTime::FigureAccountBalance(acNo, c);
    };
    const documents::Delete del{.kind = documents::voucher(), .c = c, .master = c, .series = kind.vType, .number = vno,
                                .refusals = {.gone = int(DeleteOutcome::NotFound)}, .throwFailures = true};
    const auto r = documents::reply(documents::deleteStored(del, {}, steps), DeleteOutcome::Deleted, DeleteOutcome::NotFound);
    return {.outcome = r.outcome, .billNo = r.outcome == DeleteOutcome::Posted ? r.detail : QString()};
}

DayList readDayList(Connection& c, const VoucherKind& kind, const QDate& day) {
    DayList out;
    const bool bySide = !kind.listMode.isEmpty();
    QString sql = QStringLiteral("SELECT %1 FROM LEDTBL WHERE VType = ? AND VDate = ?").arg(kRowColumns);
    platform::Params params{kind.vType, isoDay(day)};
    if (bySide) {
        sql += QStringLiteral(" AND VMode = ?");
        params.push_back(kind.listMode);
    }
    // With both rows of a voucher in the list, the order by number keeps each pair together, and
    // id keeps the two in stored order.
    sql += kind.listByNumber ? QStringLiteral(" ORDER BY VNo, id") : QStringLiteral(" ORDER BY id");
    out.rows = ledgerRows(c, sql, std::move(params));
    if (!kind.bank) {
        // This looks at the whole ledger, not at the day. On the list side, which for the cash
        // kinds is the party's, SacNo and SacName name the cash book.
        platform::Query first(c, c.dialect().keptStatement([](const platform::Dialect& d) {
            return QStringLiteral("SELECT SacNo, SacName FROM LEDTBL WHERE VType = ? AND VMode = ? ORDER BY id") + d.limit(1);
        }), {kind.vType, kind.listMode});
        first.exec();
        const auto [sacNo, sacName] = platform::columnPositions(first, "SacNo", "SacName");
        if (first.next()) out.firstBook = std::make_pair(AccLib::NullToStrAt(first, sacNo), AccLib::NullToStrAt(first, sacName));
        first.finish();
    }
    return out;
}

// The loop runs to the end without stopping, so with several party rows the one with the highest
// id is kept.
std::optional<LedgerRow> partyRow(Connection& c, const VoucherKind& kind, const QString& vno) {
    std::optional<LedgerRow> out;
    for (const LedgerRow& r : voucherRows(c, kind, vno))
        if (r.vMode == kind.partyMode) out = r;
    return out;
}

// An empty answer means "not posted", so a posted row without a bill number answers its voucher
// number instead.
QString postedBill(Connection& c, const VoucherKind& kind, const QString& vno) {
    for (const LedgerRow& r : voucherRows(c, kind, vno))
        if (r.posted()) return r.billNo.isEmpty() ? r.vno : r.billNo;
    return {};
}

// Rows of another status are not counted: a number held by posted rows alone answers false.
bool voucherExists(Connection& c, const VoucherKind& kind, const QString& vno) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM LEDTBL WHERE VType = ? AND VNo = ? AND Sts = ?"),
                            {kind.vType, vno, kVoucherSts})
               .toLongLong() > 0;
}

}  // namespace accounts

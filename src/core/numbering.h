#pragma once
// Voucher and lot numbers, the vouchers tendered against a sale bill, and the account look-up
// by name, on the company database.
#include <QString>
#include <stdexcept>

#include "platform/db.h"

namespace AccLib {

// The next cash or bank voucher number: "V" and seven digits, one above the highest VNo of
// LEDTBL by text order ("V0000001" for an empty ledger). Computes only; draw it with
// drawVoucherNumber when it is to be written. Throws std::runtime_error("Voucher numbers are
// exhausted") after V9999999.
QString NextVoucherNo();
QString NextVoucherNo(platform::Connection& conn);
// The same from the highest VNo of LEDTBL as read (Null: an empty ledger).
QString VoucherNoAbove(const QVariant& highest);
// The voucher number after `voucherNo` (one of that shape), for numbers handed out in a row under
// one draw; throws as NextVoucherNo does after V9999999.
QString VoucherNoAfter(const QString& voucherNo);

// The next free lot number: eight digits beginning with "9", one above the highest stored lot
// number of that shape ("90000001" when there is none); being above every number of its shape,
// no BATCH row holds it already. Also left in modTime::gNextLotNo. Throws std::runtime_error("Lot numbers are
// exhausted") after 99999999.
QString NextLotNo();
QString NextLotNo(platform::Connection& conn);
// Steps modTime::gNextLotNo to the next lot number (through modTime::gLotNoWork).
void IncrementLotNo();

// Drawing a number for rows about to be written: run inside the caller's write transaction on
// conn, they hold the numbering key's write lock until that transaction ends, so that a second
// counter waits and then receives the next number. The unique key UX_BATCH_LOTNO backs the lot
// number. Throw std::logic_error outside a transaction.
QString drawVoucherNumber(platform::Connection& conn);
QString drawLotNumber(platform::Connection& conn);
// The lot numbers' lock that drawLotNumber takes, alone: a save that gives a batch a lot number
// it did not draw (one received from a branch) first finds, under it, that no batch holds it.
void lockLotNumbers(platform::Connection& conn);

// Replaces the voucher row of a bill (one transaction): deletes the VOUCHERS rows of the bill
// number and inserts one. The date is read in gShortDateFormat (or ISO); empty text stores
// Null. The amount is read as NullToNum reads a text. On gConn.
void SaveVoucherEntry(const QString& voucherName, const QString& voucherType, const QString& voucherDate,
                      const QString& voucherNo, const QString& billNo, const QString& amount,
                      const QString& transactionId);
void DeleteVoucher(int id);

// The AcNo of the first HEAD row whose AcName equals the name (letter case ignored), or empty
// text. On gConn.
QString AccountNoByName(const QString& accountName);

// ---- Document numbers: one rule, its members as rows of data ----
//
// A document number is a prefix (the series typed in the form's series box, or a fixed text)
// followed by zero-filled digits. The next number is one above the highest stored number of
// the member's shape (prefix, then exactly `digits` decimal digits), so that a number of another
// width or with letters typed into a series does not disturb it; the first number is the prefix
// and "1" zero-filled. After the last number of the width the member's `exhausted` text is
// thrown as NumbersExhausted. Each document's member is part of its row of the documents' table
// (documents/kinds.h).
struct NumberingMember {
    const char* table = "";         // where the maximum is taken
    const char* column = "";        // the number column
    const char* seriesColumn = "";  // the filter column matched to the series ("" for none)
    const char* fixedPrefix = "";   // the prefix when the member has no series box ("" otherwise)
    int digits = 0;                 // zero-filled width behind the prefix; 0: a plain whole number
                                    // of a number column (no prefix, no fill: "1", "42")
    const char* exhausted = "";     // the message after the last number
    // Only the rows of one kind count (a line table's Rec_Type), when given.
    const char* kindColumn = "";
    const char* kind = "";
    // The highest number of any one letter and `digits` digits counts, whatever its letter
    // (the proforma documents share one table under two letters, and text order puts "M" above
    // "K"); the lock then covers the whole table.
    bool anyLetter = false;
    // The lock covers the whole table although only one prefix counts (a member sharing its
    // table with an any-letter member takes that member's key, so that the two draw in turn).
    bool tableLock = false;
};

class NumbersExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The next number of the member for `series` (ignored by a member with a fixed prefix),
// computed only: it is provisional and is shown in the form's number box. On `conn`.
QString nextDocumentNumber(platform::Connection& conn, const NumberingMember& m, const QString& series = {});
// The same number drawn for rows about to be written: inside the caller's write transaction,
// after the engine's write lock for the member and series, so that a second counter waits and
// then receives the next number (the unique key of the table backs it). Throws
// std::logic_error outside a transaction, NumbersExhausted after the last number.
QString drawDocumentNumber(platform::Connection& conn, const NumberingMember& m, const QString& series = {});
// The lock drawDocumentNumber takes, alone: for rows written under a number kept rather than
// drawn (a document taken over from another company), so that they wait for the counters drawing
// in that series and those counters, after them, draw above the kept number. Inside the caller's
// write transaction (std::logic_error outside one).
void lockDocumentNumber(platform::Connection& conn, const NumberingMember& m, const QString& series = {});

}  // namespace AccLib

#pragma once
// Voucher and lot numbers, the vouchers tendered against a sale bill, and the account look-up
// by name, on the company database.
#include <QString>

#include "platform/db.h"

namespace AccLib {

// The next cash or bank voucher number: "V" and seven digits, one above the highest VNo of
// LEDTBL by text order ("V0000001" for an empty ledger). Computes only; draw it with
// drawVoucherNumber when it is to be written. Throws std::runtime_error("Voucher numbers are
// exhausted") after V9999999.
QString NextVoucherNo();
QString NextVoucherNo(platform::Connection& conn);

// The next free lot number: eight digits beginning with "9", one above the highest stored lot
// number of that shape ("90000001" when there is none), stepped past any BATCH row that holds
// it already. Also left in modTime::gNextLotNo. Throws std::runtime_error("Lot numbers are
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

}  // namespace AccLib

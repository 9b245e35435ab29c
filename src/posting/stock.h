#pragma once
// Stock and balance figures: computed again from the stored lines and ledger rows (batch stock
// and average purchase rate from SLD, item stock from its batches, account balance from LEDTBL),
// each figure overwritten, for Re-Update, the verification and the year closing; and moved by a
// document save by exactly the lines it writes and removes (StockMoves), which the recompute then
// finds unchanged. A row that does not exist is not created.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db.h"

namespace modTime {

// The stock rule, the one every stock figure follows: each line brings stock in or takes it out
// by Qnty + Free (Null as 0) as its kind's row says (documents/linekinds.h: "P", "A", "L", "K"
// and "X" in, "S", "R", "M" and "Y" out; an "A" line carries its own sign); every other kind
// moves nothing. The signed quantity one line of `alias` (an SLD alias) moves, as an expression
// to sum.
QString stockMove(const QString& alias = QStringLiteral("s"));
// The same summed over many lines (a report's pass over the line table): the kind compared in the
// form the engine compares cheaply (Dialect::letterIn).
QString stockMove(const platform::Dialect& d, const QString& alias = QStringLiteral("s"));
// The same counting only the lines dated on or before `onOrBefore` (bound as the day after, so
// that a stored time of day still counts on its day). An undated line counts in the current
// stock only, never as on a date.
platform::Condition stockMoveOnOrBefore(const QDate& onOrBefore, const QString& alias = QStringLiteral("s"));
platform::Condition stockMoveOnOrBefore(const platform::Dialect& d, const QDate& onOrBefore,
                                        const QString& alias = QStringLiteral("s"));
// The lines the rule counts that are dated after `day` or undated: the lines by which the
// current stock (CurQty, which every save keeps equal to the rule over all lines) differs from the
// stock as on that day. A condition on the lines of `alias`, on the kind and date index.
platform::Condition stockLinesAfter(const QDate& day, const QString& alias = QStringLiteral("s"));
// The lines the rule counts dated on or before `day`: the opening stock plus their movement is
// the stock as on that day.
platform::Condition stockLinesOnOrBefore(const QDate& day, const QString& alias = QStringLiteral("s"));
// The in and out kinds, for statements that sum them apart.
QStringList stockInKinds();
QStringList stockOutKinds();

// Rewrites CurQty (and, while the stock is above 0, AvgRate) of one batch, then the stock of
// its item, in one transaction.
void RecalcBatchStock(const QString& icode, const QString& bhno, platform::Connection& c);
// The set form: every listed batch (item code, batch number) in one statement, then every item
// of those batches in one statement, inside the caller's transaction (or one of its own).
// Duplicates are harmless; an empty list does nothing. `locked`: the caller's transaction locked
// these rows already (LockStockRows), so they are not locked again.
using BatchKey = std::pair<QString, QString>;
void RecalcBatchesStock(const std::vector<BatchKey>& batches, platform::Connection& c, bool locked = false);
// On a server, locks until the transaction ends the listed batches' rows by key, then their
// items' rows by code: the stock step of every save's lock order (posting/documentsave.h). The
// embedded engine's write transaction holds them already: nothing is sent.
void LockStockRows(const std::vector<BatchKey>& batches, platform::Connection& c);
// Every batch in one statement, then every item in one statement. Answers how many rows changed:
// after saves that kept every figure (StockMoves), none.
int RecalcAllBatchStock(platform::Connection& c);
// The batches that `batches` (a condition on BATCH's own columns) selects, then their items, in
// one statement each and one transaction.
void RecalcBatchStockWhere(const platform::Condition& batches, platform::Connection& c);
// PRODUCT.CurQty of one item: the sum of its batches' CurQty (0 without batches).
void RecalcProductStock(const QString& icode, platform::Connection& c);
// The same for every listed item, in a few statements (duplicates are harmless).
void RecalcProductsStock(const QStringList& icodes, platform::Connection& c);

// What a save moves on the batches it touches: the lines it writes and the stored lines it
// replaces or removes, summed per batch by the stock rule. Applied in one statement to the
// batches and one to their items, inside the save's transaction and under the batch locks the
// save took, its cost is that of its own lines (and of an item's batches) whatever a batch's
// history holds; the recompute from every line (RecalcAllBatchStock) finds the same figures.
// Stock is kept to four decimal places, as the server's money type keeps it.
struct BatchMove {
    QString icode, bhno;
    double writtenIn = 0, writtenOut = 0;  // what the written lines bring in and take out
    double removedIn = 0, removedOut = 0;  // the same of the lines removed
    bool purchase = false;  // a purchase line written or removed: the average rate is taken again
    double net() const { return writtenIn - writtenOut - removedIn + removedOut; }
};
// A batch a save takes below nothing: its stock before the save, and what the save's lines take.
struct ShortBatch {
    QString icode, bhno, iname;
    bool exists = true;    // a BATCH row holds it
    double stock = 0;      // before the save
    double available = 0;  // the stock with the removed lines given back and the written lines' intake
    double taken = 0;      // what the written lines take out
};
class StockMoves {
public:
    // Lines of `kind` (Rec_Type) bringing or taking `quantity` (Qnty + Free) on a batch.
    void add(const QString& icode, const QString& bhno, const QString& kind, double quantity, bool written);
    // The lines of `table` that `where` selects, summed per batch and kind in one statement: the
    // lines a save wrote (`written`) or those it is about to remove.
    void addLines(platform::Connection& c, const QString& table, const platform::Condition& where, bool written);
    bool empty() const { return moves_.empty(); }
    // Whether a purchase line is written or removed (its batches' average rate is then read from
    // the lines as written).
    bool movesPurchase() const;
    const std::vector<BatchMove>& moves() const { return moves_; }
    // The batches touched, for the save's lock step.
    std::vector<BatchKey> batches() const;
    // The first batch (by key) that the written lines take out of, that the save takes more out
    // of than it gives back, and that would stand below nothing after it (or, `missingIsShort`,
    // that no BATCH row holds); nothing when every one holds out. Read under the batch locks.
    std::optional<ShortBatch> firstShort(platform::Connection& c, bool missingIsShort = true) const;
    // The batches' stock moved (and, where a purchase line moved or the stock turns positive,
    // their average rate taken again from their purchase lines), then their items' stock summed
    // from their batches; a batch without a BATCH row moves nothing.
    void apply(platform::Connection& c) const;

private:
    BatchMove& of(const QString& icode, const QString& bhno);
    std::vector<BatchMove> moves_;
    // Each batch's place in moves_, by its key folded: a document of thousands of lines finds
    // its batch at once.
    QHash<QString, std::size_t> index_;
};

// HEAD.CurBal is an account's balance as it was last figured (a voucher save on the account, the
// voucher screen's look at it, Re-Update): (Dr + ledger debits) - (Cr + ledger credits), as plain
// text. Every save that writes or removes ledger rows leaves its net per account in BALMOVE, so
// that figuring the balance adds the nets left since, where it summed a year of ledger rows;
// CurBal plus the account's waiting nets is always the sum over all of its rows.

// From all of the account's ledger rows, its waiting nets taken up.
void RecalcAccountBalance(const QString& acno, platform::Connection& c);

// CurBal with the nets left since it was last figured: the same figure as RecalcAccountBalance,
// without reading the account's ledger. Locks the account's row.
void FigureAccountBalance(const QString& acno, platform::Connection& c);

// Every account's HEAD.CurBal from all of its ledger rows, every waiting net taken up (Re-Update,
// the checks); the number of accounts whose balance with its waiting nets was not that sum.
int RecalcAllAccountBalances(platform::Connection& c);

// The nets a save leaves: the debits less the credits (in posting units) of the ledger rows it
// writes, less those of the rows it replaces or removes, by account.
class BalanceMoves {
public:
    void add(const QString& acno, std::int64_t debitLessCredit);
    bool empty() const { return moves_.empty(); }
    // Writes each account's net to BALMOVE, inside the save's transaction: one statement and no
    // row lock, so that counters booking on one cash account never wait for each other here; a
    // figure sees a save's rows and its nets together or neither.
    void apply(platform::Connection& c) const;

private:
    // By account number folded: the spelling first met, and the net.
    std::map<QString, std::pair<QString, std::int64_t>> moves_;
};

}  // namespace modTime

namespace QelLib {

// Rate of the item's newest purchase line ("P"), or an empty variant.
QVariant LastPurchaseRate(const QString& icode, platform::Connection& c);

}  // namespace QelLib

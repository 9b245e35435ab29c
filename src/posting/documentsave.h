#pragma once
// The one shape of a document save (sale, purchase, voucher, and every document after them):
// every check before the transaction; then one write transaction whose locks come in the one
// order every save and every delete keeps, so that saves at several counters never wait on each
// other in a circle:
//   1. the stored document's own header row (its edit or its delete), found and locked first: a
//      row another counter deleted is not found, and nothing is written;
//   2. the stock rows: the batches by item code and batch number, then their items by code;
//   3. the account rows (HEAD) by number, and the customer row;
//   4. the number locks last: the document's series number, lot numbers, then the voucher number
//      and the ledger serials that posting draws.
// So everything that does not need the number (checks, reads, the customer, the stock locks)
// comes before it, and the number lock, which every save of a series shares, is held for the
// writes only. What the form shows follows the commit.
// A save carries a token through its retries: the token's row is written in the save's own
// transaction, so a retry after a lost reply, or after the connection dropped at the commit,
// finds what the first attempt stored instead of storing it twice.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db.h"
#include "platform/notice.h"
#include "posting/stock.h"

namespace posting {

// Where a stored document's header row is: its table and the columns of its number and series;
// where several rows stand for one document, the column that orders them. Each document's is
// part of its row of the documents' table (documents/kinds.h).
struct HeaderTable {
    QString table{}, numberColumn{}, seriesColumn{};
    QString rowOrder{};
};

// The locks of one save, taken through it in the order above inside the save's write
// transaction. A lock asked for after a later step has begun is a fault of the caller's code
// (std::logic_error), not a refusal. On the embedded engine the write transaction already holds
// the file's one write lock: the steps only find the rows.
class SaveLocks {
public:
    explicit SaveLocks(platform::Connection& c);
    // Step 1: the header row of the stored document, locked until the transaction ends. False
    // when no row has that number and series (deleted or moved at another counter).
    bool header(const HeaderTable& t, const QString& series, const QString& number);
    // Step 1 for many stored documents at once (each a series and a number), as a document import
    // replaces them: their header rows locked in series and number order, a few hundred to a
    // statement. Rows that do not exist are skipped.
    void headers(const HeaderTable& t, std::vector<std::pair<QString, QString>> documents);
    // Step 1 too: a document that the save spends or changes but whose rows it does not lock
    // (the credit note a sale takes), by a name every save of that document uses.
    void documentKey(const QString& key);
    // Step 2: the batches, then their items (rows that do not exist are skipped).
    void stock(const std::vector<modTime::BatchKey>& batches);
    // Step 3: the accounts by number. A customer row the save writes is written at this step.
    void accounts(const QStringList& numbers);
    // Step 4 begins: from here on the save draws numbers and writes; no row lock follows.
    void numbers();
    platform::Connection& connection() { return c_; }

private:
    enum class Step { Header, Stock, Accounts, Numbers };
    void enter(Step s, const char* what);
    platform::Connection& c_;
    Step at_ = Step::Header;
};

// What a save stored: the document's kind (the token row's DOCTYPE), series and number.
struct SavedDocument {
    QString kind, series, number;
};

// A token for a save's first attempt.
QString newSaveToken();
// What the committed save of this token stored; nullopt when none committed.
std::optional<SavedDocument> savedByToken(platform::Connection& c, const QString& token);

struct SaveAttempt {
    enum class Kind {
        Refused,       // the write found a refusal: nothing written
        Written,       // written and committed now
        StoredEarlier, // an earlier attempt with this token had committed: nothing written now
        ReplyLost,     // committed, but the connection dropped before the reply: found by the token
    } kind = Kind::Refused;
    SavedDocument document;
    bool stored() const { return kind != Kind::Refused; }
};

// The first step of every document save, before its checks: when an earlier attempt of the
// token committed (its reply was lost), what it stored; nullopt for a first attempt (an empty
// token) or when nothing was stored. The connection is opened again if the server dropped it.
std::optional<SaveAttempt> storedEarlier(platform::Connection& c, const QString& token);

// The transaction of every document save, after its checks. `token` identifies the save through
// its retries (made here when empty; the form keeps it with the document until the save is
// answered). `write` runs inside one write transaction with the save's locks and answers the
// document it wrote, or nullopt for a refusal (everything is rolled back); the token's row is
// written with the document. When a statement fails (the connection dropped, the commit's reply
// lost), the document is looked for by the token on the connection opened again: found, it
// stands (ReplyLost); else the failure is thrown on. A refusal that `write` throws rolls back and
// passes through.
using DocumentWrite = std::function<std::optional<SavedDocument>(SaveLocks& locks)>;
SaveAttempt saveDocument(platform::Connection& c, QString& token, const DocumentWrite& write);

// What the operator is told when a save's commit went through but its reply was lost, or when
// the retry finds that an earlier attempt had stored the document: `what` ("bill", "voucher")
// and its number.
platform::Notice storedNotice(const SaveAttempt& attempt, const QString& what);

// A connection the server dropped (restarted, network cut) is opened again.
void reopenIfDropped(platform::Connection& c);

}  // namespace posting

#pragma once
// The one save and the one delete of every document, around posting::saveDocument. A save:
//   1. the stored-earlier step: a retry whose first attempt committed (its reply lost) answers
//      what it stored and writes nothing;
//   2. the document's checks, in order: a refusal is answered, nothing written;
//   3. one write transaction, its locks in the one order (posting/documentsave.h): the recalled
//      document's header (and what the document locks beside it); the stock of the slot's
//      batches, of the stored lines' and of the document's own; the accounts; the stock moved by
//      exactly the lines to be written and removed; then the number drawn (or the recalled one
//      kept), its drawn-number row where the document has no header, the stored lines removed,
//      the slot moved into the line table (its lines leave the slot, which holds none of other
//      kinds), the header written (Steps::header), the document's own rows, the posting, the
//      token's row. A document that makes batches under its number or moves purchase lines
//      (their average rate is read from the lines) moves the stock after its writes instead;
//   4. after the commit the audit row, and what the form shows: the number, the notices (a lost
//      reply's, the posting's missing accounts, an audit row not written).
// A delete takes the same locks, removes the lines, the drawn-number row, the header and the
// posting, moves the stock back and empties the recalled slot; then its audit row.
//
// A document whose row draws no number keeps the number its steps give it (a batch's own); one
// whose row carries no DOCTYPE has no save token: no stored-earlier step, no token row.
//
// The save token is the document's: made here for the first attempt when it has none, kept by
// the document through its retries, and emptied once the save is answered (stored or stored
// earlier). A refusal or a failure keeps it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/parking.h"
#include "documents/kinds.h"
#include "documents/reply.h"
#include "platform/db.h"
#include "platform/notice.h"
#include "posting/documentsave.h"
#include "posting/ledger.h"
#include "posting/stock.h"

namespace documents {

// A document's own refusal: its outcome code (the document's enum, as a number) and the text the
// message needs.
struct Refusal {
    int code = 0;
    QString detail;
};
template <class Outcome>
Refusal refusal(Outcome code, QString detail = {}) {
    return {int(code), std::move(detail)};
}
// Thrown by a step inside the transaction: everything written is rolled back and the refusal is
// answered.
class Refused : public std::runtime_error {
public:
    explicit Refused(Refusal r) : std::runtime_error("refused"), refusal(std::move(r)) {}
    template <class Outcome>
    Refused(Outcome code, QString detail = {}) : Refused(documents::refusal(code, std::move(detail))) {}
    Refusal refusal;
};

// A check before anything is written.
using Check = std::function<std::optional<Refusal>()>;

// The codes of the refusals the envelope itself finds, in the document's own outcome enum (-1: the
// document has none; the case is then a failure).
struct Refusals {
    int gone = -1;             // the recalled document was deleted or moved at another counter
    int exhausted = -1;        // the numbering member has no number left (detail: its text)
    int partyMissing = -1;     // the posting's own account has no head (detail: the message)
    int accountMissing = -1;   // another account of the posting has no head (detail: the message)
};

// What the write steps see and set.
struct Writing {
    const Kind& kind;
    platform::Connection& c;
    platform::Connection& master;
    posting::SaveLocks& locks;
    QString series;    // the document's series
    QString number;    // the recalled number; the drawn one from the number step on
    bool created = false;
    parking::Slot slot;  // where its lines wait (empty slot name: none)
    // The stock the save moves: the stored lines it removes and the slot's lines, counted by the
    // envelope; a step adds the lines it writes itself (before the stock locks) and the batches
    // it makes or touches besides.
    modTime::StockMoves moves;
    std::vector<modTime::BatchKey> batches;
    posting::MissingAccounts missing;
    double auditAmount = 0;  // the amount the audit row carries
};

// A document's header row as its save hands it to the envelope: the fields a new and a recalled
// document both write, and those a new one alone is given (the time it was made, ...). The
// envelope adds the number and series under the kind's header columns.
struct HeaderValues {
    platform::Row values{};
    platform::Row onCreate{};
};

// The document's own steps, each optional, in the order the envelope runs them.
struct Steps {
    // Step 1, before the recalled header: a key that whatever moves the document (a series move)
    // takes before its header.
    std::function<void(Writing&)> ahead;
    // Step 1, after the recalled header: what the document locks besides (a credit note it
    // spends) and checks under that lock. Throws Refused.
    std::function<void(Writing&)> first;
    // Before the stock locks: the lines the document writes itself (a counter screen's grids, a
    // packed row) added to w.moves, and further batches to w.batches.
    std::function<void(Writing&)> moves;
    // The accounts to lock (step 3).
    std::function<QStringList(Writing&)> accounts;
    // Under the stock and account locks, before the number: the checks that need them (a batch
    // short of stock) and everything that needs no number (a posting prepared). Throws Refused.
    std::function<void(Writing&)> beforeNumber;
    // Right after the number: what the lines need of it before they move (batches made for them).
    std::function<void(Writing&)> numbered;
    // The values every line moved from the slot takes (the number, series, date, party...).
    std::function<platform::Row(Writing&)> lineValues;
    // After the lines: the header row of a document that has one (Kind::headerRow), written by
    // the envelope into the kind's header table: inserted for a new document, updated for a
    // recalled one, whose row gone meanwhile is the `gone` refusal. Unset: no header is written.
    std::function<HeaderValues(Writing&)> header;
    // After the header: the document's own rows (its lines not in a slot, whatever else it
    // writes under its number). Throws Refused.
    std::function<void(Writing&)> write;
    // After the stock: the posting. Unset: the kind's poster posts the document by its number.
    std::function<void(Writing&)> post;
};

struct Answer {
    enum class Status {
        Saved,          // written and committed now (or committed with its reply lost: see notices)
        StoredEarlier,  // an earlier attempt of the token had stored it: nothing written now
        Refused,        // nothing written: `refusal`
        Failed,         // a statement failed: nothing written (`detail`)
    } status = Status::Failed;
    Refusal refusal;
    QString detail;
    QString series, number;
    bool created = false;
    bool replyLost = false;
    bool auditMissing = false;  // stored, and its audit row could not be written
    posting::MissingAccounts missing;  // the posting's accounts not set (also among the notices)
    platform::Notices notices;  // after the commit: what the operator is told
    bool stored() const { return status == Status::Saved || status == Status::StoredEarlier; }
    // The text the outcome's message needs: the refusal's detail or the failure's.
    QString text() const { return status == Status::Refused ? refusal.detail : detail; }
};

// The answer in the document's own words, as its routine returns it to the window: `saved` when
// stored, the refusal's code, or `failed`; the number and what follows the commit once stored.
template <class Outcome>
Reply<Outcome> reply(const Answer& a, Outcome saved, Outcome failed) {
    Reply<Outcome> r;
    r.stored = a.stored();
    if (!r.stored) {
        r.outcome = a.status == Answer::Status::Refused ? Outcome(a.refusal.code) : failed;
        r.detail = a.text();
        return r;
    }
    r.outcome = saved;
    r.earlier = a.status == Answer::Status::StoredEarlier;
    r.created = a.created;
    r.number = a.number;
    r.notices = a.notices;
    if (r.earlier || a.replyLost) r.lostReply = a.notices.front();
    r.missing = a.missing;
    r.auditMissing = a.auditMissing;
    return r;
}

// The write stages every save of a bill runs inside its transaction, shared by the envelope and
// by whatever writes documents under numbers it keeps (the bill import): the stored documents'
// stock counted before the stock locks and their lines (and headers) removed after the number
// step, the lines written set-based and counted, so that `StockMoves::apply` moves the stock by
// exactly the lines written and removed.
struct StoredDocument {
    QString series, number;
};
// The stored lines of the documents (of `lineKinds`; empty: the kind's own) counted into `moves`
// as lines given way, in a few statements.
void countStoredLines(const Kind& kind, platform::Connection& c, const std::vector<StoredDocument>& docs,
                      modTime::StockMoves& moves, const QStringList& lineKinds = {});
// What of the stored documents goes.
struct Removal {
    bool headers = false;       // their header rows too, beside their lines
    QStringList lineKinds{};    // only the lines of these kinds (empty: the kind's own)
};
// Those lines removed (and, where asked, the documents' header rows).
void removeStored(const Kind& kind, platform::Connection& c, const std::vector<StoredDocument>& docs,
                  const Removal& removal = {});
// Lines about to be written (each row's ICode, Bhno, Rec_Type, Qnty and Free) counted into `moves`.
void countLines(const std::vector<platform::Row>& lines, modTime::StockMoves& moves);
// The lines written into the kind's line table in multi-row statements.
void writeLines(const Kind& kind, platform::Connection& c, const std::vector<platform::Row>& lines);
// New documents' header rows written into the kind's header table (one statement for many).
void writeHeaders(const Kind& kind, platform::Connection& c, const std::vector<platform::Row>& headers);

// One save, its fields named where it is called (designated initialisers, in this order):
//   documents::saveParked({.kind = documents::saleOrder(), .c = c, .master = master, .token = d.saveToken,
//                          .slot = slot, .series = h.series, ...}, checks, steps);
struct Save {
    const Kind& kind;
    platform::Connection& c;
    platform::Connection& master;
    QString& token;          // the document's save token
    parking::Slot slot{};    // where its lines wait; an empty slot name: none
    QString series{};
    QString recalled{};      // the recalled document's number; empty: a new document
    QString dateText{};      // as the audit row carries it
    Refusals refusals{};
    // A failing statement is thrown on to the caller (as the document's routine always did)
    // instead of answered as a failure. Nothing is written either way.
    bool throwFailures = false;
    // The audit row's account name and remark, where the document's row carries them.
    QString auditAcName{}, auditRemark{};
    // A document whose row is a batch row (a batch of opening stock, a counted batch) has no
    // series: its item code stands beside its number in the row's key.
    QString item{};
};
Answer saveParked(const Save& save, const std::vector<Check>& checks, const Steps& steps);

// One delete of a stored document, its fields named as a save's.
struct Delete {
    const Kind& kind;
    platform::Connection& c;
    platform::Connection& master;
    QString series{}, number{};
    parking::Slot recalledSlot{};  // the working copy emptied with it (empty slot name: none)
    QString dateText{};
    double amount = 0;             // as the audit row carries it (a step may set w.auditAmount)
    Refusals refusals{};
    bool throwFailures = false;
    QString auditAcName{}, auditRemark{};
    QString item{};  // a batch row's item code (as Save::item), beside its batch number
};
struct DeleteSteps {
    // Before the header lock (as Steps::ahead).
    std::function<void(Writing&)> ahead{};
    // After the header lock: what the document locks besides and checks (Refused).
    std::function<void(Writing&)> first{};
    std::function<QStringList(Writing&)> accounts{};
    // The header rows removed. Unset: the rows of the number and series go.
    std::function<void(Writing&)> removeHeader{};
    // Under the locks: the document's own rows beyond its lines and header (Refused).
    std::function<void(Writing&)> write{};
    // Unset: the kind's poster takes the document's rows away.
    std::function<void(Writing&)> post{};
};
Answer deleteStored(const Delete& del, const std::vector<Check>& checks, const DeleteSteps& steps);

// A screen keeps the token of the document on it between the attempts of one save, while the
// document it hands to the save is made anew for each attempt: the document takes the screen's
// token for the attempt and gives it back (made, kept, or emptied once answered), also when the
// save throws.
class TokenKept {
public:
    TokenKept(QString& screen, QString& document) : screen_(screen), document_(document) { document_ = screen_; }
    ~TokenKept() { screen_ = document_; }
    TokenKept(const TokenKept&) = delete;
    TokenKept& operator=(const TokenKept&) = delete;

private:
    QString& screen_;
    QString& document_;
};

// The notice of a document stored by the save before or with its reply lost.
platform::Notice storedNotice(const Kind& kind, const posting::SaveAttempt& attempt);

}  // namespace documents

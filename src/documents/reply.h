#pragma once
// What one save or delete of a document answered, in the document's own outcome enum: the one
// shape a document's routine returns to its window, made from the envelope's answer by
// documents::reply (documents/envelope.h).
#include <QString>
#include <optional>

#include "platform/notice.h"
#include "posting/ledger.h"

namespace documents {

template <class Outcome>
struct Reply {
    Outcome outcome{};      // `saved` when stored, the refusal's code, or `failed`
    bool stored = false;    // written (or deleted), by this attempt or by an earlier one of its token
    bool earlier = false;   // an earlier attempt of the token had stored it: nothing written now
    bool created = false;   // written now as a new document (its audit row "Create")
    QString number{};       // stored: the number it is stored under (a delete: the one deleted)
    QString detail{};       // not stored: the text the outcome's message needs (the refusal's, the failure's)
    // Stored: what the operator is told after the commit, in order: `lostReply`, an audit row not
    // written, the posting's missing accounts.
    platform::Notices notices{};
    // The document is stored and the counter had not heard so (its commit's reply lost, now or
    // at an earlier attempt): the first of the notices.
    std::optional<platform::Notice> lostReply{};
    posting::MissingAccounts missing{};  // the posting's accounts not set (their notices are among `notices`)
    bool auditMissing = false;           // stored, and its audit row could not be written
};

}  // namespace documents

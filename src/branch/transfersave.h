#pragma once
// The save of a transfer entry, through the documents' envelope: the checks first (the store,
// the date, at least one line), then one transaction: the number drawn under the numbering lock
// and kept in the table of drawn numbers (or the recalled entry locked by its number and kind),
// the inward lots that no batch holds given their batches, the slot's lines stored with the
// number, the store and the date, the stock of every batch the old and new lines name moved by
// exactly those lines, the slot emptied. A transfer writes no audit row and posts nothing.
#include <QString>

#include "branch/transfers.h"
#include "core/parking.h"
#include "platform/db.h"
#include "platform/notice.h"

namespace branch {

// The entry being saved, as the form holds it.
struct TransferEntry {
    const TransferTwin& twin;
    parking::Slot slot;     // where its lines wait
    QString recalled;       // the stored entry's number; empty for a new entry
    QString recalledStore;  // the store its stored lines name (one taken over from the head office: "MAIN")
    QString store;          // the store field as typed
    QString dateText;       // the date field
    // The save token (posting/documentsave.h), made by the first attempt and emptied once the
    // save is answered.
    QString saveToken{};
};

struct TransferSave {
    enum class Result {
        Saved,
        Removed,            // the recalled entry had no line left: it is deleted, its stock moved back
        Store,              // "Invalid Entry !!" (txtFrom)
        Date,               // "Invalid Date !!" (txtVdate)
        NothingToSave,      // a new entry without lines: nothing drawn, nothing written
        Gone,               // the recalled entry was deleted at another counter: nothing written
        Exhausted,          // "Transfer numbers are exhausted"
        LotOfOtherProduct,  // an inward lot that a batch of another product came to hold meanwhile
    } result = Result::NothingToSave;
    QString number;
    QString text;  // the refusal's own text (the lot's four lines, the exhausted numbers)
    platform::Notices notices;  // after the commit (a reply lost and found, a save stored before)
    bool stored() const { return result == Result::Saved || result == Result::Removed; }
};
TransferSave saveTransfer(platform::Connection& c, platform::Connection& master, TransferEntry& e);

}  // namespace branch

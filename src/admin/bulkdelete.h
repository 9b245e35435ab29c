#pragma once
// The delete utility: whole groups of company tables emptied in one transaction, with the item
// stock and the account balances recomputed inside it. The tables it and the year closing empty
// are one list of rows.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db.h"

namespace admin {

// One table that a maintenance run empties, in the order of the runs.
struct ClearedTable {
    const char* table;
    bool embedded;   // in the embedded mode's lists
    bool server;     // in the server mode's lists
    bool inventory;  // emptied by the delete utility's "Inventry" group
    bool closing;    // emptied by the financial-year closing
};
const std::vector<ClearedTable>& clearedTables();
// The tables of one run for the mode, in order (absent tables are the run's to skip).
QStringList inventoryTables(bool serverMode);
QStringList closingTables(bool serverMode);

// Maintenance runs are for super users, or anyone while no user exists (the main menu's rule).
bool mayMaintain(platform::Connection& master, const QString& userName);

// The delete utility's boxes that empty something; "Company", "Customer" and "Supplier" empty
// nothing, as the window has them.
struct DeleteChoice {
    bool item = false;          // PRODUCT
    bool group = false;         // IGROUP
    bool inventory = false;     // the inventory list
    bool account = false;       // LEDTBL
    bool accountHeads = false;  // HEAD (the fixed heads of a new company laid down again)
};
enum class DeleteOutcome { Done, NotAllowed };
inline const QString kDeleteCaption = QStringLiteral("Delete Records");
// Empties the chosen groups in the order Item, Group, Inventry, Account, ChkAcHead, in one
// transaction that takes its locks in the saves' order first; tables the database lacks are
// skipped; what stays is recomputed (item stock from the batches, each head's balance from the
// ledger). A failing statement leaves every row (DbError). After the commit, an audit row.
DeleteOutcome deleteRecords(platform::Connection& company, platform::Connection& master, const DeleteChoice& choice);

}  // namespace admin

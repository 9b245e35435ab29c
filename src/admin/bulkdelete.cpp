/*
 * Empties chosen groups of company tables and decides who may run maintenance. One list of rows,
 * clearedTables, feeds both the delete utility and the year closing, each picking its rows by flag
 * and database mode. deleteRecords checks the right and gathers the tables, then locks, empties
 * and recomputes in one transaction, and last writes an audit row to the master database.
 */
#include "admin/bulkdelete.h"

#include <QSqlRecord>

#include "admin/mainmenu.h"
#include "admin/users.h"
#include "core/companydefaults.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/auditlog.h"
#include "platform/dbbackup.h"
#include "posting/stock.h"

namespace admin {

using platform::Connection;

// The flags follow the struct's field order. BATCH is kept by the closing, LEDTBL is left alone by
// the inventory group, and a row with embedded false serves the server lists alone. A table added
// here is emptied by each run whose flags are set, in row order.
const std::vector<ClearedTable>& clearedTables() {
    // table, embedded, server, inventory, closing
    static const std::vector<ClearedTable> rows = {
        {"SLD", true, true, true, true},
        // The counters' parked lines go with the lines.
        {parking::kTableName, true, true, true, true},
        {"VOUCHERPARK", true, true, true, true},
        {"PUR", true, true, true, true},
        {"SALE", true, true, true, true},
        {"PURR", true, true, true, true},
        {"SALR", true, true, true, true},
        {"PAYM", true, true, true, true},
        {"RECV", true, true, true, true},
        {"RSLD", false, true, true, true},
        {"MServ", true, true, true, true},
        {"MSale", true, true, true, true},
        {"RORDER", true, true, true, true},
        {"SCHEME", true, true, true, true},
        {"PERFORMA", true, true, true, true},
        {"MRech", true, true, true, true},
        {"SALEA", true, true, true, true},
        {"PURA", true, true, true, true},
        {"ORD", true, true, true, true},
        {"PAYREV", true, true, true, true},
        {"BATCH", true, true, true, false},
        {"SBATCH", false, true, true, true},
        {"SORD", false, true, true, true},
        {"QPN", false, true, true, true},
        {"VOUCHERS", false, true, true, true},
        {"LEDTBL", true, true, false, true},
    };
    return rows;
}

namespace {
// The member pointer selects which run's flag is tested, so both lists share one filter.
QStringList tablesOf(bool serverMode, bool ClearedTable::*run) {
    QStringList out;
    for (const ClearedTable& t : clearedTables())
        if (t.*run && (serverMode ? t.server : t.embedded)) out << QString::fromLatin1(t.table);
    return out;
}
}  // namespace

QStringList inventoryTables(bool serverMode) { return tablesOf(serverMode, &ClearedTable::inventory); }
QStringList closingTables(bool serverMode) { return tablesOf(serverMode, &ClearedTable::closing); }

bool mayMaintain(Connection& master, const QString& userName) {
    master.ensureOpen();
    // While no user exists the name is not looked at, so maintenance is possible before the first
    // user is made.
    return !anyUserExists(master) || isSuperUser(master, userName);
}

DeleteOutcome deleteRecords(Connection& company, Connection& master, const DeleteChoice& choice) {
    if (!mayMaintain(master, AccLib::gUserName)) return DeleteOutcome::NotAllowed;
    company.ensureOpen();
    const bool serverMode = platform::isServerDatabase(company.settings());
    QStringList empty, groups;
    if (choice.item) empty << QStringLiteral("PRODUCT"), groups << QStringLiteral("Item");
    if (choice.group) empty << QStringLiteral("IGROUP"), groups << QStringLiteral("Group");
    if (choice.inventory) empty << inventoryTables(serverMode), groups << QStringLiteral("Inventry");
    if (choice.account) empty << QStringLiteral("LEDTBL"), groups << QStringLiteral("Account");
    if (choice.accountHeads) empty << QStringLiteral("HEAD"), groups << QStringLiteral("ChkAcHead");
    // Nothing ticked counts as a finished run, without locks or an audit row.
    if (empty.isEmpty()) return DeleteOutcome::Done;

    QStringList present;
    for (const QString& t : empty)
        if (platform::tableExists(company, t)) present << t;
    {
        platform::Transaction tx(company);
        // The saves lock document headers, then stock, then accounts: the same order here.
        const QStringList stockAndAccounts{QStringLiteral("BATCH"), QStringLiteral("PRODUCT"), QStringLiteral("HEAD")};
        QStringList locks;
        for (const QString& t : present)
            if (!stockAndAccounts.contains(t)) locks << t;
        // PRODUCT and HEAD are locked even when they are not emptied, as the recomputation may
        // write to them; BATCH only when it is among the tables. Clearing just IGROUP thus locks
        // IGROUP, PRODUCT and HEAD.
        for (const QString& t : stockAndAccounts)
            if (present.contains(t) || t != QLatin1String("BATCH")) locks << t;
        platform::lockTablesToEmpty(company, locks);
        for (const QString& t : present) platform::execute(company, platform::emptyTableStatement(company, t));
        // Laid down before the balances are recomputed, so the new heads are covered too.
        if (choice.accountHeads) AccLib::layDownCompanyDefaults(company);
        // What the emptied rows stood for is computed again from what stays.
        if (choice.inventory || choice.item) modTime::RecalcAllBatchStock(company);
        // Every balance from the rows that stay, and no net waiting for an account or a row gone.
        if (choice.account || choice.accountHeads) modTime::RecalcAllAccountBalances(company);
        tx.commit();
    }
    // Comes after the commit, so a run that failed leaves no row saying it was done.
    documents::writeAuditRow(master, {QString(), QString(), 0, documents::kAuditRemove, kDeleteCaption, QString(), groups.join(QLatin1Char(','))});
    return DeleteOutcome::Done;
}

}  // namespace admin

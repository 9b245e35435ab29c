/*
 * Fills a company database with its starting account groups and ledger heads, and proposes which
 * heads the postings should use. The constant tables drive it all: groups go into GRP, heads into
 * HEAD, and a row already there is skipped and never updated, so a repeated run adds just what is
 * missing. Groups can be added alone or, within one transaction, together with the heads that
 * stand in them. The posting proposal writes nothing; it looks the heads up in HEAD, so it finds
 * them once they have been laid down.
 */
#include "core/companydefaults.h"

#include <QSqlRecord>

#include "core/accvalues.h"

namespace AccLib {

using platform::Connection;

namespace {

// Stored exactly as existing company databases hold them: a group written differently would be
// added again beside the stored one.
const std::vector<DefaultGroup> kGroups = {
    {"BANK", "CURRENT ASSETS", "ASSETS", "BL", "DR"},
    {"BANK OD A/C", "LOAN(LIABILITIES)", "LIABILITIES", "BL", "CR"},
    {"CAPITAL ACCOUNT", "MAIN", "LIABILITIES", "BL", "CR"},
    {"CASH IN HAND", "CURRENT ASSITS", "ASSITS", "BL", "DR"},
    {"CURRENT ASSITS", "MAIN", "ASSITS", "BL", "DR"},
    {"CURRENT LIABILITES", "MAIN", "LIABILITIES", "BL", "CR"},
    {"DIRECT EXPENCES", "MAIN", "EXPENSES", "PL", "DR"},
    {"DIRECT INCOME", "MAIN", "INCOME", "PL", "CR"},
    {"DUITES & TAXES", "CURRENT LIABILITIES", "LIABILITIES", "BL", "CR"},
    {"FIXED ASSETS", "MAIN", "ASSITS", "BL", "DR"},
    {"INDIRECT INCOME", "MAIN", "INCOME", "BL", "CR"},
    {"INDIRECT EXPENSES", "MAIN", "EXPENSES", "BL", "DR"},
    {"INVESTMENTS", "MAIN", "ASSETS", "BL", "DR"},
    {"LOAN & ADV", "CURRENT ASSETS", "ASSETS", "BL", "DR"},
    {"SUNDRY CREDITORS", "CURRENT LIABILITIES", "LIABILITIES", "BL", "CR"},
    {"SUNDRY DEBTORS", "CURRENT ASSETS", "ASSETS", "BL", "DR"},
    {"SUSPENSE A/C", "MAIN", "LIABILITIES", "BL", "CR"},
    {"SALE ACCOUNT", "MAIN", "INCOME", "PL", "CR"},
    {"PURCHASE ACCOUNT", "MAIN", "EXPENSES", "PL", "DR"},
};

// The numbers are those the forms and the postings name; each head stands in a default group,
// the cash book under "CASH IN HAND" and the bank under "BANK", where the sale and voucher forms
// look for their books.
const std::vector<DefaultHead> kHeads = {
    {"CSALE", "COUNTER SALE", "SUNDRY DEBTORS", "C"},
    {"CASH", "CASH", "CASH IN HAND", "A"},
    {"BANK", "BANK", "BANK", "A"},
    {"SALE", "SALES", "SALE ACCOUNT", "A"},
    {"PUR", "PURCHASES", "PURCHASE ACCOUNT", "A"},
    {"SDISC", "SALE DISCOUNT", "INDIRECT EXPENSES", "A"},
    {"SOTHER", "SALE OTHER CHARGES", "INDIRECT INCOME", "A"},
    {"SRET", "SALE RETURN ADJ.", "SALE ACCOUNT", "A"},
    {"PDISC", "PURCHASE DISCOUNT", "INDIRECT INCOME", "A"},
    {"POTHER", "PURCHASE OTHER CHARGES", "DIRECT EXPENCES", "A"},
    {"PRET", "PURCHASE RETURN ADJ.", "PURCHASE ACCOUNT", "A"},
    {"ROFF", "ROUND OFF", "INDIRECT EXPENSES", "A"},
    {"TAX", "TAX ACCOUNT", "DUITES & TAXES", "A"},
};

// One round-off account serves both sides.
const std::vector<PostingAccountDefault> kPostingAccounts = {
    {"SDiscAcNo", "SdiscAcName", "SDISC"},   {"SOtherAcno", "SOtherAcName", "SOTHER"},
    {"SROffACno", "SROffAcName", "ROFF"},    {"SRetAcno", "SRetAcName", "SRET"},
    {"TaxAcNo", "TaxAcName", "TAX"},         {"PDiscAcNo", "PDiscAcName", "PDISC"},
    {"POtherAcno", "POtherAcName", "POTHER"}, {"PROffACno", "PROffAcName", "ROFF"},
    {"PRetAcno", "PRetAcName", "PRET"},
};

// Selects the constant 1 rather than a column, so a valid result means a row matched, even if its
// columns are Null. The table name becomes part of the SQL text and must come from code; the value
// to compare goes in through the condition's parameters.
bool anyRow(Connection& c, const QString& table, const QString& column, const QString& value) {
    const platform::Condition same = c.dialect().sameText(column, value);
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, same.sql) + c.dialect().limit(1),
                            same.params)
        .isValid();
}

// Inside the caller's transaction, under the groups' key.
int addMissingGroups(Connection& c) {
    // Taken before the first lookup: otherwise two runs at once could both find a group missing
    // and both insert it.
    c.dialect().lockKey(c, QStringLiteral("GRP"));
    int added = 0;
    for (const DefaultGroup& g : kGroups) {
        // The name is looked up in GCODE, and the insert writes it to both GNAME and GCODE. A
        // group found under its code keeps its own parent and type, even where they differ from
        // the table.
        if (anyRow(c, QStringLiteral("GRP"), QStringLiteral("GCODE"), g.name)) continue;
        platform::insertRow(c, QStringLiteral("GRP"),
                            {{"GNAME", g.name}, {"GCODE", g.name}, {"GTYPE", g.under}, {"MAINGROUP", g.main},
                             {"ACTYPE", g.acType}, {"ACSIDE", g.acSide}});
        ++added;
    }
    return added;
}

}  // namespace

// These references stay valid for the whole run, but the tables are built at program start, so
// another file's static initializer must not rely on them.
const std::vector<DefaultGroup>& defaultGroups() { return kGroups; }
const std::vector<DefaultHead>& defaultHeads() { return kHeads; }
const std::vector<PostingAccountDefault>& postingAccountDefaults() { return kPostingAccounts; }

int ensureDefaultGroups(Connection& c) {
    platform::Transaction tx(c);
    const int added = addMissingGroups(c);
    tx.commit();
    return added;
}

// Groups and heads share one commit, so an exception on the way never leaves the groups committed
// without their heads. The locks are taken in the order GRP, then HEAD.ACNO; code that needs both
// should keep that order, or two runs could block each other.
CompanyDefaults layDownCompanyDefaults(Connection& c) {
    c.ensureOpen();
    CompanyDefaults out;
    platform::Transaction tx(c);
    out.groups = addMissingGroups(c);
    // The key the account master takes for its codes: a head typed at this moment is not doubled.
    c.dialect().lockKey(c, QStringLiteral("HEAD.ACNO"));
    for (const DefaultHead& h : kHeads) {
        // The number alone decides: a head that was renamed or moved to another group counts as
        // present and is not counted in out.heads.
        if (anyRow(c, QStringLiteral("HEAD"), QStringLiteral("AcNo"), h.acNo)) continue;
        platform::insertRow(c, QStringLiteral("HEAD"),
                            {{"AcNo", h.acNo}, {"AcName", h.acName}, {"Add1", QString("")}, {"Add2", QString("")},
                             {"GName", h.group}, {"AcType", h.acType}, {"Dr", 0.0}, {"Cr", 0.0},
                             {"CurBal", QStringLiteral("0")}, {"Status", QStringLiteral("0")}});
        ++out.heads;
    }
    tx.commit();
    return out;
}

// Number and name come from the stored head, so a renamed account is proposed under its present
// name. With only TAX in HEAD, the row holds just TaxAcNo and TaxAcName; ROFF, when present, fills
// both the SROff and the PROff columns.
platform::Row proposedPostingAccounts(Connection& c) {
    platform::Row out;
    for (const PostingAccountDefault& p : kPostingAccounts) {
        const auto rows = platform::select(c, QStringLiteral("SELECT AcNo, AcName FROM HEAD WHERE AcNo = ?"), {p.acNo});
        // A missing head leaves both its columns out of the row instead of setting them empty.
        if (rows.empty()) continue;
        out.set(p.noColumn, NullToStr(rows.front().value(QStringLiteral("AcNo"))));
        out.set(p.nameColumn, NullToStr(rows.front().value(QStringLiteral("AcName"))));
    }
    return out;
}

}  // namespace AccLib

/*
 * Moves an item, account or maker from one code to another, or merges it into a code already in
 * use. codeKinds describes each kind as data: its name list, its master table and the columns
 * elsewhere that hold its code, so one changeCode serves them all. checkCodeChange picks the
 * question to put to the user beforehand; changeCode decides again between change and merge inside
 * its own transaction, so the earlier answer does not steer the data.
 */
#include "admin/codechange.h"

#include <QSqlRecord>

#include "admin/bulkdelete.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/auditlog.h"
#include "platform/lettercase.h"
#include "platform/rows.h"
#include "posting/stock.h"
#include "posting/values.h"

namespace admin {

using platform::Connection;

// A column missing from these lists keeps the old code after a change, so a new table that stores
// an item or account code needs an entry. LEDTBL appears twice because it holds two account codes.
// Columns the database lacks are skipped by recode.
const std::vector<KindRow>& codeKinds() {
    static const std::vector<CodeColumn> itemHolders = {
        {"BATCH", "ICode"}, {"SLD", "ICode"}, {"SBATCH", "ICode"}, {"SCHEME", "ICode"},
        {"ORD", "ICode"},   {"PRODUCT_BR", "ICode"}, {parking::kTableName, "ICode"}, {"RSLD", "ICODE"},
        {"PSLIP", "ICODE"}, {"PRICELOGIC", "ICODE"},
    };
    static const std::vector<CodeColumn> accountHolders = {
        {"SALE", "AcNo"},  {"SALR", "AcNo"},     {"SLD", "AcNo"},   {"RECV", "AcNo"},   {"PAYM", "AcNo"},
        {"LEDTBL", "AcNo"}, {"LEDTBL", "SacNo"}, {"BALMOVE", "AcNo"}, {"PUR", "AcNo"},   {"PURR", "AcNo"},   {"PERFORMA", "AcNo"},
        {"PORD", "AcNo"},  {"SORD", "AcNo"},     {"ORD", "AcNo"},   {"RSLD", "AcNo"},   {"PAYREV", "AcNo"},
        {"RORDER", "AcNo"}, {"SALEA", "AcNo"},   {"PURA", "AcNo"},  {"TAX", "AcNo"},    {"COMPANY", "AcNo"},
        {parking::kTableName, "AcNo"}, {"LBILL", "AcNo"},   {"PSLIP", "ACNO"}, {"CUSTPOINT", "AcNo"},
    };
    // Customer and Supplier share HEAD and its holders; AcType narrows the name list but not the
    // test for an existing code, so a customer's new code held by a supplier counts as a merge.
    // Makers have no holders, since products carry the maker's name and not its code.
    static const std::vector<KindRow> kinds = {
        {"Customer", CodeKind::Account, "SELECT AcName FROM HEAD WHERE AcType = ? ORDER BY AcName", "C", "HEAD", "AcNo", "AcName",
         accountHolders},
        {"Supplier", CodeKind::Account, "SELECT AcName FROM HEAD WHERE AcType = ? ORDER BY AcName", "S", "HEAD", "AcNo", "AcName",
         accountHolders},
        {"Product", CodeKind::Item, "SELECT IName FROM PRODUCT ORDER BY IName", nullptr, "PRODUCT", "ICode", "IName", itemHolders},
        {"Company", CodeKind::Maker, "SELECT CompName FROM COMPANY ORDER BY CompName", nullptr, "COMPANY", "CompCode", "CompName", {}},
    };
    return kinds;
}

const KindRow* findKind(const QString& select) {
    for (const KindRow& k : codeKinds())
        if (select == QLatin1String(k.select)) return &k;
    return nullptr;
}

QStringList nameList(Connection& c, const KindRow& kind) {
    platform::Params p;
    // The placeholder in listSql and acType go together: a kind with one and not the other would
    // bind the wrong number of values.
    if (kind.acType) p.push_back(QString::fromLatin1(kind.acType));
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, QString::fromLatin1(kind.listSql), p)) out << AccLib::NullToStr(r.value(0));
    return out;
}

std::optional<QString> codeOfName(Connection& c, const KindRow& kind, const QString& name) {
    const auto rows = platform::select(c, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %3")
                                              .arg(QLatin1String(kind.codeColumn), QLatin1String(kind.masterTable),
                                                   QLatin1String(kind.nameColumn)) +
                                              c.dialect().limit(1),
                                       {name});
    if (rows.empty()) return std::nullopt;
    return AccLib::NullToStr(rows.front().value(QLatin1String(kind.codeColumn)));
}

namespace {

bool masterRowExists(Connection& c, const KindRow& kind, const QString& code) {
    // sameText is the comparison that recode and the merge's delete use as well, so the three
    // agree on which rows a code means.
    const platform::Condition same = c.dialect().sameText(QString::fromLatin1(kind.codeColumn), code);
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(kind.masterTable), same.sql),
                            same.params)
               .toInt() > 0;
}

// Sets column = new where it holds the old code (as the database compares codes).
void recode(Connection& c, const QString& table, const QString& column, const QString& oldCode, const QString& newCode) {
    if (!platform::columnExists(c, table, column)) return;
    const platform::Condition same = c.dialect().sameText(column, oldCode);
    // newCode goes first because the SET placeholder stands before those of the condition.
    platform::Params p{newCode};
    p.insert(p.end(), same.params.begin(), same.params.end());
    platform::execute(c, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, column, same.sql), p);
}

// Two batches of one number, one from each item, become the surviving item's one batch: the old
// item's opening quantities join the first row of the surviving item's batch, and its rows go.
void foldBatches(Connection& c, const QString& oldCode, const QString& newCode) {
    // Example: the old item has batch B1 with openings 5 and 3, the surviving one has B1 in row ID
    // 4 with 10 and row ID 9 with 2. moved is 8, row 4 becomes 18, row 9 keeps 2, and the old rows
    // are deleted. Batches that the old item alone has are not listed here; recode takes them
    // over.
    const auto shared = platform::select(
        c, QStringLiteral("SELECT DISTINCT o.Bhno FROM BATCH o WHERE o.ICode = ? AND EXISTS "
                          "(SELECT 1 FROM BATCH n WHERE n.ICode = ? AND n.Bhno = o.Bhno)"),
        {oldCode, newCode});
    for (const QSqlRecord& r : shared) {
        const QString bhno = r.value(0).toString();
        const double moved = posting::num(
            platform::scalar(c, QStringLiteral("SELECT SUM(COALESCE(OpQty, 0)) FROM BATCH WHERE ICode = ? AND Bhno = ?"), {oldCode, bhno}));
        // The query above proved that the surviving item has this batch, so front() has a row;
        // ordering by ID makes the choice repeatable.
        const auto first = platform::select(
            c, QStringLiteral("SELECT ID, OpQty FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") + c.dialect().limit(1),
            {newCode, bhno});
        platform::updateRows(c, QStringLiteral("BATCH"), {{"OpQty", posting::num(first.front().value(QStringLiteral("OpQty"))) + moved}},
                             platform::Row{{"ID", first.front().value(QStringLiteral("ID"))}});
        platform::execute(c, QStringLiteral("DELETE FROM BATCH WHERE ICode = ? AND Bhno = ?"), {oldCode, bhno});
    }
}

}  // namespace

CodeCheck checkCodeChange(Connection& c, const KindRow& kind, const QString& oldCode, const QString& newCode) {
    // A new code with the same letters is refused: the existence test could find the very row
    // being changed, and the merge would delete it.
    if (newCode.isEmpty() || platform::sameLetters(oldCode, newCode)) return CodeCheck::InvalidCode;
    return masterRowExists(c, kind, newCode) ? CodeCheck::Merge : CodeCheck::Change;
}

QString changeQuestion(const KindRow& kind, CodeCheck check) {
    const bool merge = check == CodeCheck::Merge;
    switch (kind.kind) {
    case CodeKind::Item:
        return merge ? QStringLiteral("Code Alredy Exist ! Do you want to Marge ") : QStringLiteral("Do you want to Change ? ");
    case CodeKind::Account:
        return merge ? QStringLiteral("Code Alredy Exist ! Do you want to Mearge ?") : QStringLiteral("Do you want to Change ?");
    case CodeKind::Maker:
        return merge ? QStringLiteral("Code Alredy Exist !do you want to Mearge ?") : QStringLiteral("Do you want to Change ?");
    }
    return {};
}

int finishedProgress(const KindRow& kind, CodeCheck check) {
    switch (kind.kind) {
    case CodeKind::Item: return 75;
    case CodeKind::Account: return check == CodeCheck::Merge ? 77 : 88;
    case CodeKind::Maker: return 100;
    }
    return 0;
}

ChangeOutcome changeCode(Connection& company, Connection& master, const KindRow& kind, const QString& oldCode,
                         const QString& newCode) {
    if (!mayMaintain(master, AccLib::gUserName)) return ChangeOutcome::NotAllowed;
    if (newCode.isEmpty() || platform::sameLetters(oldCode, newCode)) return ChangeOutcome::InvalidCode;
    const QString table = QString::fromLatin1(kind.masterTable), code = QString::fromLatin1(kind.codeColumn);
    bool merged = false;
    {
        platform::Transaction tx(company);
        // The saves' order: stock rows, then accounts.
        const QString lock = company.dialect().rowLockSuffix();
        // With an empty suffix there is no row lock to take and the selects are skipped. Sorting
        // the codes gives crossing runs, A to B and B to A, one lock order, which keeps them from
        // waiting for each other in a circle.
        if (kind.kind == CodeKind::Item && !lock.isEmpty()) {
            platform::execute(company, QStringLiteral("SELECT 1 FROM BATCH WHERE ICode IN (?, ?) ORDER BY ICode, Bhno") + lock, {oldCode, newCode});
            platform::execute(company, QStringLiteral("SELECT 1 FROM PRODUCT WHERE Icode IN (?, ?) ORDER BY Icode") + lock, {oldCode, newCode});
        } else if (!lock.isEmpty()) {
            platform::execute(company, QStringLiteral("SELECT 1 FROM %1 WHERE %2 IN (?, ?) ORDER BY %2").arg(table, code) + lock,
                              {oldCode, newCode});
        }
        // Asked again inside the transaction: the code may have been added or removed since the
        // user answered.
        merged = masterRowExists(company, kind, newCode);
        if (merged) {
            QString oldName, newName;
            // Both names are read now, as the old row is deleted next. An empty old name is left
            // out of the product update, or it would match products that have an empty maker.
            if (kind.kind == CodeKind::Maker) {
                oldName = AccLib::NullToStr(platform::scalar(company, QStringLiteral("SELECT CompName FROM COMPANY WHERE CompCode = ?"), {oldCode}));
                newName = AccLib::NullToStr(platform::scalar(company, QStringLiteral("SELECT CompName FROM COMPANY WHERE CompCode = ?"), {newCode}));
            }
            const platform::Condition same = company.dialect().sameText(code, oldCode);
            platform::execute(company, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, same.sql), same.params);
            // Has to come before the holders are recoded: afterwards both items' batches would
            // bear newCode and could not be told apart.
            if (kind.kind == CodeKind::Item) foldBatches(company, oldCode, newCode);
            // The products of the merged maker carry its name: they take the surviving one's.
            if (kind.kind == CodeKind::Maker && !oldName.isEmpty())
                platform::execute(company, QStringLiteral("UPDATE PRODUCT SET Company = ? WHERE Company = ?"), {newName, oldName});
        } else {
            recode(company, table, code, oldCode, newCode);
        }
        for (const CodeColumn& h : kind.holders)
            recode(company, QString::fromLatin1(h.table), QString::fromLatin1(h.column), oldCode, newCode);
        // Recomputed after the recoding, since only then do the moved rows count under newCode.
        // Batches go first because the product's stock is built from them.
        if (kind.kind == CodeKind::Item) {
            modTime::RecalcBatchStockWhere({QStringLiteral("ICode = ?"), {newCode}}, company);
            modTime::RecalcProductStock(newCode, company);
        } else if (kind.kind == CodeKind::Account) {
            modTime::RecalcAccountBalance(newCode, company);
        }
        tx.commit();
    }
    // merged holds what was really done. For item A1 to B2 the text reads "Product A1 -> B2", cut
    // at 150 characters.
    documents::writeAuditRow(master, {QString(), QString(), 0, merged ? QStringLiteral("Merge") : QStringLiteral("Change"), kChangeCaption,
                           QString(), (QString::fromLatin1(kind.select) + QLatin1Char(' ') + oldCode + QStringLiteral(" -> ") + newCode).left(150)});
    return ChangeOutcome::Done;
}

}  // namespace admin

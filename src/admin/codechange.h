#pragma once
// The change utility: an item, an account or a maker given a new code, carried into every table
// that holds such a code; when the new code is another record's, the two are merged.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace admin {

enum class CodeKind { Item, Account, Maker };

// A kind of record as the change frame lists, looks up and changes it: its pick list (rows,
// order, entry), its name-to-code look-up, and every (table, column) that holds its code.
struct CodeColumn {
    const char* table;
    const char* column;
};
struct KindRow {
    const char* select;   // the "Select" entry: "Product", "Customer", "Supplier", "Company"
    CodeKind kind;
    const char* listSql;  // the pick list's names
    const char* acType;   // the pick list's AcType, or nullptr
    const char* masterTable;
    const char* codeColumn;
    const char* nameColumn;
    std::vector<CodeColumn> holders;  // besides the master row
};
const std::vector<KindRow>& codeKinds();
const KindRow* findKind(const QString& select);

// The names of the kind's pick list, in list order.
QStringList nameList(platform::Connection& c, const KindRow& kind);
// The code of the first row of that name (accounts of any AcType); none when no row has it.
std::optional<QString> codeOfName(platform::Connection& c, const KindRow& kind, const QString& name);

enum class CodeCheck {
    InvalidCode,  // an empty new code, or one the database takes as the old code itself
    Change,       // the new code is free
    Merge,        // the new code is another record's: the old one merges into it
};
CodeCheck checkCodeChange(platform::Connection& c, const KindRow& kind, const QString& oldCode, const QString& newCode);
// The question asked before each, worded per kind.
QString changeQuestion(const KindRow& kind, CodeCheck check);
// Where the window's bar ends after a completed run.
int finishedProgress(const KindRow& kind, CodeCheck check);

enum class ChangeOutcome { Done, NotAllowed, InvalidCode };
// Gives every row holding the old code the new one, in one transaction that takes its locks in
// the saves' order. A merge deletes the old master row (the surviving row stays as it was),
// folds the old item's batches into the surviving item's batches of the same number, and
// renames the old maker's products to the surviving maker's name; a maker's plain change moves
// no product (they hold its name). The surviving item's stock and the account's balance are
// recomputed. After the commit, an audit row. Throws DbError (nothing written) on a failure.
ChangeOutcome changeCode(platform::Connection& company, platform::Connection& master, const KindRow& kind,
                         const QString& oldCode, const QString& newCode);

inline const QString kChangeCaption = QStringLiteral("Change Utility");

}  // namespace admin

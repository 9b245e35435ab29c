#pragma once
// The masters taken over: account heads and products (with their categories, makers and tax
// codes) from another company's database, and items, opening stock and customers from a
// spreadsheet's rows. Each run reads its source in one snapshot, checks every row before it
// writes, and writes in one transaction; a row whose code this company holds is counted as there
// already, never changed.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "import/importcheck.h"
#include "import/importsource.h"
#include "platform/db.h"
#include "platform/rows.h"

namespace dataimport {

// The progress bar of the list window, as a run moves it.
struct Progress {
    std::function<void(int maximum)> setMaximum = [](int) {};
    std::function<void()> step = [] {};
};

// What a run did: the rows it wrote, the ticked rows this company held already, and the ticked
// rows it left out for a reason of their own (named, for the operator). A refusal wrote nothing.
struct ImportResult {
    int written = 0;
    int present = 0;
    QStringList skipped;
    // After the commit: what could not follow it (an audit row), what the posting could not book.
    QStringList notices;
    std::optional<ImportRefusal> refusal;
};

// The list as the run takes it: every row in the list's order, and which of them are ticked.
struct TickedList {
    const std::vector<ListRow>& rows;
    const std::vector<bool>& ticked;
    std::vector<const ListRow*> tickedRows() const;
};

// ---- Copies of one master row from another company, when this company lacks it ----------------

// How a value is carried over: as text (Null as empty text), as the number its text begins with
// (Null as 0; NumberText: that number's plain text, for a column of text that holds a number), or
// as the source stores it.
enum class Carry { Text, Number, NumberText, Stored };
struct CopyColumn {
    const char* target;
    const char* source;
    Carry carry;
};
// One master's copy: its table (the same in both companies), its key (one or two columns, in the
// source's and this company's names) and its columns.
struct CopyMember {
    const char* table;
    std::vector<std::pair<const char*, const char*>> key;  // (target, source)
    std::vector<CopyColumn> columns;
};
const CopyMember& headCopy();      // HEAD by AcNo
const CopyMember& productCopy();   // PRODUCT by ICode
const CopyMember& categoryCopy();  // IGROUP by GName
const CopyMember& makerCopy();     // COMPANY by CompName
const CopyMember& batchCopy();     // BATCH by ICode and Bhno
const CopyMember& taxCopy();       // TAX by TaxCode

// A key of a member: its values in the key's order.
using Key = QStringList;
// The key as compared (letter case aside).
QString foldKey(const Key& key);
// The tax codes an item names (its sale and purchase codes), as keys of taxCopy().
std::vector<Key> taxKeysOf(const platform::Row& item);
// The rows of a table whose key columns (`columns`, in the keys' order) hold one of keys[from, to),
// as the text after the table's name: "WHERE k IN (...)" for a key of one column, else a join with
// the keys as a list of rows ("JOIN (VALUES ...) v ON ..."), which either engine answers by
// probing the table's key once a row (a long OR of pairs costs a server more to plan than to run).
// The keys are distinct.
platform::Condition keysOf(const platform::Connection& c, const QStringList& columns, const std::vector<Key>& keys,
                           std::size_t from, std::size_t to);
// The first source row of each key (by folded key), read in a few statements on `source`.
std::vector<platform::Row> readSourceRows(platform::Connection& source, const CopyMember& m, const std::vector<Key>& keys);
// The keys of `keys` that this company holds (folded), in a few statements.
QSet<QString> heldKeys(platform::Connection& target, const CopyMember& m, const std::vector<Key>& keys);
// This company's row for a source row of the member.
platform::Row carried(const CopyMember& m, const platform::Row& source);
Key keyOf(const CopyMember& m, const platform::Row& row, bool sourceNames);

// ---- The imports ----------------------------------------------------------------------------

ImportResult importAccounts(platform::Connection& target, platform::Connection& source, const TickedList& list,
                            const Progress& progress);
ImportResult importProducts(platform::Connection& target, platform::Connection& source, const TickedList& list,
                            const Progress& progress);
// The three spreadsheet imports (SheetProducts, SheetStock, SheetAccounts): one routine, each
// kind's columns as data.
ImportResult importSheet(platform::Connection& target, Kind kind, const TickedList& list, const Progress& progress);

}  // namespace dataimport

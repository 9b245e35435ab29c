#pragma once
// The work table of unsaved lines (kTableName): each counter keeps the lines of the documents it is
// entering in slots of its own (a sale screen's bills "1".."5", a recalled bill's working copy,
// the new purchase bill, ...), and only a save moves a slot's lines into a document's line table.
// Parked lines are no document's lines: stock and reports never read them.
// Their writes alone are work in progress (platform::InterimWrite): on the embedded engine they
// commit without waiting for the disk; a save, which moves them, commits in full.
//
// Every routine takes the counter and slot it works on and touches nothing of another counter or
// slot. The kinds of line (Rec_Type) and the document's tables are the caller's: a sale parks
// "S" and "L" lines and saves them into SLD, a purchase "P" and "R"; each document of its own
// kinds and tables is a set of arguments, not another copy of these routines.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace parking {

// The work table's name, constant-initialised: it may be read while the program's globals are
// still being made (a slot's default, a row of the documents' table).
extern const char kTableName[];
inline const QString kTable = QString::fromLatin1(kTableName);

// One slot of one counter, in the work table where its document's lines wait: kTableName, or a
// document's own work table (declared from its own line table) where its lines differ from a
// bill line's.
struct Slot {
    QString counter;  // AccLib::counterName() of the counter that enters the lines
    QString slot;
    QString table = QString::fromLatin1(kTableName);
};

// One line of a slot: by its row key, or by its kind and serial number (the number a list shows).
struct LineKey {
    qint64 id = 0;
    QString kind;
    int srNo = 0;
};
inline LineKey byId(qint64 id) { return {id, {}, 0}; }
inline LineKey bySrNo(const QString& kind, int srNo) { return {0, kind, srNo}; }

enum class Order {
    BySrNo,       // serial number, then as added
    NewestFirst,  // highest serial number first
};

// The slot's lines of `kinds` (every kind when empty), each the values of `columns` in that order.
// A column may be an expression over the line, which the statement names `l` (a look-up of its
// batch's first row, say: "(SELECT b.Mrp FROM BATCH b WHERE b.ICode = l.ICode ...)").
std::vector<std::vector<QVariant>> lines(platform::Connection& c, const Slot& slot, const QStringList& kinds,
                                         const QStringList& columns, Order order = Order::BySrNo);
// The same lines handed one by one to `each` as the statement steps through them (value(i) in
// the order of `columns`), for callers that build their own line from each row.
void eachLine(platform::Connection& c, const Slot& slot, const QStringList& kinds, const QStringList& columns,
              Order order, const std::function<void(const platform::Query&)>& each);
// A table joined to the lines on columns of the same name in both (a line's batch row, say), or
// on "joinedField=lineField": in `columns` its fields are named "table.field", the lines' own
// fields as they are (or as expressions over the line, named `l`); a line without a row there
// reads Null for them.
struct LineJoin {
    QString table;
    QStringList on;
};
void eachLine(platform::Connection& c, const Slot& slot, const QStringList& kinds, const QStringList& columns,
              Order order, const LineJoin& join, const std::function<void(const platform::Query&)>& each);
// The slot's line with that key handed to `each` as above; `each` is not called when the slot has
// no such line.
void readLine(platform::Connection& c, const Slot& slot, const LineKey& key, const QStringList& columns,
              const std::function<void(const platform::Query&)>& each);
bool hasLines(platform::Connection& c, const Slot& slot, const QStringList& kinds = {});
// The row key of the slot's first line of `kind` (by serial number, then as added) whose columns
// equal `where` (a lot number, say); 0 when there is none.
qint64 findLine(platform::Connection& c, const Slot& slot, const QString& kind, const platform::Row& where);
int lineCount(platform::Connection& c, const Slot& slot, const QStringList& kinds = {});

// The serial number of a new line of that kind in the slot: one above the highest (1 for none).
int nextSrNo(platform::Connection& c, const Slot& slot, const QString& kind);

// Adds a line (its columns by name, its kind in Rec_Type); without a serial number above 0 it
// takes the next one of its kind. Returns the line's row key.
qint64 addLine(platform::Connection& c, const Slot& slot, platform::Row line);
// Writes the line's columns over the slot's line with that key; a line found by kind and serial
// number keeps both. False when the slot has no such line.
bool replaceLine(platform::Connection& c, const Slot& slot, const LineKey& key, platform::Row line);
// Removes the slot's line with that key; false when the slot has no such line.
bool removeLine(platform::Connection& c, const Slot& slot, const LineKey& key);
// Removes every line of the slot (every kind). Returns how many went.
int emptySlot(platform::Connection& c, const Slot& slot);

// The work table's column that keeps, on each line of a recalled document's working copy, the row
// key of the stored line it stands for (Null on a line added to the copy): lines of other
// documents name stored lines by their key (a sale line its order line, a packing slip its
// invoice line), and a save that keeps the key keeps them.
inline const QString kStoredIdColumn = QStringLiteral("SLDID");

// Replaces the slot's lines by a copy of the stored lines of `kinds` that `where` selects in
// `source` (a document's lines, for the working copy of a recalled document), in one
// transaction, in the order they were stored; in a work table with kStoredIdColumn each copy
// keeps its stored line's row key there. Returns how many lines were copied.
// `expressions` gives some columns of the copy as SQL over the stored line (made by the caller,
// never from typed text): a column the source stores in another type (an order line's text SrNo).
int copyIntoSlot(platform::Connection& c, const Slot& slot, const QString& source, const platform::Row& where,
                 const QStringList& kinds, const std::vector<std::pair<QString, QString>>& expressions = {});
// Whether the slot's lines (every kind) hold, column for column, the stored lines of `kinds`
// that `where` selects in `source`, in any order: a working copy left as it was copied. Columns
// of `leftOut` (those the screen figures again from the others) are not compared.
bool sameAsStored(platform::Connection& c, const Slot& slot, const QString& source, const platform::Row& where,
                  const QStringList& kinds, const QStringList& leftOut = {});

// Moves the slot's lines of `kinds` (every kind when empty) into `target` in one statement: each
// column the two tables share comes from the parked line, except those `values` gives (the
// document's number, series, date, ...), which every moved line takes. The moved lines leave the
// slot. Runs in the caller's transaction (the save's); returns how many lines were moved.
int moveSlot(platform::Connection& c, const Slot& slot, const QStringList& kinds, const QString& target,
             const platform::Row& values);

// The recalled document's save of its working copy, in the caller's transaction: of the stored
// lines of `kinds` that `where` selects in `target`, those whose copy is gone are deleted, those
// whose copy is in the slot take its columns in place (keeping their row key), and the slot's
// other lines are inserted; every written line takes `values` as moveSlot gives them. Three
// set-based statements, whatever the number of lines. The lines leave the slot. Returns how many
// lines the document holds after it.
int saveSlotOver(platform::Connection& c, const Slot& slot, const QStringList& kinds, const QString& target,
                 const platform::Row& where, const platform::Row& values);

// The columns `table` shares with the work table `workTable` (as `table` stores them), the row
// key and the slot's own columns left out.
const QStringList& sharedColumns(platform::Connection& c, const QString& table, const QString& workTable = kTable);

// ---- What the documents' saves and checks read and change of a slot as a whole ----

// The batches (item code, batch number) the slot's lines of `kinds` (every kind when empty) name,
// each once, in key order.
std::vector<std::pair<QString, QString>> batches(platform::Connection& c, const Slot& slot, const QStringList& kinds = {});
// What the slot's lines of `kinds` hold per batch and kind: Qnty + Free (Null as 0) summed.
struct BatchQuantity {
    QString icode, bhno, kind;
    double quantity = 0;
};
std::vector<BatchQuantity> batchQuantities(platform::Connection& c, const Slot& slot, const QStringList& kinds = {});
// What the slot's lines of `kind` on one batch hold (Qnty + Free), the line `except` (its row
// key; 0: none) left out.
double parkedQuantity(platform::Connection& c, const Slot& slot, const QString& kind, const QString& icode,
                      const QString& bhno, qint64 except = 0);
// The lines of `kind` numbered 1..n in their order (serial number, then as added).
void renumber(platform::Connection& c, const Slot& slot, const QString& kind);
// Writes each line's values (the columns in that order) over the slot's line with that row key,
// in one statement per few hundred lines; a Null value of a column of `keptWhenNull` keeps what
// the line holds.
struct LineValues {
    qint64 id = 0;
    std::vector<QVariant> values;
};
void writeLineValues(platform::Connection& c, const Slot& slot, const QStringList& columns,
                     const std::vector<LineValues>& lines, const QStringList& keptWhenNull = {});
// Sets columns of every line of `kinds` to expressions over the line's own columns (as SQL text
// made by the caller, never from typed text; their values bound in `params`).
void setColumns(platform::Connection& c, const Slot& slot, const QStringList& kinds,
                const std::vector<std::pair<QString, QString>>& expressions, const platform::Params& params);
// The value of `column` of the newest line (highest row key) of `kind` whose columns equal
// `where`, in any of the counter's slots `slotNames`; an invalid value when none.
QVariant newestValue(platform::Connection& c, const QString& counter, const QStringList& slotNames, const QString& kind,
                     const QString& column, const platform::Row& where, const QString& table = kTable);

}  // namespace parking

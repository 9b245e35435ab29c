#pragma once
// The lines of bills being entered, parked in SLDPARK under the counter that enters them and a
// slot of that counter: "1".."5" for the bills in progress on frmSale2, "B" for the working
// copy of a recalled saved bill. They are no document's lines: stock and reports never see
// them, and only the save turns them into SLD lines of a numbered bill.
#include <QSqlRecord>
#include <QString>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"
#include "sales/lines.h"
#include "sales/slotkey.h"

namespace sales {

inline const QString kParkTable = QStringLiteral("SLDPARK");
inline const QString kRecalledSlot = QStringLiteral("B");

// The counter this program bills for: the --counter start option, else the computer's name.
QString counterId();

// The slot's lines of one kind, in line-number order (then as added).
std::vector<BillLine> parkedLines(platform::Connection& c, const SlotKey& key, const QString& recType);
// Every line of the slot, sale lines first.
std::vector<BillLine> parkedLines(platform::Connection& c, const SlotKey& key);
bool slotHasLines(platform::Connection& c, const SlotKey& key, const QString& recType);
// The number of a new line of that kind in the slot (SrNoCall): one above the highest.
int nextSrNo(platform::Connection& c, const SlotKey& key, const QString& recType);

// Adds one line (its srNo as given; 0 draws the next one). Returns the line's row key.
qint64 addSlotLine(platform::Connection& c, const SlotKey& key, BillLine line);
// Adds lines in one transaction, each numbered after the slot's last line of its kind (the
// import of a sale order).
void addSlotLines(platform::Connection& c, const SlotKey& key, std::vector<BillLine> lines);
// Rewrites the line with `line.id` in the slot; false when the slot has no such line.
bool updateSlotLine(platform::Connection& c, const SlotKey& key, const BillLine& line);
// Removes the one line with that row key from the slot; false when the slot has no such line.
bool removeSlotLine(platform::Connection& c, const SlotKey& key, qint64 id);
void clearSlot(platform::Connection& c, const SlotKey& key);
// Replaces the slot's lines with the stored lines of a saved bill (the recall's working copy).
void copyBillToSlot(platform::Connection& c, const SlotKey& key, const QString& billNo, const QString& series);

// A line as the tables store it, and back.
platform::Row lineColumns(const BillLine& line);
BillLine lineFromRecord(const QSqlRecord& r);

}  // namespace sales

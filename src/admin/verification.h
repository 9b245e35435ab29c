#pragma once
// Record verification over the sale lines: the scans that list lines failing a consistency test
// (each one statement), and the corrections of the listed lines, on sale lines only and in one
// transaction.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db.h"

namespace admin {

inline const QString kVerifyCaption = QStringLiteral("Verify Records");

// One list column: heading and width in twips (0 keeps the width it had).
struct ListColumn {
    const char* heading;
    int width;
};
// One listed row: its text (the bill number) and its sub-items, in column order from column 2.
struct ListedRow {
    QString text;
    QStringList subItems;
};
struct ScanResult {
    std::vector<ListColumn> columns;
    std::vector<ListedRow> rows;
    int barMaximum = 1;  // the bar's maximum: the rows that size it, plus one
};

// The date scan: sale lines whose bill (its first SALE row by number) carries another date.
ScanResult showDateMismatch(platform::Connection& c);
// The twins: sale lines whose rate column holds 0 (a null rate is not 0).
enum class NetRate { Sale, Purchase };
ScanResult showZeroNetRate(platform::Connection& c, NetRate which);
// Sale lines whose item and batch have no BATCH row.
ScanResult showMissingBatch(platform::Connection& c);
// Every bill with its amount, the sum of its sale lines (rounded, halves to even) and the gap.
ScanResult showBillTotals(platform::Connection& c);

// The boxes of the window.
struct VerifyBoxes {
    bool netRate = false;  // "Verify Net Rate"
    bool sale = false;     // "Sale"
    bool date = false;     // "Varify Date"
};
enum class Scan { None, DateMismatch, ZeroNetSRate, ZeroNetPRate };
Scan scanFor(const VerifyBoxes& boxes);
// Whether Verify asks before zeroing rate and total.
bool asksBeforeZeroing(const VerifyBoxes& boxes);

enum class VerifyOutcome { Done, NotAllowed };
// The corrections of the listed rows (bill number, item code of column 4), in order: re-dating
// to the bill's date ("Varify Date"), rate and total zeroed (neither box, after a Yes:
// `zeroAnswered`), NetPRate and NetPAmt zeroed ("Verify Net Rate" with "Sale"). Sale lines only,
// one transaction: a failure writes nothing (DbError). After the commit, an audit row.
VerifyOutcome verifyRecords(platform::Connection& company, platform::Connection& master, const VerifyBoxes& boxes,
                            const std::vector<ListedRow>& rows, bool zeroAnswered);

}  // namespace admin

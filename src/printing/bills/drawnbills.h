#pragma once
// The drawn bills "Quopn" and "QuopnMRP": one saved sale bill drawn on the counter's page printer
// through Qt's print support, on a page 5.83 x 5 inches, in "Courier New" at character columns,
// between the header of "Header.txt" and the footer of "Footer.txt" in the program folder.
#include <QString>
#include <vector>

#include "printing/bills/textbills.h"

class QPrinter;

namespace AccLib {

// Fills gHeaderLines and gFooterLines from the two files, starting from empty tables (a missing
// file leaves its table empty); at most 20 lines a file.
void LoadHeaderFooter();

// Draws the bill on this counter's page printer. Everything is read before the job starts, and
// a failure while drawing aborts the job: nothing half-drawn reaches the printer. Failures are
// thrown as "ERROR DESCRIPTION <description>  ERROR NUMBER  <number>".
void PrintBillQuopn(const printing::BillConnections& c, const QString& billNo);
void PrintBillQuopnMRP(const printing::BillConnections& c, const QString& billNo);

}  // namespace AccLib

namespace printing {

// One drawn line: its text from a print column (1 is the left edge of the printable area), in a
// size and weight ("Courier New" unless `family` names the printer's own face: empty).
struct DrawnLine {
    QString text;
    int column = 1;
    double points = 8;
    bool bold = false;
    bool courier = true;
};

// The lines of a drawn bill, in drawing order (throws when the bill cannot be read).
std::vector<DrawnLine> drawnBillLines(const BillConnections& c, const QString& billNo, bool withMrp);
// Draws the lines on the printer as one document (5.83 x 5 inches, portrait).
void drawBill(QPrinter& printer, const std::vector<DrawnLine>& lines);
// The lines of one header or footer table: "SIZE" and "LINE" entries (upper case at the start),
// at a starting size; returns the size the last "SIZE" entry left.
double headerFooterLines(const QStringList& entries, double points, bool bold, bool courier, std::vector<DrawnLine>& out);

}  // namespace printing

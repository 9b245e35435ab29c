#pragma once
// PrintSaleBill: one saved sale bill (or sale order) printed in the layout named by the
// parameter SaleBillFormat, for every print command of the program. The commands differ only in
// data: each is a BillPrintMember row (the keys it prints, where a text bill goes, how the page
// report is sent, when the bill is staged). A new command is a new row, not new code.
//
// The format key is compared exactly (letter case included) and the first equal key decides:
//   "RPTFormat"            the bill staged by modTime::StageSaleBill, printed through the page
//                          report named by RPTSale (preview, or the page printer with copies)
//   "SFormat1" .. "SFormat9" a text bill written into "DEV.txt" by its writer, then sent to the
//                          text viewer, the counter's text printer or its "Print with USB" command
//   "Quopn", "QuopnMRP"    drawn bills that go to the page printer by themselves
//   anything else, or a key the member does not print (e.g. "WFormat1", "WFormat2", empty): the
//                          bill is staged where the member stages every key, and nothing prints.
//
// Domain code: no message boxes. Failures (a writer's "Bill not found", a database or report
// error, a failing print command) are thrown; the caller's guard shows "Error :" and the text.
// What the caller must say otherwise is in the outcome.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/staging/staging.h"

class QWidget;

namespace printing {

// Where a member sends a text bill once its writer has written "DEV.txt".
enum class TextOutput {
    Viewer,      // the text viewer frmRpt (one window: the file replaces what it showed)
    Printer,     // the counter's text printer (Printing.ini: the queue or the print command)
    UsbCommand,  // the counter's "Print with USB" command, started without waiting
};

// Where a member sends the "RPTFormat" report.
enum class ReportOutput {
    Preview,  // a maximised preview window titled "Sale Invoice", one per bill
    Printer,  // the counter's page printer
};

struct BillPrintMember {
    const char* name;            // for messages and tests
    QStringList keys;            // the keys it prints
    QHash<QString, QString> writerOf;  // a key printed with another key's writer ("SFormat1" -> "SFormat5")
    TextOutput text;
    ReportOutput report;
    bool reportSelection;        // the report is limited to the bill's number
    bool reportCopies;           // the report prints the request's reportCopies (NoofCopy)
    bool stageEveryKey;          // stage whatever the key (else only for "RPTFormat")
    bool stagedBySave;           // a request with `stored` set is not staged again (frmSale1, STORED = 1)
    // What stages the document (none: modTime::StageSaleBill, a sale bill), and the report that
    // prints it whatever RPTSale names (none: RPTSale). A sale order is not in the sale tables.
    void (*stage)(const StagingConnections& c, const QString& billNo) = nullptr;
    const char* reportFile = nullptr;
};

// The members of the program.
namespace members {
extern const BillPrintMember kMultiBillToViewer;   // frmMultiBillPrinting, "Set On Printer" ticked
extern const BillPrintMember kMultiBillToPrinter;  // frmMultiBillPrinting, not ticked
extern const BillPrintMember kSale2Printer;        // frmSale2 "Print(Printer)", F2
extern const BillPrintMember kSale2Screen;         // frmSale2 "&Print" and "Print(Screen)", F3
extern const BillPrintMember kSale1Printer;        // frmSale1 "Print(Printer)", F2
extern const BillPrintMember kSale1Screen;         // frmSale1 "&Print" and "Print(Screen)", F3
extern const BillPrintMember kSaleOrderPrinter;    // frmSaleOrder "Print(Printer)"
extern const BillPrintMember kTouchScreen;         // frmTuch save and print
}  // namespace members

struct BillPrintRequest {
    QString billNo;               // the saved bill (or order) to print
    QString format;               // PMETER.SaleBillFormat as the form read it
    QString reportName;           // PMETER.RPTSale as the form read it ("RPTFormat")
    int reportCopies = 1;         // NoofCopy, for members with reportCopies (below 1 prints one)
    int textCopies = 1;           // jobs per text bill on the text printer (the multi-bill "Copy")
    bool stored = false;          // frmSale1 with STORED = 1: the save has staged the bill
    QString quote = QStringLiteral("\"");  // the caption handed to the SFormat5 writer
};

enum class BillPrintStatus {
    Printed,            // sent to a printer or the USB command
    Shown,              // shown in the viewer or a preview window
    NoReportName,       // "RPTFormat" with a blank RPTSale: say invalidReportNameMessage()
    NothingPrinted,     // the key prints nothing for this member
    DrawnBillFailed,    // "Quopn", "QuopnMRP": the job was aborted; say `message` (OK, the title)
};

struct BillPrintOutcome {
    BillPrintStatus status = BillPrintStatus::NothingPrinted;
    bool staged = false;
    QWidget* preview = nullptr;   // the preview window of an "RPTFormat" bill shown
    QString message;              // DrawnBillFailed: "ERROR DESCRIPTION ...  ERROR NUMBER  ..."
};

// "Invalid File Name!!", CR, " Please Define File !! System Parameter": shown by the caller with
// the error icon and the title "QEL Vantrel" when the outcome is NoReportName.
QString invalidReportNameMessage();

// Prints one bill for one member. `c` holds the company connection the bill (or order) is read
// from, the master connection (company record and parameters) and the staging database.
BillPrintOutcome PrintSaleBill(const BillPrintMember& member, const StagingConnections& c, const BillPrintRequest& request);

// The text keys with a writer ("SFormat1", ...), for the forms that list them.
QStringList textBillKeys();

}  // namespace printing

#pragma once
// PrintBarcodeLabels: the one label job of the program. A form hands it its label lines and
// boxes and its member; the member is data (its keys, the writer of each key, the second writer
// argument, the count rule and test, whether "Print All" applies, where the job goes) and whether
// it prints or only shows the job in the text viewer. A new form is a new member, not new code.
//
// Keys are compared exactly (letter case included); the first equal key of the member decides.
// A key the member names as not served (an empty key, the "Zebra" family, ...) says once that the
// label format prints nothing here; any other key outside the member does nothing.
//
// Output of a writer key: the writer replaces "DEV.txt"; then the viewer frmRpt ("Screen", or a
// viewer-only member), or the label printer: "Port" runs this counter's label print command
// (lp -o raw -d <label queue, else text queue>), "Usb" its "Print with USB" command when one is
// set, else the same. "DEV.txt" goes as one argument, never through a shell, and the job waits
// for the command (bounded by its time-out), so a failing print shows "Error :". In "Print All"
// each line's job has been sent, and its command has ended, before the next line's file is
// written; a failing command stops the run, naming the line (the lines before it are printed).
// A writer that finds no batch (or no template "BRCD.txt") sends nothing and says so.
//
// "RPTBarCode": the start position ("Label Start From :", proposed 1; start n leaves n - 1 blank
// positions), the staged rows, then the label report named by PMETER.RPTBARCODE (a file of the
// program folder), title "Bar Code Printing", preview or page printer, with as many labels side
// by side as PMETER.BARC says (the layout's own number without a parameter row). "DATABASE": the staged
// rows as the label-design document reads them, then this counter's label-design print command
// with the path of "DATABASE.BTW" as one argument; without one, the rows are staged and the job
// says that no label-design print command is set.
//
// Failures are thrown (std::runtime_error and the database and report errors); the caller's guard
// shows "Error :" and the description.
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace printing::labels {

// One line of the entry form's label list: its item code and its "QTY", "BHNO", "LOTNO" and
// "MRP" column texts.
struct LabelLine {
    QString icode, qty, bhno, lotNo, mrp;
};

enum class LabelOutput { Writer, Report, Design };
enum class SecondArg { Batch, Lot };            // the writer's second argument: BHNO or LOTNO
enum class LabelCount { Whole, AsTyped };       // the count box's number: its whole part, or as typed
enum class CountTest {
    AtLeastOne,        // the count box's leading number below 1: nothing happens
    Number,            // the count box must hold a number ("Type mismatch" otherwise)
    AtLeastOneNumber,  // both, in this order
};
enum class PrintPath { Port, Usb };

struct LabelKey {
    QString key;
    LabelOutput output;
    QString writer;  // the writer's layout key, or "Template" (the shop's BRCD.txt)
    SecondArg second = SecondArg::Batch;
    LabelCount count = LabelCount::Whole;
    CountTest test = CountTest::AtLeastOne;
    bool printAll = false;  // "Print All" prints every line of the list
    PrintPath path = PrintPath::Port;
};

struct LabelMember {
    const char* name;
    std::vector<LabelKey> keys;
    bool viewerOnly;  // every job is shown in the viewer, never printed
    QStringList notServed;  // keys the parameter form offers that print nothing here: said once;
                            // any other key of no row does nothing
    QString startPrompt = QStringLiteral("Label Start From :");  // the report job's start question
    bool startTitledByOrganisation = false;  // titled with the application's organisation name
    bool designExactCount = false;  // "DATABASE" stages the count's labels only: no start label, no bill row
};

namespace members {
extern const LabelMember kPurchase;      // frmPurchase, the label frame's "&Print"
extern const LabelMember kBatchBrowser;  // frmBatch, "&Print Barcode": the viewer only
extern const LabelMember kStockEntry;    // frmStockEntry, the label frame's "&Print": one batch
}  // namespace members

struct LabelRequest {
    std::vector<LabelLine> lines;  // the list's lines in list order
    int selected = 0;              // index into lines of the chosen line
    QString countText;             // the count box (txtNoOfLabel, aNoLabel)
    bool printAll = false;         // "Print All"
    bool toScreen = false;         // "Screen" (else "Printer")
    QString billNo;                // the bill number, series letter first (the report and design jobs)
    QString supplierCode;          // the supplier's account code (Argox5 finds the batch by it)
    QString caption;               // PMETER.BarLebal
    QString quote = QStringLiteral("\"");
    QString format;                // PMETER.BarCodeformat, the key
    QString reportName;            // PMETER.RPTBARCODE ("RPTBarCode")
    QString queue;                 // a label queue the form's parameter names (PMETER.PrinterPort) in
                                   // place of the counter's; it must be a plain queue name
};

enum class LabelJobStatus {
    Nothing,          // an empty list, a count below 1, a cancelled prompt
    Printed,          // every job went to the printer (or the design command was started)
    Shown,            // "DEV.txt" or the report shown
    NotServed,        // the key prints nothing here (said)
    NoBatch,          // a writer or staging found no batch (said; nothing sent for those lines)
    NoTemplate,       // no "BRCD.txt" (said)
    NoReportName,     // "RPTBarCode" with a blank report name (said)
    NoDesignCommand,  // "DATABASE" staged, no design command set (said)
};

struct LabelJobOutcome {
    LabelJobStatus status = LabelJobStatus::Nothing;
    int jobs = 0;             // label files sent to the printer
    bool focusList = false;   // "Print All" of the template: the focus goes back to the list
    bool stoppedEarly = false;  // a count below 1 or a blank report name ended the job before its output
};

// Messages of the job (besides the Parts' own texts).
QString notServedMessage(const QString& key);
QString noBatchMessage(const QString& icode, const QString& batch);
QString noTemplateMessage();
QString noDesignCommandMessage();
// Refusal of a queue name that is no plain CUPS queue name.
QString badQueueMessage(const QString& queue);

LabelJobOutcome PrintBarcodeLabels(const LabelMember& member, const LabelRequest& request);

}  // namespace printing::labels

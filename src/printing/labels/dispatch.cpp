/*
 * Turns a form's label request into printed or displayed labels, driven by a table of keys per
 * form. PrintBarcodeLabels looks up the request's format and takes one of three ways: staged rows
 * for a report or design program, a run over the whole list, or one file for the selected line.
 * Both writer ways go through runWriter and send, which share a single DEV.txt, so each file has
 * to be sent or shown before the next is written. A missing batch, template or report name is told
 * in a message box and returned as a status; a bad queue name or a non-numeric count is thrown.
 */
#include "printing/labels/dispatch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QCoreApplication>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "printing/labels/labelstaging.h"
#include "printing/labels/writers.h"
#include "printing/reports.h"
#include "printing/settings.h"
#include "printing/textviewer.h"

namespace printing::labels {
using namespace platform;

namespace members {

namespace {
// The defaults give a whole count that is refused below 1, without "Print All". `key` is matched
// against the request's format while `writer` picks the layout, and the two can differ: the key
// "Argox1" runs the "Template" writer.
LabelKey writerKey(const char* key, const char* writer, SecondArg second, PrintPath path, bool printAll = false,
                   LabelCount count = LabelCount::Whole, CountTest test = CountTest::AtLeastOne) {
    return LabelKey{QString::fromLatin1(key), LabelOutput::Writer, QString::fromLatin1(writer), second, count, test,
                    printAll, path};
}
}  // namespace

// TSC2 and Argox1 are the writer rows that honour "Print All"; with the other writer rows such a
// request still prints just the selected line. The null string in the not-served list also matches
// an empty format, because Qt compares null and empty strings as equal.
const LabelMember kPurchase{
    "frmPurchase",
    {
        LabelKey{QStringLiteral("RPTBarCode"), LabelOutput::Report, {}, SecondArg::Batch, LabelCount::AsTyped,
                 CountTest::AtLeastOne, true, PrintPath::Port},
        writerKey("Intermac", "Intermac", SecondArg::Batch, PrintPath::Port),
        writerKey("Intermac_Tamsel", "Intermac_Tamsel", SecondArg::Batch, PrintPath::Usb),
        writerKey("Intermac_Tamsel2", "Intermac_Tamsel2", SecondArg::Batch, PrintPath::Usb),
        writerKey("TSC2", "TSC2", SecondArg::Lot, PrintPath::Usb, true),
        writerKey("Argox1", "Template", SecondArg::Lot, PrintPath::Usb, true, LabelCount::AsTyped),
        writerKey("Argox2", "Argox2", SecondArg::Batch, PrintPath::Port),
        writerKey("Argox3", "Argox3", SecondArg::Batch, PrintPath::Port),
        writerKey("Argox4", "Argox4", SecondArg::Batch, PrintPath::Port),
        writerKey("Argox5", "Argox5", SecondArg::Batch, PrintPath::Port),
        writerKey("Argox6", "Argox6", SecondArg::Batch, PrintPath::Port),
        writerKey("TSC1", "TSC1", SecondArg::Batch, PrintPath::Port),
        LabelKey{QStringLiteral("DATABASE"), LabelOutput::Design, {}, SecondArg::Batch, LabelCount::AsTyped,
                 CountTest::AtLeastOne, true, PrintPath::Port},
    },
    false,
    {QString(), QStringLiteral("Zebra"), QStringLiteral("Zebra1"), QStringLiteral("Zebra2"), QStringLiteral("Zebra3"),
     QStringLiteral("Argox"), QStringLiteral("DataMax")}};

// With viewerOnly set, a file written here goes to the text viewer, so the Port path of these rows
// is not consulted. Rows with CountTest::Number let a count of 0 through to the writer, whereas
// the two AtLeastOneNumber rows stop below 1.
const LabelMember kBatchBrowser{
    "frmBatch",
    {
        writerKey("Intermac", "Intermac", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
        writerKey("Intermac_Tamsel", "Intermac_Tamsel", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole,
                  CountTest::AtLeastOneNumber),
        writerKey("Intermac_Tamsel2", "Intermac_Tamsel2", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole,
                  CountTest::AtLeastOneNumber),
        writerKey("Zebra1", "Zebra1", SecondArg::Lot, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
        writerKey("Argox1", "Template", SecondArg::Lot, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
    },
    true,
    {QString(), QStringLiteral("Zebra"), QStringLiteral("Zebra2"), QStringLiteral("Zebra3")}};

// The opening stock: one batch of the list, every command-language key to the label printer, the
// count's whole part, and the count box must hold a number.
const LabelMember kStockEntry{
    "frmStockEntry",
    {
        LabelKey{QStringLiteral("RPTBarCode"), LabelOutput::Report, {}, SecondArg::Batch, LabelCount::AsTyped,
                 CountTest::AtLeastOne, false, PrintPath::Port},
        LabelKey{QStringLiteral("DATABASE"), LabelOutput::Design, {}, SecondArg::Batch, LabelCount::AsTyped,
                 CountTest::AtLeastOne, false, PrintPath::Port},
        writerKey("Intermac", "Intermac", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
        writerKey("Intermac_Tamsel", "Intermac_Tamsel", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole,
                  CountTest::Number),
        writerKey("Intermac_Tamsel2", "Intermac_Tamsel2", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole,
                  CountTest::Number),
        writerKey("Argox1", "Template", SecondArg::Lot, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
        writerKey("Argox2", "Argox2", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
        writerKey("Argox3", "Argox3", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
        writerKey("Argox4", "Argox4", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
        writerKey("Argox5", "Argox5", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
        writerKey("Argox6", "Argox6", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
        writerKey("TSC1", "TSC1", SecondArg::Batch, PrintPath::Port, false, LabelCount::Whole, CountTest::Number),
    },
    false,
    {},
    QStringLiteral("START LABEL FROM : "),
    true,
    true};

}  // namespace members

QString badQueueMessage(const QString& queue) {
    return QStringLiteral("The printer port %1 is no printer queue name.").arg(queue);
}

QString notServedMessage(const QString& key) {
    return key.isEmpty() ? QStringLiteral("No label format is set: nothing was printed.")
                         : QStringLiteral("The label format %1 prints nothing here.").arg(key);
}
// The item comes first in the arguments but second in the sentence, hence %2 before %1. Callers
// pass the lot number as `batch` for keys that search by lot.
QString noBatchMessage(const QString& icode, const QString& batch) {
    return QStringLiteral("No batch %2 of item %1 was found: its labels were not printed.").arg(icode, batch);
}
QString noTemplateMessage() {
    return QStringLiteral("There is no label template BRCD.txt in the program folder: nothing was printed.");
}
QString noDesignCommandMessage() {
    return QStringLiteral("The labels are staged, but no label-design print command is set for this computer "
                          "(Printers… on the parameter form).");
}

namespace {

QString devFile() { return AccLib::programFile(QStringLiteral("DEV.txt")); }

// The template writer gets four values and no price, quote or supplier code, so a value added to
// LabelArgs reaches the other layouts alone.
LabelWrite runWriter(const LabelKey& k, const LabelLine& line, double count, const LabelRequest& r) {
    const QString second = k.second == SecondArg::Lot ? line.lotNo : line.bhno;
    if (k.writer == QLatin1String("Template")) return modTime::PrintLabelTemplate(line.icode, second, count, r.caption);
    LabelArgs a;
    a.icode = line.icode;
    a.batch = second;
    a.count = count;
    a.heading = r.caption;
    a.quote = r.quote;
    a.partyCode = r.supplierCode;
    a.mrp = AccLib::ReadNumber(line.mrp);
    return writeLayout(k.writer, a);
}

// A queue name as CUPS gives them: letters, digits and "_.-@", not beginning with "-", so that it
// can name nothing but a queue.
bool plainQueueName(const QString& q) {
    // The empty test has to come first: front() must not be called on an empty string.
    if (q.isEmpty() || q.size() > 127 || q.front() == QLatin1Char('-')) return false;
    // The limit of 128 keeps out letters such as é, which isLetterOrNumber alone would accept.
    for (QChar ch : q)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && !QStringLiteral("_.-@").contains(ch)) return false;
    return true;
}

// Prints the DEV.txt left by the last runWriter call, so it must follow a successful write. A
// refused queue name is thrown before any command runs.
void send(const LabelKey& k, const LabelRequest& r) {
    PrintSettings s = counterPrintSettings();
    if (!r.queue.isEmpty()) {
        if (!plainQueueName(r.queue)) throw std::runtime_error(badQueueMessage(r.queue).toStdString());
        // Set on the local copy before labelPrintCommand builds the command from it; set later,
        // the name would have no effect.
        s.labelQueue = r.queue;
    }
    QStringList command = labelPrintCommand(s);
    // A USB command replaces the whole command, the request's queue included; an empty one leaves
    // the port command in place.
    if (k.path == PrintPath::Usb && !s.usbCommand.isEmpty()) command = s.usbCommand;
    platform::sendToPrinter(command, devFile());
}

// Says what a writer left unsent; true when the file may go on.
bool usable(LabelWrite w, const LabelLine& line, const LabelKey& k, LabelJobOutcome& out) {
    if (w == LabelWrite::Written) return true;
    if (w == LabelWrite::NoTemplate) {
        MsgBox(noTemplateMessage(), vbExclamation, kAppTitle);
        out.status = LabelJobStatus::NoTemplate;
    } else {
        // Names the value the writer searched by, so the user sees the lot for a lot key and the
        // batch otherwise.
        MsgBox(noBatchMessage(line.icode, k.second == SecondArg::Lot ? line.lotNo : line.bhno), vbExclamation, kAppTitle);
        out.status = LabelJobStatus::NoBatch;
    }
    return false;
}

// Handles the lines in list order, one file and one print command each. A missing batch skips its
// line and the run goes on; a missing template ends it, since later lines would need the same
// file. With three lines of which the second has no batch, the outcome is jobs 2 and status
// NoBatch, so that status does not mean that nothing was printed.
LabelJobOutcome printAll(const LabelKey& k, const LabelRequest& r) {
    LabelJobOutcome out;
    out.status = LabelJobStatus::Printed;
    bool missing = false;
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const LabelLine& line = r.lines[i];
        // The line's own quantity is used, not the count box: 2.75 gives a count of 2. A quantity
        // below 1 is not filtered out and still goes to the writer.
        const double count = std::floor(AccLib::ReadNumber(line.qty));
        const LabelWrite w = runWriter(k, line, count, r);
        if (w == LabelWrite::NoTemplate) {
            // Called for its message and status; its result is already known to be false.
            usable(w, line, k, out);
            return out;
        }
        if (w == LabelWrite::NoBatch) {
            MsgBox(noBatchMessage(line.icode, k.second == SecondArg::Lot ? line.lotNo : line.bhno), vbExclamation, kAppTitle);
            missing = true;
        } else {
            try {
                send(k, r);
            } catch (const std::exception& e) {
                // Rethrown with the line's place counted from 1. `out` is lost with the exception,
                // so the number of jobs already sent does not reach the caller.
                throw std::runtime_error(QStringLiteral("Line %1 (item %2, lot %3): %4")
                                             .arg(int(i) + 1)
                                             .arg(line.icode, line.lotNo, QString::fromUtf8(e.what()))
                                             .toStdString());
            }
            ++out.jobs;
        }
        // Shown after each template line, including the last one and those skipped for want of a
        // batch.
        if (k.writer == QLatin1String("Template")) MsgBox(QStringLiteral("NEXT"), vbOKOnly, kAppTitle);
    }
    if (missing) out.status = LabelJobStatus::NoBatch;
    out.focusList = k.writer == QLatin1String("Template");
    return out;
}

// Serves the report and design keys. `selected` is used unchecked, because PrintBarcodeLabels has
// already tested its range. Staging comes before the check for a design command, so the rows are
// in place when NoDesignCommand is returned.
LabelJobOutcome staged(const LabelMember& member, const LabelKey& k, const LabelRequest& r) {
    LabelJobOutcome out;
    const LabelLine& line = r.lines[size_t(r.selected)];
    const bool design = k.output == LabelOutput::Design;
    // The form and the key must both ask for it; a key with printAll false stages the selected
    // line whatever the form sends.
    const bool printAll = r.printAll && k.printAll;
    LabelRun run;
    if (!design) {
        QString title = kAppTitle;
        if (member.startTitledByOrganisation && !QCoreApplication::organizationName().isEmpty())
            title = QCoreApplication::organizationName();
        const QString start = InputBox(member.startPrompt, title, QStringLiteral("1"));
        // Tested before staging, so a blank name leaves the rows of the previous run as they were.
        if (r.reportName.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Invalid File Name!!") + QLatin1Char('\r') + QStringLiteral(" Please Define File !! System Parameter"),
                   vbCritical, kAppTitle);
            out.status = LabelJobStatus::NoReportName;
            out.stoppedEarly = true;
            return out;
        }
        run = runFromStart(start);
    } else if (!member.designExactCount) {
        run.srnoOffset = 1;  // the document reads start "1": Srno from 2
        // The bill row is written with Srno 1, the number that the offset above leaves free.
        run.billRow = printAll;
    }
    int rows = 0;
    if (printAll) {
        rows = QelLib::StagePurchaseLabels(r.billNo, run);
    } else {
        // The count box is read for a single line alone; a whole bill takes its counts from the
        // purchase lines.
        const double n = AccLib::ReadNumber(r.countText);
        if (n < 1) {
            out.stoppedEarly = true;
            return out;
        }
        // The design document gets one label more than asked, to go with the offset: a count of 3
        // stages 4 rows, Srno 2 to 5. With designExactCount it stays at 3 rows.
        const double labels = design && !member.designExactCount ? n + 1 : n;
        rows = QelLib::StageItemLabels(line.icode, line.bhno, AccLib::ReadNumber(line.mrp), labels, run);
    }
    // For a single line the count is at least 1 by now, so zero rows means that its batch was not
    // found. For a bill it means that there are no purchase lines, or that none of them comes to a
    // whole label.
    if (rows == 0) {
        MsgBox(printAll ? QStringLiteral("The bill %1 has no label to print.").arg(r.billNo) : noBatchMessage(line.icode, line.bhno),
               vbExclamation, kAppTitle);
        out.status = LabelJobStatus::NoBatch;
        return out;
    }
    if (design) {
        const PrintSettings s = counterPrintSettings();
        if (s.labelDesignCommand.isEmpty()) {
            MsgBox(noDesignCommandMessage(), vbExclamation, kAppTitle);
            out.status = LabelJobStatus::NoDesignCommand;
            return out;
        }
        platform::startPrintCommand(s.labelDesignCommand, AccLib::programFile(QStringLiteral("DATABASE.BTW")));
        out.status = LabelJobStatus::Printed;
        return out;
    }
    ReportJob job;
    job.report = r.reportName.trimmed();
    job.place = ReportPlace::ProgramFolder;
    // The report must read the connection that staging wrote to, which is this one.
    job.data = &AccLib::gTempConn;
    job.title = QStringLiteral("Bar Code Printing");
    // The stock's labels per row (PMETER.BARC); more than the layout's page holds is refused.
    job.labelsAcross = int(std::min(labelsAcross(), 1000000.0));
    job.output = r.toScreen ? platform::ReportOutput::Preview : platform::ReportOutput::Printer;
    PrintReport(job);
    out.status = r.toScreen ? LabelJobStatus::Shown : LabelJobStatus::Printed;
    return out;
}

}  // namespace

// The selection must lie within the list even for "Print All"; otherwise the job ends with status
// Nothing and no message. The negative test precedes the cast to size_t, which would turn -1 into
// a huge index.
LabelJobOutcome PrintBarcodeLabels(const LabelMember& member, const LabelRequest& r) {
    LabelJobOutcome out;
    if (r.lines.empty() || r.selected < 0 || size_t(r.selected) >= r.lines.size()) return out;
    const LabelKey* k = nullptr;
    for (const LabelKey& key : member.keys)
        if (key.key == r.format) {
            k = &key;
            break;
        }
    if (!k) {
        if (!member.notServed.contains(r.format)) return out;
        MsgBox(notServedMessage(r.format), vbInformation, kAppTitle);
        out.status = LabelJobStatus::NotServed;
        return out;
    }
    if (k->output != LabelOutput::Writer) return staged(member, *k, r);
    // A "Print All" request on a key without that flag, or on a viewer-only member, falls through
    // to the single line below.
    if (k->printAll && r.printAll && !member.viewerOnly) return printAll(*k, r);

    // One line.
    const LabelLine& line = r.lines[size_t(r.selected)];
    // This test reads the leading number and the next one the whole text. With AtLeastOneNumber,
    // "0" stops here in silence, while "12 pcs" passes as 12 and then throws.
    if ((k->test == CountTest::AtLeastOne || k->test == CountTest::AtLeastOneNumber) && AccLib::ReadNumber(r.countText) < 1) {
        out.stoppedEarly = true;
        return out;
    }
    double n = AccLib::ReadNumber(r.countText);
    if (k->test == CountTest::Number || k->test == CountTest::AtLeastOneNumber) {
        bool ok = false;
        n = r.countText.trimmed().toDouble(&ok);
        if (!ok) throw std::invalid_argument("Type mismatch");
    }
    // A count of 2.7 becomes 2 here, while an AsTyped key hands 2.7 to its writer.
    if (k->count == LabelCount::Whole) n = std::floor(n);
    // The writer runs inside this call. On failure `out` already carries the status, and neither
    // the viewer nor the printer gets the file.
    if (!usable(runWriter(*k, line, n, r), line, *k, out)) return out;
    if (member.viewerOnly || r.toScreen) {
        showInTextViewer(devFile());
        out.status = LabelJobStatus::Shown;
        return out;
    }
    // If this throws, the caller gets the exception and no outcome, so jobs 1 stands for a command
    // that was carried through.
    send(*k, r);
    out.jobs = 1;
    out.status = LabelJobStatus::Printed;
    return out;
}

}  // namespace printing::labels

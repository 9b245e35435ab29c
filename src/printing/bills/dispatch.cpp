/*
 * Turns one print request into at most one printed or shown bill. PrintSaleBill holds the format
 * key against the member's row and works in a fixed order: stage the bill, then try the page
 * report, the drawn bills and last the text writers. A text writer leaves its result in DEV.txt,
 * which the closing switch sends on, so the writer has to finish first. The two writer tables are
 * built on first use and only read afterwards, and the member rows are constants.
 */
#include "printing/bills/dispatch.h"

#include <map>
#include <stdexcept>

#include "core/globals.h"
#include "printing/bills/drawnbills.h"
#include "printing/bills/textbills.h"
#include "printing/reports.h"
#include "printing/settings.h"
#include "printing/textviewer.h"

namespace printing {

namespace {

const QString kReport = QStringLiteral("RPTFormat");

using Writer = std::function<void(const BillConnections&, const QString& billNo, const QString& quote)>;

// The text writers by key.
const std::map<QString, Writer>& writers() {
    // The lambdas give all writers one signature, so PrintSaleBill can call them without knowing
    // which they are. Only SFormat5 makes use of the quote argument; the others drop it.
    static const std::map<QString, Writer> w = {
        {QStringLiteral("SFormat1"), [](auto& c, auto& n, auto&) { AccLib::PrintBillSFormat1(c, n); }},
        {QStringLiteral("SFormat2"), [](auto& c, auto& n, auto&) { AccLib::PrintBillSFormat2(c, n); }},
        {QStringLiteral("SFormat3"), [](auto& c, auto& n, auto&) { AccLib::PrintBillSFormat3(c, n); }},
        {QStringLiteral("SFormat4"), [](auto& c, auto& n, auto&) { AccLib::PrintBillSFormat4(c, n); }},
        {QStringLiteral("SFormat5"), [](auto& c, auto& n, auto& q) { AccLib::PrintBillSFormat5(c, n, q); }},
        {QStringLiteral("SFormat6"), [](auto& c, auto& n, auto&) { modTime::PrintBillSFormat6(c, n); }},
        {QStringLiteral("SFormat7"), [](auto& c, auto& n, auto&) { AccLib::PrintBillSFormat7(c, n); }},
        {QStringLiteral("SFormat8"), [](auto& c, auto& n, auto&) { modTime::PrintBillSFormat8(c, n); }},
        {QStringLiteral("SFormat9"), [](auto& c, auto& n, auto&) { modTime::PrintBillSFormat9(c, n); }},
    };
    return w;
}

// The drawn bills, which go to the page printer by themselves.
const std::map<QString, std::function<void(const BillConnections&, const QString&)>>& drawn() {
    // These need no DEV.txt, so PrintSaleBill returns right after them and the member's TextOutput
    // has no effect on them.
    static const std::map<QString, std::function<void(const BillConnections&, const QString&)>> d = {
        {QStringLiteral("Quopn"), [](auto& c, auto& n) { AccLib::PrintBillQuopn(c, n); }},
        {QStringLiteral("QuopnMRP"), [](auto& c, auto& n) { AccLib::PrintBillQuopnMRP(c, n); }},
    };
    return d;
}

QStringList keys(std::initializer_list<const char*> k) {
    QStringList out;
    for (const char* s : k) out << QLatin1String(s);
    return out;
}

// Objects at namespace scope in one file are initialised from top to bottom. The key lists and
// kSale1Writers must therefore stay above the member rows that copy them, and kFormKeys above
// kScreenKeys, or a row would copy a list not yet constructed.
const QStringList kFormKeys = keys({"RPTFormat", "WFormat1", "WFormat2", "SFormat1", "SFormat2", "SFormat3", "SFormat4",
                                    "SFormat5", "SFormat6", "SFormat7", "SFormat8"});
const QStringList kScreenKeys = kFormKeys + keys({"SFormat9"});
const QStringList kOrderKeys = keys({"RPTFormat"});  // an order has no text bill
// The only list with the drawn bills. It leaves out SFormat2, SFormat3 and SFormat9, so a member
// using it returns NothingPrinted for those keys although writers() has them.
const QStringList kCounterKeys =
    keys({"RPTFormat", "SFormat1", "Quopn", "QuopnMRP", "SFormat4", "SFormat5", "SFormat6", "SFormat7", "SFormat8"});
const QHash<QString, QString> kNone;
const QHash<QString, QString> kSale1Writers{{QStringLiteral("SFormat1"), QStringLiteral("SFormat5")}};

}  // namespace

namespace members {
// name, keys, writers, text, report, selection, copies, stage every key, staged by save
const BillPrintMember kMultiBillToViewer{"frmMultiBillPrinting", kFormKeys, kNone, TextOutput::Viewer,
                                         ReportOutput::Preview, false, false, true, false};
const BillPrintMember kMultiBillToPrinter{"frmMultiBillPrinting", kFormKeys, kNone, TextOutput::Printer,
                                          ReportOutput::Preview, false, false, true, false};
const BillPrintMember kSale2Printer{"frmSale2.cmdBillPrint", kFormKeys, kNone, TextOutput::Printer,
                                    ReportOutput::Printer, true, true, true, false};
const BillPrintMember kSale2Screen{"frmSale2.cmdSavePrint", kScreenKeys, kNone, TextOutput::Viewer,
                                   ReportOutput::Preview, false, false, true, false};
// Stages for every key unless the request is marked stored; the screen row below stages for
// "RPTFormat" alone, under the same exception.
const BillPrintMember kSale1Printer{"frmSale1.cmdBillPrint", kCounterKeys, kSale1Writers, TextOutput::UsbCommand,
                                    ReportOutput::Printer, true, true, true, true};
const BillPrintMember kSale1Screen{"frmSale1.cmdSavePrint", kCounterKeys, kSale1Writers, TextOutput::Viewer,
                                   ReportOutput::Preview, true, false, false, true};
// The stage lambda must stay without captures, because the member holds a plain function pointer.
// With a report file of its own, this row also prints when the request's report name is blank.
const BillPrintMember kSaleOrderPrinter{"frmSaleOrder.cmdBillPrint", kOrderKeys, kNone, TextOutput::Printer,
                                        ReportOutput::Printer, false, false, false, false,
                                        [](const StagingConnections& c, const QString& no) { QelLib::StageSaleOrder(c, no); },
                                        "SORD.RPT"};
const BillPrintMember kTouchScreen{"frmTuch.cmdSavePrint", kCounterKeys, kSale1Writers, TextOutput::Viewer,
                                   ReportOutput::Preview, true, false, false, false};
}  // namespace members

QString invalidReportNameMessage() {
    return QStringLiteral("Invalid File Name!!") + QChar(13) + QStringLiteral(" Please Define File !! System Parameter");
}

QStringList textBillKeys() {
    QStringList out;
    // The map is sorted by text, so the keys come out as SFormat1 to SFormat9; an "SFormat10"
    // would land before "SFormat2".
    for (const auto& [k, w] : writers()) out << k;
    return out;
}

BillPrintOutcome PrintSaleBill(const BillPrintMember& m, const StagingConnections& c, const BillPrintRequest& r) {
    BillPrintOutcome out;
    const bool handled = m.keys.contains(r.format);
    const bool report = handled && r.format == kReport;
    // A request marked stored skips staging only where the member has stagedBySave. For
    // kSale1Printer, stored = true stages nothing, while stored = false stages even a key it does
    // not print.
    if ((m.stageEveryKey || report) && !(m.stagedBySave && r.stored)) {
        if (m.stage) m.stage(c, r.billNo);
        else modTime::StageSaleBill(c, r.billNo, 22);
        out.staged = true;
    }
    if (!handled) return out;

    if (report) {
        // The name is checked after staging, so an outcome of NoReportName can still have staged =
        // true.
        if (!m.reportFile && r.reportName.trimmed().isEmpty()) {
            out.status = BillPrintStatus::NoReportName;
            return out;
        }
        ReportJob job;
        job.report = m.reportFile ? QString::fromLatin1(m.reportFile) : r.reportName;
        // The report reads the staging database, which holds what the step above put there or, for
        // a stored bill, what the save left.
        job.data = &c.staging;
        job.selection = m.reportSelection ? r.billNo : QString();
        job.title = QStringLiteral("Sale Invoice");
        job.output = m.report == ReportOutput::Printer ? platform::ReportOutput::Printer : platform::ReportOutput::Preview;
        job.copies = m.reportCopies ? r.reportCopies : 1;
        out.preview = PrintReport(job);
        out.status = m.report == ReportOutput::Printer ? BillPrintStatus::Printed : BillPrintStatus::Shown;
        return out;
    }

    const BillConnections bill{c.company, c.master};
    if (const auto d = drawn().find(r.format); d != drawn().end()) {
        // Only a drawn bill's failure becomes an outcome with a message. Exceptions from staging,
        // the report and the text writers pass through to the caller.
        try {
            d->second(bill, r.billNo);
            out.status = BillPrintStatus::Printed;
        } catch (const std::exception& e) {
            out.status = BillPrintStatus::DrawnBillFailed;
            out.message = QString::fromStdString(e.what());
        }
        return out;
    }
    // For kSale1Printer "SFormat1" becomes "SFormat5" here, after the check against the member's
    // keys, which used the requested key. With an empty map, value() falls back to the requested
    // key itself.
    const QString key = m.writerOf.value(r.format, r.format);
    const auto w = writers().find(key);
    if (w == writers().end()) return out;  // "WFormat1", "WFormat2": no windowed bill form
    w->second(bill, r.billNo, r.quote);
    const QString dev = AccLib::programFile(QStringLiteral("DEV.txt"));
    // The request's textCopies reaches only the text printer; the viewer and the USB command get
    // the file once.
    switch (m.text) {
    case TextOutput::Viewer:
        showInTextViewer(dev);
        out.status = BillPrintStatus::Shown;
        break;
    case TextOutput::Printer:
        PrintTextFile(dev, r.textCopies);
        out.status = BillPrintStatus::Printed;
        break;
    case TextOutput::UsbCommand:
        PrintTextWithUsb(dev);
        out.status = BillPrintStatus::Printed;
        break;
    }
    return out;
}

}  // namespace printing

#pragma once
// The page reports of the program: a report name (a parameter's value such as "SALE.RPT", a fixed
// name such as "PPUR.RPT", or a report form's file) resolved to its layout, filled from the rows
// of a connection and sent to a preview window, the page printer or a PDF file.
#include <QByteArray>
#include <QString>

#include "platform/db.h"
#include "platform/report.h"

class QWidget;

namespace printing {

// Where a report name is looked for: the program folder (document prints: the parameters' names
// and the fixed names, which may name a sub-folder) or its "Report" folder (the report forms).
enum class ReportPlace { ProgramFolder, ReportFolder };

struct ResolvedLayout {
    QByteArray json;
    QString origin;  // the installation's file, or ":/layouts/..." for a bundled layout
};

// The layout of a report name, compared without regard to letter case: a layout of ours under
// that name in the place (an installation's own design: a JSON file) before the bundled layout
// of the same file name. A blank name, an absolute path, a ".." part or a name with no layout
// throw platform::ReportError naming the report.
ResolvedLayout resolveReportLayout(const QString& programFolder, const QString& reportName, ReportPlace place);

// The bundled layouts' report names.
QStringList bundledReports();

// The program's number routines for the layouts' patterns.
platform::ReportNumbers reportNumbers();

struct ReportJob {
    QString report;                               // the name as the caller holds it
    ReportPlace place = ReportPlace::ProgramFolder;
    platform::Connection* data = nullptr;         // the connection that holds the rows
    QString selection;                            // the document number; empty: every row
    QString title;                                // "Sale Invoice", "Purchase Order", ...
    platform::ReportOutput output = platform::ReportOutput::Preview;
    int copies = 1;                               // the page printer; below 1 prints one
    QString pdfFile;                              // the PDF file
    QString programFolder;                        // empty: the program's own folder
    QString printer;                              // empty: this counter's page printer
    int labelsAcross = 0;                         // a label sheet's labels side by side; 0: the layout's own
    // Rows staged under a counter (the report table TEMPREP): only that counter's rows are read,
    // in the order they were staged, whatever key the layout names. Empty: the layout's own key.
    QString counter;
};

// The pages of a report as PrintReport lays them out, before they are sent anywhere.
platform::ReportDocument composeReportJob(const ReportJob& job);

// Prints one report: resolves its layout, reads every row it prints, lays out the pages and sends
// them. The preview window is returned (one new window per call); otherwise nullptr. Throws
// platform::ReportError or platform::DbError; the caller's guard shows "Error :" and the text.
QWidget* PrintReport(const ReportJob& job);

}  // namespace printing

#pragma once
// Page reports. A layout (a small JSON description, one per report name) says how the rows of
// one or two tables are put on paper: page size, orientation and margins, fonts, a page header
// and footer, a title, a detail table or a sheet of labels, groups with totals and a summary.
// The report reads every row it prints when it starts, lays out all pages, and then goes to a
// preview window, a printer or a PDF file. Nothing here knows of shops; the format is described
// in src/printing/layouts/README.md, beside the program's bundled layouts.
#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QPagedPaintDevice;
class QWidget;

namespace platform {

class Connection;

// A report that cannot be made (a missing or unreadable layout, a table or column the layout
// names that the data lacks, an unusable printer or file). The text names the report.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& what);
};

struct ReportLayout;

// Reads a layout; `reportName` is what error texts call the report. Throws ReportError.
std::shared_ptr<const ReportLayout> parseReportLayout(const QByteArray& json, const QString& reportName);

// How many labels of a label sheet stand side by side inside the page margins (0 for a layout
// that is not a label sheet). A sheet with more across than fit is refused when it is laid out.
int labelsAcrossThatFit(const ReportLayout& layout);

// How numbers are read from the rows' texts and written in a layout's patterns ("#0.00").
// The program installs its shared number routines; the defaults read and write plain numbers.
struct ReportNumbers {
    std::function<double(const QString&)> read;
    std::function<QString(double, const QString& pattern)> format;
    std::function<QString(double)> plain;
};

// All pages of one report, laid out from rows read once: later changes to the tables do not
// reach it.
class ReportDocument {
public:
    int pageCount() const;
    QPageLayout pageLayout() const;
    // The texts of a page in drawing order (for checks and the log).
    QStringList pageTexts(int page) const;
    // Paints every page on the device (begun here), the whole document `copies` times.
    void paint(QPagedPaintDevice& device, int copies = 1) const;

    struct Data;
    std::shared_ptr<const Data> d;
};

// Reads the rows the layout names from `data` (only those whose document-number column equals
// `selection` when it is not empty) and lays out the pages. Throws ReportError or DbError.
ReportDocument composeReport(const ReportLayout& layout, Connection& data, const QString& selection,
                             const ReportNumbers& numbers = {});

enum class ReportOutput { Preview, Printer, Pdf };

struct ReportDestination {
    ReportOutput output = ReportOutput::Preview;
    QString title;    // window title, print job and PDF title
    int copies = 1;   // printer only; below 1 prints one
    QString printer;  // printer only: the queue; empty: the default destination
    QString pdfFile;  // PDF only
};

// Sends a laid-out document. A preview is a maximised modeless window of its own (deleted when
// closed) with Print and a PDF export, and is returned; the other outputs return nullptr.
// Throws ReportError when the printer or the file cannot be used.
QWidget* sendReport(const ReportDocument& document, const ReportDestination& to);

}  // namespace platform

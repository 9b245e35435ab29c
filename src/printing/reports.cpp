/*
 * Turns a report name into pages and sends them to their destination. The name is split into
 * checked parts and looked up on disk, then among the layouts under ":/layouts"; the JSON found is
 * parsed, adjusted for label sheets and counter-staged rows, and composed with the rows of the
 * job's connection. PrintReport adds only the destination to what composeReportJob gives, so both
 * share one path up to the finished document.
 */
#include "printing/reports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/reportmodel.h"
#include "printing/settings.h"

namespace printing {

namespace {

const QString kBundled = QStringLiteral(":/layouts");

// Both texts go in through one arg call, so a "%2" inside the report name is printed as it stands
// and not replaced by the reason.
[[noreturn]] void refuse(const QString& name, const QString& why) {
    throw platform::ReportError(QStringLiteral("Report \"%1\": %2").arg(name, why));
}

// The entry of `dir` named `name` without regard to letter case; empty when there is none.
QString entryOf(const QDir& dir, const QString& name) {
    // An exact match wins over the scan, which matters where the file system keeps "Sale.rpt" and
    // "SALE.RPT" as two files.
    if (dir.exists(name)) return name;
    for (const QString& e : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return {};
}

// The parts of a name that must stay inside its folder.
QStringList safeParts(const QString& name) {
    const QString n = name.trimmed();
    if (n.isEmpty()) refuse(name, QStringLiteral("no report file is named"));
    QString slashed = n;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "C:SALE.RPT" has no slash after the colon, yet it names a place on a drive, so a letter and
    // colon are refused by themselves.
    const bool drive = slashed.size() >= 2 && slashed[1] == QLatin1Char(':') && slashed[0].isLetter();
    if (slashed.startsWith(QLatin1Char('/')) || drive || QDir::isAbsolutePath(slashed))
        refuse(name, QStringLiteral("a report is named inside the program folder, not by an absolute path"));
    QStringList parts;
    for (const QString& p : slashed.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) refuse(name, QStringLiteral("a report name may not leave the program folder (\"..\")"));
        // ".\Bills\SALE.RPT" gives the parts "Bills" and "SALE.RPT"; a name such as "./" leaves no
        // part and is refused below.
        if (p != QLatin1String(".")) parts << p;
    }
    if (parts.isEmpty()) refuse(name, QStringLiteral("no report file is named"));
    return parts;
}

// An installation's own layout: a text file of ours begins with "{".
bool isOurLayout(const QByteArray& bytes) {
    // The first byte that is not blank decides, so an empty or all-blank file is not ours.
    for (char c : bytes) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        return c == '{';
    }
    return false;
}

}  // namespace

QStringList bundledReports() {
    QStringList out;
    // Cutting the five characters of ".json" turns "SALE.RPT.json" back into the report name
    // "SALE.RPT".
    for (const QString& e : QDir(kBundled).entryList(QDir::Files))
        if (e.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) out << e.chopped(5);
    return out;
}

ResolvedLayout resolveReportLayout(const QString& programFolder, const QString& reportName, ReportPlace place) {
    const QStringList parts = safeParts(reportName);
    QDir dir(programFolder);
    // Once false, this only skips the installation's file: a missing "Report" folder or sub-folder
    // leads to the bundled layouts, not to an error.
    bool found = true;
    if (place == ReportPlace::ReportFolder) {
        const QString report = entryOf(dir, QStringLiteral("Report"));
        found = !report.isEmpty() && dir.cd(report);
    }
    QString file;
    // Each part is matched without regard to case; those before the last are entered as folders,
    // and the last gives the file path.
    for (qsizetype i = 0; found && i < parts.size(); ++i) {
        const QString e = entryOf(dir, parts[i]);
        if (e.isEmpty()) found = false;
        else if (i + 1 < parts.size()) found = dir.cd(e);
        else file = dir.filePath(e);
    }
    bool otherEngine = false;
    if (found && QFileInfo(file).isFile()) {
        QFile f(file);
        // An installation's file that cannot be opened stops the report, so the bundled design
        // never silently takes its place.
        if (!f.open(QIODevice::ReadOnly)) refuse(reportName, QStringLiteral("the layout file cannot be read (%1)").arg(f.errorString()));
        QByteArray bytes = f.readAll();
        // A file of another report engine under the same name is not ours: the bundled layout serves.
        if (isOurLayout(bytes)) return {std::move(bytes), file};
        otherEngine = true;
    }
    // Sub-folders no longer count here: "Bills/SALE.RPT" is served by "SALE.RPT.json".
    const QString bundled = entryOf(QDir(kBundled), parts.last() + QStringLiteral(".json"));
    if (bundled.isEmpty())
        refuse(reportName, otherEngine ? QStringLiteral("the file is not a page layout of this program, and none of that name comes with it")
                                       : QStringLiteral("there is no layout of that name"));
    QFile f(kBundled + QLatin1Char('/') + bundled);
    if (!f.open(QIODevice::ReadOnly)) refuse(reportName, QStringLiteral("the bundled layout cannot be read"));
    return {f.readAll(), f.fileName()};
}

platform::ReportNumbers reportNumbers() {
    platform::ReportNumbers n;
    n.read = [](const QString& s) { return AccLib::ReadNumber(s); };
    n.format = [](double v, const QString& pattern) { return AccLib::FormatNumber(v, pattern); };
    n.plain = [](double v) { return AccLib::PlainNumber(v); };
    return n;
}

platform::ReportDocument composeReportJob(const ReportJob& job) {
    if (!job.data) throw platform::ReportError(QStringLiteral("Report \"%1\": no data connection").arg(job.report));
    const QString folder = job.programFolder.isEmpty() ? AccLib::gProgramFolder : job.programFolder;
    const ResolvedLayout resolved = resolveReportLayout(folder, job.report, job.place);
    auto layout = platform::parseReportLayout(resolved.json, job.report.trimmed());
    // Checked before the count is applied: with room for 3 labels, a job asking for 4 is refused
    // and one asking for 2 goes on. A layout without labels ignores the count.
    if (job.labelsAcross > 0 && layout->labels && job.labelsAcross > platform::labelsAcrossThatFit(*layout)) {
        const int fit = platform::labelsAcrossThatFit(*layout);
        throw platform::ReportError(
            QStringLiteral("Report \"%1\": %2 labels side by side do not fit its page, which has room for %3 labels of %4 mm "
                           "across. Set \"Column in Label\" in the parameters to %3 or less, or name a layout for the wider "
                           "stock.")
                .arg(job.report.trimmed())
                .arg(job.labelsAcross)
                .arg(fit)
                .arg(layout->labels->width));
    }
    if (job.labelsAcross > 0 && layout->labels && layout->labels->across != job.labelsAcross) {
        auto sheet = std::make_shared<platform::ReportLayout>(*layout);
        sheet->labels->across = job.labelsAcross;
        layout = std::move(sheet);
    }
    QString selection = job.selection;
    // With a counter set, header and detail are both keyed by COUNTERID and job.selection is not
    // used. An order the layout already has is kept; SRNO is added only where there is none.
    if (!job.counter.isEmpty()) {
        auto staged = std::make_shared<platform::ReportLayout>(*layout);
        for (platform::Source* s : {&staged->header, &staged->detail}) {
            if (s->table.isEmpty()) continue;
            s->key = QStringLiteral("COUNTERID");
            if (s->order.empty()) s->order.push_back({QStringLiteral("SRNO"), true, false});
        }
        layout = std::move(staged);
        selection = job.counter;
    }
    return platform::composeReport(*layout, *job.data, selection, reportNumbers());
}

QWidget* PrintReport(const ReportJob& job) {
    const QString folder = job.programFolder.isEmpty() ? AccLib::gProgramFolder : job.programFolder;
    const platform::ReportDocument doc = composeReportJob(job);
    platform::ReportDestination to;
    to.output = job.output;
    to.title = job.title;
    to.copies = std::max(1, job.copies);
    to.pdfFile = job.pdfFile;
    // The saved settings are read only when the job names no printer.
    to.printer = job.printer.isEmpty() ? readPrintSettings(folder, AccLib::counterName()).pagePrinter : job.printer;
    return platform::sendReport(doc, to);
}

}  // namespace printing

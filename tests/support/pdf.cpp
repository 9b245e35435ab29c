/*
 * Runs the poppler and zbar command-line programs and turns their standard output into page texts,
 * a page count and barcode strings. Each reader goes through run(), which blocks until its process
 * has ended, so the readers need those programs on the PATH.
 */
#include "support/pdf.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

namespace vt {

namespace {

QByteArray run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A program that does not start, crashes or takes over 60 s throws. The exit code is not
    // looked at, so a page without barcodes, for which zbarimg exits non-zero, just gives no
    // lines.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error((program + QStringLiteral(" did not finish")).toStdString());
    return p.readAllStandardOutput();
}

}  // namespace

bool haveProgram(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

QStringList pdfPages(const QString& pdf) {
    QString text = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    QStringList pages = text.split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed: "A\fB\f" splits into "A", "B" and "", and that
    // last piece is no page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

int pdfPageCount(const QString& pdf) {
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList pdfBarcodes(const QString& pdf, int dpi) {
    QTemporaryDir dir;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                                     QDir(dir.path()).filePath(QStringLiteral("page"))});
    QStringList out;
    // pdftoppm pads its page numbers to equal width, so name order is page order.
    QStringList images = QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString& image : images) {
        const QString found = QString::fromUtf8(
            run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), QDir(dir.path()).filePath(image)}));
        for (const QString& line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) out << line.trimmed();
    }
    return out;
}

}  // namespace vt

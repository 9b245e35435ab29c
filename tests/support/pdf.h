#pragma once
// Reading what a test printed to PDF with poppler-utils and zbar-tools, as a person would look
// at it: the text of each page (pdftotext -layout), the page count (pdfinfo) and the barcodes
// found on the pages (pdftoppm, then zbarimg).
#include <QString>
#include <QStringList>

namespace vt {

// Whether a program is on the PATH.
bool haveProgram(const QString& name);
// Skips (locally) or fails (under CI) when a program the test reads its output with is missing.
#define VT_REQUIRE_PROGRAM(name)                                                                     \
    do {                                                                                             \
        if (!vt::haveProgram(QStringLiteral(name))) {                                                \
            if (qEnvironmentVariableIsSet("CI")) FAIL() << "missing program " name;                  \
            GTEST_SKIP() << "missing program " name;                                                 \
        }                                                                                            \
    } while (0)

// The text of every page, in reading layout; one entry per page.
QStringList pdfPages(const QString& pdf);
int pdfPageCount(const QString& pdf);
// The data of every barcode zbarimg finds on the pages, in the order found, rendered at `dpi`.
QStringList pdfBarcodes(const QString& pdf, int dpi = 300);

}  // namespace vt

/*
 * Text goes out through the one shared gPrintFile: the caller opens it, the layout routines append
 * to it, and PrintDevFile closes it before sending it to the printer.
 */
#include "core/printfile.h"

#include "core/accvalues.h"
#include "core/globals.h"

namespace AccLib {

platform::TextPrintFile gPrintFile;

namespace {
// Condensed print on and off for the dot-matrix printers.
const QChar kCondensed(15);
const QChar kNormal(18);
}  // namespace

void OpenPrintFile() { gPrintFile.open(programFile(QStringLiteral("DEV.txt"))); }

void ClosePrintFile() { gPrintFile.close(); }

void PrintDevFile() {
    gPrintFile.close();
    platform::sendToPrinter(programFile(QStringLiteral("DEV.txt")));
}

QString CenterStr(const QString& text, int width) {
    // Width 10 with 7 characters gives k = 1, so 9 columns are written; a longer text gives k of 0
    // or below and no blanks.
    const qsizetype k = (width - text.size()) / 2;  // toward zero
    const QString side = k > 0 ? QString(k, QLatin1Char(' ')) : QString();
    gPrintFile.write(side + text + side);
    return {};
}

QString SpaceWrite(int& count) {
    if (count < 0) count = 0;
    gPrintFile.write(QString(count, QLatin1Char(' ')));
    return {};
}

QString SpaceWrite(const int& count) {
    // The non-const copy selects the other overload and keeps its reset of a negative count away
    // from the caller.
    int n = count;
    return SpaceWrite(n);
}

int CountedPageBreak(int& lineCount) {
    // A count of 64 still passes; 65 breaks the page.
    if (lineCount <= 64) return lineCount;
    gPrintFile.writeLine(kCondensed + PadLeft(QStringLiteral("End Page... "), 78) + kNormal);
    gPrintFile.writeBlankLines(5);
    gPrintFile.writeLine(kCondensed + PadLeft(QStringLiteral("Continue Page... "), 78) + kNormal);
    lineCount = 0;
    return 0;
}

}  // namespace AccLib

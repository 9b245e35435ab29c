#pragma once
// The print file "DEV.txt" in the program folder that text bills, labels and reports write,
// and the layout routines they share while writing it.
#include <QString>

#include "platform/printer.h"

namespace AccLib {

// The open "DEV.txt" (Windows-1252, CR LF). The writer opens and closes it; the layout
// routines below only write.
extern platform::TextPrintFile gPrintFile;

// Creates or empties "DEV.txt" in the program folder and opens it as gPrintFile.
void OpenPrintFile();
// Closes gPrintFile, and sends "DEV.txt" to the printer through the print command.
void ClosePrintFile();
void PrintDevFile();

// Writes the text centred in the width: the same number of blanks on both sides, so an odd
// remainder leaves the run one column short; a text as long as the width or longer is written
// alone. Returns empty text, so that the writer ends the line with the result.
QString CenterStr(const QString& text, int width);

// Writes count blanks; a negative count is set to 0 (the caller's variable too). Returns empty.
QString SpaceWrite(int& count);
QString SpaceWrite(const int& count);

// Past line 64 ends the page: the "End Page... " notice, five empty lines and the
// "Continue Page... " notice, each in condensed print; the count becomes 0. Returns the count.
int CountedPageBreak(int& lineCount);

}  // namespace AccLib

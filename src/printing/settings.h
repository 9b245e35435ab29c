#pragma once
// The printers of this counter: each counter keeps its own, in "Printing.ini" in the program
// folder (a group per counter name, so a folder shared by several counters serves them all),
// not in the company's parameters.
#include <QString>
#include <QStringList>

namespace printing {

struct PrintSettings {
    QString textQueue;         // CUPS queue of the text bills; empty: the CUPS default queue
    QString pagePrinter;       // page printer of drawn bills and reports; empty: the CUPS default
    QStringList usbCommand;    // "Print with USB": program and arguments ({file} for the file);
                               // empty: the print command
    QString jurisdictionCity;  // the tax invoice's jurisdiction line; empty: the company's state
    QString labelQueue;        // CUPS queue of the label printer; empty: the text queue
    QStringList labelDesignCommand;  // prints the label-design document ({file}: its path); no default
};

// The settings of `computer` in the folder's "Printing.ini" (all empty when there is none).
PrintSettings readPrintSettings(const QString& programFolder, const QString& computer);
void writePrintSettings(const QString& programFolder, const QString& computer, const PrintSettings& s);

// The print command of the text bills for these settings: "lp -o raw [-d queue] {file}".
QStringList textPrintCommand(const PrintSettings& s);
// The print command of the label jobs: "lp -o raw [-d label queue or text queue] {file}".
QStringList labelPrintCommand(const PrintSettings& s);
// The command of "Print with USB": the configured one, else the text print command.
QStringList usbPrintCommand(const PrintSettings& s);

// A text print file ("DEV.txt") to this counter's text printer through its print command, as
// `copies` jobs (raw queues do not repeat a job by a copy count); the file is one argument and no
// shell is involved. Throws std::runtime_error with the command's own message when it fails.
void PrintTextFile(const QString& path, int copies = 1);
// "Print with USB": this counter's command for the file, started without waiting.
void PrintTextWithUsb(const QString& path);
// This counter's settings (the program folder's file, the group of AccLib::counterName()).
PrintSettings counterPrintSettings();

// The CUPS destinations this computer can print to (lpstat -e), and the default one (lpstat -d);
// empty when CUPS does not answer.
QStringList cupsQueues();
QString cupsDefaultQueue();

}  // namespace printing

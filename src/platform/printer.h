#pragma once
// Text documents for the dot-matrix printers: a print file written in Windows-1252 with CR LF
// line ends (the control characters that switch condensed print pass through as bytes), and
// the hand-over of a finished file to the printer through a configurable print command.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// Windows-1252 bytes of a text; a character the code page lacks becomes '?'.
QByteArray toWindows1252(const QString& text);
// The text of Windows-1252 bytes; an undefined byte becomes U+FFFD.
QString fromWindows1252(const QByteArray& bytes);

// A text file open for writing. Every failure throws std::runtime_error.
class TextPrintFile {
public:
    // Creates or empties the file.
    void open(const QString& path);
    bool isOpen() const;
    const QString& path() const { return path_; }
    // Text without a line end.
    void write(const QString& text);
    // Text and CR LF.
    void writeLine(const QString& text = QString());
    void writeBlankLines(int count);
    // Flushes and closes; nothing happens when the file is not open.
    void close();
private:
    void put(const QByteArray& bytes);
    std::unique_ptr<QFile> file_;
    QString path_;
};

// The print command: the program and its arguments; "{file}" in an argument stands for the
// file to print, and without one the file is appended as the last argument. The default is
// "lp -o raw {file}". The command runs directly, never through a shell.
void setPrintCommand(const QStringList& programAndArguments);
QStringList printCommand();

// Runs the print command for a file and waits for it; throws std::runtime_error when the
// command cannot start, does not finish in time or reports a failure.
void sendToPrinter(const QString& path);
// The same with a command of the caller's (a counter's own print command).
void sendToPrinter(const QStringList& programAndArguments, const QString& path);
// Starts the command for the file without waiting for it (the "Print with USB" road); throws
// std::runtime_error when it cannot start.
void startPrintCommand(const QStringList& programAndArguments, const QString& path);

}  // namespace platform

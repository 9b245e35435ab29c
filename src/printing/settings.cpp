/*
 * Keeps one group of printer settings per computer in an ini file and turns them into argument
 * lists for printing. Reading and writing share the same file name, group rule and key names, so
 * these must change together. The print functions load this counter's settings afresh, build a
 * command from them and hand it to the platform layer. The queue queries run lpstat instead and
 * don't touch the settings.
 */
#include "printing/settings.h"

#include <QDir>
#include <QProcess>
#include <QSettings>

#include "core/counter.h"
#include "core/globals.h"
#include "platform/printer.h"

namespace printing {

namespace {
const QString kFile = QStringLiteral("Printing.ini");

QString group(const QString& computer) {
    // QSettings groups cannot hold '/' or '\'; computer names never do, but be safe.
    QString g = computer.isEmpty() ? QStringLiteral("default") : computer;
    g.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return g;
}

// A command as the file keeps it: no command is an empty value (QSettings would write an empty
// list as "@Invalid()"), and an empty value reads back as no command.
QVariant iniCommandValue(const QStringList& command) { return command.isEmpty() ? QVariant(QString()) : QVariant(command); }
// A stored empty value converts to a list holding one empty string, not to an empty list. Without
// the clearing, usbPrintCommand would take it for a configured command and not fall back.
QStringList iniCommandList(const QVariant& v) {
    QStringList out = v.toStringList();
    if (out.size() == 1 && out.front().isEmpty()) out.clear();
    return out;
}

// Blocks the caller for up to five seconds. A program that cannot start, times out, crashes or
// exits non-zero gives an empty string, so callers cannot tell failure from no output.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}
}  // namespace

PrintSettings readPrintSettings(const QString& folder, const QString& computer) {
    QSettings ini(QDir(folder).filePath(kFile), QSettings::IniFormat);
    ini.beginGroup(group(computer));
    PrintSettings s;
    s.textQueue = ini.value(QStringLiteral("TextQueue")).toString();
    s.pagePrinter = ini.value(QStringLiteral("PagePrinter")).toString();
    s.usbCommand = iniCommandList(ini.value(QStringLiteral("UsbCommand")));
    s.jurisdictionCity = ini.value(QStringLiteral("JurisdictionCity")).toString();
    s.labelQueue = ini.value(QStringLiteral("LabelQueue")).toString();
    s.labelDesignCommand = iniCommandList(ini.value(QStringLiteral("LabelDesignCommand")));
    return s;
}

void writePrintSettings(const QString& folder, const QString& computer, const PrintSettings& s) {
    QSettings ini(QDir(folder).filePath(kFile), QSettings::IniFormat);
    ini.beginGroup(group(computer));
    ini.setValue(QStringLiteral("TextQueue"), s.textQueue);
    ini.setValue(QStringLiteral("PagePrinter"), s.pagePrinter);
    ini.setValue(QStringLiteral("UsbCommand"), iniCommandValue(s.usbCommand));
    ini.setValue(QStringLiteral("JurisdictionCity"), s.jurisdictionCity);
    ini.setValue(QStringLiteral("LabelQueue"), s.labelQueue);
    ini.setValue(QStringLiteral("LabelDesignCommand"), iniCommandValue(s.labelDesignCommand));
    ini.endGroup();
    // Writes the changes out now and merges in what other processes have stored in the file
    // meanwhile.
    ini.sync();
}

QStringList textPrintCommand(const PrintSettings& s) {
    QStringList c{QStringLiteral("lp"), QStringLiteral("-o"), QStringLiteral("raw")};
    if (!s.textQueue.isEmpty()) c << QStringLiteral("-d") << s.textQueue;
    c << QStringLiteral("{file}");
    return c;
}

QStringList labelPrintCommand(const PrintSettings& s) {
    // Works on a copy, so the label queue replaces the text queue for this command only. With no
    // label queue, a text queue "Bills" still yields "-d Bills".
    PrintSettings t = s;
    if (!s.labelQueue.isEmpty()) t.textQueue = s.labelQueue;
    return textPrintCommand(t);
}

QStringList usbPrintCommand(const PrintSettings& s) { return s.usbCommand.isEmpty() ? textPrintCommand(s) : s.usbCommand; }

PrintSettings counterPrintSettings() { return readPrintSettings(AccLib::gProgramFolder, AccLib::counterName()); }

void PrintTextFile(const QString& path, int copies) {
    const QStringList command = textPrintCommand(counterPrintSettings());
    // A count of zero or less still prints once; 3 sends three separate jobs, all with the command
    // built above.
    for (int i = 0; i < std::max(1, copies); ++i) platform::sendToPrinter(command, path);
}

void PrintTextWithUsb(const QString& path) { platform::startPrintCommand(usbPrintCommand(counterPrintSettings()), path); }

QStringList cupsQueues() {
    QStringList out;
    // The output's final newline leaves an empty last piece, and empty output splits into one
    // empty piece; the check below drops both.
    for (const QString& line : run(QStringLiteral("lpstat"), {QStringLiteral("-e")}).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) out << line.trimmed();
    return out;
}

QString cupsDefaultQueue() {
    // "system default destination: NAME"
    const QString text = run(QStringLiteral("lpstat"), {QStringLiteral("-d")}).trimmed();
    // Without a colon the position is -1 and the result is empty, which covers a failed run too.
    const int colon = int(text.lastIndexOf(QLatin1Char(':')));
    return colon < 0 ? QString() : text.mid(colon + 1).trimmed();
}

}  // namespace printing

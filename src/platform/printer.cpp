/*
 * Writes print files in Windows-1252 and hands them to an external print command. TextPrintFile
 * encodes text on its way to the file and reports failures by throwing; close() it before sending,
 * so that buffered bytes are on disk when the command reads the path. The command is one
 * program-wide list, used when a caller gives none of its own.
 */
#include "platform/printer.h"

#include <QProcess>
#include <stdexcept>

namespace platform {

namespace {

// The characters of bytes 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Codes below 0x80 and from 0xA0 to 0xFF are the same in both sets; the rest are searched for in
// kHigh. 0x2122 stands at index 25 and becomes byte 0x99; a character not found becomes '?'.
char encode(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

QStringList& command() {
    static QStringList c = {QStringLiteral("lp"), QStringLiteral("-o"), QStringLiteral("raw"), QStringLiteral("{file}")};
    return c;
}

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

}  // namespace

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;  // one '?' per character
        out += encode(c.unicode());
    }
    return out;
}

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // An undefined byte becomes U+FFFD, which toWindows1252 would write back as '?', not as
        // the byte it was.
        if (u >= 0x80 && u < 0xA0) out += QChar(kHigh[u - 0x80] ? kHigh[u - 0x80] : char16_t(0xFFFD));
        else out += QChar(char16_t(u));
    }
    return out;
}

void TextPrintFile::open(const QString& path) {
    // The former file is finished first, and its failure to flush throws before the new one is
    // touched. If the new file cannot be opened, the object stays closed.
    close();
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("Cannot write %1: %2").arg(path, f->errorString()));
    file_ = std::move(f);
    path_ = path;
}

bool TextPrintFile::isOpen() const { return file_ && file_->isOpen(); }

void TextPrintFile::put(const QByteArray& bytes) {
    if (!isOpen()) fail(QStringLiteral("The print file is not open"));
    if (file_->write(bytes) != bytes.size())
        fail(QStringLiteral("Cannot write %1: %2").arg(path_, file_->errorString()));
}

void TextPrintFile::write(const QString& text) { put(toWindows1252(text)); }

void TextPrintFile::writeLine(const QString& text) { put(toWindows1252(text) + "\r\n"); }

void TextPrintFile::writeBlankLines(int count) {
    for (int i = 0; i < count; ++i) writeLine();
}

void TextPrintFile::close() {
    if (!file_) return;
    // Writes are buffered, so a full disk may show up only at this flush. The result and error
    // text are taken while the file object exists, and it is released before the throw, so a
    // second close() does nothing.
    const bool flushed = file_->flush();
    const QString error = file_->errorString();
    file_->close();
    file_.reset();
    if (!flushed) fail(QStringLiteral("Cannot write %1: %2").arg(path_, error));
}

void setPrintCommand(const QStringList& programAndArguments) {
    if (programAndArguments.isEmpty() || programAndArguments.front().isEmpty())
        fail(QStringLiteral("The print command names no program"));
    command() = programAndArguments;
}

QStringList printCommand() { return command(); }

namespace {
// The path replaces {file} wherever it occurs, or goes last if it occurs nowhere: lp -o raw {file}
// with a.prn gives -o raw a.prn. Arguments stay a list, so a path with spaces remains one
// argument.
QStringList argumentsFor(const QStringList& c, const QString& path) {
    if (c.isEmpty() || c.front().isEmpty()) fail(QStringLiteral("The print command names no program"));
    QStringList args = c.mid(1);
    bool placed = false;
    for (QString& a : args)
        if (a.contains(QLatin1String("{file}"))) {
            a.replace(QLatin1String("{file}"), path);
            placed = true;
        }
    if (!placed) args << path;
    return args;
}
}  // namespace

void sendToPrinter(const QString& path) { sendToPrinter(command(), path); }

// Returns once the program has started; a failure while printing goes unreported here.
void startPrintCommand(const QStringList& c, const QString& path) {
    const QStringList args = argumentsFor(c, path);
    if (!QProcess::startDetached(c.front(), args))
        fail(QStringLiteral("Cannot start %1").arg(c.front()));
}

void sendToPrinter(const QStringList& c, const QString& path) {
    const QStringList args = argumentsFor(c, path);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(c.front(), args);
    // Blocks the calling thread, up to 10 seconds for the start and 60 for the printing.
    if (!p.waitForStarted(10000)) fail(QStringLiteral("Cannot start %1: %2").arg(c.front(), p.errorString()));
    if (!p.waitForFinished(60000)) {
        p.kill();
        // Gives the killed process a moment to end before its QProcess is destroyed.
        p.waitForFinished(1000);
        fail(QStringLiteral("%1 did not finish printing %2").arg(c.front(), path));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(QStringLiteral("%1 could not print %2: %3")
                 .arg(c.front(), path, QString::fromLocal8Bit(p.readAll()).trimmed()));
}

}  // namespace platform

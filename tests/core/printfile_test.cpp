/*
 * Checks the text print writer byte by byte and then runs real print commands on the file it
 * leaves. Each test starts with the program folder moved to its own temporary directory and the
 * print file open. Layout helpers such as CenterStr write straight to gPrintFile, so results are
 * judged from the bytes of DEV.txt, which written() reads after closing the writer. The program
 * folder and print command are shared by the whole process, so the fixture sets both again after
 * each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/globals.h"
#include "core/printfile.h"
#include "platform/printer.h"

using namespace AccLib;

namespace {

class PrintFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must change before OpenPrintFile, or DEV.txt would not be where written()
        // looks for it.
        savedFolder = gProgramFolder;
        gProgramFolder = dir.path();
        OpenPrintFile();
    }
    void TearDown() override {
        gPrintFile.close();
        gProgramFolder = savedFolder;
        platform::setPrintCommand({"lp", "-o", "raw", "{file}"});
    }
    // The bytes of DEV.txt once the writer has closed it.
    QByteArray written() {
        ClosePrintFile();
        QFile f(programFile(QStringLiteral("DEV.txt")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    static QByteArray blanks(int n) { return QByteArray(n, ' '); }
    QTemporaryDir dir;
    QString savedFolder;
};

// Each side gets half the spare width, rounded down: 41 - 10 = 31 gives 15 and 15, so the line is
// 40 wide. Text wider than the field is written whole, without blanks.
TEST_F(PrintFile, CenterStrWritesEqualBlanksOnBothSides) {
    const QString ten = QStringLiteral("ABCDEFGHIJ");
    const struct { QString text; int width; QByteArray want; } cases[] = {
        {ten, 40, blanks(15) + "ABCDEFGHIJ" + blanks(15)},
        {ten, 41, blanks(15) + "ABCDEFGHIJ" + blanks(15)},
        {ten, 11, "ABCDEFGHIJ"},
        {ten, 5, "ABCDEFGHIJ"},
        {QString(), 10, blanks(10)},
        {QStringLiteral("Sales"), 80, blanks(37) + "Sales" + blanks(37)},
    };
    QByteArray want;
    for (const auto& c : cases) {
        EXPECT_EQ(CenterStr(c.text, c.width), QString());
        gPrintFile.writeLine(CenterStr(QString(), 0));  // the writer ends the line with the result
        want += c.want + "\r\n";
    }
    EXPECT_EQ(written(), want);
}

// A variable is passed by reference, and a negative count is set to 0 in the caller.
TEST_F(PrintFile, SpaceWriteNeverWritesANegativeRun) {
    int count = -3;
    EXPECT_EQ(SpaceWrite(count), QString());
    EXPECT_EQ(count, 0);
    int none = 0;
    SpaceWrite(none);
    gPrintFile.write(QStringLiteral("|"));
    SpaceWrite(4);
    gPrintFile.write(QStringLiteral("|"));
    EXPECT_EQ(written(), "|" + blanks(4) + "|");
}

TEST_F(PrintFile, CountedPageBreakEndsThePageAfterLine64) {
    const QByteArray pageBreak = "\x0F" + blanks(66) + "End Page... \x12\r\n" + QByteArray("\r\n").repeated(5) + "\x0F" +
                                 blanks(61) + "Continue Page... \x12\r\n";
    int lines = 64;
    EXPECT_EQ(CountedPageBreak(lines), 64);
    EXPECT_EQ(lines, 64);
    QByteArray want;
    for (int start : {65, 200}) {
        lines = start;
        EXPECT_EQ(CountedPageBreak(lines), 0);
        EXPECT_EQ(lines, 0);
        want += pageBreak;
    }
    EXPECT_EQ(written(), want);
}

TEST_F(PrintFile, WritesWindows1252WithControlCharactersKept) {
    gPrintFile.writeLine(QString(QChar(15)) + QStringLiteral("Caf\u00e9 \u20ac5 \u2013 \u20b9") + QChar(18));
    gPrintFile.write(QStringLiteral("end"));
    // The literal is split because a hex escape takes every hex digit after it: "\x0FCaf" would
    // swallow the C, a and f. The rupee sign has no place in Windows-1252 and becomes '?'.
    EXPECT_EQ(written(), QByteArray("\x0F" "Caf\xE9 \x80" "5 \x96 ?\x12\r\nend"));
}

TEST_F(PrintFile, WritingWithoutAnOpenFileFails) {
    ClosePrintFile();
    EXPECT_THROW(CenterStr(QStringLiteral("x"), 10), std::runtime_error);
    // 70 is past the limit, so a page break has to be written.
    int n = 70;
    EXPECT_THROW(CountedPageBreak(n), std::runtime_error);
}

// The print command gets the file as one argument, with no shell between: blanks and ';' in the
// path stay part of the name.
TEST_F(PrintFile, PrintCommandRunsWithoutAShell) {
    gPrintFile.writeLine(QStringLiteral("Bill"));
    ClosePrintFile();
    const QString odd = QDir(dir.path()).filePath(QStringLiteral("a b;touch pwned.txt"));
    ASSERT_TRUE(QFile::copy(programFile(QStringLiteral("DEV.txt")), odd));
    const QString copy = QDir(dir.path()).filePath(QStringLiteral("printed.txt"));
    platform::setPrintCommand({QStringLiteral("cp"), QStringLiteral("{file}"), copy});
    platform::sendToPrinter(odd);
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Bill\r\n"));
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("pwned.txt"))));

    // Without "{file}" the file goes last; a failing command is reported.
    platform::setPrintCommand({QStringLiteral("cp"), QStringLiteral("-n")});
    // cp gets a source but no destination here, so it exits with an error.
    EXPECT_THROW(platform::sendToPrinter(odd), std::runtime_error);
    platform::setPrintCommand({QStringLiteral("/nonexistent/printer")});
    EXPECT_THROW(platform::sendToPrinter(odd), std::runtime_error);
    EXPECT_THROW(platform::setPrintCommand({}), std::runtime_error);
}

TEST_F(PrintFile, PrintDevFileSendsDevTxt) {
    gPrintFile.writeLine(QStringLiteral("Total"));
    const QString copy = QDir(dir.path()).filePath(QStringLiteral("out.txt"));
    platform::setPrintCommand({QStringLiteral("cp"), QStringLiteral("{file}"), copy});
    // The print file is still open at this call, yet the copy must hold the whole line.
    PrintDevFile();
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Total\r\n"));
}

}  // namespace

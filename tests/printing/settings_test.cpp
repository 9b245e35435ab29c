/*
 * Writes print settings for several computers into a temporary folder, reads them back and checks
 * the commands built from them. Values go through writePrintSettings into Printing.ini and return
 * through readPrintSettings, after which textPrintCommand and usbPrintCommand turn them into
 * argument lists. Each test has its own folder, so nothing carries over from one to the other.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "printing/settings.h"

namespace {

// Each computer keeps its own printers; the text command names the queue only when one is set.
TEST(PrintSettings, PerComputerAndTheCommands) {
    QTemporaryDir dir;
    printing::PrintSettings a;
    a.textQueue = QStringLiteral("counter1");
    a.jurisdictionCity = QStringLiteral("Kochi");
    printing::writePrintSettings(dir.path(), QStringLiteral("PC1"), a);
    printing::PrintSettings b;
    b.usbCommand = QStringList{QStringLiteral("cat"), QStringLiteral("{file}")};
    printing::writePrintSettings(dir.path(), QStringLiteral("PC2"), b);

    const auto r1 = printing::readPrintSettings(dir.path(), QStringLiteral("PC1"));
    EXPECT_EQ(r1.textQueue, QStringLiteral("counter1"));
    EXPECT_EQ(r1.jurisdictionCity, QStringLiteral("Kochi"));
    EXPECT_TRUE(r1.usbCommand.isEmpty());
    EXPECT_EQ(printing::textPrintCommand(r1), (QStringList{"lp", "-o", "raw", "-d", "counter1", "{file}"}));
    // PC1 has no USB command, so its text command stands in, queue name included.
    EXPECT_EQ(printing::usbPrintCommand(r1), printing::textPrintCommand(r1));
    const auto r2 = printing::readPrintSettings(dir.path(), QStringLiteral("PC2"));
    EXPECT_EQ(printing::textPrintCommand(r2), (QStringList{"lp", "-o", "raw", "{file}"}));
    EXPECT_EQ(printing::usbPrintCommand(r2), (QStringList{"cat", "{file}"}));
    // PC3 was never written, so reading it must give an empty queue and not PC1's counter1.
    EXPECT_TRUE(printing::readPrintSettings(dir.path(), QStringLiteral("PC3")).textQueue.isEmpty());
}

// No command is written as an empty value, as the shop's page says, and reads back as none; a
// command of one word stays that one word.
TEST(PrintSettings, CommandsLeftEmptyAreEmptyInTheFile) {
    QTemporaryDir dir;
    printing::writePrintSettings(dir.path(), QStringLiteral("PC1"), {});
    printing::PrintSettings one;
    one.labelDesignCommand = QStringList{QStringLiteral("designer")};
    printing::writePrintSettings(dir.path(), QStringLiteral("PC2"), one);

    QFile f(dir.filePath(QStringLiteral("Printing.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString ini = QString::fromUtf8(f.readAll());
    // QSettings stores an invalid variant as @Invalid(), which must not appear in place of an
    // empty value.
    EXPECT_FALSE(ini.contains(QStringLiteral("@Invalid"))) << ini.toStdString();
    // The line breaks on both sides make this match a whole line, so any text after the equals
    // sign fails it.
    EXPECT_TRUE(ini.contains(QStringLiteral("\nUsbCommand=\n"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("\nLabelDesignCommand=\n"))) << ini.toStdString();

    const auto r1 = printing::readPrintSettings(dir.path(), QStringLiteral("PC1"));
    EXPECT_TRUE(r1.usbCommand.isEmpty());
    EXPECT_TRUE(r1.labelDesignCommand.isEmpty());
    EXPECT_EQ(printing::usbPrintCommand(r1), printing::textPrintCommand(r1));
    EXPECT_EQ(printing::readPrintSettings(dir.path(), QStringLiteral("PC2")).labelDesignCommand, QStringList{"designer"});
}

}  // namespace

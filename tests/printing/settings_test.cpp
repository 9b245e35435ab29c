#include <gtest/gtest.h>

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
    EXPECT_EQ(printing::usbPrintCommand(r1), printing::textPrintCommand(r1));
    const auto r2 = printing::readPrintSettings(dir.path(), QStringLiteral("PC2"));
    EXPECT_EQ(printing::textPrintCommand(r2), (QStringList{"lp", "-o", "raw", "{file}"}));
    EXPECT_EQ(printing::usbPrintCommand(r2), (QStringList{"cat", "{file}"}));
    EXPECT_TRUE(printing::readPrintSettings(dir.path(), QStringLiteral("PC3")).textQueue.isEmpty());
}

}  // namespace

/*
 * Builds the state the text print tests start from and takes it down again. SetUp adds the print
 * forms, a seeded company, a named counter with stored print settings and three bills to the base
 * company fixture. Tests change the stored settings through setSettings, which reads them back,
 * edits them and writes them whole, so fields the change leaves alone survive.
 */
#include "textprint_support.h"

#include "admin/register.h"
#include "core/globals.h"
#include "schema/builder.h"
#include "support/cups.h"
#include "support/textbills.h"

using platform::Row;

void TextPrint::SetUp() {
    vt::CompanyTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that call, so it is checked
    // here before anything uses the company.
    if (HasFatalFailure() || IsSkipped()) return;
    vt::ensureApp();
    schema::installColumnCatalog();
    admin::registerPrintForms();
    vt::seedBillCompany();
    // Settings are stored under the computer name, so the name has to be set before the write
    // below.
    AccLib::gComputerName = QStringLiteral("COUNTER1");
    printing::PrintSettings s;
    s.textQueue = vt::cupsQueue();
    s.pagePrinter = vt::cupsQueue();
    printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, s);
    vt::addBill("S0000001", 120, {{"Shirt", 1, 100, 100, "I1", "B1"}, {"Soap", 1, 20, 20, "I2", "B2"}});
    vt::addBill("S0000002", 55.5, {{"Soap", 1, 55.5, 55.5, "I2", "B2"}}, Row{}, QDate::currentDate());
    vt::addBill("S0000003", 77, {{"Shirt", 1, 77, 77, "I1", "B1"}, {"Bag", 2, 1, 2}}, Row{}, QDate::currentDate());
}

void TextPrint::TearDown() {
    vt::deleteWindows();
    vt::CompanyTest::TearDown();
}

printing::StagingConnections TextPrint::conns() { return {AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}; }

printing::BillConnections TextPrint::db() { return {AccLib::gConn, AccLib::gMasterConn}; }

QString TextPrint::dev() { return AccLib::programFile(QStringLiteral("DEV.txt")); }

void TextPrint::setSettings(const std::function<void(printing::PrintSettings&)>& change) {
    auto s = printing::readPrintSettings(AccLib::gProgramFolder, AccLib::gComputerName);
    change(s);
    printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, s);
}

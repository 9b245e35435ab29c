// The text print road, the viewer and the bill print dispatch, printing through the real print
// command to the CUPS test scheduler's queue and mailing through a loopback SMTP peer; the
// counter's printer settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include "admin/frmPrinters.h"
#include "admin/menuforms.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/credentials.h"
#include "platform/smtp.h"
#include "platform/widgets.h"
#include "printing/bills/dispatch.h"
#include "printing/bills/multibill.h"
#include "printing/bills/textbills.h"
#include "sales/frmMultiBillPrinting.h"
#include <QComboBox>
#include "admin/frmRpt.h"
#include "admin/register.h"
#include "printing/settings.h"
#include "schema/builder.h"
#include "support/cups.h"
#include "support/fixture.h"
#include "support/pdf.h"
#include "support/smtppeer.h"
#include "support/textbills.h"
#include "textprint_support.h"

using platform::Row;


namespace {

// Each print is preceded by clearing the device, after the bill is written, so the bytes compared
// belong to the job just sent and not to an earlier one.
TEST_P(TextPrint, TheBytesThatArriveAtTheQueueAreDevTxt) {
    VT_REQUIRE_CUPS();
    AccLib::PrintBillSFormat1(db(), QStringLiteral("S0000001"));
    vt::clearCupsDevice();
    printing::PrintTextFile(dev());
    EXPECT_EQ(vt::waitForCupsJob(), vt::devFile());
    // The viewer's "&Print" and "Print with USB" send the file as its writer left it.
    AccLib::PrintBillSFormat2(db(), QStringLiteral("S0000001"));
    frmRpt& v = frmRpt::ShowFile(dev());
    // Typing over a full selection replaces the whole view with "edited". If the print action took
    // its text from the window, the job would hold that word and differ from the file.
    v.RTB->selectAll();
    v.RTB->insertPlainText(QStringLiteral("edited"));
    vt::clearCupsDevice();
    v.mnuFilePrn->trigger();
    EXPECT_EQ(vt::waitForCupsJob(), vt::devFile());
    // The command is a list, one entry per argument, with {file} standing where the file's path
    // goes. Pointing it at the same test queue lets the USB road be observed like the other one;
    // raw keeps the spooler from filtering the bytes.
    setSettings([](auto& s) { s.usbCommand = {"lp", "-o", "raw", "-d", vt::cupsQueue(), "{file}"}; });
    // DEV.txt is rewritten here without another ShowFile, so the window still holds the old text.
    // The job must match the file as it is at the moment of printing.
    AccLib::PrintBillSFormat7(db(), QStringLiteral("S0000001"));
    vt::clearCupsDevice();
    v.cmdPrintwithusb->trigger();
    EXPECT_EQ(vt::waitForCupsJob(), vt::devFile());
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

TEST_P(TextPrint, AFailingPrintCommandShowsItsMessage) {
    setSettings([](auto& s) { s.textQueue = QStringLiteral("no-such-queue"); });
    AccLib::PrintBillSFormat1(db(), QStringLiteral("S0000001"));
    frmRpt& v = frmRpt::ShowFile(dev());
    // One expected error is queued for each of the two failing prints below, before either is
    // triggered.
    dialogs.expectError();
    dialogs.expectError();
    v.mnuFilePrn->trigger();
    setSettings([](auto& s) { s.usbCommand = {"/nonexistent/usb-print"}; });
    v.cmdPrintwithusb->trigger();
    const QStringList p = dialogs.prompts();
    // This has to be an ASSERT: p[0] and p[1] are indexed below and would be out of range if a
    // message were absent.
    ASSERT_EQ(p.size(), 2) << p.join('|').toStdString();
    EXPECT_TRUE(p[0].startsWith(QStringLiteral("Error :"))) << p[0].toStdString();
    // Either word is accepted, because the wording of the message may come from the print command
    // itself.
    EXPECT_TRUE(p[0].contains(QStringLiteral("no-such-queue")) || p[0].contains(QStringLiteral("lp"))) << p[0].toStdString();
    EXPECT_TRUE(p[1].startsWith(QStringLiteral("Error :"))) << p[1].toStdString();
}

TEST_P(TextPrint, TheViewerLoadsSearchesRefreshesAndSavesRichText) {
    AccLib::PrintBillSFormat1(db(), QStringLiteral("S0000001"));
    frmRpt& v = frmRpt::ShowFile(dev());
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.RTB->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(v.text().contains(QStringLiteral("Bill No.    000001")));
    EXPECT_FALSE(v.text().contains(QChar(0x0F)));  // kept in the file, not drawn
    // A second report replaces the first in the same window.
    AccLib::PrintBillSFormat7(db(), QStringLiteral("S0000002"));
    // Comparing addresses shows that the same form object is reused, so the reference v stays
    // valid for the rest of the test.
    EXPECT_EQ(&frmRpt::ShowFile(dev()), &v);
    EXPECT_TRUE(v.text().contains(QStringLiteral("CASH MEMO (INC TAX)")));
    EXPECT_FALSE(v.text().contains(QStringLiteral("Bill No.    000001")));

    // The answer is queued first because the input box opens and must be answered inside the
    // click.
    dialogs.answerText(QStringLiteral("Soap"));
    v.cmdFind->click();
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("Find String :"));
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("QEL Vantrel"));
    QTextCursor c = v.RTB->textCursor();
    EXPECT_EQ(c.selectedText(), QStringLiteral("Soap"));
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().fontPointSize(), 12);

    v.cmdRefresh->click();
    c = v.RTB->textCursor();
    // Refresh leaves the whole document selected. Only the lengths are compared: selectedText
    // gives paragraph breaks as U+2029 where toPlainText gives newlines, so the strings themselves
    // would differ though their sizes agree.
    EXPECT_EQ(c.selectedText().size(), v.RTB->toPlainText().size());
    QTextCursor probe(v.RTB->document());
    // charFormat describes the character before the cursor. Two past the start of "Soap" it reads
    // the "o", a letter that Find had made bold; at the start itself it would read whatever
    // precedes the word.
    probe.setPosition(v.RTB->toPlainText().indexOf(QStringLiteral("Soap")) + 2);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(probe.charFormat().fontPointSize(), 10);
    EXPECT_EQ(probe.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Lucida Console"));

    // Bold and a colour on a selection, then Save as rich text.
    QTextCursor sel = v.RTB->document()->find(QStringLiteral("CASH MEMO"));
    // find returns a separate cursor, and the buttons work on the editor's own selection, so the
    // match has to be handed to the editor first.
    v.RTB->setTextCursor(sel);
    v.cmdBold->click();
    v.C3->setCurrentIndex(2);
    // The handler is called directly after the index is set. The colour picked is checked further
    // down as the red entry in the RTF colour table.
    v.C3_Click();
    const QString saved = QDir(folder()).filePath(QStringLiteral("saved.rtf"));
    dialogs.answerText(saved);
    v.Save->click();
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Save As"));
    EXPECT_EQ(dialogs.shown().back().filter, QStringLiteral("All Files (*.*)|*.*"));
    EXPECT_EQ(v.windowTitle(), saved);
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();
    EXPECT_TRUE(rtf.contains("\\red255\\green0\\blue0;"));
    EXPECT_TRUE(rtf.contains("\\b "));
    EXPECT_TRUE(rtf.contains("CASH MEMO"));
    // The heading is looked for in two pieces because the bold and coloured run ends after "CASH
    // MEMO". Control words come between the pieces in the file, so the full heading would not be
    // found as one string.
    EXPECT_TRUE(rtf.contains(" (INC TAX)"));
    EXPECT_TRUE(rtf.contains("Lucida Console"));
    // A cancelled save writes nothing and keeps the caption.
    dialogs.answerText(QString());
    v.Save->click();
    EXPECT_EQ(v.windowTitle(), saved);
}

TEST_P(TextPrint, MailSendsDevTxtOnceAndACancelSendsNothing) {
    // The credential path and the plain transport are set outside the fixture, so both are put
    // back after the peer finishes; otherwise later tests in the process would inherit them.
    platform::setCredentialStorePath(QDir(folder()).filePath(QStringLiteral("credentials.json")));
    platform::setSmtpPlainTransportForTests(true);
    vt::SmtpPeer peer;
    // The port is known only once the peer exists, so the mail settings are written after it is
    // constructed.
    master(QStringLiteral("UPDATE PMETER SET Email_Id = ?, Email_outgoingserver = ?, Email_smtp = ?, Email_UserId = ?"),
           {QStringLiteral("shop@example.test"), QStringLiteral("127.0.0.1"), QString::number(peer.port), QStringLiteral("shop")});
    AccLib::PrintBillSFormat1(db(), QStringLiteral("S0000001"));
    frmRpt& v = frmRpt::ShowFile(dev());
    // The first click is cancelled and the second answered. The single RCPT command counted below
    // therefore covers both clicks and shows that the cancelled one reached no recipient.
    dialogs.answer(platform::vbCancel);
    v.cmdMail->click();
    dialogs.answerText(QStringLiteral("owner@example.test"));
    v.cmdMail->click();
    peer.finish();
    platform::setSmtpPlainTransportForTests(false);
    platform::setCredentialStorePath(QString());
    const auto has = [&](const std::string& c) { return std::count(peer.commands.begin(), peer.commands.end(), c); };
    EXPECT_EQ(has("RCPT TO:<owner@example.test>"), 1);
    const QString data = QString::fromStdString(peer.data);
    EXPECT_TRUE(data.contains(QStringLiteral("\r\nSubject: Report\r\n")));
    EXPECT_TRUE(data.contains(QStringLiteral("filename=\"DEV.txt\"")));
    QString b64 = data;
    // Mail bodies carry base64 in short lines, while toBase64 gives one unbroken string. Removing
    // the line ends makes the attachment searchable; the header checks above need them, so they
    // use the untouched copy.
    b64.remove(QStringLiteral("\r\n"));
    EXPECT_TRUE(b64.contains(QString::fromLatin1(vt::devFile().toBase64()))) << "the attachment is DEV.txt";
    // Two input boxes, no other message.
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_P(TextPrint, PrintSaleBillFollowsTheMembersRows) {
    using namespace printing;
    // One request is reused throughout, so every step inherits the fields set before it and
    // changes only what its case needs.
    BillPrintRequest r;
    r.billNo = QStringLiteral("S0000001");
    // A key the member does not print: staged (the member stages every key), nothing else.
    r.format = QStringLiteral("WFormat1");
    // Status and staging are reported separately: this call prints nothing yet stages the bill,
    // while the frmSale1 case below prints nothing and stages nothing.
    BillPrintOutcome o = PrintSaleBill(printing::members::kSale2Screen, conns(), r);
    EXPECT_EQ(o.status, BillPrintStatus::NothingPrinted);
    EXPECT_TRUE(o.staged);
    r.format = QStringLiteral("sformat2");  // compared exactly
    EXPECT_EQ(PrintSaleBill(printing::members::kSale2Screen, conns(), r).status, BillPrintStatus::NothingPrinted);
    // frmSale1 stages only for the report, and not when its save staged the bill.
    r.format = QStringLiteral("SFormat2");
    o = PrintSaleBill(printing::members::kSale1Screen, conns(), r);
    EXPECT_EQ(o.status, BillPrintStatus::NothingPrinted);
    EXPECT_FALSE(o.staged);
    // frmSale1 prints "SFormat1" with the SFormat5 writer, to the viewer.
    r.format = QStringLiteral("SFormat1");
    o = PrintSaleBill(printing::members::kSale1Screen, conns(), r);
    EXPECT_EQ(o.status, BillPrintStatus::Shown);
    // The outcome does not say which writer ran, so the open viewer is looked up by its type and
    // its text is examined.
    EXPECT_TRUE(platform::findForm<frmRpt>()->text().contains(QStringLiteral("CASH MEMO")));
    EXPECT_FALSE(platform::findForm<frmRpt>()->text().contains(QStringLiteral("VatNo.")));
    // "SFormat9" only on frmSale2's screen print.
    r.format = QStringLiteral("SFormat9");
    EXPECT_EQ(PrintSaleBill(printing::members::kSale2Printer, conns(), r).status, BillPrintStatus::NothingPrinted);
    // A blank report name is said by the caller; the bill stays staged.
    r.format = QStringLiteral("RPTFormat");
    // Two spaces rather than an empty name: a name made of blanks has to count as no name.
    r.reportName = QStringLiteral("  ");
    o = PrintSaleBill(printing::members::kSale2Printer, conns(), r);
    EXPECT_EQ(o.status, BillPrintStatus::NoReportName);
    EXPECT_TRUE(o.staged);
    EXPECT_EQ(invalidReportNameMessage(), QStringLiteral("Invalid File Name!!\r Please Define File !! System Parameter"));
    r.reportName = QStringLiteral("SALE.RPT");
    o = PrintSaleBill(printing::members::kSale2Screen, conns(), r);
    EXPECT_EQ(o.status, BillPrintStatus::Shown);
    // Checked with ASSERT because the preview is dereferenced on the next line.
    ASSERT_NE(o.preview, nullptr);
    EXPECT_EQ(o.preview->windowTitle(), QStringLiteral("Sale Invoice"));
    // A missing bill: the writer's error reaches the caller.
    r.format = QStringLiteral("SFormat1");
    r.billNo = QStringLiteral("NOPE");
    // A missing bill is reported by an exception and not by a status, so a caller that only looks
    // at the status does not cover this case.
    EXPECT_THROW(PrintSaleBill(printing::members::kSale2Screen, conns(), r), std::runtime_error);
}

TEST_P(TextPrint, TextToTheCountersPrinterAsManyJobsAsCopies) {
    VT_REQUIRE_CUPS();
    using namespace printing;
    BillPrintRequest r;
    r.billNo = QStringLiteral("S0000002");
    r.format = QStringLiteral("SFormat7");
    r.textCopies = 2;
    // The scheduler's total may already include jobs of earlier tests, so only the difference is
    // meaningful: with 5 before, two copies must give 7. The byte comparison alone would not show
    // how many jobs were sent.
    const int before = vt::completedCupsJobs();
    vt::clearCupsDevice();
    EXPECT_EQ(PrintSaleBill(printing::members::kSale2Printer, conns(), r).status, BillPrintStatus::Printed);
    EXPECT_EQ(vt::waitForCupsJob(), vt::devFile());
    EXPECT_EQ(vt::completedCupsJobs(), before + 2);
}

TEST_P(TextPrint, APageReportArrivesAtTheQueueAsAPdfJob) {
    VT_REQUIRE_CUPS();
    VT_REQUIRE_PROGRAM("pdftotext");
    using namespace printing;
    BillPrintRequest r;
    r.billNo = QStringLiteral("S0000001");
    r.format = QStringLiteral("RPTFormat");
    r.reportName = QStringLiteral("SALE.RPT");
    vt::clearCupsDevice();
    EXPECT_EQ(PrintSaleBill(printing::members::kSale2Printer, conns(), r).status, BillPrintStatus::Printed);
    const QByteArray job = vt::waitForCupsJob();
    // The job must be a PDF before it is saved and read back, since pdftotext can make nothing of
    // other content.
    ASSERT_TRUE(job.startsWith("%PDF")) << job.left(20).toStdString();
    const QString pdf = QDir(folder()).filePath(QStringLiteral("job.pdf"));
    // The text inside a PDF is usually compressed, so the job is written to a file and its text
    // extracted instead of searching the raw bytes.
    vt::writeFile(pdf, job);
    const QString text = vt::pdfPages(pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("S0000001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Shirt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sree Traders"))) << text.toStdString();
}

// TEST_P cases do not run until their suite is instantiated, so this line is what makes the tests
// above execute.
VT_BOTH_ENGINES(TextPrint);

}  // namespace

namespace {

// A suite of its own that inherits the bills and counter settings; being a separate parameterised
// suite, it needs its own instantiation at the end.
class Printers : public TextPrint {};

TEST_P(Printers, TheCountersChoiceIsStoredInItsSettings) {
    EXPECT_EQ(admin::linkedForm(admin::LinkedForm::PrinterSettings), QStringLiteral("frmPrinters"));
    auto* f = platform::showForm<frmPrinters>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cboTextQueue->itemText(0), QStringLiteral("(CUPS default)"));
    // Only this check depends on CUPS. Guarding it alone, instead of skipping the test, keeps the
    // rest running on machines without a scheduler.
    if (vt::cupsAvailable()) { EXPECT_GE(f->cboTextQueue->findData(vt::cupsQueue()), 0); }
    // SetUp stored the test queue, so finding textQueue empty after the save shows that choosing
    // the default entry replaced it.
    f->cboTextQueue->setCurrentIndex(0);
    // The typed line is split into arguments on saving: the quotes keep "usb printer" together and
    // are then dropped, giving four entries, with {file} kept literally for the time of printing.
    f->txtUsbCommand->setText(QStringLiteral("lp -d \"usb printer\" {file}"));
    f->txtJurisdiction->setText(QStringLiteral("Kochi"));
    f->cmdSave->click();
    const auto s = printing::readPrintSettings(AccLib::gProgramFolder, AccLib::gComputerName);
    EXPECT_TRUE(s.textQueue.isEmpty());
    EXPECT_EQ(s.usbCommand, (QStringList{"lp", "-d", "usb printer", "{file}"}));
    EXPECT_EQ(s.jurisdictionCity, QStringLiteral("Kochi"));
    // Another counter keeps its own.
    EXPECT_TRUE(printing::readPrintSettings(AccLib::gProgramFolder, QStringLiteral("COUNTER2")).jurisdictionCity.isEmpty());
    // The tax invoice names the city.
    modTime::PrintBillSFormat6(db(), QStringLiteral("S0000001"));
    EXPECT_TRUE(vt::devLines().join('\n').contains(QStringLiteral("Subject to Kochi Jurisdiction")));
}

VT_BOTH_ENGINES(Printers);

}  // namespace

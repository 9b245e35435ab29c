/*
 * Checks the trial balance twice over: as the text writeTrialReport() leaves in DEV.txt, compared
 * byte for byte in three layouts, and as the form sends that text to screen, file or printer. The
 * base fixture stores groups, heads and ledger rows around one closing date, 10 March 2024, and
 * small padding helpers build the expected lines. A second fixture adds the open form on the same
 * data. The reports share the one DEV.txt, so a test reads it before the next run writes it again.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/frmgrouptrial.h"
#include "accounts/trialbalance.h"
#include "admin/frmRpt.h"
#include "admin/register.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "printing/settings.h"
#include "support/cups.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;

namespace {
// The padding helpers fill up to a width and never cut: text longer than n comes back whole. Cut
// names therefore have to be spelled out cut in the expected lines.
QString sp(int n) { return QString(n, ' '); }
QString L(const QString& t, int n) { return t + sp(std::max(0, int(n - t.size()))); }
QString R(const QString& t, int n) { return sp(std::max(0, int(n - t.size()))) + t; }
QString L(const char* t, int n) { return L(s(t), n); }
QString R(const char* t, int n) { return R(s(t), n); }
// Pads both sides by the same rounded-down half, so an odd remainder leaves the line one short: 12
// characters in 79 give 33 + 12 + 33 = 78.
QString centred(const char* t, int w) { return sp((w - int(strlen(t))) / 2) + s(t) + sp((w - int(strlen(t))) / 2); }
// The last line gets its line end too, so a report whose last line is "\f" ends in "\f\r\n".
QByteArray file(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toLatin1(); }

// Balances as on 10 March: CASH 1000 - 300 = 700 Dr, RAMCHANDRA01 300 + 100 - 1000 = 600 Cr,
// SIT001 250.50 Dr, ORPH 400 Cr. ZERO1 has nothing on either side, and the group of ORPH is not in
// GRP. The rows do not balance on purpose of any test here: 350.50 debit stands against 1300
// credit, so the report totals differ by 949.50.
class TrialBalance : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gCompanyName = s("VANTREL DEMO");
        AccLib::gAdd1Alt = s("MAIN ROAD");
        AccLib::gShortDateFormat = s("dd/MM/yyyy");
        for (const char* g : {"CASH", "SUNDRY DEBTORS", "EMPTY GROUP"}) company("INSERT INTO GRP (GName) VALUES (?)", {s(g)});
        for (auto [no, name, group, dr, cr] :
             {std::tuple{"CASH", "CASH BOOK", "CASH", 1000.0, 0.0},
              std::tuple{"RAMCHANDRA01", "RAMCHANDRA AND SONS GENERAL MERCHANTS LTD", "SUNDRY DEBTORS", 500.0, 200.0},
              std::tuple{"SIT001", "SITA STORES", "SUNDRY DEBTORS", 0.0, 0.0},
              std::tuple{"ZERO1", "ZERO ACCOUNT", "SUNDRY DEBTORS", 0.0, 0.0},
              std::tuple{"ORPH", "ORPHAN ACC", "MISC", 0.0, 400.0}})
            company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES (?, ?, ?, ?, ?)", {s(no), s(name), s(group), dr, cr});
        row("RAMCHANDRA01", "D", 100, 0, QDate(2024, 3, 1));
        row("RAMCHANDRA01", "C", 0, 1000, QDate(2024, 3, 5));
        row("SIT001", "D", 250.5, 0, QDate(2024, 3, 10));  // on the date: counts
        row("SIT001", "D", 99, 0, QDate(2024, 3, 11));     // the day after: does not
        row("CASH", "C", 0, 300, QDate(2024, 3, 2));
        row("CASH", "x", 0, 0, QDate(2024, 3, 2));  // another VMode counts by its amounts
    }
    void row(const char* acNo, const char* mode, double dr, double cr, const QDate& d) {
        company("INSERT INTO LEDTBL (AcNo, VMode, DrAmt, CrAmt, VDate, VType, Sts) VALUES (?, ?, ?, ?, ?, 'Sale', 'S')",
                {s(acNo), s(mode), dr, cr, AccLib::DbDate(d)});
    }
    // Opened without text mode, so the "\r\n" line ends reach the comparison unchanged.
    QByteArray dev() {
        QFile f(AccLib::programFile("DEV.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The date is fixed at 10 March 2024, the day the fixture's rows are laid around. The result
    // is false where the chosen group has no accounts.
    bool run(accounts::TrialReport r, const char* group = "") {
        return accounts::writeTrialReport(AccLib::gConn, r, QDate(2024, 3, 10), s(group), {AccLib::gCompanyName, AccLib::gAdd1Alt});
    }
};

TEST_P(TrialBalance, OneGroupLayout) {
    // Numbers are cut to 9 characters and names to 35, which keeps a space before the next column.
    // ZERO1 is left out. A credit padded to 30 spans the empty debit column of 15. The balance is
    // 600 - 250.50 = 349.50 Cr.
    ASSERT_TRUE(run(accounts::TrialReport::OneGroup, "SUNDRY DEBTORS"));
    const QString rule = " " + QString(78, '=');
    EXPECT_EQ(dev(), file({"", centred("VANTREL DEMO", 79), centred("MAIN ROAD", 79), centred(" Balances As On 10/03/2024", 79),
                           rule, " " + L("A/c No.", 10) + L("A/c Name", 36) + R("Debit", 15) + R("Credit", 15), rule,
                           " " + L("RAMCHANDR", 10) + L("RAMCHANDRA AND SONS GENERAL MERCHAN", 36) + R("600.00", 30),
                           " " + L("SIT001", 10) + L("SITA STORES", 36) + R("250.50", 15), rule,
                           sp(11) + L("Total :", 36) + R("250.50", 15) + R("600.00", 15), rule,
                           sp(11) + L("Balance", 20) + R("349.50", 20) + R("Cr", 3), rule, "", "\f"}));
}

TEST_P(TrialBalance, SummaryLayout) {
    // Openings are 1500 debit and 600 credit, so 900 goes on the credit side and into its total:
    // 600 + 400 + 900 = 1900. MISC is not in GRP and comes after the groups that are; EMPTY GROUP
    // gets no line. This layout prints 0.00 on the empty side, where the account layouts leave it
    // blank.
    ASSERT_TRUE(run(accounts::TrialReport::Summary));
    const QString rule = " " + QString(80, '=');
    EXPECT_EQ(dev(), file({"", centred("VANTREL DEMO", 80), centred("MAIN ROAD", 80), centred("Group Trial Balance", 80), rule,
                           sp(4) + L("Ledger Group", 36) + R("Debit", 15) + R("Credit", 15), rule,
                           sp(4) + L("CASH", 36) + R("700.00", 15) + R("0.00", 15),
                           sp(4) + L("SUNDRY DEBTORS", 36) + R("250.50", 15) + R("600.00", 15),
                           sp(4) + L("MISC", 36) + R("0.00", 15) + R("400.00", 15), "",
                           sp(4) + L("Deff. In Opening Balance", 36) + R("900.00", 30), rule,
                           sp(4) + L("Total :", 36) + R("950.50", 15) + R("1,900.00", 15), rule, "", "\f"}));
}

TEST_P(TrialBalance, GroupTrialLayout) {
    // Openings the other way about put the difference on the debit side.
    company("UPDATE HEAD SET Cr = 2900 WHERE AcNo = 'ORPH'");
    // Openings are now 1500 debit against 200 + 2900 = 3100 credit, so 1600 joins the debit side:
    // 700 + 250.50 + 1600 = 2550.50. The credit side is 600 + 2900 = 3500. Totals here carry no
    // thousands separator, unlike the summary's.
    ASSERT_TRUE(run(accounts::TrialReport::GroupTrial));
    const QString rule = " " + QString(79, '=');
    const QString stars = sp(2) + QString(30, '*');
    EXPECT_EQ(dev(), file({"", centred("VANTREL DEMO", 79), centred("MAIN ROAD", 79),
                           centred("Group Trial Balances As On 10/03/2024", 79), rule,
                           sp(4) + L("A/c Code", 10) + L("A/c Name", 36) + R("Debit", 15) + R("Credit", 15), rule,
                           "", sp(4) + L("CASH", 30), stars, sp(4) + L("CASH", 10) + L("CASH BOOK", 36) + R("700.00", 15),
                           "", sp(4) + L("SUNDRY DEBTORS", 30), stars,
                           sp(4) + L("RAMCHANDR", 10) + L("RAMCHANDRA AND SONS GENERAL MERCHAN", 36) + R("600.00", 30),
                           sp(4) + L("SIT001", 10) + L("SITA STORES", 36) + R("250.50", 15),
                           "", sp(4) + L("MISC", 30), stars, sp(4) + L("ORPH", 10) + L("ORPHAN ACC", 36) + R("2900.00", 30),
                           "", sp(4) + L("Deff. In Opening Balance", 46) + R("1600.00", 15), rule,
                           sp(14) + L("Total :", 36) + R("2550.50", 15) + R("3500.00", 15), rule, "", "\f"}));
}

// The page check past 64 counted lines, in each layout, and the group without accounts.
TEST_P(TrialBalance, PageBreaksAndEmptyGroup) {
    company("INSERT INTO GRP (GName) VALUES ('BIG')");
    // Two-digit numbers keep the accounts in counting order when sorted as text, so the account
    // next to the page break can be named.
    for (int i = 1; i <= 60; ++i)
        company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES (?, ?, 'BIG', 1, 0)",
                {QString("B%1").arg(i, 2, 10, QChar('0')), QString("BIG %1").arg(i)});
    // Seven lines stand between two pages: the end mark, five blank ones and the start mark.
    const QStringList pageEnd{R("End of Page 1", 79), "", "", "", "", "", R("Start of Page 2", 79)};
    struct Case { accounts::TrialReport report; int firstLine; };
    // One group: the 58th account line is line 65. The summary has too few lines for a page;
    // the group trial balance counts its first group headings as 3 lines each.
    ASSERT_TRUE(run(accounts::TrialReport::OneGroup, "BIG"));
    QStringList lines = QString::fromLatin1(dev()).split("\r\n");
    EXPECT_EQ(lines.mid(7 + 58, 7), pageEnd);
    EXPECT_EQ(lines[7 + 58 + 7], " " + L("B59", 10) + L("BIG 59", 36) + R("1.00", 15));
    ASSERT_TRUE(run(accounts::TrialReport::GroupTrial));
    lines = QString::fromLatin1(dev()).split("\r\n");
    // Group BIG first: 3 heading lines and 55 accounts reach 65.
    EXPECT_EQ(lines.mid(7 + 3 + 55, 7), pageEnd);

    // The summary: a line a group; BIG and CASH come first, then 56 more groups reach line 65.
    for (int i = 1; i <= 60; ++i) {
        // The zero-padded names sort after CASH, and each group gets an account of 2.00 because a
        // group without accounts prints no line.
        company("INSERT INTO GRP (GName) VALUES (?)", {QString("GZ%1").arg(i, 2, 10, QChar('0'))});
        company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES (?, 'Z', ?, 2, 0)",
                {QString("Z%1").arg(i), QString("GZ%1").arg(i, 2, 10, QChar('0'))});
    }
    ASSERT_TRUE(run(accounts::TrialReport::Summary));
    lines = QString::fromLatin1(dev()).split("\r\n");
    // 7 heading lines, BIG, CASH and GZ01 to GZ56 make 65 lines, so GZ57 opens page 2. EMPTY GROUP
    // would sort before them and shift this by one if it were printed.
    EXPECT_EQ(lines.mid(7 + 2 + 56, 7), pageEnd);
    EXPECT_EQ(lines[7 + 2 + 56 + 7], sp(4) + L("GZ57", 36) + R("2.00", 15) + R("0.00", 15));

    // False does not mean that no file was written: the seven heading lines are there, and
    // splitting after the last line end adds an empty eighth piece.
    EXPECT_FALSE(run(accounts::TrialReport::OneGroup, "EMPTY GROUP"));
    EXPECT_EQ(QString::fromLatin1(dev()).split("\r\n").size(), 8);  // the heading alone

    // The form: the message of an empty group, titled "Message"; the group mode disables the frame.
    AccLib::gCallerMode = s("TRIALBAL");
    auto* f = showForm<frmgrouptrial>();
    // The mode decides which controls are open: with TRIALBAL the group frame is enabled, with
    // GROUPTRIAL it is not.
    f->takeMode(s("TRIALBAL"));
    EXPECT_TRUE(f->Frame1_0->isEnabled());
    EXPECT_FALSE(f->Check1->isEnabled());
    f->agroup->setCurrentText(s("EMPTY GROUP"));
    f->UPTO->setValue(QDate(2024, 3, 10));
    f->cmdOk_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, s("There is no Entry in that date !!"));
    EXPECT_EQ(dialogs.shown()[0].title, s("Message"));
    f->takeMode(s("GROUPTRIAL"));
    EXPECT_FALSE(f->Frame1_0->isEnabled());
    f->Unload();
}

// The form as the main menu's "Trial Balance" opens it, on one group as on the test date.
class TrialBalanceOutput : public TrialBalance {
protected:
    void SetUp() override {
        TrialBalance::SetUp();
        // Asked again because a return from the base SetUp does not stop this one.
        if (HasFatalFailure() || IsSkipped()) return;
        admin::registerPrintForms();
        AccLib::gCallerMode = s("TRIALBAL");
        f = showForm<frmgrouptrial>();
        ASSERT_NE(f, nullptr);
        f->takeMode(s("TRIALBAL"));
        f->UPTO->setValue(QDate(2024, 3, 10));
    }
    // Clicks the button rather than calling the handler, so the output goes by whichever of
    // screen, file or printer is checked at that moment.
    void runFor(const char* group) {
        f->agroup->setCurrentText(s(group));
        vt::click(f->cmdOk);
    }
    frmgrouptrial* f = nullptr;
};

// One viewer serves the whole test: it first shows SUNDRY DEBTORS, then must take the CASH report
// before it is saved. Text left from the first run would put SITA STORES into the file.
TEST_P(TrialBalanceOutput, ScreenShowsAndFileSavesTheReportJustWritten) {
    EXPECT_TRUE(f->Frame1_1->isEnabled());
    ASSERT_TRUE(f->screen->isChecked());
    runFor("SUNDRY DEBTORS");
    frmRpt* viewer = findForm<frmRpt>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(f->isVisible());  // the form stays open for the next run
    EXPECT_TRUE(viewer->text().contains(s("SITA STORES")));
    EXPECT_TRUE(viewer->text().contains(s(" Balances As On 10/03/2024")));

    // File: a cancelled save dialog saves nothing; a chosen path gets the new report (not what the
    // viewer showed before) as rich text, and becomes the viewer's caption.
    f->file->setChecked(true);
    const QString path = QDir(folder()).filePath(s("trial.rtf"));
    // The answer is queued before the run, since the save dialog comes up inside the click.
    dialogs.answer(vbCancel);
    runFor("CASH");
    EXPECT_FALSE(QFile::exists(path));
    dialogs.answerText(path);
    runFor("CASH");
    // Both save dialogs count, the cancelled one as well, so index 1 is the one answered with the
    // path.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].kind, ShownDialog::SaveFile);
    EXPECT_EQ(dialogs.shown()[1].title, s("Save As"));
    EXPECT_EQ(dialogs.shown()[1].filter, s("All Files (*.*)|*.*"));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("CASH BOOK"));
    // SITA STORES belongs to the group shown before, so its absence proves that the viewer's text
    // was replaced.
    EXPECT_FALSE(rtf.contains("SITA STORES"));
    EXPECT_EQ(viewer->windowTitle(), path);

    // An unwritable path is said, not passed over.
    dialogs.answerText(QDir(folder()).filePath(s("no-such-folder/trial.rtf")));
    dialogs.expectError();
    runFor("CASH");
    EXPECT_TRUE(dialogs.prompts().last().startsWith(s("Error :"))) << dialogs.prompts().last().toStdString();
}

TEST_P(TrialBalanceOutput, FileSavesWithoutShowingTheViewer) {
    f->file->setChecked(true);
    const QString path = QDir(folder()).filePath(s("trial.rtf"));
    dialogs.answerText(path);
    runFor("SUNDRY DEBTORS");
    EXPECT_TRUE(QFile::exists(path));
    frmRpt* viewer = findForm<frmRpt>();
    // The viewer is created for saving but stays hidden; a null result here would mean that the
    // file was written some other way.
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isVisible());
}

TEST_P(TrialBalanceOutput, PrinterSendsDevTxtToTheCountersTextQueue) {
    // Comes before anything is written or printed, as the rest needs a working CUPS queue.
    VT_REQUIRE_CUPS();
    printing::PrintSettings settings;
    settings.textQueue = vt::cupsQueue();
    // The settings are stored under this program folder and computer name before the run, which is
    // how the form learns the queue.
    printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, settings);
    f->printer->setChecked(true);
    // Emptied right before the run, so the bytes awaited below come from this job alone.
    vt::clearCupsDevice();
    runFor("SUNDRY DEBTORS");
    const QByteArray printed = vt::waitForCupsJob();
    // The queue has to pass the report through unchanged, form feed and line ends included.
    EXPECT_EQ(printed, dev());
    EXPECT_TRUE(printed.contains("SITA STORES"));
    EXPECT_TRUE(printed.endsWith("\f\r\n"));
    const frmRpt* viewer = findForm<frmRpt>();
    EXPECT_TRUE(viewer == nullptr || !viewer->isVisible());
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();

    // A print command that fails is said.
    settings.textQueue = s("no-such-queue");
    printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, settings);
    dialogs.expectError();
    runFor("SUNDRY DEBTORS");
    // No prompt had been shown up to here, so the one counted comes from the failed print.
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(s("Error :"))) << dialogs.prompts()[0].toStdString();
}

}  // namespace

// Each fixture needs its own instantiation; the derived one does not inherit that of its base.
VT_BOTH_ENGINES(TrialBalance);
VT_BOTH_ENGINES(TrialBalanceOutput);

/*
 * Writes a trial balance as on one date into the report file and passes that file to the viewer,
 * the printer or a save. The caller's mode word decides the report: "TRIALBAL" gives one group or
 * the summary of all, "GROUPTRIAL" every group with its accounts. takeMode only adapts the form to
 * that word, while cmdOk_Click reads it from AccLib::gCallerMode itself.
 */
#include "accounts/frmgrouptrial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/trialbalance.h"
#include "admin/frmRpt.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "printing/settings.h"

using namespace platform;

namespace {
namespace msg {
const QString noEntry = QStringLiteral("There is no Entry in that date !!");
const QString noEntryTitle = QStringLiteral("Message");
}  // namespace msg
}  // namespace

frmgrouptrial::frmgrouptrial() : Form(QString::fromLatin1(kName)) {
    UPTO = new DateBox(this);
    UPTO->setFormat(AccLib::gShortDateFormat);
    agroup = new QComboBox(this);
    Frame1_0 = new QGroupBox(this);
    Frame1_1 = new QGroupBox(this);
    // Both check boxes are children of Frame1_0, so their places count from the frame's corner and
    // disabling the frame disables them too. The three output buttons share Frame1_1 as parent,
    // which makes them exclude each other.
    aSummary = new QCheckBox(QStringLiteral("Only Group Summary"), Frame1_0);
    // No report reads it: accounts with a zero balance are always left out.
    Check1 = new QCheckBox(QStringLiteral("Nil Account Balance Skip"), Frame1_0);
    Check1->setEnabled(false);
    screen = new QRadioButton(QStringLiteral(" Screen"), Frame1_1);
    printer = new QRadioButton(QStringLiteral(" Printer"), Frame1_1);
    file = new QRadioButton(QStringLiteral("File"), Frame1_1);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    applyPlaces({
        {new QLabel(QStringLiteral("Select Group"), this), 120, 120, 1200, 300}, {agroup, 1320, 120, 3000, 315},
        {new QLabel(QStringLiteral("AS On Date"), this), 120, 540, 1200, 300}, {UPTO, 1320, 540, 1600, 315},
        {Frame1_0, 120, 960, 2150, 1100}, {aSummary, 60, 200, 2050, 300}, {Check1, 60, 600, 2050, 300},
        {Frame1_1, 2300, 960, 2100, 1100}, {screen, 100, 150, 1800, 280}, {printer, 100, 450, 1800, 280},
        {file, 100, 750, 1800, 280}, {cmdOk, 1200, 2200, 1000, 400}, {cmdCancel, 2400, 2200, 1000, 400},
    });
    setTwipsSize(4635, 3930);
    onClick(cmdOk, [this] { cmdOk_Click(); });
    CloseForm(cmdCancel, this);
}

void frmgrouptrial::Form_Load() {
    move(twips(500), twips(1000));
    UPTO->setValue(QDate::currentDate());
    // One output is chosen from the start, so OK has somewhere to send the report. This and the
    // date are set before the groups are read and hold even if that read fails.
    screen->setChecked(true);
    guarded([this] {
        agroup->clear();
        agroup->addItems(accounts::groupNames(AccLib::gConn));
    });
}

void frmgrouptrial::takeMode(const QString& mode) {
    ensureLoaded();
    // The group trial always lists every group with its accounts, so the summary choice has no
    // meaning for it.
    if (mode == QLatin1String("GROUPTRIAL")) Frame1_0->setEnabled(false);
}

void frmgrouptrial::cmdOk_Click() {
    const accounts::ReportHeading heading{AccLib::gCompanyName, AccLib::gAdd1Alt};
    const QString& mode = AccLib::gCallerMode;
    if (mode == QLatin1String("TRIALBAL")) {
        // The group picked in the box counts for OneGroup alone; the summary gets it passed as
        // well but covers all groups.
        const auto report = aSummary->isChecked() ? accounts::TrialReport::Summary : accounts::TrialReport::OneGroup;
        if (!accounts::writeTrialReport(AccLib::gConn, report, UPTO->Value(), agroup->currentText(), heading))
            MsgBox(msg::noEntry, vbInformation | vbOKOnly, msg::noEntryTitle);
    } else if (mode == QLatin1String("GROUPTRIAL")) {
        // The result needs no check: writeTrialReport returns false only for a single group
        // without accounts.
        accounts::writeTrialReport(AccLib::gConn, accounts::TrialReport::GroupTrial, UPTO->Value(), {}, heading);
    }
    // The report has been written and closed by now, so each of the three outputs reads the
    // finished file.
    const QString dev = AccLib::programFile(QStringLiteral("DEV.txt"));
    if (screen->isChecked()) {
        frmRpt::ShowFile(dev);
    } else if (printer->isChecked()) {
        // The report just written, to this counter's text printer; a failing print command is said.
        printing::PrintTextFile(dev);
    } else if (file->isChecked()) {
        // The report just written, saved as rich text through the viewer, which is not shown.
        frmRpt& viewer = formInstance<frmRpt>();
        viewer.loadFile(dev);
        viewer.Save_Click();
    }
}

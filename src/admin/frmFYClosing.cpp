#include "admin/frmFYClosing.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/mainmenu.h"
#include "admin/yearclosing.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"

using namespace platform;

namespace {
namespace msg {
const QString done = QStringLiteral("Process Done");
const QString begun = QStringLiteral(
    "The new year's company holds documents already: it was not replaced. Close the year only before the new year begins.");
}  // namespace msg
}  // namespace

frmFYClosing::frmFYClosing() : Form(QString::fromLatin1(kName)) {
    setCaption(admin::kClosingCaption);
    setTwipsSize(7200, 2400);
    Label1 = new QLabel(QStringLiteral("Last Year Company Directory"), this);
    Label2 = new QLabel(QStringLiteral("New Year Company Directory"), this);
    txtLastYear = new QLineEdit(this);
    txtNewYear = new QLineEdit(this);
    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    applyPlaces({
        {Label1, 240, 300, 2500, 300},
        {txtLastYear, 2800, 240, 4200, 330},
        {Label2, 240, 780, 2500, 300},
        {txtNewYear, 2800, 720, 4200, 330},
        {cmdOk, 3700, 1380, 1500, 420},
        {cmdCancel, 5400, 1380, 1500, 420},
    });
    onClick(cmdOk, [this] { cmdOk_Click(); });
    CloseForm(cmdCancel, this);
}

void frmFYClosing::Form_Load() {
    txtLastYear->setText(AccLib::gProgramFolder);
    txtNewYear->setText(admin::newYearFolder(AccLib::gProgramFolder, QDate::currentDate()));
}

void frmFYClosing::cmdOk_Click() {
    const admin::Closing closing = admin::closeYear(AccLib::gConn, AccLib::gMasterConn, txtLastYear->text(), txtNewYear->text());
    const Refusals<admin::ClosingOutcome> refusals{
        {admin::ClosingOutcome::NotAllowed, admin::kNoRightText, vbCritical, nullptr},
        {admin::ClosingOutcome::YearBegun, msg::begun, vbExclamation, txtNewYear},
    };
    if (refusals.show(closing.outcome)) return;
    MsgBox(msg::done, vbOKOnly, kAppTitle);
}

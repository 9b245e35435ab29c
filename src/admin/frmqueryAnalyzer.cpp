#include "admin/frmqueryAnalyzer.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "admin/mainmenu.h"
#include "admin/queryrun.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"

using namespace platform;

namespace {
namespace msg {
const QString invalid = QStringLiteral("Invalid Query !!");
const QString executed = QStringLiteral("Query Executed ");
const QString several = QStringLiteral(
    "The company file takes one statement at a time; this text holds more than one. Nothing was run.");
}  // namespace msg
}  // namespace

frmqueryAnalyzer::frmqueryAnalyzer() : Form(QString::fromLatin1(kName)) {
    setCaption(admin::kQueryCaption);
    setTwipsSize(12000, 8400);
    txtQuery = new QPlainTextEdit(this);
    Text1 = new QPlainTextEdit(this);
    Text1->setPlainText(admin::preparedAlterList());
    cmdExecute = new QPushButton(QStringLiteral("Execute"), this);
    Command1 = new QPushButton(QStringLiteral("Update Query"), this);
    Command2 = new QPushButton(QStringLiteral("Clear"), this);
    dg1 = new QTableWidget(this);
    Label1 = new QLabel(this);
    applyPlaces({
        {txtQuery, 120, 120, 8400, 3000},
        {cmdExecute, 8640, 120, 1500, 420},
        {Command1, 8640, 660, 1500, 420},
        {Command2, 8640, 1200, 1500, 420},
        {Text1, 10260, 120, 1620, 3000},
        {Label1, 120, 3240, 8400, 300},
        {dg1, 120, 3600, 11760, 4680},
    });
    // Tab leaves the box, as in the shop's other forms; the prepared list comes last.
    txtQuery->setTabChangesFocus(true);
    setTabOrder(txtQuery, cmdExecute);
    setTabOrder(cmdExecute, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Text1);
    onClick(cmdExecute, [this] { cmdExecute_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
}

void frmqueryAnalyzer::cmdExecute_Click() {
    const admin::QueryOutcome outcome = admin::runQuery(AccLib::gConn.settings(), AccLib::gMasterConn, boxText(txtQuery));
    const Refusals<admin::QueryOutcome> refusals{
        {admin::QueryOutcome::Empty, msg::invalid, 0, txtQuery},
        {admin::QueryOutcome::NotAllowed, admin::kNoRightText, vbCritical, nullptr},
        {admin::QueryOutcome::SeveralCommands, msg::several, vbExclamation, txtQuery},
    };
    if (refusals.show(outcome)) return;
    MsgBox(msg::executed, vbOKOnly, kAppTitle);
}

QString frmqueryAnalyzer::boxText(const QPlainTextEdit* box) {
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void frmqueryAnalyzer::Command1_Click() { txtQuery->setPlainText(Text1->toPlainText()); }

void frmqueryAnalyzer::Command2_Click() { txtQuery->clear(); }

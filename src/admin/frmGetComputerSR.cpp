#include "admin/frmGetComputerSR.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/computerseries.h"
#include "admin/formguard.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/session.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace AccLib;
using namespace platform;
using admin::SeriesCheck;

namespace {
namespace msg {
const QString caption = QStringLiteral("Get Computer Series");
const QString invalidEntry = QStringLiteral("Invalid Entry !!");
const QString invalidSr = QStringLiteral("Invalid SR !!");
const QString deleteAsk = QStringLiteral("Do you want to Delete ?");
}  // namespace msg
}  // namespace

frmGetComputerSR::frmGetComputerSR() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(6400, 5400);
    lblComputer = new QLabel(QStringLiteral("Computer"), this);
    txtComputerName = new QLineEdit(this);
    lblSeries = new QLabel(QStringLiteral("Series"), this);
    txtSr = new QLineEdit(this);
    txtSr->setAlignment(Qt::AlignCenter);
    Command1 = new QPushButton(QStringLiteral("Get Computer"), this);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    lv1 = new ListView(this);
    lv1->setColumns({QStringLiteral("Computer"), QStringLiteral("Series")});
    applyPlaces({
        {lblComputer, 120, 160, 1000, 300},
        {txtComputerName, 1140, 120, 3000, 330},
        {Command1, 4260, 100, 1900, 380},
        {lblSeries, 120, 600, 1000, 300},
        {txtSr, 1140, 560, 600, 330},
        {cmdAdd, 2400, 540, 1300, 380},
        {cmdDelete, 3800, 540, 1300, 380},
        {lv1, 120, 1040, 6040, 3900},
    });
    // The row of one computer; the series is one character, whatever its column holds.
    fields_ = FieldMap(QStringLiteral("COMPUTERSR"), {
        {txtComputerName, QStringLiteral("ComputerName")},
        {txtSr, QStringLiteral("SR"), FieldKind::Upper, {}, 1},
    });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onChange(txtSr, [this] { txtSr_Change(); });
}

void frmGetComputerSR::Form_Load() {
    refused_ = admin::refuseUnlessAllowed(this);
    if (refused_) return;
    guarded([this] { RefreshList(); });
}

void frmGetComputerSR::RefreshList() {
    lv1->clear();
    gConn.ensureOpen();
    for (const admin::ComputerSeries& r : admin::computerSeriesList(gConn)) lv1->addItem(r.computerName, {r.series});
}

void frmGetComputerSR::Command1_Click() {
    // The name the forms look this counter's series up by (the --counter name when given).
    GetUserAndComputer();
    txtComputerName->setText(counterName());
}

void frmGetComputerSR::txtSr_Change() {
    const QString up = txtSr->text().toUpper();
    if (up != txtSr->text()) txtSr->setText(up);
}

void frmGetComputerSR::cmdAdd_Click() {
    if (refused_) return;
    const Refusals<SeriesCheck> refusals{
        {SeriesCheck::NoComputer, msg::invalidEntry, vbCritical, txtComputerName},
        {SeriesCheck::NoSeries, msg::invalidSr, vbCritical, txtSr},
    };
    const Row entry = fields_.read();
    const QString name = entry.text(QStringLiteral("ComputerName")), series = entry.text(QStringLiteral("SR"));
    if (refusals.show(admin::checkComputerSeries(name, series))) return;
    gConn.ensureOpen();
    admin::saveComputerSeries(gConn, name, series);
    // The row is written; a list that cannot be read again is reported, and the entry is done.
    guarded([this] { RefreshList(); });
    fields_.clear();
    txtComputerName->setFocus();
}

void frmGetComputerSR::cmdDelete_Click() {
    if (refused_) return;
    if (MsgBox(msg::deleteAsk, vbYesNo | vbCritical, kAppTitle) == vbYes) {
        if (platform::ListItem item = lv1->selectedItem()) {
            gConn.ensureOpen();
            admin::deleteComputerSeries(gConn, item->text(0));
        }
    }
    RefreshList();
}

#include "admin/frmViewLog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/auditlog.h"
#include "admin/formguard.h"
#include "admin/users.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"

using namespace AccLib;
using platform::MsgBox;

namespace {
const QString kRemoveAsk = QStringLiteral("Do You Want to Delete\nAll ViewLog ?");
const QString kInvalidDate = QStringLiteral("Invalid Date !!");
}  // namespace

frmViewLog::frmViewLog() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("View Log."));
    setTwipsSize(13200, 7600);
    lblFilter = new QLabel(QStringLiteral("Filter:"), this);
    txtFilter = new QLineEdit(this);
    lblFrom = new QLabel(QStringLiteral("From"), this);
    txtFrom = new platform::MaskedBox(this);
    txtFrom->setMask(QStringLiteral("##/##/####"));
    lblUpto = new QLabel(QStringLiteral("Upto"), this);
    txtUpto = new platform::MaskedBox(this);
    txtUpto->setMask(QStringLiteral("##/##/####"));
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdremove = new QPushButton(QStringLiteral("&Remove"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    lv1 = new platform::ListView(this);
    lv1->setColumns({QStringLiteral("User"), QStringLiteral("Billno"), QStringLiteral("BillDate"), QStringLiteral("Time"),
                     QStringLiteral("Amount"), QStringLiteral("E.Date"), QStringLiteral("E.Time"), QStringLiteral("Type"),
                     QStringLiteral("Description")});
    platform::applyPlaces({
        {lblFilter, 120, 160, 700, 300},
        {txtFilter, 840, 120, 3000, 330},
        {lblFrom, 4000, 160, 600, 300},
        {txtFrom, 4600, 120, 1400, 330},
        {lblUpto, 6100, 160, 600, 300},
        {txtUpto, 6700, 120, 1400, 330},
        {cmdShow, 8300, 100, 1400, 380},
        {cmdremove, 9800, 100, 1400, 380},
        {cmdClose, 11300, 100, 1400, 380},
        {lv1, 120, 600, 12900, 6700},
    });
    connect(cmdShow, &QPushButton::clicked, this, &frmViewLog::cmdShow_Click);
    connect(cmdremove, &QPushButton::clicked, this, &frmViewLog::cmdremove_Click);
    platform::CloseForm(cmdClose, this);
    connect(txtFilter, &QLineEdit::textChanged, this, &frmViewLog::txtFilter_Change);
    platform::ColumnClickSort(lv1);
    platform::SelectAllOnFocus({txtFrom, txtUpto});
}

void frmViewLog::Form_Load() {
    refused_ = admin::refuseUnlessAdministrator(this, QString::fromLatin1(kName));
    if (refused_) return;
    txtFrom->setText(gFromDate.isValid() ? DisplayDate(gFromDate) : QString());
    txtUpto->setText(DisplayDate(QDate::currentDate()));
}

void frmViewLog::ViewLog(bool tell) {
    if (refused_) return;
    lv1->clear();
    const QDate from = ParseDate(txtFrom->Text());
    const QDate upto = ParseDate(txtUpto->Text());
    if (!from.isValid() || !upto.isValid()) {
        // A range that is not two dates lists nothing.
        if (tell) {
            MsgBox(kInvalidDate, platform::vbCritical, platform::kAppTitle);
            (from.isValid() ? txtUpto : txtFrom)->setFocus();
        }
        return;
    }
    try {
        gMasterConn.ensureOpen();
        for (const admin::AuditRow& r : admin::auditRows(gMasterConn, txtFilter->text(), from, upto))
            lv1->addItem(r.userName, {r.billNo, r.billDate, r.time, r.amount, r.editDate, r.editTime, r.type, r.action});
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmViewLog::cmdShow_Click() { ViewLog(true); }

void frmViewLog::txtFilter_Change() { ViewLog(false); }

void frmViewLog::cmdremove_Click() {
    if (refused_) return;
    if (MsgBox(kRemoveAsk, platform::vbYesNo | platform::vbCritical, platform::kAppTitle) == platform::vbYes) {
        try {
            gMasterConn.ensureOpen();
            admin::removeAuditLog(gMasterConn);
        } catch (const std::exception& e) {
            platform::ShowError(QString::fromStdString(e.what()));
        }
    }
    ViewLog(false);
}

void frmViewLog::cmdClose_Click() { Unload(); }

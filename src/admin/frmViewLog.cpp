#include "admin/frmViewLog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "documents/auditlog.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace AccLib;
using namespace platform;
using documents::AuditRange;

namespace {
namespace msg {
const QString caption = QStringLiteral("View Log.");
const QString removeAsk = QStringLiteral("Do You Want to Delete\nAll ViewLog ?");
const QString invalidDate = QStringLiteral("Invalid Date !!");
}  // namespace msg
}  // namespace

frmViewLog::frmViewLog() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(13200, 7600);
    lblFilter = new QLabel(QStringLiteral("Filter:"), this);
    txtFilter = new QLineEdit(this);
    lblFrom = new QLabel(QStringLiteral("From"), this);
    txtFrom = new MaskedBox(this);
    txtFrom->setMask(QStringLiteral("##/##/####"));
    lblUpto = new QLabel(QStringLiteral("Upto"), this);
    txtUpto = new MaskedBox(this);
    txtUpto->setMask(QStringLiteral("##/##/####"));
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdremove = new QPushButton(QStringLiteral("&Remove"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    lv1 = new ListView(this);
    lv1->setColumns({QStringLiteral("User"), QStringLiteral("Billno"), QStringLiteral("BillDate"), QStringLiteral("Time"),
                     QStringLiteral("Amount"), QStringLiteral("E.Date"), QStringLiteral("E.Time"), QStringLiteral("Type"),
                     QStringLiteral("Description")});
    applyPlaces({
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
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(cmdremove, [this] { cmdremove_Click(); });
    CloseForm(cmdClose, this);
    onChange(txtFilter, [this] { txtFilter_Change(); });
    ColumnClickSort(lv1);
    SelectAllOnFocus({txtFrom, txtUpto});
}

void frmViewLog::Form_Load() {
    refused_ = admin::refuseUnlessAllowed(this);
    if (refused_) return;
    txtFrom->setText(gFromDate.isValid() ? DisplayDate(gFromDate) : QString());
    txtUpto->setText(DisplayDate(QDate::currentDate()));
}

void frmViewLog::ViewLog(bool tell) {
    if (refused_) return;
    lv1->clear();
    // A range that is not two dates lists nothing.
    const AuditRange range = documents::checkAuditRange(txtFrom->Text(), txtUpto->Text());
    if (range != AuditRange::Ok) {
        if (tell) {
            const Refusals<AuditRange> refusals{
                {AuditRange::BadFrom, msg::invalidDate, vbCritical, txtFrom},
                {AuditRange::BadUpto, msg::invalidDate, vbCritical, txtUpto},
            };
            refusals.show(range);
        }
        return;
    }
    gMasterConn.ensureOpen();
    const auto rows = documents::auditRows(gMasterConn, txtFilter->text(), ParseDate(txtFrom->Text()), ParseDate(txtUpto->Text()));
    for (const documents::AuditRow& r : rows)
        lv1->addItem(r.userName, {r.billNo, r.billDate, r.time, r.amount, r.editDate, r.editTime, r.type, r.action});
}

void frmViewLog::cmdShow_Click() { ViewLog(true); }

void frmViewLog::txtFilter_Change() { ViewLog(false); }

void frmViewLog::cmdremove_Click() {
    if (refused_) return;
    if (MsgBox(msg::removeAsk, vbYesNo | vbCritical, kAppTitle) == vbYes) {
        gMasterConn.ensureOpen();
        documents::removeAuditLog(gMasterConn);
    }
    ViewLog(false);
}

void frmViewLog::cmdClose_Click() { Unload(); }

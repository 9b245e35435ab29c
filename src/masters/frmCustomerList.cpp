#include "masters/frmCustomerList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/export.h"
#include "core/globals.h"
#include "core/sms.h"
#include "masters/accounts.h"
#include "platform/behaviours.h"
#include "platform/checkall.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/notice.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("Customer List");
const QString askDelete = QStringLiteral("Do you want to delete this customer ?");
const QString kept = QStringLiteral("These customers have bills and were not deleted:\n%1");
const QString smsDone = QStringLiteral("SMS Process Done");
const QString noneTicked = QStringLiteral("No row is ticked !!");
}  // namespace msg
}  // namespace

frmCustomerList::frmCustomerList() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    LV1 = new ListView(this);
    LV1->setCheckboxes(true);
    txtFilter = new QLineEdit(this);
    Command2 = new QPushButton(QStringLiteral("Filter"), this);
    Command1 = new QPushButton(QStringLiteral("Export"), this);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    Command3 = new QPushButton(QStringLiteral("Select All"), this);
    Command5 = new QPushButton(QStringLiteral("Invert All"), this);
    auto* msgLabel = new QLabel(QStringLiteral("Message"), this);
    txtMSg = new QLineEdit(this);
    Command4 = new QPushButton(QStringLiteral("Send SMS"), this);
    auto* hint = new QLabel(QStringLiteral("For personalisation your sms use List Header like . (Customer , <Customer>)"), this);
    applyPlaces({
        {txtFilter, 240, 240, 3000, 315}, {Command2, 3360, 240, 1000, 330},
        {LV1, 240, 720, 14000, 5400},
        {Command3, 240, 6240, 1200, 400}, {Command5, 1560, 6240, 1200, 400}, {cmdDelete, 2880, 6240, 1200, 400},
        {Command1, 4200, 6240, 1200, 400},
        {msgLabel, 240, 6840, 1000, 300}, {txtMSg, 1320, 6840, 9000, 315}, {Command4, 10440, 6840, 1400, 400},
        {hint, 1320, 7260, 9000, 300},
    });
    setTwipsSize(14500, 7900);
    onClick(Command2, [this] { LoadList(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(Command4, [this] { Command4_Click(); });
    CheckAllItems(LV1, Command3, Command5);
    ExportButton(Command1, LV1, [](const ListView& lv) { QelLib::ExportListViewToExcel(lv, msg::caption); }, ExportErrors::Ignore);
}

void frmCustomerList::Form_Load() {
    guarded([this] { LoadList(); });
}

void frmCustomerList::LoadList() {
    LV1->clear();
    LV1->setColumns({QStringLiteral("Mobile"), QStringLiteral("Customer"), QStringLiteral("Email"), QStringLiteral("Address1"),
                     QStringLiteral("Address2"), QStringLiteral("Address3"), QStringLiteral("Phone"), QStringLiteral("Area"),
                     QStringLiteral("City"), QStringLiteral("Pin")});
    LV1->setColumnWidth(0, twips(1500));
    for (int c = 1; c < 10; ++c) LV1->setColumnWidth(c, twips(2500));
    platform::ListRows rows(10);
    for (const auto& cu : masters::listCustomers(AccLib::gConn, txtFilter->text()))
        rows.addRow({cu.mobile, cu.name, cu.email, cu.add1, cu.add2, cu.add3, cu.phone, cu.area, cu.city, cu.pin});
    LV1->setRows(std::move(rows));
    if (LV1->Sorted()) LV1->Refresh();
}

void frmCustomerList::cmdDelete_Click() {
    if (MsgBox(msg::askDelete, vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    QStringList mobiles;
    for (int r = 0; r < LV1->count(); ++r)
        if (LV1->isChecked(r)) mobiles << LV1->itemText(r, 0);
    const QStringList kept = masters::deleteCustomers(AccLib::gConn, mobiles);
    if (!kept.isEmpty()) MsgBox(msg::kept.arg(kept.join(QStringLiteral(", "))), vbExclamation, kAppTitle);
    LoadList();
}

// Each failed request is said as it happens; the loop goes on with the next customer. With no
// customer ticked there is nothing to send, which the operator is told instead of its being done.
void frmCustomerList::Command4_Click() {
    bool any = false;
    for (int r = 0; r < LV1->count() && !any; ++r) any = LV1->isChecked(r);
    if (!any) {
        MsgBox(msg::noneTicked, vbExclamation, kAppTitle);
        return;
    }
    for (int r = 0; r < LV1->count(); ++r) {
        if (!LV1->isChecked(r)) continue;
        QString mobile = LV1->itemText(r, 0);
        if (mobile.trimmed().isEmpty() || txtMSg->text().trimmed().isEmpty()) continue;
        const QString message = masters::personalise(txtMSg->text(), LV1->itemText(r, 1), LV1->itemText(r, 2));
        guarded([&] {
            const AccLib::SmsSubmission sent = AccLib::SubmitSMSToGateway(AccLib::gMasterConn, mobile, message);
            if (sent.failure) platform::show(*sent.failure);
        });
    }
    MsgBox(msg::smsDone, vbOKOnly, kAppTitle);
}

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
#include "platform/widgets.h"

using namespace platform;

namespace {
const QString kAskDelete = QStringLiteral("Do you want to delete this customer ?");
const QString kKept = QStringLiteral("These customers have bills and were not deleted:\n%1");
const QString kSmsDone = QStringLiteral("SMS Process Done");
}  // namespace

frmCustomerList::frmCustomerList() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Customer List"));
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
    connect(Command2, &QPushButton::clicked, this, &frmCustomerList::LoadList);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCustomerList::cmdDelete_Click);
    connect(Command4, &QPushButton::clicked, this, &frmCustomerList::Command4_Click);
    CheckAllItems(LV1, Command3, Command5);
    ExportButton(Command1, LV1, [](const ListView& lv) {
        QStringList headers;
        for (int c = 0; c < lv.columnCount(); ++c) headers << lv.columnHeader(c);
        std::vector<QStringList> items;
        for (int r = 0; r < lv.count(); ++r) {
            QStringList row;
            for (int c = 0; c < lv.columnCount(); ++c) row << lv.itemText(r, c);
            items.push_back(row);
        }
        QelLib::ExportListViewToExcel(headers, items);
    }, ExportErrors::Ignore);
}

void frmCustomerList::Form_Load() { LoadList(); }

void frmCustomerList::LoadList() {
    LV1->clear();
    LV1->setColumns({QStringLiteral("Mobile"), QStringLiteral("Customer"), QStringLiteral("Email"), QStringLiteral("Address1"),
                     QStringLiteral("Address2"), QStringLiteral("Address3"), QStringLiteral("Phone"), QStringLiteral("Area"),
                     QStringLiteral("City"), QStringLiteral("Pin")});
    LV1->setColumnWidth(0, twips(1500));
    for (int c = 1; c < 10; ++c) LV1->setColumnWidth(c, twips(2500));
    for (const auto& cu : masters::listCustomers(AccLib::gConn, txtFilter->text()))
        LV1->addItem(cu.mobile, {cu.name, cu.email, cu.add1, cu.add2, cu.add3, cu.phone, cu.area, cu.city, cu.pin});
}

void frmCustomerList::cmdDelete_Click() {
    if (MsgBox(kAskDelete, vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    QStringList mobiles;
    for (int r = 0; r < LV1->count(); ++r)
        if (LV1->isChecked(r)) mobiles << LV1->itemText(r, 0);
    try {
        const QStringList kept = masters::deleteCustomers(AccLib::gConn, mobiles);
        if (!kept.isEmpty()) MsgBox(kKept.arg(kept.join(QStringLiteral(", "))), vbExclamation, kAppTitle);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
    LoadList();
}

void frmCustomerList::Command4_Click() {
    for (int r = 0; r < LV1->count(); ++r) {
        if (!LV1->isChecked(r)) continue;
        QString mobile = LV1->itemText(r, 0);
        if (mobile.trimmed().isEmpty() || txtMSg->text().trimmed().isEmpty()) continue;
        const QString message = masters::personalise(txtMSg->text(), LV1->itemText(r, 1), LV1->itemText(r, 2));
        try {
            AccLib::SubmitSMSToGateway(mobile, message);
        } catch (const std::exception& e) {
            ShowError(QString::fromStdString(e.what()));
        }
    }
    MsgBox(kSmsDone, vbOKOnly, kAppTitle);
}

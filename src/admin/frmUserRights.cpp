/*
 * Shows and changes one user's rights as five framed columns of check boxes. Each box stands for
 * one stored right, addressed by its group's name and its position in the caption list; that pair
 * links the screen to the data. Loading fills the user box, Show clears the ticks and sets those
 * read for the named user, and Update turns the boxes back into rows and writes them. Show and
 * Update look the user up first, and do nothing if the window was refused on loading.
 */
#include "admin/frmUserRights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "admin/users.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"

using namespace AccLib;
using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("User Rights");
const QString invalidUser = QStringLiteral("Invalid User Name !!");
const QString opened = QStringLiteral("RIGHT OPEN !!");
const QString updated = QStringLiteral("RIGHT UPDATE !!");
}  // namespace msg

// Position is identity here: a caption's place, counted from 0, is the index its right is stored
// with, so "Category" is MASTER 2. Inserting or reordering captions would shift the meaning of
// rights already stored, so a new one belongs at the end, together with the group's count in
// admin::kRightGroups. The same holds for the four lists below.
const std::vector<const char*> kMasterCaptions = {
    "Account Group", "Account Heads", "Category", "MFG Company", "Unit Master", "Product", "Tax Type of Entry",
    "Sales Man Entry", "Stock Entry", "Stock Adjustment", "Scheme Master", "Account", "Report", "Loyalty Programs",
    "Batch / Expiry wise reports"};
const std::vector<const char*> kInventoryCaptions = {
    "Purchase", "Purchase Return", "Performa Purchase", "Purchase Order", "Sale Entry", "Sale Return",
    "Performa Sale", "Sale Order", "Pending Order List", "Packing Slip", "Batch List", "Stock Report",
    "Stock Search", "Monthly Stock", "Print Bills", "Stock Conversion"};
// A doubled && makes Qt draw one ampersand; a single one would mark the next character as a
// shortcut.
const std::vector<const char*> kReportCaptions = {
    "Daily Sale && Purchase", "Sale Sheet", "Item Wise Sale", "Purchase Sheet", "Item wise Purchase", "Profit Report",
    "Fast Moving item", "Dump Items", "VAT Report", "Performa Sale Report", "Pur Performa Report", "Import"};
const std::vector<const char*> kSubReportCaptions = {
    "Product List", "Product date wise sale", "Company && Category wise sale", "Sales Man wise Sale",
    "Pur && Sale Report", "Stock Report", "Bill wise profit", "Stock In Hand", "Customer wise sale",
    "Date wise sale", "Style / Batch / Size wise report", "Product Query"};
const std::vector<const char*> kAccountCaptions = {
    "Cash Receipt", "Cash Payment", "Deposit", "Withdrawal", "Party Ledger", "Trail Balance", "Group trail balance"};

// The title of the rights form's user check: the company of the program's version information.
QString companyTitle() {
    // The name is empty unless the program has set it; the application title then takes its place.
    const QString org = QCoreApplication::organizationName();
    return org.isEmpty() ? kAppTitle : org;
}

// The frame's object name must be set before the call, because box names are built from it: the
// third box of chkMasters becomes chkMasters_2. Boxes stack 300 apart from 240, so the sixteenth,
// the last of Inventory, starts at 4740 and ends at 5025, inside the frame's 5100.
void makeBoxes(QGroupBox* frame, const std::vector<const char*>& captions, std::vector<QCheckBox*>& boxes) {
    std::vector<Place> places;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* b = new QCheckBox(QString::fromLatin1(captions[i]), frame);
        b->setObjectName(QStringLiteral("%1_%2").arg(frame->objectName()).arg(i));
        boxes.push_back(b);
        places.push_back({b, 120, 240 + static_cast<int>(i) * 300, 2900, 285});
    }
    applyPlaces(places);
}
}  // namespace

// The group names are keys compared exactly, INVERNTORY included, so a respelling has to be made
// here, in boxesOf and at the source of the names alike. An unknown group yields an empty list
// that is static, so the returned reference stays valid.
const std::vector<const char*>& frmUserRights::captionsOf(const QString& group) {
    static const std::vector<const char*> none;
    if (group == QLatin1String("MASTER")) return kMasterCaptions;
    if (group == QLatin1String("INVERNTORY")) return kInventoryCaptions;
    if (group == QLatin1String("REPORT")) return kReportCaptions;
    if (group == QLatin1String("SUBREPORT")) return kSubReportCaptions;
    if (group == QLatin1String("ACCOUNT")) return kAccountCaptions;
    return none;
}

frmUserRights::frmUserRights() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(15800, 6600);
    lblUserName = new QLabel(QStringLiteral("User Name :"), this);
    txtUserName = new QComboBox(this);
    // A typed name need not be in the list, which is why Show and Update look the user up first.
    admin::makeEditableCombo(txtUserName);
    lblDisc = new QLabel(QStringLiteral("Discount Limit %"), this);
    txtDisc = new QLineEdit(this);
    // No part of the system keeps or applies a per-user discount limit yet.
    txtDisc->setEnabled(false);
    fraMaster = new QGroupBox(QStringLiteral("Master"), this);
    fraMaster->setObjectName(QStringLiteral("chkMasters"));
    fraInventory = new QGroupBox(QStringLiteral("Inventory"), this);
    fraInventory->setObjectName(QStringLiteral("chkInventory"));
    fraReport = new QGroupBox(QStringLiteral("Reports"), this);
    fraReport->setObjectName(QStringLiteral("chkReport"));
    fraSubReport = new QGroupBox(QStringLiteral("Sub Report of Master"), this);
    fraSubReport->setObjectName(QStringLiteral("chkSubReport"));
    fraAccount = new QGroupBox(QStringLiteral("Account master && Report"), this);
    fraAccount->setObjectName(QStringLiteral("chkAccount"));
    makeBoxes(fraMaster, kMasterCaptions, chkMasters);
    makeBoxes(fraInventory, kInventoryCaptions, chkInventory);
    makeBoxes(fraReport, kReportCaptions, chkReport);
    makeBoxes(fraSubReport, kSubReportCaptions, chkSubReport);
    makeBoxes(fraAccount, kAccountCaptions, chkAccount);
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdUpdate = new QPushButton(QStringLiteral("&Update"), this);
    Close = new QPushButton(QStringLiteral("&Close"), this);
    applyPlaces({
        {lblUserName, 120, 160, 1300, 300},
        {txtUserName, 1440, 120, 3600, 330},
        {cmdShow, 5200, 100, 1300, 400},
        {lblDisc, 6700, 160, 1700, 300},
        {txtDisc, 8400, 120, 1000, 330},
        {fraMaster, 120, 600, 3100, 5100},
        {fraInventory, 3260, 600, 3100, 5100},
        {fraReport, 6400, 600, 3100, 5100},
        {fraSubReport, 9540, 600, 3100, 5100},
        {fraAccount, 12680, 600, 3000, 5100},
        {cmdUpdate, 12000, 5850, 1700, 450},
        {Close, 13900, 5850, 1700, 450},
    });
    // The user box takes what USERRIGHT.USERNAME1 holds.
    fields_ = FieldMap(QStringLiteral("USERRIGHT"), {{txtUserName, QStringLiteral("USERNAME1")}});
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    CloseForm(Close, this);
}

// Returns a pointer into the form itself, or null for an unknown group. The loops over
// kRightGroups dereference it unchecked, so each name in that table needs a branch here.
std::vector<QCheckBox*>* frmUserRights::boxesOf(const QString& group) {
    if (group == QLatin1String("MASTER")) return &chkMasters;
    if (group == QLatin1String("INVERNTORY")) return &chkInventory;
    if (group == QLatin1String("REPORT")) return &chkReport;
    if (group == QLatin1String("SUBREPORT")) return &chkSubReport;
    if (group == QLatin1String("ACCOUNT")) return &chkAccount;
    return nullptr;
}

void frmUserRights::Form_Load() {
    refused_ = admin::refuseUnlessAllowed(this);
    if (refused_) return;
    guarded([this] {
        gMasterConn.ensureOpen();
        txtUserName->addItems(admin::userNames(gMasterConn));
    });
}

// Only Unknown has a row in the table, so it alone brings up the message and makes this false.
bool frmUserRights::checkUser() {
    const Refusals<admin::UserLookup> refusals{
        {admin::UserLookup::Unknown, msg::invalidUser, vbCritical, nullptr, companyTitle()},
    };
    gMasterConn.ensureOpen();
    return !refusals.show(admin::lookUpUser(gMasterConn, txtUserName->currentText()));
}

void frmUserRights::cmdShow_Click() {
    if (refused_ || !checkUser()) return;
    // Every box starts clear, so that no tick of the previous user stays on show.
    for (const admin::RightGroup& g : admin::kRightGroups)
        for (QCheckBox* b : *boxesOf(QString::fromLatin1(g.name))) b->setChecked(false);
    for (const admin::UserRightRow& r : admin::readRights(gMasterConn, txtUserName->currentText())) {
        std::vector<QCheckBox*>* boxes = boxesOf(r.group);
        // A stored row that matches no box is passed over and cannot reach outside the vector:
        // MASTER has boxes 0 to 14, so an index of 15 is ignored.
        if (!boxes || r.index < 0 || r.index >= static_cast<int>(boxes->size())) continue;
        (*boxes)[static_cast<std::size_t>(r.index)]->setChecked(r.status == 1);
    }
    MsgBox(msg::opened, vbInformation, kAppTitle);
}

// Writes the ticks as they stand for the name now in the user box, whether or not Show was pressed
// before. Clear boxes give rows too, with status 0, under the same index that Show reads back.
void frmUserRights::cmdUpdate_Click() {
    if (refused_ || !checkUser()) return;
    std::vector<admin::UserRightRow> rows;
    for (const admin::RightGroup& g : admin::kRightGroups) {
        const QString group = QString::fromLatin1(g.name);
        const std::vector<QCheckBox*>& boxes = *boxesOf(group);
        // The bound is g.count, not the number of boxes, so the count must not exceed the caption
        // list: 16 for MASTER would read past its 15 boxes.
        for (int i = 0; i < g.count; ++i) rows.push_back({group, i, boxes[static_cast<std::size_t>(i)]->isChecked() ? 1 : 0});
    }
    admin::writeRights(gMasterConn, txtUserName->currentText(), rows);
    MsgBox(msg::updated, vbInformation, kAppTitle);
}

void frmUserRights::Close_Click() { Unload(); }

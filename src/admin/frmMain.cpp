#include "admin/frmMain.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTime>
#include <QTimer>
#include <QVersionNumber>

#include "admin/formguard.h"
#include "admin/frmLoging.h"
#include "admin/frmUserID.h"
#include "admin/menuforms.h"
#include "core/globals.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/program.h"

using namespace AccLib;
using admin::MenuAction;
using admin::MenuColumn;
using admin::MenuCommand;

namespace {

namespace msg {
// Shown when no user exists yet; the first user made from here is a super user.
const QString firstUser = QStringLiteral(
    "No user has been created yet. Create the first user now? The first user is a super user.");
}  // namespace msg
// The release when the application object names none.
constexpr int kVersion[3] = {0, 1, 0};

const QColor kBack(255, 192, 192);

struct ButtonSlot {
    const char* name;
    QPushButton* frmMain::*member;
    void (frmMain::*click)();
};

const std::vector<ButtonSlot>& buttonSlots() {
    static const std::vector<ButtonSlot> slots_ = {
        {"cmdCompanyInformation", &frmMain::cmdCompanyInformation, &frmMain::cmdCompanyInformation_Click},
        {"cmdCreateUser", &frmMain::cmdCreateUser, &frmMain::cmdCreateUser_Click},
        {"cmdChangeLoging", &frmMain::cmdChangeLoging, &frmMain::cmdChangeLoging_Click},
        {"cmdChangePassword", &frmMain::cmdChangePassword, &frmMain::cmdChangePassword_Click},
        {"cmdUserRight", &frmMain::cmdUserRight, &frmMain::cmdUserRight_Click},
        {"cmdDataBaseIndex", &frmMain::cmdDataBaseIndex, &frmMain::cmdDataBaseIndex_Click},
        {"cmdQuery", &frmMain::cmdQuery, &frmMain::cmdQuery_Click},
        {"cmdDatabaseRepair", &frmMain::cmdDatabaseRepair, &frmMain::cmdDatabaseRepair_Click},
        {"cmdSystemParameter", &frmMain::cmdSystemParameter, &frmMain::cmdSystemParameter_Click},
        {"cmdDataBackup", &frmMain::cmdDataBackup, &frmMain::cmdDataBackup_Click},
        {"cmdCounter", &frmMain::cmdCounter, &frmMain::cmdCounter_Click},
        {"cmdDelete", &frmMain::cmdDelete, &frmMain::cmdDelete_Click},
        {"Command9", &frmMain::Command9, &frmMain::Command9_Click},
        {"cmdstocktaking", &frmMain::cmdstocktaking, &frmMain::cmdstocktaking_Click},
        {"Command14", &frmMain::Command14, &frmMain::Command14_Click},
        {"cmdViewLog", &frmMain::cmdViewLog, &frmMain::cmdViewLog_Click},
        {"Command20", &frmMain::Command20, &frmMain::Command20_Click},
        {"cmdAccountGroup", &frmMain::cmdAccountGroup, &frmMain::cmdAccountGroup_Click},
        {"cmdAccounthead", &frmMain::cmdAccounthead, &frmMain::cmdAccounthead_Click},
        {"cmdCategory", &frmMain::cmdCategory, &frmMain::cmdCategory_Click},
        {"cmdCompany", &frmMain::cmdCompany, &frmMain::cmdCompany_Click},
        {"cmdBarCodeFormat", &frmMain::cmdBarCodeFormat, &frmMain::cmdBarCodeFormat_Click},
        {"cmdProduct", &frmMain::cmdProduct, &frmMain::cmdProduct_Click},
        {"cmdTaxTypeEntry", &frmMain::cmdTaxTypeEntry, &frmMain::cmdTaxTypeEntry_Click},
        {"cmdSalesMan", &frmMain::cmdSalesMan, &frmMain::cmdSalesMan_Click},
        {"cmdStockEntry", &frmMain::cmdStockEntry, &frmMain::cmdStockEntry_Click},
        {"cmdStkAdj", &frmMain::cmdStkAdj, &frmMain::cmdStkAdj_Click},
        {"cmdScheme", &frmMain::cmdScheme, &frmMain::cmdScheme_Click},
        {"cmdAccount", &frmMain::cmdAccount, &frmMain::cmdAccount_Click},
        {"cmdReport", &frmMain::cmdReport, &frmMain::cmdReport_Click},
        {"Command10", &frmMain::Command10, &frmMain::Command10_Click},
        {"Command3", &frmMain::Command3, &frmMain::Command3_Click},
        {"Command16", &frmMain::Command16, &frmMain::Command16_Click},
        {"cmdPurchase", &frmMain::cmdPurchase, &frmMain::cmdPurchase_Click},
        {"cmdPurchaseReturn", &frmMain::cmdPurchaseReturn, &frmMain::cmdPurchaseReturn_Click},
        {"cmdPerformaPurchase", &frmMain::cmdPerformaPurchase, &frmMain::cmdPerformaPurchase_Click},
        {"cmdPurchaseOrder", &frmMain::cmdPurchaseOrder, &frmMain::cmdPurchaseOrder_Click},
        {"cmdSaleEntry", &frmMain::cmdSaleEntry, &frmMain::cmdSaleEntry_Click},
        {"cmdSaleReturn", &frmMain::cmdSaleReturn, &frmMain::cmdSaleReturn_Click},
        {"cmdPerformaInvoice", &frmMain::cmdPerformaInvoice, &frmMain::cmdPerformaInvoice_Click},
        {"cmdSaleOrder", &frmMain::cmdSaleOrder, &frmMain::cmdSaleOrder_Click},
        {"Command6", &frmMain::Command6, &frmMain::Command6_Click},
        {"Command8", &frmMain::Command8, &frmMain::Command8_Click},
        {"Command5", &frmMain::Command5, &frmMain::Command5_Click},
        {"cmdPrintBills", &frmMain::cmdPrintBills, &frmMain::cmdPrintBills_Click},
        {"Command7", &frmMain::Command7, &frmMain::Command7_Click},
        {"Command15", &frmMain::Command15, &frmMain::Command15_Click},
        {"Command13", &frmMain::Command13, &frmMain::Command13_Click},
        {"cmdDailySalePurchase", &frmMain::cmdDailySalePurchase, &frmMain::cmdDailySalePurchase_Click},
        {"cmdSaleSheet", &frmMain::cmdSaleSheet, &frmMain::cmdSaleSheet_Click},
        {"cmdItemWiseSale", &frmMain::cmdItemWiseSale, &frmMain::cmdItemWiseSale_Click},
        {"cmdPurchasesheet", &frmMain::cmdPurchasesheet, &frmMain::cmdPurchasesheet_Click},
        {"cmdItemWisePurchase", &frmMain::cmdItemWisePurchase, &frmMain::cmdItemWisePurchase_Click},
        {"cmdProfitReport", &frmMain::cmdProfitReport, &frmMain::cmdProfitReport_Click},
        {"cmdFastMoving", &frmMain::cmdFastMoving, &frmMain::cmdFastMoving_Click},
        {"cmdDumpItems", &frmMain::cmdDumpItems, &frmMain::cmdDumpItems_Click},
        {"cmdTaxReport", &frmMain::cmdTaxReport, &frmMain::cmdTaxReport_Click},
        {"cmdPerformaSale", &frmMain::cmdPerformaSale, &frmMain::cmdPerformaSale_Click},
        {"cmdPurPerforma", &frmMain::cmdPurPerforma, &frmMain::cmdPurPerforma_Click},
        {"cmdImport", &frmMain::cmdImport, &frmMain::cmdImport_Click},
        {"cmdStock", &frmMain::cmdStock, &frmMain::cmdStock_Click},
        {"cmdStkSearch", &frmMain::cmdStkSearch, &frmMain::cmdStkSearch_Click},
        {"cmdMonthlyStock", &frmMain::cmdMonthlyStock, &frmMain::cmdMonthlyStock_Click},
        {"cmdBatchList", &frmMain::cmdBatchList, &frmMain::cmdBatchList_Click},
        {"Command18", &frmMain::Command18, &frmMain::Command18_Click},
        {"Command17", &frmMain::Command17, &frmMain::Command17_Click},
        {"cmdCashReceipt", &frmMain::cmdCashReceipt, &frmMain::cmdCashReceipt_Click},
        {"cmdCashPayment", &frmMain::cmdCashPayment, &frmMain::cmdCashPayment_Click},
        {"cmdBankDeposit", &frmMain::cmdBankDeposit, &frmMain::cmdBankDeposit_Click},
        {"cmdWithdrawal", &frmMain::cmdWithdrawal, &frmMain::cmdWithdrawal_Click},
        {"cmdLeger", &frmMain::cmdLeger, &frmMain::cmdLeger_Click},
        {"cmdTrialBalance", &frmMain::cmdTrialBalance, &frmMain::cmdTrialBalance_Click},
        {"cmdGroupTrialBalance", &frmMain::cmdGroupTrialBalance, &frmMain::cmdGroupTrialBalance_Click},
        {"cmdBack", &frmMain::cmdBack, &frmMain::cmdBack_Click},
        {"cmdProductList", &frmMain::cmdProductList, &frmMain::cmdProductList_Click},
        {"cmdItemDatewiseSale", &frmMain::cmdItemDatewiseSale, &frmMain::cmdItemDatewiseSale_Click},
        {"cmdCompanywiseSale", &frmMain::cmdCompanywiseSale, &frmMain::cmdCompanywiseSale_Click},
        {"cmdSalemanWiseSale", &frmMain::cmdSalemanWiseSale, &frmMain::cmdSalemanWiseSale_Click},
        {"cmdPurSaleReport", &frmMain::cmdPurSaleReport, &frmMain::cmdPurSaleReport_Click},
        {"Command4", &frmMain::Command4, &frmMain::Command4_Click},
        {"cmdBillWiseProfit", &frmMain::cmdBillWiseProfit, &frmMain::cmdBillWiseProfit_Click},
        {"cmdStockInHand", &frmMain::cmdStockInHand, &frmMain::cmdStockInHand_Click},
        {"cmdCustomerwiseSale", &frmMain::cmdCustomerwiseSale, &frmMain::cmdCustomerwiseSale_Click},
        {"cmdDatewiseSale", &frmMain::cmdDatewiseSale, &frmMain::cmdDatewiseSale_Click},
        {"Command1", &frmMain::Command1, &frmMain::Command1_Click},
        {"cmdProductQuery", &frmMain::cmdProductQuery, &frmMain::cmdProductQuery_Click},
        {"cmdCustomizeReports", &frmMain::cmdCustomizeReports, &frmMain::cmdCustomizeReports_Click},
        {"frmLoyalityReport", &frmMain::frmLoyalityReport, &frmMain::frmLoyalityReport_Click},
        {"Command11", &frmMain::Command11, &frmMain::Command11_Click},
        {"Command12", &frmMain::Command12, &frmMain::Command12_Click},
        {"Command19", &frmMain::Command19, &frmMain::Command19_Click},
        {"Command2", &frmMain::Command2, &frmMain::Command2_Click},
    };
    return slots_;
}

void paint(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A disabled button must look disabled at a glance on every face colour: grey text on one
// neutral grey face, whatever colour the button has when it is enabled.
const QString kDisabledLook =
    QStringLiteral("QPushButton:disabled { background-color: rgb(212, 208, 200); color: rgb(128, 128, 128); "
                   "border: 1px solid rgb(160, 160, 160); }");

QString buttonStyle(int colour) {
    if (colour < 0) return kDisabledLook;
    return QStringLiteral("QPushButton { background-color: rgb(%1, %2, %3); border: 1px solid rgb(64, 64, 64); } "
                          "QPushButton:pressed { border: 2px inset rgb(64, 64, 64); } ")
               .arg((colour >> 16) & 0xFF)
               .arg((colour >> 8) & 0xFF)
               .arg(colour & 0xFF) +
           kDisabledLook;
}

}  // namespace

frmMain::frmMain() : platform::Form(QString::fromLatin1(kName)), rights_(admin::designStates()) {
    paint(this, kBack);
    const QFont frameFont = platform::namedFont(QStringLiteral("Verdana"), 8.25, true);
    const QFont buttonFont = platform::namedFont(QStringLiteral("Verdana"), 9, true);
    const QFont tallFont = platform::namedFont(QStringLiteral("Verdana"), 12, true);

    Frame1 = new QFrame(this);
    auto group = [&](QWidget* parent, const QString& caption, const QColor& colour) {
        auto* g = new QGroupBox(caption, parent);
        g->setFont(frameFont);
        paint(g, colour);
        return g;
    };
    paint(Frame1, kBack);
    fLoging = group(Frame1, QStringLiteral("Company Creation"), kBack);
    Master = group(Frame1, QStringLiteral("Master"), kBack);
    Inventory = group(Frame1, QStringLiteral("Inventory"), kBack);
    Report = group(Frame1, QStringLiteral("Reports"), kBack);
    Frame2 = group(this, QStringLiteral("Account Master && Report"),
                   QColor(255, 224, 192));
    Frame3 = group(this, QStringLiteral("Report"), QColor(255, 128, 128));

    std::vector<platform::Place> places = {
        {Frame1, 0, 0, 14415, 10335},
        {fLoging, 360, 240, 3255, 9255},
        {Master, 3840, 240, 3255, 9255},
        {Inventory, 7320, 240, 3255, 9255},
        {Report, 10800, 240, 3255, 9255},
        {Frame2, 0, 0, 4440, 6690},
        {Frame3, 0, 0, 4440, 8970},
    };

    // Buttons stand in their column from the top: 480 apart, 720 below a tall one.
    std::map<MenuColumn, int> nextTop;
    for (const MenuCommand& c : admin::menuCommands()) {
        QWidget* parent = nullptr;
        switch (c.column) {
        case MenuColumn::Company: parent = fLoging; break;
        case MenuColumn::Master: parent = Master; break;
        case MenuColumn::Inventory: parent = Inventory; break;
        case MenuColumn::Report: parent = Report; break;
        case MenuColumn::Account: parent = Frame2; break;
        case MenuColumn::SubReport: parent = Frame3; break;
        }
        auto* b = new QPushButton(QString::fromLatin1(c.caption), parent);
        b->setObjectName(QString::fromLatin1(c.button));
        b->setFont(c.tall ? tallFont : buttonFont);
        b->setStyleSheet(buttonStyle(c.colour));
        buttons_[QString::fromLatin1(c.button)] = b;
        int& top = nextTop[c.column];
        if (c.column == MenuColumn::Account) {
            if (top == 0) top = 450;
            places.push_back({b, 825, top, 2775, 615});
            top += 720;
        } else if (c.column == MenuColumn::SubReport) {
            if (top == 0) top = 240;
            places.push_back({b, 240, top, 4095, 460});
            top += 480;
        } else {
            if (top == 0) top = 240;
            places.push_back({b, 240, top, 2775, c.tall ? 650 : 450});
            top += c.tall ? 720 : 480;
        }
    }
    for (const ButtonSlot& s : buttonSlots()) {
        QPushButton* b = buttons_.at(QString::fromLatin1(s.name));
        this->*(s.member) = b;
        platform::onClick(b, [this, click = s.click] { (this->*click)(); });
    }

    StatusBar = new platform::StatusBar(6, this);
    const int widths[] = {0, 1440, 1440, 1440, 1440, 1600};
    for (int i = 1; i <= 6; ++i) StatusBar->setPanelWidth(i, widths[i - 1]);
    StatusBar->setPanelText(3, QStringLiteral("NUM"));
    StatusBar->setPanelText(4, QStringLiteral("CAPS"));

    platform::applyPlaces(places);
    Frame2->hide();
    Frame3->hide();
    refreshButtons();

    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &frmMain::tick);
    clock_->start(1000);
    tick();
}

frmMain::~frmMain() { releaseDisablers(); }

void frmMain::releaseDisablers() {
    for (const QPointer<platform::Form>& f : disablers_)
        if (f) f->disableWhileOpen(nullptr);
    disablers_.clear();
}

QPushButton* frmMain::button(const QString& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

void frmMain::Form_Load() {
    QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    if (v.isNull()) v = QVersionNumber(kVersion[0], kVersion[1], kVersion[2]);
    setCaption(admin::menuCaption(v.majorVersion(), v.minorVersion(), v.microVersion()));
    platform::guarded([] {
        if (const auto sms = admin::readSmsTemplates(gMasterConn)) {
            gSmsSaleText = sms->sale;
            gSmsRepairText = sms->repair;
        }
    });
    gIsAdmin = 0;
    URights();
    cmdViewLog->setVisible(gIsAdmin == 1);
    setWindowState(windowState() | Qt::WindowMaximized);
    QTimer::singleShot(0, this, [this] { platform::guarded([this] { offerFirstUser(); }); });
}

void frmMain::URights() {
    const bool read = platform::guarded([this] {
        gMasterConn.ensureOpen();
        admin::applyRights(rights_, gIsAdmin, admin::readAccess(gMasterConn, gUserName));
    });
    if (!read) {
        // Rights that cannot be read grant nothing.
        admin::denyGovernedButtons(rights_);
        gIsAdmin = 0;
    }
    refreshButtons();
}

void frmMain::sessionChanged() {
    gIsAdmin = 0;
    URights();
    cmdViewLog->setVisible(gIsAdmin == 1);
    StatusBar->setPanelText(2, gUserName);
}

void frmMain::refreshButtons() {
    auto& forms = platform::FormRegistry::instance();
    const bool sqlTxt = admin::sqlTxtPresent();
    for (const MenuCommand& c : admin::menuCommands()) {
        const QString name = QString::fromLatin1(c.button);
        const bool there = !admin::opensForm(c) || forms.has(admin::targetForm(c, gOrgName, sqlTxt));
        buttons_.at(name)->setEnabled(rights_[name] && there);
    }
}

void frmMain::offerFirstUser() {
    if (!platform::isRegistered<frmUserID>()) return;
    bool anyUser = true;
    platform::quietly([&] { anyUser = admin::anyUserExists(gMasterConn); });
    if (anyUser) return;
    if (platform::MsgBox(msg::firstUser, platform::vbYesNo | platform::vbQuestion, platform::kAppTitle) != platform::vbYes)
        return;
    // The user form itself makes the first user a super user.
    openForm(QString::fromLatin1(frmUserID::kName));
}

platform::Form* frmMain::openForm(const QString& name) { return open(name, nullptr); }

platform::Form* frmMain::open(const QString& name, const MenuCommand* command) {
    auto& forms = platform::FormRegistry::instance();
    if (name.isEmpty() || !forms.has(name)) return nullptr;
    if (!admin::allowedToOpen(name)) return nullptr;
    platform::Form* f = forms.get(name);
    if (!f) return nullptr;
    if (command) {
        if (command->formCaption) f->setCaption(QString::fromLatin1(command->formCaption));
        const admin::MenuForm* target = admin::menuForm(QString::fromLatin1(command->button));
        if (command->word && target && target->takeMode) target->takeMode(*f, QString::fromLatin1(command->word));
    }
    f->Show();
    if (admin::disablesMainMenu(name)) {
        f->disableWhileOpen(this);
        disablers_.emplace_back(f);
    }
    return f;
}

void frmMain::showPanel(QWidget* panel) {
    Frame1->setVisible(panel == Frame1);
    Frame2->setVisible(panel == Frame2);
    Frame3->setVisible(panel == Frame3);
}

void frmMain::press(const QString& name) {
    const MenuCommand* c = admin::findCommand(name);
    QPushButton* b = button(name);
    if (!c || !b || !b->isEnabledTo(this)) return;
    switch (c->action) {
    case MenuAction::ShowAccountPanel: showPanel(Frame2); return;
    case MenuAction::ShowReportPanel: showPanel(Frame3); return;
    case MenuAction::BackFromAccount:
    case MenuAction::BackFromReport: showPanel(Frame1); return;
    // The mode words stay in the globals for the forms' later reads, as well as going to the
    // form with its opening.
    case MenuAction::CallerMode: gCallerMode = QString::fromLatin1(c->word); break;
    case MenuAction::BookMode: gBookMode = QString::fromLatin1(c->word); break;
    default: break;
    }
    open(admin::targetForm(*c, gOrgName, admin::sqlTxtPresent()), c);
}

void frmMain::Form_Unload() {
    clock_->stop();
    releaseDisablers();
    const QString backup = admin::linkedForm(admin::LinkedForm::AutoBackup);
    auto& forms = platform::FormRegistry::instance();
    if (!backup.isEmpty() && forms.has(backup))
        forms.show(backup);
    else if (!platform::findForm<frmLoging>())
        platform::endProgram(0);  // no backup window to keep the program alive; a change of login goes on
}

void frmMain::Form_Resize() {
    const QRect outer = frameGeometry();
    auto centre = [&](QWidget* frame, int lift) {
        frame->move((outer.width() - frame->width()) / 2, (outer.height() - frame->height()) / 2 - platform::twips(lift));
    };
    centre(Frame1, 450);
    centre(Frame2, 150);
    centre(Frame3, 150);
    StatusBar->setPanelText(1, gCompanyName);
    StatusBar->setPanelText(2, gUserName);
    // Panel 1 takes what the other five leave of the bar.
    const int barHeight = 22;
    StatusBar->setGeometry(0, height() - barHeight, width(), barHeight);
}

void frmMain::tick() {
    StatusBar->setPanelText(5, QDate::currentDate().toString(gShortDateFormat));
    StatusBar->setPanelText(6, QTime::currentTime().toString(QStringLiteral("hh:mm AP")));
}

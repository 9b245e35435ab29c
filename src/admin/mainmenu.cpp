#include "admin/mainmenu.h"

#include <QFileInfo>
#include <QSqlRecord>

#include "admin/menuforms.h"
#include "core/globals.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/rows.h"

namespace admin {

namespace {

using C = MenuColumn;
using A = MenuAction;

constexpr int kGreen = 0x80FF80, kGrey = 0x808080, kCyan = 0x80FFFF, kRose = 0xFF8080, kTeal = 0x008080,
              kPanel = 0x00C0C0;

MenuCommand cmd(const char* button, const char* caption, C column, int colour = -1) {
    MenuCommand m;
    m.button = button;
    m.caption = caption;
    m.column = column;
    m.colour = colour;
    return m;
}
// The USERRIGHT group and index that govern the button.
MenuCommand with(MenuCommand m, const char* group, int index) {
    m.group = group;
    m.index = index;
    return m;
}
MenuCommand mode(MenuCommand m, A action, const char* word, const char* formCaption = nullptr) {
    m.action = action;
    m.word = word;
    m.formCaption = formCaption;
    return m;
}
MenuCommand action(MenuCommand m, A a) {
    m.action = a;
    return m;
}
MenuCommand typed(MenuCommand m) {
    m.typeGoverned = true;
    return m;
}
MenuCommand superUsers(MenuCommand m) {
    m.superOnly = true;
    return m;
}
MenuCommand tall(MenuCommand m) {
    m.tall = true;
    return m;
}
MenuCommand offAtStart(MenuCommand m) {
    m.startsDisabled = true;
    return m;
}
MenuCommand holdsMenu(MenuCommand m) {
    m.disablesMenu = true;
    return m;
}

std::vector<MenuCommand> buildCommands() {
    MenuCommand login = cmd("cmdChangeLoging", "Change Login", C::Company);
    login.openToAll = true;
    return {
        // Column "Company Creation".
        superUsers(typed(cmd("cmdCompanyInformation", "Company Information", C::Company))),
        holdsMenu(superUsers(cmd("cmdCreateUser", "Create User Master", C::Company))),
        login,
        holdsMenu(typed(cmd("cmdChangePassword", "Change Password", C::Company))),
        superUsers(typed(cmd("cmdUserRight", "User Right", C::Company))),
        superUsers(action(cmd("cmdDataBaseIndex", "Database Index", C::Company), A::DatabaseIndex)),
        superUsers(cmd("cmdQuery", "Query analyzer", C::Company)),
        holdsMenu(superUsers(cmd("cmdDatabaseRepair", "Database Repair", C::Company))),
        holdsMenu(superUsers(typed(cmd("cmdSystemParameter", "System Parameter", C::Company)))),
        cmd("cmdDataBackup", "Data Backup", C::Company),
        superUsers(cmd("cmdCounter", "Define Computer", C::Company)),
        superUsers(typed(mode(cmd("cmdDelete", "Delete Utility", C::Company), A::CallerMode, "Delete"))),
        superUsers(mode(cmd("Command9", "Change Utility", C::Company), A::CallerMode, "Item")),
        cmd("cmdstocktaking", "Stock takeing", C::Company),
        superUsers(cmd("Command14", "Branch && HO Configuration", C::Company)),
        superUsers(cmd("cmdViewLog", "View Logs", C::Company)),
        superUsers(cmd("Command20", "F.Y. Closing", C::Company)),
        // Column "Master".
        with(cmd("cmdAccountGroup", "Account Group", C::Master), "MASTER", 0),
        with(holdsMenu(cmd("cmdAccounthead", "Account Heads", C::Master, kGreen)), "MASTER", 1),
        with(cmd("cmdCategory", "Category", C::Master), "MASTER", 2),
        with(cmd("cmdCompany", "MFG Company", C::Master), "MASTER", 3),
        with(cmd("cmdBarCodeFormat", "&Unit Master", C::Master, kGrey), "MASTER", 4),
        with(cmd("cmdProduct", "Product", C::Master, kGreen), "MASTER", 5),
        with(holdsMenu(cmd("cmdTaxTypeEntry", "Tax Type of Entry", C::Master)), "MASTER", 6),
        with(holdsMenu(cmd("cmdSalesMan", "Sales Man Entry", C::Master)), "MASTER", 7),
        with(cmd("cmdStockEntry", "Stock Entry", C::Master, kGreen), "MASTER", 8),
        with(cmd("cmdStkAdj", "Stock Adjustment", C::Master, kGreen), "MASTER", 9),
        with(cmd("cmdScheme", "Scheme Master", C::Master), "MASTER", 10),
        with(action(cmd("cmdAccount", "&Account", C::Master, kGrey), A::ShowAccountPanel), "MASTER", 11),
        with(action(cmd("cmdReport", "&Report  >>", C::Master, kGrey), A::ShowReportPanel), "MASTER", 12),
        with(cmd("Command10", "&Loyalty Programs", C::Master, kGrey), "MASTER", 13),
        with(cmd("Command3", "Batch / Expiry Wise Reports", C::Master, kGrey), "MASTER", 14),
        cmd("Command16", "Stock outword", C::Master),
        // Column "Inventory".
        with(tall(cmd("cmdPurchase", "Purchase Entry", C::Inventory, 0xFFC080)), "INVERNTORY", 0),
        with(cmd("cmdPurchaseReturn", "Purchase Return", C::Inventory), "INVERNTORY", 1),
        with(cmd("cmdPerformaPurchase", "Performa Purchase", C::Inventory), "INVERNTORY", 2),
        with(cmd("cmdPurchaseOrder", "Purchase Order", C::Inventory), "INVERNTORY", 3),
        with(tall(action(cmd("cmdSaleEntry", "Sale Entry", C::Inventory, 0x00C000), A::SaleEntry)), "INVERNTORY", 4),
        with(cmd("cmdSaleReturn", "Sale Return Entry", C::Inventory), "INVERNTORY", 5),
        with(cmd("cmdPerformaInvoice", "Performa Sale", C::Inventory), "INVERNTORY", 6),
        with(offAtStart(cmd("cmdSaleOrder", "Sale Order", C::Inventory)), "INVERNTORY", 7),
        with(offAtStart(cmd("Command6", "Pending Order List", C::Inventory)), "INVERNTORY", 8),
        cmd("Command8", "Sales Order from HO", C::Inventory),
        with(cmd("Command5", "Packing Slip", C::Inventory), "INVERNTORY", 9),
        with(cmd("cmdPrintBills", "Print Bills", C::Inventory, kTeal), "INVERNTORY", 14),
        with(cmd("Command7", "Stock Conversion", C::Inventory), "INVERNTORY", 15),
        cmd("Command15", "Stock Inword", C::Inventory),
        cmd("Command13", "Import stock from ftp", C::Inventory),
        // Column "Reports".
        with(cmd("cmdDailySalePurchase", "Daily Sale && Purchase", C::Report, kCyan), "REPORT", 0),
        with(holdsMenu(cmd("cmdSaleSheet", "&Sale Sheet", C::Report, kRose)), "REPORT", 1),
        with(mode(cmd("cmdItemWiseSale", "Item Wise Sale", C::Report, kRose), A::BookMode, "SALE"), "REPORT", 2),
        with(holdsMenu(cmd("cmdPurchasesheet", "&Purchase Sheet", C::Report, kGreen)), "REPORT", 3),
        with(mode(cmd("cmdItemWisePurchase", "Item Wise Purchase", C::Report, kGreen), A::BookMode, "PURCHASE"), "REPORT", 4),
        with(holdsMenu(cmd("cmdProfitReport", "Profit Report", C::Report, kCyan)), "REPORT", 5),
        with(cmd("cmdFastMoving", "Fast Moving Item", C::Report, kCyan), "REPORT", 6),
        with(cmd("cmdDumpItems", "Dump Items", C::Report, kCyan), "REPORT", 7),
        with(cmd("cmdTaxReport", "VAT Report", C::Report, kRose), "REPORT", 8),
        with(holdsMenu(mode(cmd("cmdPerformaSale", "Performa Sale", C::Report, kRose), A::BookMode, "SALE")), "REPORT", 9),
        with(holdsMenu(mode(cmd("cmdPurPerforma", "Performa Purchase", C::Report, kRose), A::BookMode, "PURCHASE")),
             "REPORT", 10),
        with(holdsMenu(cmd("cmdImport", "&Import Data", C::Report, 0xFFC0C0)), "REPORT", 11),
        with(typed(cmd("cmdStock", "Stocks Report", C::Report, kTeal)), "INVERNTORY", 11),
        with(cmd("cmdStkSearch", "Stocks Search", C::Report, kTeal), "INVERNTORY", 12),
        with(offAtStart(cmd("cmdMonthlyStock", "Monthly Stock", C::Report, kTeal)), "INVERNTORY", 13),
        with(cmd("cmdBatchList", "Batch List", C::Report), "INVERNTORY", 10),
        cmd("Command18", "Stock outword list", C::Report),
        cmd("Command17", "Stock inword list", C::Report),
        // Panel "Account Master && Report".
        with(cmd("cmdCashReceipt", "Cash Receipt", C::Account, kPanel), "ACCOUNT", 0),
        with(cmd("cmdCashPayment", "Cash Payment", C::Account, kPanel), "ACCOUNT", 1),
        with(cmd("cmdBankDeposit", "Deposit", C::Account, kPanel), "ACCOUNT", 2),
        with(cmd("cmdWithdrawal", "Withdrawal", C::Account, kPanel), "ACCOUNT", 3),
        with(cmd("cmdLeger", "Party Ledger", C::Account, kPanel), "ACCOUNT", 4),
        // The trial-balance form reads its mode word when its Ok is pressed; given the group
        // word it also disables its summary options.
        with(mode(cmd("cmdTrialBalance", "Trial Balance", C::Account, kPanel), A::CallerMode, "TRIALBAL", "Trial Balance"),
             "ACCOUNT", 5),
        with(mode(cmd("cmdGroupTrialBalance", "Group Trial Balance", C::Account, kPanel), A::CallerMode, "GROUPTRIAL",
                  "Group Trial Balance . . ."),
             "ACCOUNT", 6),
        action(cmd("cmdBack", "&Back", C::Account, kPanel), A::BackFromAccount),
        // Panel "Report".
        with(cmd("cmdProductList", "Product List", C::SubReport, kPanel), "SUBREPORT", 0),
        with(cmd("cmdItemDatewiseSale", "Product Date Wise Sale && Purchase", C::SubReport, kPanel), "SUBREPORT", 1),
        with(cmd("cmdCompanywiseSale", "Company && Category wise Sale ", C::SubReport, kPanel), "SUBREPORT", 2),
        with(cmd("cmdSalemanWiseSale", "Sales Man wise sales", C::SubReport, kPanel), "SUBREPORT", 3),
        with(cmd("cmdPurSaleReport", "Pur && Sale Report", C::SubReport, kPanel), "SUBREPORT", 4),
        with(cmd("Command4", "Stock Report", C::SubReport, kPanel), "SUBREPORT", 5),
        with(cmd("cmdBillWiseProfit", "Bill Wise Profit", C::SubReport, kPanel), "SUBREPORT", 6),
        with(cmd("cmdStockInHand", "Stock In Hand", C::SubReport, kPanel), "SUBREPORT", 7),
        with(cmd("cmdCustomerwiseSale", "Customer wise Sale", C::SubReport, kPanel), "SUBREPORT", 8),
        with(cmd("cmdDatewiseSale", "Date wise Sale", C::SubReport, kPanel), "SUBREPORT", 9),
        with(cmd("Command1", "Style/Batch/Size Wise Reports", C::SubReport, kPanel), "SUBREPORT", 10),
        with(cmd("cmdProductQuery", "Product  Query", C::SubReport, kPanel), "SUBREPORT", 11),
        with(cmd("cmdCustomizeReports", "Customize Reports", C::SubReport, kPanel), "SUBREPORT", 12),
        with(cmd("frmLoyalityReport", "Loyalty Report", C::SubReport, kPanel), "SUBREPORT", 13),
        cmd("Command11", "Customer List", C::SubReport, kPanel),
        cmd("Command12", "Daily Sale && Purchase Report (Auto )", C::SubReport, kPanel),
        cmd("Command19", "Category && Company wise Report", C::SubReport, kPanel),
        action(cmd("Command2", "&Back", C::SubReport, kPanel), A::BackFromReport),
    };
}

const char* const kGroups[] = {"MASTER", "INVERNTORY", "REPORT", "SUBREPORT", "ACCOUNT"};

// The number a field's text begins with, 0 for none or Null.
double leadingNumber(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return 0;
    const QString s = v.toString().trimmed();
    int end = 0;
    if (end < s.size() && (s[end] == QLatin1Char('-') || s[end] == QLatin1Char('+'))) ++end;
    while (end < s.size() && s[end].isDigit()) ++end;
    if (end < s.size() && s[end] == QLatin1Char('.')) {
        ++end;
        while (end < s.size() && s[end].isDigit()) ++end;
    }
    bool ok = false;
    const double d = s.left(end).toDouble(&ok);
    return ok ? d : 0;
}

}  // namespace

const std::vector<MenuCommand>& menuCommands() {
    static const std::vector<MenuCommand> commands = buildCommands();
    return commands;
}

const MenuCommand* findCommand(const QString& button) {
    for (const MenuCommand& c : menuCommands())
        if (button == QLatin1String(c.button)) return &c;
    return nullptr;
}

bool opensForm(const MenuCommand& c) {
    switch (c.action) {
    case MenuAction::ShowAccountPanel:
    case MenuAction::ShowReportPanel:
    case MenuAction::BackFromAccount:
    case MenuAction::BackFromReport: return false;
    default: return true;
    }
}

QStringList formsOf(const MenuCommand& c) {
    QStringList out;
    if (const MenuForm* f = menuForm(QString::fromLatin1(c.button))) {
        if (!f->form.isEmpty()) out << f->form;
        if (!f->altForm.isEmpty()) out << f->altForm;
    }
    return out;
}

QString targetForm(const MenuCommand& c, const QString& orgName, bool sqlTxt) {
    const MenuForm* f = menuForm(QString::fromLatin1(c.button));
    if (!f) return {};
    switch (c.action) {
    case MenuAction::SaleEntry:
        // Compared exactly: "lan ver" or "Lan Ver " is the single-counter version.
        return orgName == QLatin1String("Lan Ver") ? f->altForm : f->form;
    case MenuAction::DatabaseIndex: return sqlTxt ? f->altForm : f->form;
    default: return f->form;
    }
}

bool sqlTxtPresent() {
    const QFileInfo f(AccLib::programFile(QStringLiteral("Sql.txt")));
    return f.isFile() && !f.isHidden();
}

namespace {
// Whether a button carrying the flag opens `form`.
bool onButtonWith(const QString& form, bool MenuCommand::*flag) {
    for (const MenuCommand& c : menuCommands())
        if (c.*flag && formsOf(c).contains(form)) return true;
    return false;
}
}  // namespace

bool disablesMainMenu(const QString& form) { return onButtonWith(form, &MenuCommand::disablesMenu); }

bool superUserOnly(const QString& form) {
    return onButtonWith(form, &MenuCommand::superOnly) || isBoundSuperUserForm(form);
}

QString menuCaption(int major, int minor, int revision) {
    return QStringLiteral("QEL-Roveza %1.%2.%3").arg(major).arg(minor).arg(revision);
}

bool isSuperUserType(const QVariant& userType) {
    if (userType.isNull() || !userType.isValid()) return false;
    bool ok = false;
    const double n = userType.toString().trimmed().toDouble(&ok);
    return ok && n != 0;
}

UserKind kindOf(const UserAccess& a) {
    if (!a.anyUser) return UserKind::NoUsers;
    if (!a.found) return UserKind::NotLoggedIn;
    return isSuperUserType(a.userType) ? UserKind::Super : UserKind::Ordinary;
}

bool anyUserExists(platform::Connection& c) {
    c.ensureOpen();
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM USERMASTER")).toInt() > 0;
}

UserAccess readAccess(platform::Connection& c, const QString& userName) {
    UserAccess a;
    a.anyUser = anyUserExists(c);
    if (userName.isEmpty()) return a;
    const auto users = platform::select(c, QStringLiteral("SELECT USERTYPE FROM USERMASTER WHERE USERNAME1 = ?"), {userName});
    if (users.empty()) return a;
    a.found = true;
    a.userType = users.front().value(QStringLiteral("USERTYPE"));
    for (const char* group : kGroups) {
        const auto rows = platform::select(
            c,
            QStringLiteral("SELECT MENUINDEX, MENUSTATUS FROM USERRIGHT WHERE USERNAME1 = ? AND MENUNAME = ? ORDER BY MENUINDEX"),
            {userName, QString::fromLatin1(group)});
        const auto [index, status] = platform::columnPositions(rows, "MENUINDEX", "MENUSTATUS");
        for (const QSqlRecord& r : rows) a.rows.push_back({QString::fromLatin1(group), r.value(index), r.value(status)});
    }
    return a;
}

ButtonStates designStates() {
    ButtonStates s;
    for (const MenuCommand& c : menuCommands()) s[QString::fromLatin1(c.button)] = !c.startsDisabled;
    return s;
}

void applyRights(ButtonStates& states, int& isAdmin, const UserAccess& a) {
    if (a.found) {
        const bool super = isSuperUserType(a.userType);
        isAdmin = super ? 1 : 0;
        for (const MenuCommand& c : menuCommands())
            if (c.typeGoverned) states[QString::fromLatin1(c.button)] = super;
    }
    for (const RightRow& row : a.rows) {
        const double index = leadingNumber(row.index);
        const bool barred = leadingNumber(row.status) == 1;
        for (const MenuCommand& c : menuCommands()) {
            if (!c.group || row.group.compare(QLatin1String(c.group), Qt::CaseInsensitive) != 0) continue;
            if (static_cast<double>(c.index) != index) continue;
            states[QString::fromLatin1(c.button)] = !barred;
        }
    }
    // The administrative windows stay closed to ordinary users whatever a rights row says.
    if (kindOf(a) == UserKind::Ordinary) {
        for (const MenuCommand& c : menuCommands())
            if (c.superOnly) states[QString::fromLatin1(c.button)] = false;
    }
}

void denyGovernedButtons(ButtonStates& states) {
    for (const MenuCommand& c : menuCommands())
        if (c.typeGoverned || c.group) states[QString::fromLatin1(c.button)] = false;
}

bool mayOpen(const QString& form, const UserAccess& a) {
    if (onButtonWith(form, &MenuCommand::openToAll)) return true;
    const UserKind kind = kindOf(a);
    if (kind == UserKind::NotLoggedIn) return false;
    if (kind == UserKind::Ordinary && superUserOnly(form)) return false;
    ButtonStates states = designStates();
    int isAdmin = 0;
    applyRights(states, isAdmin, a);
    bool onMenu = false;
    for (const MenuCommand& c : menuCommands()) {
        if (!formsOf(c).contains(form)) continue;
        onMenu = true;
        // "View Logs" is there for super users only.
        if (QLatin1String(c.button) == QLatin1String("cmdViewLog") && isAdmin != 1) continue;
        if (states[QString::fromLatin1(c.button)]) return true;
    }
    return !onMenu;
}

bool mayOpen(platform::Connection& master, const QString& userName, const QString& form) {
    UserAccess access;
    access.anyUser = true;  // what a failed read leaves: a login is due
    platform::quietly([&] { access = readAccess(master, userName); });
    return mayOpen(form, access);
}

std::optional<SmsTemplates> readSmsTemplates(platform::Connection& master) {
    master.ensureOpen();
    const auto rows = platform::selectRows(master, QStringLiteral("SMS"), {});
    if (rows.empty()) return std::nullopt;
    return SmsTemplates{rows.front().text(QStringLiteral("SMSSALE")), rows.front().text(QStringLiteral("SMSRepair"))};
}

}  // namespace admin

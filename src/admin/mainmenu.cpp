#include "admin/mainmenu.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlRecord>

#include "core/globals.h"
#include "platform/db.h"
#include "platform/forms.h"

namespace admin {

namespace {

using C = MenuColumn;
using A = MenuAction;

constexpr int kGreen = 0x80FF80, kGrey = 0x808080, kCyan = 0x80FFFF, kRose = 0xFF8080, kTeal = 0x008080,
              kPanel = 0x00C0C0;

MenuCommand cmd(const char* button, const char* caption, C column, const char* form, int colour = -1) {
    MenuCommand m;
    m.button = button;
    m.caption = caption;
    m.column = column;
    m.form = form;
    m.colour = colour;
    return m;
}
// The USERRIGHT group and index that govern the button.
MenuCommand with(MenuCommand m, const char* group, int index) {
    m.group = group;
    m.index = index;
    return m;
}
MenuCommand mode(MenuCommand m, A action, const char* word) {
    m.action = action;
    m.word = word;
    return m;
}
MenuCommand action(MenuCommand m, A a, const char* altForm = nullptr) {
    m.action = a;
    m.altForm = altForm;
    return m;
}
MenuCommand typed(MenuCommand m) {
    m.typeGoverned = true;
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

std::vector<MenuCommand> buildCommands() {
    return {
        // Column "Company Creation".
        typed(cmd("cmdCompanyInformation", "Company Information", C::Company, "frmCompanyCreation")),
        cmd("cmdCreateUser", "Create User Master", C::Company, "frmUserID"),
        cmd("cmdChangeLoging", "Change Login", C::Company, "frmLoging"),
        typed(cmd("cmdChangePassword", "Change Password", C::Company, "frmChangePassword")),
        typed(cmd("cmdUserRight", "User Right", C::Company, "frmUserRights")),
        action(cmd("cmdDataBaseIndex", "Database Index", C::Company, "frmReIndexing"), A::DatabaseIndex, "frmReIndexingSql"),
        cmd("cmdQuery", "Query analyzer", C::Company, "frmqueryAnalyzer"),
        cmd("cmdDatabaseRepair", "Database Repair", C::Company, "FrmCompactAndRepairDatabase"),
        typed(cmd("cmdSystemParameter", "System Parameter", C::Company, "frmParameter")),
        cmd("cmdDataBackup", "Data Backup", C::Company, "frmBackup"),
        cmd("cmdCounter", "Define Computer", C::Company, "frmGetComputerSR"),
        typed(mode(cmd("cmdDelete", "Delete Utility", C::Company, "frmDeleteUtility"), A::CallerMode, "Delete")),
        mode(cmd("Command9", "Change Utility", C::Company, "frmDeleteUtility"), A::CallerMode, "Item"),
        cmd("cmdstocktaking", "Stock takeing", C::Company, "frmStockchecking"),
        cmd("Command14", "Branch && HO Configuration", C::Company, "frmmulticompanymargeforHO"),
        cmd("cmdViewLog", "View Logs", C::Company, "frmViewLog"),
        cmd("Command20", "F.Y. Closing", C::Company, "frmFYClosing"),
        // Column "Master".
        with(cmd("cmdAccountGroup", "Account Group", C::Master, "frmAccountGroup"), "MASTER", 0),
        with(cmd("cmdAccounthead", "Account Heads", C::Master, "frmAccount", kGreen), "MASTER", 1),
        with(cmd("cmdCategory", "Category", C::Master, "frmCategories"), "MASTER", 2),
        with(cmd("cmdCompany", "MFG Company", C::Master, "frmgcompany"), "MASTER", 3),
        with(cmd("cmdBarCodeFormat", "&Unit Master", C::Master, "frmUnitMaster", kGrey), "MASTER", 4),
        with(cmd("cmdProduct", "Product", C::Master, "frmProduct", kGreen), "MASTER", 5),
        with(cmd("cmdTaxTypeEntry", "Tax Type of Entry", C::Master, "frmTexMaster"), "MASTER", 6),
        with(cmd("cmdSalesMan", "Sales Man Entry", C::Master, "frmSaleMan"), "MASTER", 7),
        with(cmd("cmdStockEntry", "Stock Entry", C::Master, "frmStockEntry", kGreen), "MASTER", 8),
        with(cmd("cmdStkAdj", "Stock Adjustment", C::Master, "frmAdjment", kGreen), "MASTER", 9),
        with(cmd("cmdScheme", "Scheme Master", C::Master, "frmScheme"), "MASTER", 10),
        with(action(cmd("cmdAccount", "&Account", C::Master, nullptr, kGrey), A::ShowAccountPanel), "MASTER", 11),
        with(action(cmd("cmdReport", "&Report  >>", C::Master, nullptr, kGrey), A::ShowReportPanel), "MASTER", 12),
        with(cmd("Command10", "&Loyalty Programs", C::Master, "frmLoyaltyprograms", kGrey), "MASTER", 13),
        with(cmd("Command3", "Batch / Expiry Wise Reports", C::Master, "frmExpiryReports", kGrey), "MASTER", 14),
        cmd("Command16", "Stock outword", C::Master, "frmstockoutwordtoBranch"),
        // Column "Inventory".
        with(tall(cmd("cmdPurchase", "Purchase Entry", C::Inventory, "frmPurchase", 0xFFC080)), "INVERNTORY", 0),
        with(cmd("cmdPurchaseReturn", "Purchase Return", C::Inventory, "frmpurreturn"), "INVERNTORY", 1),
        with(cmd("cmdPerformaPurchase", "Performa Purchase", C::Inventory, "frmPerformaPurchase"), "INVERNTORY", 2),
        with(cmd("cmdPurchaseOrder", "Purchase Order", C::Inventory, "frmPurchaseOrderEntry"), "INVERNTORY", 3),
        with(tall(action(cmd("cmdSaleEntry", "Sale Entry", C::Inventory, "frmSale2", 0x00C000), A::SaleEntry, "frmSale1")),
             "INVERNTORY", 4),
        with(cmd("cmdSaleReturn", "Sale Return Entry", C::Inventory, "frmSaleReturn"), "INVERNTORY", 5),
        with(cmd("cmdPerformaInvoice", "Performa Sale", C::Inventory, "frmPerformaInv"), "INVERNTORY", 6),
        with(offAtStart(cmd("cmdSaleOrder", "Sale Order", C::Inventory, "frmSaleOrder")), "INVERNTORY", 7),
        with(offAtStart(cmd("Command6", "Pending Order List", C::Inventory, "frmSaleOrderList")), "INVERNTORY", 8),
        cmd("Command8", "Sales Order from HO", C::Inventory, "frmftpBranchwiseorderlist"),
        with(cmd("Command5", "Packing Slip", C::Inventory, "frmPackingSlip"), "INVERNTORY", 9),
        with(cmd("cmdPrintBills", "Print Bills", C::Inventory, "frmMultiBillPrinting", kTeal), "INVERNTORY", 14),
        with(cmd("Command7", "Stock Conversion", C::Inventory, "frmStockConversion"), "INVERNTORY", 15),
        cmd("Command15", "Stock Inword", C::Inventory, "frmStockInwordfromBranch"),
        cmd("Command13", "Import stock from ftp", C::Inventory, "frmStockInwordfromftp"),
        // Column "Reports".
        with(cmd("cmdDailySalePurchase", "Daily Sale && Purchase", C::Report, "frmDailySalePurchaseReport", kCyan), "REPORT", 0),
        with(cmd("cmdSaleSheet", "&Sale Sheet", C::Report, "frmMonthlySale", kRose), "REPORT", 1),
        with(mode(cmd("cmdItemWiseSale", "Item Wise Sale", C::Report, "frmItemWiseSale", kRose), A::BookMode, "SALE"), "REPORT", 2),
        with(cmd("cmdPurchasesheet", "&Purchase Sheet", C::Report, "frmMonthlyPurchase", kGreen), "REPORT", 3),
        with(mode(cmd("cmdItemWisePurchase", "Item Wise Purchase", C::Report, "frmItemWiseSale", kGreen), A::BookMode, "PURCHASE"),
             "REPORT", 4),
        with(cmd("cmdProfitReport", "Profit Report", C::Report, "frmMonthlyProfit", kCyan), "REPORT", 5),
        with(cmd("cmdFastMoving", "Fast Moving Item", C::Report, "frmFastMoving", kCyan), "REPORT", 6),
        with(cmd("cmdDumpItems", "Dump Items", C::Report, "frmDumpItem", kCyan), "REPORT", 7),
        with(cmd("cmdTaxReport", "VAT Report", C::Report, "frmTaxReport", kRose), "REPORT", 8),
        with(mode(cmd("cmdPerformaSale", "Performa Sale", C::Report, "frmPerformaReport", kRose), A::BookMode, "SALE"), "REPORT", 9),
        with(mode(cmd("cmdPurPerforma", "Performa Purchase", C::Report, "frmPerformaReport", kRose), A::BookMode, "PURCHASE"),
             "REPORT", 10),
        with(cmd("cmdImport", "&Import Data", C::Report, "frmImportData", 0xFFC0C0), "REPORT", 11),
        with(typed(cmd("cmdStock", "Stocks Report", C::Report, "frmStockReport", kTeal)), "INVERNTORY", 11),
        with(cmd("cmdStkSearch", "Stocks Search", C::Report, "frmStkSearch", kTeal), "INVERNTORY", 12),
        with(offAtStart(cmd("cmdMonthlyStock", "Monthly Stock", C::Report, "frmMonthlyStock", kTeal)), "INVERNTORY", 13),
        with(cmd("cmdBatchList", "Batch List", C::Report, "frmBatch"), "INVERNTORY", 10),
        cmd("Command18", "Stock outword list", C::Report, "frmDailystockoutwordlist"),
        cmd("Command17", "Stock inword list", C::Report, "frmDailyStockinwordlist"),
        // Panel "Account Master && Report".
        with(cmd("cmdCashReceipt", "Cash Receipt", C::Account, "frmCashReceived", kPanel), "ACCOUNT", 0),
        with(cmd("cmdCashPayment", "Cash Payment", C::Account, "frmCashPayment", kPanel), "ACCOUNT", 1),
        with(cmd("cmdBankDeposit", "Deposit", C::Account, "frmBankRecive", kPanel), "ACCOUNT", 2),
        with(cmd("cmdWithdrawal", "Withdrawal", C::Account, "frmBankPayment", kPanel), "ACCOUNT", 3),
        with(cmd("cmdLeger", "Party Ledger", C::Account, "frmLedger1", kPanel), "ACCOUNT", 4),
        with(action(cmd("cmdTrialBalance", "Trial Balance", C::Account, "frmgrouptrial", kPanel), A::TrialBalance), "ACCOUNT", 5),
        with(action(cmd("cmdGroupTrialBalance", "Group Trial Balance", C::Account, "frmgrouptrial", kPanel), A::GroupTrialBalance),
             "ACCOUNT", 6),
        action(cmd("cmdBack", "&Back", C::Account, nullptr, kPanel), A::BackFromAccount),
        // Panel "Report".
        with(cmd("cmdProductList", "Product List", C::SubReport, "frmProductList", kPanel), "SUBREPORT", 0),
        with(cmd("cmdItemDatewiseSale", "Product Date Wise Sale && Purchase", C::SubReport, "frmItemBillwiseSale", kPanel), "SUBREPORT", 1),
        with(cmd("cmdCompanywiseSale", "Company && Category wise Sale ", C::SubReport, "frmCompanyWiseSale", kPanel), "SUBREPORT", 2),
        with(cmd("cmdSalemanWiseSale", "Sales Man wise sales", C::SubReport, "frmItemsmanwiseSale", kPanel), "SUBREPORT", 3),
        with(cmd("cmdPurSaleReport", "Pur && Sale Report", C::SubReport, "frmPurchaseSaleReport", kPanel), "SUBREPORT", 4),
        with(cmd("Command4", "Stock Report", C::SubReport, "frmStoctReportDetail", kPanel), "SUBREPORT", 5),
        with(cmd("cmdBillWiseProfit", "Bill Wise Profit", C::SubReport, "frmBillWiseProfit", kPanel), "SUBREPORT", 6),
        with(cmd("cmdStockInHand", "Stock In Hand", C::SubReport, "frmStockInHand", kPanel), "SUBREPORT", 7),
        with(cmd("cmdCustomerwiseSale", "Customer wise Sale", C::SubReport, "frmCustomerWiseSale", kPanel), "SUBREPORT", 8),
        with(cmd("cmdDatewiseSale", "Date wise Sale", C::SubReport, "frmDateWiseSale", kPanel), "SUBREPORT", 9),
        with(cmd("Command1", "Style/Batch/Size Wise Reports", C::SubReport, "frmStyleSizeStockReports", kPanel), "SUBREPORT", 10),
        with(cmd("cmdProductQuery", "Product  Query", C::SubReport, "frmProductQuery", kPanel), "SUBREPORT", 11),
        with(cmd("cmdCustomizeReports", "Customize Reports", C::SubReport, "frmCustomizeReports", kPanel), "SUBREPORT", 12),
        with(cmd("frmLoyalityReport", "Loyalty Report", C::SubReport, "frmLoyaltyReport", kPanel), "SUBREPORT", 13),
        cmd("Command11", "Customer List", C::SubReport, "frmCustomerList", kPanel),
        cmd("Command12", "Daily Sale && Purchase Report (Auto )", C::SubReport, "frmReportforAutoPurchaseSheet", kPanel),
        cmd("Command19", "Category && Company wise Report", C::SubReport, "frmGroupCateegorywiseSaleCompany", kPanel),
        action(cmd("Command2", "&Back", C::SubReport, nullptr, kPanel), A::BackFromReport),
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

QStringList formsOf(const MenuCommand& c) {
    QStringList out;
    if (c.form) out << QString::fromLatin1(c.form);
    if (c.altForm) out << QString::fromLatin1(c.altForm);
    return out;
}

QString targetForm(const MenuCommand& c, const QString& orgName, bool sqlTxt) {
    switch (c.action) {
    case MenuAction::SaleEntry:
        // Compared exactly: "lan ver" or "Lan Ver " is the single-counter version.
        return QString::fromLatin1(orgName == QLatin1String("Lan Ver") ? c.altForm : c.form);
    case MenuAction::DatabaseIndex:
        return QString::fromLatin1(sqlTxt ? c.altForm : c.form);
    default:
        return c.form ? QString::fromLatin1(c.form) : QString();
    }
}

bool sqlTxtPresent() {
    const QFileInfo f(AccLib::programFile(QStringLiteral("Sql.txt")));
    return f.isFile() && !f.isHidden();
}

bool disablesMainMenu(const QString& form) {
    static const QSet<QString> forms = {
        QStringLiteral("frmAccount"),       QStringLiteral("frmTexMaster"),       QStringLiteral("frmSaleMan"),
        QStringLiteral("frmParameter"),     QStringLiteral("frmUserID"),          QStringLiteral("frmChangePassword"),
        QStringLiteral("frmMonthlySale"),   QStringLiteral("frmMonthlyProfit"),   QStringLiteral("frmMonthlyPurchase"),
        QStringLiteral("frmPerformaReport"), QStringLiteral("frmImportData"),     QStringLiteral("FrmCompactAndRepairDatabase"),
    };
    return forms.contains(form);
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
    a.userType = users.front().value(0);
    for (const char* group : kGroups) {
        const auto rows = platform::select(
            c,
            QStringLiteral("SELECT MENUINDEX, MENUSTATUS FROM USERRIGHT WHERE USERNAME1 = ? AND MENUNAME = ? ORDER BY MENUINDEX"),
            {userName, QString::fromLatin1(group)});
        for (const QSqlRecord& r : rows) a.rows.push_back({QString::fromLatin1(group), r.value(0), r.value(1)});
    }
    return a;
}

ButtonStates designStates() {
    ButtonStates s;
    for (const MenuCommand& c : menuCommands()) s[QString::fromLatin1(c.button)] = !c.startsDisabled;
    return s;
}

bool superUserOnly(const QString& form) {
    static const QSet<QString> forms = {
        QStringLiteral("frmUserID"),        QStringLiteral("frmUserRights"),    QStringLiteral("frmParameter"),
        QStringLiteral("frmGetComputerSR"), QStringLiteral("frmViewLog"),       QStringLiteral("frmReIndexing"),
        QStringLiteral("frmReIndexingSql"), QStringLiteral("frmqueryAnalyzer"), QStringLiteral("frmCompanyCreation"),
        QStringLiteral("FrmCompactAndRepairDatabase"),
    };
    return forms.contains(form);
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
    // The administrative forms stay closed to ordinary users whatever a rights row says.
    if (kindOf(a) == UserKind::Ordinary) {
        for (const MenuCommand& c : menuCommands()) {
            for (const QString& f : formsOf(c))
                if (superUserOnly(f)) states[QString::fromLatin1(c.button)] = false;
        }
    }
}

bool mayOpen(const QString& form, const UserAccess& a) {
    if (form == QLatin1String("frmLoging") || form == QLatin1String("frmAutoBackup")) return true;
    const UserKind kind = kindOf(a);
    if (kind == UserKind::NotLoggedIn) return false;
    if (superUserOnly(form) && kind == UserKind::Ordinary) return false;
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

bool mayOpen(const QString& form) {
    try {
        return mayOpen(form, readAccess(AccLib::gMasterConn, AccLib::gUserName));
    } catch (const std::exception&) {
        return form == QLatin1String("frmLoging") || form == QLatin1String("frmAutoBackup");
    }
}

void showHome() {
    auto& forms = platform::FormRegistry::instance();
    bool loginDue = false;
    try {
        loginDue = kindOf(readAccess(AccLib::gMasterConn, AccLib::gUserName)) == UserKind::NotLoggedIn;
    } catch (const std::exception&) {
        loginDue = true;
    }
    if (loginDue && forms.has(QStringLiteral("frmLoging")))
        forms.show(QStringLiteral("frmLoging"));
    else if (!loginDue)
        forms.show(QStringLiteral("frmMain"));
}

}  // namespace admin

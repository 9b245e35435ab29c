/*
 * Declares the menu form as one class in which a button's member name is also its key. A click
 * slot passes that name to press(), so the slots hold no logic of their own and the string is the
 * only thing that tells one click from another. Other code can reach a button by the same name
 * through button(), or open a form by name through openForm(). The form also holds the current
 * rights, a timer, and a list of open forms that keep the menu disabled. Changing a button's name
 * therefore means changing its member, its slot and its string together.
 */
#pragma once
// The main menu: columns of command buttons from which every form of the system is opened,
// the account and report panels, and the status bar the entry forms take the user from.
#include <QPointer>
#include <QString>
#include <map>
#include <vector>

#include "admin/mainmenu.h"
#include "platform/forms.h"
#include "platform/widgets.h"

// Forward declarations are enough here, because the header only holds pointers to these widgets.
// Code that calls their methods must include the Qt headers itself.
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

// Q_OBJECT and the slots section make this class depend on moc. A slot added or renamed here takes
// effect only once the generated code is rebuilt with it.
class frmMain : public platform::Form {
    Q_OBJECT
public:
    // A plain Latin-1 literal known at compile time, so it can be used before any QString exists
    // and without creating the form.
    static constexpr const char* kName = "frmMain";
    frmMain();
    ~frmMain() override;

    // The widget pointers below start as nullptr, so a use that comes too early meets a null
    // pointer and not a random address. They are public, so code outside the class can reach the
    // controls directly.
    QFrame* Frame1 = nullptr;
    QGroupBox *fLoging = nullptr, *Master = nullptr, *Inventory = nullptr, *Report = nullptr;
    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr;
    // Six panels: company, user, Num Lock, Caps Lock, date, time.
    platform::StatusBar* StatusBar = nullptr;

    // The names are kept exactly as they stand, odd spellings and plain numbers included, because
    // the slots below repeat them as text. Command9 says nothing about its purpose, and its
    // meaning has to be found through the name given to press().
    QPushButton *cmdCompanyInformation = nullptr, *cmdCreateUser = nullptr, *cmdChangeLoging = nullptr, *cmdChangePassword = nullptr, *cmdUserRight = nullptr, *cmdDataBaseIndex = nullptr;
    QPushButton *cmdQuery = nullptr, *cmdDatabaseRepair = nullptr, *cmdSystemParameter = nullptr, *cmdDataBackup = nullptr, *cmdCounter = nullptr, *cmdDelete = nullptr;
    QPushButton *Command9 = nullptr, *cmdstocktaking = nullptr, *Command14 = nullptr, *cmdViewLog = nullptr, *Command20 = nullptr, *cmdAccountGroup = nullptr;
    QPushButton *cmdAccounthead = nullptr, *cmdCategory = nullptr, *cmdCompany = nullptr, *cmdBarCodeFormat = nullptr, *cmdProduct = nullptr, *cmdTaxTypeEntry = nullptr;
    QPushButton *cmdSalesMan = nullptr, *cmdStockEntry = nullptr, *cmdStkAdj = nullptr, *cmdScheme = nullptr, *cmdAccount = nullptr, *cmdReport = nullptr;
    QPushButton *Command10 = nullptr, *Command3 = nullptr, *Command16 = nullptr, *cmdPurchase = nullptr, *cmdPurchaseReturn = nullptr, *cmdPerformaPurchase = nullptr;
    QPushButton *cmdPurchaseOrder = nullptr, *cmdSaleEntry = nullptr, *cmdSaleReturn = nullptr, *cmdPerformaInvoice = nullptr, *cmdSaleOrder = nullptr, *Command6 = nullptr;
    QPushButton *Command8 = nullptr, *Command5 = nullptr, *cmdPrintBills = nullptr, *Command7 = nullptr, *Command15 = nullptr, *Command13 = nullptr;
    QPushButton *cmdDailySalePurchase = nullptr, *cmdSaleSheet = nullptr, *cmdItemWiseSale = nullptr, *cmdPurchasesheet = nullptr, *cmdItemWisePurchase = nullptr, *cmdProfitReport = nullptr;
    QPushButton *cmdFastMoving = nullptr, *cmdDumpItems = nullptr, *cmdTaxReport = nullptr, *cmdPerformaSale = nullptr, *cmdPurPerforma = nullptr, *cmdImport = nullptr;
    QPushButton *cmdStock = nullptr, *cmdStkSearch = nullptr, *cmdMonthlyStock = nullptr, *cmdBatchList = nullptr, *Command18 = nullptr, *Command17 = nullptr;
    QPushButton *cmdCashReceipt = nullptr, *cmdCashPayment = nullptr, *cmdBankDeposit = nullptr, *cmdWithdrawal = nullptr, *cmdLeger = nullptr, *cmdTrialBalance = nullptr;
    QPushButton *cmdGroupTrialBalance = nullptr, *cmdBack = nullptr, *cmdProductList = nullptr, *cmdItemDatewiseSale = nullptr, *cmdCompanywiseSale = nullptr, *cmdSalemanWiseSale = nullptr;
    QPushButton *cmdPurSaleReport = nullptr, *Command4 = nullptr, *cmdBillWiseProfit = nullptr, *cmdStockInHand = nullptr, *cmdCustomerwiseSale = nullptr, *cmdDatewiseSale = nullptr;
    QPushButton *Command1 = nullptr, *cmdProductQuery = nullptr, *cmdCustomizeReports = nullptr, *frmLoyalityReport = nullptr, *Command11 = nullptr, *Command12 = nullptr;
    QPushButton *Command19 = nullptr, *Command2 = nullptr;

    // Looks a button up by its member name, for example "cmdCounter". The method is const but
    // returns a pointer to a changeable button, so a caller holding a const form can still enable,
    // hide or rename the widget.
    QPushButton* button(const QString& name) const;
    // What the rights allow each button, before the check that its form is there.
    const admin::ButtonStates& rights() const { return rights_; }
    // Opens a form by name, after the rights check; nullptr when it is not there or refused.
    platform::Form* openForm(const QString& name);

public slots:
    // Applies the type and rights of gUserName to the buttons.
    void URights();
    // The session's user has changed without a login (the first user was just made): his rights,
    // "View Logs" and the user panel follow him.
    void sessionChanged();
    // With no user at all, offers to create the first one (a super user).
    void offerFirstUser();

    // One slot for each button declared above, in the same order, each passing its own name. To
    // add a button, add the member, a slot here and the same spelling in the string; the compiler
    // checks the first two but cannot notice a mistyped string.
    void cmdCompanyInformation_Click() { press(QStringLiteral("cmdCompanyInformation")); }
    void cmdCreateUser_Click() { press(QStringLiteral("cmdCreateUser")); }
    void cmdChangeLoging_Click() { press(QStringLiteral("cmdChangeLoging")); }
    void cmdChangePassword_Click() { press(QStringLiteral("cmdChangePassword")); }
    void cmdUserRight_Click() { press(QStringLiteral("cmdUserRight")); }
    void cmdDataBaseIndex_Click() { press(QStringLiteral("cmdDataBaseIndex")); }
    void cmdQuery_Click() { press(QStringLiteral("cmdQuery")); }
    void cmdDatabaseRepair_Click() { press(QStringLiteral("cmdDatabaseRepair")); }
    void cmdSystemParameter_Click() { press(QStringLiteral("cmdSystemParameter")); }
    void cmdDataBackup_Click() { press(QStringLiteral("cmdDataBackup")); }
    void cmdCounter_Click() { press(QStringLiteral("cmdCounter")); }
    void cmdDelete_Click() { press(QStringLiteral("cmdDelete")); }
    void Command9_Click() { press(QStringLiteral("Command9")); }
    // The lower-case "s" after "cmd" belongs to the key. QString compares with case, so
    // "cmdStocktaking" would be a different name from "cmdstocktaking".
    void cmdstocktaking_Click() { press(QStringLiteral("cmdstocktaking")); }
    void Command14_Click() { press(QStringLiteral("Command14")); }
    void cmdViewLog_Click() { press(QStringLiteral("cmdViewLog")); }
    void Command20_Click() { press(QStringLiteral("Command20")); }
    void cmdAccountGroup_Click() { press(QStringLiteral("cmdAccountGroup")); }
    void cmdAccounthead_Click() { press(QStringLiteral("cmdAccounthead")); }
    void cmdCategory_Click() { press(QStringLiteral("cmdCategory")); }
    void cmdCompany_Click() { press(QStringLiteral("cmdCompany")); }
    void cmdBarCodeFormat_Click() { press(QStringLiteral("cmdBarCodeFormat")); }
    void cmdProduct_Click() { press(QStringLiteral("cmdProduct")); }
    void cmdTaxTypeEntry_Click() { press(QStringLiteral("cmdTaxTypeEntry")); }
    void cmdSalesMan_Click() { press(QStringLiteral("cmdSalesMan")); }
    void cmdStockEntry_Click() { press(QStringLiteral("cmdStockEntry")); }
    void cmdStkAdj_Click() { press(QStringLiteral("cmdStkAdj")); }
    void cmdScheme_Click() { press(QStringLiteral("cmdScheme")); }
    void cmdAccount_Click() { press(QStringLiteral("cmdAccount")); }
    void cmdReport_Click() { press(QStringLiteral("cmdReport")); }
    void Command10_Click() { press(QStringLiteral("Command10")); }
    void Command3_Click() { press(QStringLiteral("Command3")); }
    void Command16_Click() { press(QStringLiteral("Command16")); }
    void cmdPurchase_Click() { press(QStringLiteral("cmdPurchase")); }
    void cmdPurchaseReturn_Click() { press(QStringLiteral("cmdPurchaseReturn")); }
    void cmdPerformaPurchase_Click() { press(QStringLiteral("cmdPerformaPurchase")); }
    void cmdPurchaseOrder_Click() { press(QStringLiteral("cmdPurchaseOrder")); }
    void cmdSaleEntry_Click() { press(QStringLiteral("cmdSaleEntry")); }
    void cmdSaleReturn_Click() { press(QStringLiteral("cmdSaleReturn")); }
    void cmdPerformaInvoice_Click() { press(QStringLiteral("cmdPerformaInvoice")); }
    void cmdSaleOrder_Click() { press(QStringLiteral("cmdSaleOrder")); }
    void Command6_Click() { press(QStringLiteral("Command6")); }
    void Command8_Click() { press(QStringLiteral("Command8")); }
    void Command5_Click() { press(QStringLiteral("Command5")); }
    void cmdPrintBills_Click() { press(QStringLiteral("cmdPrintBills")); }
    void Command7_Click() { press(QStringLiteral("Command7")); }
    void Command15_Click() { press(QStringLiteral("Command15")); }
    void Command13_Click() { press(QStringLiteral("Command13")); }
    void cmdDailySalePurchase_Click() { press(QStringLiteral("cmdDailySalePurchase")); }
    void cmdSaleSheet_Click() { press(QStringLiteral("cmdSaleSheet")); }
    void cmdItemWiseSale_Click() { press(QStringLiteral("cmdItemWiseSale")); }
    void cmdPurchasesheet_Click() { press(QStringLiteral("cmdPurchasesheet")); }
    void cmdItemWisePurchase_Click() { press(QStringLiteral("cmdItemWisePurchase")); }
    void cmdProfitReport_Click() { press(QStringLiteral("cmdProfitReport")); }
    void cmdFastMoving_Click() { press(QStringLiteral("cmdFastMoving")); }
    void cmdDumpItems_Click() { press(QStringLiteral("cmdDumpItems")); }
    void cmdTaxReport_Click() { press(QStringLiteral("cmdTaxReport")); }
    void cmdPerformaSale_Click() { press(QStringLiteral("cmdPerformaSale")); }
    void cmdPurPerforma_Click() { press(QStringLiteral("cmdPurPerforma")); }
    void cmdImport_Click() { press(QStringLiteral("cmdImport")); }
    void cmdStock_Click() { press(QStringLiteral("cmdStock")); }
    void cmdStkSearch_Click() { press(QStringLiteral("cmdStkSearch")); }
    void cmdMonthlyStock_Click() { press(QStringLiteral("cmdMonthlyStock")); }
    void cmdBatchList_Click() { press(QStringLiteral("cmdBatchList")); }
    void Command18_Click() { press(QStringLiteral("Command18")); }
    void Command17_Click() { press(QStringLiteral("Command17")); }
    void cmdCashReceipt_Click() { press(QStringLiteral("cmdCashReceipt")); }
    void cmdCashPayment_Click() { press(QStringLiteral("cmdCashPayment")); }
    void cmdBankDeposit_Click() { press(QStringLiteral("cmdBankDeposit")); }
    void cmdWithdrawal_Click() { press(QStringLiteral("cmdWithdrawal")); }
    void cmdLeger_Click() { press(QStringLiteral("cmdLeger")); }
    void cmdTrialBalance_Click() { press(QStringLiteral("cmdTrialBalance")); }
    void cmdGroupTrialBalance_Click() { press(QStringLiteral("cmdGroupTrialBalance")); }
    void cmdBack_Click() { press(QStringLiteral("cmdBack")); }
    void cmdProductList_Click() { press(QStringLiteral("cmdProductList")); }
    void cmdItemDatewiseSale_Click() { press(QStringLiteral("cmdItemDatewiseSale")); }
    void cmdCompanywiseSale_Click() { press(QStringLiteral("cmdCompanywiseSale")); }
    void cmdSalemanWiseSale_Click() { press(QStringLiteral("cmdSalemanWiseSale")); }
    void cmdPurSaleReport_Click() { press(QStringLiteral("cmdPurSaleReport")); }
    void Command4_Click() { press(QStringLiteral("Command4")); }
    void cmdBillWiseProfit_Click() { press(QStringLiteral("cmdBillWiseProfit")); }
    void cmdStockInHand_Click() { press(QStringLiteral("cmdStockInHand")); }
    void cmdCustomerwiseSale_Click() { press(QStringLiteral("cmdCustomerwiseSale")); }
    void cmdDatewiseSale_Click() { press(QStringLiteral("cmdDatewiseSale")); }
    void Command1_Click() { press(QStringLiteral("Command1")); }
    void cmdProductQuery_Click() { press(QStringLiteral("cmdProductQuery")); }
    void cmdCustomizeReports_Click() { press(QStringLiteral("cmdCustomizeReports")); }
    // Despite its "frm" prefix this is a push button like its neighbours, so the string names the
    // button that was clicked and is not to be read as the name of a form.
    void frmLoyalityReport_Click() { press(QStringLiteral("frmLoyalityReport")); }
    void Command11_Click() { press(QStringLiteral("Command11")); }
    void Command12_Click() { press(QStringLiteral("Command12")); }
    void Command19_Click() { press(QStringLiteral("Command19")); }
    void Command2_Click() { press(QStringLiteral("Command2")); }

protected:
    // These three override virtual methods of platform::Form. The override keyword makes the build
    // fail if a signature in the base changes, where otherwise the method would silently stop
    // being called.
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize() override;

private:
    // The common way in for the click slots above. A change here reaches every one of those 92
    // buttons at once, so behaviour meant for a single button has to be chosen by name.
    void press(const QString& name);
    // Takes the command as a pointer, so the type allows a call without one, whereas the public
    // openForm() takes only a name. The form comes back as a plain pointer, which the caller
    // should test before using.
    platform::Form* open(const QString& name, const admin::MenuCommand* command);
    void refreshButtons();
    void showPanel(QWidget* panel);
    void tick();

    // Maps a member name to its button. The map holds plain pointers and deletes nothing when it
    // goes. Look names up with find(), since operator[] on an unknown name would add an entry
    // holding nullptr.
    std::map<QString, QPushButton*> buttons_;
    // rights() returns a reference to this object, not a copy. A caller who keeps that reference
    // sees later changes to the rights and must not use it after the form is gone.
    admin::ButtonStates rights_;
    QTimer* clock_ = nullptr;
    // Forms that keep the menu disabled; they forget it when the menu goes first.
    std::vector<QPointer<platform::Form>> disablers_;
    // A QPointer turns null by itself when its form is destroyed, so an entry of disablers_ may be
    // null at any time and has to be tested before it is followed.
    void releaseDisablers();
};

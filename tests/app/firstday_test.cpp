// A shop's first day on a fresh program folder, through the windows as the owner drives them:
// the company record, the first user, the parameters and this counter's printers, a tax type, a
// supplier and a product, a purchase that makes a new batch and prints its label, a scanned sale
// paid in cash with its bill printed, and a trial balance that balances. Both engines; the labels
// and the bill go to the CUPS test queue.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include "accounts/trialbalance.h"
#include "admin/frmCompanyCreation.h"
#include "admin/frmMain.h"
#include "admin/frmParameter.h"
#include "admin/frmPrinters.h"
#include "admin/frmUserID.h"
#include "admin/users.h"
#include "app/startup.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/session.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "masters/frmTexMaster.h"
#include "picker/frmViewer.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "platform/widgets.h"
#include "purchases/frmPurchase.h"
#include "sales/frmSale2.h"
#include "support/cups.h"
#include "support/fixture.h"
#include "support/textbills.h"
#include "support/texts.h"

using namespace platform;

namespace {
class FirstDay : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        vt::ensureApp();
        if (GetParam() == Engine::PostgreSQL) VT_REQUIRE_PG();
        VT_REQUIRE_CUPS();
        setDialogScript(&dialogs);
        resetProgramEnded();
        AccLib::gUserCount = 0;
        AccLib::gUserName.clear();
        AccLib::gComputerName.clear();
        AccLib::gCounterName.clear();
    }
    void TearDown() override {
        vt::deleteWindows();
        setDialogScript(nullptr);
        AccLib::releaseConnections();
        AccLib::resetSession();
    }
    int start(QStringList extra = {}) {
        return app::start(QStringList{s("vantrel"), s("--folder"), dir.path()} + extra);
    }
    // What the dialogs said since the last look, for a failure message.
    std::string said() {
        const std::string out = dialogs.prompts().join(s(" | ")).toStdString();
        return out.empty() ? std::string("(nothing)") : out;
    }
    // The message boxes shown since the last call; clears the script for the next step.
    QStringList take() {
        const QStringList p = dialogs.prompts();
        EXPECT_TRUE(dialogs.unexpected().empty()) << "unanswered: " << p.join(s(" | ")).toStdString();
        EXPECT_EQ(dialogs.pendingAnswers(), 0) << "answers not asked for; said: " << p.join(s(" | ")).toStdString();
        dialogs.clear();
        return p;
    }
    template <class F>
    F* shown() {
        (void)QTest::qWaitFor([] {
            F* f = findForm<F>();
            return f && f->isVisible();
        }, 5000);
        F* f = findForm<F>();
        SCOPED_TRACE(F::kName);
        if (f && f->isVisible()) {
            vt::waitActive(f);
            return f;
        }
        return nullptr;
    }
    // The operator's click: where the button shows, the window must find the button itself
    // (nothing lying over it takes the click).
    static void click(QAbstractButton* button) {
        QWidget* window = button->window();
        const QPoint at = button->mapTo(window, button->rect().center());
        QWidget* hit = window->childAt(at);
        EXPECT_TRUE(hit == button || button->isAncestorOf(hit))
            << window->windowTitle().toStdString() << ": \"" << button->text().toStdString() << "\" is covered by " << (hit ? hit->metaObject()->className() : "nothing");
        vt::click(button);
    }
    // The operator presses a main-menu button.
    void press(QPushButton* button) {
        frmMain* m = findForm<frmMain>();
        ASSERT_NE(m, nullptr);
        SCOPED_TRACE(button->objectName().toStdString());
        vt::waitActive(m);
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        if (!button->isVisible()) {
            // On the accounts or reports panel: the panel's own button brings it up.
            click(button->parentWidget() == m->Frame2 ? m->cmdAccount : m->cmdReport);
        }
        click(button);
    }
    // The operator clicks the tab that holds the control.
    void openTabOf(QTabWidget* tabs, QWidget* control) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(control))
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
    }
    void pick(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setFocus();
        box->setCurrentIndex(i);
    }

    // A fresh folder: the embedded company file is made on the first start, which then ends; a
    // server's two empty databases are prepared by "--prepare-server". The next start opens the
    // company record window.
    void freshFolder() {
        if (GetParam() == Engine::SQLite) {
            dialogs.answer(vbYes);  // create the database file
            dialogs.answer(vbOK);   // "Process Complete "
            start();
            ASSERT_TRUE(programEnded());
        } else {
            const QString company = vt::createPgDatabase();
            const QString master = vt::createPgDatabase();
            const ConnectionSettings cs = vt::pgSettings(company);
            vt::writeFile(QDir(dir.path()).filePath(s("Sql.txt")),
                          s("%1:%2\r\n%3\r\n%4\r\n\r\nServer\r\n%5\r\n").arg(cs.host).arg(cs.port).arg(company, cs.user, master).toLatin1());
            ASSERT_EQ(start({s("--prepare-server")}), 0);
        }
        take();
        AccLib::releaseConnections();
        resetProgramEnded();
        ASSERT_EQ(start(), app::kRunEventLoop) << said();
    }

    QTemporaryDir dir;
    DialogScript dialogs;
};

TEST_P(FirstDay, ACompanyIsSetUpBuysSellsAndBalances) {
    ASSERT_NO_FATAL_FAILURE(freshFolder());
    const QDate today = QDate::currentDate();

    // The company record.
    auto* co = shown<frmCompanyCreation>();
    ASSERT_NE(co, nullptr) << said();
    EXPECT_TRUE(take().isEmpty());
    // Typed field by field, Enter to the next, as the form leads.
    const std::pair<QWidget*, QString> fields[] = {
        {co->acompany, s("Kiran Stores")}, {co->aadd1, s("12 Main Road")}, {co->aadd2, QString()},
        {co->acity, s("Pune")}, {co->acountry, s("India")}, {co->aphno, s("020-555")}, {co->aphno2, QString()},
        {co->aFAX, s("411001")}, {co->amno, s("98200")}, {co->aEmail, s("shop@kiran.in")}, {co->avat, QString()},
        {co->acst, QString()}, {co->atin, QString()}, {co->aDlNo, QString()},
        {co->FromDate, QDate(today.year(), 1, 1).toString(s("ddMMyyyy"))},
        {co->UpToDate, QDate(today.year(), 12, 31).toString(s("ddMMyyyy"))}, {co->RegName, s("Anita")},
    };
    EXPECT_TRUE(vt::focusIsOn(co->acompany));  // the window opens on its first field
    co->acompany->setFocus();
    for (const auto& [box, text] : fields) {
        ASSERT_TRUE(vt::focusIsOn(box)) << box->objectName().toStdString();
        QTest::keyClicks(QApplication::focusWidget(), text);
        vt::enter(box);
    }
    EXPECT_TRUE(vt::focusIsOn(co->cmdLater));
    vt::retype(co->txtDateFormat, s("DD/MM/YYYY"));
    vt::type(co->txtOrg, s("Single Ver"));
    // The main menu that the save opens offers the first user; the owner takes it.
    dialogs.answer(vbYes);
    click(co->cmdLater);
    ASSERT_EQ(findForm<frmCompanyCreation>(), nullptr) << said();
    EXPECT_EQ(AccLib::gCompanyName, s("Kiran Stores"));
    auto* menu = findForm<frmMain>();
    ASSERT_TRUE(menu && menu->isVisible()) << said();
    auto* users = shown<frmUserID>();
    ASSERT_NE(users, nullptr) << said();
    EXPECT_EQ(take(), QStringList{s("No user has been created yet. Create the first user now? The first user is a super user.")});
    vt::type(users->txtUserID, s("anita"));
    vt::type(users->txtMasterPassword1, s("anita123"));
    vt::type(users->txtMasterPassword2, s("anita123"));
    vt::type(users->txtQuestion, s("First shop?"));
    vt::type(users->txtAnswer, s("Pune"));
    click(users->cmdOk);
    EXPECT_TRUE(take().isEmpty());
    const auto anita = admin::findUser(AccLib::gMasterConn, s("anita"));
    ASSERT_TRUE(anita);
    EXPECT_EQ(anita->userType.toString(), s("1"));  // the first user is a super user
    click(users->cmdCancel);
    ASSERT_EQ(findForm<frmUserID>(), nullptr);

    // The parameters: the text bill format and the label printer's format; this counter's
    // printers are the CUPS test queue.
    press(menu->cmdSystemParameter);
    auto* par = shown<frmParameter>();
    ASSERT_NE(par, nullptr) << said();
    take();
    openTabOf(par->tab1, par->chkBarcode);
    QTest::mouseClick(par->chkBarcode, Qt::LeftButton, {}, QPoint(6, par->chkBarcode->height() / 2));  // its box
    ASSERT_TRUE(par->chkBarcode->isChecked());
    openTabOf(par->tab1, par->txtSaleFormat);
    pick(par->txtSaleFormat, s("SFormat1"));
    openTabOf(par->tab1, par->txtBarCodeFormat);
    pick(par->txtBarCodeFormat, s("Intermac"));
    openTabOf(par->tab1, par->cmdPrinters);
    click(par->cmdPrinters);
    auto* printers = shown<frmPrinters>();
    ASSERT_NE(printers, nullptr) << said();
    for (QComboBox* q : {printers->cboTextQueue, printers->cboLabelQueue}) {
        const int i = q->findData(vt::cupsQueue());
        ASSERT_GE(i, 0);
        q->setCurrentIndex(i);
    }
    click(printers->cmdSave);
    click(printers->cmdClose);
    vt::waitActive(par);
    click(par->cmdApply);
    click(par->cmdOk);
    EXPECT_EQ(findForm<frmParameter>(), nullptr) << said();
    take();

    // A sale and a purchase tax type.
    press(menu->cmdTaxTypeEntry);
    auto* tax = shown<frmTexMaster>();
    ASSERT_NE(tax, nullptr) << said();
    for (auto [code, name, sale] : {std::tuple{"S0%", "Sale Tax 0", true}, std::tuple{"P0%", "Purchase Tax 0", false}}) {
        click(tax->cmdNew);
        vt::type(tax->txttaxName, s(name));
        vt::type(tax->txttaxCode, s(code));
        click(sale ? tax->txtOptionSale : tax->txtOptionPurchase);
        vt::type(tax->txtTaxRate, s("0"));
        click(tax->cmdSave);
        EXPECT_TRUE(take().isEmpty()) << code;
    }
    EXPECT_EQ(vt::count(s("TAX")), 2);
    click(tax->cmdExit);
    ASSERT_EQ(findForm<frmTexMaster>(), nullptr) << said();

    // The supplier.
    press(menu->cmdAccounthead);
    auto* acc = shown<frmAccount>();
    ASSERT_NE(acc, nullptr) << said();
    take();
    click(acc->cmdNew);
    pick(acc->txtGroup, s("SUNDRY CREDITORS"));
    pick(acc->txtACType, s("S"));
    vt::type(acc->txtName, s("MEHTA TRADERS"));
    vt::leave(acc->txtName, acc->txtCode);
    vt::retype(acc->txtCode, s("MEH001"));
    click(acc->cmdAdd);
    EXPECT_TRUE(take().isEmpty());
    EXPECT_EQ(vt::one(s("SELECT AcType FROM HEAD WHERE AcNo = 'MEH001'")), s("S"));
    click(acc->CMDexit);  // nothing entered since the save: no question
    ASSERT_EQ(findForm<frmAccount>(), nullptr) << said();
    EXPECT_TRUE(take().isEmpty());

    // The product.
    press(menu->cmdProduct);
    auto* prod = shown<frmProduct>();
    ASSERT_NE(prod, nullptr) << said();
    take();
    click(prod->cmdNew);
    vt::type(prod->txtName, s("COTTON SHIRT"));
    vt::leave(prod->txtName, prod->txtCode);
    const QString icode = prod->txtCode->text();
    EXPECT_FALSE(icode.isEmpty());  // the code is proposed from the name
    vt::type(prod->txtCategry, s("SHIRTS"));
    vt::leave(prod->txtCategry, prod->txtpacking);
    vt::retype(prod->txtSRate, s("120"));
    vt::retype(prod->txtPRate, s("80"));
    click(prod->cmdSave);
    EXPECT_TRUE(take().isEmpty());
    ASSERT_EQ(vt::one(s("SELECT IName FROM PRODUCT WHERE ICode = ?"), {icode}), s("COTTON SHIRT"));
    click(prod->CMDexit);
    ASSERT_EQ(findForm<frmProduct>(), nullptr) << said();

    // The purchase: 10 shirts at 80, MRP 120, a new batch; the bill saved, then recalled for
    // its labels.
    press(menu->cmdPurchase);
    auto* pur = shown<frmPurchase>();
    ASSERT_NE(pur, nullptr) << said();
    take();
    click(pur->cmdNew);
    vt::type(pur->txtAcName, s("MEHTA TRADERS"));
    vt::leave(pur->txtAcName, pur->txtbillno);
    vt::type(pur->txtbillno, s("INV-9"));
    vt::type(pur->txtICode, icode);
    vt::leave(pur->txtICode, pur->txtIName);
    vt::leave(pur->txtIName, pur->txtQty);
    vt::retype(pur->txtQty, s("10"));
    vt::retype(pur->txtRate, s("80"));
    vt::retype(pur->txtMRP, s("120"));
    vt::leave(pur->txtMRP, pur->txtDisc);
    click(pur->cmdAdd);
    ASSERT_EQ(pur->lv1->count(), 1) << said();
    click(pur->cmdNew);
    EXPECT_TRUE(take().isEmpty());
    ASSERT_EQ(pur->mSavedBillNo, s("P00001"));
    ASSERT_EQ(vt::count(s("BATCH"), s("ICode = ?"), {icode}), 1);
    const QString lot = vt::one(s("SELECT LotNo FROM BATCH WHERE ICode = ?"), {icode});
    EXPECT_EQ(lot, s("90000001"));
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE ICode = ?"), {icode}).toDouble(), 10);

    // Edit: the bill picker lists the saved bill; Enter on it recalls it.
    click(pur->cmdEdit);
    auto* bills = shown<picker::frmViewer>();
    ASSERT_NE(bills, nullptr) << said();
    bills->lv1->finishFilling();
    ASSERT_EQ(bills->lv1->count(), 1);
    bills->lv1->setSelectedRow(0);
    vt::enter(bills->lv1);
    ASSERT_EQ(findForm<picker::frmViewer>(), nullptr);
    EXPECT_EQ(pur->txtSrNo->text(), s("P00001"));
    ASSERT_EQ(pur->lv1->count(), 1);
    pur->lv1->setSelectedRow(0);
    click(pur->cmdBarcode);
    vt::retype(pur->txtNoOfLabel, s("2"));
    vt::clearCupsDevice();
    click(pur->cmdPrintLabels);
    EXPECT_TRUE(take().isEmpty());
    const QByteArray label = vt::devFile();
    ASSERT_FALSE(label.isEmpty());
    EXPECT_TRUE(label.contains(lot.toLatin1())) << label.constData();
    EXPECT_TRUE(label.contains("COTTON SHIRT")) << label.constData();
    EXPECT_EQ(vt::waitForCupsJob(), label);
    click(pur->cmdRefresh);  // the recalled bill leaves the screen unchanged
    EXPECT_EQ(pur->lv1->count(), 0);
    click(pur->cmdLogOff);
    ASSERT_EQ(findForm<frmPurchase>(), nullptr) << said();

    // The sale: the label scanned into the code box, cash tendered, F2 saves and prints.
    press(menu->cmdSaleEntry);
    auto* sale = shown<frmSale2>();
    ASSERT_NE(sale, nullptr) << said();
    take();
    vt::retype(sale->txtICode, lot);
    vt::enter(sale->txtICode);
    ASSERT_EQ(sale->lv1->count(), 1) << said();
    vt::retype(sale->txtCashAmt, s("120"));
    vt::clearCupsDevice();
    vt::key(sale->txtCashAmt, Qt::Key_F2);
    EXPECT_TRUE(take().isEmpty());
    ASSERT_EQ(vt::count(s("SALE")), 1);
    EXPECT_EQ(vt::one(s("SELECT AcNo FROM SALE")), s("CSALE"));
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE ICode = ?"), {icode}).toDouble(), 9);
    const QByteArray bill = vt::devFile();
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_TRUE(bill.contains("Kiran Stores")) << bill.constData();
    EXPECT_TRUE(bill.contains("COTTON SHIRT")) << bill.constData();
    EXPECT_EQ(vt::waitForCupsJob(), bill);
    click(sale->cmdLogOff);
    ASSERT_EQ(findForm<frmSale2>(), nullptr) << said();

    EXPECT_EQ(vt::count(s("SLDPARK")), 0) << "nothing is left parked at the day's end";

    // The books: every ledger row under an account, and the trial balance balances.
    EXPECT_EQ(vt::count(s("LEDTBL"), s("AcNo NOT IN (SELECT AcNo FROM HEAD)")), 0);
    std::vector<std::pair<std::string, posting::Units>> balances;
    posting::Units sum = 0;
    for (const accounts::AccountBalance& b : accounts::balancesAsOn(AccLib::gConn, today)) {
        sum += b.balance;
        if (b.balance != 0) balances.emplace_back(b.acNo.toStdString(), b.balance);
    }
    EXPECT_EQ(accounts::openingDifference(AccLib::gConn), 0);
    EXPECT_EQ(sum, 0);
    // Paid 800 for the shirts, took 120 for one: cash 680 Cr, purchases 800 Dr, sales 120 Cr.
    std::sort(balances.begin(), balances.end());
    const std::vector<std::pair<std::string, posting::Units>> want = {
        {"CASH", -6800000}, {"PUR", 8000000}, {"SALE", -1200000}};
    EXPECT_EQ(balances, want);
}

INSTANTIATE_TEST_SUITE_P(Engines, FirstDay, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return std::string(vt::engineName(info.param)); });

}  // namespace

// Windows opened from other windows (F10 on a name box, a master's own F10) go through the same
// rights check as the main menu's buttons: barred, the user sees the refusal and nothing opens;
// with the right, and for the super user, the window opens. The record verification is the
// super user's alone, whatever opens it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "accounts/frmBankPayment.h"
#include "admin/formguard.h"
#include "admin/frmVerifyRecords.h"
#include "admin/mainmenu.h"
#include "core/globals.h"
#include "masters/frmAccount.h"
#include "masters/frmAccountGroup.h"
#include "masters/frmCategories.h"
#include "masters/frmProduct.h"
#include "masters/frmScheme.h"
#include "masters/frmgcompany.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "purchases/frmPurchase.h"
#include "purchases/frmpurreturn.h"
#include "sales/frmPerformaInv.h"
#include "sales/frmSale2.h"
#include "sales/frmSaleReturn.h"
#include "stock/frmAdjment.h"
#include "stock/frmStockConversion.h"
#include "stock/frmStockEntry.h"
#include "support/fixture.h"
#include "support/texts.h"

namespace {

// One way a window opens another: the window, its box that takes F10, the window F10 opens and
// the rights row that takes that window's menu button away.
struct Opener {
    const char* label;
    std::function<QWidget*()> openBox;  // opens the window, answers the box
    const char* target;
    const char* group;
    int index;
};

template <class W, class Owner, class Box>
std::function<QWidget*()> boxOf(Box* Owner::*box) {
    return [box]() -> QWidget* {
        W* w = platform::showForm<W>();
        return w ? static_cast<QWidget*>(w->*box) : nullptr;
    };
}

const char* const kAccount = frmAccount::kName;
const char* const kProduct = frmProduct::kName;

const std::vector<Opener>& openers() {
    static const std::vector<Opener> all = {
        {"purchase supplier", boxOf<frmPurchase>(&frmPurchase::txtAcName), kAccount, "MASTER", 1},
        {"purchase item name", boxOf<frmPurchase>(&frmPurchase::txtIName), kProduct, "MASTER", 5},
        {"purchase return supplier", boxOf<frmpurreturn>(&frmpurreturn::txtAcName), kAccount, "MASTER", 1},
        {"sale customer", boxOf<frmSale2>(&frmSale2::txtAcName), kAccount, "MASTER", 1},
        {"sale item name", boxOf<frmSale2>(&frmSale2::txtIName), kProduct, "MASTER", 5},
        {"sale return customer", boxOf<frmSaleReturn>(&frmSaleReturn::txtAcName), kAccount, "MASTER", 1},
        {"bank payment party", boxOf<frmBankPayment>(&frmBankPayment::txtAccountName), kAccount, "MASTER", 1},
        {"performa sale customer", boxOf<frmPerformaInv>(&frmPerformaInv::txtAcName), kAccount, "MASTER", 1},
        {"performa sale item name", boxOf<frmPerformaInv>(&frmPerformaInv::txtIName), kProduct, "MASTER", 5},
        {"stock entry item name", boxOf<frmStockEntry>(&frmStockEntry::txtIName), kProduct, "MASTER", 5},
        {"stock adjustment item name", boxOf<frmAdjment>(&frmAdjment::aIName), kProduct, "MASTER", 5},
        {"stock conversion item name", boxOf<frmStockConversion>(&frmStockConversion::aIName), kProduct, "MASTER", 5},
        {"scheme item filter", boxOf<frmScheme>(&frmScheme::txtFilter), kProduct, "MASTER", 5},
        {"product category", boxOf<frmProduct>(&frmProduct::txtCategry), frmCategories::kName, "MASTER", 2},
        {"product company", boxOf<frmProduct>(&frmProduct::txtCompany), frmgcompany::kName, "MASTER", 3},
        {"company account", boxOf<frmgcompany>(&frmgcompany::aacno), kAccount, "MASTER", 1},
        {"account group", boxOf<frmAccount>(&frmAccount::txtName), frmAccountGroup::kName, "MASTER", 0},
    };
    return all;
}

class WindowOpeners : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gComputerName = QStringLiteral("TILL1");
        master("INSERT INTO PMETER (BARGEN) VALUES ('ICODE+MRP')");
        master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('boss', '1')");
        master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('clerk', '0')");
        master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('barred', '0')");
    }
    void TearDown() override {
        vt::deleteWindows();
        AccLib::gUserName.clear();
        vt::CompanyTest::TearDown();
    }
    void bar(const char* user, const char* group, int index) {
        master("INSERT INTO USERRIGHT (USERNAME1, MENUNAME, MENUINDEX, MENUSTATUS) VALUES (?, ?, ?, 1)",
               {s(user), s(group), index});
    }
    // F10 in the box, opened enabled as the window's own flow (New, a line) would leave it.
    void pressF10(QWidget* box) {
        for (QWidget* w = box; w; w = w->parentWidget()) w->setEnabled(true);
        box->setFocus();
        vt::key(box, Qt::Key_F10);
    }
};

TEST_P(WindowOpeners, F10OpensAWindowOnlyWithItsMenuRight) {
    for (const Opener& o : openers()) {
        SCOPED_TRACE(o.label);
        master("DELETE FROM USERRIGHT");
        bar("barred", o.group, o.index);
        bar("clerk", o.group, o.index + 1);  // another button's row leaves this one allowed
        for (const char* user : {"barred", "clerk", "boss"}) {
            SCOPED_TRACE(user);
            vt::deleteWindows();
            AccLib::gUserName = s(user);
            QWidget* box = o.openBox();
            ASSERT_NE(box, nullptr);
            dialogs.clear();
            const bool barred = QLatin1String(user) == QLatin1String("barred");
            if (barred) dialogs.answer(platform::vbOK);
            pressF10(box);
            platform::Form* opened = platform::FormRegistry::instance().find(s(o.target));
            if (barred) {
                EXPECT_EQ(dialogs.prompts(), QStringList{admin::kNoRightText});
                EXPECT_TRUE(opened == nullptr || !opened->isVisible());
            } else {
                EXPECT_FALSE(dialogs.prompts().contains(admin::kNoRightText)) << dialogs.prompts().join('|').toStdString();
                ASSERT_NE(opened, nullptr);
                EXPECT_TRUE(opened->isVisible());
            }
        }
    }
}

// The record verification: refused to an ordinary user however it is opened (its start option
// opens it through the checked opener; opened directly it refuses itself and closes), open to
// the super user and to anyone while no user exists.
TEST_P(WindowOpeners, TheRecordVerificationIsTheSuperUsers) {
    EXPECT_TRUE(admin::superUserOnly(s(frmVerifyRecords::kName)));
    AccLib::gUserName = QStringLiteral("clerk");
    dialogs.answer(platform::vbOK);
    EXPECT_EQ(admin::openWindow<frmVerifyRecords>(), nullptr);
    EXPECT_EQ(dialogs.prompts(), QStringList{admin::kNoRightText});
    EXPECT_EQ(platform::findForm<frmVerifyRecords>(), nullptr);

    dialogs.clear();
    company("INSERT INTO SLD (Billno, ICode, BhNo, Qnty, Rate, Total, Rec_Type, VDate) VALUES ('1', 'A1', 'X', 2, 5, 10, 'S', ?)",
            {QDate(2026, 1, 4)});
    company("INSERT INTO SALE (Billno, Sr, BAmt, VDate) VALUES ('1', 'A', 10, ?)", {QDate(2026, 1, 5)});
    dialogs.answer(platform::vbOK);
    auto* f = platform::showForm<frmVerifyRecords>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogs.prompts(), QStringList{admin::kNoRightText});
    EXPECT_FALSE(f->cmdShow->isEnabled());
    f->chkDate->setChecked(true);
    f->cmdShow_Click();  // refused: lists nothing
    EXPECT_EQ(f->lv1->count(), 0);
    QTest::qWait(50);
    EXPECT_EQ(platform::findForm<frmVerifyRecords>(), nullptr);

    dialogs.clear();
    AccLib::gUserName = QStringLiteral("boss");
    f = admin::openWindow<frmVerifyRecords>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    f->chkDate->setChecked(true);
    f->cmdShow_Click();
    EXPECT_EQ(f->lv1->count(), 1);
    f->Unload();

    master("DELETE FROM USERMASTER");
    AccLib::gUserName.clear();
    EXPECT_NE(admin::openWindow<frmVerifyRecords>(), nullptr);
}

VT_BOTH_ENGINES(WindowOpeners);

// A window that a main-menu button opens is opened from other windows only through the checked
// opener (admin::openWindow): no source reaches it by showForm or formInstance, which do not
// check, except the few places that are the check or come before any menu.
TEST(WindowOpenersSources, NoMenuWindowIsOpenedPastTheRightsCheck) {
    vt::ensureApp();
    QStringList onMenu;
    for (const admin::MenuCommand& c : admin::menuCommands()) onMenu << admin::formsOf(c);
    ASSERT_TRUE(onMenu.contains(s(frmProduct::kName)));
    const QStringList exempt = {
        "app/startup.cpp",           // the first window: company record, login or menu
        "admin/formguard.cpp",       // the checked opener and the way home
        "admin/frmUserID.cpp",       // its own opening, checked by its kind of opening
        "reports/reportwindow.cpp",  // a report's bill: checked just before
        "sales/frmSaleOrderList.cpp",  // opens itself for a sale screen's order import
    };
    QDir root = QFileInfo(QStringLiteral(VANTREL_PGCLUSTER)).dir();
    ASSERT_TRUE(root.cdUp());
    const QString src = root.filePath(QStringLiteral("src"));
    const QRegularExpression opening(QStringLiteral(R"(\b(showForm|formInstance)<(\w+)>)"));
    int read = 0;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(src.size() + 1);
        if (exempt.contains(name)) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        ++read;
        int lineNo = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            ++lineNo;
            const QString text = QString::fromUtf8(line);
            for (auto m = opening.globalMatch(text); m.hasNext();) {
                const QString form = m.next().captured(2);
                EXPECT_FALSE(onMenu.contains(form)) << name.toStdString() << ":" << lineNo << ": " << text.trimmed().toStdString();
            }
        }
    }
    EXPECT_GT(read, 100);
}

}  // namespace

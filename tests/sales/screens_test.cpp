// The two sale screens open as a counter finds them: the series of the computer, the next bill
// number shown, the settings that enable the number box and the rate box, and the main menu's
// choice between the screens.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "admin/mainmenu.h"
#include "app/startup.h"
#include "core/counter.h"
#include "core/parking.h"
#include "documents/lines.h"
#include "core/globals.h"
#include "core/session.h"
#include "platform/widgets.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "support/fixture.h"

namespace {

class SaleScreens : public vt::CompanyTest {
protected:
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    void setComputerSeries(const QString& sr) {
        company(QStringLiteral("INSERT INTO COMPUTERSR (ComputerName, SR) VALUES (?, ?)"), {AccLib::gComputerName, sr});
    }
};

TEST_P(SaleScreens, BothScreensStartANewBillInTheComputersSeries) {
    AccLib::GetUserAndComputer();
    for (const QString& sr : {QString(), QStringLiteral("K")}) {
        if (!sr.isEmpty()) setComputerSeries(sr);
        const QString series = sr.isEmpty() ? QStringLiteral("S") : sr;
        auto* f1 = platform::showForm<frmSale1>();
        EXPECT_EQ(f1->txtSr->text(), series);
        EXPECT_EQ(f1->txtbillno->text(), series + QStringLiteral("000000001"));
        EXPECT_EQ(f1->txtCounter->text(), QStringLiteral("1"));
        EXPECT_EQ(f1->mBillMode, QStringLiteral("NEW"));
        EXPECT_EQ(f1->MSGRID->Cols(), 30);
        EXPECT_EQ(f1->MSGRID->TextMatrix(0, 24), QStringLiteral("Exp"));
        auto* f2 = platform::showForm<frmSale2>();
        EXPECT_EQ(f2->txtSr->text(), series);
        EXPECT_EQ(f2->txtbillno->text(), series + QStringLiteral("000000001"));
        EXPECT_EQ(f2->txtAcNo->text(), QStringLiteral("CSALE"));
        EXPECT_EQ(f2->windowTitle(), QStringLiteral("Sale Billing Entry "));
        vt::deleteWindows();
    }
}

TEST_P(SaleScreens, AllowModifyAndChangeSaleRateSetTheBoxes) {
    master(QStringLiteral("DELETE FROM PMETER"));
    master(QStringLiteral("INSERT INTO PMETER (AllowModify, ChangeSaleRate, NoofCopy) VALUES (1, 1, NULL)"));
    auto* f1 = platform::showForm<frmSale1>();
    EXPECT_FALSE(f1->txtbillno->isEnabled());
    EXPECT_FALSE(f1->cmdEdit->isEnabled());
    EXPECT_TRUE(f1->txtRate->isEnabled());
    EXPECT_EQ(f1->mNoofCopy, 1);  // a null count prints one copy
    auto* f2 = platform::showForm<frmSale2>();
    EXPECT_FALSE(f2->cmdDelete->isEnabled());
    EXPECT_TRUE(f2->txtRate->isEnabled());
    vt::deleteWindows();
    master(QStringLiteral("UPDATE PMETER SET AllowModify = 0, ChangeSaleRate = NULL, NoofCopy = '3'"));
    f1 = platform::showForm<frmSale1>();
    EXPECT_TRUE(f1->txtbillno->isEnabled());
    EXPECT_FALSE(f1->txtRate->isEnabled());
    EXPECT_EQ(f1->mNoofCopy, 3);
}

TEST_P(SaleScreens, TheMainMenuPicksTheCounterScreenForLanVerOnly) {
    const admin::MenuCommand* c = admin::findCommand(QStringLiteral("cmdSaleEntry"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(admin::targetForm(*c, QStringLiteral("Lan Ver"), false), QStringLiteral("frmSale1"));
    for (const char* other : {"lan ver", "Lan Ver ", "Retail"})
        EXPECT_EQ(admin::targetForm(*c, QString::fromLatin1(other), false), QStringLiteral("frmSale2")) << other;
}

TEST(CounterOption, TheStartOptionNamesTheCounter) {
    EXPECT_EQ(app::counterOption({QStringLiteral("vantrel"), QStringLiteral("--counter"), QStringLiteral("TILL-2")}),
              QStringLiteral("TILL-2"));
    EXPECT_TRUE(app::counterOption({QStringLiteral("vantrel"), QStringLiteral("--counter")}).isEmpty());
    EXPECT_TRUE(app::counterOption({QStringLiteral("vantrel")}).isEmpty());
    AccLib::gComputerName = QStringLiteral("PC-1");
    AccLib::gCounterName.clear();
    EXPECT_EQ(AccLib::counterName(), QStringLiteral("PC-1"));
    AccLib::gCounterName = QStringLiteral("TILL-2");
    EXPECT_EQ(AccLib::counterName(), QStringLiteral("TILL-2"));
    AccLib::gCounterName.clear();
}

VT_BOTH_ENGINES(SaleScreens);

}  // namespace

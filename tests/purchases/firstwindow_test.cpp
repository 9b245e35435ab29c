// A program whose first windows are the purchase screen and "Printers…": no sale screen has
// opened, so nothing but the counter's own name routine has named this counter. A line added
// there is this counter's and saves; printers chosen there are the ones the labels go to.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "admin/frmPrinters.h"
#include "core/counter.h"
#include "core/globals.h"
#include "masters/frmAccount.h"
#include "platform/program.h"
#include "platform/widgets.h"
#include "printing/settings.h"
#include "purchases/frmPurchase.h"
#include "purchases/screen_support.h"
#include "sales/frmSale2.h"
#include "support/cups.h"
#include "support/fixture.h"

namespace {

class FirstWindow : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ptest::layDownShirtCompany("INSERT INTO PMETER (BARGEN, ChangePurRate, AllowModify, Barcode, BarCodeformat, BarLebal) "
                                   "VALUES ('ICODE+MRP', '1', '0', '1', 'Intermac', 'SHOP')");
        AccLib::gUserName = QStringLiteral("ANIL");
        // A fresh program: no window has named the counter.
        AccLib::gComputerName.clear();
        AccLib::gCounterName.clear();
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    template <class F>
    F* show() {
        F* f = platform::showForm<F>();
        EXPECT_NE(f, nullptr);
        if (f) vt::waitActive(f);
        return f;
    }
    // New, a supplier and one line of 10 at 80 (MRP 120), then Save.
    void enterAndSave(frmPurchase* f) {
        ptest::enterShirtLine(f);
        ASSERT_EQ(f->lv1->count(), 1);
        // The line waits under the computer's name, the counter every window reads.
        EXPECT_EQ(platform::select(AccLib::gConn, QStringLiteral("SELECT COUNTERID FROM SLDPARK")).front().value(0).toString(),
                  platform::hostName());
        vt::click(f->cmdNew);
    }
};

TEST_P(FirstWindow, APurchaseLineAddedBeforeAnySaleScreenIsSavedWithItsBill) {
    ASSERT_FALSE(platform::hostName().isEmpty());
    frmPurchase* f = show<frmPurchase>();
    ASSERT_NE(f, nullptr);
    enterAndSave(f);
    EXPECT_FALSE(dialogs.prompts().contains(QStringLiteral("No Records For Save !!")));
    EXPECT_TRUE(dialogs.unexpected().empty());
    EXPECT_EQ(f->mSavedBillNo, QStringLiteral("P00001"));
    EXPECT_EQ(vt::count(QStringLiteral("PUR")), 1);
    EXPECT_EQ(vt::count(QStringLiteral("SLD"), QStringLiteral("Billno = 'P00001' AND Rec_Type = 'P' AND Qnty = 10")), 1);
    EXPECT_EQ(vt::count(QStringLiteral("BATCH")), 1);
    EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM BATCH")).toDouble(), 10);
    EXPECT_EQ(vt::count(QStringLiteral("SLDPARK")), 0);  // nothing left behind
}

// A first-day trap: a party saved with Account Entry's default type is no supplier. The type box
// carries its caption there, and the purchase screen's party list, empty, says which accounts it
// lists; typed in as a supplier, the account is listed.
TEST_P(FirstWindow, ThePartyListSaysWhichAccountsItLists) {
    company("UPDATE HEAD SET AcType = 'A'");
    auto* a = show<frmAccount>();
    QLabel* caption = nullptr;
    for (QLabel* l : a->findChildren<QLabel*>())
        if (l->text() == QLatin1String("A/c Type")) caption = l;
    ASSERT_NE(caption, nullptr);
    EXPECT_NEAR(caption->geometry().center().y(), a->txtACType->geometry().center().y(), 2);
    EXPECT_LT(caption->geometry().right(), a->txtACType->geometry().left());
    vt::deleteWindows();

    auto* f = show<frmPurchase>();
    EXPECT_EQ(f->ListofSupp->count(), 0);
    EXPECT_TRUE(f->ListofSupp->emptyText().contains(QStringLiteral("type \"S\""))) << f->ListofSupp->emptyText().toStdString();
    vt::deleteWindows();
    company("UPDATE HEAD SET AcType = 'S' WHERE AcNo = 'S001'");
    f = show<frmPurchase>();
    EXPECT_EQ(f->ListofSupp->count(), 1);
}

TEST_P(FirstWindow, PrintersChosenBeforeAnySaleScreenAreTheOnesTheLabelsGoTo) {
    VT_REQUIRE_CUPS();
    frmPrinters* p = show<frmPrinters>();
    ASSERT_NE(p, nullptr);
    const int queue = p->cboLabelQueue->findData(vt::cupsQueue());
    ASSERT_GE(queue, 0);
    p->cboLabelQueue->setCurrentIndex(queue);
    vt::click(p->cmdSave);

    // A sale screen opened meanwhile leaves the counter as it was named.
    frmSale2* sale = show<frmSale2>();
    ASSERT_NE(sale, nullptr);
    sale->Unload();
    EXPECT_EQ(printing::counterPrintSettings().labelQueue, vt::cupsQueue());
    EXPECT_EQ(printing::readPrintSettings(AccLib::gProgramFolder, platform::hostName()).labelQueue, vt::cupsQueue());

    frmPurchase* f = show<frmPurchase>();
    ASSERT_NE(f, nullptr);
    enterAndSave(f);
    ASSERT_EQ(f->mSavedBillNo, QStringLiteral("P00001"));
    vt::click(f->cmdEdit);
    f->txtS->setText(QStringLiteral("P"));
    f->txtSrNo->setText(QStringLiteral("P00001"));
    ASSERT_EQ(f->lv1->count(), 1);
    f->lv1->setSelectedRow(0);
    vt::click(f->cmdBarcode);
    dialogs.clear();
    vt::clearCupsDevice();
    vt::click(f->cmdPrintLabels);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('\n')).toStdString();
    QFile dev(AccLib::programFile(QStringLiteral("DEV.txt")));
    ASSERT_TRUE(dev.open(QIODevice::ReadOnly));
    const QByteArray file = dev.readAll();
    EXPECT_TRUE(file.startsWith("FMT(1,284d,120d,0,0,1)\r\n")) << file.constData();
    EXPECT_EQ(vt::waitForCupsJob(), file);
}

VT_BOTH_ENGINES(FirstWindow);

}  // namespace

// The purchase screen's label frame: a saved bill recalled into the screen, "&BarCode" takes the
// line's quantity into the count box, and "&Print" in a label-printer format writes the label file
// of the line's batch and sends it to the CUPS test queue. Both engines.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "admin/register.h"
#include "core/globals.h"
#include "platform/widgets.h"
#include "printing/settings.h"
#include "purchases/frmPurchase.h"
#include "purchases/screen_support.h"
#include "support/cups.h"
#include "support/fixture.h"

namespace {

class PurchaseLabels : public vt::FormTest<frmPurchase> {
protected:
    void SetUp() override {
        vt::FormTest<frmPurchase>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        admin::registerPrintForms();
        ptest::layDownShirtCompany("INSERT INTO PMETER (BARGEN, ChangePurRate, AllowModify, Barcode, BarCodeformat, BarLebal) "
                                   "VALUES ('ICODE+MRP', '1', '0', '1', 'Intermac', 'SHOP')");
        AccLib::gComputerName = QStringLiteral("TILL1");
        AccLib::gUserName = QStringLiteral("ANIL");
        auto s = printing::readPrintSettings(AccLib::gProgramFolder, AccLib::gComputerName);
        s.labelQueue = vt::cupsQueue();
        printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, s);
        f = open();
        ASSERT_NE(f, nullptr);
    }
    // A bill of one line (10 at 80, MRP 120) saved, then recalled into the screen through Edit.
    void saveAndRecall() {
        ptest::enterShirtLine(f);
        vt::click(f->cmdNew);
        ASSERT_EQ(f->mSavedBillNo, QStringLiteral("P00001"));
        // Edit, and the bill picker's choice writes the series and the number.
        vt::click(f->cmdEdit);
        f->txtS->setText(QStringLiteral("P"));
        f->txtSrNo->setText(QStringLiteral("P00001"));
        ASSERT_EQ(f->lv1->count(), 1);
        f->lv1->setSelectedRow(0);
    }
    frmPurchase* f = nullptr;
};

TEST_P(PurchaseLabels, PrintSendsTheLinesLabelFileToTheLabelQueue) {
    VT_REQUIRE_CUPS();
    // An empty list: neither button does anything.
    vt::click(f->cmdBarcode);
    vt::click(f->cmdPrintLabels);
    EXPECT_TRUE(f->txtNoOfLabel->text().isEmpty());
    EXPECT_TRUE(dialogs.prompts().isEmpty());

    saveAndRecall();
    EXPECT_TRUE(dialogs.unexpected().empty());
    vt::click(f->cmdBarcode);
    EXPECT_EQ(f->txtNoOfLabel->text(), QStringLiteral("10.00"));

    const QString lot = f->lv1->itemText(0, 11);
    ASSERT_FALSE(lot.isEmpty());
    vt::retype(f->txtNoOfLabel, QStringLiteral("3.6"));
    f->ChkAll->setChecked(true);  // not used by "Intermac": the chosen line only
    dialogs.clear();
    vt::clearCupsDevice();
    vt::click(f->cmdPrintLabels);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('\n')).toStdString();
    QFile dev(AccLib::programFile(QStringLiteral("DEV.txt")));
    ASSERT_TRUE(dev.open(QIODevice::ReadOnly));
    const QByteArray file = dev.readAll();
    EXPECT_TRUE(file.startsWith("FMT(1,284d,120d,0,0,1)\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("PRT(3,0,1)")) << file.constData();  // the whole part of the count
    EXPECT_TRUE(file.contains(lot.toLatin1())) << file.constData();
    EXPECT_TRUE(file.contains("SHIRT")) << file.constData();
    EXPECT_EQ(vt::waitForCupsJob(), file);

    // A failing print shows "Error :" through the click's guard.
    auto s = printing::readPrintSettings(AccLib::gProgramFolder, AccLib::gComputerName);
    s.labelQueue = QStringLiteral("no-such-queue");
    s.textQueue = QStringLiteral("no-such-queue");
    printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, s);
    dialogs.clear();
    dialogs.expectError();
    vt::click(f->cmdPrintLabels);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(QStringLiteral("Error :")))
        << dialogs.prompts().front().toStdString();
}

VT_BOTH_ENGINES(PurchaseLabels);

}  // namespace

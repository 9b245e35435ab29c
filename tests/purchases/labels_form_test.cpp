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

#include "core/globals.h"
#include "platform/widgets.h"
#include "printing/register.h"
#include "printing/settings.h"
#include "purchases/frmPurchase.h"
#include "support/cups.h"
#include "support/fixture.h"

namespace {

class PurchaseLabels : public vt::FormTest<frmPurchase> {
protected:
    void SetUp() override {
        vt::FormTest<frmPurchase>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        printing::registerForms();
        for (auto [no, name, type] : {std::tuple{"PUR", "Purchase A/c", ""}, std::tuple{"CASH", "Cash A/c", ""},
                                      std::tuple{"S001", "Mehta Traders", "S"}})
            company("INSERT INTO HEAD (AcNo, AcName, AcType, Dr, Cr) VALUES (?, ?, ?, 0, 0)",
                    {QString::fromLatin1(no), QString::fromLatin1(name), QString::fromLatin1(type)});
        company("INSERT INTO PRODUCT (Icode, IName, LotNo, SRate, PRate, STax, PTax, CurQty, Weighingscale) "
                "VALUES ('A1', 'SHIRT', '', 120, 80, 'ST', 'V5', 0, 0)");
        company("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, OnInclusive) "
                "VALUES ('V5', 'Purchase', 5, 0, '0', '1', '0')");
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (BARGEN, ChangePurRate, AllowModify, Barcode, BarCodeformat, BarLebal) "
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
        vt::click(f->cmdNew);
        vt::type(f->txtAcName, QStringLiteral("Mehta Traders"));
        vt::leave(f->txtAcName, f->txtbillno);
        vt::type(f->txtbillno, QStringLiteral("INV-9"));
        vt::type(f->txtICode, QStringLiteral("A1"));
        vt::leave(f->txtICode, f->txtIName);
        vt::leave(f->txtIName, f->txtQty);
        vt::retype(f->txtQty, QStringLiteral("10"));
        vt::retype(f->txtRate, QStringLiteral("80"));
        vt::leave(f->txtRate, f->txtDisc);
        vt::click(f->cmdAdd);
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

// The purchase screen's Edit through the document picker and its print after a save: the bill
// staged and shown in the purchase report's preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "picker/frmViewer.h"
#include "platform/widgets.h"
#include "printing/bills/dispatch.h"
#include "purchases/frmPurchase.h"
#include "support/fixture.h"
#include "purchases/screen_support.h"

using namespace platform;

namespace {

// Each test gets its own form through f, opened in SetUp over a freshly seeded company. dialogs
// collects the prompts, so a test clears it before a step whose prompts it wants to judge alone.
class PurchaseWire : public vt::FormTest<frmPurchase> {
protected:
    void SetUp() override {
        vt::FormTest<frmPurchase>::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so without
        // this check the seeding below would still run.
        if (HasFatalFailure() || IsSkipped()) return;
        // The company rows and the globals are set before open(), so the form finds them from its
        // first read.
        ptest::layDownShirtCompany("INSERT INTO PMETER (BARGEN, ChangePurRate, AllowModify, Barcode) VALUES ('ICODE+MRP', '1', '0', '0')");
        master("INSERT INTO MCOMP (COMPANY, ADD1) VALUES ('Sree Traders', '12 Main Road')");
        AccLib::gComputerName = QStringLiteral("TILL1");
        AccLib::gUserName = QStringLiteral("ANIL");
        f = open();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        // The tests can leave a preview or picker open besides the form, so the windows go before
        // the base takes down what they work on.
        vt::deleteWindows();
        vt::FormTest<frmPurchase>::TearDown();
    }
    // New, a supplier and one line of 10 at 80, then saved as P00001 (its notices cleared).
    void saveBill() {
        ptest::enterShirtLine(f);
        vt::click(f->cmdNew);
        // A failed ASSERT returns from saveBill alone; the calling test carries on.
        ASSERT_EQ(f->mSavedBillNo, QStringLiteral("P00001"));
        ASSERT_TRUE(dialogs.unexpected().empty()) << dialogs.prompts().join('|').toStdString();
        dialogs.clear();  // the posting's notices of the save
    }
    // Only a visible window with exactly this title counts, so nullptr also serves as the check
    // that no preview came up.
    static QWidget* shownWindowTitled(const QString& title) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == title) return w;
        return nullptr;
    }
    // The staged rows are read through gTempConn, not the company's connection. The table name is
    // pasted into the SQL, since a name can't be a bound parameter, so pass literals only.
    static int stagedRows(const char* table) {
        AccLib::gTempConn.ensureOpen();
        return platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    frmPurchase* f = nullptr;
};

TEST_P(PurchaseWire, EditThroughThePickerRecallsTheSavedBill) {
    saveBill();
    // The list is empty after the save, so the one line counted at the end must come from the
    // recall.
    EXPECT_EQ(f->lv1->count(), 0);
    f->cmdEdit_Click();
    EXPECT_EQ(AccLib::gCallerMode, QStringLiteral("Purchase"));
    auto* v = platform::findForm<picker::frmViewer>();
    ASSERT_NE(v, nullptr);
    v->lv1->finishFilling();
    ASSERT_EQ(v->lv1->count(), 1);
    v->lv1->setSelectedRow(0);
    // Enter on the selected row both closes the picker and loads the bill into f, as the checks
    // below show.
    vt::enter(v->lv1);
    EXPECT_EQ(platform::findForm<picker::frmViewer>(), nullptr);
    EXPECT_EQ(f->txtS->text(), QStringLiteral("P"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("P00001"));
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("Mehta Traders"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("INV-9"));
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

TEST_P(PurchaseWire, PrintStagesTheSavedBillAndPreviewsItsReport) {
    saveBill();
    // A format other than the report stages the bill and shows nothing.
    f->mPurBillFormat = QStringLiteral("SFormat1");
    f->mRptPur = QStringLiteral("PUR.RPT");
    vt::click(f->cmdSavePrint);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_GT(stagedRows("LOCALSALE"), 0);
    EXPECT_EQ(shownWindowTitled(QStringLiteral("Purchase Invoice")), nullptr);

    // From here Print first tries to save the empty bill that the first one opened (refused), then
    // prints the bill saved last.
    f->mPurBillFormat = QStringLiteral("RPTFormat");
    f->mRptPur = QStringLiteral("  ");
    dialogs.clear();
    // Two errors are due: the refused save of the empty bill and the blank report name.
    dialogs.expectError();
    dialogs.expectError();
    vt::click(f->cmdSavePrint);
    EXPECT_TRUE(dialogs.prompts().contains(printing::invalidReportNameMessage())) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(shownWindowTitled(QStringLiteral("Purchase Invoice")), nullptr);

    f->mRptPur = QStringLiteral("PUR.RPT");
    // Without this clear the invalid name message of the press before would still be in prompts()
    // and fail the check below.
    dialogs.clear();
    dialogs.expectError();
    vt::click(f->cmdSavePrint);
    EXPECT_FALSE(dialogs.prompts().contains(printing::invalidReportNameMessage()));
    for (const QString& p : dialogs.prompts()) EXPECT_FALSE(p.startsWith(QStringLiteral("Error :"))) << p.toStdString();
    QWidget* preview = shownWindowTitled(QStringLiteral("Purchase Invoice"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_EQ(vt::count("PUR"), 1) << "Print on a new bill saves nothing";
}

VT_BOTH_ENGINES(PurchaseWire);

}  // namespace

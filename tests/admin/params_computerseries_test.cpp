// Bill series per computer: the form's add, change and delete, its checks, and the series the
// numbering forms start with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "admin/computerseries.h"
#include "admin/frmGetComputerSR.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "support/fixture.h"

using namespace AccLib;
using admin::SeriesDocument;

namespace {

class ComputerSeriesForm : public vt::FormTest<frmGetComputerSR> {
protected:
    void SetUp() override {
        vt::FormTest<frmGetComputerSR>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        gUserName.clear();
    }
    // Counts the rows in the table itself, so the checks do not depend on the form's list having
    // been refreshed.
    int rows() { return platform::scalar(gConn, "SELECT COUNT(*) FROM COMPUTERSR").toInt(); }
};

TEST_P(ComputerSeriesForm, AddThenChangeKeepsOneRowPerComputer) {
    frmGetComputerSR* f = open();
    f->txtComputerName->setText("COUNTER1");
    // Real key presses go through the box's input rules: "ab" becomes "A", the first letter raised
    // and the second refused for length.
    QTest::keyClicks(f->txtSr, "ab");
    EXPECT_EQ(f->txtSr->text(), "A");  // capitals, one character
    f->cmdAdd_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(f->txtComputerName->text().isEmpty());
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 1), "A");

    f->txtComputerName->setText("COUNTER1");
    // The same computer name again must change its row, not add one. The lower-case "s" is set by
    // code, not typed, and still has to be stored as "S".
    f->txtSr->setText("s");
    f->cmdAdd_Click();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(admin::seriesOfComputer(gConn, "COUNTER1").value_or("-"), "S");
    EXPECT_EQ(f->lv1->itemText(0, 1), "S");

    // A trailing blank makes another computer; a digit is a series like any other.
    f->txtComputerName->setText("COUNTER1 ");
    f->txtSr->setText("7");
    f->cmdAdd_Click();
    EXPECT_EQ(rows(), 2);
}

TEST_P(ComputerSeriesForm, BlankNameOrSeriesIsRefused) {
    frmGetComputerSR* f = open();
    f->txtComputerName->setText("   ");
    f->txtSr->setText("A");
    f->cmdAdd_Click();
    f->txtComputerName->setText("PC");
    f->txtSr->setText(" ");
    f->cmdAdd_Click();
    // The order of the prompts matches the two attempts: blanks alone count as empty for the name
    // and for the series.
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Invalid Entry !!", "Invalid SR !!"}));
    // The mask keeps only the icon bits of the dialog style, so the buttons do not affect the
    // comparison.
    EXPECT_EQ(dialogs.shown()[0].style & 0x70, platform::vbCritical);
    EXPECT_EQ(rows(), 0);
}

TEST_P(ComputerSeriesForm, DeleteAsksAndRemovesTheSelectedComputer) {
    admin::saveComputerSeries(gConn, "PC1", "A");
    admin::saveComputerSeries(gConn, "PC2", "B");
    frmGetComputerSR* f = open();
    ASSERT_EQ(f->lv1->count(), 2);
    // Rows count from 0, so this selects PC2. After No, both rows must remain; after Yes, only PC2
    // may be gone.
    f->lv1->setSelectedRow(1);
    dialogs.answer(platform::vbNo);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Do you want to Delete ?"});
    EXPECT_EQ(rows(), 2);
    f->lv1->setSelectedRow(1);
    dialogs.answer(platform::vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(admin::seriesOfComputer(gConn, "PC2"));
    EXPECT_EQ(f->lv1->count(), 1);
}

TEST_P(ComputerSeriesForm, GetComputerTakesThisComputersName) {
    frmGetComputerSR* f = open();
    f->Command1_Click();
    EXPECT_FALSE(f->txtComputerName->text().isEmpty());
    EXPECT_EQ(f->txtComputerName->text(), gComputerName);
}

TEST_P(ComputerSeriesForm, NameLongerThanItsColumnIsRefused) {
    frmGetComputerSR* f = open();
    const int width = platform::columnWidth("COMPUTERSR", "ComputerName");
    ASSERT_EQ(width, 50);
    EXPECT_EQ(f->txtComputerName->maxLength(), width);
    EXPECT_EQ(f->txtSr->maxLength(), 1);
    // The box already stops at 50 characters, so the save function is called directly with 51 to
    // show that it checks the length itself and writes nothing.
    EXPECT_THROW(admin::saveComputerSeries(gConn, QString(width + 1, QLatin1Char('p')), "A"), platform::TextTooLong);
    EXPECT_EQ(rows(), 0);
}

VT_BOTH_ENGINES(ComputerSeriesForm);

// A computer without a row gets the defaults S, L, SO and P. With series "A" the documents use A,
// and the order adds an O to give AO. Series "S" is the special case: returns use S instead of L,
// but purchases stay on P.
TEST(ComputerSeries, DocumentSeriesFromTheComputersRow) {
    struct Case {
        std::optional<QString> sr;
        const char *sale, *saleReturn, *saleOrder, *purchase;
    } cases[] = {
        {std::nullopt, "S", "L", "SO", "P"},
        {QString("S"), "S", "S", "SO", "P"},
        {QString("A"), "A", "A", "AO", "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(admin::documentSeries(SeriesDocument::Sale, c.sr), c.sale);
        EXPECT_EQ(admin::documentSeries(SeriesDocument::SaleReturn, c.sr), c.saleReturn);
        EXPECT_EQ(admin::documentSeries(SeriesDocument::SaleOrder, c.sr), c.saleOrder);
        EXPECT_EQ(admin::documentSeries(SeriesDocument::Purchase, c.sr), c.purchase);
    }
}

}  // namespace

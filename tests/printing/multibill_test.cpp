// Multi Bill Printing as an operator meets it: today's bills listed and ticked, sorted by value,
// printed as text to the counter's queue in list order with copies, and the page report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "admin/frmRpt.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/widgets.h"
#include "printing/bills/multibill.h"
#include "sales/frmMultiBillPrinting.h"
#include "support/cups.h"
#include "support/textbills.h"
#include "textprint_support.h"

using platform::Row;

namespace {

// Adds nothing to TextPrint; the separate type gives these tests their own suite name, which
// VT_BOTH_ENGINES needs below.
class MultiBill : public TextPrint {};

TEST_P(MultiBill, ListsTicksAndPrintsAsAnOperatorWould) {
    // Set before the form is shown, because the form takes the format into mSaleBillFormat while
    // it opens.
    master(QStringLiteral("UPDATE PMETER SET SaleBillFormat = ?"), {QStringLiteral("SFormat7")});
    auto* f = platform::showForm<frmMultiBillPrinting>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Multi Bill Printing"));
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    EXPECT_EQ(f->txtFrom->Text(), today);
    EXPECT_TRUE(f->ChkPrinter->isChecked());
    EXPECT_EQ(f->txtCopy->text(), QStringLiteral("1"));
    EXPECT_EQ(f->mSaleBillFormat, QStringLiteral("SFormat7"));
    ASSERT_EQ(f->lv1->count(), 2);  // today's bills
    EXPECT_EQ(f->lv1->itemText(0, 0), QStringLiteral("S0000002"));
    EXPECT_EQ(f->lv1->itemText(0, 1), today);
    EXPECT_EQ(f->lv1->itemText(0, 6), QStringLiteral("55.50"));
    EXPECT_EQ(f->lv1->columnHeader(6), QStringLiteral("Bill Amt"));

    // Dates: both ends included; a date that is none says so and keeps the list.
    f->txtFrom->setText(QStringLiteral("05/03/2026"));
    // The new range applies on the click, not while the date is typed.
    f->cmdFilter->click();
    EXPECT_EQ(f->lv1->count(), 3);
    // Well formed, but February has no 31st. The three rows of the last good filter have to stay.
    f->txtUpto->setText(QStringLiteral("31/02/2026"));
    f->cmdFilter->click();
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("Invalid Date !!"));
    EXPECT_EQ(dialogs.shown().back().style, platform::vbCritical);
    EXPECT_EQ(f->lv1->count(), 3);
    // Put back so that the upper date is valid again for the steps that follow.
    f->txtUpto->setText(today);

    // Nothing ticked prints nothing.
    f->cmdPrint->click();
    EXPECT_EQ(platform::findForm<frmRpt>(), nullptr);
    // Text to the viewer: the last ticked bill stays shown.
    f->cmdSellectAll->click();
    // Rows 0 and 1 stay ticked. Both are written to the same viewer, so what it shows at the end
    // is row 1, bill 000002.
    f->lv1->setChecked(2, false);
    f->cmdPrint->click();
    ASSERT_NE(platform::findForm<frmRpt>(), nullptr);
    EXPECT_TRUE(platform::findForm<frmRpt>()->text().contains(QStringLiteral("000002")));
    // The two ticked rows lose their ticks, which tells inverting apart from ticking all.
    f->cmdInvertAll->click();
    EXPECT_FALSE(f->lv1->isChecked(0));
    EXPECT_FALSE(f->lv1->isChecked(1));
}

TEST_P(MultiBill, NumberAndDateColumnsSortByValue) {
    // The amounts are chosen so that sorting by text would fail: "1,000.00" would come before
    // "55.50", and 9 would come last.
    vt::addBill("S0000010", 1000, {}, Row{}, QDate::currentDate().addDays(-10));
    vt::addBill("S0000011", 9, {}, Row{}, QDate::currentDate().addDays(-2));
    auto* f = platform::showForm<frmMultiBillPrinting>();
    f->txtFrom->setText(AccLib::DisplayDate(QDate::currentDate().addDays(-30)));
    f->cmdFilter->click();
    // The two bills of today and the two added above.
    ASSERT_EQ(f->lv1->count(), 4);
    emit f->lv1->ColumnClick(6);  // Bill Amt: 9, 55.50, 77, 1,000.00
    QStringList order;
    for (int i = 0; i < f->lv1->count(); ++i) order << f->lv1->itemText(i, 0);
    EXPECT_EQ(order, (QStringList{"S0000011", "S0000002", "S0000003", "S0000010"}));
    // Just the first two rows are checked by number, because the other two bills share today's
    // date and either order of them is right.
    emit f->lv1->ColumnClick(1);  // VDate
    order.clear();
    for (int i = 0; i < f->lv1->count(); ++i) order << f->lv1->itemText(i, 0);
    EXPECT_EQ(order.front(), QStringLiteral("S0000010"));
    EXPECT_EQ(order[1], QStringLiteral("S0000011"));
}

TEST_P(MultiBill, TextToThePrinterInListOrderWithCopies) {
    VT_REQUIRE_CUPS();
    master(QStringLiteral("UPDATE PMETER SET SaleBillFormat = ?"), {QStringLiteral("SFormat1")});
    auto* f = platform::showForm<frmMultiBillPrinting>();
    // With the box off, the text goes to the printer queue instead of the viewer.
    f->ChkPrinter->setChecked(false);
    f->txtCopy->setText(QStringLiteral("2"));
    f->cmdSellectAll->click();
    // Taken before printing, as the queue may hold finished jobs of other tests. Two bills with
    // two copies make four jobs, so each copy is a job of its own.
    const int before = vt::completedCupsJobs();
    // Emptied before the click, so that the bytes read below can't be left over from an earlier
    // job.
    vt::clearCupsDevice();
    f->cmdPrint->click();
    const QByteArray last = vt::waitForCupsJob();
    EXPECT_EQ(vt::completedCupsJobs(), before + 4);
    // Prints the bill of the second row directly to get the expected bytes. The last job has to
    // equal them, which shows that the bills went out in list order. It runs after the job's
    // output has been read, so it can't disturb it.
    AccLib::PrintBillSFormat1(db(), f->lv1->itemText(1, 0));
    EXPECT_EQ(last, vt::devFile());
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

TEST_P(MultiBill, ReportRunsAndKeysThatPrintNothing) {
    auto* f = platform::showForm<frmMultiBillPrinting>();
    f->cmdSellectAll->click();
    // Set on the form itself, so the case doesn't depend on what PMETER holds.
    f->mSaleBillFormat = QStringLiteral("RPTFormat");
    f->mRptSale = QString();
    f->cmdPrint->click();
    // Two bills are ticked, yet the message comes once: the run stops at the missing name rather
    // than asking for each bill.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("Invalid File Name!!\r Please Define File !! System Parameter"));
    EXPECT_EQ(vt::count(QStringLiteral("SALE")), 3);

    f->mRptSale = QStringLiteral("SALE.RPT");
    const auto before = QApplication::topLevelWidgets().size();
    f->cmdPrint->click();
    // Counts visible windows by title, one for each ticked bill. The total below is checked with
    // "at least", since other top-level widgets may appear as well.
    int previews = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("Sale Invoice") && w->isVisible()) ++previews;
    EXPECT_EQ(previews, 2);
    EXPECT_GE(QApplication::topLevelWidgets().size(), before + 2);

    // Cleared so that the count of one covers this run alone.
    dialogs.clear();
    f->mSaleBillFormat = QStringLiteral("SFormat9");
    f->cmdPrint->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown().back().prompt.contains(QStringLiteral("prints nothing")));
    // The ticked bills were staged: the last one is what the staging holds.
    EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT Billno FROM LOCALSALE")).toString(),
              QStringLiteral("S0000003"));
}

VT_BOTH_ENGINES(MultiBill);

}  // namespace

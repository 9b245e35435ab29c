/*
 * Stock windows are opened on a small seeded company and worked by key, mouse and menu action,
 * then judged by their grids, the text left in DEV.txt, the report viewer and the cells of
 * exported workbooks. Each of the four fixtures runs its base SetUp, calls seed(), registers the
 * forms and opens its window last, so the window finds its data in place. The expected figures go
 * back to the same few rows: opening 5, purchase 3, sale 1. Exports pass through a process-wide
 * hook, which a test sets before triggering the action and clears afterwards.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "admin/frmRpt.h"
#include "admin/register.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "reports/stock/frmDumpItem.h"
#include "reports/stock/frmFastMoving.h"
#include "reports/stock/frmItemLedger.h"
#include "reports/stock/frmItemWiseStocks.h"
#include "reports/stock/frmMonthlyStock.h"
#include "reports/stock/frmStockReport.h"
#include "reports/stock/register_positions.h"
#include "support/fixture.h"
#include "support/texts.h"
#include "support/workbook.h"

using namespace reports::stock;
using platform::Params;

namespace {
// Gives the last text report as one string, one character per byte with line ends untouched. If
// the file cannot be opened the result is empty, so a contains() check fails plainly.
QString devFile() {
    QFile f(AccLib::programFile(s("DEV.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// A scroll area receives its mouse events on the viewport, so the press goes there for grids and
// lists and to the widget itself otherwise. It is a press without a release, near the top left
// corner.
void rightClick(QWidget* w) {
    QWidget* target = w;
    if (auto* a = qobject_cast<QAbstractScrollArea*>(w)) target = a->viewport();
    QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
}

// Writes through the caller's function, which wraps the fixture's own company(); t is not used.
// The stored CurQty of 7 has to agree with the movements, 5 + 3 - 1, because the tests compare
// both the stored and the calculated stock.
void seed(vt::CompanyTest& t, const std::function<void(const QString&, const Params&)>& company) {
    (void)t;
    company(s("INSERT INTO IGROUP (GName) VALUES (?)"), {s("FRUIT")});
    company(s("INSERT INTO PRODUCT (Icode, IName, IGroup, LotNo, PRate, Company, SRate, CurQty) VALUES (?,?,?,?,?,?,?,?)"),
            {s("P1"), s("APPLE"), s("FRUIT"), s("90000001"), 10.0, s("FARM"), 12.0, 7.0});
    company(s("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, OpQty, PRate, NRate, CurQty) VALUES (?,?,?,?,?,?,?,?)"),
            {s("P1"), s("B1"), s("APPLE"), s("90000001"), 5.0, 10.0, 9.0, 7.0});
    const QString line = s("INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, VDate, AcName) VALUES (?,?,?,?,?,?,?,?)");
    // Purchase on 1 June and sale on 20 June: a date between them, such as 15 June, gives 5 + 3 =
    // 8, while the full history gives 7.
    company(line, {s("P0001"), s("P1"), s("B1"), s("P"), 3.0, 0.0, QDate(2024, 6, 1), s("SUPPLIER")});
    company(line, {s("S0001"), s("P1"), s("B1"), s("S"), 1.0, 0.0, QDate(2024, 6, 20), s("CASH")});
}

// Starts at the dialog where the date and the options are chosen. The tests go on from it to the
// stock grid, the item ledger and the viewer, which is why the forms are registered before it
// opens.
class StockReportWindow : public vt::FormTest<frmStockReport> {
protected:
    void SetUp() override {
        vt::FormTest<frmStockReport>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        seed(*this, [this](const QString& sql, const Params& p) { company(sql, p); });
        admin::registerPrintForms();
        registerPositionForms();
        f = open();
        ASSERT_NE(f, nullptr);
    }
    frmStockReport* f = nullptr;
};

// Dialog, grid, ledger by Enter and back by Esc; the popup's Print and Exit; as an operator does.
TEST_P(StockReportWindow, DialogGridLedgerAndPrint) {
    EXPECT_EQ(f->txtShowValue->text(), s("N"));
    // The category box stays disabled until the group option is chosen.
    EXPECT_FALSE(f->txtCategory->isEnabled());
    EXPECT_EQ(f->txtCategory->count(), 1);
    vt::click(f->OpGroup);
    EXPECT_TRUE(f->txtCategory->isEnabled());
    vt::retype(f->txtAsonDate, AccLib::DisplayDate(QDate(2024, 6, 15)));
    vt::retype(f->txtNill, s("y"));
    EXPECT_EQ(f->txtNill->text(), s("Y"));  // upper-cased as typed
    vt::click(f->cmdShow);
    // Show opens a second window, which is looked up by its type; a null result means that it did
    // not open.
    auto* grid = platform::findForm<frmItemWiseStocks>();
    ASSERT_NE(grid, nullptr);
    grid->MSGRID->finishFilling();
    // Heading, one batch and the total.
    ASSERT_EQ(grid->MSGRID->Rows(), 3);
    EXPECT_EQ(grid->MSGRID->TextMatrix(0, 3), s("Batch"));
    EXPECT_EQ(grid->MSGRID->TextMatrix(1, 5), s("8"));  // 5 + 3 as on the date
    // This column holds 7, the stored CurQty with the later sale included, beside the 8 as on the
    // date.
    EXPECT_EQ(grid->MSGRID->TextMatrix(1, 6), s("7"));
    EXPECT_EQ(grid->MSGRID->TextMatrix(2, 2), s("Total :"));

    // Enter on the total row opens nothing; on the batch row the item's ledger as on the date.
    grid->MSGRID->setRow(2);
    vt::key(grid->MSGRID, Qt::Key_Return);
    EXPECT_EQ(platform::findForm<frmItemLedger>(), nullptr);
    grid->MSGRID->setRow(1);
    grid->MSGRID->setCol(1);
    vt::key(grid->MSGRID, Qt::Key_Return);
    auto* ledger = platform::findForm<frmItemLedger>();
    ASSERT_NE(ledger, nullptr);
    EXPECT_TRUE(ledger->isVisible());
    EXPECT_EQ(ledger->txtItemName->text(), s("APPLE"));
    EXPECT_EQ(ledger->OpQty->text(), s("5"));
    ASSERT_EQ(ledger->MSGRID->Rows(), 3);  // the sale after the date is not listed
    EXPECT_EQ(ledger->MSGRID->TextMatrix(1, 1), s("P0001"));
    // The total row's balance is the opening 5 plus the purchase of 3, the same 8 that the stock
    // grid shows.
    EXPECT_EQ(ledger->MSGRID->TextMatrix(2, 7), s("8"));
    EXPECT_EQ(ledger->MSGRID->CellBackColor(2, 4), QColor(255, 255, 255));
    // The ledger's own copy: columns 1 to 7, headings in sheet row 1, its rows from row 3; the
    // grid's copy: every cell one to one.
    QStringList opened;
    platform::setSpreadsheetOpenHook([&opened](const QString& p) {
        opened << p;
        return true;
    });
    ledger->cmdExport->trigger();
    ASSERT_EQ(opened.size(), 1);
    const auto sheet = vt::sheetCells(opened.last());
    EXPECT_EQ(sheet.at(s("A1")), s("Entry/BillNo"));
    // Blank cells are missing from the map, so a count of 0 proves that sheet row 2 is empty.
    EXPECT_EQ(sheet.count(s("A2")), 0u);
    EXPECT_EQ(sheet.at(s("A3")), s("P0001"));
    // Grid row 2, column 4 lands in D4: the ledger's rows move down by one to leave the gap, and
    // column 1 becomes A.
    EXPECT_EQ(sheet.at(s("D4")), s("Total :"));
    grid->cmdExport->trigger();
    ASSERT_EQ(opened.size(), 2);
    const auto all = vt::sheetCells(opened.last());
    EXPECT_EQ(all.count(s("A1")), 0u);  // the hidden column 0
    EXPECT_EQ(all.at(s("B1")), s("Item Code"));
    // Here nothing shifts: grid row 2, column 2 is C3, counting the hidden column as A and the
    // heading as row 1.
    EXPECT_EQ(all.at(s("C3")), s("Total :"));
    platform::setSpreadsheetOpenHook(nullptr);
    vt::key(ledger->MSGRID, Qt::Key_Escape);
    // Pending events are run before the lookup so that a close still in the queue has taken
    // effect.
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmItemLedger>(), nullptr);

    // Right click opens the popup; Print writes the grid's report and shows it.
    rightClick(grid->MSGRID);
    EXPECT_TRUE(grid->Popup->isVisible());
    // An open popup menu grabs mouse and keyboard, so it is hidden and its action is triggered
    // directly.
    grid->Popup->hide();
    grid->cmdPrint->trigger();
    EXPECT_TRUE(devFile().contains(s("Item Wise Stocks")));
    // The run of blanks is part of the check: the code is padded to its column before the name
    // follows.
    EXPECT_TRUE(devFile().contains(s("P1             APPLE")));
    auto* viewer = platform::findForm<frmRpt>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->text().contains(s("APPLE")));
    grid->cmdExit->trigger();
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmItemWiseStocks>(), nullptr);
    EXPECT_TRUE(dialogs.unexpected().empty());
}

// A date box holding no date: "Error :" naming it, and the grid is not opened.
TEST_P(StockReportWindow, ABoxWithoutADateIsRefused) {
    // February has no 31st, so the text has the form of a date without being one.
    vt::retype(f->txtAsonDate, s("31/02/20"));
    // The error is announced before the click that raises it; otherwise it would count as
    // unexpected.
    dialogs.expectError();
    vt::click(f->cmdShow);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(s("Error :")));
    EXPECT_TRUE(dialogs.prompts().front().contains(s("As On Date")));
    EXPECT_EQ(platform::findForm<frmItemWiseStocks>(), nullptr);
}

VT_BOTH_ENGINES(StockReportWindow);

// Adds a second product without batch or movement. It shares the letters "ap" with APPLE, which
// gives the list two entries, and it shows what the window does for an item with nothing to
// report.
class MonthlyStockWindow : public vt::FormTest<frmMonthlyStock> {
protected:
    void SetUp() override {
        vt::FormTest<frmMonthlyStock>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        seed(*this, [this](const QString& sql, const Params& p) { company(sql, p); });
        company(s("INSERT INTO PRODUCT (Icode, IName, IGroup, LotNo, PRate) VALUES (?,?,?,?,?)"),
                {s("P2"), s("APRICOT"), s("FRUIT"), s("90000002"), 4.0});
        // Set before the window opens. The seeded June movements lie within the year that begins
        // on this date.
        AccLib::gFromDate = QDate(2024, 4, 1);
        admin::registerPrintForms();
        registerPositionForms();
        f = open();
        ASSERT_NE(f, nullptr);
    }
    frmMonthlyStock* f = nullptr;
};

// The item by keyboard (typing lists the products, Down enters the list, Enter loads the item),
// another by a double click; the popup's Print and the own copy; Exit closes.
TEST_P(MonthlyStockWindow, ItemByKeyboardAndMouseThenPrintAndExport) {
    // The search ignores case: "ap" finds both products, while "apr" further down finds APRICOT
    // alone.
    vt::type(f->txtItem, s("ap"));
    ASSERT_TRUE(platform::isShown(f->ListofItem));
    EXPECT_EQ(f->ListofItem->count(), 2);
    vt::key(f->txtItem, Qt::Key_Down);
    ASSERT_TRUE(vt::focusIsOn(f->ListofItem));
    // The test does not rely on the order of the list; it takes row 0 if P1 is there and row 1
    // otherwise.
    f->ListofItem->setCurrentItem(f->ListofItem->item(f->ListofItem->itemText(0, 0) == s("P1") ? 0 : 1));
    vt::enter(f->ListofItem);
    EXPECT_FALSE(platform::isShown(f->ListofItem));
    EXPECT_EQ(f->txtItemName->text(), s("APPLE"));
    EXPECT_EQ(f->OpQty->text(), s("5"));
    ASSERT_EQ(f->MSGRID->Rows(), 3);
    EXPECT_EQ(f->MSGRID->TextMatrix(0, 1), s("Month"));
    const QStringList june = {f->MSGRID->TextMatrix(1, 1), f->MSGRID->TextMatrix(1, 2), f->MSGRID->TextMatrix(1, 3),
                              f->MSGRID->TextMatrix(1, 4)};
    // Received 3, issued 1, net 2. The month's figure is the movement alone; the opening 5 stays
    // in its own box and is not added.
    EXPECT_EQ(june, (QStringList{s("June"), s("3"), s("1"), s("2")}));
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 2), s("Total :"));
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 4), s("2"));
    EXPECT_TRUE(vt::focusIsOn(f->MSGRID));

    // The other item by the mouse: a double click on its row of the list.
    vt::retype(f->txtItem, s("apr"));
    ASSERT_TRUE(platform::isShown(f->ListofItem));
    ASSERT_EQ(f->ListofItem->count(), 1);
    // The rectangle is in viewport coordinates, so the click and the double click are sent to the
    // viewport.
    const QRect row = f->ListofItem->visualItemRect(f->ListofItem->item(0));
    QTest::mouseClick(f->ListofItem->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(f->ListofItem->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_FALSE(platform::isShown(f->ListofItem));
    EXPECT_EQ(f->txtItemName->text(), s("APRICOT"));
    EXPECT_EQ(f->OpQty->text(), s("0"));
    ASSERT_EQ(f->MSGRID->Rows(), 2);  // no movement: the totals row alone
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 4), s("0"));

    // Back to the first item; right click opens the popup, Print writes and shows the report.
    vt::retype(f->txtItem, s("apple"));
    vt::key(f->txtItem, Qt::Key_Down);
    // No row has to be chosen first, because "apple" leaves a single entry in the list.
    vt::enter(f->ListofItem);
    ASSERT_EQ(f->MSGRID->Rows(), 3);
    rightClick(f->MSGRID);
    EXPECT_TRUE(f->Popup->isVisible());
    f->Popup->hide();
    f->cmdPrint->trigger();
    EXPECT_TRUE(devFile().contains(s("Monthly Stock")));
    EXPECT_TRUE(devFile().contains(s("June")));
    auto* viewer = platform::findForm<frmRpt>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->text().contains(s("June")));
    QStringList opened;
    platform::setSpreadsheetOpenHook([&opened](const QString& p) {
        opened << p;
        return true;
    });
    f->cmdExport->trigger();
    platform::setSpreadsheetOpenHook(nullptr);
    ASSERT_EQ(opened.size(), 1);
    const auto sheet = vt::sheetCells(opened.last());
    EXPECT_EQ(sheet.at(s("A1")), s("Month"));
    // Same layout as the ledger's copy: grid column 1 becomes A and grid row 1 becomes sheet row
    // 3, so the net quantity in column 4 is found in D3.
    EXPECT_EQ(sheet.at(s("A3")), s("June"));
    EXPECT_EQ(sheet.at(s("D3")), s("#2"));  // a number cell
    f->cmdExit->trigger();
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmMonthlyStock>(), nullptr);
    EXPECT_TRUE(dialogs.unexpected().empty());
}

VT_BOTH_ENGINES(MonthlyStockWindow);

// The company list is filled from COMPANY, so FARM is added there to match the name on the seeded
// product. The seeded sale of June 2024 is old enough for the item to count as unsold.
class DumpItemWindow : public vt::FormTest<frmDumpItem> {
protected:
    void SetUp() override {
        vt::FormTest<frmDumpItem>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        seed(*this, [this](const QString& sql, const Params& p) { company(sql, p); });
        company(s("INSERT INTO COMPANY (CompName) VALUES (?)"), {s("FARM")});
        admin::registerPrintForms();
        registerPositionForms();
        f = open();
        ASSERT_NE(f, nullptr);
    }
    frmDumpItem* f = nullptr;
};

// File: the new report is loaded into the viewer before it is saved; the viewer holds it.
TEST_P(DumpItemWindow, FileSavesTheNewReport) {
    // DEV.txt and the viewer are both given an older text first. Without it, the later checks
    // could not tell a freshly loaded report from one left behind.
    vt::writeFile(AccLib::programFile(s("DEV.txt")), "AN OLDER REPORT\r\n");
    frmRpt::ShowFile(AccLib::programFile(s("DEV.txt")));  // an older text in the viewer
    vt::click(f->chkCompany);
    // Two letters are enough to list the company, and Enter in the box takes the match and
    // completes the name.
    vt::type(f->txtCompany, s("fa"));
    EXPECT_TRUE(platform::isShown(f->ListofCompany));
    vt::enter(f->txtCompany);
    EXPECT_EQ(f->txtCompany->text(), s("FARM"));
    vt::click(f->File);
    EXPECT_TRUE(f->File->isChecked()) << "screen " << f->Screen->isChecked() << " printer " << f->Printer->isChecked();
    const QString saved = folder() + s("/dump.rtf");
    // The path for the save dialog is queued before Ok, as the dialog is answered during the
    // click.
    dialogs.answerText(saved);
    vt::click(f->cmdOk);
    EXPECT_TRUE(devFile().contains(s("Dump Stock  Report")));
    EXPECT_TRUE(devFile().contains(s("APPLE")));  // unsold in the last 30 days, stock 7
    // The title must be in the viewer as well as in the file, with its double blank, which shows
    // that the older text was replaced.
    EXPECT_TRUE(platform::findForm<frmRpt>()->text().contains(s("Dump Stock  Report")));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(dialogs.unexpected().empty());
}

VT_BOTH_ENGINES(DumpItemWindow);

// The seeded sale is too old for a window counted back from today, so a recent one is added.
class FastMovingWindow : public vt::FormTest<frmFastMoving> {
protected:
    void SetUp() override {
        vt::FormTest<frmFastMoving>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        seed(*this, [this](const QString& sql, const Params& p) { company(sql, p); });
        // Dated two days before the day of the run, so the sale stays inside a seven-day window
        // whenever the test is run. It carries 6 pieces at 10.
        company(s("INSERT INTO SLD (BillNo, ICode, BhNo, IName, Rec_Type, Qnty, Free, Rate, VDate, AcName) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                {s("S0002"), s("P1"), s("B1"), s("APPLE"), s("S"), 6.0, 0.0, 10.0, QDate::currentDate().addDays(-2), s("CASH")});
        admin::registerPrintForms();
        registerPositionForms();
        f = open();
        ASSERT_NE(f, nullptr);
    }
    frmFastMoving* f = nullptr;
};

// The boxes by keyboard (Enter moves on to the next box), Ok by the mouse: the summary of the
// items sold in the window shows in the viewer.
TEST_P(FastMovingWindow, BoxesByEnterThenOkShowsTheSummary) {
    // The window opens with 30 days and output to the screen; the test changes the days and leaves
    // the output as it is.
    EXPECT_EQ(f->txtLDays->text(), s("30"));
    EXPECT_TRUE(f->Screen->isChecked());
    vt::retype(f->txtLDays, s("7.5"));  // seven days
    vt::enter(f->txtLDays);
    QApplication::processEvents();
    // The focus check is fatal, because the next step depends on Enter having moved on to this
    // box.
    ASSERT_TRUE(vt::focusIsOn(f->txtQty));
    // The 6 pieces sold pass a minimum of 5, and with the amount at 0 their value does not hold
    // the item back.
    vt::retype(f->txtQty, s("5"));
    vt::enter(f->txtQty);
    QApplication::processEvents();
    ASSERT_TRUE(vt::focusIsOn(f->txtAmount));
    vt::retype(f->txtAmount, s("0"));
    vt::click(f->cmdOk);
    EXPECT_TRUE(devFile().contains(s("Fast Moving Product")));
    EXPECT_TRUE(devFile().contains(s("APPLE")));
    auto* viewer = platform::findForm<frmRpt>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->text().contains(s("APPLE")));
    EXPECT_TRUE(dialogs.unexpected().empty());
}

VT_BOTH_ENGINES(FastMovingWindow);

}  // namespace

// The order list of a branch, driven as an operator works it: the store's orders of a day read on
// the list's own connection (the company connection stays on the branch, connected or not), an
// order's lines of its series, its delivery state switched while it holds the state listed, and
// its print.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>

#include "branch/frmftpBranchwiseorderlist.h"
#include "headoffice_support.h"
#include "platform/widgets.h"
#include "support/pdf.h"
#include "support/reportwindows.h"
#include "support/texts.h"

namespace {

using hotest::rowsOf;

class OrderListTest : public hotest::HeadOfficeTest {
protected:
    void SetUp() override {
        hotest::HeadOfficeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        branchCode(QStringLiteral("BR7"));
        company("INSERT INTO GND (CODE) VALUES ('BR2'), ('BR1')");
        platform::execute(ho, "INSERT INTO GND (CODE) VALUES ('HO-ONLY')");
        writeLink();
        order("SO", "000001", "2026-03-05", "BR1", "Pending", 100);
        order("SO", "000002", "2026-03-05 10:15", "BR1", QString(), 0);
        platform::execute(ho, "UPDATE SORD SET SAmt = NULL, Discount = NULL, TaxAmt = NULL, BAmt = NULL, EMAIL = NULL WHERE BillNo = '000002'");
        order("SO", "000003", "05/03/2026", "BR1", "Dispatch", 30);
        order("SO", "000004", "2026-03-06", "BR1", "Pending", 40);
        order("SO", "000005", "2026-03-05", "BR2", "Pending", 50);
        order("SO", "000006", "03/15/2026", "BR1", "Pending", 60);
        // One number in two series.
        order("SX", "000001", "2026-03-05", "BR1", "Pending", 70);
        line("SO", "000001", "O", 1, "I1", "Soap");
        line("SO", "000001", "O", 2, "I2", "Rice");
        line("SX", "000001", "O", 1, "I9", "Series X item");
        line("SO", "000001", "S", 3, "I3", "A sold line");
    }
    void TearDown() override {
        vt::closeReportPreviews();
        hotest::HeadOfficeTest::TearDown();
    }
    void order(const char* sr, const char* no, const char* date, const char* store, const QString& status, double amount) {
        platform::execute(ho,
                          "INSERT INTO SORD (Sr, BillNo, VDate, AcNo, AcName, SAmt, Discount, TaxAmt, BAmt, CustName, Mobile, EMAIL, Add1, "
                          "InvTime, DDATE, GODOWN, DELIVERYTIME, DELIVERYSTATUS, InvUser) "
                          "VALUES (?, ?, ?, 'C1', 'Counter', ?, 1.5, 2, ?, 'Mr Rao', '98450', 'r@x.in', 'MG Road', '10:15:00', "
                          "'06/03/2026', ?, 'Evening', ?, 'ho')",
                          {QString::fromLatin1(sr), QString::fromLatin1(no), QString::fromLatin1(date), amount, amount + 0.5,
                           QString::fromLatin1(store), status.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(status)});
    }
    void line(const char* sr, const char* no, const char* kind, int srno, const char* icode, const char* name) {
        platform::execute(ho,
                          "INSERT INTO SLD (Sr, BillNo, Rec_Type, SRNO, ICode, IName, BhNo, Qnty, Free, Rate, Disc, Tax, Total, SSize, "
                          "Colour, COMPANY, FIT, VDate) VALUES (?, ?, ?, ?, ?, ?, 'B1', 2, 0, 10, 0, 'S5', 20, NULL, 'Red', 'Lux', NULL, ?)",
                          {QString::fromLatin1(sr), QString::fromLatin1(no), QString::fromLatin1(kind), srno, QString::fromLatin1(icode),
                           QString::fromLatin1(name), QDate(2026, 3, 5)});
    }
    frmftpBranchwiseorderlist* open() {
        f = platform::showForm<frmftpBranchwiseorderlist>();
        vt::waitActive(f);
        return f;
    }
    void show(const char* store, const char* date) {
        f->txtBranch->setCurrentIndex(f->txtBranch->findText(QString::fromLatin1(store)));
        vt::retype(f->txtVdate, QString::fromLatin1(date));
        vt::click(f->Command1);
    }
    QStringList rowsOfList(platform::ListView* l, int columns) const {
        QStringList out;
        for (int r = 0; r < l->count(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c) cells << l->itemText(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    void clickRow(int r) {
        f->lv1->setSelectedRow(r);
        const QRect at = f->lv1->visualItemRect(f->lv1->item(r));
        QTest::mouseClick(f->lv1->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    }
    // The company connection is where it was: the branch's database, open.
    void expectBranchConnection() {
        EXPECT_TRUE(AccLib::gConn.isOpen());
        EXPECT_EQ(AccLib::gConn.settings().engine, engine());
        EXPECT_EQ(rowsOf(AccLib::gConn, "SELECT CODE FROM GND ORDER BY CODE"), "BR1\nBR2");
    }
    frmftpBranchwiseorderlist* f = nullptr;
};

TEST_P(OrderListTest, TheStoresDayItsLinesAndItsStatusOnTheListsOwnConnection) {
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Daily Order Received from HO"));
    EXPECT_EQ(f->txtBranch->count(), 2);
    EXPECT_EQ(f->txtBranch->itemText(0), QStringLiteral("BR1"));
    EXPECT_EQ(f->txtBranch->currentIndex(), -1);
    EXPECT_EQ(f->txtVdate->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    vt::click(f->cmdConnect);
    EXPECT_EQ(f->txtStatus->text(), QStringLiteral("Connected"));
    expectBranchConnection();

    // The day's orders of the store, whichever way their date is written, by number.
    show("BR1", "05/03/2026");
    EXPECT_EQ(rowsOfList(f->lv1, 16),
              QStringList({"SO|000001|05-Mar-2026|Counter|100.00|1.50|2.00|100.50|Mr Rao|98450|r@x.in|MG Road|10:15:00|06/03/2026|Evening|Pending",
                           "SX|000001|05-Mar-2026|Counter|70.00|1.50|2.00|70.50|Mr Rao|98450|r@x.in|MG Road|10:15:00|06/03/2026|Evening|Pending",
                           "SO|000002|05-Mar-2026|Counter|||||Mr Rao|98450||MG Road|10:15:00|06/03/2026|Evening|",
                           "SO|000003|05-Mar-2026|Counter|30.00|1.50|2.00|30.50|Mr Rao|98450|r@x.in|MG Road|10:15:00|06/03/2026|Evening|Dispatch"}));
    for (int c = 0; c < 16; ++c) EXPECT_EQ(f->lv1->headerItem()->text(c), branch::orderHeadings()[c]);
    show("BR1", "15/03/2026");
    EXPECT_EQ(rowsOfList(f->lv1, 2), QStringList({"SO|000006"}));
    show("BR2", "06/03/2026");
    EXPECT_EQ(f->lv1->count(), 0);

    // A click: the status on the button, the order's lines of its own series, the last first.
    show("BR1", "05/03/2026");
    clickRow(0);
    EXPECT_EQ(f->cmdUpdate->text(), QStringLiteral("Pending"));
    const QString i1 = QString::fromStdString(rowsOf(ho, "SELECT ID FROM SLD WHERE ICode = 'I1'"));
    const QString i2 = QString::fromStdString(rowsOf(ho, "SELECT ID FROM SLD WHERE ICode = 'I2'"));
    EXPECT_EQ(rowsOfList(f->LV2, 14), QStringList({"I2|Rice|B1|2.00|0.00|10.00|0.00|S5|20.00||Red|Lux||" + i2,
                                                   "I1|Soap|B1|2.00|0.00|10.00|0.00|S5|20.00||Red|Lux||" + i1}));
    clickRow(1);
    EXPECT_EQ(rowsOfList(f->LV2, 2), QStringList({"I9|Series X item"}));

    // The status of the clicked order only, not of the same number in the other series.
    clickRow(0);
    vt::click(f->cmdUpdate);
    EXPECT_EQ(rowsOf(ho, "SELECT Sr, DELIVERYSTATUS FROM SORD WHERE BillNo = '000001' ORDER BY Sr"), "SO|Dispatch\nSX|Pending");
    EXPECT_EQ(f->lv1->itemText(0, 15), QStringLiteral("Dispatch"));  // listed again
    EXPECT_EQ(f->cmdUpdate->text(), QStringLiteral("Pending"));      // the caption keeps what decided
    // An order without a state gets "Pending" from an empty caption.
    clickRow(2);
    EXPECT_EQ(f->cmdUpdate->text(), QString());
    vt::click(f->cmdUpdate);
    EXPECT_EQ(rowsOf(ho, "SELECT DELIVERYSTATUS FROM SORD WHERE BillNo = '000002'"), "Pending");
    expectBranchConnection();

    // Closing closes only the list's connection.
    f->Unload();
    expectBranchConnection();
}

// Another branch changed the order's state since it was listed: nothing is written over it, the
// operator is told and the list shows the state as it now is.
TEST_P(OrderListTest, AStatusChangedMeanwhileIsNotWrittenOver) {
    open();
    vt::click(f->cmdConnect);
    show("BR1", "05/03/2026");
    clickRow(1);
    EXPECT_EQ(f->cmdUpdate->text(), QStringLiteral("Pending"));
    platform::execute(ho, "UPDATE SORD SET DELIVERYSTATUS = 'Cancelled' WHERE Sr = 'SX'");
    vt::click(f->cmdUpdate);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("Order status changed meanwhile, listed again !!"));
    EXPECT_EQ(rowsOf(ho, "SELECT DELIVERYSTATUS FROM SORD WHERE Sr = 'SX'"), "Cancelled");
    EXPECT_EQ(f->lv1->itemText(1, 15), QStringLiteral("Cancelled"));
}

// A failed Connect leaves the company connection where it was; closing the list afterwards
// leaves it open.
TEST_P(OrderListTest, AFailedConnectMovesNothing) {
    QFile::remove(AccLib::programFile(QStringLiteral("sqlftp.txt")));
    open();
    dialogs.expectError();
    vt::click(f->cmdConnect);
    EXPECT_TRUE(dialogs.shown().back().prompt.startsWith(QStringLiteral("Error :")));
    EXPECT_EQ(f->txtStatus->text(), QStringLiteral("Disconnected"));
    EXPECT_FALSE(f->mHoConn.isOpen());
    expectBranchConnection();
    // Print with an empty list does nothing.
    vt::click(f->Command4);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    f->Unload();
    expectBranchConnection();
}

TEST_P(OrderListTest, PrintStagesTheClickedOrderAndShowsTheSaleInvoice) {
    VT_REQUIRE_PROGRAM("pdftotext");
    open();
    vt::click(f->cmdConnect);
    show("BR1", "05/03/2026");
    clickRow(0);
    vt::click(f->Command4);
    QWidget* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Sale Invoice")) preview = w;
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
    auto* exportPdf = preview->findChild<QAction*>(QStringLiteral("actExportPdf"));
    ASSERT_NE(exportPdf, nullptr);
    const QString file = QDir(folder()).filePath(QStringLiteral("order.pdf"));
    dialogs.answerText(file);
    exportPdf->trigger();
    const QString text = vt::pdfPages(file).join(QString());
    EXPECT_TRUE(text.contains(QStringLiteral("000001")));
    EXPECT_TRUE(text.contains(QStringLiteral("Soap")));
    EXPECT_TRUE(text.contains(QStringLiteral("Rice")));
    EXPECT_TRUE(text.contains(QStringLiteral("Branch Seven")));  // the branch's own company record
    // The header and the lines of the clicked series, not those of the same number in the other.
    EXPECT_TRUE(text.contains(QStringLiteral("100.50")));
    EXPECT_FALSE(text.contains(QStringLiteral("70.50")));
    EXPECT_FALSE(text.contains(QStringLiteral("A sold line")));
    EXPECT_FALSE(text.contains(QStringLiteral("Series X item"))) << text.toStdString();
    expectBranchConnection();
}

VT_BOTH_ENGINES(OrderListTest);

}  // namespace

// The two import windows as an operator works them: the main menu's "&Import Data", the source
// window's panels, Browse and Show, the list window's ticks, sort and Import, and the main menu
// held disabled while either window is open.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "admin/frmMain.h"
#include "core/accvalues.h"
#include "core/companydefaults.h"
#include "import/frmImportData.h"
#include "import/frmImportDataList.h"
#include "import_fixture.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "support/texts.h"

using platform::Row;
namespace {
class ImportWindows : public vt::ImportTest {
protected:
    void SetUp() override {
        vt::ImportTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        master(s("INSERT INTO USERMASTER (UserName1, UserType) VALUES ('Boss', '1')"));
        AccLib::gUserName = s("Boss");
    }
    // The source window, opened by the main menu's button.
    frmImportData* openFromMenu() {
        menu = &platform::formInstance<frmMain>();
        menu->Show();
        QApplication::processEvents();
        vt::click(menu->cmdReport);
        vt::click(menu->cmdImport);
        auto* f = platform::findForm<frmImportData>();
        EXPECT_NE(f, nullptr);
        if (f) vt::waitActive(f);
        return f;
    }
    QStringList listed(frmImportDataList* list) {
        QStringList out;
        for (int i = 0; i < list->Lv1->count(); ++i) out << list->Lv1->itemText(i, 0) + QLatin1Char('|') + list->Lv1->itemText(i, 1);
        return out;
    }
    void clickHeader(platform::ListView* lv, int column) {
        QHeaderView* h = lv->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    }
    frmMain* menu = nullptr;
};

TEST_P(ImportWindows, HeadsTakenOverThroughBothWindows) {
    put(s("HEAD"), Row{{"AcNo", s("A1")}, {"AcName", s("Mango")}});
    put(s("HEAD"), Row{{"AcNo", s("A2")}, {"AcName", s("Apple")}});
    put(s("HEAD"), Row{{"AcNo", s("A3")}, {"AcName", s("Cherry")}});
    frmImportData* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Import Data "));
    EXPECT_FALSE(menu->isEnabled());
    // At open: the database panel, sale bills, the product format, today in both dates.
    EXPECT_TRUE(f->opdatabase->isChecked());
    EXPECT_TRUE(f->OpSaleInvoice->isChecked());
    EXPECT_TRUE(f->F1->isEnabled());
    EXPECT_FALSE(f->F2->isEnabled());
    EXPECT_TRUE(f->F4->isVisibleTo(f) && !f->f5->isVisibleTo(f) && !f->FRStk->isVisibleTo(f));
    EXPECT_EQ(f->txtFrom->Text(), AccLib::DisplayDate(QDate::currentDate()));
    EXPECT_EQ(f->txtUpto->Text(), AccLib::DisplayDate(QDate::currentDate()));
    vt::click(f->OpExcel);
    EXPECT_FALSE(f->F1->isEnabled());
    EXPECT_TRUE(f->F2->isEnabled());
    vt::click(f->OpCM);
    EXPECT_TRUE(!f->F4->isVisibleTo(f) && f->f5->isVisibleTo(f) && !f->FRStk->isVisibleTo(f));
    vt::click(f->opdatabase);
    EXPECT_TRUE(f->F1->isEnabled());
    EXPECT_FALSE(f->F2->isEnabled());

    // Browse: a cancelled dialog leaves the path; a chosen file takes its place.
    f->txtLocation->setText(s("kept"));
    dialogs.answerText(QString());
    vt::click(f->Command1);
    EXPECT_EQ(f->txtLocation->text(), s("kept"));
    EXPECT_EQ(dialogs.shown().back().filter, s("*.*"));
    dialogs.answerText(sourcePath);
    vt::click(f->Command1);
    EXPECT_EQ(f->txtLocation->text(), sourcePath);

    vt::click(f->OpCustomer);
    vt::click(f->cmdShow);
    auto* list = platform::findForm<frmImportDataList>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), s("Import Data List"));
    EXPECT_EQ(list->Lv1->columnCount(), 14);
    EXPECT_EQ(list->Lv1->columnHeader(1), s("Name"));
    EXPECT_EQ(listed(list), (QStringList{s("A2|Apple"), s("A3|Cherry"), s("A1|Mango")}));
    clickHeader(list->Lv1, 0);
    clickHeader(list->Lv1, 0);
    EXPECT_EQ(listed(list), (QStringList{s("A3|Cherry"), s("A2|Apple"), s("A1|Mango")}));
    vt::click(list->cmdSelectAll);
    EXPECT_TRUE(list->Lv1->isChecked(0) && list->Lv1->isChecked(1) && list->Lv1->isChecked(2));
    vt::click(list->cmdInvertAll);
    EXPECT_FALSE(list->Lv1->isChecked(0) || list->Lv1->isChecked(1) || list->Lv1->isChecked(2));
    list->Lv1->setChecked(0, true);
    list->Lv1->setChecked(2, true);

    // The source window closed: the list still imports what it was loaded for, and the main menu
    // stays disabled while the list is open.
    vt::click(f->cmdCancel);
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmImportData>(), nullptr);
    EXPECT_FALSE(menu->isEnabled());
    vt::click(list->cmdImport);
    EXPECT_EQ(dialogs.prompts().back(), s("Your data imported successfully !!\n\n2 rows imported, 0 there already."));
    EXPECT_FALSE(list->Frame->isVisible());
    EXPECT_EQ(list->PB1->maximum(), 5);
    EXPECT_EQ(vt::count(s("HEAD")), 2);
    EXPECT_EQ(vt::count(s("HEAD"), s("AcNo = 'A2'")), 0);
    vt::click(list->cmdImport);
    EXPECT_EQ(dialogs.prompts().back(), s("Nothing imported: the 2 ticked rows are there already."));
    vt::click(list->cmdInvertAll);
    const int shown = int(dialogs.shown().size());
    vt::click(list->cmdImport);
    EXPECT_EQ(int(dialogs.shown().size()), shown + 1);
    EXPECT_EQ(dialogs.prompts().back(), s("No row is ticked !!"));
    vt::click(list->cmdCancel);
    QApplication::processEvents();
    EXPECT_TRUE(menu->isEnabled());
}

// A source refused is said with its file, and no list window is shown; the list shown before
// stays with what it was loaded from.
TEST_P(ImportWindows, ARefusedSourceShowsNoList) {
    frmImportData* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    f->txtLocation->setText(AccLib::programFile(server() ? s("Sql.txt") : s("Fenwarp.mdb")));
    dialogs.expectError();
    vt::click(f->cmdShow);
    EXPECT_TRUE(dialogs.prompts().back().startsWith(s("Error :")));
    EXPECT_TRUE(dialogs.prompts().back().contains(s("is the open company itself"))) << dialogs.prompts().back().toStdString();
    EXPECT_EQ(platform::findForm<frmImportDataList>(), nullptr);

    vt::click(f->OpExcel);
    const QString noSheet = QDir(folder()).filePath(s("none.xlsx"));
    f->txtExcelFile->setText(noSheet);
    dialogs.expectError();
    vt::click(f->Command4);
    EXPECT_TRUE(dialogs.prompts().back().contains(noSheet)) << dialogs.prompts().back().toStdString();
    EXPECT_EQ(platform::findForm<frmImportDataList>(), nullptr);
    // Closing the source window alone gives the main menu back.
    vt::click(f->Command3);
    QApplication::processEvents();
    EXPECT_TRUE(menu->isEnabled());
}

// A bill this company holds is offered for replacing, in the words and with the stop icon of the
// program, before anything is written; No leaves it, and the run says so.
TEST_P(ImportWindows, TheReplaceQuestionComesBeforeAnythingIsWritten) {
    AccLib::layDownCompanyDefaults(AccLib::gConn);
    put(s("SALE"), Row{{"BillNo", s("S000000001")}, {"Sr", s("S")}, {"VDate", QDate::currentDate()}, {"AcNo", s("CASH")}, {"BAmt", 5}});
    here(s("SALE"), Row{{"BillNo", s("S000000001")}, {"Sr", s("S")}, {"VDate", QDate::currentDate()}, {"AcNo", s("CASH")}, {"BAmt", 9}});
    frmImportData* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    f->txtLocation->setText(sourcePath);
    vt::click(f->cmdShow);
    auto* list = platform::findForm<frmImportDataList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Lv1->count(), 1);
    list->Lv1->setChecked(0, true);
    dialogs.answer(platform::vbNo);
    vt::click(list->cmdImport);
    const std::vector<platform::ShownDialog>& shown = dialogs.shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].prompt, s("Bill No allredy exist !! Do you want to Replace ?"));
    EXPECT_EQ(shown[shown.size() - 2].style, platform::vbYesNo | platform::vbCritical);
    EXPECT_EQ(shown[shown.size() - 2].title, s("QEL Vantrel"));
    EXPECT_EQ(shown.back().prompt, s("Nothing imported: the ticked row is there already."));
    EXPECT_EQ(vt::one(s("SELECT BAmt FROM SALE")), s("9"));
}

// A workbook through both windows: the spreadsheet panel's Browse and Show, the product list's
// captions, and Import taking the kind the list was loaded for after the source window's option
// moved on.
TEST_P(ImportWindows, AWorkbookListImportsTheKindItWasLoadedFor) {
    const QString book = QDir(folder()).filePath(s("items.xlsx"));
    {
        platform::XlsxWorkbook x(book);
        const QStringList head{s("ICode"), s("IName"), s("Category"), s("Company")};
        for (int c = 0; c < head.size(); ++c) x.setCell(1, c + 1, head[c]);
        const std::vector<QStringList> items{{s("P1"), s("milk"), s("dairy"), s("acme")}, {s("P2"), s("curd"), s("dairy"), s("acme")}};
        for (std::size_t r = 0; r < items.size(); ++r)
            for (int c = 0; c < items[r].size(); ++c) x.setCell(int(r) + 2, c + 1, items[r][c]);
        x.close();
    }
    frmImportData* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    vt::click(f->OpExcel);
    vt::click(f->OpPM);
    EXPECT_TRUE(f->F4->isVisibleTo(f) && !f->f5->isVisibleTo(f) && !f->FRStk->isVisibleTo(f));
    dialogs.answerText(QString());
    vt::click(f->Command2);
    EXPECT_EQ(f->txtExcelFile->text(), QString());
    EXPECT_EQ(dialogs.shown().back().filter, s("*.xls;*.xlsx"));
    dialogs.answerText(book);
    vt::click(f->Command2);
    EXPECT_EQ(f->txtExcelFile->text(), book);
    vt::click(f->Command4);
    auto* list = platform::findForm<frmImportDataList>();
    ASSERT_NE(list, nullptr);
    QStringList captions;
    for (int c = 0; c < 11; ++c) captions << list->Lv1->columnHeader(c);
    EXPECT_EQ(captions, (QStringList{s("Code"), s("Name"), s("Category"), s("Company"), s("Unit"), s("STax"), s("PTax"),
                                     s("Sale Rate"), s("Pur Rate"), s("BARCODE"), s("WEIGHT")}));
    EXPECT_EQ(listed(list), (QStringList{s("P1|milk"), s("P2|curd")}));
    vt::click(list->cmdSelectAll);
    // The options moved on after Show: the list still holds items.
    vt::click(f->OpCM);
    vt::click(f->opdatabase);
    vt::click(f->OpCustomer);
    vt::click(list->cmdImport);
    EXPECT_EQ(dialogs.prompts().back(), s("Your data imported successfully !!\n\n2 rows imported, 0 there already."));
    EXPECT_EQ(vt::count(s("HEAD")), 0);
    EXPECT_EQ(rows(s("SELECT ICode, IName, IGroup, Company FROM PRODUCT ORDER BY ICode")),
              (std::vector<QStringList>{{s("P1"), s("MILK"), s("DAIRY"), s("ACME")}, {s("P2"), s("CURD"), s("DAIRY"), s("ACME")}}));
    EXPECT_EQ(vt::count(s("IGROUP")), 1);
    EXPECT_EQ(vt::count(s("COMPANY")), 1);
}

VT_BOTH_ENGINES(ImportWindows);

}  // namespace

// Spreadsheet export read back from the written workbook, and the bound list of a query.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "core/export.h"
#include "core/globals.h"
#include "platform/xlsx.h"
#include "support/fixture.h"
#include "support/texts.h"
#include "support/workbook.h"
namespace {

using vt::sheetCells;

// The open hook stands in for a spreadsheet program: it records every path it is given, even when
// failOpen makes it report that nothing could open the workbook. Tests then read the saved files
// back through those paths.
class ServicesExport : public ::testing::Test {
protected:
    void SetUp() override {
        vt::ensureApp();
        ASSERT_TRUE(dir.isValid());
        AccLib::gProgramFolder = dir.path();
        platform::setSpreadsheetOpenHook([this](const QString& p) {
            opened << p;
            return !failOpen;
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        platform::setSpreadsheetOpenHook(nullptr);
        AccLib::gProgramFolder.clear();
    }
    // With nothing opened yet this gives an empty map, so a comparison fails instead of last()
    // being called on an empty list.
    std::map<QString, QString> lastSheet() { return opened.isEmpty() ? std::map<QString, QString>{} : sheetCells(opened.last()); }
    QString exportFolder() const { return QDir(dir.path()).filePath(QStringLiteral("Export")); }

    QTemporaryDir dir;
    QStringList opened;
    bool failOpen = false;
};

using Cells = std::map<QString, QString>;

TEST_F(ServicesExport, GridCellsLandOneToOne) {
    AccLib::ExportGridToExcelDirect({{"Item", "Qty", "Rate"}, {"Soap", "2", "12.50"}, {"00123", "", "x & <y>"}, {"Total"}});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".xlsx")));
    // sheetCells marks a number cell with '#', so "12.50" reads back as #12.5 while "00123" stays
    // text. Empty text makes no cell, which is why B3 is absent, and the one-cell last row fills
    // only A4.
    const Cells expected = {{"A1", "Item"}, {"B1", "Qty"}, {"C1", "Rate"}, {"A2", "Soap"}, {"B2", "#2"},
                            {"C2", "#12.5"}, {"A3", "00123"}, {"C3", "x & <y>"}, {"A4", "Total"}};
    EXPECT_EQ(lastSheet(), expected);

    AccLib::ExportGridToExcel({{"Only"}});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(lastSheet(), (Cells{{"A1", "Only"}}));
}

// Headers take row 1 and the items follow from row 2. A short item leaves its remaining columns
// without cells, and a list with no items still gives a workbook with its headers.
TEST_F(ServicesExport, ListViewHeadersThenItems) {
    QelLib::ExportListViewToExcel({"Code", "Name", "Stock"}, {{"P1", "Soap", "4"}, {"P2"}});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(lastSheet(), (Cells{{"A1", "Code"}, {"B1", "Name"}, {"C1", "Stock"}, {"A2", "P1"}, {"B2", "Soap"},
                                  {"C2", "#4"}, {"A3", "P2"}}));
    QelLib::ExportListViewToExcel({"Code", "Name"}, {});
    EXPECT_EQ(lastSheet(), (Cells{{"A1", "Code"}, {"B1", "Name"}}));
}

// A number becomes a number cell only when the sheet shows it back digit for digit; codes keep
// their digits as the list shows them.
TEST_F(ServicesExport, CodesStayTextAndNumbersStayNumbers) {
    // The second column is the cell expected, with '#' for a number. Ten digits become a number
    // but twelve do not, and a thousands comma keeps "1,000" as text.
    const struct { const char* text; const char* cell; } cases[] = {
        {"09847012345", "09847012345"},          // a mobile number with its leading zero
        {"+919847012345", "+919847012345"},      // with the country prefix
        {"919847012345", "919847012345"},        // twelve digits: shown whole only as text
        {"8901234567890", "8901234567890"},      // a barcode
        {"1234567.1234567891", "1234567.1234567891"},  // more digits than a number keeps
        {"-0.5", "#-0.5"},
        {"9847012345", "#9847012345"},
        {"1500", "#1500"},
        {"12.50", "#12.5"},
        {"1,000", "1,000"},
    };
    AccLib::GridTexts grid;
    // One text per row puts case i in cell A(i+1), so the first is checked in A1.
    for (const auto& c : cases) grid.push_back({QString::fromLatin1(c.text)});
    AccLib::ExportGridToExcelDirect(grid, QStringLiteral("Customer List"));
    const Cells sheet = lastSheet();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QString ref = QStringLiteral("A%1").arg(i + 1);
        // A missing cell is compared as empty text, so it fails under its own case instead of at()
        // throwing and ending the loop.
        EXPECT_EQ(sheet.count(ref) ? sheet.at(ref) : QString(), QString::fromLatin1(cases[i].cell)) << cases[i].text;
    }
}

// The workbook goes to the program folder's "Export" folder (made when missing) under the name
// the form gives and the time; each export gets a file of its own.
TEST_F(ServicesExport, WorkbooksAreNamedAndKeptInTheExportFolder) {
    ASSERT_FALSE(QDir(exportFolder()).exists());
    const QString first = AccLib::ExportGridToExcelDirect({{"A"}}, QStringLiteral("Account Entry"));
    // Both exports can fall in the same second and so share a time stamp. The pattern below
    // therefore allows a counter such as " (2)" before the extension, and the two paths must still
    // differ.
    const QString second = AccLib::ExportGridToExcelDirect({{"B"}}, QStringLiteral("Account Entry"));
    const QString list = QelLib::ExportListViewToExcel({"H"}, {}, QStringLiteral("Customer: List/1"));
    const QString plain = AccLib::ExportGridToExcel({{"C"}}).path;
    // The path each export returns is the one handed to the opener, in call order.
    EXPECT_EQ(opened, (QStringList{first, second, list, plain}));
    const QRegularExpression named(QStringLiteral("^Account Entry \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2}( \\(\\d+\\))?\\.xlsx$"));
    for (const QString& p : opened) {
        EXPECT_EQ(QFileInfo(p).absolutePath(), QFileInfo(exportFolder()).absoluteFilePath()) << p.toStdString();
        EXPECT_TRUE(QFileInfo(p).size() > 0) << p.toStdString();
    }
    EXPECT_TRUE(named.match(QFileInfo(first).fileName()).hasMatch()) << first.toStdString();
    EXPECT_TRUE(named.match(QFileInfo(second).fileName()).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
    // Characters a file name can't hold are dropped, not replaced: "Customer: List/1" becomes
    // "Customer List1". An export without a name falls back to "Export".
    EXPECT_TRUE(QFileInfo(list).fileName().startsWith(QStringLiteral("Customer List1 "))) << list.toStdString();
    EXPECT_TRUE(QFileInfo(plain).fileName().startsWith(QStringLiteral("Export "))) << plain.toStdString();
    EXPECT_EQ(sheetCells(second), (Cells{{"A1", "B"}}));
}

// When no spreadsheet program opens the workbook, the message says where it was saved.
TEST_F(ServicesExport, UnopenedWorkbookSaysWhereItIs) {
    failOpen = true;
    QString where;
    try {
        AccLib::ExportGridToExcelDirect({{"0987"}}, QStringLiteral("Loyalty Programs"));
        ADD_FAILURE() << "no failure";
    } catch (const platform::WorkbookNotOpened& e) {
        where = e.path;
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("No spreadsheet program could open the workbook. It is saved as:\n") +
                      QDir::toNativeSeparators(e.path));
    }
    // The path in the exception is the one the opener was given, and the file there is already
    // complete. Failing to open it loses no data.
    ASSERT_EQ(opened, QStringList{where});
    EXPECT_EQ(sheetCells(where), (Cells{{"A1", "0987"}}));

    // ExportGridToExcel reports the same failure in its result instead of throwing, so a caller
    // has to look at notOpened. The list view export throws, as the direct grid export does.
    const AccLib::ExportedWorkbook quiet = AccLib::ExportGridToExcel({{"x"}}, QStringLiteral("Batch List"));
    ASSERT_TRUE(quiet.notOpened);
    EXPECT_EQ(quiet.notOpened->text, QStringLiteral("No spreadsheet program could open the workbook. It is saved as:\n") +
                                         QDir::toNativeSeparators(quiet.path));
    EXPECT_EQ(quiet.notOpened->title, platform::kAppTitle);
    EXPECT_TRUE(QFile::exists(quiet.path));
    EXPECT_THROW(QelLib::ExportListViewToExcel({"H"}, {}), platform::WorkbookNotOpened);

    failOpen = false;
    EXPECT_FALSE(AccLib::ExportGridToExcel({{"x"}}).notOpened);
}

// The oversized text sits in the middle cell so that the two ways of handling a failure give
// different sheets: skipping it still writes C1, while stopping at it leaves only A1.
TEST_F(ServicesExport, FailuresIgnoredOrRaisedByRoutine) {
    const QString tooLong(40000, QLatin1Char('x'));  // more than a cell holds
    const AccLib::GridTexts grid = {{"A", tooLong, "C"}};

    AccLib::ExportGridToExcel(grid);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(lastSheet(), (Cells{{"A1", "A"}, {"C1", "C"}}));  // the bad cell skipped, the rest written

    // The exception comes out only after the partial workbook has been saved and passed to the
    // opener.
    EXPECT_THROW(AccLib::ExportGridToExcelDirect(grid), std::exception);
    ASSERT_EQ(opened.size(), 2);  // still shown with the cells before the failure
    EXPECT_EQ(lastSheet(), (Cells{{"A1", "A"}}));

    // The same split holds when opening fails: ExportGridToExcel doesn't throw, the other two do.
    failOpen = true;
    EXPECT_NO_THROW(AccLib::ExportGridToExcel({{"x"}}));
    EXPECT_THROW(AccLib::ExportGridToExcelDirect({{"x"}}), std::exception);
    EXPECT_THROW(QelLib::ExportListViewToExcel({"H"}, {}), std::exception);
}

class ServicesBind : public vt::CompanyTest {};

TEST_P(ServicesBind, ListsTheFieldOfEveryRow) {
    company(QStringLiteral("CREATE TABLE bindgroups (GName VARCHAR(50), n INT)"));
    // The rows go in with n as 2, 1, 3, so the list expected below matches neither insertion nor
    // alphabetical order and must come from the query's ORDER BY.
    for (auto [name, n] : {std::pair{"Sundry Debtors", 2}, std::pair{"Cash", 1}, std::pair{"Bank", 3}})
        company(QStringLiteral("INSERT INTO bindgroups (GName, n) VALUES (?, ?)"), {QString::fromLatin1(name), n});
    // The field is asked for as GNAME though the query returns GName: its case doesn't matter.
    EXPECT_EQ(AccLib::BindGridToSql(QStringLiteral("SELECT GName, n FROM bindgroups ORDER BY n"), QStringLiteral("GNAME")),
              (QStringList{"Cash", "Sundry Debtors", "Bank"}));
    // No n is above the bound 9, and a query without rows gives an empty list, not an error.
    EXPECT_EQ(AccLib::BindGridToSql(QStringLiteral("SELECT GName FROM bindgroups WHERE n > ?"), QStringLiteral("GName"), {9}),
              QStringList());
    // A field the query doesn't return raises the same error type as a statement the engine
    // refuses.
    EXPECT_THROW(AccLib::BindGridToSql(QStringLiteral("SELECT GName FROM bindgroups"), QStringLiteral("Missing")),
                 platform::DbError);
    EXPECT_THROW(AccLib::BindGridToSql(QStringLiteral("SELECT GName FROM nosuchtable"), QStringLiteral("GName")),
                 platform::DbError);
}

// A TEST_P body runs only for parameters instantiated for its suite, which this line provides.
VT_BOTH_ENGINES(ServicesBind);

}  // namespace

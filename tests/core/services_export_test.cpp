// Spreadsheet export read back from the written workbook, and the bound list of a query.
#include <QXmlStreamReader>
#include <map>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "core/export.h"
#include "core/globals.h"
#include "platform/xlsx.h"
#include "support/fixture.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QByteArray zipEntry(const QString& zip, const QString& entry) {
    QuaZipFile f(zip, entry);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The cells of sheet 1 as "A1" -> value; numbers are prefixed with "#" to tell them from text.
std::map<QString, QString> sheetCells(const QString& path) {
    QStringList shared;
    QXmlStreamReader ss(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!ss.atEnd()) {
        ss.readNext();
        if (ss.isStartElement() && ss.name() == QLatin1String("si")) shared << QString();
        if (ss.isStartElement() && ss.name() == QLatin1String("t")) shared.last() += ss.readElementText();
    }
    std::map<QString, QString> cells;
    QXmlStreamReader x(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            cells[ref] = type == QLatin1String("s") ? shared.value(v.toInt()) : QLatin1Char('#') + v;
        }
    }
    return cells;
}

class ServicesExport : public ::testing::Test {
protected:
    void SetUp() override {
        vt::ensureApp();
        platform::setSpreadsheetOpenHook([this](const QString& p) {
            opened << p;
            if (failOpen) throw platform::XlsxError("No spreadsheet program could open the workbook");
        });
    }
    void TearDown() override {
        platform::setSpreadsheetOpenHook(nullptr);
        for (const QString& p : opened) QFile::remove(p);
    }
    std::map<QString, QString> lastSheet() { return opened.isEmpty() ? std::map<QString, QString>{} : sheetCells(opened.last()); }

    QStringList opened;
    bool failOpen = false;
};

using Cells = std::map<QString, QString>;

TEST_F(ServicesExport, GridCellsLandOneToOne) {
    AccLib::ExportGridToExcelDirect({{"Item", "Qty", "Rate"}, {"Soap", "2", "12.50"}, {"00123", "", "x & <y>"}, {"Total"}});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".xlsx")));
    const Cells expected = {{"A1", "Item"}, {"B1", "Qty"}, {"C1", "Rate"}, {"A2", "Soap"}, {"B2", "#2"},
                            {"C2", "#12.5"}, {"A3", "00123"}, {"C3", "x & <y>"}, {"A4", "Total"}};
    EXPECT_EQ(lastSheet(), expected);

    AccLib::ExportGridToExcel({{"Only"}});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(lastSheet(), (Cells{{"A1", "Only"}}));
}

TEST_F(ServicesExport, ListViewHeadersThenItems) {
    QelLib::ExportListViewToExcel({"Code", "Name", "Stock"}, {{"P1", "Soap", "4"}, {"P2"}});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(lastSheet(), (Cells{{"A1", "Code"}, {"B1", "Name"}, {"C1", "Stock"}, {"A2", "P1"}, {"B2", "Soap"},
                                  {"C2", "#4"}, {"A3", "P2"}}));
    QelLib::ExportListViewToExcel({"Code", "Name"}, {});
    EXPECT_EQ(lastSheet(), (Cells{{"A1", "Code"}, {"B1", "Name"}}));
}

TEST_F(ServicesExport, FailuresIgnoredOrRaisedByRoutine) {
    const QString tooLong(40000, QLatin1Char('x'));  // more than a cell holds
    const AccLib::GridTexts grid = {{"A", tooLong, "C"}};

    AccLib::ExportGridToExcel(grid);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(lastSheet(), (Cells{{"A1", "A"}, {"C1", "C"}}));  // the bad cell skipped, the rest written

    EXPECT_THROW(AccLib::ExportGridToExcelDirect(grid), std::exception);
    ASSERT_EQ(opened.size(), 2);  // still shown with the cells before the failure
    EXPECT_EQ(lastSheet(), (Cells{{"A1", "A"}}));

    failOpen = true;
    EXPECT_NO_THROW(AccLib::ExportGridToExcel({{"x"}}));
    EXPECT_THROW(AccLib::ExportGridToExcelDirect({{"x"}}), std::exception);
    EXPECT_THROW(QelLib::ExportListViewToExcel({"H"}, {}), std::exception);
}

class ServicesBind : public vt::CompanyTest {};

TEST_P(ServicesBind, ListsTheFieldOfEveryRow) {
    company(QStringLiteral("CREATE TABLE bindgroups (GName VARCHAR(50), n INT)"));
    for (auto [name, n] : {std::pair{"Sundry Debtors", 2}, std::pair{"Cash", 1}, std::pair{"Bank", 3}})
        company(QStringLiteral("INSERT INTO bindgroups (GName, n) VALUES (?, ?)"), {QString::fromLatin1(name), n});
    EXPECT_EQ(AccLib::BindGridToSql(QStringLiteral("SELECT GName, n FROM bindgroups ORDER BY n"), QStringLiteral("GNAME")),
              (QStringList{"Cash", "Sundry Debtors", "Bank"}));
    EXPECT_EQ(AccLib::BindGridToSql(QStringLiteral("SELECT GName FROM bindgroups WHERE n > ?"), QStringLiteral("GName"), {9}),
              QStringList());
    EXPECT_THROW(AccLib::BindGridToSql(QStringLiteral("SELECT GName FROM bindgroups"), QStringLiteral("Missing")),
                 platform::DbError);
    EXPECT_THROW(AccLib::BindGridToSql(QStringLiteral("SELECT GName FROM nosuchtable"), QStringLiteral("GName")),
                 platform::DbError);
}

VT_BOTH_ENGINES(ServicesBind);

}  // namespace

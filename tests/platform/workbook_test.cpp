// Workbooks read back cell by cell: the program's own exports, and workbooks of the other kinds
// (.ods, .xls) as other spreadsheet programs write them.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include "platform/workbook.h"
#include "platform/xlsx.h"

static void PrintTo(const QVariant& v, std::ostream* os) {
    *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}

using platform::WorkbookSheet;

namespace {

using Cells = std::map<std::pair<int, int>, QVariant>;

QString s(const char* t) { return QString::fromUtf8(t); }

TEST(Workbook, ExportReadsBackCellForCell) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(s("List.xlsx"));
    {
        platform::XlsxWorkbook book(path);
        book.setCell(1, 1, s("Code"));
        book.setCell(1, 2, s("Name"));
        book.setCell(1, 3, s("Rate"));
        book.setCell(2, 1, s("00123"));
        book.setCell(2, 2, s("Café <Soap> & Co"));
        book.setCell(2, 3, s("12.50"));
        book.setCell(3, 1, s("P2"));
        book.setCell(3, 3, s("-0.5"));
        book.setCell(4, 28, s("9847012345"));  // column AB, past the gap
        book.close();
    }
    const std::vector<WorkbookSheet> sheets = platform::readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1u);
    const Cells expected = {{{1, 1}, s("Code")},       {{1, 2}, s("Name")},
                            {{1, 3}, s("Rate")},       {{2, 1}, s("00123")},
                            {{2, 2}, s("Café <Soap> & Co")}, {{2, 3}, 12.5},
                            {{3, 1}, s("P2")},         {{3, 3}, -0.5},
                            {{4, 28}, 9847012345.0}};
    EXPECT_EQ(sheets[0].cells, expected);
    EXPECT_EQ(sheets[0].lastRow(), 4);
    EXPECT_EQ(sheets[0].lastColumn(), 28);
    EXPECT_EQ(sheets[0].cell(2, 3).typeId(), QMetaType::Double);
    EXPECT_FALSE(sheets[0].cell(3, 2).isValid());
}

// The same two sheets as LibreOffice's .ods and Excel 97's .xls keep them: texts (a code with a
// leading zero, a letter beyond ASCII), numbers, a date, a truth value, a formula's kept result,
// a cell repeated along the row, an empty cell between two full ones.
TEST(Workbook, OtherKindsReadAsTheirProgramsWroteThem) {
    struct Case {
        const char* file;
        QVariant total;     // C4, a formula
        QVariant stocked;   // F2, a truth value
    };
    // Excel 97's file keeps no result for a formula that was never calculated, and a truth value
    // as the number it is; the .ods reader passes no truth value on.
    for (const Case& c : {Case{"items.ods", 6.0, QVariant()}, Case{"items.xls", QVariant(), 1.0}}) {
        SCOPED_TRACE(c.file);
        const std::vector<WorkbookSheet> sheets = platform::readWorkbook(QDir(s(VT_WORKBOOKS)).filePath(s(c.file)));
        ASSERT_EQ(sheets.size(), 2u);
        EXPECT_EQ(sheets[0].name, s("Items"));
        EXPECT_EQ(sheets[1].name, s("Notes"));
        Cells expected = {{{1, 1}, s("Code")},  {{1, 2}, s("Name")},     {{1, 3}, s("Qty")},
                          {{1, 4}, s("Rate")},  {{1, 5}, s("Date")},     {{1, 6}, s("Stocked")},
                          {{2, 1}, s("00123")}, {{2, 2}, s("Café Soap")}, {{2, 3}, 2.0},
                          {{2, 4}, 12.5},       {{2, 5}, QDate(2024, 3, 30)},
                          {{3, 1}, s("P2")},    {{3, 3}, 4.0},           {{3, 4}, 0.1},
                          {{4, 1}, s("Total")}, {{5, 1}, s("x")},        {{5, 2}, s("x")}};
        if (c.total.isValid()) expected[{4, 3}] = c.total;
        if (c.stocked.isValid()) expected[{2, 6}] = c.stocked;
        EXPECT_EQ(sheets[0].cells, expected);
        EXPECT_EQ(sheets[1].cells, (Cells{{{1, 1}, s("second sheet")}}));
    }
}

// An .xlsx keeps a date as a number that only its cell's format shows as a date, and an error a
// formula gave as the formula's text result: both read as what the sheet shows. Written by
// libxlsxwriter itself, as another program's workbook would be.
TEST(Workbook, XlsxDatesAndErrorsReadAsShown) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(s("dated.xlsx"));
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Stock");
    lxw_format* day = workbook_add_format(book);
    format_set_num_format(day, "dd/mm/yyyy");
    lxw_format* stamp = workbook_add_format(book);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm");
    lxw_format* quoted = workbook_add_format(book);
    format_set_num_format(quoted, "0.00\" days\"");  // "d" inside quotes names no day
    lxw_format* builtIn = workbook_add_format(book);
    format_set_num_format_index(builtIn, 14);
    lxw_datetime march{2024, 3, 15, 0, 0, 0}, noon{2024, 3, 15, 12, 30, 0}, leap{1900, 1, 1, 0, 0, 0};
    worksheet_write_datetime(sheet, 0, 0, &march, day);
    worksheet_write_datetime(sheet, 0, 1, &noon, stamp);
    worksheet_write_number(sheet, 0, 2, 45366, quoted);
    worksheet_write_number(sheet, 0, 3, 45366, builtIn);
    worksheet_write_datetime(sheet, 0, 4, &leap, day);
    worksheet_write_number(sheet, 0, 5, 45366, nullptr);
    worksheet_write_formula_str(sheet, 0, 6, "=1/0", nullptr, "#DIV/0!");
    worksheet_write_formula_str(sheet, 0, 7, "=\"#\"&\"x\"", nullptr, "#x");
    worksheet_write_string(sheet, 0, 8, "#N/A", nullptr);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    const std::vector<WorkbookSheet> sheets = platform::readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1u);
    const Cells expected = {
        {{1, 1}, QDate(2024, 3, 15)}, {{1, 2}, QDateTime(QDate(2024, 3, 15), QTime(12, 30))},
        {{1, 3}, 45366.0},            {{1, 4}, QDate(2024, 3, 15)},
        {{1, 5}, QDate(1900, 1, 1)},  {{1, 6}, 45366.0},
        {{1, 7}, QVariant::fromValue(platform::CellError{s("#DIV/0!")})},
        {{1, 8}, s("#x")},
        {{1, 9}, s("#N/A")},  // typed text, not a formula's error
    };
    EXPECT_EQ(sheets[0].cells, expected);
}

TEST(Workbook, NoWorkbookIsRefusedByName) {
    QTemporaryDir dir;
    const QString text = QDir(dir.path()).filePath(s("notes.xlsx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Code,Name\n00123,Soap\n");
    f.close();
    for (const QString& path : {text, QDir(dir.path()).filePath(s("missing.ods"))}) {
        SCOPED_TRACE(path.toStdString());
        try {
            platform::readWorkbook(path);
            ADD_FAILURE() << "read";
        } catch (const platform::WorkbookError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
        }
    }
}

TEST(Workbook, CellNames) {
    const std::tuple<int, int, const char*> cases[] = {
        {1, 1, "A1"}, {12, 26, "Z12"}, {12, 27, "AA12"}, {3, 28, "AB3"}, {9, 702, "ZZ9"}, {1, 703, "AAA1"}};
    for (const auto& [row, column, name] : cases) EXPECT_EQ(platform::cellName(row, column), s(name)) << name;
}

}  // namespace

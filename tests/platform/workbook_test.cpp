// Workbooks read back cell by cell: the program's own exports, and workbooks of the other kinds
// (.ods, .xls) as other spreadsheet programs write them.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <random>

#include <xlsxwriter.h>

#include "platform/workbook.h"
#include "platform/xlsx.h"
#include "support/fixture.h"
#include "support/texts.h"
#include "support/workbook.h"
// Checks what platform::readWorkbook makes of a workbook: the sheets it returns, or the text of
// the WorkbookError it throws. Sound files come from the program's own XlsxWorkbook, from
// libxlsxwriter, from the vt helpers or from a stored folder. Broken ones are made by changing a
// list of zip parts, or the finished bytes, before they are written to disk. Cells are compared as
// maps from {row, column}, counted from 1, to QVariant, and the printer below shows such a value's
// type beside its text when a comparison fails. The tests share constants and small builders but
// no files, so they do not depend on each other's order.
static void PrintTo(const QVariant& v, std::ostream* os) {
    *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}

using platform::WorkbookSheet;

namespace {

using Cells = std::map<std::pair<int, int>, QVariant>;
// Every value goes in as text, and the types seen on the way back show how it was stored: "12.50"
// returns as the number 12.5, while "00123" stays text because a number would lose its zeros. A
// value of ten digits is past 32 bits and returns as a double.
TEST(Workbook, ExportReadsBackCellForCell) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(s("List.xlsx"));
    {
        // The block ends the writer's life before the file is opened for reading.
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
    // Comparing whole maps makes an extra cell fail as surely as a missing one, so the unset
    // cells, such as row 3 column 2 and row 4 columns 1 to 27, must be absent and not present as
    // empty values.
    EXPECT_EQ(sheets[0].cells, expected);
    EXPECT_EQ(sheets[0].lastRow(), 4);
    // The one cell in row 4 sets this: AB is 1 * 26 + 2 = 28, though the other rows end at column
    // 3.
    EXPECT_EQ(sheets[0].lastColumn(), 28);
    EXPECT_EQ(sheets[0].cell(2, 3).typeId(), QMetaType::Double);
    // Asking for a position that holds no cell gives an invalid QVariant and does not throw.
    EXPECT_FALSE(sheets[0].cell(3, 2).isValid());
}

// The same two sheets as LibreOffice's .ods and Excel 97's .xls keep them: texts (a code with a
// leading zero, a letter beyond ASCII), numbers, a date, a truth value, a formula's kept result,
// a cell repeated along the row, an empty cell between two full ones.
TEST(Workbook, OtherKindsReadAsTheirProgramsWroteThem) {
    // An invalid QVariant in either field means that the reader gives no cell at all at that place
    // for this kind of file.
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
        // Row 3 has no entry for column 2, the empty cell between two full ones, and the two "x"
        // of row 5 are the repeated cell.
        Cells expected = {{{1, 1}, s("Code")},  {{1, 2}, s("Name")},     {{1, 3}, s("Qty")},
                          {{1, 4}, s("Rate")},  {{1, 5}, s("Date")},     {{1, 6}, s("Stocked")},
                          {{2, 1}, s("00123")}, {{2, 2}, s("Café Soap")}, {{2, 3}, 2.0},
                          {{2, 4}, 12.5},       {{2, 5}, QDate(2024, 3, 30)},
                          {{3, 1}, s("P2")},    {{3, 3}, 4.0},           {{3, 4}, 0.1},
                          {{4, 1}, s("Total")}, {{5, 1}, s("x")},        {{5, 2}, s("x")}};
        // The key is added for a valid value alone: storing an invalid QVariant would still create
        // an entry, and the maps would then differ in size.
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
    // The library takes the path as bytes in the encoding used for file names; the temporary that
    // holds them lives until this call has returned.
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Stock");
    lxw_format* day = workbook_add_format(book);
    format_set_num_format(day, "dd/mm/yyyy");
    lxw_format* stamp = workbook_add_format(book);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm");
    lxw_format* quoted = workbook_add_format(book);
    format_set_num_format(quoted, "0.00\" days\"");  // "d" inside quotes names no day
    lxw_format* builtIn = workbook_add_format(book);
    // Format 14 is a built-in date format that a workbook names by its number, without any format
    // text, so the reader cannot find this date by looking for day and month letters.
    format_set_num_format_index(builtIn, 14);
    // The fields run year, month, day, hour, minute, second. The first of January 1900 is there
    // because the 1900 date system counts a 29 February 1900 that did not exist: serial 1 is 1
    // January, but a plain day count fitted to later dates would give 31 December 1899.
    lxw_datetime march{2024, 3, 15, 0, 0, 0}, noon{2024, 3, 15, 12, 30, 0}, leap{1900, 1, 1, 0, 0, 0};
    // libxlsxwriter counts rows and columns from 0, so the cell written at (0, 0) is expected at
    // {1, 1}.
    worksheet_write_datetime(sheet, 0, 0, &march, day);
    worksheet_write_datetime(sheet, 0, 1, &noon, stamp);
    // The same number is written three times, and its format alone decides the type. 45366 is 15
    // March 2024 under the built-in date format, but remains 45366.0 under the quoted format and
    // with no format.
    worksheet_write_number(sheet, 0, 2, 45366, quoted);
    worksheet_write_number(sheet, 0, 3, 45366, builtIn);
    worksheet_write_datetime(sheet, 0, 4, &leap, day);
    worksheet_write_number(sheet, 0, 5, 45366, nullptr);
    // The last argument is the result kept beside the formula. This one is an error's name and
    // must come back as a CellError.
    worksheet_write_formula_str(sheet, 0, 6, "=1/0", nullptr, "#DIV/0!");
    // A result that begins with "#" without being an error's name must stay text, so the first
    // character is not enough to tell an error.
    worksheet_write_formula_str(sheet, 0, 7, "=\"#\"&\"x\"", nullptr, "#x");
    worksheet_write_string(sheet, 0, 8, "#N/A", nullptr);
    // Closing is what writes the file and frees the book with its sheet and formats, so it has to
    // come before the read, and those pointers are dead afterwards.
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

// One sheet as each writer a supplier may use writes it: the same cells, whether the texts are
// kept once for the workbook or in their cells, the parts named from their folder or the root.
TEST(Workbook, OneSheetReadsAlikeFromEveryWriter) {
    QTemporaryDir dir;
    // An invalid QVariant holds a place in its row without giving a cell: "far" follows four of
    // them and so lands in column 5, as {4, 5} in the expected map.
    const vt::SheetRows rows = {{s("Code"), s("Name"), s("Qty"), s("Rate")},
                                {s("00123"), s("Café <Soap> & Co"), 2.0, 12.5},
                                {s("P2"), QVariant(), 4.0, -0.1},
                                {QVariant(), QVariant(), QVariant(), QVariant(), s("far")}};
    const Cells expected = {{{1, 1}, s("Code")},  {{1, 2}, s("Name")}, {{1, 3}, s("Qty")}, {{1, 4}, s("Rate")},
                            {{2, 1}, s("00123")}, {{2, 2}, s("Café <Soap> & Co")}, {{2, 3}, 2.0}, {{2, 4}, 12.5},
                            {{3, 1}, s("P2")},    {{3, 3}, 4.0},       {{3, 4}, -0.1},     {{4, 5}, s("far")}};
    for (vt::SheetWriter w : {vt::SheetWriter::Xlsxwriter, vt::SheetWriter::Openpyxl, vt::SheetWriter::Xlwt}) {
        SCOPED_TRACE(vt::writerName(w));
        // The suffix belongs to the writer, so the loop passes through files of different kinds
        // while the rows and the expected cells stay the same.
        const QString path = QDir(dir.path()).filePath(s("items") + s(vt::writerSuffix(w)));
        const QString error = vt::writeSheet(w, path, s("Items"), rows);
        // The helper reports failure as text, and an empty text means the file was written. A
        // writer that fails ends the whole test here, before the writers after it are tried.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        const std::vector<WorkbookSheet> sheets = platform::readWorkbook(path);
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_EQ(sheets[0].name, s("Items"));
        EXPECT_EQ(sheets[0].cells, expected);
    }
}

// Packages laid out as other programs lay them out: a part named from the package's root or from
// a folder above its own, a name with an escaped blank, texts in the cells or kept once with
// formatted runs, phonetic guides and escaped characters, rows and cells without their numbers,
// the strict form's names, the 1904 date system, and cells of truth values, errors and dates.
TEST(Workbook, PackagesReadAsSpreadsheetProgramsReadThem) {
    // This list of content types is empty, and the second package below has no such part at all,
    // so the reader has to find the parts through the relationships.
    const QByteArray types = "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // Ids follow the order of the targets, rId1, rId2 and so on, and the workbook built below
    // gives its nth sheet the id rIdn. The sheets' targets must therefore come first in a list,
    // before the shared texts and the styles.
    auto rels = [](const QByteArray& type, const std::vector<std::pair<QByteArray, QByteArray>>& targets) {
        QByteArray out = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        int id = 1;
        for (const auto& [kind, target] : targets)
            out += "<Relationship Id=\"rId" + QByteArray::number(id++) + "\" Type=\"" + type + "/" + kind + "\" Target=\"" + target + "\"/>";
        return out + "</Relationships>";
    };
    // The text in `pr` goes in ahead of the sheets and carries workbook settings, here the switch
    // to the 1904 date system. Sheets are named S1, S2 and so on, which the loop at the end relies
    // on.
    auto book = [](const QByteArray& ns, const QByteArray& relNs, const QByteArray& pr, int sheets) {
        QByteArray out = "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + relNs + "\">" + pr + "<sheets>";
        for (int i = 1; i <= sheets; ++i)
            out += "<sheet name=\"S" + QByteArray::number(i) + "\" sheetId=\"" + QByteArray::number(i) + "\" r:id=\"rId" + QByteArray::number(i) + "\"/>";
        return out + "</sheets></workbook>";
    };
    // The namespace is a parameter so that the same rows can be wrapped in the usual or the strict
    // form; the rows go in as they are, without escaping.
    auto sheet = [](const QByteArray& ns, const QByteArray& rows) {
        return "<worksheet xmlns=\"" + ns + "\"><sheetData>" + rows + "</sheetData></worksheet>";
    };
    // The map holds the cells expected on the first sheet; a second sheet, where there is one, is
    // checked in the loop.
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> files;
        Cells first;
    };
    // The strict form uses the same element names under other namespaces, so a reader that
    // compares full namespaces must know both sets.
    const QByteArray strict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    const QByteArray strictRel = "http://purl.oclc.org/ooxml/officeDocument/relationships";
    // In the second package "../sheets/My%20Sheet.xml", seen from book/, leads to "sheets/My
    // Sheet.xml". The phonetic "KO" is left out of "Kochi". "_x000D_" becomes a carriage return,
    // while "_x005F_" stands for an underscore and so leaves a literal "_x000D_" behind it. A
    // cell's style counts within cellXfs alone: style 1 is the date format 164 and turns 0 into 1
    // January 1904, and style 0 leaves 7 a number. Were the entry in cellStyleXfs counted too,
    // style 0 would be a date.
    const Case cases[] = {
        {"from the root, texts in the cells",
         {{s("[Content_Types].xml"), types},
          {s("_rels/.rels"), rels(rel, {{"officeDocument", "/xl/workbook.xml"}})},
          {s("xl/workbook.xml"), book(main, rel, "", 1)},
          {s("xl/_rels/workbook.xml.rels"), rels(rel, {{"worksheet", "/xl/worksheets/sheet1.xml"}})},
          {s("xl/worksheets/sheet1.xml"),
           sheet(main, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>00123</t></is></c>"
                       "<c r=\"B1\" t=\"inlineStr\"><is><r><t>Caf</t></r><r><rPr><b/></rPr><t>é Soap</t></r></is></c>"
                       "<c r=\"C1\" t=\"n\"><v>2.5</v></c><c r=\"D1\" t=\"str\"><f>\"x\"</f><v>x</v></c>"
                       "<c r=\"E1\" s=\"3\"/></row>")}},
         {{{1, 1}, s("00123")}, {{1, 2}, s("Café Soap")}, {{1, 3}, 2.5}, {{1, 4}, s("x")}}},
        {"from a folder above, texts kept once, the 1904 system",
         {{s("_rels/.rels"), rels(rel, {{"officeDocument", "book/workbook.xml"}})},
          {s("book/workbook.xml"), book(main, rel, "<workbookPr date1904=\"1\"/>", 1)},
          {s("book/_rels/workbook.xml.rels"),
           rels(rel, {{"worksheet", "../sheets/My%20Sheet.xml"}, {"sharedStrings", "../strings.xml"}, {"styles", "./styles.xml"}})},
          {s("strings.xml"), "<sst xmlns=\"" + main + "\"><si><r><t>Ko</t></r><r><t>chi</t></r><rPh sb=\"0\" eb=\"1\"><t>KO</t></rPh></si>"
                             "<si><t>line_x000D_two_x005F_x000D_</t></si></sst>"},
          {s("book/styles.xml"), "<styleSheet xmlns=\"" + main + "\"><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
                                 "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
                                 "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
          {s("sheets/My Sheet.xml"),
           sheet(main, "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"C2\" t=\"s\"><v>1</v></c>"
                       "<c r=\"D2\" s=\"1\"><v>0</v></c><c r=\"E2\" s=\"0\"><v>7</v></c></row>")}},
         {{{2, 2}, s("Kochi")}, {{2, 3}, s("line\rtwo_x000D_")}, {{2, 4}, QDate(1904, 1, 1)}, {{2, 5}, 7.0}}},
        {"strict names, cells without their numbers",
         {{s("[Content_Types].xml"), types},
          {s("_rels/.rels"), rels(strictRel, {{"officeDocument", "xl/workbook.xml"}})},
          {s("xl/workbook.xml"), book(strict, strictRel, "", 2)},
          {s("xl/_rels/workbook.xml.rels"), rels(strictRel, {{"worksheet", "worksheets/a.xml"}, {"chartsheet", "chartsheets/c.xml"}})},
          {s("xl/worksheets/a.xml"),
           sheet(strict, "<row><c t=\"b\"><v>1</v></c><c t=\"e\"><f>1/0</f><v>#DIV/0!</v></c></row>"
                         "<row><c r=\"C2\" t=\"d\"><v>2024-03-15</v></c><c t=\"d\"><v>2024-03-15T12:30:00</v></c></row>")}},
         {{{1, 1}, true}, {{1, 2}, QVariant::fromValue(platform::CellError{s("#DIV/0!")})},
          {{2, 3}, QDate(2024, 3, 15)}, {{2, 4}, QDateTime(QDate(2024, 3, 15), QTime(12, 30))}}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(dir.path()).filePath(s("book.xlsx"));
        const QString error = vt::writeZip(path, c.files);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        const std::vector<WorkbookSheet> sheets = platform::readWorkbook(path);
        // A plain expectation would go on to index an empty vector on the next lines, so an empty
        // result has to stop the test.
        ASSERT_FALSE(sheets.empty());
        EXPECT_EQ(sheets[0].name, s("S1"));
        // In the strict package the positions are counted: the first row is 1 and its cells are A1
        // and B1. In the next row a cell names itself C2, and the unnumbered one after it follows
        // on as D2, not as B2. In the first package E1 has a style but no value and gives no cell.
        EXPECT_EQ(sheets[0].cells, c.first);
        // A chart sheet keeps its place and holds no cells.
        if (sheets.size() > 1) {
            // The chart sheet's own part is not in the package, yet the workbook is read. That
            // differs from a worksheet whose part is absent, which is refused.
            EXPECT_TRUE(sheets[1].cells.empty());
        }
    }
}

// Four paths that cannot be read: plain text under an .xlsx name, a package whose main part is a
// text document, a path with no file, and a workbook that names a sheet part it does not hold.
// Each must end in a WorkbookError that names the path; the last has its whole message checked.
TEST(Workbook, NoWorkbookIsRefusedByName) {
    QTemporaryDir dir;
    const QString text = QDir(dir.path()).filePath(s("notes.xlsx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Code,Name\n00123,Soap\n");
    f.close();
    // A package whose sheet is not there, and a package of another kind (a text document).
    const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // The text in `rels` stops inside the Type attribute, so each use adds the last word of the
    // type, the target and the closing tags.
    const QString lost = QDir(dir.path()).filePath(s("lost.xlsx"));
    ASSERT_EQ(vt::writeZip(lost, {{s("_rels/.rels"), rels + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
                                  {s("xl/workbook.xml"), "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                                         "relationships\"><sheets><sheet name=\"Stock\" r:id=\"rId1\"/></sheets></workbook>"},
                                  {s("xl/_rels/workbook.xml.rels"), rels + "worksheet\" Target=\"/xl/worksheets/gone.xml\"/></Relationships>"}}),
              QString());
    const QString letter = QDir(dir.path()).filePath(s("letter.xlsx"));
    ASSERT_EQ(vt::writeZip(letter, {{s("_rels/.rels"), rels + "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
                                    {s("word/document.xml"), "<document/>"}}),
              QString());
    try {
        platform::readWorkbook(lost);
        // Reached when nothing was thrown; without it a file that was read as good would pass the
        // test unnoticed.
        ADD_FAILURE() << "read";
    } catch (const platform::WorkbookError& e) {
        // The sheet is named as the user sees it, and its part by the path inside the package,
        // without the leading slash that the target has.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  s("Cannot read the workbook %1: its sheet \"Stock\" (xl/worksheets/gone.xml) is not in the file").arg(lost));
    }
    for (const QString& path : {text, letter, QDir(dir.path()).filePath(s("missing.ods"))}) {
        SCOPED_TRACE(path.toStdString());
        try {
            platform::readWorkbook(path);
            ADD_FAILURE() << "read";
        } catch (const platform::WorkbookError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
        }
    }
}

// Column letters count in 26s without a zero: 26 is Z, 27 is AA, 702 = 26 * 26 + 26 is ZZ, and 703
// is the first name of three letters. The cases sit on both sides of these steps, where an error
// of one would show.
TEST(Workbook, CellNames) {
    const std::tuple<int, int, const char*> cases[] = {
        {1, 1, "A1"}, {12, 26, "Z12"}, {12, 27, "AA12"}, {3, 28, "AB3"}, {9, 702, "ZZ9"}, {1, 703, "AAA1"}};
    for (const auto& [row, column, name] : cases) EXPECT_EQ(platform::cellName(row, column), s(name)) << name;
}

}  // namespace

namespace {

// ---- damaged, hostile and oversized workbooks --------------------------------------------------

const QByteArray kSheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A package of one sheet "S1" of these rows, texts kept once where `strings` holds some.
std::vector<vt::ZipPart> xlsxParts(const QByteArray& rows, const std::optional<QByteArray>& strings = std::nullopt,
                                   bool deflated = true) {
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // The order is part of the contract: the tests below reach the sheet as element 4 in order to
    // change or replace it.
    std::vector<vt::ZipPart> parts = {
        vt::zipPart(s("[Content_Types].xml"), "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"),
        vt::zipPart(s("_rels/.rels"), rels + "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"),
        vt::zipPart(s("xl/workbook.xml"), "<workbook xmlns=\"" + kSheetNs + "\" xmlns:r=\"" + rel +
                                              "\"><sheets><sheet name=\"S1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
        vt::zipPart(s("xl/_rels/workbook.xml.rels"),
                    rels + "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"),
        vt::zipPart(s("xl/worksheets/sheet1.xml"), "<worksheet xmlns=\"" + kSheetNs + "\"><sheetData>" + rows + "</sheetData></worksheet>",
                    deflated)};
    // No relationship points to this part, so the reader must also find the shared texts by their
    // usual place. Without it a cell that names a text is refused, as the workbook then keeps 0 of
    // them.
    if (strings) parts.push_back(vt::zipPart(s("xl/sharedStrings.xml"), "<sst xmlns=\"" + kSheetNs + "\">" + *strings + "</sst>"));
    return parts;
}

// The head ends with the table open and the tail closes it, so whatever stands between them is the
// sheet's rows. The style ce1 gives a cell a colour but no value, and the padding below uses it.
const QByteArray kOdsHead =
    "<?xml version=\"1.0\"?><office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\">"
    "<office:automatic-styles><style:style style:name=\"ce1\" style:family=\"table-cell\"><style:table-cell-properties "
    "fo:background-color=\"#ffff00\"/></style:style></office:automatic-styles>"
    "<office:body><office:spreadsheet><table:table table:name=\"S\">";
const QByteArray kOdsTail = "</table:table></office:spreadsheet></office:body></office:document-content>";

// OpenDocument asks for the mimetype part first and uncompressed, hence the false. The content
// comes last, as element 2, and the tests below change it by that index.
std::vector<vt::ZipPart> odsParts(vt::ZipPart content) {
    return {vt::zipPart(s("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", false),
            vt::zipPart(s("META-INF/manifest.xml"),
                        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                        "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
                        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>"),
            std::move(content)};
}
// Wraps bare rows into a whole content part; the other overload takes a finished part, such as one
// that unpacks to a great size.
std::vector<vt::ZipPart> odsParts(const QByteArray& rows) { return odsParts(vt::zipPart(s("content.xml"), kOdsHead + rows + kOdsTail)); }

const QByteArray kOdsNumber = "<table:table-cell office:value-type=\"float\" office:value=\"12.5\"/>";
const QByteArray kOdsText = "<table:table-cell office:value-type=\"string\"><text:p>x</text:p></table:table-cell>";
// How writers pad a sheet: empty rows and cells, repeated to the sheet's end and past it.
const QByteArray kOdsPadding = "<table:table-row table:number-rows-repeated=\"1048000\">"
                               "<table:table-cell table:style-name=\"ce1\" table:number-columns-repeated=\"16384\"/></table:table-row>"
                               "<table:table-row table:number-rows-repeated=\"2000000000\"><table:table-cell/></table:table-row>";

// Gives the refusal's text, or an empty string when the file was read. Other kinds of exception
// are not caught and so fail the test that called this.
QString refusalOf(const QString& path) {
    try {
        platform::readWorkbook(path);
    } catch (const platform::WorkbookError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Each file damaged, made to mislead or to exhaust the reader is refused, naming the file and
// what is wrong with it; nothing of it is read.
TEST(Workbook, DamagedAndHostileFilesAreRefused) {
    // The list is taken by value, so each case changes a copy of its own. The change is made
    // before zipping, and a part can thus state a size or a check sum that its data does not have.
    auto with = [](std::vector<vt::ZipPart> parts, const std::function<void(std::vector<vt::ZipPart>&)>& change) {
        change(parts);
        return vt::zipOf(parts);
    };
    auto sheet = [&](const QByteArray& rows) { return vt::zipOf(xlsxParts(rows)); };
    // A sound C1 comes before the cell under test. The longest name used, AAGAVFITG, is column
    // 219043332099, which is 51 * 2^32 + 3: cut to 32 bits it would become column 3 and put 999999
    // in place of C1's value.
    auto cellAt = [&](const QByteArray& name) {
        return sheet("<row r=\"1\"><c r=\"C1\"><v>12.5</v></c><c r=\"" + name + "\"><v>999999</v></c></row>");
    };
    // The sheet is stored without compression, so its text can be found and changed in the
    // finished archive. The replacement has the same length, which leaves the sizes right and the
    // check sum as the one sign of the change.
    QByteArray storedSheet = vt::zipOf(xlsxParts("<row r=\"1\"><c r=\"C1\"><v>12.5</v></c></row>", std::nullopt, false));
    storedSheet.replace("12.5", "92.5");
    QByteArray flipped = sheet("<row r=\"1\"><c r=\"C1\"><v>12.5</v></c><c r=\"D1\"><v>13.5</v></c></row>");
    // The first match is the name in the part's local header, since the archive's directory stands
    // at the end. The name is 24 characters long.
    const qsizetype sheetData = flipped.indexOf("xl/worksheets/sheet1.xml") + 24;  // its local header's name, then its data
    // One bit of the fifth compressed byte is turned over. What goes wrong first depends on the
    // compressed data, so the case for it asks just that the message name the file.
    flipped[sheetData + 4] = char(flipped[sheetData + 4] ^ 0x10);
    // One cell of the file stands for 1048576 * 16384, about 17 thousand million, so the reader
    // has to weigh a repeat before it makes the copies.
    const QByteArray repeatedCell = "<table:table-row table:number-rows-repeated=\"1048576\">"
                                    "<table:table-cell table:number-columns-repeated=\"16384\" office:value-type=\"float\" office:value=\"1\"/>"
                                    "</table:table-row>";
    // An empty refusal asks no more than that the message contain the path; otherwise the whole
    // message must match.
    struct Case {
        const char* what;
        QByteArray file;
        QString refusal;  // what the message says after "Cannot read the workbook PATH: "
    };
    const QString sheetPart = s("xl/worksheets/sheet1.xml is damaged (%1)");
    // The cell names stand at the sheet's edges. The last column XFD is 24 * 676 + 6 * 26 + 4 =
    // 16384 and the last row is 1048576, so XFE1 and XFD1048577 are each one step outside. Cells
    // and rows without a number are tried there too, since their place comes from counting and no
    // name shows that it is too far. In the size cases the data stays sound and the stated size is
    // changed, down to 20 or up by one byte.
    const Case cases[] = {
        {"a stored value changed", storedSheet, sheetPart.arg(s("its check sum does not match"))},
        {"a bit flipped in a deflated part", flipped, {}},
        {"a part longer than it states",
         with(xlsxParts("<row r=\"1\"><c r=\"C1\"><v>12.5</v></c></row>"), [](auto& p) { p[4].stated = 20; }),
         sheetPart.arg(s("longer than its stated size"))},
        {"a part shorter than it states",
         with(xlsxParts("<row r=\"1\"><c r=\"C1\"><v>12.5</v></c></row>"), [](auto& p) { p[4].stated = p[4].size + 1; }),
         sheetPart.arg(s("shorter than its stated size"))},
        {"a deflated part cut short",
         with(xlsxParts("<row r=\"1\"><c r=\"C1\"><v>12.5</v></c></row>"), [](auto& p) { p[4].data.chop(p[4].data.size() / 2); }),
         s("xl/worksheets/sheet1.xml is cut short")},
        {"a part stating 4 GB", with(xlsxParts("<row/>"), [](auto& p) { p[4].stated = 0xFFFFFFF0u; }),
         s("xl/worksheets/sheet1.xml is too large")},
        {"two parts whose names differ in case",
         with(xlsxParts("<row r=\"1\"><c r=\"C1\"><v>12.5</v></c></row>"),
              [](auto& p) {
                  // The second part differs from the first in the case of its name and in its
                  // value, 92.5 against 12.5. Which one a program shows would depend on how it
                  // compares names, so the archive is refused and neither is chosen.
                  p.push_back(vt::zipPart(s("XL/Worksheets/Sheet1.xml"), "<worksheet xmlns=\"" + kSheetNs +
                                                                              "\"><sheetData><row r=\"1\"><c r=\"C1\"><v>92.5</v></c>"
                                                                              "</row></sheetData></worksheet>"));
              }),
         s("the archive holds two files named XL/Worksheets/Sheet1.xml")},
        {"a cell name past any column", cellAt("AAGAVFITG1"), sheetPart.arg(s("\"AAGAVFITG1\" names no cell of the sheet"))},
        {"a cell below the sheet", cellAt("XFD1048577"), sheetPart.arg(s("\"XFD1048577\" names no cell of the sheet"))},
        {"a cell right of the sheet", cellAt("XFE1"), sheetPart.arg(s("\"XFE1\" names no cell of the sheet"))},
        {"a cell in row 0", cellAt("A0"), sheetPart.arg(s("\"A0\" names no cell of the sheet"))},
        {"a cell in row -1", cellAt("A-1"), sheetPart.arg(s("\"A-1\" names no cell of the sheet"))},
        {"a row -5", sheet("<row r=\"-5\"><c><v>1</v></c></row>"), sheetPart.arg(s("\"-5\" names no row of the sheet"))},
        {"a row past the sheet", sheet("<row r=\"99999999999\"><c><v>1</v></c></row>"),
         sheetPart.arg(s("\"99999999999\" names no row of the sheet"))},
        {"two billion rows", sheet("<row r=\"2000000000\"><c><v>1</v></c></row>"),
         sheetPart.arg(s("\"2000000000\" names no row of the sheet"))},
        {"an unnumbered row after the last", sheet("<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>"),
         sheetPart.arg(s("a row past row 1048576"))},
        {"an unnumbered cell after the last column",
         sheet("<row r=\"3\"><c r=\"XFD3\"><v>1</v></c><c><v>2</v></c></row>"), sheetPart.arg(s("a cell past column XFD3"))},
        {"a text past those kept",
         vt::zipOf(xlsxParts("<row r=\"2\"><c r=\"B2\" t=\"s\"><v>5</v></c></row>", QByteArray("<si><t>x</t></si>"))),
         sheetPart.arg(s("cell B2 names text 5 of the 1 the workbook keeps"))},
        {"no texts kept", sheet("<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>"),
         sheetPart.arg(s("cell B2 names text 0 of the 0 the workbook keeps"))},
        {".ods content stating 4 GB",
         with(odsParts(kOdsNumber), [](auto& p) { p[2].stated = 0xFFFFFFF0u; }), s("content.xml is too large")},
        {".ods of a value repeated over the whole sheet", vt::zipOf(odsParts(repeatedCell)),
         s("it holds more cells and texts than this program reads (256 MB)")},
        {".ods value past the last column",
         vt::zipOf(odsParts("<table:table-row><table:table-cell table:number-columns-repeated=\"16384\"/>" + kOdsNumber +
                            "</table:table-row>")),
         s("content.xml is damaged (a cell past column XFD1)")},
        {".ods value past the last row",
         vt::zipOf(odsParts("<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell/></table:table-row>"
                            "<table:table-row>" + kOdsNumber + "</table:table-row>")),
         s("content.xml is damaged (a row past row 1048576)")},
        {".ods repeat that is no number", vt::zipOf(odsParts("<table:table-row table:number-rows-repeated=\"-3\">" + kOdsNumber +
                                                             "</table:table-row>")),
         s("content.xml is damaged (a repeat of \"-3\")")},
        {".ods content damaged", with(odsParts(kOdsNumber), [](auto& p) { p[2].crc ^= 1; }),
         s("content.xml is damaged (its check sum does not match)")},
        {".ods cut short", vt::zipOf(odsParts(kOdsNumber)).left(150), {}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of both kinds get this .xlsx name. The .ods cases still expect messages about
        // content.xml, so the reader must tell the kind from the content and not from the suffix.
        const QString path = QDir(dir.path()).filePath(s("supplier.xlsx"));
        vt::writeFile(path, c.file);
        const QString refusal = refusalOf(path);
        // A file that was read ends the test here, as there is no message to compare.
        ASSERT_FALSE(refusal.isEmpty()) << "read as good";
        if (!c.refusal.isEmpty()) EXPECT_EQ(refusal, s("Cannot read the workbook %1: %2").arg(path, c.refusal));
        else EXPECT_TRUE(refusal.contains(path)) << refusal.toStdString();
    }
}

// An .ods keeps alike adjacent rows once with their count, and pads its sheets with empty rows
// and cells repeated to the end and beyond: the copies read as the row, the padding as nothing.
TEST(Workbook, OdsRepeatedRowsReadAsTheRowsTheyStandFor) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(s("repeated.ods"));
    // The rows add up to 3 + 1 + 1048571 = 1048575, one short of the sheet's end, and in the long
    // run of rows the cells add up to 1 + 16382 + 1 = 16384, the last column. The padding that
    // follows runs far past the last row, and because it holds no value it must be passed over and
    // not refused.
    vt::writeFile(
        path, vt::zipOf(odsParts("<table:table-row table:number-rows-repeated=\"3\">" + kOdsNumber +
                                 "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"string\"><text:p>x</text:p>"
                                 "</table:table-cell></table:table-row>"
                                 "<table:table-row><table:table-cell/>" + kOdsText + "</table:table-row>"
                                 "<table:table-row table:number-rows-repeated=\"1048571\"><table:table-cell/>"
                                 "<table:table-cell table:number-columns-repeated=\"16382\"/>" + kOdsNumber +
                                 "</table:table-row>" + kOdsPadding)));
    const std::vector<WorkbookSheet> sheets = platform::readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1u);
    Cells expected;
    // Each of the three copies has the number and then the repeated "x" in columns 2 and 3.
    for (int row = 1; row <= 3; ++row) expected.insert({{{row, 1}, 12.5}, {{row, 2}, s("x")}, {{row, 3}, s("x")}});
    expected[{4, 2}] = s("x");
    // Ten cells come from the first four rows, 3 * 3 + 1, and one from each of the 1048571
    // repeated rows. The count shows that nothing else was read, so the loop below need not list a
    // million cells.
    EXPECT_EQ(sheets[0].cells.size(), 10u + 1048571u);
    EXPECT_EQ(sheets[0].cell(1048575, 16384), QVariant(12.5));
    EXPECT_EQ(sheets[0].lastRow(), 1048575);
    for (const auto& [at, value] : expected) EXPECT_EQ(sheets[0].cell(at.first, at.second), value) << at.first << "," << at.second;
}

}  // namespace

namespace {

// The peak of this process's resident memory since the last reset, in bytes.
qint64 peakMemory(bool reset) {
    // On Linux, writing 5 to this file sets the process's high-water mark back to what it holds
    // now, so the value returned after a reset is the present use.
    if (reset) {
        QFile clear(s("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    }
    // The line has the form "VmHWM:   51200 kB": the text after the label is trimmed, its first
    // word taken, and the kilobytes turned into bytes, here 52428800. Without the file or the line
    // the result is -1, which the caller has to check.
    QFile status(s("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Past what the reader may hold (256 MB of cells and texts) and a part being read; the sanitized
// build keeps freed memory a while and a shadow of all it holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kBombPeak = qint64(1024) << 20;
#else
constexpr qint64 kBombPeak = qint64(512) << 20;
#endif

// Small files that unpack to, or hold, far more than a workbook may: each refused before the
// reader has taken more than a bounded share of memory.
TEST(Workbook, BombsAreRefusedWithinBoundedMemory) {
    const QByteArray sheetHead = "<worksheet xmlns=\"" + kSheetNs + "\"><sheetData>", sheetTail = "</sheetData></worksheet>";
    // Builds a complete package and puts the given part in the sheet's place, so the reader gets
    // as far as the sheet before it meets anything unusual.
    auto withSheet = [&](vt::ZipPart part) {
        std::vector<vt::ZipPart> parts = xlsxParts("");
        parts[4] = std::move(part);
        return parts;
    };
    // The unit of 1024 blanks is repeated 300 * 1024 times, which makes 300 MB between a sound
    // head and tail.
    vt::ZipPart spaces = vt::repeatedZipPart(s("xl/worksheets/sheet1.xml"), sheetHead, QByteArray(1024, ' '), 300 * 1024, sheetTail);
    vt::ZipPart lying = spaces;
    // The data is the same but the size stated is small, so a check of the stated size alone would
    // let it pass. The reader has to keep count while it unpacks.
    lying.stated = 1000;
    // One cell that uses text 0, with no shared texts given here, so that the part added next is
    // the only one of that name.
    std::vector<vt::ZipPart> strings = xlsxParts("<row><c t=\"s\"><v>0</v></c></row>");
    strings.push_back(vt::repeatedZipPart(s("xl/sharedStrings.xml"), "<sst xmlns=\"" + kSheetNs + "\">", "<si><t>x</t></si>",
                                          8'000'000, "</sst>"));
    struct Case {
        const char* what;
        std::vector<vt::ZipPart> parts;
        QString refusal;
    };
    const QString held = s("it holds more cells and texts than this program reads (256 MB)");
    // The last three cases are refused for what they hold in memory, not for the size of a part.
    // Eight million texts of 17 bytes unpack to about 136 MB, well under the 300 MB part that is
    // too large, but each becomes a text to keep. The rows of 16384 unnumbered cells fill the
    // sheet's width exactly, so it is their number, 200 * 16384 = 3276800, that is refused and not
    // a cell past the last column.
    const Case cases[] = {
        {"300 MB of spaces", withSheet(spaces), s("xl/worksheets/sheet1.xml is too large")},
        {"300 MB of spaces stated as 1000 bytes", withSheet(lying),
         s("xl/worksheets/sheet1.xml is damaged (longer than its stated size)")},
        {"three million cells",
         withSheet(vt::repeatedZipPart(s("xl/worksheets/sheet1.xml"), sheetHead,
                                       "<row>" + QByteArray("<c><v>1</v></c>").repeated(16384) + "</row>", 200, sheetTail)),
         held},
        {"eight million texts", strings, held},
        {".ods of three million cells",
         odsParts(vt::repeatedZipPart(s("content.xml"), kOdsHead,
                                      "<table:table-row>" + kOdsNumber.repeated(1000) + "</table:table-row>", 3000, kOdsTail)),
         held},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(dir.path()).filePath(s("bomb.xlsx"));
        vt::writeFile(path, vt::zipOf(c.parts));
        QFile f(path);
        // Keeps the cases honest: each file is under 4 MB on disk, so its own size gives no hint
        // of what it unpacks to.
        ASSERT_LT(f.size(), 4 << 20);
        // The archive is built and written before the mark is reset, which keeps that work out of
        // the peak. The reading has to stand alone between this call and the next, and the second
        // call must not reset, or the peak would be lost.
        const qint64 before = peakMemory(true);
        const QString refusal = refusalOf(path);
        const qint64 peak = peakMemory(false);
        EXPECT_EQ(refusal, s("Cannot read the workbook %1: %2").arg(path, c.refusal));
        // A value of -1 means that the memory could not be read, and the difference below would
        // then say nothing.
        ASSERT_GT(before, 0);
        EXPECT_LT(peak - before, kBombPeak) << "peak " << ((peak - before) >> 20) << " MB";
    }
}

}  // namespace

namespace {

// A damaged workbook of each kind is refused by name, however it is damaged: cut short, or bytes
// changed anywhere past the first (where the libraries beneath read the records, some of which
// once led them to throw errors of their own or to read far past their buffers). Nothing but the
// reader's refusal leaves it.
TEST(Workbook, MutatedWorkbooksAreRefusedByNameOrRead) {
    QTemporaryDir dir;
    const QString exported = QDir(dir.path()).filePath(s("exported.xlsx"));
    {
        // Two columns of twenty rows, one of texts and one of numbers, give the third file for the
        // loop, which takes its other two from the stored workbooks.
        platform::XlsxWorkbook book(exported);
        for (int row = 1; row <= 20; ++row) {
            book.setCell(row, 1, s("P%1").arg(row));
            book.setCell(row, 2, s("12.5"));
        }
        book.close();
    }
    for (const QString& file : {QDir(s(VT_WORKBOOKS)).filePath(s("items.xls")), QDir(s(VT_WORKBOOKS)).filePath(s("items.ods")), exported}) {
        SCOPED_TRACE(file.toStdString());
        QFile good(file);
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        const QByteArray bytes = good.readAll();
        // The damaged copy keeps the suffix of its source, from the last dot on.
        const QString path = QDir(dir.path()).filePath(s("supplier") + file.mid(file.lastIndexOf(QLatin1Char('.'))));
        // Two thirds of the file are kept. A zip archive has its directory at the end, so the
        // .xlsx and .ods files lose it with the cut.
        vt::writeFile(path, bytes.left(bytes.size() * 2 / 3));
        // Either message will do, since a cut file may no longer be recognised as any of the three
        // kinds.
        EXPECT_TRUE(refusalOf(path).startsWith(s("Cannot read the workbook %1: ").arg(path)) ||
                    refusalOf(path) == s("%1 is no workbook (.xlsx, .ods or .xls)").arg(path))
            << refusalOf(path).toStdString();
        // One byte of the .xls's strings changed, which leads Debian's libfreexl to read past a
        // buffer of its own on the stack before it refuses the file.
        if (file.endsWith(s(".xls"))) {
            QByteArray overRead = bytes;
            // The offset belongs to the stored items.xls as it is now; another file in its place
            // would need the byte to be found again.
            overRead[5185] = 0x68;
            vt::writeFile(path, overRead);
            EXPECT_TRUE(refusalOf(path).startsWith(s("Cannot read the workbook %1: ").arg(path))) << refusalOf(path).toStdString();
        }
        // The seed is fixed and the standard sets the sequence this generator gives, so each run
        // changes the same bytes and a round that fails can be repeated.
        std::mt19937 random(7);
        int refused = 0;
        for (int i = 0; i < 50; ++i) {
            QByteArray changed = bytes;
            for (int n = 0; n < 6; ++n) {
                // The first 64 bytes are left alone, and with them the signature by which a file's
                // kind can be told. For a file of 1064 bytes the offsets run from 64 to 1063. The
                // file must be longer than 64 bytes, or the remainder has no divisor.
                const qsizetype at = 64 + qsizetype(random() % quint32(changed.size() - 64));
                // About half the changes write 0xFF, which makes lengths and counts large; the
                // others write any byte, which may happen to be the one already there.
                changed[at] = char(random() % 2 ? 0xFF : random() & 0xFF);
            }
            vt::writeFile(path, changed);
            // A round may also be read without complaint, as the changes can fall where they do no
            // harm. Any exception other than a WorkbookError leaves the loop and fails the test.
            try {
                platform::readWorkbook(path);
            } catch (const platform::WorkbookError& e) {
                ++refused;
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
            }
        }
        // At least one of the fifty rounds must be refused; otherwise the changes reached nothing
        // that the reader looks at, and the loop would prove nothing.
        EXPECT_GT(refused, 0);
    }
}

}  // namespace

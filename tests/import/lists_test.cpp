// The import's sources and lists: another company opened read-only (or refused, naming why), its
// bills, heads and products listed a page at a time, and a workbook's rows listed as text.
#include <QFile>
#include <xlsxwriter.h>

#include "import/importsource.h"
#include "import_fixture.h"
#include "platform/xlsx.h"
#include "support/texts.h"
#include "support/workbook.h"

using dataimport::Kind;
using dataimport::ListRow;
using platform::Row;
namespace {
// A row as the list shows it: its text, cells, series or sheet row.
QString shown(const ListRow& r) {
    // Empty cells stay as bare bars, so the text also fixes how many cells a row has: a product
    // with no name and a rate of 2.5 has six cells and reads "P1||||||2.5".
    QString out = r.key + QLatin1Char('|') + r.cells.join(QLatin1Char('|'));
    if (!r.series.isEmpty()) out += QStringLiteral(" [") + r.series + QLatin1Char(']');
    if (r.sheetRow) out += QStringLiteral(" @%1").arg(r.sheetRow);
    // Columns holding an error are listed after "!", counted from 1 with the code's own column as
    // the first, so an error in column H reads " !8".
    if (!r.errorCells.isEmpty()) {
        QStringList e;
        for (int c : r.errorCells) e << QString::number(c);
        out += QStringLiteral(" !") + e.join(QLatin1Char(','));
    }
    return out;
}
QStringList shown(const std::vector<ListRow>& rows) {
    QStringList out;
    for (const ListRow& r : rows) out << shown(r);
    return out;
}

// Reads a list to its end. Each call of next moves the position on, and the first empty page is
// the end mark, so a list with no rows gives an empty result after one call.
std::vector<ListRow> all(dataimport::SourceListPages pages, int page) {
    std::vector<ListRow> out;
    for (auto rows = pages.next(page); !rows.empty(); rows = pages.next(page))
        for (ListRow& r : rows) out.push_back(std::move(r));
    return out;
}

using Sheet = vt::SheetRows;

// Rows and columns of the workbook count from 1, those of the sheet data from 0. An invalid
// QVariant leaves its cell unwritten, and numbers are handed over as their text, 12.5 as "12.5".
void writeXlsx(const QString& path, const Sheet& sheet) {
    platform::XlsxWorkbook book(path);
    for (std::size_t r = 0; r < sheet.size(); ++r)
        for (std::size_t c = 0; c < sheet[r].size(); ++c)
            if (sheet[r][c].isValid()) book.setCell(int(r) + 1, int(c) + 1, sheet[r][c].toString());
    book.close();
}

void writeXls(const QString& path, const QString& sheetName, const Sheet& sheet) {
    const QString error = vt::writeXls(path, sheetName, sheet);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

class ImportLists : public vt::ImportTest {};

TEST_P(ImportLists, BillsOfThePeriodEachWithItsSeries) {
    // One sum goes into all three amounts, so a difference between their cells comes from the
    // formatting alone: 1234.5 shows as "1,234.50" in the first and as "1234.50" in the other two.
    auto bill = [&](const char* no, const char* sr, QDate d, double samt) {
        put(s("SALE"), Row{{"BillNo", s(no)}, {"Sr", s(sr)}, {"VDate", d}, {"AcNo", s("C1")}, {"AcName", s("Ravi")},
                           {"SAmt", samt}, {"TaxAmt", samt}, {"BAmt", samt}});
    };
    // With a period of 10 to 15 March, the bills of the 9th and the 16th lie one day outside it,
    // those of the 10th and the 15th exactly on its ends.
    bill("S000000000", "S", QDate(2024, 3, 9), 1);
    bill("S000000001", "T", QDate(2024, 3, 12), 2);
    bill("S000000001", "S", QDate(2024, 3, 10), 1234.5);
    bill("S000000002", "S", QDate(2024, 3, 15), 3);
    bill("S000000003", "S", QDate(2024, 3, 16), 4);
    put(s("SALE"), Row{{"BillNo", s("S000000004")}, {"Sr", s("S")}, {"VDate", QDate(2024, 3, 11)}});  // Nulls
    openImportSource();
    const QStringList listed =
        shown(all(dataimport::SourceListPages(AccLib::gImportConn, Kind::SaleBills, QDate(2024, 3, 10), QDate(2024, 3, 15)), 400));
    // Both ends belong to the period. The order is by number, then by series: the bill of 11 March
    // stands last, after that of the 15th, because its number is the highest.
    EXPECT_EQ(listed, (QStringList{s("S000000001|10/03/2024|C1|Ravi|1,234.50|1234.50|1234.50 [S]"),
                                   s("S000000001|12/03/2024|C1|Ravi|2.00|2.00|2.00 [T]"),
                                   s("S000000002|15/03/2024|C1|Ravi|3.00|3.00|3.00 [S]"),
                                   s("S000000004|11/03/2024||||| [S]")}));
    // From after Upto lists nothing.
    EXPECT_TRUE(all(dataimport::SourceListPages(AccLib::gImportConn, Kind::SaleBills, QDate(2024, 3, 15), QDate(2024, 3, 10)), 400).empty());
}

// A long list comes a page at a time: the same rows in the same order whatever the page, rows
// without a name first, and the rows of one code never split between pages.
TEST_P(ImportLists, PagesGiveTheWholeListInOrder) {
    // Names repeat and two are Null, so the name alone gives no fixed order; among equal names the
    // code decides. The rows go in unsorted, so that storage order cannot pass for the sorted one.
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{
             {"P5", "Brush"}, {"P1", nullptr}, {"P3", "Apple"}, {"P2", "Apple"}, {"P4", nullptr}, {"P6", "Comb"}, {"P7", "Comb"}})
        put(s("PRODUCT"), Row{{"ICode", s(code)}, {"IName", name ? QVariant(s(name)) : QVariant()}, {"SRate", 2.5}});
    // S1 is there in two series. Going on after number S1 when only one of them had been given
    // would lose the other, which a page size of 1 brings out.
    for (const auto& [no, sr] : std::vector<std::pair<const char*, const char*>>{{"S2", "S"}, {"S1", "T"}, {"S1", "S"}, {"S3", "S"}})
        put(s("SALE"), Row{{"BillNo", s(no)}, {"Sr", s(sr)}, {"VDate", QDate(2024, 3, 10)}, {"BAmt", 1}});
    openImportSource();
    const QStringList expected = {s("P1||||||2.5"), s("P4||||||2.5"), s("P2|Apple|||||2.5"), s("P3|Apple|||||2.5"),
                                  s("P5|Brush|||||2.5"), s("P6|Comb|||||2.5"), s("P7|Comb|||||2.5")};
    const QStringList bills = {s("S1|10/03/2024|||||1.00 [S]"), s("S1|10/03/2024|||||1.00 [T]"),
                               s("S2|10/03/2024|||||1.00 [S]"), s("S3|10/03/2024|||||1.00 [S]")};
    // Each size puts the cuts elsewhere. Cutting the seven products by threes would fall between
    // the two Apples and between the two Combs, and 400 takes the whole list at once.
    for (int page : {1, 2, 3, 400}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(shown(all(dataimport::SourceListPages(AccLib::gImportConn, Kind::Products), page)), expected);
        EXPECT_EQ(shown(all(dataimport::SourceListPages(AccLib::gImportConn, Kind::SaleBills, QDate(2024, 3, 1), QDate(2024, 3, 31)), page)),
                  bills);
    }
}

TEST_P(ImportLists, HeadsShowTheirPhoneAndMobileApart) {
    // Each head has just one of the two numbers, so a mix-up shows: the phone is the fourth cell
    // after the code, the mobile the fifth.
    put(s("HEAD"), Row{{"AcNo", s("A2")}, {"AcName", s("Zeta")}, {"PhNo", s("0484 22")}});
    put(s("HEAD"), Row{{"AcNo", s("A1")}, {"AcName", s("Alpha")}, {"MNo", s("98470")}, {"Add1", s("Main Rd")}});
    openImportSource();
    EXPECT_EQ(shown(all(dataimport::SourceListPages(AccLib::gImportConn, Kind::Accounts), 400)),
              (QStringList{s("A1|Alpha|Main Rd|||98470|"), s("A2|Zeta|||0484 22||")}));
}

// The source is opened read-only, by its path or its folder's "Sql.txt", and refused, naming the
// file, when it is not there, is no database, is the open company itself or lacks what the list
// reads; a refused source leaves the connection closed.
TEST_P(ImportLists, SourcesRefusedByName) {
    openImportSource();
    EXPECT_ANY_THROW(platform::execute(AccLib::gImportConn, s("INSERT INTO UNIT (UCode, UName) VALUES ('X', 'Y')")));

    const QString text = QDir(folder()).filePath(s("notes.mdb"));
    vt::writeFile(text, "no database here, only text, long enough to be no header of one at all");
    const QString missing = QDir(folder()).filePath(s("missing.mdb"));
    // What names the open company depends on the engine: on a server the file Sql.txt, otherwise
    // the database file itself.
    const QString self = server() ? AccLib::programFile(s("Sql.txt")) : AccLib::programFile(s("Fenwarp.mdb"));
    struct Case {
        QString path, names;
    };
    for (const Case& c : {Case{QString(), s("No source database")}, Case{missing, missing}, Case{text, text},
                          Case{self, self + s(" is the open company itself")}}) {
        SCOPED_TRACE(c.path.toStdString());
        const auto refused = dataimport::openSource(AccLib::gImportConn, c.path, AccLib::gConn);
        ASSERT_TRUE(refused);
        EXPECT_TRUE(refused->text.contains(c.names)) << refused->text.toStdString();
        // In the first case the connection is still open from the call at the start of the test,
        // so a refusal has to close that one too and not leave the earlier source in use.
        EXPECT_FALSE(AccLib::gImportConn.isOpen());
    }
    // The refusals left the connection closed, and looking up tables and columns needs an open
    // one.
    openImportSource();
    const auto noColumn = dataimport::missingColumns(AccLib::gImportConn, s("SALE"), {s("BillNo"), s("NoSuchColumn")});
    ASSERT_TRUE(noColumn);
    EXPECT_TRUE(noColumn->text.contains(s("has no column NoSuchColumn"))) << noColumn->text.toStdString();
    const auto noTable = dataimport::missingColumns(AccLib::gImportConn, s("NOSUCHTABLE"), {s("X")});
    ASSERT_TRUE(noTable);
    EXPECT_TRUE(noTable->text.contains(s("has no table NOSUCHTABLE"))) << noTable->text.toStdString();
}

VT_BOTH_ENGINES(ImportLists);

// ---- Workbooks ----

class SheetLists : public ::testing::Test {
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(s(name)); }
    QTemporaryDir dir;
};

// The place in this list gives the sheet row: the heading is row 1, P1 row 2, Ghost row 3, P2 row
// 4. The twelfth column, L, lies beyond what the lists take.
const Sheet kProducts = {
    {s("Code"), s("Name"), s("Category"), s("Company"), s("Unit"), s("STax"), s("PTax"), s("Sale Rate"), s("Pur Rate"),
     s("BARCODE"), s("WEIGHT"), s("Extra")},
    {s("P1"), s("Soap"), s("dairy"), s("acme"), s("PCS"), s("S5%"), s("P5%"), 12.5, 10, 8901, 1, s("x")},
    {QVariant(), s("Ghost"), s("dairy")},  // no code: not listed
    {s("P2"), s("Short")},                 // the cells it lacks are empty
};

// One sheet as each writer a supplier may use writes it (the program's own export, libxlsxwriter,
// openpyxl, Excel 97) lists alike in each of the three lists.
TEST_F(SheetLists, EveryWritersSheetListsAlike) {
    std::vector<QString> files;
    writeXlsx(path("items.xlsx"), kProducts);
    files.push_back(path("items.xlsx"));
    for (vt::SheetWriter w : {vt::SheetWriter::Xlsxwriter, vt::SheetWriter::Openpyxl, vt::SheetWriter::Xlwt}) {
        files.push_back(path("items-") + s(vt::writerName(w)) + s(vt::writerSuffix(w)));
        const QString error = vt::writeSheet(w, files.back(), s("Sheet1"), kProducts);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const dataimport::SheetList list = dataimport::readSheetList(file, Kind::SheetProducts);
        ASSERT_FALSE(list.refusal) << list.refusal->text.toStdString();
        // The product list takes columns A to K: the code and ten cells, without "Extra". P2 keeps
        // sheet row 4 although row 3 is skipped, so the number still leads to the row in the
        // workbook.
        EXPECT_EQ(shown(list.rows), (QStringList{s("P1|Soap|dairy|acme|PCS|S5%|P5%|12.5|10|8901|1 @2"),
                                                 s("P2|Short||||||||| @4")}));
        // A customer list takes nine columns of the same rows.
        EXPECT_EQ(shown(dataimport::readSheetList(file, Kind::SheetAccounts).rows),
                  (QStringList{s("P1|Soap|dairy|acme|PCS|S5%|P5%|12.5|10 @2"), s("P2|Short||||||| @4")}));
        // Opening stock ends where its lot column (K) does.
        EXPECT_EQ(shown(dataimport::readSheetList(file, Kind::SheetStock).rows),
                  (QStringList{s("P1|Soap|dairy|acme|PCS|S5%|P5%|12.5|10|8901|1 @2")}));
    }
}

// A workbook that cannot be read is refused by its name in every list, whatever it lacks.
TEST_F(SheetLists, AnUnreadableWorkbookIsRefusedByName) {
    QFile text(path("notes.xlsx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Code,Name\n");
    text.close();
    const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // The archive opens and its workbook names Sheet1, but the part holding that sheet is not in
    // it, so the failure shows only when the sheet itself is looked up.
    ASSERT_EQ(vt::writeZip(path("lost.xlsx"),
                           {{s("_rels/.rels"), rels + "officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>"},
                            {s("xl/workbook.xml"), "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                                   "relationships\"><sheets><sheet name=\"Sheet1\" r:id=\"rId1\"/></sheets></workbook>"},
                            {s("xl/_rels/workbook.xml.rels"), rels + "worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/></Relationships>"}}),
              QString());
    // Outside input made damaged or hostile: a sheet of two billion rows, a part whose check sum
    // does not match, an .ods whose content states 4 GB.
    const QByteArray book = "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<sheets><sheet name=\"Sheet1\" r:id=\"rId1\"/></sheets></workbook>";
    // The worksheet is put last, so that parts[3] can be exchanged below. Its single cell claims
    // row 2,000,000,000: the file is tiny while the sheet it describes is huge.
    std::vector<vt::ZipPart> parts = {
        vt::zipPart(s("_rels/.rels"), rels + "officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>"),
        vt::zipPart(s("xl/workbook.xml"), book),
        vt::zipPart(s("xl/_rels/workbook.xml.rels"), rels + "worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/></Relationships>"),
        vt::zipPart(s("xl/worksheets/sheet1.xml"), "<worksheet><sheetData><row r=\"2000000000\"><c t=\"inlineStr\"><is><t>P1</t></is>"
                                                   "</c></row></sheetData></worksheet>")};
    vt::writeFile(path("rows.xlsx"), vt::zipOf(parts));
    parts[3] = vt::zipPart(s("xl/worksheets/sheet1.xml"), "<worksheet><sheetData><row r=\"2\"><c t=\"inlineStr\"><is><t>P1</t></is>"
                                                          "</c></row></sheetData></worksheet>");
    // The sheet now has an ordinary row 2, so the check sum alone is wrong. Flipping one bit makes
    // it differ from the right one whatever that is.
    parts[3].crc ^= 1;
    vt::writeFile(path("damaged.xlsx"), vt::zipOf(parts));
    vt::ZipPart content = vt::zipPart(s("content.xml"), "<office:document-content/>");
    // This states 4,294,967,280 bytes for a content of 26.
    content.stated = 0xFFFFFFF0u;
    vt::writeFile(path("huge.ods"), vt::zipOf({vt::zipPart(s("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", false), content}));
    // No file missing.xlsx is written, so it tests a path with nothing there.
    for (const char* file : {"notes.xlsx", "lost.xlsx", "missing.xlsx", "rows.xlsx", "damaged.xlsx", "huge.ods"})
        for (Kind k : {Kind::SheetAccounts, Kind::SheetProducts, Kind::SheetStock}) {
            SCOPED_TRACE(file);
            const dataimport::SheetList list = dataimport::readSheetList(path(file), k);
            ASSERT_TRUE(list.refusal);
            EXPECT_TRUE(list.refusal->text.contains(path(file))) << list.refusal->text.toStdString();
            EXPECT_TRUE(list.rows.empty());
        }
}

TEST_F(SheetLists, CustomersAndProductsNeedSheet1) {
    writeXls(path("other.xls"), s("Items"), kProducts);
    const dataimport::SheetList list = dataimport::readSheetList(path("other.xls"), Kind::SheetAccounts);
    ASSERT_TRUE(list.refusal);
    EXPECT_TRUE(list.refusal->text.contains(s("has no sheet \"Sheet1\""))) << list.refusal->text.toStdString();
    // Opening stock reads the first sheet, whatever its name.
    EXPECT_FALSE(dataimport::readSheetList(path("other.xls"), Kind::SheetStock).refusal);
    EXPECT_TRUE(dataimport::readSheetList(path("missing.xlsx"), Kind::SheetProducts).refusal);
}

// The opening-stock block ends where the end-down movement of the lot-number column stops.
TEST_F(SheetLists, StockEndsByTheLotColumn) {
    // Eleven cells reach column K, index 10, the lot column. A null code or lot leaves its cell
    // out, but the name and the quantity stay, so a row without both is still not blank.
    auto row = [](const char* code, const char* lot) {
        std::vector<QVariant> r(11);
        if (code) r[0] = s(code);
        r[1] = s("Item");
        r[3] = 5;
        if (lot) r[10] = s(lot);
        return r;
    };
    struct Case {
        const char* what;
        Sheet sheet;
        QStringList codes;
    };
    // The movement starts on the heading in K1. If K2 is filled, it runs to the last filled cell
    // before a gap, so L4 beyond the gap is not reached. If K2 is empty, it jumps to the next
    // filled cell, here K3, and stops there, so C in row 4 is left out. With nothing below the
    // heading the last used row is the end, and a row without a code is listed as " @3".
    const std::vector<Case> cases = {
        {"every row has a lot", {row("Code", "LOTNO"), row("A", "L1"), row("B", "L2")}, {s("A @2"), s("B @3")}},
        {"a later row without a lot ends the block",
         {row("Code", "LOTNO"), row("A", "L1"), row("B", "L2"), row("C", nullptr), row("D", "L4")}, {s("A @2"), s("B @3")}},
        {"the first row without a lot: down to the next lot",
         {row("Code", "LOTNO"), row("A", nullptr), row("B", "L2"), row("C", "L3")}, {s("A @2"), s("B @3")}},
        {"only the heading: the last row holding anything",
         {row("Code", "LOTNO"), row("A", nullptr), row(nullptr, nullptr), row("C", nullptr)}, {s("A @2"), s(" @3"), s("C @4")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeXlsx(path("stock.xlsx"), c.sheet);
        QStringList codes;
        for (const ListRow& r : dataimport::readSheetList(path("stock.xlsx"), Kind::SheetStock).rows)
            codes << QStringLiteral("%1 @%2").arg(r.key).arg(r.sheetRow);
        EXPECT_EQ(codes, c.codes);
    }
}

// Values as the sheet shows them: a date as a short date, a formula's error marked by its column.
TEST_F(SheetLists, DatesShowShortAndErrorsAreMarked) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path("dated.xlsx")).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format* day = workbook_add_format(book);
    // A workbook holds a date as a number, 45366 for this day; only the cell's format makes it a
    // date.
    format_set_num_format(day, "dd/mm/yyyy");
    lxw_datetime march{2024, 3, 15, 0, 0, 0};
    worksheet_write_string(sheet, 0, 0, "Code", nullptr);
    worksheet_write_string(sheet, 1, 0, "P1", nullptr);
    worksheet_write_datetime(sheet, 1, 1, &march, day);
    // Rows and columns count from 0 here, so 1, 7 is cell H2. The library computes nothing and
    // stores the result it is given.
    worksheet_write_formula_str(sheet, 1, 7, "=1/0", nullptr, "#DIV/0!");
    // Closing writes the file and frees the workbook with its sheet and format, so none of the
    // three pointers may be used afterwards.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    const dataimport::SheetList list = dataimport::readSheetList(path("dated.xlsx"), Kind::SheetProducts);
    // The error text is the seventh cell after the code, which makes it column 8 when the code's
    // column is counted too.
    EXPECT_EQ(shown(list.rows), (QStringList{s("P1|15/03/2024||||||#DIV/0!||| @2 !8")}));
}

}  // namespace

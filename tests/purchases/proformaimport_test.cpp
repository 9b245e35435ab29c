// Proforma purchase lines from a supplier's workbook: the block rule from N1, the listing, and the
// import through the Add, on a real .xlsx written by the program's writer and an .xls written by
// xlwt, read back by the program's reader, in both engines.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/xlsx.h"
#include "purchases/proformaimport.h"
#include "support/workbook.h"
#include "purchases/proformapur.h"
#include "support/fixture.h"

using namespace purchases::proforma;
using AccLib::gConn;

namespace {

// A sheet whose column N holds the given rows' cells (1-based rows), and A..M filled on rows 2..last.
platform::WorkbookSheet columnN(std::vector<int> filledRows, int last) {
    platform::WorkbookSheet s;
    // A number in column A makes each row from 2 to the last a stored one, even where column N is
    // empty. That lets the sheet end below the last filled cell of N.
    for (int r = 2; r <= last; ++r) s.cells[{r, 1}] = QString::number(r - 1);
    // Only whether a cell of column N is filled matters to the block rule, so each gets the same
    // value.
    for (int r : filledRows) s.cells[{r, 14}] = QStringLiteral("5");
    return s;
}

}  // namespace

TEST(ProformaSheet, TheBlockEndsWhereTheMoveDownFromN1Stops) {
    const struct {
        const char* what;
        std::vector<int> n;
        // The last row with stored cells, and the row where the block is expected to end.
        int last, end;
    } cases[] = {
        {"N1 and N2 filled: the run from N1", {1, 2, 3, 4, 5, 8}, 9, 5},
        {"N1 filled, N2 empty: the first filled below", {1, 4, 6}, 9, 4},
        {"N1 empty: the first filled below it", {2, 3, 4}, 9, 2},
        {"nothing follows: the sheet's last stored row", {1}, 9, 9},
    };
    // The block ends at the first gap only if N1 and N2 are both filled: rows 1 to 5 and 8 give 5.
    // Otherwise it ends at the first filled cell below N1, so rows 1, 4 and 6 give 4. If there is
    // none, the last stored row counts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(blockEnd(columnN(c.n, c.last)), c.end);
    }
    // Nothing below the header: no 16-bit limit, and rows past the last stored one are not listed.
    platform::WorkbookSheet big = columnN({1}, 40000);
    const SheetListing l = listSheet(big);
    // Rows 2 to 40000 are listed, the header row is not: 39999 rows, more than the 32767 a signed
    // 16-bit counter can hold.
    EXPECT_EQ(l.rows.size(), 39999u);
    // A sheet with nothing but its header gives an empty listing with zeros in the summary, not an
    // error.
    EXPECT_EQ(listSheet(columnN({1}, 1)).summary, "Total Qty :0    Total Items : 0");
}

TEST(ProformaSheet, CellsAsTextsAndTheListsFormat) {
    SheetRow r;
    r.row = 2;
    // The fourteen cells stand for columns A to N and are counted from 0 here, so cells[3] is
    // column D. Texts, numbers, a date and empty values are mixed, since a supplier's sheet may
    // hold any of them.
    r.cells = {QString("1"), QString("I1"), QString("SOAP"), 1.5, QString("12"), QVariant(), QString("PCS"),
               QString("P5"), 7.0, QString("0042"), QString("B1"), 20.25, QDate(2026, 3, 10), QVariant()};
    const QStringList cells = listCells(r);
    // Quantity and rate get two decimals even when typed as text: "12" becomes 12.00. The empty
    // total stays empty and does not turn into 0.00.
    EXPECT_EQ(cells.mid(0, 7).join('|').toStdString(), "1|I1|SOAP|1.50|12.00||PCS");
    EXPECT_EQ(cells[8], "7");
    EXPECT_EQ(cells[9], "0042");  // a lot typed as text keeps its digits
    // Columns from the serial number on show a number plainly, without padding: 7.0 becomes 7 and
    // 20.25 stays as it is.
    EXPECT_EQ(cells[11], "20.25");
    EXPECT_EQ(cells[12], AccLib::DisplayDate(QDate(2026, 3, 10)));
    EXPECT_EQ(cells[13], "");
}

TEST(ProformaSheet, TheTickedRowsOrEveryRowWhenNoneIsTicked) {
    std::vector<SheetRow> rows(3);
    // The sheet row numbers 2 to 4 identify the rows, so the results show which were chosen and
    // that their order is kept.
    for (int i = 0; i < 3; ++i) rows[size_t(i)].row = i + 2;
    auto rowsOf = [](const std::vector<SheetRow>& rs) {
        std::vector<int> out;
        for (const SheetRow& r : rs) out.push_back(r.row);
        return out;
    };
    EXPECT_EQ(rowsOf(chosenRows(rows, {false, true, true})), (std::vector<int>{3, 4}));
    EXPECT_EQ(rowsOf(chosenRows(rows, {false, false, false})), (std::vector<int>{2, 3, 4}));
    // An empty tick list, shorter than the rows, counts as nothing ticked and so chooses every
    // row.
    EXPECT_EQ(rowsOf(chosenRows(rows, {})), (std::vector<int>{2, 3, 4}));
}

// A supplier's sheet as each writer writes it (quantities, rates and serial numbers as numbers,
// codes and lots as texts) lists the same rows and summary; a workbook that cannot be read, or
// holds no sheet, says so by its name.
TEST(ProformaSheet, EveryWritersSheetListsAlikeAndAnUnreadableOneSaysSo) {
    QTemporaryDir dir;
    // The second product row leaves unit and tax empty, so the writers also have to agree on
    // missing cells. The lot 0042 would lose its zeros if any step turned it into a number.
    vt::SheetRows rows = {{QString("SrNo"), QString("ICODE"), QString("INAME"), QString("Qty"), QString("Rate"), QString("Total"),
                           QString("Unit"), QString("Tax"), QString("SrNo"), QString("Lotno"), QString("BHNO"), QString("MRP"),
                           QString("NRATE"), QString("SRATE")},
                          {1.0, QString("I1"), QString("SOAP"), 1.5, 100.0, 150.0, QString("PCS"), QString("P5"), 1.0,
                           QString("0042"), QString("NB1"), 120.0, 110.0, 90.0},
                          {2.0, QString("I2"), QString("OIL"), 2.0, 40.0, 80.0, QVariant(), QVariant(), 2.0, QString("OLD7"),
                           QString("OB"), 30.0, 35.0, 38.0}};
    // Quantity, rate and total appear with two decimals, while the three prices at the end appear
    // plainly: 100.00 but 120.
    const std::vector<QStringList> listed = {
        {"1", "I1", "SOAP", "1.50", "100.00", "150.00", "PCS", "P5", "1", "0042", "NB1", "120", "110", "90"},
        {"2", "I2", "OIL", "2.00", "40.00", "80.00", "", "", "2", "OLD7", "OB", "30", "35", "38"}};
    // Each writer lays out its file in its own way, and the listing must not depend on it. The
    // suffix comes from the writer too, so the reader gets both kinds of workbook.
    for (vt::SheetWriter w : {vt::SheetWriter::Xlsxwriter, vt::SheetWriter::Openpyxl, vt::SheetWriter::Xlwt}) {
        SCOPED_TRACE(vt::writerName(w));
        const QString path = dir.filePath(QStringLiteral("supplier") + QString::fromLatin1(vt::writerSuffix(w)));
        const QString error = vt::writeSheet(w, path, QStringLiteral("Sheet1"), rows);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        const SheetListing l = readSheet(path);
        std::vector<QStringList> cells;
        for (const SheetRow& r : l.rows) cells.push_back(listCells(r));
        EXPECT_EQ(cells, listed);
        // 1.5 and 2 pieces make 3.5; the header row counts neither as quantity nor as an item.
        EXPECT_EQ(l.summary, "Total Qty :3.5    Total Items : 2");
    }

    const QString text = dir.filePath(QStringLiteral("notes.xlsx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text under a workbook's name: the suffix alone must not be enough for the reader.
    f.write("SrNo,ICODE\n");
    f.close();
    const QString empty = dir.filePath(QStringLiteral("empty.xlsx"));
    // A readable archive whose workbook lists no sheet, so the reader gets further than with the
    // plain text before it has to give up. The writer returns an empty text on success.
    ASSERT_EQ(vt::writeZip(empty, {{QStringLiteral("xl/workbook.xml"), "<workbook><sheets/></workbook>"},
                                   {QStringLiteral("[Content_Types].xml"), "<Types/>"}}),
              QString());
    for (const QString& path : {text, empty, dir.filePath(QStringLiteral("gone.xls"))}) {
        SCOPED_TRACE(path.toStdString());
        try {
            readSheet(path);
            // Reached only if the reader threw nothing. An empty listing would otherwise pass for
            // a supplier's sheet without rows.
            ADD_FAILURE() << "listed";
        } catch (const platform::WorkbookError& e) {
            // The message has to name the file, so the user can tell which workbook failed.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
        }
    }
}

namespace {

// Fixture for the import: a company with two items and one stored batch, and the proforma that
// receives the lines. sheet() sends rows through a real workbook, and answer() plays the user who
// is asked about existing lots.
class ProformaImport : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Sales and purchase tax codes differ for each item, so a test can tell which of the two
        // the import took.
        company("INSERT INTO PRODUCT (ICode, IName, STax, PTax) VALUES ('I1', 'SOAP', 'S5', 'P5')");
        company("INSERT INTO PRODUCT (ICode, IName, STax, PTax) VALUES ('I2', 'OIL', 'S12', 'P12')");
        // The only batch at the start. Tests of a refused import therefore expect a count of 1 in
        // BATCH.
        company("INSERT INTO BATCH (ICode, BhNo, IName, MRP, LotNo, SSize, Colour) VALUES ('I2', 'OB', 'OIL', 30, 'OLD7', 'NILL', 'NILL')");
        // What the import takes from the open proforma and not from the sheet: the slot for the
        // lines, the number, the date and the supplier.
        target.slot = slotFor(QStringLiteral("TILL1"), false);
        target.shownNumber = QStringLiteral("K00001");
        target.dateText = QStringLiteral("2026-03-10");
        target.acNo = QStringLiteral("S1");
        target.acName = QStringLiteral("ACME SUPPLY");
    }
    // The workbook of these rows under a header row, written and read back.
    SheetListing sheet(const std::vector<QStringList>& rows) {
        const QString path = dir.filePath(QStringLiteral("proforma.xlsx"));
        {
            // The inner block ends the workbook's life before the file is read back, so the reader
            // never meets a file still being written.
            platform::XlsxWorkbook w(path);
            const QStringList header = {"SrNo", "ICODE", "INAME", "Qty", "Rate", "Total", "Unit",
                                        "Tax",  "SrNo",  "Lotno", "BHNO", "MRP", "NRATE", "SRATE"};
            for (int c = 0; c < header.size(); ++c) w.setCell(1, c + 1, header[c]);
            // Row 1 of the sheet is the header, so the first row passed in lands on row 2. The
            // refusal messages count rows in the same way. Every cell is written as text, numbers
            // included.
            for (size_t r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size(); ++c) w.setCell(int(r) + 2, c + 1, rows[r][c]);
            w.close();
        }
        return readSheet(path);
    }
    QTemporaryDir dir;
    ImportTarget target;
    // The questions put to the user, in order. Their count shows which rows the import had to ask
    // about.
    QStringList asked;
    Ask answer(bool yes) {
        // The returned function holds a pointer to the fixture and must not outlive the test. It
        // notes each question before giving the fixed answer.
        return [this, yes](const QString& q) {
            asked << q;
            return yes;
        };
    }
};

// The two standard rows: a lot unknown to the company, and the lot OLD7 that the stored batch
// already has. Tests copy them and change single cells by index, counted from 0, so index 3 is
// column D.
const QStringList kNewLot = {"1", "I1", "SOAP", "1.5", "100", "150", "PCS", "P5", "1", "LOT55", "NB1", "120", "110", "90"};
const QStringList kOldLot = {"2", "I2", "OIL", "2", "40", "80", "PCS", "P12", "2", "OLD7", "OB", "30", "35", "38"};

}  // namespace

TEST_P(ProformaImport, ANewLotMakesItsBatchAndLineAndAnExistingOneIsAsked) {
    // The third row names an item that does not exist. It is skipped with a message, and the two
    // good rows are still imported; only a refusal stops the whole import.
    const SheetListing l = sheet({kNewLot, kOldLot, {"3", "NOPE", "X", "1", "1", "1", "", "", "", "L9", "B", "1", "1", "1"}});
    ASSERT_EQ(l.rows.size(), 3u);
    EXPECT_EQ(l.summary, "Total Qty :4.5    Total Items : 3");
    const ImportResult r = importRows(gConn, target, l.rows, answer(true));
    EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    EXPECT_EQ(r.messages, QStringList{kItemNotFound});
    EXPECT_EQ(r.added, 2);
    // One question for two imported rows: the new lot goes in without asking.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith("\rYour Batch:OB\rExist Batch:OB\rBATCH STATUS :MATCH")) << asked[0].toStdString();

    const auto b = platform::selectRow(gConn, "BATCH", platform::Row{{"LotNo", "LOT55"}});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text("ICode"), "I1");
    EXPECT_EQ(b->text("Bhno"), "NB1");
    EXPECT_EQ(b->number("MRP"), 120);
    // Column M, 110, becomes the batch's SRate, while PRate comes from the rate in column E and
    // NRate from column N.
    EXPECT_EQ(b->number("SRate"), 110);
    EXPECT_EQ(b->number("PRate"), 100);
    EXPECT_EQ(b->number("NRate"), 90);  // sheet N
    EXPECT_EQ(b->number("CurQty"), 0);  // its stock comes from saved lines
    EXPECT_EQ(b->text("SR"), "P");
    // The supplier and the bill number come from the target, as the sheet holds neither.
    EXPECT_EQ(b->text("PCode"), "S1");
    EXPECT_EQ(b->text("BillNo"), "K00001");
    EXPECT_EQ(b->text("SSize"), "NILL");
    EXPECT_EQ(b->text("Exp"), "01/2020");
    EXPECT_EQ(b->text("Mfg"), QDate::currentDate().toString("MM/yyyy"));
    EXPECT_EQ(b->text("STax"), "P5");  // the item's purchase tax code, as its line carries
    const auto lines = parking::lines(gConn, target.slot, {"K"}, {"ICode", "BhNo", "Qnty", "Tax", "LotNo", "NetPRate", "SRNO"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][0].toString() + lines[0][1].toString() + "/" + AccLib::PlainNumber(lines[0][2].toDouble()) + "/" +
                  lines[0][3].toString() + "/" + lines[0][4].toString() + "/" + AccLib::PlainNumber(lines[0][5].toDouble()),
              "I1NB1/1.5/P5/LOT55/90");
    // Both roads take the purchase tax code.
    EXPECT_EQ(lines[1][0].toString() + lines[1][1].toString() + "/" + lines[1][3].toString(), "I2OB/P12");
    // The lines are numbered on within the slot, in the order of the sheet.
    EXPECT_EQ(lines[1][6].toInt(), 2);
}

// The parked lines whole: a new lot's line is the import's own, with the sheet's net rate and no
// sale net; an existing lot's is the Add's, its net rates figured from the rate.
TEST_P(ProformaImport, TheLinesOfANewAndAnExistingLotWhole) {
    const ImportResult r = importRows(gConn, target, sheet({kNewLot, kOldLot}).rows, answer(true));
    ASSERT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    ASSERT_EQ(r.added, 2);
    // The order of these columns is the order of the cells in the expected rows below, so both
    // have to change together.
    const QStringList columns = {"SRNO", "Rec_Type", "VDate", "ICode", "IName", "AcNo", "AcName", "Qnty", "Rate", "Disc",
                                 "Total", "Tax", "BhNo", "Free", "STKIn", "STKOut", "SR", "LotNo", "ACType", "SSize",
                                 "MRP", "IDISC", "Colour", "LOTDISC", "NetPRate", "NetPAmt", "NetSRate", "NetSAmt"};
    std::vector<QStringList> rows;
    for (const auto& line : parking::lines(gConn, target.slot, {"K"}, columns)) {
        QStringList cells;
        // Dates and floating numbers are brought to one text form, so the same expected rows serve
        // both engines.
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant& v = line[size_t(i)];
            if (columns[i] == "VDate") cells << v.toDate().toString(Qt::ISODate);
            else cells << (v.typeId() == QMetaType::Double ? AccLib::PlainNumber(v.toDouble()) : v.toString());
        }
        rows.push_back(cells);
    }
    const QString day = "2026-03-10";
    // For the new lot the net amount is the sheet's net rate times the quantity, 90 x 1.5 = 135,
    // and both sale nets are 0. For the existing lot the net rate is the rate itself, 40, giving
    // 40 x 2 = 80. The 38 in its column N is not used.
    const std::vector<QStringList> expected = {
        {"1", "K", day, "I1", "SOAP", "S1", "ACME SUPPLY", "1.5", "100", "0", "150", "P5", "NB1", "0", "1.5", "0", "K",
         "LOT55", "K", "NILL", "120", "0", "NILL", "0", "90", "135", "0", "0"},
        {"2", "K", day, "I2", "OIL", "S1", "ACME SUPPLY", "2", "40", "0", "80", "P12", "OB", "0", "2", "0", "K", "OLD7",
         "K", "NILL", "30", "0", "NILL", "0", "40", "80", "40", "80"},
    };
    EXPECT_EQ(rows, expected);
}

// A supplier's Excel 97 sheet holds its quantities, rates and serial numbers as numbers and its
// codes as text: it lists and imports as the same rows typed as texts do.
TEST_P(ProformaImport, AnExcel97SheetOfNumbersImportsAsItsTexts) {
    const QString path = dir.filePath(QStringLiteral("proforma.xls"));
    auto row = [](const QStringList& texts) {
        std::vector<QVariant> cells;
        for (int c = 0; c < texts.size(); ++c) {
            // Serial numbers, quantity, rate, total and the three prices become numbers; names,
            // codes, lot and batch stay text. The indexes count from 0, so 3 to 5 are columns D to
            // F and 11 onwards are L to N.
            const bool number = c == 0 || (c >= 3 && c <= 5) || c == 8 || c >= 11;
            cells.push_back(number ? QVariant(texts[c].toDouble()) : QVariant(texts[c]));
        }
        return cells;
    };
    std::vector<QVariant> header;
    for (const char* h : {"SrNo", "ICODE", "INAME", "Qty", "Rate", "Total", "Unit", "Tax", "SrNo", "Lotno", "BHNO",
                          "MRP", "NRATE", "SRATE"})
        header.push_back(QString::fromLatin1(h));
    const QString error = vt::writeXls(path, QStringLiteral("Sheet1"), {header, row(kNewLot), row(kOldLot)});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const SheetListing l = readSheet(path);
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(l.summary, "Total Qty :3.5    Total Items : 2");
    // text() counts columns from 1, unlike the cell lists used elsewhere in these tests: 4 is the
    // quantity and 10 the lot. It gives the value itself, 1.5, and not the 1.50 of the listing.
    EXPECT_EQ(l.rows[0].text(4), "1.5");
    EXPECT_EQ(l.rows[0].text(10), "LOT55");
    const ImportResult r = importRows(gConn, target, l.rows, answer(true));
    EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    EXPECT_EQ(r.added, 2);
    const auto b = platform::selectRow(gConn, "BATCH", platform::Row{{"LotNo", "LOT55"}});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text("Bhno"), "NB1");
    EXPECT_EQ(b->number("MRP"), 120);
    EXPECT_EQ(b->number("NRate"), 90);
    const auto lines = parking::lines(gConn, target.slot, {"K"}, {"ICode", "Qnty", "NetPRate"});
    ASSERT_EQ(lines.size(), 2u);
    // The same line as from the sheet of texts: the quantity of 1.5 and the net rate from column N
    // come through unchanged.
    EXPECT_EQ(lines[0][0].toString() + "/" + AccLib::PlainNumber(lines[0][1].toDouble()) + "/" +
                  AccLib::PlainNumber(lines[0][2].toDouble()),
              "I1/1.5/90");
}

TEST_P(ProformaImport, AnsweredNoOrNotMatchingAndRefusedWholeByABadCell) {
    QStringList other = kOldLot;
    // The lot OLD7 belongs to batch OB, but the row names another batch, so the question reports
    // that they do not match.
    other[10] = "OTHER";
    ImportResult r = importRows(gConn, target, sheet({other}).rows, answer(false));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith("BATCH STATUS :NOT MATCH"));
    // Answering no leaves the row out without making it a refusal, and nothing is parked.
    EXPECT_EQ(r.added, 0);
    EXPECT_FALSE(parking::hasLines(gConn, target.slot));

    QStringList bad = kOldLot;
    bad[3] = "two";
    // Five good rows stand on sheet rows 2 to 6 and the bad one on row 7. All of them have to be
    // checked before the first is written, or the good ones would already be in the tables when
    // the bad cell is found.
    r = importRows(gConn, target, sheet({kNewLot, kNewLot, kNewLot, kNewLot, kNewLot, bad}).rows, answer(true));
    EXPECT_EQ(r.refusal, "Row 7, column D: not a number");
    // Still only the batch from SetUp: the five good rows for a new lot made none.
    EXPECT_EQ(vt::count("BATCH"), 1);
    EXPECT_FALSE(parking::hasLines(gConn, target.slot));
    // A number no column of both engines holds, or no number can: refused whole, by its row and column.
    const struct {
        // The cell index counts from 0, so 12 is column M, 4 is E and 3 is D. The value 1e308
        // still fits a double but not the column, while 1e309 is beyond a double itself; both get
        // the same message.
        int cell;
        const char* text;
        const char* refusal;
    } tooLarge[] = {
        {12, "1e308", "Row 3, column M: 1e308 is a larger number than the column holds"},
        {4, "123456789012345678901", "Row 3, column E: 123456789012345678901 is a larger number than the column holds"},
        {3, "1e309", "Row 3, column D: 1e309 is a larger number than the column holds"},
    };
    for (const auto& c : tooLarge) {
        SCOPED_TRACE(c.text);
        QStringList large = kNewLot;
        large[c.cell] = QString::fromLatin1(c.text);
        // The good row stands on sheet row 2 and the changed one on row 3, the row named in each
        // refusal.
        r = importRows(gConn, target, sheet({kNewLot, large}).rows, answer(true));
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(vt::count("BATCH"), 1);
        EXPECT_FALSE(parking::hasLines(gConn, target.slot));
    }

    // Without a proforma number the whole import is refused, even though the row itself is good.
    target.shownNumber.clear();
    EXPECT_EQ(importRows(gConn, target, sheet({kNewLot}).rows, answer(true)).refusal, kInvalidBillNo);
    EXPECT_EQ(vt::count("BATCH"), 1);
}

// Rows that name one batch between them: a new one is made once, with the values of the row that
// names it last, and a stored one without a lot is given one drawn number that all its lines take.
TEST_P(ProformaImport, RowsOnOneBatchMakeItOnceAndShareItsLot) {
    // A stored batch with an empty lot, so rows naming it by its batch key have to bring about the
    // drawing of a lot number.
    company("INSERT INTO BATCH (ICode, BhNo, IName, MRP, LotNo, SSize, Colour) VALUES ('I2', 'EB', 'OIL', 30, '', 'NILL', 'NILL')");
    QStringList again = kNewLot;
    // Both rows name the same new lot and batch and differ only in the MRP, which shows whose
    // value the batch keeps: 125 and not 120.
    again[11] = "125";  // its MRP: the batch takes the last row's
    QStringList blank = kOldLot;
    blank[9] = "";
    blank[10] = "EB";
    // Two rows for each batch. The second row of a pair has to find what the first one made or
    // changed, or there would be a double batch or a second lot number.
    const ImportResult r = importRows(gConn, target, sheet({kNewLot, again, blank, blank}).rows, answer(true));
    EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('|').toStdString();
    EXPECT_EQ(r.added, 4);
    // The batch from SetUp, the one stored above and a single new one for the first two rows.
    EXPECT_EQ(vt::count("BATCH"), 3);
    EXPECT_EQ(vt::one("SELECT MRP FROM BATCH WHERE Bhno = 'NB1'"), "125");
    EXPECT_EQ(vt::one("SELECT LotNo FROM BATCH WHERE Bhno = 'EB'"), "90000001");
    QStringList lines;
    for (const auto& l : parking::lines(gConn, target.slot, {"K"}, {"SRNO", "BhNo", "LotNo"}))
        lines << l[0].toString() + "/" + l[1].toString() + "/" + l[2].toString();
    // Four lines, though only one batch was made: repeated rows are not merged. Both lines on EB
    // carry the number that is now stored in the batch.
    EXPECT_EQ(lines.join(' '), "1/NB1/LOT55 2/NB1/LOT55 3/EB/90000001 4/EB/90000001");
}

VT_BOTH_ENGINES(ProformaImport);

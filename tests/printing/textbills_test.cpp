// The text bill writers against files worked out by hand, byte for byte, reading the company
// data in both engines: the item block and its filler, Null fields, cuts and alignment, the
// lines taken back, the discount, saving and tender blocks, and a missing bill.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/printer.h"
#include "platform/rows.h"
#include "printing/bills/billwise.h"
#include "printing/bills/textbills.h"
#include "schema/builder.h"
#include "support/fixture.h"
#include "support/textbills.h"

using platform::Row;

namespace {

// The expected files are lists of lines with the control bytes spelled out. Each literal is broken
// after its hex escape because C++ reads as many hex digits as follow: "\x0F" run together with
// "Bill" would swallow the B and become another character. Later tests name the bytes: 0F is SI,
// 12 is DC2 and 0E is SO; 0C is the form feed. There are 35 lines here: 11 of heading, an item
// block of 17 (3 items and 14 blank fillers) and 7 after it.
const QStringList kSF1 = {
        "",
        "\x0F""VatNo. V-1                                          Tel. 0484 222\x12""",
        "\x0F""CstNo. C-1                                                       \x12""",
        "\x0E""Sree Traders\x12""                          ",
        "\x0F""12 Main Road\x12""                                                                ",
        "\x0F""Ernakulam\x12""                                                                   ",
        "\x0F""Bill No.    000001                               Date : 05/03/2026  ",
        "",
        "\x0F""-----------------------------------------------------------------\x12""",
        "\x0F""Item                            Qnty         Rate          Amount\x12""",
        "\x0F""-----------------------------------------------------------------\x12""",
        "\x0F""Shirt                              2       250.00          500.00\x12""",
        "\x0F""Soap                               2        99.50          149.25\x12""",
        "\x0F""A very long item name          1,234     1,234.50    1,523,373.00\x12""",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "\x0F""One  Thousand Two  Hundred Thirty Four Only\x12""",
        "\x0F""-----------------------------------------------------------------\x12""",
        "\x0F""                                     Bill Amount:       1,234.50\x12""",
        "\x0F""Thank You                                         \x12""",
        "",
        "",
        "\x0C""",
};

// The amounts come from different places. Total 1500.00 is the bill's SAmt, not the 300 + 120 of
// its lines, and Items 2 counts the two sale lines, not the six pieces or the returned shirt. BAmt
// 432.5 shows as 432.00 and in words as Thirty Two, since a half goes to the even number, while
// the tender block keeps the fraction: 500 - 432.5 = 67.5 to return. Trailing blanks and lines
// without a closing DC2 count as well, because the comparison is of bytes.
const QStringList kSF2 = {
        "",
        "      \x0F""!!Zirod Uvavizu Zididize!!\x12""      ",
        "\x0F""----------------------------------------\x12""",
        "            \x0E""\x0F""Sree Traders\x12""            ",
        "            \x0E""\x0F""12 Main Road\x12""            ",
        "              \x0E""\x0F""Ernakulam\x12""              ",
        "           \x0E""\x0F""Phone: 0484 222,           ",
        "\x0F""----------------------------------------\x12""",
        "        \x0F""CASH MEMO/TAX INVOICE\x12""        ",
        "\x0F""----------------------------------------\x12""",
        "",
        "\x0F""Bill No.  S0000002   Date: 05/03/2026  \x12""",
        "\x0F""Sale Man  Joseph Kutty    \x12""",
        "\x0F""USER:    admin       Time:  14:30:05    \x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""Item               Qnty    Rate   Amount\x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""Shirt                 3  100.00   300.00\x12""",
        "\x0F""B1                 \x12""",
        "\x0F""Soap                  3   40.00   120.00\x12""",
        "\x0F""B2                 \x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""Return/Replacement Note  \x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""Shirt                 1  100.00   100.00\x12""",
        "\x0F""B1                 \x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""Items 2         Total    :      1500.00\x12""",
        "\x0F""                 Discount :        12.50\x12""",
        "\x0F""                 Bill Amt :       432.00\x12""",
        "\x0F""Four  Hundred Thirty Two Only\x12""",
        "\x0F""----------------------------------------\x12""",
        "               \x0F""* * * * *               \x12""",
        "   \x0F""** Saved Rs 17.5 /- On M.R.P. **   \x12""",
        "               \x0F""* * * * *               \x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F"" Total Rs. Paid by Customer.:       500",
        "\x0F"" Total Bill Amt             :     432.5",
        "\x0F"" Total Return Rs To Customer:      67.5",
        "\x0F""----------------------------------------\x12""",
        "\x0F"" VAT No :V-1                          ",
        "\x0F"" CST No :C-1                          ",
        "\x0F""----------------------------------------\x12""",
        "\x0F""TERMS & CONDITIONS\x12""",
        "\x0F""-------------------\x12""",
        "\x0F""1:- Cash will not be return\x12""",
        "\x0F""2:- Warrany by Company\x12""",
        "\x0F""3:- No guarantee on Chiens items\x12""",
        "               \x0F""* * * * *               \x12""",
        "               Thank You               \x0F""\x12""",
        "               \x0F""* * * * *               \x12""",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "\x0C""",
};

// These are the first 11 lines of kSF2 and nothing more. For an unknown number this writer has
// already put out the company heading when it stops, so there is no bill line, no footer and no
// form feed.
const QStringList kSF2MISSING = {
        "",
        "      \x0F""!!Zirod Uvavizu Zididize!!\x12""      ",
        "\x0F""----------------------------------------\x12""",
        "            \x0E""\x0F""Sree Traders\x12""            ",
        "            \x0E""\x0F""12 Main Road\x12""            ",
        "              \x0E""\x0F""Ernakulam\x12""              ",
        "           \x0E""\x0F""Phone: 0484 222,           ",
        "\x0F""----------------------------------------\x12""",
        "        \x0F""CASH MEMO/TAX INVOICE\x12""        ",
        "\x0F""----------------------------------------\x12""",
        "",
};

const QStringList kSR = {
        "",
        "      \x0F""!!Zirod Uvavizu Zididize!!\x12""      ",
        "\x0F""----------------------------------------\x12""",
        "            \x0E""\x0F""Sree Traders\x12""            ",
        "            \x0E""\x0F""12 Main Road\x12""            ",
        "              \x0E""\x0F""Ernakulam\x12""              ",
        "           \x0E""\x0F""Phone: 0484 222,           ",
        "\x0F""----------------------------------------\x12""",
        "       \x0F""SALE RETURN/REPLACEMENT\x12""       ",
        "\x0F""----------------------------------------\x12""",
        "",
        "\x0F""Bill No.  R0000001   Date: 05/03/2026  \x12""",
        "\x0F""Sale Man                  \x12""",
        "\x0F""USER:    admin       Time:              \x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""Item               Qnty    Rate   Amount\x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""Shirt                 1  250.00   250.00\x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""Items 1         Total    :       300.00\x12""",
        "\x0F""                Return Amt:      1236.00\x12""",
        "\x0F""One  Thousand Two  Hundred Thirty Six Only\x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F"" VAT No :V-1                          ",
        "\x0F"" CST No :C-1                          ",
        "\x0F""----------------------------------------\x12""",
        "\x0F""TERMS & CONDITIONS\x12""",
        "\x0F""-------------------\x12""",
        "\x0F""1:- Cash will not be return\x12""",
        "\x0F""2:- Warrany by Company\x12""",
        "\x0F""3:- No guarantee on Chiens items\x12""",
        "               \x0F""* * * * *               \x12""",
        "               Thank You               \x0F""\x12""",
        "               \x0F""* * * * *               \x12""",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "\x0C""",
};

// Each soap line has a quantity of 0.5 and prints as 1, but T.Qty is 2: the stored quantities are
// added (0.5 + 0.5 + 1), not the rounded ones, which would give 3. Two equal lines stay two lines.
// The name "Ravi Stores Kochi Ltd" keeps its last 16 characters, so the cut takes the start of the
// name. The form feed is followed by seven empty lines in this layout, so it is not the last line.
const QStringList kSF7 = {
        "",
        "         \x0F""CASH MEMO (INC TAX)\x12""         ",
        "\x0E""\x0F""Sree Traders\x12""                         ",
        "\x0E""\x0F""12 Main Road\x12""                         ",
        "\x0F""Sales Man: Stores Kochi Ltd C001   \x12""",
        "\x0F""Bill No.   000003     Date: 05/03/2026  \x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""Item              Qnty    Rate    Amount\x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""Soap                 1   99.50     49.75\x12""",
        "\x0F""Soap                 1   99.50     49.75\x12""",
        "\x0F""Shirt                1  250.00    250.00\x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""T.Qty:  2           Total :       349.25\x12""",
        "\x0F""Three  Hundred Fourty Nine Only\x12""",
        "\x0F""----------------------------------------\x12""",
        "\x0F""V.A.T. V-1                     ",
        "\x0F""C.S.T. C-1                     ",
        "\x0F""Thank You                               \x12""",
        "\x0C""",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
};

// The party block mixes two sources: "Ravi Stores" and "Flat 4" are the bill's own values and win
// over the account's "Ravi" and "Head Lane", while "Aluva" is the account's Add2, used because the
// bill gives none. The item block is 19 lines high, here two items and 17 blanks, and no form feed
// ends the page. The bill amount 140.5 prints as 140.00, a half going to the even number.
const QStringList kSF8 = {
    "  \x0E""ESTIMATE\x12""             ",
    "",
    "  Party   Ravi Stores                                     ",
    "          Flat 4                                          ",
    "          Aluva                                           ",
    "  ------------------------------------------------------------------------------",
    "  Sr Particulars                           Qnty         Rate            Amount",
    "  ------------------------------------------------------------------------------",
    "  1  Shirt                                    2        50.00            100.00",
    "  2  Soap                                     1        50.00             50.00",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "  ------------------------------------------------------------------------------",
    "                                                       Tot Amt :          150.00",
    "                                                       Disc Amt:6.67       10.00",
    "                                                       Bill Amt: \x0E""\x0F""      140.00\x12""",
    "  Thank You                     ",
    "",
};

// Fixture for tests that run once per database engine. A test enters bills, calls a writer and
// reads back the print file, so what the tests share is the two connections, the global settings
// and that one file, which each successful write replaces.
class TextBills : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal assertion or a skip in the base SetUp leaves just that function, not this one.
        // Without the check the seeding would go on with a company that was never opened, and a
        // skipped engine would turn into an error.
        if (HasFatalFailure() || IsSkipped()) return;
        schema::installColumnCatalog();
        vt::seedBillCompany();
    }
    // The connections are taken from the globals at the moment of the call, so a test must call
    // this after SetUp and not keep the result across a reconnect. The company's data comes first
    // and the master data second.
    printing::BillConnections db() { return {AccLib::gConn, AccLib::gMasterConn}; }
};

// Wraps a writer call so that writers with different signatures and fixed bill numbers fit in one
// table. The expected list is a pointer to one of the constants above, which outlive the test. It
// may be null when a test compares two outputs with each other instead, so it must be checked or
// known to be set before it is followed.
struct BillCase {
    const char* name;
    std::function<void(const printing::BillConnections&)> write;
    const QStringList* expected;
};

// Compares whole files for five writer calls. All bills are entered before the first call, so each
// writer also has to pick its own bill's rows from among the others.
TEST_P(TextBills, WritersGiveTheLayoutsLineByLine) {
    // The values probe the columns: 1.5 pieces print as 2, the third name is cut before "of", and
    // 1,523,373.00 tests the amount column with two thousands separators. BAmt 1234.5 is
    // independent of the lines and prints with its half in figures, but as 1234 in words.
    vt::addBill("S0000001", 1234.5, {{"Shirt", 2, 250, 500}, {"Soap", 1.5, 99.5, 149.25},
                                     {"A very long item name of thirty", 1234, 1234.5, 1523373}});
    // The fifth and sixth values of a line are the item code and the batch; the batch gets a line
    // of its own under the item in SFormat2. SAmt and the tender are set to values that do not
    // follow from the lines, so the expected file shows that the writer prints the stored header
    // fields.
    vt::addBill("S0000002", 432.5, {{"Shirt", 3, 100, 300, "I1", "B1"}, {"Soap", 3, 40, 120, "I2", "B2"}},
                Row{{"SAmt", 1500.0}, {"Discount", 12.5}, {"TotalRec", "500"}, {"SMan", "Joseph Kutty"}, {"InvUser", "admin"},
                    {"InvTime", "14:30:05"}});
    // A line of kind "L" under the sale's own number is an item taken back with that sale. It
    // prints in the Return/Replacement block and is left out of the item count. Stand-alone return
    // notes keep their lines under the same kind.
    vt::addLine("SLD", "S0000002", "L", 1, {"Shirt", 1, 100, 100, "I1", "B1"});
    // Two identical soap lines of half a piece catch both a query that merges equal rows and a
    // total built from rounded quantities. The long account name is there for the cut to its last
    // 16 characters.
    vt::addBill("S0000003", 349.25, {{"Soap", 0.5, 99.5, 49.75}, {"Soap", 0.5, 99.5, 49.75}, {"Shirt", 1, 250, 250}},
                Row{{"AcName", "Ravi Stores Kochi Ltd"}, {"AcNo", "C001"}});
    // 1235.5 is the partner of the 432.5 above: the even neighbour of the one lies above it and of
    // the other below it, so rounding halves always up, or always down, fails one of the two
    // files.
    vt::addReturn("R0000001", 1235.5, {{"Shirt", 1, 250, 250, "I1", "B1"}}, Row{{"SAmt", 300.0}, {"InvUser", "admin"}});

    // The order matters a little: the unknown bill follows the full SFormat2 bill, so its 11 lines
    // must replace a much longer file. A writer that opened the file without truncating it would
    // leave the old tail and fail.
    const BillCase cases[] = {
        {"SFormat1, three lines and the filler", [](auto& c) { AccLib::PrintBillSFormat1(c, QStringLiteral("S0000001")); }, &kSF1},
        {"SFormat2 with returns, discount, saving and tender", [](auto& c) { AccLib::PrintBillSFormat2(c, QStringLiteral("S0000002")); },
         &kSF2},
        {"SFormat2 of a missing bill: the heading alone", [](auto& c) { AccLib::PrintBillSFormat2(c, QStringLiteral("S0000099")); },
         &kSF2MISSING},
        {"the return note", [](auto& c) { AccLib::PrintSaleReturnBill(c, QStringLiteral("R0000001")); }, &kSR},
        {"SFormat7, quantities summed once", [](auto& c) { AccLib::PrintBillSFormat7(c, QStringLiteral("S0000003")); }, &kSF7},
    };
    // The trace puts the case's name into each failure message; without it a mismatch would show
    // nothing about which writer was running.
    for (const BillCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(db());
        vt::expectDevFile(*c.expected);
        // Writing the same bill again gives the same bytes.
        const QByteArray first = vt::devFile();
        // The second run starts with the file of the first in place. It fails if a writer appends,
        // or if it changes the bill's data or keeps counters between calls.
        c.write(db());
        EXPECT_EQ(vt::devFile(), first);
    }
}

// These layouts are tested by chosen lines at fixed positions rather than by the whole file, so
// the number of lines is part of the test: one line more in the heading moves all the indexes
// after it.
TEST_P(TextBills, WideInvoicesAndTheCashMemoByTheirLines) {
    // The stored totals do not match quantity times rate: 1234 pieces at 10 with a total of 20,
    // and soap at 1234.5. A writer that multiplied instead of printing the stored total would show
    // 12,340.00 where 20.00 is expected. The 30-character customer name is there for the cut from
    // the left.
    vt::addBill("S0000001", 1234.5, {{"Shirt", 2, 250, 500}, {"Soap", 1.5, 99.5, 1234.5}, {"A very long item name of thirty", 1234, 10, 20}},
                Row{{"AcName", "A customer name of thirty char"}, {"SAmt", 1500.0}, {"Discount", 0.0}, {"TaxAmt", 60.25}});
    const QString SI("\x0F"), DC2("\x12"), SO("\x0E"), ESC("\x1B");
    AccLib::PrintBillSFormat4(db(), QStringLiteral("S0000001"));
    QStringList got = vt::devLines();
    // This is a fatal check because the lines below are read by index; with a shorter file they
    // would reach past the end of the list. The comparisons go through std::string so that a
    // failure shows the control bytes escaped.
    ASSERT_EQ(got.size(), 33);
    EXPECT_EQ(got[1].toStdString(), QString(SI + "VatNo. V-1" + QString(49, ' ') + "Tel. 0484 222" + DC2).toStdString());
    EXPECT_EQ(got[2].toStdString(), QString(SI + "CstNo. C-1" + QString(62, ' ') + DC2).toStdString());
    EXPECT_EQ(got[3].toStdString(), QString(SI + SO + "Sree Traders" + DC2 + QString(25, ' ')).toStdString());
    EXPECT_EQ(got[6].toStdString(), QString(SI + "Bill No.    000001    " + QString(35, ' ') + "Date : 05/03/2026  " + DC2).toStdString());
    // The customer column keeps the last 24 characters: the name has 30, so "A cust" falls away
    // and "omer name of thirty char" is left. The 17 blanks after it are fixed, not padding that
    // depends on the name.
    EXPECT_EQ(got[7].toStdString(), QString(SI + "Customer    " + QString("omer name of thirty char") + QString(17, ' ') + DC2).toStdString());
    EXPECT_EQ(got[12].toStdString(), QString(SI + "Shirt                             2      250.00                      500.00" + DC2).toStdString());
    EXPECT_EQ(got[13].toStdString(), QString(SI + "Soap                              2       99.50                    1,234.50" + DC2).toStdString());
    // The name column is wider here than in SFormat1, so the cut comes after "of". The quantity is
    // rounded in the same way but has no thousands separator: 1234, where SFormat1 prints 1,234.
    EXPECT_EQ(got[14].toStdString(), QString(SI + "A very long item name of       1234       10.00                       20.00" + DC2).toStdString());
    // The footer takes the four header fields as they are stored. The bill amount keeps its half,
    // 1234.50, and a discount of zero prints as 0.00 instead of being left blank.
    EXPECT_EQ(got[27].toStdString(), QString(SI + "Total :    1500.00 Discount       0.00 TaxAmt     60.25 B.Amt:       1234.50" + DC2).toStdString());

    AccLib::PrintBillSFormat3(db(), QStringLiteral("S0000001"));
    got = vt::devLines();
    // The same bill as above, now in the file of another layout: 40 lines against 33. The list in
    // got is read again because the writer has replaced the file.
    ASSERT_EQ(got.size(), 40);
    EXPECT_EQ(got[1].toStdString(), QString("   " + SI + "Vat No.V-1" + QString(31, ' ') + QString(23, ' ') + "Tel. 0484 222" + DC2).toStdString());
    EXPECT_EQ(got[3].toStdString(), QString(QString(29, ' ') + SI + SO + "<< Tax Invoice >>" + DC2 + QString(29, ' ')).toStdString());
    EXPECT_EQ(got[4].toStdString(), QString(QString(31, ' ') + SI + SO + "Sree Traders" + DC2 + QString(31, ' ')).toStdString());
    EXPECT_EQ(got[5].toStdString(), QString(QString(31, ' ') + SI + ESC + "12 Main Road" + DC2 + QString(31, ' ')).toStdString());
    // The same cut to the last 24 characters as in SFormat4, under another label.
    EXPECT_EQ(got[8].toStdString(), QString(SI + "Party       " + QString("omer name of thirty char") + QString(17, ' ') + DC2).toStdString());

    // The cash memo: the VAT block, the tender split and the coupon block.
    vt::addBill("S0000002", 270, {{"Shirt", 3, 90, 270, "I1", "B1"}},
                Row{{"SAmt", 270.0}, {"TaxAmt", 12.5}, {"RecAmt", 300.0}, {"CASHAMT", 200.0}, {"CARDAMT", 70.0}, {"CRVNDISC", 15.0},
                    {"CRVNID", "TX-1"}, {"SMan", "SM1"}, {"InvUser", "admin"}, {"InvTime", "14:30:05"}});
    // The coupon rows are tied to the bill by BILLNO. The second has a discount of 0 and must not
    // print: the lines below expect the VAT number directly after "Shirt coupon".
    platform::insertRow(AccLib::gConn, QStringLiteral("QPN"), Row{{"ENCODE", "Shirt coupon"}, {"BILLNO", "S0000002"}, {"DAMT", 15.0}});
    platform::insertRow(AccLib::gConn, QStringLiteral("QPN"), Row{{"ENCODE", "Nothing"}, {"BILLNO", "S0000002"}, {"DAMT", 0.0}});
    AccLib::PrintBillSFormat5(db(), QStringLiteral("S0000002"), QStringLiteral("\""));
    got = vt::devLines();
    EXPECT_EQ(got[6].toStdString(), QString(QString(14, ' ') + SI + "CASH MEMO" + DC2 + QString(14, ' ')).toStdString());
    EXPECT_EQ(got[9].toStdString(), QString(SI + "Bill No.  S0000002     Date: 05/03/2026  " + DC2).toStdString());
    EXPECT_EQ(got[10].toStdString(), QString(SI + "Sale Man  SM1    " + DC2).toStdString());
    EXPECT_EQ(got[11].toStdString(), QString(SI + "USER      admin       Time:  14:30:05    " + DC2).toStdString());
    EXPECT_EQ(got[15].toStdString(), QString(SI + "Shirt                 3   90.00   270.00" + DC2).toStdString());
    // From here on lines are found by content and then by their distance, because the height of
    // the blocks above depends on the bill. indexOf gives -1 when the line is not there, which the
    // next check reports.
    const int saved = int(got.indexOf(QString(4, ' ') + SI + "** Saved Rs 30 /- On M.R.P. **" + QString(4, ' ') + DC2));
    EXPECT_GT(saved, 0);
    const int vat = int(got.indexOf(QString(12, ' ') + SI + "VAT Amt: 12.50" + QString(12, ' ') + DC2));
    // The VAT block starts four lines after the saving line, and this position is the base for the
    // remaining offsets. If this check fails, the failures below it are mostly its consequence.
    EXPECT_EQ(vat, saved + 4);
    EXPECT_EQ(got[vat + 2].toStdString(), QString(SI + " Total Rs. Paid by Customer.:       300").toStdString());
    // 300 received less the bill amount of 270 gives 30 back. The cash and card parts, 200 and 70,
    // add up to the bill and not to the 300 handed over.
    EXPECT_EQ(got[vat + 4].toStdString(), QString(SI + " Total Return Rs To Customer:        30").toStdString());
    EXPECT_EQ(got[vat + 7].toStdString(), QString(SI + " Cash: 200").toStdString());
    EXPECT_EQ(got[vat + 8].toStdString(), QString(SI + " Card: 70").toStdString());
    EXPECT_EQ(got[vat + 11].toStdString(), QString(SI + " Transaction id:              TX-1").toStdString());
    EXPECT_EQ(got[vat + 14].toStdString(), QString(SI + "Prod. Name                Max Quopn Disc" + DC2).toStdString());
    EXPECT_EQ(got[vat + 15].toStdString(), QString(SI + " Shirt coupon                          15").toStdString());
    // Follows the single coupon line at once, which shows that the coupon with a discount of 0
    // took no line.
    EXPECT_EQ(got[vat + 16].toStdString(), QString(SI + " VAT No :V-1                          ").toStdString());
    EXPECT_EQ(got.back(), "\x0C");
    // Counted from the end, since the blocks above vary in height: the closing row of stars, six
    // lines, then the form feed as the last one.
    EXPECT_EQ(got[got.size() - 8].toStdString(), QString(QString(15, ' ') + SI + "* * * * *" + QString(15, ' ') + DC2).toStdString());
}

// Checks how three layouts break an invoice into pages of twelve items: the number of lines, the
// total carried at each page foot, the numbering across pages and an unknown bill.
TEST_P(TextBills, PageFramesOfTwelveItemsAPage) {
    platform::insertRow(AccLib::gConn, QStringLiteral("TAX"), Row{{"TaxCode", "T12"}, {"TaxRate", 12.5}});
    platform::insertRow(AccLib::gConn, QStringLiteral("HEAD"), Row{{"AcNo", "C1"}, {"AcName", "Ravi"}, {"Add1", "Market Lane"},
                                                                     {"Add2", "Aluva"}});
    using Writer = void (*)(const printing::BillConnections&, const QString&);
    // The first page and each further page: (lines of the last page alone, lines a page adds).
    struct Layout {
        // onePage is the length of the file while the items stay below twelve, perPage what each
        // filled page adds, and missing the length for an unknown bill number.
        const char* name;
        Writer write;
        int onePage, perPage, missing;
    };
    // SFormat6 with 25 items: 25 / 12 = 2 filled pages, so 35 + 2 * 36 = 107 lines. With 11 items
    // the division gives 0 and the file has 35.
    const Layout layouts[] = {{"SFormat6", modTime::PrintBillSFormat6, 35, 36, 7},
                              {"SFormat9", modTime::PrintBillSFormat9, 32, 36, 5},
                              {"SFormat8", modTime::PrintBillSFormat8, 33, 35, 3}};
    // The counts sit at the edges: no items, one below a page, exactly a page, one over, and two
    // pages with one over.
    for (int n : {0, 11, 12, 13, 25}) {
        std::vector<vt::BillLine> lines;
        for (int i = 0; i < n; ++i) lines.push_back({"Item", 2, 10, 20});
        // SAmt is 20 for each line, matching the items, while the bill amount of 1234.5 is
        // deliberately unrelated to them; it is the figure that the words are later checked
        // against.
        vt::addBill(QStringLiteral("P%1").arg(n), 1234.5, lines,
                    Row{{"AcNo", "C1"}, {"AcName", "Ravi"}, {"DrCr", 150.0}, {"SAmt", 20.0 * n}, {"Discount", 5.0}, {"DiscRate", 2.5}});
    }
    // The page foot up to its amount. contains() compares complete lines, so the spacing, the
    // amount and the closing DC2 must all match.
    const QString foot = QString(37, ' ') + "\x0E\x0F" "Total Of Page.: " + QString(14, ' ');
    for (const Layout& k : layouts) {
        SCOPED_TRACE(k.name);
        for (int n : {0, 11, 12, 13, 25}) {
            SCOPED_TRACE(n);
            k.write(db(), QStringLiteral("P%1").arg(n));
            const QStringList got = vt::devLines();
            // The integer division is the rule itself: exactly 12 items already close a page and
            // open another. SFormat6 then has 35 + 36 = 71 lines, the last page having no items on
            // it.
            EXPECT_EQ(got.size(), k.onePage + (n / 12) * k.perPage);
            // The running total at each page foot: all the lines so far.
            EXPECT_EQ(got.contains(foot + "240.00\x12"), n >= 12);
            // The page total runs on instead of starting again: 12 * 20 = 240 at the first foot
            // and 24 * 20 = 480 at the second. Of the counts used, 25 alone reaches the second
            // foot.
            EXPECT_EQ(got.contains(foot + "480.00\x12"), n >= 24);
            // The thirteenth item opens the second page and keeps the number 13, so the numbering
            // does not restart with the page.
            if (n == 13) { EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const QString& l) { return l.startsWith("  13 Item"); })); }
        }
        // For an unknown number these three writers do not throw; they leave a short file with a
        // few lines. The writers tested in AMissingBillLeavesThePreviousFile behave differently,
        // so a caller cannot treat the layouts alike.
        k.write(db(), QStringLiteral("NONE"));
        EXPECT_EQ(vt::devLines().size(), k.missing);
    }
    // Eleven items keep the file on one page, so the fixed indexes below hold; a twelfth would put
    // a page foot and a second heading in between.
    modTime::PrintBillSFormat6(db(), QStringLiteral("P11"));
    const QStringList got = vt::devLines();
    EXPECT_EQ(got[0].toStdString(), (QString(33, ' ') + "TAX INVOICE" + QString(33, ' ')).toStdString());
    EXPECT_EQ(got[5].toStdString(), QString("  Party   Ravi" + QString(27, ' ') + QString(17, ' ') + "Billno:   \x0E\x0F" "P11\x12" "      ")
                                        .toStdString());
    EXPECT_EQ(got[11].toStdString(), QString("  1  Item" + QString(25, ' ') + "0.00    2.000        10.00" + QString(13, ' ') + "20.00").toStdString());
    // The words come from 1234.5 and drop the half, as in SFormat1. The stored DrCr value stands
    // on the same line, to the right of the words.
    EXPECT_EQ(got[23].toStdString(),
              (QString("  One  Thousand Two  Hundred Thirty Four Only") + QString(28, ' ') + "DrCr Amt :  150.00").toStdString());
    EXPECT_EQ(got[32].toStdString(), QString("Subject to Kerala Jurisdiction          E. & O.E.          Authorised Signtory          ")
                                         .toStdString());
}

// Two proforma layouts on the same record. The first prints BAmt and the second SAmt, so the two
// amounts are set apart, 1235.5 and 1000, to show which one was read.
TEST_P(TextBills, ProformaInvoicesOnTheLayoutOfSFormat1) {
    const QString SI("\x0F"), DC2("\x12"), SO("\x0E");
    // A number alone does not identify a row in this table: the sale and the purchase proforma
    // share M00001 and differ in Sr. The second row has another date, name and amount, so taking
    // it by mistake changes several of the lines checked below.
    platform::insertRow(AccLib::gConn, QStringLiteral("PERFORMA"),
                        Row{{"BillNo", "M00001"}, {"Sr", "S"}, {"VDate", QDate(2026, 3, 5)}, {"AcName", "A customer name of thirty char"},
                            {"SAmt", 1000.0}, {"BAmt", 1235.5}});
    // A proforma purchase under the same number is not printed.
    platform::insertRow(AccLib::gConn, QStringLiteral("PERFORMA"),
                        Row{{"BillNo", "M00001"}, {"Sr", "P"}, {"VDate", QDate(2026, 3, 6)}, {"AcName", "Supplier"}, {"BAmt", 1.0}});
    // Proforma items lie in the same table as bill items and are told apart by the kind "M".
    vt::addLine("SLD", "M00001", "M", 1, {"Shirt", 2, 500, 1000});
    modTime::PrintProformaFormat1(db(), QStringLiteral("M00001"));
    QStringList got = vt::devLines();
    // One line more than SFormat1, because a customer line follows the number line. The items
    // therefore start at index 12 instead of 11, and the words stand at 29 instead of 28.
    ASSERT_EQ(got.size(), 36);
    EXPECT_EQ(got[6].toStdString(), QString(SI + "Performa    M00001" + QString(31, ' ') + "Date : 05/03/2026  ").toStdString());
    EXPECT_EQ(got[7].toStdString(), QString("Customer    omer name of thirty char" + QString(17, ' ')).toStdString());
    EXPECT_EQ(got[12].toStdString(), QString(SI + "Shirt" + QString(30, ' ') + "2" + QString(7, ' ') + "500.00" + QString(8, ' ') +
                                             "1,000.00" + DC2).toStdString());
    // The words use 1236, the even neighbour of 1235.5, while the amount line below keeps
    // 1,235.50.
    EXPECT_EQ(got[29].toStdString(), QString(SI + "One  Thousand Two  Hundred Thirty Six Only" + DC2).toStdString());
    EXPECT_EQ(got[31].toStdString(), QString(SI + QString(37, ' ') + "Bill Amount:   " + "    1,235.50" + DC2).toStdString());
    modTime::PrintProformaFormat2(db(), QStringLiteral("M00001"));
    got = vt::devLines();
    ASSERT_EQ(got.size(), 32);
    EXPECT_EQ(got[1].toStdString(), QString(SO + "ESTIMATE" + DC2 + QString(20, ' ')).toStdString());
    // The second layout takes SAmt for the words and for the amount line: One Thousand and
    // 1,000.00, not the 1235.5 of BAmt.
    EXPECT_EQ(got[25].toStdString(), QString(SI + "One  Thousand Only" + DC2).toStdString());
    EXPECT_EQ(got[27].toStdString(), QString(SI + QString(37, ' ') + "Bill Amount:   " + "    1,000.00" + DC2).toStdString());
    // An unknown proforma number is an error and not a heading alone; the number asked for here
    // was never inserted.
    EXPECT_THROW(modTime::PrintProformaFormat1(db(), QStringLiteral("M00009")), std::runtime_error);
}

TEST_P(TextBills, BillwiseListsOfTheDay) {
    // The list takes no date from its caller and reports the current day, so the test has to enter
    // its bills under today's date. The date is read once and shared by the data and the expected
    // lines.
    const QDate today = QDate::currentDate();
    // The margin is a global that puts two blanks before the lines; it is set back at the end of
    // the test so that later tests do not start with it.
    AccLib::gLeftMargin = 2;
    AccLib::gAdd1 = QStringLiteral("12 Main Road");
    // S2 goes in before S1 but is expected after it, so the list must sort by number and not
    // follow the order of entry. S1 leaves all optional fields unset, and yesterday's S3, with its
    // large amount, would show in the total if the date filter failed.
    vt::addBill("S2", 100, {}, Row{{"SMan", "SM1"}, {"CASHAMT", 60.0}, {"CARDAMT", 40.5}, {"CustName", "Anu"}, {"Mobile", "98470"}}, today);
    vt::addBill("S1", 50.25, {}, Row{}, today);
    vt::addBill("S3", 999, {}, Row{}, today.addDays(-1));
    platform::insertRow(AccLib::gConn, QStringLiteral("PUR"),
                        Row{{"Billno", "P1"}, {"Sr", "P"}, {"VDate", today}, {"AcName", "Metro"}, {"PBillNo", "INV-7"},
                            {"PDate", "01/03/2026"}, {"Pamt_Type", "Credit"}, {"BAmt", 500.0}});
    QelLib::PrintBillwiseSummary(AccLib::gConn);
    const QStringList got = vt::devLines();
    // The sum follows the sections: 8 heading lines, the 2 sales, 3 lines around their total, 5 of
    // purchase heading, the 1 purchase and 3 closing lines. The indexes below rest on it: the
    // sales are at 8 and 9, the purchase at 18.
    ASSERT_EQ(got.size(), 8 + 2 + 3 + 5 + 1 + 3);
    EXPECT_EQ(got[0].toStdString(), QString(32, ' ').toStdString() + "  Sree Traders " + std::string(32, ' '));
    EXPECT_EQ(got[4].toStdString(), QString(32, ' ').toStdString() + "Bill wise Sale" + std::string(32, ' '));
    EXPECT_EQ(got[5].toStdString(), QString("  " + QString(139, '=')).toStdString());
    // A bill with no salesman, customer or payments still fills all its columns. The unset cash
    // field prints 0.00, but the columns after it print a bare 0, as they are written without
    // fixed decimals.
    EXPECT_EQ(got[8].toStdString(), QString("  S1" + QString(13, ' ') + AccLib::DisplayDate(today) + "  " + QString(8, ' ') + "       50.25" +
                                            "        0.00" + "           0" + "           0" + "           0" + "   " +
                                            QString(25, ' ') + QString(15, ' ')).toStdString());
    EXPECT_EQ(got[9].toStdString(), QString("  S2" + QString(13, ' ') + AccLib::DisplayDate(today) + "  " + "SM1     " + "      100.00" +
                                            "       60.00" + "        40.5" + "           0" + "           0" + "   " +
                                            "Anu" + QString(22, ' ') + "98470" + QString(10, ' ')).toStdString());
    // 100 + 50.25 = 150.25. The total line uses two decimals in all columns, so the 40.5 of the
    // line above appears here as 40.50.
    EXPECT_EQ(got[11].toStdString(), QString("  " + QString(15, ' ') + "Total:      " + QString(8, ' ') + "      150.25" + "       60.00" +
                                             "       40.50" + "        0.00" + "        0.00").toStdString());
    EXPECT_EQ(got[14].toStdString(), QString(45, ' ').toStdString() + "Bill wise Purchase" + std::string(45, ' '));
    EXPECT_EQ(got[18].toStdString(), QString("  P1" + QString(13, ' ') + "INV-7       01/03/2026  Metro" + QString(35, ' ') + "Credit      " +
                                             "      500.00").toStdString());
    AccLib::gLeftMargin = 0;
}

// A control character typed into a value that a bill prints (a name, an address, a remark, a
// mobile number, an e-mail, a batch, a style) reaches "DEV.txt" as a blank, whatever it is; the
// layout's own control bytes stay. Every writer's file for the values typed with control
// characters is byte for byte its file for the same values typed with blanks.
TEST_P(TextBills, ControlCharactersInValuesPrintAsBlanks) {
    // The list holds the layout's own bytes (0E, 0F, 12, 0C, 1B), which would change the print if
    // they came through from a value, and two characters beyond ASCII, 0x85 and 0x2028, that a
    // test for codes below 0x20 would let pass.
    const QList<QChar> controls = {QChar(0x09), QChar(0x0A), QChar(0x0D), QChar(0x07), QChar(0x1B), QChar(0x0C),
                                   QChar(0x0E), QChar(0x0F), QChar(0x12), QChar(0x7F), QChar(0x85), QChar(0x2028)};
    const QDate today = QDate::currentDate();
    int next = 0;
    // The value with a control character after its second letter (or a blank there).
    auto typed = [&](const char* base, bool hostile) {
        QString v = QString::fromLatin1(base);
        v.insert(2, hostile ? controls[next++ % controls.size()] : QChar(' '));
        return v;
    };
    // Builds the whole data set again from nothing. It runs twice for each writer with the same
    // keys, so the tables it fills are emptied first. Resetting the counter makes each hostile
    // fill put the same control character into the same field.
    auto fill = [&](bool hostile) {
        next = 0;
        for (const char* table : {"SALE", "SALR", "PERFORMA", "PUR", "SLD", "HEAD"})
            platform::execute(AccLib::gConn, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Company address and bill message come from the master data, which is updated in place
        // because those rows were seeded in SetUp. The two globals below hold company values as
        // well and need the same treatment.
        platform::execute(AccLib::gMasterConn, QStringLiteral("UPDATE MCOMP SET ADD1 = ?, ADD2 = ?"),
                          {typed("12 Main Road", hostile), typed("Ernakulam", hostile)});
        platform::execute(AccLib::gMasterConn, QStringLiteral("UPDATE PMETER SET BillMessage = ?"), {typed("Thank You", hostile)});
        AccLib::gCompanyName = typed("Sree Traders", hostile);
        AccLib::gAdd1 = typed("12 Main Road", hostile);
        platform::insertRow(AccLib::gConn, QStringLiteral("HEAD"),
                            Row{{"AcNo", "C1"}, {"AcName", typed("Ravi Stores", hostile)}, {"Add1", typed("Head Lane", hostile)},
                                {"Add2", typed("Aluva", hostile)}});
        const Row party{{"AcNo", "C1"},
                        {"AcName", typed("Ravi Stores", hostile)},
                        {"CustName", typed("Anu Mathew", hostile)},
                        {"Add1", typed("Flat 4", hostile)},
                        {"ADD2", typed("MG Road", hostile)},
                        {"Mobile", typed("9847000001", hostile)},
                        {"EMAIL", typed("anu@example.com", hostile)},
                        {"REMARK", typed("Deliver by 5", hostile)},
                        {"SMan", typed("Joseph Kutty", hostile)},
                        {"InvUser", typed("admin", hostile)},
                        {"SAmt", 150.0},
                        {"Discount", 10.0},
                        {"TaxAmt", 5.0},
                        {"CASHAMT", 145.0}};
        // The bill is entered without lines; the items follow below as plain rows, with style,
        // colour, size and remark. Today's date makes the same bill turn up in the bill-wise list,
        // which is one of the writers tested.
        vt::addBill("S0000001", 145, {}, party, today);
        vt::addReturn("R0000001", 50, {},
                      Row{{"AcNo", "C1"}, {"AcName", typed("Ravi Stores", hostile)}, {"CustName", typed("Anu Mathew", hostile)},
                          {"Add1", typed("Flat 4", hostile)}, {"Add2", typed("MG Road", hostile)},
                          {"Mobile", typed("9847000001", hostile)}, {"InvUser", typed("admin", hostile)}, {"SAmt", 100.0}});
        platform::insertRow(AccLib::gConn, QStringLiteral("PERFORMA"),
                            Row{{"BillNo", "M00001"}, {"Sr", "S"}, {"VDate", today}, {"AcName", typed("Ravi Stores", hostile)},
                                {"Add1", typed("Flat 4", hostile)}, {"REMARK", typed("Valid 7 days", hostile)}, {"SAmt", 100.0},
                                {"BAmt", 100.0}});
        platform::insertRow(AccLib::gConn, QStringLiteral("PUR"),
                            Row{{"Billno", "P1"}, {"Sr", "P"}, {"VDate", today}, {"AcName", typed("Metro Supplies", hostile)},
                                {"PBillNo", typed("INV-7", hostile)}, {"PDate", typed("01/03/2026", hostile)},
                                {"Pamt_Type", typed("Credit", hostile)}, {"BAmt", 500.0}});
        struct Item {
            const char* bill;
            const char* kind;
        };
        // Four owners with two rows each. The sale gets both its own lines, "S", and returned
        // ones, "L", so that a layout with a return block has something to print there too.
        for (const Item& it : {Item{"S0000001", "S"}, Item{"S0000001", "L"}, Item{"R0000001", "L"}, Item{"M00001", "M"}})
            for (int n = 1; n <= 2; ++n)
                platform::insertRow(AccLib::gConn, QStringLiteral("SLD"),
                                    Row{{"BillNo", QLatin1String(it.bill)}, {"Rec_Type", QLatin1String(it.kind)}, {"SRNO", double(n)},
                                        {"ICode", n == 1 ? "I1" : "I2"}, {"IName", typed(n == 1 ? "Shirt" : "Soap", hostile)},
                                        {"BhNo", typed(n == 1 ? "B1-77" : "B2-88", hostile)}, {"STYLE", typed("Slim", hostile)},
                                        {"Colour", typed("Red", hostile)}, {"SSize", typed("XL", hostile)},
                                        {"Remark", typed("Gift", hostile)}, {"Tax", "T5"}, {"Qnty", 1.0}, {"Rate", 50.0},
                                        {"Total", 50.0}});
    };
    // The expected list is null throughout: the loop below compares a writer's two outputs with
    // each other and does not follow the pointer.
    const BillCase writers[] = {
        {"SFormat1", [](auto& c) { AccLib::PrintBillSFormat1(c, QStringLiteral("S0000001")); }, nullptr},
        {"SFormat2", [](auto& c) { AccLib::PrintBillSFormat2(c, QStringLiteral("S0000001")); }, nullptr},
        {"SFormat3", [](auto& c) { AccLib::PrintBillSFormat3(c, QStringLiteral("S0000001")); }, nullptr},
        {"SFormat4", [](auto& c) { AccLib::PrintBillSFormat4(c, QStringLiteral("S0000001")); }, nullptr},
        {"SFormat5", [](auto& c) { AccLib::PrintBillSFormat5(c, QStringLiteral("S0000001")); }, nullptr},
        {"SFormat6", [](auto& c) { modTime::PrintBillSFormat6(c, QStringLiteral("S0000001")); }, nullptr},
        {"SFormat7", [](auto& c) { AccLib::PrintBillSFormat7(c, QStringLiteral("S0000001")); }, nullptr},
        {"SFormat8", [](auto& c) { modTime::PrintBillSFormat8(c, QStringLiteral("S0000001")); }, nullptr},
        {"SFormat9", [](auto& c) { modTime::PrintBillSFormat9(c, QStringLiteral("S0000001")); }, nullptr},
        {"the return note", [](auto& c) { AccLib::PrintSaleReturnBill(c, QStringLiteral("R0000001")); }, nullptr},
        {"PerForma1", [](auto& c) { modTime::PrintProformaFormat1(c, QStringLiteral("M00001")); }, nullptr},
        {"PerForma2", [](auto& c) { modTime::PrintProformaFormat2(c, QStringLiteral("M00001")); }, nullptr},
        {"the bill-wise lists", [](auto& c) { QelLib::PrintBillwiseSummary(c.company); }, nullptr},
    };
    // The bill-wise lists' heading carries the time of printing to the second, which may turn
    // between the two files: it is left out of the comparison.
    auto devFileWithoutClock = [] {
        // Turning the bytes into text as Latin-1 and back maps each byte to one character, so
        // bytes above 0x7F survive and the comparison stays one of bytes. Just the clock is cut;
        // the label "Date:" remains in place.
        QByteArray f = vt::devFile();
        static const QRegularExpression clock(QStringLiteral("Date:\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
        return QString::fromLatin1(f).replace(clock, QStringLiteral("Date:")).toLatin1();
    };
    for (const BillCase& w : writers) {
        SCOPED_TRACE(w.name);
        fill(true);
        w.write(db());
        // The copy must be taken before the second write, which replaces the same print file.
        const QByteArray hostile = devFileWithoutClock();
        fill(false);
        w.write(db());
        const QByteArray blanked = devFileWithoutClock();
        // Two empty files would be equal, and a writer that printed nothing would pass; this check
        // rules that out.
        ASSERT_FALSE(blanked.isEmpty());
        EXPECT_EQ(hostile, blanked);
    }
    // Worked out by hand: the salesman's line of the cash memo keeps its layout's SI and DC2.
    fill(true);
    // The comparison above cannot tell if a writer blanked its layout bytes too, since both files
    // would lose them alike. This line, with the name broken as "Jo seph Kutty" between SI and
    // DC2, settles it.
    AccLib::PrintBillSFormat2(db(), QStringLiteral("S0000001"));
    EXPECT_TRUE(vt::devLines().contains(QStringLiteral("\x0F""Sale Man  Jo seph Kutty   \x12"))) << vt::devFile().toStdString();
}

// The bill and the account deliberately disagree on name and first address line, and the bill
// gives no second line, so the file shows which source each line of the party block uses.
TEST_P(TextBills, TheEstimateByteForByte) {
    platform::insertRow(AccLib::gConn, QStringLiteral("HEAD"), Row{{"AcNo", "C1"}, {"AcName", "Ravi"}, {"Add1", "Head Lane"},
                                                                     {"Add2", "Aluva"}});
    vt::addBill("E1", 140.5, {{"Shirt", 2, 50, 100}, {"Soap", 1, 50, 50}},
                Row{{"AcNo", "C1"}, {"AcName", "Ravi Stores"}, {"Add1", "Flat 4"}, {"SAmt", 150.0}, {"Discount", 10.0},
                    {"DiscRate", 6.67}});
    modTime::PrintBillSFormat8(db(), QStringLiteral("E1"));
    vt::expectDevFile(kSF8);
}

// SFormat1 fills its item block with blank lines up to 17 and does not break pages: 16 and 17
// items both give 35 lines, and 25 items push the footer down to a file of 11 + 25 + 7 = 43.
TEST_P(TextBills, ItemBlockJustFullAndOverflowing) {
    for (int n : {16, 17, 25}) {
        SCOPED_TRACE(n);
        std::vector<vt::BillLine> lines;
        for (int i = 0; i < n; ++i) lines.push_back({"Item", 1, 1, 1});
        const QString no = QStringLiteral("B%1").arg(n);
        vt::addBill(no, 10, lines);
        AccLib::PrintBillSFormat1(db(), no);
        const QStringList got = vt::devLines();
        // 11 heading lines, the item block of 17 (or the lines that overflow it), 7 lines after.
        EXPECT_EQ(got.size(), 11 + std::max(17, n) + 7);
    }
}

// These three writers look the bill up before they touch the print file, so an unknown number
// raises an error and the last good file stays. Moving the opening of the file ahead of the lookup
// would break this.
TEST_P(TextBills, AMissingBillLeavesThePreviousFile) {
    vt::addBill("S0000001", 10, {{"Shirt", 1, 10, 10}});
    AccLib::PrintBillSFormat1(db(), QStringLiteral("S0000001"));
    const QByteArray before = vt::devFile();
    using Writer = void (*)(const printing::BillConnections&, const QString&);
    for (Writer w : {Writer(AccLib::PrintBillSFormat1), Writer(AccLib::PrintBillSFormat7), Writer(AccLib::PrintSaleReturnBill)}) {
        // Caught by hand because the text of the error is compared as well, which EXPECT_THROW
        // does not do. ADD_FAILURE records the failure without stopping, so the remaining writers
        // are still tried.
        try {
            w(db(), QStringLiteral("X404"));
            ADD_FAILURE() << "no error for a missing bill";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Bill not found: X404");
        }
        EXPECT_EQ(vt::devFile(), before);
    }
}

// Starts without a print file, where the other tests may find one from an earlier write. Whether
// the removal finds a file does not matter; the writer has to create it either way.
TEST_P(TextBills, AMissingPrintFileIsCreated) {
    QFile::remove(AccLib::programFile(QStringLiteral("DEV.txt")));
    vt::addBill("S0000001", 10, {{"Shirt", 1, 10, 10}});
    AccLib::PrintBillSFormat7(db(), QStringLiteral("S0000001"));
    EXPECT_FALSE(vt::devFile().isEmpty());
}

// The TEST_P bodies are only templates until they are instantiated with parameters; this line
// gives them the engines, so each test above runs once for each of the two.
VT_BOTH_ENGINES(TextBills);

}  // namespace

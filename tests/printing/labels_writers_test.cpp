// The label writers against files worked out by hand: "DEV.txt" byte for byte for fixture
// batches found and not found, at and over the cut and fill widths, with Null columns, halves in
// the "#0/-" amounts and values holding a quote, a backslash, a line feed and an STX; and the
// template writer over its placeholders and counts. Both engines.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "core/globals.h"
#include "platform/rows.h"
#include "printing/labels/labeltext.h"
#include "printing/labels/writers.h"
#include "support/fixture.h"

using platform::Row;
using printing::labels::LabelArgs;
using printing::labels::LabelWrite;

namespace {

// Ends every line with CR LF, the last one too, so a single empty string in the list stands for a
// blank line in the expected file.
QByteArray crlf(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* l : lines) out += QByteArray(l) + "\r\n";
    return out;
}

// Reads back what the last writer call left. A file that can't be opened gives "<missing>", so the
// checks against an empty QByteArray mean that DEV.txt is there with nothing in it, not that it
// was never made.
QByteArray dev() {
    QFile f(AccLib::programFile(QStringLiteral("DEV.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each test starts from the same three batches: I1 with ordinary values, I2 with values at and
// over the widths, I3 with Null columns. A PMETER row is not part of the set-up; tests that need
// one insert it themselves, at the point where the layout starts to depend on it.
class LabelWriters : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // The halves in Mrp and SRate show which layouts round: 499.5 becomes "500/-" in Zebra1
        // but stays "499.5" in TSC2. The blanks around the MFG value matter too: TSC2 trims them,
        // while the template writer keeps them. BillNo leads to the PUR row below.
        add("BATCH", {{"ICode", "I1"}, {"Bhno", "B1"}, {"IName", "Cotton Shirt"}, {"LotNo", "90000001"}, {"Mrp", 499.5},
                      {"SRate", 450.5}, {"PRate", 300}, {"NRate", 320}, {"SSize", "L"}, {"Colour", "Red"},
                      {"PCode", "S01"}, {"MFG", " 01/2026 "}, {"BillNo", "P00001"}});
        // At and over the widths, a quote, a backslash, a line feed and an STX in the name.
        add("BATCH", {{"ICode", "I2"}, {"Bhno", "B22222"}, {"IName", QString("Say \"Hi\"\\ now\n\x02" "ABCDEFGHIJKLMNOP")},
                      {"LotNo", "9000000200000123"}, {"Mrp", 500}, {"SRate", 520}, {"SSize", "XXL"},
                      {"Colour", "Orange"}});
        // Null prices, size, colour and packing.
        add("BATCH", {{"ICode", "I3"}, {"Bhno", "B3"}, {"IName", "Plain"}, {"LotNo", "90000003"}});
        add("PRODUCT", {{"Icode", "I1"}, {"IName", "Cotton Shirt"}, {"Packing", "Box"}, {"Company", "Acme"},
                        {"IGroup", "Shirts"}, {"EXTRA1", "Cotton"}});
        // "Carton12" has eight characters, one more than the seven that the DPL layouts fill a
        // packing to.
        add("PRODUCT", {{"Icode", "I2"}, {"IName", "Long"}, {"Packing", "Carton12"}});
        add("PRODUCT", {{"Icode", "I3"}, {"IName", "Plain"}});
        // The purchase bill of batch B1; the template's <PDATE> is taken from its Vdate.
        add("PUR", {{"Sr", "P"}, {"Billno", "P00001"}, {"Vdate", QDate(2024, 3, 5)}, {"AcNo", "S01"}});
    }
    // Goes to the company connection. PMETER rows go to gMasterConn instead, so the tests insert
    // those without this helper.
    void add(const char* table, const Row& r) { platform::insertRow(AccLib::gConn, QLatin1String(table), r); }
    // Runs one layout and returns its outcome; the text itself is checked through dev(). What
    // batch must hold depends on the layout: Intermac, TSC1 and the Argox keys are given the batch
    // number ("B1"), Zebra1 and TSC2 the lot number ("90000001").
    LabelWrite write(const char* key, const char* icode, const char* batch, double count, const char* heading = "My Shop",
                     const char* party = "", double mrp = 0) {
        LabelArgs a;
        a.icode = QString::fromLatin1(icode);
        a.batch = QString::fromLatin1(batch);
        a.count = count;
        a.heading = QString::fromLatin1(heading);
        a.partyCode = QString::fromLatin1(party);
        a.mrp = mrp;
        return printing::labels::writeLayout(QString::fromLatin1(key), a);
    }
};

// The part of an Intermac label that doesn't depend on the batch; intermac() puts it in front of
// the values.
const char* const kIntermacHead[] = {"FMT(1,284d,120d,0,0,1)", "DMD(1)", "DPD(1)", "ACL()", "Col(0)", "FAG(2)",
                                     "CFL(1,278d,86d,1,1,1)", "BDN(3,6)", "BFL(2,270d,40d,0,28,32d)",
                                     "CFL(3,277d,109d,1,1,1)", "CFL(4,213d,85d,1,1,1)", "CFL(5,277d,61d,1,1,1)",
                                     "CFL(6,229d,61d,1,1,1)", "DAT(1,MRP:)"};

// Builds the whole expected file for one label. Prices come in as finished text, so an empty
// string gives "DAT(4,///-)", which is what a Null price has to print.
QByteArray intermac(const char* lot, const char* name, const char* mrp, const char* srate, const char* prt) {
    QByteArray out;
    for (const char* l : kIntermacHead) out += QByteArray(l) + "\r\n";
    out += QByteArray("DAT(2,/5") + lot + ")\r\nDAT(3," + name + ")\r\nDAT(4," + mrp + "///-)\r\nDAT(5,SP:)\r\nDAT(6," +
           srate + "///-)\r\nPRT(" + prt + ",0,1)\r\n";
    // This tail is written even when no batch is found, and is then the whole file.
    return out + "\r\n\x0c\r\n";
}

// The literals are split after "\x02" because a hex escape takes in all hex digits that follow:
// "\x02c0000" would be read as one oversized character, not as STX and "c0000".
const QByteArray kDplOpen = crlf({"\x02" "c0000", "\x02" "KI503", "\x02" "O0220", "\x02" "f330", "\x02" "KW0150",
                                  "\x02" "KI7\x01", "\x02" "V0", "\x02" "L", "H10", "PC", "A2", "D11"});

}  // namespace

TEST_P(LabelWriters, IntermacSet) {
    EXPECT_EQ(write("Intermac", "I1", "B1", 3), LabelWrite::Written);
    EXPECT_EQ(dev(), intermac("90000001", "Cotton Shirt", "499.50", "450.50", "3"));
    write("Intermac", "I3", "B3", 1);  // Null prices: empty, the fixed "///-)" stays
    EXPECT_EQ(dev(), intermac("90000003", "Plain", "", "", "1"));
    write("Intermac", "I2", "B22222", 1);  // control characters become blanks; nothing else is escaped
    EXPECT_EQ(dev(), intermac("9000000200000123", "Say \"Hi\"\\ now  ABCDEFGHIJKLMNOP", "500.00", "520.00", "1"));
    // The file is rewritten on a miss as well. If it were left alone, the label of the previous
    // job would still be in it and could be printed again.
    EXPECT_EQ(write("Intermac", "I1", "nope", 3), LabelWrite::NoBatch);
    EXPECT_EQ(dev(), QByteArray("\r\n\x0c\r\n"));
}

TEST_P(LabelWriters, Epl2Layouts) {
    // No count or batch value appears in these lines, so they are the same for any label of this
    // layout.
    const QByteArray tamselHead = crlf({"", "ON,D", "q303", "S3", "D10", "ZT", "JF", "oR", "", "N", "I8,A,001"});
    // The heading is cut to 23 characters, which ends it at the "t" of "twenty". The name is
    // filled to 25, but the blanks come after the closing quote: "Cotton Shirt" has 12 characters,
    // so 13 blanks follow.
    write("Intermac_Tamsel", "I1", "B1", 2, "A heading longer than twenty-three");
    EXPECT_EQ(dev(), tamselHead + crlf({"A83,0,0,4,1,1,N,\"A heading longer than t\"", "A104,104,0,1,1,1,N,\"90000001\"",
                                        "A149,146,0,2,1,1,N,\"MRP:\"", "A198,144,0,3,1,1,N,\"499.50\"",
                                        "A142,171,0,1,1,1,N,\"(Incl all taxes)\"", "B63,27,0,1C,2,0,72,N,\"90000001\"",
                                        "A21,125,0,2,1,1,N,\"Cotton Shirt\"             ", "P2"}));
    // The name cut to 25 and escaped after the cut: no blank after the closing quote.
    write("Intermac_Tamsel", "I2", "B22222", 1, "H");
    // The 25 are counted on the raw value: 13 up to "now", then the line feed and the STX, then A
    // to J. Escaping adds three backslashes afterwards, so the written name is 28 long. Cutting
    // after escaping would lose letters and could split an escape pair.
    EXPECT_TRUE(dev().contains("A21,125,0,2,1,1,N,\"Say \\\"Hi\\\"\\\\ now  ABCDEFGHIJ\"\r\nP1\r\n")) << dev().constData();
    // B1 exists but belongs to I1, so item and batch have to match together.
    EXPECT_EQ(write("Intermac_Tamsel", "I9", "B1", 2), LabelWrite::NoBatch);
    EXPECT_EQ(dev(), QByteArray("\r\n"));

    // Added after Intermac_Tamsel has been checked, which shows that that layout works without a
    // PMETER row. The address, phone and mail lines below come from this one.
    platform::insertRow(AccLib::gMasterConn, QStringLiteral("PMETER"),
                        {{"MFGADD1", "12 Mill Road"}, {"MFGADD2", "Market, Town 1"}, {"MFGPHONE", "555-1"},
                         {"MFGEMAIL", "care@x.in"}, {"CARETEL", "1800-22"}});
    write("Intermac_Tamsel2", "I1", "B1", 4, "Shop");
    EXPECT_EQ(dev(), crlf({"", "ON", "Q439,16", "q359", "S2", "D14", "ZT", "JF", "oR", "", "N", "I8,A,001",
                           "A64,4,0,2,2,2,N,\"Shop\"", "A51,44,0,2,1,1,N,\"SIZE:           L\"", "X38,38,2,297,66", "",
                           "B61,89,0,1C,3,0,80,N,\"90000001\"", "A118,175,0,3,1,1,N,\"90000001\"",
                           "A89,224,0,1,1,1,N,\"(Incl all taxes)\"", "A36,235,0,1,1,2,N,\"Mfd By:\"",
                           "A45,197,0,1,2,2,N,\"MRP: 499.50\"", "A49,71,0,2,1,1,N,\"NET QTY : 1\"",
                           "A33,283,0,1,1,1,N,\"ADD: \"", "A33,297,0,1,1,1,N,\"12 Mill Road\"",
                           "A33,312,0,1,1,1,N,\"Market, Town 1\"", "A34,331,0,1,1,1,N,\"Call : 555-1\"",
                           "A34,345,0,1,1,1,N,\"Email Us At\"", "A34,359,0,1,1,1,N,\"care@x.in\"",
                           "A33,257,0,1,1,2,N,\"Tamsel Enterprises Pvt. Ltd.\"", "P4"}));

    // Found by lot number with an empty item code. The heading is trimmed, and the same seven
    // fields are written twice at different positions. The count goes to the P line undivided.
    // Fill widths are 19 for the name, 3 for the size, 6 for batch and colour, and 10 for the
    // amount, where 499.5 rounds up to "500/-" and five blanks follow.
    write("Zebra1", "", "90000001", 2, "  My Shop  ");
    const QByteArray zebraHead = crlf({"ON,D", "Q304,1", "q405", "S2", "D7", "ZT", "JF", "N"});
    EXPECT_EQ(dev(), zebraHead + crlf({"A12,4,0,1,2,2,N,\"My Shop\"", "B11,37,0,1,2,0,36,B,\"90000001\"",
                                       "A12,104,0,1,1,1,N,\"Cotton Shirt       \"", "A306,40,0,1,2,2,N,\"L  \"",
                                       "A258,76,0,1,2,2,N,\"B1    \"", "A191,24,0,1,1,1,N,\"Red   \"",
                                       "A189,1,0,1,2,2,N,\"MRP 500/-     \"", "A13,138,0,1,2,2,N,\"My Shop\"",
                                       "B12,179,0,1,2,0,36,B,\"90000001\"", "A14,245,0,1,1,1,N,\"Cotton Shirt       \"",
                                       "A308,182,0,1,2,2,N,\"L  \"", "A260,220,0,1,2,2,N,\"B1    \"",
                                       "A189,163,0,1,1,1,N,\"Red   \"", "A190,139,0,1,2,2,N,\"MRP 500/-     \"", "P2"}));
    // An empty amount is still filled to 10, so "MRP " plus ten blanks keeps the field at 14
    // characters.
    write("Zebra1", "", "90000003", 1);  // Null size, colour and MRP: empty, then filled
    EXPECT_TRUE(dev().contains("A306,40,0,1,2,2,N,\"   \"\r\nA258,76,0,1,2,2,N,\"B3    \"\r\nA191,24,0,1,1,1,N,\"      \"\r\n"
                               "A189,1,0,1,2,2,N,\"MRP           \"\r\n"));
    EXPECT_EQ(write("Zebra1", "", "none", 1), LabelWrite::NoBatch);
    // A miss leaves nothing at all here, unlike the lone line end of Intermac_Tamsel. The
    // difference is part of what the test pins.
    EXPECT_EQ(dev(), QByteArray());

    // This layout also matches on supplier and MRP, so both are passed. The sale rate is printed
    // as stored, "450.5", and the count is filled with zeros to three digits: 10 gives "P010".
    write("Argox5", "I1", "B1", 10, "", "S01", 499.5);
    EXPECT_EQ(dev(), crlf({"I8,1,001", "q280", "S3", "ON", "JF", "WN", "D12", "ZA", "Q080,020", "N",
                           "A237,18,2,2,1,1,N,\"VORELL CENTRE\"", "A262,94,2,1,1,1,N,\"Cotton Shirt\"",
                           "A23,96,3,2,1,1,N,\"Rs\"", "A23,64,3,2,1,1,N,\"450.5\"", "A262,12,1,1,1,1,N,\"S01\"",
                           "B237,72,2,1C,2,4,35,N,\"90000001\"", "A237,34,2,1,1,1,N,\"90000001\"", "P010"}));
    EXPECT_EQ(write("Argox5", "I1", "B1", 1, "", "OTHER", 499.5), LabelWrite::NoBatch);  // another supplier's batch
    EXPECT_EQ(dev(), QByteArray());
}

TEST_P(LabelWriters, TsplLayouts) {
    // Uses the batch with the awkward values, so escaping and a negative discount are checked in
    // one label.
    write("TSC1", "I2", "B22222", 5);
    const QByteArray head = crlf({"SIZE 99.1 mm, 25.4 mm", "DIRECTION 0,0", "REFERENCE 0,0", "OFFSET 0 mm", "SET PEEL OFF",
                                  "SET CUTTER OFF", "SET TEAR ON", "CLS", "CODEPAGE 1252"});
    // The TSPL form of the name: a quote becomes \["], a backslash stays single, and the line feed
    // and STX turn into blanks. All 31 characters are there, since this layout doesn't cut the
    // name.
    const char* name = "Say \\[\"]Hi\\[\"]\\ now  ABCDEFGHIJKLMNOP";
    // The seven numbers are the x positions of the seven fields; their y positions are the same in
    // both halves of the row. The discount is MRP less sale rate, here 500 - 520 = -20, and it is
    // printed with its sign.
    auto label = [&](int a, int b, int c, int d, int e, int f, int g) {
        QByteArray out;
        out += QByteArray("TEXT ") + QByteArray::number(a) + ",191,\"ROMAN.TTF\",180,1,12,\"Halvern Oil Depot\"\r\n";
        out += QByteArray("TEXT ") + QByteArray::number(b) + ",152,\"0\",180,13,8,\"" + name + "\"\r\n";
        out += QByteArray("TEXT ") + QByteArray::number(c) + ",128,\"ROMAN.TTF\",180,1,8,\"MRP:500/-\"\r\n";
        out += QByteArray("TEXT ") + QByteArray::number(d) + ",119,\"ROMAN.TTF\",180,1,10,\"HVN-PRICE:520/-\"\r\n";
        out += QByteArray("TEXT ") + QByteArray::number(e) + ",104,\"ROMAN.TTF\",180,1,8,\"DISC:-20/-\"\r\n";
        out += QByteArray("BARCODE ") + QByteArray::number(f) + ",74,\"39\",48,0,180,2,5,\"9000000200000123\"\r\n";
        out += QByteArray("TEXT ") + QByteArray::number(g) + ",21,\"ROMAN.TTF\",180,1,5,\"9000000200000123\"\r\n";
        return out;
    };
    // Both halves carry the same batch, and the count goes into PRINT as given: 5 is not halved
    // for the two labels in a row.
    EXPECT_EQ(dev(), head + label(352, 318, 352, 208, 767, 775, 659) + label(767, 738, 767, 623, 352, 352, 236) +
                         "PRINT 1,5\r\n");
    // A count of 0 still writes the full label and ends in "PRINT 1,0".
    write("TSC1", "I3", "B3", 0);  // Null prices: the amounts and the discount print empty
    EXPECT_TRUE(dev().contains("\"MRP:\"\r\n") && dev().contains("\"HVN-PRICE:\"\r\n") && dev().contains("\"DISC:\"\r\n") &&
                dev().endsWith("PRINT 1,0\r\n"));
    EXPECT_EQ(write("TSC1", "I1", "none", 1), LabelWrite::NoBatch);
    EXPECT_EQ(dev().size(), 0);

    // Supplies the number after "Customer Care" in TSC2.
    platform::insertRow(AccLib::gMasterConn, QStringLiteral("PMETER"), {{"CARETEL", "1800-22"}});
    // Here the MRP is printed unrounded as "499.5", MFG loses its outer blanks, and the bar code
    // is the lot number behind a fixed "!104". The name after "Mfg By :" is the product's Company.
    write("TSC2", "I1", "90000001", 3);
    EXPECT_EQ(dev(), crlf({"<xpml><page quantity='0' pitch='50.0 mm'></xpml>SIZE 40.5 mm, 50 mm", "GAP 3 mm, 0 mm",
                           "SPEED 3", "DENSITY 10", "DIRECTION 0,0", "REFERENCE 0,0", "OFFSET 0 mm", "SET PEEL OFF",
                           "SET CUTTER OFF",
                           "<xpml></page></xpml><xpml><page quantity='1' pitch='50.0 mm'></xpml>SET TEAR ON", "CLS",
                           "CODEPAGE 1252", "TEXT 297,372,\"0\",180,8,10,\"Model : \"",
                           "TEXT 297,340,\"0\",180,8,10,\"Style : \"", "TEXT 209,372,\"0\",180,8,10,\"T-SHIRTS\"",
                           "TEXT 209,340,\"0\",180,8,10,\"Cotton Shirt\"", "TEXT 297,300,\"0\",180,8,10,\"Colour : \"",
                           "TEXT 209,300,\"0\",180,8,10,\"Red\"", "TEXT 297,236,\"0\",180,8,10,\"M.R.P. : \"",
                           "TEXT 209,236,\"0\",180,8,10,\"499.5\"", "TEXT 177,213,\"0\",180,7,7,\"(Incl of All Taxes)\"",
                           "TEXT 297,196,\"0\",180,8,10,\"Qty.    \"", "TEXT 209,196,\"0\",180,8,10,\"1 PCS\"",
                           "TEXT 297,165,\"0\",180,6,8,\"Mfg & Pkg Date :\"",
                           "TEXT 297,132,\"0\",180,7,10,\"Customer Care 1800-22\"",
                           "BARCODE 297,103,\"128M\",40,0,180,2,4,\"!10490000001\"", "TEXT 137,158,\"0\",180,8,5,\"01/2026\"",
                           "TEXT 297,61,\"0\",180,8,9,\"Mfg By :Acme\"", "TEXT 297,268,\"0\",180,8,10,\"Size : \"",
                           "TEXT 209,268,\"0\",180,8,10,\"L\"", "PRINT 1,3", "<xpml></page></xpml><xpml><end/></xpml>"}));
    write("TSC2", "I3", "90000003", 1);  // no manufacturer: "Mfg By :" alone
    EXPECT_TRUE(dev().contains("\"Mfg By :\"\r\n"));
}

TEST_P(LabelWriters, DplLayouts) {
    // The end of a five-label job; the Q line carries the count, so other counts need their own
    // ending.
    const QByteArray close5 = crlf({"^01", "Q5", "E", "\x0c"});
    // The heading is cut to 23 characters, ending in "thirt". "90000001" is filled to 14, the name
    // to 26 and the packing to 7. The amount is rounded and filled as in Zebra1.
    write("Argox4", "I1", "B1", 5, "A heading that is thirty chars");
    const QByteArray argox4 = kDplOpen + crlf({"1e110200022003190000001      ", "19110000012004590000001      ",
                                               "191100000440039A heading that is thirt\"",
                                               "491100000080016MRP 500/-     ",
                                               "191100000020025Cotton Shirt              ",
                                               "491100000060024I.OF.A. Taxes  ", "291100000510130Box    "}) + close5;
    EXPECT_EQ(dev(), argox4);
    // Same batch and heading as above, but the output has no MRP line and no tax line.
    write("Argox2", "I1", "B1", 5, "A heading that is thirty chars");
    const QByteArray argox2 = dev();
    EXPECT_EQ(argox2, kDplOpen + crlf({"1e110200022003190000001      ", "19110000012004590000001      ",
                                       "191100000440039A heading that is thirt\"",
                                       "191100000020025Cotton Shirt              ", "291100000510130Box    "}) + close5);
    // Argox3 has to give the very bytes of Argox2, so a change made to one of them alone fails
    // here.
    write("Argox3", "I1", "B1", 5, "A heading that is thirty chars");
    EXPECT_EQ(dev(), argox2);
    // Over the widths; control characters blank; a packing of 7 or more written whole.
    write("Argox2", "I2", "B22222", 1, "H");
    // Lot and name are cut one short of their fill width, so a blank always closes them: 13 of the
    // 16 lot digits plus a blank make 14, and 25 characters of the name plus a blank make 26.
    EXPECT_TRUE(dev().contains("1e11020002200319000000200000 \r\n1911000001200459000000200000 \r\n191100000440039H\"\r\n"
                               "191100000020025Say \"Hi\"\\ now  ABCDEFGHIJ \r\n291100000510130Carton12\r\n"))
        << dev().constData();
    write("Argox4", "I3", "B3", 1, "H");  // a Null packing: seven blanks; a Null MRP: empty
    EXPECT_TRUE(dev().contains("491100000080016MRP           \r\n") && dev().contains("291100000510130       \r\n"));
    EXPECT_EQ(write("Argox4", "I1", "none", 1), LabelWrite::NoBatch);
    // A miss leaves the closing form feed line by itself, without the opening commands.
    EXPECT_EQ(dev(), QByteArray("\x0c\r\n"));

    // Argox6 prints the company name, cut to 23 characters, and not the heading argument: the "My
    // Shop" that write() passes by default doesn't show up in the file.
    AccLib::gCompanyName = QStringLiteral("Fenwarp Textiles and Garments Ltd");
    // One letter for each digit, used to write the purchase price in code. PRate 300 becomes
    // "CZZ": 3 takes A3, and both zeros take A0. A1 and A2 would show up if NRate 320 were coded
    // by mistake.
    platform::insertRow(AccLib::gMasterConn, QStringLiteral("PMETER"),
                        {{"A0", "Z"}, {"A1", "A"}, {"A2", "B"}, {"A3", "C"}});
    // The last field, which holds the packing in the other Argox layouts, holds the size here,
    // filled to the same seven characters.
    write("Argox6", "I1", "B1", 2);
    EXPECT_EQ(dev(), kDplOpen + crlf({"191200000520048MRP 500/-     ", "1e110200025003190000001      ",
                                      "191200000080035  CZZ90000001      ", "191100000460039Fenwarp Textiles and Ga",
                                      "191100000020025Cotton Shirt              ", "291100000510130L      ", "^01", "Q2",
                                      "E", "\x0c"}));
}

TEST_P(LabelWriters, Template) {
    const QString brcd = AccLib::programFile(QStringLiteral("BRCD.txt"));
    // A template left by an earlier run would hide the case without one, so it is removed first.
    QFile::remove(brcd);
    EXPECT_EQ(modTime::PrintLabelTemplate("I1", "90000001", 3, "H"), LabelWrite::NoTemplate);
    // Without a template the file is still replaced, by a bare line end.
    EXPECT_EQ(dev(), QByteArray("\r\n"));

    // Placeholders are matched by case, so "<qty>" stays in the text, while "<QTY>" is replaced at
    // each place it stands. The two bytes that aren't ASCII have to come through unchanged, which
    // would fail if the template were decoded and encoded again as something else.
    vt::writeFile(brcd, "N\n<QTY>,<QTY> <qty> <INAME>|<PDATE>|<PCODE>|<PRCODE>|<CATEGORY>|<COMPANY>|<IEXTRA1>|<IEXTRA2>|"
                        "\xe9\x81|<BHNO><ICODE><MRP><SRATE><PRATE><NRATE><LOTNO><SSIZE><COLOUR><MFG><EXP><STYLE><FIT>\n");
    // No PMETER row: the count is not divided; 2.5 stays 2.5. Of two purchase bills of that
    // number (another series), the first stored gives both its date and its supplier.
    add("PUR", {{"Sr", "Q"}, {"Billno", "P00001"}, {"Vdate", QDate(2025, 1, 9)}, {"AcNo", "S02"}});
    EXPECT_EQ(modTime::PrintLabelTemplate("I1", "90000001", 2.5, "H"), LabelWrite::Written);
    // Prices are written as stored, without rounding or filling, and MFG keeps its blanks.
    // Placeholders without a value vanish. The writer adds its own CR LF after the template's last
    // line feed.
    EXPECT_EQ(dev(), QByteArray("N\n2.5,2.5 <qty> Cotton Shirt|2024-03-05|S01||Shirts|Acme|Cotton||\xe9\x81|B1I1499.5450.5300320"
                                "90000001LRed 01/2026 \n\r\n"));
    // A name holding a placeholder keeps it; Null prices are empty; no purchase bill, no product.
    add("BATCH", {{"ICode", "I4"}, {"Bhno", "B4"}, {"IName", "<QTY> pack\n"}, {"LotNo", "90000004"}});
    vt::writeFile(brcd, "<INAME>|<MRP>|<PDATE>|<CATEGORY>|<QTY>");
    // BARC divides the count from here on: 10 / 3 gives 3, with the fraction dropped.
    platform::insertRow(AccLib::gMasterConn, QStringLiteral("PMETER"), {{"BARC", "3"}});
    modTime::PrintLabelTemplate("I4", "90000004", 10, "H");
    EXPECT_EQ(dev(), QByteArray("<QTY> pack ||||3\r\n"));
    struct Case { const char* barc; double count; const char* qty; };
    // A BARC of 0, below 0 or blank doesn't divide. The result doesn't fall under one: 2 / 3
    // prints 1, and a count of 0 prints 1. The last case, 300000000 / 100000 = 3000, covers a
    // large count.
    for (const Case& c : {Case{"3", 2, "1"}, Case{"1", 7, "7"}, Case{"0", 7, "7"}, Case{"-2", 7, "7"}, Case{"", 0, "1"},
                          Case{"100000", 300000000, "3000"}}) {
        platform::execute(AccLib::gMasterConn, QStringLiteral("UPDATE PMETER SET BARC = ?"), {QString::fromLatin1(c.barc)});
        modTime::PrintLabelTemplate("I4", "90000004", c.count, "H");
        EXPECT_EQ(dev(), QByteArray("<QTY> pack ||||") + c.qty + "\r\n") << c.barc << " " << c.count;
    }
    EXPECT_EQ(modTime::PrintLabelTemplate("I4", "none", 1, "H"), LabelWrite::NoBatch);
    // The template is filled in even for a missing batch, with empty values. BARC is still 100000
    // from the last case, so the count of 1 is raised to 1 again.
    EXPECT_EQ(dev(), QByteArray("||||1\r\n"));

    // The template is kept between jobs, but an edit shows on the next job: one of the same size
    // saved later, a longer one, a template removed and one put back in its place.
    vt::writeFile(brcd, "A<QTY>");
    modTime::PrintLabelTemplate("I4", "90000004", 1, "H");
    EXPECT_EQ(dev(), QByteArray("A1\r\n"));
    // As long as "A<QTY>", so the size can't give the edit away and the file time has to.
    vt::writeFile(brcd, "B<QTY>");
    QFile edited(brcd);
    // Two writes in quick succession may get the same file time, so it is moved five seconds ahead
    // to make the difference certain. ReadWrite opens the file without emptying it.
    ASSERT_TRUE(edited.open(QIODevice::ReadWrite));
    ASSERT_TRUE(edited.setFileTime(QDateTime::currentDateTimeUtc().addSecs(5), QFileDevice::FileModificationTime));
    edited.close();
    modTime::PrintLabelTemplate("I4", "90000004", 1, "H");
    EXPECT_EQ(dev(), QByteArray("B1\r\n"));
    // This save gets the present time, which is earlier than the one set above. A check for a
    // newer time alone would miss it; a different size or any different time reveals it.
    vt::writeFile(brcd, "<LOTNO>/<QTY>");
    modTime::PrintLabelTemplate("I4", "90000004", 1, "H");
    EXPECT_EQ(dev(), QByteArray("90000004/1\r\n"));
    QFile::remove(brcd);
    // The kept copy must not be used once the file is gone.
    EXPECT_EQ(modTime::PrintLabelTemplate("I4", "90000004", 1, "H"), LabelWrite::NoTemplate);
    EXPECT_EQ(dev(), QByteArray("\r\n"));
    vt::writeFile(brcd, "<ICODE>");
    EXPECT_EQ(modTime::PrintLabelTemplate("I4", "90000004", 1, "H"), LabelWrite::Written);
    EXPECT_EQ(dev(), QByteArray("I4\r\n"));
}

// A plain TEST, since labelText needs no database and would give the same result on both engines.
TEST(LabelText, EscapesByLanguage) {
    using printing::LabelLanguage;
    // The literal is split after "\x02" because "e" is a hex digit and would be taken into the
    // escape.
    const QString v = QString("a\"b\\c\nd\x02" "e\x0c");
    // Quote and backslash both get a backslash in EPL2, TSPL rewrites just the quote, and plain
    // text leaves both alone. The line feed, STX and form feed become one blank each in all three,
    // so the value can't break out of its line.
    EXPECT_EQ(printing::labelText(v, LabelLanguage::Epl2), QString("a\\\"b\\\\c d e "));
    EXPECT_EQ(printing::labelText(v, LabelLanguage::Tspl), QString("a\\[\"]b\\c d e "));
    EXPECT_EQ(printing::labelText(v, LabelLanguage::Plain), QString("a\"b\\c d e "));
}

VT_BOTH_ENGINES(LabelWriters);

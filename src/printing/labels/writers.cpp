/*
 * Turns a batch into the bytes of a label job and writes them to DEV.txt. The layouts are tables
 * of lines, each a fixed prefix, value pieces, a quote style and a suffix; the statements are
 * derived from the same tables, and both are built once and shared by later calls. The entry
 * points at the end fill a LabelArgs and go through writeLayout: the layout is looked up by key,
 * its data is read, the lines are made into text and the file is written last. A batch that is not
 * found is no error: the lines around the fields are still written and the result says NoBatch. A
 * failed read throws before the file is touched.
 */
#include "printing/labels/writers.h"

#include <QFile>
#include <QHash>
#include <QSqlRecord>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/accvalues.h"
#include "core/amountwords.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/db.h"
#include "platform/printer.h"
#include "printing/labels/labeltext.h"
#include "printing/values.h"

namespace printing::labels {

namespace {

// Where a piece of a field's value comes from.
enum class Src {
    Const,       // the fixed text
    Heading,     // the heading argument
    QuoteFirst,  // the first character of the quote (DPL writes it after the heading)
    Count,       // the number of labels
    Batch,       // a BATCH column
    Product,     // the PRODUCT column the layout reads before the batch
    Setting,     // a PMETER column (master database)
    Company,     // the company's name
    Disc,        // MRP less SRATE
};
// How a value is written.
enum class Fmt {
    Stored,     // plain text or plain number text
    Trim,       // without leading and trailing blanks
    Fixed2,     // "#0.00"
    Rupees,     // "#0/-"
    Code,       // AccLib::PriceCode
};
// Where the quote stands around a field's value.
enum class Quote {
    None,
    First,        // the first character of the quote argument before and after
    Whole,        // the whole quote argument before and after
    FirstPadded,  // first character; blanks after the closing quote up to the cut width + 1
};

// One part of a field's value. Several pieces of a line are joined inside one pair of quotes, so a
// fixed "MRP:" and a price reach the printer as one text.
struct Piece {
    Src src = Src::Const;
    QString text;  // the fixed text, or the column
    Fmt fmt = Fmt::Stored;
    // The greatest and the least width in characters, -1 for none. The cut comes first: cut 2 and
    // fill 3 make "XXL" into "XX" and one blank, and "M" into "M" and two.
    int cut = -1, fill = -1;
    bool right = false;  // filled on the left
};

// One line of the job. Without pieces it is its prefix alone, and quote and suffix are not looked
// at; with pieces it is prefix, quote, value, quote, suffix.
struct Line {
    QString prefix;  // written as it stands (the quote argument in place of '"' in TSPL)
    std::vector<Piece> pieces;
    Quote quote = Quote::None;
    QString suffix;
};

// A whole label as data. A column named in a piece is read without further work, because readsOf
// collects the columns from these lines.
struct Layout {
    LabelLanguage language;
    // The names go into the statement as text and the values as parameters in the same order. A
    // column added here also needs its argument in matchValue, which gives the batch argument for
    // a name it does not test for.
    QStringList match;      // BATCH columns matched, in this order
    // When set, readData runs the combined product and batch statement, whose first parameter is
    // the item code; when empty, the batch statement alone.
    QString productColumn;  // the PRODUCT column read before the batch is tested
    std::vector<Line> before;  // written whether or not the batch is found
    std::vector<Line> lines;   // header, fields and print line, when the batch is found
    std::vector<Line> after;   // written in every case, last
};

// Short builders that keep the tables below readable. This one is a line written as it stands; an
// empty text gives an empty line, which still ends with CR LF in the output.
Line L(const QString& text) { return Line{text, {}, Quote::None, {}}; }
Piece C(const QString& text, int fill = -1) { return Piece{Src::Const, text, Fmt::Stored, -1, fill, false}; }
Piece B(const char* col, Fmt f = Fmt::Stored, int cut = -1, int fill = -1, bool right = false) {
    return Piece{Src::Batch, QString::fromLatin1(col), f, cut, fill, right};
}
// The heading. Its text is trimmed for Fmt::Trim and otherwise taken as it is; the other formats
// make no difference to it.
Piece Hd(Fmt f = Fmt::Stored, int cut = -1) { return Piece{Src::Heading, {}, f, cut, -1, false}; }
Piece N() { return Piece{Src::Count, {}, Fmt::Stored, -1, -1, false}; }
// A parameter column. readData trims the value when it reads it, so pieceText takes it without
// formatting.
Piece S(const char* col) { return Piece{Src::Setting, QString::fromLatin1(col), Fmt::Trim, -1, -1, false}; }
// A field line: what stands before the value, the pieces of the value, the quote around it and
// what follows.
Line F(const QString& prefix, std::vector<Piece> pieces, Quote q, const QString& suffix = {}) {
    return Line{prefix, std::move(pieces), q, suffix};
}

// TSPL field heads; '"' stands for the quote argument.
QString text(int x, int y, const char* font, const char* nums) {
    // The numbers are put in first and the two texts together in one call, so neither text is
    // searched for place markers. text(209, 372, "0", "180,8,10") gives TEXT 209,372,"0",180,8,10,
    // and the value follows after that last comma.
    return QStringLiteral("TEXT %1,%2,\"%3\",%4,").arg(x).arg(y).arg(QLatin1String(font), QLatin1String(nums));
}
QString barcode(int x, int y, const char* type, const char* nums) {
    return QStringLiteral("BARCODE %1,%2,\"%3\",%4,").arg(x).arg(y).arg(QLatin1String(type), QLatin1String(nums));
}
// A control character in a prefix goes out as it stands; in a batch value it would become a blank.
// dpl() needs this constant, and it is ready by then because the layouts are built on the first
// call and not at program start.
const QString STX = QString(QChar(2));

// The fields stand without quotes here, so their values lose control characters but get no
// escapes.
Layout intermac() {
    Layout l{LabelLanguage::Plain, {"BHNO", "ICODE"}, {}, {}, {}, {}};
    for (const char* s : {"FMT(1,284d,120d,0,0,1)", "DMD(1)", "DPD(1)", "ACL()", "Col(0)", "FAG(2)",
                          "CFL(1,278d,86d,1,1,1)", "BDN(3,6)", "BFL(2,270d,40d,0,28,32d)", "CFL(3,277d,109d,1,1,1)",
                          "CFL(4,213d,85d,1,1,1)", "CFL(5,277d,61d,1,1,1)", "CFL(6,229d,61d,1,1,1)", "DAT(1,MRP:)"})
        l.lines.push_back(L(QString::fromLatin1(s)));
    l.lines.push_back(F("DAT(2,/5", {B("LOTNO", Fmt::Trim)}, Quote::None, ")"));
    l.lines.push_back(F("DAT(3,", {B("INAME", Fmt::Trim)}, Quote::None, ")"));
    // An MRP of 120 goes out as DAT(4,120.00///-): the value in two decimals, then the suffix.
    l.lines.push_back(F("DAT(4,", {B("MRP", Fmt::Fixed2)}, Quote::None, "///-)"));
    l.lines.push_back(L("DAT(5,SP:)"));
    l.lines.push_back(F("DAT(6,", {B("SRATE", Fmt::Fixed2)}, Quote::None, "///-)"));
    l.lines.push_back(F("PRT(", {N()}, Quote::None, ",0,1)"));
    // An empty line and a form feed, written without a batch too, when they are the whole job.
    l.after = {L({}), L(QString(QChar(12)))};
    return l;
}

// The empty line stands in the part written before the batch is tested, so a job without a batch
// is just CR LF.
Layout tamsel() {
    Layout l{LabelLanguage::Epl2, {"BHNO", "ICODE"}, {}, {L({})}, {}, {}};
    for (const char* s : {"ON,D", "q303", "S3", "D10", "ZT", "JF", "oR", "", "N", "I8,A,001"})
        l.lines.push_back(L(QString::fromLatin1(s)));
    // A heading of 30 characters is cut to its first 23; a shorter one is not filled up.
    l.lines.push_back(F("A83,0,0,4,1,1,N,", {Hd(Fmt::Stored, 23)}, Quote::First));
    l.lines.push_back(F("A104,104,0,1,1,1,N,", {B("LOTNO", Fmt::Trim)}, Quote::First));
    l.lines.push_back(F("A149,146,0,2,1,1,N,", {C("MRP:")}, Quote::First));
    l.lines.push_back(F("A198,144,0,3,1,1,N,", {B("MRP", Fmt::Fixed2)}, Quote::First));
    l.lines.push_back(F("A142,171,0,1,1,1,N,", {C("(Incl all taxes)")}, Quote::First));
    l.lines.push_back(F("B63,27,0,1C,2,0,72,N,", {B("LOTNO", Fmt::Trim)}, Quote::First));
    // The one field with the padding outside its quotes: a name of 10 characters is followed by
    // the closing quote and 15 blanks, which makes 26 places, the cut width and one for the quote.
    l.lines.push_back(F("A21,125,0,2,1,1,N,", {B("INAME", Fmt::Stored, 25)}, Quote::FirstPadded));
    l.lines.push_back(F("P", {N()}, Quote::None));
    return l;
}

// Mixes fixed texts, batch columns and the manufacturer's settings. As above, the empty first line
// is all that remains when there is no batch.
Layout tamsel2() {
    Layout l{LabelLanguage::Epl2, {"BHNO", "ICODE"}, {}, {L({})}, {}, {}};
    for (const char* s : {"ON", "Q439,16", "q359", "S2", "D14", "ZT", "JF", "oR", "", "N", "I8,A,001"})
        l.lines.push_back(L(QString::fromLatin1(s)));
    l.lines.push_back(F("A64,4,0,2,2,2,N,", {Hd(Fmt::Stored, 23)}, Quote::First));
    l.lines.push_back(F("A51,44,0,2,1,1,N,", {C("SIZE:           "), B("SSIZE", Fmt::Trim)}, Quote::First));
    l.lines.push_back(L("X38,38,2,297,66"));
    l.lines.push_back(L({}));
    l.lines.push_back(F("B61,89,0,1C,3,0,80,N,", {B("LOTNO", Fmt::Trim)}, Quote::First));
    l.lines.push_back(F("A118,175,0,3,1,1,N,", {B("LOTNO", Fmt::Trim)}, Quote::First));
    l.lines.push_back(F("A89,224,0,1,1,1,N,", {C("(Incl all taxes)")}, Quote::First));
    l.lines.push_back(F("A36,235,0,1,1,2,N,", {C("Mfd By:")}, Quote::First));
    // Two pieces, one value: an MRP of 120 is sent as "MRP: 120.00" in one pair of quotes.
    l.lines.push_back(F("A45,197,0,1,2,2,N,", {C("MRP: "), B("MRP", Fmt::Fixed2)}, Quote::First));
    l.lines.push_back(F("A49,71,0,2,1,1,N,", {C("NET QTY : 1")}, Quote::First));
    l.lines.push_back(F("A33,283,0,1,1,1,N,", {C("ADD: ")}, Quote::First));
    // A setting that is empty or has no parameter row still gives its line, with nothing between
    // the quotes.
    l.lines.push_back(F("A33,297,0,1,1,1,N,", {S("MFGADD1")}, Quote::First));
    l.lines.push_back(F("A33,312,0,1,1,1,N,", {S("MFGADD2")}, Quote::First));
    l.lines.push_back(F("A34,331,0,1,1,1,N,", {C("Call : "), S("MFGPHONE")}, Quote::First));
    l.lines.push_back(F("A34,345,0,1,1,1,N,", {C("Email Us At")}, Quote::First));
    l.lines.push_back(F("A34,359,0,1,1,1,N,", {S("MFGEMAIL")}, Quote::First));
    l.lines.push_back(F("A33,257,0,1,1,2,N,", {C("Tamsel Enterprises Pvt. Ltd.")}, Quote::First));
    l.lines.push_back(F("P", {N()}, Quote::None));
    return l;
}

// Finds the batch by its lot number alone, so the entry point for this layout takes no item code.
// The fields are written twice with the same values, at an upper and a lower position.
Layout zebra1() {
    Layout l{LabelLanguage::Epl2, {"LOTNO"}, {}, {}, {}, {}};
    for (const char* s : {"ON,D", "Q304,1", "q405", "S2", "D7", "ZT", "JF", "N"}) l.lines.push_back(L(QString::fromLatin1(s)));
    // The two arrays run in parallel, and each position belongs to the field of the same index in
    // the loop below; a field added or moved there must be added or moved in both.
    const char* upper[] = {"A12,4,0,1,2,2,N,", "B11,37,0,1,2,0,36,B,", "A12,104,0,1,1,1,N,", "A306,40,0,1,2,2,N,",
                           "A258,76,0,1,2,2,N,", "A191,24,0,1,1,1,N,", "A189,1,0,1,2,2,N,"};
    const char* lower[] = {"A13,138,0,1,2,2,N,", "B12,179,0,1,2,0,36,B,", "A14,245,0,1,1,1,N,", "A308,182,0,1,2,2,N,",
                           "A260,220,0,1,2,2,N,", "A189,163,0,1,1,1,N,", "A190,139,0,1,2,2,N,"};
    for (const auto* heads : {upper, lower}) {
        l.lines.push_back(F(heads[0], {Hd(Fmt::Trim)}, Quote::First));
        l.lines.push_back(F(heads[1], {B("LOTNO", Fmt::Stored, 50)}, Quote::First));
        // Cut one short of the fill, so at least one blank ends the field: a name of 25 characters
        // gives 18 and a blank, a name of 10 gives 10 and nine blanks.
        l.lines.push_back(F(heads[2], {B("INAME", Fmt::Stored, 18, 19)}, Quote::First));
        l.lines.push_back(F(heads[3], {B("SSIZE", Fmt::Stored, 2, 3)}, Quote::First));
        l.lines.push_back(F(heads[4], {B("BHNO", Fmt::Stored, 5, 6)}, Quote::First));
        l.lines.push_back(F(heads[5], {B("COLOUR", Fmt::Stored, 5, 6)}, Quote::First));
        l.lines.push_back(F(heads[6], {C("MRP "), B("MRP", Fmt::Rupees, 9, 10)}, Quote::First));
    }
    l.lines.push_back(F("P", {N()}, Quote::None));
    return l;
}

// The one layout that also matches party code and MRP, which tells apart batches of one item that
// share a batch number. Its entry point therefore fills two more arguments than the others.
Layout argox5() {
    Layout l{LabelLanguage::Epl2, {"BHNO", "ICODE", "PCODE", "MRP"}, {}, {}, {}, {}};
    for (const char* s : {"I8,1,001", "q280", "S3", "ON", "JF", "WN", "D12", "ZA", "Q080,020", "N"})
        l.lines.push_back(L(QString::fromLatin1(s)));
    l.lines.push_back(F("A237,18,2,2,1,1,N,", {C("VORELL CENTRE")}, Quote::Whole));
    l.lines.push_back(F("A262,94,2,1,1,1,N,", {B("INAME", Fmt::Trim)}, Quote::Whole));
    l.lines.push_back(F("A23,96,3,2,1,1,N,", {C("Rs")}, Quote::Whole));
    l.lines.push_back(F("A23,64,3,2,1,1,N,", {B("SRATE")}, Quote::Whole));
    l.lines.push_back(F("A262,12,1,1,1,1,N,", {B("PCODE")}, Quote::Whole));
    l.lines.push_back(F("B237,72,2,1C,2,4,35,N,", {B("LOTNO", Fmt::Trim)}, Quote::Whole));
    l.lines.push_back(F("A237,34,2,1,1,1,N,", {B("LOTNO", Fmt::Trim)}, Quote::Whole));
    // The zero belongs to the prefix, so a count of 5 gives P05 and a count of 12 gives P012.
    l.lines.push_back(F("P0", {N()}, Quote::None));
    return l;
}

// Writes one set of fields twice across the stock, from the same batch row; only the horizontal
// positions change between the two passes.
Layout tsc1() {
    Layout l{LabelLanguage::Tspl, {"BHNO", "ICODE"}, {}, {}, {}, {}};
    for (const char* s : {"SIZE 99.1 mm, 25.4 mm", "DIRECTION 0,0", "REFERENCE 0,0", "OFFSET 0 mm", "SET PEEL OFF",
                          "SET CUTTER OFF", "SET TEAR ON", "CLS", "CODEPAGE 1252"})
        l.lines.push_back(L(QString::fromLatin1(s)));
    // The horizontal position of each field. The vertical ones are the same in both passes and
    // stand in the calls below.
    struct Pos { int shopX, nameX, mrpX, priceX, discX, barX, lotX; };
    // Neither pass fills one side by itself: the first puts name and prices at the low positions
    // and discount, barcode and lot number at the high ones, and the second does the reverse. Both
    // are needed for either side to be complete.
    for (const Pos& p : {Pos{352, 318, 352, 208, 767, 775, 659}, Pos{767, 738, 767, 623, 352, 352, 236}}) {
        l.lines.push_back(F(text(p.shopX, 191, "ROMAN.TTF", "180,1,12"), {C("Halvern Oil Depot")}, Quote::Whole));
        l.lines.push_back(F(text(p.nameX, 152, "0", "180,13,8"), {B("INAME")}, Quote::Whole));
        l.lines.push_back(F(text(p.mrpX, 128, "ROMAN.TTF", "180,1,8"), {C("MRP:"), B("MRP", Fmt::Rupees)}, Quote::Whole));
        l.lines.push_back(F(text(p.priceX, 119, "ROMAN.TTF", "180,1,10"), {C("HVN-PRICE:"), B("SRATE", Fmt::Rupees)},
                            Quote::Whole));
        // The discount is worked out and not a stored column: MRP 120 and SRATE 100 print as
        // DISC:20/-. If either is Null, only DISC: is left.
        l.lines.push_back(F(text(p.discX, 104, "ROMAN.TTF", "180,1,8"),
                            {C("DISC:"), Piece{Src::Disc, {}, Fmt::Rupees, -1, -1, false}}, Quote::Whole));
        l.lines.push_back(F(barcode(p.barX, 74, "39", "48,0,180,2,5"), {B("LOTNO", Fmt::Trim)}, Quote::Whole));
        l.lines.push_back(F(text(p.lotX, 21, "ROMAN.TTF", "180,1,5"), {B("LOTNO", Fmt::Trim)}, Quote::Whole));
    }
    l.lines.push_back(F("PRINT 1,", {N()}, Quote::None));
    return l;
}

// Matches lot number and item code, and reads the product's company in the same statement as the
// batch. The product value can be there when the batch is not, but its line is among those written
// for a found batch.
Layout tsc2() {
    Layout l{LabelLanguage::Tspl, {"LOTNO", "ICODE"}, QStringLiteral("COMPANY"), {}, {}, {}};
    // These opening lines hold single quotes, which stay as they are whatever quote argument is
    // given; lineText replaces the double quote character only.
    for (const char* s : {"<xpml><page quantity='0' pitch='50.0 mm'></xpml>SIZE 40.5 mm, 50 mm", "GAP 3 mm, 0 mm",
                          "SPEED 3", "DENSITY 10", "DIRECTION 0,0", "REFERENCE 0,0", "OFFSET 0 mm", "SET PEEL OFF",
                          "SET CUTTER OFF",
                          "<xpml></page></xpml><xpml><page quantity='1' pitch='50.0 mm'></xpml>SET TEAR ON", "CLS",
                          "CODEPAGE 1252"})
        l.lines.push_back(L(QString::fromLatin1(s)));
    const char* n = "180,8,10";
    l.lines.push_back(F(text(297, 372, "0", n), {C("Model : ")}, Quote::Whole));
    l.lines.push_back(F(text(297, 340, "0", n), {C("Style : ")}, Quote::Whole));
    l.lines.push_back(F(text(209, 372, "0", n), {C("T-SHIRTS")}, Quote::Whole));
    l.lines.push_back(F(text(209, 340, "0", n), {B("INAME", Fmt::Trim)}, Quote::Whole));
    l.lines.push_back(F(text(297, 300, "0", n), {C("Colour : ")}, Quote::Whole));
    l.lines.push_back(F(text(209, 300, "0", n), {B("COLOUR")}, Quote::Whole));
    l.lines.push_back(F(text(297, 236, "0", n), {C("M.R.P. : ")}, Quote::Whole));
    // The price as stored, in plain number text, unlike the layouts that ask for two decimals or
    // the rupee ending.
    l.lines.push_back(F(text(209, 236, "0", n), {B("MRP")}, Quote::Whole));
    l.lines.push_back(F(text(177, 213, "0", "180,7,7"), {C("(Incl of All Taxes)")}, Quote::Whole));
    l.lines.push_back(F(text(297, 196, "0", n), {C("Qty.    ")}, Quote::Whole));
    l.lines.push_back(F(text(209, 196, "0", n), {C("1 PCS")}, Quote::Whole));
    l.lines.push_back(F(text(297, 165, "0", "180,6,8"), {C("Mfg & Pkg Date :")}, Quote::Whole));
    l.lines.push_back(F(text(297, 132, "0", "180,7,10"), {C("Customer Care "), S("CARETEL")}, Quote::Whole));
    // The fixed head and the lot number form one barcode value: lot 5001 is sent as !1045001
    // between the quotes.
    l.lines.push_back(F(barcode(297, 103, "128M", "40,0,180,2,4"), {C("!104"), B("LOTNO", Fmt::Trim)}, Quote::Whole));
    l.lines.push_back(F(text(137, 158, "0", "180,8,5"), {B("MFG", Fmt::Trim)}, Quote::Whole));
    l.lines.push_back(F(text(297, 61, "0", "180,8,9"),
                        {C("Mfg By :"), Piece{Src::Product, QStringLiteral("COMPANY"), Fmt::Stored, -1, -1, false}},
                        Quote::Whole));
    l.lines.push_back(F(text(297, 268, "0", n), {C("Size : ")}, Quote::Whole));
    l.lines.push_back(F(text(209, 268, "0", n), {B("SSIZE")}, Quote::Whole));
    l.lines.push_back(F("PRINT 1,", {N()}, Quote::None));
    l.lines.push_back(L("<xpml></page></xpml><xpml><end/></xpml>"));
    return l;
}

// The DPL family: opening lines, the member's records, closing lines, and the form feed.
Layout dpl(const std::vector<int>& records, bool argox6) {
    // The flag chooses the second set of records, and the list of numbers is then not used.
    // Without the flag the numbers pick from the first set, and the product's packing is read
    // along with the batch.
    Layout l{LabelLanguage::Plain, {"BHNO", "ICODE"}, argox6 ? QString() : QStringLiteral("PACKING"), {}, {}, {}};
    for (const char* s : {"c0000", "KI503", "O0220", "f330", "KW0150"}) l.lines.push_back(L(STX + QString::fromLatin1(s)));
    l.lines.push_back(L(STX + QStringLiteral("KI7") + QChar(1)));
    l.lines.push_back(L(STX + QStringLiteral("V0")));
    l.lines.push_back(L(STX + QStringLiteral("L")));
    for (const char* s : {"H10", "PC", "A2", "D11"}) l.lines.push_back(L(QString::fromLatin1(s)));
    // Shared by several records. The fill is one more than the cut, so the lot number takes 14
    // characters, the last of them a blank.
    const Piece lot = B("LOTNO", Fmt::Stored, 13, 14);
    // An MRP of 120 is written as 120/- and five blanks, ten characters in all.
    const Piece mrp = B("MRP", Fmt::Rupees, 9, 10);
    if (!argox6) {
        // The records are known by their place in this list, counted from 1. Inserting one in the
        // middle would shift the numbers given in layouts().
        const std::vector<Line> argox4 = {
            F("1e1102000220031", {lot}, Quote::None),
            F("191100000120045", {lot}, Quote::None),
            F("191100000440039", {Hd(Fmt::Stored, 23), Piece{Src::QuoteFirst, {}, Fmt::Stored, -1, -1, false}}, Quote::None),
            F("491100000080016", {C("MRP", 4), mrp}, Quote::None),
            F("191100000020025", {B("INAME", Fmt::Stored, 25, 26)}, Quote::None),
            F("491100000060024", {C("I.OF.A. Taxes", 15)}, Quote::None),
            F("291100000510130", {Piece{Src::Product, QStringLiteral("PACKING"), Fmt::Stored, -1, 7, false}}, Quote::None),
        };
        // The numbers must lie between 1 and the length of the list, since the index is not
        // checked. The order of the numbers is the order of the lines.
        for (int r : records) l.lines.push_back(argox4[size_t(r - 1)]);
    } else {
        l.lines.push_back(F("191200000520048", {C("MRP", 4), mrp}, Quote::None));
        l.lines.push_back(F("1e1102000250031", {lot}, Quote::None));
        // The purchase rate in code letters, filled on the left to five characters, so a code of
        // two letters gets three blanks before it and the lot number starts in the same column.
        // The Code format here is what makes readData fetch the letters.
        l.lines.push_back(F("191200000080035", {B("PRATE", Fmt::Code, -1, 5, true), lot}, Quote::None));
        // The company's name comes from the global value and not from the database; it is cut to
        // 23 characters and not filled.
        l.lines.push_back(F("191100000460039", {Piece{Src::Company, {}, Fmt::Stored, 23, -1, false}}, Quote::None));
        l.lines.push_back(F("191100000020025", {B("INAME", Fmt::Stored, 25, 26)}, Quote::None));
        l.lines.push_back(F("291100000510130", {B("SSIZE", Fmt::Stored, -1, 7)}, Quote::None));
    }
    l.lines.push_back(L("^01"));
    l.lines.push_back(F("Q", {N()}, Quote::None));
    l.lines.push_back(L("E"));
    // The form feed goes out without a batch too, and is then the whole job.
    l.after = {L(QString(QChar(12)))};
    return l;
}

// Built at the first call and not changed afterwards, so references into the table stay valid. The
// keys are those the entry points pass and layoutKeys lists.
const QHash<QString, Layout>& layouts() {
    static const QHash<QString, Layout> all = {
        {QStringLiteral("Intermac"), intermac()},
        {QStringLiteral("Intermac_Tamsel"), tamsel()},
        {QStringLiteral("Intermac_Tamsel2"), tamsel2()},
        {QStringLiteral("Zebra1"), zebra1()},
        {QStringLiteral("Argox5"), argox5()},
        {QStringLiteral("TSC1"), tsc1()},
        {QStringLiteral("TSC2"), tsc2()},
        {QStringLiteral("Argox2"), dpl({1, 2, 3, 5, 7}, false)},
        {QStringLiteral("Argox3"), dpl({1, 2, 3, 5, 7}, false)},
        {QStringLiteral("Argox4"), dpl({1, 2, 3, 4, 5, 6, 7}, false)},
        {QStringLiteral("Argox6"), dpl({}, true)},
    };
    return all;
}

// What a writer reads: the batch row (the columns its layout prints), the product column read
// first, the settings, the shop's code letters.
struct Data {
    // Stays false when no batch matches; layoutBytes then leaves out the field lines and reports
    // NoBatch.
    bool found = false;
    QSqlRecord batch;
    // Set before the batch is tested, so it may hold a value although found is false.
    QVariant product;
    QHash<QString, QString> settings;
    AccLib::PriceCodes codes;
};

// What a layout reads, worked out once from its lines: the BATCH columns its pieces print, and
// whether it prints settings or amounts in code letters.
struct Reads {
    // Each column once, however many pieces print it.
    QStringList batchColumns;
    QStringList settings;  // the PMETER columns it prints
    bool codes = false;
    QString productSql, batchSql, settingsSql;  // the statements, built once
};

// Works through the lines in all three parts, so that a new piece in a table is enough to have its
// column read.
Reads readsOf(const Layout& lay) {
    Reads r;
    auto want = [&r](const QString& column) {
        if (!r.batchColumns.contains(column)) r.batchColumns << column;
    };
    for (const auto* lines : {&lay.before, &lay.lines, &lay.after})
        for (const Line& l : *lines)
            for (const Piece& p : l.pieces) {
                if (p.src == Src::Batch) want(p.text);
                // A discount piece names no column, so the two prices it is worked out from are
                // asked for here; without them it would print empty.
                if (p.src == Src::Disc) {
                    want(QStringLiteral("MRP"));
                    want(QStringLiteral("SRATE"));
                }
                if (p.src == Src::Setting && !r.settings.contains(p.text)) r.settings << p.text;
                r.codes |= p.fmt == Fmt::Code;
            }
    // A select list cannot be empty. A layout that prints no batch column still has to learn
    // whether the batch exists.
    if (r.batchColumns.isEmpty()) r.batchColumns << QStringLiteral("ID");
    // Both engines write the row limit alike.
    if (!r.settings.isEmpty())
        r.settingsSql = QStringLiteral("SELECT ") + r.settings.join(QStringLiteral(", ")) + QStringLiteral(" FROM PMETER LIMIT 1");
    // One question mark for each match column, in the layout's order; readData puts the values in
    // the same order.
    QStringList where;
    for (const QString& column : lay.match) where << column + QStringLiteral(" = ?");
    // When several batches match, the one with the lowest ID is taken, so repeated runs print the
    // same one as long as the rows stay.
    r.batchSql = QStringLiteral("SELECT ") + r.batchColumns.join(QStringLiteral(", ")) + QStringLiteral(" FROM BATCH WHERE ") +
                 where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ID LIMIT 1");
    // A layout that reads a product column before the batch reads both in one statement that
    // always gives one row: the product's value, then the batch's columns (Null when no batch
    // matches, which its ID tells).
    if (!lay.productColumn.isEmpty())
        r.productSql = QStringLiteral("SELECT (SELECT %1 FROM PRODUCT WHERE ICODE = ? LIMIT 1) AS PRODUCTVALUE, "
                                      "b.* FROM (SELECT 1 AS ONE) o LEFT JOIN (SELECT ID AS BATCHID, %2 FROM BATCH WHERE %3 "
                                      "ORDER BY ID LIMIT 1) b ON 1 = 1")
                           .arg(lay.productColumn, r.batchColumns.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    return r;
}

QString formatted(const QVariant& v, Fmt f, const AccLib::PriceCodes* codes = nullptr) {
    // Null becomes empty text before any number format is tried, so a missing price prints as
    // nothing and not as 0.00.
    if (printing::isNull(v)) return {};
    switch (f) {
    case Fmt::Stored: return printing::PlainText(v);
    case Fmt::Trim: return printing::PlainText(v).trimmed();
    case Fmt::Fixed2: return AccLib::FormatNumber(printing::NumberOf(v), QStringLiteral("#0.00"));
    case Fmt::Rupees: return AccLib::FormatNumber(printing::NumberOf(v), QStringLiteral("#0/-"));
    case Fmt::Code: return codes ? AccLib::PriceCode(printing::NumberOf(v), *codes) : AccLib::PriceCode(printing::NumberOf(v));
    }
    return {};
}

// Brings a value to its width: first the cut, then the blanks. With the default of -1 neither step
// does anything.
QString cutFill(QString s, const Piece& p) {
    if (p.cut >= 0 && s.size() > p.cut) s.truncate(p.cut);
    if (p.fill > s.size()) {
        const QString blanks(p.fill - s.size(), QLatin1Char(' '));
        s = p.right ? blanks + s : s + blanks;
    }
    return s;
}

// Makes one piece ready for the line. Values are cut before they are escaped, so the width counts
// the characters of the value and an escape pair is not split: AB"CD cut to 3 is AB", and then
// AB\" for an EPL2 field.
QString pieceText(const Piece& p, const LabelArgs& a, const Data& d, LabelLanguage lang) {
    QString v;
    switch (p.src) {
    // The table's own text, the quote character and the count return at once without labelText. A
    // quote or backslash in a fixed text of the tables must therefore already be written as the
    // printer expects it.
    case Src::Const: return cutFill(p.text, p);
    case Src::QuoteFirst: return a.quote.left(1);
    case Src::Count: return AccLib::PlainNumber(a.count);
    case Src::Heading: v = p.fmt == Fmt::Trim ? a.heading.trimmed() : a.heading; break;
    // The code letters go along for every batch column, but formatted() uses them for Fmt::Code
    // alone.
    case Src::Batch: v = formatted(d.batch.value(p.text), p.fmt, &d.codes); break;
    case Src::Product: v = formatted(d.product, p.fmt); break;
    case Src::Setting: v = d.settings.value(p.text); break;
    case Src::Company: v = AccLib::gCompanyName; break;
    case Src::Disc: {
        // Both prices must be there: with a Null on either side the value stays empty, where
        // counting it as 0 would print a false discount.
        const QVariant m = d.batch.value(QStringLiteral("MRP")), s = d.batch.value(QStringLiteral("SRATE"));
        if (!printing::isNull(m) && !printing::isNull(s))
            v = formatted(printing::NumberOf(m) - printing::NumberOf(s), p.fmt);
        break;
    }
    }
    return printing::labelText(cutFill(v, p), lang);
}

// Puts one line together without its line end, which put() adds.
QString lineText(const Line& l, const Layout& lay, const LabelArgs& a, const Data& d) {
    QString prefix = l.prefix;
    // The TSPL heads are written with double quotes in the tables, and here each becomes the whole
    // quote argument, so that the font name and the value are quoted alike. With the usual double
    // quote there is nothing to replace.
    if (lay.language == LabelLanguage::Tspl && a.quote != QLatin1String("\"")) prefix.replace(QLatin1Char('"'), a.quote);
    if (l.pieces.empty()) return prefix;
    // The escapes belong inside quotes. In an unquoted field the extra backslash would be sent as
    // part of the value, so there only the control characters are replaced.
    const LabelLanguage lang = l.quote == Quote::None ? LabelLanguage::Plain : lay.language;
    QString value;
    int width = 0;  // the characters of the value before escaping (the padded name's blanks)
    for (const Piece& p : l.pieces) {
        const QString t = pieceText(p, a, d, lang);
        value += t;
        // Measured again without escapes, because the padding follows the value's own length: a
        // name of 7 characters with one quote in it is sent as 8, yet gets 25 - 7 = 18 blanks.
        if (l.quote == Quote::FirstPadded && p.src == Src::Batch)
            width += int(cutFill(formatted(d.batch.value(p.text), p.fmt, &d.codes), p).size());
    }
    switch (l.quote) {
    case Quote::None: return prefix + value + l.suffix;
    // Differs from the next case only when the quote argument is longer than one character.
    case Quote::Whole: return prefix + a.quote + value + a.quote + l.suffix;
    case Quote::First: return prefix + a.quote.left(1) + value + a.quote.left(1) + l.suffix;
    case Quote::FirstPadded: {
        // The width comes from the first piece, so a field of this kind needs its cut column in
        // front. A name at or over the cut gets no blanks.
        const int cut = l.pieces.front().cut;
        return prefix + a.quote.left(1) + value + a.quote.left(1) + QString(std::max(0, cut - width), QLatin1Char(' ')) +
               l.suffix;
    }
    }
    return {};
}

// Picks the argument for a match column by the column's name. The MRP goes as a number, the others
// as text.
QVariant matchValue(const QString& column, int i, const LabelArgs& a) {
    if (column == QLatin1String("MRP")) return a.mrp;
    if (column == QLatin1String("PCODE")) return a.partyCode;
    if (column == QLatin1String("ICODE")) return a.icode;
    (void)i;
    // The lot number travels in the batch argument for the layouts that match LOTNO, so one field
    // serves both columns.
    return a.batch;  // BHNO or LOTNO
}

// Reads what the layout prints in at most three steps: the batch with any product value, the
// settings, the code letters. Each of the last two runs only for a layout that needs it, and only
// after the batch is found.
Data readData(const Layout& lay, const Reads& reads, const LabelArgs& a) {
    Data d;
    auto& c = AccLib::gConn;
    platform::Params params;
    // The product's question mark is the first in the combined statement, so the item code goes in
    // front of the match values. A layout matching LOTNO and ICODE sends item, lot, item.
    if (!lay.productColumn.isEmpty()) params.push_back(a.icode);
    for (int i = 0; i < lay.match.size(); ++i) params.push_back(matchValue(lay.match[i], i, a));
    // The columns the layout prints, not the whole row: a label run reads one row per label.
    if (!lay.productColumn.isEmpty()) {
        // This statement gives a row even without a batch, so a row alone does not mean the batch
        // was found; the Null test on BATCHID decides that.
        const auto rows = platform::select(c, reads.productSql, params);
        if (rows.empty()) return d;
        d.product = rows.front().value(QStringLiteral("PRODUCTVALUE"));
        if (printing::isNull(rows.front().value(QStringLiteral("BATCHID")))) return d;
        d.found = true;
        d.batch = rows.front();
    } else {
        const auto rows = platform::select(c, reads.batchSql, params);
        // Leaving here skips the settings and code letters. The lines written without a batch are
        // fixed text and need neither; a piece added to them that prints a setting would come out
        // empty.
        if (rows.empty()) return d;
        d.found = true;
        d.batch = rows.front();
    }
    // The settings a layout prints (the manufacturer block, the customer-care line).
    // Only the columns the layout names (TSC2 prints one of the five).
    if (!reads.settings.isEmpty()) {
        // The parameter table is on the master connection, not on the one that holds the batches.
        // Without a row the settings stay unset and their pieces are empty.
        const auto pm = platform::select(AccLib::gMasterConn, reads.settingsSql);
        if (!pm.empty())
            for (const QString& setting : reads.settings)
                d.settings.insert(setting, AccLib::NullToStr(pm.front().value(setting)).trimmed());
    }
    if (reads.codes) {
        const auto codes = platform::select(
            AccLib::gMasterConn,
            QStringLiteral("SELECT A0, A1, A2, A3, A4, A5, A6, A7, A8, A9 FROM PMETER") + AccLib::gMasterConn.dialect().limit(1));
        if (!codes.empty()) d.codes = AccLib::PriceCodesOf(codes.front());
    }
    return d;
}

// Every line ends with CR LF, the last one included, and is converted to Windows-1252 as a whole.
void put(QByteArray& out, const QString& line) {
    out += platform::toWindows1252(line);
    out += "\r\n";
}

}  // namespace

// The keys in a fixed order, which the hash behind layouts() does not give. The list is kept by
// hand: a layout added there must be added here too.
QStringList layoutKeys() {
    return {QStringLiteral("Intermac"), QStringLiteral("Intermac_Tamsel"), QStringLiteral("Intermac_Tamsel2"),
            QStringLiteral("Zebra1"),   QStringLiteral("Argox5"),          QStringLiteral("TSC1"),
            QStringLiteral("TSC2"),     QStringLiteral("Argox2"),          QStringLiteral("Argox3"),
            QStringLiteral("Argox4"),   QStringLiteral("Argox6")};
}

// Makes the bytes of a job without touching the file. An unknown key throws, and so does a failed
// read; a missing batch is reported through `found`, which may be null.
QByteArray layoutBytes(const QString& key, const LabelArgs& args, LabelWrite* found) {
    const auto it = layouts().constFind(key);
    if (it == layouts().cend()) throw std::invalid_argument("No label layout " + key.toStdString());
    const Layout& lay = *it;
    // The statements of all layouts are made together at the first call; later calls look theirs
    // up by the same key.
    static const QHash<QString, Reads> reads = [] {
        QHash<QString, Reads> r;
        for (auto l = layouts().cbegin(); l != layouts().cend(); ++l) r.insert(l.key(), readsOf(l.value()));
        return r;
    }();
    const Data d = readData(lay, reads.value(key), args);
    QByteArray out;
    for (const Line& l : lay.before) put(out, lineText(l, lay, args, d));
    if (d.found)
        for (const Line& l : lay.lines) put(out, lineText(l, lay, args, d));
    // Outside the test for the batch, so that the closing lines come in both cases.
    for (const Line& l : lay.after) put(out, lineText(l, lay, args, d));
    if (found) *found = d.found ? LabelWrite::Written : LabelWrite::NoBatch;
    return out;
}

void replaceDevFile(const QByteArray& bytes) {
    const QString path = AccLib::programFile(QStringLiteral("DEV.txt"));
    // Written over the old content and then cut to the new length, not emptied first: a file
    // emptied and written again is flushed to the disk when it is closed (the file system takes
    // it for a replaced document), which made every label job wait for the disk. The content is
    // the same either way.
    QFile f(path);
    // The flush comes before the size is looked at, since buffered bytes would not be counted yet.
    // A job of 600 bytes over an old one of 900 leaves 900 and is cut to 600; a longer job needs
    // no cut. Any step that fails throws with the path.
    if (!f.open(QIODevice::ReadWrite) || f.write(bytes) != bytes.size() || !f.flush() ||
        (f.size() != bytes.size() && !f.resize(bytes.size())))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()).toStdString());
}

// The bytes are complete before the file is opened, so an unknown key or a failed read leaves the
// previous job in place.
LabelWrite writeLayout(const QString& key, const LabelArgs& args) {
    LabelWrite found = LabelWrite::NoBatch;
    const QByteArray bytes = layoutBytes(key, args, &found);
    replaceDevFile(bytes);
    return found;
}

}  // namespace printing::labels

using printing::labels::LabelArgs;
using printing::labels::LabelWrite;
using printing::labels::writeLayout;

namespace {
// Shared by the entry points that take no party code or MRP. Those two fields keep their defaults,
// which does no harm because none of the layouts reached from here matches on them.
LabelWrite five(const char* key, const QString& icode, const QString& batch, double count, const QString& heading,
                const QString& quote) {
    LabelArgs a;
    a.icode = icode;
    a.batch = batch;
    a.count = count;
    a.heading = heading;
    a.quote = quote;
    return writeLayout(QString::fromLatin1(key), a);
}
}  // namespace

namespace AccLib {
// The key must be spelled as in layouts(): the compiler cannot check it, and a wrong one shows up
// as an exception at the call.
LabelWrite PrintLabelIntermac(const QString& i, const QString& b, double n, const QString& h, const QString& q) {
    return five("Intermac", i, b, n, h, q);
}
LabelWrite PrintLabelIntermacTamsel(const QString& i, const QString& b, double n, const QString& h, const QString& q) {
    return five("Intermac_Tamsel", i, b, n, h, q);
}
LabelWrite PrintLabelIntermacTamsel2(const QString& i, const QString& b, double n, const QString& h, const QString& q) {
    return five("Intermac_Tamsel2", i, b, n, h, q);
}
}  // namespace AccLib

namespace modTime {
// The empty item code does not enter the statement, because this layout matches the lot number
// alone and reads no product column.
LabelWrite PrintLabelZebra1(const QString& lot, double n, const QString& h, const QString& q) {
    return five("Zebra1", QString(), lot, n, h, q);
}
// Fills the arguments itself, since its layout matches party code and MRP as well; a batch that
// differs in either one counts as not found.
LabelWrite PrintLabelArgox5(const QString& i, const QString& b, double n, const QString& h, const QString& q,
                            const QString& party, double mrp) {
    LabelArgs a;
    a.icode = i;
    a.batch = b;
    a.count = n;
    a.heading = h;
    a.quote = q;
    a.partyCode = party;
    a.mrp = mrp;
    return writeLayout(QStringLiteral("Argox5"), a);
}
LabelWrite PrintLabelTSC1(const QString& i, const QString& b, double n, const QString& h, const QString& q) {
    return five("TSC1", i, b, n, h, q);
}
// The second argument is a lot number and not a batch number; it is matched against LOTNO together
// with the item code.
LabelWrite PrintLabelTSC2(const QString& i, const QString& lot, double n, const QString& h, const QString& q) {
    return five("TSC2", i, lot, n, h, q);
}
// Picks the same records as the next entry point, so equal arguments and data give equal bytes;
// the two keys can still be given different layouts in the table.
LabelWrite PrintLabelArgox2(const QString& i, const QString& b, double n, const QString& h, const QString& q) {
    return five("Argox2", i, b, n, h, q);
}
LabelWrite PrintLabelArgox3(const QString& i, const QString& b, double n, const QString& h, const QString& q) {
    return five("Argox3", i, b, n, h, q);
}
// Prints all seven records, which adds the price and the tax line to those of the two before.
LabelWrite PrintLabelArgox4(const QString& i, const QString& b, double n, const QString& h, const QString& q) {
    return five("Argox4", i, b, n, h, q);
}
// Uses the second set of records, with the purchase rate in code letters, so it reads the
// parameter row in addition to the batch.
LabelWrite PrintLabelArgox6(const QString& i, const QString& b, double n, const QString& h, const QString& q) {
    return five("Argox6", i, b, n, h, q);
}
}  // namespace modTime

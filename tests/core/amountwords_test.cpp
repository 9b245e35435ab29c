/*
 * Checks the spelling of amounts in crore, lac, thousand and hundred, and the letter codes made
 * from prices. AmountInWords changes the variable it is given, so its cases compare both the text
 * and the value left behind. PriceCode takes its codes from the PMeter table, so those tests store
 * a row there before they ask for a price.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/amountwords.h"
#include "core/globals.h"
#include "support/fixture.h"

using namespace AccLib;

namespace {

// Worked out by hand: the pieces in the order they are joined, and what the caller's variable
// holds afterwards.
TEST(AmountInWords, SpellsIndianGrouping) {
    // Blanks belong to the pieces: " Hundred " brings its own leading one, so the text for 115 has
    // two in a row. What is left is the last number below twenty that was spelled, or 0: 21 leaves
    // 1, 19 leaves 19, 20 leaves 0. Zero and negative amounts give no text and stay unchanged.
    const struct { int amount; QStringList pieces; int left; } cases[] = {
        {0, {}, 0},
        {-5, {}, -5},
        {5, {"Five "}, 5},
        {7, {"Seven "}, 7},
        {19, {"Nineteen "}, 19},
        {20, {"Twenty "}, 0},
        {21, {"Twenty ", "One "}, 1},
        {45, {"Fourty ", "Five "}, 5},
        {90, {"Ninty "}, 0},
        {99, {"Ninty ", "Nine "}, 9},
        {100, {"One ", " Hundred "}, 0},
        {115, {"One ", " Hundred ", "Fifteen "}, 15},
        {1000, {"One ", " Thousand "}, 0},
        {12345, {"Twelve ", " Thousand ", "Three ", " Hundred ", "Fourty ", "Five "}, 5},
        {12315, {"Twelve ", " Thousand ", "Three ", " Hundred ", "Fifteen "}, 15},
        {30500, {"Thirty ", " Thousand ", "Five ", " Hundred "}, 0},
        {40000, {"Fourty ", " Thousand "}, 0},
        {21000, {"Twenty ", "One ", " Thousand "}, 0},
        {99999, {"Ninty ", "Nine ", " Thousand ", "Nine ", " Hundred ", "Ninty ", "Nine "}, 9},
        {500000, {"Five ", " Lac "}, 0},
        {2000000, {"Twenty ", " Lac "}, 0},
        {7012005, {"Seventy ", " Lac ", "Twelve ", " Thousand ", "Five "}, 5},
        {12345678, {"One ", "Crore ", "Twenty ", "Three ", " Lac ", "Fourty ", "Five ", " Thousand ", "Six ", " Hundred ",
                    "Seventy ", "Eight "}, 8},
        {100000000, {"Ten ", "Crore "}, 0},
        {999999999, {"Ninty ", "Nine ", "Crore ", "Ninty ", "Nine ", " Lac ", "Ninty ", "Nine ", " Thousand ", "Nine ",
                     " Hundred ", "Ninty ", "Nine "}, 9},
        // One hundred crore and more: the crore count is spelled with its hundreds.
        {2147483647, {"Two ", " Hundred ", "Fourteen ", "Crore ", "Seventy ", "Four ", " Lac ", "Eighty ", "Three ",
                      " Thousand ", "Six ", " Hundred ", "Fourty ", "Seven "}, 7},
    };
    for (const auto& c : cases) {
        // A copy, since the call writes to its argument and the table is const.
        int n = c.amount;
        EXPECT_EQ(AmountInWords(n), c.pieces.join(QString())) << c.amount;
        EXPECT_EQ(n, c.left) << c.amount;
    }
    EXPECT_EQ(AmountInWords(12345) + "Only", QStringLiteral("Twelve  Thousand Three  Hundred Fourty Five Only"));
}

class PriceCodes : public vt::CompanyTest {
protected:
    // Leaves PMeter with a single row in which the entry at position 3 is column A3, the code of
    // digit 3. The text <null> is stored as a database Null, which is distinct from an empty code.
    void codes(const QStringList& a0to9) {
        master(QStringLiteral("DELETE FROM PMeter"));
        QStringList cols, marks;
        platform::Params p;
        for (int d = 0; d < a0to9.size(); ++d) {
            cols << QStringLiteral("A%1").arg(d);
            marks << QStringLiteral("?");
            p.push_back(a0to9[d] == QLatin1String("<null>") ? QVariant(QMetaType::fromType<QString>()) : QVariant(a0to9[d]));
        }
        master(QStringLiteral("INSERT INTO PMeter (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')), p);
    }
};

// Halves round up before the digits are taken: 2.5 becomes 3 and gives C, 999.5 becomes 1000 and
// gives AZZZ. The ten-digit price is larger than a 32-bit integer holds.
TEST_P(PriceCodes, EachDigitOfTheRoundedPriceBecomesItsCode) {
    codes({"Z", "A", "B", "C", "D", "E", "F", "G", "H", "I"});
    const struct { double price; const char* want; } cases[] = {
        {1250, "ABEZ"}, {45.6, "DF"}, {45.3, "DE"}, {0, "Z"}, {0.4, "Z"}, {0.5, "A"}, {999.5, "AZZZ"}, {2.5, "C"},
        {9876543210.0, "IHGFEDCBAZ"},
    };
    for (const auto& c : cases) EXPECT_EQ(PriceCode(c.price), QString::fromLatin1(c.want)) << c.price;
    EXPECT_EQ(gSql, QStringLiteral("select * from pmeter"));
}

TEST_P(PriceCodes, EmptyAndNullCodes) {
    // A9 is one character at most, a blank when empty; other codes are taken whole; an empty
    // code makes its digit vanish, and so does a Null one.
    codes({"Z", "AA", "B", "", "D", "E", "F", "G", "<null>", "IJ"});
    EXPECT_EQ(PriceCode(1938), QStringLiteral("AAI"));
    codes({"Z", "A", "B", "C", "D", "E", "F", "G", "H", ""});
    EXPECT_EQ(PriceCode(929), QStringLiteral(" B "));
    // Without a row the result is empty text, not an error.
    master(QStringLiteral("DELETE FROM PMeter"));
    EXPECT_EQ(PriceCode(929), QString());
}

VT_BOTH_ENGINES(PriceCodes);

}  // namespace

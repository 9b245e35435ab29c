/*
 * Checks how a master's next code is made: up to three leading characters of the name, then a
 * number of at least three digits. The first tests pass the stored codes in as a plain list and
 * need no database. The last one stores rows and lets CODEGEN read them from the table of the
 * master it is given, then asks codeTaken whether a code is already there.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "masters/codegen.h"
#include "support/fixture.h"

using namespace masters;

namespace {

// One row of the table below: the name typed, the codes already stored, the prefix style and the
// code expected.
struct ProposalCase {
    const char* name;
    QStringList stored;
    PrefixStyle style;
    const char* want;
};

class CodeProposal : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(CodeProposal, GivesTheSmallestFreeNumberAfterThePrefix) {
    const ProposalCase& c = GetParam();
    EXPECT_EQ(proposeCode(c.stored, QString::fromUtf8(c.name), c.style), QString::fromUtf8(c.want));
}

// The lowest gap wins over the highest number plus one: with 001, 002 and 004 stored the answer is
// 003. In the trimmed style AB001 counts as number 1 although it lacks the blank, so the next code
// is "AB 002".
INSTANTIATE_TEST_SUITE_P(
    Cases, CodeProposal,
    ::testing::Values(
        ProposalCase{"Shoes", {}, PrefixStyle::AsTyped, "Sho001"},
        ProposalCase{"Shoes", {"Sho001"}, PrefixStyle::AsTyped, "Sho002"},
        ProposalCase{"Shoes", {"Sho001", "Sho002", "Sho004"}, PrefixStyle::AsTyped, "Sho003"},
        ProposalCase{"Shoes", {"Sho004", "Sho002", "Sho001"}, PrefixStyle::AsTyped, "Sho003"},  // any order
        ProposalCase{"Shorts", {"SHO001"}, PrefixStyle::AsTyped, "Sho002"},  // letter case as the database compares
        ProposalCase{"A", {"A001", "A002", "A003", "A004", "A005", "A006", "A007", "A008", "A009", "A010"},
                     PrefixStyle::AsTyped, "A011"},
        ProposalCase{"Ab", {}, PrefixStyle::AsTyped, "Ab001"},   // two characters: five-character code
        ProposalCase{"A", {}, PrefixStyle::AsTyped, "A001"},     // one character: four
        ProposalCase{"", {}, PrefixStyle::AsTyped, "001"},
        ProposalCase{"Sh%x", {"Sh%001"}, PrefixStyle::AsTyped, "Sh%002"},
        ProposalCase{"Other", {"Sho001"}, PrefixStyle::AsTyped, "Oth001"},
        ProposalCase{"AB C", {}, PrefixStyle::TrimFirst, "AB001"},        // account master: first one trimmed
        ProposalCase{"AB C", {"AB001"}, PrefixStyle::TrimFirst, "AB 002"},  // the following ones keep the blank
        ProposalCase{"AB C", {}, PrefixStyle::AsTyped, "AB 001"}));

// A plain test needing no parameter; it shares only the suite's name with the table-driven cases,
// which run under the Cases prefix.
TEST(CodeProposal, PastNineHundredNinetyNineTheNumberGrowsADigit) {
    QStringList stored;
    // Pads to three digits, so 7 becomes Sho007, and fills every number from 1 to 999 to leave no
    // gap.
    for (int i = 1; i <= 999; ++i) stored << QStringLiteral("Sho%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(proposeCode(stored, QStringLiteral("Shoes")), QStringLiteral("Sho1000"));
    // The four-digit code must be read back as number 1000, or it would be proposed a second time.
    stored << QStringLiteral("Sho1000");
    EXPECT_EQ(proposeCode(stored, QStringLiteral("Shoes")), QStringLiteral("Sho1001"));
}

// CHKCODE works from one code and looks for no gap: A009 gives 9 + 1 = 10, padded to A010.
TEST(CodeProposal, CheckCodeGivesTheNextNumber) {
    EXPECT_EQ(CHKCODE(QStringLiteral("Sho001"), QStringLiteral("Shoes")), QStringLiteral("Sho002"));
    EXPECT_EQ(CHKCODE(QStringLiteral("A009"), QStringLiteral("A")), QStringLiteral("A010"));
    EXPECT_EQ(CHKCODE(QStringLiteral("Sho999"), QStringLiteral("Shoes")), QStringLiteral("Sho1000"));
    EXPECT_EQ(CHKCODE(QStringLiteral("Sho1000"), QStringLiteral("Shoes")), QStringLiteral("Sho1001"));
}

class CodeGenTable : public vt::CompanyTest {};

// The proposal reads the master's own table; typed wildcards in the name match literally.
TEST_P(CodeGenTable, ReadsTheStoredCodesOfEachMaster) {
    // Capitals in SHO001 still use up number 1 for Shoes; with Sho002 stored as well, the category
    // proposal is Sho003.
    company("INSERT INTO IGROUP (GCode, GName) VALUES (?, ?)", {QStringLiteral("SHO001"), QStringLiteral("SHOES")});
    company("INSERT INTO IGROUP (GCode, GName) VALUES (?, ?)", {QStringLiteral("Sho002"), QStringLiteral("SHORTS")});
    company("INSERT INTO IGROUP (GCode, GName) VALUES (?, ?)", {QStringLiteral("S_o003"), QStringLiteral("X")});
    // The same code in the product table must not disturb the categories, nor the category codes
    // the products, where 1 is still free.
    company("INSERT INTO PRODUCT (ICode, IName) VALUES (?, ?)", {QStringLiteral("Sho003"), QStringLiteral("SHOE")});
    EXPECT_EQ(CODEGEN(AccLib::gConn, kCategoryCodes, QStringLiteral("Shoes")), QStringLiteral("Sho003"));
    EXPECT_EQ(CODEGEN(AccLib::gConn, kProductCodes, QStringLiteral("Shoes")), QStringLiteral("Sho001"));
    // Only S_o003 has this prefix, so 1 is free. If the underscore matched any letter, numbers 1
    // to 3 would all look taken.
    EXPECT_EQ(CODEGEN(AccLib::gConn, kCategoryCodes, QStringLiteral("S_o")), QStringLiteral("S_o001"));
    EXPECT_EQ(CODEGEN(AccLib::gConn, kCategoryCodes, QStringLiteral("S_ox")), QStringLiteral("S_o001"));
    company("INSERT INTO UNIT (UCode, UName) VALUES (?, ?)", {QStringLiteral("PCS001"), QStringLiteral("PCS")});
    EXPECT_EQ(CODEGEN(AccLib::gConn, kUnitCodes, QStringLiteral("PCS")), QStringLiteral("PCS002"));
    EXPECT_TRUE(codeTaken(AccLib::gConn, kUnitCodes, QStringLiteral("pcs001")));
    // PCS002 was proposed above but never stored: a proposal reserves nothing, so a save has to
    // check the code again.
    EXPECT_FALSE(codeTaken(AccLib::gConn, kUnitCodes, QStringLiteral("PCS002")));
}

VT_BOTH_ENGINES(CodeGenTable);

}  // namespace

#include <gtest/gtest.h>

#include "core/numberformat.h"

namespace {

TEST(NumberFormat, LayoutPatterns) {
    const struct { double v; const char* pattern; const char* want; } cases[] = {
        {0, "#0.00", "0.00"},           {1234.5, "#0.00", "1234.50"},     {1.005, "#0.00", "1.01"},
        {2.675, "#0.00", "2.68"},       {-2.5, "#0", "-3"},               {-0.001, "#0.00", "0.00"},
        {1234567.891, "#,##0.00", "1,234,567.89"},  {1234567.891, "##,#0.00", "1,234,567.89"},
        {999.995, "#,#0.00", "1,000.00"}, {12.3456, "#0.000", "12.346"},  {0.5, "#,##0", "1"},
        {1000, "#,##0", "1,000"},       {99.999, "##0.00", "100.00"},     {7, "#0", "7"},
        {0.25, "#.00", ".25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccLib::FormatNumber(c.v, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.want))
            << c.v << " " << c.pattern;
}

TEST(NumberFormat, PlainAndWhole) {
    EXPECT_EQ(AccLib::PlainNumber(1234.5), "1234.5");
    EXPECT_EQ(AccLib::PlainNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(AccLib::PlainNumber(-3), "-3");
    EXPECT_EQ(AccLib::PlainNumber(0), "0");
    EXPECT_EQ(AccLib::PlainNumber(1e-7), "0.0000001");
    EXPECT_EQ(AccLib::PlainNumber(123456789012.25), "123456789012.25");
    EXPECT_EQ(AccLib::WholeAmount(1234.5), 1234);
    EXPECT_EQ(AccLib::WholeAmount(1235.5), 1236);
    EXPECT_EQ(AccLib::WholeAmount(1235.51), 1236);
    EXPECT_EQ(AccLib::WholeAmount(-2.5), -2);
    EXPECT_EQ(AccLib::WholeAmount(0.49999999999999994), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include "core/numberformat.h"

#include "core/accvalues.h"
#include "core/listwriters.h"
#include "platform/listrows.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(NumberFormat, LayoutPatterns) {
    const struct { double v; const char* pattern; const char* want; } cases[] = {
        {0, "#0.00", "0.00"},           {1234.5, "#0.00", "1234.50"},     {1.005, "#0.00", "1.01"},
        {2.675, "#0.00", "2.68"},       {-2.5, "#0", "-3"},               {-0.001, "#0.00", "0.00"},
        {1234567.891, "#,##0.00", "1,234,567.89"},  {1234567.891, "##,#0.00", "1,234,567.89"},
        {999.995, "#,#0.00", "1,000.00"}, {12.3456, "#0.000", "12.346"},  {0.5, "#,##0", "1"},
        {1000, "#,##0", "1,000"},       {99.999, "##0.00", "100.00"},     {7, "#0", "7"},
        {0.25, "#.00", ".25"},
        // Small whole numbers, which may come from shared texts, in patterns that ask for more or
        // fewer whole digits or decimals than those texts have.
        {0, "#.00", ".00"},             {5, "#.00", "5.00"},              {0, "#", ""},
        {0, "#,##0", "0"},              {999, "#,##0.00", "999.00"},      {7, "00.00", "07.00"},
        {7, "#0.0", "7.0"},             {-7, "#,##0.00", "-7.00"},        {5, "#0.00/-", "5.00/-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccLib::FormatNumber(c.v, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.want))
            << c.v << " " << c.pattern;
}

// A list's column writer gives FormatNumber's text of every value in its pattern, also where a
// value repeats the one before (its text is then shared) or differs from it only in sign or in
// a digit that rounding hides.
TEST(NumberFormat, ColumnWriterWritesAsThePattern) {
    const double values[] = {5, 5, -0.0, 0, 1234.5, 1234.5, 1234.505, 2.675, 1000, 1000, -7, 7, 999.995, 0.005, 0.004};
    for (const char* pattern : {"#0.00", "#,##0.00", "#0", "#.00", "#0.000", "00.00", "#0/-", "#0.00/-"}) {
        AccLib::NumberColumn column(QString::fromLatin1(pattern));
        for (const double v : values)
            EXPECT_EQ(column(v), AccLib::FormatNumber(v, QString::fromLatin1(pattern))) << v << " " << pattern;
    }
}

// A list's number column writes each value as FormatNumber writes the number NullToNum reads from
// the value a statement gives: a whole number or a real (negative zero, 15 digits and past them,
// past the doubles' whole numbers), a number stored as text, Null (empty, or 0 where asked).
TEST(NumberFormat, ListColumnsWriteAsTheFieldReaders) {
    platform::ListRows rows(1);
    const std::vector<QVariant> values = {
        qlonglong(0),           qlonglong(-7),          qlonglong(999),       qlonglong(123456789012345LL),
        qlonglong(999999999999999LL), qlonglong(1000000000000000LL), qlonglong(9007199254740993LL), 120.0,
        -0.0,                   1234.505,               2.675,                -0.005,
        1e15,                   123456789012345.6,      QStringLiteral("12.345"), QStringLiteral(" 7 ")};
    for (const QVariant& v : values) rows.addVariant(v);
    rows.addNull();
    for (const char* pattern : {"#0.00", "#,##0.00", "#0"}) {
        const QString p = QString::fromLatin1(pattern);
        const platform::ListRows::Writer blankNull = AccLib::ListNumber(p), zeroNull = AccLib::ListNumber(p, true);
        for (int r = 0; r < int(values.size()); ++r) {
            const QString want = AccLib::FormatNumber(AccLib::NullToNum(values[size_t(r)]), p);
            EXPECT_EQ(blankNull(rows.value(r, 0)), want) << values[size_t(r)].toString().toStdString() << " " << pattern;
            EXPECT_EQ(zeroNull(rows.value(r, 0)), want);
        }
        EXPECT_EQ(blankNull(rows.value(int(values.size()), 0)), QString());
        EXPECT_EQ(zeroNull(rows.value(int(values.size()), 0)), AccLib::FormatNumber(0, p));
    }
}

// Values where a writer goes wrong easily: halves at the second decimal that binary rounding
// misses (0.005, 2.675), a 16th digit that is an exact half (1125899906842625), carries into a
// new digit, magnitudes past the 15 digits and far below a cent, negative zero and the values with
// no digits at all. The pattern-free writer gives the pattern's text.
TEST(NumberFormat, TrickyValuesInEachWriter) {
    const struct {
        double v;
        const char *plain, *whole, *two, *grouped;
    } cases[] = {
        {0.005, "0.005", "0", "0.01", "0.01"},
        {-0.005, "-0.005", "0", "-0.01", "-0.01"},
        {0.0049999, "0.0049999", "0", "0.00", "0.00"},
        {2.675, "2.675", "3", "2.68", "2.68"},
        {-2.675, "-2.675", "-3", "-2.68", "-2.68"},
        {1.005, "1.005", "1", "1.01", "1.01"},
        {9.995, "9.995", "10", "10.00", "10.00"},
        {0.1 + 0.2, "0.3", "0", "0.30", "0.30"},
        {-0.0, "0", "0", "0.00", "0.00"},
        {-1e-7, "-0.0000001", "0", "0.00", "0.00"},
        {1e-20, "0.00000000000000000001", "0", "0.00", "0.00"},
        {1e15, "1000000000000000", "1000000000000000", "1000000000000000.00", "1,000,000,000,000,000.00"},
        {-1e15, "-1000000000000000", "-1000000000000000", "-1000000000000000.00", "-1,000,000,000,000,000.00"},
        {999999999999999.5, "1000000000000000", "1000000000000000", "1000000000000000.00", "1,000,000,000,000,000.00"},
        {99999999999999.995, "100000000000000", "100000000000000", "100000000000000.00", "100,000,000,000,000.00"},
        {1125899906842625.0, "1125899906842630", "1125899906842630", "1125899906842630.00", "1,125,899,906,842,630.00"},
        {123456789012345678.0, "123456789012346000", "123456789012346000", "123456789012346000.00",
         "123,456,789,012,346,000.00"},
        {1e20, "100000000000000000000", "100000000000000000000", "100000000000000000000.00",
         "100,000,000,000,000,000,000.00"},
        {1234567.125, "1234567.125", "1234567", "1234567.13", "1,234,567.13"},
        {std::numeric_limits<double>::infinity(), "0", "0", "0.00", "0.00"},
        {-std::numeric_limits<double>::infinity(), "0", "0", "0.00", "0.00"},
        {std::nan(""), "0", "0", "0.00", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(AccLib::PlainNumber(c.v), QString::fromLatin1(c.plain));
        EXPECT_EQ(AccLib::FormatNumber(c.v, QStringLiteral("#0")), QString::fromLatin1(c.whole));
        EXPECT_EQ(AccLib::FixedNumber(c.v, 0), QString::fromLatin1(c.whole));
        EXPECT_EQ(AccLib::FormatNumber(c.v, QStringLiteral("#0.00")), QString::fromLatin1(c.two));
        EXPECT_EQ(AccLib::FormatNumber(c.v, QStringLiteral("0.00")), QString::fromLatin1(c.two));
        EXPECT_EQ(AccLib::FixedNumber(c.v, 2), QString::fromLatin1(c.two));
        EXPECT_EQ(AccLib::FormatNumber(c.v, QStringLiteral("#,##0.00")), QString::fromLatin1(c.grouped));
    }
    // The largest double: all 309 whole digits, grouped.
    const QString largest = AccLib::FormatNumber(std::numeric_limits<double>::max(), QStringLiteral("#,##0.00"));
    EXPECT_TRUE(largest.startsWith(QStringLiteral("179,769,313,486,232,000,"))) << largest.toStdString();
    EXPECT_EQ(largest.size(), 309 + 102 + 3);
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
    EXPECT_EQ(AccLib::WholeAmount(0.5), 0);
    EXPECT_EQ(AccLib::WholeAmount(-999999999999999.5), -1000000000000000);  // its 15 digits are 1E+15
    EXPECT_EQ(AccLib::WholeAmount(1e20), 1e20);
}

// A value carried through its text: the text the program shows (15 significant digits, a half
// away from zero) read back. ThroughText must give the very same double, bit for bit.
double throughPrintedText(double v) {
    if (!std::isfinite(v)) return v;
    const double r = std::strtod(AccLib::PlainNumber(v).toLatin1().constData(), nullptr);
    return r == 0.0 ? 0.0 : r;
}

std::vector<double> throughTextCases() {
    std::vector<double> v = {0.0, -0.0, 1, -1, 0.1, 0.2, 0.1 + 0.2, 10.1 + 20.2, 1.005, 2.675, 179.55, 1234.5,
                             99.99999999999999, 100.00000000000001, 0.30000000000000004, 1e15, 1e15 - 1,
                             999999999999999.4, 99999999999999.95, 123456789012.25, 1e-6, 9.999999999999999e-7,
                             5e-7, 1e-9, 1.5e-8, 1e16, 1e300, 4.9e-324, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 10.7142857142857, 112 / 1.12, 2.0 / 3.0};
    // The figures of a bill: rates, quantities, percentages and the steps the totals take.
    for (int i = 1; i <= 4000; i += 7) {
        const double rate = i / 100.0, qty = (i % 37) / 4.0 + 0.001 * (i % 3), pct = (i % 29) * 0.5;
        const double total = rate * qty;
        for (double x : {rate, qty, total, total - total * pct * 0.01, rate * pct * 0.01, total * 18 * 0.01,
                         total + rate + 0.07, rate - 1000.3, total / 1.18, total * 1.05 * 1.12})
            v.push_back(x);
    }
    // Running sums of amounts, which drift from their decimals by a few units in the last place.
    double sum = 0;
    for (int i = 0; i < 3000; ++i) v.push_back(sum += (i % 97) * 0.01 + 0.3);
    // The neighbours of decimals and of powers of ten, a few units in the last place either side.
    for (double d : {1.0, 10.0, 100.0, 1000.0, 1e14, 0.001, 30.3, 0.7, 12345.678, 99999.99, 1e-6, 999999999999999.0}) {
        double up = d, down = d;
        for (int k = 0; k < 40; ++k) {
            v.push_back(up = std::nextafter(up, 2 * d + 1));
            v.push_back(down = std::nextafter(down, 0.0));
        }
    }
    // Doubles of every magnitude, and numbers of up to 17 digits at every scale.
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        const double any = std::bit_cast<double>(bits);
        if (std::isfinite(any)) v.push_back(any);
        const int digits = 1 + int(random() % 17), decimals = int(random() % 12);
        const double n = double(random() % std::uint64_t(std::pow(10.0, digits)));
        v.push_back((i % 2 ? -n : n) / std::pow(10.0, decimals));
        v.push_back(std::ldexp(double(random() >> 11), -int(random() % 80)));
    }
    return v;
}

TEST(NumberFormat, ThroughTextIsThePrintedAndReadBackValue) {
    int differing = 0;
    for (double x : throughTextCases()) {
        const double got = AccLib::ThroughText(x), want = throughPrintedText(x);
        if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(want)) {
            if (++differing <= 10) ADD_FAILURE() << std::hexfloat << x << " gives " << got << ", printed " << want;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace

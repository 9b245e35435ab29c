#include <gtest/gtest.h>

#include <QDateTime>
#include <QSize>
#include <QVariant>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <thread>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/db.h"
#include "support/fixture.h"

using namespace AccLib;

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

struct DateFormatScope {
    QString saved = gShortDateFormat;
    explicit DateFormatScope(const QString& f) { gShortDateFormat = f; }
    ~DateFormatScope() { gShortDateFormat = saved; }
};

TEST(NullToStr, TextFormOfEachKindOfValue) {
    DateFormatScope f(QStringLiteral("dd/MM/yyyy"));
    const struct { QVariant v; QString want; } cases[] = {
        {QVariant(), ""},
        {QVariant(QMetaType::fromType<QString>()), ""},  // a Null text field
        {QString(), ""},
        {QStringLiteral(" A "), " A "},
        {12.50, "12.5"},
        {-0.0, "0"},
        {1205.0, "1205"},
        {0.1 + 0.2, "0.3"},  // 15 significant digits
        {123456789012345.0, "123456789012345"},
        {1e16, "1E+16"},
        {1.5e-7, "1.5E-07"},
        {42, "42"},
        {qlonglong(12345678901LL), "12345678901"},
        {true, "True"},
        {false, "False"},
        {QDate(2024, 3, 5), "05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "05/03/2024 14:07:09"},
        {QDateTime(QDate(1899, 12, 30), QTime(9, 5)), "09:05:00"},
        {QTime(9, 5), "09:05:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(NullToStr(c.v), c.want) << c.v.typeName();
}

// A real's text is written from its shortest digits where they are no more than 15: the same
// text as Qt's general writer at 15 significant digits gives, in either form, for every sign,
// magnitude and rounding, and for the values that take the general writer (16 or 17 digits,
// the subnormals, the ends of the range).
TEST(NullToStr, RealsWriteAsTheGeneralWriterDoes) {
    const auto general = [](double v) {
        if (v == 0) return QStringLiteral("0");
        QString s = QString::number(v, 'g', 15);
        s.replace(QLatin1Char('e'), QLatin1Char('E'));
        return s;
    };
    std::vector<double> values = {0.5, 0.05, 0.0001, 0.00012345, 0.00001, 9.99999999999999e-5, 1.005, 2.675, 12.345,
                                  99.995, 100, 1e5, 123456.789, 1e14, 999999999999999.0, 1e15, 1234567890123456.0,
                                  0.1 + 0.2, 1.0 / 3, 2.0 / 3, 1e-300, 5e-324, 2.2250738585072014e-308, 1e300,
                                  1.7976931348623157e308, 4503599627370495.5, 123456789012345.5};
    std::mt19937_64 random(62);
    for (int i = 0; i < 20000; ++i) {
        // Amounts of up to 8 decimals, any bits, and every binary magnitude.
        values.push_back(double(std::int64_t(random() % 100000000000000ULL)) / std::pow(10.0, int(random() % 9)));
        values.push_back(std::ldexp(double(random() >> 11), int(random() % 240) - 120));
        const std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) values.push_back(any);
    }
    for (double v : values)
        for (double signed_ : {v, -v}) EXPECT_EQ(NullToStr(signed_), general(signed_)) << qPrintable(QString::number(signed_, 'g', 17));
}

TEST(NullToNum, ReadsTheNumberAtTheStartOfTheText) {
    const struct { QVariant v; double want; } cases[] = {
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<double>()), 0},
        {QString(), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("12abc"), 12},
        {QStringLiteral("1 2"), 12},
        {QStringLiteral(" 1\t2\n3"), 123},
        {QStringLiteral("-12.5"), -12.5},
        {QStringLiteral("+.5"), 0.5},
        {QStringLiteral("1.2.3"), 1.2},
        {QStringLiteral("1e3"), 1000},
        {QStringLiteral("2D2"), 200},
        {QStringLiteral("1.5E-2x"), 0.015},
        {QStringLiteral("12E"), 12},
        {QStringLiteral("12Ex"), 12},
        {12.5, 12.5},
        {7, 7},
        {true, 0},   // "True" has no number
        {false, 0},
        // Thousands separators between digits of the whole part are read through.
        {QStringLiteral("1,234"), 1234},
        {QStringLiteral("1,234.5"), 1234.5},
        {QStringLiteral("12,34,567.25"), 1234567.25},
        {QStringLiteral("1,"), 1},
        {QStringLiteral("1,a"), 1},
        {QStringLiteral(",5"), 0},
        {QStringLiteral("1.5,3"), 1.5},
        // Near the plain "-ddd.dd" texts the lists write, which are read by a short way.
        {QStringLiteral("0012"), 12},
        {QStringLiteral("5."), 5},
        {QStringLiteral("-"), 0},
        {QStringLiteral("--4"), 0},
        {QStringLiteral("-.5"), -0.5},
        {QStringLiteral("3-"), 3},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NullToNum(c.v), c.want) << NullToStr(c.v).toStdString();
    // The short way reads the correctly rounded double, as the long one does.
    for (const char* text : {"0.30000000000000004", "-0.1", "123456789012345.67", "99999999999999999999", "-0.00",
                             "0.000000000000000000000000000000001"}) {
        EXPECT_EQ(AccLib::ReadNumber(QString::fromLatin1(text)), std::strtod(text, nullptr)) << text;
        EXPECT_EQ(std::signbit(AccLib::ReadNumber(QString::fromLatin1(text))), text[0] == '-') << text;
    }
}

// Whole numbers are read without going through their text; the result must be the one the text
// gives, at the edges of that shortcut too (exactly, not nearly).
TEST(NullToNum, NumbersGiveWhatTheirTextGives) {
    const QVariant cases[] = {0.0, -0.0, 500.0, -3.0, 999999999999999.0, 1e15, -1e15, 9007199254740993.0, 123456789012345678.0,
                              12.5, 0.1 + 0.2, 1.0 / 3, 1e-7, qlonglong(999999999999999), qlonglong(1000000000000000),
                              qlonglong(-1234567890123456789), int(-7), int(2147483647)};
    for (const QVariant& v : cases) {
        const double got = NullToNum(v), viaText = AccLib::ReadNumber(NullToStr(v));
        EXPECT_EQ(got, viaText) << NullToStr(v).toStdString();
        EXPECT_FALSE(std::signbit(got) && got == 0) << "a zero reads back as 0";
    }
}

TEST(NullToNum, ValueWithoutTextFormIsATypeMismatch) {
    EXPECT_THROW(NullToNum(QVariant::fromValue(QSize(1, 2))), std::invalid_argument);
}

TEST(PadZero, FillsWithZerosAndRefusesATooLongText) {
    const struct { QString text; int width; QString want; } cases[] = {
        {"45", 7, "0000045"}, {" 45", 5, "00045"}, {"", 3, "000"},     {"1234", 4, "1234"},
        {"7", 9, "000000007"}, {"  7", 3, "007"},  {"12 ", 4, "012 "},
    };
    for (const auto& c : cases) EXPECT_EQ(PadZero(c.text, c.width), c.want) << c.text.toStdString();
    EXPECT_EQ(PadZero(1205.0, 6), QStringLiteral("001205"));
    EXPECT_THROW(PadZero(QStringLiteral("12345"), 4), std::invalid_argument);
}

TEST(Padding, RepeatsSpacesAndPads) {
    EXPECT_EQ(StrRepeat(QStringLiteral("-"), 40), QString(40, QLatin1Char('-')));
    EXPECT_EQ(StrRepeat(QStringLiteral("ab"), 2), QStringLiteral("abab"));
    EXPECT_EQ(StrRepeat(QStringLiteral("ab"), 0), QString());
    EXPECT_EQ(StrRepeat(QStringLiteral("ab"), -3), QString());
    EXPECT_EQ(Spaces(0), QString());
    EXPECT_EQ(Spaces(-2), QString());
    EXPECT_EQ(Spaces(1), blanks(2));
    EXPECT_EQ(Spaces(5), blanks(6));

    QString amount = QStringLiteral("12.50");
    EXPECT_EQ(PadLeft(amount, 8), blanks(3) + "12.50");
    EXPECT_EQ(amount, blanks(3) + "12.50");
    QString label = QStringLiteral("Total :");
    EXPECT_EQ(PadRight(label, 8), QStringLiteral("Total : "));
    EXPECT_EQ(label, QStringLiteral("Total : "));
    QString longer = QStringLiteral("abcdefghij");
    EXPECT_EQ(PadLeft(longer, 4), QStringLiteral("abcdefghij"));
    EXPECT_EQ(PadRight(longer, 4), QStringLiteral("abcdefghij"));
    EXPECT_EQ(longer, QStringLiteral("abcdefghij"));
    QString empty;
    EXPECT_EQ(PadLeft(empty, 0), QString());
    EXPECT_EQ(PadLeft(QStringLiteral("ab"), 5), QStringLiteral("   ab"));  // a temporary
}

TEST(Months, NamesAndNumbersShareOneTable) {
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthNumber(MonthName(m)), m);
    EXPECT_EQ(MonthName(9), QStringLiteral("September"));
    EXPECT_EQ(MonthName(0), QString());
    EXPECT_EQ(MonthName(13), QString());
    EXPECT_EQ(MonthNumber(QStringLiteral("December")), 12);
    for (const char* wrong : {"DECEMBER", "january", "Jan", " May", ""}) EXPECT_EQ(MonthNumber(QString::fromLatin1(wrong)), 0) << wrong;
}

TEST(Dates, FormatsForDisplayAndTyping) {
    DateFormatScope f(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(FormatMDY(QDate(2024, 3, 5)), QStringLiteral("03/05/2024"));
    EXPECT_EQ(FormatDMY(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(FormatDMY(QDate(999, 12, 1)), QStringLiteral("01/12/999"));
    EXPECT_EQ(DbDate(QDateTime(QDate(2024, 3, 5), QTime(14, 30))), QDate(2024, 3, 5));

    EXPECT_EQ(DisplayDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(DisplayDate(QVariant(QStringLiteral("2024-03-05"))), QStringLiteral("05/03/2024"));  // as SQLite gives it
    EXPECT_EQ(DisplayDate(QVariant(QDate(2024, 3, 5))), QStringLiteral("05/03/2024"));            // as PostgreSQL gives it
    EXPECT_EQ(DisplayDate(QVariant()), QString());
    EXPECT_EQ(ParseDate(QStringLiteral("05/03/2024")), QDate(2024, 3, 5));
    EXPECT_EQ(ParseDate(QStringLiteral("5/3/2024")), QDate(2024, 3, 5));
    EXPECT_EQ(ParseDate(QStringLiteral("2024-03-05")), QDate(2024, 3, 5));
    EXPECT_FALSE(ParseDate(QStringLiteral("31/02/2024")).isValid());
    EXPECT_FALSE(ParseDate(QString()).isValid());
    // Read straight off its digits or not, a date in a format reads as Qt reads it.
    for (const char16_t* format : {u"dd/MM/yyyy", u"MM/dd/yyyy", u"yyyy-MM-dd", u"dd.MM.yyyy", u"d/M/yyyy", u"dd/MM/yy"}) {
        for (const char16_t* text : {u"05/03/2024", u"29/02/2024", u"29/02/2023", u"31/04/2024", u"00/03/2024",
                                     u"05/13/2024", u"05/03/0000", u"05/03/0001", u"5/3/2024", u"05-03-2024",
                                     u"2024-03-05", u"05.03.2024", u" 5/03/2024", u"05/03/202x", u"05/03/24", u""}) {
            const QString t = QString::fromUtf16(text), f = QString::fromUtf16(format);
            EXPECT_EQ(DateOfFormat(t, f), QDate::fromString(t, f)) << t.toStdString() << " in " << f.toStdString();
        }
    }
    // Written straight into its digits or not, a date in a format reads as Qt writes it.
    for (const char16_t* format : {u"dd/MM/yyyy", u"MM/dd/yyyy", u"yyyy-MM-dd", u"dd.MM.yyyy", u"d/M/yyyy", u"dd/MM/yy",
                                   u"dd-MMM-yyyy", u"dd/MM/yyyy ", u"ddMMyyyy"}) {
        for (const QDate& d : {QDate(2024, 3, 5), QDate(2024, 12, 31), QDate(1, 1, 1), QDate(5, 6, 7), QDate(999, 10, 11),
                               QDate(1000, 1, 1), QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-5, 3, 4)}) {
            const QString f = QString::fromUtf16(format);
            EXPECT_EQ(DateInFormat(d, f), d.toString(f)) << d.toString(Qt::ISODate).toStdString() << " in " << f.toStdString();
        }
    }
    EXPECT_EQ(DisplayDate(QVariant(QStringLiteral("2024-03-05 10:20:30"))), QStringLiteral("05/03/2024"));
    EXPECT_EQ(DisplayDate(QVariant(QStringLiteral("2024-02-30"))), QString());
    EXPECT_EQ(DisplayDate(QVariant(QStringLiteral("24-03-05"))), QString());

    gShortDateFormat = QStringLiteral("MM/dd/yyyy");
    EXPECT_EQ(DisplayDate(QDate(2024, 3, 5)), QStringLiteral("03/05/2024"));
    EXPECT_EQ(ParseDate(QStringLiteral("03/05/2024")), QDate(2024, 3, 5));
}

// The counters of one process read the program's date format at once: reading and writing a
// date leave the format's text where it is (a reader that moved it would free it under another).
TEST(Dates, ReadingADateLeavesTheFormatInPlace) {
    DateFormatScope f(QStringLiteral("dd/MM/yyyy"));
    const QChar* text = gShortDateFormat.constData();
    // On a thread of its own, which has kept nothing of a format read before.
    std::thread([] {
        EXPECT_EQ(ParseDate(QStringLiteral("05/03/2024")), QDate(2024, 3, 5));
        EXPECT_EQ(DisplayDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    }).join();
    EXPECT_EQ(gShortDateFormat.constData(), text);
}

TEST(RoundOff, HalvesGoToTheEvenWholeNumber) {
    const struct { double amount, want; } cases[] = {
        {102.4, -0.4}, {102.6, 0.4}, {102.5, -0.5}, {103.5, 0.5}, {-2.5, 0.5}, {7.0, 0.0}, {-2.4, 0.4},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(RoundOff(c.amount), c.want, 1e-9) << c.amount;
        EXPECT_EQ(c.amount + RoundOff(c.amount), std::nearbyint(c.amount));
    }
}

// Stored dates compare in calendar order across years in both engines (month-first text did not).
class DbDates : public vt::CompanyTest {};

TEST_P(DbDates, StoredDatesCompareInCalendarOrder) {
    DateFormatScope f(QStringLiteral("MM/dd/yyyy"));
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    for (auto [vno, d] : {std::pair{"V1", QDate(2023, 12, 31)}, std::pair{"V2", QDate(2024, 1, 1)},
                          std::pair{"V3", QDate(2024, 2, 10)}})
        company(QStringLiteral("INSERT INTO LedTbl (VNo, VDate) VALUES (?, ?)"), {QString::fromLatin1(vno), DbDate(d)});
    const auto rows = platform::select(AccLib::gConn,
                                       QStringLiteral("SELECT VNo, VDate FROM LedTbl WHERE VDate >= ? ORDER BY VDate"),
                                       {DbDate(QDate(2024, 1, 1))});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(0).toString(), QStringLiteral("V2"));
    EXPECT_EQ(rows[0].value(1).toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(DisplayDate(rows[1].value(1)), QStringLiteral("02/10/2024"));
    if (!server()) {
        EXPECT_EQ(platform::scalar(AccLib::gConn, QStringLiteral("SELECT VDate FROM LedTbl WHERE VNo = 'V1'")).toString(),
                  QStringLiteral("2023-12-31"));
    }
}

// Fields read straight from a result set.
TEST_P(DbDates, FieldReadersOnStoredValues) {
    company(QStringLiteral("INSERT INTO BATCH (IName, Mrp, SCHM, LotNo) VALUES (?, ?, ?, ?)"),
            {QStringLiteral(" A "), 12.5, 7, QVariant(QMetaType::fromType<QString>())});
    const auto rows = platform::select(AccLib::gConn, QStringLiteral("SELECT IName, Mrp, SCHM, LotNo FROM BATCH"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(NullToStr(rows[0].value("IName")), QStringLiteral(" A "));
    EXPECT_EQ(NullToStr(rows[0].value("Mrp")), QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(NullToNum(rows[0].value("Mrp")), 12.5);
    EXPECT_DOUBLE_EQ(NullToNum(rows[0].value("SCHM")), 7);
    EXPECT_EQ(NullToStr(rows[0].value("LotNo")), QString());
    EXPECT_DOUBLE_EQ(NullToNum(rows[0].value("LotNo")), 0);
}

// The cells of a statement's row read by position give what the field readers give of the same
// values: numbers (whole and not, past 15 digits, of either type), texts read as numbers, numbers
// read as texts, empty texts and Nulls, exactly (an empty text stays apart from a Null).
TEST_P(DbDates, CellReadersGiveWhatTheFieldReadersGive) {
    platform::Connection& c = AccLib::gConn;
    const platform::Dialect& d = c.dialect();
    company(QStringLiteral("CREATE TABLE CELLS (ID %1, R %2, I %3, T %4)")
                .arg(d.intType(), d.doubleType(), d.bigIntType(), d.textType(50)));
    const QVariant none;
    const struct { QVariant r, i, t; } rows[] = {
        {0.0, qlonglong(7), QStringLiteral("12.5kg")},
        {-0.0, qlonglong(-1234567890123456789), QStringLiteral(" 1,234.5")},
        {12.5, qlonglong(999999999999999), QStringLiteral("")},
        {0.1 + 0.2, qlonglong(1000000000000000), QStringLiteral("Caf\u00e9")},
        {1.0 / 3, qlonglong(0), QStringLiteral("-3e2")},
        {123456789012345678.0, none, none},
        {1e300, qlonglong(-5), QStringLiteral("abc")},
        {none, none, QStringLiteral("0")},
    };
    int id = 0;
    for (const auto& r : rows)
        company(QStringLiteral("INSERT INTO CELLS (ID, R, I, T) VALUES (?, ?, ?, ?)"), {++id, r.r, r.i, r.t});
    platform::Query q(c, QStringLiteral("SELECT ID, R, I, T FROM CELLS ORDER BY ID"));
    q.exec();
    int read = 0;
    while (q.next()) {
        ++read;
        for (int col = 1; col <= 4; ++col) {  // 4: past the row's columns
            SCOPED_TRACE(testing::Message() << "row " << read << " column " << col);
            const QVariant v = q.value(col);
            const double num = NullToNumAt(q, col), want = NullToNum(v);
            EXPECT_EQ(num, want);
            EXPECT_EQ(std::signbit(num), std::signbit(want));
            const QString text = NullToStrAt(q, col), wantText = NullToStr(v);
            EXPECT_EQ(text, wantText);
            EXPECT_EQ(text.isNull(), wantText.isNull());
            platform::TextPool pool;
            EXPECT_EQ(NullToStrAt(q, col, pool), wantText);
        }
    }
    EXPECT_EQ(read, id);
}

VT_BOTH_ENGINES(DbDates);

}  // namespace

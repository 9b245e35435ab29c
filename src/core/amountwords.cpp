#include "core/amountwords.h"

#include <QSqlRecord>
#include <array>
#include <cmath>

#include "core/globals.h"
#include "platform/db.h"

namespace AccLib {

namespace {

// The word of a count: 0 to 20, and the tens 30 to 90. Other indexes have no word.
QString word(int n) {
    static const std::array<const char*, 21> small = {
        "",         "One ",      "Two ",      "Three ",     "Four ",     "Five ",    "Six ",
        "Seven ",   "Eight ",    "Nine ",     "Ten ",       "Eleven ",   "Twelve ",  "Thirteen ",
        "Fourteen ", "Fifteen ", "Sixteen ",  "Seventeen ", "Eighteen ", "Nineteen ", "Twenty "};
    static const std::array<const char*, 10> tens = {"",        "",       "",        "Thirty ", "Fourty ",
                                                     "Fifty ",  "Sixty ", "Seventy ", "Eighty ", "Ninty "};
    if (n >= 0 && n <= 20) return QString::fromLatin1(small[static_cast<std::size_t>(n)]);
    if (n > 20 && n < 100 && n % 10 == 0) return QString::fromLatin1(tens[static_cast<std::size_t>(n / 10)]);
    return {};
}

// The words of a group count 1 to 99: up to twenty one word, above it the tens and the units.
QString groupWords(int c) {
    if (c <= 20) return word(c);
    const int t = c / 10 * 10;
    return word(t) + (c % 10 != 0 ? word(c % 10) : QString());
}

QString belowCrore(int& n);

// A crore count above 99 (amounts of one hundred crore and more) is spelled like an amount of
// its own, with its hundreds.
QString croreWords(int c) {
    if (c <= 99) return groupWords(c);
    int rest = c;
    return belowCrore(rest);
}

QString belowCrore(int& n) {
    QString out;
    if (n >= 100000) {
        const int c = n / 100000;
        out += groupWords(c) + QStringLiteral(" Lac ");
        n -= c * 100000;
    }
    if (n >= 1000) {
        const int c = n / 1000;
        out += groupWords(c) + QStringLiteral(" Thousand ");
        n -= c * 1000;
    }
    if (n >= 100) {
        const int h = n / 100;
        out += word(h) + QStringLiteral(" Hundred ");
        n -= h * 100;
    }
    if (n >= 20) {
        const int d = n / 10 * 10;
        out += word(d);
        n -= d;
    }
    if (n >= 1) out += word(n);
    return out;
}

}  // namespace

QString AmountInWords(int& amount) {
    if (amount <= 0) return {};
    QString out;
    if (amount >= 10000000) {
        const int c = amount / 10000000;
        out += croreWords(c) + QStringLiteral("Crore ");
        amount -= c * 10000000;
    }
    out += belowCrore(amount);
    return out;
}

QString AmountInWords(const int& amount) {
    int n = amount;
    return AmountInWords(n);
}

namespace {
// The code of a digit from its column's text: the code of 9 is one character, a blank when the
// column is empty.
QString codeText(int digit, const QString& text) {
    return digit < 9 ? text : (text.isEmpty() ? QStringLiteral(" ") : text.left(1));
}
}  // namespace

PriceCodes PriceCodesOf(const QSqlRecord& r) {
    static const std::array<QString, 10> columns = [] {
        std::array<QString, 10> names;
        for (int d = 0; d <= 9; ++d) names[static_cast<std::size_t>(d)] = QStringLiteral("A%1").arg(d);
        return names;
    }();
    PriceCodes code;
    for (int d = 0; d <= 9; ++d) {
        const int i = r.indexOf(columns[static_cast<std::size_t>(d)]);
        if (i < 0 || r.isNull(i)) continue;
        code[static_cast<std::size_t>(d)] = codeText(d, r.value(i).toString());
    }
    return code;
}

PriceCodes ReadPriceCodes() {
    gSql = QStringLiteral("select * from pmeter");
    const auto rows = platform::select(gMasterConn, gSql);
    return rows.empty() ? PriceCodes{} : PriceCodesOf(rows.front());
}

QString PriceCode(double price, const PriceCodes& code) {
    const QString digits = QString::number(static_cast<long long>(std::round(price)));
    QString out;
    for (QChar c : digits)
        if (c.isDigit()) out += code[static_cast<std::size_t>(c.digitValue())];
    return out;
}

QString PriceCode(double price) { return PriceCode(price, ReadPriceCodes()); }

}  // namespace AccLib

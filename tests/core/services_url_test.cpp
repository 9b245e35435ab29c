// URL splitting, percent-encoding and the weighing-scale barcode cuts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/urlhelper.h"
#include "support/texts.h"

using url_helper::BarcodeField;
using url_helper::BarcodeWeight;
using url_helper::ParseUrl;
using url_helper::UrlEncode;

// Readable QString values in failure messages.
namespace {

struct UrlCase {
    const char* url;
    const char* scheme;
    const char* host;
    int port;
    const char* uri;
    const char* query;
};

TEST(ServicesUrl, ParseUrlTable) {
    const UrlCase cases[] = {
        {"http://shop.example/api/v1/pay", "http", "shop.example", 0, "/api/v1/pay", ""},
        {"http://shop.example/api?a=1&b=2", "http", "shop.example", 0, "/api", "a=1&b=2"},
        {"https://shop.example:8443/wallet?x=1?y", "https", "shop.example", 8443, "/wallet", "x=1?y"},
        {"shop.example/path", "", "shop.example", 0, "/path", ""},
        // A colon but no "/": the port stays part of the host.
        {"http://shop.example:8080", "http", "shop.example:8080", 0, "/", ""},
        {"shop.example", "", "shop.example", 0, "/", ""},
        // A port that is no number: 0, and the host still stops at the colon.
        {"http://shop.example:abc/x", "http", "shop.example", 0, "/x", ""},
        {"http://shop.example:/x", "http", "shop.example", 0, "/x", ""},
        // A colon after the first "/" belongs to the path.
        {"http://shop.example/a:b", "http", "shop.example", 0, "/a:b", ""},
        {"http://shop.example/", "http", "shop.example", 0, "/", ""},
        {"ftp://h:21/", "ftp", "h", 21, "/", ""},
        {"http://h:32767/", "http", "h", 32767, "/", ""},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        const auto p = ParseUrl(QString::fromLatin1(c.url));
        EXPECT_EQ(p.Scheme, QLatin1String(c.scheme));
        EXPECT_EQ(p.Host, QLatin1String(c.host));
        EXPECT_EQ(p.Port, c.port);
        EXPECT_EQ(p.Uri, QLatin1String(c.uri));
        EXPECT_EQ(p.Query, QLatin1String(c.query));
    }
}

TEST(ServicesUrl, PortAbove16BitsOverflows) {
    EXPECT_THROW(ParseUrl(QStringLiteral("http://h:32768/x")), std::overflow_error);
    EXPECT_THROW(ParseUrl(QStringLiteral("http://h:65535/x")), std::overflow_error);
}

TEST(ServicesUrl, UrlEncodeTable) {
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("Abc019xyzXYZ"), QStringLiteral("Abc019xyzXYZ")},
        {QStringLiteral("Hi & bye"), QStringLiteral("Hi%20%26%20bye")},
        {QStringLiteral("-._~"), QStringLiteral("%2D%2E%5F%7E")},
        {QStringLiteral("a=b?c/d+e"), QStringLiteral("a%3Db%3Fc%2Fd%2Be")},
        // Codes below 16 keep two digits, so the next character is not read into the escape.
        {QStringLiteral("line\nBreak\t1"), QStringLiteral("line%0ABreak%091")},
        // The ANSI code page: e-acute is one byte E9, the euro sign 80.
        {QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC" "5"), QStringLiteral("caf%E9%20%805")},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(UrlEncode(in), out);
    }
}

TEST(ServicesUrl, BarcodeFieldTable) {
    const QString code = QStringLiteral("2701234012505");
    EXPECT_EQ(BarcodeField(code, 1, 2), QStringLiteral("27"));
    EXPECT_EQ(BarcodeField(code, 3, 5), QStringLiteral("01234"));
    EXPECT_EQ(BarcodeField(code, 10, 50), QStringLiteral("2505"));  // no more than the text has
    EXPECT_EQ(BarcodeField(code, 14, 3), QString());               // beyond the end
    EXPECT_EQ(BarcodeField(code, 2, 0), QString());
    EXPECT_EQ(BarcodeField(QString(), 0, -1), QString());         // empty text wins over bad arguments
    EXPECT_THROW(BarcodeField(code, 0, 2), std::invalid_argument);
    EXPECT_THROW(BarcodeField(code, 1, -1), std::invalid_argument);
}

TEST(ServicesUrl, BarcodeWeightTable) {
    const QString code = QStringLiteral("2701234012505");
    struct Case { int start, length; const char* unit; const char* weight; };
    const Case cases[] = {
        {8, 5, "KGS", "01.250"},   // five digits: two, a point, three grams
        {9, 3, "KGS", ".125"},     // exactly three digits
        {8, 5, "Kgs", "01250"},    // not upper case: no point
        {8, 5, "PCS", "01250"},
        {8, 5, "", "01250"},
        {20, 5, "PCS", ""},        // beyond the end: an empty string, not an empty variant
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        const QVariant v = BarcodeWeight(code, c.start, c.length, QString::fromLatin1(c.unit));
        ASSERT_TRUE(v.isValid());
        EXPECT_EQ(v.toString(), QLatin1String(c.weight));
    }
    EXPECT_FALSE(BarcodeWeight(QString(), 1, 5, QStringLiteral("KGS")).isValid());
    EXPECT_THROW(BarcodeWeight(code, 12, 5, QStringLiteral("KGS")), std::invalid_argument);  // part "05"
    EXPECT_THROW(BarcodeWeight(code, 20, 5, QStringLiteral("KGS")), std::invalid_argument);
    EXPECT_THROW(BarcodeWeight(code, 0, 5, QStringLiteral("PCS")), std::invalid_argument);
    EXPECT_THROW(BarcodeWeight(code, 1, -2, QStringLiteral("PCS")), std::invalid_argument);
}

}  // namespace

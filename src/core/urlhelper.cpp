/*
 * Text helpers without shared state: one takes a URL apart, one escapes text for a query, and two
 * cut fields out of a barcode. URL positions are kept 1-based with 0 for "absent", and the barcode
 * functions take 1-based starts too, so each cut converts to Qt's 0-based offsets. Unusable
 * arguments are reported by exceptions, which callers have to expect.
 */
#include "core/urlhelper.h"

#include <QStringEncoder>
#include <cmath>
#include <stdexcept>

namespace url_helper {

namespace {

const char* const kInvalidArgument = "Invalid procedure call or argument";

// A port text that reads as a number (blanks around it allowed), rounded half to even as
// the 16-bit conversion does.
bool numericPort(const QString& text, qint16& port) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    const double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
    // Tested after rounding: 32767.4 passes as 32767, while 32767.5 rounds to 32768 and throws.
    if (r > 32767 || r < -32768) throw std::overflow_error("Overflow");
    port = static_cast<qint16>(r);
    return true;
}

QByteArray ansiBytes(const QString& text) {
    QStringEncoder encode("Windows-1252");
    if (encode.isValid()) return encode(text);
    return text.toLatin1();
}

}  // namespace

UrlParts ParseUrl(const QString& url) {
    UrlParts p;
    QString rest = url;
    const int scheme = url.indexOf(QLatin1String("://"));
    if (scheme >= 0) {
        p.Scheme = url.left(scheme);
        rest = url.mid(scheme + 3);
    }
    // 1-based positions, 0 when absent.
    const int c = rest.indexOf(QLatin1Char(':')) + 1;
    const int s = rest.indexOf(QLatin1Char('/')) + 1;
    // A colon is a port mark only before the first slash; in "host/a:b" it stays in the path. For
    // "host:81/a", c is 5 and s is 8.
    if (c > 0 && c < s) {
        p.Host = rest.left(c - 1);
        qint16 port = 0;
        // Being 1-based, c is already the 0-based offset just after the colon: mid(5, 2) gives
        // "81".
        if (numericPort(rest.mid(c, s - c - 1), port)) p.Port = port;
    } else if (s == 0) {
        p.Host = rest;
        p.Uri = QStringLiteral("/");
        return p;
    } else {
        p.Host = rest.left(s - 1);
    }
    const QString path = rest.mid(s - 1);
    const int q = path.indexOf(QLatin1Char('?'));
    if (q >= 0) {
        p.Uri = path.left(q);
        p.Query = path.mid(q + 1);
    } else {
        p.Uri = path;
    }
    return p;
}

// A space becomes "%20", not "+". Encode a value once only, since a second pass turns each "%"
// into "%25".
QString UrlEncode(const QString& text) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray bytes = ansiBytes(text);
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        // Plain char may be signed; without the cast a byte such as E9 hex could be negative and
        // index outside the digit table. As unsigned it gives "%E9".
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            out += QLatin1Char(static_cast<char>(b));
        } else {
            // Always two digits: "%A" would be read together with the character after it.
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        }
    }
    return out;
}

QString BarcodeField(const QString& text, int start, int length) {
    // Tested before the arguments, so empty text never throws, whatever start and length are.
    if (text.isEmpty()) return QString();
    if (start < 1 || length < 0) throw std::invalid_argument(kInvalidArgument);
    return text.mid(start - 1, length);
}

QVariant BarcodeWeight(const QString& text, int start, int length, const QString& unit) {
    if (text.isEmpty()) return QVariant();
    if (start < 1 || length < 0) throw std::invalid_argument(kInvalidArgument);
    const QString part = start - 1 < text.size() ? text.mid(start - 1, length) : QStringLiteral("");
    if (unit == QLatin1String("KGS")) {
        if (part.size() < 3) throw std::invalid_argument(kInvalidArgument);
        // "01250" becomes "01.250" and "250" becomes ".250": leading zeros stay and none is added.
        // The unit must match "KGS" in capitals, otherwise the part is returned without a point.
        return QVariant(part.left(part.size() - 3) + QLatin1Char('.') + part.right(3));
    }
    return QVariant(part.isNull() ? QStringLiteral("") : part);
}

}  // namespace url_helper

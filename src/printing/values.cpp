#include "printing/values.h"

#include <QDateTime>
#include <QRegularExpression>

#include "core/accvalues.h"
#include "core/numberformat.h"

namespace printing {

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool isNumber(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

// Dates and times as the program shows them, the same text from either engine: the embedded
// engine gives date columns back as ISO text, the server as dates and date-times.
QString DateText(const QVariant& v) {
    if (isNull(v)) return QStringLiteral("");
    switch (v.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return AccLib::NullToStr(v);
    default: break;
    }
    const QString s = v.toString().trimmed();
    // The embedded engine's plain date, read without the general pattern (lists read thousands).
    if (s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-')) {
        const QDate d(QStringView(s).left(4).toInt(), QStringView(s).mid(5, 2).toInt(), QStringView(s).mid(8, 2).toInt());
        if (d.isValid()) return AccLib::NullToStr(QVariant(d));
    }
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$)"));
    // A time of day as the embedded driver stores one ("10:20:30.000"); other texts of a text
    // column are the same in both engines and stay as they are.
    static const QRegularExpression time(QStringLiteral(R"(^(\d{2}):(\d{2}):(\d{2})\.\d+$)"));
    if (const auto m = iso.match(s); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (d.isValid()) {
            if (m.captured(4).isEmpty()) return AccLib::NullToStr(QVariant(d));
            const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
            return AccLib::NullToStr(QVariant(QDateTime(d, t)));
        }
    }
    if (const auto m = time.match(s); m.hasMatch()) {
        const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (t.isValid()) return AccLib::NullToStr(QVariant(t));
    }
    return v.toString();
}

double NumberOf(const QVariant& v) {
    if (isNumber(v)) return v.toDouble();
    return AccLib::NullToNum(v);
}

// A value as stored: Null as empty text, a number as its plain text.
QString PlainText(const QVariant& v) {
    if (isNull(v)) return QStringLiteral("");
    if (isNumber(v)) return AccLib::PlainNumber(v.toDouble());
    switch (v.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return DateText(v);
    default: return AccLib::NullToStr(v);
    }
}

QString printableText(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        const char16_t u = ch.unicode();
        if (u < 32 || u == 127 || ch.category() == QChar::Other_Control || ch == QChar::LineSeparator ||
            ch == QChar::ParagraphSeparator)
            ch = QLatin1Char(' ');
    }
    return out;
}

}  // namespace printing

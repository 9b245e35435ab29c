#include "reports/registers/billtexts.h"

#include <QLocale>
#include <QTime>

#include "core/accvalues.h"
#include "reports/kit/definition.h"

namespace reports::registers {

namespace {
bool blank(const QVariant& v) { return AccLib::NullToStr(v).trimmed().isEmpty(); }
}  // namespace

QString billMobile(const QVariant& mobile, const QVariant& headMobile) {
    if (headMobile.isNull() || !headMobile.isValid()) return QString();
    return blank(mobile) ? AccLib::NullToStr(headMobile) : AccLib::NullToStr(mobile);
}

QString billCustomer(const QVariant& custName, const QVariant& acName) {
    return blank(custName) ? AccLib::NullToStr(acName) : AccLib::NullToStr(custName);
}

QString billTime(const QVariant& time) {
    if (time.isNull() || !time.isValid()) return QString();
    QTime t;
    if (time.typeId() == QMetaType::QTime) t = time.toTime();
    else if (time.typeId() == QMetaType::QDateTime) t = time.toDateTime().time();
    const QString text = time.toString().trimmed();
    for (const char* f : {"HH:mm:ss", "hh:mm:ss AP", "hh:mm:ss ap", "HH:mm", "HH:mm:ss.zzz"})
        if (!t.isValid()) t = QLocale::c().toTime(text, QString::fromLatin1(f));
    return t.isValid() ? QLocale::c().toString(t, QStringLiteral("hh:mm:ss AP")) : text;
}

QString storedDateText(const QVariant& date) {
    const QString text = AccLib::NullToStr(date);
    if (text.trimmed().isEmpty()) return QString();
    if (date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime) return formatValue(date, Format::LongDate);
    const QDate d = AccLib::ParseDate(text.trimmed());
    return d.isValid() ? formatValue(d, Format::LongDate) : text;
}

}  // namespace reports::registers

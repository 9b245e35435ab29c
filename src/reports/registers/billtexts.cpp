/*
 * Turns the stored customer, mobile, time and date of a bill into the text a register shows. Each
 * function works on its arguments alone, and a time or date text that cannot be read comes back
 * instead of being dropped, so the user still sees what was stored.
 */
#include "reports/registers/billtexts.h"

#include <QLocale>
#include <QTime>

#include "core/accvalues.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"

namespace reports::registers {

namespace {
// An empty text counts as blank too, as the loop then finds nothing to object to.
bool blank(const QString& t) {
    for (const QChar c : t)
        if (!c.isSpace()) return false;
    return true;
}
}  // namespace

QString billMobile(const QString& mobile, const std::optional<QString>& headMobile) {
    if (!headMobile) return QString();
    return blank(mobile) ? *headMobile : mobile;
}

QString billCustomer(const QString& custName, const QString& acName) { return blank(custName) ? acName : custName; }

QString billTime(const QVariant& time) {
    if (time.isNull() || !time.isValid()) return QString();
    QTime t;
    if (time.typeId() == QMetaType::QTime) t = time.toTime();
    else if (time.typeId() == QMetaType::QDateTime) t = time.toDateTime().time();
    const QString text = time.toString().trimmed();
    // "HH:MM:SS", as the embedded engine keeps a time of day, read off its digits.
    if (!t.isValid() && text.size() == 8 && text[2] == QLatin1Char(':') && text[5] == QLatin1Char(':')) {
        // A pair that is not two digits gives -1, which makes the QTime invalid and leaves the
        // text to the formats tried below.
        auto two = [&](int i) {
            const int a = text[i].unicode() - '0', b = text[i + 1].unicode() - '0';
            return a >= 0 && a <= 9 && b >= 0 && b <= 9 ? a * 10 + b : -1;
        };
        t = QTime(two(0), two(3), two(6));
    }
    for (const char* f : {"HH:mm:ss", "hh:mm:ss AP", "hh:mm:ss ap", "HH:mm", "HH:mm:ss.zzz"})
        if (!t.isValid()) t = QLocale::c().toTime(text, QString::fromLatin1(f));
    if (!t.isValid()) return text;
    // Hours 0 and 12 both show as 12: 00:30:00 gives "12:30:00 AM", and 13:05:09 gives "01:05:09
    // PM".
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const char out[] = {char('0' + h / 10), char('0' + h % 10), ':', char('0' + t.minute() / 10), char('0' + t.minute() % 10), ':',
                        char('0' + t.second() / 10), char('0' + t.second() % 10), ' ', t.hour() < 12 ? 'A' : 'P', 'M'};
    // The array has no closing zero, so its length has to be passed.
    return QString::fromLatin1(out, sizeof out);
}

QString storedDateText(const QVariant& date) {
    const QString text = AccLib::NullToStr(date);
    if (text.trimmed().isEmpty()) return QString();
    // A true date value needs no reading; only a text goes through storedTextDate.
    if (date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime) return formatValue(date, Format::LongDate);
    const QDate d = storedTextDate(text);
    return d.isValid() ? formatValue(d, Format::LongDate) : text;
}

}  // namespace reports::registers

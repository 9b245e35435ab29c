/*
 * Blanks the control characters first, then escapes quotes as the printer language asks, so the
 * added marks are not themselves treated again.
 */
#include "printing/labels/labeltext.h"

#include "printing/values.h"

namespace printing {

QString labelText(const QString& text, LabelLanguage language) {
    const QString printable = printableText(text);
    if (language == LabelLanguage::Plain) return printable;
    QString out;
    out.reserve(printable.size());
    for (QChar ch : printable) {
        const char16_t u = ch.unicode();
        if (language == LabelLanguage::Epl2 && (u == '"' || u == '\\')) {
            // The backslash needs its own escape: a value ending in one would otherwise swallow
            // the closing quote.
            out += QLatin1Char('\\');
            out += ch;
        } else if (language == LabelLanguage::Tspl && u == '"') {
            out += QStringLiteral("\\[\"]");
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace printing

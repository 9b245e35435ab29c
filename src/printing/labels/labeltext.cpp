#include "printing/labels/labeltext.h"

namespace printing {

QString labelText(const QString& text, LabelLanguage language) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 32 || u == 127 || ch.category() == QChar::Other_Control || ch == QChar::LineSeparator ||
            ch == QChar::ParagraphSeparator) {
            out += QLatin1Char(' ');
        } else if (language == LabelLanguage::Epl2 && (u == '"' || u == '\\')) {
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

#include "posting/values.h"


namespace posting {

double sig15(double v) {
    if (v == 0.0 || !std::isfinite(v)) return v;
    return QString::number(v, 'g', 15).toDouble();
}

QString plainNumber(double v) {
    v = sig15(v);
    if (v == 0.0) return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e')) || s.contains(QLatin1Char('E'))) {
        s = QString::number(v, 'f', 15);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
    }
    return s;
}

}  // namespace posting

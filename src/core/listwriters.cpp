#include "core/listwriters.h"

#include <cmath>
#include <memory>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"

namespace AccLib {

double ListValueNumber(const platform::ListRows::Value& v) {
    if (v.isNull()) return 0;
    if (v.isNumber()) {
        // A real's digits at 15 places are those of the value read back through its text, which
        // the number's writer rounds by; a whole number is itself.
        const double d = v.number();
        if (std::isfinite(d)) return d + 0.0;
    }
    return NullToNum(v.variant());
}

platform::ListRows::Writer ListDate() {
    return [](const platform::ListRows::Value& v) -> QString {
        if (v.isNull()) return {};
        // Rows repeat their dates: the last stored text's shown form is kept.
        const std::string_view stored = v.utf8();
        if (stored.empty()) return DisplayDate(v.variant());
        static thread_local std::string lastStored;
        static thread_local QString lastFormat, lastShown;
        if (stored == lastStored && gShortDateFormat == lastFormat && !lastFormat.isNull()) return lastShown;
        lastShown = DisplayDate(v.variant());
        lastStored = std::string(stored);
        lastFormat = gShortDateFormat;
        return lastShown;
    };
}

platform::ListRows::Writer ListNumber(const QString& pattern) {
    // A column's cells share the pattern read once (and the text of an amount repeated).
    auto column = std::make_shared<NumberColumn>(pattern);
    return [column](const platform::ListRows::Value& v) -> QString {
        if (v.isNull()) return {};
        return (*column)(ListValueNumber(v));
    };
}

platform::ListRows::Writer ListNumberOrZero(const QString& pattern) {
    auto column = std::make_shared<NumberColumn>(pattern);
    return [column](const platform::ListRows::Value& v) -> QString { return (*column)(ListValueNumber(v)); };
}

platform::ListRows::Writer ListPlainNumber() {
    return [](const platform::ListRows::Value& v) -> QString { return PlainNumber(ListValueNumber(v)); };
}

}  // namespace AccLib

#include "core/listwriters.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"

namespace AccLib {

double ListValueNumber(const platform::ListRows::Value& v) {
    if (v.isNull()) return 0.0;
    if (v.isNumber()) {
        // A whole number short of 15 digits reads as itself, stored whole or as a real.
        const double d = v.number();
        if (d == std::trunc(d) && std::fabs(d) < 1e15) return d + 0.0;  // -0 reads as 0
    }
    return NullToNum(v.variant());
}

platform::ListRows::Writer ListDate(bool orAsStored) {
    return [orAsStored](const platform::ListRows::Value& v) -> QString {
        if (v.isNull()) return {};
        const auto shown = [&] {
            QString t = DisplayDate(v.variant());
            if (t.isEmpty() && orAsStored) t = NullToStr(v.variant());
            return t;
        };
        // Rows repeat their dates: the last stored text's shown form is kept.
        const std::string_view stored = v.utf8();
        if (stored.empty()) return shown();
        static thread_local std::string lastStored;
        static thread_local QString lastFormat, lastShown;
        static thread_local bool lastAsStored = false;
        if (stored == lastStored && !lastFormat.isNull() && gShortDateFormat == lastFormat && lastAsStored == orAsStored)
            return lastShown;
        lastShown = shown();
        lastStored = std::string(stored);
        lastFormat = gShortDateFormat;
        lastAsStored = orAsStored;
        return lastShown;
    };
}

platform::ListRows::Writer ListNumber(std::function<QString(double)> write, bool nullAsZero) {
    return [write = std::move(write), nullAsZero](const platform::ListRows::Value& v) -> QString {
        if (v.isNull() && !nullAsZero) return {};
        return write(ListValueNumber(v));
    };
}

platform::ListRows::Writer ListNumber(const QString& pattern, bool nullAsZero) {
    // A column's cells share the pattern read once (and the text of an amount repeated).
    auto column = std::make_shared<NumberColumn>(pattern);
    return [column, nullAsZero](const platform::ListRows::Value& v) -> QString {
        if (v.isNull() && !nullAsZero) return {};
        return (*column)(ListValueNumber(v));
    };
}

}  // namespace AccLib

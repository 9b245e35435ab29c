#include "core/listwriters.h"

#include <memory>
#include <string>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"

namespace AccLib {

double ListValueNumber(const platform::ListRows::Value& v) { return v.isNull() ? 0.0 : NullToNum(v.variant()); }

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
    return ListNumber([column](double value) { return (*column)(value); }, nullAsZero);
}

}  // namespace AccLib

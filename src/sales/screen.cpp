/*
 * Turns the first Pmeter row into SaleSettings, where an empty optional means the screen keeps
 * what it had. The small readers above readSaleSettings differ in how they treat a null: some
 * report nothing, some read it as 0, and for a few texts a null becomes an empty string. A missing
 * column gives nothing in each of them, so a table that lacks a column still loads.
 */
#include "sales/screen.h"

#include <QSqlRecord>
#include <cmath>
#include <functional>
#include <utility>

#include "core/accvalues.h"
#include "platform/guard.h"
#include "sales/coupons.h"

namespace sales {

// The header holds its own copy of the default; changing one of the two values alone stops the
// build.
static_assert(SaleSettings::kDefaultCouponTimeoutMs == kCouponTimeoutMs);

std::optional<int> toSetting16(double v) {
    // Infinity and NaN go first: NaN would pass the range test, whose comparisons are both false
    // for it, and converting it to int is undefined.
    if (!std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v);  // the default rounding mode rounds half to even
    // The range is tested after rounding: 2.5 gives 2 and 3.5 gives 4, while 32767.5 becomes 32768
    // and gives nothing.
    if (r < -32768 || r > 32767) return std::nullopt;
    return int(r);
}

namespace {

// A column of the row, nothing when it is missing or null.
std::optional<QVariant> column(const QSqlRecord& r, const char* name) {
    const int i = r.indexOf(QString::fromLatin1(name));
    if (i < 0 || r.isNull(i)) return std::nullopt;
    return r.value(i);
}
std::optional<QString> text(const QSqlRecord& r, const char* name) {
    if (auto v = column(r, name)) return AccLib::NullToStr(*v);
    return std::nullopt;
}
std::optional<double> number(const QSqlRecord& r, const char* name) {
    if (auto v = column(r, name)) return AccLib::NullToNum(*v);
    return std::nullopt;
}
// A 16-bit setting whose null reads 0.
std::optional<int> setting16(const QSqlRecord& r, const char* name) {
    const int i = r.indexOf(QString::fromLatin1(name));
    if (i < 0) return std::nullopt;
    return toSetting16(AccLib::NullToNum(r.value(i)));
}
// A 16-bit setting whose null keeps the screen's value.
std::optional<int> setting16OrKeep(const QSqlRecord& r, const char* name) {
    if (auto v = number(r, name)) return toSetting16(*v);
    return std::nullopt;
}
// A double setting whose null reads 0.
std::optional<double> settingZero(const QSqlRecord& r, const char* name) {
    const int i = r.indexOf(QString::fromLatin1(name));
    if (i < 0) return std::nullopt;
    return AccLib::NullToNum(r.value(i));
}

}  // namespace

std::optional<SaleSettings> readSaleSettings(platform::Connection& master) {
    std::vector<QSqlRecord> rows;
    // A failed query and an empty table look the same to the caller.
    if (!platform::quietly([&] { rows = platform::select(master, QStringLiteral("Select * From Pmeter")); }) ||
        rows.empty())
        return std::nullopt;
    const QSqlRecord& r = rows.front();
    SaleSettings s;
    s.saleBillFormat = text(r, "SaleBillFormat");
    s.saleRate = text(r, "SaleRate");
    s.changeSaleRate = setting16(r, "ChangeSaleRate");
    s.focusQty = setting16(r, "FocusQty");
    s.negative = setting16OrKeep(r, "Negative");
    s.roundf = setting16(r, "Roundf");
    s.allowModify = setting16(r, "AllowModify");
    s.stored = setting16(r, "STORED");
    s.extra = setting16OrKeep(r, "Extra");
    s.sms = setting16(r, "SMS");
    s.rptSale = text(r, "RPTSale");
    // text() answers nothing for a null and for a missing column alike; the index tells them
    // apart. A null clears the screen's report name, a missing column leaves it.
    if (!s.rptSale && r.indexOf(QStringLiteral("RPTSale")) >= 0) s.rptSale = QString();
    s.perForma = text(r, "PerForma");
    s.rptPerforma = text(r, "RPTPerforma");
    if (!s.rptPerforma && r.indexOf(QStringLiteral("RPTPerforma")) >= 0) s.rptPerforma = QString();
    for (auto [field, name] : {std::pair{&s.saleReturnFormat, "SaleReturnFormat"}, std::pair{&s.rptSalR, "RPTSalR"}}) {
        *field = text(r, name);
        if (!*field && r.indexOf(QString::fromLatin1(name)) >= 0) *field = QString();
    }
    s.api1 = text(r, "api1");
    s.api2 = text(r, "api2");
    s.api3 = text(r, "api3");
    s.api4 = text(r, "api4");
    s.cLimit = number(r, "CLimit");
    // Up to 15 significant digits without padding, so 12.50 becomes 12.5.
    if (auto v = number(r, "AddCharge")) s.addCharge = QString::number(*v, 'g', 15);
    s.autoPurchase = setting16(r, "AutoPurchase");
    s.sPrefix = text(r, "sPrefix");
    if (!s.sPrefix && r.indexOf(QStringLiteral("sPrefix")) >= 0) s.sPrefix = QString();
    s.iCodeLenth = settingZero(r, "ICodeLenth");
    s.weightLenth = settingZero(r, "WeightLenth");
    s.defaultCash = settingZero(r, "defaultcash");
    // The touch counter's scale labels: a null prefix is empty, a null length 0.
    s.wPrefix = text(r, "WPrefix");
    if (!s.wPrefix && r.indexOf(QStringLiteral("WPrefix")) >= 0) s.wPrefix = QString();
    s.wPrefixSize = setting16(r, "WPrefix_Size");
    s.itemLength = setting16(r, "Item_Length");
    s.qtyLength = setting16(r, "Qty_Length");
    // A null count prints one copy, as any count of 1 or less does.
    if (auto v = number(r, "NoofCopy"); v && *v > 1) s.noofCopy = toSetting16(*v).value_or(1);
    // Seconds become milliseconds, so 2.5 gives 2500. Zero, negative values and anything above
    // 3600 leave the default of 15000 standing, and the upper bound keeps the product far inside
    // an int.
    if (auto v = number(r, "APITIMEOUT"); v && *v > 0 && *v <= 3600) s.couponTimeoutMs = int(std::lround(*v * 1000));
    return s;
}


}  // namespace sales

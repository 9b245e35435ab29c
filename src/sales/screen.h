#pragma once
// What the two sale screens read when they load: the parameters of PMETER as each screen takes
// them, and the screen colours of TblColour ("Sale Entry").
#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

#include "documents/window/colours.h"
#include "platform/db.h"

namespace sales {

// One setting per column; nothing where the column is null, missing or unreadable, so that the
// screen keeps what it had.
struct SaleSettings {
    std::optional<QString> saleBillFormat, saleRate, rptSale, api1, api2, api3, api4, addCharge, sPrefix;
    std::optional<QString> perForma, rptPerforma;  // the proforma invoice's print format and report
    std::optional<int> changeSaleRate, focusQty, negative, roundf, allowModify, stored, extra, sms, autoPurchase;
    std::optional<double> cLimit, iCodeLenth, weightLenth, defaultCash;
    // The touch counter's scale labels: WPrefix (NullToStr), WPrefix_Size, Item_Length and
    // Qty_Length (NullToNum, whole numbers); nothing where the column is missing.
    std::optional<QString> wPrefix;
    std::optional<int> wPrefixSize, itemLength, qtyLength;
    // The sale return's print key and report file ("" when null).
    std::optional<QString> saleReturnFormat, rptSalR;
    // Copies of a printed bill: the stored value when above 1, else 1 (a null value too).
    int noofCopy = 1;
    // How long a coupon-wallet exchange waits for the service: APITIMEOUT seconds when above 0,
    // else the default.
    int couponTimeoutMs = kDefaultCouponTimeoutMs;
    static constexpr int kDefaultCouponTimeoutMs = 15000;
};
// The first PMETER row; nothing when there is none.
std::optional<SaleSettings> readSaleSettings(platform::Connection& master);

// A number held in a 16-bit setting: rounded half to even; nothing outside the 16-bit range.
std::optional<int> toSetting16(double v);

// The screen colours (documents/window/colours.h); "Sale Entry" unless named.
using SaleColours = docwindow::ScreenColours;
inline std::optional<SaleColours> readSaleColours(platform::Connection& master,
                                                  const QString& formName = QStringLiteral("Sale Entry")) {
    return docwindow::readScreenColours(master, formName);
}
using docwindow::colourFromStored;

}  // namespace sales

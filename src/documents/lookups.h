#pragma once
// The look-ups of a document's entry row (the sale screens, the returns, the purchase screen's
// return panel): an item by code, name or weighing-scale label, a batch by item and batch number
// or by lot number (its barcode), the batch list of an item, and the rate of a batch by the bill's
// billing-rate choice. Reads only; typed text is bound.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace documents {

struct ProductRow {
    QString iCode, iName, stax, packing;
    double sRate = 0;
    QString ptax;      // the purchase tax code
    double pRate = 0;  // the purchase rate
};
std::optional<ProductRow> productByCode(platform::Connection& c, const QString& code);
std::optional<ProductRow> productByName(platform::Connection& c, const QString& name);

struct BatchRow {
    QString iCode, iName, bhNo, lotNo, sSize, colour, mfg, exp, company, style, billNo;
    QString sr;  // the batch's series
    double mrp = 0, sRate = 0, pRate = 0, nRate = 0, curQty = 0;
};
// The product a touch scale label names by its product number (PRODUCT.PDID), the first by ICode.
std::optional<ProductRow> productByPdid(platform::Connection& c, double pdid);
// The batch of an item with that number; with `stockOnly` only while its stock is above 0.
std::optional<BatchRow> batchOf(platform::Connection& c, const QString& iCode, const QString& bhNo, bool stockOnly);
// The item's first batch: by the purchase bill that brought it in, then by batch number.
std::optional<BatchRow> firstBatchOfItem(platform::Connection& c, const QString& iCode, bool stockOnly);
// The item's first batch in stock by ascending row key (the touch counter's scale label and pick).
std::optional<BatchRow> firstStockBatchById(platform::Connection& c, const QString& iCode);
// The batches that carry a lot number, in the same order.
std::vector<BatchRow> batchesOfLot(platform::Connection& c, const QString& lotNo, bool stockOnly);
// The batch a scanned barcode names: the one that carries the lot number (the first made, should
// there be more), whatever its stock.
std::optional<BatchRow> batchOfBarcode(platform::Connection& c, const QString& lotNo);
// The batches of the list that have stock, in the list's order: what batchesOfLot reads with
// `stockOnly`, from the batches it reads without.
std::vector<BatchRow> withStock(const std::vector<BatchRow>& batches);
// The batch list of an entry row: the batches whose item code or lot number is `codeOrLot`;
// with a filter text, the item's batches whose style, MRP, size, colour or company begins with
// it (matched literally). At most `limit` rows, in the order above.
std::vector<BatchRow> batchList(platform::Connection& c, const QString& codeOrLot, const QString& filter, bool stockOnly,
                                int limit = 500);

// The batch rows as stored, every column by name with its NULLs (the entry rows that keep a box's
// text where the batch holds none): the first row of the item's batch of that number by row key,
// and the item's batches in stock with the columns named, by row key or as the batch lists order
// them (by the bill that brought them in, then by number).
std::optional<QSqlRecord> batchRecord(platform::Connection& c, const QString& iCode, const QString& bhNo);
enum class BatchOrder { ByRowKey, ByBill };
std::vector<QSqlRecord> stockBatchRecords(platform::Connection& c, const QString& iCode, const QStringList& columns,
                                          BatchOrder order = BatchOrder::ByRowKey);

// A weighing-scale label: the prefix, then the item code (`codeLength` characters) just before
// the weight (the last `weightLength` characters). Nothing when the scale labels are off (no
// prefix), the text does not begin with the prefix, or it is too short to hold prefix, code and
// weight: such a text is an ordinary code.
// How a label is read, a row per form that reads them:
//  - the keyboard screens: the prefix's own length, the code just before the weight, the weight
//    digits read by the item's unit (scaleQuantity);
//  - the touch counter: the first `prefixSize` characters (at least one) equal to the prefix,
//    the code (a product number, PDID) the `codeLength` characters after them, the quantity the
//    first three of the last `weightLength` characters as a plain number, ".", and the last three.
struct ScaleLayout {
    bool prefixBySize;      // the prefix is the first prefixSize characters (0 counts 1)
    bool codeAfterPrefix;   // the code follows the prefix (else it stands just before the weight)
    bool wholeAndThousandths;  // the quantity text is whole units "." thousandths
};
inline constexpr ScaleLayout kSaleScaleLayout{false, false, false};
inline constexpr ScaleLayout kTouchScaleLayout{true, true, true};
struct ScaleSettings {
    QString prefix;
    double codeLength = 0, weightLength = 0;
    double prefixSize = 0;  // WPrefix_Size (the touch layout)
    ScaleLayout layout = kSaleScaleLayout;
};
struct ScaleLabel {
    QString code;
    QString weight;    // the weight digits as printed
    QString quantity;  // the touch layout: the quantity text ("1.250"); empty otherwise
};
std::optional<ScaleLabel> splitScaleLabel(const QString& text, const ScaleSettings& s);
// The quantity a label's weight gives an item sold in `unit`: for "KGS" the last three digits
// are grams (01250 is 1.250), otherwise the digits are the quantity.
double scaleQuantity(const QString& weight, const QString& unit);

// The rate of a batch by the billing-rate choice (compared exactly) and the line's tax code.
// Nothing in a field means the entry row keeps what it has there.
struct Priced {
    std::optional<double> rate;
    std::optional<QString> taxCode;
};
// The words of the choice, one row per form that prices from a batch; an empty word matches
// nothing.
struct RateWords {
    const char *mrp, *sRate, *pRate, *nRate, *mrpTax, *sRateTax, *sRate2;
    bool otherWordSetsTax;  // a word of none of these still gives the line the item's tax code
    bool sRate2KeepsTax = false;  // the size's rate leaves the line's tax code as it is
};
inline constexpr RateWords kSaleRateWords{"MRP", "SRate", "PRate", "NRate", "MRP+Tax", "SRate+Tax", "SRate2", true};
// The sale order's "Rate by:": the sale words; another text changes nothing, and the size's rate
// reads no item.
inline constexpr RateWords kSaleOrderRateWords{"MRP",       "SRate",     "PRate", "NRate", "MRP+Tax",
                                               "SRate+Tax", "SRate2",    false,   true};
// The proforma invoice's SaleRate setting.
inline constexpr RateWords kProformaRateWords{"MRP",     "Sale Rate",     "Pur Rate", "Net Rate",
                                              "MRP+Tax", "Sale Rate+Tax", "",         false};
Priced rateByChoice(platform::Connection& c, const QString& choice, const BatchRow& b,
                    const std::optional<ProductRow>& p, const RateWords& words = kSaleRateWords);
// The sale tax code every new product starts with; the "+Tax" choices price a line under it.
inline const QString kTaxFreeCode = QStringLiteral("S0%");
// A line's tax code that names no tax here (an item brought from another company without its
// tax): the line cannot be taxed, and the Add refuses it with the message that names the code.
// An empty code names no tax and is no fault.
bool unknownTaxCode(platform::Connection& c, const QString& code);
QString unknownTaxCodeMessage(const QString& code);

}  // namespace documents

namespace documents {

// The sales-return search: sold lines of saved bills, by bill number (containing the text), by
// the bill's mobile number (equal) or by item (name containing the text, or lot number equal).
enum class SoldLineSearch { ByItem, ByMobile, ByBill };
struct SoldLine {
    QString billNo, date, barcode, iCode, iName, bhNo, colour, sSize, customer, mobile, email;
    double qty = 0, free = 0, rate = 0, disc = 0, billDisc = 0, total = 0;
};
std::vector<SoldLine> soldLines(platform::Connection& c, SoldLineSearch by, const QString& text, int limit = 2000);

}  // namespace documents

#pragma once
// The kinds of a document's lines (a line's Rec_Type) and what each does to its batch's stock:
// the stock rule, stated once. The documents' rows (documents/kinds.h) name their lines' kinds
// from here; the save's stock move, the recompute, the item ledger, the stock as on a date and
// the Stock Report all read a kind's direction and column from here, so that a new kind of line
// is one row. Constants alone, so that the stock figures kept beneath the documents (posting's
// recompute, the year closing) read them without linking above themselves.
#include <QString>

namespace documents {

// How a line of the kind moves its batch's stock by its quantity (Qnty + Free, Null as 0).
enum class StockDirection : unsigned char {
    Unstated,  // a row that says nothing: the documents' table test refuses it
    In,        // adds its quantity; a negative quantity (an adjustment's) takes stock out
    Out,       // takes its quantity out
    None,      // moves nothing (an order's line)
};

// The quantity column of the Stock Report that a kind counts in.
enum class StockColumn : unsigned char {
    None,
    SaleReturn,
    Purchase,
    ProformaPurchase,
    BranchIn,  // "GODOWN IN"
    Sale,
    PurchaseReturn,
    ProformaSale,
    BranchOut,  // "GODOWN OUT"
    Adjustment,
};

struct LineKind {
    char letter = 0;  // its Rec_Type
    StockDirection stock = StockDirection::Unstated;
    StockColumn column = StockColumn::None;
    const char* ledgerType = "";  // the item ledger's "Type" text; empty: the ledger lists none
    // Its lines' totals over their quantities make the batch's average purchase rate.
    bool purchaseRate = false;

    bool movesStock() const { return stock == StockDirection::In || stock == StockDirection::Out; }
    QString text() const { return QString(QLatin1Char(letter)); }
};

namespace lineKinds {

inline constexpr LineKind sale{'S', StockDirection::Out, StockColumn::Sale, "Sale"};
// Also the goods taken back inside a sale bill.
inline constexpr LineKind saleReturn{'L', StockDirection::In, StockColumn::SaleReturn, "Sale Return"};
inline constexpr LineKind purchase{'P', StockDirection::In, StockColumn::Purchase, "Purchase", true};
inline constexpr LineKind purchaseReturn{'R', StockDirection::Out, StockColumn::PurchaseReturn, "Purchase"};
inline constexpr LineKind proformaPurchase{'K', StockDirection::In, StockColumn::ProformaPurchase, "Performa Pur"};
inline constexpr LineKind proformaSale{'M', StockDirection::Out, StockColumn::ProformaSale, "Performa Sale"};
// A stock conversion's packed row and the lines it consumes count as the proformas' kinds do.
inline constexpr LineKind packed = proformaPurchase;
inline constexpr LineKind consumed = proformaSale;
// Its quantity carries its sign.
inline constexpr LineKind adjustment{'A', StockDirection::In, StockColumn::Adjustment, "Adjustment"};
inline constexpr LineKind transferIn{'X', StockDirection::In, StockColumn::BranchIn, "Transfer"};
inline constexpr LineKind transferOut{'Y', StockDirection::Out, StockColumn::BranchOut, "Transfer"};
inline constexpr LineKind saleOrder{'O', StockDirection::None};

// Every kind of the line table, one row per letter; a letter not here moves nothing. In this
// order the statements list them (the kinds in, then the kinds out).
inline constexpr LineKind all[] = {purchase, adjustment,     saleReturn,   proformaPurchase, transferIn,
                                   sale,     purchaseReturn, proformaSale, transferOut,      saleOrder};

}  // namespace lineKinds

// The row of a letter, compared exactly ("s" is no sale); nullptr for none.
inline const LineKind* lineKindOf(QChar letter) {
    for (const LineKind& k : lineKinds::all)
        if (letter == QLatin1Char(k.letter)) return &k;
    return nullptr;
}
inline const LineKind* lineKindOf(const QString& letter) { return letter.size() == 1 ? lineKindOf(letter.front()) : nullptr; }

// The letters of the kinds `take` admits, in the table's order ("PALKX").
template <typename Take>
QString lineKindLetters(Take take) {
    QString out;
    for (const LineKind& k : lineKinds::all)
        if (take(k)) out += QLatin1Char(k.letter);
    return out;
}

}  // namespace documents

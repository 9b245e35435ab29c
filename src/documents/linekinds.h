#pragma once
// The kinds of a document's lines (a line's Rec_Type) and what each does to its batch's stock:
// the stock rule, stated once. The documents' rows (documents/kinds.h) name their lines' kinds
// from here; the save's stock move, the recompute, the item ledger, the stock as on a date and
// the stock reports all read a kind's direction and column from here, so that a new kind of line
// is one row (named in lineKinds::all). A header alone, so that the stock figures kept beneath
// the documents (posting's recompute, the year closing) read them without linking above
// themselves.
#include <QString>
#include <algorithm>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace documents {

// How a line of the kind moves its batch's stock by its quantity (Qnty + Free, Null as 0).
enum class StockDirection : unsigned char {
    Unstated,  // a row that says nothing: the documents' table test refuses it
    In,        // adds its quantity; a negative quantity (an adjustment's) takes stock out
    Out,       // takes its quantity out
    None,      // moves nothing (an order's line)
};

// The quantity column of the Stock Report that a kind counts in. The report's closing follows the
// kinds' directions whatever columns it shows: a kind whose column the report does not show
// (None, or a new column not yet placed in the report's list, reports/stock/movement.cpp) counts
// in its closing alone.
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

inline constexpr LineKind sale{.letter = 'S', .stock = StockDirection::Out, .column = StockColumn::Sale, .ledgerType = "Sale"};
// Also the goods taken back inside a sale bill.
inline constexpr LineKind saleReturn{
    .letter = 'L', .stock = StockDirection::In, .column = StockColumn::SaleReturn, .ledgerType = "Sale Return"};
inline constexpr LineKind purchase{
    .letter = 'P', .stock = StockDirection::In, .column = StockColumn::Purchase, .ledgerType = "Purchase", .purchaseRate = true};
inline constexpr LineKind purchaseReturn{
    .letter = 'R', .stock = StockDirection::Out, .column = StockColumn::PurchaseReturn, .ledgerType = "Purchase"};
inline constexpr LineKind proformaPurchase{
    .letter = 'K', .stock = StockDirection::In, .column = StockColumn::ProformaPurchase, .ledgerType = "Performa Pur"};
inline constexpr LineKind proformaSale{
    .letter = 'M', .stock = StockDirection::Out, .column = StockColumn::ProformaSale, .ledgerType = "Performa Sale"};
// A stock conversion's packed row and the lines it consumes count as the proformas' kinds do.
inline constexpr LineKind packed = proformaPurchase;
inline constexpr LineKind consumed = proformaSale;
// Its quantity carries its sign.
inline constexpr LineKind adjustment{
    .letter = 'A', .stock = StockDirection::In, .column = StockColumn::Adjustment, .ledgerType = "Adjustment"};
inline constexpr LineKind transferIn{
    .letter = 'X', .stock = StockDirection::In, .column = StockColumn::BranchIn, .ledgerType = "Transfer"};
inline constexpr LineKind transferOut{
    .letter = 'Y', .stock = StockDirection::Out, .column = StockColumn::BranchOut, .ledgerType = "Transfer"};
inline constexpr LineKind saleOrder{.letter = 'O', .stock = StockDirection::None};

// Every kind of the program's line table, one row per letter: a new kind of line is named here
// beside its row. In this order the statements list them (the kinds in, then the kinds out).
inline constexpr LineKind all[] = {purchase, adjustment,     saleReturn,   proformaPurchase, transferIn,
                                   sale,     purchaseReturn, proformaSale, transferOut,      saleOrder};

}  // namespace lineKinds

namespace lineKindsDetail {
// The rows the stock figures read: the program's, then those a test added (AddedLineKind).
inline std::vector<LineKind>& rows() {
    static std::vector<LineKind> v(std::begin(lineKinds::all), std::end(lineKinds::all));
    return v;
}
}  // namespace lineKindsDetail

// The kinds of line the stock figures read, one row per letter: lineKinds::all, which the
// program's code never adds to, and a test's own kind while its AddedLineKind lives. Every
// statement and figure of the stock rule reads this when it is made, so that a kind that is not
// the program's is followed as one of its own.
inline std::span<const LineKind> lineKindTable() { return lineKindsDetail::rows(); }

// A test's own kind of line (a document of the test's with a kind of its own), a row of
// lineKindTable() while this lives. Made and ended outside any save or report: the table is not
// guarded against a reader at another counter.
class AddedLineKind {
public:
    explicit AddedLineKind(const LineKind& kind) : letter_(kind.letter) {
        for (const LineKind& k : lineKindsDetail::rows())
            if (k.letter == kind.letter) throw std::logic_error(std::string("The kind of line ") + kind.letter + " exists");
        lineKindsDetail::rows().push_back(kind);
    }
    ~AddedLineKind() {
        auto& v = lineKindsDetail::rows();
        v.erase(std::remove_if(v.begin(), v.end(), [this](const LineKind& k) { return k.letter == letter_; }), v.end());
    }
    AddedLineKind(const AddedLineKind&) = delete;
    AddedLineKind& operator=(const AddedLineKind&) = delete;

private:
    char letter_;
};

// The row of a letter, compared exactly ("s" is no sale); nullptr for none.
inline const LineKind* lineKindOf(QChar letter) {
    for (const LineKind& k : lineKindTable())
        if (letter == QLatin1Char(k.letter)) return &k;
    return nullptr;
}
inline const LineKind* lineKindOf(const QString& letter) { return letter.size() == 1 ? lineKindOf(letter.front()) : nullptr; }

// The letters of the kinds `take` admits, in the table's order ("PALKX").
template <typename Take>
QString lineKindLetters(Take take) {
    QString out;
    for (const LineKind& k : lineKindTable())
        if (take(k)) out += QLatin1Char(k.letter);
    return out;
}

}  // namespace documents

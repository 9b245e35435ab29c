/*
 * Describes the program's business documents as constant records: where a document's header and
 * lines are stored, which slots hold its unsaved lines, how it is numbered, and which screens,
 * printout and poster go with it. Each accessor builds its record on the first call and then
 * returns a reference to that same object, so pointers to it stay valid. The Kind methods turn a
 * record's fields into slot keys, SQL conditions and calls into AccLib for numbers. kinds()
 * gathers the records into one list, and the two lookups scan it. Some records point at another
 * through partOf, so building them builds the other first.
 */
#include "documents/kinds.h"

#include "platform/literals.h"
#include "posting/posting.h"

namespace documents {

namespace {

using platform::literals::s;

posting::HeaderTable header(const char* table, const char* number, const char* series, const char* rowOrder = "") {
    // Filled by position, so this order has to follow HeaderTable's members: table, number column,
    // series column, row order. Swapping number and series would still compile, as all four are
    // strings.
    return {s(table), s(number), s(series), s(rowOrder)};
}

// The rows of a document that has no header of its own, found by their number and a kind.
posting::HeaderTable ownLines() { return header("SLD", "BillNo", "Rec_Type", "ID"); }

}  // namespace

// The order is fixed: new slots, then the recalled slot, then the others. The sale bill gives 1 to
// 5, B, O and T1 to T5, twelve names in all; the purchase bill gives PN and PB.
QStringList Kind::allSlots() const {
    QStringList out = newSlots;
    // The stock conversion has new slots but names no recalled one; without this test its list
    // would carry an empty slot name.
    if (!recalledSlot.isEmpty()) out << recalledSlot;
    return out + otherSlots;
}

// The key is counter, slot name and work table together. Kinds that share a work table therefore
// need different slot names, or one document's waiting lines would mix with another's at the same
// counter.
parking::Slot Kind::slot(const QString& counter, bool recalled) const {
    // This reaches the first new slot alone: for a sale bill that is "1", and slots 2 to 5 have to
    // be addressed by the caller. value(0) returns an empty string for a kind without new slots,
    // where an index or first() would be out of bounds.
    return {counter, recalled ? recalledSlot : newSlots.value(0), lines.workTable};
}

// Builds the condition that picks a document's saved lines. For a purchase bill it reads "Billno =
// ? AND Sr = ? AND Rec_Type IN (?, ?)", with the number, the series and the two line kinds as
// parameters. Placeholders are matched by position, so each piece of SQL must be added in step
// with its parameter.
platform::Condition Kind::storedLines(const QString& series, const QString& number) const {
    // Column names are joined into the text because SQL cannot bind them; they come from the
    // constant records. The number is bound as a value.
    platform::Condition w{lines.numberColumn + QStringLiteral(" = ?"), {number}};
    // Without a series column the series argument is ignored, and the number and line kinds alone
    // must identify the document, as with the proforma's "M" numbers.
    if (!lines.seriesColumn.isEmpty()) {
        w.sql += QStringLiteral(" AND ") + lines.seriesColumn + QStringLiteral(" = ?");
        w.params.push_back(series);
    }
    // Skipped for tables that have no Rec_Type column, such as the reorder list's and the packing
    // slip's. It also avoids an empty "IN ()", which many databases reject.
    if (!lines.kinds.isEmpty()) {
        QStringList marks;
        for (const QString& k : lines.kinds) {
            marks << QStringLiteral("?");
            w.params.push_back(k);
        }
        w.sql += QStringLiteral(" AND Rec_Type IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return w;
}

// Vouchers are tested first because they have their own sequence and set no numbering member. The
// series is not passed on for them, so it has no effect there.
QString Kind::nextNumber(platform::Connection& c, const QString& series) const {
    if (voucherNumbers) return AccLib::NextVoucherNo(c);
    // A programming error rather than a user's: the caller asked for a number from a kind such as
    // opening stock, stock taking or the return inside a purchase bill. The message starts from a
    // std::string so that the name can be appended to it.
    if (!numbering) throw std::logic_error(std::string("The ") + name + " draws no number of its own");
    return AccLib::nextDocumentNumber(c, *numbering, series);
}

// Takes the same branches as nextNumber, but through AccLib's draw functions. Running out of
// voucher numbers reaches the caller as NumbersExhausted, so one handler serves vouchers and
// numbered documents alike.
QString Kind::drawNumber(platform::Connection& c, const QString& series) const {
    if (voucherNumbers) {
        try {
            return AccLib::drawVoucherNumber(c);
        } catch (const AccLib::NumbersExhausted&) {
            // Already the type the caller handles, so it passes unchanged. Handlers are tried in
            // the order written, so this one stays ahead of the broader runtime_error.
            throw;
        } catch (const std::runtime_error& e) {
            // The voucher sequence's last number: refused as a member's last number is.
            if (QString::fromUtf8(e.what()) == QLatin1String("Voucher numbers are exhausted")) throw AccLib::NumbersExhausted(e.what());
            // Any other failure keeps its original type and message. The translation above depends
            // on the exact wording of the exception, so a change to that text in the voucher code
            // has to be made here too.
            throw;
        }
    }
    if (!numbering) throw std::logic_error(std::string("The ") + name + " draws no number of its own");
    return AccLib::drawDocumentNumber(c, *numbering, series);
}

// A bill may hold both sold and returned lines, so storedLines takes in both kinds under the
// bill's number and series. Leaving one out would miss part of the bill when its lines are read or
// replaced through that condition.
const Kind& saleBill() {
    static const Kind k{
        .name = "sale bill",
        .noun = s("bill"),
        .docType = s("SALE"),
        .header = header("SALE", "BillNo", "Sr"),
        // Order lines and packing slips name its lines by their row key.
        .lines = {.table = s("SLD"),
                  .kinds = {lineKinds::sale, lineKinds::saleReturn},
                  .seriesColumn = s("Sr"),
                  .keepsIds = true},
        .headerOnLines = {s("VDate"), s("AcNo"), s("AcName"), s("SMan")},
        .newSlots = {s("1"), s("2"), s("3"), s("4"), s("5")},
        .recalledSlot = s("B"),
        // An order imported into the counter's bill; the touch counter's five bills.
        .otherSlots = {s("O"), s("T1"), s("T2"), s("T3"), s("T4"), s("T5")},
        .numbering = AccLib::NumberingMember{.table = "SALE",
                                             .column = "BillNo",
                                             .seriesColumn = "Sr",
                                             .digits = 9,
                                             .exhausted = "Bill numbers are exhausted"},
        .auditType = s("Sale"),
        .pickerMode = s("Sale2"),
        .print = PrintKind::SaleBill,
        .poster = &QelLib::salePoster,
        .screens = {{.form = "frmSale2", .linesInSlot = true},
                    {.form = "frmSale1", .linesInSlot = false},
                    {.form = "frmTuch", .linesInSlot = true}},
    };
    return k;
}

// Its lines have the same kind as the returned lines inside a sale bill and lie in the same table.
// The line kind alone therefore does not tell which document a row belongs to; number and series
// are needed as well.
const Kind& saleReturn() {
    static const Kind k{
        .name = "sale return",
        .noun = s("return"),
        .docType = s("SALR"),
        .header = header("SALR", "BillNo", "Sr"),
        .lines = {.table = s("SLD"), .kinds = {lineKinds::saleReturn}, .seriesColumn = s("Sr")},
        .headerOnLines = {s("VDate"), s("AcNo"), s("AcName")},
        .newSlots = {s("LN")},
        .recalledSlot = s("LB"),
        .numbering = AccLib::NumberingMember{.table = "SALR",
                                             .column = "BillNo",
                                             .seriesColumn = "Sr",
                                             .digits = 7,
                                             .exhausted = "Sale return numbers are exhausted"},
        .auditType = s("Sale Return"),
        .pickerMode = s("SaleReturn"),
        .print = PrintKind::SaleReturn,
        .poster = &QelLib::saleReturnPoster,
        .screens = {{.form = "frmSaleReturn", .linesInSlot = true}},
    };
    return k;
}

// Shares the PERFORMA table with the proforma purchase. The fixed series "S" against "P", the
// number prefix "M" against "K" and the line kind keep the two apart. No poster is set.
const Kind& proforma() {
    static const Kind k{
        .name = "proforma invoice",
        .noun = s("proforma"),
        .docType = s("PERFORMA"),
        .header = header("PERFORMA", "BillNo", "Sr"),
        .fixedSeries = s("S"),
        .lines = {.table = s("SLD"), .kinds = {lineKinds::proformaSale}},
        .headerOnLines = {s("VDate"), s("AcNo"), s("AcName")},
        .newSlots = {s("MN")},
        .recalledSlot = s("MB"),
        .numbering = AccLib::NumberingMember{.table = "PERFORMA",
                                             .column = "BillNo",
                                             .fixedPrefix = "M",
                                             .digits = 5,
                                             .exhausted = "Proforma numbers are exhausted",
                                             .anyLetter = true},
        .auditType = s("Performa"),
        .auditTypeOnCreate = s("PerForma"),
        .pickerMode = s("PerForma"),
        .print = PrintKind::Proforma,
        .screens = {{.form = "frmPerformaInv", .linesInSlot = true}},
    };
    return k;
}

// Its line kinds include purchase returns, because goods sent back on the same bill are stored
// under the bill's own number and series. inBillReturn() describes just those rows of the same
// bill.
const Kind& purchase() {
    static const Kind k{
        .name = "purchase bill",
        .noun = s("bill"),
        .docType = s("PUR"),
        .header = header("PUR", "Billno", "Sr"),
        .lines = {.table = s("SLD"),
                  .kinds = {lineKinds::purchase, lineKinds::purchaseReturn},
                  .numberColumn = s("Billno"),
                  .seriesColumn = s("Sr")},
        .headerOnLines = {s("VDate"), s("AcNo"), s("AcName")},
        .newSlots = {s("PN")},
        .recalledSlot = s("PB"),
        .numbering = AccLib::NumberingMember{.table = "PUR",
                                             .column = "Billno",
                                             .seriesColumn = "Sr",
                                             .digits = 5,
                                             .exhausted = "Purchase numbers are exhausted"},
        .auditType = s("Purchase"),
        .pickerMode = s("Purchase"),
        .print = PrintKind::Purchase,
        .poster = &QelLib::purchasePoster,
        .screens = {{.form = "frmPurchase", .linesInSlot = true}},
    };
    return k;
}

// Has no slots, screens or save token of its own, since it belongs to the sale bill. Its rows go
// to the purchase tables under the fixed series "P", with numbers that also begin with "P".
const Kind& purchaseFromSale() {
    // Taking saleBill()'s address builds that record first. saleBill() must not refer back here:
    // entering a static's initialisation again while it is still running is undefined behaviour.
    static const Kind k{
        .name = "purchase booked from a sale",
        .noun = s("purchase"),
        .header = header("PUR", "Billno", "Sr"),
        .fixedSeries = s("P"),
        .lines = {.table = s("SLD"), .kinds = {lineKinds::purchase}, .numberColumn = s("Billno"), .seriesColumn = s("Sr")},
        .numbering = AccLib::NumberingMember{.table = "PUR",
                                             .column = "Billno",
                                             .seriesColumn = "Sr",
                                             .fixedPrefix = "P",
                                             .digits = 5,
                                             .exhausted = "Purchase numbers are exhausted"},
        .auditType = s("Purchase"),
        .poster = &QelLib::purchasePoster,
        .partOf = &saleBill(),
    };
    return k;
}

// A return that stands as its own document, with its own header table and number sequence. It uses
// the same line table and line kind as inBillReturn(), whose rows hang on a PUR header instead.
const Kind& purchaseReturn() {
    static const Kind k{
        .name = "purchase return",
        .noun = s("voucher"),
        .docType = s("PURR"),
        .header = header("PURR", "BillNo", "Sr"),
        .lines = {.table = s("SLD"), .kinds = {lineKinds::purchaseReturn}, .numberColumn = s("Billno"), .seriesColumn = s("Sr")},
        .headerOnLines = {s("VDate"), s("AcNo"), s("AcName")},
        .newSlots = {s("RN")},
        .recalledSlot = s("RB"),
        .numbering = AccLib::NumberingMember{.table = "PURR",
                                             .column = "BillNo",
                                             .seriesColumn = "Sr",
                                             .digits = 5,
                                             .exhausted = "Purchase return numbers are exhausted"},
        .auditType = s("Pur Return"),
        .print = PrintKind::PurchaseReturn,
        .poster = &QelLib::purchaseReturnPoster,
        .screens = {{.form = "frmpurreturn", .linesInSlot = true}},
    };
    return k;
}

// storedLines gives the returned rows of the bill and leaves its purchase rows out, for example
// when the two have to be shown or totalled apart.
const Kind& inBillReturn() {
    // Its lines wait in the purchase bill's slot beside the purchase lines and are saved, numbered
    // and posted with the bill.
    static const Kind k{
        .name = "return inside a purchase bill",
        .noun = s("return"),
        .header = header("PUR", "Billno", "Sr"),
        .lines = {.table = s("SLD"), .kinds = {lineKinds::purchaseReturn}, .numberColumn = s("Billno"), .seriesColumn = s("Sr")},
        .partOf = &purchase(),
        .screens = {{.form = "frmPurchase", .linesInSlot = true}},
    };
    return k;
}

// The four screens share one number sequence: neither the preview nor the draw passes a voucher
// type. The type takes the place of the series when the rows are looked up.
const Kind& voucher() {
    // A voucher has no header: its own ledger rows (of its voucher type and number) stand for it.
    static const Kind k{
        .name = "cash or bank voucher",
        .noun = s("voucher"),
        .docType = s("VOUCHER"),
        .header = header("LEDTBL", "VNo", "VType", "id"),
        .headerRow = false,
        .voucherNumbers = true,
        .screens = {{.form = "frmCashPayment", .linesInSlot = false},
                    {.form = "frmCashReceived", .linesInSlot = false},
                    {.form = "frmBankPayment", .linesInSlot = false},
                    {.form = "frmBankRecive", .linesInSlot = false}},
    };
    return k;
}

// The header is found by Bhno in the number's place and ICode in the series' place, so both are
// needed to reach one batch.
const Kind& openingStock() {
    // A batch entered with its opening quantity: the batch row is the document. No DOCTYPE and no
    // numbering member: its save carries no token and draws no number (the batch keeps its own).
    static const Kind k{
        .name = "opening stock",
        .noun = s("batch"),
        .header = header("BATCH", "Bhno", "ICode"),
        .screens = {{.form = "frmStockEntry", .linesInSlot = false}},
    };
    return k;
}

// Its header columns are BillNo and Rec_Type, so the fixed series "A" doubles as the line kind
// that finds its rows. Numbering is limited to Rec_Type "A" too, because SLD.BillNo also holds the
// numbers of other documents.
const Kind& stockAdjustment() {
    static const Kind k{
        .name = "stock adjustment",
        .noun = s("adjustment"),
        .docType = s("A"),
        .header = ownLines(),
        .headerRow = false,
        .fixedSeries = s("A"),
        .lines = {.table = s("SLD"), .kinds = {lineKinds::adjustment}},
        .newSlots = {s("AN")},
        .recalledSlot = s("AB"),
        .numbering = AccLib::NumberingMember{.table = "SLD",
                                             .column = "BillNo",
                                             .fixedPrefix = "A",
                                             .digits = 5,
                                             .exhausted = "Adjustment numbers are exhausted",
                                             .kindColumn = "Rec_Type",
                                             .kind = "A"},
        .screens = {{.form = "frmAdjment", .linesInSlot = true}},
    };
    return k;
}

// The header looks for Rec_Type equal to the fixed series "K" and so meets the packed row alone,
// while storedLines takes in the consumed rows as well. Removing a conversion by its header
// condition would leave the consumed rows behind.
const Kind& stockConversion() {
    // Its packed row ("K") stands for it; the consumed lines ("M") wait in the slot.
    static const Kind k{
        .name = "stock conversion",
        .noun = s("conversion"),
        .docType = s("PKT"),
        .header = ownLines(),
        .headerRow = false,
        .fixedSeries = s("K"),
        .lines = {.table = s("SLD"), .kinds = {lineKinds::packed, lineKinds::consumed}},
        .newSlots = {s("KV")},
        .numbering = AccLib::NumberingMember{.table = "SLD",
                                             .column = "BillNo",
                                             .fixedPrefix = "PKT",
                                             .digits = 5,
                                             .exhausted = "Conversion numbers are exhausted"},
        .screens = {{.form = "frmStockConversion", .linesInSlot = true}},
    };
    return k;
}

// Uses the same two key columns as opening stock but on the SBATCH table, with iid as the row
// order. With neither a numbering member nor voucher numbers, asking it for a number throws.
const Kind& stockTaking() {
    // The sheet of counted batches: one row per batch, no number and no save token.
    static const Kind k{
        .name = "stock taking",
        .noun = s("sheet"),
        .header = header("SBATCH", "Bhno", "ICode", "iid"),
        .screens = {{.form = "frmStockchecking", .linesInSlot = false}},
    };
    return k;
}

namespace {

// The two transfer entries: the same row but for what this names.
struct TransferRow {
    // Pass string literals in these fields: they last for the whole run, which covers any pointer
    // the finished record keeps.
    const char* name = "";
    const char* letter = "";  // its save token's, series and number prefix
    // Has to be the kind stored for the letter below the same rows: the header finds them by
    // Rec_Type equal to the letter, storedLines by this kind. If the two differed, a saved
    // transfer would be found one way and missed the other.
    LineKind line{};
    const char* newSlot = "";
    const char* recalledSlot = "";
    PrintKind print = PrintKind::None;
    const char* form = "";
};
// One letter fills the save token, the fixed series, the number prefix and the Rec_Type filter of
// the numbering. With "X", a received transfer is numbered among the SLD rows of kind "X", apart
// from the "Y" rows of sent ones.
Kind transfer(const TransferRow& t) {
    return Kind{
        .name = t.name,
        .noun = s("transfer entry"),
        .docType = s(t.letter),
        .header = ownLines(),
        .headerRow = false,
        .fixedSeries = s(t.letter),
        .lines = {.table = s("SLD"), .kinds = {t.line}},
        // The date and the other store are read back from the lines.
        .headerOnLines = {s("VDate"), s("Godown")},
        .newSlots = {s(t.newSlot)},
        .recalledSlot = s(t.recalledSlot),
        .numbering = AccLib::NumberingMember{.table = "SLD", .column = "BillNo", .fixedPrefix = t.letter, .digits = 7,
                                             .exhausted = "Transfer numbers are exhausted", .kindColumn = "Rec_Type",
                                             .kind = t.letter},
        .print = t.print,
        .screens = {{.form = t.form, .linesInSlot = true}},
    };
}

}  // namespace

// The static holds the Kind that transfer() returns, so the TransferRow is needed just for the
// first call and is gone afterwards.
const Kind& transferIn() {
    static const Kind k = transfer({.name = "stock received from a branch", .letter = "X", .line = lineKinds::transferIn,
                                    .newSlot = "XN", .recalledSlot = "XB", .print = PrintKind::TransferIn,
                                    .form = "frmStockInwordfromBranch"});
    return k;
}

// Differs from transferIn() in its row alone. A change meant for both directions belongs in
// transfer().
const Kind& transferOut() {
    static const Kind k = transfer({.name = "stock sent to a branch", .letter = "Y", .line = lineKinds::transferOut,
                                    .newSlot = "YN", .recalledSlot = "YB", .print = PrintKind::TransferOut,
                                    .form = "frmstockoutwordtoBranch"});
    return k;
}

// Shares the line table with the sale bill but has its own line kind, so an order's rows are not
// taken for sold goods. It is marked as not moving stock and has no poster.
const Kind& saleOrder() {
    static const Kind k{
        .name = "sale order",
        .noun = s("order"),
        .docType = s("SORD"),
        .header = header("SORD", "BillNo", "Sr"),
        .movesStock = false,
        // The sale lines that import an order line name it by its row key.
        .lines = {.table = s("SLD"), .kinds = {lineKinds::saleOrder}, .seriesColumn = s("Sr"), .keepsIds = true},
        .headerOnLines = {s("VDate"), s("AcNo"), s("AcName"), s("SMan")},
        // The order screen's own slots ("1".."5" and "B" in its slot box), apart from the sale
        // screens' import slot "O" and the purchase order's "ON"/"OB".
        .newSlots = {s("O1"), s("O2"), s("O3"), s("O4"), s("O5")},
        .recalledSlot = s("OR"),
        .numbering = AccLib::NumberingMember{.table = "SORD",
                                             .column = "BillNo",
                                             .seriesColumn = "Sr",
                                             .digits = 8,
                                             .exhausted = "Bill numbers are exhausted"},
        .auditType = s("Sale Order"),
        .auditTypeOnModify = s("Sale Order:"),
        .pickerMode = s("SORD"),
        .print = PrintKind::SaleOrder,
    };
    return k;
}

// Its line kind is the same as a purchase bill's; what separates the two is the table, RSLD here
// and SLD there. A query on the kind must therefore go to the right table.
const Kind& purchaseOrder() {
    static const Kind k{
        .name = "purchase order",
        .noun = s("order"),
        .docType = s("PORD"),
        .header = header("PORD", "Billno", "Sr"),
        .movesStock = false,
        .lines = {.table = s("RSLD"), .kinds = {lineKinds::purchase}, .seriesColumn = s("SR")},
        .headerOnLines = {s("VDate"), s("AcNo"), s("AcName")},
        // Not the purchase return's "RN"/"RB": one counter may hold a return and an order at once.
        .newSlots = {s("ON")},
        .recalledSlot = s("OB"),
        .numbering = AccLib::NumberingMember{.table = "PORD",
                                             .column = "Billno",
                                             .seriesColumn = "Sr",
                                             .digits = 5,
                                             .exhausted = "Bill numbers are exhausted"},
        .auditType = s("Purchase Order"),
        .pickerMode = s("Purchaseord"),
        .print = PrintKind::PurchaseOrder,
    };
    return k;
}

// The header lookup goes to DOCNUMBERS, where KIND must equal the fixed series "ORD". It names no
// slots, and its work table is set empty on purpose, so slot() gives no usable place to park
// lines.
const Kind& reorderList() {
    static const Kind k{
        .name = "reorder list",
        .noun = s("order"),
        .docType = s("ORD"),
        // Its drawn number's row stands for it: a save or delete of a stored list locks that row.
        .header = header("DOCNUMBERS", "BILLNO", "KIND"),
        .headerRow = false,
        .movesStock = false,
        .fixedSeries = s("ORD"),
        // Rows of its own table, without a kind column; its save writes them itself.
        .lines = {.table = s("ORD"), .numberColumn = s("OrdNo"), .workTable = QString()},
        .numbering =
            AccLib::NumberingMember{
                .table = "ORD", .column = "OrdNo", .fixedPrefix = "O", .digits = 5, .exhausted = "Order numbers are exhausted"},
    };
    return k;
}

// Its lines wait in PSLIPPARK and not in the table they are saved to, so unsaved slips stay out of
// PSLIP. The numbering member gives no prefix and no digit count, leaving both at their defaults.
const Kind& packingSlip() {
    static const Kind k{
        .name = "packing slip",
        .noun = s("slip"),
        .docType = s("PSLIP"),
        // No header row: its drawn number's row stands for it, as the reorder list's does, and its
        // packed rows carry its header fields.
        .header = header("DOCNUMBERS", "BILLNO", "KIND"),
        .headerRow = false,
        .movesStock = false,
        .fixedSeries = s("PSLIP"),
        .lines = {.table = s("PSLIP"), .numberColumn = s("SLIPNO"), .workTable = s("PSLIPPARK")},
        .newSlots = {s("SN")},
        .recalledSlot = s("SB"),
        .numbering = AccLib::NumberingMember{.table = "PSLIP", .column = "SLIPNO", .exhausted = "Slip numbers are exhausted"},
        .screens = {{.form = "frmPackingSlip", .linesInSlot = true}},
    };
    return k;
}

// The numbering filter on Sr equal to "P" matches the fixed series, so the proforma invoices' rows
// of series "S" are left out when its numbers are sought.
const Kind& proformaPurchase() {
    static const Kind k{
        .name = "proforma purchase",
        .noun = s("proforma"),
        .docType = s("PERFORMAP"),
        .header = header("PERFORMA", "BillNo", "Sr"),
        .fixedSeries = s("P"),
        .lines = {.table = s("SLD"), .kinds = {lineKinds::proformaPurchase}},
        .newSlots = {s("KN")},
        .recalledSlot = s("KB"),
        // "K" numbers among the PERFORMA rows of series "P", drawn under the table's one key that
        // the proforma invoices' member takes too.
        .numbering = AccLib::NumberingMember{.table = "PERFORMA",
                                             .column = "BillNo",
                                             .fixedPrefix = "K",
                                             .digits = 5,
                                             .exhausted = "Bill numbers are exhausted",
                                             .kindColumn = "Sr",
                                             .kind = "P",
                                             .tableLock = true},
        .auditType = s("Performa"),
        .auditTypeOnCreate = s("PerForma"),
        .pickerMode = s("PerFormapur"),
        .print = PrintKind::ProformaPurchase,
        .screens = {{.form = "frmPerformaPurchase", .linesInSlot = true}},
    };
    return k;
}

// A new kind has to be added here, or the lookups below will not find it. The first call builds
// every record listed, so no accessor may call kinds() while building its own: that would re-enter
// this initialisation.
const std::vector<const Kind*>& kinds() {
    static const std::vector<const Kind*> all = {
        &saleBill(),      &saleReturn(),      &proforma(),        &purchase(),   &purchaseFromSale(),
        &purchaseReturn(), &inBillReturn(),    &voucher(),         &openingStock(), &stockAdjustment(),
        &stockConversion(), &stockTaking(),    &transferIn(),      &transferOut(), &saleOrder(),
        &purchaseOrder(),  &proformaPurchase(), &reorderList(), &packingSlip(),
    };
    return all;
}

// Matches the whole mode, including case: "PerForma" finds the proforma invoice and "PerFormapur"
// the proforma purchase. The first match wins, so modes must stay unique. Kinds without a mode are
// passed over, since an empty argument would otherwise pick the first of them.
const Kind* byPickerMode(const QString& mode) {
    for (const Kind* k : kinds())
        if (!k->pickerMode.isEmpty() && k->pickerMode == mode) return k;
    // A null result means that no kind has this mode, so callers must test for it before use.
    return nullptr;
}

// PrintKind::None marks a kind without a printout, and more than one kind may have it. It
// therefore gives null and not the first such kind in the list. As with picker modes, a print kind
// shared by two records would find just the earlier one.
const Kind* byPrintKind(PrintKind print) {
    for (const Kind* k : kinds())
        if (print != PrintKind::None && k->print == print) return k;
    return nullptr;
}

}  // namespace documents

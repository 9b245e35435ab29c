#pragma once
// What names a document, in one table: each document the program enters, stores, lists or prints
// is one row, and every routine that tells documents apart (the save and delete envelope, the
// picker, the numbering, the print staging, the posting, the document screens' kit) reads its
// part of the row instead of a list of its own. A new document is a new row here.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/numbering.h"
#include "core/parking.h"
#include "documents/linekinds.h"
#include "posting/documentsave.h"

namespace QelLib {
struct PosterKind;
}

namespace documents {

// A document's kinds of line: their letters (Rec_Type), as the statements and the work table
// name them, each with its row of the stock rule (documents/linekinds.h).
class LineKinds : public QStringList {
public:
    LineKinds() = default;
    LineKinds(std::initializer_list<LineKind> kinds) : rows_(kinds) {
        for (const LineKind& k : kinds) append(k.text());
    }
    const std::vector<LineKind>& rows() const { return rows_; }

private:
    std::vector<LineKind> rows_;
};

// Where a document's lines are stored, and how a stored document's lines are found: by the
// line table's number column and, where its lines carry it, its series column.
struct Lines {
    QString table{};    // "SLD"; empty: the document has no lines of its own
    LineKinds kinds{};  // empty: every kind under the number
    QString numberColumn = QStringLiteral("BillNo");
    QString seriesColumn{};  // empty: the number alone finds them
    // Where they wait while the document is entered.
    QString workTable = QString::fromLatin1(parking::kTableName);
    // Its stored lines keep their row keys through a recall and its save (other documents' lines
    // name them by it): the save writes the working copy over them in place
    // (parking::saveSlotOver) instead of removing them and moving the copy in.
    bool keepsIds = false;
};

// The print staging's member of a document (printing/staging): its staged header and line columns.
enum class PrintKind {
    None, SaleBill, SaleOrder, SaleReturn, Proforma, ProformaPurchase, PurchaseReturn, Purchase, PurchaseOrder,
    TransferIn, TransferOut,
};

// A screen a document is entered on, where the screens differ (the sale bill's two).
struct Screen {
    const char* form = "";
    bool linesInSlot = true;  // its lines wait in the work table (else in the screen's own grids)
};

struct Kind {
    const char* name = "";          // as the code and the tests name the document
    QString noun{};                 // what the operator is told it is: "bill", "return", "voucher"
    QString docType{};              // the save token's DOCTYPE; empty: no save of its own
    posting::HeaderTable header{};  // its header row (or, without one, the rows that stand for it)
    bool headerRow = true;          // false: its lines stand for it; DOCNUMBERS backs its number
    // false: its lines move no stock (an order), whatever their kind; else each of its kinds of
    // line in the line table says how it moves stock.
    bool movesStock = true;
    // The series its header always carries, where the document has no series box.
    QString fixedSeries{};
    Lines lines{};
    // The header's fields every line of it carries (its date, its party, ...). The save gives the
    // lines it moves from the slot the header's final values of these, so that a line parked
    // before the party was chosen or changed names the document's; a save that leaves one out
    // is a fault of its code (std::logic_error).
    QStringList headerOnLines{};
    QStringList newSlots{};    // this counter's slots of the work table for a new document
    QString recalledSlot{};    // the slot of a stored document's working copy
    QStringList otherSlots{};  // further slots its screens keep lines in (an imported order)
    std::optional<AccLib::NumberingMember> numbering{};  // the numbering member that draws its number
    bool voucherNumbers = false;  // its number is the ledger's voucher number instead
    QString auditType{};          // the audit row's type text; empty: no audit row
    QString auditTypeOnCreate{};  // where its first save writes another text (empty: the same)
    QString auditTypeOnModify{};  // where a later save writes another text (empty: the same)
    QString pickerMode{};         // the document picker's mode word its screens open
    PrintKind print = PrintKind::None;
    // Where it posts to the ledger (a function, so that a row is made from constants alone and may
    // be read while the program's globals are made).
    const QelLib::PosterKind& (*poster)() = nullptr;
    // A document saved with another one (the in-bill return with its purchase).
    const Kind* partOf = nullptr;
    std::vector<Screen> screens{};

    // Whether its save draws a number (a numbering member's or the ledger's voucher number).
    bool drawsNumber() const { return voucherNumbers || numbering.has_value(); }
    // Every slot of the kind, new, recalled and other.
    QStringList allSlots() const;
    // The work-table slot of `counter`: its (first) new document's, or the recalled document's
    // working copy.
    parking::Slot slot(const QString& counter, bool recalled) const;
    // The condition on the line table that finds a stored document's lines.
    platform::Condition storedLines(const QString& series, const QString& number) const;
    // The number a new document of the series would get now (provisional: the save draws its own).
    QString nextNumber(platform::Connection& c, const QString& series = {}) const;
    // The number drawn for the save, under the numbering lock, inside its transaction.
    QString drawNumber(platform::Connection& c, const QString& series = {}) const;
};

const Kind& saleBill();
const Kind& saleReturn();
const Kind& proforma();
const Kind& purchase();
const Kind& purchaseFromSale();
const Kind& purchaseReturn();
const Kind& inBillReturn();
const Kind& voucher();
const Kind& openingStock();
const Kind& stockAdjustment();
const Kind& stockConversion();
const Kind& stockTaking();
// Stock received from a branch or store ("X") and stock sent to one ("Y"): lines without a
// header, the other store's code on each. The head-office exchange numbers what it takes over
// in the received series too.
const Kind& transferIn();
const Kind& transferOut();
// A customer's order: an SORD header and SLD lines of kind "O", which move no stock and post
// nothing.
const Kind& saleOrder();
// Stored and printed here, entered elsewhere (the head office, the branch exchange) until their
// screens are built.
const Kind& purchaseOrder();
const Kind& proformaPurchase();
// The reorder list: rows of ORD under one number ("O" and five digits), written by its own save;
// no header row (its drawn number's row stands for it), no slots.
const Kind& reorderList();
// A packing slip: the invoice lines packed into one consignment, rows of PSLIP under one slip
// number (a plain whole number) with the slip's header fields on each; no header row.
const Kind& packingSlip();

// Every row, in the order above.
const std::vector<const Kind*>& kinds();
// The row whose picker mode is `mode`; nullptr for none.
const Kind* byPickerMode(const QString& mode);
// The row whose print staging member is `print`; nullptr for none.
const Kind* byPrintKind(PrintKind print);

}  // namespace documents

#pragma once
// The common part of a document window (sale return, proforma, purchase, purchase return, and
// the order and proforma purchase windows to come), written once as bound behaviours: the number
// box with its series and its recall, the lot look-up into the entry row, the take-back and
// Remove of a listed line, the close guard and Save & Print. A window fills each one's row with
// its controls and its few differences and calls or binds it; what is left in the window is its
// layout, the reading of its boxes into its module's entry (the header at the save, the entry row
// at the Add) and the writing back of what the save answers, and its document's rows
// (documents::Kind, the refusal tables, the batch list's columns in returnkit).
//
// The batch list, Refresh and Edit through the picker are the return kit's (returnkit.h), the
// save and delete of the document the envelope's (documents/envelope.h), the refusal tables
// platform::Refusals.
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;
namespace platform {
class Connection;
class ListView;
class StatusBar;
}  // namespace platform
namespace documents {
struct BatchRow;
}

namespace docwindow {

// The focus to `w` where it can take it (enabled and shown); elsewhere it stays.
void focus(QWidget* w);

// ---- The number box --------------------------------------------------------------------------

struct NumberBox {
    QLineEdit* number = nullptr;
    // The series box: F2 in the number box (and in `alsoF2`) opens it and puts the focus there;
    // leaving it upper-cases it and draws the next number. None where the document has no series.
    QLineEdit* series = nullptr;
    QWidget* alsoF2 = nullptr;
    std::function<void()> nextNumber{};  // Billno: the provisional number of the series
    // A change of number recalls what it names (or empties the screen for a number not stored).
    std::function<void()> recall{};
    // A change the recall itself makes (its Refresh drawing the next number) is not recalled
    // again.
    bool once = false;
};
void bindNumberBox(const NumberBox& b);

// ---- The entry row ---------------------------------------------------------------------------

// The quantity, free, rate and discount boxes of a sale-side entry row: Enter moves along them to
// the Add button (or what the row has after the discount; past the rate while it is closed), Esc
// empties the row; the quantity shows the
// item's scheme as it takes the focus and applies it as it leaves; leaving the quantity or the
// discount writes quantity times rate into the total.
struct EntryStrip {
    QWidget *qty = nullptr, *free = nullptr, *rate = nullptr, *disc = nullptr, *total = nullptr, *add = nullptr;
    platform::StatusBar* status = nullptr;
    std::function<void()> clear{};           // Esc: the row emptied, the focus back to the code box
    std::function<void()> scheme{};          // the item's scheme on the quantity (its failure passed over)
    std::function<QString()> schemeText{};   // the scheme shown in the hint
    QString (*number)(double) = nullptr;   // the row's number text (AccLib::PlainNumber when none)
    // Where the row has them: F6 in the quantity box shows the batch list; leaving the quantity
    // prices the batch again before the total is worked.
    std::function<void()> batches{};
    std::function<void()> priced{};
};
void bindEntryStrip(const EntryStrip& s);

// A code typed into the entry row that is no item code but a lot number: the lot's first batch
// (in stock unless `negative`) into the row, quantity 1, then the Add.
struct LotEntry {
    QWidget *code = nullptr, *name = nullptr, *batch = nullptr, *rate = nullptr, *qty = nullptr;
    QWidget* mrp = nullptr;    // where the row shows the batch's MRP
    QWidget* total = nullptr;  // where the row shows quantity times rate before the Add
    bool negative = false;
    bool saleRate = false;  // the rate box takes the batch's sale rate (else its purchase rate)
    QString (*number)(double) = nullptr;  // the row's number text (AccLib::PlainNumber when none)
    // The batch's own details (lot, size, colour, dates) where the window keeps them.
    std::function<void(const documents::BatchRow&)> details{};
    std::function<void(const QString& purchaseTax)> setTax{};
    std::function<void()> add{};
};
// False, the row unchanged, when the code is no lot of a batch.
bool takeLot(platform::Connection& c, const LotEntry& e);
// The code box left: an item code puts the item's name and purchase tax into the row; another
// code is taken as a lot (takeLot). Nothing for an empty box.
void codeLeft(platform::Connection& c, const LotEntry& e);

// ---- The line list ---------------------------------------------------------------------------

// Remove: the question, then the line of the chosen row out of the slot and the list read again.
struct LineRemoval {
    platform::ListView* lines = nullptr;
    QString question{};
    bool askWhenEmpty = false;  // the question comes even over an empty list
    bool chosenOnly = false;    // only a chosen row goes (else the first when none is chosen)
    bool reloadOnNo = false;    // the list is read again whatever the answer
    std::function<void(int row)> remove{};  // the line of that row out of the slot (and its pending change ended)
    std::function<void()> reload{};
};
void removeLine(const LineRemoval& r);

// ---- Closing, Save & Print -----------------------------------------------------------------

// The close guard: a window with a number and work waiting stays open and asks for the save.
struct CloseGuard {
    QLineEdit* number = nullptr;
    // What waits: 0 nothing (a recalled document left unchanged drops its copy here), 1 unsaved
    // lines (`saveFirst` is said), 2 the window's other reason (`other` is said). A failure of the
    // check is reported and keeps the window open.
    std::function<int()> pending{};
    QString saveFirst = QStringLiteral("Please Save Data !!");
    QString other{};
    QWidget* focus = nullptr;  // where the focus goes after the message (the Save button)
};
// True: the window stays open.
bool keepOpen(const CloseGuard& g);

// Save & Print: the save, then the print of what that very press stored. `save` answers the
// number it stored (empty when refused); a number that is not stored says `invalid` instead
// (nothing where `invalid` is empty: the refusal has said enough).
struct SaveAndPrint {
    std::function<QString()> save{};
    std::function<bool(const QString& number)> stored{};
    QString invalid{};
    std::function<void(const QString& number)> print{};
};
void saveAndPrint(const SaveAndPrint& s);
// The number `save` stores through `printNo` (which it sets on success), `printNo` emptied before
// and after: the sale side's way of answering SaveAndPrint::save.
QString savedBy(QString& printNo, const std::function<void()>& save);

}  // namespace docwindow

#pragma once
// The common part of the two proforma windows (the invoice's frmPerformaInv and the purchase's
// frmPerformaPurchase): the recall of the number in the box into the header boxes and the list,
// the list and its totals, the party boxes with their pick list, Delete and the reset after a
// save. Each window fills a Face with its controls and its member of proformadocs; what differs
// (the party's account type, the list's columns, the salesman and remark boxes the invoice alone
// has) is the member's data or a box left out.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "documents/proforma.h"
#include "documents/window/returnkit.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace platform {
class ListView;
class MaskedBox;
class PickList;
}  // namespace platform

namespace proformawindow {

struct Face {
    const proformadocs::Member* member = nullptr;
    QLineEdit* number = nullptr;          // txtbillno
    platform::MaskedBox* date = nullptr;  // aVdate
    QComboBox* acNo = nullptr;            // txtAcNo
    QLineEdit *acName = nullptr, *add = nullptr;
    QComboBox* sman = nullptr;   // the invoice's salesman (none on the purchase)
    QLineEdit* remark = nullptr;  // the invoice's remark (none on the purchase)
    platform::MaskedBox *sAmt = nullptr, *discRate = nullptr, *discAmt = nullptr, *taxAmt = nullptr, *bAmt = nullptr,
                        *recAmt = nullptr;
    QPushButton* newButton = nullptr;
    QString newCaption = QStringLiteral("&NEW");  // New's caption while no document is open
    platform::ListView* lines = nullptr;
    platform::PickList* parties = nullptr;  // ListofCustomer
    int listLimit = 200;                    // rows a pick list holds for one typed text
    // The line panel and the header panel (New opens both, a save closes the line panel), the
    // buttons New opens besides, and the print button.
    QWidget *linePanel = nullptr, *headerPanel = nullptr;
    std::vector<QWidget*> openedByNew;
    QWidget* printButton = nullptr;
    // The item boxes and their pick list.
    QLineEdit *itemCode = nullptr, *itemName = nullptr;
    QWidget* qty = nullptr;
    platform::PickList* items = nullptr;  // ListofItem
};

// The document on the window: the slot its list shows, the stored header of a recalled one, the
// lines read last (the list's rows, in order) and the inclusive tax of the last totals.
struct Shown {
    std::optional<parking::Slot> slot;
    std::optional<proformadocs::Header> header;
    std::vector<proformadocs::ListedLine> lines;
    double inclusiveTax = 0;
};

// ReadPerforma: the number in the box recalled (a stored one copied into the recall slot, its
// header into the boxes and New captioned "&Save"), then the list and the totals.
void readPerforma(const Face& f, Shown& s, const QString& counter);
// The slot's lines into the list in the member's columns, then the totals.
void showLines(const Face& f, Shown& s);
// CalcTotals: the totals boxes from the lines read last and the bill discount.
void calcTotals(const Face& f, Shown& s);
// The line key of a row of the list (0 when there is none).
qint64 lineKey(const Shown& s, int row);

// AccountHelp: the party list refilled with the member's parties beginning with the typed name
// while the list shows (else its first rows).
void accountHelp(const Face& f);
// The party boxes: the type-ahead, Enter/Esc/Down/F4/F10 in the name, the look-ups on leaving the
// name and the code, the pick list's Enter and double click. Enter with a name goes to `next`.
void bindParty(const Face& f, QWidget* next);

// ItemHelp: the item list refilled with the names beginning with the typed name while the list
// shows (else its first rows).
void itemHelp(const Face& f);
// The item name box: the type-ahead of its list, and Enter (the list's entry, then the
// quantity), F4, Esc, Down and F10 (the product master).
void bindItemName(const Face& f);

// Billno: the member's next number (provisional) into the number box.
void billno(const Face& f);
// New: the next number, the panels and the buttons New opens, the focus to the party, New
// captioned "&Save".
void startNew(const Face& f);

// The save of the document shown (a stored one when `s` holds its recall): the member's
// refusals said, the renumbering and the notices of the commit told, then the reset after a save.
// The number saved, or empty when the save refused (the document stays on the screen).
QString saveShown(const Face& f, const Shown& s, QString& saveToken, const QString& counter);
// Whether the list shows the working copy of a stored document.
bool recalled(const Face& f, const Shown& s);

// Refresh: New captioned as no document is open, both panels closed, then the kit's clearing.
void refresh(const Face& f, const returnkit::Face& kit, int allowModify);

// Remove: the question, then the chosen line out of the slot and the list read again;
// `removed` learns which line went (its pending change has nothing left to change).
void removeChosen(const Face& f, Shown& s, const std::function<void(const proformadocs::ListedLine&)>& removed);

// The close guard: "Please Save Data !!" while the list shows lines of the number in the box.
bool keepOpen(const Face& f);

// Delete: the question, then on Yes the stored document, its lines and their stock, or this
// counter's new lines of a number never saved; on either answer `refresh` runs.
void deleteShown(const Face& f, const QString& counter, const std::function<void()>& refresh);

// The reset after a save: New captioned "&NEW", the number, party and totals boxes emptied and
// the list cleared; the date, address and received amount keep their text.
void clearAfterSave(const Face& f);

}  // namespace proformawindow

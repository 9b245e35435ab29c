#pragma once
// The routines the sale return's screen shares with the document screens built after it
// (purchase return, proforma, ...): the batch list (BatchHelp), the take-back of a listed line
// (lv1_DblClick), the clearing for a new document (cmdRefresh_Click) and the recall through the
// document picker (cmdEdit_Click). Each is written once; what a screen does otherwise is its row
// of the member table (its document, whose row names the picker's mode word; the batch list's
// columns, the New button's caption, whether AllowModify 1 locks the recall), and the controls it
// works on are its Face.
//
// A new screen adds its Screen value and its row to kMembers in returnkit.cpp, fills a Face with
// its controls once (after they are made) and calls these routines from its handlers. The rest of
// a document window's common part (number box, entry strip, lot look-up, Remove, close guard,
// Save & Print) is in docwindow.h.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "documents/kinds.h"
#include "picker/frmViewer.h"
#include "platform/db.h"

class QAbstractButton;
class QWidget;
namespace platform {
class ListView;
}

namespace returnkit {

enum class Screen {
    SaleReturn,      // frmSaleReturn
    Proforma,        // frmPerformaInv
    PurchaseReturn,  // frmpurreturn
    ProformaPurchase,  // frmPerformaPurchase
};

// One column of the batch list: its caption and the BATCH column it shows (numbers as plain
// number text). The first column is the batch key, which the choice reads back.
struct BatchColumn {
    const char* caption;
    const char* column;
    bool number = false;
};

struct ScreenMember {
    Screen id;
    // The screen's document: its row of the documents' table names the picker's mode word
    // (gCallerMode) that Edit opens.
    const documents::Kind& (*document)();
    const char* newCaption;       // the New button's caption after Edit
    bool allowModifyLocks;        // AllowModify 1 disables Edit, Delete and the number box
    std::vector<BatchColumn> batchColumns;
    bool lockNumberBox = true;    // the recall lock covers the number box too
};
const ScreenMember& member(Screen id);

// The item's batches with stock above 0 (in the order they were made), as the member's cells.
std::vector<QStringList> batchRows(platform::Connection& c, Screen id, const QString& iCode);

// One cell of a listed line and the entry box it goes back to.
struct TakeBackField {
    int position;  // 0 the item's text, 1.. its sub-items
    QWidget* box;  // a line edit, masked box, combo box or label
};

// The controls a screen hands to the routines (each may be nullptr where the screen has none).
struct Face {
    Screen screen = Screen::SaleReturn;
    QWidget* form = nullptr;                  // the picker's opener
    platform::ListView* lines = nullptr;      // lv1
    platform::ListView* batches = nullptr;    // lVBatch
    QWidget* numberBox = nullptr;             // txtbillno
    QWidget* seriesBox = nullptr;             // txtSr: the picker writes the chosen series first
    QAbstractButton *newButton = nullptr, *editButton = nullptr, *deleteButton = nullptr, *exitButton = nullptr,
                    *printButton = nullptr;
    std::vector<QWidget*> entryAreas;         // enabled by Edit and by the picker's choice (Pt2, PT1)
    std::vector<QWidget*> refreshEmptied;     // the total boxes Refresh empties
    QWidget* pickedFocus = nullptr;           // where the picker's choice puts the focus (txtRefNo)
    std::function<void()> clearLine;          // ClearLine
    std::function<void()> nextNumber;         // Billno
    // The take-back: the cells into the entry row, the sum of `totalPosition` over every line
    // into `subTotal`, then the focus to `takeBackFocus`.
    std::vector<TakeBackField> takeBack;
    int totalPosition = -1;
    QWidget* subTotal = nullptr;
    QWidget* takeBackFocus = nullptr;
};

// BatchHelp: empties the batch list and fills it with the item's batches in stock.
void BatchHelp(const Face& f, platform::Connection& c, const QString& iCode);
// The batch key of the chosen row of the batch list (the first row when none is chosen); nothing
// for an empty list.
std::optional<QString> chosenBatch(const Face& f);

// lv1_DblClick: takes the selected line back into the entry row; the selected line's cells, or
// nothing when the list holds no line (the caller then does nothing either).
std::optional<QStringList> lv1_DblClick(const Face& f);

// The recall lock: Edit, Delete and the number box enabled, or disabled under AllowModify 1 where
// the member locks them.
void applyRecallLock(const Face& f, int allowModify);

// cmdRefresh_Click: New enabled; the line list and the entry row cleared; the number and total
// boxes emptied; the recall lock; Exit enabled; the next number into the number box.
void cmdRefresh_Click(const Face& f, int allowModify);

// cmdEdit_Click: the document picker in the member's mode (its choice writes the series, then the
// number, enables the entry areas and focuses `pickedFocus`); the entry areas enabled; the recall
// lock; New captioned as the member says; Print enabled.
void cmdEdit_Click(const Face& f, int allowModify);

}  // namespace returnkit

#pragma once
// The import of a sale order's lines into the bill on a sale screen. The pending-order list
// registers its opener here; until one is registered "Import from Order" stays disabled on both
// screens. The screen hands over its account, bill and the counter's slot the lines go to; the
// list's Import writes the chosen lines into that slot (importOrderLines) and the screen reloads:
// frmSale2 shows the slot again, frmSale1 takes the lines into its grid.
#include <QString>
#include <functional>
#include <vector>

#include "documents/kinds.h"
#include "documents/lines.h"
#include "platform/db.h"
#include "sales/slotkey.h"

namespace sales {

struct OrderImportRequest {
    SlotKey slot;  // where the imported lines are parked for the screen
    QString acNo, acName, series, billNo, counter, vdate;
    std::function<void()> reload;  // the screen's reload once the lines are in the slot
    // The last ticked row's customer texts into the screen's boxes (e-mail, mobile, name and
    // the two address lines, in that order), where it has them.
    std::function<void(const QString& email, const QString& mobile, const QString& name, const QString& add1,
                       const QString& add2)>
        contact{};
};
using OrderImportOpener = std::function<void(const OrderImportRequest&)>;

void registerOrderImport(OrderImportOpener opener);
bool orderImportAvailable();
// Opens the pending-order list for the request (nothing when none is registered).
void openOrderImport(const OrderImportRequest& r);

// The list's Import: the lines into the request's slot in one transaction, each numbered after
// the slot's last line, then the screen's reload.
void importOrderLines(platform::Connection& c, const OrderImportRequest& r, std::vector<documents::BillLine> lines);

// The slot frmSale1 receives imported lines in (its own lines stay in its grids).
inline const QString kImportSlot = documents::saleBill().otherSlots.front();

}  // namespace sales

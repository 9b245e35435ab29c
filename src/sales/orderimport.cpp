#include "sales/orderimport.h"

#include "core/parking.h"
#include "documents/lines.h"

namespace sales {

namespace {
OrderImportOpener& opener() {
    static OrderImportOpener o;
    return o;
}
}  // namespace

void registerOrderImport(OrderImportOpener o) { opener() = std::move(o); }

bool orderImportAvailable() { return static_cast<bool>(opener()); }

void openOrderImport(const OrderImportRequest& r) {
    if (opener()) opener()(r);
}

void importOrderLines(platform::Connection& c, const OrderImportRequest& r, std::vector<documents::BillLine> lines) {
    // One transaction; each line numbered after the slot's last line of its kind.
    platform::Transaction t(c);
    for (documents::BillLine& l : lines) {
        l.srNo = 0;
        parking::addLine(c, r.slot, documents::lineColumns(l));
    }
    t.commit();
    if (r.reload) r.reload();
}

}  // namespace sales

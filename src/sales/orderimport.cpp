#include "sales/orderimport.h"

#include "sales/park.h"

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

void importOrderLines(platform::Connection& c, const OrderImportRequest& r, std::vector<BillLine> lines) {
    addSlotLines(c, r.slot, std::move(lines));
    if (r.reload) r.reload();
}

}  // namespace sales

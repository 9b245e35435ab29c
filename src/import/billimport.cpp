#include "import/billimport.h"

namespace dataimport {

ImportResult importBills(Kind, const BillConnections&, const TickedList&, const Progress&, const ReplaceQuestion&) {
    ImportResult out;
    out.refusal = ImportRefusal{ImportRefusal::Reason::Source, {}, QStringLiteral("Bills cannot be imported yet."), 0, {}};
    return out;
}

}  // namespace dataimport

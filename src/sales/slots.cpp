#include "sales/slots.h"

#include "core/accvalues.h"

namespace sales {

QString nextSlot(const QString& shown) {
    const double n = AccLib::ReadNumber(shown);
    return n < kSlots ? QString::number(int(n) + 1) : shown;
}

QString previousSlot(const QString& shown) {
    const double n = AccLib::ReadNumber(shown);
    return n > 1 ? QString::number(int(n) - 1) : shown;
}

}  // namespace sales

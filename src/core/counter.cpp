/*
 * Settles the counter name: a trimmed start option wins, and an empty one falls through to the
 * computer's name.
 */
#include "core/counter.h"

#include "core/globals.h"
#include "core/session.h"

namespace AccLib {

void nameCounter(const QString& given) {
    GetUserAndComputer();
    gCounterName = given.trimmed();
}

QString counterName() {
    if (!gCounterName.isEmpty()) return gCounterName;
    if (gComputerName.isEmpty()) GetUserAndComputer();
    return gComputerName;
}

}  // namespace AccLib

/*
 * Ticks or clears every row of a list, directly or through two buttons; the list is each
 * connection's context object, so its destruction ends both connections.
 */
#include "platform/checkall.h"

#include <QAbstractButton>

#include "platform/widgets.h"

namespace platform {

void tickAllRows(ListView* list, bool ticked) {
    list->finishFilling();
    for (int r = 0; r < list->count(); ++r) list->setChecked(r, ticked);
}

void CheckAllItems(ListView* list, QAbstractButton* tickAll, QAbstractButton* clearAll) {
    QObject::connect(tickAll, &QAbstractButton::clicked, list, [list] { tickAllRows(list, true); });
    QObject::connect(clearAll, &QAbstractButton::clicked, list, [list] { tickAllRows(list, false); });
}

}  // namespace platform

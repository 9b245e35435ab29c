#include "sales/slots.h"

#include "documents/window/frame.h"

namespace sales {

QString nextSlot(const QString& shown) { return docwindow::nextSlot(shown, kSlots); }

QString previousSlot(const QString& shown) { return docwindow::previousSlot(shown); }

}  // namespace sales

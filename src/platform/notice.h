#pragma once
// What a domain routine leaves for its caller to say: the text of a message box, its buttons and
// icon, and its title. Domain code collects notices and returns them; only forms show them.
#include <QString>
#include <exception>
#include <vector>

#include "platform/dialogs.h"

namespace platform {

struct Notice {
    QString text;
    int style = vbOKOnly;
    QString title = kAppTitle;
    bool operator==(const Notice&) const = default;
};
using Notices = std::vector<Notice>;

// The system's "Error :" box for a failure with this description.
Notice errorNotice(const QString& description);
// The same for a caught failure: the operator's description (never a statement); the full
// account goes to the program's log.
Notice errorNotice(const std::exception& e);

// Shows the box and returns the answer.
int show(const Notice& notice);
// Shows each box in turn.
void show(const Notices& notices);

}  // namespace platform

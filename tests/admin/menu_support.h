#pragma once
// Shared by the menu and company form tests.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/forms.h"

namespace menutest {

// Deletes the open forms before the fixture deletes the remaining top-level widgets: a combo
// box's popup is a top-level widget of its own that goes with its form, and must not be
// deleted a second time.
inline void deleteForms() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
    for (const QPointer<QWidget>& w : windows)
        if (w && qobject_cast<platform::Form*>(w.data())) delete w.data();
}

}  // namespace menutest

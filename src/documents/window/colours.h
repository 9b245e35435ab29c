#pragma once
// The screen colours of TblColour, one row per screen name ("Sale Entry", "Performa Inv", ...),
// and the painting of a window's parts with them. The sale screens and the document windows of
// both sides share it.
#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "platform/db.h"

class QWidget;

namespace docwindow {

// The screen colours; a null or non-numeric column gives none.
struct ScreenColours {
    std::optional<QColor> pict, form, frame, button, helpList, report;
};
std::optional<ScreenColours> readScreenColours(platform::Connection& master, const QString& formName);
// A stored colour value (blue in the high byte, red in the low byte) as a colour.
QColor colourFromStored(qint64 bgr);

// What the screen colours paint.
struct Colouring {
    QWidget* form = nullptr;
    std::vector<QWidget*> pictures, frames, buttons, helpLists;
    QWidget* report = nullptr;  // the line list, where the screen has one
};
// The row of `formName` read through the master connection; without one the designed colours stay.
void applyColours(const Colouring& c, const QString& formName);

}  // namespace docwindow

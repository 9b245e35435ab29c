#pragma once
// The text viewer that the text prints hand "DEV.txt" to: one window of the program, set by the
// window module that holds it when the program registers its windows (the printing module shows
// no window of its own).
#include <QString>
#include <functional>

namespace printing {

void setTextViewer(std::function<void(const QString& path)> show);
// Shows the file in the viewer; throws std::logic_error while no viewer is set.
void showInTextViewer(const QString& path);

}  // namespace printing

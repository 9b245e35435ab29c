/*
 * Holds one callback for the whole program, built on first use inside viewer(); setTextViewer
 * replaces it and showInTextViewer passes it the path.
 */
#include "printing/textviewer.h"

#include <stdexcept>

namespace printing {

namespace {
std::function<void(const QString&)>& viewer() {
    static std::function<void(const QString&)> v;
    return v;
}
}  // namespace

void setTextViewer(std::function<void(const QString& path)> show) { viewer() = std::move(show); }

void showInTextViewer(const QString& path) {
    if (!viewer()) throw std::logic_error("No text viewer is set");
    viewer()(path);
}

}  // namespace printing

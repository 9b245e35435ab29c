#pragma once
// What the stock grid windows share (the item-wise stocks, an item's ledger, its monthly stock):
// the pale green grid of twelve columns in the window's font, the popup that the right button
// opens with Print (the window's text report in the viewer), Export (the window's copy) and the
// exit entry. Each window adds its own controls, places the grid, and names its loads.
#include <QFont>
#include <QString>
#include <functional>

#include "platform/forms.h"
#include "reports/kit/gridexport.h"
#include "reports/kit/textreport.h"

class QAction;
class QMenu;
namespace platform {
class FlexGrid;
}

namespace reports::stock {

// A window's differences, as data.
struct StockGridShape {
    QString caption;
    int width = 0, height = 0;  // twips
    QFont gridFont;
    bool popupOnWindow = true;  // the right button opens the popup over the window too, not only over the grid
    QString exitCaption;
    std::function<TextLayout(const QString& title)> layout;  // the text report, titled with the caption
    ExportSpec exportCopy;
};

class StockGridWindow : public platform::Form {
    Q_OBJECT
public:
    platform::FlexGrid* MSGRID;
    QMenu* Popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;

    void cmdPrint_Click();
    void cmdExport_Click();

protected:
    StockGridWindow(const char* name, StockGridShape shape);
    // Writes the grid's text report into "DEV.txt".
    void writeReport();

private:
    StockGridShape shape_;
};

}  // namespace reports::stock

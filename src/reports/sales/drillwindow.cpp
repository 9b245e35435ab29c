#include "reports/sales/drillwindow.h"

#include "platform/forms.h"
#include "platform/gridlayout.h"
#include "platform/widgets.h"

namespace reports::sales {

platform::FlexGrid* drillGrid(QWidget* parent, double fontPoints) {
    auto* g = new platform::FlexGrid(parent);
    g->setCols(12);
    g->setFixedCols(0);
    g->setRows(2);
    g->setBackColor(platform::rgb(157, 204, 179));
    if (fontPoints > 0) g->setGridFont(platform::namedFont(QStringLiteral("MS Sans Serif"), fontPoints, true));
    return g;
}

}  // namespace reports::sales

/*
 * Gives report windows their shared actions: a popup menu, a grid's texts sent to print or export,
 * and a bill opened in its entry form. Print and export both take their texts through gridTexts
 * before the writer starts, and both bill openers ask mayOpenEntry before they touch the form.
 */
#include "reports/reportwindow.h"

#include <QAction>
#include <QMenu>

#include "admin/formguard.h"
#include "admin/frmRpt.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "purchases/frmPurchase.h"
#include "sales/frmSale2.h"

namespace reports {

// The menu is a child of the form and the actions are children of the menu, so Qt deletes them
// with the form; callers must not delete the pointers returned.
ReportPopup reportPopup(platform::Form* form, std::initializer_list<QWidget*> on, const QString& exitCaption) {
    ReportPopup p;
    p.menu = new QMenu(QStringLiteral("Popup"), form);
    p.menu->setObjectName(QStringLiteral("Popup"));
    p.print = p.menu->addAction(QStringLiteral("&Print"));
    p.print->setObjectName(QStringLiteral("cmdPrint"));
    p.exportGrid = p.menu->addAction(QStringLiteral("&Export"));
    p.exportGrid->setObjectName(QStringLiteral("cmdExport"));
    p.exit = p.menu->addAction(exitCaption);
    p.exit->setObjectName(QStringLiteral("cmdExit"));
    platform::onTriggered(p.exit, [form] { form->Unload(); });
    platform::ContextMenuOnRightClick(p.menu, on);
    return p;
}

GridTexts gridTexts(platform::FlexGrid& grid) {
    // Must come before Rows() is read, or lines not yet filled in would be missing from the count
    // and the texts.
    grid.finishFilling();
    GridTexts out;
    out.reserve(size_t(grid.Rows()));
    // Starts at row 0, so out[r] is grid row r.
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.Cols(); ++c) row << grid.TextMatrix(r, c);
        out.push_back(std::move(row));
    }
    return out;
}

void printGrid(platform::FlexGrid& grid, const TextLayout& layout, const TextHead& head) {
    const GridTexts texts = gridTexts(grid);
    admin::ShowTextReport([&] { writeTextReport(layout, texts, AccLib::gLeftMargin, head); });
}

bool exportReportGrid(platform::FlexGrid& grid, const ExportSpec& spec, const QString& name, platform::ExportErrors errors) {
    // Read outside runExport, so `errors` governs the copying alone.
    const GridTexts texts = gridTexts(grid);
    return platform::runExport([&] { exportGrid(spec, texts, name); }, errors);
}

bool mayOpenEntry(const QString& form) { return admin::allowedToOpen(form); }

bool openSaleBill(const QString& series, const QString& number) {
    // Asked first, so that a refusal leaves the series and number in the form as they were.
    if (!mayOpenEntry(QString::fromLatin1(frmSale2::kName))) return false;
    frmSale2& f = platform::formInstance<frmSale2>();
    f.txtSr->setText(series);
    f.txtbillno->setText(number);
    f.Show();
    return true;
}

bool openPurchaseBill(const QString& series, const QString& number) {
    // The same order as for a sale bill: the right, the series, the number, then the form shown.
    if (!mayOpenEntry(QString::fromLatin1(frmPurchase::kName))) return false;
    frmPurchase& f = platform::formInstance<frmPurchase>();
    f.txtS->setText(series);
    f.txtSrNo->setText(number);
    f.Show();
    return true;
}

}  // namespace reports

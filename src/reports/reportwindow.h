#pragma once
// What the report windows share on the widget side of the kit: the popup menu that the right
// button opens, the grid's texts as the writers and exports read them (the fill finished
// first), the Print and Export of a grid, and a row's bill opened in its entry screen.
#include <QString>
#include <initializer_list>

#include "platform/behaviours.h"
#include "reports/kit/definition.h"
#include "reports/kit/gridexport.h"
#include "reports/kit/textreport.h"

class QAction;
class QMenu;
class QWidget;
namespace platform {
class FlexGrid;
class Form;
}

namespace reports {

// "&Print", "&Export" and the exit entry (`exitCaption`; it closes the window), opened by a press
// of the right button on any of `on`. The entries' handlers are the window's to connect.
struct ReportPopup {
    QMenu* menu;
    QAction *print, *exportGrid, *exit;
};
ReportPopup reportPopup(platform::Form* form, std::initializer_list<QWidget*> on, const QString& exitCaption);

// The grid's texts, every row (the fill finished first).
GridTexts gridTexts(platform::FlexGrid& grid);

// Print: the grid through the text-report writer into "DEV.txt", then the viewer shows it.
void printGrid(platform::FlexGrid& grid, const TextLayout& layout, const TextHead& head = companyHead());
// Export: the grid copied as the spec says, failures handled as `errors` says.
bool exportReportGrid(platform::FlexGrid& grid, const ExportSpec& spec, const QString& name,
                      platform::ExportErrors errors = platform::ExportErrors::Show);

// A report row's bill in its entry screen, which edits and deletes: only for a user with the
// right to that screen (otherwise "You have no right to open this window.", titled "Access
// Denied", and nothing opens). The row's own series goes in first, then the number, whose recall
// reads both. False when refused.
bool openSaleBill(const QString& series, const QString& number);
bool openPurchaseBill(const QString& series, const QString& number);
// The right to open the entry screen `form`; refused, the message above is shown.
bool mayOpenEntry(const QString& form);

}  // namespace reports

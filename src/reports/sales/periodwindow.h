#pragma once
// What the period sale report windows share: the report windows' period base (the From and Upto
// boxes, reports/periodform.h), Show, the grid, and the print of the view the grid holds. Show
// records the view's print with the period, title and choice it was made for, so that Print and
// Export read that view whatever the options say by then: through the page layout (the view's
// staging member) when "RPT" is ticked, else its text report in the viewer.
#include <QString>
#include <memory>
#include <optional>
#include <string_view>

#include "reports/kit/definition.h"
#include "reports/kit/textreport.h"
#include "reports/periodform.h"

class QPushButton;
class QWidget;
namespace platform {
class FlexGrid;
}

namespace reports::sales {

// How the view a grid holds prints.
struct ViewPrint {
    std::string_view routine;     // the staging routine ("FillTempRepItemWise", ...)
    std::string_view reportFile;  // the page layout that tells the screen's views apart
    QString title;                // the staged title after the cells; empty for none
    QString account;              // the choice written after the member's caption
    TextLayout text;              // the text report
    bool periodLine = false;      // the text report's centred period line
    QString from, upto;           // the period of the view, as the boxes held it
};

class PeriodWindow : public PeriodForm {
    Q_OBJECT
public:
    QPushButton* cmdShow;
    platform::FlexGrid* MSGRID;

    virtual void cmdShow_Click() = 0;
    // Print: the view the grid holds (the chosen one before any Show) through its page layout
    // when `rpt`, else its text report in the viewer.
    void print(bool rpt);
    // The print of the view the grid holds.
    ViewPrint shownPrint() const { return shown_ ? *shown_ : chosenPrint(); }

protected:
    PeriodWindow(const char* name, const QString& caption);
    void Form_Resize() override;
    // Puts the period's labels and boxes and Show into the window's top frame.
    void moveIntoFrame(QWidget* frame);
    // The print of the view the options choose now, for the period and choice the boxes hold.
    virtual ViewPrint chosenPrint() const = 0;
    // Shows a view's rows and records its print.
    void showView(const std::shared_ptr<Fill>& fill, ViewPrint p);
    ViewPrint withPeriod(ViewPrint p) const;

private:
    std::optional<ViewPrint> shown_;
};

}  // namespace reports::sales

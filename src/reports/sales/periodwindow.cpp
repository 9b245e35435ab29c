/*
 * Drives a report window from Show to print: a derived window hands its rows and their print
 * record to showView, and print later works from that record, or from the options' present choice
 * when nothing has been shown. The period's box texts are copied into the record, so editing the
 * boxes after Show does not change what prints.
 */
#include "reports/sales/periodwindow.h"

#include <QLabel>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/staging.h"
#include "reports/reportwindow.h"
#include "reports/sales/periodsales.h"

using namespace platform;

namespace reports::sales {

PeriodWindow::PeriodWindow(const char* name, const QString& caption)
    : PeriodForm(name, caption, QStringLiteral("From"), QStringLiteral("Upto")) {
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    MSGRID = new FlexGrid(this);
    MSGRID->setFixedCols(0);
    MSGRID->setRows(2);
    onClick(cmdShow, [this] { cmdShow_Click(); });
}

// The grid's left offset doubles as the right and bottom margin: at left 10 and top 60 in an 800
// by 600 window it becomes 780 by 530. The floor of 0 keeps a tiny window from giving a negative
// size.
void PeriodWindow::Form_Resize() {
    const QRect g = MSGRID->geometry();
    MSGRID->resize(std::max(0, width() - 2 * g.left()), std::max(0, height() - (g.top() + g.left())));
}

void PeriodWindow::moveIntoFrame(QWidget* frame) {
    // A child's coordinates count from its parent, so places set after this move are measured
    // inside the frame.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, txtFrom, txtUpto, cmdShow}) w->setParent(frame);
}

ViewPrint PeriodWindow::withPeriod(ViewPrint p) const {
    p.from = txtFrom->Text();
    p.upto = txtUpto->Text();
    return p;
}

void PeriodWindow::showView(const std::shared_ptr<Fill>& fill, ViewPrint p) {
    // A long list shows its first rows at once and the rest between events.
    MSGRID->showReport(gridReport(fill));
    // Recorded only after the grid has taken the rows: if showReport throws, the earlier record
    // stays.
    shown_ = std::move(p);
}

void PeriodWindow::print(bool rpt) {
    const ViewPrint p = shownPrint();
    if (!rpt) {
        const QStringList centred = p.periodLine ? QStringList{periodLine(p.from, p.upto)} : QStringList{};
        return printGrid(*MSGRID, p.text, companyHead(centred));
    }
    TempRepInput input;
    input.grid = gridTexts(*MSGRID);
    if (!p.title.isEmpty()) input.extra = {p.title};
    input.from = p.from;
    input.upto = p.upto;
    input.account = p.account;
    printStaged(tempRepMember(QString(formName()).toStdString(), p.routine, p.reportFile), input);
}

}  // namespace reports::sales

/*
 * Builds the controls the batch windows have in common and wires their buttons, leaving Show and
 * Print to the derived window. This constructor runs before the derived one, which relies on that:
 * it parents its option buttons to Frame1 and places controls created here.
 */
#include "reports/batch/itemwisewindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/batch/batchprint.h"

using namespace platform;

namespace reports::batch {

ItemWiseWindow::ItemWiseWindow(const char* name, const QString& caption)
    : PeriodForm(name, caption, QStringLiteral("From"), QStringLiteral("Upto")) {
    setTwipsSize(15360, 8700);
    Label3 = new QLabel(QStringLiteral("Filter"), this);
    txtFilter = new QLineEdit(this);
    Frame1 = new QFrame(this);
    chkRPT = new QCheckBox(QStringLiteral("RPT"), this);
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    MSGRID = new FlexGrid(this);
    MSGRID->setRows(2);
    MSGRID->setCols(2);

    applyPlaces({
        {Label1, 120, 120, 1215, 255},   {txtFrom, 120, 420, 1215, 375}, {Label2, 1440, 120, 1215, 255},
        {txtUpto, 1440, 420, 1215, 375}, {Label3, 2760, 120, 2535, 255}, {txtFilter, 2760, 420, 2535, 375},
        {MSGRID, 120, 960, 15000, 7500},
    });

    EnterToNext(txtUpto, cmdShow);
    // The virtual call is made at the click, when the whole object exists, so it reaches the
    // derived window's method.
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ExportButton(cmdExport, [this] { exportItemWise(*MSGRID, windowTitle()); }, ExportErrors::Show);
}

void ItemWiseWindow::Form_Resize() {
    const QRect g = MSGRID->geometry();
    // 240 twips leave 120 on the left, where the grid starts, and 120 on the right. The zero keeps
    // a very small window from giving a negative size.
    MSGRID->resize(std::max(0, width() - twips(240)), std::max(0, height() - (g.top() + twips(120))));
}

}  // namespace reports::batch

/*
 * Builds the VAT menu as a frameless, maximized page and wires its buttons. A report button first
 * stores its mode word in the shared AccLib::gCallerMode, then shows the form, which reads the
 * word to tell sale from purchase. The page has no title bar, so "E&xit", the corner "X" and
 * Escape close it.
 */
#include "reports/tax/frmTaxReport.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/tax/frmMonthlyVATReport.h"
#include "reports/tax/frmTaxReportNew.h"
#include "reports/tax/frmVATfinalReport.h"

using namespace platform;

namespace reports::tax {

namespace {

// Sets both colour roles because a plain widget draws its background from Window and a push button
// from Button. Without auto-fill a child widget would let its parent's background show through.
void paint(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Sets the mode word, then shows the report.
template <class T>
void openWith(const char* mode) {
    // The word has to be in place before showForm, since a form may read it while loading. A null
    // mode leaves the current word untouched.
    if (mode) AccLib::gCallerMode = QString::fromLatin1(mode);
    showForm<T>();
}

}  // namespace

frmTaxReport::frmTaxReport() : Form(QString::fromLatin1(kName)) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    // No title bar shows it; the task bar and the window list name the menu by the main menu's
    // command, not by the program's name that an empty title stands for.
    setCaption(QStringLiteral("VAT Report"));
    setTwipsSize(15360, 11520);
    paint(this, rgb(192, 255, 192));
    s1 = new QFrame(this);
    s1->setFrameShape(QFrame::Box);
    s1->setLineWidth(3);
    Frame1 = new QGroupBox(this);
    // Parents each button to Frame1, so the frame must already exist; the buttons then move with
    // it when the page is resized.
    auto button = [this](const char* caption, const QColor& c) {
        auto* b = new QPushButton(QString::fromLatin1(caption), Frame1);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        paint(b, c);
        return b;
    };
    const QColor cyan = rgb(128, 255, 255);
    Command1 = button("VAT Report Sale (New)", cyan);
    Command2 = button("VAT Report Purchase (New)", cyan);
    cmdMonthlyVATReport = button("Monthly VAT Report (Sale)", cyan);
    cmdMonthlyVATReportPurchase = button("Monthly VAT Report (Purchase)", cyan);
    cmdVATReturn = button("VAT Return", cyan);
    cmdBack = button("E&xit", rgb(255, 128, 128));
    CMDexit = new QPushButton(QStringLiteral("X"), this);
    applyPlaces({{s1, 0, 0, 4875, 4845}, {Frame1, 0, 0, 4455, 4365}, {CMDexit, 0, 10, 375, 375}});
    // Each button is 555 twips high on a step of 675, which leaves gaps of 120. The sixth starts
    // at 240 + 5 * 675 = 3615 and ends at 4170, inside the frame's 4365.
    int top = 240;
    for (QPushButton* b : {Command1, Command2, cmdMonthlyVATReport, cmdMonthlyVATReportPurchase, cmdVATReturn, cmdBack}) {
        applyPlaces({{b, 240, top, 3975, 555}});
        top += 675;
    }
    // "VAT Return" first in the focus order: the menu opens on it.
    QWidget::setTabOrder(cmdVATReturn, Command1);
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, cmdMonthlyVATReport);
    QWidget::setTabOrder(cmdMonthlyVATReport, cmdMonthlyVATReportPurchase);
    QWidget::setTabOrder(cmdMonthlyVATReportPurchase, cmdBack);
    setKeyPreview(true);

    // The spelling matters: frmTaxReportNew compares with "Sale" and frmMonthlyVATReport with
    // "SALE", both case-sensitively.
    onClick(Command1, [] { openWith<frmTaxReportNew>("Sale"); });
    onClick(Command2, [] { openWith<frmTaxReportNew>("Purchase"); });
    onClick(cmdMonthlyVATReport, [] { openWith<frmMonthlyVATReport>("SALE"); });
    onClick(cmdMonthlyVATReportPurchase, [] { openWith<frmMonthlyVATReport>("PURCHASE"); });
    onClick(cmdVATReturn, [] { openWith<frmVATfinalReport>(nullptr); });
    CloseForm(cmdBack, this);
    CloseForm(CMDexit, this);
}

void frmTaxReport::Form_Load() { cmdVATReturn->setFocus(Qt::OtherFocusReason); }

// Keeps the "X" at the right edge and centres frame and border alike, 200 twips above the middle.
// Sharing one centre keeps the larger s1 an even border around Frame1.
void frmTaxReport::Form_Resize() {
    CMDexit->move(width() - CMDexit->width(), CMDexit->y());
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, s1})
        w->move((width() - w->width()) / 2, (height() - w->height()) / 2 - twips(200));
}

bool frmTaxReport::Form_KeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return false;
    Unload();
    return true;
}

}  // namespace reports::tax

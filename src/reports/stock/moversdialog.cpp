/*
 * Runs the dialog that asks for the days, a filter and an output, and starts a movers report from
 * them. The Member passed in supplies the captions, the list's source and the pair of reports, so
 * one class serves several dialogs. The constructor wires the controls and Form_Load() sets the
 * defaults and fills the list. cmdOk_Click() collects the input through request(), writes the
 * report file and then shows, prints or saves it.
 */
#include "reports/stock/moversdialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "admin/frmRpt.h"

using namespace platform;

namespace reports::stock {

MoversDialog::MoversDialog(const Member& m) : Form(QString::fromLatin1(m.formName)), m_(m) {
    setCaption(QString::fromLatin1(m.caption));
    Label1 = new QLabel(this);
    txtLDays = new QLineEdit(this);
    chkPrintDetail = new QCheckBox(QStringLiteral("Print Detail Of Product"), this);
    chkCompany = new QCheckBox(QString::fromLatin1(m.selectCaption), this);
    filterBox = new QLineEdit(this);
    filterList = new QListWidget(this);
    filterList->hide();
    Frame1 = new QFrame(this);
    // The three buttons share Frame1 as parent, which is what makes Qt keep them exclusive.
    Screen = new QRadioButton(QStringLiteral("Screen"), Frame1);
    Printer = new QRadioButton(QStringLiteral("Printer"), Frame1);
    File = new QRadioButton(QStringLiteral("File"), Frame1);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    filterBox->setEnabled(false);
    setKeyPreview(true);

    QObject::connect(chkCompany, &QCheckBox::clicked, this, [this] { chkCompany_Click(); });
    onLostFocus(chkCompany, [this] { chkCompany_Click(); });
    TypeAhead ta;
    ta.table = QString::fromLatin1(m.listTable);
    ta.column = QString::fromLatin1(m.listColumn);
    TypeAheadFilter(AccLib::gConn, filterBox, filterList, ta);
    onKeyDown(filterBox, [this](int key, int) {
        if (key == vbKeyReturn) {
            if (filterBox->text().isEmpty()) {
                showList(filterList);
            } else {
                // accept() puts the focus back into the box, so the move to Ok has to come after
                // it.
                accept();
                cmdOk->setFocus(Qt::OtherFocusReason);
            }
        } else if (key == vbKeyEscape) {
            hideList(filterList);
        } else if (key == vbKeyDown && isShown(filterList)) {
            filterList->setFocus(Qt::OtherFocusReason);
        }
    });
    ListKeys keys;
    keys.pick = [this] { accept(); };
    keys.esc = ListKeys::Esc::Nothing;
    ListKeyDown(filterList, filterBox, keys);
    onDblClick(filterList, [this] { accept(); });
    onClick(cmdOk, [this] { cmdOk_Click(); });
    CloseForm(cmdCancel, this);
}

void MoversDialog::Form_Load() {
    Screen->setChecked(true);
    txtLDays->setText(QStringLiteral("30"));
    // The list's query below runs on this connection, so it is opened first.
    AccLib::gConn.ensureOpen();
    platform::fillList(filterList, [this] { return m_.listTexts(AccLib::gConn); });
}

bool MoversDialog::Form_KeyDown(QKeyEvent* e) {
    if (keyCode(e) != vbKeyReturn) return false;
    // Where the member sets this, the box's own Enter handling moves the focus alone and no Tab
    // follows.
    if (m_.filterSeesEnter && filterBox->hasFocus()) return false;
    // The Tab goes after the control's own Enter (accepting a name moves to Ok first).
    QTimer::singleShot(0, this, [] { sendTab(); });
    return false;
}

void MoversDialog::chkCompany_Click() {
    const bool on = chkCompany->isChecked();
    // Enabled before the focus is set, because Qt gives no focus to a disabled widget.
    filterBox->setEnabled(on);
    if (on) filterBox->setFocus(Qt::OtherFocusReason);
}

void MoversDialog::accept() {
    // With the list hidden there is nothing to pick and the typed text stays. With it shown, the
    // selected entry replaces the text, and no selection empties the box.
    if (!isShown(filterList)) return;
    QListWidgetItem* it = filterList->currentItem();
    filterBox->setText(it && it->isSelected() ? it->text() : QString());
    hideList(filterList);
    filterBox->setFocus(Qt::OtherFocusReason);
}

MoversRequest MoversDialog::request() const {
    MoversRequest r;
    // Read at each call, so a dialog left open past midnight uses the new day. Fields not set here
    // keep their defaults: empty limits, byAmount and nilStock false.
    r.today = QDate::currentDate();
    r.days = txtLDays->text();
    r.filter = filterBox->text();
    return r;
}

void MoversDialog::cmdOk_Click() {
    const Movers which = chkPrintDetail->isChecked() ? m_.detail : m_.summary;
    // Comes before the choice of output, as all three read the file it writes. The global margin
    // goes in by reference.
    writeMoversReport(AccLib::gConn, which, request(), AccLib::gLeftMargin, AccLib::gCompanyName, AccLib::gAdd1);
    // The viewer holds the new report before it is shown, printed or saved.
    const QString dev = AccLib::programFile(QStringLiteral("DEV.txt"));
    if (Screen->isChecked()) {
        frmRpt::ShowFile(dev);
        return;
    }
    // Printing and saving act on what the viewer has loaded, so loadFile() precedes both.
    frmRpt& viewer = formInstance<frmRpt>();
    viewer.loadFile(dev);
    if (Printer->isChecked())
        viewer.cmdPrint_Click();
    else if (File->isChecked())
        viewer.Save_Click();
}

}  // namespace reports::stock

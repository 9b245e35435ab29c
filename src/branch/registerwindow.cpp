#include "branch/registerwindow.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "branch/registers.h"
#include "core/accvalues.h"
#include "core/export.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using namespace platform;

namespace branch {

namespace {
namespace msg {
const QString invalidDate = QStringLiteral("Invalid Date !!");
}  // namespace msg
}  // namespace

RegisterWindow::RegisterWindow(const TransferTwin& twin) : Form(QString::fromLatin1(twin.registerForm)), twin_(twin) {
    setCaption(QString::fromLatin1(twin.registerCaption));
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };
    txtFrom = new MaskedBox(this);
    txtUpto = new MaskedBox(this);
    for (MaskedBox* d : {txtFrom, txtUpto}) d->setMask(QStringLiteral("##/##/####"));
    txtFilter = new QLineEdit(this);
    Frame1 = new QFrame(this);
    cmdShow = button(Frame1, "&Show");
    cmdExport = button(Frame1, "Exp&ort");
    cmdClose = button(Frame1, "&Close");
    cmdPrint = button(Frame1, "&Print");
    lv1 = new ListView(this);
    // Designed with 22 untitled columns of an inch; Show gives them their captions.
    for (int c = 0; c < 22; ++c) lv1->addColumn(QString(), 1440);
    applyPlaces({
        {label(this, "From"), 120, 150, 500, 285}, {txtFrom, 650, 120, 1300, 315},
        {label(this, "Upto"), 2100, 150, 500, 285}, {txtUpto, 2650, 120, 1300, 315},
        {label(this, "Filter:"), 4100, 150, 600, 285}, {txtFilter, 4750, 120, 2500, 315},
        {Frame1, 9800, 60, 5000, 480},
        {cmdShow, 60, 40, 1150, 400}, {cmdExport, 1270, 40, 1150, 400}, {cmdClose, 2480, 40, 1150, 400},
        {cmdPrint, 3690, 40, 1150, 400},
        {lv1, 0, 600, 14900, 7700},
    });
    setTwipsSize(15000, 8500);
    SelectAllOnFocus({txtFrom, txtUpto});
    onClick(cmdShow, [this] { LoadList(); });
    ExportButton(
        cmdExport, lv1, [](const ListView& lv) { QelLib::ExportListViewToExcel(lv, lv.window()->windowTitle()); },
        ExportErrors::Ignore);
    CloseForm(cmdClose, this);
    // Print has no action.
}

void RegisterWindow::Form_Load() {
    const QString today = QDate::currentDate().toString(AccLib::gShortDateFormat);
    txtFrom->setText(today);
    txtUpto->setText(today);
}

void RegisterWindow::Form_Resize() {
    lv1->resize(std::max(0, width() - twips(100)), std::max(0, height() - lv1->y() - twips(100)));
    Frame1->move(lv1->width() - Frame1->width(), Frame1->y());
}

void RegisterWindow::LoadList() {
    lv1->clear();
    const QStringList& captions = registerCaptions();
    for (int c = 0; c < int(captions.size()); ++c) lv1->headerItem()->setText(c, captions[c]);
    for (int c = 0; c < 3; ++c) lv1->setColumnWidth(c + 2, twips(kRegisterWidths[c]));
    const QDate from = AccLib::ParseDate(txtFrom->Text()), upto = AccLib::ParseDate(txtUpto->Text());
    for (MaskedBox* box : {txtFrom, txtUpto})
        if (!AccLib::ParseDate(box->Text()).isValid()) {
            MsgBox(msg::invalidDate, vbCritical, kAppTitle);
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    lv1->setRows(registerRows(AccLib::gConn, twin_, from, upto, txtFilter->text()));
    if (lv1->Sorted()) lv1->Refresh();
}

}  // namespace branch

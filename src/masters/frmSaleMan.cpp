#include "masters/frmSaleMan.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "masters/accounts.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
const QString kInvalidName = QStringLiteral("Invalid Item Name ");
const QString kInvalidCode = QStringLiteral("Invalid Item Code");
const QString kCodeExists = QStringLiteral("Code Already Exist !!");
const QString kInUse = QStringLiteral("Transaction  exist in this Sales Man !! Can't Delete");
const QString kDeleted = QStringLiteral("Sales Man deleted.");
const QString kNothingToDelete = QStringLiteral("No Sales Man to delete.");
const QString kAskCancel = QStringLiteral("Do you want to Cancel This Entry  ?");
}  // namespace

frmSaleMan::frmSaleMan() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Sales Man Entry"));
    LV1 = new ListView(this);
    LV1->setColumns({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Address1"),
                     QStringLiteral("Phone"), QStringLiteral("Mobile"), QStringLiteral("Traget"), QStringLiteral("BarCode")});
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto edit = [this] { return new QLineEdit(Frame1); };
    txtName = edit(); txtCode = edit(); txtAdd1 = edit(); txtAdd2 = edit(); txtPhone = edit(); txtMobile = edit();
    txtTarget = new MaskedBox(Frame1);
    txtTarget->setFormat(QStringLiteral("#,##0.00"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), Frame1);
    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdCard = new QPushButton(QStringLiteral("PrintCard"), this);
    CMDexit = new QPushButton(QStringLiteral("E&xit"), this);
    std::vector<Place> places = {{LV1, 240, 240, 11000, 3600}, {Frame1, 240, 3960, 11000, 3000}};
    const struct { const char* label; QWidget* w; int top; int width; } fields[] = {
        {"Name", txtName, 120, 4000}, {"Code", txtCode, 520, 1600}, {"Address", txtAdd1, 920, 4000},
        {"", txtAdd2, 1320, 4000}, {"Phone", txtPhone, 1720, 2000}, {"Mobile", txtMobile, 2120, 2000},
        {"Target", txtTarget, 2520, 1600}};
    for (const auto& f : fields) {
        if (*f.label) places.push_back({new QLabel(QString::fromLatin1(f.label), Frame1), 120, f.top, 1100, 300});
        places.push_back({f.w, 1320, f.top, f.width, 315});
    }
    places.push_back({cmdSave, 6000, 2400, 1100, 400});
    int x = 240;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdRefresh, cmdCard, CMDexit}) {
        places.push_back({b, x, 7200, 1200, 400});
        x += 1300;
    }
    applyPlaces(places);
    setKeyPreview(true);
    connect(cmdNew, &QPushButton::clicked, this, &frmSaleMan::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmSaleMan::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmSaleMan::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSaleMan::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmSaleMan::cmdRefresh_Click);
    connect(cmdCard, &QPushButton::clicked, this, &frmSaleMan::cmdCard_Click);
    onLostFocus(txtName, [this] { txtName_LostFocus(); });
    onLostFocus(txtCode, [this] { txtCode_LostFocus(); });
    CloseForm(CMDexit);
}

void frmSaleMan::Form_Load() {
    ClearFields();
    if (Form* menu = FormRegistry::instance().find(QStringLiteral("frmMain"))) disableWhileOpen(menu);
    setTwipsSize(11700, 8820);
    Frame1->setEnabled(false);
    cmdSave->setEnabled(false);
    LoadList();
}

void frmSaleMan::ClearFields() { ClearEntryFields({txtName, txtCode, txtAdd1, txtAdd2, txtPhone, txtMobile, txtTarget}); }

void frmSaleMan::LoadList() {
    LV1->clear();
    for (const auto& s : masters::listSalesmen(AccLib::gConn))
        LV1->addItem(s.code, {s.name, s.add1, s.add2, s.phone, s.mobile, QString::number(s.target), s.barCode});
}

QString frmSaleMan::selectedCode() const {
    const int row = LV1->selectedRow() < 0 && LV1->count() > 0 ? 0 : LV1->selectedRow();
    return row < 0 ? QString() : LV1->itemText(row, 0);
}

void frmSaleMan::ShowSelected() {
    const auto s = masters::loadSalesman(AccLib::gConn, selectedCode());
    if (!s) return;
    txtName->setText(s->name);
    txtCode->setText(s->code);
    txtAdd1->setText(s->add1);
    txtAdd2->setText(s->add2);
    txtPhone->setText(s->phone);
    txtMobile->setText(s->mobile);
    txtTarget->setText(QString::number(s->target));
}

void frmSaleMan::browsing(bool on) {
    Frame1->setEnabled(!on);
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete}) b->setEnabled(on);
    cmdSave->setEnabled(!on);
}

void frmSaleMan::cmdNew_Click() {
    AccLib::gEntryMode = QStringLiteral("NEW");
    browsing(false);
    ClearFields();
    txtName->setFocus();
}

void frmSaleMan::cmdEdit_Click() {
    AccLib::gEntryMode = QStringLiteral("EDIT");
    if (LV1->count() > 0) {
        Frame1->setEnabled(true);
        ShowSelected();
        txtName->selectAll();
    }
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete}) b->setEnabled(false);
    cmdSave->setEnabled(true);
    txtName->setFocus();
}

void frmSaleMan::txtName_LostFocus() {
    txtName->setText(txtName->text().toUpper());
    if (AccLib::gEntryMode != QLatin1String("NEW")) return;
    try {
        mBarCode = masters::proposeSalesmanCode(AccLib::gConn, txtName->text());
        txtCode->setText(mBarCode);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

void frmSaleMan::txtCode_LostFocus() {
    if (AccLib::gEntryMode != QLatin1String("NEW")) return;
    if (masters::salesmanCodeExists(AccLib::gConn, txtCode->text())) {
        MsgBox(kCodeExists, vbCritical, kAppTitle);
        txtCode->setFocus();
    }
}

void frmSaleMan::cmdSave_Click() {
    if (txtName->text().isEmpty()) {
        MsgBox(kInvalidName, vbInformation, kAppTitle);
        txtName->setFocus();
        return;
    }
    if (txtCode->text().isEmpty()) {
        MsgBox(kInvalidCode, vbInformation, kAppTitle);
        txtCode->setFocus();
        return;
    }
    masters::Salesman s{txtCode->text(), txtName->text(), txtAdd1->text(), txtAdd2->text(), txtPhone->text(),
                        txtMobile->text(), mBarCode, AccLib::ReadNumber(txtTarget->Text())};
    try {
        masters::saveSalesman(AccLib::gConn, s);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
        return;
    }
    ClearFields();
    cmdRefresh_Click();
    cmdNew->setFocus();
}

void frmSaleMan::cmdDelete_Click() {
    if (LV1->count() > 0) {
        if (!masters::salesmanUsedBy(AccLib::gConn, selectedCode()).isEmpty()) {
            MsgBox(kInUse, vbCritical, kAppTitle);
            return;
        }
        ShowSelected();
    }
    if (txtCode->text().isEmpty()) {
        MsgBox(kNothingToDelete, vbInformation, kAppTitle);
        return;
    }
    const int row = LV1->selectedRow() < 0 ? 0 : LV1->selectedRow();
    const QString code = LV1->itemText(row, 0), name = LV1->itemText(row, 1);
    const QString question = QStringLiteral("Sales Man Code: ") + code + QChar(13) + QStringLiteral("Sales Man Name: ") + name +
                             QChar(13) + QStringLiteral("Are you sure you want to Delete this Code ?");
    if (MsgBox(question, vbYesNo | vbQuestion, kAppTitle) != vbYes) return;
    masters::deleteSalesman(AccLib::gConn, code);
    ClearFields();
    LoadList();
    MsgBox(kDeleted, vbInformation, kAppTitle);
}

void frmSaleMan::cmdRefresh_Click() {
    browsing(true);
    ClearFields();
    LoadList();
}

bool frmSaleMan::Form_KeyDown(QKeyEvent* e) {
    if (keyCode(e) == vbKeyEscape) {
        if (MsgBox(kAskCancel, vbYesNo | vbInformation, kAppTitle) == vbYes) ClearFields();
        return true;
    }
    return EnterSendsTab(e);
}

void frmSaleMan::ZebraSMan(const QString& barCode, const QString& caption) {
    // The card goes to "DEV.txt" whether or not an earlier print left one there.
    TextPrintFile file;
    file.open(AccLib::programFile(QStringLiteral("DEV.txt")));
    for (const QString& line : masters::salesmanCardLines(AccLib::gConn, barCode, caption)) file.writeLine(line);
    file.close();
}

void frmSaleMan::cmdCard_Click() {
    if (LV1->count() == 0) return;
    try {
        const QString caption = AccLib::NullToStr(
            scalar(AccLib::gMasterConn, QStringLiteral("SELECT BarLebal FROM PMETER") + AccLib::gMasterConn.dialect().limit(1)));
        const int row = LV1->selectedRow() < 0 ? 0 : LV1->selectedRow();
        mBarCode = LV1->itemText(row, 7);
        if (mBarCode.isEmpty()) {
            mBarCode = masters::proposeSalesmanBarcode(AccLib::gConn, LV1->itemText(row, 1));
            masters::setSalesmanBarcode(AccLib::gConn, LV1->itemText(row, 0), mBarCode);
        }
        ZebraSMan(mBarCode, caption);
        FormRegistry::instance().show(QStringLiteral("frmRpt"));
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

#include "sales/frmPackingSlip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/export.h"
#include "core/globals.h"
#include "documents/envelope.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/widgets.h"
#include "printing/reports.h"
#include "printing/settings.h"
#include "printing/staging/staging.h"
#include "sales/packingslip.h"

using namespace platform;
using sales::SlipRefusal;

namespace {
namespace msg {
const QString caption = QStringLiteral("Packing Slip");
const QString deleteLine = QStringLiteral("DO YOU WANT TO DELETE THIS RECORD ?");
const QString deleteSlip = QStringLiteral("DO YOU WANT TO DELETE ALL RECORDS FROM THIS PACKING SLIP ?");
const QString printQuestion = QStringLiteral("ARE YOU SURE TO PRINT ?");
const QString reportTitle = QStringLiteral("Sale Invoice");
QString savedAs(const QString& number) {
    return QStringLiteral("The number shown was taken at another counter: the packing slip is saved as ") + number;
}
}  // namespace msg

const QStringList kLineHeaders = {QStringLiteral("ID"),    QStringLiteral("BILLNO"), QStringLiteral("DATE"),  QStringLiteral("CODE"),
                                  QStringLiteral("NAME"),  QStringLiteral("BHNO"),   QStringLiteral("QTY"),   QStringLiteral("FREE"),
                                  QStringLiteral("RATE"),  QStringLiteral("DISC%"),  QStringLiteral("TAX"),   QStringLiteral("TOTAL"),
                                  QStringLiteral("MOBILE")};
const QStringList kAccountHeaders = {QStringLiteral("CODE"),   QStringLiteral("ACNAME"),  QStringLiteral("CUSTOMER"),
                                     QStringLiteral("MOBILE"), QStringLiteral("EMAIL"),   QStringLiteral("ADDRESS"),
                                     QStringLiteral("ADDRESS2"), QStringLiteral("ADDRESS3")};
const QStringList kSlipHeaders = {QStringLiteral("ID"),    QStringLiteral("Slip No"), QStringLiteral("Date"),   QStringLiteral("Order No"),
                                  QStringLiteral("Date"),  QStringLiteral("CODE"),    QStringLiteral("NAME"),   QStringLiteral("BHNO"),
                                  QStringLiteral("QTY"),   QStringLiteral("CUSTOMER"), QStringLiteral("ADD1"),  QStringLiteral("ADD2"),
                                  QStringLiteral("ADD3"),  QStringLiteral("LENTH"),   QStringLiteral("WIDTH"),  QStringLiteral("HEIGHT"),
                                  QStringLiteral("WT"),    QStringLiteral("ID"),      QStringLiteral("ACNO"),   QStringLiteral("ACNAME"),
                                  QStringLiteral("AIRWAT"), QStringLiteral("REFNO"),  QStringLiteral("COD"),    QString()};
// The first five columns' widths and the name's, in twips (-1: the grid's own).
constexpr std::initializer_list<int> kListWidths = {500, 800, 1200, 1200, 1200, -1, 3200};

QString today() { return QDate::currentDate().toString(AccLib::gShortDateFormat); }

}  // namespace

frmPackingSlip::frmPackingSlip() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto date = [](QWidget* p) {
        auto* b = new MaskedBox(p);
        b->setMask(QStringLiteral("##/##/####"));
        return b;
    };
    PT1 = new QFrame(this);
    txtVdate = date(PT1);
    txtPackingSlip = new QLineEdit(PT1);
    txtAcNo = new QLineEdit(PT1);
    txtAcName = new QLineEdit(PT1);
    txtMobile = new QLineEdit(PT1);
    txtEmail = new QLineEdit(PT1);
    txtCustomerName = new QLineEdit(PT1);
    txtAdd1 = new QLineEdit(PT1);
    txtAdd2 = new QLineEdit(PT1);
    txtadd3 = new QLineEdit(PT1);
    txtBox = new QComboBox(PT1);
    txtX = new QLineEdit(PT1);
    txtY = new QLineEdit(PT1);
    txtZ = new QLineEdit(PT1);
    txtWT = new QLineEdit(PT1);
    txtAirwayBill = new QLineEdit(PT1);
    txtCOD = new QComboBox(PT1);
    txtCOD->addItems({QStringLiteral("COD"), QStringLiteral("NON COD")});
    txtRefNo = new QLineEdit(PT1);
    MSGRID = new FlexGrid(this);
    txtTQty = new QLineEdit(this);
    txtTitem = new QLineEdit(this);
    LV2 = new ListView(this);
    LVCustomer = new ListView(this);
    Command1 = new QPushButton(QStringLiteral("Select from Invoice"), this);
    Command4 = new QPushButton(QStringLiteral("&Delete"), this);
    Command3 = new QPushButton(QStringLiteral("&Save"), this);
    Command6 = new QPushButton(QStringLiteral("List of packing slip"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    Check1 = new QCheckBox(QStringLiteral("Print from PRN file"), this);
    Command5 = new QPushButton(QStringLiteral("&Close"), this);
    Frame1 = new QGroupBox(QStringLiteral("List of Slip"), this);
    MSGrid1 = new FlexGrid(Frame1);
    txtVVDate = date(Frame1);
    Command8 = new QPushButton(QStringLiteral("Edit"), Frame1);
    Command7 = new QPushButton(QStringLiteral("Delete"), Frame1);
    Command2 = new QPushButton(QStringLiteral("Show bluedart"), Frame1);
    cmdExport = new QPushButton(QStringLiteral("E&xport"), Frame1);
    cmdClose = new QPushButton(QStringLiteral("&Close"), Frame1);

    applyPlaces({
        {PT1, 60, 60, 14280, 2900},
        {label(PT1, "Packing Date:"), 60, 90, 1300, 240}, {txtVdate, 1400, 60, 1300, 285},
        {label(PT1, "Packing Slip"), 2900, 90, 1200, 240}, {txtPackingSlip, 4100, 60, 1100, 285},
        {txtAcNo, 5400, 60, 1100, 285},
        {label(PT1, "Customer*"), 60, 480, 1300, 240}, {txtAcName, 1400, 450, 3800, 285},
        {label(PT1, "Mobile*"), 5400, 480, 900, 240}, {txtMobile, 6300, 450, 2200, 285},
        {label(PT1, "Email*"), 8700, 480, 800, 240}, {txtEmail, 9500, 450, 2600, 285},
        {txtCustomerName, 1400, 840, 3800, 285}, {txtAdd1, 5400, 840, 3100, 285}, {txtAdd2, 8700, 840, 3400, 285},
        {txtadd3, 1400, 1230, 3800, 285},
        {label(PT1, "Box Size:"), 60, 1650, 1300, 240}, {txtBox, 1400, 1620, 1500, 315},
        {label(PT1, "Lenth"), 3100, 1650, 700, 240}, {txtX, 3800, 1620, 700, 285},
        {label(PT1, "Width"), 4600, 1650, 700, 240}, {txtY, 5300, 1620, 700, 285},
        {label(PT1, "Height"), 6100, 1650, 700, 240}, {txtZ, 6800, 1620, 700, 285},
        {label(PT1, "Weight"), 7600, 1650, 800, 240}, {txtWT, 8400, 1620, 900, 285},
        {label(PT1, "Airwaybill"), 60, 2100, 1300, 240}, {txtAirwayBill, 1400, 2070, 2600, 285},
        {label(PT1, "Type"), 4200, 2100, 600, 240}, {txtCOD, 4800, 2070, 1500, 315},
        {label(PT1, "Total Box"), 6500, 2100, 1000, 240}, {txtRefNo, 7500, 2070, 900, 285},
        {MSGRID, 60, 3060, 14280, 3900},
        {txtTQty, 10800, 7020, 1500, 285}, {txtTitem, 12400, 7020, 1500, 285},
        {LV2, 60, 3060, 14280, 3900},
        // 50 twips under the "Customer*" box, from its left edge (the box sits in PT1).
        {LVCustomer, 60 + 1400, 60 + 450 + 285 + 50, 12000, 2400},
        {Command1, 60, 7440, 2000, 400}, {Command4, 2160, 7440, 1300, 400}, {Command3, 3560, 7440, 1300, 400},
        {Command6, 4960, 7440, 2000, 400}, {cmdPrint, 7060, 7440, 1300, 400}, {Check1, 8460, 7500, 2200, 285},
        {Command5, 10800, 7440, 1300, 400},
        {Frame1, 60, 60, 14280, 6900},
        {label(Frame1, "Date:"), 120, 300, 600, 240}, {txtVVDate, 720, 270, 1300, 285},
        {Command8, 2200, 240, 1100, 380}, {Command7, 3400, 240, 1100, 380}, {Command2, 4600, 240, 1600, 380},
        {cmdExport, 6300, 240, 1100, 380}, {cmdClose, 7500, 240, 1100, 380},
        {MSGrid1, 120, 720, 14040, 6060},
    });
    setTwipsSize(14460, 8000);
    LV2->hide();
    LVCustomer->hide();
    Frame1->hide();
    txtBox->setEditable(true);
    txtBox->setCompleter(nullptr);
    txtCOD->setEditable(true);
    txtCOD->setCompleter(nullptr);
    txtCOD->setCurrentIndex(-1);

    onClick(Command1, [this] { Command1_Click(); });
    onDblClick(LV2, [this] { LV2_DblClick(); });
    onClick(Command3, [this] { Command3_Click(); });
    onClick(Command4, [this] { Command4_Click(); });
    onClick(Command6, [this] { Command6_Click(); });
    onClick(cmdClose, [this] { Frame1->hide(); });
    onClick(Command7, [this] { Command7_Click(); });
    onClick(Command8, [this] { MSGrid1_DblClick(); });
    onDblClick(MSGrid1, [this] { MSGrid1_DblClick(); });
    onClick(Command2, [this] { ShowCourierSheet(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ExportButton(cmdExport, [this] { cmdExport_Click(); }, ExportErrors::Ignore);
    CloseForm(Command5, this);
    onChange(txtAcName, [this] {
        if (LVCustomer->isVisible()) AccountHelp();
    });
    onKeyDown(txtAcName, [this](int keyCode, int) { txtAcName_KeyDown(keyCode); });
    onDblClick(LVCustomer, [this] { LVCustomer_DblClick(); });
    ListKeys accountKeys;
    accountKeys.pick = [this] { LVCustomer_DblClick(); };
    ListKeyDown(LVCustomer, txtAcName, accountKeys);
    onGotFocus(txtBox, [this] { BoxSizeHelp(); });
    connect(txtBox, &QComboBox::activated, this, [this](int) { guarded([this] { txtBox_Click(); }); });
    EnterToNext({{txtVdate, txtAcName}, {txtBox, txtWT}, {txtWT, txtAirwayBill}, {txtAirwayBill, txtCOD}, {txtCOD, txtRefNo}});
    SelectAllOnFocus(txtVVDate);
}

void frmPackingSlip::Form_Load() {
    guarded([this] {
        // A working copy left by an earlier session is no slip's: a new slip keeps its lines.
        parking::emptySlot(AccLib::gConn, sales::slipSlot(AccLib::counterName(), true));
        Check1->setChecked(true);
        txtVdate->setText(today());
        txtVVDate->setText(today());
        SlipNo();
        ReadSlip();
        AccountHelp();
    });
}

parking::Slot frmPackingSlip::slot() const { return sales::slipSlot(AccLib::counterName(), !recalled_.isEmpty()); }

void frmPackingSlip::gridHeader(FlexGrid* grid, const QStringList& headers, std::initializer_list<int> widths) {
    grid->Clear();
    grid->setRows(2);
    grid->setCols(int(headers.size()));
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int c = 0; c < headers.size(); ++c) grid->setTextMatrix(0, c, headers[c]);
    int c = 0;
    for (int w : widths) {
        if (w > 0) grid->setColWidth(c, w);
        ++c;
    }
}

void frmPackingSlip::fillGrid(FlexGrid* grid, const std::vector<QStringList>& rows) {
    grid->setRows(int(rows.size()) + 2);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[size_t(r)].size() && c < grid->Cols(); ++c) grid->setTextMatrix(r + 1, c, rows[size_t(r)][c]);
}

void frmPackingSlip::SlipNo() { txtPackingSlip->setText(sales::nextSlipNumber(AccLib::gConn)); }

void frmPackingSlip::ReadInvoiceLines() {
    LV2->clear();
    LV2->setColumnCount(0);
    const int widths[] = {1100, 1500, 1400, 1100, 4500};
    for (int c = 0; c < kLineHeaders.size(); ++c) LV2->addColumn(kLineHeaders[c], c < 5 ? widths[c] : -1);
    for (const sales::InvoiceLine& l : sales::linesToPack(AccLib::gConn, slot(), txtAcNo->text(), recalled_))
        LV2->addItem(l.cells.front(), l.cells.mid(1));
}

void frmPackingSlip::ReadSlip() {
    gridHeader(MSGRID, kSlipHeaders, kListWidths);
    const sales::OpenSlip open = sales::readOpenSlip(AccLib::gConn, slot());
    fillGrid(MSGRID, open.rows);
    txtTQty->setText(open.totalQty);
    txtTitem->setText(QString::number(open.lineCount));
}

void frmPackingSlip::AccountHelp() {
    LVCustomer->clear();
    LVCustomer->setColumnCount(0);
    for (int c = 0; c < kAccountHeaders.size(); ++c) LVCustomer->addColumn(kAccountHeaders[c], c == 0 ? 1500 : 2500);
    const std::vector<QStringList> rows = sales::slipAccounts(AccLib::gConn, txtAcName->text());
    if (rows.empty()) {
        hideList(LVCustomer);
        return;
    }
    for (const QStringList& r : rows) LVCustomer->addItem(r.front(), r.mid(1));
}

void frmPackingSlip::BoxSizeHelp() {
    const QString typed = txtBox->currentText();
    txtBox->clear();
    txtBox->addItems(sales::boxSizes(AccLib::gConn));
    txtBox->setEditText(typed);
}

void frmPackingSlip::txtBox_Click() {
    const std::vector<std::optional<QString>> d = sales::boxDimensions(txtBox->currentText());
    QLineEdit* boxes[] = {txtX, txtY, txtZ};
    for (int i = 0; i < 3; ++i)
        if (d[size_t(i)]) boxes[i]->setText(*d[size_t(i)]);
}

void frmPackingSlip::Command1_Click() {
    if (LV2->isVisible()) {
        LV2->hide();
        return;
    }
    ReadInvoiceLines();
    showList(LV2);
}

void frmPackingSlip::LV2_DblClick() {
    if (LV2->count() == 0) return;
    const sales::SlipHeader h{txtVdate->Text(),  txtAcNo->text(),  txtAcName->text(), txtMobile->text(), txtEmail->text(),
                              txtCustomerName->text(), txtAdd1->text(), txtAdd2->text(), txtadd3->text(), txtX->text(),
                              txtY->text(), txtZ->text(), txtWT->text(), txtAirwayBill->text(), txtCOD->currentText(),
                              txtRefNo->text()};
    const SlipRefusal r = sales::checkSlipLine(h);
    auto text = [](SlipRefusal x) { return sales::slipRefusalMessage(x); };
    const Refusals<SlipRefusal> refusals{
        {SlipRefusal::Length, text(SlipRefusal::Length), vbCritical, txtX},
        {SlipRefusal::Width, text(SlipRefusal::Width), vbCritical, txtY},
        {SlipRefusal::Height, text(SlipRefusal::Height), vbCritical, txtZ},
        {SlipRefusal::Weight, text(SlipRefusal::Weight), vbCritical, txtWT},
        {SlipRefusal::Airway, text(SlipRefusal::Airway), vbCritical, txtAirwayBill},
        {SlipRefusal::BadDate, text(SlipRefusal::BadDate), vbCritical, txtVdate},
    };
    if (refusals.show(r)) return;
    const int row = std::max(0, LV2->selectedRow());
    sales::addSlipLine(AccLib::gConn, slot(), h, LV2->itemText(row, 0).toLongLong(), recalled_);
    ReadSlip();
    LV2->hide();
}

void frmPackingSlip::Command3_Click() {
    mSavedSlipNo.clear();
    sales::SlipSave s{{txtVdate->Text(), txtAcNo->text(), txtAcName->text(), txtMobile->text(), txtEmail->text(),
                       txtCustomerName->text(), txtAdd1->text(), txtAdd2->text(), txtadd3->text(), txtX->text(), txtY->text(),
                       txtZ->text(), txtWT->text(), txtAirwayBill->text(), txtCOD->currentText(), txtRefNo->text()},
                      slot(),
                      recalled_,
                      {}};
    const QString shown = txtPackingSlip->text();
    const documents::TokenKept token(saveToken_, s.saveToken);
    const sales::SlipSaveOutcome out = sales::saveSlip(AccLib::gConn, AccLib::gMasterConn, s);
    auto text = [&](SlipRefusal x) { return sales::slipRefusalMessage(x, out.text); };
    const Refusals<SlipRefusal> refusals{
        {SlipRefusal::BadDate, text(SlipRefusal::BadDate), vbCritical, txtVdate},
        {SlipRefusal::Packed, text(SlipRefusal::Packed), vbCritical, MSGRID},
        {SlipRefusal::LineGone, text(SlipRefusal::LineGone), vbCritical, MSGRID},
        {SlipRefusal::SlipGone, text(SlipRefusal::SlipGone), vbCritical, txtPackingSlip},
        {SlipRefusal::NumbersExhausted, text(SlipRefusal::NumbersExhausted), vbCritical, txtPackingSlip},
        {SlipRefusal::Failed, text(SlipRefusal::Failed), vbCritical, Command3},
    };
    if (refusals.show(out.refusal)) return;
    if (out.number.isEmpty()) return;  // a new slip without lines: nothing stored, the number stays
    mSavedSlipNo = out.number;
    if (recalled_.isEmpty() && out.number != shown) MsgBox(msg::savedAs(out.number), vbInformation);
    recalled_.clear();
    // The next slip starts empty but for the packing date and the payment type.
    for (QLineEdit* b : {txtAcNo, txtAcName, txtMobile, txtEmail, txtCustomerName, txtAdd1, txtAdd2, txtadd3, txtX, txtY, txtZ,
                         txtWT, txtAirwayBill, txtRefNo})
        b->clear();
    txtBox->setEditText(QString());
    hideList(LVCustomer);
    SlipNo();
    ReadSlip();
}

void frmPackingSlip::Command4_Click() {
    if (MsgBox(msg::deleteLine, vbYesNo | vbCritical, versionCompany()) != vbYes) return;
    const int row = MSGRID->Row();
    if (row >= 1) sales::removeSlipLine(AccLib::gConn, slot(), qint64(AccLib::ReadNumber(MSGRID->TextMatrix(row, 0))));
    ReadSlip();
}

void frmPackingSlip::Command6_Click() {
    if (Frame1->isVisible()) {
        Frame1->hide();
        return;
    }
    Frame1->move(PT1->pos());
    Frame1->show();
    Frame1->raise();
    ReadSlipList();
}

void frmPackingSlip::ReadSlipList() {
    gridHeader(MSGrid1, sales::slipListHeaders(), kListWidths);
    fillGrid(MSGrid1, sales::slipList(AccLib::gConn));
}

void frmPackingSlip::ShowCourierSheet() {
    gridHeader(MSGrid1, sales::manifestHeaders(), {500, 800, 1200, 1200, 1200});
    fillGrid(MSGrid1, sales::courierManifest(AccLib::gConn, txtVVDate->Text(), sales::readManifestSettings(AccLib::gMasterConn)));
}

void frmPackingSlip::Command7_Click() {
    // The slip of the list's selected row, as "Edit" takes it.
    const int row = MSGrid1->Row();
    if (MsgBox(msg::deleteSlip, vbYesNo | vbCritical, versionCompany()) != vbYes) return;
    const QString number = row >= 1 ? MSGrid1->TextMatrix(row, 1) : QString();
    if (!number.trimmed().isEmpty()) {
        const sales::SlipSaveOutcome out = sales::deleteSlip(AccLib::gConn, AccLib::gMasterConn, number);
        if (out.refusal == SlipRefusal::Failed) MsgBox(out.text, vbCritical);
    }
    ReadSlipList();
}

void frmPackingSlip::MSGrid1_DblClick() {
    const int row = MSGrid1->Row();
    if (row < 1 || MSGrid1->TextMatrix(row, 1).trimmed().isEmpty() || MSGrid1->Cols() != sales::slipListHeaders().size()) return;
    auto cell = [&](int c) { return MSGrid1->TextMatrix(row, c); };
    const QString number = cell(1);
    parking::emptySlot(AccLib::gConn, sales::slipSlot(AccLib::counterName(), true));
    sales::openStoredSlip(AccLib::gConn, sales::slipSlot(AccLib::counterName(), true), number);
    recalled_ = number;
    saveToken_.clear();
    txtPackingSlip->setText(number);
    txtVdate->setText(cell(2));
    txtCustomerName->setText(cell(9));
    txtAcNo->setText(cell(18));
    txtAcName->setText(cell(19));
    txtAdd1->setText(cell(10));
    txtAdd2->setText(cell(11));
    txtadd3->setText(cell(12));
    txtX->setText(cell(13));
    txtY->setText(cell(14));
    txtZ->setText(cell(15));
    txtWT->setText(cell(16));
    txtAirwayBill->setText(cell(20));
    txtRefNo->setText(cell(21));
    txtCOD->setEditText(cell(22));
    txtMobile->setText(cell(23));
    txtEmail->setText(cell(24));
    hideList(LVCustomer);
    ReadSlip();
    Frame1->hide();
}

void frmPackingSlip::txtAcName_KeyDown(int keyCode) {
    if (keyCode == vbKeyReturn) {
        if (!txtAcName->text().trimmed().isEmpty()) {
            LVCustomer_DblClick();
            txtBox->setFocus();
        } else {
            AccountHelp();
            showList(LVCustomer);
        }
    } else if (keyCode == vbKeyEscape) {
        hideList(LVCustomer);
    } else if (keyCode == vbKeyDown && LVCustomer->isVisible()) {
        LVCustomer->setFocus();
        if (LVCustomer->selectedRow() < 0 && LVCustomer->count() > 0) LVCustomer->setSelectedRow(0);
    }
}

void frmPackingSlip::LVCustomer_DblClick() {
    if (LVCustomer->count() == 0) return;
    const int row = std::max(0, LVCustomer->selectedRow());
    // Every box from the one chosen entry, read before the name's change refilters the list.
    QStringList cells;
    for (int c = 0; c < 8; ++c) cells << LVCustomer->itemText(row, c);
    txtAcNo->setText(cells[0]);
    txtCustomerName->setText(cells[2]);
    txtMobile->setText(cells[3]);
    txtEmail->setText(cells[4]);
    txtAdd1->setText(cells[5]);
    txtAdd2->setText(cells[6]);
    txtadd3->setText(cells[7]);
    txtAcName->setText(cells[1]);
    hideList(LVCustomer);
    txtAcName->setFocus();
}

void frmPackingSlip::cmdPrint_Click() {
    guardedAs(
        [this] {
            Command3_Click();
            // Only the slip this very press stored is printed; an empty slip prints nothing.
            if (mSavedSlipNo.isEmpty()) return;
            const std::optional<sales::SlipPrintValues> v =
                sales::stageSlip({AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}, mSavedSlipNo);
            if (!v) return;
            if (Check1->isChecked()) {
                sales::writeSlipText(*v);
                if (MsgBox(msg::printQuestion, vbYesNo | vbQuestion, versionCompany()) == vbYes)
                    printing::PrintTextFile(AccLib::programFile(QStringLiteral("DEV.txt")));
                return;
            }
            printing::ReportJob job;
            job.report = QStringLiteral("PSlip.rpt");
            job.data = &AccLib::gTempConn;
            job.selection = mSavedSlipNo;
            job.title = msg::reportTitle;
            if (QWidget* w = printing::PrintReport(job)) w->setWindowTitle(msg::reportTitle);
        },
        [](const QString& description) { MsgBox(QStringLiteral("ERROR :") + description, vbOKOnly); });
}

void frmPackingSlip::cmdExport_Click() {
    AccLib::GridTexts grid;
    for (int r = 0; r < MSGrid1->Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < MSGrid1->Cols(); ++c) row << MSGrid1->TextMatrix(r, c);
        grid.push_back(std::move(row));
    }
    AccLib::ExportGridToExcel(grid, msg::caption);
}

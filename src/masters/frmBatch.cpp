#include "masters/frmBatch.h"

#include "admin/formguard.h"
#include "printing/labels/dispatch.h"

#include <QCoreApplication>
#include <QFont>
#include <QSqlRecord>
#include <QTableWidgetItem>
#include <cmath>

#include "core/accvalues.h"
#include "core/export.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "masters/frmMargeBatch.h"
#include "masters/taxes.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/notice.h"
#include "platform/refusals.h"

using namespace platform;

namespace {
namespace msg {
const QString kCaption = QStringLiteral("Batch");
const QString kTransactionExist = QStringLiteral("Transaction Exist! Can't Delete ");
const QString kAskDelete = QStringLiteral("Are You Sure To Delete This Entry ?");
const QString kAskProductRates = QStringLiteral("Do you want to Update Rate in Product master ?");
const QString kAskPurge = QStringLiteral("do you want to remove duplicate records ?");
const QString kPurgeKept = QStringLiteral("%1 duplicate batch row(s) hold stock or lines and were kept.");
const QString kLotTaken = QStringLiteral("Lot No %1 belongs to another batch; the batch is not updated.");
const QString kBarcodeExists = QStringLiteral("Bar Code Allredy Exist ");
const QString kDeleteError = QStringLiteral("Error:");
const QString kUpdateError = QStringLiteral(" Error :");
}  // namespace msg

// Update and the label commands word a failure " Error :", Delete "Error:".
void showUpdateError(const QString& description) { MsgBox(msg::kUpdateError + description); }
void showDeleteError(const QString& description) { MsgBox(msg::kDeleteError + description); }


QString twoPlaces(const QVariant& v) { return QString::number(AccLib::NullToNum(v), 'f', 2); }
QString plain(const QVariant& v) { return AccLib::NullToStr(AccLib::NullToNum(v)); }
QString text(const QVariant& v) { return AccLib::NullToStr(v); }

const QStringList kHeadings = {QString(),          QStringLiteral("BhNO"),     QStringLiteral("ICode"),
                               QStringLiteral("Item Name"), QStringLiteral("MRP"), QStringLiteral("Sale Rate"),
                               QStringLiteral("Pur Rate"),  QStringLiteral("Cur Qty"), QStringLiteral("Category"),
                               QStringLiteral("Company"),   QStringLiteral("LotNO"),   QStringLiteral("Colour"),
                               QStringLiteral("Size"),      QStringLiteral("Opn"),     QStringLiteral("Net Rate"),
                               QStringLiteral("ID"),        QStringLiteral("BILLNO"),  QStringLiteral("PACNO"),
                               QStringLiteral("STyle")};
}  // namespace

frmBatch::frmBatch() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::kCaption);
    Frame1 = new QFrame(this);
    MsGrid = new FlexGrid(Frame1);
    aOrderBY = new QComboBox(Frame1);
    aOrderBY->addItems(batches::orderByChoices());
    aOrderBY->setCurrentIndex(-1);
    txtFilter = new QLineEdit(Frame1);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), Frame1);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), Frame1);
    cmdClose = new QPushButton(QStringLiteral("Close"), Frame1);
    cmdExport = new QPushButton(QStringLiteral("&Export"), Frame1);
    cmdChangeBatch = new QPushButton(QStringLiteral("Change Batch "), Frame1);
    cmdUpdateNEtRate = new QPushButton(QStringLiteral("Update Net Rate"), Frame1);
    Command1 = new QPushButton(QStringLiteral("Delete Duplicate Batch "), Frame1);
    PB1 = new QProgressBar(Frame1);
    cmdFilter = new QPushButton(QStringLiteral("&Filter"), this);
    f1 = new QFrame(Frame1);
    f1->setFrameShape(QFrame::Box);
    f1->setAutoFillBackground(true);
    amrp = new MaskedBox(f1);
    asrate = new MaskedBox(f1);
    aprate = new MaskedBox(f1);
    anrate = new MaskedBox(f1);
    for (MaskedBox* b : {amrp, asrate, aprate, anrate}) b->setFormat(QStringLiteral("#,##0.00"));
    aLotno = new QLineEdit(f1);
    aNoLabel = new QLineEdit(f1);
    cmdUpdate = new QPushButton(QStringLiteral("&Update"), f1);
    cmdgeneratbarcode = new QPushButton(QStringLiteral("&Generat Barcode"), f1);
    cmdPrint = new QPushButton(QStringLiteral("&Print Barcode"), f1);
    L1 = new QLabel(QStringLiteral("\""), this);
    L1->hide();
    auto label = [](const char* t, QWidget* parent) { return new QLabel(QString::fromLatin1(t), parent); };

    applyPlaces({
        {Frame1, 60, 60, 14000, 7600},
        {label("Order By", Frame1), 120, 120, 900, 285},
        {aOrderBY, 1020, 120, 1600, 315},
        {cmdChangeBatch, 2800, 100, 1600, 360},
        {cmdUpdateNEtRate, 4500, 100, 1700, 360},
        {Command1, 6300, 100, 2200, 360},
        {PB1, 8600, 140, 3000, 240},
        {MsGrid, 120, 540, 13750, 6300},
        {cmdEdit, 120, 6900, 1200, 400},
        {cmdDelete, 1400, 6900, 1200, 400},
        {cmdClose, 2680, 6900, 1200, 400},
        {cmdExport, 3960, 6900, 1200, 400},
        {label("Filter :", Frame1), 5300, 6960, 700, 285},
        {txtFilter, 6000, 6900, 2500, 360},
        {cmdFilter, 8680, 6960, 1200, 400},
        {f1, 120, 4200, 9000, 2500},
        {label("MRP", f1), 120, 120, 1200, 285},       {amrp, 1400, 120, 1500, 315},
        {label("Sale Rate", f1), 3100, 120, 1200, 285}, {asrate, 4400, 120, 1500, 315},
        {label("Pur Rate", f1), 120, 540, 1200, 285},  {aprate, 1400, 540, 1500, 315},
        {label("Net Rate", f1), 3100, 540, 1200, 285}, {anrate, 4400, 540, 1500, 315},
        {label("Lotno", f1), 120, 960, 1200, 285},     {aLotno, 1400, 960, 1500, 315},
        {aNoLabel, 4400, 960, 800, 315},
        {cmdUpdate, 120, 1500, 1500, 420},
        {cmdgeneratbarcode, 1800, 1500, 2000, 420},
        {cmdPrint, 4000, 1500, 2000, 420},
    });

    fields_ = FieldMap(QStringLiteral("BATCH"), {
        {amrp, QStringLiteral("MRP"), FieldKind::Number},
        {asrate, QStringLiteral("SRATE"), FieldKind::Number},
        {aprate, QStringLiteral("PRATE"), FieldKind::Number},
        {anrate, QStringLiteral("NRATE"), FieldKind::Number},
        {aLotno, QStringLiteral("LOTNO")},
    });

    connect(aOrderBY, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) guarded([this] { aOrderBY_Click(); });
    });
    onClick(cmdFilter, [this] { cmdFilter_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdUpdate, [this] { guardedAs([this] { cmdUpdate_Click(); }, showUpdateError); });
    onClick(cmdDelete, [this] { guardedAs([this] { cmdDelete_Click(); }, showDeleteError); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(cmdUpdateNEtRate, [this] { cmdUpdateNEtRate_Click(); });
    // The export ignores failures; only a workbook that no spreadsheet program opened is told.
    ExportButton(cmdExport, [this] { ExportBatches(); }, ExportErrors::Ignore);
    onClick(cmdChangeBatch, [this] { cmdChangeBatch_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
    onClick(cmdgeneratbarcode, [this] { cmdgeneratbarcode_Click(); });
    onClick(cmdPrint, [this] { guardedAs([this] { cmdPrint_Click(); }, showUpdateError); });
}

void frmBatch::Form_Load() {
    f1->hide();
    aOrderBY->setCurrentIndex(0);
}

QString frmBatch::cell(int row, int col) const {
    if (row < 0 || row >= MsGrid->Rows() || col >= MsGrid->Cols()) return QString();
    return MsGrid->TextMatrix(row, col);
}

void frmBatch::LoadBatchGrid() {
    MsGrid->Clear();
    mTotals = {};
    MsGrid->setCols(21);
    MsGrid->setRows(2);
    MsGrid->setColWidth(0, 2);
    MsGrid->setColWidth(1, 1200);
    MsGrid->setColWidth(2, 1200);
    MsGrid->setColWidth(3, 3500);
    for (int c = 4; c <= 11; ++c) MsGrid->setColWidth(c, 1200);
    for (int c = 1; c <= 18; ++c) MsGrid->setTextMatrix(0, c, kHeadings[c]);

    const auto rows = batches::browse(AccLib::gConn, txtFilter->text(), aOrderBY->currentText());
    int r = 1;
    for (const QSqlRecord& b : rows) {
        auto v = [&](const char* col) { return b.value(QLatin1String(col)); };
        MsGrid->setTextMatrix(r, 1, text(v("BHNO")));
        MsGrid->setTextMatrix(r, 2, text(v("ICODE")));
        MsGrid->setTextMatrix(r, 3, text(v("INAME")));
        MsGrid->setTextMatrix(r, 4, twoPlaces(v("MRP")));
        MsGrid->setTextMatrix(r, 5, twoPlaces(v("SRATE")));
        MsGrid->setTextMatrix(r, 6, twoPlaces(v("PRATE")));
        MsGrid->setTextMatrix(r, 7, plain(v("CURQTY")));
        MsGrid->setTextMatrix(r, 8, text(v("IGROUP")));
        MsGrid->setTextMatrix(r, 9, text(v("COMPANY")));
        MsGrid->setTextMatrix(r, 10, text(v("LOTNO")));
        MsGrid->setTextMatrix(r, 11, text(v("COLOUR")));
        MsGrid->setTextMatrix(r, 12, text(v("SSIZE")));
        MsGrid->setTextMatrix(r, 13, text(v("OPQTY")));
        MsGrid->setTextMatrix(r, 14, twoPlaces(v("NRATE")));
        MsGrid->setTextMatrix(r, 15, plain(v("ID")));
        MsGrid->setTextMatrix(r, 16, text(v("BILLNO")));
        MsGrid->setTextMatrix(r, 17, text(v("PCODE")));
        MsGrid->setTextMatrix(r, 18, text(v("Style")));
        MsGrid->setRows(r + 2);
        ++r;
    }
    mTotals = batches::totalsOf(rows);
    MsGrid->setTextMatrix(r, 1, QString());
    MsGrid->setTextMatrix(r, 2, QString());
    MsGrid->setTextMatrix(r, 3, QStringLiteral("Values"));
    MsGrid->setTextMatrix(r, 4, QString::number(mTotals.mrpValue, 'f', 2));
    MsGrid->setTextMatrix(r, 5, QString::number(mTotals.saleValue, 'f', 2));
    MsGrid->setTextMatrix(r, 6, QString::number(mTotals.purValue, 'f', 2));
    MsGrid->setTextMatrix(r, 14, QString::number(mTotals.netValue, 'f', 2));
    MsGrid->setTextMatrix(r, 7, taxes::fullDecimal(mTotals.qty));
    QFont bold = MsGrid->font();
    bold.setBold(true);
    bold.setPointSize(9);
    for (int c = 1; c <= 17; ++c) {
        if (!MsGrid->item(r, c)) MsGrid->setTextMatrix(r, c, cell(r, c));
        if (QTableWidgetItem* it = MsGrid->item(r, c)) {
            it->setFont(bold);
            it->setBackground(QColor(128, 128, 0));
        }
    }
}

void frmBatch::aOrderBY_Click() { LoadBatchGrid(); }

// A failing load leaves the grid with the rows filled so far, and says nothing.
void frmBatch::cmdFilter_Click() { quietly([this] { LoadBatchGrid(); }); }

void frmBatch::cmdEdit_Click() {
    if (!f1->isHidden()) {
        f1->hide();
        return;
    }
    f1->show();
    f1->raise();
    if (batches::batchCount(AccLib::gConn) == 0) return;
    const int row = MsGrid->Row();
    mEditBhNo = cell(row, 1);
    mEditICode = cell(row, 2);
    fields_.fill({{"MRP", cell(row, 4)}, {"SRATE", cell(row, 5)}, {"PRATE", cell(row, 6)}, {"NRATE", cell(row, 14)},
                  {"LOTNO", cell(row, 10)}});
    mProposedLot.clear();
}

void frmBatch::cmdUpdate_Click() {
    const Row boxes = fields_.read();
    batches::Rates r;
    r.mrp = boxes.number(QStringLiteral("MRP"));
    r.prate = boxes.number(QStringLiteral("PRATE"));
    r.srate = boxes.number(QStringLiteral("SRATE"));
    r.nrate = boxes.number(QStringLiteral("NRATE"));
    r.lotNo = boxes.text(QStringLiteral("LOTNO"));
    r.drawLot = !mProposedLot.isEmpty() && r.lotNo == mProposedLot;
    const batches::UpdateResult result = batches::updateBatch(AccLib::gConn, mEditICode, mEditBhNo, r);
    const Refusals<batches::UpdateResult> refusals{
        {batches::UpdateResult::LotTaken, msg::kLotTaken.arg(r.lotNo), vbCritical},
    };
    if (refusals.show(result)) return;
    if (r.drawLot) aLotno->setText(r.lotNo);
    mProposedLot.clear();
    if (MsgBox(msg::kAskProductRates, vbInformation | vbYesNo, versionCompany()) == vbYes)
        batches::updateProductRates(AccLib::gConn, mEditICode, r.prate, r.srate);
    cmdFilter_Click();
}

void frmBatch::cmdDelete_Click() {
    const int row = MsGrid->Row();
    const QString bhno = cell(row, 1);
    const QString icode = cell(row, 2);
    const double id = taxes::leadingNumber(cell(row, 15));
    const int n = batches::rowsOfBatch(AccLib::gConn, icode, bhno);
    if (n <= 1 && batches::batchHasLines(AccLib::gConn, icode, bhno)) {
        MsgBox(msg::kTransactionExist, vbCritical, kAppTitle);
        return;
    }
    if (MsgBox(msg::kAskDelete, vbCritical | vbYesNo, kAppTitle) == vbYes) batches::deleteBatchRow(AccLib::gConn, id);
    cmdFilter_Click();
}

void frmBatch::Command1_Click() {
    if (MsgBox(msg::kAskPurge, vbCritical | vbYesNo, versionCompany()) != vbYes) return;
    const batches::PurgeResult r = batches::purgeDuplicates(AccLib::gConn);
    if (r.kept > 0) MsgBox(msg::kPurgeKept.arg(r.kept), vbInformation, kAppTitle);
}

void frmBatch::UpdateSaleNetRates() {
    PB1->setValue(0);
    PB1->show();
    PB1->setMaximum(std::max(1, batches::saleLineCount(AccLib::gConn)));
    batches::updateSaleNetRates(AccLib::gConn, [this](int done, int) { PB1->setValue(std::min(done, PB1->maximum())); });
    PB1->setValue(0);
    PB1->hide();
}

void frmBatch::cmdUpdateNEtRate_Click() {
    if (!guarded([this] { UpdateSaleNetRates(); })) PB1->setValue(0);
}

void frmBatch::ExportBatches() {
    AccLib::GridTexts texts;
    for (int r = 0; r < MsGrid->Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < MsGrid->Cols(); ++c) row << MsGrid->TextMatrix(r, c);
        texts.push_back(row);
    }
    const AccLib::ExportedWorkbook book = AccLib::ExportGridToExcel(texts, msg::kCaption);
    if (book.notOpened) platform::show(*book.notOpened);  // where the workbook is
}

void frmBatch::cmdChangeBatch_Click() { admin::openWindow<frmMargeBatch>(); }

void frmBatch::cmdClose_Click() { Unload(); }

void frmBatch::cmdgeneratbarcode_Click() {
    if (!aLotno->text().isEmpty()) {
        MsgBox(msg::kBarcodeExists, vbCritical, kAppTitle);
        return;
    }
    if (!batches::emptyLotBatchExists(AccLib::gConn)) return;
    mProposedLot = AccLib::NextLotNo(AccLib::gConn);
    aLotno->setText(mProposedLot);
}

void frmBatch::cmdPrint_Click() {
    const batches::LabelSettings settings = batches::labelSettings(AccLib::gMasterConn);
    printing::labels::LabelRequest r;
    const int row = MsGrid->Row();
    r.lines = {printing::labels::LabelLine{cell(row, 2), QString(), cell(row, 1), cell(row, 10), QString()}};
    r.countText = aNoLabel->text();
    r.caption = settings.caption;
    r.quote = L1->text();
    r.format = settings.format;
    printing::labels::PrintBarcodeLabels(printing::labels::members::kBatchBrowser, r);
}

void frmBatch::Form_Resize() {
    const int innerW = width() * kTwipsPerPixel, innerH = height() * kTwipsPerPixel;
    const int frameLeft = Frame1->x() * kTwipsPerPixel, frameTop = Frame1->y() * kTwipsPerPixel;
    const int frameW = std::max(0, innerW - (frameLeft + 100)), frameH = std::max(0, innerH - (frameTop + 100));
    Frame1->resize(twips(frameW), twips(frameH));
    const int gridTop = MsGrid->y() * kTwipsPerPixel, editH = cmdEdit->height() * kTwipsPerPixel;
    MsGrid->resize(twips(std::max(0, frameW - 250)), twips(std::max(0, frameH - (gridTop + 250 + editH))));
    const int top = twips(gridTop + MsGrid->height() * kTwipsPerPixel + 50);
    for (QWidget* w : {static_cast<QWidget*>(cmdEdit), static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdClose),
                       static_cast<QWidget*>(cmdExport), static_cast<QWidget*>(txtFilter)})
        w->move(w->x(), top);
    cmdFilter->move(cmdFilter->x(), top);
    f1->move(f1->x(), std::max(0, cmdClose->y() - twips(200) - f1->height()));
}

/*
 * Lets the user pick a register view by radio buttons, check boxes and a series box, loads it into
 * one grid, and prints what the grid holds. The Load methods turn the date boxes into a period,
 * build a view and pass it to show, which fills the grid and records the view, its period and its
 * series. Printing goes by that record rather than by the options, which may have changed since;
 * the options decide only while nothing has been shown. It then either stages the grid's texts for
 * a report file or writes them through a text layout.
 */
#include "reports/registers/frmDailySalePurchaseReport.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "admin/frmRpt.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/literals.h"
#include "platform/widgets.h"
#include "reports/kit/staging.h"
#include "reports/reportwindow.h"

using namespace platform;

namespace reports::registers {

namespace {

using platform::literals::s;

// Staged reports are looked up by form name, routine and file together, so these texts are keys
// and must stay exactly as the table of members has them.
const TempRepMember& registerMember(std::string_view routine, std::string_view file) {
    return tempRepMember(frmDailySalePurchaseReport::kName, routine, file);
}

enum class TextPrint { DateWise, ComputerWise, BillWiseSale, BillWisePur };

}  // namespace

frmDailySalePurchaseReport::frmDailySalePurchaseReport() : Form(QString::fromLatin1(kName)) {
    setCaption(s("Daily Sale Purchase Report"));
    setTwipsSize(14520, 9360);
    Frame1 = new QGroupBox(this);
    Frame2 = new QGroupBox(Frame1);
    Label1 = new QLabel(s("From"), Frame2);
    Label2 = new QLabel(s("Upto"), Frame2);
    txtFrom = new MaskedBox(Frame2);
    txtUpto = new MaskedBox(Frame2);
    for (MaskedBox* b : {txtFrom, txtUpto}) {
        b->setMask(s("##/##/####"));
        b->setMaxLength(10);
    }
    OpSale = new QRadioButton(s("Sale"), Frame2);
    OpPurchase = new QRadioButton(s("Purchase"), Frame2);
    OpBoth = new QRadioButton(s("Both"), Frame2);
    chkBillWise = new QCheckBox(s("Bill Wise Detail"), Frame2);
    txtSr = new QLineEdit(Frame2);
    chkRPT = new QCheckBox(s("RPT"), Frame2);
    ChkDailySerios = new QCheckBox(s("Bill series"), Frame2);
    cmdShow = new QPushButton(s("&Show"), Frame2);
    CMDSHOW1 = new QPushButton(s("&Show"), Frame2);
    CMDSHOW1->setObjectName(s("CMDSHOW1"));
    cmdExport = new QPushButton(s("Export"), Frame2);
    cmdPrint1 = new QPushButton(s("&Print"), Frame2);
    cmdClose = new QPushButton(s("&Close"), Frame2);
    MSGRID = new FlexGrid(Frame1);
    MSGRID->setCols(12);
    MSGRID->setFixedCols(0);
    MSGRID->setRows(2);
    MSGRID->setGridFont(namedFont(s("Arial"), 12));
    MSGRID->setBackColor(rgb(172, 208, 215));
    applyPlaces({{Frame1, 120, 120, 14175, 8640}, {Frame2, 0, 0, 14175, 1335}, {MSGRID, 0, 1440, 14175, 7140}});
    // cmdShow and CMDSHOW1 have the same place, so just one of them may be visible at a time.
    applyPlaces({{Label1, 120, 165, 555, 315},       {txtFrom, 720, 120, 1335, 375},    {Label2, 120, 600, 555, 315},
                 {txtUpto, 720, 555, 1335, 375},     {OpSale, 2280, 90, 1335, 285},      {OpPurchase, 2280, 420, 1335, 285},
                 {OpBoth, 2280, 750, 1335, 285},     {chkBillWise, 3840, 90, 1935, 285}, {txtSr, 3840, 450, 735, 375},
                 {chkRPT, 4680, 495, 975, 285},      {ChkDailySerios, 3840, 900, 1815, 285},
                 {cmdShow, 5880, 240, 1215, 495},    {CMDSHOW1, 5880, 240, 1215, 495},    {cmdExport, 7200, 240, 1215, 495},
                 {cmdPrint1, 8520, 240, 1215, 495},  {cmdClose, 9840, 240, 1215, 495}});
    SelectAllOnFocus({txtFrom, txtUpto});
    // Until "Bill Wise Detail" is ticked the summary Show serves.
    CMDSHOW1->hide();
    // The signal comes only when the tick changes, which is why the starting state is set by hand
    // above. The two buttons differ in what they load: cmdShow the summaries, CMDSHOW1 the single
    // bills.
    QObject::connect(chkBillWise, &QCheckBox::toggled, this, [this](bool on) {
        CMDSHOW1->setVisible(on);
        cmdShow->setVisible(!on);
    });
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(CMDSHOW1, [this] { CMDSHOW1_Click(); });
    onClick(cmdPrint1, [this] { cmdPrint1_Click(); });
    ExportButton(
        cmdExport, MSGRID, [this](const FlexGrid&) { exportGrid({ExportCopy::EveryCell}, gridTexts(*MSGRID), windowTitle()); },
        ExportErrors::Ignore);
    CloseForm(cmdClose, this);
    const ReportPopup p = reportPopup(this, {this, Frame2, MSGRID}, s("E&xit"));
    popup = p.menu;
    cmdPrint = p.print;
    cmdExport1 = p.exportGrid;
    cmdExport1->setObjectName(s("cmdExport1"));
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { cmdPrint1_Click(); });
    // The menu's export copies by another rule than the Export button: OwnColumns with 7 here,
    // EveryCell there.
    onTriggered(cmdExport1, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
}

void frmDailySalePurchaseReport::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    txtFrom->setText(today);
    txtUpto->setText(today);
    // With Both chosen from the start, one of the three options is on, and the first Show gives
    // the sale-purchase summary.
    OpBoth->setChecked(true);
}

void frmDailySalePurchaseReport::Form_Resize() {
    // Centres the frame across the form and sets it 500 twips above the middle. In a form 1201
    // wide, a frame 945 wide starts at (1201 - 945) / 2 = 128. When the form is smaller than the
    // frame the difference is negative, and the limit of 0 keeps the frame's top left corner in
    // view.
    Frame1->move(std::max(0, (width() - Frame1->width()) / 2), std::max(0, (height() - Frame1->height()) / 2 - twips(500)));
}

// The texts as typed, for headings; the queries use the period that boxPeriod makes of the same
// boxes.
PeriodTexts frmDailySalePurchaseReport::boxes() const { return {txtFrom->Text(), txtUpto->Text()}; }

void frmDailySalePurchaseReport::cmdShow_Click() {
    // The bill-series tick takes precedence over the three radio buttons.
    if (ChkDailySerios->isChecked()) return LoadBillSeriesSummary();
    if (OpSale->isChecked()) LoadSeriesWiseSale();
    else if (OpPurchase->isChecked()) LoadPurchaseTotal();
    else LoadSalePurchaseSummary();
}

void frmDailySalePurchaseReport::CMDSHOW1_Click() {
    if (OpSale->isChecked()) LoadBillWiseSale();
    else if (OpPurchase->isChecked()) LoadBillWisePurchase();
}

// The common end of every Load method. The view is built before this is entered, so if building it
// throws, the grid and the record of what it shows both stay as they were. A font size of 0 keeps
// the font of the view before.
void frmDailySalePurchaseReport::show(RegisterView view, View v, double fontSize) {
    if (fontSize > 0) MSGRID->setGridFont(namedFont(s("Arial"), fontSize));
    // The bills come a page at a time; every other view is a few rows.
    const bool paged = view == RegisterView::BillWiseSale || view == RegisterView::BillWisePurchase;
    MSGRID->showReport(gridReport(v.fill, !paged));
    // The looks go on after showReport because they address cells by row and column of the filled
    // grid. A run may name columns the grid lacks: one from 0 to 11 on a grid of 7 columns stops
    // at 6.
    for (const RowLook& l : v.looks)
        for (int c = l.from; c <= l.to && c < MSGRID->Cols(); ++c) MSGRID->setCellStyle(l.row, c, l.style);
    for (int c = 0; c < MSGRID->Cols(); ++c) MSGRID->setCellStyle(0, c, {rgb(84, 158, 88), std::nullopt, std::nullopt, 0});
    // Recorded last, so an exception while filling leaves the earlier record. Printing reads these
    // three, so editing the boxes after Show does not put a new period over old rows.
    shown_ = view;
    shownPeriod_ = boxes();
    shownSeries_ = txtSr->text();
}

void frmDailySalePurchaseReport::LoadSeriesWiseSale() {
    const Period p = boxPeriod(txtFrom->Text(), txtUpto->Text());
    show(RegisterView::SeriesWise, seriesWiseSale(AccLib::gConn, p, txtSr->text()), 12);
}

void frmDailySalePurchaseReport::LoadPurchaseTotal() {
    const Period p = boxPeriod(txtFrom->Text(), txtUpto->Text());
    show(RegisterView::PurchaseTotal, purchaseTotalView(AccLib::gConn, p, boxes()), 12);
}

void frmDailySalePurchaseReport::LoadSalePurchaseSummary() {
    const Period p = boxPeriod(txtFrom->Text(), txtUpto->Text());
    show(RegisterView::Summary, salePurchaseSummary(AccLib::gConn, p, boxes()), 12);
}

void frmDailySalePurchaseReport::LoadBillWiseSale() {
    const Period p = boxPeriod(txtFrom->Text(), txtUpto->Text());
    show(RegisterView::BillWiseSale, billWiseSale(AccLib::gConn, p, txtSr->text()), 9);
}

void frmDailySalePurchaseReport::LoadBillWisePurchase() {
    const Period p = boxPeriod(txtFrom->Text(), txtUpto->Text());
    // The column count is the one the grid has at this moment, so it depends on the view shown
    // before; a fresh form has 12.
    show(RegisterView::BillWisePurchase, billWisePurchase(AccLib::gConn, p, MSGRID->Cols()), 9);
}

void frmDailySalePurchaseReport::LoadBillSeriesSummary() {
    const Period p = boxPeriod(txtFrom->Text(), txtUpto->Text());
    // Takes over both the column count and, through the size 0, the font of the view before: 12
    // points on a fresh form, 9 after a bill-wise view.
    show(RegisterView::BillSeries, billSeriesSummary(AccLib::gConn, p, txtSr->text(), MSGRID->Cols()), 0);
}

// The period that belongs to the rows in the grid, or the boxes while no view has been loaded.
PeriodTexts frmDailySalePurchaseReport::printedPeriod() const { return shown_ ? shownPeriod_ : boxes(); }

void frmDailySalePurchaseReport::cmdPrint1_Click() {
    // The view the grid holds decides; before any Show, the options as they stand.
    if (chkRPT->isChecked()) {
        std::optional<RegisterView> v = shown_;
        // The order of these tests matters: with Bill Wise Detail ticked and Both chosen, the
        // bill-wise report is taken, as its test comes first.
        if (!v) {
            if (ChkDailySerios->isChecked()) v = RegisterView::BillSeries;
            else if (chkBillWise->isChecked()) v = RegisterView::BillWiseSale;
            else if (OpBoth->isChecked()) v = RegisterView::Summary;
            else v = RegisterView::SeriesWise;
        }
        // Each case returns, so a staged print never goes on to the text reports below. The two
        // bill-wise views share one report, as do the series-wise sale and the purchase total.
        switch (*v) {
        case RegisterView::BillSeries: return stage(registerMember("FillTempRep", "BothDailyCompSerios.rpt"));
        case RegisterView::BillWiseSale:
        case RegisterView::BillWisePurchase: return stage(registerMember("FillTempRepBillWise", "Billwisesale_II.rpt"));
        case RegisterView::Summary: return stage(registerMember("FillTempRep", "BothDailyCompRep.rpt"));
        case RegisterView::SeriesWise:
        case RegisterView::PurchaseTotal: return stage(registerMember("FillTempRep", "DailyCompRep.rpt"));
        }
    }
    // Date-wise is the fallback: the summary, the purchase total, the bill series and a
    // series-wise sale with no series typed all print with it. A series box holding only a blank
    // is not empty and so counts as typed.
    TextPrint text = TextPrint::DateWise;
    if (shown_) {
        if (*shown_ == RegisterView::BillWiseSale) text = TextPrint::BillWiseSale;
        if (*shown_ == RegisterView::BillWisePurchase) text = TextPrint::BillWisePur;
        // The series-wise sale of one typed series prints as that computer's.
        if (*shown_ == RegisterView::SeriesWise && !shownSeries_.isEmpty()) text = TextPrint::ComputerWise;
    } else if (OpSale->isChecked()) {
        text = chkBillWise->isChecked() ? TextPrint::BillWiseSale
                                        : (txtSr->text().isEmpty() ? TextPrint::DateWise : TextPrint::ComputerWise);
    } else if (OpPurchase->isChecked() && chkBillWise->isChecked()) {
        text = TextPrint::BillWisePur;
    }
    switch (text) {
    case TextPrint::DateWise: return admin::ShowTextReport([this] { PrintSaleWiseSale(); });
    case TextPrint::ComputerWise: return admin::ShowTextReport([this] { PrintComputerWiseSale(); });
    case TextPrint::BillWiseSale: return admin::ShowTextReport([this] { PrintBillWiseSale(); });
    case TextPrint::BillWisePur: return admin::ShowTextReport([this] { PrintBillWisePur(); });
    }
}

// Grid texts and period are taken together, so the staged rows and their heading describe the same
// view.
TempRepInput frmDailySalePurchaseReport::stagingInput() {
    TempRepInput in;
    in.grid = gridTexts(*MSGRID);
    in.from = printedPeriod().from;
    in.upto = printedPeriod().upto;
    return in;
}

void frmDailySalePurchaseReport::stage(const TempRepMember& m) { printStaged(m, stagingInput()); }

void frmDailySalePurchaseReport::FillTempRep() {
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // arguments and hides the free function.
    reports::FillTempRep(AccLib::gConn, AccLib::counterName(), registerMember("FillTempRep", "DailyCompRep.rpt"), stagingInput(),
                         companyLines(), QDate::currentDate());
}

void frmDailySalePurchaseReport::FillTempRepBillWise() {
    reports::FillTempRep(AccLib::gConn, AccLib::counterName(), registerMember("FillTempRepBillWise", "Billwisesale_II.rpt"),
                         stagingInput(), companyLines(), QDate::currentDate());
}

// The grid is read when the report is written, not when the view was loaded; the period line goes
// into the company heading.
void frmDailySalePurchaseReport::printText(const TextLayout& layout, const QString& periodLine) {
    writeTextReport(layout, gridTexts(*MSGRID), AccLib::gLeftMargin, companyHead({periodLine}));
}

void frmDailySalePurchaseReport::PrintSaleWiseSale() { printText(dateWiseSaleLayout(), printedPeriod().toText()); }
void frmDailySalePurchaseReport::PrintComputerWiseSale() {
    // This layout needs the grid itself, since its heading takes the computer and the series from
    // row 1, the first row under the column headings.
    printText(computerWiseSaleLayout(gridTexts(*MSGRID), AccLib::gUserName), printedPeriod().toText());
}
// The bill-wise reports join the two dates with a dash, \"( a - b )\", where the two above write
// \"( a To b )\".
void frmDailySalePurchaseReport::PrintBillWiseSale() { printText(billWiseSaleLayout(), printedPeriod().dashText()); }
void frmDailySalePurchaseReport::PrintBillWisePur() { printText(billWisePurLayout(), printedPeriod().dashText()); }

}  // namespace reports::registers

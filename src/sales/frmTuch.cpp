/*
 * Runs the touch counter's billing window: touching a group fills the item grid, and touching an
 * item or scanning a barcode writes a line into the work-table slot that the counter box names.
 * The slot holds the bill, and the bill grid is only a picture of it, rebuilt from the slot's
 * lines after a change, so a typed figure not yet written is lost at the next redraw. Adding a
 * line, holding or releasing a bill, opening the tender panel and saving therefore start with
 * settleGridEdit and stop if it fails. Changing the counter box switches bills, because its change
 * handler reloads. Totals come back as text, stand in boxes and are read from there by the save.
 * Both on-screen keypads find their target box through the shared mFieldTag.
 */
#include "sales/frmTuch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "admin/computerseries.h"
#include "admin/formguard.h"
#include "admin/mainmenu.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/gridedit.h"
#include "platform/guard.h"
#include "platform/notice.h"
#include "platform/refusals.h"
#include "platform/widgets.h"
#include "printing/bills/dispatch.h"
#include "sales/customers.h"
#include "sales/frmSale2.h"
#include "sales/salescreen.h"
#include "sales/save.h"
#include "sales/screen.h"
#include "sales/slots.h"
#include "sales/touchscreen.h"

using namespace platform;
namespace touch = sales::touchscreen;

namespace {

namespace msg {
const QString kSaveFirst = QStringLiteral("Please Save Data !!");
const QString kInsert = QStringLiteral("INSERT");
const QString kUpdate = QStringLiteral("UPDATE");
}  // namespace msg

// Colours as the window gives them (the stored values are blue-green-red).
const QColor kFormBack = sales::colourFromStored(0xFFFFC0);
const QColor kCancelBack = sales::colourFromStored(0x00C0C0);
// Stored as blue 0xC0, green 0xE0, red 0xFF, which makes RGB 255, 224, 192. The colours below that
// are built from three plain numbers are already in red, green, blue order and need no conversion.
const QColor kReleaseBack = sales::colourFromStored(0xC0E0FF);
const QColor kCustomerBack = sales::colourFromStored(0xC0C0FF);
const QColor kItemBack(181, 230, 29);
const QColor kFocusBack(255, 192, 128);  // the box the keypad types into
const QColor kDiscAmtFocus(255, 179, 255);
const QColor kDiscAmtLeft(192, 255, 255);

// These sizes, like the numbers in placeControls and touchLayout, are in twips; twips() turns them
// into pixels just before a widget gets them.
constexpr int kDesignWidth = 19575, kDesignHeight = 10950;
constexpr int kCustomerPanelHeight = 3800;

// The grid columns of the bill and of the release list.
enum BillCol { ColId, ColCode, ColName, ColQty, ColRate, ColTotal, ColRemark, ColKot, ColDisc, kBillCols };

// Copies the palette and changes one role, so the widget's other colours stay. Without the
// auto-fill flag a plain child widget would not paint its Window colour and the parent would show
// through.
void paint(QWidget* w, const QColor& c, QPalette::ColorRole role = QPalette::Window) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The way back from pixels to twips, so that touchLayout can mix a widget's present place with
// margins written in twips.
QRect twipsRect(const QWidget* w) {
    return {w->x() * kTwipsPerPixel, w->y() * kTwipsPerPixel, w->width() * kTwipsPerPixel, w->height() * kTwipsPerPixel};
}

QString plain(double v) { return AccLib::PlainNumber(v); }
// Rounds for show: 12.3456 reads 12.35. The bill grid shows rates this way, which is why showBill
// keeps the full figures in shownValues_ and the editor starts from those.
QString money(double v) { return AccLib::FormatNumber(v, QStringLiteral("#0.00")); }

// The box a tag of the keypads names; nullptr for none.
QLineEdit* boxOfTag(const frmTuch& f, const QString& tag, bool tender) {
    // Both keypads read the same mFieldTag, and the flag says which one asks. A tag that belongs
    // to the other keypad gives nullptr, so a digit pressed there goes nowhere instead of into the
    // wrong box.
    if (!tender) {
        if (tag == QLatin1String("Q")) return f.txtQty;
        if (tag == QLatin1String("R")) return f.txtRate;
        return nullptr;
    }
    if (tag == QLatin1String("C1")) return f.txtCash;
    if (tag == QLatin1String("C2")) return f.txtCard1;
    if (tag == QLatin1String("C3")) return f.txtCard2;
    if (tag == QLatin1String("C4")) return f.txtCard3;
    if (tag == QLatin1String("T1")) return f.Text1;
    return nullptr;
}

}  // namespace

// ---- The up-down control ----------------------------------------------------------------------

TouchUpDown::TouchUpDown(QWidget* parent) : QFrame(parent) {
    up = new QToolButton(this);
    up->setArrowType(Qt::LeftArrow);
    down = new QToolButton(this);
    down->setArrowType(Qt::RightArrow);
    // Touching an arrow leaves the focus where it was, so scrolling the grids does not set off the
    // lost-focus work of a box such as the barcode or a discount.
    up->setFocusPolicy(Qt::NoFocus);
    down->setFocusPolicy(Qt::NoFocus);
    connect(up, &QToolButton::clicked, this, [this] {
        // The value changes before the signal, because the handlers read value() when they run. At
        // either end of the range the value stays put and the signal still goes out, which just
        // scrolls the grid to the same column again.
        setValue(value_ - 1);
        emit stepped();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        setValue(value_ + 1);
        emit stepped();
    });
}

// std::clamp needs its lower bound not above its upper one. A range of 0 to -1, as Cols() - 1
// gives for a grid without columns, is treated as 0 to 0, and the value becomes 0.
void TouchUpDown::setValue(int v) { value_ = std::clamp(v, min_, std::max(min_, max_)); }

void TouchUpDown::setRange(int min, int max) {
    min_ = min;
    max_ = max;
    // Pulls the present value into the new range: at 9, with a new maximum of 3, it becomes 3. No
    // signal goes out here, so setting a range does not itself scroll the grid.
    setValue(value_);
}

void TouchUpDown::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    up->setGeometry(0, 0, width() / 2, height());
    // The right half takes the remainder of the division, so an odd width leaves no gap: 137
    // pixels split into 68 and 69.
    down->setGeometry(width() / 2, 0, width() - width() / 2, height());
}

// ---- The window ---------------------------------------------------------------------------------

parking::Slot frmTuch::slot() const { return touch::slotOf(txtCounter->text()); }

frmTuch::frmTuch() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Touch Billing"));
    setKeyPreview(true);
    setFont(namedFont(QStringLiteral("Calibri"), 11.25));
    paint(this, kFormBack);
    // The controls that keep their design places need the design client area.
    setMinimumSize(twips(kDesignWidth), twips(kDesignHeight));
    resize(minimumSize());
    // The order matters. Placing and binding use the pointers that makeControls fills, and binding
    // comes last so that the first texts given to the boxes set off no handler such as LOADSLD
    // before Form_Load has opened the connection.
    makeControls();
    placeControls();
    bindControls();
}

void frmTuch::makeControls() {
    using sales::common::cap;
    using sales::common::make;
    Label24 = cap(this, "DATE:");
    txtVdate = new MaskedBox(this);
    Label9 = cap(this, "BILL No:");
    txtbillno = new QLineEdit(this);
    paint(txtbillno, kFormBack, QPalette::Base);
    txtSr = new QLineEdit(QStringLiteral("S"), this);
    txtSr->setEnabled(false);
    txtCounter = new QLineEdit(QStringLiteral("1"), this);
    txtCounter->setReadOnly(true);  // the slot buttons set it
    Label10 = cap(this, "TIME:");
    txtTime = new QLineEdit(this);
    Label11 = cap(this, "CASHIER:");
    txtUserName = new QLineEdit(this);
    Label36 = cap(this, "Scan Barcode:");
    txtBarcode = new QLineEdit(this);
    make<QCheckBox>(this, {{&CHKSCREEN, "SCREEN"}, {&CHKPRINTEROFF, "PRINTER OFF"}});
    CHKSCREEN->hide();
    CHKPRINTEROFF->hide();

    // The captions wrap on their blank, as the narrow buttons show them.
    make<QPushButton>(this, {{&Command14, "CLEAR\nSELECTION"},
                             {&Command15, "CLEAR"},
                             {&Command16, "HOLD BILL"},
                             {&Command17, "RELEASE BILL"},
                             {&Command18, "CANCEL BILL"},
                             {&Command32, "COMBO PACK"},
                             {&Command31, "PROMO\nOFFCER"},
                             {&Command30, ""}});
    for (QPushButton* b : {Command32, Command31, Command30}) b->setEnabled(false);

    Frame1 = new QGroupBox(this);
    MSGrid1 = new FlexGrid(Frame1);
    // The floating editor of the bill grid. It shares the grid's parent so that it can lie over a
    // cell, and it has no place of its own: placeControls gives it a zero rectangle and the
    // GridCellEditor moves it.
    Text1 = new QLineEdit(Frame1);
    paint(Text1, kFocusBack, QPalette::Base);
    cmdDelete1 = new QPushButton(QStringLiteral("Delete"), Frame1);
    cmdDelete1->hide();
    make<QLineEdit>(Frame1, {&txtQty1, &txtTotal1, &txtDiscRate, &txtDiscAmt, &txtTaxAmt, &txtAddCharge});
    txtTaxAmt->setEnabled(false);
    txtTOTALBILL = new QLabel(Frame1);
    txtTOTALBILL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTOTALBILL->setFont(namedFont(QStringLiteral("Calibri"), 16, true));

    make<QPushButton>(this, {{&cmdTender, "Tender"}, {&cmdCancel, "Cancel"}});
    for (QPushButton* b : {cmdTender, cmdCancel}) paint(b, kCancelBack, QPalette::Button);
    make<QLineEdit>(this, {&txtNRate, &txtINCDiscount});
    // Hidden, but still in use: showTotals writes both boxes, and billOf reads txtINCDiscount back
    // when the bill is saved.
    txtNRate->hide();
    txtINCDiscount->hide();

    MSG = new FlexGrid(this);
    MSG->setFixedRows(0);
    MSG->setFixedCols(0);
    MSG->setRows(2);
    MSG->setCols(1);
    MSG->setBackColor(Qt::white);
    // The touched group is shown in the item grid's colour, selected or not.
    paint(MSG, kItemBack, QPalette::Highlight);
    paint(MSG, Qt::black, QPalette::HighlightedText);
    // A row of 1200 twips is taller than the 1095 twips the grid gets in placeControls, so just
    // the first of its two rows is in view. LoadGroups writes the group names into that row.
    MSG->verticalHeader()->setDefaultSectionSize(twips(1200));
    UpDown1 = new TouchUpDown(this);
    MSGITEM = new FlexGrid(this);
    MSGITEM->setFixedRows(0);
    MSGITEM->setFixedCols(0);
    MSGITEM->setRows(touch::kItemRows);
    MSGITEM->verticalHeader()->setDefaultSectionSize(twips(1800));
    for (FlexGrid* g : {MSG, MSGITEM}) {
        // Scrolling by item makes the scroll bar's value a column number. The up-down controls
        // count in columns and set that value directly, and they stand in for the scroll bars
        // switched off below.
        g->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setWordWrap(true);
    }
    UpDown2 = new TouchUpDown(this);

    Frame8 = new QFrame(this);
    make<QPushButton>(Frame8, {{&Command1, "1"}, {&Command2, "2"}, {&Command3, "3"}, {&Command10, "< Back"},
                               {&Command4, "4"}, {&Command5, "5"}, {&Command6, "6"}, {&Command11, "Enter"},
                               {&Command7, "7"}, {&Command8, "8"}, {&Command9, "9"}, {&Command12, "0"}});
    // No action; laid out beside the keypad (over the item scroll control's design place).
    // The keys leave the focus (and the selection) in the box they type into.
    for (QPushButton* b : Frame8->findChildren<QPushButton*>()) b->setFocusPolicy(Qt::NoFocus);
    make<QPushButton>(this, {{&Command25, "Command20"}, {&Command26, "Command20"}, {&Command27, "Command20"}});
    // Hidden and without action, yet part of the layout: touchLayout hangs Image1 below Command27,
    // so taking these buttons away means giving the picture another anchor.
    for (QPushButton* b : {Command25, Command26, Command27}) b->hide();
    Image1 = new QLabel(this);
    Image1->setPixmap(qApp->windowIcon().pixmap(256));
    Image1->setScaledContents(true);
    // An application without a window icon gives a null pixmap; a standard icon from the style
    // then fills the label.
    if (Image1->pixmap().isNull()) Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(256));
    Label37 = new QLabel(kAppTitle, this);
    Label37->setWordWrap(true);

    LVBatch = new ListView(this);
    // The order has to match the addItem call in txtBarcode_Scan, which gives the batch number as
    // the row's own text and then ten values for the other ten columns.
    LVBatch->setColumns({QStringLiteral("BHNO"), QStringLiteral("CURQTY"), QStringLiteral("SRATE"), QStringLiteral("MRP"),
                         QStringLiteral("SSIZE"), QStringLiteral("COLOUR"), QStringLiteral("MFG"), QStringLiteral("EXP"),
                         QStringLiteral("LOTON"), QStringLiteral("PRATE"), QStringLiteral("NRATE")});
    LVBatch->hide();

    // The panels that open over the bill come last, so that they lie on top.
    Frame5 = new QFrame(this);
    Frame5->setFrameShape(QFrame::StyledPanel);
    paint(Frame5, kFormBack);
    Shape2 = shape(Frame5);
    // The caption's "&&" is one ampersand on the screen.
    Label5 = new QLabel(QStringLiteral("Qty  &  Rate"), Frame5);
    make<QLineEdit>(Frame5, {&txtQty, &txtRate});
    // Labels, but part of the line being entered: showEntry writes the code and the name into
    // them, and entryOfForm reads both back when the line goes to the slot.
    make<QLabel>(Frame5, {&txtICode, &txtIName, &txtPDID});
    make<QPushButton>(Frame5, {{&cmd1, "1"}, {&cmd2, "2"}, {&cmd3, "3"}, {&cmdBack, "< Back"}, {&cmd4, "4"}, {&cmd5, "5"},
                               {&cmd6, "6"}, {&cmdEnter, "Enter"}, {&cmd7, "7"}, {&cmd8, "8"}, {&cmd9, "9"}, {&cmd0, "0"}});
    Frame5->hide();

    Frame2 = new QGroupBox(QStringLiteral("Release Bill"), this);
    paint(Frame2, kReleaseBack);
    MSGRel = new FlexGrid(Frame2);
    Frame2->hide();

    Ftender = new QGroupBox(QStringLiteral("Frame11"), this);
    paint(Ftender, kFormBack);
    make<QLineEdit>(Ftender, {&txtCash, &txtCardTID1, &txtCard1, &txtCardTID2, &txtCard2, &txtCardTID3, &txtCard3,
                              &txtBalance, &txtRecAmt, &txtAcNo, &txtAcName});
    Check1 = new QCheckBox(QStringLiteral("Customer details"), Ftender);
    Frame10 = new QFrame(Ftender);
    make<QPushButton>(Frame10, {{&cmdSave, "Save- F3"}, {&cmdSavePrint, " Print  F2"}, {&cmdClose, "Close"}});
    Ftender->hide();

    Frame6 = new QFrame(this);
    Frame6->setFrameShape(QFrame::StyledPanel);
    paint(Frame6, kCustomerBack);
    Shape3 = shape(Frame6);
    make<QLineEdit>(Frame6, {&txtMobile, &txtEmail, &txtFName, &txtLName, &txtMobile2, &txtFlatNo, &txtRDNo, &txtArea,
                             &txtLandMark, &txtCity, &txtFilter1});
    txtSMan = new QComboBox(Frame6);
    TXTCID = new QLabel(Frame6);
    make<QPushButton>(Frame6, {{&cmdUpdate, "&Save"}, {&Command22, "Clear"}, {&Command13, "Close"}});
    lv1 = new ListView(Frame6);
    const std::vector<std::pair<const char*, int>> columns = {{"Mobile", 2000},  {"First Name", 2000}, {"Last Name", 2000},
                                                              {"Flat no", 4000}, {"Road no", 4000},    {"Area", 2500},
                                                              {"LandMark", 2500}, {"email", 2500}};
    // Column 0 has to stay the mobile number, because takeCustomerRow looks the customer up by the
    // text in that column.
    for (const auto& [h, w] : columns) lv1->addColumn(QString::fromLatin1(h), w);
    lv1->hide();
    // While the list shows, the panel is that much taller (the routines that hide it fit it again).
    new sales::common::EventTap(lv1, QEvent::Show, [this](QEvent*) {
        fitCustomerPanel();
        return false;
    });
    Frame6->hide();
}

void frmTuch::placeControls() {
    using sales::common::cap;
    // Left, top, width and height in twips, counted from each control's own parent, so the
    // children of a frame start again near 0. Captions that no member points to are created inside
    // the list by cap. These are starting places: Frame5, for one, begins at 22800, to the right
    // of the 19575 design width, and touchLayout brings it into the window.
    std::vector<Place> places = {
        {Label24, 1680, 50, 800, 330},       {txtVdate, 2520, 50, 1455, 330},
        {Label9, 1680, 450, 800, 330},       {txtbillno, 2520, 450, 1455, 330},
        {txtSr, 1200, 120, 375, 400},        {txtCounter, 120, 600, 1455, 400},
        // The log time and the cashier take the room of the two hidden check boxes, so that a
        // whole log time ("dd/mm/yyyy hh:mm:ss PM") shows.
        {Label10, 4200, 50, 950, 330},       {txtTime, 5200, 50, 2900, 330},
        {Label11, 4200, 450, 950, 330},      {txtUserName, 5200, 450, 2900, 330},
        {Label36, 1680, 840, 2700, 450},     {txtBarcode, 4440, 840, 3615, 495},
        {CHKSCREEN, 4200, 50, 1500, 330},    {CHKPRINTEROFF, 4200, 450, 1500, 330},
        {Command14, 120, 1080, 1450, 900},   {Command15, 120, 2040, 1450, 900},
        {Command16, 120, 3000, 1450, 900},   {Command17, 120, 3960, 1450, 900},
        {Command18, 120, 4920, 1450, 900},   {Command32, 120, 5880, 1450, 900},
        {Command31, 120, 6840, 1450, 900},   {Command30, 120, 7800, 1450, 900},
        {cmdTender, 1680, 9480, 2445, 750},  {cmdCancel, 5640, 9480, 2445, 750},
        {txtNRate, 120, 9480, 1455, 400},    {txtINCDiscount, 120, 10080, 1455, 400},
        {MSG, 8160, 120, 9960, 1095},        {UpDown1, 18120, 120, 2055, 1095},
        {MSGITEM, 8160, 1320, 12015, 6015},  {UpDown2, 12480, 7440, 2415, 1095},
        {Frame8, 8160, 7440, 4275, 2850},
        {Command25, 12480, 7440, 1600, 1095}, {Command26, 14280, 7440, 1600, 1095},
        {Command27, 15960, 7440, 1600, 1095},
        {Image1, 13800, 8640, 2385, 2760},   {Label37, 14760, 8880, 4815, 1815},
        {LVBatch, 10320, 3120, 8775, 3735},
        {Frame5, 22800, 7680, 6300, 6375},
        {Frame2, 9840, 480, 7095, 5175},
        {Ftender, 5040, 1440, 7095, 5655},
        {Frame6, 3480, 1920, 12015, 3735},

        // The bill frame.
        {Frame1, 1680, 1320, 6375, 8055},
        {MSGrid1, 60, 120, 6255, 5800},      {Text1, 0, 0, 0, 0},  {cmdDelete1, 0, 0, 0, 0},
        {txtQty1, 60, 6000, 1300, 330},
        {cap(Frame1, "SUB TOTAL:"), 2400, 6030, 1700, 300},  {txtTotal1, 4200, 6000, 2100, 330},
        {cap(Frame1, "DISCOUNT:"), 60, 6430, 1500, 300},     {txtDiscRate, 1600, 6400, 900, 330},
        {txtDiscAmt, 4200, 6400, 2100, 330},
        {cap(Frame1, "TAXES:"), 60, 6830, 1500, 300},        {txtTaxAmt, 4200, 6800, 2100, 330},
        {cap(Frame1, "ADD"), 60, 7230, 1500, 300},           {txtAddCharge, 4200, 7200, 2100, 330},
        {cap(Frame1, "TOTAL BILL:"), 60, 7630, 2000, 330},   {txtTOTALBILL, 3000, 7580, 3300, 420},

        // The tender keypad: 1 2 3 "< Back" / 4 5 6 "Enter" / 7 8 9 "0".
        {Command1, 90, 60, 1000, 900},  {Command2, 1120, 60, 1000, 900},  {Command3, 2150, 60, 1000, 900},
        {Command10, 3180, 60, 1000, 900},
        {Command4, 90, 980, 1000, 900}, {Command5, 1120, 980, 1000, 900}, {Command6, 2150, 980, 1000, 900},
        {Command11, 3180, 980, 1000, 900},
        {Command7, 90, 1900, 1000, 900}, {Command8, 1120, 1900, 1000, 900}, {Command9, 2150, 1900, 1000, 900},
        {Command12, 3180, 1900, 1000, 900},

        // The quantity and rate keypad.
        {Label5, 120, 120, 3000, 400},
        {cap(Frame5, "Qty:"), 120, 630, 1000, 330},   {txtQty, 1200, 600, 1800, 400},
        {cap(Frame5, "Rate:"), 120, 1130, 1000, 330}, {txtRate, 1200, 1100, 1800, 400},
        {txtICode, 3200, 600, 2900, 400}, {txtIName, 3200, 1100, 2900, 400}, {txtPDID, 3200, 1600, 2900, 400},
        {cmd1, 120, 2200, 1400, 900}, {cmd2, 1620, 2200, 1400, 900}, {cmd3, 3120, 2200, 1400, 900},
        {cmdBack, 4620, 2200, 1400, 900},
        {cmd4, 120, 3200, 1400, 900}, {cmd5, 1620, 3200, 1400, 900}, {cmd6, 3120, 3200, 1400, 900},
        {cmdEnter, 4620, 3200, 1400, 900},
        {cmd7, 120, 4200, 1400, 900}, {cmd8, 1620, 4200, 1400, 900}, {cmd9, 3120, 4200, 1400, 900},
        {cmd0, 4620, 4200, 1400, 900},

        // Held bills.
        {MSGRel, 120, 360, 6855, 4695},

        // The tender panel.
        {cap(Ftender, "Cash:"), 240, 420, 1200, 330},     {txtCash, 1500, 360, 2000, 450},
        {cap(Ftender, "Card -1:"), 240, 960, 1200, 330},  {txtCard1, 1500, 900, 2000, 450},
        {cap(Ftender, "Card - TID"), 3600, 960, 1050, 330}, {txtCardTID1, 4700, 900, 2200, 450},
        {cap(Ftender, "Card -2:"), 240, 1500, 1200, 330}, {txtCard2, 1500, 1440, 2000, 450},
        {cap(Ftender, "Card - TID"), 3600, 1500, 1050, 330}, {txtCardTID2, 4700, 1440, 2200, 450},
        {cap(Ftender, "Card -3:"), 240, 2040, 1200, 330}, {txtCard3, 1500, 1980, 2000, 450},
        {cap(Ftender, "Card - TID"), 3600, 2040, 1050, 330}, {txtCardTID3, 4700, 1980, 2200, 450},
        {cap(Ftender, "Balance:"), 240, 2580, 1200, 330}, {txtBalance, 1500, 2520, 2000, 450},
        {cap(Ftender, "Recived:"), 240, 3120, 1200, 330}, {txtRecAmt, 1500, 3060, 2000, 450},
        {txtAcNo, 1500, 3600, 1500, 400},                 {txtAcName, 3100, 3600, 3800, 400},
        {Check1, 240, 4150, 2500, 400},
        {Frame10, 120, 4650, 6855, 900},
        {cmdSave, 120, 120, 2100, 660}, {cmdSavePrint, 2340, 120, 2100, 660}, {cmdClose, 4560, 120, 2100, 660},

        // The customer panel.
        {cap(Frame6, "Mobile:"), 120, 150, 1150, 330},    {txtMobile, 1300, 120, 2050, 400},
        {cap(Frame6, "Email:"), 3420, 150, 950, 330},     {txtEmail, 4400, 120, 3000, 400},
        {cap(Frame6, "SERIVES :"), 7600, 150, 1100, 330}, {txtSMan, 8750, 120, 1800, 400},
        {TXTCID, 10700, 150, 1200, 330},
        {cap(Frame6, "F-NAME:"), 120, 650, 1150, 330},    {txtFName, 1300, 620, 2050, 400},
        {cap(Frame6, "L-NAME:"), 3420, 650, 950, 330},    {txtLName, 4400, 620, 3000, 400},
        {cap(Frame6, "MOBILE1:"), 7600, 650, 1100, 330},  {txtMobile2, 8750, 620, 1800, 400},
        {cap(Frame6, "FLAT No:"), 120, 1150, 1150, 330},  {txtFlatNo, 1300, 1120, 2050, 400},
        {cap(Frame6, "ROAD No:"), 3420, 1150, 950, 330},  {txtRDNo, 4400, 1120, 3000, 400},
        {cap(Frame6, "AREA:"), 7600, 1150, 1100, 330},    {txtArea, 8750, 1120, 1800, 400},
        {cap(Frame6, "LANDMARK:"), 120, 1650, 1150, 330}, {txtLandMark, 1300, 1620, 2050, 400},
        {cap(Frame6, "CITY:"), 3420, 1650, 950, 330},     {txtCity, 4400, 1620, 3000, 400},
        {cap(Frame6, "Filter"), 120, 2150, 1150, 330},    {txtFilter1, 1300, 2120, 6100, 400},
        {cmdUpdate, 1300, 2700, 1500, 600}, {Command22, 2950, 2700, 1500, 600}, {Command13, 4600, 2700, 1500, 600},
        {lv1, 120, 3700, 11775, 2500},
    };
    applyPlaces(places);
}

void frmTuch::bindControls() {
    // ---- Top boxes ----
    SelectAllOnFocus(txtVdate);
    // Both boxes redraw the bill when their text changes, whether the change comes from a key or
    // from code. Holding and releasing a bill rely on this: they only set the counter text.
    onChange(txtbillno, [this] { LOADSLD(); });
    onChange(txtCounter, [this] { LOADSLD(); });
    onKeyDown(txtBarcode, [this](int k, int) {
        if (k == vbKeyReturn) txtBarcode_Scan();
    });
    // Leaving the box reads it as Enter does. When Enter has already written a line,
    // cmdEnter_Click has emptied the box, so the same scan is not entered a second time.
    onLostFocus(txtBarcode, [this] { txtBarcode_Scan(); });

    // ---- Groups and items: a left press or a touch (its press), or Enter and Space ----
    connect(MSG, &QTableWidget::cellClicked, this, guard([this] { MSG_SelChange(); }));
    connect(MSGITEM, &QTableWidget::cellClicked, this, [this](int r, int c) { guarded([&] { PickItem(r, c); }); });
    onKeyDown(MSG, [this](int k, int) {
        if (k == vbKeyReturn || k == vbKeySpace) MSG_SelChange();
    });
    onKeyDown(MSGITEM, [this](int k, int) {
        if (k == vbKeyReturn || k == vbKeySpace) PickItem(MSGITEM->currentRow(), MSGITEM->currentColumn());
    });
    // The number can go straight to the scroll bar because the grid scrolls by item: value 3 puts
    // column 3 at the left edge, as far as the grid can scroll.
    connect(UpDown1, &TouchUpDown::stepped, this, [this] { MSG->horizontalScrollBar()->setValue(UpDown1->value()); });
    connect(UpDown2, &TouchUpDown::stepped, this,
            [this] { MSGITEM->horizontalScrollBar()->setValue(UpDown2->value()); });
    // The batch list shows; a touch, Enter or Esc puts it away.
    connect(LVBatch, &QAbstractItemView::clicked, this, [this] { LVBatch->hide(); });
    onKeyDown(LVBatch, [this](int k, int) {
        if (k == vbKeyReturn || k == vbKeyEscape) LVBatch->hide();
    });

    // ---- The quantity and rate keypad ----
    const std::vector<std::pair<QPushButton*, const char*>> lineDigits = {
        {cmd0, "0"}, {cmd1, "1"}, {cmd2, "2"}, {cmd3, "3"}, {cmd4, "4"},
        {cmd5, "5"}, {cmd6, "6"}, {cmd7, "7"}, {cmd8, "8"}, {cmd9, "9"}};
    for (const auto& [b, d] : lineDigits) {
        // A QString made for each button and copied into its lambda, which lives on long after
        // this loop has ended.
        const QString digit = QString::fromLatin1(d);
        onClick(b, [this, digit] {
            // The box is looked up at each press, not when the button is bound, so digits follow
            // the box that last had the focus. They go to the end of the text: 1, then 2, gives
            // 12.
            if (QLineEdit* box = boxOfTag(*this, mFieldTag, false)) box->setText(box->text() + digit);
        });
    }
    onClick(cmdBack, [this] {
        // Only the box the tag names loses its last character, and an empty one is left alone. The
        // tags of the other keypad match neither box here.
        for (QLineEdit* box : {txtQty, txtRate})
            if (boxOfTag(*this, mFieldTag, false) == box && !box->text().isEmpty()) box->setText(box->text().chopped(1));
    });
    onClick(cmdEnter, [this] { cmdEnter_Click(); });
    // The tag outlives the focus. A touch on a digit button can take the focus from the box, and
    // the keypad still knows where to type.
    onGotFocus(txtQty, [this] { mFieldTag = QStringLiteral("Q"); });
    onGotFocus(txtRate, [this] { mFieldTag = QStringLiteral("R"); });
    onKeyDown(txtQty, [this](int k, int) {
        if (k == vbKeyReturn) txtRate->setFocus();
        else if (k == vbKeyEscape) Frame5->hide();
    });
    onKeyDown(txtRate, [this](int k, int) {
        if (k == vbKeyReturn) cmdEnter_Click();
        else if (k == vbKeyEscape) Frame5->hide();
    });
    onClick(cmdCancel, [this] { Unload(); });

    // ---- The bill grid and its editor ----
    editor_ = new GridCellEditor(MSGrid1, Text1, this);
    editor_->setEditable([](int, int col) { return col == ColQty || col == ColRate; });
    editor_->setAccept([this](const QString&) { return MSGrid1->Col() == ColQty || MSGrid1->Col() == ColRate; });
    editor_->setAdvance([this] {
        // Enter on the quantity only moves the editor on to the rate; nothing is stored yet. Enter
        // on the rate then writes both figures through UpdateSLD. A quantity taken this way waits
        // in its grid cell, and settleGridEdit deals with it if the edit is left halfway.
        if (MSGrid1->Col() == ColQty) {
            txtQty->setText(Text1->text());
            MSGrid1->setCol(ColRate);
            editor_->moveTextbox();
            // Puts in the stored rate instead of the cell's two decimals. With 12.3456 stored and
            // 12.35 shown, starting from the cell would write 12.35 back on a plain Enter and
            // change the line.
            if (auto v = shownValues_.find(MSGrid1->Row()); v != shownValues_.end()) Text1->setText(plain(v->second.second));
            Text1->selectAll();
            return false;
        }
        txtRate->setText(Text1->text());
        // Has to run before LOADSLD: it reads the quantity and rate from the grid cells, and
        // LOADSLD rebuilds those cells from the slot.
        UpdateSLD();
        LOADSLD();
        Text1->hide();
        return true;
    });
    // Esc gives the edit up: a quantity already taken by Enter shows its stored value again.
    editor_->setOnEscape([this] { settleGridEdit(); });
    connect(MSGrid1, &QTableWidget::cellClicked, this, [this](int, int col) {
        if (col == ColQty || col == ColRate) {
            guarded([this] { editor_->open(); });
        } else {
            Text1->clear();
            Text1->hide();
        }
    });
    onGotFocus(Text1, [this] {
        // With this tag the large keypad types into the grid editor too: tenderKey finds Text1 by
        // it, and tenderEnter passes its Enter to the editor.
        mFieldTag = QStringLiteral("T1");
        // The stored value, not the two decimals the grid shows.
        const int row = MSGrid1->Row();
        if (auto v = shownValues_.find(row); v != shownValues_.end())
            Text1->setText(plain(MSGrid1->Col() == ColQty ? v->second.first : v->second.second));
        // A stored 0 opens as an empty box, so the first digit does not land behind a zero.
        if (AccLib::ReadNumber(Text1->text()) == 0) Text1->clear();
        Text1->selectAll();
    });
    onClick(Command14, [this] { deleteSelected(); });
    onClick(cmdDelete1, [this] { deleteSelected(); });
    onClick(Command15, [this] { deleteAll(); });

    // ---- Totals ----
    onGotFocus(txtDiscAmt, [this] { paint(txtDiscAmt, kDiscAmtFocus, QPalette::Base); });
    onLostFocus(txtDiscAmt, [this] {
        // The typed money is turned into a rate first, because billInputs takes the rate box and
        // the charge box, not the amount. Without this step CalcTotals would write an amount
        // worked out from the old rate over the one just typed. When no rate comes back, the rate
        // box keeps its text.
        quietly([this] {
            if (auto rate = documents::discountFromMoney(documents::SaleForm::Touch, txtTotal1->text(), txtDiscAmt->text(),
                                                        mLineDiscTotal))
                txtDiscRate->setText(*rate);
        });
        // A step of its own, so that the totals are worked out again even if the conversion above
        // failed.
        quietly([this] { CalcTotals(); });
        paint(txtDiscAmt, kDiscAmtLeft, QPalette::Base);
    });
    onLostFocus(txtDiscRate, [this] { CalcTotals(); });

    // ---- Held bills ----
    onClick(Command16, [this] { Command16_Click(); });
    onClick(Command17, [this] { Command17_Click(); });
    onClick(Command18, [this] { Command18_Click(); });
    connect(MSGRel, &QTableWidget::cellClicked, this, [this](int row, int) { guarded([&] { MSGRel_Click(row); }); });

    // ---- The tender panel and its keypad ----
    onClick(cmdTender, [this] { cmdTender_Click(); });
    onClick(cmdClose, [this] { Ftender->hide(); });
    const std::vector<std::pair<QPushButton*, const char*>> tenderDigits = {
        {Command12, "0"}, {Command1, "1"}, {Command2, "2"}, {Command3, "3"}, {Command4, "4"},
        {Command5, "5"},  {Command6, "6"}, {Command7, "7"}, {Command8, "8"}, {Command9, "9"}};
    for (const auto& [b, d] : tenderDigits) {
        const QString digit = QString::fromLatin1(d);
        onClick(b, [this, digit] { tenderKey(digit); });
    }
    onClick(Command10, [this] { tenderBack(); });
    onClick(Command11, [this] { tenderEnter(); });
    const std::vector<std::pair<QLineEdit*, const char*>> tenderBoxes = {
        {txtCash, "C1"}, {txtCard1, "C2"}, {txtCard2, "C3"}, {txtCard3, "C4"}};
    for (const auto& [box, t] : tenderBoxes) {
        const QString tag = QString::fromLatin1(t);
        QLineEdit* b = box;
        onGotFocus(b, [this, b, tag] {
            mFieldTag = tag;
            paint(b, kFocusBack, QPalette::Base);
        });
        onLostFocus(b, [this, b] {
            // An empty palette takes away the focus colour and gives the box its inherited colours
            // back.
            b->setPalette(QPalette());
            CalcBalance();
        });
        // The keypad changes the text without moving the focus, so the balance has to follow each
        // change and not just the leaving of the box.
        onChange(b, [this] { CalcBalance(); });
    }
    // The same path as the C1 to C4 steps in tenderEnter; a change to one needs the same change in
    // the other, or the keyboard and the keypad will move differently.
    EnterToNext({{txtCash, txtCard1}, {txtCard1, txtCard2}, {txtCard2, txtCard3}, {txtCard3, cmdSave}});
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdSavePrint, [this] { cmdSavePrint_Click(); });
    connect(Check1, &QCheckBox::clicked, this, guard([this] { Check1_Click(); }));

    // ---- The customer panel ----
    onChange(txtFilter1, [this] { CustomerHelp(); });
    onDblClick(lv1, [this] { takeCustomerRow(); });
    onKeyDown(lv1, [this](int k, int) {
        if (k == vbKeyReturn) {
            takeCustomerRow();
        } else if (k == vbKeyEscape) {
            lv1->hide();
            fitCustomerPanel();
            txtMobile->setFocus();
        }
    });
    onKeyDown(txtMobile, [this](int k, int) {
        if (k == vbKeyReturn) {
            if (txtMobile->text().isEmpty()) {
                lv1->show();
                return;
            }
            takeCustomerRow();
            // Moving the focus on makes txtMobile lose it, and its handler looks up the number.
            // That happens even when the list is empty and takeCustomerRow has returned at once.
            txtEmail->setFocus();
        } else if (k == vbKeyEscape) {
            lv1->hide();
            fitCustomerPanel();
        } else if (k == vbKeyDown) {
            if (isShown(lv1)) lv1->setFocus();
        }
    });
    onLostFocus(txtMobile, [this] { txtMobile_LostFocus(); });
    onLostFocus(txtEmail, [this] { txtEmail->setText(txtEmail->text().toLower()); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    onClick(Command22, [this] { Command22_Click(); });
    onClick(Command13, [this] { Frame6->hide(); });
}

// ---- Start-up ---------------------------------------------------------------------------------------

void frmTuch::Form_Load() {
    // Billing at the touch counter is a sale entry: the same right.
    if (!admin::mayOpen(AccLib::gMasterConn, AccLib::gUserName, QString::fromLatin1(frmSale2::kName))) {
        // Refused before anything is read: the connection is not opened, and no number, group or
        // line is loaded for a user without the right.
        admin::refuseForm(this);
        return;
    }
    guarded([] { AccLib::gConn.ensureOpen(); });
    // Has to come before the first reload, because the additional charge it puts in txtAddCharge
    // goes into the totals through billInputs.
    ReadParameters();
    mRoundf = 1;  // the touch counter always rounds the bill amount, whatever Roundf holds
    txtUserName->setText(AccLib::gUserName);
    txtTime->setText(AccLib::gLoginTime);
    std::optional<QString> sr;
    quietly([&] { sr = admin::seriesOfComputer(AccLib::gConn, AccLib::counterName()); });
    // A failed lookup and a computer without a series both end as "S". This stands before Billno,
    // which asks for the next number within the series in this box.
    txtSr->setText(sr ? *sr : QStringLiteral("S"));
    MSGITEM->setBackColor(kItemBack);
    MSGITEM->setCols(10);
    for (int c = 0; c < 10; ++c) MSGITEM->setColWidth(c, touch::itemColumnWidth(twipsRect(MSGITEM).width()));
    txtVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    Shape2->setGeometry(0, 0, Frame5->width(), Frame5->height());
    Frame1->setEnabled(true);
    Frame6->resize(Frame6->width(), twips(kCustomerPanelHeight));
    Shape3->setGeometry(0, 0, Frame6->width(), Frame6->height());
    SalesmanHelp();
    Billno();
    guarded([this] { LoadGroups(); });
    // Setting the bill number has normally loaded the bill already through the change handler.
    // This call covers the case where Billno left the box as it was, because the lookup failed or
    // gave nothing.
    LOADSLD();
    // The ranges come after LoadGroups, which sets the column count. With 7 groups the grid has 8
    // columns and the control runs from 0 to 7.
    UpDown1->setRange(0, MSG->Cols() - 1);
    UpDown2->setRange(0, MSGITEM->Cols() - 1);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmTuch::ReadParameters() {
    std::optional<sales::SaleSettings> s;
    guarded([&] { s = sales::readSaleSettings(AccLib::gMasterConn); });
    // A failed read leaves the members as they were, and below, each setting without a value does
    // the same for its own member. The scan code therefore works with those earlier values and not
    // with empty ones.
    if (!s) return;
    if (s->saleBillFormat) mSaleBillFormat = *s->saleBillFormat;
    if (s->negative) mNegative = *s->negative;
    if (s->rptSale) mRptSale = *s->rptSale;
    if (s->addCharge) txtAddCharge->setText(plain(AccLib::ReadNumber(*s->addCharge)));
    if (s->wPrefix) mWPrefix = *s->wPrefix;
    if (s->wPrefixSize) mWPrefixSize = *s->wPrefixSize;
    if (s->itemLength) mItemLength = *s->itemLength;
    if (s->qtyLength) mQtyLength = *s->qtyLength;
}

void frmTuch::SalesmanHelp() {
    quietly([this] { sales::common::fillSalesmen(txtSMan); });
}

void frmTuch::Billno() {
    QString next;
    // The number is a proposal for the screen. On a failure or an empty answer the box keeps its
    // text, and the number that counts is the one the save returns, which cmdSave_Click compares
    // with the one shown.
    if (!quietly([&] { next = documents::saleBill().nextNumber(AccLib::gConn, txtSr->text()); })) return;
    if (!next.isEmpty()) txtbillno->setText(next);
}

// ---- The touch layout -------------------------------------------------------------------------------

frmTuch::Layout frmTuch::touchLayout(QSize inner) const {
    // Works out the places and touches no widget; Form_Resize applies them. All figures are in
    // twips.
    Layout out;
    const int W = inner.width(), H = inner.height();
    auto at = [&](QWidget* w) -> QRect& {
        // The first request for a widget reads its present rectangle, and later ones return the
        // same entry. A step therefore sees what the steps before it decided, and the order of the
        // steps is part of the result.
        auto it = out.places.find(w);
        if (it == out.places.end()) it = out.places.emplace(w, twipsRect(w)).first;
        return it->second;
    };
    // Each step on its own: one that would give a negative size is left out.
    auto step = [&](std::initializer_list<QWidget*> ws, const std::function<bool()>& fn) {
        // Notes the rectangles of the listed widgets and puts them back if the step returns false.
        // A step must list each widget it changes, because a change to an unlisted one would stay
        // after a failed step.
        std::map<QWidget*, QRect> before;
        for (QWidget* w : ws) before[w] = at(w);
        const int rowHeight = out.itemRowHeight;
        if (fn()) return;
        for (const auto& [w, r] : before) out.places[w] = r;
        out.itemRowHeight = rowHeight;
    };
    // A size of zero still passes; a negative one, from a window too small for the margins, does
    // not.
    auto sound = [](const QRect& r) { return r.width() >= 0 && r.height() >= 0; };

    step({Frame5}, [&] {
        QRect& f = at(Frame5);
        // Bottom right corner, 200 twips from the side and 100 from the bottom. In an area of
        // 19575 by 10950, the 6300 by 6375 panel lands at 13075, 4475.
        f.moveTo(W - (f.width() + 200), H - (f.height() + 100));
        return true;
    });
    step({Frame8}, [&] {
        QRect& f = at(Frame8);
        const QRect b = at(Frame1);
        // To the right of the bill frame, at the bottom: 1680 + 6375 + 100 = 8155 from the left
        // and, in a height of 10950, 10950 - 2950 = 8000 from the top. The item grid, its scroll
        // control and the picture all take their height or place from this.
        f.moveTo(b.left() + b.width() + 100, H - (f.height() + 100));
        return true;
    });
    step({Ftender, Frame2}, [&] {
        for (QWidget* w : {static_cast<QWidget*>(Ftender), static_cast<QWidget*>(Frame2)}) {
            QRect& f = at(w);
            f.moveTo(W / 2 - f.width() / 2, H / 2 - f.height() / 2);
        }
        return true;
    });
    step({Frame6}, [&] {
        QRect& f = at(Frame6);
        // Only the left edge moves; Check1_Click sets the top when it opens the panel.
        f.moveLeft(W / 2 - f.width() / 2);
        return true;
    });
    step({MSGITEM}, [&] {
        QRect& g = at(MSGITEM);
        // The grid fills the space down to the keypad, so this step has to follow the one for
        // Frame8. With the keypad at 8000 and the grid at 1320, the height is 8000 - 1380 = 6620.
        g.setHeight(at(Frame8).top() - (g.top() + 60));
        g.setWidth(W - (g.left() + 200));
        if (!sound(g)) return false;
        // A quarter of the grid's height for each row: 6620 gives 1655. It is set only after the
        // size check, so a dropped step brings no new row height.
        out.itemRowHeight = int(std::lround(g.height() / 4.0));
        return true;
    });
    step({UpDown1, UpDown2}, [&] {
        QRect& u1 = at(UpDown1);
        u1.moveLeft(W - (u1.width() + 200));
        QRect& u2 = at(UpDown2);
        const QRect g = at(MSGITEM);
        // Just below the item grid, so it needs the grid's new height from the step before.
        u2.moveTo(W - (u2.width() + 200), g.top() + g.height() + 20);
        return true;
    });
    step({MSG}, [&] {
        QRect& g = at(MSG);
        // Stretches the group grid to 10 twips short of its scroll control, which the step above
        // has just moved to the right edge.
        g.setWidth(at(UpDown1).left() - (g.left() + 10));
        return sound(g);
    });
    step({cmdTender, cmdCancel}, [&] {
        const QRect b = at(Frame1);
        QRect& t = at(cmdTender);
        QRect& c = at(cmdCancel);
        t.moveTop(b.top() + b.height() + 50);
        c.moveTop(t.top());
        // The buttons fill the space under the bill frame down to 200 twips from the bottom: 10950
        // - (9425 + 200) = 1325. Both get the same height, so checking one of them is enough.
        t.setHeight(H - (t.top() + 200));
        c.setHeight(t.height());
        return sound(t);
    });
    step({Command25, Command26, Command27}, [&] {
        const int top = at(Frame8).top();
        for (QWidget* w : {Command25, Command26, Command27}) at(w).moveTop(top);
        return true;
    });
    step({Image1}, [&] {
        const QRect c = at(Command27);
        const QRect k = at(Frame8);
        QRect& i = at(Image1);
        i.moveTop(c.top() + c.height() + 50);
        // Leaves 200 twips below the picture, since its top is already 50 under the button row.
        // The width then copies the height, so the picture is square, and the caption in the next
        // step starts from its right edge.
        i.setHeight(H - (c.top() + c.height() + 250));
        i.setWidth(i.height());
        i.moveLeft(k.left() + k.width() + 150);
        return sound(i);
    });
    step({Label37}, [&] {
        const QRect i = at(Image1);
        at(Label37).moveTo(i.left() + i.width() + 100, i.top() + 300);
        return true;
    });
    return out;
}

void frmTuch::Form_Resize() {
    const Layout l = touchLayout(QSize(width() * kTwipsPerPixel, height() * kTwipsPerPixel));
    for (const auto& [w, r] : l.places) w->setGeometry(twips(r.left()), twips(r.top()), twips(r.width()), twips(r.height()));
    if (l.itemRowHeight > 0) {
        // Qt does not make a row lower than the header's minimum section size, so that limit is
        // taken down first. After the default, each existing row is set as well, as a row may have
        // a height of its own.
        MSGITEM->verticalHeader()->setMinimumSectionSize(1);
        MSGITEM->verticalHeader()->setDefaultSectionSize(twips(l.itemRowHeight));
        for (int r = 0; r < MSGITEM->Rows(); ++r) MSGITEM->setRowHeight(r, twips(l.itemRowHeight));
    }
}

bool frmTuch::Form_KeyDown(QKeyEvent* event) {
    switch (keyCode(event)) {
    // The form sees keys before the box with the focus, through setKeyPreview, so F3 and F2 work
    // from the whole window. They run the same routines as the buttons of the tender panel, and
    // true marks the key as dealt with.
    case vbKeyF3: guarded([this] { cmdSave_Click(); }); return true;
    case vbKeyF2: guarded([this] { cmdSavePrint_Click(); }); return true;
    default: return false;
    }
}

bool frmTuch::Form_QueryUnload() {
    // Only the slot on the screen is asked about. Bills held in other slots stay in the work table
    // and are not counted here.
    return sales::common::keepOpen(txtbillno, cmdTender,
                                   [this] { return parking::hasLines(AccLib::gConn, slot()) ? 1 : 0; }, msg::kSaveFirst);
}

// ---- Groups and items -------------------------------------------------------------------------------

void frmTuch::LoadGroups() {
    const QStringList groups = touch::itemGroups(AccLib::gConn);
    const int width = touch::groupColumnWidth(twipsRect(MSG).width());
    // One column more than there are groups; the last stays blank. The loop below writes an empty
    // text there instead of reading past the end of the list.
    MSG->setCols(int(groups.size()) + 1);
    for (int c = 0; c < MSG->Cols(); ++c) {
        MSG->setColWidth(c, width);
        MSG->setColAlignment(c, flex::CenterTop);
        MSG->setTextMatrix(0, c, c < groups.size() ? groups[c] : QString());
    }
}

void frmTuch::MSG_SelChange() {
    const int col = MSG->currentColumn();
    // No current cell gives -1, for instance when Enter is pressed before a group has been
    // touched.
    if (col < 0) return;
    MSG->setRow(0);
    // Set before LoadGroupItems, which takes the group's name from the grid's current column.
    MSG->setCol(col);
    MSG->setCellStyle(0, col, {kItemBack, {}, {}, 0});
    LoadGroupItems();
    for (int c = 0; c < MSG->Cols(); ++c)
        if (c != col) MSG->setCellStyle(0, c, {QColor(Qt::white), {}, {}, 0});
}

void frmTuch::LoadGroupItems() {
    const QString group = MSG->TextMatrix(0, MSG->Col());
    const std::vector<touch::GroupItem> items = touch::groupItems(AccLib::gConn, group);
    // A group without items leaves the item grid as it is, with the buttons and codes of the group
    // shown before.
    if (items.empty()) return;
    // The grid is emptied first: a smaller group leaves no button of the one shown before.
    MSGITEM->Clear();
    // Emptied together with the grid. An old entry left here would tie a cell to an item of the
    // former group.
    itemCodes_.clear();
    const int cols = touch::itemGridColumns(int(items.size()), MSGITEM->Cols());
    // Read before the column count changes, so that columns added for a large group get the width
    // the others already have.
    const int width = MSGITEM->Cols() > 0 ? MSGITEM->ColWidth(0) : touch::itemColumnWidth(twipsRect(MSGITEM).width());
    MSGITEM->setCols(cols);
    for (int c = 0; c < cols; ++c) {
        MSGITEM->setColWidth(c, width);
        MSGITEM->setColAlignment(c, flex::CenterTop);
    }
    for (int i = 0; i < int(items.size()); ++i) {
        // Items run down a column first and then go on to the next: item 0 is at the top of the
        // first column, and item kItemRows at the top of the second.
        const int col = i / touch::kItemRows, row = i % touch::kItemRows;
        if (col >= MSGITEM->Cols()) MSGITEM->setCols(col + 1);
        MSGITEM->setTextMatrix(row, col, items[i].iName);
        // The cell shows just the name, so the code is kept beside it by row and column; PickItem
        // finds the item through this map.
        itemCodes_[{row, col}] = items[i].iCode;
    }
    // A smaller group has fewer columns. The new range also pulls the control's value back if it
    // stood beyond the last of them.
    UpDown2->setRange(0, MSGITEM->Cols() - 1);
}

namespace {

// The line being entered into the form: Frame5's labels and boxes and the batch variables.
void showEntry(frmTuch& f, const touch::Entry& e) {
    f.txtICode->setText(e.iCode);
    f.txtIName->setText(e.iName);
    f.mStax = e.tax;
    f.txtQty->setText(plain(e.qty));
    // The box gets the quantity as text and Qnty as a number, and both are set together because
    // entryOfForm reads the number.
    f.Qnty = e.qty;
    f.mBhno = e.bhNo;
    f.mLotNo = e.lotNo;
    f.mSSize = e.sSize;
    f.mColour = e.colour;
    f.mMfg = e.mfg;
    f.mExp = e.exp;
    f.mNRate = e.nRate;
}

touch::Entry entryOfForm(const frmTuch& f) {
    touch::Entry e;
    e.iCode = f.txtICode->text();
    e.iName = f.txtIName->text();
    e.tax = f.mStax;
    // Taken from Qnty and not from the box, so a scale scan can put its own text in the box
    // without changing the quantity written.
    e.qty = f.Qnty;
    e.bhNo = f.mBhno;
    e.lotNo = f.mLotNo;
    e.sSize = f.mSSize;
    e.colour = f.mColour;
    e.mfg = f.mMfg;
    e.exp = f.mExp;
    e.nRate = f.mNRate;
    e.acNo = f.txtAcNo->text();
    e.acName = f.txtAcName->text();
    e.dateText = f.txtVdate->Text();
    return e;
}

}  // namespace

void frmTuch::PickItem(int row, int col) {
    const auto code = itemCodes_.find({row, col});
    // Touches on cells without an item end here, whether the map has no code for the cell or the
    // name is blank.
    if (code == itemCodes_.end() || MSGITEM->TextMatrix(row, col).trimmed().isEmpty()) return;
    const std::optional<documents::ProductRow> p = documents::productByCode(AccLib::gConn, code->second);
    if (p) {
        // The batch last used goes along as the first choice, so mBhno carries over from one line
        // to the next. There may be no batch at all, and entryOf takes that case too.
        const std::optional<documents::BatchRow> b = touch::itemBatch(AccLib::gConn, p->iCode, mBhno, mNegative);
        showEntry(*this, touch::entryOf(*p, b));
        // A batch rate above zero goes first, otherwise the product's own: a batch at 50 and a
        // product at 45 give 50, while a batch at 0 gives 45.
        txtRate->setText(plain(b && b->sRate > 0 ? b->sRate : p->sRate));
        // One touch is one complete entry: the line is written at once, without waiting for the
        // quantity keypad.
        cmdEnter_Click();
    }
    // The batch list would be asked for the code Enter has just emptied: it lists nothing.
    LVBatch->clear();
}

void frmTuch::cmdEnter_Click() {
    // The bill is redrawn further down, and a figure still open in the grid would be lost with it.
    // If that figure cannot be written, no new line is added either.
    if (!settleGridEdit()) return;
    const touch::Pressed p =
        touch::enterLine(AccLib::gConn, slot(), entryOfForm(*this), touch::billInputs(txtDiscRate->text(), txtAddCharge->text()));
    // An unknown item stops before the boxes are emptied, so the entry stays on the screen for
    // correction.
    if (p.outcome == documents::AddCheck::NoItem) {
        MsgBox(QString::fromLatin1(touch::kInvalidItem), vbCritical, versionCompany());
        return;
    }
    showBill(p.shown);
    txtICode->clear();
    txtQty->clear();
    txtRate->clear();
    txtBarcode->clear();
    Qnty = 1;
    // showBill makes two rows more than there are lines, so more than 2 rows means at least one
    // line. An empty bill leaves the current cell alone.
    if (MSGrid1->Rows() > 2) {
        MSGrid1->setRow(1);
        MSGrid1->setCol(ColRate);
    }
    Frame5->hide();
}

// ---- The scan ---------------------------------------------------------------------------------------

void frmTuch::txtBarcode_Scan() {
    const QString text = txtBarcode->text();
    // Leaving the box while a scan shows the batch list does not read it again.
    if (text.trimmed().isEmpty() || scanning_) return;
    // The flag is put back on each way out of the scan, by return or by exception. A flag left on
    // would turn away the scans that follow.
    const QScopedValueRollback<bool> busy(scanning_, true);
    documents::ScaleSettings scale;
    scale.prefix = mWPrefix;
    scale.prefixSize = mWPrefixSize;
    scale.codeLength = mItemLength;
    scale.weightLength = mQtyLength;
    scale.layout = documents::kTouchScaleLayout;
    touch::Scan s;
    const auto sayError = [](const QString& d) { MsgBox(QStringLiteral("Error:") + d); };
    // If the read fails, the cashier gets the message and the text stays in the box, as it does
    // for a scan that finds nothing.
    if (!guardedAs([&] { s = touch::readScan(AccLib::gConn, text, scale, mNegative, mBhno); }, sayError)) return;
    switch (s.kind) {
    case touch::ScanKind::Blank:
    case touch::ScanKind::Nothing: return;
    case touch::ScanKind::ItemCode:
        // Only the item: the batch of the line before stays the next touch's first choice.
        txtICode->setText(s.entry->iCode);
        txtIName->setText(s.entry->iName);
        txtQty->setText(QStringLiteral("1"));
        Qnty = 1;
        return;
    case touch::ScanKind::Scale:
        showEntry(*this, *s.entry);
        // Written after showEntry, which has just put its own form of the quantity in the box. The
        // amount for the line is already in Qnty and does not change.
        txtQty->setText(s.qtyText);
        guardedAs([this] { cmdEnter_Click(); }, sayError);
        return;
    case touch::ScanKind::Lot:
        showEntry(*this, *s.entry);
        // The lot path says nothing of a failure.
        quietly([this] { cmdEnter_Click(); });
        // Filled after the line has gone in, so the list only informs: touching a row puts it away
        // and does not alter the line.
        LVBatch->clear();
        for (const documents::BatchRow& b : s.lotBatches)
            LVBatch->addItem(b.bhNo, {plain(b.curQty), plain(b.sRate), plain(b.mrp), b.sSize, b.colour, b.mfg, b.exp,
                                      b.lotNo, plain(b.pRate), plain(b.nRate)});
        // A single batch leaves nothing to compare, so the list opens from two upwards. Giving it
        // the focus makes the barcode box lose its own, and scanning_ keeps that from starting a
        // second read.
        if (LVBatch->count() > 1) {
            LVBatch->raise();
            LVBatch->show();
            LVBatch->setFocus();
        }
        return;
    }
}

// ---- The bill grid ----------------------------------------------------------------------------------

void frmTuch::showBill(const touch::Shown& s) {
    MSGrid1->setGridFont(namedFont(font().family(), 12));
    MSGrid1->Clear();
    // Back to the smallest size before the fixed row and column are set; the rows for the lines
    // are added afterwards.
    MSGrid1->setRows(2);
    MSGrid1->setCols(kBillCols);
    MSGrid1->setFixedRows(1);
    MSGrid1->setFixedCols(1);
    const QStringList headers = {QStringLiteral("ID"),    QStringLiteral("CODE"),   QStringLiteral("NAME"),
                                 QStringLiteral("QTY"),   QStringLiteral("RATE"),   QStringLiteral("TOTAL"),
                                 QStringLiteral("REMARK"), QStringLiteral("KOT"),   QString()};
    for (int c = 0; c < kBillCols; ++c) MSGrid1->setTextMatrix(0, c, headers[c]);
    // A width of 1 keeps the id and the code out of sight while their text stays readable. Editing
    // and deleting find the stored line through the id in this column.
    for (const auto& [c, w] : std::initializer_list<std::pair<int, int>>{{ColId, 1}, {ColCode, 1}, {ColName, 2300},
                                                                          {ColQty, 900}, {ColRate, 850}})
        MSGrid1->setColWidth(c, w);
    // The keys are row numbers of the grid just cleared, and the new bill can have other lines in
    // the same rows.
    shownValues_.clear();
    MSGrid1->setRows(int(s.lines.size()) + 2);
    int row = 1;
    for (const documents::BillLine& l : s.lines) {
        // In the order of BillCol and, like the headers above, nine long, because the loops run to
        // kBillCols. A new column needs an entry in all three.
        const QStringList cells = {QString::number(l.id), l.iCode,      l.iName, plain(l.qty), money(l.rate),
                                   money(l.total),        l.remark,     l.tax,   plain(l.disc)};
        for (int c = 0; c < kBillCols; ++c) MSGrid1->setTextMatrix(row, c, cells[c]);
        // The unrounded figures by grid row. The editor starts from them, and settleGridEdit
        // compares with them to see whether anything was changed.
        shownValues_[row] = {l.qty, l.rate};
        ++row;
    }
    txtQty1->setText(s.qtySum);
    showTotals(s.totals);
}

void frmTuch::showTotals(const documents::BillTotals& t) {
    txtTotal1->setText(t.sAmt);
    txtDiscAmt->setText(t.discAmt);
    txtTaxAmt->setText(t.taxAmt);
    txtINCDiscount->setText(t.incDiscount);
    txtNRate->setText(t.nRate);
    txtTOTALBILL->setText(t.bAmt);
    // These two have no box, so members hold them: billOf sends the rounding with the bill, and
    // leaving the discount amount box needs the line discounts to work out its rate.
    mRoundOff = t.roundOff;
    mLineDiscTotal = t.lineDiscTotal;
}

void frmTuch::LOADSLD() {
    // Rebuilds grid and totals from what the slot holds, so anything typed in the grid and not yet
    // written disappears. Callers that want to keep an edit write it first.
    guarded([this] { showBill(touch::reload(AccLib::gConn, slot(), touch::billInputs(txtDiscRate->text(), txtAddCharge->text()))); });
}

void frmTuch::UpdateSLD() {
    const int row = MSGrid1->Row();
    const qint64 id = qint64(AccLib::ReadNumber(MSGrid1->TextMatrix(row, ColId)));
    // Only a positive id belongs to a stored line. The heading and the blank row at the end have
    // none, and nothing is written for them.
    if (id <= 0) return;
    touch::editLine(AccLib::gConn, slot(), id, MSGrid1->TextMatrix(row, ColQty), MSGrid1->TextMatrix(row, ColRate));
}

// Brings the grid to rest before the bill is used for something else: writes a changed figure,
// closes the editor and shows the stored lines again. It returns false only if a write was tried
// and failed. Callers then stop, so the bill is not saved, held or swapped with the cashier's
// change lost.
bool frmTuch::settleGridEdit() {
    // Compared as the grid shows a stored value: a figure typed over unchanged writes nothing.
    const auto differs = [](const QString& typed, double stored) {
        // Compares numbers and not texts, so 2 and 2.0 count as the same quantity.
        return AccLib::ReadNumber(typed) != AccLib::ReadNumber(plain(stored));
    };
    const bool open = !Text1->isHidden();
    const int row = MSGrid1->Row(), col = MSGrid1->Col();
    bool written = true;
    if (open && (col == ColQty || col == ColRate)) {
        // The heading and the blank last row have no entry here, so an editor standing on them
        // writes nothing.
        if (const auto v = shownValues_.find(row); v != shownValues_.end()) {
            // The editor's text for its own cell; the quantity already taken by Enter from its cell.
            const QString qty = col == ColQty ? Text1->text() : MSGrid1->TextMatrix(row, ColQty);
            // While the quantity is being edited, the rate sent along is the stored one and not
            // the cell's two decimals: a line at 12.3456 would otherwise become 12.35 when only
            // its quantity changes.
            const QString rate = col == ColRate ? Text1->text() : plain(v->second.second);
            const qint64 id = qint64(AccLib::ReadNumber(MSGrid1->TextMatrix(row, ColId)));
            if (id > 0 && (differs(qty, v->second.first) || differs(rate, v->second.second)))
                written = guarded([&] { touch::editLine(AccLib::gConn, slot(), id, qty, rate); });
        }
    }
    bool givenUp = false;
    // Looks for a quantity that Enter moved into its cell while the rate was never confirmed. Only
    // quantities are compared, because the rate cells are rounded and could differ from the stored
    // figure without an edit.
    for (const auto& [r, v] : shownValues_)
        if (differs(MSGrid1->TextMatrix(r, ColQty), v.first)) givenUp = true;
    if (open) Text1->hide();
    // With no editor open and no stray quantity the database is not read again. After a failed
    // write this also puts the stored figures back on the screen.
    if (open || givenUp) LOADSLD();
    return written;
}

void frmTuch::CalcTotals() {
    // Refreshes only the totals, from the slot's lines and the two boxes. The grid is not rebuilt,
    // so an edit in progress survives, which it would not with LOADSLD.
    showTotals(documents::CalcBillTotal(AccLib::gConn, slot(), touch::billInputs(txtDiscRate->text(), txtAddCharge->text()),
                                        documents::SaleForm::Touch));
}

namespace {

bool askDelete(const char* question) {
    return MsgBox(QString::fromLatin1(question), vbYesNo | vbCritical, versionCompany()) == vbYes;
}

}  // namespace

void frmTuch::deleteSelected() {
    if (!askDelete(touch::kDeleteLineQuestion)) return;
    // The line is named by its stored id, since row numbers are given out anew at each redraw. On
    // a blank row nothing is removed and the bill is just reloaded.
    const qint64 id = qint64(AccLib::ReadNumber(MSGrid1->TextMatrix(MSGrid1->Row(), ColId)));
    if (id > 0) parking::removeLine(AccLib::gConn, slot(), parking::byId(id));
    LOADSLD();
}

void frmTuch::deleteAll() {
    if (!askDelete(touch::kDeleteAllQuestion)) return;
    parking::emptySlot(AccLib::gConn, slot());
    LOADSLD();
}

// ---- Held bills -------------------------------------------------------------------------------------

void frmTuch::Command16_Click() {
    if (!settleGridEdit()) return;
    // Holding copies nothing: the lines already lie in their slot. Moving the counter on leaves
    // them there, and its change handler loads the next slot. That is why the open edit has to be
    // settled first, since slot() points elsewhere afterwards.
    txtCounter->setText(sales::nextSlot(txtCounter->text()));
}

void frmTuch::Command17_Click() {
    if (!settleGridEdit()) return;
    Frame2->setVisible(!isShown(Frame2));
    // The panel was made before others that can cover it, so it is brought to the front each time
    // it opens.
    if (isShown(Frame2)) Frame2->raise();
    LoadHeldBills();
}

void frmTuch::LoadHeldBills() {
    MSGRel->setGridFont(namedFont(font().family(), 12));
    MSGRel->Clear();
    MSGRel->setRows(2);
    MSGRel->setCols(3);
    const QStringList headers = {QStringLiteral("Counter"), QStringLiteral("Total Item"), QStringLiteral("Amount")};
    for (int c = 0; c < 3; ++c) {
        MSGRel->setTextMatrix(0, c, headers[c]);
        MSGRel->setColWidth(c, 2000);
    }
    const std::vector<touch::HeldBill> held = touch::heldBills(AccLib::gConn, AccLib::counterName());
    // One row for the heading, one for each held bill and a blank one at the end; two held bills
    // make 4 rows. A touch on the blank row finds no slot text and does nothing in MSGRel_Click.
    MSGRel->setRows(int(held.size()) + 2);
    int row = 1;
    for (const touch::HeldBill& h : held) {
        MSGRel->setTextMatrix(row, 0, h.slot);
        MSGRel->setTextMatrix(row, 1, QString::number(h.items));
        MSGRel->setTextMatrix(row, 2, h.amount);
        ++row;
    }
}

void frmTuch::MSGRel_Click(int row) {
    if (row < 1 || !settleGridEdit()) return;
    const QString shown = MSGRel->TextMatrix(row, 0);
    if (shown.isEmpty()) return;
    // Setting the counter is the whole recall: the change handler reloads the bill from that slot.
    // The bill left behind stays in its own slot.
    txtCounter->setText(shown);
    Frame2->hide();
}

void frmTuch::Command18_Click() {
    if (!askDelete(touch::kCancelBillQuestion)) return;
    // Empties only the slot on the screen, as deleteAll does after its own question; other held
    // bills keep their lines.
    parking::emptySlot(AccLib::gConn, slot());
    LOADSLD();
}

// ---- The tender panel -------------------------------------------------------------------------------

void frmTuch::cmdTender_Click() {
    // The total to be paid has to include a figure still being typed in the grid, so that is
    // written before the panel opens.
    if (!settleGridEdit()) return;
    Ftender->setVisible(!isShown(Ftender));
    if (isShown(Ftender)) Ftender->raise();
}

void frmTuch::tenderKey(const QString& digit) {
    QLineEdit* box = boxOfTag(*this, mFieldTag, true);
    if (!box) return;
    // Selected text is replaced, as it would be from a keyboard: with 250 selected, 5 gives 5;
    // without a selection it gives 2505.
    if (box->hasSelectedText()) box->clear();
    box->setText(box->text() + digit);
}

void frmTuch::tenderBack() {
    QLineEdit* box = boxOfTag(*this, mFieldTag, true);
    if (box && !box->text().isEmpty()) box->setText(box->text().chopped(1));
}

void frmTuch::tenderEnter() {
    if (mFieldTag == QLatin1String("T1")) {
        // 13 is the Enter key, so the keypad takes the same way through the editor as the
        // keyboard: from quantity to rate, then the write.
        editor_->keyPress(13);
        return;
    }
    // One press moves one box, by the tag as it stood.
    QWidget* next = nullptr;
    if (mFieldTag == QLatin1String("C1")) next = txtCard1;
    else if (mFieldTag == QLatin1String("C2")) next = txtCard2;
    else if (mFieldTag == QLatin1String("C3")) next = txtCard3;
    else if (mFieldTag == QLatin1String("C4")) next = cmdSave;
    // The tag stays after the tender panel is closed, so the next box may be out of sight; the
    // focus is moved only to one that can be seen.
    if (next && next->isVisible()) next->setFocus();
}

void frmTuch::CalcBalance() {
    double tendered = 0;
    for (QLineEdit* b : {txtCard1, txtCash, txtCard2, txtCard3}) tendered += AccLib::ReadNumber(b->text());
    // What is still to pay: a total of 100 with 60 in cash and 30 on a card leaves 10. Tendering
    // more than the total gives a negative figure, so 150 against 100 shows -50.
    txtBalance->setText(plain(AccLib::ReadNumber(txtTOTALBILL->text()) - tendered));
}

// ---- Save -----------------------------------------------------------------------------------------

namespace {

// The bill as the one sale save takes it: the touch member, this counter's open slot.
sales::SaleBill billOf(const frmTuch& f) {
    sales::SaleBill b;
    b.form = documents::SaleForm::Touch;
    const parking::Slot key = f.slot();
    b.counterId = key.counter;
    b.slot = key.slot;
    b.series = f.txtSr->text();
    b.shownBillNo = f.txtbillno->text();
    b.dateText = f.txtVdate->Text();
    b.acNo = f.txtAcNo->text();
    b.acName = f.txtAcName->text();
    b.userName = AccLib::gUserName;  // the logged-in user, not what a box shows
    b.sman = f.txtSMan->currentText();
    b.email = f.txtEmail->text();
    b.mobile = f.txtMobile->text();
    b.customer.mobile = f.txtMobile->text();
    b.customer.email = f.txtEmail->text();
    b.customer.fname = f.txtFName->text();
    b.customer.lname = f.txtLName->text();
    b.customer.flatNo = f.txtFlatNo->text();
    b.customer.landmark = f.txtLandMark->text();
    b.customer.roadNo = f.txtRDNo->text();
    b.customer.area = f.txtArea->text();
    b.customer.city = f.txtCity->text();
    // The amounts travel as the text in the boxes, not as numbers worked out here, so the totals
    // have to be fresh before this runs; cmdSave_Click sees to that.
    b.sAmt = f.txtTotal1->text();
    b.discAmt = f.txtDiscAmt->text();
    b.discRate = f.txtDiscRate->text();
    b.taxAmt = f.txtTaxAmt->text();
    b.bAmt = f.txtTOTALBILL->text();
    b.recAmt = f.txtRecAmt->text();
    b.incDiscount = f.txtINCDiscount->text();
    b.addCharge = f.txtAddCharge->text();
    b.cashAmt = f.txtCash->text();
    b.cardAmt = f.txtCard1->text();
    // The field names do not follow the boxes: the second card amount travels as chequeAmt, and
    // the second card's TID box as cardExpiry. Code that reads a touch bill back has to use the
    // same pairing.
    b.chequeAmt = f.txtCard2->text();
    b.card3Amt = f.txtCard3->text();
    b.cardNo = f.txtCardTID1->text();
    b.cardExpiry = f.txtCardTID2->text();
    // The same for each touch bill, however the payment is split; the split itself is in the four
    // amounts above.
    b.payType = QStringLiteral("Cash");
    b.roundOff = f.mRoundOff;
    b.saleBillFormat = f.mSaleBillFormat;
    return b;
}

void showRefusal(frmTuch& f, const sales::SaveResult& r) {
    using sales::SaveOutcome;
    // One row for each way a save can be refused, with its text and icon; a bad date and short
    // stock also name the control concerned. A new outcome of the save needs a row here to get its
    // own message.
    const Refusals<SaveOutcome> table{
        {SaveOutcome::InvalidAmount, QString::fromLatin1(touch::kInvalidBillAmount), vbCritical, nullptr, versionCompany()},
        {SaveOutcome::TenderMismatch, r.detail, vbOKOnly, nullptr},
        {SaveOutcome::BadDate, QStringLiteral("Error :The bill date ") + r.detail + QStringLiteral(" is not a date"),
         vbOKOnly, f.txtVdate},
        {SaveOutcome::NumbersExhausted, r.detail, vbCritical, nullptr},
        {SaveOutcome::StockShort, QStringLiteral("Not sufficient stock for sale !!") + QChar(13) + r.detail, vbCritical,
         f.MSGrid1},
        {SaveOutcome::AccountMissing, r.detail, vbCritical, nullptr},
        {SaveOutcome::Failed, r.detail + QChar(13) + QStringLiteral("The bill is not saved; it is still on the screen."),
         vbOKOnly, nullptr},
    };
    table.show(r.outcome);
}

}  // namespace

void frmTuch::cmdSave_Click() {
    if (!settleGridEdit()) return;
    // F3 can come while the discount rate box still has the focus and its lost-focus handler has
    // not run, so the totals are worked out again before billOf copies them.
    CalcTotals();
    sales::SaleBill b = billOf(*this);
    // The lambda limits the life of TokenKept to the save call, so it is gone before the result is
    // handled. mSaveToken is cleared only after a bill has been saved, so pressing save again
    // after a refusal does not begin by throwing the token away.
    const sales::SaveResult r = [&] {
        const documents::TokenKept token(mSaveToken, b.saveToken);
        return sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
    }();
    // Comes before the outcome is checked, so the account the save settled on is shown even when
    // the bill itself was refused.
    if (!r.acNo.isEmpty()) {
        txtAcNo->setText(r.acNo);
        txtAcName->setText(r.acName);
    }
    // A refusal leaves the slot, the boxes and the tender panel as they are, so the cashier can
    // correct the bill and save again.
    if (r.outcome != sales::SaveOutcome::Saved) {
        showRefusal(*this, r);
        return;
    }
    mSaveToken.clear();  // the next bill is a new save
    // Kept in a member because the box gets the next number below, and cmdSavePrint_Click still
    // needs this one for printing.
    mPrintBillNo = r.billNo;
    if (r.billNo != b.shownBillNo)
        MsgBox(QStringLiteral("Saved as Bill No ") + r.billNo + QStringLiteral(" !!"), vbInformation, kAppTitle);
    platform::show(r.notices);
    // Ready for the next bill; the held slots stay as they are.
    for (QLineEdit* e : {txtTotal1, txtTaxAmt, txtDiscRate, txtDiscAmt, txtRecAmt, txtAcName, Text1, txtMobile, txtEmail,
                         txtFName, txtLName, txtArea, txtRDNo, txtLandMark, txtMobile2, txtFlatNo, txtCity, txtCash,
                         txtCard1, txtCard2, txtCard3})
        e->clear();
    // The loop above empties the discount boxes, so the next bill starts without one. txtAddCharge
    // is not in its list, and the charge read from the settings goes on to the next bill.
    txtTOTALBILL->clear();
    TXTCID->clear();
    lv1->clear();
    cmdUpdate->setText(QStringLiteral("&Save"));
    Ftender->hide();
    Billno();
    txtCounter->setText(QStringLiteral("1"));
    // If the counter already read 1, the line above changes no text and its handler does not run.
    // This call clears the saved bill from the grid in that case too.
    LOADSLD();
}

void frmTuch::cmdSavePrint_Click() {
    const QString number = sales::common::saveForPrint(mPrintBillNo, [this] { cmdSave_Click(); });
    // An empty number stands for a save that stored nothing, and then nothing is printed.
    if (number.isEmpty()) return;
    sales::common::printSavedBill(number, printing::members::kTouchScreen, mSaleBillFormat, mRptSale);
}

// ---- The customer panel -----------------------------------------------------------------------------

void frmTuch::Check1_Click() {
    if (isShown(Frame6)) {
        // Closing through the check box also empties the tendered amounts and the discount rate.
        // The panel's own Close button only hides it and keeps what was typed.
        Frame6->hide();
        for (QLineEdit* e : {txtMobile, txtEmail, txtFlatNo, txtArea, txtRDNo, txtCity, txtCash, txtCard1, txtCard2, txtCard3,
                             txtDiscRate})
            e->clear();
        TXTCID->clear();
    } else {
        CalcTotals();
        Frame6->move(Frame6->x(), twips(100));
        Frame6->raise();
        Frame6->show();
    }
    // The tick follows the panel and not the click. After the Close button the box is still
    // ticked; the next click unticks it, the panel opens, and this line ticks it again. setChecked
    // does not emit clicked, so the handler is not run a second time.
    Check1->setChecked(isShown(Frame6));
}

void frmTuch::CustomerHelp() {
    lv1->clear();
    platform::ListRows rows;
    quietly([&] { rows = sales::touchCustomerRows(AccLib::gConn, txtFilter1->text()); });
    // Has to be read before the rows are moved into the list, as they cannot be relied on
    // afterwards. A failed lookup leaves them empty and hides the list like a filter without a
    // match.
    const bool found = !rows.empty();
    lv1->setRows(std::move(rows));
    if (lv1->Sorted()) lv1->Refresh();
    lv1->setVisible(found);
    // After the visibility is set, because the panel's height depends on whether the list shows.
    fitCustomerPanel();
}

void frmTuch::fitCustomerPanel() {
    // The base height plus the list's own: 3800 + 2500 = 6300 twips with the list open, which
    // holds a list that starts at 3700 and ends at 6200.
    Frame6->resize(Frame6->width(), twips(kCustomerPanelHeight) + (isShown(lv1) ? lv1->height() : 0));
}

void frmTuch::takeCustomerRow() {
    if (lv1->count() == 0) return;
    // With no row selected the first one is taken, so Enter right after filtering picks the top
    // match.
    const int row = std::max(0, lv1->selectedRow());
    txtMobile->setText(lv1->itemText(row, 0));
    // Called directly, because setting the text does not make the box lose the focus, and without
    // the lookup only the number would be filled in.
    txtMobile_LostFocus();
    txtMobile->setFocus();
    lv1->hide();
    fitCustomerPanel();
}

void frmTuch::txtMobile_LostFocus() {
    sales::CustomerLookup l;
    // An unknown number, or a failed lookup, leaves the boxes as typed, so details for a new
    // customer can be entered around this check.
    if (!quietly([&] { l = sales::lookUpCustomer(AccLib::gConn, txtMobile->text()); }) || !l.found) return;
    const sales::Customer& c = *l.found;
    // Only the caption changes here. Whether the customer is inserted or updated is decided by
    // saveCustomer, and cmdUpdate_Click reports its answer.
    cmdUpdate->setText(QStringLiteral("&Update"));
    // A column without a value (a null text) leaves its box, an empty one empties it; the
    // landmark is emptied either way.
    const std::vector<std::pair<QLineEdit*, QString>> boxes = {{txtFName, c.fname}, {txtLName, c.lname},
                                                               {txtFlatNo, c.flatNo}, {txtRDNo, c.roadNo},
                                                               {txtArea, c.area},     {txtCity, c.city},
                                                               {txtMobile2, c.mobile1}, {txtEmail, c.email}};
    for (const auto& [box, value] : boxes)
        if (!value.isNull()) box->setText(value);
    txtLandMark->setText(c.landmark);
    TXTCID->setText(c.id);
}

void frmTuch::cmdUpdate_Click() {
    sales::Customer c;
    c.mobile = txtMobile->text();
    c.email = txtEmail->text();
    c.fname = txtFName->text();
    c.lname = txtLName->text();
    c.flatNo = txtFlatNo->text();
    c.roadNo = txtRDNo->text();
    c.area = txtArea->text();
    c.city = txtCity->text();
    c.mobile1 = txtMobile2->text();
    c.landmark = txtLandMark->text();
    const sales::CustomerSave r = sales::saveCustomer(AccLib::gConn, documents::SaleForm::Touch, c);
    const std::vector<std::pair<sales::CustomerSave, QLineEdit*>> focus = {
        {sales::CustomerSave::InvalidMobile, txtMobile},
        {sales::CustomerSave::InvalidFirstName, txtFName},
        {sales::CustomerSave::InvalidLastName, txtLName},
        {sales::CustomerSave::InvalidFlatNo, txtFlatNo}};
    // The first matching refusal shows its message, moves the focus to the box it concerns and
    // ends the routine, with all entries left in place.
    for (const auto& [outcome, box] : focus) {
        if (r != outcome) continue;
        MsgBox(sales::touchCustomerMessage(r), vbCritical, versionCompany());
        box->setFocus();
        return;
    }
    // Whatever is not in the table above and is not an insert is reported as an update, so a new
    // kind of refusal has to be added to the table or it would read as a success.
    MsgBox(r == sales::CustomerSave::Inserted ? msg::kInsert : msg::kUpdate);
}

void frmTuch::Command22_Click() {
    for (QLineEdit* e : {txtMobile, txtEmail, txtFName, txtLName, txtArea, txtRDNo, txtLandMark, txtMobile2, txtFlatNo, txtCity})
        e->clear();
    // With the boxes empty no known customer is loaded, so the caption goes back to the one for a
    // new entry.
    cmdUpdate->setText(QStringLiteral("&Save"));
    txtMobile->setFocus();
}

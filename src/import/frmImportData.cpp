#include "import/frmImportData.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "import/frmImportDataList.h"
#include "import/importsource.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using dataimport::Kind;
using platform::onClick;

namespace {
namespace msg {
const QString caption = QStringLiteral("Import Data ");
const QString databaseFilter = QStringLiteral("*.*");
const QString sheetFilter = QStringLiteral("*.xls;*.xlsx");
const QString invalidDate = QStringLiteral("Invalid Date !!");
}  // namespace msg

QRadioButton* option(const char* caption, QWidget* parent) { return new QRadioButton(QString::fromLatin1(caption), parent); }

QGroupBox* format(const char* caption, const std::vector<const char*>& labels, QWidget* parent, int left, int top) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), parent);
    std::vector<platform::Place> places{{box, left, top, 3900, 300 + 255 * int(labels.size())}};
    int y = 240;
    for (const char* l : labels) {
        places.push_back({new QLabel(QString::fromLatin1(l), box), 120, y, 3600, 255});
        y += 255;
    }
    platform::applyPlaces(places);
    return box;
}

}  // namespace

frmImportData::frmImportData() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(9000, 5850);
    Frame5 = new QGroupBox(QStringLiteral("Import"), this);
    opdatabase = option("Database", Frame5);
    OpExcel = option("Excel", Frame5);
    Frame8 = new QGroupBox(this);
    Label23 = new QLabel(QStringLiteral("Importing for Excel"), Frame8);

    F1 = new QFrame(this);
    F1->setFrameShape(QFrame::Box);
    Frame2 = new QGroupBox(F1);
    OpSaleInvoice = option("Import Sale Invoices", Frame2);
    OpPurchase = option("Import Purchase Invoices", Frame2);
    OpCustomer = option("Import Customer Master", Frame2);
    OpProduct = option("Import Product Master", Frame2);
    Frame3 = new QGroupBox(F1);
    auto* lblFrom = new QLabel(QStringLiteral("From"), Frame3);
    auto* lblUpto = new QLabel(QStringLiteral("UpTo"), Frame3);
    txtFrom = new platform::MaskedBox(Frame3);
    txtUpto = new platform::MaskedBox(Frame3);
    for (platform::MaskedBox* b : {txtFrom, txtUpto}) b->setMask(QStringLiteral("##/##/####"));
    Label1 = new QLabel(QStringLiteral("Location"), F1);
    txtLocation = new QLineEdit(F1);
    Command1 = new QPushButton(QStringLiteral("Browse"), F1);
    Frame4 = new QGroupBox(F1);
    cmdShow = new QPushButton(QStringLiteral("&Show"), Frame4);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), Frame4);

    F2 = new QFrame(this);
    F2->setFrameShape(QFrame::Box);
    OpPM = option("Import Product Master", F2);
    OpCM = option("Import Customer Master", F2);
    OpStk = option("Import Opening Stock", F2);
    Label4 = new QLabel(QStringLiteral("File Location"), F2);
    txtExcelFile = new QLineEdit(F2);
    Command2 = new QPushButton(QStringLiteral("Browse"), F2);
    Frame7 = new QGroupBox(F2);
    Command4 = new QPushButton(QStringLiteral("&Show"), Frame7);
    Command3 = new QPushButton(QStringLiteral("&Cancel"), Frame7);
    // The three column orders, one place: the chosen kind's shows.
    F4 = format("Product Format", {"1: ICode", "2: IName", "3: Category", "4: Company", "5: Unit", "6: STax", "7: PTax",
                                   "8: Sale Rate", "9: Purchase Rate", "10: Barcode"}, F2, 120, 1500);
    f5 = format("Customer Format", {"1: Code", "2: Name", "3: Add1", "4: Add2", "5: Phone", "6: Fax", "7: Mobile", "8: Email"},
                F2, 120, 1500);
    FRStk = format("Stock Format", {"1: ICode", "2: IName", "3: BHNO", "4: OP QTY", "5: MRP", "6: SRATE", "7: PRATE",
                                    "8: NRATE", "9: MFG", "10: EXP", "11: LOTNO"}, F2, 120, 1500);

    platform::applyPlaces({
        {Frame5, 120, 60, 4260, 600},     {opdatabase, 240, 240, 1200, 285}, {OpExcel, 2040, 240, 900, 285},
        {Frame8, 4560, 60, 4320, 600},    {Label23, 240, 240, 3000, 285},
        {F1, 120, 720, 4260, 5000},
        {Frame2, 120, 60, 4020, 1380},    {OpSaleInvoice, 120, 240, 2700, 255}, {OpPurchase, 120, 510, 2700, 255},
        {OpCustomer, 120, 780, 2700, 255}, {OpProduct, 120, 1050, 2700, 255},
        {Frame3, 120, 1500, 4020, 780},   {lblFrom, 120, 300, 600, 285},     {txtFrom, 720, 270, 1200, 315},
        {lblUpto, 2040, 300, 600, 285},   {txtUpto, 2640, 270, 1200, 315},
        {Label1, 120, 2400, 900, 285},    {txtLocation, 120, 2700, 2880, 315}, {Command1, 3060, 2670, 1080, 375},
        {Frame4, 120, 3300, 4020, 720},   {cmdShow, 720, 240, 1200, 375},    {cmdCancel, 2160, 240, 1200, 375},
        {F2, 4560, 720, 4320, 5000},
        {OpPM, 120, 120, 2700, 255},      {OpCM, 120, 390, 2700, 255},       {OpStk, 120, 660, 2700, 255},
        {Label4, 120, 960, 1200, 285},    {txtExcelFile, 120, 1200, 2940, 315}, {Command2, 3120, 1170, 1080, 375},
        {Frame7, 120, 4440, 4080, 520},   {Command4, 720, 120, 1200, 375},   {Command3, 2160, 120, 1200, 375},
    });
    // Frame7 lies under the tallest format frame.
    F2->resize(F2->width(), platform::twips(5000));

    platform::SelectAllOnFocus({txtFrom, txtUpto});
    platform::CloseForm(cmdCancel);
    platform::CloseForm(Command3);
    onClick(opdatabase, [this] { showPanel(); });
    onClick(OpExcel, [this] { showPanel(); });
    for (QRadioButton* o : {OpPM, OpCM, OpStk}) onClick(o, [this] { showFormat(); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(Command4, [this] { Command4_Click(); });
}

void frmImportData::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    txtFrom->setText(today);
    txtUpto->setText(today);
    opdatabase->setChecked(true);
    OpSaleInvoice->setChecked(true);
    OpPM->setChecked(true);
    showPanel();
    showFormat();
}

void frmImportData::showPanel() {
    F1->setEnabled(opdatabase->isChecked());
    F2->setEnabled(!opdatabase->isChecked());
}

void frmImportData::showFormat() {
    F4->setVisible(OpPM->isChecked());
    f5->setVisible(OpCM->isChecked());
    FRStk->setVisible(OpStk->isChecked());
}

// Browse: a file chosen replaces the path; a cancelled dialog leaves it as it was.
void frmImportData::Command1_Click() { platform::browseInto(txtLocation, msg::databaseFilter); }

void frmImportData::Command2_Click() { platform::browseInto(txtExcelFile, msg::sheetFilter); }

namespace {

// The import list window, shown beside this one; it keeps the main menu disabled while it is open.
frmImportDataList& listWindow() {
    auto& list = platform::formInstance<frmImportDataList>();
    return list;
}

void showList(frmImportDataList& list) {
    list.Show();
    admin::disableMainMenuWhileOpen(&list);
}

}  // namespace

void frmImportData::cmdShow_Click() {
    const Kind kind = OpSaleInvoice->isChecked() ? Kind::SaleBills
                      : OpPurchase->isChecked()  ? Kind::PurchaseBills
                      : OpCustomer->isChecked()  ? Kind::Accounts
                                                 : Kind::Products;
    QDate from, upto;
    if (kind == Kind::SaleBills || kind == Kind::PurchaseBills) {
        from = AccLib::ParseDate(txtFrom->Text());
        upto = AccLib::ParseDate(txtUpto->Text());
        if (!from.isValid() || !upto.isValid()) {
            platform::MsgBox(msg::invalidDate, platform::vbCritical, platform::kAppTitle);
            (from.isValid() ? txtUpto : txtFrom)->setFocus();
            return;
        }
    }
    // Tried on a connection of its own first: a source refused leaves the list shown, and the
    // source it was loaded from, as they were.
    platform::Connection tried;
    if (auto r = dataimport::openSource(tried, txtLocation->text(), AccLib::gConn)) {
        platform::ShowError(r->text);
        return;
    }
    if (auto r = dataimport::missingColumns(tried, dataimport::listTable(kind), dataimport::listSourceColumns(kind))) {
        platform::ShowError(r->text);
        return;
    }
    tried.close();
    frmImportDataList& list = listWindow();
    list.showSourceList(kind, nullptr);  // the old list lets go of the source first
    AccLib::gImportConn.setSettings(tried.settings());
    AccLib::gImportConn.open();
    list.showSourceList(kind, std::make_unique<dataimport::SourceListPages>(AccLib::gImportConn, kind, from, upto));
    showList(list);
}

void frmImportData::Command4_Click() {
    const Kind kind = OpCM->isChecked() ? Kind::SheetAccounts : OpPM->isChecked() ? Kind::SheetProducts : Kind::SheetStock;
    dataimport::SheetList sheet = dataimport::readSheetList(txtExcelFile->text(), kind);
    if (sheet.refusal) {
        platform::ShowError(sheet.refusal->text);
        return;
    }
    frmImportDataList& list = listWindow();
    list.showSheetList(kind, std::move(sheet.rows));
    showList(list);
}

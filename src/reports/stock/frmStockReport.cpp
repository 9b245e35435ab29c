/*
 * Collects the choices for the stock grid and opens it. The controls set the date, category, batch
 * or item view and values; Show reads them, has frmItemWiseStocks load itself to match, and then
 * brings that window to the front. The category box counts only while it is enabled, so the radio
 * buttons steer the report through that state and are not read by Show.
 */
#include "reports/stock/frmStockReport.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/stock/frmItemWiseStocks.h"

using namespace platform;

namespace reports::stock {

namespace {
namespace msg {
const QString caption = QStringLiteral("Stock Report");
}

// A Y/N box: one character, upper-cased on every change.
void yesNoBox(QLineEdit* box) {
    box->setMaxLength(1);
    // Setting the text raises textChanged again, and the comparison ends the loop: y becomes Y,
    // the second call finds nothing to change and stops.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& t) {
        const QString up = t.toUpper();
        if (up != t) box->setText(up);
    });
}
}  // namespace

frmStockReport::frmStockReport() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(4935, 4320);
    Frame1 = new QFrame(this);
    OpAllItems = new QRadioButton(QStringLiteral("All Item"), Frame1);
    OpGroup = new QRadioButton(QStringLiteral("Category Wise"), Frame1);
    Label1 = new QLabel(QStringLiteral("Category"), this);
    txtCategory = new QComboBox(this);
    txtCategory->setEditable(true);
    // Text typed into the box is used as it stands and is not added to the list.
    txtCategory->setInsertPolicy(QComboBox::NoInsert);
    Label2 = new QLabel(QStringLiteral("As On Date"), this);
    txtAsonDate = new MaskedBox(this);
    txtAsonDate->setMask(QStringLiteral("##/##/####"));
    Label3 = new QLabel(QStringLiteral("Show Value"), this);
    txtShowValue = new QLineEdit(this);
    Label4 = new QLabel(QStringLiteral("Print Batch Stock"), this);
    txtNill = new QLineEdit(this);
    cmdShow = new QPushButton(QStringLiteral("Show"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);

    applyPlaces({
        {Frame1, 120, 120, 4575, 495},      {OpAllItems, 120, 150, 1815, 255}, {OpGroup, 2280, 150, 2055, 255},
        {Label1, 120, 840, 1335, 255},      {txtCategory, 1560, 780, 3135, 315}, {Label2, 120, 1320, 1335, 255},
        {txtAsonDate, 1560, 1260, 1455, 375}, {Label3, 120, 1800, 1335, 255}, {txtShowValue, 1560, 1740, 375, 375},
        {Label4, 120, 2280, 1455, 255},     {txtNill, 1560, 2220, 375, 375},   {cmdShow, 1560, 2880, 1335, 495},
        {cmdCancel, 3000, 2880, 1335, 495},
    });
    setTabOrder(OpAllItems, OpGroup);
    setTabOrder(OpGroup, txtCategory);
    setTabOrder(txtCategory, txtAsonDate);
    setTabOrder(txtAsonDate, txtShowValue);
    setTabOrder(txtShowValue, txtNill);
    setTabOrder(txtNill, cmdShow);
    setTabOrder(cmdShow, cmdCancel);

    // Setting the button in code does not raise clicked, so the category box has to be disabled
    // here by hand to match.
    OpAllItems->setChecked(true);
    txtCategory->setEnabled(false);
    SelectAllOnFocus(txtAsonDate);
    yesNoBox(txtShowValue);
    yesNoBox(txtNill);
    // The typed category is cleared as well, so a later switch to Category Wise starts from a
    // blank box.
    QObject::connect(OpAllItems, &QRadioButton::clicked, this, [this] {
        txtCategory->setEnabled(false);
        txtCategory->setEditText(QString());
    });
    QObject::connect(OpGroup, &QRadioButton::clicked, this, [this] { txtCategory->setEnabled(true); });
    onClick(cmdShow, [this] { cmdShow_Click(); });
    CloseForm(cmdCancel, this);
}

void frmStockReport::Form_Load() {
    txtAsonDate->setText(AccLib::DisplayDate(QDate::currentDate()));
    AccLib::gConn.ensureOpen();
    platform::fillList(txtCategory, [] { return lists::categoryNames(AccLib::gConn); });
    // Clears the box after the fill, so that no listed category looks chosen when the form opens.
    txtCategory->setEditText(QString());
    txtShowValue->setText(QStringLiteral("N"));
    txtNill->setText(QStringLiteral("N"));
}

void frmStockReport::cmdShow_Click() {
    const QDate asOn = boxDate(txtAsonDate->Text(), Label2->text());
    // A disabled box gives a blank category, which the grid's loaders take as every item. Category
    // Wise with nothing typed therefore gives the same result as All Item.
    const QString category = txtCategory->isEnabled() ? txtCategory->currentText() : QString();
    frmItemWiseStocks& grid = formInstance<frmItemWiseStocks>();
    // Only Y selects the batch view; N, a blank or another letter gives one line per item. The
    // same text is passed on, but the choice of loader is made here.
    if (txtNill->text() == QLatin1String("Y"))
        grid.LoadBatchWiseStock(asOn, category, txtNill->text(), txtShowValue->text());
    else
        grid.LoadItemWiseStock(asOn, category, txtNill->text(), txtShowValue->text());
    // Shown after the load has been started, so the window does not come up with the figures of an
    // earlier request.
    grid.Show();
    grid.raise();
}

}  // namespace reports::stock

/*
 * Builds a small form that shows a stored purchase bill and moves it to another series. Leaving a
 * series box fills in the number beside it, Get Bill lists the bill named by the old number, and
 * Change hands the old number, the new series and the new number to moveBillSeries. The database
 * work is in seriesmove; the form passes box texts and shows results.
 */
#include "purchases/frmChangePurchaseSerises.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "purchases/seriesmove.h"

using namespace platform;

frmChangePurchaseSerises::frmChangePurchaseSerises() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Change Purchase "));
    txtSR1 = new QLineEdit(this);
    txtBillno1 = new QLineEdit(this);
    txtSr2 = new QLineEdit(this);
    txtBillno2 = new QLineEdit(this);
    MSGRID = new FlexGrid(this);
    Command1 = new QPushButton(QStringLiteral("Get Bill"), this);
    Command2 = new QPushButton(QStringLiteral("Change"), this);
    applyPlaces({
        {new QLabel(QStringLiteral("Old Bill Serises :"), this), 120, 120, 1500, 285}, {txtSR1, 1680, 120, 500, 285},
        {txtBillno1, 2280, 120, 1500, 285},
        {new QLabel(QStringLiteral("New Bill Serises :"), this), 120, 520, 1500, 285}, {txtSr2, 1680, 520, 500, 285},
        {txtBillno2, 2280, 520, 1500, 285},
        {Command1, 3900, 100, 1200, 330}, {Command2, 3900, 500, 1200, 330},
        {MSGRID, 120, 960, 4980, 2100},
    });
    setTwipsSize(5300, 3300);
    onLostFocus(txtSR1, [this] { OldSeriesBillno(); });
    onLostFocus(txtSr2, [this] { NewSeriesBillno(); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
}

// The number already in the box goes in together with the series, and whatever nextSeriesBillNo
// returns replaces it.
void frmChangePurchaseSerises::OldSeriesBillno() {
    txtBillno1->setText(purchases::nextSeriesBillNo(AccLib::gConn, txtSR1->text(), txtBillno1->text()));
}

void frmChangePurchaseSerises::NewSeriesBillno() {
    txtBillno2->setText(purchases::nextSeriesBillNo(AccLib::gConn, txtSr2->text(), txtBillno2->text()));
}

// The grid is emptied and laid out before the look-up, so a number without a bill leaves an empty
// grid and not the details of the bill shown before.
void frmChangePurchaseSerises::Command1_Click() {
    MSGRID->clear();
    MSGRID->setCols(3);
    MSGRID->setRows(6);
    MSGRID->setFixedRows(1);
    MSGRID->setFixedCols(1);
    MSGRID->setColWidth(0, 1);
    MSGRID->setColWidth(1, 1200);
    MSGRID->setColWidth(2, 3000);
    const auto bill = purchases::billSummary(AccLib::gConn, txtBillno1->text());
    if (!bill) return;
    const QString rows[][2] = {{QStringLiteral("SRNO"), bill->billNo},
                               {QStringLiteral("BILLNO"), bill->pBillNo},
                               {QStringLiteral("PARTY"), bill->party},
                               {QStringLiteral("BAMT"), bill->amount},
                               {QStringLiteral("TOTAL ITEMS"), QString::number(bill->items)}};
    // Row 0 is the fixed heading row, so entry i goes to row i + 1: SRNO lands in row 1 and TOTAL
    // ITEMS in row 5, the last of the six.
    for (int i = 0; i < 5; ++i) {
        MSGRID->setTextMatrix(i + 1, 1, rows[i][0]);
        MSGRID->setTextMatrix(i + 1, 2, rows[i][1]);
    }
}

// The old series box is not passed on: the bill is named by txtBillno1 alone.
void frmChangePurchaseSerises::Command2_Click() {
    const purchases::SeriesMove m = purchases::moveBillSeries(AccLib::gConn, AccLib::gMasterConn, txtBillno1->text(),
                                                              txtSr2->text(), txtBillno2->text(), AccLib::gUserName);
    MsgBox(purchases::seriesMoveMessage(m), vbOKOnly, kAppTitle);
}

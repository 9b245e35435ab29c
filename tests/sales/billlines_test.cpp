// A saved bill's lines carry its header: the bill date, the account's number and name and the
// salesman of the bill as saved, also on lines parked before the account was chosen. Driven
// through the main sale screen as a shop does it (items first, the customer after), in both
// engines, with the reports that read the customer from the line.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/rows.h"
#include "reports/sales/itemwise.h"
#include "reports/sales/periodsales.h"
#include "reports/sales/sales_support.h"
#include "sales/frmSale2.h"
#include "support/fixture.h"

namespace {

using salestest::row;
using salestest::Rows;
using salestest::shown;

QString cell(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("<null>");
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    if (ok && (v.metaType().id() != QMetaType::QString || v.toString().contains(QLatin1Char('.'))))
        return QString::number(d, 'g', 12);
    return v.toString();
}

QStringList rowsOf(const QString& sql) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(AccLib::gConn, sql)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i) cells << cell(r.value(i));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class BillLinesCarryTheHeader : public vt::FormTest<frmSale2> {
protected:
    void SetUp() override {
        vt::FormTest<frmSale2>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        AccLib::gCounterName = QStringLiteral("TEST-COUNTER");
        company("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('CSALE', 'COUNTER SALE', 'C'), ('C7', 'RAVI KUMAR', 'C'), "
                "('SALE', 'Sales A/c', ''), ('CASH', 'Cash', ''), ('BANK', 'Bank A/c', '')");
        company("INSERT INTO SMAN (SCode, SName) VALUES ('SM1', 'ANIL'), ('SM2', 'BINA')");
        company("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnInclusive) VALUES ('V5', 'Sale', 5, 0, '0', '0')");
        company("INSERT INTO PRODUCT (ICode, IName, STax, Packing, SRate) VALUES ('A1', 'APPLE', 'V5', 'PCS', 10), "
                "('12345', 'SUGAR', 'V5', 'KGS', 50)");
        company("INSERT INTO BATCH (ICode, IName, BhNo, LotNo, CurQty, Billno, SRate, MRP, NRate) VALUES "
                "('A1', 'APPLE', 'B1', '90000001', 5, 'P1', 10, 12, 8), ('12345', 'SUGAR', 'S1', '90000004', 20, 'P1', 50, 55, 45)");
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (SaleRate, Negative, FocusQty, ALLOWMODIFY) VALUES ('SRate', '1', 0, '0')");
        open();
    }
    void TearDown() override {
        AccLib::gCounterName.clear();
        vt::deleteWindows();
        vt::FormTest<frmSale2>::TearDown();
    }
    void scan(const char* lot) {
        vt::retype(form->txtICode, QString::fromLatin1(lot));
        vt::enter(form->txtICode);
    }
};

// Two apples and a sugar scanned while the bill is the counter sale's; then the customer typed by
// name and the salesman picked; F5 saves. Every line names the bill's customer and salesman.
TEST_P(BillLinesCarryTheHeader, LinesAddedBeforeTheAccountNameTheSavedBillsCustomer) {
    form->aVdate->setText(QStringLiteral("05/03/2026"));
    scan("90000001");
    scan("90000004");
    scan("90000001");
    ASSERT_EQ(form->lv1->count(), 2);
    ASSERT_EQ(form->txtAcNo->text(), QStringLiteral("CSALE"));

    vt::retype(form->txtAcName, QStringLiteral("RAVI KUMAR"));
    vt::leave(form->txtAcName, form->txtSMan);
    ASSERT_EQ(form->txtAcNo->text(), QStringLiteral("C7"));
    form->txtSMan->setFocus();
    vt::key(form->txtSMan, Qt::Key_Down);  // SM1, then SM2
    vt::key(form->txtSMan, Qt::Key_Down);
    ASSERT_EQ(form->txtSMan->currentText(), QStringLiteral("SM2"));
    vt::retype(form->txtCashAmt, form->txtBamt->Text());
    vt::key(form->txtCashAmt, Qt::Key_F5);
    ASSERT_EQ(vt::count("SALE"), 1) << dialogs.prompts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(rowsOf("SELECT BillNo, Sr, VDate, AcNo, AcName, SMan FROM SALE"),
              QStringList{QStringLiteral("S000000001|S|2026-03-05|C7|RAVI KUMAR|SM2")});
    // The line as the Add wrote it, with the header's date, account and salesman: 2 apples at 10
    // (net purchase rate 8; merged, so its remark is the typed text) and a sugar at 50 (45), tax
    // code V5 exclusive: IRate the rate.
    const QStringList want = {
        "S000000001|2026-03-05|C7|RAVI KUMAR|A1|APPLE|B1|2|0|10|0|20|V5|S|1||0|2|S|B|10|8|20|16|10|20|90000001||SM2|0||||",
        "S000000001|2026-03-05|C7|RAVI KUMAR|12345|SUGAR|S1|1|0|50|0|50|V5|S|2|0|0|1|S|B|50|45|50|45|50|50|90000004||SM2|0||||",
    };
    EXPECT_EQ(rowsOf("SELECT BillNo, VDate, AcNo, AcName, ICode, IName, BhNo, Qnty, Free, Rate, Disc, Total, Tax, Rec_Type, "
                     "SRNO, Extra1, StkIn, StkOut, Sr, CounterNo, NetSRate, NetPRate, NetSAmt, NetPAmt, IRate, ITotal, LotNo, "
                     "AcType, SMan, IDisc, SSize, Colour, Mfg, Exp FROM SLD ORDER BY SRNO"),
              want);

    // The reports that read the customer from the line.
    using namespace reports::sales;
    const reports::Period march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const std::vector<ListedLine> apples = itemLinesOfPeriod(AccLib::gConn, Book::Sale, QStringLiteral("A1"), march);
    ASSERT_EQ(apples.size(), 1u);
    EXPECT_EQ(apples[0].number + QLatin1Char('|') + apples[0].date + QLatin1Char('|') + apples[0].party + QLatin1Char('|') +
                  apples[0].qty,
              QStringLiteral("S000000001|05-Mar-2026|RAVI KUMAR|2"));
    EXPECT_EQ(shown(customerItems(AccLib::gConn, march, QStringLiteral("RAVI KUMAR"), 10), 1, 5),
              (Rows{row({"ICode", "Product Name", "Qty", "Avg.Rate", "Amount"}), row({"A1", "APPLE", "2", "10.00", "20.00"}),
                    row({"12345", "SUGAR", "1", "50.00", "50.00"}), row({"", "Total", "3", "", "70.00"})}));
    EXPECT_EQ(shown(productCustomers(AccLib::gConn, march, QStringLiteral("APPLE")), 1, 4),
              (Rows{row({"CODE", "NAME", "QTY", "FREE"}), row({"C7", "RAVI KUMAR", "2", "0"}), QStringList(4, QString()),
                    row({"", "Total", "2", "0"})}));
}

// A recalled bill given to another customer and salesman: its lines, kept under their row keys,
// take the new header too.
TEST_P(BillLinesCarryTheHeader, ARecalledBillGivenToAnotherCustomerRenamesItsLines) {
    form->aVdate->setText(QStringLiteral("05/03/2026"));
    scan("90000001");
    vt::retype(form->txtCashAmt, form->txtBamt->Text());
    vt::key(form->txtCashAmt, Qt::Key_F5);
    ASSERT_EQ(vt::count("SALE"), 1);
    const QString lineKey = vt::one("SELECT ID FROM SLD");
    EXPECT_EQ(rowsOf("SELECT AcNo, AcName, SMan FROM SLD"), QStringList{QStringLiteral("CSALE|COUNTER SALE|SM1")});

    vt::retype(form->txtbillno, QStringLiteral("S000000001"));
    ASSERT_EQ(form->lv1->count(), 1);
    vt::retype(form->txtAcName, QStringLiteral("RAVI KUMAR"));
    vt::leave(form->txtAcName, form->txtSMan);
    form->txtSMan->setCurrentIndex(form->txtSMan->findText(QStringLiteral("SM2")));
    vt::retype(form->txtCashAmt, form->txtBamt->Text());
    vt::key(form->txtCashAmt, Qt::Key_F5);
    EXPECT_EQ(rowsOf("SELECT AcNo, AcName, SMan FROM SALE"), QStringList{QStringLiteral("C7|RAVI KUMAR|SM2")});
    EXPECT_EQ(rowsOf("SELECT AcNo, AcName, SMan FROM SLD"), QStringList{QStringLiteral("C7|RAVI KUMAR|SM2")});
    EXPECT_EQ(vt::one("SELECT ID FROM SLD"), lineKey);
}

VT_BOTH_ENGINES(BillLinesCarryTheHeader);

}  // namespace

// The batch and expiry window and the style, size and colour window as an operator drives them:
// dates typed, Enter to Show, options by the mouse, the filter typed key by key; Print (the text
// report byte for byte at two margins, the staged rows of this counter whole, titled by the view
// the grid shows) and Export read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "admin/frmRpt.h"
#include "batch_support.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "reports/batch/frmExpiryReports.h"
#include "reports/batch/frmStyleSizeStockReports.h"
#include "support/reportwindows.h"

using namespace batchtest;
using namespace reports::batch;
using platform::FlexGrid;

namespace {

QStringList widened(QStringList r, int n) {
    while (r.size() < n) r << QString();
    return r;
}
// This counter's staged rows in staging order: DatePeriod, Col1 to Col11, Account (Null as empty).
std::vector<QStringList> staged() {
    QStringList cols{s("DatePeriod")};
    for (int i = 1; i <= 11; ++i) cols << QStringLiteral("Col%1").arg(i);
    return vt::stagedRows(cols << s("Account"));
}
// What a Print through the report stages: each row between the period and the title and account,
// then the empty row before the totals, then the company row.
std::vector<QStringList> stagedPrint(const QString& period, const QString& title, const QString& account,
                                     const std::vector<QStringList>& rows) {
    const auto line = [&](const QStringList& cells) { return QStringList{period} + cells + QStringList{title, account}; };
    std::vector<QStringList> out;
    for (const QStringList& r : rows) out.push_back(line(r));
    out.push_back(line(widened({}, 10)));
    out.push_back(QStringList(13, QString()));
    return out;
}
QString devFile() {
    QFile f(AccLib::programFile(s("DEV.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : s("<no DEV.txt>");
}
QString pad(int n) { return QString(n, QLatin1Char(' ')); }
// A text line of the item layout: the ten fields left-aligned in 10, 12, 26, 10 and six of 12.
QString fields(const QStringList& f) {
    static const int widths[] = {10, 12, 26, 10, 12, 12, 12, 12, 12, 12};
    QString out;
    for (int i = 0; i < 10; ++i) out += f.value(i).leftJustified(widths[i]);
    return out;
}
// Every line of the report, the company's name and address and the title centred in 77.
QString report(int margin, const QString& heading, const QStringList& body, const QString& totals) {
    const QString m = pad(margin), rule = m + QString(77, QLatin1Char('='));
    QStringList lines{pad(33) + s("ACME STORES") + pad(33), pad(34) + s("MAIN ROAD") + pad(34), pad(31) + s("Item Wise Sale") + pad(31),
                      QString(), rule, m + heading, rule};
    for (const QString& b : body) lines << m + b;
    lines << rule << m + totals << rule;
    return lines.join(s("\r\n")) + s("\r\n");
}

template <class F>
class BatchWindow : public BatchData<vt::FormTest<F>> {
protected:
    void SetUp() override {
        BatchData<vt::FormTest<F>>::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped()) return;
        AccLib::gCompanyName = s("ACME STORES");
        AccLib::gAdd1 = s("MAIN ROAD");
        AccLib::gAdd2 = s("TOWN");
        AccLib::gLeftMargin = 0;
        // The worked example (5 at 30) and a batch of opening stock only, with a long name and
        // barcode that the print cuts.
        this->add(Batch{"I1", "B1", "SOAP", "90000001", s("Red"), s("XL"), "10/03/2026", 0, 9, "P01", "E1"});
        this->add(Batch{"I2", "B2", "A VERY LONG TEA NAME", "BARCODE-OF-THIRTY-CHARACTERS-X", s(""), s(""), "31/03/2026", 2,
                        10, "P'02", "E2"});
        this->add(Batch{"I3", "B3", "SALT", "90000003", s(""), s(""), "01/04/2026", 3, 1, "", ""});
        this->sold("P", "P0001", QDate(2026, 3, 1), "I1", "SOAP", "90000001", "B1", "Red", "XL", 4, 25.0, 100.0, "SUPPLIER");
        this->sold("P", "P0002", QDate(2026, 3, 2), "I1", "SOAP", "90000001", "B1", "Red", "XL", 6, 33.33, 200.0, "SUPPLIER");
        this->sold("S", "S0001", QDate(2026, 3, 3), "I1", "SOAP", "90000001", "B1", "Red", "XL", 5, 40.0, 200.0, "CASH",
                   "01/01/2026", "10/03/2026");
        f = this->open();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        AccLib::gLeftMargin = 0;
        platform::setSpreadsheetOpenHook(nullptr);
        BatchData<vt::FormTest<F>>::TearDown();
    }
    F* f = nullptr;
};

using ExpiryWindow = BatchWindow<frmExpiryReports>;

TEST_P(ExpiryWindow, ShowPrintAndExportByKeyboardAndMouse) {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    EXPECT_EQ(f->windowTitle(), s("Date wise Expiry Reports"));
    EXPECT_TRUE(f->OpExp->isChecked());
    EXPECT_FALSE(f->chkRPT->isChecked());
    EXPECT_EQ(f->txtFrom->Text(), today);
    EXPECT_EQ(f->txtUpto->Text(), today);

    // The months typed, Enter to Show (which does not run), the space bar presses it.
    vt::retype(f->txtFrom, s("15/03/2026"));
    vt::retype(f->txtUpto, s("20/03/2026"));
    vt::enter(f->txtUpto);
    EXPECT_TRUE(vt::focusIsOn(f->cmdShow));
    EXPECT_EQ(f->MSGRID->Rows(), 2);
    vt::key(f->cmdShow, Qt::Key_Space);
    const std::vector<QStringList> expiry = {
        row({"", "ICode", "IName", "BarCode", "Batch/Style", "Colour", "Size", "Qty", "Amount", "Mfg", "Exp", "PARTY CODE",
             "ENTRY NO"}),
        row({"", "I1", "SOAP", "90000001", "B1", "Red", "XL", "5", "150.00", "", "10/03/2026", "P01", "E1"}),
        row({"", "I2", "A VERY LONG TEA NAME", "BARCODE-OF-THIRTY-CHARACTERS-X", "B2", "", "", "2", "20.00", "", "31/03/2026",
             "P'02", "E2"}),
        widened({}, 13),
        widened(row({"", "", "", "", "Total", "", "", "7", "170.00"}), 13),
    };
    EXPECT_EQ(vt::gridRows(f->MSGRID), expiry);

    // The text report, at the margins 0 and 5.
    const QString heading = fields(row({"ICode", "IName", "BarCode", "Batch/Style", "Colour", "Size", "Qty", "Amount", "Mfg", "Exp"}));
    const QStringList body{fields(row({"I1", "SOAP", "90000001", "B1", "Red", "XL", "5", "150.00", "", "10/03/2026"})),
                           fields(row({"I2", "A VERY LONG", "BARCODE-OF-THIRTY-CHARACT", "B2", "", "", "2", "20.00", "",
                                       "31/03/2026"})),
                           pad(130)};
    const QString totals = fields(row({"", "", "", "Total", "", "", "7", "170.00"}));
    EXPECT_EQ(heading.size(), 131);  // "Batch/Style" is wider than its field
    EXPECT_EQ(body[0].size(), 130);
    for (int margin : {0, 5}) {
        SCOPED_TRACE(margin);
        AccLib::gLeftMargin = margin;
        vt::click(f->cmdPrint);
        EXPECT_EQ(devFile(), report(margin, heading, body, totals));
    }
    EXPECT_NE(platform::findForm<frmRpt>(), nullptr);

    // Another option is no new view; Show makes it: by item and batch number, "Total" in column 3.
    vt::click(f->OpStock);
    EXPECT_EQ(vt::gridRows(f->MSGRID), expiry);
    vt::click(f->cmdShow);
    const std::vector<QStringList> stock = vt::gridRows(f->MSGRID);
    ASSERT_EQ(stock.size(), 6u);
    EXPECT_EQ(stock[3], row({"", "I3", "SALT", "90000003", "B3", "", "", "3", "3.00", "", "01/04/2026", "", ""}));
    EXPECT_EQ(stock[5], widened(row({"", "", "", "Total", "", "", "", "10", "173.00"}), 13));

    // Through the report with "Expiry Report" chosen again but not shown: the rows and the title
    // of the view shown, the empty row before the totals, then the company row.
    vt::click(f->OpExp);
    vt::type(f->txtFilter, s("I"));
    EXPECT_EQ(vt::gridRows(f->MSGRID), stock);  // typing is no Show here
    vt::click(f->chkRPT);
    vt::click(f->cmdPrint);
    EXPECT_EQ(staged(), stagedPrint(s("( 15/03/2026 To 20/03/2026 )"), s("Batch wise Stock Report"), s("Product :I"),
                                  {row({"I1", "SOAP", "90000001", "B1", "Red", "XL", "5", "150.00", "", "10/03/2026"}),
                                   row({"I2", "A VERY LONG TEA NAME", "BARCODE-OF-THIRTY-CHARACTERS-X", "B2", "", "", "2", "20.00", "", "31/03/2026"}),
                                   row({"I3", "SALT", "90000003", "B3", "", "", "3", "3.00", "", "01/04/2026"})}));
    vt::closeReportPreviews();

    // Export: every cell one place down and right, read back from the workbook.
    const auto sheet = vt::exportedCells([this] { vt::click(f->cmdExport); });
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet.count(s("A1")), 0u);
    EXPECT_EQ(sheet.at(s("B1")), s("ICode"));
    EXPECT_EQ(sheet.at(s("M1")), s("ENTRY NO"));
    EXPECT_EQ(sheet.at(s("D3")), s("BARCODE-OF-THIRTY-CHARACTERS-X"));
    EXPECT_EQ(sheet.at(s("L3")), s("P'02"));
    EXPECT_EQ(sheet.at(s("D6")), s("Total"));
    EXPECT_EQ(sheet.at(s("I6")), s("#173"));  // a number
}

// A month box that holds no date is refused by name; the window stays as it was.
TEST_P(ExpiryWindow, AnExpiryRangeNeedsDates) {
    vt::retype(f->txtFrom, s("31/02/2026"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdShow);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown().front().prompt.startsWith(s("Error :"))) << dialogs.shown().front().prompt.toStdString();
    EXPECT_EQ(f->MSGRID->Rows(), 2);
    EXPECT_TRUE(f->isVisible());
}

VT_BOTH_ENGINES(ExpiryWindow);

using StyleWindow = BatchWindow<frmStyleSizeStockReports>;

TEST_P(StyleWindow, FilterKeyByKeyViewsPrintAndExport) {
    EXPECT_EQ(f->windowTitle(), s("Style / Size / Colour Wise Reports"));
    EXPECT_TRUE(f->OpPurchase->isChecked());
    vt::retype(f->txtFrom, s("01/03/2026"));
    vt::retype(f->txtUpto, s("03/03/2026"));
    vt::enter(f->txtUpto);
    EXPECT_TRUE(vt::focusIsOn(f->cmdShow));
    EXPECT_EQ(f->MSGRID->Rows(), 2);  // Enter does not show

    // Each key shows the purchase lines again, the filter as the box holds it (colour too).
    const auto bills = [this] {
        QStringList out;
        const auto rows = vt::gridRows(f->MSGRID);
        for (size_t r = 1; r + 2 < rows.size(); ++r) out << rows[r][1];
        return out;
    };
    const std::pair<const char*, QStringList> keys[] = {
        {"S", row({"P0001", "P0002"})}, {"U", row({"P0001", "P0002"})}, {"X", {}}};
    for (const auto& [k, want] : keys) {
        vt::type(f->txtFilter, s(k));
        EXPECT_EQ(bills(), want) << f->txtFilter->text().toStdString();
    }
    vt::key(f->txtFilter, Qt::Key_Backspace);
    EXPECT_EQ(bills(), row({"P0001", "P0002"}));
    vt::retype(f->txtFilter, s("Re"));
    EXPECT_EQ(bills(), row({"P0001", "P0002"}));
    EXPECT_EQ(vt::gridRow(f->MSGRID, 4), widened(row({"", "", "", "Total", "", "", "", "", "", "10", "", "300.00"}), 15));

    // The sale view by the mouse: the colour is no sale filter, the name is.
    vt::click(f->OpSale);
    vt::click(f->cmdShow);
    EXPECT_EQ(bills(), QStringList());
    vt::retype(f->txtFilter, s("so"));
    const std::vector<QStringList> sale = vt::gridRows(f->MSGRID);
    ASSERT_EQ(sale.size(), 4u);
    EXPECT_EQ(sale[0], widened(row({"", "BillNo", "Date", "ICODE", "IName", "BarCode", "Batch/Style", "Colour", "Size", "Qty",
                                 "Rate", "Amount", "Mfg", "Exp", "PARTY CODE", "PUR BILLNO"}),
                            17));
    EXPECT_EQ(sale[1], widened(row({"", "S0001", "03-Mar-2026", "I1", "SOAP", "90000001", "B1", "Red", "XL", "5", "40.00",
                                 "200.00", "01/01/2026", "10/03/2026", "P01", "E1"}),
                            17));

    // The text report prints grid columns 1 to 10 of the sale view.
    vt::click(f->cmdPrint);
    EXPECT_EQ(devFile(),
              report(0, fields(row({"BillNo", "Date", "ICODE", "IName", "BarCode", "Batch/Style", "Colour", "Size", "Qty", "Rate"})),
                     {fields(row({"S0001", "03-Mar-2026", "I1", "SOAP", "90000001", "B1", "Red", "XL", "5", "40.00"})), pad(130)},
                     fields(row({"", "", "Total", "", "", "", "", "", "5", ""}))));

    // The stock view, then the sale option chosen but not shown: the staged rows are the stock's,
    // under its own title.
    vt::click(f->OpStock);
    const std::vector<QStringList> stock = vt::gridRows(f->MSGRID);  // a change of the option is no Show
    EXPECT_EQ(stock, vt::gridRows(f->MSGRID));
    vt::click(f->cmdShow);
    ASSERT_EQ(f->MSGRID->Rows(), 6);
    EXPECT_EQ(vt::gridRow(f->MSGRID, 1), widened(row({"", "I1", "SOAP", "B1", "90000001", "Red", "XL", "5", "150.00", "", "10/03/2026"}), 12));
    vt::click(f->OpSale);
    vt::click(f->chkRPT);
    vt::click(f->cmdPrint);
    EXPECT_EQ(staged(), stagedPrint(s("( 01/03/2026 To 03/03/2026 )"), s("Item wise Stock"), s("Product :so"),
                                  {row({"I1", "SOAP", "B1", "90000001", "Red", "XL", "5", "150.00", "", "10/03/2026"}),
                                   row({"I2", "A VERY LONG TEA NAME", "B2", "BARCODE-OF-THIRTY-CHARACTERS-X", "", "", "2", "20.00", "", "31/03/2026"}),
                                   row({"I3", "SALT", "B3", "90000003", "", "", "3", "3.00", "", "01/04/2026"})}));
    vt::closeReportPreviews();

    const auto sheet = vt::exportedCells([this] { vt::click(f->cmdExport); });
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet.at(s("B1")), s("ICode"));
    EXPECT_EQ(sheet.at(s("E3")), s("BARCODE-OF-THIRTY-CHARACTERS-X"));
    EXPECT_EQ(sheet.at(s("D6")), s("Total"));
    EXPECT_EQ(sheet.at(s("I6")), s("#173"));  // a number
}

VT_BOTH_ENGINES(StyleWindow);

}  // namespace

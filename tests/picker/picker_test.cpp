/*
 * Drives the picker form frmViewer as its entry forms do and checks what it lists, how it searches
 * and what it hands back. The fixture writes a small fixed set of documents to the company
 * database and shows an opener form. The tests then open the picker by a mode word, let its list
 * finish filling and compare captions, headings and cell texts. A choice travels from the selected
 * row through Choose or the Enter key to the callback given at opening. Expected rows repeat the
 * fixture's values literally, so a change to one inserted document must be carried through the
 * expectations below.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/globals.h"
#include "core/numberformat.h"
#include "picker/documents.h"
#include "picker/frmViewer.h"
#include "platform/behaviours.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;
using picker::frmViewer;

namespace {
// Pads a short list of expected cells with empty strings up to kListColumns, so it can be compared
// whole with what rows() and headings() read. A sale without customer details names 8 cells and
// the rest must then be empty on screen. More cells than kListColumns are not cut off, so such a
// comparison would fail.
QStringList row(std::initializer_list<const char*> cells) {
    QStringList out;
    for (const char* c : cells) out << s(c);
    while (out.size() < picker::kListColumns) out << QString();
    return out;
}

// Documents of every picker kind, in two series where the kind has series.
class Picker : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base only returns from the base's own SetUp. Without
        // this check the inserts below would run although the base had not finished its
        // preparation.
        if (HasFatalFailure() || IsSkipped()) return;
        // The four sales are chosen for their edge cases: a name with a quote, a name made of the
        // wildcards _ and %, an amount that needs rounding and thousands separators (1234567.891
        // shows as 1,234,567.89) and a negative bill amount. In series T the later number has the
        // earlier date, so a list sorted by date instead of number would show.
        const QString sale = s("INSERT INTO SALE (Sr, BillNo, VDate, AcName, CustName, Mobile, EMAIL, Add1, SAmt, Discount, "
                               "TaxAmt, BAmt) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
        // Bound where a column is to hold NULL; the lists are expected to show such a text as an
        // empty cell.
        const QVariant null;
        company(sale, {s("S"), s("S000000001"), QDate(2024, 1, 5), s("RAM TRADERS"), s("Ravi"), s("9800011111"),
                       s("ravi@x.in"), s("MG Road"), 100.0, 0.0, 5.0, 105.0});
        company(sale, {s("S"), s("S000000002"), QDate(2024, 2, 15), s("O'NEIL"), null, null, null, null, 1234567.891, 10.0,
                       0.0, 1234557.891});
        company(sale, {s("T"), s("T000000001"), QDate(2024, 1, 15), s("CASH"), s("Rakesh"), s("9811122222"), null, null,
                       12.0, 0.0, 0.0, 12.5});
        company(sale, {s("T"), s("T000000002"), QDate(2023, 12, 31), s("AB_C%"), null, null, null, null, 0.0, 0.0, 0.0, -5.0});
        // A purchase carries two numbers: Billno, which is handed back, and PBillNo, the
        // supplier's own, which the bill number search looks at. The second purchase has no
        // PBillNo.
        const QString pur = s("INSERT INTO PUR (Sr, Billno, VDate, PBillNo, AcName, SAmt, BAmt, TaxAmt, DiscAmt, BALAMT) "
                              "VALUES (?,?,?,?,?,?,?,?,?,?)");
        company(pur, {s("P"), s("P00012"), QDate(2024, 3, 1), s("INV-9"), s("SUPPLIER ONE"), 1000.0, 1050.0, 50.0, 0.0, 1050.0});
        company(pur, {s("Q"), s("Q00001"), QDate(2024, 3, 2), null, s("RAJ SUPPLY"), 20.0, 20.0, 0.0, 0.0, 0.0});
        company(s("INSERT INTO PORD (Sr, Billno, VDate, PBillNo, AcName, SAmt, BAmt, TaxAmt, DiscAmt, BALAMT) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?)"),
                {s("P"), s("P00001"), QDate(2024, 4, 1), s("REF1"), s("SUPPLIER ONE"), 10.0, 10.0, 0.0, 0.0, 10.0});
        company(s("INSERT INTO SALR (Sr, BillNo, VDate, AcName, SAmt, Discount, TaxAmt, BAmt) VALUES (?,?,?,?,?,?,?,?)"),
                {s("R"), s("R0000001"), QDate(2024, 1, 20), s("RAM TRADERS"), 50.0, 0.0, 2.5, 52.5});
        // One table holds both proforma kinds. The row in series P is the one PerFormapur must
        // list, and the row in series S must stay out of it.
        const QString pf = s("INSERT INTO PERFORMA (Sr, BillNo, VDate, AcName, SAmt, BAmt, TaxAmt, Discount) VALUES (?,?,?,?,?,?,?,?)");
        company(pf, {s("S"), s("S00001"), QDate(2024, 5, 1), s("RAM TRADERS"), 10.0, 10.5, 0.5, 0.0});
        company(pf, {s("P"), s("P00001"), QDate(2024, 5, 2), s("SUPPLIER ONE"), 20.0, 20.0, 0.0, 0.0});
        // VDate is bound as a plain number here, not as a date. Counted in days from 30 December
        // 1899, 45292 is 1 January 2024, which the list must show as 01/Jan/2024.
        company(s("INSERT INTO PURA (Sr, BillNo, VDate, PBillNo, AcName, SAmt, BAmt, TaxAmt, DiscAmt) VALUES (?,?,?,?,?,?,?,?,?)"),
                {s("A"), s("A0001"), 45292.0, s("X1"), s("SUP"), 7.0, 7.0, 0.0, 0.0});
        // Account and SAmt are both NULL, and the list must tell them apart by column: the text
        // becomes an empty cell, the amount becomes 0.00.
        company(s("INSERT INTO SALEA (BillNo, VDate, AcName, SAmt, BAmt, TaxAmt, Discount) VALUES (?,?,?,?,?,?,?)"),
                {s("SA01"), QDate(2024, 6, 1), null, null, 5.0, 0.0, 0.0});
        company(s("INSERT INTO PURR (Sr, BillNo, VDate, RefNo, AcName, SAmt, BAmt, TaxAmt, DISCAMT) VALUES (?,?,?,?,?,?,?,?,?)"),
                {s("R"), s("PR01"), QDate(2024, 7, 1), s("RF"), s("SUP"), 1.0, 1.0, 0.0, 0.0});
        // The date is bound as ISO text, so the list must turn it into 01-Aug-2024, while the date
        // search for 2024-08 in SearchTable must still find it.
        company(s("INSERT INTO SORD (Sr, BillNo, VDate, AcName, SAmt, BAmt, TaxAmt, Discount) VALUES (?,?,?,?,?,?,?,?)"),
                {s("SO"), s("SO00001"), s("2024-08-01"), s("RAM TRADERS"), 3.0, 3.0, 0.0, 0.0});
        // The quantity 2.5 is expected back as 2.5, whereas the two rates get two decimals (10.00
        // and 12.50).
        company(s("INSERT INTO PRODUCT (ICode, IName, IGroup, Packing, CurQty, STax, PTax, PRate, SRate) VALUES (?,?,?,?,?,?,?,?,?)"),
                {s("A001"), s("APPLE"), s("FRUIT"), s("PCS"), 2.5, s("S5"), s("P5"), 10.0, 12.5});
        opener = new Form(s("frmOpener"));
        opener->show();
    }
    void TearDown() override {
        // Windows go first, including pickers a test left open, so that no form outlives what the
        // base tears down.
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    // Opens the picker for the shared opener and returns once its list is full, so that callers
    // can count rows at once. The series comes before the callback here, the other way round from
    // frmViewer::open. Without a callback the picker gets an empty one. The reference is for use
    // while the picker is open, so not after Unload or a choice that closes it.
    frmViewer& pick(const char* mode, const QString& series = {}, picker::HandBack back = {}) {
        frmViewer& f = frmViewer::open(opener, s(mode), std::move(back), series);
        f.lv1->finishFilling();
        return f;
    }
    // Reads every column, not just those a mode fills, so text left in a column that should be
    // blank fails the comparison too.
    static std::vector<QStringList> rows(const frmViewer& f) {
        std::vector<QStringList> out;
        for (int r = 0; r < f.lv1->count(); ++r) {
            QStringList cells;
            for (int c = 0; c < picker::kListColumns; ++c) cells << f.lv1->itemText(r, c);
            out.push_back(cells);
        }
        return out;
    }
    static QStringList headings(const frmViewer& f) {
        QStringList out;
        for (int c = 0; c < picker::kListColumns; ++c) out << f.lv1->columnHeader(c);
        return out;
    }
    // Column 0 holds the number in most modes, but the sale lists begin with the series and need
    // column 1.
    static QStringList firstColumn(const frmViewer& f, int col = 0) {
        QStringList out;
        for (int r = 0; r < f.lv1->count(); ++r) out << f.lv1->itemText(r, col);
        return out;
    }
    Form* opener = nullptr;
};

// Each mode word's caption and whole list, as the entry forms and the other modes open it.
TEST_P(Picker, ModesListTheirTables) {
    struct Case {
        const char* mode;
        const char* caption;
        std::vector<QStringList> rows;
    };
    const std::vector<Case> cases = {
        {"Sale2", "Sale List ",
         {row({"S", "S000000001", "05-Jan-2024", "RAM TRADERS", "100.00", "105.00", "5.00", "0.00", "Ravi", "9800011111",
               "ravi@x.in", "MG Road"}),
          row({"S", "S000000002", "15-Feb-2024", "O'NEIL", "1,234,567.89", "1,234,557.89", "0.00", "10.00"}),
          row({"T", "T000000001", "15-Jan-2024", "CASH", "12.00", "12.50", "0.00", "0.00", "Rakesh", "9811122222"}),
          row({"T", "T000000002", "31-Dec-2023", "AB_C%", "0.00", "-5.00", "0.00", "0.00"})}},
        {"SORD", "Sale List ", {row({"SO", "SO00001", "01-Aug-2024", "RAM TRADERS", "3.00", "3.00", "0.00", "0.00"})}},
        {"Purchase", "Purchase List",
         {row({"P00012", "01/Mar/2024", "INV-9", "SUPPLIER ONE", "1,000.00", "1,050.00", "50.00", "0.00", "1,050.00"}),
          row({"Q00001", "02/Mar/2024", "", "RAJ SUPPLY", "20.00", "20.00", "0.00", "0.00", "0.00"})}},
        {"Purchaseord", "Purchase order List",
         {row({"P00001", "01/Apr/2024", "REF1", "SUPPLIER ONE", "10.00", "10.00", "0.00", "0.00", "10.00"})}},
        {"SaleReturn", "Sale Return ", {row({"R0000001", "20/Jan/2024", "RAM TRADERS", "50.00", "52.50", "2.50", "0.00"})}},
        // The proforma purchases only, not the proforma invoices beside them.
        {"PerFormapur", "Performa List", {row({"P00001", "02/05/2024", "SUPPLIER ONE", "20.00", "20.00", "0.00", "0.00"})}},
        {"PurApproval", "Purchase Approval ", {row({"A0001", "01/Jan/2024", "SUP", "7.00", "7.00", "0.00", "0.00"})}},
        {"SaleApproval", "Sale Approval ", {row({"SA01", "01/06/2024", "", "0.00", "5.00", "0.00", "0.00"})}},
        {"ShosePurr", "Purchase Return List", {row({"PR01", "01/Jul/2024", "RF", "SUP", "1.00", "1.00", "0.00", "0.00"})}},
        {"Product", "Products Viewer", {row({"A001", "APPLE", "FRUIT", "PCS", "2.5", "S5", "P5", "10.00", "12.50"})}},
        {"sale2", "Products Viewer", {}},  // compared exactly: an unknown word changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        frmViewer& f = pick(c.mode);
        EXPECT_EQ(f.windowTitle(), s(c.caption));
        EXPECT_EQ(rows(f), c.rows);
        // Closing the picker gives the next mode one of its own. The last case depends on it: an
        // unknown word changes nothing, so rows left by Product would still be there instead of
        // the empty list expected.
        f.Unload();
    }
}

TEST_P(Picker, HeadingsKeepTheInitialColumnsTheyDoNotName) {
    frmViewer& sale = pick("Sale2");
    EXPECT_EQ(headings(sale), row({"SR", "Billno", "Bill Date", "Account", "Total", "Bill Amt", "Tax Amt", "Discount",
                                   "Customer", "Mobile", "Email", "Address", "INV TIME"}));
    // Column indexes count from 0, so index 8 is the ninth column. The alignment is a set of flags
    // that may include a vertical one, hence the test of a single bit instead of equality.
    EXPECT_TRUE(sale.lv1->headerItem()->textAlignment(8) & Qt::AlignRight);  // "Customer" keeps column 9's alignment
    sale.Unload();
    frmViewer& ret = pick("SaleReturn");
    // The list fills seven columns in this mode, yet headings are expected beyond them: Cost
    // Price, Sale Price and Entry Date are the initial ones, left standing.
    EXPECT_EQ(headings(ret), row({"Ret No", "Date", "Customer", "Total", "Bill Amt", "Tax Amt", "Discount", "Cost Price",
                                  "Sale Price", "Entry Date"}));
    ret.Unload();
    frmViewer& pur = pick("Purchase");
    EXPECT_EQ(headings(pur), row({"Srno", "Bill Date", "BillNo", "Party", "Total", "Bill Amt", "Tax Amt", "Discount", "Bal Amt", ""}));
    EXPECT_TRUE(pur.lv1->headerItem()->textAlignment(8) & Qt::AlignRight);
}

// The opener's series is in the box before the first list, so the first list and Refresh agree;
// a series of blanks is every series, one with a blank around it matches nothing and empties.
TEST_P(Picker, SeriesNarrowsTheSaleLists) {
    frmViewer& f = pick("Sale2", s("T"));
    EXPECT_EQ(f.txtSr->text(), s("T"));
    // T000000002 is dated 31 December 2023, before T000000001, and still comes second: the order
    // is by number.
    EXPECT_EQ(firstColumn(f, 1), QStringList({s("T000000001"), s("T000000002")}));
    f.cmdRefresh_Click();
    f.lv1->finishFilling();
    EXPECT_EQ(firstColumn(f, 1), QStringList({s("T000000001"), s("T000000002")}));
    // Typing in the series box is followed by an explicit Refresh each time, because this box is
    // read when the list is rebuilt.
    f.txtSr->setText(s("  "));
    f.cmdRefresh_Click();
    f.lv1->finishFilling();
    EXPECT_EQ(f.lv1->count(), 4);
    f.txtSr->setText(s("T "));
    f.cmdRefresh_Click();
    EXPECT_EQ(f.lv1->count(), 0);  // a list that finds nothing shows nothing
    // The headings must survive an empty result.
    EXPECT_EQ(f.lv1->columnHeader(0), s("SR"));
}

// A second Edit button while the picker is open rebuilds it for the new opener, and the choice
// goes to the form that opened it last, whatever gCallerMode says by then.
TEST_P(Picker, SecondOpenerRebuildsAndReceivesTheChoice) {
    // Both lists are declared before the pickers whose callbacks write to them by reference, so
    // they outlive those callbacks.
    QStringList first, second;
    pick("Purchase", {}, [&](const picker::PickedDocument& d) { first << d.number; });
    frmViewer& f = pick("Sale2", s("S"), [&](const picker::PickedDocument& d) { second << d.series + s("|") + d.number; });
    EXPECT_EQ(&f, platform::findForm<frmViewer>());
    EXPECT_EQ(f.windowTitle(), s("Sale List "));
    EXPECT_EQ(f.txtSr->text(), s("S"));
    EXPECT_EQ(f.lv1->count(), 2);
    AccLib::gCallerMode = s("Purchase");  // another form sets its own word
    // Rows count from 0, and the list is narrowed to series S, so row 1 is S000000002.
    f.lv1->setSelectedRow(1);
    f.Choose();
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second, QStringList{s("S|S000000002")});
    EXPECT_EQ(platform::findForm<frmViewer>(), nullptr);
}

// The hand-back writes the boxes in order (the series before the number, the panels enabled
// first), moves the focus and closes the picker; an empty list chooses nothing.
TEST_P(Picker, HandBackWritesInOrderAndCloses) {
    // One entry form to imitate: series tells whether a series box is passed to the hand-back,
    // panels whether the two panels are, focus names the box that must end up focused, row is the
    // list row to choose, and log holds the box changes expected, in order.
    struct Case {
        const char* mode;
        const char* target;
        bool series;
        bool panels;
        const char* focus;
        int row;
        QStringList log;
    };
    // The row numbers depend on the list order. Row 2 of Sale2 is T000000001, after the two bills
    // of series S. Row 1 of PerForma is S00001, because P00001 sorts before it.
    const std::vector<Case> cases = {
        {"Purchase", "frmPurchase", true, false, "txtAcName", 0, {s("txtS=P"), s("txtSrNo=P00012")}},
        {"Purchaseord", "frmPurchaseOrderEntry", true, false, "txtAcName", 0, {s("txtS=P"), s("txtSrNo=P00001")}},
        {"SaleReturn", "frmSaleReturn", false, true, "txtRefNo", 0, {s("txtbillno=R0000001 panels on")}},
        {"Sale2", "frmSale2", true, false, "txtbillno", 2, {s("txtSr=T"), s("txtbillno=T000000001")}},
        {"SORD", "frmSaleOrder", true, false, "txtbillno", 0, {s("txtSr=SO"), s("txtbillno=SO00001")}},
        {"PerForma", "frmPerformaInv", false, false, "aVdate", 1, {s("txtbillno=S00001")}},
        {"PerFormapur", "frmPerformaPurchase", false, false, "aVdate", 0, {s("txtbillno=P00001")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* target = new Form(s(c.target));
        // The prefix fits frmPurchase and frmPurchaseOrderEntry but not frmPerformaPurchase, which
        // therefore gets boxes named txtSr and txtbillno.
        const bool purchase = QString(s(c.target)).startsWith(s("frmPurchase"));
        auto* seriesBox = new QLineEdit(target);
        seriesBox->setObjectName(purchase ? s("txtS") : s("txtSr"));
        auto* numberBox = new QLineEdit(target);
        numberBox->setObjectName(purchase ? s("txtSrNo") : s("txtbillno"));
        // Where the focus belongs on the number box, that box is reused; a second widget is made
        // only for a different name.
        auto* focus = numberBox;
        if (QString(s(c.focus)) != s("txtbillno")) {
            focus = new QLineEdit(target);
            focus->setObjectName(s(c.focus));
        }
        auto* PT1 = new QWidget(target);
        auto* Pt2 = new QWidget(target);
        // The panels start disabled, so an entry ending in "panels on" proves that they were
        // enabled before the number was written.
        PT1->setEnabled(false);
        Pt2->setEnabled(false);
        QStringList log;
        // Both boxes are watched even if the series box is not passed on, so an unwanted write to
        // it would add an entry and fail the comparison. The handler copies the box pointer, since
        // the loop variable is gone by the time a box changes.
        for (QLineEdit* box : {seriesBox, numberBox})
            onChange(box, [&, box] {
                QString entry = box->objectName() + s("=") + box->text();
                if (c.panels) entry += PT1->isEnabled() && Pt2->isEnabled() ? s(" panels on") : s(" panels off");
                log << entry;
            });
        target->show();
        vt::waitActive(target);
        std::vector<QWidget*> panels;
        if (c.panels) panels = {PT1, Pt2};
        // A null series box stands for a form that takes the number alone, and an empty panel list
        // for one with nothing to enable.
        frmViewer& f = frmViewer::open(target, s(c.mode), picker::writeInto(c.series ? seriesBox : nullptr, numberBox, focus, panels));
        f.lv1->finishFilling();
        f.lv1->setSelectedRow(c.row);
        vt::enter(f.lv1);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(platform::findForm<frmViewer>(), nullptr);
        // Asks the form which of its children holds the focus within it, so the answer does not
        // depend on the window being active again after the picker closes.
        EXPECT_EQ(target->focusWidget(), focus);
        // The handlers refer to the log and the panels of this round, so the form goes while those
        // variables still exist.
        delete target;
    }
}

TEST_P(Picker, ChoiceInAnEmptyListOrAModeWithoutHandBack) {
    int calls = 0;
    // No sale has series Z, so the list is empty and there is no row to hand over.
    frmViewer& f = pick("Sale2", s("Z"), [&](const picker::PickedDocument&) { ++calls; });
    EXPECT_EQ(f.lv1->count(), 0);
    f.Choose();
    EXPECT_NE(platform::findForm<frmViewer>(), nullptr);  // stays open
    // The same open picker is rebuilt for a mode that hands nothing back. A callback is passed on
    // purpose: choosing a row must close the picker without calling it.
    frmViewer& g = pick("ShosePurr", {}, [&](const picker::PickedDocument&) { ++calls; });
    g.lv1->setSelectedRow(0);
    g.Choose();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(platform::findForm<frmViewer>(), nullptr);
}

// No table JOBS: the job list fails as any statement does, and the picker stays open.
TEST_P(Picker, FailingListShowsErrorAndStaysOpen) {
    // Two errors are announced because the list is attempted twice, once on opening and once by
    // the Refresh button.
    dialogs.expectError();
    dialogs.expectError();
    frmViewer& f = pick("frmJobs");
    vt::click(f.cmdRefresh);
    EXPECT_EQ(platform::findForm<frmViewer>(), &f);
    // Ends the test on a wrong count, so that front() below is not called on an empty list.
    ASSERT_EQ(dialogs.prompts().size(), 2);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(s("Error :")));
}

// The search: mode x option x typed text, prefix matches over every series in number order.
TEST_P(Picker, SearchTable) {
    struct Case {
        const char* mode;
        // A pointer to member lets the table name a radio button before any picker exists; each
        // round applies it to the form it has just opened.
        QRadioButton* frmViewer::*option;
        const char* text;
        const char* caption;
        QStringList numbers;  // column 1 for the sale lists, column 0 otherwise
    };
    const QStringList allSales = {s("S000000001"), s("S000000002"), s("T000000001"), s("T000000002")};
    // The search text is a prefix and ignores case. For "ra" the first sale fits by account and
    // customer alike (RAM TRADERS, Ravi) and is listed once, while the CASH sale fits through its
    // customer Rakesh. "A%" finds nothing although AB_C% starts with A, because the percent sign
    // must itself be in second place.
    const std::vector<Case> cases = {
        {"Sale2", &frmViewer::OpName, "ra", "Sale Bill List", {s("S000000001"), s("T000000001")}},  // name or customer
        {"Sale2", &frmViewer::OpName, "O'N", "Sale Bill List", {s("S000000002")}},
        {"Sale2", &frmViewer::OpName, "AB_", "Sale Bill List", {s("T000000002")}},
        {"Sale2", &frmViewer::OpName, "A%", "Sale Bill List", {}},  // wildcards match literally
        {"Sale2", &frmViewer::OpMobile, "981", "Sale Bill List", {s("T000000001")}},
        {"Sale2", &frmViewer::OpBillNo, "t0", "Sale Bill List", {s("T000000001"), s("T000000002")}},
        {"Sale2", &frmViewer::OpName, "   ", "Sale Bill List", allSales},  // blanks: every row with a name
        {"Sale2", &frmViewer::OpName, "zz", "Sale Bill List", {}},
        {"Purchase", &frmViewer::OpBillNo, "INV", "Purchase Bill List", {s("P00012")}},  // the supplier's number
        {"Purchase", &frmViewer::OpName, "raj", "Purchase Bill List", {s("Q00001")}},
        {"PerForma", &frmViewer::OpName, "sup", "Performa List", {s("P00001")}},
        {"PerFormapur", &frmViewer::OpName, "ra", "Performa List", {}},  // an invoice's party
        {"PerFormapur", &frmViewer::OpBillNo, "p0", "Performa List", {s("P00001")}},
        {"SORD", &frmViewer::OpDate, "2024-08", "Sale Bill List", {s("SO00001")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.text);
        frmViewer& f = pick(c.mode);
        // The order matters: the option is set before the text, since the change of text is what
        // starts the search and it must already see the right option.
        f.cmdFind_Click();
        (f.*(c.option))->setChecked(true);
        f.txtSearch->setText(s(c.text));
        f.lv1->finishFilling();
        EXPECT_EQ(f.windowTitle(), s(c.caption));
        // Modes starting with a capital S, here Sale2 and SORD, show the series first and the
        // number in column 1. SaleReturn starts the same way but has its number in column 0.
        EXPECT_EQ(firstColumn(f, QString(s(c.mode)).startsWith(s("S")) && QString(s(c.mode)) != s("SaleReturn") ? 1 : 0), c.numbers);
        f.Unload();
    }
}

// Dates by their short-date text and amounts by their plain text, against a text match over
// every stored row.
TEST_P(Picker, DateAndAmountSearchAgreeWithTheTextMatch) {
    // Repeats the dates and bill amounts of the four sales from SetUp, in the same order as the
    // numbers below, as the two are matched by index. That is also number order, so the expected
    // list needs no sorting.
    const std::vector<std::pair<QDate, double>> stored = {{QDate(2024, 1, 5), 105.0},
                                                          {QDate(2024, 2, 15), 1234557.891},
                                                          {QDate(2024, 1, 15), 12.5},
                                                          {QDate(2023, 12, 31), -5.0}};
    const QStringList numbers = {s("S000000001"), s("S000000002"), s("T000000001"), s("T000000002")};
    // The typed pieces stop at awkward places within dd/MM/yyyy. "15/0" fits 15/02/2024 and
    // 15/01/2024, "3" fits only 31/12/2023, and "9" and "x" fit no stored date and must empty the
    // list.
    for (const char* typed : {"1", "15", "15/0", "05/01/2024", "3", "31/12", "0", "9", "x"}) {
        SCOPED_TRACE(typed);
        frmViewer& f = pick("Sale2");
        f.OpDate->setChecked(true);
        f.txtSearch->setText(s(typed));
        f.lv1->finishFilling();
        QStringList expected;
        for (size_t i = 0; i < stored.size(); ++i)
            if (stored[i].first.toString(s("dd/MM/yyyy")).startsWith(s(typed))) expected << numbers[int(i)];
        EXPECT_EQ(firstColumn(f, 1), expected);
        f.Unload();
    }
    // Amounts are matched as text from the left, not by value: "12" fits both 12.5 and
    // 1234557.891, "12." only the former. "5" must not find -5, nor ".5" find 12.5.
    for (const char* typed : {"1", "12", "12.", "12.5", "10", "105", "1234557.8", "-", "-5", "0", "5", ".5", "x"}) {
        SCOPED_TRACE(typed);
        frmViewer& f = pick("Sale2");
        f.OpBillAmt->setChecked(true);
        f.txtSearch->setText(s(typed));
        f.lv1->finishFilling();
        QStringList expected;
        for (size_t i = 0; i < stored.size(); ++i)
            if (AccLib::PlainNumber(stored[i].second).startsWith(s(typed))) expected << numbers[int(i)];
        EXPECT_EQ(firstColumn(f, 1), expected);
        f.Unload();
    }
}

TEST_P(Picker, EmptiedBoxAndOptionsWithoutStatement) {
    frmViewer& f = pick("Sale2", s("S"));
    // No option is chosen first, so this relies on the name search being the initial one. The
    // match is the CASH sale of series T, found although the picker was opened for series S.
    f.txtSearch->setText(s("c"));
    f.lv1->finishFilling();
    EXPECT_EQ(f.lv1->count(), 1);
    f.txtSearch->setText(QString());
    f.lv1->finishFilling();
    EXPECT_EQ(f.windowTitle(), s("Sale Sale "));
    EXPECT_EQ(f.lv1->count(), 4);  // every series, whatever txtSr holds
    f.Unload();

    frmViewer& p = pick("Purchase");
    p.txtSearch->setText(s("raj"));
    EXPECT_EQ(p.lv1->count(), 1);
    p.OpMobile->setChecked(true);
    // The text has to differ from the one before, because a line edit reports no change when it is
    // given the same text again.
    p.txtSearch->setText(s("rajx"));
    EXPECT_EQ(p.lv1->count(), 1);  // no statement for this option: the list stays
    p.Unload();

    frmViewer& o = pick("SORD");
    o.txtSearch->setText(s("zz"));
    EXPECT_EQ(o.lv1->count(), 0);
    o.txtSearch->setText(QString());
    // The mode does have one order to show, so a count of 0 means the empty result of "zz" was
    // left in place and not reloaded.
    EXPECT_EQ(o.lv1->count(), 0);  // an emptied box does nothing in this mode
    o.Unload();

    frmViewer& r = pick("SaleReturn");
    // No return begins with "zz", so a search would have emptied the list.
    r.txtSearch->setText(s("zz"));
    EXPECT_EQ(r.lv1->count(), 1);  // no search in this mode
}

TEST_P(Picker, KeysMoveTheFocus) {
    frmViewer& f = pick("Sale2");
    // Keyboard focus goes to the active window, so the focus checks below need the picker to be
    // active first.
    vt::waitActive(&f);
    vt::click(f.cmdFind);
    EXPECT_TRUE(isShown(f.FindFrame));
    EXPECT_TRUE(vt::focusIsOn(f.txtSearch));
    vt::key(f.txtSearch, Qt::Key_Down);
    EXPECT_TRUE(vt::focusIsOn(f.lv1));
    f.OpDate->setFocus();
    // Enter on a search option leads back to the text box, so that typing can go on after the
    // choice.
    vt::enter(f.OpDate);
    EXPECT_TRUE(vt::focusIsOn(f.txtSearch));
    vt::key(f.txtSearch, Qt::Key_Escape);
    EXPECT_FALSE(isShown(f.FindFrame));
}

// A search that matches many rows walks the list's order page by page: every match once, in
// number order, and nothing else.
TEST_P(Picker, BroadSearchListsEveryMatchOnce) {
    {
        // One transaction covers all the inserts, and the block ends after the commit, so the
        // transaction object is gone before the picker reads the table.
        Transaction tx(AccLib::gConn);
        // The numbers are padded with zeros to six digits, U000000 to U002599, so that their order
        // as text is their numeric order. Every third row is named OTHER, which spreads 867
        // non-matching rows evenly among the 1733 that match and makes a skipped or repeated row
        // at a page border visible.
        for (int i = 0; i < 2600; ++i)
            execute(AccLib::gConn, s("INSERT INTO SALE (Sr, BillNo, AcName, BAmt) VALUES (?,?,?,?)"),
                    {s("U"), QStringLiteral("U%1").arg(i, 6, 10, QLatin1Char('0')),
                     i % 3 == 0 ? QStringLiteral("OTHER %1").arg(i) : QStringLiteral("BULK %1").arg(i), double(i)});
        tx.commit();
    }
    frmViewer& f = pick("Sale2");
    f.txtSearch->setText(s("bu"));
    f.lv1->finishFilling();
    QStringList expected;
    // Built by the same rule as the inserts. None of the four sales from SetUp has an account or
    // customer starting with "bu", so series U alone is expected.
    for (int i = 0; i < 2600; ++i)
        if (i % 3 != 0) expected << QStringLiteral("U%1").arg(i, 6, 10, QLatin1Char('0'));
    EXPECT_EQ(firstColumn(f, 1), expected);
}

// The bodies above are parameterised and run only for the values their suite is instantiated with,
// which this line supplies for all of them; a further TEST_P on Picker needs no entry of its own.
VT_BOTH_ENGINES(Picker);

}  // namespace

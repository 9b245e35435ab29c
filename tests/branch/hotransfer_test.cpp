// A head-office transfer as the branch lists it ("Get details": the lines, their marks and what
// is said) and counts it by scanning ("Verify before import": the grid and the two labels).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "branch/frmStockInwordfromftp.h"
#include "headoffice_support.h"
#include "platform/widgets.h"
#include "support/texts.h"

namespace {

class TransferFormTest : public hotest::HeadOfficeTest {
protected:
    void SetUp() override {
        hotest::HeadOfficeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        branchCode(kBranch);
        writeLink();
    }
    frmStockInwordfromftp* openConnected() {
        f = platform::showForm<frmStockInwordfromftp>();
        vt::waitActive(f);
        vt::click(f->Command1);
        EXPECT_EQ(f->txtStatus->text(), QStringLiteral("Connected"));
        return f;
    }
    // Types the document number and presses "Get details"; the box it showed ("" for none).
    platform::ShownDialog getDetails(const QString& billNo = kDoc) {
        vt::retype(f->txtentryno, billNo);
        const auto before = dialogs.shown().size();
        vt::click(f->Command2);
        return dialogs.shown().size() > before ? dialogs.shown().back() : platform::ShownDialog{};
    }
    QStringList listRows() const {
        QStringList out;
        for (int r = 0; r < f->lv1->count(); ++r) {
            QStringList cells;
            for (int c = 0; c < 20; ++c) cells << f->lv1->itemText(r, c);
            out << (f->lv1->isChecked(r) ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + cells.join(QLatin1Char('|'));
        }
        return out;
    }
    frmStockInwordfromftp* f = nullptr;
};

// Five lines of which two the branch holds already: one recorded by its identity, one by an
// older import's line of the document with its barcode (which marks both lines of that barcode).
TEST_P(TransferFormTest, TwoOfFiveTakenAreMarkedAndTheDocumentIsNotOffered) {
    const qint64 a = hoLine(kDoc, kBranch, "L1", "I1", "B1", 2, 10, "Y", 1);
    hoLine(kDoc, kBranch, "L2", "I2", "B2", 3, 12.5, "Y", 2);
    hoLine(kDoc, kBranch, "L3", "I3", "B3", 1, 7, "Y", 3);
    hoLine(kDoc, kBranch, "L2", "I2", "B2", 4, 12.5, "Y", 4);  // the same barcode again
    hoLine(kDoc, kBranch, "L5", "I5", "B5", 5, 1, "P", 5);     // another kind is listed too
    hoLine(kDoc, QStringLiteral("BR8"), "L6", "I6", "B6", 9);  // another branch's
    hoLine(QStringLiteral("Y0000008"), kBranch, "L7", "I7", "B7", 9);
    platform::execute(ho, "UPDATE SLD SET Qnty = NULL, Rate = NULL WHERE LotNo = 'L3'");
    company("INSERT INTO HOIMPORT (HOBILLNO, HOLINEID, BILLNO, SRNO) VALUES (?, ?, 'X0000003', 1)", {kDoc, a});
    company("INSERT INTO SLD (BillNo, Rec_Type, SBILLNO, GODOWN, LotNo, ICode, BhNo, Qnty) "
            "VALUES ('X0000002', 'X', ?, 'MAIN', 'l2', 'I2', 'B2', 3)",
            {kDoc});
    openConnected();
    const platform::ShownDialog box = getDetails();
    EXPECT_EQ(box.prompt, QStringLiteral("Some transaction already imported: 5\r\nalready imported Items: 3"));
    EXPECT_EQ(box.style, platform::vbCritical);
    EXPECT_EQ(box.title, platform::kAppTitle);
    EXPECT_FALSE(f->Command3->isEnabled());
    EXPECT_FALSE(f->Check1->isEnabled());
    const QString id = QString::number(a);
    const QStringList rows = listRows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], "[x] L1|I1|Item I1|B1|S1|Red|M|Lux|Slim|25|2|10.00|20.00|NOS|S5|12/2027|01/2026|1|" + id + "|");
    EXPECT_EQ(rows[1], "[x] L2|I2|Item I2|B2|S1|Red|M|Lux|Slim|25|3|12.50|37.50|NOS|S5|12/2027|01/2026|2|" + QString::number(a + 1) + "|");
    // A missing quantity shows 0, a missing rate an empty cell.
    EXPECT_EQ(rows[2], "[ ] L3|I3|Item I3|B3|S1|Red|M|Lux|Slim|25|0||7.00|NOS|S5|12/2027|01/2026|3|" + QString::number(a + 2) + "|");
    EXPECT_TRUE(rows[3].startsWith("[x] L2|"));
    EXPECT_TRUE(rows[4].startsWith("[ ] L5|"));
    for (int c = 0; c < 19; ++c) EXPECT_EQ(f->lv1->headerItem()->text(c), branch::documentHeadings()[c]);
    EXPECT_EQ(f->lv1->columnCount(), 20);
    // The list keeps the number it was loaded for, whatever the box says afterwards.
    vt::retype(f->txtentryno, QStringLiteral("Y0000008"));
    EXPECT_EQ(f->listed().billNo, kDoc);

    // "Invert All" clears every mark, "Sellect All" sets them; Import stays as the listing left it.
    vt::click(f->Command4);
    EXPECT_EQ(listRows().filter(QStringLiteral("[x]")).size(), 0);
    vt::click(f->Command5);
    EXPECT_EQ(listRows().filter(QStringLiteral("[x]")).size(), 5);
    EXPECT_FALSE(f->Command3->isEnabled());
}

struct ListingCase {
    const char* name;
    const char* doc;
    bool takeAll;
    const char* prompt;
    bool versionTitle;
};

TEST_P(TransferFormTest, AnUnknownOrWhollyTakenDocumentIsRefusedAndANewOneOffered) {
    hoLine(kDoc, kBranch, "L1", "I1", "B1", 2);
    hoLine(kDoc, kBranch, "L2", "I2", "B2", 3);
    // An empty branch code matches only lines sent to an empty code.
    hoLine(kDoc, QStringLiteral(""), "L9", "I9", "B9", 1);
    const ListingCase cases[] = {
        {"new", "Y0000007", false, nullptr, false},
        {"unknown", "Y0000099", false, "Invalid Document No !!", false},
        {"all taken", "Y0000007", true, "This transaction already imported ", true},
        {"typed in other letters", "y0000007", true, "This transaction already imported ", true},
    };
    openConnected();
    bool taken = false;
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.takeAll && !taken) {
            // One line recorded by its identity, the other by an older import's line.
            company("INSERT INTO HOIMPORT (HOBILLNO, HOLINEID, BILLNO, SRNO) VALUES (?, ?, 'X0000001', 1)",
                    {kDoc, platform::scalar(ho, "SELECT MIN(ID) FROM SLD")});
            company("INSERT INTO SLD (BillNo, Rec_Type, SBILLNO, GODOWN, LotNo) VALUES ('X0000001', 'X', ?, 'MAIN', 'L2')", {kDoc});
            taken = true;
        }
        const platform::ShownDialog box = getDetails(QString::fromLatin1(c.doc));
        EXPECT_EQ(box.prompt, c.prompt ? QString::fromLatin1(c.prompt) : QString());
        if (c.prompt) {
            EXPECT_EQ(box.style, platform::vbCritical);
            EXPECT_EQ(box.title, c.versionTitle ? platform::versionCompany() : platform::kAppTitle);
        }
        EXPECT_EQ(f->Command3->isEnabled(), !c.prompt);
        EXPECT_EQ(f->Check1->isEnabled(), !c.prompt);
        EXPECT_EQ(f->lv1->count(), QLatin1String(c.name) == QLatin1String("unknown") ? 0 : 2);
    }
    // The empty branch code's own line.
    branchCode(QString());
    f->Unload();
    openConnected();
    getDetails();
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 0), QStringLiteral("L9"));
}

// The head office gone: "Get details" says so and leaves the list and the buttons as they were.
TEST_P(TransferFormTest, AFailedListingChangesNothing) {
    hoLine(kDoc, kBranch, "L1", "I1", "B1", 2);
    openConnected();
    getDetails();
    ASSERT_EQ(f->lv1->count(), 1);
    platform::execute(ho, "DROP TABLE SLD");
    dialogs.expectError();
    const platform::ShownDialog box = getDetails(QStringLiteral("Y0000008"));
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error :"))) << box.prompt.toStdString();
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->listed().billNo, kDoc);
    EXPECT_TRUE(f->Command3->isEnabled());
}

// ---- The scan count ------------------------------------------------------------------------------

class ScanTest : public TransferFormTest {
protected:
    // Ticks "Verify before import" and lists the document.
    void listForCounting() {
        openConnected();
        EXPECT_EQ(getDetails().prompt, QString());
        vt::click(f->Check1);
        EXPECT_TRUE(f->MSGRID->isVisible());
        EXPECT_TRUE(f->txtBarcode->isVisible());
    }
    // A scanner's code ended by Enter; the box's text afterwards.
    QString scan(const QString& code) {
        f->txtBarcode->setFocus();
        QTest::qWait(0);
        f->txtBarcode->setText(code);
        QTest::keyClick(f->txtBarcode, Qt::Key_Return);
        QTest::qWait(0);
        return f->txtBarcode->text();
    }
    // Each counted row: its 20 cells and the Qty cell's colour ("green", "orange" or "-").
    QStringList grid() const {
        QStringList out;
        for (int r = 1; r < f->MSGRID->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 20; ++c) cells << f->MSGRID->TextMatrix(r, c);
            const QColor back = f->MSGRID->CellBackColor(r, 11);
            cells << (back == QColor(0, 152, 70) ? "green" : back == QColor(255, 100, 0) ? "orange" : "-");
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QString labels() const {
        auto look = [](QLabel* l) {
            const bool green = l->palette().color(QPalette::WindowText) == QColor(0, 152, 70);
            return QStringLiteral("%1%2%3").arg(l->text(), green ? " green" : "", l->font().bold() ? " bold" : "");
        };
        return look(f->txtVerfyRecords) + QStringLiteral(" / ") + look(f->txtVerifyQty);
    }
    // A counted row as the grid shows it: line `n` of the fixture with its count and total.
    QString row(int rowNo, const char* lot, const char* item, int srno, qint64 id, const char* qty, const char* rate,
                const char* total, const char* colour) const {
        return QStringLiteral("%1|%2|%3|Item %3|B%4|S1|Red|M|Lux|Slim|25|%5|%6|%7|NOS|S5|12/2027|01/2026|%4|%8|%9")
            .arg(rowNo)
            .arg(QString::fromLatin1(lot), QString::fromLatin1(item))
            .arg(srno)
            .arg(QString::fromLatin1(qty), QString::fromLatin1(rate), QString::fromLatin1(total))
            .arg(id)
            .arg(QString::fromLatin1(colour));
    }
    QString emptyRow(int rowNo) const { return QString::number(rowNo) + QString(19, QLatin1Char('|')) + QStringLiteral("|-"); }
};

struct ScanStep {
    const char* code;
    const char* box;      // the scan box afterwards
    const char* message;  // a box shown, or nullptr
};

// The document of two lines, A quantity 2 and B quantity 1.
TEST_P(ScanTest, TheCountOfTwoLinesScanByScan) {
    const qint64 a = hoLine(kDoc, kBranch, "A", "I1", "B1", 2, 10, "Y", 1);
    const qint64 b = hoLine(kDoc, kBranch, "B", "I2", "B2", 1, 10, "Y", 2);
    listForCounting();
    EXPECT_EQ(scan("A"), QString());
    EXPECT_EQ(grid(), QStringList({row(1, "A", "I1", 1, a, "1", "10.00", "20.00", "-"), emptyRow(2)}));
    EXPECT_EQ(labels(), QStringLiteral("Varify Records :2 = 1 / Varify Qty :3 = 1"));
    EXPECT_EQ(scan(" A "), QString());  // blanks round a counted barcode count on its row
    EXPECT_EQ(grid(), QStringList({row(1, "A", "I1", 1, a, "2", "10.00", "20.00", "green"), emptyRow(2)}));
    EXPECT_EQ(scan("NOT-IN-IT"), QString());
    EXPECT_EQ(scan("B"), QString());
    const QStringList done = {row(1, "A", "I1", 1, a, "2", "10.00", "20.00", "green"),
                              row(2, "B", "I2", 2, b, "1", "10.00", "10.00", "green"), emptyRow(3)};
    EXPECT_EQ(grid(), done);
    EXPECT_EQ(labels(), QStringLiteral("Varify Records :2 = 2 green / Varify Qty :3 = 3 green bold"));
    // One more piece would exceed the document: refused, nothing changes, the box keeps it.
    EXPECT_EQ(scan("A"), QStringLiteral("A"));
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("access stock not acceptable "));
    EXPECT_EQ(dialogs.shown().back().title, platform::kAppTitle);
    EXPECT_TRUE(vt::focusIsOn(f->txtBarcode));
    EXPECT_EQ(grid(), done);
    EXPECT_EQ(f->mScanRow, 3);
    // Clearing the tick and ticking again shows the same rows.
    f->txtBarcode->clear();
    vt::click(f->Check1);
    EXPECT_FALSE(f->MSGRID->isVisible());
    vt::click(f->Check1);
    EXPECT_EQ(grid(), done);
}

TEST_P(ScanTest, APieceTooManyOfOneBarcodeTurnsOrangeAndANewBarcodeIsStillTaken) {
    const qint64 a = hoLine(kDoc, kBranch, "A", "I1", "B1", 2, 10, "Y", 1);
    const qint64 b = hoLine(kDoc, kBranch, "B", "I2", "B2", 1, 10, "Y", 2);
    const qint64 c = hoLine(kDoc, kBranch, "C", "I3", "B3", 5, 10, "Y", 3);
    platform::execute(ho, "UPDATE SLD SET Total = 50 WHERE LotNo = 'C'");
    listForCounting();
    for (const char* code : {"A", "A", "A"}) EXPECT_EQ(scan(code), QString());
    EXPECT_EQ(grid(), QStringList({row(1, "A", "I1", 1, a, "3", "10.00", "30.00", "orange"), emptyRow(2)}));
    EXPECT_EQ(scan("B"), QString());
    // The first scan shows the line's total, the next one the count times the rate.
    EXPECT_EQ(scan("C"), QString());
    EXPECT_EQ(grid()[2], row(3, "C", "I3", 3, c, "1", "10.00", "50.00", "-"));
    EXPECT_EQ(scan("C"), QString());
    EXPECT_EQ(grid(), QStringList({row(1, "A", "I1", 1, a, "3", "10.00", "30.00", "orange"),
                                   row(2, "B", "I2", 2, b, "1", "10.00", "10.00", "green"),
                                   row(3, "C", "I3", 3, c, "2", "10.00", "20.00", "-"), emptyRow(4)}));
    EXPECT_EQ(labels(), QStringLiteral("Varify Records :3 = 3 green / Varify Qty :8 = 6"));
    // A first scan is looked up as typed: with blanks it is not the document's.
    EXPECT_EQ(scan(" D "), QString());
    EXPECT_EQ(f->MSGRID->Rows(), 5);
}

// Another document listed after scans starts its count afresh.
TEST_P(ScanTest, ListingAnotherDocumentEmptiesTheCount) {
    hoLine(kDoc, kBranch, "A", "I1", "B1", 1, 10, "Y", 1);
    const qint64 z = hoLine(QStringLiteral("Y0000008"), kBranch, "A", "I1", "B1", 4, 10, "Y", 1);
    listForCounting();
    scan("A");
    EXPECT_EQ(labels(), QStringLiteral("Varify Records :1 = 1 green / Varify Qty :1 = 1 green bold"));
    EXPECT_EQ(getDetails(QStringLiteral("Y0000008")).prompt, QString());
    EXPECT_EQ(grid(), QStringList({emptyRow(1)}));
    EXPECT_EQ(labels(), QStringLiteral(" / "));
    EXPECT_EQ(f->mScanRow, 1);
    scan("A");
    EXPECT_EQ(grid(), QStringList({row(1, "A", "I1", 1, z, "1", "10.00", "40.00", "-"), emptyRow(2)}));
    EXPECT_EQ(labels(), QStringLiteral("Varify Records :1 = 1 green / Varify Qty :4 = 1"));
}

VT_BOTH_ENGINES(TransferFormTest);
VT_BOTH_ENGINES(ScanTest);

}  // namespace

// The import of a head-office transfer as the branch's operator does it (Connect, Get details,
// Import), its rows compared whole with rows worked out by hand: the batches made, the "X" lines,
// the marks, the drawn number and the stock; the refusals that write nothing.
#include <QPushButton>

#include "branch/frmStockInwordfromftp.h"
#include "headoffice_support.h"
#include "support/texts.h"

namespace {

class ImportTest : public hotest::HeadOfficeTest {
protected:
    void SetUp() override {
        hotest::HeadOfficeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        branchCode(kBranch);
        writeLink();
        for (const char* item : {"I1", "I2", "I3", "I9"})
            company("INSERT INTO PRODUCT (Icode, IName, CurQty, OpQty) VALUES (?, ?, 0, 0)",
                    {QString::fromLatin1(item), QStringLiteral("Item ") + QString::fromLatin1(item)});
    }
    void open() {
        f = platform::showForm<frmStockInwordfromftp>();
        vt::waitActive(f);
        vt::click(f->Command1);
        ASSERT_TRUE(f->mHoConn.isOpen());
    }
    // Lists the document; the box it showed ("" for none).
    QString getDetails(const QString& billNo = kDoc) {
        vt::retype(f->txtentryno, billNo);
        const auto before = dialogs.shown().size();
        vt::click(f->Command2);
        return dialogs.shown().size() > before ? dialogs.shown().back().prompt : QString();
    }
    // Presses Import; every box it showed.
    QStringList import() {
        const auto before = dialogs.shown().size();
        vt::click(f->Command3);
        QStringList boxes;
        for (auto i = before; i < dialogs.shown().size(); ++i) boxes << dialogs.shown()[i].prompt;
        return boxes;
    }
    // A branch batch with opening stock, its stock as its lines leave it.
    void branchBatch(const char* icode, const char* bhno, const char* lot, double opening) {
        company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, OpQty, CurQty, SR) VALUES (?, ?, ?, ?, ?, ?, 'P')",
                {QString::fromLatin1(icode), QString::fromLatin1(bhno), QStringLiteral("Branch ") + QString::fromLatin1(icode),
                 QString::fromLatin1(lot), opening, opening});
        company("UPDATE PRODUCT SET CurQty = (SELECT SUM(CurQty) FROM BATCH WHERE ICode = ?) WHERE Icode = ?",
                {QString::fromLatin1(icode), QString::fromLatin1(icode)});
    }
    std::string batches() {
        return branchRows("SELECT ICode, Bhno, IName, LotNo, Mrp, SRate, PRate, NRate, OpQty, CurQty, SR, PCode, BillNo, SSize, Colour, "
                          "EXP, MFG, STYLE, COMPANY, FIT, STax FROM BATCH ORDER BY LotNo, ICode");
    }
    std::string lines() {
        return branchRows("SELECT BillNo, VDate, ICode, IName, AcNo, AcName, Qnty, Rate, Disc, Total, Tax, SRNO, Rec_Type, BhNo, Free, "
                          "StkIn, StkOut, Sr, LotNo, AcType, SSize, MRP, IDisc, Colour, Exp, Mfg, LotDisc, NetPRate, NetPAmt, "
                          "NetSRate, NetSAmt, STYLE, COMPANY, FIT, GODOWN, UNIT, SBILLNO FROM SLD WHERE Rec_Type = 'X' AND GODOWN = 'MAIN' "
                          "ORDER BY BillNo, SRNO");
    }
    std::string marks() {
        return branchRows("SELECT HOBILLNO, HOLINEID, BILLNO, SRNO FROM HOIMPORT ORDER BY BILLNO, SRNO");
    }
    // Everything an import writes, to show that a refusal wrote nothing.
    std::string written() {
        return batches() + "\n" + lines() + "\n" + marks() + "\n" + branchRows("SELECT KIND, BILLNO FROM DOCNUMBERS ORDER BY BILLNO") +
               "\n" + branchRows("SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode");
    }
    // The "X" line the import writes of a fixture line (headoffice_support.h) on a batch.
    static std::string xLine(const char* number, const char* icode, const char* bhno, const char* lot, double qty, int srno,
                             double rate = 10) {
        return QStringLiteral("%1|2026-03-05|%2|Item %2|||%3|%4|0|%5|S5|%6|X|%7|0|%3|0|X|%8|X|M|25|0|Red|12/2027|01/2026|0|12|%9|20|%10|"
                              "S1|Lux|Slim|MAIN|NOS|Y0000007")
            .arg(QString::fromLatin1(number), QString::fromLatin1(icode), AccLib::PlainNumber(qty), AccLib::PlainNumber(rate),
                 AccLib::PlainNumber(qty * rate), QString::number(srno), QString::fromLatin1(bhno), QString::fromLatin1(lot),
                 AccLib::PlainNumber(qty * 12))
            .arg(AccLib::PlainNumber(qty * 20))
            .toStdString();
    }
    // The batch the import makes of a fixture batch (headoffice_support.h).
    static std::string newBatch(const char* icode, const char* bhno, const char* lot, double stock) {
        return QStringLiteral("%1|%2|Item %1|%3|25|20|12|15|0|%4|X|PC1|P00007|M|Red|12/2027|01/2026|S1|Lux|Slim|S5")
            .arg(QString::fromLatin1(icode), QString::fromLatin1(bhno), QString::fromLatin1(lot), AccLib::PlainNumber(stock))
            .toStdString();
    }
    frmStockInwordfromftp* f = nullptr;
};

// Three lots new to the branch, one line of another kind; then the same document pressed again.
TEST_P(ImportTest, ThreeNewLotsMakeTheirBatchesLinesAndMarksUnderOneNumber) {
    const qint64 a = hoLine(kDoc, kBranch, "L1", "I1", "B1", 2, 10, "Y", 1);
    const qint64 b = hoLine(kDoc, kBranch, "L2", "I2", "B2", 3, 10, "Y", 2);
    hoLine(kDoc, kBranch, "L5", "I1", "B5", 9, 10, "P", 3);  // listed, not a transfer line
    const qint64 c = hoLine(kDoc, kBranch, "L3", "I3", "B3", 4, 10, "Y", 4);
    hoBatch("I1", "B1", "L1");
    hoBatch("I2", "B2", "L2");
    hoBatch("I3", "B3", "L3");
    open();
    EXPECT_EQ(getDetails(), QString());
    vt::retype(f->txtentryno, QStringLiteral("Y0000099"));  // changed after listing: the listed document counts
    EXPECT_EQ(import(), QStringList({"Import process done"}));
    EXPECT_EQ(f->pb1->maximum(), 6);
    EXPECT_TRUE(f->Command3->isEnabled());
    EXPECT_EQ(batches(), newBatch("I1", "B1", "L1", 2) + "\n" + newBatch("I2", "B2", "L2", 3) + "\n" + newBatch("I3", "B3", "L3", 4));
    EXPECT_EQ(lines(), xLine("X0000001", "I1", "B1", "L1", 2, 1) + "\n" + xLine("X0000001", "I2", "B2", "L2", 3, 2) + "\n" +
                           xLine("X0000001", "I3", "B3", "L3", 4, 4));
    EXPECT_EQ(marks(), QStringLiteral("Y0000007|%1|X0000001|1\nY0000007|%2|X0000001|2\nY0000007|%3|X0000001|4")
                           .arg(a).arg(b).arg(c).toStdString());
    EXPECT_EQ(branchRows("SELECT KIND, BILLNO FROM DOCNUMBERS"), "X|X0000001");
    EXPECT_EQ(branchRows("SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode"), "I1|2\nI2|3\nI3|4\nI9|0");

    // A second press takes nothing: the document is the branch's already.
    const std::string before = written();
    dialogs.clear();
    EXPECT_EQ(import(), QStringList({"This transaction already imported "}));
    EXPECT_EQ(dialogs.shown().back().style, platform::vbCritical);
    EXPECT_EQ(dialogs.shown().back().title, platform::versionCompany());
    EXPECT_EQ(written(), before);
    // Listed again, every line shows taken.
    EXPECT_EQ(getDetails(), QStringLiteral("Some transaction already imported: 4\r\nalready imported Items: 3"));
}

struct LotCase {
    const char* name;
    const char* branchItem;  // the branch's batch of lot L1
    const char* branchBatch;
    bool refused;
};

// A lot the branch holds: of the same item the line goes on that batch (whatever its batch code),
// of another item the import is refused whatever the batch code, naming that batch.
TEST_P(ImportTest, ALotTheBranchHoldsDecidesTheBatchOrRefuses) {
    const LotCase cases[] = {
        {"same item, another batch code", "I1", "LB1", false},
        {"another item, another batch code", "I9", "LB9", true},
        {"another item, the same batch code", "I9", "B1", true},
    };
    hoLine(kDoc, kBranch, "L1", "I1", "B1", 2, 10, "Y", 1);
    hoLine(kDoc, kBranch, "L2", "I2", "B2", 3, 10, "Y", 2);
    hoBatch("I1", "B1", "L1");
    hoBatch("I2", "B2", "L2");
    for (const LotCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"BATCH", "SLD", "HOIMPORT", "DOCNUMBERS", "SAVETOKEN"}) company(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        company("UPDATE PRODUCT SET CurQty = 0");
        branchBatch(c.branchItem, c.branchBatch, "L1", 5);
        if (f) f->Unload();
        open();
        EXPECT_EQ(getDetails(), QString());
        const std::string before = written();
        const QStringList boxes = import();
        if (c.refused) {
            EXPECT_EQ(boxes, QStringList({QStringLiteral("INVALID BARCODE !! BARCODE EXIST FOR OTHER PRODUCT \nITEM CODE:I9\n"
                                                         "ITEM NAME:Branch I9\nBATCH:%1").arg(QString::fromLatin1(c.branchBatch))}));
            EXPECT_EQ(dialogs.shown().back().style, platform::vbCritical);
            EXPECT_EQ(dialogs.shown().back().title, platform::kAppTitle);
            EXPECT_EQ(written(), before);
            continue;
        }
        EXPECT_EQ(boxes, QStringList({"Import process done"}));
        EXPECT_EQ(batches(), "I1|LB1|Branch I1|L1|~|~|~|~|5|7|P|~|~|~|~|~|~|~|~|~|~\n" + newBatch("I2", "B2", "L2", 3));
        EXPECT_EQ(lines(), xLine("X0000001", "I1", "LB1", "L1", 2, 1) + "\n" + xLine("X0000001", "I2", "B2", "L2", 3, 2));
        EXPECT_EQ(branchRows("SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode"), "I1|7\nI2|3\nI3|0\nI9|0");
    }
}

// The next inward number above the branch's own; a barcode listed twice is taken twice, on one
// batch; a document with no transfer line or an empty listing writes nothing.
TEST_P(ImportTest, NumbersAndABarcodeListedTwice) {
    company("INSERT INTO SLD (BillNo, Rec_Type, ICode, BhNo, Qnty, GODOWN) VALUES ('X0000041', 'X', 'I9', 'Q', 0, 'BR2')");
    const qint64 a = hoLine(kDoc, kBranch, "L1", "I1", "B1", 2, 10, "Y", 1);
    const qint64 b = hoLine(kDoc, kBranch, "L1", "I1", "B1", 3, 10, "Y", 2);
    hoBatch("I1", "B1", "L1");
    hoLine(QStringLiteral("Y0000008"), kBranch, "L7", "I1", "B7", 1, 10, "P", 1);
    open();
    EXPECT_EQ(getDetails(), QString());
    EXPECT_EQ(import(), QStringList({"Import process done"}));
    EXPECT_EQ(lines(), xLine("X0000042", "I1", "B1", "L1", 2, 1) + "\n" + xLine("X0000042", "I1", "B1", "L1", 3, 2));
    EXPECT_EQ(batches(), newBatch("I1", "B1", "L1", 5));
    EXPECT_EQ(marks(), QStringLiteral("Y0000007|%1|X0000042|1\nY0000007|%2|X0000042|2").arg(a).arg(b).toStdString());
    // A document of no transfer line: nothing drawn, and done.
    EXPECT_EQ(getDetails(QStringLiteral("Y0000008")), QString());
    const std::string before = written();
    EXPECT_EQ(import(), QStringList({"Import process done"}));
    EXPECT_EQ(written(), before);
}

VT_BOTH_ENGINES(ImportTest);

}  // namespace

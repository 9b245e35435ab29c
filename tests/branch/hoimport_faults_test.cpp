// An import that meets a fault writes the document whole or not at all, and the retry takes it
// once: the head office's server restarted before its read (its connection opened again), a
// branch insert failing on the third line, the reply of the branch's commit lost on the network.
#include <QPushButton>

#include "branch/frmStockInwordfromftp.h"
#include "headoffice_support.h"
#include "platform/widgets.h"
#include "support/ownserver.h"
#include "support/pgproxy.h"
#include "support/texts.h"

namespace {

class ImportFaultTest : public hotest::HeadOfficeTest {
protected:
    void SetUp() override {
        hotest::HeadOfficeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        branchCode(kBranch);
        writeLink();
    }
    void document() {
        for (int i = 1; i <= 5; ++i) {
            const QString lot = QStringLiteral("L%1").arg(i), item = QStringLiteral("I%1").arg(i), bhno = QStringLiteral("B%1").arg(i);
            hoLine(kDoc, kBranch, lot, item, bhno, i, 10, QStringLiteral("Y"), i);
            hoBatch(item, bhno, lot);
        }
    }
    void open() {
        f = platform::showForm<frmStockInwordfromftp>();
        vt::waitActive(f);
        vt::click(f->Command1);
        ASSERT_TRUE(f->mHoConn.isOpen());
        vt::retype(f->txtentryno, kDoc);
        vt::click(f->Command2);
        ASSERT_EQ(f->lv1->count(), 5);
    }
    QStringList import() {
        const auto before = dialogs.shown().size();
        vt::click(f->Command3);
        QStringList boxes;
        for (auto i = before; i < dialogs.shown().size(); ++i) boxes << dialogs.shown()[i].prompt;
        return boxes;
    }
    std::string written() {
        return branchRows("SELECT ICode, Bhno, CurQty FROM BATCH ORDER BY ICode") + "\n" +
               branchRows("SELECT BillNo, SRNO, LotNo, Qnty FROM SLD ORDER BY BillNo, SRNO") + "\n" +
               branchRows("SELECT HOLINEID, BILLNO FROM HOIMPORT ORDER BY HOLINEID") + "\n" +
               branchRows("SELECT KIND, BILLNO FROM DOCNUMBERS");
    }
    // The document taken once, whole.
    void expectTakenOnce() {
        EXPECT_EQ(branchRows("SELECT COUNT(*), MIN(BillNo), MAX(BillNo), SUM(Qnty) FROM SLD WHERE Rec_Type = 'X'"), "5|X0000001|X0000001|15");
        EXPECT_EQ(branchRows("SELECT COUNT(*) FROM HOIMPORT"), "5");
        EXPECT_EQ(branchRows("SELECT COUNT(*), SUM(CurQty) FROM BATCH"), "5|15");
        EXPECT_EQ(branchRows("SELECT KIND, BILLNO FROM DOCNUMBERS"), "X|X0000001");
    }
    frmStockInwordfromftp* f = nullptr;
};

// A branch insert refused on the third line: nothing stays of the others, nor the number; the
// retry after the cause is gone takes the document once under the first number.
TEST_P(ImportFaultTest, AnInsertFailingMidwayLeavesNothingAndTheRetryTakesItOnce) {
    document();
    if (server()) {
        company("CREATE FUNCTION refuse_third() RETURNS trigger AS $$ BEGIN IF NEW.SRNO = 3 THEN RAISE EXCEPTION 'the third line is "
                "refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        company("CREATE TRIGGER refuse_third BEFORE INSERT ON SLD FOR EACH ROW EXECUTE FUNCTION refuse_third()");
    } else {
        company("CREATE TRIGGER refuse_third BEFORE INSERT ON SLD WHEN NEW.SRNO = 3 BEGIN SELECT RAISE(ABORT, 'the third line is "
                "refused'); END");
    }
    open();
    const std::string before = written();
    dialogs.expectError();
    const QStringList boxes = import();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Error :"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("the third line is refused"))) << boxes[0].toStdString();
    EXPECT_EQ(written(), before);
    company("DROP TRIGGER refuse_third" + QString(server() ? " ON SLD" : ""));
    EXPECT_EQ(import(), QStringList({"Import process done"}));
    expectTakenOnce();
}

// The head office's server restarted after the listing: the import opens its connection again,
// as a save does, and takes the document once; the next press finds it taken.
TEST_P(ImportFaultTest, TheHeadOfficeRestartedBeforeItsReadIsReadAgain) {
    vt::OwnServer own;
    ASSERT_GT(own.port, 0);
    own.createDatabase(QStringLiteral("ho_own"));
    ho.close();
    vt::openAndBuild(ho, own.settings(QStringLiteral("ho_own")), schema::Db::Company);
    const platform::ConnectionSettings s = own.settings(QStringLiteral("ho_own"));
    vt::writeFile(AccLib::programFile(QStringLiteral("sqlftp.txt")),
                  QStringLiteral("127.0.0.1:%1\r\nho_own\r\n%2\r\nx\r\n").arg(s.port).arg(s.user).toLatin1());
    document();
    open();
    ho.close();
    ASSERT_TRUE(own.restart());
    EXPECT_EQ(import(), QStringList({"Import process done"}));
    expectTakenOnce();
    EXPECT_EQ(import(), QStringList({"This transaction already imported "}));
    expectTakenOnce();
    f->Unload();
}

// An import whose answer never came (the branch's server gone after its commit) keeps its save
// token for its retry; another document listed after it is imported as itself, not answered as
// the one that token stored.
TEST_P(ImportFaultTest, AnotherDocumentListedAfterAnUnansweredImportIsTakenAsItself) {
    document();
    hoLine(QStringLiteral("Y0000008"), kBranch, QStringLiteral("M1"), QStringLiteral("I1"), QStringLiteral("C1"), 7);
    hoBatch(QStringLiteral("I1"), QStringLiteral("C1"), QStringLiteral("M1"));
    open();
    EXPECT_EQ(import(), QStringList({"Import process done"}));
    f->mImportToken = vt::one("SELECT TOKEN FROM SAVETOKEN");  // as if its answer had not come
    ASSERT_FALSE(f->mImportToken.isEmpty());
    vt::retype(f->txtentryno, QStringLiteral("Y0000008"));
    vt::click(f->Command2);
    EXPECT_EQ(import(), QStringList({"Import process done"}));
    EXPECT_EQ(branchRows("SELECT BillNo, SBILLNO, LotNo, Qnty FROM SLD WHERE Rec_Type = 'X' AND SBILLNO = 'Y0000008'"), "X0000002|Y0000008|M1|7");
}

VT_BOTH_ENGINES(ImportFaultTest);

// The branch's commit carried out but its reply lost: the import finds its document by its
// token and says where it stands; pressed again it takes nothing.
class ImportReplyLost : public ImportFaultTest {};

TEST_P(ImportReplyLost, ALostCommitReplyIsFoundAndNotTakenTwice) {
    document();
    const platform::ConnectionSettings direct = AccLib::gConn.settings();
    vt::PgProxy proxy(direct.host, direct.port);
    platform::ConnectionSettings relayed = direct;
    relayed.host = QStringLiteral("127.0.0.1");
    relayed.port = proxy.port();
    AccLib::gConn.close();
    AccLib::gConn.setSettings(relayed);
    AccLib::gConn.open();
    open();
    proxy.dropNextCommitReply();
    const QStringList boxes = import();
    EXPECT_EQ(proxy.dropped(), 1);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("X0000001"))) << boxes[0].toStdString();
    EXPECT_EQ(boxes[1], QStringLiteral("Import process done"));
    expectTakenOnce();
    EXPECT_EQ(import(), QStringList({"This transaction already imported "}));
    expectTakenOnce();
}

VT_SERVER_ONLY(ImportReplyLost);

}  // namespace

// The audit log: the row every document save writes, and the viewer's range, filter, order,
// amount format and Remove.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include "admin/frmViewLog.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "documents/auditlog.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "support/fixture.h"

using namespace AccLib;

namespace {

class AuditLog : public vt::FormTest<frmViewLog> {
protected:
    void SetUp() override {
        vt::FormTest<frmViewLog>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The viewer is a super user's window.
        master("INSERT INTO USERMASTER (UserName1, UserType) VALUES ('Boss', '1')");
        gUserName = "Boss";
        gShortDateFormat = "dd/MM/yyyy";
        gFromDate = QDate(2026, 4, 1);
    }
    void log(const char* user, const char* billNo, const char* billDate, double amount, const QString& action,
             const char* type, const QDateTime& when) {
        const QString was = gUserName;
        gUserName = user;
        documents::writeAuditRow(gMasterConn, {billNo, billDate, amount, action, type, {}, {}}, when);
        gUserName = was;
    }
    QStringList column(frmViewLog* f, int c) {
        QStringList out;
        for (int i = 0; i < f->lv1->count(); ++i) out << f->lv1->itemText(i, c);
        return out;
    }
    void seed() {
        const QDateTime t(QDate(2026, 6, 1), QTime(15, 5));
        log("Ravi", "12", "01/06/2026", 1234.5, documents::kAuditCreate, "Sale", t);
        log("Ravi", "12", "01/06/2026", 1300, documents::kAuditModify, "Sale", t.addSecs(60));
        log("Mala", "7", "02/06/2026", 99, documents::kAuditRemove, "Purchase", t.addSecs(120));
        log("Reena", "8", "03/06/2026", 10, documents::kAuditCreate, "Purchase Order", t.addSecs(180));
        log("Mala", "9", "03/06/2026", 20, documents::kAuditCreate, "Pur Return", t.addSecs(240));
        log("Mala", "SO5", "04/06/2026", 30, documents::kAuditModify, "Sale Order:", t.addSecs(300));
        log("Mala", "SO6", "04/06/2026", 30, documents::kAuditCreate, "Sale Order", t.addSecs(360));
        log("Old", "1", "2026-03-31", 5, documents::kAuditCreate, "Sale", t.addSecs(420));  // before the year
    }
};

TEST_P(AuditLog, WriterFillsEveryColumn) {
    gUserName = "Ravi";
    documents::writeAuditRow(gMasterConn, {"45", "16/12/2026", 1234.5, documents::kAuditCreate, "Sale Order", "Anil", "9876543210"},
                         QDateTime(QDate(2026, 12, 16), QTime(0, 7, 9)));
    const auto rows = platform::select(gMasterConn, "SELECT * FROM VIEWLOG");
    ASSERT_EQ(rows.size(), 1u);
    const QSqlRecord& r = rows.front();
    EXPECT_EQ(r.value("Billno").toString(), "45");
    EXPECT_EQ(r.value("BillDate").toString(), "16/12/2026");
    EXPECT_EQ(r.value("Timex").toString(), "12:07 AM");
    EXPECT_EQ(r.value("EditTime").toString(), "12:07 AM");
    EXPECT_EQ(r.value("BillAmt").toString(), "1234.5");
    EXPECT_EQ(r.value("Disc").toString(), "Create");
    EXPECT_EQ(r.value("Type").toString(), "Sale Order");
    EXPECT_TRUE(r.value("EditDate").toString().startsWith("16/12/2026 "));
    EXPECT_EQ(r.value("UserName").toString(), "Ravi");
    EXPECT_EQ(r.value("AcName").toString(), "Anil");
    EXPECT_EQ(r.value("Remark").toString(), "9876543210");
    EXPECT_EQ(documents::auditTime(QTime(13, 45)), "01:45 PM");
    EXPECT_EQ(documents::auditTime(QTime(12, 0)), "12:00 PM");
}

TEST_P(AuditLog, OpensEmptyThenShowsTheBillDateRangeInEditOrder) {
    seed();
    frmViewLog* f = open();
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_EQ(f->txtFrom->Text(), "01/04/2026");
    EXPECT_EQ(f->txtUpto->Text(), DisplayDate(QDate::currentDate()));
    f->cmdShow_Click();
    EXPECT_EQ(column(f, 1), (QStringList{"12", "12", "7", "8", "9", "SO5", "SO6"}));
    EXPECT_EQ(column(f, 4).first(), "1234.50");
    EXPECT_EQ(column(f, 4).at(1), "1300.00");
    EXPECT_EQ(f->lv1->itemText(0, 0), "Ravi");
    EXPECT_EQ(f->lv1->itemText(0, 3), "03:05 PM");
    EXPECT_EQ(f->lv1->itemText(1, 8), "Modify");
    EXPECT_EQ(f->lv1->itemText(0, 7), "Sale");

    f->txtFrom->setText("02/06/2026");
    f->txtUpto->setText("03/06/2026");
    f->cmdShow_Click();
    EXPECT_EQ(column(f, 1), (QStringList{"7", "8", "9"}));
}

TEST_P(AuditLog, FilterMatchesTheStartOfUserTypeOrAction) {
    seed();
    frmViewLog* f = open();
    struct Case {
        const char* filter;
        QStringList billNos;
    } cases[] = {
        {"Re", {"7", "8"}},                         // the Remove row and the user Reena
        {"pur", {"7", "8", "9"}},                   // Purchase, Purchase Order, Pur Return
        {"Sale Order", {"SO5", "SO6"}},
        {"12", {}},                                 // bill numbers are not searched
        {"%", {}},                                  // typed wildcards match literally
        {"  ", {"12", "12", "7", "8", "9", "SO5", "SO6"}},
    };
    for (const Case& c : cases) {
        f->txtFilter->setText(c.filter);
        EXPECT_EQ(column(f, 1), c.billNos) << c.filter;
    }
}

TEST_P(AuditLog, InvalidDateIsReportedAndListsNothing) {
    seed();
    frmViewLog* f = open();
    f->txtFrom->setText("31/02/2026");
    f->cmdShow_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Invalid Date !!"});
    EXPECT_EQ(f->lv1->count(), 0);
}

TEST_P(AuditLog, RemoveAsksThenEmptiesTheWholeLog) {
    seed();
    frmViewLog* f = open();
    f->txtFilter->setText("Mala");
    dialogs.answer(platform::vbNo);
    f->cmdremove_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Do You Want to Delete\nAll ViewLog ?"});
    EXPECT_EQ(f->lv1->count(), 4);  // refreshed all the same
    dialogs.answer(platform::vbYes);
    f->cmdremove_Click();
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_EQ(platform::scalar(gMasterConn, "SELECT COUNT(*) FROM VIEWLOG").toInt(), 0);
    EXPECT_TRUE(gMasterConn.isOpen());
}

TEST_P(AuditLog, OrdinaryUserCannotOpenTheViewer) {
    master("INSERT INTO USERMASTER (UserName1, UserType) VALUES ('Clerk', '0')");
    dialogs.clear();
    gUserName = "Clerk";
    platform::showForm<frmViewLog>();  // refused: it never becomes the active window
    EXPECT_FALSE(dialogs.shown().empty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(platform::findForm<frmViewLog>());
}

VT_BOTH_ENGINES(AuditLog);

}  // namespace

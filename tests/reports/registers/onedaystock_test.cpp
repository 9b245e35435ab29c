// The one-day item reports on both engines: the purchases of a range with the day's sales, and a
// day's sales of the items not purchased that day with the stock before it by the one stock rule
// (returns, adjustments and free goods counted); the window's report box, its one-day rule and
// its silent export.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "admin/frmMain.h"
#include "core/accvalues.h"
#include "platform/widgets.h"
#include "register_support.h"
#include "reports/registers/frmCustomizeReports.h"
#include "reports/registers/onedaystock.h"
#include "support/reportwindows.h"

using namespace reports;
using namespace reports::registers;
using namespace registertest;

namespace {

const QDate kDay(2026, 5, 10);

template <class Base>
class OneDayShop : public RegisterShop<Base> {
protected:
    void setUpDay() {
        this->setUpShop();
        this->batch("I1", s("B1"), 10.0, null, 10.0);
        this->batch("I1", s("B2"), 10.0, null, 0.0);
        // I1 before the day: 10 + 5 - (2 + 1 free) + 1 - 1 = 12; sold 4 (and 1 free) on it.
        this->line("P", "P1", "P", QDate(2026, 5, 1), "I1", s("B1"), 5.0, 8.0, null, 0.0, {}, "APPLE");
        this->line("S", "S1", "A", QDate(2026, 5, 5), "I1", s("B1"), 2.0, 9.0, null, 1.0, {}, "APPLE");
        this->line("L", "R1", "A", QDate(2026, 5, 6), "I1", s("B1"), 1.0, 9.0, null, 0.0, {}, "APPLE");
        this->line("A", "A1", "A", QDate(2026, 5, 7), "I1", s("B2"), -1.0, 9.0, null, 0.0, {}, "APPLE");
        this->line("O", "O1", "A", QDate(2026, 5, 8), "I1", s("B1"), 9.0, 9.0, null, 0.0, {}, "APPLE");
        this->line("S", "S2", "A", kDay, "I1", s("B1"), 4.0, 9.0, null, 1.0, {}, "APPLE");
        // I2 is purchased on the day: left out of the sale report.
        this->line("P", "P2", "P", kDay, "I2", s("B3"), 3.0, 8.0, null, 0.0, {}, "BANANA");
        this->line("S", "S3", "A", kDay, "I2", s("B3"), 2.0, 9.0, null, 0.0, {}, "BANANA");
        // I3's purchases of the day add up to 0: listed, with no batch and 5 sold before.
        this->line("P", "P3", "P", kDay, "I3", s("B4"), 2.0, 8.0, null, 0.0, {}, "CHERRY");
        this->line("P", "P4", "P", kDay, "I3", s("B4"), -2.0, 8.0, null, 0.0, {}, "CHERRY");
        this->line("S", "S4", "A", QDate(2026, 5, 2), "I3", s("B4"), 5.0, 9.0, null, 0.0, {}, "CHERRY");
        this->line("S", "S5", "A", kDay, "I3", s("B4"), 1.0, 9.0, null, 0.0, {}, "CHERRY");
    }
};

class OneDay : public OneDayShop<vt::CompanyTest> {
protected:
    void SetUp() override {
        OneDayShop::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpDay();
    }
};

TEST_P(OneDay, PurchasesOfARangeAndTheSalesOfADay) {
    EXPECT_EQ(columns(allRows(*dailyPurchaseStock(AccLib::gConn, {QDate(2026, 5, 1), kDay})), 1, 6),
              (std::vector<QStringList>{cells({"01-May-2026", "I1", "APPLE", "5", "0", "5"}),
                                        cells({"10-May-2026", "I2", "BANANA", "3", "2", "1"}),
                                        cells({"10-May-2026", "I3", "CHERRY", "0", "1", "-1"})}));
    EXPECT_EQ(allRows(*dailyPurchaseStock(AccLib::gConn, {kDay, kDay})).size(), 2u);
    EXPECT_TRUE(allRows(*dailyPurchaseStock(AccLib::gConn, {kDay, QDate(2026, 5, 1)})).empty());

    const QString day = AccLib::DisplayDate(kDay);
    EXPECT_EQ(columns(allRows(*dailySaleStock(AccLib::gConn, kDay)), 1, 6),
              (std::vector<QStringList>{QStringList{day, s("I1"), s("APPLE"), s("12"), s("4"), s("8")},
                                        QStringList{day, s("I3"), s("CHERRY"), s("-5"), s("1"), s("-6")}}));
}

VT_BOTH_ENGINES(OneDay);

class OneDayWindow : public OneDayShop<vt::FormTest<frmMain>> {
protected:
    void SetUp() override {
        OneDayShop::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpDay();
        master(s("INSERT INTO USERMASTER (UserName1, UserType) VALUES ('Boss', '1')"));
        AccLib::gUserName = s("Boss");
    }
};

TEST_P(OneDayWindow, TheNamedReportOverItsDays) {
    open();
    vt::click(form->cmdReport);
    vt::click(form->cmdCustomizeReports);
    auto* w = platform::findForm<frmCustomizeReports>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("Customize Rrports"));
    EXPECT_TRUE(form->isEnabled());
    ASSERT_EQ(w->txtReport->count(), 2);
    EXPECT_EQ(w->txtReport->itemText(1), s("Daily Sale & Stock Report"));
    EXPECT_EQ(w->txtFrom->Text(), AccLib::DisplayDate(QDate::currentDate()));

    // The sale report over two days: refused, the grid as it was.
    w->txtReport->setCurrentIndex(1);
    vt::retype(w->txtFrom, s("09/05/2026"));
    vt::retype(w->txtUpto, s("10/05/2026"));
    dialogs.answer(platform::vbOK);
    vt::click(w->cmdFilter);
    EXPECT_EQ(dialogs.prompts(), QStringList{s("only one day period !!")});
    EXPECT_EQ(w->MSGRID->Rows(), 2);
    vt::retype(w->txtFrom, s("10/05/2026"));
    vt::click(w->cmdFilter);
    ASSERT_EQ(w->MSGRID->Rows(), 4);  // the captions, two items, one empty row
    EXPECT_EQ(vt::gridRow(w->MSGRID, 0).mid(1, 6), cells({"DATE", "ICODE", "INAME", "CUR QTY", "SALE QTY", "BAL QTY"}));
    EXPECT_EQ(vt::gridRow(w->MSGRID, 1).mid(2, 5), cells({"I1", "APPLE", "12", "4", "8"}));
    EXPECT_EQ(vt::gridRow(w->MSGRID, 3).join(QString()), QString());

    // Another name runs nothing.
    w->txtReport->setEditText(s("Daily Report"));
    vt::click(w->cmdFilter);
    EXPECT_EQ(w->MSGRID->Rows(), 4);
    w->txtReport->setCurrentIndex(0);
    vt::retype(w->txtFrom, s("01/05/2026"));
    vt::click(w->cmdFilter);
    ASSERT_EQ(w->MSGRID->Rows(), 5);
    const auto sheet = vt::exportedCells([&] { vt::click(w->cmdExport); });
    EXPECT_EQ(sheet.at(s("B2")), s("01-May-2026"));
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

VT_BOTH_ENGINES(OneDayWindow);

}  // namespace

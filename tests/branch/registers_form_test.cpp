// The daily registers as the shop uses them, on both twins: the window opens on today with an
// empty list, Show lists the period's lines of its kind, the filter narrows them, Show again
// lists them once, Export gives a workbook of the captions and rows, Print does nothing.
#include "branch_support.h"

#include <QLineEdit>
#include <QPushButton>

#include "branch/registerwindow.h"
#include "branch/transfers.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "support/workbook.h"

using namespace branch;

namespace {

// The pointer f names the window opened last; the next open() deletes that window before setting f
// again, so a copy kept from an earlier call must not be used.
class RegisterForm : public btest::BranchTest {
protected:
    // The hook set in the test captures the local list opened by reference. That list is gone once
    // the body returns, also after a failed ASSERT, so the hook is removed here.
    void TearDown() override {
        platform::setSpreadsheetOpenHook(nullptr);
        vt::deleteWindows();
        btest::BranchTest::TearDown();
    }
    // The cast is unchecked: registerForm has to name a form registered as a RegisterWindow.
    RegisterWindow* open(const TransferTwin& t) {
        vt::deleteWindows();
        f = static_cast<RegisterWindow*>(platform::FormRegistry::instance().show(QString::fromLatin1(t.registerForm)));
        vt::waitActive(f);
        return f;
    }
    RegisterWindow* f = nullptr;
};

TEST_P(RegisterForm, ShowFilterAndExport) {
    const QDate today = QDate::currentDate();
    // Three lines per kind, two dated today and one yesterday, so the opening period should list
    // two and leave out Tea.
    for (const char* kind : {"X", "Y"})
        for (const auto& [number, name, store, date] :
             {std::tuple{"0000001", "Soap", "BR1", today}, std::tuple{"0000002", "Abc Rice", "BR2", today},
              std::tuple{"0000003", "Tea", "BR1", today.addDays(-1)}})
            platform::insertRow(AccLib::gConn, QStringLiteral("SLD"),
                                {{"BillNo", QString::fromLatin1(kind) + QLatin1String(number)}, {"Rec_Type", QLatin1String(kind)},
                                 {"VDate", date}, {"IName", QLatin1String(name)}, {"Godown", QLatin1String(store)},
                                 {"Qnty", 2.0}, {"Rate", 12.5}, {"Total", 25.0}});
    QStringList opened;
    platform::setSpreadsheetOpenHook([&](const QString& path) {
        opened << path;
        return true;
    });
    for (const TransferTwin* t : {&inward(), &outward()}) {
        SCOPED_TRACE(t->registerForm);
        open(*t);
        EXPECT_EQ(f->windowTitle(), QLatin1String(t->registerCaption));
        EXPECT_EQ(f->txtFrom->Text(), today.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(f->txtUpto->Text(), f->txtFrom->Text());
        EXPECT_EQ(f->lv1->count(), 0);
        // The captions come with the first Show; until then the list has no column headers.
        EXPECT_EQ(f->lv1->columnHeader(0), QString());
        vt::click(f->cmdShow);
        // A Show that appended without emptying the list would leave four lines here.
        vt::click(f->cmdShow);
        ASSERT_EQ(f->lv1->count(), 2);
        EXPECT_EQ(f->lv1->columnHeader(21), QStringLiteral("BranchID"));
        EXPECT_EQ(f->lv1->itemText(0, 0), t->letter() + QStringLiteral("0000001"));
        EXPECT_EQ(f->lv1->itemText(1, 13), QStringLiteral("12.50"));
        EXPECT_EQ(f->lv1->itemText(1, 21), QStringLiteral("BR2"));
        // The date is typed as digits alone, though the box's text carries slashes.
        vt::retype(f->txtFrom, today.addDays(-1).toString(QStringLiteral("ddMMyyyy")));
        // Lower-case br1 has to match the store BR1: Soap and yesterday's Tea stay, Abc Rice at
        // BR2 drops out.
        vt::retype(f->txtFilter, QStringLiteral("br1"));
        vt::click(f->cmdShow);
        ASSERT_EQ(f->lv1->count(), 2);
        // Date sorts before entry number, so yesterday's 0000003 comes ahead of today's 0000001.
        EXPECT_EQ(f->lv1->itemText(0, 0), t->letter() + QStringLiteral("0000003"));
        vt::click(f->cmdPrint);
        EXPECT_EQ(f->lv1->count(), 2);
        vt::click(f->cmdExport);
        ASSERT_FALSE(opened.isEmpty());
        auto cells = vt::sheetCells(opened.back());
        EXPECT_EQ(cells[QStringLiteral("A1")], QStringLiteral("Entry no"));
        EXPECT_EQ(cells[QStringLiteral("V1")], QStringLiteral("BranchID"));
        // Row 1 holds the captions and row 2 entry 0000003, so 0000001 lands in row 3 and row 4
        // must not exist.
        EXPECT_EQ(cells[QStringLiteral("A3")], t->letter() + QStringLiteral("0000001"));
        EXPECT_EQ(cells.count(QStringLiteral("A4")), 0u);
        // A date box that holds no date.
        vt::retype(f->txtUpto, QString());
        vt::click(f->cmdShow);
        EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("Invalid Date !!"));
        EXPECT_EQ(f->lv1->count(), 0);
        // Cleared so that the prompt read for the second twin is its own.
        dialogs.clear();
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

VT_BOTH_ENGINES(RegisterForm);

}  // namespace

// How a window opens: inside the screen's available area, with the keyboard on its first field;
// and the sale screens' header shows the log time and the clock whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include "admin/frmLoging.h"
#include "admin/frmMain.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "sales/frmSaleReturn.h"
#include "sales/frmTuch.h"
#include "support/fixture.h"

namespace {

using platform::placeInside;

TEST(PlaceInside, MovesAWindowIntoTheAreaAsLittleAsNeeded) {
    const QRect area(0, 30, 1280, 930);  // a panel above, a task bar below
    struct Case {
        const char* what;
        QRect frame, placed;
    } cases[] = {
        {"inside stays", {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"below the edge comes up", {100, 500, 1059, 604}, {100, 356, 1059, 604}},
        {"past the right edge comes left", {900, 100, 600, 400}, {680, 100, 600, 400}},
        {"above and left of the area", {-50, 0, 400, 300}, {0, 30, 400, 300}},
        {"larger than the area shows its corner", {200, 200, 1400, 1100}, {0, 30, 1400, 1100}},
        {"exactly the area", {0, 30, 1280, 930}, {0, 30, 1280, 930}},
    };
    for (const Case& c : cases) EXPECT_EQ(placeInside(c.frame, area), c.placed) << c.what;
}

class Windows : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A super user, so that every window opens.
        master(QStringLiteral("INSERT INTO USERMASTER (UserName1, UserType) VALUES ('Boss', '1')"));
        AccLib::gUserName = QStringLiteral("Boss");
    }
};

bool takesKeys(const QWidget* w, const QWidget* window) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window);
}

// Every registered window, left by the window manager (or its last session) near the screen's
// bottom-right corner, opens inside the available area; and its focus is on a field the moment it
// is shown, before the window manager activates it.
TEST_P(Windows, EveryWindowOpensInsideTheScreenWithTheFocusOnAField) {
    QStringList faults;
    auto& forms = platform::FormRegistry::instance();
    for (const QString& name : forms.names()) {
        // The compact window offers a backup as it opens.
        if (name == QLatin1String("FrmCompactAndRepairDatabase")) dialogs.answer(platform::vbNo);
        QPointer<platform::Form> form(forms.get(name));
        if (!form) continue;  // closed itself on loading
        const QRect area = form->screen()->availableGeometry();
        form->move(area.right() - 100, area.bottom() - 100);
        form->Show();
        QPointer<QWidget> focus(form->focusWidget());
        QTest::qWait(0);  // the window manager's frame is known
        if (!form) continue;
        if (!(form->windowState() & Qt::WindowMaximized) && !area.contains(form->frameGeometry()))
            faults << QStringLiteral("%1 opens at %2,%3 (%4 x %5 with its frame), outside the screen's area %6 x %7")
                          .arg(name).arg(form->frameGeometry().x()).arg(form->frameGeometry().y())
                          .arg(form->frameGeometry().width()).arg(form->frameGeometry().height())
                          .arg(area.width()).arg(area.height());
        bool anyField = false;
        for (const QWidget* w : form->findChildren<QWidget*>()) anyField = anyField || takesKeys(w, form);
        if (anyField && !(focus && form->isAncestorOf(focus) && takesKeys(focus, form)))
            faults << QStringLiteral("%1 opens with no field holding the focus").arg(name);
        vt::deleteWindows();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A window nobody placed opens in the middle of the screen, not where the window manager puts it.
TEST_P(Windows, AnUnplacedWindowOpensInTheMiddle) {
    platform::Form* picker = platform::FormRegistry::instance().get(QStringLiteral("frmViewer"));
    ASSERT_NE(picker, nullptr);
    picker->Show();
    const QRect area = picker->screen()->availableGeometry();
    EXPECT_LE((picker->frameGeometry().center() - area.center()).manhattanLength(), 2);
}

// The login window has the keyboard on its user box as it opens, with the main menu open before
// it (a change of login) or not.
TEST_P(Windows, TheLoginWindowOpensWithTheFocusOnTheUserBox) {
    for (bool menuFirst : {false, true}) {
        if (menuFirst) vt::waitActive(platform::showForm<frmMain>());
        frmLoging* login = platform::showForm<frmLoging>();
        ASSERT_NE(login, nullptr);
        auto onUserBox = [&](const QWidget* w) { return w && (w == login->lstUserId || login->lstUserId->isAncestorOf(w)); };
        EXPECT_TRUE(onUserBox(login->focusWidget())) << "menu first: " << menuFirst;
        vt::waitActive(login);
        EXPECT_TRUE(onUserBox(QApplication::focusWidget())) << "menu first: " << menuFirst;
        vt::deleteWindows();
    }
}

// Room for the text of a line edit and of a label (the frame and the edit's inner margins).
int room(const QLineEdit* e) {
    return e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) - 4 -
           e->textMargins().left() - e->textMargins().right();
}
int room(const QLabel* l) { return l->contentsRect().width() - 2 * l->margin(); }

// The widest log time ("dd/mm/yyyy hh:mm:ss PM") and clock the header shows fit their boxes.
template <class F>
void expectHeaderFits(F& f) {
    const QString loginTime = f.txtLogTime->text();
    ASSERT_FALSE(loginTime.isEmpty());
    EXPECT_LE(f.txtLogTime->fontMetrics().horizontalAdvance(loginTime), room(f.txtLogTime)) << loginTime.toStdString();
    const QString clock = QStringLiteral("28/12/2026 20:58:58");
    EXPECT_LE(f.txtDateTime->fontMetrics().horizontalAdvance(clock), room(f.txtDateTime));
}

TEST_P(Windows, TheSaleScreensShowTheLogTimeAndTheClockWhole) {
    AccLib::gLoginTime = QStringLiteral("28/12/2026 10:58:58 PM");
    expectHeaderFits(*platform::showForm<frmSale1>());
    vt::deleteWindows();
    expectHeaderFits(*platform::showForm<frmSale2>());
}

// The touch counter's and the sale return's log time boxes show the widest log time whole.
TEST_P(Windows, TheTouchCounterAndTheSaleReturnShowTheLogTimeWhole) {
    const QString loginTime = QStringLiteral("28/12/2026 10:58:58 PM");
    AccLib::gLoginTime = loginTime;
    const frmTuch* touch = platform::showForm<frmTuch>();
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->txtTime->text(), loginTime);
    EXPECT_LE(touch->txtTime->fontMetrics().horizontalAdvance(loginTime), room(touch->txtTime));
    vt::deleteWindows();
    const frmSaleReturn* ret = platform::showForm<frmSaleReturn>();
    ASSERT_NE(ret, nullptr);
    EXPECT_EQ(ret->txtLogTime->text(), loginTime);
    EXPECT_LE(ret->txtLogTime->fontMetrics().horizontalAdvance(loginTime), room(ret->txtLogTime));
}

// Windows do not depend on the engine; one run is enough.
INSTANTIATE_TEST_SUITE_P(Embedded, Windows, ::testing::Values(platform::Engine::SQLite),
                         [](const auto&) { return std::string("SQLite"); });

}  // namespace

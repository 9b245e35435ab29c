// The document windows' shared behaviours on their own controls: Remove in each window's variant
// (the question over an empty list, the chosen row or the first, the list read again on No), the
// number box's recall that its own change of number does not start again, and the close guard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "documents/window/docwindow.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"

namespace {

using namespace platform;

class DocWindowKit : public ::testing::Test {
protected:
    void SetUp() override {
        static int argc = 1;
        static char arg0[] = "vantrel-tests";
        static char* argv[] = {arg0, nullptr};
        if (!QCoreApplication::instance()) new QApplication(argc, argv);
        setDialogScript(&dialogs);
    }
    void TearDown() override { setDialogScript(nullptr); }
    DialogScript dialogs;
};

struct RemoveCase {
    const char* window;
    bool askWhenEmpty, chosenOnly, reloadOnNo;
    int rows, chosen;  // chosen -1: no row chosen
    int answer;
    bool asked;
    int removed;  // -1: none
    bool reloaded;
};

TEST_F(DocWindowKit, RemoveAsksTakesTheRowAndReadsTheListAgainAsEachWindowDoes) {
    const RemoveCase cases[] = {
        // The sale return and the proforma: nothing over an empty list, the first row when none is chosen.
        {"sale return, empty", false, false, false, 0, -1, vbYes, false, -1, false},
        {"sale return, none chosen", false, false, false, 3, -1, vbYes, true, 0, true},
        {"sale return, chosen", false, false, false, 3, 2, vbYes, true, 2, true},
        {"sale return, No", false, false, false, 3, 2, vbNo, true, -1, false},
        // The purchase: the question always, only a chosen row goes.
        {"purchase, empty", true, true, false, 0, -1, vbYes, true, -1, true},
        {"purchase, none chosen", true, true, false, 3, -1, vbYes, true, -1, true},
        {"purchase, chosen", true, true, false, 3, 1, vbYes, true, 1, true},
        {"purchase, No", true, true, false, 3, 1, vbNo, true, -1, false},
        // The purchase return: as the purchase, and the list read again on No too.
        {"purchase return, No", true, true, true, 3, 1, vbNo, true, -1, true},
        {"purchase return, chosen", true, true, true, 3, 0, vbYes, true, 0, true},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.window);
        ListView list;
        list.setColumns({QStringLiteral("Code")});
        for (int i = 0; i < c.rows; ++i) list.addItem(QString::number(i));
        list.setCurrentItem(c.chosen < 0 ? nullptr : list.topLevelItem(c.chosen));
        dialogs.clear();
        dialogs.answer(c.answer);
        int removed = -1;
        bool reloaded = false;
        docwindow::LineRemoval r;
        r.lines = &list;
        r.question = QStringLiteral("Remove ?");
        r.askWhenEmpty = c.askWhenEmpty;
        r.chosenOnly = c.chosenOnly;
        r.reloadOnNo = c.reloadOnNo;
        r.remove = [&](int row) { removed = row; };
        r.reload = [&] { reloaded = true; };
        docwindow::removeLine(r);
        EXPECT_EQ(dialogs.prompts().size(), c.asked ? 1 : 0);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(reloaded, c.reloaded);
    }
}

TEST_F(DocWindowKit, TheNumberBoxRecallsOnceWhenItsRecallSetsTheNumberAgain) {
    for (const bool once : {true, false}) {
        SCOPED_TRACE(once ? "once" : "every change");
        QLineEdit number, series;
        int recalls = 0, drawn = 0;
        docwindow::bindNumberBox({&number, &series, nullptr, [&] { ++drawn; },
                                  [&] {
                                      // A refused recall refreshes the screen, which draws the next number.
                                      if (++recalls < 3) number.setText(QStringLiteral("P%1").arg(recalls));
                                  },
                                  once});
        number.setText(QStringLiteral("7"));
        EXPECT_EQ(recalls, once ? 1 : 3);
        EXPECT_EQ(drawn, 0);
    }
}

TEST_F(DocWindowKit, TheCloseGuardKeepsAWindowWithWorkOpenAndSaysWhy) {
    QLineEdit number;
    QPushButton save;
    docwindow::CloseGuard g;
    g.number = &number;
    g.saveFirst = QStringLiteral("Please Save your Data !!");
    g.other = QStringLiteral("A note is open");
    g.focus = &save;
    int asked = 0;
    g.pending = [&] { return asked++, 1; };
    EXPECT_FALSE(docwindow::keepOpen(g)) << "no number: closes without looking";
    EXPECT_EQ(asked, 0);

    number.setText(QStringLiteral("12"));
    struct Step {
        std::function<int()> pending;
        bool keptOpen;
        QString said;
    };
    const Step steps[] = {
        {[] { return 0; }, false, {}},
        {[] { return 1; }, true, g.saveFirst},
        {[] { return 2; }, true, g.other},
        {[]() -> int { throw std::runtime_error("lost"); }, true, QStringLiteral("Error :lost")},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.said.toStdString());
        dialogs.clear();
        g.pending = s.pending;
        EXPECT_EQ(docwindow::keepOpen(g), s.keptOpen);
        EXPECT_EQ(dialogs.prompts(), s.said.isEmpty() ? QStringList{} : QStringList{s.said});
    }
}

}  // namespace

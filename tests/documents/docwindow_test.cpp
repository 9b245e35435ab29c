// The document windows' shared behaviours on their own controls: Remove in each window's variant
// (the question over an empty list, the chosen row or the first, the list read again on No), the
// number box's recall that its own change of number does not start again, the close guard, and
// the frame's life cycle of the line in hand, the save and the delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "documents/window/docwindow.h"
#include "documents/window/frame.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"

namespace {

using namespace platform;

// gtest builds a new fixture for each test, so each starts with an empty script. While it is
// installed, the code under test puts its prompts to the script, which records their text and
// gives the queued answer, so no test waits on a real dialog.
class DocWindowKit : public ::testing::Test {
protected:
    void SetUp() override {
        // QApplication keeps a reference to argc and the argv pointer for as long as it lives, so
        // these are static and outlast SetUp.
        static int argc = 1;
        static char arg0[] = "vantrel-tests";
        static char* argv[] = {arg0, nullptr};
        // Widgets need an application object and a process may hold one at most. The first test to
        // find none makes it, and it stays for the tests after.
        if (!QCoreApplication::instance()) new QApplication(argc, argv);
        setDialogScript(&dialogs);
    }
    // The script is a member of the fixture and dies with it, so the global pointer is reset
    // before that.
    void TearDown() override { setDialogScript(nullptr); }
    DialogScript dialogs;
};

// The window's settings, the list and the answer come first; from asked on, the fields are what
// must come of them.
struct RemoveCase {
    const char* window;
    bool askWhenEmpty, chosenOnly, reloadOnNo;
    int rows, chosen;  // chosen -1: no row chosen
    int answer;
    bool asked;
    int removed;  // -1: none
    bool reloaded;
};

// With three rows, none chosen and the answer Yes, the sale return's settings hand row 0 to
// remove, while the purchase's hand over nothing and still read the list again.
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
        // A null item leaves no row current, which is the "none chosen" case; the choice is set
        // outright so that it does not hang on what adding items selected.
        list.setCurrentItem(c.chosen < 0 ? nullptr : list.item(c.chosen));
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
        // The callback only notes the index and the list keeps its rows, so -1 afterwards means
        // that remove was not called.
        r.remove = [&](int row) { removed = row; };
        r.reload = [&] { reloaded = true; };
        docwindow::removeLine(r);
        EXPECT_EQ(dialogs.prompts().size(), c.asked ? 1 : 0);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(reloaded, c.reloaded);
    }
}

// The recall sets the box's text from inside its own change handler. Without the once flag that
// starts it again: "7" gives recall 1, which writes P1, recall 2 writes P2, and recall 3 writes
// nothing, so the chain ends at 3. With the flag the change to P1 is ignored and the count stays
// 1.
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

// The guard's pending result picks the outcome: 0 lets the window close, 1 keeps it open with the
// saveFirst text, 2 with the other text, and an exception keeps it open with the exception's own
// text after "Error :".
TEST_F(DocWindowKit, TheCloseGuardKeepsAWindowWithWorkOpenAndSaysWhy) {
    QLineEdit number;
    QPushButton save;
    docwindow::CloseGuard g;
    g.number = &number;
    g.saveFirst = QStringLiteral("Please Save your Data !!");
    g.other = QStringLiteral("A note is open");
    g.focus = &save;
    int asked = 0;
    // This would hold the window open if it were asked, so the close below can only come from the
    // empty number box. The comma expression counts the call and returns 1.
    g.pending = [&] { return asked++, 1; };
    EXPECT_FALSE(docwindow::keepOpen(g)) << "no number: closes without looking";
    EXPECT_EQ(asked, 0);

    // From here on the box holds a number, so the guard does consult pending.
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
        // Only pending changes between steps; the number, the texts and the focus target stay as
        // set above.
        g.pending = s.pending;
        EXPECT_EQ(docwindow::keepOpen(g), s.keptOpen);
        EXPECT_EQ(dialogs.prompts(), s.said.isEmpty() ? QStringList{} : QStringList{s.said});
    }
}

// A frame over a list of three lines numbered 11, 12, 13, in the window's words "New"/"Edit".
struct FrameRig {
    ListView list;
    QLineEdit code;
    // Neither of the window's two words, so a test that reads "New" knows the frame wrote it.
    QString mode = QStringLiteral("?");
    qint64 number = 0;
    std::vector<qint64> written;  // the takenBack of each Add that wrote
    bool refuseAdd = false;
    int cleared = 0, filled = 0, totalled = 0;
    // Declared last, so it is destroyed before the controls and counters that its bound row points
    // to.
    docwindow::Frame frame;

    // Adds the three lines as it builds the row, so a rig calls it once. The callbacks capture
    // this, so the rig must stay where it is once the row is bound.
    docwindow::Frame::Row row(docwindow::Frame::Row::RemoveEnds ends) {
        list.setColumns({QStringLiteral("Line")});
        for (int n : {11, 12, 13}) list.addItem(QString::number(n));
        docwindow::Frame::Row r;
        r.code = &code;
        r.words = {&mode, QStringLiteral("New"), QStringLiteral("Edit"), [this](qint64 n) { number = n; }};
        // takenBack is the number of the line being changed, or 0 when the row in hand is a new
        // line. Returning false stands for a refused line, which is not recorded.
        r.writeLine = [this](qint64 takenBack) {
            if (refuseAdd) return false;
            written.push_back(takenBack);
            return true;
        };
        r.clearLine = [this] { ++cleared; };
        // No selected row means there is nothing to take back; otherwise the number is read from
        // the first column, so row 1 gives 12.
        r.takeBack = [this]() -> std::optional<qint64> {
            if (list.selectedRow() < 0) return std::nullopt;
            return list.itemText(list.selectedRow(), 0).toLongLong();
        };
        r.lines = &list;
        r.fillList = [this] { ++filled; };
        r.totals = [this] { ++totalled; };
        r.removal.question = QStringLiteral("Remove ?");
        // Removes nothing, so row indexes keep their line numbers after a removal.
        r.removal.remove = [](int) {};
        r.lineOfRow = [this](int row) { return list.itemText(row, 0).toLongLong(); };
        r.removeEnds = ends;
        return r;
    }
};

TEST_F(DocWindowKit, TheFrameKeepsTheLineInHandUntilItIsWrittenClearedOrRemovedAsTheWindowSays) {
    using E = docwindow::Frame::Row::RemoveEnds;
    struct Case {
        const char* what;
        E ends;
        int removedRow;  // the row removed after the line of row 1 (number 12) was taken back
        bool stillEditing;
    };
    const Case cases[] = {
        {"that line's removal ends it", E::ThatLine, 1, false},
        {"another line's removal keeps it", E::ThatLine, 2, true},
        {"any removal ends it", E::AnyLine, 2, false},
        {"no removal ends it", E::None, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameRig rig;
        rig.frame.bind(rig.row(c.ends));
        rig.frame.endEdit();
        EXPECT_EQ(rig.mode, QStringLiteral("New"));
        rig.list.setCurrentItem(rig.list.item(1));
        rig.frame.takeBack();
        EXPECT_EQ(rig.mode, QStringLiteral("Edit"));
        EXPECT_EQ(rig.number, 12);
        // The selection moves after the line was taken back, so the frame has to remember the line
        // itself and not look at the current row.
        rig.list.setCurrentItem(rig.list.item(c.removedRow));
        dialogs.clear();
        dialogs.answer(vbYes);
        rig.frame.remove();
        EXPECT_EQ(rig.frame.editing(), c.stillEditing);
        EXPECT_EQ(rig.mode, c.stillEditing ? QStringLiteral("Edit") : QStringLiteral("New"));
        // The list and the totals are read again once after a removal, whether or not the change
        // goes on.
        EXPECT_EQ(rig.filled, 1);
        EXPECT_EQ(rig.totalled, 1);
    }
}

// The first add has no line in hand and writes with 0. Row 2 is then taken back, so the add that
// succeeds carries 13, and the refused one between them leaves no entry.
TEST_F(DocWindowKit, TheFramesAddWritesOverTheLineTakenBackAndOnlyAWrittenLineEndsTheChange) {
    FrameRig rig;
    rig.frame.bind(rig.row(docwindow::Frame::Row::RemoveEnds::ThatLine));
    rig.frame.add();
    rig.list.setCurrentItem(rig.list.item(2));
    rig.frame.takeBack();
    rig.refuseAdd = true;
    rig.frame.add();  // refused: the row and the change stay, the list is not read
    EXPECT_EQ(rig.mode, QStringLiteral("Edit"));
    // Still the count from the first add: a refusal must not empty what the user typed.
    EXPECT_EQ(rig.cleared, 1);
    EXPECT_EQ(rig.filled, 1);
    rig.refuseAdd = false;
    rig.frame.add();
    EXPECT_EQ(rig.written, (std::vector<qint64>{0, 13}));
    EXPECT_EQ(rig.mode, QStringLiteral("New"));
    EXPECT_EQ(rig.cleared, 2);
    EXPECT_EQ(rig.filled, 2);
    EXPECT_EQ(rig.totalled, 2);
    // Esc: the row emptied and the change ended without a write.
    rig.frame.takeBack();
    // Row 2 is still selected, so a line is in hand again here; escape clears the row a third time
    // and writes nothing.
    rig.frame.escape();
    EXPECT_FALSE(rig.frame.editing());
    EXPECT_EQ(rig.cleared, 3);
    EXPECT_EQ(rig.written.size(), 2u);
}

TEST_F(DocWindowKit, TheFramesSaveSaysTheLostReplyTheNumberThenTheRestAndPrintsOnlyWhatThatPressStored) {
    FrameRig rig;
    docwindow::Frame::Row r = rig.row(docwindow::Frame::Row::RemoveEnds::ThatLine);
    // The save callback captures this by reference, so one bound frame can be switched between
    // saving and refusing.
    bool refuse = false;
    QStringList steps;
    r.saveDocument = [&] {
        docwindow::SaveReply reply;
        if (refuse) {
            steps << QStringLiteral("refused");
            // A reply left at its defaults counts as not saved and has no number.
            return reply;
        }
        reply.saved = true;
        reply.number = QStringLiteral("7");
        reply.stored = platform::Notice{QStringLiteral("stored earlier")};
        reply.savedAs = QStringLiteral("saved as 7");
        reply.after = {platform::Notice{QStringLiteral("no audit row")}};
        steps << QStringLiteral("saved %1").arg(rig.frame.token());
        return reply;
    };
    r.saved = [&](const docwindow::SaveReply& reply) { steps << QStringLiteral("cleared ") + reply.number; };
    // Accepts 7 even when the current press was refused, so a frame that fell back on the number
    // saved before would print it and fail the test.
    r.isStored = [](const QString& no) { return no == QLatin1String("7"); };
    r.invalidPrint = QStringLiteral("Invalid Bill No !!");
    r.print = [&](const QString& no) { steps << QStringLiteral("printed ") + no; };
    rig.frame.bind(std::move(r));
    // token() gives access to the frame's own token. It is set after binding, and the save
    // callback reads it when it runs, hence "saved T1".
    rig.frame.token() = QStringLiteral("T1");

    // A line is put in hand so that the check after the save shows that saving ends the change.
    rig.list.setCurrentItem(rig.list.item(0));
    rig.frame.takeBack();
    EXPECT_TRUE(rig.frame.save());
    // The order is fixed: the stored notice, then the number it was saved as, then the notices in
    // after.
    EXPECT_EQ(dialogs.prompts(),
              (QStringList{QStringLiteral("stored earlier"), QStringLiteral("saved as 7"), QStringLiteral("no audit row")}));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("saved T1"), QStringLiteral("cleared 7")}));
    EXPECT_FALSE(rig.frame.editing());

    dialogs.clear();
    steps.clear();
    refuse = true;
    rig.frame.saveAndPrint();  // a refused save prints nothing, not even the number saved before
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Invalid Bill No !!")});
    EXPECT_EQ(steps, QStringList{QStringLiteral("refused")});

    dialogs.clear();
    steps.clear();
    refuse = false;
    rig.frame.saveAndPrint();
    EXPECT_EQ(steps.back(), QStringLiteral("printed 7"));

    // A refresh drops the token, so the next document does not go out under this one's.
    rig.frame.refresh();
    EXPECT_TRUE(rig.frame.token().isEmpty());

    // A window whose refusal has said enough gives no invalid-number text: nothing more is said.
    dialogs.clear();
    docwindow::saveAndPrint({[] { return QString(); }, [](const QString&) { return true; }, {}, [&](const QString&) {
                                 steps << QStringLiteral("printed");
                             }});
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

// An empty deleteQuestion ends the matter with no prompt and no afterDelete. Otherwise afterDelete
// runs for both answers, with false on No and true when the document went.
TEST_F(DocWindowKit, TheFramesDeleteAsksThenDeletesOnlyOnYesAndTheWindowClearsEitherWay) {
    struct Case {
        const char* what;
        bool nothingToDelete;
        int answer;
        QStringList said;
        int deletes;
        int cleared;  // -1 not called, else whether it went
    };
    const Case cases[] = {
        {"nothing to delete", true, vbYes, {}, 0, -1},
        {"No", false, vbNo, {QStringLiteral("Delete 7 ?")}, 0, 0},
        {"Yes", false, vbYes, {QStringLiteral("Delete 7 ?"), QStringLiteral("no audit row")}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameRig rig;
        docwindow::Frame::Row r = rig.row(docwindow::Frame::Row::RemoveEnds::ThatLine);
        int deletes = 0, cleared = -1;
        r.deleteQuestion = [&]() -> std::optional<QString> {
            if (c.nothingToDelete) return std::nullopt;
            return QStringLiteral("Delete 7 ?");
        };
        r.deleteDocument = [&] {
            ++deletes;
            // The reply says that the document went and brings one notice, which on Yes is shown
            // after the question.
            return docwindow::DeleteReply{true, {platform::Notice{QStringLiteral("no audit row")}}};
        };
        r.afterDelete = [&](bool deleted) { cleared = deleted ? 1 : 0; };
        rig.frame.bind(std::move(r));
        dialogs.clear();
        dialogs.answer(c.answer);
        rig.frame.deleteDocument();
        EXPECT_EQ(dialogs.prompts(), c.said);
        EXPECT_EQ(deletes, c.deletes);
        EXPECT_EQ(cleared, c.cleared);
    }
}

}  // namespace

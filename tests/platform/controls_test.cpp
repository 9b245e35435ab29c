// The controls and the keyboard, focus, sort and export behaviours that need no master table.
#include <QHeaderView>
#include <QKeyEvent>
#include <stdexcept>

#include "platform/checkall.h"
#include "platform/forms.h"
#include "screen_fixture.h"

using namespace platform;

namespace vt {
namespace {

// The tests share the form, its fields and the recorded dialogs of ScreenTest and send keys and
// clicks through QTest, which delivers them before it returns, so an expectation can follow at
// once. Controls made with the form as parent are deleted with it by Qt; a test deletes only what
// it holds itself.
class ControlsTest : public ScreenTest {};

// Reads the cells from the top row down, so comparing the result checks the order and the number
// of rows together.
QStringList column(const ListView* lv, int col) {
    QStringList out;
    for (int r = 0; r < lv->count(); ++r) out << lv->itemText(r, col);
    return out;
}

// Clicks the middle of a column's heading. The pending events run first, so that the header has
// laid out its sections before their positions are read. The click goes to the viewport, since
// that is the widget that receives a header's mouse events and the one sectionViewportPosition
// counts from.
void clickHeader(ListView* lv, int col) {
    QHeaderView* h = lv->header();
    QCoreApplication::processEvents();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
}

TEST_P(ControlsTest, ColumnClickSortsAscDescAscAndAnotherColumnAsc) {
    auto* lv = new ListView(form.get());
    lv->setGeometry(300, 50, 280, 200);
    lv->setColumns({QStringLiteral("Name"), QStringLiteral("Amount")});
    lv->addItem(QStringLiteral("beta"), {QStringLiteral("10")});
    lv->addItem(QStringLiteral("Alpha"), {QStringLiteral("9")});
    lv->addItem(QStringLiteral("Gamma"), {QStringLiteral("100")});
    // Alpha moves from row 1 to row 0 in the sort by name, so the check after it tells a selection
    // that follows the item from one that stays at a row number.
    lv->setSelectedRow(1);  // Alpha
    lv->show();
    ColumnClickSort(lv);

    // Character by character "10" is the beginning of "100" and both come before "9", as '1' is
    // less than '9'.
    const QStringList asc{"10", "100", "9"};  // amounts sort as text
    const QStringList desc{"9", "100", "10"};
    clickHeader(lv, 1);
    EXPECT_EQ(column(lv, 1), asc);
    EXPECT_TRUE(lv->Sorted());
    EXPECT_EQ(lv->SortKey(), 1);
    EXPECT_EQ(lv->SortOrder(), ListView::lvwAscending);
    clickHeader(lv, 1);
    EXPECT_EQ(column(lv, 1), desc);
    EXPECT_EQ(lv->SortOrder(), ListView::lvwDescending);
    clickHeader(lv, 1);
    EXPECT_EQ(column(lv, 1), asc);
    // The order stands at ascending when the other column is clicked, so a handler that merely
    // flipped it would give descending here; a new column has to set ascending itself.
    clickHeader(lv, 0);
    EXPECT_EQ(column(lv, 0), (QStringList{"Alpha", "beta", "Gamma"}));  // letter case ignored
    EXPECT_EQ(lv->SortKey(), 0);
    EXPECT_EQ(lv->SortOrder(), ListView::lvwAscending);
    EXPECT_EQ(lv->selectedItem()->text(0), QStringLiteral("Alpha"));  // the selection went along

    // Rows added later take their sorted place.
    lv->addItem(QStringLiteral("delta"), {QStringLiteral("5")});
    EXPECT_EQ(column(lv, 0), (QStringList{"Alpha", "beta", "delta", "Gamma"}));

    // A number column sorts by value, a date column by date; empty cells first.
    lv->setColumnSort(1, ListView::SortKind::Number);
    lv->addItem(QStringLiteral("eps"), {QString()});
    // Lands last only if the comma is read as a group separator, giving 1000.5. The 9 before the
    // 10 in the expected column likewise shows that values are compared, not characters.
    lv->addItem(QStringLiteral("zeta"), {QStringLiteral("1,000.50")});
    clickHeader(lv, 1);
    EXPECT_EQ(column(lv, 1), (QStringList{"", "5", "9", "10", "100", "1,000.50"}));
    auto* dates = new ListView(form.get());
    dates->setColumns({QStringLiteral("Date")});
    dates->setColumnSort(0, ListView::SortKind::Date, QStringLiteral("dd/MM/yyyy"));
    // As text these dates would come out in exactly the reverse of the expected order, 01/02
    // before 15/01 before 31/12, so the check cannot pass by a text comparison.
    for (const char* d : {"01/02/2024", "31/12/2023", "15/01/2024"}) dates->addItem(QString::fromLatin1(d));
    dates->setSorted(true);
    dates->Refresh();
    EXPECT_EQ(column(dates, 0), (QStringList{"31/12/2023", "15/01/2024", "01/02/2024"}));
}

// A long list shows its first batch at once and takes the rest between events; a sort or a tick
// of every row completes it first; clearing stops it; a failing batch ends it with what it has.
TEST_P(ControlsTest, ListFilledInBatches) {
    auto* lv = new ListView(form.get());
    lv->setColumns({QStringLiteral("No")});
    // Makes a row source: each call returns up to n further rows and goes on from its own count in
    // next, which is why the inner lambda is mutable; past total it returns no rows. The numbers
    // are padded to four digits so that their text order is their numeric order. At failAt the
    // call throws and the rows it had gathered are lost; the default -1 never matches, as next
    // starts at 0.
    auto numbers = [](int total, int failAt = -1) {
        return [total, failAt, next = 0](int n) mutable {
            platform::ListRows items(1);
            for (; n > 0 && next < total; --n, ++next) {
                if (next == failAt) throw std::runtime_error("lost connection");
                items.addRow(QStringList{QString::number(next).rightJustified(4, QLatin1Char('0'))});
            }
            return items;
        };
    };
    lv->fillInBatches(numbers(1000), 100, 300);
    EXPECT_EQ(lv->count(), 100);
    EXPECT_TRUE(lv->isFilling());
    // After the first 100 rows the other 900 come in three batches of 300. The bound of ten rounds
    // turns a fill that never ends into a failed expectation instead of a hanging test.
    for (int i = 0; i < 10 && lv->isFilling(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(lv->isFilling());
    ASSERT_EQ(lv->count(), 1000);
    EXPECT_EQ(lv->itemText(999, 0), QStringLiteral("0999"));

    lv->fillInBatches(numbers(1000), 100, 300);
    lv->setSortKey(0);
    lv->setSortOrder(ListView::lvwDescending);
    lv->setSorted(true);
    // No event runs between the fill and this call, so the sort itself has to fetch the remaining
    // rows. Sorted with the first batch alone, the top row would be 0099 and not 0999.
    lv->Refresh();
    EXPECT_FALSE(lv->isFilling());
    ASSERT_EQ(lv->count(), 1000);
    EXPECT_EQ(lv->itemText(0, 0), QStringLiteral("0999"));
    lv->setSorted(false);

    lv->setCheckboxes(true);
    lv->fillInBatches(numbers(500), 100, 300);
    // Row 499 is far behind the first batch of 100, so it can be ticked only if the missing rows
    // were fetched before the ticking.
    tickAllRows(lv, true);
    ASSERT_EQ(lv->count(), 500);
    EXPECT_TRUE(lv->isChecked(499));
    lv->setCheckboxes(false);

    lv->fillInBatches(numbers(1000), 100, 300);
    lv->clear();
    // Gives a batch still waiting in the event queue its chance to run; if clear() had not stopped
    // the filling, rows would appear again here.
    QCoreApplication::processEvents();
    EXPECT_EQ(lv->count(), 0);
    EXPECT_FALSE(lv->isFilling());

    lv->fillInBatches(numbers(1000, 450), 100, 300);
    // The first batch brings rows 0 to 99 and the second 100 to 399. The third starts at 400 and
    // throws at 450, so its first 50 rows never reach the list and the count stays at 400. The
    // exception ends the filling and does not leave this call.
    lv->finishFilling();
    EXPECT_EQ(lv->count(), 400);
    EXPECT_FALSE(lv->isFilling());
}

TEST_P(ControlsTest, StatusHintStaysUntilNextHint) {
    StatusHint(bar, {{name, QStringLiteral("Enter Product Name")}, {button, QStringLiteral("Click for Add New Product")}});
    // Set before any hint is shown, so that the last check can tell that hints write to panel 1
    // and leave this one alone.
    bar->setPanelText(2, QStringLiteral("ADMIN"));
    // The focus starts on a field without a hint, so that moving it to name afterwards is a real
    // change; setFocus on a widget that already has the focus sends no event.
    other->setFocus();
    EXPECT_EQ(bar->panelText(1), QString());
    name->setFocus();
    EXPECT_EQ(bar->panelText(1), QStringLiteral("Enter Product Name"));
    other->setFocus();  // no hint of its own
    EXPECT_EQ(bar->panelText(1), QStringLiteral("Enter Product Name"));
    button->setFocus();
    EXPECT_EQ(bar->panelText(1), QStringLiteral("Click for Add New Product"));
    EXPECT_EQ(bar->panelText(2), QStringLiteral("ADMIN"));
}

TEST_P(ControlsTest, StatusBarPanelsCountFromOne) {
    EXPECT_EQ(bar->panelCount(), 2);
    EXPECT_EQ(bar->panelText(0), QString());
    EXPECT_EQ(bar->panelText(7), QString());
    // Writing past the last panel adds the panels up to that number, so two become five. Reading
    // one that does not exist, 0 or 7, gives an empty text; the count of 5 also shows that reading
    // panel 7 added none.
    bar->setPanelText(5, QStringLiteral("120.00"));
    EXPECT_EQ(bar->panelCount(), 5);
    EXPECT_EQ(bar->panelText(5), QStringLiteral("120.00"));
}

TEST_P(ControlsTest, MaskedBoxFormatAndSelectAllOnFocus) {
    auto* rate = new MaskedBox(form.get());
    rate->setFormat(QStringLiteral("#,##0.00"));
    rate->show();
    SelectAllOnFocus(rate);
    // The box keeps the text as it was set and formats only what it displays while it lacks the
    // focus: 1234.5 is shown as 1,234.50, but Text() and fieldText() give the plain amount,
    // without the comma.
    rate->setText(QStringLiteral("1234.5"));
    EXPECT_EQ(rate->displayText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(rate->Text(), QStringLiteral("1234.5"));
    EXPECT_EQ(fieldText(rate), QStringLiteral("1234.5"));
    // Taking the focus swaps the formatted display for the plain text and selects it, so the
    // operator edits 1234.5 and not the grouped form.
    rate->setFocus();
    EXPECT_EQ(rate->displayText(), QStringLiteral("1234.5"));
    EXPECT_EQ(rate->selectedText(), QStringLiteral("1234.5"));
    QTest::keyClicks(rate, QStringLiteral("7"));  // the first key replaces the whole text
    EXPECT_EQ(rate->Text(), QStringLiteral("7"));
    other->setFocus();
    EXPECT_EQ(rate->displayText(), QStringLiteral("7.00"));

    // Text that is no number passes through unchanged, an amount that already holds a comma is
    // still read as a number, and an empty text stays empty rather than turning into 0.00.
    struct Case {
        const char *format, *text, *shown;
    } cases[] = {{"#0.00", "12.5", "12.50"}, {"#0.00", "abc", "abc"}, {"#,##0.00", "1,000", "1,000.00"}, {"#0.00", "", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(MaskedBox::applyFormat(QString::fromLatin1(c.format), QString::fromLatin1(c.text)), QString::fromLatin1(c.shown))
            << c.format << " " << c.text;
}

TEST_P(ControlsTest, MaskedBoxMaskKeepsLiterals) {
    auto* date = new MaskedBox(form.get());
    date->setMask(QStringLiteral("##/##/####"));
    date->show();
    SelectAllOnFocus(date);
    date->setFocus();
    // Only the eight digits are typed; the mask supplies the slashes, and Text() returns them as
    // part of the date.
    QTest::keyClicks(date, QStringLiteral("01022026"));
    EXPECT_EQ(date->Text(), QStringLiteral("01/02/2026"));
    other->setFocus();
    date->setFocus();
    EXPECT_EQ(date->selectedText(), QStringLiteral("01/02/2026"));
}

// A filled date box reached by Enter is selected whole at once, whichever way the Enter moves
// the focus (to a named field, or as a Tab on the forms that preview keys): the first key typed
// replaces the date, with no event processed in between.
TEST_P(ControlsTest, MaskedDateReachedByEnterIsSelectedWhole) {
    auto* date = new MaskedBox(form.get());
    date->setMask(QStringLiteral("##/##/####"));
    date->setGeometry(200, 170, 100, 20);
    date->show();
    SelectAllOnFocus(date);
    // The Tab sent from other follows the tab order, so date has to come directly after it.
    QWidget::setTabOrder(other, date);
    EnterToNext(next, date);
    onKeyDown(other, [](int k, int) {
        if (k == vbKeyReturn) sendTab();
    });
    // Each pair names the field where Enter is pressed: next sends the focus to date directly
    // through EnterToNext, while the handler of other sends a Tab.
    const std::pair<const char*, QLineEdit*> ways[] = {{"to a named field", next}, {"as a Tab", other}};
    for (const auto& [way, from] : ways) {
        SCOPED_TRACE(way);
        date->setText(QStringLiteral("15/03/2026"));
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        ASSERT_TRUE(date->hasFocus());
        EXPECT_EQ(date->selectedText(), QStringLiteral("15/03/2026"));
        // With the whole date selected, the 2 wipes it and fills the first place of the mask,
        // leaving the other places blank. Without the selection, digits of the old date would
        // still stand behind it.
        QTest::keyClick(date, Qt::Key_2);
        // QLineEdit::displayText is not virtual, so the call through the base pointer reads Qt's
        // own display text, with the mask's blanks in it.
        EXPECT_EQ(static_cast<QLineEdit*>(date)->displayText(), QStringLiteral("2_/__/____"));
        // The seven digits continue after the 2 already typed: 2 and 1042026 make 21/04/2026.
        QTest::keyClicks(date, QStringLiteral("1042026"));
        EXPECT_EQ(date->Text(), QStringLiteral("21/04/2026"));
    }
}

// A formatted box emptied past its own setText (clear() through a line-edit pointer) stays empty:
// taking the focus does not bring back the amount it showed before.
TEST_P(ControlsTest, FormattedBoxClearedAsALineEditStaysEmpty) {
    auto* amount = new MaskedBox(form.get());
    amount->setFormat(QStringLiteral("#,##0.00"));
    amount->show();
    amount->setText(QStringLiteral("1234.5"));
    EXPECT_EQ(amount->displayText(), QStringLiteral("1,234.50"));
    // QLineEdit::clear is not virtual, so no method of MaskedBox is called in its place; the box
    // has to notice the change in another way and drop the amount it remembers.
    static_cast<QLineEdit*>(amount)->clear();
    EXPECT_EQ(amount->Text(), QString());
    // This is the moment when the box puts its plain text in place of the formatted one, so an
    // amount still remembered would show up again here.
    amount->setFocus();
    EXPECT_EQ(amount->displayText(), QString());
    other->setFocus();
    EXPECT_EQ(amount->Text(), QString());
    amount->setText(QStringLiteral("7"));
    EXPECT_EQ(amount->displayText(), QStringLiteral("7.00"));
    EXPECT_EQ(amount->Text(), QStringLiteral("7"));
}

TEST_P(ControlsTest, EnterToNextAndEscVariants) {
    auto* frame = new QWidget(form.get());
    auto* inFrame = new QLineEdit(frame);
    frame->show();
    auto* date = new DateBox(form.get());
    date->show();
    int buttonClicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++buttonClicks; });
    // Each row gives a field, where Enter takes the focus, and optionally what Esc does and when
    // Enter may move. The target can also be a routine, as for next. Rows without an EnterWhen let
    // an empty field pass, which the Enter on the cleared partner shows further down.
    EnterToNext({
        {name, partner, EscAction::focus(button), EnterWhen::NotEmpty},
        {partner, next, EscAction::cancelPrompt(QStringLiteral("Cancel operation?"), QStringLiteral("Categories"),
                                                [this] { ClearEntryFields({name, partner}); })},
        {inFrame, next, EscAction::hideFrame(frame, other)},
        {next, [this] { other->setText(QStringLiteral("ran")); }},
        {date, name},
    });

    name->setFocus();
    key(name, Qt::Key_Return);  // empty: the focus stays
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("Tea"));
    key(name, Qt::Key_Return);
    EXPECT_TRUE(partner->hasFocus());
    name->setFocus();
    key(name, Qt::Key_Escape);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(buttonClicks, 0);  // focused, not pressed

    partner->setFocus();
    QTest::keyClicks(partner, QStringLiteral("x"));
    // The reply is set before the key, because the prompt is asked and answered while the key
    // press is still being handled. A No leaves both fields as they were; the Yes after it runs
    // the routine given to cancelPrompt, which empties name and partner.
    dialogs.answer(vbNo);
    key(partner, Qt::Key_Escape);
    EXPECT_EQ(name->text(), QStringLiteral("Tea"));
    dialogs.answer(vbYes);
    key(partner, Qt::Key_Escape);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(partner->text(), QString());
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Cancel operation?", "Cancel operation?"}));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Categories"));

    key(partner, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    key(next, Qt::Key_Return);  // a routine in place of a field (a grid's double click)
    EXPECT_EQ(other->text(), QStringLiteral("ran"));

    // The field with the focus is inside the frame that Esc hides, so hideFrame also takes the
    // field that is to have the focus afterwards.
    inFrame->setFocus();
    key(inFrame, Qt::Key_Escape);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(other->hasFocus());

    date->setFocus();
    key(date, Qt::Key_Return);
    EXPECT_TRUE(name->hasFocus());
}

TEST_P(ControlsTest, SwitchingWindowsIsNoFocusChangeOfTheForm) {
    // Qt sends focus events to the focused field also when its window loses or regains activation.
    // The handlers must not count those, since the field keeps its place within the form; they run
    // only when the focus moves between fields.
    int got = 0, lost = 0;
    onGotFocus(partner, [&] { ++got; });
    onLostFocus(partner, [&] { ++lost; });
    partner->setFocus();
    EXPECT_EQ(got, 1);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    // The window system activates windows in its own time, so the test waits; going on earlier
    // could compare the counts before the focus events have arrived.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(partner->hasFocus());
    EXPECT_EQ(got, 1);
    EXPECT_EQ(lost, 0);
    // A move inside the form still counts, which shows that the handlers were only passing over
    // the window switch and had not stopped working.
    other->setFocus();
    EXPECT_EQ(lost, 1);
    partner->setFocus();
    EXPECT_EQ(got, 2);
}

TEST_P(ControlsTest, EscHideListAndDownIntoIt) {
    EnterToNext(name, next, EscAction::hideList(list));
    showList(list);
    name->setFocus();
    key(name, Qt::Key_Down);
    EXPECT_TRUE(list->hasFocus());
    name->setFocus();
    key(name, Qt::Key_Escape);
    EXPECT_FALSE(isShown(list));
    // Down enters the list only while it is shown; now that Esc has hidden it, the key leaves the
    // focus in name.
    key(name, Qt::Key_Down);
    EXPECT_TRUE(name->hasFocus());
}

// A form that handles Enter for all its fields: with the key preview on, Form_KeyDown gets the key
// first and EnterSendsTab turns Enter into a move along the tab order. The exit button is tied to
// the form by CloseForm, and the unloads are counted so that a test can see that one click unloads
// once.
class TabForm : public Form {
public:
    TabForm() : Form(QStringLiteral("frmTabTest")) {
        a = new QLineEdit(this);
        b = new QLineEdit(this);
        c = new QLineEdit(this);
        exit = new QPushButton(QStringLiteral("E&xit"), this);
        setKeyPreview(true);
        CloseForm(exit);
    }
    bool Form_KeyDown(QKeyEvent* e) override { return EnterSendsTab(e); }
    void Form_Unload() override { ++unloads; }
    QLineEdit *a, *b, *c;
    QPushButton* exit;
    int unloads = 0;
};

TEST_P(ControlsTest, FormWideEnterFollowsTabOrderAndExitUnloads) {
    auto* f = new TabForm;
    // Without this Qt would delete the form when it closes, and the checks after the click, as
    // well as the delete at the end, would touch a dead object.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // The order a, c, b differs from the order a, b, c in which the fields were made, so reaching
    // c first shows that the tab order decides.
    QWidget::setTabOrder(f->a, f->c);
    QWidget::setTabOrder(f->c, f->b);
    f->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->a->setFocus();
    QTest::keyClicks(f->a, QStringLiteral("x"));
    QTest::keyClick(f->a, Qt::Key_Return);
    EXPECT_TRUE(f->c->hasFocus());
    QTest::keyClick(f->c, Qt::Key_Return);
    EXPECT_TRUE(f->b->hasFocus());
    EXPECT_EQ(f->a->text(), QStringLiteral("x"));

    f->exit->click();
    EXPECT_EQ(f->unloads, 1);
    EXPECT_FALSE(f->isVisible());
    delete f;
}

TEST_P(ControlsTest, AnOpenerDisabledByTwoFormsWaitsForBoth) {
    QWidget opener;
    auto* first = new TabForm;
    auto* second = new TabForm;
    for (Form* f : {first, second}) f->setAttribute(Qt::WA_DeleteOnClose, false);
    first->disableWhileOpen(&opener);
    // The repeated call must not add a second hold, or the opener would still be disabled after
    // both forms are gone.
    first->disableWhileOpen(&opener);  // once per form
    second->disableWhileOpen(&opener);
    EXPECT_FALSE(opener.isEnabled());
    first->Show();
    first->Unload();
    EXPECT_FALSE(opener.isEnabled());  // the second is still open
    // The second form was never shown: its hold begins with disableWhileOpen, and deleting the
    // form releases it just as an unload does.
    delete second;
    EXPECT_TRUE(opener.isEnabled());
    // Forgotten openers stay as they are.
    first->disableWhileOpen(&opener);
    // A null opener makes the form forget the openers it holds without enabling them, so deleting
    // the form afterwards leaves this one disabled.
    first->disableWhileOpen(nullptr);
    delete first;
    EXPECT_FALSE(opener.isEnabled());
}

// A report load starts from plain rows: the totals row's look of the load before stays behind.
TEST_P(ControlsTest, AReportLoadStartsFromPlainRows) {
    FlexGrid g;
    g.setFixedCols(0);
    // Loads a report of the given rows with a coloured, bold totals row after them, so the place
    // of that row depends on the number of rows.
    auto load = [&](std::vector<QStringList> rows) {
        GridReport r;
        r.layout.cols = 3;
        r.layout.columns[1] = {QStringLiteral("Name"), -1, -1};
        // The first call hands over all rows and leaves the captured vector empty, so a further
        // call returns nothing and the rows are not shown twice.
        r.rows = [rows](int) mutable { return std::exchange(rows, {}); };
        r.totals = [] { return QStringList{{}, QStringLiteral("Total")}; };
        r.totalsStyle.back = rgb(255, 100, 100);
        r.totalsStyle.bold = true;
        r.whole = true;
        g.showReport(std::move(r));
    };
    // With no rows the totals follow the heading directly and colour row 1, the very row that
    // takes a plain line in the next load.
    load({});
    EXPECT_EQ(g.CellBackColor(1, 1), rgb(255, 100, 100));
    load({{{}, QStringLiteral("Soap")}});
    // The heading, the Soap row and the totals. The totals have moved from row 1 to row 2, and row
    // 1 must have lost their colour, read as an invalid QColor, and their bold type.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("Soap"));
    EXPECT_EQ(g.CellBackColor(1, 1), QColor());
    EXPECT_FALSE(g.CellFontBold(1, 1));
    EXPECT_EQ(g.CellBackColor(2, 1), rgb(255, 100, 100));
}

TEST_P(ControlsTest, FlexGridCellsAndBounds) {
    auto* g = new FlexGrid(form.get());
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Cols(), 2);
    g->setCols(3);
    g->setTextMatrix(0, 1, QStringLiteral("Batch"));
    g->setRows(4);
    g->setTextMatrix(3, 2, QStringLiteral("12.50"));
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Batch"));
    EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("12.50"));
    EXPECT_EQ(g->TextMatrix(2, 2), QString());
    // With four rows and three columns the last valid cell is 3, 2; reading or writing one step
    // beyond throws and does not enlarge the grid.
    EXPECT_THROW(g->TextMatrix(4, 0), std::out_of_range);
    EXPECT_THROW(g->setTextMatrix(0, 3, QStringLiteral("x")), std::out_of_range);
    // Text() reads the current cell, which is set by its row and its column separately.
    g->setRow(3);
    g->setCol(2);
    EXPECT_EQ(g->Text(), QStringLiteral("12.50"));
    // Tabs divide the text into cells, and the new row goes to the end, here as row 4.
    g->AddItem(QStringLiteral("a\tb\tc"));
    EXPECT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("c"));
    EXPECT_FALSE(g->item(0, 1)->flags() & Qt::ItemIsSelectable);  // a heading cell
    EXPECT_TRUE(g->item(3, 2)->flags() & Qt::ItemIsSelectable);
    // Clears the texts, the headings included, but keeps the number of rows.
    g->Clear();
    EXPECT_EQ(g->TextMatrix(0, 1), QString());
    EXPECT_EQ(g->Rows(), 5);
}

TEST_P(ControlsTest, ExportButtonHandsOverGridAndReportsErrorsAsAsked) {
    auto* g = new FlexGrid(form.get());
    // A grid without data rows is still handed to the export: the handler runs and finds the
    // heading row alone.
    g->setRows(1);  // only its header row
    g->setTextMatrix(0, 0, QStringLiteral("Code"));
    g->setTextMatrix(0, 1, QStringLiteral("Name"));
    auto* exportShow = new QPushButton(form.get());
    auto* exportQuiet = new QPushButton(form.get());
    auto* exportFail = new QPushButton(form.get());
    std::vector<QStringList> sheet;
    ExportButton(exportShow, g, [&](const FlexGrid& grid) {
        for (int r = 0; r < grid.Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < grid.Cols(); ++c) row << grid.TextMatrix(r, c);
            sheet.push_back(row);
        }
    }, ExportErrors::Show, QStringLiteral("Process done"));
    auto failing = [](const FlexGrid& grid) { throw std::runtime_error("no spreadsheet"); };
    ExportButton(exportQuiet, g, failing, ExportErrors::Ignore);
    ExportButton(exportFail, g, failing, ExportErrors::Show);

    exportShow->click();
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0], (QStringList{"Code", "Name"}));
    // The failed export stays silent under Ignore and does not show the closing message either, so
    // the dialog of the first button is still the only one.
    exportQuiet->click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Process done"});
    exportFail->click();
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Process done", "Error :no spreadsheet"}));
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("QEL Vantrel"));
}

// The system's spellings are turned into Qt's: upper and lower case are accepted, a lower-case mm
// means the month although Qt reads it as minutes, and a year of three letters becomes four. The
// fifth of March shows a swapped day and month.
TEST_P(ControlsTest, DateBoxReadsSystemShortDateFormats) {
    struct Case {
        const char *system, *qt, *shown;
    } cases[] = {
        {"dd/MM/yyyy", "dd/MM/yyyy", "05/03/2026"},
        {"dd/MM/yyy", "dd/MM/yyyy", "05/03/2026"},
        {"MM/dd/yyyy", "MM/dd/yyyy", "03/05/2026"},
        {"YYYY-MM-DD", "yyyy-MM-dd", "2026-03-05"},
        {"dd/mm/yy", "dd/MM/yy", "05/03/26"},
    };
    auto* box = new DateBox(form.get());
    box->setValue(QDate(2026, 3, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        EXPECT_EQ(DateBox::qtFormat(QString::fromLatin1(c.system)), QString::fromLatin1(c.qt));
        box->setFormat(QString::fromLatin1(c.system));
        EXPECT_EQ(box->Text(), QString::fromLatin1(c.shown));
        // Changing the format must not touch the date. Under dd/MM/yy the text holds only 26, so
        // the year 2026 has to come from the stored value and not from the text.
        EXPECT_EQ(box->Value(), QDate(2026, 3, 5));
    }
}

TEST_P(ControlsTest, KeyCodesAsTheHandlersTestThem) {
    // The expected numbers are the Windows virtual key codes: Return and the keypad's Enter share
    // 13, and the function keys count up from F1 at 112, so F3 is 114 and F10 is 121.
    struct Case {
        Qt::Key key;
        int code;
    } cases[] = {{Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Escape, 27}, {Qt::Key_Down, 40},
                 {Qt::Key_F3, 114},    {Qt::Key_F4, 115},    {Qt::Key_F10, 121},   {Qt::Key_A, 65}};
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier);
        EXPECT_EQ(keyCode(&e), c.code) << c.code;
    }
}

// A list refilled row by row keeps the items it shows already and ends up as a fresh fill with
// the same rows would: texts, keys and order, the first row current and selected.
TEST_P(ControlsTest, ListShowsRowsAsAFreshFillWouldKeepingItsItems) {
    auto* lv = new ListView(form.get());
    lv->setColumns({QStringLiteral("Code"), QStringLiteral("Qty")});
    lv->show();
    // Builds keyed rows from pairs of key and quantity; the code follows from the key, so 2 with
    // "1" becomes the texts C2 and 1.
    auto rows = [](std::initializer_list<std::pair<int, const char*>> r) {
        std::vector<ListView::KeyedRow> out;
        for (auto [key, qty] : r) out.push_back({QVariant(qlonglong(key)), {QStringLiteral("C%1").arg(key), QString::fromLatin1(qty)}});
        return out;
    };
    // Writes the list as key:code:quantity for each row, so one comparison covers keys, texts and
    // order.
    auto shown = [&] {
        QStringList out;
        for (int r = 0; r < lv->count(); ++r)
            out << QStringLiteral("%1:%2:%3").arg(lv->item(r)->data(0, Qt::UserRole).toLongLong()).arg(lv->itemText(r, 0), lv->itemText(r, 1));
        return out.join(QLatin1Char(' '));
    };
    // Each step starts from the list the step before it left behind, so their order matters: the
    // remarks name the difference between one state and the next.
    const struct {
        std::vector<ListView::KeyedRow> rows;
        const char* want;
    } steps[] = {
        {rows({{1, "1"}}), "1:C1:1"},
        {rows({{2, "1"}, {1, "1"}}), "2:C2:1 1:C1:1"},                      // a new line on top
        {rows({{2, "1"}, {1, "2"}}), "2:C2:1 1:C1:2"},                      // a line changed
        {rows({{3, "5"}, {2, "1"}, {1, "2"}}), "3:C3:5 2:C2:1 1:C1:2"},
        {rows({{3, "5"}, {1, "2"}}), "3:C3:5 1:C1:2"},                      // a line removed
        {rows({{1, "2"}, {4, "7"}, {3, "5"}}), "1:C1:2 4:C4:7 3:C3:5"},     // moved, added between
        {rows({}), ""},
        {rows({{5, "1"}}), "5:C5:1"},
    };
    for (const auto& step : steps) {
        platform::ListItem kept = lv->count() > 0 ? lv->item(lv->count() - 1) : nullptr;
        // The key is copied before showRows, which may delete the item. After that, kept serves
        // only for comparing pointers and is not read through.
        const QVariant keptKey = kept ? kept->data(0, Qt::UserRole) : QVariant();
        // Puts the selection on the last row, so that finding it on the first row afterwards is
        // the work of showRows and not a leftover.
        lv->setSelectedRow(lv->count() - 1);  // the operator was on another row
        lv->showRows(step.rows);
        EXPECT_EQ(shown(), QString::fromLatin1(step.want));
        if (lv->count() > 0) {
            EXPECT_EQ(lv->selectedRow(), 0) << step.want;
            EXPECT_TRUE(lv->item(0)->isSelected()) << step.want;
        } else {
            EXPECT_EQ(lv->selectedItem(), nullptr);
        }
        for (int r = 0; r < lv->count(); ++r)
            if (kept && lv->item(r)->data(0, Qt::UserRole) == keptKey) {
                EXPECT_EQ(lv->item(r), kept) << step.want;
            }
    }
    // A sorted list is filled afresh, in its sort order.
    lv->setSortKey(1);
    lv->setSorted(true);
    // By quantity the keys come out as 2, 3, 1, although the rows are given as 1, 2, 3.
    lv->showRows(rows({{1, "3"}, {2, "1"}, {3, "2"}}));
    EXPECT_EQ(shown(), QStringLiteral("2:C2:1 3:C3:2 1:C1:3"));
}

// A list's rows are as tall, and its columns as wide for their contents, as the style measures
// them for a plain tree of the same rows: with a larger font on one row, with ticks.
TEST_P(ControlsTest, ListRowsAndColumnsMeasureAsTheStyleDoes) {
    for (const bool ticks : {false, true}) {
        auto* lv = new ListView(form.get());
        auto* plain = new QTreeWidget(form.get());
        // With uniform heights Qt measures one row, the first, and uses its height for all the
        // others.
        plain->setUniformRowHeights(true);
        plain->setRootIsDecorated(false);
        plain->setAllColumnsShowFocus(true);
        lv->setCheckboxes(ticks);
        lv->setColumns({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Qty")});
        plain->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Qty")});
        const QStringList texts[] = {{QStringLiteral("P000001"), QStringLiteral("ITEM ONE"), QStringLiteral("1")},
                                     {QStringLiteral("P2"), QStringLiteral("A MUCH LONGER ITEM NAME OF TEA"), QStringLiteral("12.5")}};
        for (const QStringList& t : texts) {
            lv->addItem(t[0], t.mid(1));
            auto* item = new QTreeWidgetItem(plain, t);
            if (ticks) item->setCheckState(0, Qt::Unchecked);
        }
        QFont big = lv->font();
        big.setPointSize(big.pointSize() + 6);
        // The larger font is on row 0 while the heights are compared on row 1, so the check shows
        // whether the first row's height is carried over to the rest.
        lv->item(0)->setFont(1, big);
        plain->topLevelItem(0)->setFont(1, big);
        lv->show();
        plain->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(lv->visualItemRect(lv->item(1)).height(), plain->visualItemRect(plain->topLevelItem(1)).height()) << ticks;
        EXPECT_GT(lv->visualItemRect(lv->item(1)).height(), QFontMetrics(lv->font()).height()) << ticks;
        for (int c = 0; c < 3; ++c) {
            lv->resizeColumnToContents(c);
            plain->resizeColumnToContents(c);
            EXPECT_EQ(lv->columnWidth(c), plain->columnWidth(c)) << ticks << " column " << c;
        }
        delete lv;
        delete plain;
    }
}

// ControlsTest takes the engine as its parameter like the other screen tests, but one engine is
// enough where no master table is read. The engine's name becomes part of each test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ControlsTest, ::testing::Values(platform::Engine::SQLite),
                         [](const auto& info) { return std::string(vt::engineName(info.param)); });

}  // namespace
}  // namespace vt

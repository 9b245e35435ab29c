// The pick list under a name field: type-ahead, the field's keys, the pick, the list's keys,
// and the look-up when the field is left.
#include "screen_fixture.h"

using namespace platform;

namespace vt {
namespace {

class PickListTest : public ScreenTest {
protected:
    void bindCategoryField() {
        TypeAheadFilter(conn, name, list, {.table = QStringLiteral("IGROUP"), .column = QStringLiteral("GName")});
        ListOnDownKey(name, list, next,
                      {.esc = EscAction::cancelPrompt(kCancelOperation, kAppTitle, [this] { ++cancelled; }),
                       .onF10 = [this] { ++mastersOpened; }});
        PickFromList(list, name);
        ListKeyDown(list, name);
    }
    int cancelled = 0;
    int mastersOpened = 0;
};

TEST_P(PickListTest, TypeAheadSelectsFirstEntryByPrefixWithoutFiltering) {
    bindCategoryField();
    struct Case {
        const char* typed;
        bool shown;
        int index;
    } cases[] = {
        {"", false, -1},
        {"b", true, 0},                 // BISCUITS
        {"br", true, 1},                // BREAD: prefix typed in small letters
        {"BU", true, 2},                // Butter
        {"x", true, -1},                // no entry begins so: shown, nothing selected
        {"c' OR '1'='1", true, -1},     // typed quotes are only text
        {"ca%", true, -1},              // and so are wildcards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        list->hide();
        list->setListIndex(-1);
        name->clear();
        name->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(isShown(list), c.shown);
        EXPECT_EQ(list->ListIndex(), c.index);
        EXPECT_EQ(list->ListCount(), 4);
    }
}

TEST_P(PickListTest, ExactNameLeavesListAsItWas) {
    bindCategoryField();
    name->setText(QStringLiteral("bread"));  // an exact name, in other letters
    EXPECT_FALSE(isShown(list));

    // Once shown, an exact name does not move the selection; Enter then takes the entry the
    // list selected for the last text that was no name.
    name->clear();
    type(name, QStringLiteral("ca"));
    ASSERT_TRUE(isShown(list));
    EXPECT_EQ(list->Text(), QStringLiteral("CAKE"));
    name->setText(QStringLiteral("bread"));
    EXPECT_TRUE(isShown(list));
    EXPECT_EQ(list->Text(), QStringLiteral("CAKE"));
    key(name, Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("CAKE"));
}

TEST_P(PickListTest, EnterTakesSelectedEntryOrEmptiesAndMovesOn) {
    bindCategoryField();
    type(name, QStringLiteral("bu"));
    key(name, Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("Butter"));
    EXPECT_FALSE(isShown(list));
    EXPECT_TRUE(next->hasFocus());

    name->clear();
    type(name, QStringLiteral("zz"));
    ASSERT_TRUE(isShown(list));
    key(name, Qt::Key_Return);
    EXPECT_EQ(name->text(), QString());  // only existing names can be chosen
    EXPECT_TRUE(next->hasFocus());
}

TEST_P(PickListTest, EnterOnEmptyFieldShowsListAndStays) {
    bindCategoryField();
    name->setFocus();
    key(name, Qt::Key_Return);
    EXPECT_TRUE(isShown(list));
    EXPECT_TRUE(name->hasFocus());
}

TEST_P(PickListTest, FieldKeysDownF4F10AndEscWithCancelPrompt) {
    bindCategoryField();
    name->setFocus();
    key(name, Qt::Key_Down);  // list hidden: the focus stays
    EXPECT_TRUE(name->hasFocus());
    key(name, Qt::Key_F4);
    EXPECT_TRUE(isShown(list));
    key(name, Qt::Key_Down);
    EXPECT_TRUE(list->hasFocus());
    name->setFocus();
    key(name, Qt::Key_F10);
    EXPECT_EQ(mastersOpened, 1);

    type(name, QStringLiteral("ca"));
    dialogs.answer(vbNo);
    key(name, Qt::Key_Escape);
    EXPECT_FALSE(isShown(list));
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(name->text(), QStringLiteral("ca"));
    dialogs.answer(vbYes);
    key(name, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("Do you want to Cancel operation ?"));
    EXPECT_EQ(dialogs.shown()[0].style, vbYesNo | vbQuestion);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("QEL Vantrel"));
}

TEST_P(PickListTest, DoubleClickPicksOnlyWhileListShows) {
    bindCategoryField();
    list->setListIndex(3);
    const QPoint at = list->visualItemRect(list->item(3)).center();
    // Hidden: nothing happens.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(name->text(), QString());
    EXPECT_FALSE(isShown(list));

    showList(list);
    other->setFocus();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(name->text(), QStringLiteral("CAKE"));
    EXPECT_FALSE(isShown(list));  // the exact name did not show it again
    EXPECT_TRUE(name->hasFocus());
}

TEST_P(PickListTest, ListKeysEnterPicksEscHides) {
    bindCategoryField();
    type(name, QStringLiteral("bi"));
    key(name, Qt::Key_Down);
    ASSERT_TRUE(list->hasFocus());
    key(list, Qt::Key_Down);  // the list moves its own selection
    EXPECT_EQ(list->Text(), QStringLiteral("BREAD"));
    key(list, Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("BREAD"));
    EXPECT_FALSE(isShown(list));
    EXPECT_TRUE(name->hasFocus());

    showList(list);
    list->setFocus();
    key(list, Qt::Key_Escape);
    EXPECT_FALSE(isShown(list));
    EXPECT_EQ(name->text(), QStringLiteral("BREAD"));
}

TEST_P(PickListTest, ListEscVariants) {
    auto* second = new PickList(form.get());
    second->addItems({QStringLiteral("A"), QStringLiteral("B")});
    ListKeyDown(list, name, {.esc = ListKeys::Esc::HideAndFocusField});
    ListKeyDown(second, name, {.esc = ListKeys::Esc::Nothing});
    showList(list);
    list->setFocus();
    key(list, Qt::Key_Escape);
    EXPECT_FALSE(isShown(list));
    EXPECT_TRUE(name->hasFocus());

    second->show();
    second->setFocus();
    key(second, Qt::Key_Escape);
    EXPECT_TRUE(isShown(second));
}

TEST_P(PickListTest, ListViewPickCopiesCodeAndName) {
    auto* code = new QLineEdit(form.get());
    auto* lv = new ListView(form.get());
    lv->setColumns({QStringLiteral("Code"), QStringLiteral("Name")});
    lv->addItem(QStringLiteral("P01"), {QStringLiteral("Pen")});
    lv->addItem(QStringLiteral("P02"), {QStringLiteral("Pencil")});
    lv->setSelectedRow(1);
    lv->show();
    ASSERT_TRUE(pickFromList(lv, {{0, code}, {1, name}}, name));
    EXPECT_EQ(code->text(), QStringLiteral("P02"));
    EXPECT_EQ(name->text(), QStringLiteral("Pencil"));
    EXPECT_FALSE(isShown(lv));
    EXPECT_FALSE(pickFromList(lv, {{0, code}, {1, name}}, name));
}

TEST_P(PickListTest, LookupOnLeaveFillsPartnerOrLeavesIt) {
    LookupOnLeave(conn, name, {QStringLiteral("HEAD"), QStringLiteral("AcName"), QStringLiteral("AcNo")}, partner);
    partner->setText(QStringLiteral("99"));
    struct Case {
        const char* typed;
        const char* partner;
    } cases[] = {
        {"nobody", "99"},  // unknown name: partner keeps its value
        {"cash", "1"},     // compared as the database compares text
        {"Bank", "2"},
        {"", "2"},
        {"x' OR 1=1 --", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        name->setFocus();
        name->setText(QString::fromUtf8(c.typed));
        other->setFocus();
        EXPECT_EQ(partner->text(), QString::fromUtf8(c.partner));
        EXPECT_EQ(name->text(), QString::fromUtf8(c.typed));
    }
}

TEST_P(PickListTest, LookupOnLeaveIntoFieldItselfTakesStoredForm) {
    LookupOnLeave(conn, name, {QStringLiteral("IGROUP"), QStringLiteral("GName"), QStringLiteral("GName")}, name);
    TypeAheadFilter(conn, name, list, {.table = QStringLiteral("IGROUP"), .column = QStringLiteral("GName")});
    name->setFocus();
    name->setText(QStringLiteral("butter"));
    other->setFocus();
    EXPECT_EQ(name->text(), QStringLiteral("Butter"));
    EXPECT_FALSE(isShown(list));
    // Leaving does not hide a list already shown.
    name->setFocus();
    name->setText(QStringLiteral("CAK"));
    other->setFocus();
    EXPECT_EQ(name->text(), QStringLiteral("CAK"));
    EXPECT_TRUE(isShown(list));
}

TEST_P(PickListTest, LookupVariantKeepsValueInForm) {
    QString acNo = QStringLiteral("old");
    LookupOnLeave(conn, name, {QStringLiteral("HEAD"), QStringLiteral("AcName"), QStringLiteral("AcNo"), QStringLiteral("AcName")},
                  [&](const LookupAnswer& a) { acNo = a.found ? a.value : QString(); });
    type(name, QStringLiteral("bank"));
    other->setFocus();
    EXPECT_EQ(acNo, QStringLiteral("2"));
    name->setFocus();
    name->setText(QStringLiteral("nobody"));
    other->setFocus();
    EXPECT_EQ(acNo, QString());
}

TEST_P(PickListTest, FailedSearchLeavesEverythingAsItWas) {
    TypeAheadFilter(conn, name, list, {.table = QStringLiteral("NOSUCH"), .column = QStringLiteral("GName")});
    LookupOnLeave(conn, name, {QStringLiteral("NOSUCH"), QStringLiteral("AcName"), QStringLiteral("AcNo")}, partner);
    partner->setText(QStringLiteral("7"));
    type(name, QStringLiteral("br"));
    EXPECT_FALSE(isShown(list));
    other->setFocus();
    EXPECT_EQ(partner->text(), QStringLiteral("7"));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(FillListFromQuery(conn, list, QStringLiteral("SELECT GName FROM NOSUCH"), {}, QStringLiteral("GName")), -1);
    EXPECT_EQ(list->ListCount(), 4);
}

TEST_P(PickListTest, TypeAheadVariants) {
    // Only positions a list already shown, and ignores blank text; no table search.
    TypeAheadFilter(conn, name, list, {.onlyWhenShown = true, .skipBlank = true});
    name->setText(QStringLiteral("ca"));
    EXPECT_FALSE(isShown(list));
    showList(list);
    name->setText(QStringLiteral("cak"));
    EXPECT_EQ(list->Text(), QStringLiteral("CAKE"));
    name->setText(QStringLiteral("  "));
    EXPECT_EQ(list->Text(), QStringLiteral("CAKE"));
    name->setText(QStringLiteral("bread"));  // no table search: positions even on an exact name
    EXPECT_EQ(list->Text(), QStringLiteral("BREAD"));
}

TEST_P(PickListTest, TypeAheadWithFurtherCondition) {
    // Exact name only counts together with the extra equality (a batch of one item).
    QString acNo = QStringLiteral("2");
    auto* accounts = new PickList(form.get());
    accounts->addItems({QStringLiteral("Bank"), QStringLiteral("CASH")});
    accounts->hide();
    TypeAheadFilter(conn, name, accounts,
                    {.table = QStringLiteral("HEAD"), .column = QStringLiteral("AcName"),
                     .also = {{QStringLiteral("AcNo"), [&] { return QVariant(acNo.toInt()); }}}});
    name->setText(QStringLiteral("Bank"));
    EXPECT_FALSE(isShown(accounts));
    name->clear();
    acNo = QStringLiteral("1");
    name->setText(QStringLiteral("Bank"));
    EXPECT_TRUE(isShown(accounts));
    EXPECT_EQ(accounts->Text(), QStringLiteral("Bank"));
}

TEST_P(PickListTest, FillListAndClearEntryFields) {
    auto* combo = new QComboBox(form.get());
    combo->setEditable(true);
    auto* fixedCombo = new QComboBox(form.get());
    auto* tick = new QCheckBox(form.get());
    const QString sql = QStringLiteral("SELECT GName FROM IGROUP WHERE GName LIKE ? ORDER BY GName");
    EXPECT_EQ(FillListFromQuery(conn, combo, sql, {QStringLiteral("b%")}, QStringLiteral("gname")), 3);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QString());  // no entry slips into the text
    EXPECT_EQ(FillListFromQuery(conn, fixedCombo, sql, {QStringLiteral("c%")}, QStringLiteral("GName"), {.selectFirst = true}), 1);
    EXPECT_EQ(fixedCombo->currentText(), QStringLiteral("CAKE"));
    EXPECT_EQ(FillListFromQuery(conn, fixedCombo, sql, {QStringLiteral("none%")}, QStringLiteral("GName"), {.selectFirst = true}), 0);
    EXPECT_EQ(fixedCombo->count(), 0);

    TypeAheadFilter(conn, name, list, {.table = QStringLiteral("IGROUP"), .column = QStringLiteral("GName")});
    name->setText(QStringLiteral("BREAD"));
    partner->setText(QStringLiteral("x"));
    combo->setEditText(QStringLiteral("typed"));
    tick->setChecked(true);
    ClearEntryFields({name, partner, combo, tick});
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(partner->text(), QString());
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_FALSE(tick->isChecked());
    EXPECT_FALSE(isShown(list));  // an empty name does nothing
}

VT_BOTH_ENGINES(PickListTest);

// The find-string search reads a long-lived list through a sorted copy of its texts: it must give
// what searching from the top gives, for a list shown in any order and with letters whose small
// and capital forms lie apart, and it must follow the list as it changes.
TEST(FindStringTest, GivesTheFirstShownEntryOfThePrefixInAnyListOrder) {
    ensureApp();
    const auto firstFromTop = [](const QStringList& texts, const QString& prefix) {
        for (int r = 0; r < texts.size(); ++r)
            if (texts[r].startsWith(prefix, Qt::CaseInsensitive)) return r;
        return -1;
    };
    // Searched twice: the first search of a changed list reads it from the top, the next its copy.
    const auto found = [](PickList& list, const QString& prefix) {
        const int once = findString(&list, prefix);
        EXPECT_EQ(findString(&list, prefix), once) << prefix.toStdString();
        return once;
    };
    const QStringList shownOutOfOrder = {
        QStringLiteral("Zebra"), QStringLiteral("kiwi fruit"), QStringLiteral("\u00E9clair"), QStringLiteral("Apple"), QStringLiteral("\u00C9CLAT"),
        QStringLiteral("apple pie"), QStringLiteral("STRASSE"), QStringLiteral("stra\u00DFe"), QStringLiteral("\u03A9mega"),
        QStringLiteral("\u03C9mega"), QStringLiteral("\U00010400bc"), QStringLiteral("\U00010428x"),
        QStringLiteral("\u212Aelvin"), QStringLiteral("kettle"), QStringLiteral("apple"), QStringLiteral("Apple"), QStringLiteral("Kiwi")};
    const QStringList shownInOrder = {QStringLiteral("apple"), QStringLiteral("Apple pie"), QStringLiteral("BANANA"),
                                      QStringLiteral("banana"), QStringLiteral("banana split"), QStringLiteral("cherry")};
    for (const QStringList& texts : {shownOutOfOrder, shownInOrder}) {
        PickList list;
        list.addItems(texts);
        EXPECT_EQ(found(list, QStringLiteral("x")), -1);
        EXPECT_EQ(found(list, QStringLiteral("apple pie and more")), -1);
        EXPECT_EQ(found(list, QString()), 0);
        // Every beginning of every entry, as stored and in either case.
        for (const QString& t : texts)
            for (qsizetype n = 1; n <= t.size(); ++n)
                for (const QString& prefix : {t.left(n), t.left(n).toUpper(), t.left(n).toLower()})
                    EXPECT_EQ(found(list, prefix), firstFromTop(texts, prefix)) << prefix.toStdString();
    }

    PickList list;
    list.addItems(shownOutOfOrder);
    EXPECT_EQ(found(list, QStringLiteral("\u00C9")), 2);       // éclair before ÉCLAT
    EXPECT_EQ(found(list, QStringLiteral("STRA\u00DF")), 7);   // ß is no "ss"
    EXPECT_EQ(found(list, QStringLiteral("\U00010428")), 10);  // a capital beyond the first plane
    EXPECT_EQ(found(list, QStringLiteral("kel")), 12);         // the Kelvin sign is a K
    EXPECT_EQ(found(list, QStringLiteral("KIWI")), 1);         // shown before the shorter "Kiwi"
    EXPECT_EQ(found(list, QStringLiteral("APPLE")), 3);
    // The list changed: an entry put in, one's text changed, one taken out.
    list.insertItem(0, QStringLiteral("apricot"));
    EXPECT_EQ(found(list, QStringLiteral("ap")), 0);
    EXPECT_EQ(found(list, QStringLiteral("apple")), 4);
    list.item(1)->setText(QStringLiteral("applause"));
    EXPECT_EQ(found(list, QStringLiteral("appl")), 1);
    delete list.takeItem(1);
    delete list.takeItem(0);
    EXPECT_EQ(found(list, QStringLiteral("ap")), 2);
    EXPECT_EQ(found(list, QStringLiteral("z")), -1);
    list.clear();
    EXPECT_EQ(found(list, QStringLiteral("a")), -1);
}

}  // namespace
}  // namespace vt

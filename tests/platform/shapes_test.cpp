// The shapes every form is written on: guarded handlers, rows written by name, the field map,
// refusal tables, entry modes, Enter on a button, and the file-dialog filters.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

#include "core/globals.h"
#include "platform/entrymode.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/log.h"
#include "platform/refusals.h"
#include "platform/rows.h"
#include "platform/statementrecord.h"
#include "platform/widgets.h"
#include "support/fixture.h"

using namespace platform;

namespace {

class Shapes : public vt::CompanyTest {};

// A failing handler shows the engine's description once, never the statement; the log keeps both.
TEST_P(Shapes, GuardShowsTheDescriptionAndLogsTheStatement) {
    const QString log = QDir(folder()).filePath(QStringLiteral("vantrel.log"));
    setLogFile(log);
    QPushButton button;
    onClick(&button, [] { execute(AccLib::gConn, QStringLiteral("SELECT nothing FROM NO_SUCH_TABLE")); });
    dialogs.expectError();
    button.click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const QString shown = dialogs.shown()[0].prompt;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Error :"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) << shown.toStdString();
    EXPECT_EQ(dialogs.shown()[0].title, kAppTitle);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("SELECT nothing FROM NO_SUCH_TABLE"));
    setLogFile(QString());

    // A silent handler logs and shows nothing.
    EXPECT_FALSE(quietly([] { throw std::runtime_error("background"); }));
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_P(Shapes, RowsAreWrittenByNameAndCheckedAgainstTheDeclaration) {
    EXPECT_EQ(insertRow(AccLib::gConn, QStringLiteral("HEAD"),
                        Row{{"AcNo", QStringLiteral("A1")}, {"AcName", QStringLiteral("RAM")}, {"Dr", 12.5}}),
              1);
    EXPECT_EQ(updateRows(AccLib::gConn, QStringLiteral("HEAD"), Row{{"Cr", 3.0}}, Row{{"AcNo", QStringLiteral("A1")}}), 1);
    const auto r = selectRow(AccLib::gConn, QStringLiteral("HEAD"), Row{{"acno", QStringLiteral("A1")}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text(QStringLiteral("ACNAME")), QStringLiteral("RAM"));
    EXPECT_DOUBLE_EQ(r->number(QStringLiteral("Dr")), 12.5);
    EXPECT_DOUBLE_EQ(r->number(QStringLiteral("Cr")), 3.0);

    // A slip in a column name fails before anything is written; so does a text too long for its
    // column, in both engines alike.
    EXPECT_THROW(insertRow(AccLib::gConn, QStringLiteral("HEAD"), Row{{"AcNo", QStringLiteral("A2")}, {"AcNme", QStringLiteral("X")}}),
                 UnknownColumn);
    EXPECT_THROW(insertRow(AccLib::gConn, QStringLiteral("HEAD"), Row{{"AcNo", QStringLiteral("A2")}, {"AcName", QString(300, 'x')}}),
                 TextTooLong);
    EXPECT_EQ(vt::count(QStringLiteral("HEAD")), 1);
    EXPECT_EQ(columnWidth(QStringLiteral("HEAD"), QStringLiteral("acname")), 50);
    EXPECT_EQ(deleteRows(AccLib::gConn, QStringLiteral("HEAD"), Row{{"AcNo", QStringLiteral("A1")}}), 1);
}

// A text given as a null QString (a box never filled, a value of a missing row) is stored as
// empty text, by the insert and the update alike; a value of no type stays Null, and so does a
// null QString for a number column, which empty text cannot stand for.
TEST_P(Shapes, AnUnsetTextIsStoredAsEmptyText) {
    const QString head = QStringLiteral("HEAD");
    auto cells = [&] {
        QStringList out;
        const QSqlRecord r = select(AccLib::gConn, QStringLiteral("SELECT AcName, Add1, Add2, Dr FROM HEAD"))[0];
        for (int i = 0; i < r.count(); ++i) out << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
        return out.join(QLatin1Char('|'));
    };
    insertRow(AccLib::gConn, head,
              Row{{"AcNo", QStringLiteral("A1")}, {"AcName", QString()}, {"Add1", QVariant()}, {"Add2", QStringLiteral("x")},
                  {"Dr", QString()}});
    EXPECT_EQ(cells(), QStringLiteral("|<null>|x|<null>"));
    updateRows(AccLib::gConn, head, Row{{"Add1", QString()}, {"Add2", QString()}}, Row{{"AcNo", QStringLiteral("A1")}});
    EXPECT_EQ(cells(), QStringLiteral("|||<null>"));
    EXPECT_EQ(storedValue(head, QStringLiteral("AcName"), QVariant(QString())), QVariant(QStringLiteral("")));
    EXPECT_TRUE(storedValue(head, QStringLiteral("Dr"), QVariant(QString())).toString().isNull());
}

// Updates of one shape of row, one after another: each is checked (a text too long fails and
// changes nothing, after the same shape has run), its own condition picks its rows, and an
// update never runs an insert of the same columns.
TEST_P(Shapes, UpdatesOfOneShapeAreEachCheckedAndWriteOnlyTheirRows) {
    const QString head = QStringLiteral("HEAD");
    auto setName = [&](const QString& acNo, const QString& name) {
        return updateRows(AccLib::gConn, head, Row{{"AcNo", acNo}, {"AcName", name}}, Row{{"AcNo", acNo}});
    };
    auto nameOf = [&](const char* acNo) {
        const auto r = selectRow(AccLib::gConn, head, Row{{"AcNo", QString::fromLatin1(acNo)}});
        return r ? r->text(QStringLiteral("AcName")) : QStringLiteral("(none)");
    };
    for (const char* acNo : {"A1", "A2"})
        insertRow(AccLib::gConn, head, Row{{"AcNo", QString::fromLatin1(acNo)}, {"AcName", QStringLiteral("RAM")}});
    EXPECT_EQ(setName(QStringLiteral("A1"), QStringLiteral("SITA")), 1);
    EXPECT_EQ(setName(QStringLiteral("A2"), QStringLiteral("GITA")), 1);
    EXPECT_EQ(setName(QStringLiteral("A9"), QStringLiteral("NONE")), 0);
    EXPECT_THROW(setName(QStringLiteral("A1"), QString(300, 'x')), TextTooLong);
    EXPECT_THROW(updateRows(AccLib::gConn, head, Row{{"AcNme", QStringLiteral("X")}}, Row{{"AcNo", QStringLiteral("A1")}}),
                 UnknownColumn);
    EXPECT_EQ(updateRows(AccLib::gConn, head, Row{}, Row{{"AcNo", QStringLiteral("A1")}}), 0);
    EXPECT_EQ(nameOf("A1"), QStringLiteral("SITA"));
    EXPECT_EQ(nameOf("A2"), QStringLiteral("GITA"));
    EXPECT_EQ(vt::count(head), 2);
    // An insert of the columns an update wrote is an insert.
    EXPECT_EQ(insertRow(AccLib::gConn, head, Row{{"AcNo", QStringLiteral("A3")}, {"AcName", QStringLiteral("HARI")}}), 1);
    EXPECT_EQ(vt::count(head), 3);
}

// Many rows written several to a statement: each stored as insertRow stores it (an unset text as
// empty text), a row of other columns in a statement of its own, a text too long refused.
TEST_P(Shapes, ManyRowsAreWrittenSeveralToAStatement) {
    const QString head = QStringLiteral("HEAD");
    std::vector<Row> rows;
    for (int i = 0; i < 1200; ++i)
        rows.push_back(i == 700 ? Row{{"AcNo", QStringLiteral("A%1").arg(i)}, {"Dr", 1.0}}
                                : Row{{"AcNo", QStringLiteral("A%1").arg(i)}, {"AcName", i % 2 ? QString() : QStringLiteral("N%1").arg(i)}});
    std::vector<RecordedStatement> ran;
    recordStatements(AccLib::gConn, &ran);
    EXPECT_EQ(insertRows(AccLib::gConn, head, rows), 1200);
    recordStatements(AccLib::gConn, nullptr);
    EXPECT_EQ(ran.size(), 5u);  // 495 rows, 205, the other row, 495, 4
    EXPECT_EQ(vt::count(head), 1200);
    EXPECT_EQ(vt::count(head, QStringLiteral("AcName = ''")), 600);
    EXPECT_EQ(vt::one("SELECT AcNo FROM HEAD WHERE Dr = 1"), QStringLiteral("A700"));
    EXPECT_EQ(vt::one("SELECT AcName FROM HEAD WHERE AcNo = 'A1198'"), QStringLiteral("N1198"));
    EXPECT_THROW(insertRows(AccLib::gConn, head, {Row{{"AcNo", QStringLiteral("B1")}}, Row{{"AcNo", QString(300, 'x')}}}), TextTooLong);
    EXPECT_EQ(vt::count(head, QStringLiteral("AcNo = 'B1'")), 0);
}

TEST_P(Shapes, FieldMapFillsReadsAndClearsWithTheColumnWidths) {
    QWidget w;
    auto* name = new QLineEdit(&w);
    auto* dr = new MaskedBox(&w);
    auto* blocked = new QCheckBox(&w);
    const FieldMap map(QStringLiteral("HEAD"), {{name, QStringLiteral("AcName"), FieldKind::Upper},
                                                 {dr, QStringLiteral("Dr"), FieldKind::Number, QStringLiteral("#0.00")},
                                                 {blocked, QStringLiteral("Status"), FieldKind::Check}});
    EXPECT_EQ(name->maxLength(), 50);
    map.fill(Row{{"AcName", QStringLiteral("ram")}, {"Dr", 1234.5}, {"Status", 1}});
    EXPECT_EQ(name->text(), QStringLiteral("ram"));
    EXPECT_EQ(dr->Text(), QStringLiteral("1234.5"));
    EXPECT_TRUE(blocked->isChecked());
    dr->setText(QStringLiteral("1,000"));
    EXPECT_EQ(map.read(), (Row{{"AcName", QStringLiteral("RAM")}, {"Dr", 1000.0}, {"Status", 1}}));
    map.clear();
    EXPECT_EQ(name->text(), QString());
    EXPECT_FALSE(blocked->isChecked());
}

TEST_P(Shapes, RefusalsAndEntryModes) {
    enum class Check { Ok, NoName };
    QWidget w;
    auto* name = new QLineEdit(&w);
    auto* save = new QPushButton(&w);
    auto* edit = new QPushButton(&w);
    const Refusals<Check> refusals{{Check::NoName, QStringLiteral("Invalid Name !!"), vbCritical, name}};
    EXPECT_FALSE(refusals.show(Check::Ok));
    EXPECT_TRUE(refusals.show(Check::NoName));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].style, vbCritical);

    EntryModes modes;
    modes.enable(save, {EntryMode::New, EntryMode::Edit}).enable(edit, {EntryMode::Idle});
    modes.set(EntryMode::Idle);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    modes.set(EntryMode::Edit);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(modes.entering());
}

// Enter on a focused command button presses it, as on the original screens.
TEST_P(Shapes, EnterPressesTheFocusedButton) {
    auto* form = new Form(QStringLiteral("frmShapesProbe"));
    auto* box = new QLineEdit(form);
    auto* button = new QPushButton(QStringLiteral("&Save"), form);
    box->setGeometry(0, 0, 100, 20);
    button->setGeometry(0, 30, 100, 24);
    int pressed = 0;
    onClick(button, [&] { ++pressed; });
    form->Show();
    vt::waitActive(form);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
}

VT_BOTH_ENGINES(Shapes);

TEST(FileFilters, SystemFormBecomesQtForm) {
    EXPECT_EQ(qtFileFilter(QStringLiteral("Pictures|*.jpg;*.bmp|All|*.*")), QStringLiteral("Pictures (*.jpg *.bmp);;All (*.*)"));
    EXPECT_EQ(qtFileFilter(QStringLiteral("*.*|*.JPG|*.BMP")), QStringLiteral("*.* (*.JPG);;*.BMP (*.BMP)"));
    EXPECT_EQ(qtFileFilter(QStringLiteral("Images (*.png)")), QStringLiteral("Images (*.png)"));
}

TEST(DialogScriptTest, AnswersOnlyWhatWasQueued) {
    DialogScript script;
    setDialogScript(&script);
    EXPECT_EQ(MsgBox(QStringLiteral("Saved"), vbInformation), vbOK);                 // a notice
    EXPECT_EQ(MsgBox(QStringLiteral("Delete ?"), vbYesNo | vbQuestion), vbNo);       // unexpected: harmless answer
    script.answer(vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("Delete ?"), vbYesNo | vbQuestion), vbYes);
    EXPECT_EQ(InputBox(QStringLiteral("Password")), QString());                      // unexpected
    setDialogScript(nullptr);
    ASSERT_EQ(script.unexpected().size(), 2u);
    EXPECT_EQ(script.unexpected()[0].prompt, QStringLiteral("Delete ?"));
    EXPECT_EQ(script.unexpected()[1].prompt, QStringLiteral("Password"));
}

}  // namespace

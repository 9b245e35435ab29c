// The list view over the rows its statement fetched: the texts made only for the cells shown or
// read, each column through its writer, sorted by the fetched values; and ticks, by mouse and by
// Space, on every row of a list with check boxes, however it was filled.
#include <QTest>
#include <functional>

#include "platform/listfill.h"
#include "platform/listrows.h"
#include "screen_fixture.h"

using namespace platform;

namespace vt {
namespace {

class ListViewTest : public ScreenTest {};

// A list with check boxes, filled each way a window fills one: each row can be ticked with the
// mouse and by Space on the current row (whichever column the click made current), and cleared
// again; a list without check boxes takes no tick from Space.
TEST_P(ListViewTest, EveryRowOfAListWithCheckBoxesTicksByMouseAndSpace) {
    const QStringList texts[] = {{"A1", "first"}, {"B2", "second"}, {"C3", "third"}};
    const struct {
        const char* how;
        std::function<void(ListView*)> fill;
    } fills[] = {
        {"row by row", [&](ListView* lv) { for (const QStringList& t : texts) lv->addItem(t[0], t.mid(1)); }},
        {"in one step", [&](ListView* lv) { fillListView(lv, {"Code", "Name"}, {}, {texts[0], texts[1], texts[2]}); }},
        {"as fetched",
         [&](ListView* lv) {
             Query q(conn, QStringLiteral("SELECT AcNo, AcName FROM HEAD UNION ALL SELECT 3, 'Third' ORDER BY 1"));
             q.exec();
             ListRows rows(2);
             while (q.next()) rows.addRow(q);
             lv->setRows(std::move(rows));
         }},
        {"in batches",
         [&](ListView* lv) {
             lv->fillInBatches(
                 [&, next = 0](int n) mutable {
                     ListRows rows(2);
                     for (; n > 0 && next < 3; --n, ++next) rows.addRow(texts[next]);
                     return rows;
                 },
                 1, 1);
         }},
    };
    for (const auto& f : fills) {
        auto* lv = new ListView(form.get());
        lv->setGeometry(300, 50, 280, 200);
        lv->setColumns({QStringLiteral("Code"), QStringLiteral("Name")});
        lv->setCheckboxes(true);
        f.fill(lv);
        lv->finishFilling();
        lv->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(lv->count(), 3) << f.how;
        for (int r = 0; r < 3; ++r) {
            EXPECT_TRUE(lv->model()->index(r, 0).flags() & Qt::ItemIsUserCheckable) << f.how;
            EXPECT_EQ(lv->item(r)->checkState(0), Qt::Unchecked) << f.how;
        }
        clickCheckBox(lv, 0);
        pressSpaceOnRow(lv, 2);
        EXPECT_TRUE(lv->isChecked(0)) << f.how;
        EXPECT_FALSE(lv->isChecked(1)) << f.how;
        EXPECT_TRUE(lv->isChecked(2)) << f.how;
        EXPECT_EQ(lv->selectedRow(), 2) << f.how;
        clickCheckBox(lv, 0);
        QTest::keyClick(lv, Qt::Key_Space);
        EXPECT_FALSE(lv->isChecked(0)) << f.how;
        EXPECT_FALSE(lv->isChecked(2)) << f.how;
        // A sort keeps each tick on its row.
        lv->setChecked(1, true);
        lv->setSortKey(0);
        lv->setSortOrder(ListView::lvwDescending);
        lv->setSorted(true);
        lv->Refresh();
        EXPECT_TRUE(lv->isChecked(1)) << f.how;
        EXPECT_FALSE(lv->isChecked(0) || lv->isChecked(2)) << f.how;
        delete lv;
    }
    auto* plain = new ListView(form.get());
    plain->setColumns({QStringLiteral("Code")});
    plain->addItem(QStringLiteral("A1"));
    plain->show();
    pressSpaceOnRow(plain, 0);
    EXPECT_FALSE(plain->isChecked(0));
    EXPECT_FALSE(plain->model()->index(0, 0).data(Qt::CheckStateRole).isValid());
    delete plain;
}

// A long fetched list writes the texts of the rows it shows, not of every row: the writers run for
// what is painted and read, and read the values as the engine gave them (a real as a number, a
// Null as Null). A number column sorts by the values; a row's texts given later replace its cells.
TEST_P(ListViewTest, ALongFetchedListWritesOnlyTheCellsItShows) {
    execute(conn, QStringLiteral("DROP TABLE IF EXISTS STOCKROWS"));
    execute(conn, QStringLiteral("CREATE TABLE STOCKROWS (Code %1, Qty %2, Note %1)").arg(conn.dialect().textType(20), conn.dialect().doubleType()));
    {
        Transaction tx(conn);
        for (int i = 0; i < 3000; ++i)
            execute(conn, QStringLiteral("INSERT INTO STOCKROWS (Code, Qty, Note) VALUES (?, ?, ?)"),
                    {QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), i % 7 == 0 ? QVariant() : QVariant(1000.5 - i),
                     i % 2 ? QStringLiteral("odd") : QString()});
        tx.commit();
    }
    int written = 0;
    ListRows rows(3);
    rows.setWriter(1, [&written](const ListRows::Value& v) {
        ++written;
        return v.isNull() ? QStringLiteral("-") : QString::number(v.number(), 'f', 2);
    });
    Query q(conn, QStringLiteral("SELECT Code, Qty, Note FROM STOCKROWS ORDER BY Code"));
    q.exec();
    while (q.next()) rows.addRow(q);
    ASSERT_EQ(rows.rowCount(), 3000);

    auto* lv = new ListView(form.get());
    lv->setGeometry(300, 50, 280, 200);
    lv->setColumns({QStringLiteral("Code"), QStringLiteral("Qty"), QStringLiteral("Note")});
    lv->setRows(std::move(rows));
    EXPECT_LE(written, 1);  // at most the first row, which sets the height of every row
    lv->show();
    QCoreApplication::processEvents();
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 100);  // a screenful, not 3,000
    EXPECT_EQ(lv->itemText(2999, 1), QStringLiteral("-1998.50"));
    EXPECT_EQ(lv->itemText(7, 1), QStringLiteral("-"));
    EXPECT_EQ(lv->itemText(1, 2), QStringLiteral("odd"));
    EXPECT_EQ(lv->itemText(0, 2), QString());
    EXPECT_TRUE(lv->value(1, 1).isNumber());
    EXPECT_DOUBLE_EQ(lv->value(1, 1).number(), 999.5);
    EXPECT_TRUE(lv->value(0, 1).isNull());
    EXPECT_EQ(lv->selectedRow(), 0);

    // The number column sorts by the values (Null first, as an empty cell), the selection along.
    lv->setSelectedRow(1);
    lv->setColumnSort(1, ListView::SortKind::Number);
    lv->setSortKey(1);
    lv->setSorted(true);
    lv->Refresh();
    EXPECT_EQ(lv->itemText(lv->count() - 1, 0), QStringLiteral("C0001"));
    EXPECT_EQ(lv->itemText(lv->count() - 2, 0), QStringLiteral("C0002"));
    EXPECT_EQ(lv->selectedItem()->text(0), QStringLiteral("C0001"));
    EXPECT_EQ(lv->itemText(0, 1), QStringLiteral("-"));

    // A text given for a cell is shown as given, whatever the column's writer.
    lv->item(lv->count() - 1)->setText(1, QStringLiteral("counted"));
    EXPECT_EQ(lv->itemText(lv->count() - 1, 1), QStringLiteral("counted"));
    delete lv;
}

VT_BOTH_ENGINES(ListViewTest);

}  // namespace
}  // namespace vt

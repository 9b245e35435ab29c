/*
 * Prepares a fresh screen over freshly filled tables for each test, with the engine as the test
 * parameter. SetUp opens the database, rebuilds the tables, installs the dialog script, builds the
 * window, fills the pick list by query and waits until the window is active. Tests then drive the
 * widgets with type() and key(). TearDown destroys the window before it takes the dialog script
 * away.
 */
#pragma once
// A tiny screen for the shared behaviours: one window with a name field and its pick list, a
// partner field, a few more fields and buttons, a status bar and a list view, on a small
// database (SQLite file, or a server database when the test server is configured) holding the
// category table IGROUP and the account table HEAD.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <ostream>

#include "platform/behaviours.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "support/fixture.h"
#include "support/texts.h"
namespace vt {

class ScreenTest : public ::testing::TestWithParam<platform::Engine> {
protected:
    void SetUp() override {
        ensureApp();
        if (GetParam() == platform::Engine::PostgreSQL) {
            VT_REQUIRE_PG();
            // Being static, the server database is created once per test program and shared by
            // later tests, which is why both tables are dropped before they are created.
            static const QString pgDb = createPgDatabase();
            conn.setSettings(pgSettings(pgDb));
        } else {
            platform::ConnectionSettings s;
            s.file = dir.filePath(QStringLiteral("screen.db"));
            s.createIfMissing = true;
            conn.setSettings(s);
        }
        conn.open();
        const auto& d = conn.dialect();
        platform::execute(conn, QStringLiteral("DROP TABLE IF EXISTS IGROUP"));
        platform::execute(conn, QStringLiteral("DROP TABLE IF EXISTS HEAD"));
        platform::execute(conn, QStringLiteral("CREATE TABLE IGROUP (GName %1)").arg(d.textType(50)));
        platform::execute(conn, QStringLiteral("CREATE TABLE HEAD (AcNo %1, AcName %2)").arg(d.intType(), d.textType(50)));
        // Stored out of order, so the list is sorted only by its query. "Butter" comes third
        // whether or not the sort minds letter case.
        for (const char* g : {"BREAD", "BISCUITS", "Butter", "CAKE"})
            platform::execute(conn, QStringLiteral("INSERT INTO IGROUP (GName) VALUES (?)"), {QString::fromLatin1(g)});
        platform::execute(conn, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"), {1, QStringLiteral("CASH")});
        platform::execute(conn, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"), {2, QStringLiteral("Bank")});

        platform::setDialogScript(&dialogs);
        form = std::make_unique<QWidget>();
        form->resize(600, 400);
        // The form owns these widgets, and Qt's default tab order follows the order in which they
        // are created.
        name = new QLineEdit(form.get());
        list = new platform::PickList(form.get());
        partner = new QLineEdit(form.get());
        next = new QLineEdit(form.get());
        other = new QLineEdit(form.get());
        button = new QPushButton(QStringLiteral("&New"), form.get());
        bar = new platform::StatusBar(2, form.get());
        name->setGeometry(10, 10, 150, 20);
        list->setGeometry(10, 30, 150, 100);
        partner->setGeometry(200, 10, 100, 20);
        next->setGeometry(10, 140, 100, 20);
        other->setGeometry(10, 170, 100, 20);
        button->setGeometry(10, 200, 80, 24);
        bar->setGeometry(0, 370, 600, 24);
        // A child hidden explicitly stays hidden when its form is shown.
        list->hide();
        ASSERT_EQ(platform::FillListFromQuery(conn, list, QStringLiteral("SELECT GName FROM IGROUP ORDER BY GName"), {},
                                              QStringLiteral("GName")),
                  4);
        form->show();
        form->activateWindow();
        // Widgets get keyboard focus only in an active window, so tests that depend on focus must
        // not start earlier.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        form.reset();
        // The script is a member of this fixture, so the pointer to it must not outlive the test.
        platform::setDialogScript(nullptr);
    }

    // Key events go straight to the widget without moving the focus, so it is set first; key()
    // leaves the focus where it is.
    void type(QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

    QTemporaryDir dir;
    platform::Connection conn;
    platform::DialogScript dialogs;
    std::unique_ptr<QWidget> form;
    // Owned by the form, so these pointers are no longer valid once TearDown resets it.
    QLineEdit* name = nullptr;
    platform::PickList* list = nullptr;
    QLineEdit* partner = nullptr;
    QLineEdit* next = nullptr;
    QLineEdit* other = nullptr;
    QPushButton* button = nullptr;
    platform::StatusBar* bar = nullptr;
};

}  // namespace vt

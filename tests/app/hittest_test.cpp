// Every control of every registered window answers the mouse: what the window finds at the
// control's centre is the control (or a part of it), and a click there reaches it. A box drawn
// over a group of controls, or a frame laid over its neighbours, that takes the clicks is caught
// here. Each window is looked at as it opens and enlarged (its frames moved as on a large screen),
// with every frame and pick list it can switch in shown in turn and every page of its tabs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "core/globals.h"
#include "platform/forms.h"
#include "support/fixture.h"

namespace {

// What a person clicks: buttons, boxes, lists and grids, spin and date boxes, tab bars.
bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

// A control that is not a part of another control (a combo box's edit, a list's scroll bar).
bool isOutermostControl(const QWidget* w, const QWidget* window) {
    if (!isControl(w)) return false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isControl(p)) return false;
    return true;
}

bool insideControl(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (isControl(p)) return true;
    return false;
}

bool holdsControls(const QWidget* w) {
    if (isControl(w)) return true;
    for (const QWidget* c : w->findChildren<QWidget*>())
        if (isControl(c)) return true;
    return false;
}

// "QLineEdit at 1650,900 twips in QGroupBox "Product Detail" in frmPurchase": the places table
// of the form names the control by these numbers.
QString describe(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    auto name = [](const QWidget* x) {
        QString s = QString::fromLatin1(x->metaObject()->className());
        if (!x->objectName().isEmpty()) s += QLatin1Char(' ') + x->objectName();
        if (auto* b = qobject_cast<const QAbstractButton*>(x); b && !b->text().isEmpty()) s += QStringLiteral(" \"%1\"").arg(b->text());
        if (auto* g = qobject_cast<const QGroupBox*>(x); g && !g->title().isEmpty()) s += QStringLiteral(" \"%1\"").arg(g->title());
        return s;
    };
    QString s = QStringLiteral("%1 at %2,%3 twips").arg(name(w)).arg(w->x() * platform::kTwipsPerPixel).arg(w->y() * platform::kTwipsPerPixel);
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) s += QStringLiteral(" in ") + name(p);
    return s;
}

// Takes every mouse press and release a widget receives, and keeps it from the widget: the
// click proves it arrives without running the form's handlers (which open windows and dialogs,
// or move the focus and run the look-ups of the field left).
class MouseProbe : public QObject {
public:
    MouseProbe() { qApp->installEventFilter(this); }
    ~MouseProbe() override { qApp->removeEventFilter(this); }
    void reset() { pressed = released = nullptr; }
    QPointer<QWidget> pressed, released;
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;  // the window passes the event on to the widget
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: pressed = static_cast<QWidget*>(o); return true;
        case QEvent::MouseButtonRelease: released = static_cast<QWidget*>(o); return true;
        default: return false;
        }
    }
};

class HitTest {
public:
    HitTest(QWidget* window, QString layout) : window_(window), layout_(std::move(layout)) {}

    // The controls shown now inside `scope`, then each frame, pick list and tab page that can be
    // switched in there, in turn.
    void explore(QWidget* scope) {
        checkControls(scope);
        for (QTabWidget* tabs : scope->findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(window_)) continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == was || !tabs->isTabEnabled(i)) continue;
                tabs->setCurrentIndex(i);
                explore(tabs->widget(i));
            }
            tabs->setCurrentIndex(was);
        }
        for (QWidget* h : switchable(scope)) {
            h->show();
            checkCovering(h);
            explore(h);
            h->hide();
        }
    }

    QStringList faults;

private:
    // Widgets the form hides until it needs them, inside a part of the window shown now.
    std::vector<QPointer<QWidget>> switchable(QWidget* scope) const {
        std::vector<QPointer<QWidget>> out;
        for (QWidget* h : scope->findChildren<QWidget*>()) {
            QWidget* p = h->parentWidget();
            if (!h->isHidden() || h->isWindow() || qobject_cast<QStackedWidget*>(p)) continue;
            if (p != window_ && !p->isVisibleTo(window_)) continue;
            if (insideControl(h)) continue;  // a list's scroll bars come and go with its rows
            if (h->width() <= 0 || h->height() <= 0 || !holdsControls(h)) continue;  // carried values, never shown
            out.emplace_back(h);
        }
        return out;
    }

    void checkControls(QWidget* scope) {
        std::vector<QWidget*> controls;
        if (isOutermostControl(scope, window_)) controls.push_back(scope);
        for (QWidget* w : scope->findChildren<QWidget*>())
            if (isOutermostControl(w, window_)) controls.push_back(w);
        for (QWidget* c : controls) {
            if (!c->isVisibleTo(window_) || !c->isEnabled() || c->width() <= 0 || c->height() <= 0) continue;
            const QPoint centre = c->mapTo(window_, c->rect().center());
            QWidget* found = window_->childAt(centre);
            if (found != c && !c->isAncestorOf(found)) {
                faults << QStringLiteral("%1 (%2): %3 is covered by %4").arg(window_->objectName(), layout_, describe(c), describe(found));
                continue;
            }
            probe_.reset();
            QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
            for (QWidget* got : {probe_.pressed.data(), probe_.released.data()})
                if (got != c && !c->isAncestorOf(got)) {
                    faults << QStringLiteral("%1 (%2): a click on %3 reached %4").arg(window_->objectName(), layout_, describe(c), describe(got));
                    break;
                }
        }
    }

    // A frame shown over controls of the window paints its own background: the controls under
    // it do not show through.
    void checkCovering(QWidget* h) {
        if (isControl(h) || h->autoFillBackground()) return;
        const QRect area(h->mapTo(window_, QPoint(0, 0)), h->size());
        for (QWidget* c : window_->findChildren<QWidget*>()) {
            if (!isOutermostControl(c, window_) || h->isAncestorOf(c) || !c->isVisibleTo(window_)) continue;
            const QRect under = area.intersected(QRect(c->mapTo(window_, QPoint(0, 0)), c->size()));
            if (under.isEmpty()) continue;
            QWidget* top = window_->childAt(under.center());
            if (top == h || h->isAncestorOf(top)) {
                faults << QStringLiteral("%1 (%2): %3 lies over %4 and lets it show through")
                              .arg(window_->objectName(), layout_, describe(h), describe(c));
                return;
            }
        }
    }

    QWidget* window_;
    QString layout_;
    MouseProbe probe_;
};

class HitTestForms : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A super user, so that every window opens (the main menu, the log of changes).
        master(QStringLiteral("INSERT INTO USERMASTER (UserName1, UserType) VALUES ('Boss', '1')"));
        AccLib::gUserName = QStringLiteral("Boss");
    }
};

TEST_P(HitTestForms, EveryControlAnswersTheMouse) {
    QStringList faults;
    auto& forms = platform::FormRegistry::instance();
    for (const QString& name : forms.names()) {
        // The compact window offers a backup as it opens.
        if (name == QLatin1String("FrmCompactAndRepairDatabase")) dialogs.answer(platform::vbNo);
        QPointer<platform::Form> form(forms.show(name));
        // Some windows close themselves on opening (a check that finds nothing to do).
        for (int i = 0; i < 50 && form && !(form->windowHandle() && form->windowHandle()->isExposed()); ++i) QTest::qWait(10);
        if (!form || !form->isVisible()) {
            fprintf(stderr, "skip %s\n", qPrintable(name));
            vt::deleteWindows();
            continue;
        }
        for (const auto& [layout, size] : {std::pair{QStringLiteral("as opened"), form->size()},
                                          std::pair{QStringLiteral("enlarged"), form->screen()->availableGeometry().size()}}) {
            if (!form) break;
            form->resize(size);
            HitTest test(form, layout);
            test.explore(form);
            faults << test.faults;
        }
        vt::deleteWindows();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

// The layout does not depend on the engine; one run is enough.
INSTANTIATE_TEST_SUITE_P(Embedded, HitTestForms, ::testing::Values(platform::Engine::SQLite),
                         [](const auto&) { return std::string("SQLite"); });

}  // namespace

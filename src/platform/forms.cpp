#include "platform/forms.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

namespace platform {

namespace {

// A frame of controls, as opposed to a control or a text: a group box, a plain frame or panel.
bool isFrame(const QWidget* w) {
    if (qobject_cast<const QGroupBox*>(w)) return true;
    if (qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const QStackedWidget*>(w))
        return false;
    return qobject_cast<const QFrame*>(w) || w->metaObject() == &QWidget::staticMetaObject;
}

// The parts of a window the form keeps hidden until it needs them (a frame laid over others, a
// pick list under its box) come up over their neighbours: each goes to the top of its parent now,
// and a frame among them paints its own background, so that the controls it lies over neither
// cover it nor show through it. Pages of a tab control are not such parts.
void floatHiddenParts(QWidget* container) {
    const QObjectList parts = container->children();  // raising reorders the list
    for (QObject* o : parts) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (w->isHidden() && !qobject_cast<QStackedWidget*>(container)) {
            w->raise();
            if (isFrame(w)) w->setAutoFillBackground(true);
        }
        if (isFrame(w) || qobject_cast<QStackedWidget*>(w) || qobject_cast<QTabWidget*>(w)) floatHiddenParts(w);
    }
}

// The first control in the tab order that takes the focus, or nullptr.
QWidget* firstField(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window) && w->window() == window)
            return w;
    return nullptr;
}

}  // namespace

QRect placeInside(QRect frame, const QRect& area) {
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.left() + area.width() - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.top() + area.height() - frame.height())));
    return frame;
}

void applyPlaces(const std::vector<Place>& places) {
    for (const Place& p : places)
        p.widget->setGeometry(twips(p.left), twips(p.top), twips(p.width), twips(p.height));
}

QFont formFont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(7.8);
    return f;
}

QFont namedFont(const QString& family, double points, bool bold) {
    // Faces with a metric-compatible free twin are drawn in the twin, so that captions keep their size.
    static const std::map<QString, QString> twins = {{QStringLiteral("Calibri"), QStringLiteral("Carlito")}};
    QString face = family;
    if (!QFontDatabase::hasFamily(face))
        if (auto t = twins.find(face); t != twins.end() && QFontDatabase::hasFamily(t->second)) face = t->second;
    QFont f(QFontDatabase::hasFamily(face) ? face : formFont().family());
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

Form::Form(QString formName, QWidget* parent) : QWidget(parent, Qt::Window), formName_(std::move(formName)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formFont());
    setObjectName(formName_);
    qApp->installEventFilter(this);
}

Form::~Form() {
    releaseOpeners(true);
    FormRegistry::instance().forget(this);
}

void Form::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
    floatHiddenParts(this);
}

void Form::Show() {
    ensureLoaded();
    show();
    raise();
    activateWindow();
}

bool Form::Unload() {
    if (unloading_) return true;
    ensureLoaded();
    return close();
}

void Form::setTwipsSize(int width, int height) { resize(twips(width), twips(height)); }

namespace {
// How many open forms keep a window disabled.
const char* const kDisablers = "vantrelDisablers";
}  // namespace

void Form::disableWhileOpen(QWidget* opener) {
    if (!opener) return releaseOpeners(false);
    for (const QPointer<QWidget>& o : openers_)
        if (o == opener) return;
    openers_.emplace_back(opener);
    opener->setProperty(kDisablers, opener->property(kDisablers).toInt() + 1);
    opener->setEnabled(false);
}

void Form::releaseOpeners(bool enable) {
    for (const QPointer<QWidget>& o : openers_) {
        if (!o) continue;
        const int left = std::max(0, o->property(kDisablers).toInt() - 1);
        o->setProperty(kDisablers, left);
        if (enable && left == 0) o->setEnabled(true);
    }
    openers_.clear();
}

void Form::showEvent(QShowEvent* e) {
    ensureLoaded();
    if (!e->spontaneous()) {
        openInsideScreen();
        // The frame the window manager draws round the window is known once it is shown.
        QTimer::singleShot(0, this, [this] { openInsideScreen(); });
        focusFirstField();
    }
    QWidget::showEvent(e);
}

void Form::openInsideScreen() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    QScreen* s = screen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    QRect frame = frameGeometry();
    // A window nobody placed opens in the middle of the screen: left to the window manager, it
    // may come up partly below the screen's edge.
    if (!testAttribute(Qt::WA_Moved)) frame.moveCenter(area.center());
    const QRect inside = placeInside(frame, area);
    if (inside.topLeft() != frameGeometry().topLeft()) move(pos() + (inside.topLeft() - frameGeometry().topLeft()));
}

void Form::focusFirstField() {
    // The window's own choice stands when it can take the keys; else its first field. Set before
    // the window is shown, the focus is there the moment the window becomes active, whenever the
    // window manager activates it.
    QWidget* f = focusWidget();
    if (f && f->isEnabled() && f->isVisibleTo(this)) return;
    if (QWidget* first = firstField(this)) first->setFocus(Qt::OtherFocusReason);
}

void Form::closeEvent(QCloseEvent* e) {
    if (!unloading_ && Form_QueryUnload()) {
        e->ignore();
        return;
    }
    unloading_ = true;
    Form_Unload();
    releaseOpeners(true);
    FormRegistry::instance().forget(this);
    e->accept();
}

void Form::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (loaded_) Form_Resize();
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a focused command button presses it, as Space does.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* k = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier &&
            button->hasFocus() && button->window() == this && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    if (keyPreview_ && event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // An ignored key travels on to the parents of the focused control: see it once only.
        QWidget* fw = QApplication::focusWidget();
        if (fw && w != fw && w->isAncestorOf(fw)) return QWidget::eventFilter(watched, event);
        if (w == this || isAncestorOf(w)) {
            if (Form_KeyDown(static_cast<QKeyEvent*>(event))) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

FormRegistry& FormRegistry::instance() {
    static FormRegistry r;
    return r;
}

void FormRegistry::add(const QString& name, Factory factory) { factories_[name] = std::move(factory); }

bool FormRegistry::has(const QString& name) const { return factories_.count(name) != 0; }

Form* FormRegistry::find(const QString& name) const {
    auto it = open_.find(name);
    return it == open_.end() ? nullptr : it->second;
}

Form* FormRegistry::get(const QString& name) {
    if (Form* f = find(name)) return f;
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    Form* f = it->second();
    open_[name] = f;
    f->ensureLoaded();
    return f;
}

Form* FormRegistry::show(const QString& name) {
    Form* f = get(name);
    if (f) f->Show();
    return f;
}

Form* FormRegistry::create(const QString& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

QStringList FormRegistry::names() const {
    QStringList out;
    for (const auto& [n, _] : factories_) out << n;
    return out;
}

void FormRegistry::forget(Form* form) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->second == form) {
            open_.erase(it);
            return;
        }
    }
}

}  // namespace platform

#include "platform/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPushButton>

namespace platform {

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
    QFont f(QFontDatabase::hasFamily(family) ? family : formFont().family());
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
    if (opener_) opener_->setEnabled(true);
    FormRegistry::instance().forget(this);
}

void Form::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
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

void Form::disableWhileOpen(QWidget* opener) {
    opener_ = opener;
    if (opener_) opener_->setEnabled(false);
}

void Form::showEvent(QShowEvent* e) {
    ensureLoaded();
    QWidget::showEvent(e);
}

void Form::closeEvent(QCloseEvent* e) {
    if (!unloading_ && Form_QueryUnload()) {
        e->ignore();
        return;
    }
    unloading_ = true;
    Form_Unload();
    if (opener_) {
        opener_->setEnabled(true);
        opener_ = nullptr;
    }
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

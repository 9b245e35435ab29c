/*
 * Gives plain Qt widgets the keyboard, focus, list, lookup and export behaviour that the forms
 * share. Most functions with a capital first letter attach a behaviour once, while their
 * lower-case partners do the work at the moment of the event and can also be called directly. Key,
 * mouse and focus events arrive through event filters that are children of the watched widget and
 * let the event go on; changes and clicks arrive through signals. Text search in lists runs
 * through an index kept with the model and dropped when the model changes. Connections are held by
 * pointer, so they must outlive the widgets attached to them.
 */
#include "platform/behaviours.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/log.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"

namespace platform {

namespace {

// Watches one kind of event of one widget and passes it on untouched. Lives as the widget's child,
// so it goes when the widget goes.
class EventHook : public QObject {
public:
    EventHook(QObject* target, QEvent::Type type, std::function<void(QEvent*)> fn)
        : QObject(target), type_(type), fn_(std::move(fn)) {
        target->installEventFilter(this);
    }
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == type_) guarded([&] { fn_(event); });
        return false;
    }
private:
    QEvent::Type type_;
    std::function<void(QEvent*)> fn_;
};

// Got and lost focus as a form sees them: switching to another window (or a popup, or a message
// box) and back is no focus change of the form's own.
class FocusHook : public QObject {
public:
    FocusHook(QWidget* target, bool gotFocus, std::function<void()> fn)
        : QObject(target), gotFocus_(gotFocus), fn_(std::move(fn)) {
        target->installEventFilter(this);
    }
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return false;
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
                // The focus left with the window or went to a popup, so the form's own focus has
                // not moved. When a message box opens and closes, this flag keeps the pair of
                // events from running either handler.
                away_ = true;
            } else {
                away_ = false;
                if (!gotFocus_) guarded(fn_);
            }
        } else if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Both halves are needed: a field that lost the focus to another window and then gets
            // it by Tab or a click has truly been entered, and its handler runs.
            const bool returning = away_ && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason);
            away_ = false;
            if (gotFocus_ && !returning) guarded(fn_);
        }
        return false;
    }
private:
    bool gotFocus_;
    bool away_ = false;
    std::function<void()> fn_;
};

// An editable combo box must not add typed text as a new entry on Enter.
void noInsertOnEnter(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setInsertPolicy(QComboBox::NoInsert);
}

}  // namespace

// ---- Keys and events ------------------------------------------------------------------------

int keyCode(const QKeyEvent* e) {
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // 65..90, as the virtual keys
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;  // 48..57
    // Relies on both sets of function keys being consecutive: F5 is 4 after Key_F1 and so becomes
    // vbKeyF1 + 4.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; here it becomes Tab again, and the shift state
    // tells the two apart.
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    // Handlers are still called for keys outside this table, with code 0, so a handler must not
    // take 0 for a particular key.
    default: return 0;
    }
}

int shiftState(const QKeyEvent* e) {
    int s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= vbShiftMask;
    if (e->modifiers() & Qt::ControlModifier) s |= vbCtrlMask;
    if (e->modifiers() & Qt::AltModifier) s |= vbAltMask;
    return s;
}

void onGotFocus(QWidget* w, std::function<void()> fn) { new FocusHook(w, true, std::move(fn)); }
void onLostFocus(QWidget* w, std::function<void()> fn) { new FocusHook(w, false, std::move(fn)); }

// The handler runs before the widget's own key handling and cannot swallow the key, which goes on
// to the widget afterwards. When several handlers sit on one widget, the one attached last runs
// first, as Qt calls event filters in that order.
void onKeyDown(QWidget* w, std::function<void(int, int)> fn) {
    new EventHook(w, QEvent::KeyPress, [fn = std::move(fn)](QEvent* e) {
        auto* k = static_cast<QKeyEvent*>(e);
        fn(keyCode(k), shiftState(k));
    });
}

// These signals also fire when the program sets the text, so a handler that writes to its own
// field calls itself again unless the text stays the same. A widget of none of the listed kinds is
// left unconnected, without an error.
void onChange(QWidget* w, std::function<void()> fn) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        QObject::connect(e, &QLineEdit::textChanged, e, [fn] { guarded(fn); });
    else if (auto* c = qobject_cast<QComboBox*>(w))
        QObject::connect(c, &QComboBox::currentTextChanged, c, [fn] { guarded(fn); });
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        QObject::connect(p, &QPlainTextEdit::textChanged, p, [fn] { guarded(fn); });
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        QObject::connect(t, &QTextEdit::textChanged, t, [fn] { guarded(fn); });
    else if (auto* d = qobject_cast<QDateTimeEdit*>(w))
        QObject::connect(d, &QDateTimeEdit::dateTimeChanged, d, [fn] { guarded(fn); });
}

void onDblClick(QWidget* w, std::function<void()> fn) {
    // On the viewport of a list or grid, so that the row chosen by the first click is current.
    QObject* target = w;
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) target = v->viewport();
    new EventHook(target, QEvent::MouseButtonDblClick, [fn = std::move(fn)](QEvent*) { fn(); });
}

void sendTab() {
    QWidget* f = QApplication::focusWidget();
    if (!f) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(f, &press);
    // The press may have moved the focus, so the release goes to whichever widget has it now, as
    // it would from a real keyboard.
    if (QWidget* now = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(now, &release);
    }
}

// ---- StatusHint -----------------------------------------------------------------------------

void showHint(StatusBar* bar, const QString& hint) {
    if (bar) bar->setPanelText(1, hint);
}

void StatusHint(StatusBar* bar, QWidget* control, const QString& hint) {
    // The bar may be destroyed before the control. The pointer then reads as null and showHint
    // does nothing.
    QPointer<StatusBar> b(bar);
    onGotFocus(control, [b, hint] { showHint(b, hint); });
}

void StatusHint(StatusBar* bar, std::initializer_list<Hint> hints) {
    for (const Hint& h : hints) StatusHint(bar, h.control, h.text);
}

// ---- SelectAllOnFocus -----------------------------------------------------------------------

void selectAllText(QWidget* box) {
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setSelection(0, int(e->displayText().size()));
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        if (c->lineEdit()) c->lineEdit()->selectAll();
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(box)) {
        // Date and time fields come here too, since QDateTimeEdit is a QAbstractSpinBox.
        s->selectAll();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(box)) {
        p->selectAll();
    } else if (auto* t = qobject_cast<QTextEdit*>(box)) {
        t->selectAll();
    }
}

void SelectAllOnFocus(QWidget* box) {
    if (auto* m = qobject_cast<MaskedBox*>(box)) m->setSelectAllOnFocus(true);
    onGotFocus(box, [box] {
        // A masked box shows its typed text while it has the focus; select that text.
        if (auto* m = qobject_cast<MaskedBox*>(box)) m->showTypedText();
        selectAllText(box);
        // The box's own focus handling (a mouse click, a mask) may move the cursor afterwards;
        // select again once it has run.
        QPointer<QWidget> p(box);
        // The zero timer fires after the events now being handled. By then the focus may already
        // be elsewhere, hence the hasFocus test; a box destroyed in between cancels the timer,
        // being its context object.
        QTimer::singleShot(0, box, [p] {
            if (p && p->hasFocus()) selectAllText(p);
        });
    });
}

void SelectAllOnFocus(std::initializer_list<QWidget*> boxes) {
    for (QWidget* b : boxes) SelectAllOnFocus(b);
}

// ---- EnterToNext ----------------------------------------------------------------------------

EscAction EscAction::focus(QWidget* button) {
    EscAction a;
    QPointer<QWidget> b(button);
    a.fn_ = [b] {
        if (b) b->setFocus(Qt::OtherFocusReason);
    };
    return a;
}

EscAction EscAction::call(std::function<void()> fn) {
    EscAction a;
    a.fn_ = std::move(fn);
    return a;
}

bool askCancel(const QString& text, const QString& title) { return MsgBox(text, vbYesNo | vbQuestion, title) == vbYes; }

EscAction EscAction::cancelPrompt(const QString& text, const QString& title, std::function<void()> onYes) {
    EscAction a;
    a.fn_ = [text, title, onYes = std::move(onYes)] {
        // Without an onYes the question is still asked, but the answer changes nothing.
        if (askCancel(text, title) && onYes) onYes();
    };
    return a;
}

EscAction EscAction::hideFrame(QWidget* frame, QWidget* focusTo) {
    EscAction a;
    QPointer<QWidget> f(frame), to(focusTo);
    a.fn_ = [f, to] {
        if (f) f->hide();
        if (to) to->setFocus(Qt::OtherFocusReason);
    };
    return a;
}

EscAction EscAction::hideList(QWidget* list) {
    EscAction a;
    QPointer<QWidget> l(list);
    a.fn_ = [l] { platform::hideList(l); };
    // Remembered apart from the function so that EnterToNext can find the list and let the Down
    // key move into it.
    a.list_ = list;
    return a;
}

void Next::operator()() const {
    // A target widget takes precedence over a function; with neither, the step does nothing and
    // the focus stays.
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
    else if (fn_)
        fn_();
}

void EnterToNext(QWidget* field, Next next, EscAction esc, EnterWhen when) {
    noInsertOnEnter(field);
    // Read before esc is moved into the handler below; afterwards the moved-from action could no
    // longer be relied on to name its list.
    QPointer<QWidget> list(esc.list());
    onKeyDown(field, [field, next = std::move(next), esc = std::move(esc), when, list](int key, int) {
        switch (key) {
        case vbKeyReturn:
            // The text is not trimmed, so a field holding a single blank counts as filled and
            // Enter moves on.
            if (when == EnterWhen::NotEmpty && fieldText(field).isEmpty()) return;
            next();
            break;
        case vbKeyEscape: esc(); break;
        case vbKeyDown:
            if (list && isShown(list)) list->setFocus(Qt::OtherFocusReason);
            break;
        default: break;
        }
    });
}

void EnterToNext(std::initializer_list<EnterStep> steps) {
    for (const EnterStep& s : steps) EnterToNext(s.field, s.next, s.esc, s.when);
}

namespace {
// Remembers the Enter press that was last turned into a Tab until any key is released. A key
// that the focused control ignores travels on to its parents, and a form previewing keys sees it
// again there; it must move the focus only once.
class EnterPressMemory : public QObject {
public:
    // Compared by address only and not dereferenced, so it does no harm that the event is gone
    // later. The address can be used again by a later key press, which is why a release has to
    // clear it.
    const QKeyEvent* handled = nullptr;
protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease) handled = nullptr;
        return false;
    }
};
EnterPressMemory& enterPressMemory() {
    static EnterPressMemory* m = [] {
        auto* mem = new EnterPressMemory;
        mem->setParent(qApp);
        // Installed on the application, so that a release is seen whichever widget has the focus
        // by then.
        qApp->installEventFilter(mem);
        return mem;
    }();
    return *m;
}
}  // namespace

// Returns false on every path, so the result does not tell a caller whether a Tab was sent.
bool EnterSendsTab(const QKeyEvent* e) {
    if (keyCode(e) != vbKeyReturn) return false;
    EnterPressMemory& m = enterPressMemory();
    if (m.handled == e) return false;
    sendTab();
    // Must come after sendTab: the Tab release sent there passes the application's filter and
    // clears the memory. Set earlier, the mark would be lost, and the same Enter, reaching a
    // parent, would move the focus a second time.
    m.handled = e;
    return false;
}

// ---- Button shapes --------------------------------------------------------------------------

void ButtonHighlight(QWidget* form, std::vector<ButtonShape> shapes) {
    // Shared, because the hooks and focus handlers go on using the shapes after this function has
    // returned.
    auto all = std::make_shared<std::vector<ButtonShape>>(std::move(shapes));
    // Repaints every shape on each call, so at most the given one is red; a null pointer turns
    // them all black.
    auto paint = [all](const QFrame* on) {
        for (const ButtonShape& s : *all)
            s.shape->setStyleSheet(s.shape == on ? QStringLiteral("border: 1px solid #ff0000;")
                                                 : QStringLiteral("border: 1px solid #000000;"));
    };
    for (const ButtonShape& s : *all) {
        s.button->setMouseTracking(true);
        for (QEvent::Type t : {QEvent::Enter, QEvent::MouseMove})
            new EventHook(s.button, t, [paint, shape = s.shape](QEvent*) { paint(shape); });
        onGotFocus(s.button, [paint, shape = s.shape] { paint(shape); });
    }
    // Without mouse tracking, a widget gets move events only while a button is held down, and the
    // highlight would stay after the pointer had left the button.
    form->setMouseTracking(true);
    new EventHook(form, QEvent::MouseMove, [paint](QEvent*) { paint(nullptr); });
    paint(nullptr);
}

// ---- CloseForm ------------------------------------------------------------------------------

void onClickOf(QWidget* w, std::function<void()> fn) {
    // Works from the release event, so it also serves widgets that have no clicked signal, such as
    // a label.
    new EventHook(w, QEvent::MouseButtonRelease, [fn = std::move(fn)](QEvent*) { fn(); });
}

void browseInto(QWidget* target, const QString& pattern) {
    guardedAs(
        [&] {
            const QString file = GetOpenFileName(QString(), pattern);
            // An empty name means that the dialog was cancelled; the target then keeps its text.
            if (!file.isEmpty()) setFieldText(target, file);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error ") + d, vbOKOnly, kAppTitle); });
}

void CloseForm(QAbstractButton* button, QWidget* form) {
    // Without a form, the button's window is looked up now and not at the click, so the button
    // must already sit in its final window when this is called.
    QPointer<QWidget> target(form ? form : button->window());
    QObject::connect(button, &QAbstractButton::clicked, button, [target] {
        if (!target) return;
        if (auto* f = qobject_cast<Form*>(target.data()))
            f->Unload();
        else
            target->close();
    });
}

// ---- ContextMenuOnRightClick ------------------------------------------------------------------

void ContextMenuOnRightClick(QMenu* menu, std::initializer_list<QWidget*> controls) {
    // The hooks belong to the controls and may outlive the menu, so a right click after the menu
    // is gone does nothing.
    QPointer<QMenu> m(menu);
    for (QWidget* w : controls) {
        QObject* target = w;
        if (auto* v = qobject_cast<QAbstractScrollArea*>(w)) target = v->viewport();  // a grid's rows, a chart
        new EventHook(target, QEvent::MouseButtonPress, [m](QEvent* e) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (m && me->button() == Qt::RightButton) m->popup(me->globalPosition().toPoint());
        });
    }
}

// ---- DrillDownFromGrid ----------------------------------------------------------------------

void DrillDownFromGrid(FlexGrid* grid, std::function<void(const QString&, int)> open, DrillDown how) {
    auto run = [grid, open, how] {
        const int r = grid->RowSel();
        // Passes over heading rows, a missing selection and a column the grid does not have. With
        // one fixed row, row 0 is a heading and opens nothing, and row 1 is the first that can.
        if (r < grid->FixedRows() || r >= grid->Rows() || how.column >= grid->Cols()) return;
        QString key = grid->TextMatrix(r, how.column);
        if (how.trim) key = key.trimmed();
        if (key.isEmpty()) return;
        open(key, r);
    };
    if (how.on == DrillDown::On::SelectionChange) {
        // The selection signal can come several times for one row. The last row is remembered so
        // that open runs once per move, and shared so that it keeps its value between calls.
        // Starting at -1 lets the first selected row open.
        auto last = std::make_shared<int>(-1);
        QObject::connect(grid, &QTableWidget::itemSelectionChanged, grid, [grid, run, last] {
            const int r = grid->RowSel();
            if (r == *last) return;
            *last = r;
            // A signal connection brings no guard of its own, whereas the double click and the key
            // handler below already run guarded inside EventHook.
            guarded(run);
        });
    } else {
        onDblClick(grid, run);
    }
    onKeyDown(grid, [grid, run, how](int key, int) {
        // In selection mode the row was opened when it was selected, so Enter must not open it
        // again.
        if (key == vbKeyReturn && how.on == DrillDown::On::DoubleClick) run();
        if (key == vbKeyEscape && how.escUnloads) {
            if (auto* f = qobject_cast<Form*>(grid->window())) f->Unload();
        }
    });
}

// ---- Pick lists -----------------------------------------------------------------------------

void showList(QWidget* list) {
    if (!list) return;
    list->show();
    // A pick list can overlap its sibling widgets, so it is brought in front of them.
    list->raise();
}

void hideList(QWidget* list) {
    if (list) list->hide();
}

int listIndex(const QAbstractItemView* list) {
    if (!list) return -1;
    // Reads the current item and not the selection; the two can differ in a list that allows
    // several selected rows.
    const QModelIndex i = list->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void setListIndex(QAbstractItemView* list, int row) {
    if (!list || !list->model()) return;
    QAbstractItemModel* m = list->model();
    // A row outside the list, above all the -1 of a failed findString, clears the current item as
    // well as the selection, so that listIndex gives -1 afterwards.
    if (row < 0 || row >= m->rowCount(list->rootIndex())) {
        list->selectionModel()->clear();
        return;
    }
    const QModelIndex i = m->index(row, 0, list->rootIndex());
    list->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(i);
}

QString listText(const QAbstractItemView* list, int column) {
    const int row = listIndex(list);
    if (row < 0) return {};
    const QAbstractItemModel* m = list->model();
    return m->data(m->index(row, column, list->rootIndex())).toString();
}

namespace {

// A unit of a text as QString's comparison without regard to case sees it: each UTF-16 unit
// folded, a low surrogate after a high one as the low unit of the pair's folded code point (the
// high unit as it is). A text begins with another, so compared, when its first units so folded
// are the other's so folded.
char16_t foldedFindUnit(const char16_t* text, qsizetype i) {
    char32_t u = text[i];
    if (i > 0 && QChar::isLowSurrogate(u) && QChar::isHighSurrogate(text[i - 1]))
        u = QChar::surrogateToUcs4(text[i - 1], text[i]);
    // One unit comes out for each unit that goes in, so prefix lengths still agree after folding.
    // For U+10400, stored as D801 DC00, the high unit stays D801 and the low one becomes DC28,
    // taken from the folded code point U+10428.
    if (QChar::requiresSurrogates(u)) return QChar::lowSurrogate(QChar::toCaseFolded(u));
    return char16_t(QChar::toCaseFolded(u));
}

void appendFoldedForFind(std::u16string& out, const QString& text) {
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i) out.push_back(foldedFindUnit(units, i));
}

// The sorted copy of a list's column that the find-string search reads by halves: the texts
// folded and put in order (each text's first units folded order the texts that begin with a
// prefix together), with for every run of them the least row of the list, the first one shown.
// A list whose rows are already in that order (a name list read in name order) keeps no copy:
// the search reads its rows themselves. The copy is made at the second search after the list
// changed (the first searches from the top, as a list refilled before each search needs), and
// forgotten when the list changes. It lives as the model's child.
class FindStringIndex : public QObject {
public:
    // The const_cast serves only to make this object a child of the model, which then deletes it;
    // the rows are only read.
    FindStringIndex(const QAbstractItemModel* model, int column)
        : QObject(const_cast<QAbstractItemModel*>(model)), model_(model), column_(column) {
        // Any change drops the whole index, even a change of data in another column. Keeping it
        // would let find return rows that have moved or no longer match.
        const auto forget = [this] { changed(); };
        connect(model, &QAbstractItemModel::modelReset, this, forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, forget);
        connect(model, &QAbstractItemModel::dataChanged, this, forget);
        connect(model, &QAbstractItemModel::rowsInserted, this, forget);
        connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(model, &QAbstractItemModel::rowsMoved, this, forget);
        connect(model, &QAbstractItemModel::columnsInserted, this, forget);
        connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
        connect(model, &QAbstractItemModel::columnsMoved, this, forget);
    }

    static FindStringIndex& of(const QAbstractItemModel* model, int column) {
        // There is one index for each searched column, found among the model's children. The cast
        // is a dynamic_cast because the class has no Q_OBJECT, which qobject_cast would need.
        for (QObject* child : model->children())
            if (auto* index = dynamic_cast<FindStringIndex*>(child); index && index->column_ == column) return *index;
        return *new FindStringIndex(model, column);
    }

    int find(const QString& prefix) {
        // The count restarts with every change: the first search makes it 1 and scans from the
        // top, the second makes it 2 and builds. A list refilled before each search therefore does
        // not pay for sorting.
        if (!built_ && ++searches_ < 2) return fromTop(prefix);
        if (!built_) build();
        std::u16string folded;
        appendFoldedForFind(folded, prefix);
        const std::u16string_view p(folded);
        // The first entry whose beginning is not below the prefix, then the first above it.
        const auto beginning = [&](int i, std::u16string& scratch) { return keyBeginning(i, p.size(), scratch); };
        // The views that beginning returns may point into this buffer, so each must be compared
        // before the next call overwrites it.
        std::u16string scratch;
        // Cutting sorted texts to one length keeps them in order, so halving works on the
        // beginnings. For apple, bar, bat, cat and prefix "ba" the beginnings are ap, ba, ba, ca:
        // mid 2 lowers hi to 2, mid 1 lowers it to 1, and mid 0 raises lo to 1, the entry bar.
        int lo = 0, hi = count_;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (beginning(mid, scratch) < p) lo = mid + 1;
            else hi = mid;
        }
        if (lo == count_ || beginning(lo, scratch) != p) return -1;
        if (rows_.empty()) return lo;  // the list's own order: its first is the first shown
        // The second search finds the end of the matching run; in the same example it stops at 3,
        // so entries 1 and 2 match. Their sorted order says nothing about their place in the list,
        // hence the search for the least row.
        int end = lo + 1, last = count_;
        while (end < last) {
            const int mid = end + (last - end) / 2;
            if (beginning(mid, scratch) == p) end = mid + 1;
            else last = mid;
        }
        return leastRow(lo, end);
    }

private:
    // The search count goes back to 0 along with the data, so the next find scans from the top
    // again.
    void changed() {
        built_ = false;
        searches_ = 0;
        count_ = 0;
        units_ = std::u16string();
        starts_ = {};
        rows_ = {};
        least_ = {};
    }

    QString text(int row) const { return model_->data(model_->index(row, column_)).toString(); }

    int fromTop(const QString& prefix) const {
        const int n = model_->rowCount();
        // This comparison must agree with the folded one used after build, or the same prefix
        // could find a different row on the second search than on the first.
        for (int r = 0; r < n; ++r)
            if (text(r).startsWith(prefix, Qt::CaseInsensitive)) return r;
        return -1;
    }

    // The first `n` folded units of the i-th entry in sorted order (fewer when it is shorter).
    std::u16string_view keyBeginning(int i, size_t n, std::u16string& scratch) const {
        // Without a sorted copy, entry i is row i of the model. Only as many units as the prefix
        // has are folded, so a long text costs no more than a short one.
        if (rows_.empty()) {
            const QString t = text(i);
            scratch.clear();
            const auto* units = reinterpret_cast<const char16_t*>(t.utf16());
            for (qsizetype k = 0; k < t.size() && size_t(k) < n; ++k) scratch.push_back(foldedFindUnit(units, k));
            return scratch;
        }
        // A view into units_, without copying; it holds until the model changes.
        return key(rows_[size_t(i)]).substr(0, n);
    }

    std::u16string_view key(int row) const {
        return std::u16string_view(units_).substr(starts_[size_t(row)], starts_[size_t(row) + 1] - starts_[size_t(row)]);
    }

    void build() {
        built_ = true;
        count_ = model_->rowCount();
        // One offset more than there are rows, so that the last text has an end too. Rows "b" and
        // "ab" give units_ "bab" and starts_ 0, 1, 3, and key(1) is the two units from 1 on.
        starts_.assign(size_t(count_) + 1, 0);
        bool inOrder = true;
        for (int r = 0; r < count_; ++r) {
            appendFoldedForFind(units_, text(r));
            starts_[size_t(r) + 1] = units_.size();
            // Both keys are taken afresh after the append, because a growing units_ may move its
            // storage and leave older views dangling. Equal neighbours still count as in order.
            if (inOrder && r > 0 && key(r) < key(r - 1)) inOrder = false;
        }
        // Leaving rows_ empty is the mark for a list already in order: find and keyBeginning then
        // go to the model's rows directly.
        if (inOrder) {
            units_ = std::u16string();
            starts_ = {};
            return;
        }
        rows_.resize(size_t(count_));
        for (int r = 0; r < count_; ++r) rows_[size_t(r)] = r;
        // Sorts row numbers and leaves the texts where they are. Rows "b" and "ab" give rows_ 1,
        // 0.
        std::stable_sort(rows_.begin(), rows_.end(), [this](int a, int b) { return key(a) < key(b); });
        // The least row of each range of entries: a tree over the sorted entries, leaves at count_.
        least_.assign(2 * size_t(count_), 0);
        for (int i = 0; i < count_; ++i) least_[size_t(count_ + i)] = rows_[size_t(i)];
        // Runs downwards so that both children of a node are ready before it; slot 0 is unused.
        // For rows_ 2, 0, 1 the leaves at 3 to 5 hold 2, 0, 1, node 2 becomes min(0, 1) = 0 and
        // node 1 becomes min(0, 2) = 0.
        for (int i = count_ - 1; i > 0; --i) least_[size_t(i)] = std::min(least_[2 * size_t(i)], least_[2 * size_t(i) + 1]);
    }

    int leastRow(int from, int to) const {  // over the sorted entries [from, to)
        int best = count_;
        // Climbs from the leaves, taking a node whenever the range starts at a right child or ends
        // just after a left one, so even a long run needs few steps. With the tree above, the
        // range [0, 2) starts with a = 3 and b = 5, takes the leaves 2 and 0, and returns row 0.
        for (size_t a = size_t(from + count_), b = size_t(to + count_); a < b; a /= 2, b /= 2) {
            if (a & 1) best = std::min(best, least_[a++]);
            if (b & 1) best = std::min(best, least_[--b]);
        }
        return best;
    }

    const QAbstractItemModel* model_;
    int column_;
    // Searches since the last change; no longer counted once the index is built.
    int searches_ = 0;
    bool built_ = false;
    int count_ = 0;
    std::u16string units_;        // every row's folded text, end to end (lists out of order only)
    std::vector<size_t> starts_;  // where each row's text begins in units_, and the end
    // Empty while nothing is built, and also after a build that found the list in order.
    std::vector<int> rows_;       // the rows in the order of their folded texts
    // A binary tree of minima in 2 * count_ slots: node i covers nodes 2i and 2i + 1, and sorted
    // entry i is the leaf at count_ + i.
    std::vector<int> least_;
};

}  // namespace

int findString(const QAbstractItemView* list, const QString& prefix, int column) {
    if (!list || !list->model()) return -1;
    const QAbstractItemModel* m = list->model();
    const QModelIndex root = list->rootIndex();
    // The index reads top-level rows only. A view rooted at an inner item is scanned from the top
    // at each search.
    if (!root.isValid()) return FindStringIndex::of(m, column).find(prefix);
    const int n = m->rowCount(root);
    for (int r = 0; r < n; ++r)
        if (m->data(m->index(r, column, root)).toString().startsWith(prefix, Qt::CaseInsensitive)) return r;
    return -1;
}

// ---- PickFromList ---------------------------------------------------------------------------

bool pickFromList(QAbstractItemView* list, QWidget* field) {
    if (!isShown(list)) return false;
    // When the list has no current row its text is empty, and so the field is emptied.
    setFieldText(field, listText(list));
    hideList(list);
    if (field) field->setFocus(Qt::OtherFocusReason);
    return true;
}

bool pickFromList(QAbstractItemView* list, const std::vector<ColumnToField>& columns, QWidget* focusTo) {
    if (!isShown(list)) return false;
    // Read the whole row first: writing a field may refill the list through its change handling.
    std::vector<QString> texts;
    for (const ColumnToField& c : columns) texts.push_back(listText(list, c.column));
    for (size_t i = 0; i < columns.size(); ++i) setFieldText(columns[i].field, texts[i]);
    hideList(list);
    if (focusTo) focusTo->setFocus(Qt::OtherFocusReason);
    return true;
}

void PickFromList(QAbstractItemView* list, QWidget* field) {
    onDblClick(list, [list, field] { pickFromList(list, field); });
}

void PickFromList(QAbstractItemView* list, std::vector<ColumnToField> columns, QWidget* focusTo) {
    onDblClick(list, [list, columns = std::move(columns), focusTo] { pickFromList(list, columns, focusTo); });
}

// ---- ListKeyDown ----------------------------------------------------------------------------

void ListKeyDown(QAbstractItemView* list, QWidget* field, ListKeys keys) {
    onKeyDown(list, [list, field, keys = std::move(keys)](int key, int) {
        switch (key) {
        case vbKeyReturn:
            if (keys.pick)
                keys.pick();
            else
                pickFromList(list, field);
            break;
        case vbKeyEscape:
            // A handler of the caller's own replaces the whole Esc behaviour: the list is then
            // neither hidden here nor is the field focused.
            if (keys.onEsc) {
                keys.onEsc();
                break;
            }
            if (keys.esc == ListKeys::Esc::Nothing) break;
            hideList(list);
            if (keys.esc == ListKeys::Esc::HideAndFocusField && field) field->setFocus(Qt::OtherFocusReason);
            break;
        case vbKeyDown:
            // A visible list gets the focus again, and the key still goes on to the list, which
            // moves its current row itself.
            if (isShown(list)) list->setFocus(Qt::OtherFocusReason);
            break;
        default: break;
        }
    });
}

// ---- ColumnClickSort ------------------------------------------------------------------------

void columnClickSort(ListView* lv, int column) {
    if (!lv) return;
    // Repeated clicks on one column alternate the order, while another column starts ascending.
    // Clicking 2, 2, 5 sorts by column 2 ascending, column 2 descending, then column 5 ascending.
    if (lv->Sorted() && lv->SortKey() == column) {
        lv->setSortOrder(lv->SortOrder() == ListView::lvwAscending ? ListView::lvwDescending : ListView::lvwAscending);
    } else {
        lv->setSorted(true);
        lv->setSortKey(column);
        lv->setSortOrder(ListView::lvwAscending);
    }
    lv->Refresh();
}

void ColumnClickSort(ListView* lv) {
    QObject::connect(lv, &ListView::ColumnClick, lv, [lv](int column) { columnClickSort(lv, column); });
}

// ---- TypeAheadFilter ------------------------------------------------------------------------

bool rowExists(Connection& conn, const QString& table, const QString& column, const QVariant& value,
               const std::vector<std::pair<QString, QVariant>>& also) {
    const Dialect& d = conn.dialect();
    Row key{{column, value}};
    for (const auto& [col, v] : also) key.set(col, v);
    const Condition same = keyCondition(conn, key);  // names in any letter case
    // Selecting the constant 1 means that a Null in the table cannot be mistaken for a missing
    // row: the result is valid exactly when a row was found.
    return scalar(conn, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(d.ident(table), same.sql) + d.limit(1), same.params)
        .isValid();
}

void typeAhead(Connection& conn, QWidget* field, QAbstractItemView* list, const TypeAhead& opts) {
    const QString text = fieldText(field);
    if (text.isEmpty()) return;
    if (opts.skipBlank && text.trimmed().isEmpty()) return;
    if (opts.onlyWhenShown && !isShown(list)) return;
    if (!opts.table.isEmpty()) {
        try {
            std::vector<std::pair<QString, QVariant>> also;
            // The extra values are asked for at each change, so they follow what other fields hold
            // at that moment; a missing function stands for a Null.
            for (const auto& [col, value] : opts.also) also.emplace_back(col, value ? value() : QVariant());
            // The text is already a complete entry of the table, so there is nothing left to
            // suggest and the list stays as it is.
            if (rowExists(conn, opts.table, opts.column, text, also)) return;
        } catch (const std::exception&) {
            return;  // a failed search leaves the list as it was
        }
    }
    showList(list);
    // Shown first, then positioned. A text that matches no row gives -1, which clears the
    // selection but leaves the list open.
    setListIndex(list, findString(list, text, opts.searchColumn));
}

void TypeAheadFilter(Connection& conn, QWidget* field, QAbstractItemView* list, TypeAhead opts) {
    Connection* c = &conn;
    onChange(field, [c, field, list, opts = std::move(opts)] { typeAhead(*c, field, list, opts); });
}

// ---- ListOnDownKey --------------------------------------------------------------------------

void ListOnDownKey(QWidget* field, QAbstractItemView* list, Next next, DownKeys keys) {
    noInsertOnEnter(field);
    onKeyDown(field, [field, list, next = std::move(next), keys = std::move(keys)](int key, int) {
        switch (key) {
        case vbKeyReturn: {
            QString text = fieldText(field);
            if (keys.trim) text = text.trimmed();
            // Enter on an empty field offers the list instead of moving on, so next does not run.
            if (text.isEmpty()) {
                showList(list);
                return;
            }
            if (keys.pick)
                keys.pick();
            else
                pickFromList(list, field);
            // Runs after the pick, which has put the focus back on the field, so that next has the
            // last word on where it goes. It also runs when the list was hidden and nothing was
            // picked.
            next();
            break;
        }
        case vbKeyEscape:
            // With this option, Esc does nothing while the list is hidden, and keys.esc is not
            // called either.
            if (keys.escOnlyWhenShown && !isShown(list)) return;
            hideList(list);
            keys.esc();
            break;
        case vbKeyDown:
            if (isShown(list)) list->setFocus(Qt::OtherFocusReason);
            break;
        case vbKeyF4:
            if (keys.f4) showList(list);
            break;
        case vbKeyF10:
            if (keys.onF10) keys.onF10();
            break;
        default: break;
        }
    });
}

std::function<void()> openForm(const QString& formName) {
    return [formName] { FormRegistry::instance().show(formName); };
}

// ---- LookupOnLeave --------------------------------------------------------------------------

LookupAnswer lookupValue(Connection& conn, const Lookup& lookup, const QString& text) {
    // Tells three outcomes apart: ok is false when the search failed, ok without found means no
    // such row, and found with an empty value can mean that the column is Null.
    LookupAnswer a;
    try {
        const Dialect& d = conn.dialect();
        const Condition same = d.sameText(d.ident(lookup.matchColumn), text);
        QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(d.ident(lookup.copyColumn), d.ident(lookup.table), same.sql);
        if (!lookup.orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY %1").arg(d.ident(lookup.orderBy));
        sql += d.limit(1);
        const auto rows = select(conn, sql, same.params);
        // Set only once the query has come back, so that no row and no answer are not confused.
        a.ok = true;
        if (!rows.empty()) {
            a.found = true;
            const QVariant v = rows.front().value(0);
            a.value = v.isNull() ? QString() : v.toString();
        }
    } catch (const std::exception&) {
        a.ok = false;
    }
    return a;
}

void lookupOnLeave(Connection& conn, QWidget* field, const Lookup& lookup, QWidget* partner) {
    const LookupAnswer a = lookupValue(conn, lookup, fieldText(field));
    // If nothing was found or the search failed, the partner keeps the text it had.
    if (a.ok && a.found) setFieldText(partner, a.value);
}

namespace {
void bindLeave(QWidget* field, std::function<void()> fn) {
    onLostFocus(field, fn);
    // Choosing an entry of a combo box acts at once, and leaving the box afterwards acts again, so
    // fn has to tolerate running twice for one choice.
    if (auto* c = qobject_cast<QComboBox*>(field)) QObject::connect(c, &QComboBox::activated, c, [fn] { guarded(fn); });
}
}  // namespace

void LookupOnLeave(Connection& conn, QWidget* field, Lookup lookup, QWidget* partner) {
    Connection* c = &conn;
    QPointer<QWidget> p(partner);
    bindLeave(field, [c, field, lookup = std::move(lookup), p] {
        if (p) lookupOnLeave(*c, field, lookup, p);
    });
}

void LookupOnLeave(Connection& conn, QWidget* field, Lookup lookup, std::function<void(const LookupAnswer&)> sink) {
    Connection* c = &conn;
    bindLeave(field, [c, field, lookup = std::move(lookup), sink = std::move(sink)] {
        const LookupAnswer a = lookupValue(*c, lookup, fieldText(field));
        // The sink also hears of a search that found nothing, so it can clear its fields; a failed
        // search does not reach it.
        if (a.ok && sink) sink(a);
    });
}

// ---- ExportButton ---------------------------------------------------------------------------

bool runExport(const std::function<void()>& routine, ExportErrors errors, const QString& doneMessage) {
    try {
        routine();
    } catch (const WorkbookNotOpened& e) {
        // Not a failure of the copy: the user is told where the workbook is.
        logLine(QStringLiteral("export not opened: ") + e.path);
        MsgBox(QString::fromStdString(e.what()), vbOKOnly | vbExclamation, kAppTitle);
        return false;
    } catch (const std::exception& e) {
        logLine(QStringLiteral("export failed: ") + logText(e));
        // With any other setting the failure goes to the log only, and the caller learns of it
        // through the false result.
        if (errors == ExportErrors::Show) ShowError(describe(e));
        else if (errors == ExportErrors::ShowTight) MsgBox(QStringLiteral("Error:") + describe(e), vbOKOnly, kAppTitle);
        return false;
    }
    if (!doneMessage.isEmpty()) MsgBox(doneMessage);
    return true;
}

void ExportButton(QAbstractButton* button, FlexGrid* grid, GridExporter exporter, ExportErrors errors, QString doneMessage) {
    // The button may outlive the grid; a click after the grid is gone does nothing.
    QPointer<FlexGrid> g(grid);
    QObject::connect(button, &QAbstractButton::clicked, button, [g, exporter = std::move(exporter), errors, doneMessage] {
        if (!g || !exporter) return;
        runExport([&] { exporter(*g); }, errors, doneMessage);
    });
}

void ExportButton(QAbstractButton* button, ListView* list, ListExporter exporter, ExportErrors errors, QString doneMessage) {
    QPointer<ListView> l(list);
    QObject::connect(button, &QAbstractButton::clicked, button, [l, exporter = std::move(exporter), errors, doneMessage] {
        if (!l || !exporter) return;
        l->finishFilling();  // the whole list, not the part shown so far
        runExport([&] { exporter(*l); }, errors, doneMessage);
    });
}

void ExportButton(QAbstractButton* button, std::function<void()> routine, ExportErrors errors, QString doneMessage) {
    QObject::connect(button, &QAbstractButton::clicked, button, [routine = std::move(routine), errors, doneMessage] {
        if (routine) runExport(routine, errors, doneMessage);
    });
}

// ---- FillListFromQuery ----------------------------------------------------------------------

int FillListFromQuery(Connection& conn, QWidget* target, const QString& sql, const Params& params,
                      const QString& column, FillOptions opts) {
    // The query runs inside the read function, so that a database error is caught by fillList and
    // comes back as -1.
    return fillList(target, [&] {
        QStringList texts;
        for (const QSqlRecord& r : select(conn, sql, params)) {
            const QVariant v = r.value(column);
            texts << (v.isNull() ? QString() : v.toString());
        }
        return texts;
    }, opts);
}

int fillList(QWidget* target, const std::function<QStringList()>& read, FillOptions opts) {
    QStringList texts;
    try {
        // Read completely before any control is touched, so that a failure cannot leave a
        // half-filled list.
        texts = read();
    } catch (const std::exception&) {
        return -1;  // the control keeps its entries
    }
    if (auto* c = qobject_cast<QComboBox*>(target)) {
        // Clearing happens before the signals are blocked, so change handlers can still hear that
        // the old entry has gone.
        c->clear();
        {
            // Adding entries selects none: the first entry must not slip into the text.
            const QSignalBlocker block(c);
            c->addItems(texts);
            c->setCurrentIndex(-1);
            if (c->isEditable()) c->setEditText(QString());
        }
        // Stands outside the blocked section on purpose of effect: handlers of the combo box are
        // told about the first entry being chosen.
        if (opts.selectFirst && !texts.isEmpty()) c->setCurrentIndex(0);
    } else if (auto* lw = qobject_cast<QListWidget*>(target)) {
        lw->clear();
        lw->addItems(texts);
        if (opts.selectFirst && !texts.isEmpty()) lw->setCurrentRow(0);
    } else if (auto* lv = qobject_cast<ListView*>(target)) {
        lv->clear();
        for (const QString& t : texts) lv->addItem(t);
        if (opts.selectFirst && !texts.isEmpty()) lv->setSelectedRow(0);
    }
    // 0 means that the read worked and gave nothing, as opposed to the -1 of a failed read.
    return int(texts.size());
}

// ---- ClearEntryFields -----------------------------------------------------------------------

void ClearEntryFields(const std::vector<QWidget*>& fields) {
    for (QWidget* w : fields) {
        // A check box is cleared by its state, not by a text. Emptying the other fields can set
        // off their change handlers, so the order of the fields can matter.
        if (auto* chk = qobject_cast<QCheckBox*>(w))
            chk->setChecked(false);
        else
            setFieldText(w, QString());
    }
}

void ClearEntryFields(std::initializer_list<QWidget*> fields) { ClearEntryFields(std::vector<QWidget*>(fields)); }

}  // namespace platform

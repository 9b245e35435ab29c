#pragma once
// The screen behaviours every form shares, written once and bound with one call per control:
// hints in the status bar, select-all on focus, Enter to the next field (and what Esc does),
// close buttons, the pick list under a name field (type-ahead, keys, pick), look-ups when a field
// is left, column-click sorting, export buttons, list fills and clearing of entry fields.
//
// A bound behaviour watches its control's events and never swallows them: the control still sees
// every key, as it would without the behaviour. Look-ups read the connection they are given at
// the moment the event comes; table and column names come from code, typed text is bound.
// A failed search leaves field, partner and list as they were and shows nothing.
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/db.h"

class QAbstractButton;
class QAbstractItemView;
class QFrame;
class QKeyEvent;
class QMenu;
class QWidget;

namespace platform {

class StatusBar;
class ListView;
class FlexGrid;

// ---- Keys and events ------------------------------------------------------------------------

// Key codes as the forms test them (the classic virtual-key numbers).
enum KeyCode : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyEscape = 27, vbKeySpace = 32,
    vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
    vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
    vbKeyF1 = 112, vbKeyF2 = 113, vbKeyF3 = 114, vbKeyF4 = 115, vbKeyF5 = 116, vbKeyF6 = 117,
    vbKeyF7 = 118, vbKeyF8 = 119, vbKeyF9 = 120, vbKeyF10 = 121, vbKeyF11 = 122, vbKeyF12 = 123,
};
// Shift state bits as the key handlers get them.
enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The key code of a key event: 13 for Return and Enter, 65..90 for letters, 48..57 for digits,
// the numbers above for the named keys; 0 for keys without one.
int keyCode(const QKeyEvent* e);
int shiftState(const QKeyEvent* e);

// Hooks for a form's own handlers (txtCode_LostFocus and the like). None swallows the event.
// Got/lost focus ignore the focus changes that come from switching windows or popups.
void onGotFocus(QWidget* w, std::function<void()> fn);
void onLostFocus(QWidget* w, std::function<void()> fn);
void onKeyDown(QWidget* w, std::function<void(int keyCode, int shift)> fn);
// Text change of a line edit, masked box, combo box, text box or date box (typed or set by code).
void onChange(QWidget* w, std::function<void()> fn);
// Double click of a list box, list view or grid.
void onDblClick(QWidget* w, std::function<void()> fn);

// A Tab keystroke to the focused control, so the focus follows the tab order.
void sendTab();

// ---- StatusHint -----------------------------------------------------------------------------

void showHint(StatusBar* bar, const QString& hint);
// When `control` takes the focus, panel 1 of `bar` shows `hint`. Nothing clears it on leaving.
void StatusHint(StatusBar* bar, QWidget* control, const QString& hint);
struct Hint {
    QWidget* control;
    QString text;
};
void StatusHint(StatusBar* bar, std::initializer_list<Hint> hints);

// ---- SelectAllOnFocus -----------------------------------------------------------------------

// Selects the whole displayed text of a box (mask characters included).
void selectAllText(QWidget* box);
void SelectAllOnFocus(QWidget* box);
void SelectAllOnFocus(std::initializer_list<QWidget*> boxes);

// ---- EnterToNext ----------------------------------------------------------------------------

// What Esc does in a field; the default does nothing.
class EscAction {
public:
    EscAction() = default;
    // Focus goes to the button; the button is not pressed.
    static EscAction focus(QWidget* button);
    // The form's own cancel routine (which asks its question itself).
    static EscAction call(std::function<void()> fn);
    // Asks `text` with Yes and No and the question icon, titled `title`; on Yes runs `onYes`.
    static EscAction cancelPrompt(const QString& text, const QString& title, std::function<void()> onYes);
    // Hides the detail frame the field belongs to and focuses `focusTo`.
    static EscAction hideFrame(QWidget* frame, QWidget* focusTo);
    // Hides the pick list under the field; Down then moves into the list while it shows.
    static EscAction hideList(QWidget* list);

    bool empty() const { return !fn_; }
    void operator()() const { if (fn_) fn_(); }
    QWidget* list() const { return list_; }
private:
    std::function<void()> fn_;
    QWidget* list_ = nullptr;
};

// The form's cancel question: true on Yes.
bool askCancel(const QString& text, const QString& title);
inline const QString kCancelOperation = QStringLiteral("Do you want to Cancel operation ?");

// Where Enter goes: a control to focus, or a routine (a grid's Enter runs its double click).
class Next {
public:
    Next() = default;
    Next(std::nullptr_t) {}
    Next(QWidget* w) : widget_(w) {}
    template <class F, std::enable_if_t<std::is_invocable_v<F&> && !std::is_pointer_v<F>, int> = 0>
    Next(F fn) : fn_(std::move(fn)) {}
    void operator()() const;
    bool empty() const { return !widget_ && !fn_; }
    QWidget* widget() const { return widget_; }
private:
    QWidget* widget_ = nullptr;
    std::function<void()> fn_;
};

enum class EnterWhen { Always, NotEmpty };  // NotEmpty: on an empty field the focus stays

// Enter (13) moves to `next`; Esc (27) runs `esc`; other keys are left to the control.
// (An editable combo box bound here stops adding its typed text as an entry on Enter.)
void EnterToNext(QWidget* field, Next next, EscAction esc = {}, EnterWhen when = EnterWhen::Always);
struct EnterStep {
    QWidget* field = nullptr;
    Next next = {};
    EscAction esc = {};
    EnterWhen when = EnterWhen::Always;
};
// A whole chain of fields in one call.
void EnterToNext(std::initializer_list<EnterStep> steps);

// Form-wide variant, for a form's Form_KeyDown with key preview on: Enter sends a Tab keystroke
// to the focused control, once per press even when the form sees the press again on its way to
// the parents. Returns false: the key is not used up. Prefer it to calling sendTab() there.
bool EnterSendsTab(const QKeyEvent* e);

// ---- Button shapes --------------------------------------------------------------------------

// The outline behind each toolbar button (a `shape`) turns red while its button has the focus or
// the mouse over it, the others black; the mouse moving over the form itself turns all black.
struct ButtonShape {
    QAbstractButton* button;
    QFrame* shape;
};
void ButtonHighlight(QWidget* form, std::vector<ButtonShape> shapes);

// ---- Clicks on labels, Browse ----------------------------------------------------------------

// A click (mouse release) on a label or a box runs `fn` through the guard.
void onClickOf(QWidget* w, std::function<void()> fn);

// Browse: the open-file dialog offering `pattern` ("*.xls;*.xlsx", "*.*"); the file chosen goes
// into `target`, a cancelled dialog leaves it as it was; a failure says "Error " and its text.
void browseInto(QWidget* target, const QString& pattern);

// ---- CloseForm ------------------------------------------------------------------------------

// A click unloads the form at once (no question, no save); `form` defaults to the button's window.
void CloseForm(QAbstractButton* button, QWidget* form = nullptr);

// ---- Pick lists: shared helpers ----------------------------------------------------------------
// A pick list is a list box (QListWidget / PickList) or a list view; its "selected entry" is its
// current row (-1 for none) and its visibility is its own flag.

void showList(QWidget* list);  // shows it above the fields it overlaps
void hideList(QWidget* list);
int listIndex(const QAbstractItemView* list);
void setListIndex(QAbstractItemView* list, int row);  // -1: no selection; scrolls into view
// Text of the selected entry in `column`; "" when none is selected.
QString listText(const QAbstractItemView* list, int column = 0);
// The list-box find-string search: the first entry (searched from the top) whose text in
// `column` begins with `prefix`, compared without regard to case; -1 when none does. A list
// searched again unchanged is searched by halves over a sorted copy of its texts (none when it
// is in that order already), so a keystroke costs the same for ten thousand names or a million.
int findString(const QAbstractItemView* list, const QString& prefix, int column = 0);

// ---- PickFromList ---------------------------------------------------------------------------

struct ColumnToField {
    int column;      // 0: the item's own text, n: its n-th sub-item
    QWidget* field;
};
// Only while the list shows: the selected entry's text goes into the field (an empty text when
// none is selected), the list is hidden and the field takes the focus. Returns whether it ran.
bool pickFromList(QAbstractItemView* list, QWidget* field);
// List-view variant: each named column of the selected row into its field; focus to `focusTo`.
bool pickFromList(QAbstractItemView* list, const std::vector<ColumnToField>& columns, QWidget* focusTo);
// Binds the steps to the list's double click.
void PickFromList(QAbstractItemView* list, QWidget* field);
void PickFromList(QAbstractItemView* list, std::vector<ColumnToField> columns, QWidget* focusTo);

// ---- ListKeyDown ----------------------------------------------------------------------------

struct ListKeys {
    enum class Esc { Hide, HideAndFocusField, Nothing };
    Esc esc = Esc::Hide;
    // Replaces the Esc step (a form's own exit question).
    std::function<void()> onEsc = {};
    // Replaces the pick (the form's own double-click handler); default pickFromList(list, field).
    std::function<void()> pick = {};
};
// Enter (13) picks; Esc (27) as `keys.esc`; Down (40) keeps the focus in the list.
void ListKeyDown(QAbstractItemView* list, QWidget* field, ListKeys keys = {});

// ---- ColumnClickSort ------------------------------------------------------------------------

// A click on the column already sorted flips the order; another column sorts ascending. Then
// the list is refreshed and its selected item scrolled into view.
void columnClickSort(ListView* lv, int column);
void ColumnClickSort(ListView* lv);

// ---- TypeAheadFilter ------------------------------------------------------------------------

struct TypeAhead {
    QString table = {};   // master table searched for the exact name; empty: no search
    QString column = {};  // its name column
    // Further equalities of the search, read when the text changes (the batch box's item code).
    std::vector<std::pair<QString, std::function<QVariant()>>> also = {};
    bool onlyWhenShown = false;  // only position a list that is already shown
    bool skipBlank = false;      // a text that is blank after trimming does nothing
    int searchColumn = 0;        // the column of a list view that the prefix search reads
};
// Empty text: nothing. An exact name in the table: nothing more. Otherwise the list is shown
// and its selection moved to the first entry that begins with the text (none: no selection).
// The list keeps all its entries.
void typeAhead(Connection& conn, QWidget* field, QAbstractItemView* list, const TypeAhead& opts);
void TypeAheadFilter(Connection& conn, QWidget* field, QAbstractItemView* list, TypeAhead opts);

// Whether `table` holds a row whose `column` equals `value` (and the `also` equalities).
// Throws DbError.
bool rowExists(Connection& conn, const QString& table, const QString& column, const QVariant& value,
               const std::vector<std::pair<QString, QVariant>>& also = {});

// ---- ListOnDownKey --------------------------------------------------------------------------

struct DownKeys {
    // Replaces the pick that Enter runs on a non-empty field; default pickFromList(list, field).
    std::function<void()> pick = {};
    // Runs after Esc has hidden the list (the form's cancel prompt).
    EscAction esc = {};
    // F10 opens the master form (see openForm); unset: F10 does nothing.
    std::function<void()> onF10 = {};
    bool f4 = true;                 // F4 shows the list
    bool trim = false;              // Enter: a blank text counts as empty
    bool escOnlyWhenShown = false;  // Esc does nothing while the list is hidden
};
// Enter (13): a non-empty field picks from the list and moves to `next`; an empty one shows
// the list. Esc (27): hides the list, then keys.esc. Down (40): into the list while it shows.
// F4 (115): shows the list. F10 (121): keys.onF10.
void ListOnDownKey(QWidget* field, QAbstractItemView* list, Next next, DownKeys keys = {});
// Loads and shows a registered form modeless (the F10 master form).
std::function<void()> openForm(const QString& formName);

// ---- LookupOnLeave --------------------------------------------------------------------------

struct Lookup {
    QString table = {};
    QString matchColumn = {};  // compared with the field's text
    QString copyColumn = {};   // copied into the partner
    QString orderBy = {};      // optional column to order the matches by
};
struct LookupAnswer {
    bool ok = false;     // false: the search failed
    bool found = false;  // a row matched
    QString value;       // its copied column ("" for NULL)
};
LookupAnswer lookupValue(Connection& conn, const Lookup& lookup, const QString& text);
// The first matching row's copied column into `partner` (which may be the field itself);
// no match or a failed search leaves everything as it is.
void lookupOnLeave(Connection& conn, QWidget* field, const Lookup& lookup, QWidget* partner);
// Binds it to the field's lost focus (and to the choice of an entry of a combo box).
void LookupOnLeave(Connection& conn, QWidget* field, Lookup lookup, QWidget* partner);
// Variant that keeps the value in the form: `sink` gets the answer of each search that ran.
void LookupOnLeave(Connection& conn, QWidget* field, Lookup lookup, std::function<void(const LookupAnswer&)> sink);

// ---- ExportButton ---------------------------------------------------------------------------

// The spreadsheet writers throw std::exception on failure.
using GridExporter = std::function<void(const FlexGrid&)>;
using ListExporter = std::function<void(const ListView&)>;
enum class ExportErrors {
    Ignore,  // nothing is shown
    Show,    // "Error :" and the description in a box with the application's title
    ShowTight,  // the same with "Error:" (no blank), as some forms word it
};
// Runs an export under the chosen error handling; `doneMessage` (when not empty) is shown
// after a successful run. A workbook that no spreadsheet program opened is reported in every
// mode, with where it is. Returns whether it succeeded.
bool runExport(const std::function<void()>& routine, ExportErrors errors, const QString& doneMessage = {});
void ExportButton(QAbstractButton* button, FlexGrid* grid, GridExporter exporter,
                  ExportErrors errors = ExportErrors::Show, QString doneMessage = {});
void ExportButton(QAbstractButton* button, ListView* list, ListExporter exporter,
                  ExportErrors errors = ExportErrors::Show, QString doneMessage = {});
// The form's own export routine.
void ExportButton(QAbstractButton* button, std::function<void()> routine,
                  ExportErrors errors = ExportErrors::Show, QString doneMessage = {});

// ---- FillListFromQuery ----------------------------------------------------------------------

struct FillOptions {
    bool selectFirst = false;  // select entry 0 afterwards (the first name shows in a combo box)
};
// Refills a combo box, list box or list view with the texts `read` returns, in their order (a
// pick list of the masters, `lists::`). Returns the number of entries, or -1 when the read threw
// (the control is then left as it was).
int fillList(QWidget* target, const std::function<QStringList()>& read, FillOptions opts = {});
// The same with `column` of each row of the query, in the query's order.
int FillListFromQuery(Connection& conn, QWidget* target, const QString& sql, const Params& params,
                      const QString& column, FillOptions opts = {});

// ---- ContextMenuOnRightClick ------------------------------------------------------------------

// A press of the right mouse button on any of the controls (on a list or grid: on its rows)
// opens the popup menu at the pointer; other buttons do nothing. The menu opens without waiting
// for its choice, whose entries run as they are triggered.
void ContextMenuOnRightClick(QMenu* menu, std::initializer_list<QWidget*> controls);

// ---- DrillDownFromGrid ----------------------------------------------------------------------

struct DrillDown {
    enum class On {
        DoubleClick,      // a double click, or Enter in the grid
        SelectionChange,  // each change of the row where the selection ends (a second grid follows it)
    };
    On on = On::DoubleClick;
    int column = 1;       // the key's column
    bool trim = false;    // the key without its leading and trailing blanks
    bool escUnloads = true;  // Esc in the grid unloads the grid's form
};
// The key of the row where the selection ends (RowSel) goes to `open` with that row; an empty key
// (the totals row) does nothing. `open` runs through the guard.
void DrillDownFromGrid(FlexGrid* grid, std::function<void(const QString& key, int row)> open, DrillDown how = {});

// ---- ClearEntryFields -----------------------------------------------------------------------

// Empties each field (text boxes, masked boxes, combo boxes: ""; check boxes: unticked).
// Each emptying runs the field's change handling.
void ClearEntryFields(std::initializer_list<QWidget*> fields);
void ClearEntryFields(const std::vector<QWidget*>& fields);

}  // namespace platform

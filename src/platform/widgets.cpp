/*
 * Qt versions of the program's controls: a status bar of panels, a list over a row model, a grid
 * with heading rows and columns, a text box with mask and display format, a date box and a pick
 * list, plus helpers that read or write a field's text by its widget type. The list names a row by
 * its model id, not its position, so handles look the row up again at every call. List and grid
 * can both fill in batches: a callback hands over the next rows, a zero timer asks for more
 * between events, and a generation number stops timers left over from an earlier fill. The text
 * box holds a raw value beside the formatted text it shows, and exchanges the two as the focus
 * comes and goes.
 */
#include "platform/widgets.h"

#include <QDateTime>

#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/forms.h"
#include "platform/listmodel.h"

namespace platform {

// ---- StatusBar ------------------------------------------------------------------------------

StatusBar::StatusBar(int panels, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    setPanelCount(panels);
}

// The bar is placed by hand, not by a layout of its parent. The filter goes on the parent the bar
// has at the time of the call, so after a change of parent this must be called again for the new
// one to be followed.
void StatusBar::setAlignBottom(bool on) {
    alignBottom_ = on;
    if (QWidget* p = parentWidget()) {
        if (on) p->installEventFilter(this);
        else p->removeEventFilter(this);
    }
    if (on) followParent();
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    // The bar's place depends on the parent's size alone, so no other event matters. The event is
    // passed on, and the parent still handles its own resize.
    if (alignBottom_ && watched == parentWidget() && event->type() == QEvent::Resize) followParent();
    return QWidget::eventFilter(watched, event);
}

// In a parent 600 wide and 400 high, a bar 20 high goes to y = 380 with the full width of 600. The
// bar keeps whatever height it has.
void StatusBar::followParent() {
    if (QWidget* p = parentWidget()) setGeometry(0, p->height() - height(), p->width(), height());
}

// Panels go and come at the right end, so those that remain keep their text and width. A negative
// count empties the bar. A deleted label leaves the layout by itself; the cast relies on the
// layout made in the constructor.
void StatusBar::setPanelCount(int n) {
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    while (int(panels_.size()) > std::max(n, 0)) {
        delete panels_.back();
        panels_.pop_back();
    }
    while (int(panels_.size()) < n) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label, 1);
        panels_.push_back(label);
    }
}

// Panels are numbered from 1: panel 1 is panels_[0], and 0 or a number past the count gives
// nullptr.
QLabel* StatusBar::panel(int i) const { return i >= 1 && i <= int(panels_.size()) ? panels_[i - 1] : nullptr; }

QString StatusBar::panelText(int i) const {
    const QLabel* p = panel(i);
    return p ? p->text() : QString();
}

// Writing past the last panel creates the missing ones: with two panels, a text for panel 4 adds
// an empty panel 3 and then panel 4. Numbers below 1 are ignored.
void StatusBar::setPanelText(int i, const QString& text) {
    if (i < 1) return;
    if (i > panelCount()) setPanelCount(i);
    panels_[i - 1]->setText(text);
}

void StatusBar::setPanelWidth(int i, int twipsWidth) {
    QLabel* p = panel(i);
    if (!p) return;
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    if (twipsWidth > 0) {
        p->setFixedWidth(twips(twipsWidth));
        layout->setStretchFactor(p, 0);
    } else {
        // A fixed width sets both the minimum and the maximum, so both have to be undone before
        // the panel can share the free space again.
        p->setMinimumWidth(0);
        p->setMaximumWidth(QWIDGETSIZE_MAX);
        layout->setStretchFactor(p, 1);
    }
}

// ---- ListView -------------------------------------------------------------------------------

// A list's rows are one line each, as tall as one another (uniform row heights): a cell gives
// the height of the first cell of its font (and check box) that the style measured, without
// laying its text out; its width only where a column is measured for its contents. A list lays
// its rows out whenever its current row changes, at every line a counter adds.
class ListCells : public QStyledItemDelegate {
public:
    explicit ListCells(ListView* list) : QStyledItemDelegate(list), list_(list) {}

    // The short way holds only for a plain one-line cell. An icon, a size hint of the cell's own
    // or a line break can change the height, and while sizeHintForColumn() runs the width counts
    // too; these cases go to the full measure.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (list_->measuringColumn_ || index.data(Qt::DecorationRole).isValid() || index.data(Qt::SizeHintRole).isValid() ||
            index.data(Qt::DisplayRole).toString().contains(QLatin1Char('\n')))
            return QStyledItemDelegate::sizeHint(option, index);
        QFont font = option.font;
        // What the cell's own font leaves open is filled in from the view's font, so the font
        // looked up below is the one that takes effect, and a change of the list's font leads to a
        // new measure.
        if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = qvariant_cast<QFont>(f).resolve(option.font);
        const bool check = index.data(Qt::CheckStateRole).isValid();
        for (const Measure& m : measures_)
            if (m.check == check && m.font == font) return {0, m.height};
        // The measures are searched one after another, so they are kept few: a ninth combination
        // of font and check box empties the store, and heights are measured again as they are
        // needed.
        if (measures_.size() >= 8) measures_.clear();
        const int height = QStyledItemDelegate::sizeHint(option, index).height();
        measures_.push_back({font, check, height});
        return {0, height};
    }

private:
    struct Measure {
        QFont font;
        bool check;
        int height;
    };
    const ListView* list_;
    mutable std::vector<Measure> measures_;
};

// ---- ListItem, ListHeader -------------------------------------------------------------------

int ListItem::row() const { return model_ ? model_->rowOf(id_) : -1; }
// A handle is a model and a row id. Without a model, reads give empty values and writes do
// nothing, so the result of a failed lookup can be used without a test.
QString ListItem::text(int column) const { return model_ ? model_->text(id_, column) : QString(); }
void ListItem::setText(int column, const QString& text) const {
    if (model_) model_->setText(id_, column, text);
}
QVariant ListItem::data(int column, int role) const { return model_ ? model_->cellData(id_, column, role) : QVariant(); }
void ListItem::setData(int column, int role, const QVariant& value) const {
    if (model_) model_->setCellData(id_, column, role, value);
}
Qt::CheckState ListItem::checkState(int column) const {
    // In a list with check boxes the tick of column 0 belongs to the row in the model, not to the
    // cell's data. Elsewhere the cell's own role counts, and a cell without one reads as
    // unchecked, since an invalid value converts to 0.
    if (model_ && column == 0 && model_->checkable()) return model_->isChecked(id_) ? Qt::Checked : Qt::Unchecked;
    return Qt::CheckState(data(column, Qt::CheckStateRole).toInt());
}
void ListItem::setCheckState(int column, Qt::CheckState state) const { setData(column, Qt::CheckStateRole, int(state)); }
int ListItem::textAlignment(int column) const { return data(column, Qt::TextAlignmentRole).toInt(); }
void ListItem::setTextAlignment(int column, Qt::Alignment alignment) const {
    setData(column, Qt::TextAlignmentRole, int(alignment));
}
QFont ListItem::font(int column) const { return qvariant_cast<QFont>(data(column, Qt::FontRole)); }
void ListItem::setFont(int column, const QFont& font) const { setData(column, Qt::FontRole, font); }
void ListItem::setForeground(int column, const QBrush& brush) const { setData(column, Qt::ForegroundRole, brush); }
void ListItem::setBackground(int column, const QBrush& brush) const { setData(column, Qt::BackgroundRole, brush); }
bool ListItem::isSelected() const {
    const int r = row();
    if (r < 0) return false;
    // The list creates the model as its child, which is how a handle finds the view that holds the
    // selection. The QObject:: is needed because an item model has a parent() of its own that
    // takes an index.
    auto* list = qobject_cast<const ListView*>(model_->QObject::parent());
    return list && list->selectionModel()->isRowSelected(r, {});
}

QString ListHeader::text(int column) const { return list_->columnHeader(column); }
void ListHeader::setText(int column, const QString& text) const { list_->model_->setHeader(column, text); }
int ListHeader::textAlignment(int column) const { return list_->model_->headerAlignment(column); }
void ListHeader::setTextAlignment(int column, Qt::Alignment alignment) const {
    list_->model_->setHeaderAlignment(column, alignment);
}

// ---- ListView -------------------------------------------------------------------------------

ListView::ListView(QWidget* parent) : QTreeView(parent), model_(new ListModel(this)) {
    setModel(model_);
    setItemDelegate(new ListCells(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The view takes one row's height for all of them and does not ask for each. ListCells relies
    // on this: the zero width it gives does no harm as long as only heights are asked for.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The sort is ours (ColumnClickSort sets SortKey/SortOrder); the header only reports clicks.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    // A stretched last column would override the width that setColumnWidth() gives it.
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::ColumnClick);
}

ListView::~ListView() = default;

void ListView::setColumns(const QStringList& headers) { model_->setHeaders(headers); }

// Gives the index of the new column, counted from 0. The headings are set first because a width
// can only be given to a column that exists; a negative width leaves the column at its default.
int ListView::addColumn(const QString& header, int twipsWidth) {
    QStringList labels = model_->headers();
    const int n = int(labels.size());
    labels << header;
    setColumns(labels);
    if (twipsWidth >= 0) setColumnWidth(n, twips(twipsWidth));
    return n;
}

int ListView::columnCount() const { return model_->columnCount(); }

void ListView::setColumnCount(int n) {
    // Cuts from the right and pads with empty headings: three headings with n = 5 get two blank
    // ones, with n = 2 the third is dropped. A negative n counts as 0.
    QStringList labels = model_->headers().mid(0, std::max(n, 0));
    while (int(labels.size()) < n) labels << QString();
    setColumns(labels);
}

void ListView::setColumnAlignment(int col, Qt::Alignment alignment) { model_->setColumnAlignment(col, alignment); }

int ListView::sizeHintForColumn(int column) const {
    // The base class asks the delegate for the size of the cells in view. The flag makes ListCells
    // give real widths for this one call; without it each plain cell would answer 0 and the column
    // would shrink to nothing.
    measuringColumn_ = true;
    const int width = QTreeView::sizeHintForColumn(column);
    measuringColumn_ = false;
    return width;
}

QString ListView::columnHeader(int col) const { return col >= 0 && col < columnCount() ? model_->headers()[col] : QString(); }

// Only records how the column compares; rows already listed keep their order until the next
// Refresh().
void ListView::setColumnSort(int col, SortKind kind, const QString& dateFormat) { kinds_[col] = {kind, dateFormat}; }

ListView::SortKind ListView::columnSort(int col) const {
    const auto it = kinds_.find(col);
    // A column that was never given a kind sorts as text, the same rule that lessThan() and
    // sortRows() follow.
    return it == kinds_.end() ? SortKind::Text : it->second.kind;
}

namespace {
// What a cell sorts by in a column of numbers or dates: whether it reads as one, and the value.
std::pair<bool, double> sortValue(const QString& t, ListView::SortKind kind, const QString& dateFormat) {
    if (kind == ListView::SortKind::Number) {
        // "1,234.50" gives {true, 1234.5} and "n/a" gives {false, 0}. The conversion always takes
        // the dot as the decimal sign, whatever the system's locale, so commas can only be group
        // separators and are dropped.
        QString n = t.trimmed();
        n.remove(QLatin1Char(','));
        bool ok = false;
        const double v = n.toDouble(&ok);
        return {ok, v};
    }
    // Read as a date with time first, then as a date alone, with the day count turned into
    // milliseconds (86,400,000 to a day). A text that does not fit the format gives {false, 0}.
    const QDateTime d = QDateTime::fromString(t.trimmed(), dateFormat);
    if (d.isValid()) return {true, double(d.toMSecsSinceEpoch())};
    const QDate day = QDate::fromString(t.trimmed(), dateFormat);
    return {day.isValid(), day.isValid() ? double(day.toJulianDay()) * 86400000.0 : 0.0};
}
}  // namespace

// Ids a and b in the sort state's order.
bool ListView::lessThan(int a, int b) const {
    // Equal cells give false in both sort directions. The search in addItem() depends on that to
    // put a new row after the rows it equals.
    const QString ta = model_->text(a, sortKey_), tb = model_->text(b, sortKey_);
    int c = 0;
    const auto kind = kinds_.find(sortKey_);
    if (kind == kinds_.end() || kind->second.kind == SortKind::Text) {
        c = QString::compare(ta, tb, Qt::CaseInsensitive);
    } else {
        // An empty or unreadable cell sorts before every value.
        const auto ka = sortValue(ta, kind->second.kind, kind->second.dateFormat),
                   kb = sortValue(tb, kind->second.kind, kind->second.dateFormat);
        // Pairs compare by their first part, and false is less than true, so unreadable cells come
        // first when ascending and last when descending.
        c = ka < kb ? -1 : (kb < ka ? 1 : 0);
    }
    return sortOrder_ == lvwDescending ? c > 0 : c < 0;
}

// Does nothing while some row is current, so adding rows never moves the operator's place in the
// list.
void ListView::makeFirstCurrent() {
    // A list shows its first row current, as the original lists do: Edit works before any click.
    if (!currentIndex().isValid() && model_->count() > 0) setCurrentAfterChange(0);
}

void ListView::setCurrentAfterChange(int row) {
    // The rows have just changed, so the view lays them out and draws them again as it next
    // draws: told of the current row now, it would lay out every row at once.
    QItemSelectionModel* selection = selectionModel();
    {
        // The selection model takes the new row but emits nothing. Handlers connected to its
        // signals therefore do not hear of this change either, and the repaint has to be asked for
        // by hand below.
        const QSignalBlocker quiet(selection);
        selection->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    viewport()->update();
}

ListItem ListView::addItem(const QString& text, const QStringList& subItems) {
    QStringList texts{text};
    texts += subItems;
    int at = model_->count();
    // The search presumes that the rows already stand in the order of the sort state. After a
    // change of sort column or direction, Refresh() has to run before rows are added.
    if (sorted_ && at > 0) {
        // Binary search for the first row that sorts after the new one, so equal texts keep the
        // order in which they were added: the new row is compared where it will stand.
        const int id = model_->insertRow(at, texts);
        // Ascending, with rows A, C, C, E and a new C at row 4: mid = 2 is an equal C, so lo = 3;
        // mid = 3 is E, so hi = 3; the new row moves from 4 to 3, behind the other two. Row 4
        // itself is never looked at, as mid stays below at.
        int lo = 0, hi = at;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (lessThan(id, model_->idAt(mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        model_->moveRow(at, lo);
        makeFirstCurrent();
        return itemOfId(id);
    }
    const int id = model_->insertRow(at, texts);
    makeFirstCurrent();
    return itemOfId(id);
}

// The row goes where the caller says, even in a sorted list; the next Refresh() puts it into the
// sort order.
ListItem ListView::insertItem(int row, const QStringList& texts) {
    const int id = model_->insertRow(row, texts);
    makeFirstCurrent();
    return itemOfId(id);
}

int ListView::count() const { return model_->count(); }

ListItem ListView::item(int row) const {
    const int id = model_->idAt(row);
    return id < 0 ? ListItem() : itemOfId(id);
}

QString ListView::itemText(int row, int col) const {
    const int id = model_->idAt(row);
    return id < 0 ? QString() : model_->text(id, col);
}

ListRows::Value ListView::value(int row, int col) const { return model_->value(model_->idAt(row), col); }

ListItem ListView::selectedItem() const { return item(selectedRow()); }

// The current row counts as the selected one; -1 means there is none.
int ListView::selectedRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListView::setSelectedRow(int row) {
    // A row outside the list means no selection. Current cell and selection are separate states in
    // Qt, so both are cleared.
    if (row < 0 || row >= model_->count()) {
        setCurrentIndex({});
        clearSelection();
        return;
    }
    const QModelIndex i = model_->index(row, 0);
    setCurrentIndex(i);
    scrollTo(i);
}

void ListView::setCurrentItem(const ListItem& item) {
    // An id means nothing in another list's model, where it could even match a different row, so
    // an item of another list counts as none and clears the selection.
    const int row = item.model_ == model_ ? item.row() : -1;
    if (row < 0) {
        setCurrentIndex({});
        clearSelection();
        return;
    }
    setCurrentIndex(model_->index(row, 0));
}

QRect ListView::visualItemRect(const ListItem& item) const {
    const int row = item.model_ == model_ ? item.row() : -1;
    if (row < 0 || columnCount() == 0) return {};
    // Columns can be moved and scrolled, so the outermost ones are found by position. With a
    // header 300 long scrolled by 50, the viewport positions are -50 and 249, which are the
    // header's first and last pixel. The result spans the whole row, including parts scrolled out
    // of view; columns 0 and last stand in when the header finds none.
    const int first = header()->logicalIndexAt(-header()->offset());
    const int last = header()->logicalIndexAt(header()->length() - header()->offset() - 1);
    const QRect a = visualRect(model_->index(row, first < 0 ? 0 : first));
    const QRect b = visualRect(model_->index(row, last < 0 ? columnCount() - 1 : last));
    return a | b;
}

void ListView::setRows(ListRows rows) {
    // Ends a batch fill that is still running; its next batch would otherwise be appended below
    // the new rows.
    pending_ = nullptr;
    ++fillGeneration_;
    model_->setRows(std::move(rows));
    makeFirstCurrent();
}

// Texts, key and tick are read before the row goes, because its id is of no use afterwards. Fonts,
// colours and other cell data are not carried along. A row that does not exist gives an empty
// result and removes nothing.
ListView::TakenRow ListView::takeRow(int row) {
    TakenRow t;
    const int id = model_->idAt(row);
    if (id < 0) return t;
    for (int c = 0; c < model_->textColumns(id); ++c) t.texts << model_->text(id, c);
    t.key = model_->key(id);
    t.checked = model_->isChecked(id);
    model_->removeRow(row);
    return t;
}

// Counterpart of takeRow(), for moving a row within a list or between lists. Unlike insertItem()
// it leaves the current row alone, so the caller chooses what is selected afterwards.
void ListView::insertRow(int row, const TakenRow& taken) {
    const int id = model_->insertRow(row, taken.texts, taken.key);
    if (taken.checked) model_->setChecked(id, true);
}

void ListView::removeRow(int row) { model_->removeRow(row); }

void ListView::setCheckboxes(bool on) { model_->setCheckable(on); }

bool ListView::checkboxes() const { return model_->checkable(); }

// Without check boxes every row reads as unchecked, whatever tick the model may still hold.
bool ListView::isChecked(int row) const { return model_->checkable() && model_->isChecked(model_->idAt(row)); }

void ListView::setChecked(int row, bool on) { model_->setChecked(model_->idAt(row), on); }

void ListView::keyPressEvent(QKeyEvent* event) {
    // Space ticks or clears the current row, whichever column the focus shows.
    if (model_->checkable() && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        const int row = selectedRow();
        if (row >= 0) {
            const int id = model_->idAt(row);
            model_->setChecked(id, !model_->isChecked(id));
        }
        // The key ends here even when no row is current, so the tree view's own use of Space never
        // runs in a list with check boxes.
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ListView::fillInBatches(ItemBatches next, int firstBatch, int batch) {
    // Must come before pending_ is set, since clear() drops a pending fill. The first batch is
    // loaded within this call, so the list has rows to show at once; the others follow from the
    // event loop.
    clear();
    pending_ = std::move(next);
    batch_ = batch;
    if (addBatch(firstBatch)) scheduleBatch();
}

void ListView::fillInBatches(int columns, std::vector<QStringList> firstPage, TextPages next, int firstBatch, int batch) {
    // Shared, because the callback below is not mutable yet has to empty the page once it is given
    // out, and any copy of the callback must see that it is gone.
    auto first = std::make_shared<std::vector<QStringList>>(std::move(firstPage));
    auto toItems = [columns](const std::vector<QStringList>& rows) {
        ListRows items(columns);
        items.reserve(int(rows.size()));
        for (const QStringList& cells : rows) items.addRow(cells);
        return items;
    };
    fillInBatches(
        [first, next = std::move(next), toItems](int n) {
            // The page already read is the first batch, whatever number is asked for. If it is
            // empty, the first call goes straight to the source.
            if (!first->empty()) {
                auto items = toItems(*first);
                first->clear();
                return items;
            }
            return toItems(next(n));
        },
        firstBatch, batch);
}

// Gives true while more rows may follow. A source that throws is treated like one that has run
// out.
bool ListView::addBatch(int n) {
    ListRows rows;
    try {
        rows = pending_(n);
    } catch (const std::exception&) {
        rows = ListRows();  // the list keeps what it has
    }
    // An empty batch is the sign of the end, so a source must not give one while it still has
    // rows.
    if (rows.empty()) {
        pending_ = nullptr;
        return false;
    }
    model_->appendRows(std::move(rows));
    makeFirstCurrent();
    return true;
}

void ListView::scheduleBatch() {
    const int generation = fillGeneration_;
    QTimer::singleShot(0, this, [this, generation] {
        // If a fill of generation 4 is replaced before its timer fires, the number is 5 by then
        // and the old timer stops; checking pending_ alone would let it run on beside the new
        // fill's timer. pending_ is empty when finishFilling() has already loaded everything.
        if (generation != fillGeneration_ || !pending_) return;
        if (addBatch(batch_)) scheduleBatch();
    });
}

// Loads the remaining rows now instead of between events. A timer still waiting then finds nothing
// pending and does nothing.
void ListView::finishFilling() {
    while (pending_ && addBatch(batch_)) {
    }
}

void ListView::clear() {
    pending_ = nullptr;
    ++fillGeneration_;
    model_->clear();
}

// Turns the present rows into the given ones with few changes, so rows that stay are not rebuilt.
// Keys tell which row is which.
void ListView::showRows(const std::vector<KeyedRow>& rows) {
    // The merge needs a complete list in exactly the given order. A sorted list has an order of
    // its own, a list still filling holds only a part, and ticks would survive the merge, so these
    // lists are built anew.
    if (sorted_ || model_->checkable() || pending_) {
        clear();
        for (const KeyedRow& r : rows) addItem(r.texts.value(0), r.texts.mid(1)).setData(0, Qt::UserRole, r.key);
        return;
    }
    auto keyAt = [this](int row) { return model_->key(model_->idAt(row)); };
    // Rows whose key is gone go first; then each row takes its place (kept, moved up, or new).
    // When the rows already hold the keys in order (a line changed in place) none goes.
    bool sameKeys = model_->count() == int(rows.size());
    for (int i = 0; sameKeys && i < int(rows.size()); ++i) sameKeys = keyAt(i) == rows[size_t(i)].key;
    if (!sameKeys) {
        QSet<QString> wanted;
        for (const KeyedRow& r : rows) wanted.insert(r.key.toString());
        // From the last row up, so a removal does not shift the rows still to be checked.
        for (int i = model_->count() - 1; i >= 0; --i)
            if (!wanted.contains(keyAt(i).toString())) model_->removeRow(i);
    }
    // With rows A, B, C and C, A, D wanted, B has gone already. At 0 stands A, so C moves up from
    // 1; at 1 A is in place; row 2 does not exist, so D is inserted. After step i, rows 0 to i are
    // final.
    for (int i = 0; i < int(rows.size()); ++i) {
        const KeyedRow& r = rows[size_t(i)];
        if (i >= model_->count() || keyAt(i) != r.key) {
            int at = -1;
            // Rows above i are already placed, so only those below are searched. A key given twice
            // therefore gets a second row instead of taking the first one away.
            for (int j = i + 1; j < model_->count() && at < 0; ++j)
                if (keyAt(j) == r.key) at = j;
            if (at >= 0) {
                model_->moveRow(at, i);
            } else {
                model_->insertRow(i, r.texts, r.key);
                continue;
            }
        }
        const int id = model_->idAt(i);
        // Only cells whose text differs are written, so an unchanged row causes no change in the
        // model. The loop after it empties cells beyond the texts given, which would otherwise
        // keep their old content.
        for (int c = 0; c < r.texts.size(); ++c)
            if (model_->text(id, c) != r.texts[c]) model_->setText(id, c, r.texts[c]);
        for (int c = int(r.texts.size()); c < model_->textColumns(id); ++c)
            if (!model_->text(id, c).isEmpty()) model_->setText(id, c, QString());
    }
    while (model_->count() > int(rows.size())) model_->removeRow(model_->count() - 1);
    // As after a fill: the first row current and selected.
    if (model_->count() > 0 && (currentIndex().row() != 0 || !selectionModel()->isRowSelected(0, {}))) setCurrentAfterChange(0);
}

void ListView::sortRows() {
    const int n = model_->count();
    // Holds row ids, not row numbers. The cells are looked up by id while the ids are being
    // rearranged.
    std::vector<int> order(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) order[size_t(r)] = model_->idAt(r);
    // Each cell's sort value made once, not at every comparison.
    const auto kind = kinds_.find(sortKey_);
    const bool text = kind == kinds_.end() || kind->second.kind == SortKind::Text;
    // Indexed by row id, so the size is the highest id plus one: ids 3, 7 and 5 need eight places.
    // Places of ids not in the list stay empty and are never read.
    std::vector<QString> texts(size_t(model_->count() ? *std::max_element(order.begin(), order.end()) + 1 : 0));
    std::vector<std::pair<bool, double>> values(text ? 0 : texts.size());
    for (int id : order) {
        texts[size_t(id)] = model_->text(id, sortKey_);
        if (!text) values[size_t(id)] = sortValue(texts[size_t(id)], kind->second.kind, kind->second.dateFormat);
    }
    const bool descending = sortOrder_ == lvwDescending;
    // Stable, so rows with equal cells keep the order they have now. Descending turns the
    // comparison round rather than the result, which keeps this true in both directions.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int c;
        if (text) {
            c = QString::compare(texts[size_t(a)], texts[size_t(b)], Qt::CaseInsensitive);
        } else {
            const auto& ka = values[size_t(a)];
            const auto& kb = values[size_t(b)];
            c = ka < kb ? -1 : (kb < ka ? 1 : 0);
        }
        return descending ? c > 0 : c < 0;
    });
    model_->setOrder(std::move(order));
}

void ListView::Refresh() {
    // Batches are appended at the end without regard to the order, so a sorted list has to hold
    // all its rows before it is sorted.
    if (sorted_) finishFilling();
    if (sorted_ && model_->count() > 1) sortRows();
    const QModelIndex current = currentIndex();
    // Sorting may have carried the current row out of view.
    if (current.isValid()) scrollTo(current);
    viewport()->update();
}

// ---- FlexGrid -------------------------------------------------------------------------------

Qt::Alignment flexAlignment(int code) {
    // A code without a case of its own is shown at the left, centred vertically.
    switch (code) {
        case flex::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
        case flex::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
        case flex::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
        case flex::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
        case flex::CenterCenter: return Qt::AlignCenter;
        case flex::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
        case flex::RightTop: return Qt::AlignRight | Qt::AlignTop;
        case flex::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
        case flex::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Parts out of range are pulled to the nearest limit, since QColor would otherwise be invalid:
// 300, -5, 128 gives 255, 0, 128.
QColor rgb(int red, int green, int blue) {
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(clamp(red), clamp(green), clamp(blue));
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    // Headings are ordinary cells in the fixed rows and columns, drawn by styleCell(), so the
    // table's own headers are not needed.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The size comes before the fixed counts because setFixedRows() and setFixedCols() style only
    // cells that exist.
    setRowCount(2);
    setColumnCount(2);
    setFixedRows(1);
    setFixedCols(1);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit DblClick(); });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        // Keeps row_ and col_ in step with the operator's moves. When the table has no current
        // cell it reports -1, and the last position is kept.
        if (r >= 0) row_ = r;
        if (c >= 0) col_ = c;
    });
}

// Items are made only when a cell is first written or styled. A new item has to take its column's
// alignment here, since setColAlignment() reaches only items that exist. Callers check the range
// first.
QTableWidgetItem* FlexGrid::cell(int row, int col) {
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        if (auto a = colAlignment_.find(col); a != colAlignment_.end()) it->setTextAlignment(flexAlignment(a->second));
        setItem(row, col, it);
        // Comes after setItem(), because styleCell() finds the item through the table.
        styleCell(row, col);
    }
    return it;
}

void FlexGrid::styleCell(int row, int col) {
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        // An ordinary cell without an item already looks right. A heading cell needs an item to
        // carry its colour.
        if (!fixed) return;
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    if (fixed) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().button());
    } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // An invalid value removes the background, so a former heading shows the grid's own colour
        // again. Any colour given by setCellStyle() goes with it.
        it->setData(Qt::BackgroundRole, QVariant());
    }
}

void FlexGrid::setRows(int n) {
    // Setting the row count from outside ends a batch fill and drops its completion step.
    // addRows() raises filling_ around its own call so that growing the grid does not end the fill
    // it belongs to.
    if (!filling_) {
        pending_ = nullptr;
        whenComplete_ = nullptr;
        ++fillGeneration_;
    }
    const int old = rowCount();
    setRowCount(std::max(n, 0));
    // A new heading row has all its cells styled, any other row only those in fixed columns.
    // Growing from 2 to 4 rows with one fixed row and column touches just column 0 of rows 2 and
    // 3.
    for (int r = old; r < n; ++r)
        for (int c = 0; c < (r < fixedRows_ ? columnCount() : std::min(fixedCols_, columnCount())); ++c) styleCell(r, c);
    if (row_ >= rowCount()) row_ = std::max(rowCount() - 1, 0);
}

void FlexGrid::setCols(int n) {
    const int old = columnCount();
    setColumnCount(std::max(n, 0));
    for (int c = old; c < n; ++c)
        for (int r = 0; r < (c < fixedCols_ ? rowCount() : std::min(fixedRows_, rowCount())); ++r) styleCell(r, c);
    if (col_ >= columnCount()) col_ = std::max(columnCount() - 1, 0);
}

void FlexGrid::setFixedRows(int n) {
    const int old = fixedRows_;
    fixedRows_ = std::max(n, 0);
    // Only rows between the old and new count change their kind: from 1 to 3, rows 1 and 2 become
    // headings; from 3 to 1, the same two become ordinary. fixedRows_ is set beforehand because
    // styleCell() reads it.
    for (int r = std::min(old, fixedRows_); r < std::max(old, fixedRows_) && r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) styleCell(r, c);
}

void FlexGrid::setFixedCols(int n) {
    const int old = fixedCols_;
    fixedCols_ = std::max(n, 0);
    for (int c = std::min(old, fixedCols_); c < std::max(old, fixedCols_) && c < columnCount(); ++c)
        for (int r = 0; r < rowCount(); ++r) styleCell(r, c);
}

QString FlexGrid::TextMatrix(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
    // A cell never written has no item and reads as empty; reading does not create one.
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
    cell(row, col)->setText(text);
}

void FlexGrid::setRow(int r) {
    if (r < 0 || r >= rowCount()) throw std::out_of_range("Subscript out of range");
    row_ = r;
    // row_ may stand on a heading, but heading cells cannot be selected, so the table's current
    // cell moves only when row and column are both outside the fixed part.
    if (r >= fixedRows_ && col_ >= fixedCols_) setCurrentCell(r, col_);
}

void FlexGrid::setCol(int c) {
    if (c < 0 || c >= columnCount()) throw std::out_of_range("Subscript out of range");
    col_ = c;
    if (row_ >= fixedRows_ && c >= fixedCols_) setCurrentCell(row_, c);
}

void FlexGrid::setCurrentCellInPlace(int row, int col) {
    // A view scrolls to its current cell as it changes, or, while hidden, once it is shown: both
    // only while it scrolls by itself.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    setRow(row);
    setCol(col);
    setAutoScroll(scrolls);
}

void FlexGrid::setColWidth(int col, int twipsWidth) { setColumnWidth(col, twips(twipsWidth)); }
// Worked out from whole pixels, so the width read back may differ slightly from the one that was
// set.
int FlexGrid::ColWidth(int col) const { return columnWidth(col) * kTwipsPerPixel; }

// Empties the texts only; size, widths, colours and fonts stay. A running fill is dropped without
// its completion step.
void FlexGrid::Clear() {
    pending_ = nullptr;
    whenComplete_ = nullptr;
    ++fillGeneration_;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
}

// Fields are separated by tabs, and those beyond the last column are dropped: "a", "b", "c" in a
// grid of two columns leaves "a" and "b". As it goes through setRows(), it ends a batch fill that
// is running.
void FlexGrid::AddItem(const QString& line) {
    const int r = rowCount();
    setRows(r + 1);
    const QStringList parts = line.split(QLatin1Char('\t'));
    for (int c = 0; c < parts.size() && c < columnCount(); ++c) setTextMatrix(r, c, parts[c]);
}

// Rows above firstRow stay as they are, and spareRows blank rows are kept below the last one
// filled. whenComplete runs once the source has given its last row, not when the fill fails or is
// replaced.
void FlexGrid::fillInBatches(RowBatches next, int firstRow, int spareRows, int firstBatch, int batch,
                             std::function<void()> whenComplete) {
    pending_ = nullptr;
    ++fillGeneration_;
    pending_ = std::move(next);
    whenComplete_ = std::move(whenComplete);
    nextRow_ = firstRow;
    spareRows_ = std::max(spareRows, 0);
    rowBatch_ = batch;
    if (addRows(firstBatch)) scheduleRows();
}

bool FlexGrid::addRows(int n) {
    std::vector<QStringList> rows;
    try {
        rows = pending_(n);
    } catch (const std::exception&) {
        pending_ = nullptr;  // the grid keeps what it has, without what follows the last row
        whenComplete_ = nullptr;
        return false;
    }
    if (rows.empty()) {
        pending_ = nullptr;
        // Moved out before it runs: the step may itself call setRows() or start another fill, and
        // both overwrite whenComplete_, which would destroy the function while it is running.
        if (auto done = std::move(whenComplete_)) {
            whenComplete_ = nullptr;
            done();
        }
        return false;
    }
    filling_ = true;
    setUpdatesEnabled(false);
    // From row 1 with 50 rows and 2 spare ones the grid gets 53 rows: the heading, rows 1 to 50,
    // and 51 and 52 blank. The next batch starts at row 51, over the blank rows, and new blank
    // ones follow it.
    setRows(nextRow_ + int(rows.size()) + spareRows_);
    for (const QStringList& cells : rows) {
        // Empty texts get no item, which keeps a large grid light. It relies on the rows being
        // blank beforehand.
        for (int c = 0; c < cells.size() && c < columnCount(); ++c)
            if (!cells[c].isEmpty()) setTextMatrix(nextRow_, c, cells[c]);
        ++nextRow_;
    }
    setUpdatesEnabled(true);
    filling_ = false;
    return true;
}

void FlexGrid::scheduleRows() {
    const int generation = fillGeneration_;
    QTimer::singleShot(0, this, [this, generation] {
        // A timer of an earlier fill finds another generation number and stops; one that outlives
        // finishFilling() finds nothing pending.
        if (generation != fillGeneration_ || !pending_) return;
        if (addRows(rowBatch_)) scheduleRows();
    });
}

// Loads the rest at once. The completion step, if there is one, has also run by the time this
// returns, unless the source failed.
void FlexGrid::finishFilling() {
    while (pending_ && addRows(rowBatch_)) {
    }
}

void FlexGrid::setColAlignment(int col, int flexCode) {
    if (col < 0 || col >= columnCount()) throw std::out_of_range("Subscript out of range");
    // Remembered for cells that get their item later; the loop below brings existing ones,
    // headings included, into line.
    colAlignment_[col] = flexCode;
    const Qt::Alignment a = flexAlignment(flexCode);
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, col)) it->setTextAlignment(a);
}

int FlexGrid::ColAlignment(int col) const {
    auto a = colAlignment_.find(col);
    // -1 stands for a column that was never given an alignment.
    return a == colAlignment_.end() ? -1 : a->second;
}

void FlexGrid::setCellStyle(int row, int col, const CellStyle& style) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
    QTableWidgetItem* it = cell(row, col);
    if (style.back) it->setBackground(*style.back);
    // Only the parts that are set change. The font starts from the cell's present one, so making a
    // cell bold keeps its earlier size; a size of 0 or less means no change.
    if (style.bold || style.italic || style.size > 0) {
        QFont f = it->font();
        if (style.bold) f.setBold(*style.bold);
        if (style.italic) f.setItalic(*style.italic);
        if (style.size > 0) f.setPointSizeF(style.size);
        it->setFont(f);
    }
}

QColor FlexGrid::CellBackColor(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    if (!it) return QColor();
    const QVariant b = it->data(Qt::BackgroundRole);
    // An invalid colour means the cell has no background of its own, not that it is the grid's.
    return b.isValid() ? b.value<QBrush>().color() : QColor();
}

bool FlexGrid::CellFontBold(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->font().bold() : font().bold();
}

bool FlexGrid::CellFontItalic(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->font().italic() : font().italic();
}

double FlexGrid::CellFontSize(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->font().pointSizeF() : font().pointSizeF();
}

// Changes the ground of ordinary cells. Heading cells and cells with a colour of their own keep
// theirs, as that is stored in the item.
void FlexGrid::setBackColor(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

QColor FlexGrid::BackColor() const { return palette().color(QPalette::Base); }

void FlexGrid::setGridFont(const QFont& f) { setFont(f); }

int FlexGrid::RowSel() const {
    const auto ranges = selectedRanges();
    if (!ranges.isEmpty()) return ranges.last().bottomRow();
    // Nothing is selected when, for instance, setRow() was given a heading row; the row it noted
    // then counts.
    return row_;
}

void FlexGrid::setRowSel(int row) { setRow(row); }

void FlexGrid::layOut(const GridLayout& layout) {
    Clear();
    // The rows below the headings go with their looks: a load's rows start plain.
    setRows(std::min(rowCount(), fixedRows_));
    setCols(layout.cols);
    setRows(2);
    // Column 0 gets the hidden width first, so an entry for column 0 in the layout can still
    // override it.
    if (layout.cols > 0) setColWidth(0, layout.hiddenWidth);
    for (const auto& [col, c] : layout.columns) {
        // A column outside the grid is skipped, since setTextMatrix() would throw. Below, a
        // negative width or alignment means that none is given.
        if (col < 0 || col >= layout.cols) continue;
        setTextMatrix(0, col, c.heading);
        if (c.width >= 0) setColWidth(col, c.width);
        if (c.alignment >= 0) setColAlignment(col, c.alignment);
    }
}

void FlexGrid::showReport(GridReport report) {
    // Read before the grid is touched: if the source throws here, the caller gets the error and
    // the old content still stands. Errors in later pages are caught in addRows() and only end the
    // fill.
    auto first = std::make_shared<std::vector<QStringList>>(report.rows(report.firstPage));
    layOut(report.layout);
    // The blank rows of the spacer plus one for the totals, which is kept even when the report has
    // none.
    const int spare = 1 + std::max(report.spacer, 0);
    RowBatches rows = [first, next = report.rows](int n) {
        if (!first->empty()) {
            auto r = std::move(*first);
            first->clear();
            return r;
        }
        return next(n);
    };
    std::function<void()> done;
    if (report.totals) {
        // Everything is captured by value because the totals may be written from a timer, long
        // after the report has gone.
        done = [this, totals = report.totals, style = report.totalsStyle, from = report.styleFrom, to = report.styleTo] {
            const QStringList cells = totals();
            // With 50 rows and a spacer of 1 the grid has 53 rows, so the totals go to row 52 and
            // row 51 stays blank.
            const int r = Rows() - 1;
            for (int c = 0; c < cells.size() && c < Cols(); ++c)
                if (!cells[c].isEmpty()) setTextMatrix(r, c, cells[c]);
            // A negative end means up to the last column; both ends are held within the grid so
            // that setCellStyle() does not throw.
            const int last = to < 0 ? Cols() - 1 : std::min(to, Cols() - 1);
            for (int c = std::max(from, 0); c <= last; ++c) setCellStyle(r, c, style);
        };
    }
    if (first->empty()) {
        // Nothing listed: the heading row, the spacer and the totals row.
        setRows(1 + spare);
        pending_ = nullptr;
        // No fill starts in this case, so nothing else would run the totals step.
        if (done) done();
        return;
    }
    fillInBatches(std::move(rows), 1, spare, report.firstPage, report.page, std::move(done));
    if (report.whole) finishFilling();
}

// ---- MaskedBox ------------------------------------------------------------------------------

namespace {
// Shared by all the boxes. While it is null, applyFormat() uses its own simpler rules.
MaskedBox::NumberFormatter gNumberFormatter = nullptr;
}  // namespace

void MaskedBox::setNumberFormatter(NumberFormatter formatter) { gNumberFormatter = formatter; }

MaskedBox::MaskedBox(QWidget* parent) : QLineEdit(parent) {
    // A text written past setText() (clear(), a QLineEdit pointer) is the box's text from then
    // on: the value the formatted text stood for is gone, and taking the focus must not bring it
    // back. Connected first, so that the change handlers already read the new text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        // writing_ marks setText() putting the formatted text in, the one change with signals on
        // that must not drop the raw value.
        if (!writing_) formatted_ = false;
    });
}

// Translates the mask into Qt's input mask language: "##/##" becomes "00/00;_", and in "##-X" the
// X is a literal, giving "00-\X;_". An empty mask removes any restriction.
void MaskedBox::setMask(const QString& mask) {
    mask_ = mask;
    if (mask.isEmpty()) {
        setInputMask(QString());
        return;
    }
    // Characters Qt's mask language reads as placeholders or commands; as literals they need '\'.
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;");
    QString out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar ch = mask[i];
        switch (ch.unicode()) {
        case '#': out += QLatin1Char('0'); break;
        case '9': out += QLatin1Char('0'); break;
        case '?': out += QLatin1Char('a'); break;
        case 'A': out += QLatin1Char('N'); break;
        case 'a': out += QLatin1Char('n'); break;
        case '&':
        case 'C': out += QLatin1Char('x'); break;
        case '>': out += QLatin1Char('>'); break;
        case '<': out += QLatin1Char('<'); break;
        case '\\':
            // A backslash makes the next character a literal, which is escaped again only if Qt
            // would read it as a command. A lone backslash at the end is dropped.
            if (i + 1 < mask.size()) {
                ++i;
                if (qtMeta.contains(mask[i])) out += QLatin1Char('\\');
                out += mask[i];
            }
            break;
        default:
            if (qtMeta.contains(ch)) out += QLatin1Char('\\');
            out += ch;
        }
    }
    // The part after the semicolon makes Qt show unfilled places as underscores.
    setInputMask(out + QStringLiteral(";_"));
}

void MaskedBox::setFormat(const QString& format) {
    // The raw value goes back first, so the new format is applied to it and not to the text the
    // old format made.
    showTypedText();
    format_ = format;
    showFormatted();
}

QString MaskedBox::Text() const {
    // Text written past setText() (through a QLineEdit pointer) replaces the formatted one.
    if (formatted_ && QLineEdit::text() == shown_) return raw_;
    return QLineEdit::text();
}

void MaskedBox::setText(const QString& text) {
    // While the operator is in the box, or without a format, the value is shown as it is; leaving
    // the box formats it later.
    if (format_.isEmpty() || hasFocus()) {
        if (!formatted_ && holdsAsWritten(this, text)) return;
        formatted_ = false;
        QLineEdit::setText(text);
        return;
    }
    // The same value shown as the format made it stays.
    if (formatted_ && raw_ == text && holdsAsWritten(this, shown_)) return;
    // Text() must already answer the new value when the change handlers run.
    raw_ = text;
    shown_ = applyFormat(format_, text);
    formatted_ = true;
    writing_ = true;
    QLineEdit::setText(shown_);
    writing_ = false;
}

void MaskedBox::showFormatted() {
    if (format_.isEmpty() || hasFocus() || formatted_) return;
    // What was typed becomes the value.
    raw_ = QLineEdit::text();
    shown_ = applyFormat(format_, raw_);
    formatted_ = true;
    // Only the look changes, not the value, so change handlers must not hear of it. The handler
    // from the constructor is silenced too, which is why writing_ is not needed here.
    blockSignals(true);
    QLineEdit::setText(shown_);
    blockSignals(false);
}

void MaskedBox::showTypedText() {
    if (!formatted_) return;
    formatted_ = false;
    blockSignals(true);
    QLineEdit::setText(raw_);
    blockSignals(false);
}

void MaskedBox::focusInEvent(QFocusEvent* e) {
    // Comes before the base class, so that cursor and selection are placed on the raw text to be
    // edited.
    showTypedText();
    QLineEdit::focusInEvent(e);
    // After the line edit's own handling, which puts the cursor of a masked box reached by Tab
    // at its first blank and so drops a selection made before; coming back from another window
    // or a popup keeps the cursor where the operator left it.
    if (selectAllOnFocus_ && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        setSelection(0, int(QLineEdit::displayText().size()));
}

void MaskedBox::focusOutEvent(QFocusEvent* e) {
    // The base class emits editingFinished here, so its handlers still see the typed text. A
    // switch to another window or a popup leaves the raw text in place, as the focus will come
    // back.
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) showFormatted();
}

// A text that is blank or not a number, and a format without 0 or #, give the text back unchanged,
// so nothing typed is lost. Commas in the input are ignored.
QString MaskedBox::applyFormat(const QString& format, const QString& text) {
    if (format.isEmpty() || text.trimmed().isEmpty()) return text;
    if (!format.contains(QLatin1Char('0')) && !format.contains(QLatin1Char('#'))) return text;
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok) return text;
    if (gNumberFormatter) return gNumberFormatter(v, format);
    const int dot = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    // Format "#,##0.00" has its dot at 5 and two places after it, so 1234.5 is shown as
    // "1,234.50". A # counts like a 0: "0.##" shows 2.5 as "2.50".
    if (dot >= 0)
        for (int i = dot + 1; i < format.size() && (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')); ++i)
            ++decimals;
    QLocale loc = QLocale::c();
    const bool group = format.left(dot >= 0 ? dot : format.size()).contains(QLatin1Char(','));
    // The C locale leaves group separators out by default, so they have to be switched on when the
    // format has a comma before the dot.
    loc.setNumberOptions(group ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return loc.toString(v, 'f', decimals);
}

// ---- DateBox --------------------------------------------------------------------------------

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDate(QDate::currentDate());
    setFormat(QStringLiteral("dd/MM/yyyy"));
}

void DateBox::setFormat(const QString& shortDateFormat) {
    format_ = shortDateFormat;
    setDisplayFormat(qtFormat(shortDateFormat));
}

// Works on runs of the same letter in either case: "DD-MMM-YYYY" becomes "dd-MMM-yyyy" and
// "d/m/yy" becomes "d/M/yy". Runs of d or m are cut to four, the longest that Qt knows.
QString DateBox::qtFormat(const QString& f) {
    QString out;
    for (int i = 0; i < f.size();) {
        const QChar ch = f[i];
        int n = 1;
        while (i + n < f.size() && f[i + n] == ch) ++n;
        switch (ch.toLower().unicode()) {
        case 'y': out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 'd': out += QString(std::min(n, 4), QLatin1Char('d')); break;
        case 'm': out += QString(std::min(n, 4), QLatin1Char('M')); break;  // a date format has no minutes
        default:
            // Other letters are quoted, as Qt would read some of them, such as h, as a part of the
            // time.
            if (ch.isLetter())
                out += QLatin1Char('\'') + QString(n, ch) + QLatin1Char('\'');
            else
                out += QString(n, ch);
        }
        i += n;
    }
    return out;
}

// ---- PickList -------------------------------------------------------------------------------

PickList::PickList(QWidget* parent) : QListWidget(parent) { setSelectionMode(QAbstractItemView::SingleSelection); }

void PickList::setEmptyText(const QString& text) {
    emptyText_ = text;
    viewport()->update();
}

void PickList::paintEvent(QPaintEvent* e) {
    QListWidget::paintEvent(e);
    if (count() > 0 || emptyText_.isEmpty()) return;
    // A scroll area shows its content in the viewport, so the hint is painted there, after the
    // base class so that the background does not cover it.
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, emptyText_);
}

void PickList::setListIndex(int i) {
    // An index outside the list, such as -1, means that nothing is selected.
    if (i < 0 || i >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(i);
    scrollToItem(item(i));
}

QString PickList::Text() const {
    const QListWidgetItem* it = currentItem();
    return it ? it->text() : QString();
}

QString PickList::List(int i) const {
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

// ---- field texts ----------------------------------------------------------------------------

QString fieldText(const QWidget* w) {
    if (!w) return {};
    // Has to come before QLineEdit, which a MaskedBox also is: the plain text() would give the
    // formatted text instead of the value. A widget of an unknown type reads as empty.
    if (auto* m = qobject_cast<const MaskedBox*>(w)) return m->Text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* lw = qobject_cast<const QListWidget*>(w)) return lw->currentItem() ? lw->currentItem()->text() : QString();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return {};
}

QLabel* cap(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

QFrame* shape(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    // The frame is decoration around other controls: clicks pass through it, and lower() puts it
    // behind its siblings so that it does not cover them.
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->lower();
    return f;
}

void setFieldText(QWidget* w, const QString& text) {
    if (!w) return;
    if (auto* m = qobject_cast<MaskedBox*>(w)) return m->setText(text);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return writeText(e, text);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) return writeEditText(c, text);
        // The match ignores case. A text that is not in the list gives -1 and so leaves the box
        // without a choice, as an empty text does.
        return c->setCurrentIndex(text.isEmpty() ? -1 : c->findText(text, Qt::MatchFixedString));
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->setPlainText(text);
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->setPlainText(text);
    // The text must be in the box's display format; one that cannot be read, an empty one
    // included, leaves the date as it was.
    if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        const QDateTime v = QDateTime::fromString(text, d->displayFormat());
        if (v.isValid()) d->setDateTime(v);
        return;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) return l->setText(text);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->setText(text);
}

// True only if setText() would change nothing at all: same text, cursor at the end, no selection,
// no modified mark, no undo history. A box with "abc" and the cursor after the a fails the test
// and is written again. A box with an input mask never passes.
bool holdsAsWritten(const QLineEdit* box, const QString& text) {
    return box->text() == text && box->cursorPosition() == text.size() && !box->hasSelectedText() && !box->isModified() &&
           !box->isUndoAvailable() && !box->isRedoAvailable() && box->inputMask().isEmpty();
}

void writeText(QLineEdit* box, const QString& text) {
    if (!holdsAsWritten(box, text)) box->setText(text);
}

void writeEditText(QComboBox* box, const QString& text) {
    // Only an editable combo box has a line edit; without one the test is skipped.
    if (QLineEdit* e = box->lineEdit(); e && holdsAsWritten(e, text)) return;
    box->setEditText(text);
}

}  // namespace platform

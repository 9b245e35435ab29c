#pragma once
// Small Qt wrappers for the controls the forms are built from: a status bar with numbered panels,
// a report-style list view with its own sort state, a flex grid addressed by TextMatrix, a masked
// box with an input mask and a display format, a date box and a pick list. They keep the
// properties the forms work with (1-based panels, SortKey/SortOrder, Rows/Cols/FixedRows, ...)
// so that the forms read like the screens they are.
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QTableWidget>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/gridlayout.h"
#include "platform/listrows.h"

namespace platform {

// A status bar of panels, addressed from 1 like the forms do ("panel 1 holds the hint").
class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(int panels = 1, QWidget* parent = nullptr);
    int panelCount() const { return int(panels_.size()); }
    // Grows or shrinks the panel row.
    void setPanelCount(int n);
    // 1-based; a panel that does not exist reads as "".
    QString panelText(int i) const;
    // 1-based; writing past the last panel adds the panels up to it.
    void setPanelText(int i, const QString& text);
    // Width of one panel in twips (0: shares the free space).
    void setPanelWidth(int i, int twipsWidth);
    QLabel* panel(int i) const;  // nullptr when out of range
    // Keeps the bar along the bottom edge of its parent, the parent's full width, however the
    // parent is sized (a window that moves its frames to the middle when maximised).
    void setAlignBottom(bool on);
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    void followParent();
    std::vector<QLabel*> panels_;
    bool alignBottom_ = false;
};

class ListView;
class ListModel;

// A row of a list view as a caller keeps it (the row it added, the selected row): it reads and
// writes the row's cells, its key (the data of Qt::UserRole in column 0) and its tick, and stays
// with its row when the list is sorted or rows come and go before it. It is empty (false) for no
// row, and once its row has left the list. Its members are the list item's of the item views,
// reached with "->" as well as ".".
class ListItem {
public:
    ListItem() = default;
    ListItem(std::nullptr_t) {}
    explicit operator bool() const { return row() >= 0; }
    const ListItem* operator->() const { return this; }
    bool operator==(const ListItem& o) const { return model_ == o.model_ && id_ == o.id_; }

    int row() const;  // where the row stands now; -1 when it is not listed
    QString text(int column) const;
    void setText(int column, const QString& text) const;
    QVariant data(int column, int role) const;
    void setData(int column, int role, const QVariant& value) const;
    Qt::CheckState checkState(int column) const;
    void setCheckState(int column, Qt::CheckState state) const;
    int textAlignment(int column) const;
    void setTextAlignment(int column, Qt::Alignment alignment) const;
    QFont font(int column) const;
    void setFont(int column, const QFont& font) const;
    void setForeground(int column, const QBrush& brush) const;
    void setBackground(int column, const QBrush& brush) const;
    bool isSelected() const;

private:
    friend class ListView;
    ListItem(ListModel* model, int id) : model_(model), id_(id) {}
    ListModel* model_ = nullptr;
    int id_ = -1;
};

// The headings of a list view, as the header item of the item views: setting a heading past the
// last column adds the columns up to it.
class ListHeader {
public:
    const ListHeader* operator->() const { return this; }
    QString text(int column) const;
    void setText(int column, const QString& text) const;
    int textAlignment(int column) const;
    void setTextAlignment(int column, Qt::Alignment alignment) const;

private:
    friend class ListView;
    explicit ListHeader(ListView* list) : list_(list) {}
    ListView* list_;
};

// A report-view list: column headers, rows of a text and sub-items, and the sort state the
// forms set (Sorted, SortKey = column index with 0 for the row's own text, SortOrder 0 asc /
// 1 desc). Sorting compares the column's text without regard to case, unless the column is
// declared a number or date column: those sort by value (an empty or unreadable cell first).
// The list draws from its rows as they were fetched (ListRows): a cell's text is made when the
// cell is shown or read, so a long list costs what reading its values cost.
class ListView : public QTreeView {
    Q_OBJECT
public:
    static constexpr int lvwAscending = 0;
    static constexpr int lvwDescending = 1;

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // Column headers (ColumnHeaders.Add); width in twips, -1 leaves the default.
    void setColumns(const QStringList& headers);
    int addColumn(const QString& header, int twipsWidth = -1);
    int columnCount() const;
    // Keeps the first n headings (new columns untitled).
    void setColumnCount(int n);
    QString columnHeader(int col) const;
    ListHeader headerItem() { return ListHeader(this); }
    // Every cell of a column aligned so (the rows filled later too); its heading keeps its own. No
    // alignment leaves the cells to the style's own.
    void setColumnAlignment(int col, Qt::Alignment alignment);

    // ListItems.Add: the row's text and its sub-items (columns 1..n). While Sorted is on the
    // row takes its sorted place.
    ListItem addItem(const QString& text, const QStringList& subItems = {});
    // A row put at `row` (0: the top), whatever the sort.
    ListItem insertItem(int row, const QStringList& texts);
    int count() const;
    ListItem item(int row) const;
    // Text of row `row` (0-based) in column `col` (0: the row's own text); "" when out of range.
    QString itemText(int row, int col) const;
    // The value under a cell's text, as fetched (a number as a number).
    ListRows::Value value(int row, int col) const;
    // The selected (current) row, or an empty item.
    ListItem selectedItem() const;
    int selectedRow() const;  // -1 for none
    void setSelectedRow(int row);
    void setCurrentItem(const ListItem& item);
    // Where a row is drawn, across the columns shown.
    QRect visualItemRect(const ListItem& item) const;

    // The list's rows replaced by these (their key in ListRows::key), first row current; the
    // columns stay as set. The fill of a long list: no text is made for a cell not shown.
    void setRows(ListRows rows);

    // A row taken off the list, to be put back later (a voucher line being edited).
    struct TakenRow {
        QStringList texts;
        QVariant key;
        bool checked = false;
    };
    TakenRow takeRow(int row);
    void insertRow(int row, const TakenRow& taken);
    void removeRow(int row);

    // Ticks per row (CheckBoxes property): with it on, every row carries a check box, ticked by
    // a click on it or by Space on the current row, however the list was filled.
    void setCheckboxes(bool on);
    bool checkboxes() const;
    bool isChecked(int row) const;
    void setChecked(int row, bool on);

    // How a column sorts; a column keeps its kind when the list is refilled or its headings set.
    enum class SortKind { Text, Number, Date };
    // `dateFormat` (Qt's notation) reads the cells of a date column.
    void setColumnSort(int col, SortKind kind, const QString& dateFormat = QStringLiteral("dd/MM/yyyy"));
    SortKind columnSort(int col) const;

    // Sort state; changing it does not reorder until Refresh() (or the next add).
    bool Sorted() const { return sorted_; }
    void setSorted(bool on) { sorted_ = on; }
    int SortKey() const { return sortKey_; }
    void setSortKey(int col) { sortKey_ = col; }
    int SortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    // Re-sorts by the sort state (when Sorted) and scrolls the selected row into view.
    void Refresh();

    // A list too long to build at once: `next(n)` gives the following rows, about n of them,
    // and none once the list is complete. The first batch is added now, the rest between events,
    // so the window shows at once. Anything that needs every row (a sort, an export, ticking
    // all) completes the fill first; clear() stops it. A batch that fails ends the fill.
    using ItemBatches = std::function<ListRows(int n)>;
    void fillInBatches(ItemBatches next, int firstBatch = 400, int batch = 2000);
    // The same for a list of `columns` text cells a row whose first page the caller has read
    // already (so that a failing statement is met before the list changes): that page is shown
    // first, then `next(n)` gives the following pages.
    using TextPages = std::function<std::vector<QStringList>(int n)>;
    void fillInBatches(int columns, std::vector<QStringList> firstPage, TextPages next, int firstBatch, int batch);
    bool isFilling() const { return bool(pending_); }
    void finishFilling();
    void clear();

    // A list refilled with rows of which most are shown already (a bill's lines after one line
    // changed): each row carries its key (kept as the row's data in Qt::UserRole of column 0)
    // and its texts (the row's own text, then its sub-items). The list ends up as a fill with
    // these rows would leave it, first row current, but a row whose key is shown already is
    // kept and only its changed texts are written: adding or changing one line does not lay out
    // the whole list again. A sorted list, or one with ticks, is filled afresh.
    struct KeyedRow {
        QVariant key;
        QStringList texts;
    };
    void showRows(const std::vector<KeyedRow>& rows);

    // A column's width for its contents, each cell's text measured (a row's layout measures none).
    int sizeHintForColumn(int column) const override;

signals:
    // A column header was clicked; the index of the column (0 for the first).
    void ColumnClick(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class ListCells;
    friend class ListHeader;
    // While a column is measured for its contents, its cells give their whole size.
    mutable bool measuringColumn_ = false;
    ListItem itemOfId(int id) const { return ListItem(model_, id); }
    bool lessThan(int a, int b) const;  // rows by the sort state
    void sortRows();
    void makeFirstCurrent();
    void setCurrentAfterChange(int row);
    bool addBatch(int n);  // false once the list is complete
    void scheduleBatch();
    ListModel* model_;
    ItemBatches pending_;
    int batch_ = 0;
    int fillGeneration_ = 0;
    struct ColumnKind {
        SortKind kind = SortKind::Text;
        QString dateFormat;
    };
    std::map<int, ColumnKind> kinds_;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = lvwAscending;
};

// A grid of text cells addressed by TextMatrix(row, col), with fixed (heading) rows and columns
// drawn as headings inside the grid. Cells are not editable in place.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int n);
    int Cols() const { return columnCount(); }
    void setCols(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // Throws std::out_of_range for a cell outside the grid, as the grid control raised an error.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current cell.
    int Row() const { return row_; }
    void setRow(int r);
    int Col() const { return col_; }
    void setCol(int c);
    // Makes the cell current (Row and Col) without scrolling the grid to it, now or when it is
    // next shown: a month grid left on its totals row still opens on its first rows and columns.
    void setCurrentCellInPlace(int row, int col);
    // Text of the current cell.
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }

    void setColWidth(int col, int twipsWidth);
    int ColWidth(int col) const;  // twips
    // Empties every cell; rows and columns stay.
    void Clear();
    // Appends a row whose cells are the tab-separated parts of `line` (AddItem).
    void AddItem(const QString& line);

    // A grid too long to fill at once, as ListView::fillInBatches: `next(n)` gives the following
    // rows (cells from column 0), about n of them, and none once the grid is complete. Rows go in
    // from `firstRow` on, with `spareRows` empty rows kept below the last; the first batch is
    // added now, the rest between events. Clear(), setRows() and a new fill stop it; anything
    // that needs every row (an export) calls finishFilling() first. A batch that fails ends it.
    // `whenComplete` runs once, after the last row is in (not when the fill is stopped or a
    // batch fails).
    using RowBatches = RowPages;
    void fillInBatches(RowBatches next, int firstRow, int spareRows = 1, int firstBatch = 400, int batch = 2000,
                       std::function<void()> whenComplete = {});
    bool isFilling() const { return bool(pending_); }
    void finishFilling();

    // Column alignment (a flex code, platform::flex): every cell of the column, those made
    // later too. -1 when never set.
    void setColAlignment(int col, int flexCode);
    int ColAlignment(int col) const;
    // One cell's look: back colour, bold, italic, font size.
    void setCellStyle(int row, int col, const CellStyle& style);
    QColor CellBackColor(int row, int col) const;  // invalid: the grid's own
    bool CellFontBold(int row, int col) const;
    bool CellFontItalic(int row, int col) const;
    double CellFontSize(int row, int col) const;
    // The back colour of the cells that are not fixed, and the grid's font.
    void setBackColor(const QColor& colour);
    QColor BackColor() const;
    void setGridFont(const QFont& font);
    // The row where the selection ends (the current row when nothing is selected).
    int RowSel() const;
    void setRowSel(int row);

    // A report load: clears the grid and lays it out, reads the first page before touching the
    // grid (a failing statement leaves the grid as it was and reaches the caller), fills the rest
    // between events, and writes the totals row with its look after the last page.
    void showReport(GridReport report);
    // Clears and lays out only: the rows below the headings go, with their looks.
    void layOut(const GridLayout& layout);

signals:
    void DblClick();

private:
    std::map<int, int> colAlignment_;
    std::function<void()> whenComplete_;
    bool addRows(int n);
    void scheduleRows();
    RowBatches pending_;
    int nextRow_ = 0;
    int spareRows_ = 0;
    int rowBatch_ = 0;
    int fillGeneration_ = 0;
    bool filling_ = false;

    void styleCell(int row, int col);
    QTableWidgetItem* cell(int row, int col);
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 0;
    int col_ = 0;
};

// A text box with an optional input mask and an optional display format ("#0.00", "#,##0.00"):
// the format shows while the box has no focus; Text() is always what was typed.
class MaskedBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedBox(QWidget* parent = nullptr);
    // Mask in the masked-edit notation: # digit, ? letter, A letter or digit, & any character,
    // \ takes the next character literally, everything else is a literal. "" removes the mask.
    void setMask(const QString& mask);
    QString mask() const { return mask_; }
    void setFormat(const QString& format);
    QString format() const { return format_; }
    QString Text() const;
    void setText(const QString& text);
    // The text as displayed just now (with the format applied when it shows).
    QString displayText() const { return QLineEdit::text(); }
    // Drops the display format until the box loses the focus again (done on taking the focus).
    void showTypedText();
    // Applies a numeric display format to a number text; a text that is no number stays as it is.
    static QString applyFormat(const QString& format, const QString& text);
    // The routine that writes a number in a display format (the one the printed layouts and the
    // lists use, so that a box shows an amount as the bill prints it); installed once by the
    // shared services.
    using NumberFormatter = QString (*)(double value, const QString& format);
    static void setNumberFormatter(NumberFormatter formatter);
    // Taking the focus selects the whole text, whatever brought the focus (Enter, Tab, a
    // shortcut): the first key typed replaces it (SelectAllOnFocus sets this).
    void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showFormatted();
    QString mask_;
    QString format_;
    QString raw_;
    // What the format made of raw_ when it was written (the box's text while formatted_): Text()
    // compares with it rather than formatting raw_ again at every read.
    QString shown_;
    bool formatted_ = false;
    bool writing_ = false;  // the box itself is writing its shown text
    bool selectAllOnFocus_ = false;
};

// A date picker that shows its date in a short-date format written the way the system's
// settings write it ("dd/MM/yyyy", "dd/MM/yyy", "MM/dd/yyyy", "YYYY-MM-DD").
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    void setFormat(const QString& shortDateFormat);
    QString format() const { return format_; }
    QDate Value() const { return date(); }
    void setValue(const QDate& d) { setDate(d); }
    QString Text() const { return text(); }
    // The display format Qt understands for a system short-date format.
    static QString qtFormat(const QString& shortDateFormat);
private:
    QString format_;
};

// A pick list: a list box of names with a selected index (-1 for none).
class PickList : public QListWidget {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);
    void AddItem(const QString& text) { addItem(text); }
    int ListCount() const { return count(); }
    int ListIndex() const { return currentRow(); }
    void setListIndex(int i);  // -1 clears the selection
    QString Text() const;      // "" when nothing is selected
    QString List(int i) const;
    void Clear() { clear(); }
    // The text the list shows, greyed, while it has no row (what it lists, and where those rows
    // come from); none by default.
    void setEmptyText(const QString& text);
    QString emptyText() const { return emptyText_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString emptyText_;
};

// A black outline drawn round a group of controls: decoration only. It lies under the controls
// of its parent and lets every click through to them.
QFrame* shape(QWidget* parent);

// A caption of the window's design, as written there, on `parent`.
QLabel* cap(QWidget* parent, const char* text);

// Text of an entry control of any kind the forms use (line edit, masked box, combo box, plain
// or rich text box, date box, label, list box: its selected entry); "" for anything else.
QString fieldText(const QWidget* w);
// Sets that text; a combo box that is not editable selects the matching entry (or none).
void setFieldText(QWidget* w, const QString& text);
// Whether writing `text` into the box would leave it as it stands: the same text, no input mask,
// the cursor after the text, nothing selected and no edit to undo or redo (what setText()
// leaves). Such a write is left out, as it would only lay the same text out again.
bool holdsAsWritten(const QLineEdit* box, const QString& text);
// setText() on the box, or on the edit box of an editable combo box, unless it holds the text
// as written already.
void writeText(QLineEdit* box, const QString& text);
void writeEditText(QComboBox* box, const QString& text);
// Whether a control's own visibility flag is on (independent of its window being shown).
inline bool isShown(const QWidget* w) { return w && !w->isHidden(); }

}  // namespace platform

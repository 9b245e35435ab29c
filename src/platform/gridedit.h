#pragma once
// The in-place cell editor of a flex grid: a text box laid over the current cell. A double click
// or Enter on the grid opens it on the cell; Enter in it writes the text (upper-cased unless told
// otherwise) into the cell and moves it to the next cell; Esc hides it and leaves the cell as it
// was. Grids that copy this editor bind one GridCellEditor and name what differs.
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;


namespace platform {

class FlexGrid;

class GridCellEditor : public QObject {
    Q_OBJECT
public:
    // `editor` lies in the same parent as the grid; it is hidden here.
    GridCellEditor(platform::FlexGrid* grid, QLineEdit* editor, QObject* parent = nullptr);

    // Where Enter moves: one row down (true) or one column right, wrapping to the next row.
    void setByRow(std::function<bool()> byRow) { byRow_ = std::move(byRow); }
    // How the typed text becomes the cell's text (upper case by default).
    void setTransform(std::function<QString(const QString&)> fn) { transform_ = std::move(fn); }
    // Replaces the Enter move: moves the grid's current cell itself and returns whether the
    // editor follows (false: it stays where it is, e.g. after the form reported a failure).
    void setAdvance(std::function<bool()> fn) { advance_ = std::move(fn); }
    // Which cells the editor opens on (every cell outside the fixed rows and columns by default).
    void setEditable(std::function<bool(int row, int col)> fn) { editable_ = std::move(fn); }
    // Whether Enter takes the editor's text; a refused text leaves the editor open and unchanged.
    void setAccept(std::function<bool(const QString& text)> fn) { accept_ = std::move(fn); }
    // Runs after a cell was written.
    void setOnCommit(std::function<void(int row, int col, const QString& text)> fn) { onCommit_ = std::move(fn); }
    // Runs after Esc hid the editor.
    void setOnEscape(std::function<void()> fn) { onEscape_ = std::move(fn); }

    // MSGRID_DblClick: the editor takes the current cell's place and text (wholly selected),
    // is shown in front and takes the focus.
    void open();
    // move_textbox: the editor takes the current cell's place, size and text; visibility and
    // focus stay as they are.
    void moveTextbox();
    // Text1_KeyPress: Esc (27) and Enter (13); returns whether the key was the editor's.
    bool keyPress(int keyAscii);

    platform::FlexGrid* grid() const { return grid_; }
    QLineEdit* editor() const { return editor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void advance();
    platform::FlexGrid* grid_;
    QLineEdit* editor_;
    std::function<bool()> byRow_;
    std::function<QString(const QString&)> transform_;
    std::function<void(int, int, const QString&)> onCommit_;
    std::function<void()> onEscape_;
    std::function<bool()> advance_;
    std::function<bool(const QString&)> accept_;
    std::function<bool(int, int)> editable_;
};

}  // namespace platform

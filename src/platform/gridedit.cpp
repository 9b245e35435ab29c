#include "platform/gridedit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/guard.h"
#include "platform/widgets.h"

namespace platform {

GridCellEditor::GridCellEditor(platform::FlexGrid* grid, QLineEdit* editor, QObject* parent)
    : QObject(parent ? parent : grid), grid_(grid), editor_(editor) {
    editor_->hide();
    transform_ = [](const QString& t) { return t.toUpper(); };
    connect(grid_, &platform::FlexGrid::DblClick, this, platform::guard([this] { open(); }));
    grid_->installEventFilter(this);
    editor_->installEventFilter(this);
}

void GridCellEditor::moveTextbox() {
    const int row = grid_->Row(), col = grid_->Col();
    QRect cell = grid_->visualRect(grid_->model()->index(row, col));
    const QPoint topLeft = grid_->viewport()->mapTo(grid_->parentWidget() ? grid_->parentWidget() : grid_, cell.topLeft());
    editor_->setGeometry(QRect(topLeft, cell.size()));
    editor_->setText(grid_->TextMatrix(row, col));
}

void GridCellEditor::open() {
    if (grid_->Row() < grid_->FixedRows() || grid_->Col() < grid_->FixedCols()) return;
    if (editable_ && !editable_(grid_->Row(), grid_->Col())) return;
    moveTextbox();
    editor_->selectAll();
    editor_->raise();
    editor_->show();
    editor_->setFocus();
}

void GridCellEditor::advance() {
    const int lastRow = grid_->Rows() - 1, lastCol = grid_->Cols() - 1;
    const int row = grid_->Row(), col = grid_->Col();
    if (byRow_ && byRow_()) {
        if (row < lastRow) grid_->setRow(row + 1);
    } else if (col < lastCol) {
        grid_->setCol(col + 1);
    } else if (row < lastRow) {
        grid_->setRow(row + 1);
        grid_->setCol(grid_->FixedCols());
    }
}

bool GridCellEditor::keyPress(int keyAscii) {
    if (keyAscii == 27) {
        editor_->hide();
        grid_->setFocus();
        if (onEscape_) platform::guarded([&] { onEscape_(); });
        return true;
    }
    if (keyAscii != 13) return false;
    if (accept_ && !accept_(editor_->text())) return true;
    const QString text = transform_ ? transform_(editor_->text()) : editor_->text();
    editor_->setText(text);
    const int row = grid_->Row(), col = grid_->Col();
    grid_->setTextMatrix(row, col, text);
    if (onCommit_) platform::guarded([&] { onCommit_(row, col, text); });
    if (advance_) {
        if (!advance_()) return true;
    } else {
        advance();
    }
    moveTextbox();
    editor_->selectAll();
    return true;
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == editor_) {
            if (enter) return keyPress(13);
            if (k->key() == Qt::Key_Escape) return keyPress(27);
        } else if (watched == grid_ && enter) {
            open();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform

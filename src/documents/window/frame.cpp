/*
 * Runs the life of one document window: the line in hand, the list with its totals, and the
 * presses that save, print, delete or refresh. bind keeps the window's hooks in row_ and routes
 * the buttons to the methods, which call those hooks in a fixed order. Whether a line is being
 * changed is held in editing_ and takenBack_, set through startEdit and endEdit so that the
 * window's own words follow. printNo_ carries a stored number from save to saveAndPrint.
 */
#include "documents/window/frame.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "core/accvalues.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

namespace docwindow {

using namespace platform;

QString nextSlot(const QString& shown, int count) {
    const double n = AccLib::ReadNumber(shown);
    // With count 5, "4" becomes "5" and "5" stays. Unchanged text is handed back as it was typed.
    return n < count ? QString::number(int(n) + 1) : shown;
}

QString previousSlot(const QString& shown) {
    const double n = AccLib::ReadNumber(shown);
    return n > 1 ? QString::number(int(n) - 1) : shown;
}

void Frame::bind(Row row) {
    // Stored before anything is bound, since the button handlers reach the hooks through `this`
    // when pressed; the frame must therefore outlive those presses.
    row_ = std::move(row);
    if (row_.numberBox.number) bindNumberBox(row_.numberBox);
    if (QLineEdit* box = row_.slotBox.box) {
        const int count = row_.slotBox.count;
        if (row_.slotBox.next) onClick(row_.slotBox.next, [box, count] { box->setText(nextSlot(box->text(), count)); });
        if (row_.slotBox.previous) onClick(row_.slotBox.previous, [box] { box->setText(previousSlot(box->text())); });
        if (row_.slotBox.changed) onChange(box, row_.slotBox.changed);
    }
    if (row_.add) onClick(row_.add, [this] { add(); });
    if (row_.modify) onClick(row_.modify, [this] { takeBack(); });
    if (row_.remove) onClick(row_.remove, [this] { remove(); });
    if (row_.save) onClick(row_.save, [this] { save(); });
    if (row_.savePrint) onClick(row_.savePrint, [this] { saveAndPrint(); });
    if (row_.del) onClick(row_.del, [this] { deleteDocument(); });
    if (row_.refresh) onClick(row_.refresh, [this] { refresh(); });
}

void Frame::mirror() {
    const LineWords& w = row_.words;
    if (w.mode) *w.mode = editing_ ? w.editWord : w.newWord;
    // The number is passed on only while a line is being changed; ending the change resets the
    // mode word alone.
    if (w.number && editing_) w.number(takenBack_);
}

void Frame::startEdit(qint64 line) {
    editing_ = true;
    takenBack_ = line;
    mirror();
}

void Frame::endEdit() {
    editing_ = false;
    takenBack_ = 0;
    mirror();
}

bool Frame::add() {
    // A refused line leaves the change open and the row filled, so the next Add still writes over
    // the same line.
    if (!row_.writeLine(takenBack())) return false;
    endEdit();
    if (row_.afterAdd) row_.afterAdd();
    reload();
    if (row_.clearLine) row_.clearLine();
    focusCode();
    return true;
}

void Frame::focusCode() {
    if (!row_.code) return;
    if (row_.codeFocusWhenShown) focus(row_.code);
    else row_.code->setFocus();
}

void Frame::takeBack() {
    if (!row_.takeBack) return;
    if (const std::optional<qint64> line = row_.takeBack()) startEdit(*line);
}

void Frame::escape() {
    if (row_.clearLine) row_.clearLine();
    endEdit();
    focusCode();
}

void Frame::reload() {
    if (row_.fillList) row_.fillList();
    if (row_.totals) row_.totals();
}

void Frame::remove() {
    LineRemoval r = row_.removal;
    r.lines = row_.lines;
    r.remove = [this, take = row_.removal.remove](int listRow) {
        const qint64 line = row_.lineOfRow ? row_.lineOfRow(listRow) : 0;
        take(listRow);
        using E = Row::RemoveEnds;
        if (row_.removeEnds == E::AnyLine || (row_.removeEnds == E::ThatLine && editing_ && takenBack_ == line)) endEdit();
    };
    r.reload = [this] { reload(); };
    removeLine(r);
}

bool Frame::save() {
    const SaveReply r = row_.saveDocument();
    if (!r.saved) return false;
    // Kept before the messages and the window's clearing, because saveAndPrint reads it after all
    // of them. A refused save returns above and leaves it as it was.
    printNo_ = r.number;
    if (r.stored) show(*r.stored);
    if (!r.savedAs.isEmpty()) MsgBox(r.savedAs, vbOKOnly | vbInformation, kAppTitle);
    show(r.after);
    endEdit();
    if (row_.saved) row_.saved(r);
    return true;
}

void Frame::saveAndPrint() {
    // Only what this press saved is printed (or, where the window says so, its own number).
    SaveAndPrint s;
    s.save = [this] {
        // Emptied so that a refused save yields no number. Where printNumber is set its answer is
        // taken even then, and isStored decides whether it prints.
        printNo_.clear();
        save();
        const QString number = row_.printNumber ? row_.printNumber() : printNo_;
        printNo_.clear();
        return number;
    };
    s.stored = row_.isStored;
    s.invalid = row_.invalidPrint;
    s.print = row_.print;
    docwindow::saveAndPrint(s);
}

void Frame::deleteDocument() {
    const std::optional<QString> question = row_.deleteQuestion();
    if (!question) return;
    // Starts as not deleted, so answering No still reaches afterDelete, with false.
    DeleteReply r;
    if (MsgBox(*question, vbYesNo | vbCritical, kAppTitle) == vbYes) {
        r = row_.deleteDocument();
        show(r.after);
    }
    if (row_.afterDelete) row_.afterDelete(r.deleted);
}

void Frame::refresh() {
    endEdit();
    forgetToken();
    if (row_.refreshWindow) row_.refreshWindow();
}

}  // namespace docwindow

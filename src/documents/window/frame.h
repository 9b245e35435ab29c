#pragma once
// The frame of a document window: the part every document window has, owned once. A window
// composes one Frame, hands it its controls and its few hooks (docwindow::Frame::Row), and is
// left with its layout, the reading of its boxes into its module's entry and the writing back of
// what the save answers, and its document's rows (documents::Kind, its refusal table, its list's
// columns).
//
// What the frame owns:
// - the number box with its series and its recall, and the slot box with its keys where the
//   document parks in several slots;
// - the line in hand: an Add writes the entry row as a new line or over the line taken back from
//   the list; the take-back marks that line; ClearLine and Esc end the change; the line's mode is
//   mirrored into the window's own words (its `mLineMode`) and number;
// - the line list filled from the slot and the totals refreshed after it, Remove;
// - the save token, kept through the attempts of one save (documents::TokenKept);
// - Save, Save & Print, Delete and Refresh on their buttons: a refused save has said its refusal
//   (platform::Refusals in the window's hook) and nothing follows; a stored one says the lost
//   reply's notice, the number it got when another counter took the one shown, then what the
//   commit left to say, before the window clears itself;
// - the close guard.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "documents/window/docwindow.h"
#include "platform/notice.h"

class QAbstractButton;
class QLineEdit;
class QWidget;
namespace platform {
class ListView;
}

namespace docwindow {

// The slot box of a document parked in several slots: its keys step the slot "1".."count"; the
// box's change reloads the lines (`changed`).
struct SlotBox {
    QLineEdit* box = nullptr;
    QAbstractButton *next = nullptr, *previous = nullptr;
    int count = 5;  // the slots "1".."count"
    std::function<void()> changed{};
};
// The slot after (or before) the one shown; the same text at the last (first) slot.
QString nextSlot(const QString& shown, int count);
QString previousSlot(const QString& shown);

// What a save press answered.
struct SaveReply {
    bool saved = false;      // false: refused, the refusal already said by the window's hook
    QString number{};        // the number stored
    std::optional<platform::Notice> stored{};  // a lost reply's (or an earlier attempt's) notice
    QString savedAs{};       // said when another counter took the number shown (empty: nothing)
    platform::Notices after{};  // what the commit left to say (posting, audit row)
};

// What a delete press answered.
struct DeleteReply {
    bool deleted = false;  // false: refused (said by the hook) or answered No
    platform::Notices after{};
};

class Frame {
public:
    // The window's words for the line in hand ("New"/"Edit", "NEW"/"EDIT") and where it keeps
    // the line's number: the frame writes them as the line changes.
    struct LineWords {
        QString* mode = nullptr;
        QString newWord = QStringLiteral("NEW");
        QString editWord = QStringLiteral("EDIT");
        std::function<void(qint64 line)> number{};
    };

    struct Row {
        // ---- The number box, the slot box ----
        NumberBox numberBox{};
        SlotBox slotBox{};
        // ---- The entry row ----
        QWidget* code = nullptr;        // where the focus goes after an Add and an Esc
        bool codeFocusWhenShown = false;  // only where the code box can take it (docwindow::focus)
        QAbstractButton* add = nullptr;
        LineWords words{};
        // The Add: the entry row written into the slot as a new line (`takenBack` 0) or over the
        // line taken back; true when it was written (a refusal has said itself, the row stays).
        std::function<bool(qint64 takenBack)> writeLine{};
        std::function<void()> clearLine{};  // ClearLine: the entry row emptied
        std::function<void()> afterAdd{};   // what the window hides or resets after a written line
        // The take-back: the chosen line's cells into the entry row; its line number, or none
        // when no line was taken.
        std::function<std::optional<qint64>()> takeBack{};
        // ---- The line list ----
        platform::ListView* lines = nullptr;
        QAbstractButton *modify = nullptr, *remove = nullptr;
        // The list filled from the slot (the frame then refreshes the totals).
        std::function<void()> fillList{};
        std::function<void()> totals{};
        LineRemoval removal{};  // its `remove` takes the line out of the slot; `reload` is the frame's
        // The number of the line a list row holds, and which removal ends the change of the line
        // in hand: that very line's, any line's, or none.
        std::function<qint64(int row)> lineOfRow{};
        enum class RemoveEnds { None, ThatLine, AnyLine } removeEnds = RemoveEnds::ThatLine;
        // ---- The document ----
        QAbstractButton *save = nullptr, *savePrint = nullptr, *del = nullptr, *refresh = nullptr;
        std::function<SaveReply()> saveDocument{};  // reads the window, saves under token()
        std::function<void(const SaveReply&)> saved{};  // the window cleared for the next document
        std::function<bool(const QString& number)> isStored{};  // what Save & Print prints
        QString invalidPrint{};
        std::function<void(const QString& number)> print{};
        // The number Save & Print prints after the save (none: the number that press stored).
        std::function<QString()> printNumber{};
        // Delete: the question (none: nothing to delete, the hook said why), on Yes the delete and
        // what it left to say, then the window's clearing whatever the answer (`afterDelete`
        // learns whether it went).
        std::function<std::optional<QString>()> deleteQuestion{};
        std::function<DeleteReply()> deleteDocument{};
        std::function<void(bool deleted)> afterDelete{};
        std::function<void()> refreshWindow{};  // Refresh: the window emptied for a new document
        // ---- Closing ----
        CloseGuard close{};
    };

    Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Takes the row and binds the number box, the slot box and the buttons it names (a button
    // left out stays the window's).
    void bind(Row row);
    const Row& row() const { return row_; }

    // ---- The line in hand ----
    bool editing() const { return editing_; }
    qint64 takenBack() const { return editing_ ? takenBack_ : 0; }  // 0: the row is a new line
    void startEdit(qint64 line);
    void endEdit();  // the row is a new line again
    bool add();      // the Add press; true when the line was written
    void takeBack(); // the list's double-click, Modify
    void escape();   // ClearLine and Esc: the row emptied, the change ended, the focus to the code

    // ---- The list ----
    void reload();   // the list from the slot, then the totals
    void remove();   // the Remove press

    // ---- The document ----
    QString& token() { return token_; }  // the save token of the document on the screen
    void forgetToken() { token_.clear(); }
    // Save: true when stored.
    bool save();
    void saveAndPrint();
    void deleteDocument();
    void refresh();  // the line ended, the token forgotten, the window emptied
    bool keepOpen() const { return docwindow::keepOpen(row_.close); }

private:
    void mirror();
    void focusCode();
    Row row_;
    qint64 takenBack_ = 0;
    bool editing_ = false;
    QString token_;
    QString printNo_;
};

}  // namespace docwindow

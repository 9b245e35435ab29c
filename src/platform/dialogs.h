#pragma once
// Message boxes, input boxes and file dialogs, all through one place so that tests can answer
// them from a script and see every message shown.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace platform {

// Button and icon flags and answers, with the values of the classic message-box API.
enum MsgStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The application's title, used when a message names none.
inline const QString kAppTitle = QStringLiteral("QEL Vantrel");
// The company name of the application itself (its version information), which some boxes carry
// as their title; not the shop's company name.
inline const QString kAppCompany = QStringLiteral("QEL Vantrel Pvt .Ltd.");
// The title of the boxes titled "with the company name of the program's version information":
// the application's company name above.
QString versionCompany();

int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// Returns the typed text, or an empty text on Cancel.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString(),
                 bool masked = false);
QString GetOpenFileName(const QString& title, const QString& filter, const QString& folder = QString());
QString GetSaveFileName(const QString& title, const QString& filter, const QString& folder = QString());
// The system's filter form ("Pictures|*.jpg;*.bmp|All|*.*": description and patterns in turn; a
// last part without a partner is a pattern of its own) in the form the file dialogs take
// ("Pictures (*.jpg *.bmp);;All (*.*)").
QString qtFileFilter(const QString& filter);

// What a test sees and answers.
struct ShownDialog {
    enum Kind { Message, Input, OpenFile, SaveFile } kind = Message;
    QString prompt;
    QString title;
    int style = 0;
    QString answerText;
    int answer = 0;
    // File dialogs: the filter as the caller passed it and the folder they open on.
    QString filter = {};
    QString folder = {};
};

// Answers dialogs for a test. It answers only what the test queued: a plain notice (OK only)
// is acknowledged by itself and recorded, but a question, an input box, a file dialog or an
// "Error :" box that finds no queued answer is unexpected: it is recorded as such and answered
// the harmless way (No, Cancel, an empty text), and the test fixture fails the test.
class DialogScript {
public:
    // Answers are taken in order.
    void answer(int result) { answers_.push_back({result, {}}); }
    void answerText(const QString& text) { answers_.push_back({vbOK, text}); }
    // An "Error :" box the test expects (answered OK).
    void expectError() { answer(vbOK); }
    const std::vector<ShownDialog>& shown() const { return shown_; }
    QStringList prompts() const;
    // The dialogs that found no queued answer.
    const std::vector<ShownDialog>& unexpected() const { return unexpected_; }
    // Queued answers no dialog took.
    int pendingAnswers() const { return int(answers_.size()); }
    void clear() { shown_.clear(); answers_.clear(); unexpected_.clear(); }
    bool pending() const { return !answers_.empty(); }

    // Internal: called by the dialog functions.
    ShownDialog take(ShownDialog d);
private:
    struct Answer { int result; QString text; };
    std::deque<Answer> answers_;
    std::vector<ShownDialog> shown_;
    std::vector<ShownDialog> unexpected_;
};

// Installs (or with nullptr removes) the script that answers every dialog instead of a person.
void setDialogScript(DialogScript* script);
DialogScript* dialogScript();

// "Error :" followed by the description, in a box with the application's title.
void ShowError(const QString& description);

}  // namespace platform

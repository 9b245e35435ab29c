/*
 * Opens message, input and file dialogs through Qt, or has a script answer them without opening a
 * window. Each dialog function looks at one shared script pointer first; when it is set, the
 * request goes to DialogScript::take, which picks an answer and records the dialog with it. The
 * pointer is not owned, so a script must be removed with setDialogScript(nullptr) before it is
 * destroyed.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace platform {

QString versionCompany() { return kAppCompany; }


namespace {
DialogScript* gScript = nullptr;

// The answer that changes nothing, for a dialog the test did not expect.
int harmlessAnswer(int style) {
    // The low three bits hold the button set: vbCritical with vbYesNo is 20, and 20 & 7 is 4, so
    // the answer is vbNo.
    switch (style & 7) {
    case vbOKCancel: return vbCancel;
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNoCancel: return vbCancel;
    case vbYesNo: return vbNo;
    case vbRetryCancel: return vbCancel;
    default: return vbOK;
    }
}

// ShowError's boxes have only an OK button too, so the prefix alone tells them from notices; it
// must stay the same as the one ShowError writes.
bool isNotice(const ShownDialog& d) {
    return d.kind == ShownDialog::Message && (d.style & 7) == vbOKOnly && !d.prompt.startsWith(QLatin1String("Error :"));
}

QWidget* parentWindow() { return QApplication::activeWindow(); }
}  // namespace

QStringList DialogScript::prompts() const {
    QStringList out;
    for (const auto& d : shown_) out << d.prompt;
    return out;
}

ShownDialog DialogScript::take(ShownDialog d) {
    // A queued answer goes to the next dialog of whatever kind. A plain notice takes one as well,
    // so an answer meant for a later question is used up by a notice shown before it.
    if (!answers_.empty()) {
        d.answer = answers_.front().result;
        // A null text, as answer() queues it, leaves the dialog's own text: an input box answered
        // vbOK then returns its default.
        if (!answers_.front().text.isNull()) d.answerText = answers_.front().text;
        answers_.pop_front();
    } else if (isNotice(d)) {
        d.answer = vbOK;
    } else {
        d.answer = d.kind == ShownDialog::Message ? harmlessAnswer(d.style) : vbCancel;
        d.answerText.clear();
        unexpected_.push_back(d);
    }
    shown_.push_back(d);
    return d;
}

void setDialogScript(DialogScript* script) { gScript = script; }
DialogScript* dialogScript() { return gScript; }

int MsgBox(const QString& prompt, int style, const QString& title) {
    const QString caption = title.isEmpty() ? kAppTitle : title;
    if (gScript) return gScript->take({ShownDialog::Message, prompt, caption, style, {}, 0}).answer;

    QMessageBox box(parentWindow());
    box.setWindowTitle(caption);
    box.setText(prompt);
    // The icon is a value in bits 4 to 6, not a set of flags: vbExclamation (48) contains the bits
    // of both vbCritical and vbQuestion, so the masked value is compared whole.
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton b; int r; };
    std::vector<B> buttons;
    switch (style & 7) {
    case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore: buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}}; break;
    case vbYesNoCancel: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    for (const auto& b : buttons) box.addButton(b.b);
    // A zero-based position in the list above: vbYesNoCancel with vbDefaultButton2 gives 1, the No
    // button. A position past the end, such as the third of Yes and No, leaves the choice to Qt.
    const std::size_t def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].b);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& b : buttons)
        if (b.b == pressed) return b.r;
    return (style & 7) == vbOKOnly ? vbOK : vbCancel;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool masked) {
    const QString caption = title.isEmpty() ? kAppTitle : title;
    if (gScript) {
        ShownDialog d{ShownDialog::Input, prompt, caption, 0, defaultText, 0};
        d = gScript->take(d);
        return d.answer == vbCancel ? QString() : d.answerText;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(parentWindow(), caption, prompt,
                                               masked ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

// The title doubles as the recorded prompt, so that prompts() lists file dialogs too. The script
// sees the filter as passed; it is converted only for the real dialog.
static QString fileDialog(ShownDialog::Kind kind, const QString& title, const QString& filter, const QString& folder) {
    if (gScript) {
        ShownDialog d{kind, title, title, 0, {}, 0, filter, folder};
        d = gScript->take(d);
        return d.answer == vbCancel ? QString() : d.answerText;
    }
    const QString qtFilter = qtFileFilter(filter);
    return kind == ShownDialog::OpenFile ? QFileDialog::getOpenFileName(parentWindow(), title, folder, qtFilter)
                                         : QFileDialog::getSaveFileName(parentWindow(), title, folder, qtFilter);
}

QString qtFileFilter(const QString& filter) {
    if (filter.isEmpty() || !filter.contains(QLatin1Char('|'))) return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in twos: "Pictures|*.jpg;*.bmp|*.txt" gives "Pictures (*.jpg *.bmp);;*.txt
    // (*.txt)", the last part serving as its own name.
    for (int i = 0; i < parts.size(); i += 2) {
        const bool paired = i + 1 < parts.size();
        const QString patterns = (paired ? parts[i + 1] : parts[i]).split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        const QString name = paired ? parts[i] : patterns;
        out << QStringLiteral("%1 (%2)").arg(name.trimmed(), patterns.trimmed());
    }
    return out.join(QStringLiteral(";;"));
}

QString GetOpenFileName(const QString& title, const QString& filter, const QString& folder) {
    return fileDialog(ShownDialog::OpenFile, title, filter, folder);
}

QString GetSaveFileName(const QString& title, const QString& filter, const QString& folder) {
    return fileDialog(ShownDialog::SaveFile, title, filter, folder);
}

void ShowError(const QString& description) { MsgBox(QStringLiteral("Error :") + description, vbOKOnly, kAppTitle); }

}  // namespace platform

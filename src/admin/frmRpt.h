#pragma once
// The text viewer: one window for the whole program that shows a text print file (as a rule
// "DEV.txt") and lets the operator search it, change the look of the selected text, print the
// box through the printer dialog, send the print file itself to the counter's printer or its
// "Print with USB" command, mail it, and save the box as rich text.
#include <functional>

#include "platform/forms.h"

class QComboBox;
class QMenuBar;
class QMenu;
class QAction;
class QPushButton;
class QTextEdit;
class QWidget;

class frmRpt : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmRpt";
    frmRpt();

    // The viewer protocol as one call: loads the file into the box (replacing what it showed),
    // shows the window modeless and brings it to the front.
    static frmRpt& ShowFile(const QString& path);

    // Loads a text file into the box; the control bytes stay in the file but are not drawn.
    void loadFile(const QString& path);
    // The box's text as the file gave it, less the control bytes.
    QString text() const;

    QWidget* Toolbar1;
    QPushButton *cmdClose, *cmdFind, *cmdRefresh, *cmdMail, *cmdItalic, *cmdBold, *cmdPrint, *Save;
    QComboBox *C1, *C2, *C3;
    QMenuBar* menu;
    QMenu *mnuFile, *mnuED;
    QAction *cmdSave, *Page_Setup, *mnuFilePrn, *cmdPrintwithusb, *mnuFileExit;
    QAction *mnuEdCut, *mnuEdCpy, *mnuEDPaste, *mnuEdSelAll;
    QTextEdit* RTB;

    // The commands (the toolbar's and the menus').
    void cmdFind_Click();
    void cmdRefresh_Click();
    void cmdMail_Click();
    void cmdBold_Click();
    void cmdItalic_Click();
    void cmdPrint_Click();
    void Save_Click();
    void Page_Setup_Click();
    void PrnButt();             // "&Print": the print file, as its writer left it, to the printer
    void cmdPrintwithusb_Click();
    void C1_Click();
    void C2_Click();
    void C3_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_KeyDown(QKeyEvent* event) override;

private:
    QString file_;
};

namespace admin {
// The Print step every text report repeats: runs the writer (which leaves "DEV.txt" written) and
// shows "DEV.txt" in the viewer.
void ShowTextReport(const std::function<void()>& writer);
// The box's rich text as an RTF document (fonts, sizes, colours, bold and italic).
QByteArray richTextFile(const QTextEdit& box);
}  // namespace admin

/*
 * Shows a text report in a rich text editor, where it can be searched, formatted, printed, saved
 * as RTF or mailed. admin::ShowTextReport runs a writer and opens DEV.txt from the program folder
 * through ShowFile, which loads the text before it shows the window. The format handlers pass
 * their change through mergeSelection. Two sources feed the output: the toolbar's Print and both
 * Save commands take the document in the editor with its edits, while the menu's Print, Print with
 * USB and Mail take DEV.txt from disk.
 */
#include "admin/frmRpt.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <stdexcept>

#include "core/globals.h"
#include "core/mail.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/notice.h"
#include "platform/printer.h"
#include "printing/settings.h"

using platform::onClick;
using platform::Place;

namespace msg {
const QString kFind = QStringLiteral("Find String :");
const QString kMailTo = QStringLiteral("Mail the report to :");
const QString kSaveAs = QStringLiteral("Save As");
const QString kAllFiles = QStringLiteral("All Files (*.*)|*.*");
const QString kMailSubject = QStringLiteral("Report");
const QString kMailBody = QStringLiteral("Report");
}  // namespace msg

namespace {

// The colours of C3 by position; the last two follow the desktop's scheme.
QColor colourAt(int index, const QWidget& w) {
    // The case numbers follow the order of the entries put into C3 by the constructor, so a change
    // to that list must be made here too. Yellow is entry 4 and gives 255, 255, 0. Entry 0, and -1
    // for no choice, fall through to black.
    switch (index) {
    case 1: return QColor(0, 0, 255);
    case 2: return QColor(255, 0, 0);
    case 3: return QColor(0, 255, 0);
    case 4: return QColor(255, 255, 0);
    case 5: return QColor(255, 0, 255);
    case 6: return QColor(0, 255, 255);
    case 7: return w.palette().color(QPalette::Window);
    case 8: return w.palette().color(QPalette::Button);
    default: return QColor(0, 0, 0);
    }
}

void mergeSelection(QTextEdit* box, const QTextCharFormat& f) {
    // Merging changes just the properties set in f, so a new colour leaves font and weight alone.
    // With no selection, mergeCurrentCharFormat makes the change apply to the text typed next.
    QTextCursor c = box->textCursor();
    c.mergeCharFormat(f);
    box->mergeCurrentCharFormat(f);
}

}  // namespace

frmRpt::frmRpt() : Form(QString::fromLatin1(kName)) {
    Toolbar1 = new QWidget(this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), Toolbar1);
    cmdFind = new QPushButton(QStringLiteral("&Search"), Toolbar1);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), Toolbar1);
    cmdMail = new QPushButton(QStringLiteral("&Mail"), Toolbar1);
    cmdItalic = new QPushButton(QStringLiteral("&I"), Toolbar1);
    cmdBold = new QPushButton(QStringLiteral("&B"), Toolbar1);
    cmdPrint = new QPushButton(Toolbar1);
    cmdPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdPrint->setToolTip(QStringLiteral("Print"));
    Save = new QPushButton(Toolbar1);
    Save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Save->setToolTip(QStringLiteral("Save"));
    C1 = new QComboBox(Toolbar1);
    C1->addItems({"Arial", "Arial Black", "Arjun", "Courier", "Courier New", "DevLys 010", "Impact", "Lucida Console", "Tahoma",
                  "Verdana"});
    C2 = new QComboBox(Toolbar1);
    C2->addItems({"8", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28"});
    C3 = new QComboBox(Toolbar1);
    C3->addItems({"Black", "Blue", "Red", "Green", "Yellow", "Magenta", "Cyan", "Desktop", "MenuBar"});
    // A combo box selects its first entry when it is filled; -1 leaves it blank, so it does not
    // name a format that the text may not have.
    for (QComboBox* c : {C1, C2, C3}) c->setCurrentIndex(-1);

    menu = new QMenuBar(this);
    mnuFile = menu->addMenu(QStringLiteral("&File"));
    cmdSave = mnuFile->addAction(QStringLiteral("&Save"));
    mnuFile->addSeparator();
    Page_Setup = mnuFile->addAction(QStringLiteral("Page Setup"));
    mnuFilePrn = mnuFile->addAction(QStringLiteral("&Print"));
    cmdPrintwithusb = mnuFile->addAction(QStringLiteral("Print with USB"));
    mnuFile->addSeparator();
    mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuED = menu->addMenu(QStringLiteral("&Edit"));
    mnuEdCut = mnuED->addAction(QStringLiteral("C&ut"));
    mnuEdCpy = mnuED->addAction(QStringLiteral("&Copy"));
    mnuEDPaste = mnuED->addAction(QStringLiteral("&Paste"));
    mnuED->addSeparator();
    mnuEdSelAll = mnuED->addAction(QStringLiteral("Select &All"));

    RTB = new QTextEdit(this);
    // Without wrapping, a long report line stays on one line and its columns stay under each
    // other.
    RTB->setLineWrapMode(QTextEdit::NoWrap);
    RTB->setAcceptRichText(true);

    std::vector<Place> places = {{menu, 0, 0, 12000, 330}, {Toolbar1, 0, 330, 12000, 450}};
    // x runs along the toolbar with gaps of 45. Four buttons of 1000 and four of 450 bring it from
    // 60 to 6220, where C1 starts; C2 follows at 8065 and C3 at 8810.
    int x = 60;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdClose, cmdFind, cmdRefresh, cmdMail, cmdItalic, cmdBold, cmdPrint, Save}) {
        const int width = (w == cmdItalic || w == cmdBold || w == cmdPrint || w == Save) ? 450 : 1000;
        places.push_back({w, x, 30, width, 390});
        x += width + 45;
    }
    places.push_back({C1, x, 30, 1800, 390});
    places.push_back({C2, x + 1845, 30, 700, 390});
    places.push_back({C3, x + 2590, 30, 1300, 390});
    places.push_back({RTB, 0, 780, 12000, 7200});
    platform::applyPlaces(places);
    setTwipsSize(12000, 8000);
    setCaption(QStringLiteral("..\\Text . . . "));
    setKeyPreview(true);

    onClick(cmdClose, [this] { Unload(); });
    onClick(cmdFind, [this] { cmdFind_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
    onClick(cmdMail, [this] { cmdMail_Click(); });
    onClick(cmdItalic, [this] { cmdItalic_Click(); });
    onClick(cmdBold, [this] { cmdBold_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(Save, [this] { Save_Click(); });
    platform::onTriggered(cmdSave, [this] { Save_Click(); });
    platform::onTriggered(Page_Setup, [this] { Page_Setup_Click(); });
    // This goes to PrnButt, which prints DEV.txt, whereas the toolbar's print button opens the
    // print dialog for the editor's document.
    platform::onTriggered(mnuFilePrn, [this] { PrnButt(); });
    platform::onTriggered(cmdPrintwithusb, [this] { cmdPrintwithusb_Click(); });
    platform::onTriggered(mnuFileExit, [this] { Unload(); });
    platform::onTriggered(mnuEdCut, [this] { RTB->cut(); });
    platform::onTriggered(mnuEdCpy, [this] { RTB->copy(); });
    platform::onTriggered(mnuEDPaste, [this] { RTB->paste(); });
    platform::onTriggered(mnuEdSelAll, [this] { RTB->selectAll(); });
    // activated fires on a choice by the user, even of the entry already shown, and not when code
    // sets the index. The same font can thus be applied again to another selection.
    connect(C1, &QComboBox::activated, this, platform::guard([this] { C1_Click(); }));
    connect(C2, &QComboBox::activated, this, platform::guard([this] { C2_Click(); }));
    connect(C3, &QComboBox::activated, this, platform::guard([this] { C3_Click(); }));
}

// This is the fallback font for text without a format of its own; richTextFile also reads it from
// the box when a fragment names no family or size.
void frmRpt::Form_Load() { RTB->setFont(QFont(QStringLiteral("Courier New"), 14)); }

void frmRpt::Form_Resize() {
    const int w = width(), h = height();
    menu->setGeometry(0, 0, w, menu->height());
    Toolbar1->setGeometry(0, Toolbar1->y(), w, Toolbar1->height());
    // The editor takes what is left below the toolbar. The lower bound of 0 matters when the
    // window is shorter than the editor's top: a top of 52 in a height of 40 would give -12.
    RTB->setGeometry(0, RTB->y(), w, std::max(0, h - RTB->y()));
}

bool frmRpt::Form_KeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Unload();
        return true;
    }
    return false;
}

frmRpt& frmRpt::ShowFile(const QString& path) {
    frmRpt& v = platform::formInstance<frmRpt>();
    // Loading comes before Show, so a file that cannot be opened throws before this call brings up
    // the window.
    v.loadFile(path);
    v.Show();
    v.raise();
    v.activateWindow();
    return v;
}

void frmRpt::loadFile(const QString& path) {
    ensureLoaded();
    QFile f(path);
    // The check stands before file_ and the text are touched, so a failed open leaves the earlier
    // report in place.
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(QStringLiteral("Cannot read %1").arg(path).toStdString());
    const QByteArray bytes = f.readAll();
    file_ = path;
    if (bytes.startsWith("{\\rtf")) {
        // Our own saved reports: shown as their text.
        RTB->setPlainText(platform::fromWindows1252(bytes));
        return;
    }
    QString t = platform::fromWindows1252(bytes);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString shown;
    shown.reserve(t.size());
    // Control characters below 0x20 are dropped, apart from newline and tab, so a form feed
    // between A and B leaves AB. Line ends were reduced to a single newline above, and a lone
    // carriage return goes here.
    for (QChar c : t)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\n') || c == QLatin1Char('\t')) shown += c;
    RTB->setPlainText(shown);
    RTB->moveCursor(QTextCursor::Start);
}

QString frmRpt::text() const { return RTB->toPlainText(); }

void frmRpt::C1_Click() {
    QTextCharFormat f;
    f.setFontFamilies({C1->currentText().isEmpty() ? QStringLiteral("Courier") : C1->currentText()});
    mergeSelection(RTB, f);
    RTB->setFocus();
}

void frmRpt::C2_Click() {
    QTextCharFormat f;
    // The entry's text is the point size itself; with nothing chosen, 10 is used.
    f.setFontPointSize(C2->currentText().isEmpty() ? 10 : C2->currentText().toInt());
    mergeSelection(RTB, f);
    RTB->setFocus();
}

void frmRpt::C3_Click() {
    QTextCharFormat f;
    f.setForeground(colourAt(C3->currentIndex(), *this));
    mergeSelection(RTB, f);
    if (C3->currentIndex() >= 0) RTB->setFocus();
}

void frmRpt::cmdBold_Click() {
    const QTextCursor c = RTB->textCursor();
    // Bold only when the whole selection is bold already.
    bool allBold = c.hasSelection();
    if (c.hasSelection()) {
        QTextCursor probe(RTB->document());
        // charFormat describes the character before the cursor, so the probe starts one past the
        // selection's start and includes its end. A selection from 3 to 6 holds characters 3, 4
        // and 5, and is tested at positions 4, 5 and 6. The loop stops at the first character that
        // is not bold.
        for (int p = c.selectionStart() + 1; p <= c.selectionEnd() && allBold; ++p) {
            probe.setPosition(p);
            allBold = probe.charFormat().fontWeight() >= QFont::Bold;
        }
    } else {
        allBold = RTB->currentCharFormat().fontWeight() >= QFont::Bold;
    }
    QTextCharFormat f;
    // A mixed selection becomes bold throughout; a second click then finds it all bold and sets it
    // back to normal.
    f.setFontWeight(allBold ? QFont::Normal : QFont::Bold);
    mergeSelection(RTB, f);
    RTB->setFocus();
}

void frmRpt::cmdItalic_Click() {
    const QTextCursor c = RTB->textCursor();
    bool allItalic = c.hasSelection();
    if (c.hasSelection()) {
        QTextCursor probe(RTB->document());
        // Positions are tested as in cmdBold_Click: each one speaks for the character before it.
        for (int p = c.selectionStart() + 1; p <= c.selectionEnd() && allItalic; ++p) {
            probe.setPosition(p);
            allItalic = probe.charFormat().fontItalic();
        }
    } else {
        allItalic = RTB->currentCharFormat().fontItalic();
    }
    QTextCharFormat f;
    f.setFontItalic(!allItalic);
    mergeSelection(RTB, f);
    RTB->setFocus();
}

void frmRpt::cmdFind_Click() {
    const QString what = platform::InputBox(msg::kFind, platform::kAppTitle);
    if (what.isEmpty()) return;
    // The search starts at the top of the document and ignores case, so the same string finds the
    // first match each time. With no match, selection and text stay as they were.
    const QTextCursor found = RTB->document()->find(what);
    if (found.isNull()) return;
    RTB->setTextCursor(found);
    QTextCharFormat f;
    // The match is marked by real formatting, 12 point bold, which stays in the document and so
    // goes into a later save or toolbar print.
    f.setFontPointSize(12);
    f.setFontWeight(QFont::Bold);
    mergeSelection(RTB, f);
}

void frmRpt::cmdRefresh_Click() {
    // The whole document gets one plain font again; the file is not read anew. Italics and colours
    // remain, because the merged format does not set them.
    RTB->selectAll();
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Lucida Console")});
    f.setFontPointSize(10);
    f.setFontWeight(QFont::Normal);
    mergeSelection(RTB, f);
}

void frmRpt::cmdPrint_Click() {
    QPrinter printer;
    const printing::PrintSettings s = printing::counterPrintSettings();
    // An empty setting leaves the printer that QPrinter picked by default. The name must be set
    // before the dialog is built, so that the dialog opens on it.
    if (!s.pagePrinter.isEmpty()) printer.setPrinterName(s.pagePrinter);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    const bool selection = RTB->textCursor().hasSelection();
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
    if (selection) dialog.setPrintRange(QAbstractPrintDialog::Selection);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog has put the user's choices into printer by now. For a selection, the fragment is
    // copied into a document of its own, since QTextDocument::print puts out a whole document.
    if (selection && dialog.printRange() == QAbstractPrintDialog::Selection) {
        QTextDocument part;
        QTextCursor(&part).insertFragment(RTB->textCursor().selection());
        part.print(&printer);
    } else {
        RTB->document()->print(&printer);
    }
}

void frmRpt::Page_Setup_Click() {
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    dialog.exec();
}

void frmRpt::Save_Click() {
    const QString path = platform::GetSaveFileName(msg::kSaveAs, msg::kAllFiles);
    if (path.isEmpty()) return;
    setCaption(path);
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing file as it was. The order open, write, commit is kept by the
    // short-circuit, and a failure at any of them throws.
    if (!f.open(QIODevice::WriteOnly) || f.write(admin::richTextFile(*RTB)) < 0 || !f.commit())
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
}

void frmRpt::PrnButt() { printing::PrintTextFile(AccLib::programFile(QStringLiteral("DEV.txt"))); }

void frmRpt::cmdPrintwithusb_Click() { printing::PrintTextWithUsb(AccLib::programFile(QStringLiteral("DEV.txt"))); }

void frmRpt::cmdMail_Click() {
    const QString to = platform::InputBox(msg::kMailTo, platform::kAppTitle).trimmed();
    if (to.isEmpty()) return;  // cancelled: nothing goes, nothing is said
    // A notice is shown if SendMail returns one; otherwise the command ends without a message.
    if (const auto notice = AccLib::SendMail(AccLib::gMasterConn, to, msg::kMailSubject, msg::kMailBody,
                                             AccLib::programFile(QStringLiteral("DEV.txt"))))
        platform::show(*notice);
}

namespace admin {

void ShowTextReport(const std::function<void()>& writer) {
    // The writer gets no path: it has to leave its report in DEV.txt in the program folder, and
    // finish before the file is read. If it throws, no window is opened.
    writer();
    frmRpt::ShowFile(AccLib::programFile(QStringLiteral("DEV.txt")));
}

namespace {
QByteArray rtfText(const QString& t) {
    QByteArray out;
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') out += '\\', out += char(u);
        else if (u == '\t') out += "\\tab ";
        else if (u < 0x80) out += char(u);
        else out += "\\u" + QByteArray::number(qint16(u)) + "?";
    }
    return out;
}
}  // namespace

QByteArray richTextFile(const QTextEdit& box) {
    QStringList fonts;
    // Black is entered first, so colour 0 is always black. The body is built before the header
    // because the font and colour tables, which must precede it in the file, are complete only
    // after the last fragment.
    QList<QColor> colours{QColor(0, 0, 0)};
    QByteArray body;
    const QTextDocument* doc = box.document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            QString family = f.fontFamilies().toStringList().value(0);
            if (family.isEmpty()) family = box.font().family();
            if (!fonts.contains(family)) fonts << family;
            // No brush means that the text has no colour of its own, which counts as black.
            const QColor colour = f.foreground().style() == Qt::NoBrush ? QColor(0, 0, 0) : f.foreground().color();
            if (!colours.contains(colour)) colours << colour;
            const double size = f.fontPointSize() > 0 ? f.fontPointSize() : box.font().pointSizeF();
            // RTF gives sizes in half points, so 10.5 becomes 21. The braces confine the format to
            // this fragment, and the space ends the last control word without being part of the
            // text. Bold red Hi in 12 point Arial, as the first fragment, gives {\f0\fs24\cf1\b
            // Hi}.
            body += "{\\f" + QByteArray::number(fonts.indexOf(family)) + "\\fs" + QByteArray::number(qRound(size * 2)) + "\\cf" +
                    QByteArray::number(colours.indexOf(colour)) + (f.fontWeight() >= QFont::Bold ? "\\b" : "") +
                    (f.fontItalic() ? "\\i" : "") + " " + rtfText(frag.text()) + "}";
        }
        // The paragraph mark goes between blocks and not after the last, so no empty line is added
        // at the end.
        if (b.next().isValid()) body += "\\par\n";
    }
    QByteArray out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    // Both tables are written in list order, because the \f and \cf numbers in the body are
    // positions in these lists.
    for (int i = 0; i < fonts.size(); ++i) out += "{\\f" + QByteArray::number(i) + "\\fmodern " + rtfText(fonts[i]) + ";}";
    out += "}{\\colortbl";
    for (const QColor& c : colours)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ";";
    out += "}\n" + body + "}\n";
    return out;
}

}  // namespace admin

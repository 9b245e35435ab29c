#include "masters/frmUtilityBarCodePrint.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "printing/labels/formats.h"

using namespace platform;

namespace {
constexpr int kGridRows = 25;  // the headings and 24 lines
}

frmUtilityBarCodePrint::frmUtilityBarCodePrint() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Bar Code Format Define"));
    txtFormat = new QLineEdit(this);
    txtCnn = new QLineEdit(this);
    txtPort = new QLineEdit(this);
    MSGRID = new FlexGrid(this);
    Text1 = new QLineEdit(this);
    Frame1 = new QGroupBox(QStringLiteral("Save"), this);
    cmdYes = new QPushButton(QStringLiteral("&Yes"), Frame1);
    cmdNo = new QPushButton(QStringLiteral("&No"), Frame1);
    applyPlaces({
        {new QLabel(QStringLiteral("Format Name :"), this), 120, 120, 1300, 285},
        {txtFormat, 1450, 120, 3000, 315},
        {new QLabel(QStringLiteral("Connection :"), this), 120, 520, 1300, 285},
        {txtCnn, 1450, 520, 6000, 315},
        {new QLabel(QStringLiteral("Port :"), this), 7600, 520, 700, 285},
        {txtPort, 8350, 520, 1500, 315},
        {MSGRID, 120, 960, 11400, 5200},
        {Frame1, 120, 6280, 2900, 780},
        {cmdYes, 120, 280, 1200, 400},
        {cmdNo, 1500, 280, 1200, 400},
    });
    setTwipsSize(11640, 7300);
    editor = new GridCellEditor(MSGRID, Text1, this);
    editor->setTransform([](const QString& t) { return t; });  // commands keep their letter case
    editor->setAdvance([this] { return enterMove(); });
    MSGRID->installEventFilter(this);
    connect(txtFormat, &QLineEdit::textChanged, this, guard([this] { LoadFormat(); }));
    onLostFocus(txtFormat, [this] { LoadFormat(); });
    onClick(cmdYes, [this] { cmdYes_Click(); });
    onClick(cmdNo, [this] { cmdNo_Click(); });
}

void frmUtilityBarCodePrint::Form_Load() { guarded([this] { LoadFormat(); }); }

void frmUtilityBarCodePrint::LoadFormat() {
    const printing::labels::LabelFormat f = printing::labels::loadLabelFormat(AccLib::gMasterConn, txtFormat->text());
    const int rows = std::max(kGridRows, int(f.lines.size()) + 1);
    MSGRID->Clear();
    MSGRID->setRows(rows);
    MSGRID->setCols(3);
    MSGRID->setFixedRows(1);
    MSGRID->setFixedCols(1);
    MSGRID->setRow(0);
    MSGRID->setTextMatrix(0, 0, QStringLiteral("Sr"));
    MSGRID->setTextMatrix(0, 1, QStringLiteral("Command Line"));
    MSGRID->setTextMatrix(0, 2, QStringLiteral("Fields"));
    MSGRID->setColWidth(1, 6500);
    MSGRID->setColWidth(2, 4000);
    MSGRID->setRowHeight(0, twips(300));
    for (int r = 1; r < rows; ++r) {
        MSGRID->setTextMatrix(r, 0, QString::number(r));
        const bool stored = size_t(r - 1) < f.lines.size();
        MSGRID->setTextMatrix(r, 1, stored ? f.lines[size_t(r - 1)].first : QString());
        MSGRID->setTextMatrix(r, 2, stored ? f.lines[size_t(r - 1)].second : QString());
    }
    txtCnn->setText(f.cnn);
    txtPort->setText(f.port);
}

// Enter in the editor: from column 0 or 1 to the next column, from column 2 to column 1 of the
// next row; past the last row the failure is reported and the editor stays.
bool frmUtilityBarCodePrint::enterMove() {
    const int col = MSGRID->Col();
    if (col < 2) {
        MSGRID->setCol(col + 1);
        return true;
    }
    if (MSGRID->Row() + 1 >= MSGRID->Rows()) {
        MsgBox(QStringLiteral("Erorr :") + QStringLiteral("Invalid Row Value"), vbOKOnly, kAppTitle);
        return false;
    }
    MSGRID->setRow(MSGRID->Row() + 1);
    MSGRID->setCol(1);
    return true;
}

bool frmUtilityBarCodePrint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSGRID && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (MSGRID->Col() != 1) MSGRID->setText(QString());
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmUtilityBarCodePrint::cmdYes_Click() {
    printing::labels::LabelFormat f;
    f.cnn = txtCnn->text();
    f.port = txtPort->text();
    for (int r = 1; r < MSGRID->Rows(); ++r) {
        const QString line = MSGRID->TextMatrix(r, 1);
        if (line.isEmpty()) continue;
        MsgBox(line, vbOKOnly, kAppTitle);
        f.lines.emplace_back(line, MSGRID->TextMatrix(r, 2));
    }
    printing::labels::saveLabelFormat(AccLib::gMasterConn, txtFormat->text(), f);
    MsgBox(QStringLiteral("Your Records Saved !!"), vbInformation, kAppTitle);
}

void frmUtilityBarCodePrint::Form_Resize() {
    const int innerW = width() * kTwipsPerPixel, innerH = height() * kTwipsPerPixel;
    const int top = MSGRID->y() * kTwipsPerPixel, frameH = Frame1->height() * kTwipsPerPixel;
    MSGRID->resize(twips(std::max(0, innerW - 200)), twips(std::max(0, innerH - top - 200 - frameH)));
}

// Bar Code Format Define as an operator uses it: formats loaded whole (a short one after a long
// one, a new name), the cell editor's Enter moves and Delete, the save with its boxes and the
// lines reloaded in order. Both engines.
#include <gtest/gtest.h>

#include "admin/register.h"
#include "core/globals.h"
#include "masters/frmUtilityBarCodePrint.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "printing/labels/formats.h"
#include "support/fixture.h"

using namespace printing::labels;
using platform::vbOK;

namespace {

class LabelEditor : public vt::FormTest<frmUtilityBarCodePrint> {
protected:
    void SetUp() override {
        vt::FormTest<frmUtilityBarCodePrint>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        vt::ensureApp();
        admin::registerPrintForms();
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::FormTest<frmUtilityBarCodePrint>::TearDown();
    }
    static LabelFormat format(int lines, const char* tag) {
        LabelFormat f;
        f.cnn = QStringLiteral("cnn-") + tag;
        f.port = QStringLiteral("LPT1");
        for (int i = 1; i <= lines; ++i)
            f.lines.emplace_back(QStringLiteral("%1 line %2").arg(tag).arg(i), QStringLiteral("f%1").arg(i));
        return f;
    }
    QString cell(int r, int c) { return form->MSGRID->TextMatrix(r, c); }
};

TEST_P(LabelEditor, LoadsWholeFormatsAndSavesInOrder) {
    saveLabelFormat(AccLib::gMasterConn, "LONG", format(10, "long"));
    saveLabelFormat(AccLib::gMasterConn, "SHORT", format(3, "short"));
    saveLabelFormat(AccLib::gMasterConn, "HUGE", format(30, "huge"));
    open();
    EXPECT_EQ(form->windowTitle(), "Bar Code Format Define");
    EXPECT_EQ(form->MSGRID->Rows(), 25);
    EXPECT_EQ(cell(0, 1), "Command Line");
    EXPECT_EQ(cell(24, 0), "24");

    vt::retype(form->txtFormat, "LONG");
    EXPECT_EQ(cell(10, 1), "long line 10");
    vt::retype(form->txtFormat, "SHORT");
    EXPECT_EQ(cell(3, 1), "short line 3");
    EXPECT_EQ(cell(4, 1), "") << "the longer format's rows are emptied";
    EXPECT_EQ(form->txtCnn->text(), "cnn-short");
    vt::retype(form->txtFormat, "NEW");
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_EQ(form->txtCnn->text(), "");
    vt::retype(form->txtFormat, "HUGE");
    EXPECT_EQ(form->MSGRID->Rows(), 31);
    EXPECT_EQ(cell(30, 1), "huge line 30");

    // Editing SHORT: Enter moves from column 1 to 2, from 2 to column 1 of the next row.
    vt::retype(form->txtFormat, "SHORT");
    vt::leave(form->txtFormat, form->MSGRID);  // leaving the name box loads the format once more
    form->MSGRID->setRow(1);
    form->MSGRID->setCol(1);
    form->MSGRID_DblClick();
    form->Text1->setText("Edited cmd");
    vt::enter(form->Text1);
    EXPECT_EQ(cell(1, 1), "Edited cmd") << "no upper-casing";
    EXPECT_EQ(form->MSGRID->Col(), 2);
    form->Text1->setText("F1");
    vt::enter(form->Text1);
    EXPECT_EQ(form->MSGRID->Row(), 2);
    EXPECT_EQ(form->MSGRID->Col(), 1);
    vt::key(form->Text1, Qt::Key_Escape);
    EXPECT_FALSE(form->Text1->isVisible());
    // Delete empties a fields cell, never a command-line cell.
    form->MSGRID->setRow(3);
    form->MSGRID->setCol(2);
    vt::key(form->MSGRID, Qt::Key_Delete);
    form->MSGRID->setCol(1);
    vt::key(form->MSGRID, Qt::Key_Delete);
    EXPECT_EQ(cell(3, 2), "");
    EXPECT_EQ(cell(3, 1), "short line 3");
    // Past the last row: "Erorr :" and the editor stays.
    form->MSGRID->setRow(24);
    form->MSGRID->setCol(2);
    form->MSGRID_DblClick();
    dialogs.clear();
    vt::enter(form->Text1);
    EXPECT_EQ(dialogs.prompts(), QStringList{"Erorr :Invalid Row Value"});
    vt::key(form->Text1, Qt::Key_Escape);

    dialogs.clear();
    form->cmdYes_Click();
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Edited cmd", "short line 2", "short line 3", "Your Records Saved !!"}));
    EXPECT_TRUE(form->isVisible());
    const LabelFormat back = loadLabelFormat(AccLib::gMasterConn, "SHORT");
    ASSERT_EQ(back.lines.size(), 3u);
    EXPECT_EQ(back.lines[0], std::make_pair(QStringLiteral("Edited cmd"), QStringLiteral("F1")));
    EXPECT_EQ(back.lines[2], std::make_pair(QStringLiteral("short line 3"), QString()));
    EXPECT_EQ(loadLabelFormat(AccLib::gMasterConn, "LONG").lines.size(), 10u) << "other formats stay";

    // A save that fails halfway shows "Error :" and leaves the format as stored.
    platform::execute(AccLib::gMasterConn, QStringLiteral("ALTER TABLE BARCODEFORMAT DROP COLUMN FieldsName"));
    dialogs.clear();
    for (int i = 0; i < 3; ++i) dialogs.answer(vbOK);  // the boxes of the three lines
    dialogs.expectError();
    vt::click(form->cmdYes);
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM BARCODEFORMAT WHERE FileName = 'SHORT'")).toInt(), 3);
    ASSERT_FALSE(dialogs.prompts().isEmpty());
    EXPECT_TRUE(dialogs.prompts().last().startsWith("Error :")) << dialogs.prompts().join("/").toStdString();
}

}  // namespace

VT_BOTH_ENGINES(LabelEditor);

/*
 * Maintains schemes that give a free quantity or a discount on an item, optionally for a batch,
 * within a period. The form starts in New mode, where Save writes one scheme per ticked item or,
 * with none ticked, for the item in the name box. Edit copies a listed scheme into the boxes and
 * makes the next Save an update, after which the form is in New mode again. The list of schemes
 * doubles as the source for editing and deleting, so its column order matters to several methods
 * and it is reloaded after changes.
 */
#include "masters/frmScheme.h"

#include <QLabel>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "masters/picklists.h"
#include "masters/schemes.h"
#include "masters/taxes.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"

using namespace platform;

namespace {
namespace msg {
const QString kInvalidDate = QStringLiteral("INVALID DATE !!");
const QString kInvalidScheme = QStringLiteral("Invalid Scheme ");
const QString kInvalidProduct = QStringLiteral("Invalid Product Selected!!");
const QString kInvalidBatch = QStringLiteral("INVALID BATCH !!");
const QString kAskDelete = QStringLiteral("Do you want to delete this scheme  ");
const QString kAskPurge = QStringLiteral("Do you want to delete all expried scheme :");
}  // namespace msg

// A date box's text as a date; throws like a failed conversion.
QDate boxDate(const MaskedBox* box) {
    const QDate d = AccLib::ParseDate(box->Text());
    // The exception leaves cmdSave_Click before its checks and before any write, so a scheme
    // cannot be stored with an unreadable date.
    if (!d.isValid()) throw std::invalid_argument("Type mismatch");
    return d;
}
}  // namespace

frmScheme::frmScheme() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Scheme Entry"));
    Frame3 = new QFrame(this);
    txtIName = new DropDownCombo(Frame3);
    txtIName->setEditable(true);
    txtIName->setCompleter(nullptr);  // the box completes nothing by itself
    txtICode = new QLineEdit(Frame3);
    txtBHNo = new QComboBox(Frame3);
    txtBHNo->setEditable(true);
    txtBHNo->setCompleter(nullptr);  // the box completes nothing by itself
    ChkOnBatch = new QCheckBox(QStringLiteral("On All Batch"), Frame3);
    aFrom = new MaskedBox(Frame3);
    aUpto = new MaskedBox(Frame3);
    for (MaskedBox* b : {aFrom, aUpto}) b->setMask(QStringLiteral("##/##/####"));
    auto* fraOnQty = new QGroupBox(QStringLiteral("On Qty"), Frame3);
    txtOnQty = new QLineEdit(fraOnQty);
    txtSQty = new QLineEdit(fraOnQty);
    auto* fraDisc = new QGroupBox(QStringLiteral("Discount( %) "), Frame3);
    txtOnQty1 = new QLineEdit(fraDisc);
    txtDisc = new QLineEdit(fraDisc);
    cmdSave = new QPushButton(QStringLiteral("&Save"), Frame3);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), Frame3);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), Frame3);
    CMDexit = new QPushButton(QStringLiteral("E&xit"), Frame3);
    Command1 = new QPushButton(QStringLiteral("&Delete all expried scheme"), Frame3);
    lv1 = new ListView(Frame3);
    lv1->setCheckboxes(true);
    lv1->setColumns({QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("From"),
                     QStringLiteral("Upto"), QStringLiteral("Qty for Scheme Qty"), QStringLiteral("Scheme Qty"),
                     QStringLiteral("Qty for Disc"), QStringLiteral("Scheme Discount"), QStringLiteral("Batch"),
                     QStringLiteral("ID")});
    txtFilter = new QLineEdit(Frame3);
    ListofItem = new ListView(Frame3);
    ListofItem->setCheckboxes(true);
    chkall = new QCheckBox(QStringLiteral("Select all"), Frame3);
    ListofBatch = new PickList(Frame3);
    // The status bar is a child of the form, not of Frame3, so it does not move when Form_Resize
    // shifts the frame.
    St1 = new StatusBar(1, this);
    auto label = [this](const char* t, QWidget* parent) { return new QLabel(QString::fromLatin1(t), parent); };

    // Places are relative to the parent, which is why the boxes in the two group frames share the
    // same coordinates. The item list has the same place and size as the scheme list and covers it
    // while shown.
    applyPlaces({
        {Frame3, 60, 60, 11800, 5800},
        {label("ITEM", Frame3), 120, 120, 900, 285},       {txtIName, 1000, 120, 4200, 315},
        {txtICode, 5300, 120, 1400, 315},
        {label("Batch/Style", Frame3), 120, 520, 900, 285}, {txtBHNo, 1000, 520, 1800, 315},
        {ChkOnBatch, 2900, 520, 1600, 285},
        {ListofBatch, 1000, 840, 1800, 1500},
        {label("From ", Frame3), 120, 920, 900, 285},       {aFrom, 1000, 920, 1300, 315},
        {label("Upto", Frame3), 2500, 920, 600, 285},       {aUpto, 3100, 920, 1300, 315},
        {fraOnQty, 120, 1320, 3000, 700},
        {txtOnQty, 120, 280, 1300, 315},                   {txtSQty, 1550, 280, 1300, 315},
        {fraDisc, 3300, 1320, 3000, 700},
        {txtOnQty1, 120, 280, 1300, 315},                  {txtDisc, 1550, 280, 1300, 315},
        {label("Filter Scheme items", Frame3), 6500, 120, 1700, 285},
        {txtFilter, 8200, 120, 2400, 315},
        {chkall, 10700, 120, 1000, 285},
        {lv1, 120, 2160, 11500, 3000},
        {ListofItem, 120, 2160, 11500, 3000},
        {cmdSave, 120, 5260, 1200, 400},
        {cmdEdit, 1400, 5260, 1200, 400},
        {cmdDelete, 2680, 5260, 1200, 400},
        {Command1, 3960, 5260, 2800, 400},
        {CMDexit, 6840, 5260, 1200, 400},
        {St1, 0, 6000, 12015, 300},
    });

    // Enter leads from the period through the quantities and the discount to Save, so a scheme can
    // be typed without the mouse.
    EnterToNext({{aFrom, aUpto}, {aUpto, txtOnQty}, {txtOnQty, txtSQty}, {txtSQty, txtOnQty1},
                 {txtOnQty1, txtDisc}, {txtDisc, cmdSave}});
    SelectAllOnFocus({aFrom, aUpto});
    CloseForm(CMDexit, this);

    // The record. The item code and the period carry over to the next scheme; the figures are
    // read as typed and stored as the number each begins with.
    fields_ = FieldMap(QStringLiteral("SCHEME"), {
        {txtIName, QStringLiteral("IName")},
        {txtICode, QStringLiteral("Icode"), FieldKind::Text, {}, -1, true},
        {txtBHNo, QStringLiteral("BhNo")},
        {aFrom, QStringLiteral("SFrom"), FieldKind::Text, {}, 0, true},
        {aUpto, QStringLiteral("SUpto"), FieldKind::Text, {}, 0, true},
        {txtOnQty, QStringLiteral("OnQty"), FieldKind::Text, {}, 0},
        {txtSQty, QStringLiteral("SQty"), FieldKind::Text, {}, 0},
        {txtOnQty1, QStringLiteral("OnQty1"), FieldKind::Text, {}, 0},
        {txtDisc, QStringLiteral("Disc"), FieldKind::Text, {}, 0},
    });

    // Item list and its filter: the shared item pick list (F10 opens the product form).
    onChange(txtFilter, [this] { LoadItemList(); });
    masters::bindItemFilterKeys(txtFilter, ListofItem);
    ColumnClickSort(ListofItem);
    onClick(chkall, [this] { chkall_Click(); });

    // Name box and batch box.
    connect(txtIName, &DropDownCombo::DropDown, this, guard([this] { txtIName_DropDown(); }));
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });
    // The item code is passed as a callback, so the batch field works with the code in the box at
    // that moment, not the one present when the form was built.
    masters::bindBatchField(AccLib::gConn, txtBHNo, ListofBatch, txtOnQty, [this] { return txtICode->text(); });
    // Ticking the box only disables the batch box; its text stays. Save therefore passes both the
    // text and the tick to saveForItem.
    connect(ChkOnBatch, &QCheckBox::toggled, this, [this](bool on) { txtBHNo->setEnabled(!on); });

    // F5 in the scheme list reads the schemes again and drops the ticks set there, since the rows
    // are rebuilt.
    onKeyDown(lv1, [this](int key, int) {
        if (key == vbKeyF5) loadScheme();
    });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
}

void frmScheme::Form_Load() {
    move(twips(10), twips(10));
    setTwipsSize(12015, 6705);
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    aFrom->setText(today);
    aUpto->setText(today);
    // Both lists share one spot, so the item list starts hidden to leave the schemes in view. It
    // appears when the name box is dropped down and is hidden again after a save.
    ListofItem->move(lv1->pos());
    ListofItem->hide();
    ListofBatch->hide();
    guarded([this] {
        LoadItemList();
        loadScheme();
    });
    // There is no New button: the form opens ready to add, and Save returns to this mode.
    mode.set(EntryMode::New);
}

void frmScheme::Form_Resize() {
    // Centres the frame, a little above the middle. In a window 400 wide a frame 300 wide starts
    // at 50; in a smaller window the offset would be negative and is held at 0, so the top left
    // corner stays visible.
    Frame3->move(std::max(0, (width() - Frame3->width()) / 2), std::max(0, (height() - Frame3->height()) / 2 - twips(400)));
}

void frmScheme::loadScheme() {
    lv1->clear();
    lv1->setColumnWidth(0, twips(1300));
    lv1->setColumnWidth(1, twips(4600));
    for (const QSqlRecord& r : schemes::allSchemes(AccLib::gConn)) {
        auto t = [&](const char* col) { return AccLib::NullToStr(r.value(QLatin1String(col))); };
        // Other methods read these columns by number: 0 to 8 refill the boxes on Edit, 0 and 8
        // identify rows for the purge, and 9 holds the ID used for deletion. A new column must not
        // shift them.
        lv1->addItem(t("Icode"), {t("IName"), AccLib::DisplayDate(r.value(QStringLiteral("SFrom"))),
                                  AccLib::DisplayDate(r.value(QStringLiteral("SUpto"))), t("OnQty"), t("SQty"),
                                  t("OnQty1"), t("Disc"), t("BhNo"), t("ID")});
    }
}

void frmScheme::LoadItemList() {
    // This runs at load and on each change of the filter text, so the list is already filled when
    // the name box drops it down.
    masters::FillItemList(AccLib::gConn, ListofItem, txtFilter->text(), masters::ItemMatch::NameContainsGroupCompanyBegin,
                          masters::kSchemeItemWidths);
}

void frmScheme::LoadBatchList() { masters::LoadBatchList(AccLib::gConn, ListofBatch, txtICode->text()); }

void frmScheme::chkall_Click() { masters::tickAll(ListofItem, chkall->isChecked()); }

void frmScheme::txtIName_DropDown() { showList(ListofItem); }

void frmScheme::txtIName_LostFocus() {
    // A name with no matching item leaves the code box as it was. The code must be set before the
    // batch list is loaded, because that list is read for the code in the box.
    if (auto code = masters::itemCodeForName(AccLib::gConn, txtIName->currentText())) txtICode->setText(*code);
    LoadBatchList();
}

void frmScheme::cmdSave_Click() {
    const Row scheme = fields_.read();
    schemes::Values v;
    // The dates are taken from the boxes because the field map holds the period as plain text,
    // while the check and the save need real dates.
    v.from = boxDate(aFrom);
    v.upto = boxDate(aUpto);
    // Each figure is the number its text begins with, so "10 pcs" counts as 10.
    v.onQty = taxes::leadingNumber(scheme.text(QStringLiteral("OnQty")));
    v.sQty = taxes::leadingNumber(scheme.text(QStringLiteral("SQty")));
    v.onQty1 = taxes::leadingNumber(scheme.text(QStringLiteral("OnQty1")));
    v.disc = taxes::leadingNumber(scheme.text(QStringLiteral("Disc")));
    const Refusals<schemes::SchemeCheck> refusals{
        {schemes::SchemeCheck::BadPeriod, msg::kInvalidDate, vbOKOnly},
        {schemes::SchemeCheck::NoQuantity, msg::kInvalidScheme, vbCritical, txtOnQty},
    };
    // This check stands before the split by mode, so new and changed schemes meet the same rules.
    // A bad period gives only a message; a missing quantity also names the box to return to.
    if (refusals.show(schemes::checkScheme(v))) return;
    if (mode.is(EntryMode::Edit)) {
        v.iname = scheme.text(QStringLiteral("IName"));
        // An update is addressed by the item code and batch in the boxes. Ticks in the item list
        // play no part in this branch.
        schemes::updateScheme(AccLib::gConn, scheme.text(QStringLiteral("Icode")), scheme.text(QStringLiteral("BhNo")), v);
    } else {
        // The ticked items of the list; with none ticked, the item chosen by name. The batch
        // box stays the same for every item.
        std::vector<std::pair<QString, QString>> items;
        for (int i = 0; i < ListofItem->count(); ++i)
            if (ListofItem->isChecked(i)) items.push_back({ListofItem->itemText(i, 0), ListofItem->itemText(i, 1)});
        // With two items ticked and batch "B1" there are two saves, both for "B1". With none
        // ticked, this line makes a list of one from the boxes, so the loop below serves both
        // cases.
        if (items.empty()) items.push_back({txtICode->text(), txtIName->currentText()});
        const QString batch = scheme.text(QStringLiteral("BhNo"));
        const Refusals<schemes::ItemSave> itemRefusals{
            {schemes::ItemSave::NoProduct, msg::kInvalidProduct, vbCritical, txtIName},
            {schemes::ItemSave::NoSuchBatch, msg::kInvalidBatch, vbOKOnly},
        };
        for (const auto& [code, name] : items) {
            // The boxes are set before the save, so if an item is refused they show which one it
            // was. The period and figures in v are shared by all the items; only the name changes.
            txtICode->setText(code);
            txtIName->setEditText(name);
            v.iname = name;
            // A refusal returns without the clean-up below, so the mode, the figures and the item
            // list stay as they are for a correction.
            if (itemRefusals.show(schemes::saveForItem(AccLib::gConn, code, batch, ChkOnBatch->isChecked(), v))) return;
        }
    }
    hideList(ListofItem);
    loadScheme();
    mode.set(EntryMode::New);
    // The item code and the period survive this clearing, so the next scheme for the same item
    // needs only its new figures.
    fields_.clear();
}

void frmScheme::cmdEdit_Click() {
    if (lv1->count() == 0) return;
    const int row = lv1->selectedRow();
    if (row >= 0) {
        // The boxes are filled from the text of the selected row, not by a new read of the
        // database, so they show what the list showed when last loaded.
        fields_.fill({{"Icode", lv1->itemText(row, 0)}, {"IName", lv1->itemText(row, 1)}, {"SFrom", lv1->itemText(row, 2)},
                      {"SUpto", lv1->itemText(row, 3)}, {"OnQty", lv1->itemText(row, 4)}, {"SQty", lv1->itemText(row, 5)},
                      {"OnQty1", lv1->itemText(row, 6)}, {"Disc", lv1->itemText(row, 7)}, {"BhNo", lv1->itemText(row, 8)}});
    }
    mode.set(EntryMode::Edit);
    txtIName->setFocus();
}

void frmScheme::cmdDelete_Click() {
    if (lv1->count() == 0) return;
    if (MsgBox(msg::kAskDelete, vbYesNo | vbCritical, kAppTitle) == vbYes) {
        std::vector<int> ids;
        for (int i = 0; i < lv1->count(); ++i)
            if (lv1->isChecked(i)) ids.push_back(lv1->itemText(i, 9).toInt());
        schemes::deleteSchemeRows(AccLib::gConn, ids);
    }
    loadScheme();
}

void frmScheme::Command1_Click() {
    if (lv1->count() == 0) return;
    // The date is taken once, so the question and the deletion use the same day even if midnight
    // passes while the question is open.
    const QDate today = QDate::currentDate();
    if (MsgBox(msg::kAskPurge + AccLib::DisplayDate(today), vbYesNo | vbCritical, kAppTitle) == vbYes) {
        std::vector<std::pair<QString, QString>> rows;
        // Every listed row is passed as a pair of item code and batch, ticked or not;
        // deleteExpired gets the date along with them to pick out what has expired.
        for (int i = 0; i < lv1->count(); ++i) rows.push_back({lv1->itemText(i, 0), lv1->itemText(i, 8)});
        schemes::deleteExpired(AccLib::gConn, rows, today);
    }
    // The list is read again after either answer, which also clears its ticks.
    loadScheme();
}

void frmScheme::CMDexit_Click() { Unload(); }

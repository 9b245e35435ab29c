#include "masters/frmScheme.h"

#include <QLabel>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "masters/schemes.h"
#include "masters/taxes.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"

using namespace platform;

namespace {
namespace msg {
const QString kInvalidDate = QStringLiteral("INVALID DATE !!");
const QString kInvalidScheme = QStringLiteral("Invalid Scheme ");
const QString kInvalidProduct = QStringLiteral("Invalid Product Selected!!");
const QString kInvalidBatch = QStringLiteral("INVALID BATCH !!");
const QString kAskDelete = QStringLiteral("Do you want to delete this scheme  ");
const QString kAskPurge = QStringLiteral("Do you want to delete all expried scheme :");
const QString kTitle = QStringLiteral("QEL Vantrel");
}  // namespace msg

// A date box's text as a date; throws like a failed conversion.
QDate boxDate(const MaskedBox* box) {
    const QDate d = AccLib::ParseDate(box->Text());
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
    St1 = new StatusBar(1, this);
    auto label = [this](const char* t, QWidget* parent) { return new QLabel(QString::fromLatin1(t), parent); };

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

    EnterToNext({{aFrom, aUpto}, {aUpto, txtOnQty}, {txtOnQty, txtSQty}, {txtSQty, txtOnQty1},
                 {txtOnQty1, txtDisc}, {txtDisc, cmdSave}});
    SelectAllOnFocus({aFrom, aUpto});
    CloseForm(CMDexit, this);

    // Item list and its filter.
    onChange(txtFilter, [this] { LoadItemList(); });
    onKeyDown(txtFilter, [this](int key, int) { txtFilter_KeyDown(key); });
    onKeyDown(ListofItem, [this](int key, int) {
        if (key == vbKeyEscape) hideList(ListofItem);
    });
    ColumnClickSort(ListofItem);
    connect(chkall, &QCheckBox::clicked, this, &frmScheme::chkall_Click);

    // Name box and batch box.
    connect(txtIName, &DropDownCombo::DropDown, this, &frmScheme::txtIName_DropDown);
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });
    TypeAheadFilter(AccLib::gConn, txtBHNo, ListofBatch,
                    TypeAhead{QStringLiteral("BATCH"), QStringLiteral("BHNO"),
                              {{QStringLiteral("ICODE"), [this] { return QVariant(txtICode->text()); }}}});
    DownKeys keys;
    keys.f4 = false;
    keys.trim = true;
    ListOnDownKey(txtBHNo, ListofBatch, txtOnQty, keys);
    PickFromList(ListofBatch, txtBHNo);
    ListKeyDown(ListofBatch, txtBHNo);
    connect(ChkOnBatch, &QCheckBox::toggled, this, [this](bool on) { txtBHNo->setEnabled(!on); });

    onKeyDown(lv1, [this](int key, int) {
        if (key == vbKeyF5) loadScheme();
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmScheme::cmdSave_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmScheme::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmScheme::cmdDelete_Click);
    connect(Command1, &QPushButton::clicked, this, &frmScheme::Command1_Click);
}

void frmScheme::Form_Load() {
    move(twips(10), twips(10));
    setTwipsSize(12015, 6705);
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    aFrom->setText(today);
    aUpto->setText(today);
    ListofItem->move(lv1->pos());
    ListofItem->hide();
    ListofBatch->hide();
    try {
        LoadItemList();
        loadScheme();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    mEntryMode = QStringLiteral("NEW");
}

void frmScheme::Form_Resize() {
    Frame3->move(std::max(0, (width() - Frame3->width()) / 2), std::max(0, (height() - Frame3->height()) / 2 - twips(400)));
}

void frmScheme::loadScheme() {
    lv1->clear();
    lv1->setColumnWidth(0, twips(1300));
    lv1->setColumnWidth(1, twips(4600));
    for (const QSqlRecord& r : schemes::allSchemes(AccLib::gConn)) {
        auto t = [&](const char* col) { return AccLib::NullToStr(r.value(QLatin1String(col))); };
        lv1->addItem(t("Icode"), {t("IName"), AccLib::DisplayDate(r.value(QStringLiteral("SFrom"))),
                                  AccLib::DisplayDate(r.value(QStringLiteral("SUpto"))), t("OnQty"), t("SQty"),
                                  t("OnQty1"), t("Disc"), t("BhNo"), t("ID")});
    }
}

void frmScheme::LoadItemList() {
    ListofItem->clear();
    ListofItem->setColumns({QStringLiteral("ICode"), QStringLiteral("IName"), QStringLiteral("Category"),
                            QStringLiteral("Company"), QStringLiteral("Tax"), QStringLiteral("Rate"), QString(),
                            QString(), QString(), QString()});
    const int widths[] = {1500, 5000, 2500, 2500};
    for (int i = 0; i < 4; ++i) ListofItem->setColumnWidth(i, twips(widths[i]));
    try {
        for (const QSqlRecord& r : schemes::itemList(AccLib::gConn, txtFilter->text())) {
            auto t = [&](int i) { return AccLib::NullToStr(r.value(i)); };
            const QString rate = r.value(5).isNull() ? QString() : QString::number(r.value(5).toDouble(), 'f', 2);
            auto* item = ListofItem->addItem(t(0), {t(1), t(2), t(3), t(4), rate});
            item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        }
    } catch (const std::exception&) {
        // The list stays as far as it was filled.
    }
}

void frmScheme::LoadBatchList() {
    ListofBatch->Clear();
    for (const QString& b : schemes::batchesOf(AccLib::gConn, txtICode->text())) ListofBatch->AddItem(b);
}

void frmScheme::txtFilter_KeyDown(int key) {
    switch (key) {
    case vbKeyReturn:
        if (txtFilter->text().trimmed().isEmpty()) showList(ListofItem);
        break;
    case vbKeyEscape:
        hideList(ListofItem);
        txtFilter->setFocus();
        break;
    case vbKeyDown:
        if (isShown(ListofItem)) ListofItem->setFocus();
        break;
    case vbKeyF10:
        openForm(QStringLiteral("frmProduct"))();
        break;
    case vbKeyF4:
        showList(ListofItem);
        break;
    default:
        break;
    }
}

void frmScheme::chkall_Click() {
    for (int i = 0; i < ListofItem->count(); ++i) ListofItem->setChecked(i, chkall->isChecked());
}

void frmScheme::txtIName_DropDown() { showList(ListofItem); }

void frmScheme::txtIName_LostFocus() {
    try {
        const QString code = schemes::itemCodeByName(AccLib::gConn, txtIName->currentText());
        if (!code.isEmpty()) txtICode->setText(code);
        LoadBatchList();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void frmScheme::cmdSave_Click() {
    try {
        schemes::Values v;
        v.from = boxDate(aFrom);
        v.upto = boxDate(aUpto);
        if (v.upto < v.from) {
            MsgBox(msg::kInvalidDate);
            return;
        }
        v.onQty = taxes::leadingNumber(txtOnQty->text());
        v.sQty = taxes::leadingNumber(txtSQty->text());
        v.onQty1 = taxes::leadingNumber(txtOnQty1->text());
        v.disc = taxes::leadingNumber(txtDisc->text());
        if (!(v.onQty + v.onQty1 > 0)) {
            MsgBox(msg::kInvalidScheme, vbCritical, msg::kTitle);
            txtOnQty->setFocus();
            return;
        }
        if (mEntryMode == QLatin1String("EDIT")) {
            v.iname = txtIName->currentText();
            schemes::updateScheme(AccLib::gConn, txtICode->text(), txtBHNo->currentText(), v);
        } else {
            // The ticked items of the list; with none ticked, the item chosen by name. The batch
            // box stays the same for every item.
            std::vector<std::pair<QString, QString>> items;
            for (int i = 0; i < ListofItem->count(); ++i)
                if (ListofItem->isChecked(i)) items.push_back({ListofItem->itemText(i, 0), ListofItem->itemText(i, 1)});
            if (items.empty()) items.push_back({txtICode->text(), txtIName->currentText()});
            const QString batch = txtBHNo->currentText();
            for (const auto& [code, name] : items) {
                txtICode->setText(code);
                txtIName->setEditText(name);
                if (!schemes::productExists(AccLib::gConn, code)) {
                    MsgBox(msg::kInvalidProduct, vbCritical, msg::kTitle);
                    txtIName->setFocus();
                    return;
                }
                v.iname = name;
                if (ChkOnBatch->isChecked()) {
                    schemes::saveOnAllBatches(AccLib::gConn, code, v);
                } else if (schemes::saveOnBatch(AccLib::gConn, code, batch, v) == schemes::OneBatch::NoSuchBatch) {
                    MsgBox(msg::kInvalidBatch);
                    return;
                }
            }
        }
        hideList(ListofItem);
        loadScheme();
        mEntryMode = QStringLiteral("NEW");
        for (QWidget* w : {static_cast<QWidget*>(txtBHNo), static_cast<QWidget*>(txtIName)}) setFieldText(w, QString());
        for (QLineEdit* e : {txtOnQty1, txtOnQty, txtSQty, txtDisc}) e->clear();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void frmScheme::cmdEdit_Click() {
    if (lv1->count() == 0) return;
    const int row = lv1->selectedRow();
    if (row >= 0) {
        txtICode->setText(lv1->itemText(row, 0));
        txtIName->setEditText(lv1->itemText(row, 1));
        aFrom->setText(lv1->itemText(row, 2));
        aUpto->setText(lv1->itemText(row, 3));
        txtOnQty->setText(lv1->itemText(row, 4));
        txtSQty->setText(lv1->itemText(row, 5));
        txtOnQty1->setText(lv1->itemText(row, 6));
        txtDisc->setText(lv1->itemText(row, 7));
        txtBHNo->setEditText(lv1->itemText(row, 8));
    }
    mEntryMode = QStringLiteral("EDIT");
    txtIName->setFocus();
}

void frmScheme::cmdDelete_Click() {
    if (lv1->count() == 0) return;
    try {
        if (MsgBox(msg::kAskDelete, vbYesNo | vbCritical, msg::kTitle) == vbYes) {
            std::vector<int> ids;
            for (int i = 0; i < lv1->count(); ++i)
                if (lv1->isChecked(i)) ids.push_back(lv1->itemText(i, 9).toInt());
            schemes::deleteSchemeRows(AccLib::gConn, ids);
        }
        loadScheme();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void frmScheme::Command1_Click() {
    if (lv1->count() == 0) return;
    try {
        const QDate today = QDate::currentDate();
        if (MsgBox(msg::kAskPurge + AccLib::DisplayDate(today), vbYesNo | vbCritical, msg::kTitle) == vbYes) {
            std::vector<std::pair<QString, QString>> rows;
            for (int i = 0; i < lv1->count(); ++i) rows.push_back({lv1->itemText(i, 0), lv1->itemText(i, 8)});
            schemes::deleteExpired(AccLib::gConn, rows, today);
        }
        loadScheme();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void frmScheme::CMDexit_Click() { Unload(); }

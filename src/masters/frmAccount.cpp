/*
 * Runs the account entry window: boxes tied to the columns of HEAD by a field map, above a list of
 * the stored accounts. The entry mode steers it. In New mode, leaving the name box checks the name
 * and proposes a code, and Save refuses a code already stored; in Edit mode Save may write over
 * the account loaded from the list. Reading, checking and storing are done by the masters
 * functions on AccLib::gConn, while the handlers here collect the boxes, show the messages and
 * place the focus. The list is read again after each save or delete.
 */
#include "masters/frmAccount.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/export.h"
#include "core/globals.h"
#include "masters/accounts.h"
#include "masters/frmAccountGroup.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/rows.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("Account Entry");
const QString invalidCode = QStringLiteral("Invalid Code!!");
const QString invalidData = QStringLiteral("Invalid Data Entered ");
const QString nameExists = QStringLiteral("Customer Name already exist !!");
const QString codeExists = QStringLiteral("Code Already Exist !!");
const QString askDelete = QStringLiteral(" Are you want to Delete This Account ?        ");
const QString askExit = QStringLiteral("Do you want to cancel  & Exit ?");
const QString inUse = QStringLiteral("This account is used by %1 and cannot be deleted.");
}  // namespace msg
// The order is shared: LoadAccountList() adds its cells and sets its widths by these positions,
// and ExportAccounts() uses the texts as its heading row. A new column has to be added in the same
// place in each.
const QStringList kHeadings{"Code", "Name", "Add1", "Add2", "Phone", "Mobile", "Email", "VAT No.", "CST No.",
                            "PAN No.", "Led Group", "Dr", "Cr"};
}  // namespace

// Creates the widgets, places them, and sets up the tab order, field map and handlers. No account
// or group is read here; that waits for Form_Load().
frmAccount::frmAccount() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    // The form is the parent of each box, so Qt deletes the boxes together with it.
    auto edit = [this] { return new QLineEdit(this); };
    txtGroup = new QComboBox(this);
    txtGroup->setEditable(true);
    txtACType = new QComboBox(this);
    txtACType->addItems({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("S")});
    txtACType->setToolTip(QStringLiteral("A: other account, C: customer, S: supplier (the purchase screens list type S)"));
    txtName = edit(); txtCode = edit(); txtAdd1 = edit(); txtAdd2 = edit(); txtAdd3 = edit(); txtPIN = edit();
    txtArea = edit(); txtPHNo = edit(); txtMobile = edit(); txtEmail = edit(); txtDOb = edit(); txtDOA = edit();
    txtVATNo = edit(); txtCSTNo = edit(); txtPAnNo = edit(); txtContactPer = edit(); txtFilter = edit(); Text1 = edit();
    txtOpBalDr = new MaskedBox(this);
    txtOpBalDr->setFormat(QStringLiteral("#,##0.00"));
    txtOpBalCr = new MaskedBox(this);
    chkBlocked = new QCheckBox(QStringLiteral("Blocked"), this);
    lv1 = new ListView(this);
    lv1->setToolTip(QStringLiteral("Press Dbl click for Edit & Del press for Delete"));
    cmdAdd = new QPushButton(QStringLiteral("&Save"), this);
    cmdAdd->setToolTip(QStringLiteral("Save New Data and Update data "));
    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    CMDexit = new QPushButton(QStringLiteral("E&xit"), this);
    CMDexit->setToolTip(QStringLiteral("Exit from Account Head  Entry"));
    Command1 = new QPushButton(QStringLiteral("&Export"), this);
    txtGroup->setToolTip(QStringLiteral("Press F10 for Add New Group"));

    // One row per box: left picks the column (0 starts at 1320 twips, 1 at 7200) and top is a line
    // number of 400 twips each. Code, with 1 and 1, lands at x 7200, y 640 with its label at x
    // 6000. An empty label creates none, as for the second and third address lines.
    struct Field { const char* label; QWidget* w; int left, top, width; };
    const Field fields[] = {
        {"Led Group", txtGroup, 0, 0, 2500}, {"A/c Type", txtACType, 1, 0, 800}, {"M/S", txtName, 0, 1, 4200},
        {"Code", txtCode, 1, 1, 1600}, {"Address", txtAdd1, 0, 2, 4200}, {"", txtAdd2, 0, 3, 4200},
        {"", txtAdd3, 0, 4, 4200}, {"PIN", txtPIN, 1, 2, 1600}, {"Area", txtArea, 1, 3, 1600},
        {"Phone", txtPHNo, 0, 5, 2000}, {"Mobile", txtMobile, 1, 5, 1600}, {"E-Mail", txtEmail, 0, 6, 4200},
        {"DOB", txtDOb, 0, 7, 1600}, {"DOA", txtDOA, 1, 7, 1600}, {"VAT No.", txtVATNo, 0, 8, 2000},
        {"CST No.", txtCSTNo, 1, 8, 1600}, {"PAN No.", txtPAnNo, 0, 9, 2000}, {"OpBal Dr", txtOpBalDr, 0, 10, 1600},
        {"OpBal Cr", txtOpBalCr, 1, 10, 1600}, {"Contact Per", txtContactPer, 0, 11, 4200},
        {"Filter", txtFilter, 0, 13, 2500}, {"Total Customers", Text1, 1, 13, 1000},
    };
    std::vector<Place> places;
    for (const Field& f : fields) {
        const int x = f.left == 0 ? 1320 : 7200, y = 240 + f.top * 400;
        if (*f.label) places.push_back({new QLabel(QString::fromLatin1(f.label), this), x - 1200, y, 1150, 300});
        places.push_back({f.w, x, y, f.width, 315});
    }
    places.push_back({chkBlocked, 7200, 240 + 11 * 400, 1500, 300});
    places.push_back({lv1, 240, 6000, 14500, 3600});
    int bx = 240;
    for (QPushButton* b : {cmdNew, cmdAdd, cmdEdit, cmdDelete, Command1, CMDexit}) {
        places.push_back({b, bx, 9800, 1100, 400});
        bx += 1200;
    }
    applyPlaces(places);
    setTwipsSize(15000, 10500);
    // setTabOrder() links two widgets at a time, so the loop below chains each entry to the one
    // before it. The order is not that of the screen: Contact Per, Blocked and Filter come last,
    // after the list and the buttons.
    QWidget* order[] = {txtGroup, txtACType, txtName, txtCode, txtAdd1, txtAdd2, txtAdd3, txtPIN, txtArea, txtPHNo,
                        txtMobile, txtEmail, txtDOb, txtDOA, txtVATNo, txtCSTNo, txtPAnNo, txtOpBalDr, txtOpBalCr, cmdAdd,
                        lv1, CMDexit, cmdDelete, cmdNew, cmdEdit, Text1, Command1, txtContactPer, chkBlocked, txtFilter};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    setKeyPreview(true);
    SelectAllOnFocus({txtOpBalDr, txtOpBalCr});

    // The record: every column the form writes, with how each box shows and reads it. The type
    // box and the Blocked box keep their value for the next account.
    fields_ = FieldMap(QStringLiteral("HEAD"), {
        {txtCode, QStringLiteral("AcNo")},           {txtName, QStringLiteral("AcName"), FieldKind::Upper},
        {txtAdd1, QStringLiteral("Add1")},           {txtAdd2, QStringLiteral("Add2")},
        {txtAdd3, QStringLiteral("Add3")},           {txtPIN, QStringLiteral("PIN")},
        {txtArea, QStringLiteral("AREA")},           {txtContactPer, QStringLiteral("CNAME")},
        {txtGroup, QStringLiteral("GName")},
        {txtOpBalDr, QStringLiteral("Dr"), FieldKind::Number},
        {txtOpBalCr, QStringLiteral("Cr"), FieldKind::Number},
        {txtACType, QStringLiteral("AcType"), FieldKind::Text, {}, -1, true},
        {txtPHNo, QStringLiteral("PHNo")},           {txtMobile, QStringLiteral("MNo")},
        {txtEmail, QStringLiteral("Email")},         {txtDOb, QStringLiteral("DOB")},
        {txtDOA, QStringLiteral("DOA")},             {txtVATNo, QStringLiteral("VATNo")},
        {txtCSTNo, QStringLiteral("CSTNo")},         {txtPAnNo, QStringLiteral("PANNo")},
        {chkBlocked, QStringLiteral("Status"), FieldKind::Check, {}, -1, true},
    });

    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(CMDexit, [this] { CMDexit_Click(); });
    // Double click, Enter and Delete in the list use the same handlers as the buttons, so the
    // tests for an empty list or no selection cover them too.
    onDblClick(lv1, [this] { cmdEdit_Click(); });
    onKeyDown(lv1, [this](int key, int) {
        if (key == vbKeyReturn) cmdEdit_Click();
        else if (key == vbKeyDelete) cmdDelete_Click();
    });
    onLostFocus(txtName, [this] { txtName_LostFocus(); });
    // The type does not narrow the list, but the total beside it counts only accounts of the
    // chosen type, so a change of type needs a reload.
    onLostFocus(txtACType, [this] { LoadAccountList(); });
    // Both signals come from the user's actions only. Filling or clearing these boxes from code,
    // as FillGroups() does, therefore starts no reload.
    connect(txtGroup, &QComboBox::activated, this, guard([this] { LoadAccountList(); }));
    connect(txtFilter, &QLineEdit::textEdited, this, guard([this] { LoadAccountList(); }));
    ExportButton(Command1, [this] { ExportAccounts(); }, ExportErrors::ShowTight);
}

void frmAccount::Form_Load() {
    admin::disableMainMenuWhileOpen(this);
    guarded([this] {
        // The type is set before the list is loaded because the total is counted against it.
        txtACType->setCurrentIndex(0);
        LoadAccountList();
        FillGroups();
    });
}

// To be called once the form has loaded, since Form_Load() sets the type back to A. Setting the
// type from code does not run the lost-focus handler, hence the reload here.
void frmAccount::openForSupplier() {
    txtACType->setCurrentIndex(txtACType->findText(QStringLiteral("S")));
    guarded([this] { LoadAccountList(); });
}

void frmAccount::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // Activation also changes when the window is left, so only becoming active counts. Coming back
    // from the group window that F10 opens thus brings a newly added group into the box. Before
    // the form is loaded nothing is read.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded()) guarded([this] { FillGroups(); });
}

bool frmAccount::Form_KeyDown(QKeyEvent* e) {
    if (keyCode(e) == vbKeyF10) {
        admin::openWindow<frmAccountGroup>();
        return true;
    }
    return EnterSendsTab(e);
}

void frmAccount::FillGroups() {
    txtGroup->clear();
    txtGroup->addItems(masters::groupNames(AccLib::gConn));
    // Adding items to an empty combo box selects the first one. Taking the selection and the text
    // away again leaves no group chosen.
    txtGroup->setCurrentIndex(-1);
    txtGroup->setEditText(QString());
}

void frmAccount::LoadAccountList() {
    lv1->setColumns(kHeadings);
    lv1->setColumnWidth(6, twips(1500));
    for (int c : {7, 8, 9, 10}) lv1->setColumnWidth(c, twips(2000));
    lv1->clear();
    Text1->clear();
    // Rows of every type are listed but only those of the chosen type are counted: five rows with
    // two of type C show 2 when C is chosen. With no match the total stays empty instead of
    // showing 0.
    int count = 0;
    for (const auto& r : masters::listAccounts(AccLib::gConn, txtGroup->currentText(), txtFilter->text())) {
        lv1->addItem(r.acNo, {r.acName, r.add1, r.add2, r.phone, r.mobile, r.email, r.vatNo, r.cstNo, r.panNo, r.group,
                              QString::number(r.dr), QString::number(r.cr)});
        if (r.acType == txtACType->currentText()) Text1->setText(QString::number(++count));
    }
}

void frmAccount::txtName_LostFocus() {
    txtName->setText(txtName->text().toUpper());
    // A loaded account keeps its code when its name is changed; only a new one gets a proposal.
    if (!mode.is(EntryMode::New)) return;
    // Leaving for Exit, or a second time with a name already refused, does not hold the focus.
    if (QApplication::focusWidget() == CMDexit || txtName->text() == refusedName_) return;
    if (masters::accountNameExists(AccLib::gConn, txtName->text())) {
        // Remembered so that the next time the box is left with this name the test above lets the
        // focus go. No code is proposed in that case.
        refusedName_ = txtName->text();
        MsgBox(msg::nameExists, vbCritical, kAppTitle);
        txtName->setFocus();
        return;
    }
    // An accepted name forgets the refused one, so typing that name again later is checked and
    // reported afresh.
    refusedName_.clear();
    txtCode->setText(masters::proposeAccountCode(AccLib::gConn, txtName->text()));
}

void frmAccount::cmdAdd_Click() {
    // Ties each failed check to its message and to the box that needs correcting. Nothing is
    // stored until the checks pass.
    const Refusals<masters::AccountCheck> refusals{
        {masters::AccountCheck::NoCode, msg::invalidCode, vbCritical, txtCode},
        {masters::AccountCheck::NoName, msg::invalidData, vbCritical, txtName},
        {masters::AccountCheck::NoGroup, msg::invalidData, vbCritical, txtGroup},
    };
    const Row account = fields_.read();
    if (refusals.show(masters::checkAccount(account))) return;
    // A new account is checked against the stored names once more: the name box lets a refused
    // name go on the second try.
    if (mode.is(EntryMode::New) && masters::accountNameExists(AccLib::gConn, account.text(QStringLiteral("AcName")))) {
        MsgBox(msg::nameExists, vbCritical, kAppTitle);
        txtName->setFocus();
        return;
    }
    // Only an account loaded for editing may be written over; a new one never takes a stored code.
    if (masters::saveAccount(AccLib::gConn, account, !mode.is(EntryMode::Edit)) == masters::SaveOutcome::CodeTaken) {
        MsgBox(msg::codeExists, vbCritical, kAppTitle);
        txtCode->setFocus();
        return;
    }
    // Back to New before the next entry: in Edit mode the next account typed in could write over a
    // stored one with the same code.
    mode.set(EntryMode::New);
    fields_.clear();
    LoadAccountList();
    txtName->setFocus();
}

// Switches the mode and leaves the boxes as they are. An account loaded for editing is then saved
// as a new one, so its name is checked against the stored names and its code is refused while it
// is taken.
void frmAccount::cmdNew_Click() { mode.set(EntryMode::New); }

void frmAccount::cmdEdit_Click() {
    if (lv1->count() == 0 || lv1->selectedRow() < 0) return;
    if (auto a = masters::loadAccount(AccLib::gConn, lv1->itemText(lv1->selectedRow(), 0))) {
        // An account stored without a type takes the one shown in the type box, so filling does
        // not blank the box and the next save stores that type.
        if (a->text(QStringLiteral("AcType")).isEmpty()) a->set(QStringLiteral("AcType"), txtACType->currentText());
        fields_.fill(*a);
    }
    mode.set(EntryMode::Edit);
    // Once an account has been loaded the code stays locked: new codes come from the name.
    txtCode->setEnabled(false);
    // When the focus is in a text box its new content is selected, so typing replaces it.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) box->selectAll();
}

void frmAccount::cmdDelete_Click() {
    if (lv1->count() == 0 || lv1->selectedRow() < 0) return;
    if (MsgBox(msg::askDelete, vbYesNo | vbCritical, kAppTitle) == vbYes) {
        // The code is taken from the list before anything reloads it, because the reload below
        // rebuilds the rows.
        const QString acNo = lv1->itemText(lv1->selectedRow(), 0);
        // Looked up after the user has said yes and right before the delete. A single use is
        // enough to keep the account, and the message names every one found.
        const QStringList users = masters::accountUsedBy(AccLib::gConn, acNo);
        if (!users.isEmpty()) MsgBox(msg::inUse.arg(users.join(QStringLiteral(", "))), vbCritical, kAppTitle);
        else masters::deleteAccount(AccLib::gConn, acNo);
    }
    // Runs after a No or a refusal as well, so the list shows what is stored now.
    LoadAccountList();
}

void frmAccount::CMDexit_Click() {
    // The question is about an entry on the screen; with none (after a save, say) Exit closes.
    if (fields_.blank() || MsgBox(msg::askExit, vbYesNo | vbQuestion, kAppTitle) == vbYes) Unload();
}

// Exports the rows as the list shows them, so the group and the filter limit the export too.
void frmAccount::ExportAccounts() {
    // Starts with two rows, the headings and an empty one, so two accounts make a grid of four
    // rows.
    AccLib::GridTexts grid{kHeadings, QStringList{}};
    for (int r = 0; r < lv1->count(); ++r) {
        QStringList row;
        for (int c = 0; c < kHeadings.size(); ++c) row << lv1->itemText(r, c);
        grid.push_back(row);
    }
    AccLib::ExportGridToExcelDirect(grid, msg::caption);
}

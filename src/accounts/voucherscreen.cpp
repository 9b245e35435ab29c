/*
 * Runs one entry form for all the voucher kinds, with a cash or a bank layout and many small
 * differences in keys, texts and formats taken from the spec. The constructor creates the controls
 * and then ties the keys to them; loading fills the account lists and proposes a number. Leaving a
 * name box looks up the account number, Add gathers the boxes into a VoucherLine for
 * saveVoucher(), and the list and balances are refreshed after it. The number being edited, the
 * number proposed, the list line taken out by a recall and the save token are the state that the
 * handlers share, and they decide whether the next Add is a new voucher or a change.
 */
#include "accounts/voucherscreen.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTime>
#include <QTimer>
#include <cmath>
#include <map>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "documents/envelope.h"
#include "posting/documentsave.h"
#include "posting/values.h"
#include "masters/frmAccount.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace platform;

namespace accounts {

namespace {
namespace msg {
const QString invalidDate = QStringLiteral("Invalid Date !!");
const QString invalidAccount = QStringLiteral("Invalid Account !!");
// Differs from the next text in one capital letter; cmdAdd_Click() picks between them for the
// party, depending on the form.
const QString notInRecordsetBook = QStringLiteral("Account not exist in Recordset ");
const QString notInRecordsetParty = QStringLiteral("Account not exist in recordset ");
const QString invalidAmountCash = QStringLiteral("Invalid Amount !! ");
const QString invalidAmountBank = QStringLiteral("Invalid Amount !!");
const QString invalidBank = QStringLiteral("Invalid Bank Code !!");
const QString invalidAccountCode = QStringLiteral("Invalid Account Code !!");
const QString askDelete = QStringLiteral("Are you sure to delete this entry ?\r ");
const QString askExit = QStringLiteral("Do you want to Exit ? ");
const QString exhausted = QStringLiteral("Voucher numbers are exhausted");
const QString posted = QStringLiteral("This entry was posted from bill %1; change it through the bill.");
const QString deleted = QStringLiteral("The voucher %1 no longer exists (it was deleted at another counter); nothing was saved");
const QString curBal = QStringLiteral("Cur Bal  : ");
}  // namespace msg

// The narration last left in each form; it outlives the form for the program's run.
QString& localNarrOf(const QString& form) {
    // Inserting into a std::map leaves references to its other values valid, so a form can hold on
    // to its entry while further forms add theirs.
    static std::map<QString, QString> narr;
    return narr[form];
}

// A combo box whose drop-down shows the form's own pick list instead of its (empty) list; a
// simple combo box has no drop-down at all.
class PickCombo : public QComboBox {
public:
    PickCombo(QWidget* parent, bool dropDown) : QComboBox(parent), dropDown_(dropDown) { setEditable(true); }
    std::function<void()> onDropDown;
    // Without a drop-down the request ends here. Otherwise the handler shows the pick list in
    // place of the combo's popup, which opens just when no handler has been set.
    void showPopup() override {
        if (!dropDown_) return;
        if (onDropDown) guarded(onDropDown);
        else QComboBox::showPopup();
    }
private:
    bool dropDown_;
};

// An empty format stands for a column that shows "0" whatever the value is: 250 gives "0" there.
QString amountText(double v, const QString& format) {
    return format.isEmpty() ? QStringLiteral("0") : AccLib::FormatNumber(v, format);
}

}  // namespace

// The controls must exist before the keys are bound, because bindKeys() passes their pointers to
// the handlers.
VoucherScreen::VoucherScreen(const QString& formName, const VoucherScreenSpec& spec)
    : Form(formName), spec_(spec), localNarr_(localNarrOf(formName)) {
    setCaption(spec.caption);
    build();
    bindKeys();
}

// On a bank form the box follows the party's side: a withdrawal debits the party and uses the Dr
// box, a deposit uses the Cr box. The boxes must have been created before this is called.
QLineEdit* VoucherScreen::amountBox() const {
    if (spec_.cash) return txtAmount;
    return spec_.kind->partyMode == QLatin1String("D") ? txtDrAmt : txtCrAmt;
}

QWidget* VoucherScreen::bookNameBox() const { return spec_.cash ? static_cast<QWidget*>(txtBookName) : txtBankName; }

// Creates the controls of one layout. Those of the other layout are not made, so later code has to
// test spec_.cash before it touches a control that belongs to one of them.
void VoucherScreen::build() {
    const bool cash = spec_.cash;
    auto label = [this](const QString& text) { return new QLabel(text, this); };
    txtVoucherNo = new QLineEdit(this);
    txtVoucherNo->setAlignment(Qt::AlignRight);
    QFont bold = txtVoucherNo->font();
    bold.setBold(true);
    txtVoucherNo->setFont(bold);
    aVdate = new MaskedBox(this);
    aVdate->setMask(QStringLiteral("##/##/####"));
    aVdate->setMaxLength(10);
    auto* band = label(spec_.titleBand.join(QLatin1Char('\n')));
    QFont big = band->font();
    big.setPointSize(20);
    big.setBold(true);
    band->setFont(big);

    // Each place is a control with its left, top, width and height in twips. They are gathered
    // through the method and applied together at the end.
    std::vector<Place> places;
    if (cash) {
        txtBookCode = new PickCombo(this, false);
        txtBookName = new QComboBox(this);
        txtBookName->setEditable(true);
        txtCashBal = new QLineEdit(this);
        txtCashBal->setReadOnly(true);
        txtCashBal->setAlignment(Qt::AlignRight);
        QFont large = txtCashBal->font();
        large.setBold(true);
        large.setPointSize(12);
        txtCashBal->setFont(large);
        places.insert(places.end(), {
            {label(QStringLiteral("Voucher No")), 240, 240, 1000, 300}, {txtVoucherNo, 1320, 240, 1500, 315},
            {label(QStringLiteral("Date")), 3000, 240, 600, 300}, {aVdate, 3600, 240, 1400, 315},
            {label(QStringLiteral("Cash Code")), 240, 700, 1000, 300}, {txtBookCode, 1320, 700, 1500, 315},
            {label(QStringLiteral("Current Bal")), 3000, 700, 1000, 300}, {txtCashBal, 3900, 650, 2200, 400},
            {label(QStringLiteral("Book Name")), 240, 1160, 1000, 300}, {txtBookName, 1320, 1160, 4800, 315},
            {band, 7200, 160, 4000, 1200},
        });
    } else {
        // A bank form takes no typed number: the box shows what freshNumber() or Recall() put
        // there.
        txtVoucherNo->setReadOnly(true);
        txtVoucherNo->setEnabled(false);
        txtVoucherNo->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
        auto* bank = new PickCombo(this, true);
        txtBankName = bank;
        txtBankCode = new QComboBox(this);
        txtBankCode->setEditable(true);
        // The code is derived from the bank name and cannot be typed, so the name is what the
        // operator chooses by.
        txtBankCode->setEnabled(false);
        ListOfBank = new PickList(this);
        ListOfBank->hide();
        bank->onDropDown = [this] { showList(ListOfBank); };
        places.insert(places.end(), {
            {band, 240, 160, 3600, 700},
            {label(QStringLiteral("Date")), 4200, 240, 600, 300}, {aVdate, 4800, 240, 1400, 315},
            {label(QStringLiteral("Voucher No.")), 6600, 240, 1100, 300}, {txtVoucherNo, 7700, 240, 1500, 315},
            {label(QStringLiteral("Bank Name")), 240, 960, 1100, 300}, {txtBankName, 1440, 960, 4200, 315},
            {txtBankCode, 5760, 960, 1500, 315},
            {ListOfBank, 1440, 960 + 315 + 50, 4200, 1800},
        });
    }

    auto* party = new PickCombo(this, spec_.partyDropDown);
    txtAccountName = party;
    txtAccountcode = new QComboBox(this);
    txtAccountcode->setEditable(true);
    // Filled from the account name by partyNameLeft() or by a recall. A name that was changed
    // without finding an account leaves the old number here, which the check of the save then
    // refuses.
    txtAccountcode->setEnabled(false);
    ListofAccount = new PickList(this);
    ListofAccount->hide();
    party->onDropDown = [this] { showList(ListofAccount); };
    txtBal = label(QString());
    txtBal->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-weight: bold;"));
    txtnarr = new QLineEdit(this);
    // Narr1 holds 50 characters; the bank forms' box takes 45.
    txtnarr->setMaxLength(cash ? 50 : 45);
    lv1 = new ListView(this);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(cash ? QStringLiteral("CMDexit") : QStringLiteral("cmdNo"));
    StBar1 = new StatusBar(3, this);
    // Set once at the start, because the timer first fires after 30 seconds.
    StBar1->setPanelText(2, QTime::currentTime().toString(QStringLiteral("hh:mm")));
    StBar1->setPanelText(3, AccLib::DisplayDate(QDate::currentDate()));
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this,
            [this] { StBar1->setPanelText(2, QTime::currentTime().toString(QStringLiteral("hh:mm"))); });
    clock->start(30000);

    // The rows below hang on this value: the narration stands 700 lower, at 2400 on a cash form
    // and 2140 on a bank form.
    const int partyTop = cash ? 1700 : 1440;
    places.insert(places.end(), {{label(QStringLiteral("Account Name")), 240, partyTop, 1100, 300},
                                 {txtAccountName, 1440, partyTop, 4200, 315},
                                 {txtAccountcode, 5760, partyTop, 1500, 315},
                                 {txtBal, 1440, partyTop + 315 - (cash ? 15 : 0) + 20, 4200, 300},
                                 {ListofAccount, 1440, partyTop + 315 + 50, 4200, 2000}});
    const int narrTop = partyTop + 700;
    if (cash) {
        txtAmount = new QLineEdit(this);
        txtAmount->setAlignment(Qt::AlignRight);
        places.insert(places.end(), {{label(QStringLiteral("Amount")), 7400, partyTop, 800, 300},
                                     {txtAmount, 8300, partyTop, 1800, 315},
                                     {label(QStringLiteral("Narration")), 240, narrTop, 1100, 300},
                                     {txtnarr, 1440, narrTop, 7000, 315}});
    } else {
        // Both boxes are made, but the one opposite the party's side is disabled, so a withdrawal
        // can be typed as a debit and not as a credit.
        txtDrAmt = new QLineEdit(this);
        txtCrAmt = new QLineEdit(this);
        (spec_.kind->partyMode == QLatin1String("D") ? txtCrAmt : txtDrAmt)->setEnabled(false);
        amountBox()->setAlignment(spec_.amountLeftAligned ? Qt::AlignLeft : Qt::AlignRight);
        txtRefNo = new QLineEdit(this);
        txtRefDate = new MaskedBox(this);
        txtRefDate->setMask(QStringLiteral("##/##/####"));
        places.insert(places.end(), {{label(QStringLiteral("Dr. Amount")), 7600, 960, 1100, 300},
                                     {txtDrAmt, 8800, 960, 1800, 315},
                                     {label(QStringLiteral("Cr. Amount")), 7600, 1440, 1100, 300},
                                     {txtCrAmt, 8800, 1440, 1800, 315},
                                     {label(QStringLiteral("Narration")), 240, narrTop, 1100, 300},
                                     {txtnarr, 1440, narrTop, 4200, 315},
                                     {label(QStringLiteral("Refno/Date")), 5760, narrTop, 1000, 300},
                                     {txtRefNo, 6800, narrTop, 1500, 315},
                                     {txtRefDate, 8400, narrTop, 1300, 315}});
    }
    // The list takes the height that is left. With a form height of 8000 the buttons stand at
    // 6700; on a cash form the list starts at 2900 and is 3700 high, which leaves 100 above the
    // buttons.
    const int listTop = narrTop + 500, bottom = spec_.height - 400 - 900;
    places.insert(places.end(), {{cmdAdd, spec_.width - 1500, narrTop - 40, 1100, 400},
                                 {lv1, 240, listTop, spec_.width - 600, bottom - listTop - 100},
                                 {cmdEdit, 240, bottom, 1100, 400},
                                 {cmdDelete, 1440, bottom, 1100, 400},
                                 {cmdExit, spec_.width - 1500, bottom, 1100, 400},
                                 {StBar1, 0, spec_.height - 400 - 300, spec_.width - 120, 300}});
    applyPlaces(places);
    setTwipsSize(spec_.width, spec_.height);

    // The list.
    const bool bank = !cash;
    // The order of the columns is relied on elsewhere: 0 is the account code, 1 the name, 2 and 3
    // the amounts, 4 the narration and 5 the voucher number that recall and delete read. A column
    // put in between would shift them.
    lv1->addColumn(QStringLiteral("Account Code"), 1440);
    lv1->addColumn(QStringLiteral("Account Name"), bank ? 3000 : 3500);
    // The column whose heading also carries the day's total is wider, so that both show.
    lv1->addColumn(spec_.col3Header, spec_.dayTotalColumn == 3 ? 2200 : 1440);
    lv1->addColumn(spec_.col4Header, spec_.dayTotalColumn == 2 ? 2200 : 1440);
    lv1->addColumn(QStringLiteral("Narration"), bank ? 6000 : 5000);
    lv1->addColumn(QStringLiteral("VoucherNo"), 1440);
    lv1->headerItem()->setTextAlignment(2, Qt::AlignRight);
    lv1->headerItem()->setTextAlignment(3, Qt::AlignRight);
    lv1->setRootIsDecorated(false);

    // The tab order.
    std::vector<QWidget*> order;
    if (cash) {
        order = {txtAccountName, txtAmount, txtnarr, cmdAdd};
        if (spec_.appendAfterSave) order.insert(order.end(), {lv1, txtVoucherNo, aVdate, txtBookCode, txtBookName, cmdExit});
        else order.insert(order.end(), {txtVoucherNo, aVdate, txtBookCode, txtBookName, lv1, cmdExit});
        order.insert(order.end(), {txtCashBal, cmdEdit, cmdDelete, ListofAccount});
    } else {
        order = {aVdate, txtBankName, txtAccountName, amountBox(), txtnarr, txtRefNo, txtRefDate, cmdAdd, lv1, cmdExit,
                 cmdEdit, cmdDelete, ListOfBank, ListofAccount};
    }
    // The order is a chain of neighbouring pairs, so each control may stand in the list once.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void VoucherScreen::bindKeys() {
    Connection& conn = AccLib::gConn;
    QWidget* amount = amountBox();
    // Without the exit question this is an empty action, which lets the same calls below serve
    // both sorts of form.
    const EscAction exitQ = spec_.exitQuestion ? EscAction::call([this] { ConfirmExit(); }) : EscAction();

    // Hints.
    StatusHint(StBar1, aVdate, spec_.hintDate);
    if (spec_.cash) {
        StatusHint(StBar1, txtBookCode, spec_.hintBook);
        StatusHint(StBar1, txtBookName, spec_.hintBook);
    } else {
        StatusHint(StBar1, txtBankName, spec_.hintBank);
        StatusHint(StBar1, txtRefNo, spec_.hintRefNo);
        StatusHint(StBar1, txtRefDate, spec_.hintRefDate);
    }
    for (auto [w, text] : {std::pair<QWidget*, QString>{amount, spec_.hintAmount}, {txtnarr, spec_.hintNarr},
                           {cmdAdd, spec_.hintAdd}, {cmdEdit, spec_.hintEdit}, {cmdDelete, spec_.hintDelete},
                           {cmdExit, spec_.hintExit}, {txtAccountName, spec_.hintParty}, {lv1, spec_.hintList}})
        if (!text.isEmpty()) StatusHint(StBar1, w, text);

    // The date.
    if (spec_.dateSelectsAll) SelectAllOnFocus(aVdate);
    EnterToNext(aVdate, spec_.dateEnterToParty ? Next(txtAccountName) : spec_.cash ? Next() : Next(txtBankName),
                spec_.dateEscToExit ? EscAction::focus(cmdExit) : exitQ);
    onLostFocus(aVdate, [this] { dateLeft(); });

    // The book account.
    if (spec_.cash) {
        onChange(txtBookCode, [this] { bookCodeChanged(); });
        // The one flag settles two things: a plain form figures the balance again on leaving the
        // box and shows it unformatted, while the others read the stored balance and format it.
        onLostFocus(txtBookCode, [this] {
            showBookBalance(spec_.plainBookBalance, spec_.plainBookBalance,
                            spec_.plainBookBalance ? QString() : QStringLiteral("##,#0.00"));
        });
        if (spec_.bookNoEnterToName) EnterToNext(txtBookCode, txtBookName);
        EnterToNext(txtBookName, spec_.bookNameEnterToParty ? Next(txtAccountName) : Next(), exitQ);
        onLostFocus(txtBookName, [this] { bookNameLeft(); });
    } else {
        TypeAheadFilter(conn, txtBankName, ListOfBank, {QStringLiteral("HEAD"), QStringLiteral("AcName")});
        DownKeys keys;
        // Opens the account form from the name box. When this window becomes active again,
        // changeEvent() refills the list, so an account added there can be picked.
        if (spec_.partyF10) keys.onF10 = [] { admin::openWindow<frmAccount>(); };
        ListOnDownKey(txtBankName, ListOfBank, txtAccountName, keys);
        PickFromList(ListOfBank, txtBankName);
        ListKeyDown(ListOfBank, txtBankName);
        // The bank's counterpart of partyNameLeft(): the number that the save needs comes from the
        // name.
        LookupOnLeave(conn, txtBankName, {QStringLiteral("HEAD"), QStringLiteral("AcName"), QStringLiteral("AcNo")},
                      txtBankCode);
    }

    // The party account.
    TypeAheadFilter(conn, txtAccountName, ListofAccount, {QStringLiteral("HEAD"), QStringLiteral("AcName")});
    DownKeys partyKeys;
    partyKeys.f4 = spec_.partyDropDown;
    if (spec_.partyF10) partyKeys.onF10 = [] { admin::openWindow<frmAccount>(); };
    // With the exit question Esc hides a shown list, and asks only while the list is hidden.
    partyKeys.escOnlyWhenShown = spec_.exitQuestion;
    ListOnDownKey(txtAccountName, ListofAccount, amount, partyKeys);
    if (spec_.exitQuestion) {
        // Registered after the list's keys, so it sees the key first, before Esc hides the list.
        onKeyDown(txtAccountName, [this](int key, int) {
            if (key == vbKeyEscape && !isShown(ListofAccount)) ConfirmExit();
        });
    }
    PickFromList(ListofAccount, txtAccountName);
    ListKeys listKeys;
    // Hiding the list takes precedence over the exit question when a form asks for both; with
    // neither, Esc does nothing in the list.
    if (spec_.pickListEscHides) listKeys.esc = ListKeys::Esc::Hide;
    else if (spec_.exitQuestion) listKeys.onEsc = [this] { ConfirmExit(); };
    else listKeys.esc = ListKeys::Esc::Nothing;
    ListKeyDown(ListofAccount, txtAccountName, listKeys);
    onLostFocus(txtAccountName, [this] { partyNameLeft(); });

    // Amount, narration, reference.
    SelectAllOnFocus(amount);
    EnterToNext(amount, txtnarr, exitQ);
    EnterToNext(txtnarr, spec_.cash ? Next(cmdAdd) : Next(txtRefNo), exitQ);
    // F3 brings back the narration that the box held when it was last left, also after the form
    // has been closed and opened again.
    onKeyDown(txtnarr, [this](int key, int) {
        if (key == vbKeyF3) txtnarr->setText(localNarr_);
    });
    // Whatever stands in the box is kept, even an empty text. Moving on with Enter takes the focus
    // away, so the narration is already kept when Add clears the box.
    onLostFocus(txtnarr, [this] { localNarr_ = txtnarr->text(); });
    if (!spec_.cash) EnterToNext({{txtRefNo, txtRefDate}, {txtRefDate, cmdAdd}});

    // Buttons and the list.
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdEdit, [this] { Recall(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    CloseForm(cmdExit, this);
    // Recall() and DeleteKey() throw when no row is selected, so the list's handlers run them
    // inside guarded.
    onDblClick(lv1, [this] { guarded([this] { Recall(); }); });
    onKeyDown(lv1, [this](int key, int) {
        if (key == vbKeyReturn) guarded([this] { Recall(); });
        else if (key == vbKeyDelete) guarded([this] { DeleteKey(); });
    });
    ColumnClickSort(lv1);
}

// The date is set first because ReadLedTbl() reads the day from its box. A bank form loads no list
// here: it starts in the date box, and leaving that box reads the day.
void VoucherScreen::Form_Load() {
    move(twips(10), twips(10));
    guarded([this] {
        aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
        FillBookAccounts();
        FillPartyAccounts();
        freshNumber();
        if (spec_.cash) {
            // A starting value: ReadLedTbl(true) replaces it with the book of the first stored
            // voucher when there is one.
            txtBookCode->setEditText(QStringLiteral("CASH"));
            showBookBalance(spec_.plainBookBalance, spec_.plainBookBalance,
                            spec_.plainBookBalance ? QString() : QStringLiteral("##,#0.00"));
            ReadLedTbl(true);
        }
    });
    QWidget* first = spec_.cash ? static_cast<QWidget*>(txtAccountName) : aVdate;
    // The focus is set from the event loop, once loading is over. The control is also the timer's
    // context, so the call is dropped if it has been destroyed by then.
    QTimer::singleShot(0, first, [first] { first->setFocus(Qt::OtherFocusReason); });
}

// Accounts may have been added or renamed in another window, so the pick lists are read again on
// each activation. Before the form is loaded this is skipped, as loading fills them itself.
void VoucherScreen::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded())
        guarded([this] {
            if (!spec_.cash) FillBookAccounts();
            FillPartyAccounts();
        });
}

void VoucherScreen::FillBookAccounts() {
    const QStringList names = bookAccountNames(AccLib::gConn, *spec_.kind);
    if (spec_.cash) {
        // Adding items to an empty combo box selects the first of them and overwrites the text, so
        // the operator's text is kept aside and put back, with the signals blocked meanwhile.
        const QString text = txtBookName->currentText();
        const QSignalBlocker block(txtBookName);
        txtBookName->clear();
        txtBookName->addItems(names);
        txtBookName->setCurrentIndex(-1);
        txtBookName->setEditText(text);
    } else {
        ListOfBank->clear();
        ListOfBank->addItems(names);
        ListOfBank->setListIndex(-1);
    }
}

void VoucherScreen::FillPartyAccounts() {
    ListofAccount->clear();
    ListofAccount->addItems(accountNames(AccLib::gConn));
    ListofAccount->setListIndex(-1);
}

// The number shown is a proposal and reserves nothing; a new voucher draws its number inside the
// save, and the two can differ when another counter saves first. Clearing editNo_ ends an edit, so
// the next Add starts a new voucher.
void VoucherScreen::freshNumber() {
    shownNo_ = AccLib::NextVoucherNo(AccLib::gConn);
    txtVoucherNo->setText(shownNo_);
    editNo_.clear();
}

// A code that names no account leaves the name and the balance as they were, which is the usual
// case while a code is half typed. With recalc the balance is first figured and stored, otherwise
// it is read as stored.
void VoucherScreen::showBookBalance(bool recalc, bool plain, const QString& format) {
    const QString no = txtBookCode->currentText();
    const auto acc = recalc ? recalcAccount(AccLib::gConn, no) : accountByNo(AccLib::gConn, no);
    if (!acc) return;
    {
        const QSignalBlocker block(txtBookName);
        txtBookName->setEditText(acc->acName);
    }
    txtCashBal->setText(plain ? AccLib::PlainNumber(acc->curBal) : AccLib::FormatNumber(acc->curBal, format));
}

void VoucherScreen::bookCodeChanged() {
    // Only a number that names an account is recomputed: a partial number takes no write lock.
    showBookBalance(true, spec_.plainBookBalance, QStringLiteral("##,#0.00"));
}

void VoucherScreen::bookNameLeft() {
    const auto acc = accountByName(AccLib::gConn, txtBookName->currentText());
    if (!acc) return;
    if (txtBookCode->currentText() != acc->acNo) txtBookCode->setEditText(acc->acNo);
    // Read again by number, because acc was fetched before the code box changed and its balance
    // may have been figured anew since.
    if (const auto now = accountByNo(AccLib::gConn, acc->acNo))
        txtCashBal->setText(AccLib::FormatNumber(now->curBal, QStringLiteral("#,#0.00")));
}

// The balance is figured from the ledger before it is shown. The sign becomes a suffix: -1250 is
// shown as 1250 with "Cr", while 0 and above get "Dr". An unknown name changes nothing on the
// screen.
void VoucherScreen::partyNameLeft() {
    const auto acc = accountByName(AccLib::gConn, txtAccountName->currentText());
    if (!acc) return;
    txtAccountcode->setEditText(acc->acNo);
    const auto now = recalcAccount(AccLib::gConn, acc->acNo);
    if (!now) return;
    txtBal->setText(msg::curBal + AccLib::FormatNumber(std::fabs(now->curBal), spec_.partyBalanceFormat) +
                    (now->curBal < 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr")));
}

// A valid date reloads the day, which on a cash form also proposes a fresh number and so ends an
// edit. An invalid one sends the focus back; a cash form then gets today's date, a bank form keeps
// the typed text for correction.
void VoucherScreen::dateLeft() {
    if (AccLib::ParseDate(aVdate->Text()).isValid()) {
        ReadLedTbl(true);
        return;
    }
    MsgBox(msg::invalidDate, vbCritical | vbOKOnly, kAppTitle);
    if (spec_.cash) aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    aVdate->setFocus(Qt::OtherFocusReason);
}

// takeBookAccount is true when the form loads or the date is left. After a save or a delete it is
// false, so that the book the operator works in stays chosen.
void VoucherScreen::ReadLedTbl(bool takeBookAccount) {
    lv1->clear();
    recalled_.reset();  // the list shows the recalled line again from the ledger
    if (!spec_.cash && txtCrAmt) txtCrAmt->clear();
    const QDate day = AccLib::ParseDate(aVdate->Text());
    const DayList list = readDayList(AccLib::gConn, *spec_.kind, day);
    if (spec_.cash && takeBookAccount && list.firstBook) {
        txtBookCode->setEditText(list.firstBook->first);
        const QSignalBlocker block(txtBookName);
        txtBookName->setEditText(list.firstBook->second);
    }
    for (const LedgerRow& r : list.rows) {
        // The spec decides which side comes first: a row with Dr 300 and Cr 0 gives 300 and 0 when
        // the third column is the debit, and 0 and 300 otherwise.
        const double c3 = spec_.col3IsDebit ? r.drAmt : r.crAmt, c4 = spec_.col3IsDebit ? r.crAmt : r.drAmt;
        lv1->addItem(r.acNo, {r.name, amountText(c3, spec_.col3Format), amountText(c4, spec_.col4Format), r.narration,
                              r.vno});
    }
    for (int i = 0; i < lv1->count(); ++i) {
        lv1->item(i)->setTextAlignment(2, Qt::AlignRight);
        lv1->item(i)->setTextAlignment(3, Qt::AlignRight);
    }
    writeDayTotal();
    // A bank form keeps its number here, so the date of a recalled voucher can be changed and left
    // without turning the edit into a new voucher.
    if (spec_.cash) freshNumber();
}

void VoucherScreen::writeDayTotal() {
    if (spec_.dayTotalColumn < 0 || lv1->count() == 0) return;  // with no rows the header keeps its text
    // The total is built from the texts in the list, in whole ten-thousandths, so no fractions
    // drift: "1,500" and "250.50" add 15,000,000 and 2,505,000 units, shown as 1750.5.
    posting::Units total = 0;
    for (int i = 0; i < lv1->count(); ++i)
        total += posting::toUnits(AccLib::ReadNumber(lv1->itemText(i, spec_.dayTotalColumn)));
    // The day's total goes beside the heading of the other amount column, which keeps its caption.
    const bool intoCol4 = spec_.dayTotalColumn == 2;
    // The heading is built from the spec's caption each time, so a new total replaces the last one
    // and is not appended to it.
    lv1->headerItem()->setText(intoCol4 ? 3 : 2, (intoCol4 ? spec_.col4Header : spec_.col3Header) + QStringLiteral(": ") +
                                                     AccLib::PlainNumber(posting::fromUnits(total)) + spec_.dayTotalSuffix);
}

// Answers the voucher that Add shall replace, or an empty text for a new one. A recalled number
// counts while the box still shows it; typing over it gives up that edit.
QString VoucherScreen::editTarget() const {
    const QString box = txtVoucherNo->text();
    if (!editNo_.isEmpty() && box == editNo_) return editNo_;
    // A cash form's operator may type the number of a stored voucher of the form's type.
    if (spec_.cash && box != shownNo_ && voucherExists(AccLib::gConn, *spec_.kind, box)) return box;
    return {};
}

void VoucherScreen::cmdAdd_Click() {
    const VoucherKind& kind = *spec_.kind;
    QLineEdit* amount = amountBox();
    const bool cash = spec_.cash;
    // Each entry names the message, its icon and the box that gets the focus, or none. Posted is
    // left out because its text needs the bill number, which is known after the save.
    const Refusals<VoucherOutcome> refusals{
        {VoucherOutcome::SameAccount, msg::invalidAccount, vbCritical, txtAccountName},
        {VoucherOutcome::BookAccount, cash ? msg::notInRecordsetBook : msg::invalidBank, vbCritical, bookNameBox()},
        {VoucherOutcome::PartyAccount,
         cash ? (spec_.exitQuestion ? msg::notInRecordsetBook : msg::notInRecordsetParty) : msg::invalidAccountCode,
         vbCritical, txtAccountName},
        {VoucherOutcome::Amount, cash ? msg::invalidAmountCash : msg::invalidAmountBank, vbCritical, amount},
        {VoucherOutcome::Exhausted, msg::exhausted, vbCritical, nullptr},
        {VoucherOutcome::Deleted, msg::deleted.arg(txtVoucherNo->text()), vbExclamation, nullptr},
    };
    const QDate date = AccLib::ParseDate(aVdate->Text());
    // An empty or invalid reference date is replaced in the box itself, so the operator sees the
    // date that is stored.
    if (!cash && !AccLib::ParseDate(txtRefDate->Text()).isValid()) txtRefDate->setText(aVdate->Text());

    VoucherLine line;
    line.editNo = editTarget();
    line.date = date;
    line.bookNo = cash ? txtBookCode->currentText() : txtBankCode->currentText();
    line.bookName = cash ? txtBookName->currentText() : txtBankName->currentText();
    line.partyNo = txtAccountcode->currentText();
    line.partyName = txtAccountName->currentText();
    line.amount = amount->text();
    line.narration = txtnarr->text();
    if (!cash) {
        line.refNo = txtRefNo->text();
        line.refDate = AccLib::ParseDate(txtRefDate->Text());
    }
    // The line is local to this call, but its token has to last until a save is answered: a second
    // press of Add after a failed attempt must carry the same token, or the voucher could be
    // stored twice.
    const documents::TokenKept token(saveToken_, line.saveToken);
    const VoucherSave saved = saveVoucher(AccLib::gConn, kind, line);
    if (saved.outcome == VoucherOutcome::Posted) {
        MsgBox(msg::posted.arg(saved.billNo), vbCritical, kAppTitle);
        return;
    }
    // Saved has no entry in the table, so a stored voucher goes on from here. After a refusal the
    // fields keep what was typed.
    if (refusals.show(saved.outcome)) return;
    // The voucher is in the ledger in this case too, so the notice is shown and the screen is
    // cleared as after any other save.
    if (saved.stored) platform::show(*saved.stored);

    // After the commit: the list, the balances shown and the fields for the next line.
    if (spec_.appendAfterSave) {
        recalled_.reset();  // the saved line replaces it
        // The line is added without reading the day again. The amount goes to column 3 through
        // voucherAmount(), so the list shows the stored figure and not the typed text, and the
        // number is the one the save drew.
        lv1->addItem(line.partyNo, {line.partyName, QString(),
                                    AccLib::FormatNumber(voucherAmount(line.amount), QStringLiteral("#0.00")),
                                    line.narration, saved.vno});
        lv1->item(lv1->count() - 1)->setTextAlignment(3, Qt::AlignRight);
        writeDayTotal();
    } else {
        ReadLedTbl(false);
    }
    if (cash) {
        // The save has figured the balance already, so the stored one is read without figuring it
        // again.
        if (const auto acc = accountByNo(AccLib::gConn, txtBookCode->currentText()))
            txtCashBal->setText(AccLib::FormatNumber(acc->curBal, QStringLiteral("#,#0.00")));
    }
    // The date and the book account stay filled, so that several lines can be entered one after
    // another for the same day and book.
    ClearEntryFields({txtAccountcode, txtAccountName, amount, txtnarr});
    if (!cash) {
        (amount == txtDrAmt ? txtCrAmt : txtDrAmt)->clear();
        if (spec_.clearRefNoAfterSave) txtRefNo->clear();
    }
    txtBal->clear();
    // Without this the screen would still hold the edited number, and the next Add would replace
    // the voucher just saved.
    freshNumber();
    (spec_.focusBankAfterSave ? static_cast<QWidget*>(txtBankName) : txtAccountName)->setFocus(Qt::OtherFocusReason);
}

// Answers true after telling the operator, so callers simply return. It runs before the
// confirmation question and before a recall takes the line off the list.
bool VoucherScreen::refusePosted(const QString& vno) {
    const QString bill = postedBill(AccLib::gConn, *spec_.kind, vno);
    if (bill.isEmpty()) return false;
    MsgBox(msg::posted.arg(bill), vbCritical, kAppTitle);
    return true;
}

// The list may be shorter than when the line was taken, so the position is capped: a line from
// index 4 goes to the end, index 3, when three rows are left.
void VoucherScreen::restoreRecalled() {
    if (!recalled_) return;
    lv1->insertRow(std::min(recalledIndex_, lv1->count()), *recalled_);
    recalled_.reset();
}

void VoucherScreen::Recall() {
    if (lv1->count() == 0) return;
    const int row = lv1->selectedRow();
    if (row < 0) throw std::runtime_error("No entry is selected");
    const QString vno = lv1->itemText(row, 5);
    if (refusePosted(vno)) return;
    saveToken_.clear();  // another line on the screen is another save
    if (spec_.cash) {
        // The texts are copied out first, because the row leaves the list in the next step.
        const QString code = lv1->itemText(row, 0), name = lv1->itemText(row, 1),
                      amt = lv1->itemText(row, spec_.dayTotalColumn), narr = lv1->itemText(row, 4);
        // Taken before the earlier recalled line is put back, since that insertion could move
        // another line to this index.
        ListView::TakenRow item = lv1->takeRow(row);
        restoreRecalled();  // a second recall puts the first line back
        recalled_ = std::move(item);
        recalledIndex_ = row;
        txtAccountcode->setEditText(code);
        txtAccountName->setEditText(name);
        txtAmount->setText(amt);
        txtnarr->setText(narr);
        txtVoucherNo->setText(vno);
        editNo_ = vno;
        txtAccountName->setFocus(Qt::OtherFocusReason);
        // The recalled line is out of the list, so the total drops by its amount until it is saved
        // or put back.
        writeDayTotal();
        return;
    }
    // The bank list shows both rows of a voucher, so the fields are filled from the party's row
    // whichever of the two was selected. When the voucher has gone meanwhile, the boxes stay as
    // they are.
    const auto r = partyRow(AccLib::gConn, *spec_.kind, vno);
    if (!r) return;
    txtVoucherNo->setText(r->vno);
    editNo_ = r->vno;
    aVdate->setText(AccLib::DisplayDate(r->date));
    txtAccountName->setEditText(r->name);
    txtAccountcode->setEditText(r->acNo);
    const QString amt = AccLib::PlainNumber(r->vMode == QLatin1String("D") ? r->drAmt : r->crAmt);
    // Both boxes get the amount, but Add reads the one of the party's side; the other is disabled.
    txtDrAmt->setText(amt);
    txtCrAmt->setText(amt);
    // The row is the party's, so its contra columns hold the bank.
    txtBankName->setEditText(r->sacName);
    txtBankCode->setEditText(r->sacNo);
    txtnarr->setText(r->narration);
    txtBankName->setFocus(Qt::OtherFocusReason);
}

void VoucherScreen::cmdDelete_Click() {
    if (lv1->count() == 0) return;
    const int row = lv1->selectedRow();
    if (row < 0) throw std::runtime_error("No entry is selected");
    const QString vno = lv1->itemText(row, 5);
    if (refusePosted(vno)) return;
    const bool yes = MsgBox(msg::askDelete, vbYesNo | vbCritical, kAppTitle) == vbYes;
    if (yes) deleteVoucher(AccLib::gConn, *spec_.kind, vno);
    if (spec_.cash) {
        // Removed by its index before restoreRecalled() puts a line back, which could shift the
        // rows.
        if (yes) lv1->removeRow(row);
        showBookBalance(true, spec_.plainBookBalance, QStringLiteral("##,#0.00"));
        freshNumber();
        restoreRecalled();  // the recall has ended: its line shows again
        return;
    }
    // A bank voucher takes two lines in the list, so the day is read again rather than one row
    // removed.
    if (yes) ReadLedTbl(false);
    if (spec_.deleteFocusesBank) txtBankName->setFocus(Qt::OtherFocusReason);
}

// On a cash form the key removes the line alone: unlike the button it leaves the number box, a
// recall in progress and the balance shown as they are.
void VoucherScreen::DeleteKey() {
    if (!spec_.cash) {
        cmdDelete_Click();
        return;
    }
    if (lv1->count() == 0) return;
    const int row = lv1->selectedRow();
    if (row < 0) throw std::runtime_error("No entry is selected");
    const QString vno = lv1->itemText(row, 5);
    if (refusePosted(vno)) return;
    if (MsgBox(msg::askDelete, vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    deleteVoucher(AccLib::gConn, *spec_.kind, vno);
    lv1->removeRow(row);
}

// Any answer other than Yes leaves the form open. The delayed call is tied to this form and is
// dropped if the form is destroyed before it runs.
void VoucherScreen::ConfirmExit() {
    if (MsgBox(msg::askExit, vbYesNo | vbQuestion, kAppTitle) != vbYes) return;
    // After the key that asked has been handled: the form goes with its controls.
    QTimer::singleShot(0, this, [this] { Unload(); });
}

}  // namespace accounts

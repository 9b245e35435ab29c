/*
 * Asks for an account and two dates and opens the party ledger for them. While the user types, the
 * name box and the pick list below it work as one field, and leaving the box looks the account up.
 * OK does not rely on that lookup: it finds the account again from the text, checks the input and
 * only then fills and shows the frmLedSchreen instance.
 */
#include "accounts/frmLedger1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/frmLedSchreen.h"
#include "accounts/vouchers.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
namespace msg {
const QString invalidAccount = QStringLiteral("Invalid Account !!");
const QString invalidDate = QStringLiteral("Invalid Date !!");
}  // namespace msg
enum class LedgerCheck { Ok, Account, From, Upto };
}  // namespace

frmLedger1::frmLedger1() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Ledger"));
    aFrom = new MaskedBox(this);
    aUpto = new MaskedBox(this);
    for (MaskedBox* b : {aFrom, aUpto}) b->setMask(QStringLiteral("##/##/####"));
    aAcName = new QLineEdit(this);
    ListofCustomer = new PickList(this);
    ListofCustomer->hide();
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    applyPlaces({{new QLabel(QStringLiteral("From"), this), 240, 240, 700, 300}, {aFrom, 960, 240, 1300, 315},
                 {new QLabel(QStringLiteral("Upto"), this), 2400, 240, 600, 300}, {aUpto, 3000, 240, 1300, 315},
                 {new QLabel(QStringLiteral("Customer"), this), 240, 720, 1500, 300}, {aAcName, 240, 1040, 4100, 315},
                 {ListofCustomer, 240, 1360, 4100, 1200}, {cmdOk, 1560, 2640, 1100, 400},
                 {cmdCancel, 2760, 2640, 1100, 400}});
    setTwipsSize(4740, 3705);
    SelectAllOnFocus({aFrom, aUpto});
    EnterToNext({{aFrom, aUpto}, {aUpto, aAcName}});
    // These bindings all work on the same box and list. The list starts hidden and is placed just
    // under the box, which ends at 1040 + 315 = 1355 with the list at 1360.
    TypeAheadFilter(AccLib::gConn, aAcName, ListofCustomer, {});
    ListOnDownKey(aAcName, ListofCustomer, cmdOk, {.f4 = false});
    PickFromList(ListofCustomer, aAcName);
    ListKeyDown(ListofCustomer, aAcName, {.esc = ListKeys::Esc::Nothing});
    LookupOnLeave(AccLib::gConn, aAcName, {QStringLiteral("HEAD"), QStringLiteral("AcName"), QStringLiteral("AcNo"),
                                            QStringLiteral("AcName")},
                  [this](const LookupAnswer& a) {
                      // A failed or empty lookup leaves mAcNo at its former value, so it may
                      // belong to another name than the one in the box until OK sets it.
                      if (a.ok && a.found) mAcNo = a.value;
                  });
    onClick(cmdOk, [this] { cmdOk_Click(); });
    CloseForm(cmdCancel, this);
}

void frmLedger1::Form_Load() {
    move(twips(10), twips(10));
    // Without a valid gFromDate the period starts today, which makes both dates the same.
    aFrom->setText(AccLib::DisplayDate(AccLib::gFromDate.isValid() ? AccLib::gFromDate : QDate::currentDate()));
    aUpto->setText(AccLib::DisplayDate(QDate::currentDate()));
    // The dates are set before the accounts are read, so they stand even when that read fails.
    guarded([this] {
        platform::fillList(ListofCustomer, [] { return lists::namedAccounts(AccLib::gConn); });
    });
}

void frmLedger1::cmdOk_Click() {
    const Refusals<LedgerCheck> refusals{
        {LedgerCheck::Account, msg::invalidAccount, vbCritical, aAcName},
        {LedgerCheck::From, msg::invalidDate, vbCritical, aFrom},
        {LedgerCheck::Upto, msg::invalidDate, vbCritical, aUpto},
    };
    // The ledger shows the account the name box names, never one matched earlier.
    const auto acc = accounts::accountByName(AccLib::gConn, aAcName->text());
    const QDate from = AccLib::ParseDate(aFrom->Text()), upto = AccLib::ParseDate(aUpto->Text());
    // The order decides which refusal is shown when several apply: an unknown account with two bad
    // dates gives just "Invalid Account !!".
    const LedgerCheck check = !acc ? LedgerCheck::Account
                              : !from.isValid() ? LedgerCheck::From
                              : !upto.isValid() ? LedgerCheck::Upto
                                                : LedgerCheck::Ok;
    // Past this line acc holds an account and both dates are valid, which the uses below depend
    // on.
    if (refusals.show(check)) return;
    mAcNo = acc->acNo;
    frmLedSchreen& screen = formInstance<frmLedSchreen>();
    // Party_ledger does not set these three labels, so they are filled here; the ledger's export
    // reads its account and period from them.
    screen.aFrom->setText(from.toString(QStringLiteral("dd-MM-yyyy")));
    screen.aUpto->setText(upto.toString(QStringLiteral("dd-MM-yyyy")));
    screen.txtAccount->setText(aAcName->text());
    // Runs before Show, so the opening and the first page are already in the grid when the screen
    // appears.
    screen.Party_ledger(from, upto, mAcNo);
    screen.Show();
}

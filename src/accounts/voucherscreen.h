#pragma once
// The voucher entry screen that Cash Payment, Cash Received, Bank Payment and Bank Deposit share:
// the book account, the party account, the amount and narration, the day's list with recall and
// delete, and the Add. Each form is this screen given its own VoucherScreenSpec.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "accounts/vouchers.h"
#include "platform/forms.h"
#include "platform/widgets.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform { class ListView; class MaskedBox; class PickList; class StatusBar; }

namespace accounts {

// What one voucher form is, as data.
struct VoucherScreenSpec {
    const VoucherKind* kind;
    QString caption;
    QStringList titleBand;          // the large letters, one entry a line
    int width, height;              // twips
    bool cash;                      // cash book fields (number, name, balance) or the bank fields
    // Hints of panel 1; an empty text leaves the panel as it is.
    QString hintDate, hintBook, hintBank, hintAmount, hintNarr, hintRefNo, hintRefDate, hintAdd, hintEdit, hintDelete,
        hintExit, hintParty, hintList;
    bool partyDropDown;             // a drop-down party name box (Cash Payment's is a simple one)
    bool partyF10;                  // F10 in the party and bank name boxes opens the account master
    bool exitQuestion;              // Esc asks "Do you want to Exit ? " (Cash Received)
    bool pickListEscHides;          // Esc in the party pick list hides it (otherwise: the exit question, or nothing)
    QString partyBalanceFormat;     // format of the party balance label
    bool plainBookBalance;          // the book number's change shows the balance as a plain number
    bool dateSelectsAll;
    bool dateEnterToParty;          // cash: Enter in the date box goes to the party name (else nothing)
    bool dateEscToExit;             // Esc in the date box focuses the Exit button
    bool bookNoEnterToName, bookNameEnterToParty;
    bool amountLeftAligned;
    // The list: headers of columns 3 and 4, their formats ("" shows the text "0").
    QString col3Header, col4Header, col3Format, col4Format;
    bool col3IsDebit;               // column 3 shows DrAmt (otherwise CrAmt)
    int dayTotalColumn;             // cash: the column summed (2 or 3, 0-based); -1: no total
    QString dayTotalSuffix;         // " Cr" or " Dr"
    // After a save.
    bool appendAfterSave;           // the saved line joins the list (otherwise the list is read again)
    bool clearRefNoAfterSave;
    bool focusBankAfterSave;
    // Delete button of the bank forms: focus to the bank name afterwards, on Yes and No alike.
    bool deleteFocusesBank;
};

class VoucherScreen : public platform::Form {
    Q_OBJECT
public:
    VoucherScreen(const QString& formName, const VoucherScreenSpec& spec);

    // Controls, named as the forms name them; the book fields of the other pair stay null.
    QLineEdit* txtVoucherNo;
    platform::MaskedBox* aVdate;
    QComboBox *txtBookCode = nullptr, *txtBookName = nullptr, *txtBankCode = nullptr, *txtBankName = nullptr;
    QLineEdit* txtCashBal = nullptr;
    platform::PickList* ListOfBank = nullptr;
    QComboBox *txtAccountName, *txtAccountcode;
    platform::PickList* ListofAccount;
    QLabel* txtBal;
    QLineEdit *txtAmount = nullptr, *txtDrAmt = nullptr, *txtCrAmt = nullptr;
    QLineEdit *txtnarr, *txtRefNo = nullptr;
    platform::MaskedBox* txtRefDate = nullptr;
    platform::ListView* lv1;
    QPushButton *cmdAdd, *cmdEdit, *cmdDelete, *cmdExit;
    platform::StatusBar* StBar1;

    void cmdAdd_Click();
    void Recall();
    void cmdDelete_Click();
    void DeleteKey();
    void ReadLedTbl(bool takeBookAccount = true);
    void FillBookAccounts();
    void FillPartyAccounts();
    void ConfirmExit();
    // The number put into the box as the next one; the save draws the real number.
    const QString& provisionalNo() const { return shownNo_; }
    QLineEdit* amountBox() const;
    QWidget* bookNameBox() const;

protected:
    void Form_Load() override;
    void changeEvent(QEvent* e) override;

private:
    void build();
    void bindKeys();
    void freshNumber();
    void showBookBalance(bool recalc, bool plain, const QString& format);
    void bookCodeChanged();
    void bookNameLeft();
    void partyNameLeft();
    void dateLeft();
    void writeDayTotal();
    bool refusePosted(const QString& vno);
    QString editTarget() const;
    void restoreRecalled();

    VoucherScreenSpec spec_;
    QString& localNarr_;
    QString shownNo_, editNo_;
    // The line's save token, kept through the retries of its save until one is answered.
    QString saveToken_;
    std::optional<platform::ListView::TakenRow> recalled_;  // cash forms: the line taken off the list by a recall
    int recalledIndex_ = -1;
};

}  // namespace accounts

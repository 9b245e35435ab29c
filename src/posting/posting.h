#pragma once
// The bill posters: each replaces the ledger rows of one bill (its own source code only) by the
// rows derived from the bill's header and the posting accounts of the parameters, in one
// transaction. Every posting balances: an amount whose account is not set stays on the bill's
// main account (sales or purchases) and the unset account is reported. No row is booked to an
// account without a head: such a posting throws posting::AccountRefused and writes nothing (the
// sale posting adds its voucher account "VID" itself).
#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"
#include "posting/ledger.h"

namespace QelLib {

// Messages for a charge whose account the parameters leave unset.
inline const QString kDiscAcMissing = QStringLiteral("Discount A/c not Define ");
inline const QString kRoffAcMissing = QStringLiteral("Round off A/c not Define ");
inline const QString kOtherAcMissing = QStringLiteral("Other  A/c not Define ");
inline const QString kTaxAcMissing = QStringLiteral("Tax  A/c not Define ");
inline const QString kSRetAcMissing = QStringLiteral("S.Ret Adj. A/c not Define ");
inline const QString kPRetAcMissing = QStringLiteral("P.Ret Adj. A/c not Define ");

// Source codes of the posters' rows.
inline const QString kStsSale = QStringLiteral("S");
inline const QString kStsSaleReturn = QStringLiteral("X");
inline const QString kStsPurchase = QStringLiteral("P");
inline const QString kStsPurchaseReturn = QStringLiteral("U");

// The rules by which one kind of document posts: its rows' source code, the header table and
// columns they are built from, the fixed accounts they book on. A document's row in the
// documents' table names its poster.
struct PosterKind;
const PosterKind& salePoster();
const PosterKind& saleReturnPoster();
const PosterKind& purchasePoster();
const PosterKind& purchaseReturnPoster();
// The header table the poster reads its document from.
const QString& posterTable(const PosterKind& poster);
// Replaces the document's rows of the poster's source code (as the named posters below do).
void Post(const PosterKind& poster, const QString& billNo, platform::Connection& c, platform::Connection& master,
          posting::MissingAccounts& missing);

// `billDate` is accepted for the callers' sake: the rows take the header's own date. The rows
// are written on `c`; the posting accounts are read from the parameters of `master`. Unset
// accounts are collected in `missing` for the caller to report once the posting stands.
void PostSale(const QString& billNo, const QDate& billDate, platform::Connection& c, platform::Connection& master,
              posting::MissingAccounts& missing);
void PostSaleReturn(const QString& billNo, const QDate& billDate, platform::Connection& c, platform::Connection& master,
                    posting::MissingAccounts& missing);
void PostPurchase(const QString& billNo, const QDate& billDate, platform::Connection& c, platform::Connection& master,
                  posting::MissingAccounts& missing);
void PostPurchaseReturn(const QString& billNo, const QDate& billDate, platform::Connection& c,
                        platform::Connection& master, posting::MissingAccounts& missing);

// A posting in two steps, for a save that checks everything before it draws its numbers and
// writes under them as little as it can (posting/documentsave.h). The constructor, inside the
// save's transaction before the number: the parameters and the fixed accounts read, the voucher
// account added when the rows need it, and the rows of `header` (the header row the save is about
// to write, its number not yet known) built and checked; an account without a head throws
// posting::AccountRefused as the poster does. write(): under the document's number, the
// document's rows of its source code replaced by these, as the poster replaces them.
class PreparedPosting {
public:
    PreparedPosting(const PosterKind& kind, const platform::Row& header, platform::Connection& c, platform::Connection& master);
    void write(const QString& billNo, platform::Connection& c, posting::MissingAccounts& missing);
private:
    const PosterKind* kind_;
    QSqlRecord header_, params_;
    bool paramsPresent_ = false;
    QHash<QString, QString> fixedNames_;
};

// The posting of many bills of one kind at once (an import's), each bill's rows those its poster
// writes: the parameters, the fixed accounts, the headers and the rows given way read and written
// in a few statements. Every bill is built and checked before anything is written; the first
// account without a head throws posting::AccountRefused. Inside the caller's transaction.
void PostBills(const PosterKind& poster, const QStringList& billNos, platform::Connection& c, platform::Connection& master,
               posting::MissingAccounts& missing);

}  // namespace QelLib

namespace posting {

using Poster = void (*)(const QString& billNo, const QDate& billDate, platform::Connection& c,
                        platform::Connection& master, MissingAccounts& missing);
// One bill of a re-posting run: a bill whose posting is refused (an account without a head)
// keeps the rows it had, and the refusal joins what the run reports, with the bill.
void repostBill(Poster poster, const QString& billNo, const QDate& billDate, platform::Connection& c,
                platform::Connection& master, MissingAccounts& missing);

// A bill header as the re-posting run walks them.
struct BillDate {
    QString billNo;
    QDate date;
};
// The number and date of every row of a bill header table ("SALE", "PUR"), in bill-number order;
// the company connection is opened again first when it was closed.
std::vector<BillDate> billsInNumberOrder(platform::Connection& c, const QString& table);

}  // namespace posting

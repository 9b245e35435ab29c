#pragma once
// Walk-in customers found by mobile number: the look-up that fills the customer frame, the search
// list, "Update", and the customer's sale history.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "documents/totals.h"
#include "platform/db.h"
#include "platform/listrows.h"

namespace sales {

// The customer frame's boxes (frmSale2 has no family members). Read from a row, a text column
// that holds no value is a null QString and one that holds '' an empty, non-null one: the touch
// panel leaves its box for the first and empties it for the second.
struct Customer {
    QString mobile, email, name, add1, add2, add3, area, city;
    QString fname1, fmobile1, fname2, fmobile2;
    QString disc, opPoint;  // number texts
    // The touch counter's panel (FNAME, LNAME, FLATNO, ROADNO, LANDMARK, MOBILE1) and the row's ID.
    QString fname, lname, flatNo, roadNo, landmark, mobile1;
    QString id;
};

// The look-up on leaving the mobile box: the customer's row (none: the boxes keep what they hold),
// the discount for txtDiscRate (none when not above 0), and the points balance (bills of the
// mobile plus the opening points of the customer's own row).
struct CustomerLookup {
    std::optional<Customer> found;
    std::optional<QString> discRate;
    QString points;
};
CustomerLookup lookUpCustomer(platform::Connection& c, const QString& mobile);

// The search list: customers whose mobile, e-mail or name begins with the text (frmSale2; typed
// wildcards match literally), or whose mobile (or, byEmail, e-mail) begins with it (frmSale1); every
// customer by mobile for an empty text. At most `limit` rows.
// frmTuch (Touch): FNAME, CITY, AREA, MOBILE or EMAIL beginning with the text, or LNAME, ROADNO or
// FLATNO containing it, by FNAME; a text of spaces lists every customer; customers without a
// mobile are left out. Its rows hold the list's columns only: mobile, first and last name, flat,
// road, area, landmark and e-mail (the look-up by mobile reads the rest).
enum class CustomerSearch { AnyField, Mobile, Email, Touch };
std::vector<Customer> searchCustomers(platform::Connection& c, const QString& text, CustomerSearch by, int limit = 200);
// frmTuch's search list as its statement fetched it: the eight columns above, then the row's ID.
platform::ListRows touchCustomerRows(platform::Connection& c, const QString& text, int limit = 200);

// "Update": a mobile of fewer than 10 characters is refused; otherwise the customer's row is
// inserted, or every row of the mobile updated. frmSale1 also writes the family members.
// frmTuch (SaleForm::Touch): an empty mobile, first name, last name or flat number is refused in
// that order (a box of spaces passes); the ten boxes of the panel are written, an insert that
// meets another counter's row of the same mobile (UX_CUSTOMER_MOBILE) becomes the update.
enum class CustomerSave { Inserted, Updated, InvalidMobile, InvalidFirstName, InvalidLastName, InvalidFlatNo };
CustomerSave saveCustomer(platform::Connection& c, documents::SaleForm form, const Customer& cust,
                          bool withDiscAndPoints = true);
extern const char* const kInvalidMobile;   // "Invalid Mobile No "
extern const char* const kCustomerUpdated; // "your record updated !!"
// The touch panel's refusals: "Invalid Mobile !!", "Invalid first name !!", "Invalid last name !!",
// "Invalid flat no. !!"; empty for the other outcomes.
QString touchCustomerMessage(CustomerSave s);

// The customer's sale history: one row per saved bill of the mobile dated within the range,
// grouped by series in the text order of the bill numbers, and the totals row.
struct HistoryRow {
    QString sr, billNo, date, mobile, customer;
    QString amount, cash, card, cheque, credit, voucher;  // "#0.00"
    QString pointDr, pointCr;                             // "#0"
    QString user;
};
struct History {
    std::vector<HistoryRow> rows;
    HistoryRow total;  // customer "Total", the six amount totals; the rest empty
};
History LoadCustomerHistory(platform::Connection& c, const QString& mobile, const QDate& from, const QDate& upto);

}  // namespace sales

#pragma once
// The tax heads of a kind and the stored line figures the VAT reports sum under them. A line's
// taxable value and tax are its stored TaxValue and TaxAmt, as its bill was totalled, saved and
// posted: no report works a tax out again.
#include <QString>
#include <map>
#include <vector>

#include "platform/db.h"
#include "reports/kit/periods.h"

namespace reports::tax {

enum class Kind { Sale, Purchase };
// The line kinds: purchase "P", purchase return "R", sale "S", sale return "L".
enum class Book { Purchase, PurchaseReturn, Sale, SaleReturn };
Kind kindOf(Book b);
QString recType(Book b);

// A TAX row whose TaxType is the kind's word ("Sale", "Purchase") in any letters.
struct Head {
    QString code, name;
    double rate = 0;
};
enum class HeadOrder { Code, Rate };
std::vector<Head> taxHeads(platform::Connection& c, Kind kind, HeadOrder order = HeadOrder::Code);

struct Sums {
    double value = 0, tax = 0;
    long long lines = 0;
};
// The lines of a book in the period whose code is a head of the book's kind, summed by code
// (upper-cased): one grouped statement.
std::map<QString, Sums> sumsByCode(platform::Connection& c, Book book, const Period& period);

// The four line-tax fills the reports run before they sum, in the order the VAT return runs them.
void fillLineTaxes(platform::Connection& c, std::initializer_list<Book> books);

}  // namespace reports::tax

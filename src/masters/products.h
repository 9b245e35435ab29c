#pragma once
// The item master: product rows, their barcode register, the search over them, the renaming
// that keeps the copies of a product's name in step, and the categories the products are
// grouped in. Every change of more than one row runs in one write transaction.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace masters {

// ---- Entry values ---------------------------------------------------------------------------

// The number a numeric box holds: its text as a number (group separators allowed), 0 when the
// text is empty or reads as no number.
double boxNumber(const QString& text);
// The check of the numeric boxes: empty, or a number as the regional settings read one.
bool isNumericEntry(const QString& text);
// "#0.00" (rate boxes) and "##,#0.00" (list cells).
QString formatRate(double value);
QString formatListRate(double value);

// ---- Product rows ---------------------------------------------------------------------------

// A product is a row of PRODUCT by column name, as the product form's field map reads it:
// ICode, IName, IGroup, Packing, STax, PTax, MinQty, MaxQty, SRate, PRate, BoxSize, LotNo, OpQty,
// Company, ItemDisc, IMAGEPATH, Weighingscale and EXTRA1 to EXTRA6 (texts and numbers). The save
// adds CurQty (and IType on insert).
inline const QString kProductTable = QStringLiteral("PRODUCT");

std::optional<platform::Row> readProduct(platform::Connection& c, const QString& code);
bool productExists(platform::Connection& c, const QString& code);
bool taxCodeExists(platform::Connection& c, const QString& taxCode);

// The opening-quantity rule: the current quantity the next write stores.
double currentQtyFor(platform::Connection& c, const QString& code, double openingQty);

// The checks of Save, in their order; the first that fails.
enum class ProductCheck { Ok, CodeExists, NoName, NoCode, NoPacking, NoCategory, BadSaleTax, BadPurchaseTax };
ProductCheck checkProduct(platform::Connection& c, const platform::Row& product, bool newMode);

// The tables other than PRODUCT that keep a copy of a product's name next to its code.
const QStringList& productNameCopies();
// Writes the name into every copy of the code's rows (inside the caller's transaction).
void renameProductEverywhere(platform::Connection& c, const QString& code, const QString& name);

// Save: insert a new item with its main barcode, or update an existing one and carry its name
// into the copies, all in one transaction. A new-mode save never overwrites an item that another
// counter stored under the same code meanwhile. A text longer than its column is refused
// (platform::TextTooLong) before anything is written.
struct ProductSave {
    enum Result { Inserted, Updated, CodeExists, BarcodeTaken } result = Inserted;
    // BarcodeTaken: the item that holds the barcode, in the register or as the lot number of one of
    // its batches (a new or changed lot number of the item may name no batch of another item).
    QString ownerCode, ownerName;
};
ProductSave saveProduct(platform::Connection& c, const platform::Row& product, bool newMode);

bool productHasTransactions(platform::Connection& c, const QString& code);
// Deletes the item and its barcodes unless a document line carries its code.
enum class ProductDelete { Deleted, HasTransactions };
ProductDelete deleteProduct(platform::Connection& c, const QString& code);

// ---- Barcode register -----------------------------------------------------------------------

struct BarcodeOwner {
    QString code, name;  // name empty when the item row is missing
};
std::optional<BarcodeOwner> barcodeOwner(platform::Connection& c, const QString& barcode);
// The item's barcodes in the order they were registered.
QStringList productBarcodes(platform::Connection& c, const QString& code);
// The item code a scanned barcode names, through the register.
std::optional<QString> itemCodeForBarcode(platform::Connection& c, const QString& barcode);

enum class BarcodeAdd { Added, NoProduct, AlreadyHeld, TakenByOther, Blank };
struct BarcodeAddResult {
    BarcodeAdd result = BarcodeAdd::Added;
    BarcodeOwner owner;  // TakenByOther: registered to it, or the lot number of one of its batches
};
BarcodeAddResult addBarcode(platform::Connection& c, const QString& code, const QString& barcode);
// The same rule over many barcodes at once (an import's items and batches), inside the caller's
// write transaction: the locks the save takes, then, in a few statements, every item that holds
// one of the barcodes, registered to it or as the lot number of one of its batches: the barcode
// as given, and its holder (blank barcodes name nothing).
std::vector<std::pair<QString, BarcodeOwner>> barcodeHolders(platform::Connection& c, const QStringList& barcodes);
// Registers many barcodes at once (no check: barcodeHolders said they are free).
void registerBarcodes(platform::Connection& c, const std::vector<std::pair<QString, QString>>& codeBarcodes);
void removeBarcode(platform::Connection& c, const QString& code, const QString& barcode);

// ---- Lists and search -----------------------------------------------------------------------

// Rows of the product list, each as its 16 cells (ICode, then IName ... ItemDisc as the list
// shows them), ordered by name.
using ProductListRow = QStringList;
std::vector<ProductListRow> allProducts(platform::Connection& c);
// What a search admits, said twice: `indexed` through the text indexes, `plain` from each row's
// own columns (the same rows). A search the indexes say finds few rows (`few`) gathers them
// through the indexes; one that finds many walks the name order and checks each row.
struct ProductFilter {
    platform::Condition indexed;
    platform::Condition plain;
    bool few = false;
};
// The full list read a page at a time, so that the product form shows a long list at once and
// takes the rest as it goes: first the rows without a name or code, then by name and code. Each
// page is its own short query; rows sharing one name and code are never split between pages.
class ProductListPages {
public:
    // Every product, or those the filter admits, in name order.
    explicit ProductListPages(platform::Connection& c, platform::Condition filter = {})
        : c_(c), filter_{filter, filter, false}, walk_(!filter.sql.isEmpty()) {}
    // A search's rows, in name order.
    ProductListPages(platform::Connection& c, ProductFilter filter)
        : c_(c), filter_(std::move(filter)), walk_(!filter_.few && !filter_.plain.sql.isEmpty()) {}
    // The next rows, about `n` of them; none once every row has been read. A search that walks
    // the name order reads a bounded stretch of it at a time and may return fewer than `n`.
    std::vector<ProductListRow> next(int n);
    bool done() const { return phase_ == Phase::Done; }
private:
    enum class Phase { Unnamed, Named, Done };
    std::vector<ProductListRow> walk(int n);
    QString after(platform::Params& p) const;
    void keepWholeKey(std::vector<ProductListRow>& rows, const QString& within, const platform::Params& p);
    platform::Connection& c_;
    ProductFilter filter_;
    bool walk_;
    Phase phase_ = Phase::Unnamed;
    QString lastName_, lastCode_;
    bool started_ = false;
    int stretch_ = 0;
};
// The rows a keystroke of the product search shows at once: several screens of the list; the
// rest follow page by page between events.
constexpr int kSearchFirstPage = 100;
enum class SearchBy { Name, CodeOrBarcode };
std::vector<ProductListRow> searchProducts(platform::Connection& c, const QString& text, SearchBy by);
// The same search page by page, so that every keystroke shows its first rows at once whatever
// the catalogue's size.
ProductListPages searchProductPages(platform::Connection& c, const QString& text, SearchBy by);
const QStringList& productListCaptions();

// The organisation kind of the company record (MCOMP.OrgName, on the master connection); nothing
// when there is no record.
std::optional<QString> companyOrganisation(platform::Connection& master);

// The stored form of a name that equals `typed` (as the database compares), if any.
std::optional<QString> storedCategoryName(platform::Connection& c, const QString& typed);
bool companyNameExists(platform::Connection& c, const QString& name);

// ---- Categories -----------------------------------------------------------------------------

struct Category {
    QString code, name;
};
std::vector<Category> allCategories(platform::Connection& c);                          // table order
std::vector<Category> categoriesStartingWith(platform::Connection& c, const QString& text);  // by name
std::optional<Category> readCategory(platform::Connection& c, const QString& code);

// What an addition or an update needs: a name and a code (GName, GCode).
enum class CategoryCheck { Ok, Incomplete };
CategoryCheck checkCategory(const platform::Row& category);

// Category names are kept in capitals, in IGROUP and in the products alike. A name or code
// longer than its column is refused (platform::TextTooLong) before anything is written.
enum class CategoryAdd { Added, CodeTaken };
CategoryAdd addCategory(platform::Connection& c, const QString& code, const QString& name);
// Renames the category and every product that carried the old name, in one transaction.
void updateCategory(platform::Connection& c, const QString& code, const QString& newName, const QString& oldName);
int productsInCategory(platform::Connection& c, const QString& name);
enum class CategoryDelete { Deleted, InUse };
CategoryDelete deleteCategory(platform::Connection& c, const QString& code);

}  // namespace masters

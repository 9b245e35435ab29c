#include "schema/builder.h"

#include <QString>
#include <algorithm>
#include <string>

#include "documents/linekinds.h"

namespace schema {

// Look-ups made on every bill, and the keys that the numbering rules make unique, with the keys
// the tables declare beside their columns (tabledefs.h), each before the first index of its table
// listed here. Grouped by table so that a run reads each table's index list once.
namespace {
std::vector<IndexDef> withTableKeys(std::vector<IndexDef> listed) {
    for (const TableDef* t : allTables())
        for (const KeyDef& k : t->keys) {
            IndexDef key{k.name, t->name, t->db, k.columns, k.unique};
            const auto sameTable = std::find_if(listed.begin(), listed.end(), [t](const IndexDef& ix) {
                return ix.db == t->db && QString::fromUtf8(ix.table.data(), qsizetype(ix.table.size()))
                                                 .compare(QString::fromUtf8(t->name.data(), qsizetype(t->name.size())),
                                                          Qt::CaseInsensitive) == 0;
            });
            if (sameTable != listed.end()) key.table = sameTable->table;
            listed.insert(sameTable, key);
        }
    return listed;
}
}  // namespace

const std::vector<IndexDef>& indexDefs() {
    // The lines whose rates make a batch's average purchase rate, tested as the server's stock step
    // tests them.
    static const std::string purchaseLines =
        platform::postgresDialect()
            .letterIn(QStringLiteral("Rec_Type"),
                      documents::lineKindLetters([](const documents::LineKind& k) { return k.purchaseRate; }))
            .toStdString();
    static const std::vector<IndexDef> defs = withTableKeys({
        {"IX_SLD_BILL", "SLD", Db::Company, {"BillNo", "Rec_Type"}},
        // The lines taken over of a head-office document, found by the sender's number. Each key of
        // the line table costs every saved line an entry, most on a page of their own: the keys
        // over what only some lines carry (a sender's number, an order line, an account) hold
        // only those lines, and the statements that read them name a value, which such a line has.
        {"IX_SLD_SENDERNO", "SLD", Db::Company, {"SBILLNO", "Rec_Type"}, false, TextSearch::None, false, "SBILLNO IS NOT NULL",
         "IX_SLD_SENDER"},
        // A stock conversion has one packed row; an adjustment's lines one serial each.
        {"UX_SLD_PACKED", "SLD", Db::Company, {"BillNo"}, true, TextSearch::None, false,
         "Rec_Type = 'K' AND SUBSTR(BillNo, 1, 3) = 'PKT'"},
        {"UX_SLD_ADJSERIAL", "SLD", Db::Company, {"BillNo", "SRNO"}, true, TextSearch::None, false, "Rec_Type = 'A'"},
        {"IX_SLDPARK_SLOT", "SLDPARK", Db::Company, {"COUNTERID", "SLOT", "Rec_Type"}},
        {"IX_PSLIPPARK_SLOT", "PSLIPPARK", Db::Company, {"COUNTERID", "SLOT", "Rec_Type"}},
        // A slip's rows by its number and date, and the packed quantity of each invoice line.
        {"IX_PSLIP_IID", "PSLIP", Db::Company, {"IID"}},
        {"IX_PSLIP_SLIPNO", "PSLIP", Db::Company, {"SLIPNO"}},
        {"IX_PSLIP_SLIPDATE", "PSLIP", Db::Company, {"SLIPDATE"}},
        {"IX_GND_CODE", "GND", Db::Company, {"CODE"}},
        // What was imported of each order line (the lines naming it), and an account's order lines.
        {"IX_SLD_ORDERLINE", "SLD", Db::Company, {"POID"}, false, TextSearch::None, false, "POID IS NOT NULL", "IX_SLD_POID"},
        {"IX_SLD_KINDPARTY", "SLD", Db::Company, {"Rec_Type", "AcNo"}, false, TextSearch::None, false, "AcNo IS NOT NULL",
         "IX_SLD_KINDACCOUNT"},
        // An item's schemes, read at every line a document enters.
        {"IX_SCHEME_ICODE", "SCHEME", Db::Company, {"Icode"}},
        // A batch by its key; holding the rates and opening stock, it also gives each item's sums of
        // them in the key's order without reading the table (the stock movement).
        {"IX_BATCH_ITEMFIGURES", "BATCH", Db::Company, {"ICode", "Bhno", "PRate", "SRate", "OpQty"}, false, TextSearch::None,
         false, "", "IX_BATCH_ITEM"},
        // The stock-taking sheet counts each batch in one row.
        {"UX_SBATCH_BATCH", "SBATCH", Db::Company, {"ICode", "Bhno"}, true},
        // A report staging is read and replaced by its counter, in staging order.
        {"IX_TEMPREP_COUNTER", "TempRep", Db::Company, {"COUNTERID", "SRNO"}},
        {"IX_TEMPREP_STAGING_COUNTER", "TEMPREP", Db::Staging, {"COUNTERID", "SRNO"}},
        // Lot numbers of the program's own series ("9" and seven digits) name one batch each; an
        // item's own barcode of another shape may be shared by that item's batches.
        {"UX_BATCH_OWNLOT", "BATCH", Db::Company, {"LotNo"}, true, TextSearch::None, false,
         "LotNo BETWEEN '90000000' AND '99999999' AND LENGTH(LotNo) = 8", "UX_BATCH_LOTNO"},
        {"IX_BATCH_LOTNO", "BATCH", Db::Company, {"LotNo"}},
        {"IX_LEDTBL_BILL", "LEDTBL", Db::Company, {"BillNo", "Sts"}},
        {"IX_LEDTBL_VOUCHER", "LEDTBL", Db::Company, {"VType", "VNo"}},
        // A cash or bank voucher is one row on each side under its type and number.
        {"UX_LEDTBL_VOUCHER", "LEDTBL", Db::Company, {"VType", "VNo", "VMode"}, true, TextSearch::None, false, "Sts = 'A'"},
        // The day's voucher list; the account's rows by date with the amounts, so that a
        // balance, a ledger and the trial balance's grouped sums read the index alone.
        {"IX_LEDTBL_TYPEDATE", "LEDTBL", Db::Company, {"VType", "VDate"}},
        // The cash lists' book account: the first row of a type and side ever stored.
        {"IX_LEDTBL_TYPESIDE", "LEDTBL", Db::Company, {"VType", "VMode", "id"}},
        // The next voucher number is one above the highest of the whole ledger.
        {"IX_LEDTBL_VNO", "LEDTBL", Db::Company, {"VNo"}},
        {"IX_LEDTBL_ACCOUNT", "LEDTBL", Db::Company, {"AcNo", "VDate", "DrAmt", "CrAmt"}},
        // Posting draws under the write lock the next serial number of a voucher type: the last
        // entry of this index, at any ledger size.
        {"IX_LEDTBL_SERIAL", "LEDTBL", Db::Company, {"VType", "SrNo"}},
        // The keys over names and codes that people type compare all letters as the server does;
        // the program's own numbers (bills, vouchers, its lot series) and mobile numbers are
        // digits, which have no letter case, and the voucher codes are the printed ones.
        {.name = "UX_PRODUCT_CODE", .table = "PRODUCT", .db = Db::Company, .columns = {"Icode"}, .unique = true, .allLetters = true},
        {"IX_PRODUCT_NAME", "PRODUCT", Db::Company, {"IName"}},
        {"IX_PRODUCT_LOTNO", "PRODUCT", Db::Company, {"LotNo"}},
        // The touch counter: a group's item buttons in code order, a scale label's product number.
        {"IX_PRODUCT_GROUPCODE", "PRODUCT", Db::Company, {"IGroup", "Icode"}},
        {"IX_PRODUCT_PDID", "PRODUCT", Db::Company, {"PDID"}},
        // The product search: a name containing the text, a code, company or category beginning
        // with it. (The embedded engine finds a code prefix through the code's unique key.)
        {"IX_PRODUCT_CODE_TEXT", "PRODUCT", Db::Company, {"Icode"}, false, TextSearch::Prefix, true},
        {"IX_PRODUCT_NAME_TEXT", "PRODUCT", Db::Company, {"IName"}, false, TextSearch::Contains},
        {"IX_PRODUCT_COMPANY_TEXT", "PRODUCT", Db::Company, {"Company"}, false, TextSearch::Prefix},
        {"IX_PRODUCT_GROUP_TEXT", "PRODUCT", Db::Company, {"IGroup"}, false, TextSearch::Prefix},
        {.name = "UX_PRODUCT_BR_LOTNO", .table = "PRODUCT_BR", .db = Db::Company, .columns = {"LOTNO"}, .unique = true, .allLetters = true},
        {.name = "UX_IGROUP_GCODE", .table = "IGROUP", .db = Db::Company, .columns = {"GCode"}, .unique = true, .allLetters = true},
        // A category or a maker taken over from another company is found by its name, a maker
        // also by its code.
        {"IX_IGROUP_NAME", "IGROUP", Db::Company, {"GName"}},
        {"IX_COMPANY_NAME", "COMPANY", Db::Company, {"CompName"}},
        {"IX_COMPANY_CODE", "COMPANY", Db::Company, {"CompCode"}},
        {.name = "UX_HEAD_ACNO", .table = "HEAD", .db = Db::Company, .columns = {"AcNo"}, .unique = true, .allLetters = true},
        {"IX_HEAD_NAME", "HEAD", Db::Company, {"AcName"}},
        // The customer list of the customer-wise report.
        {"IX_HEAD_TYPENAME", "HEAD", Db::Company, {"AcType", "AcName"}},
        {"UX_CUSTOMER_MOBILE", "CUSTOMER", Db::Company, {"MOBILE"}, true},
        {"UX_SAVETOKEN_TOKEN", "SAVETOKEN", Db::Company, {"TOKEN"}, true},
        {"IX_BALMOVE_ACNO", "BALMOVE", Db::Company, {"AcNo"}},
        {"UX_DOCNUMBERS_NO", "DOCNUMBERS", Db::Company, {"KIND", "BILLNO"}, true},
        // A sale's account month, a customer's bills by mobile, the bills that used a credit note;
        // a voucher code is used once; vouchers waiting under a counter's slot. Most bills carry
        // no customer's mobile, e-mail or name and no salesman: their keys hold the bills that
        // do, and the statements reading them say so (a text a search begins with is not empty).
        {"IX_SALE_ACDATE", "SALE", Db::Company, {"AcNo", "VDate"}},
        {"IX_SALE_CUSTMOBILE", "SALE", Db::Company, {"Mobile"}, false, TextSearch::None, false, "Mobile <> ''", "IX_SALE_MOBILE"},
        // Only the bills that spent a note, whose statements say so: most bills spend none.
        {"IX_SALE_NOTESPENT", "SALE", Db::Company, {"DRCRNO"}, false, TextSearch::None, false, "DRCRNO <> ''", "IX_SALE_DRCRNO"},
        {"UX_VOUCHERS_NO", "VOUCHERS", Db::Company, {"VOUCHERNO"}, true},
        {"IX_VOUCHERS_BILL", "VOUCHERS", Db::Company, {"BILLNO"}},
        // The loyalty report's vouchers of a period.
        {"IX_VOUCHERS_DATE", "VOUCHERS", Db::Company, {"VDATE"}},
        {"IX_VOUCHERPARK_SLOT", "VOUCHERPARK", Db::Company, {"COUNTERID", "SLOT"}},
        {"IX_VOUCHERPARK_NO", "VOUCHERPARK", Db::Company, {"VOUCHERNO"}},
        // The customer and account search lists, refilled per key: text beginning with what is typed.
        {"IX_CUSTOMER_MOBILE_TEXT", "CUSTOMER", Db::Company, {"MOBILE"}, false, TextSearch::Prefix, true},
        {"IX_CUSTOMER_EMAIL_TEXT", "CUSTOMER", Db::Company, {"EMAIL"}, false, TextSearch::Prefix},
        {"IX_CUSTOMER_NAME_TEXT", "CUSTOMER", Db::Company, {"CNAME"}, false, TextSearch::Prefix},
        // The touch counter's customer search: names, city and area beginning with the text, last
        // name, road and flat containing it; its list in first-name order.
        {"IX_CUSTOMER_FNAME_TEXT", "CUSTOMER", Db::Company, {"FNAME"}, false, TextSearch::Prefix, true},
        {"IX_CUSTOMER_CITY_TEXT", "CUSTOMER", Db::Company, {"CITY"}, false, TextSearch::Prefix},
        {"IX_CUSTOMER_AREA_TEXT", "CUSTOMER", Db::Company, {"AREA"}, false, TextSearch::Prefix},
        {"IX_CUSTOMER_LNAME_TEXT", "CUSTOMER", Db::Company, {"LNAME"}, false, TextSearch::Contains},
        {"IX_CUSTOMER_ROADNO_TEXT", "CUSTOMER", Db::Company, {"ROADNO"}, false, TextSearch::Contains},
        {"IX_CUSTOMER_FLATNO_TEXT", "CUSTOMER", Db::Company, {"FLATNO"}, false, TextSearch::Contains},
        {"IX_CUSTOMER_FNAME", "CUSTOMER", Db::Company, {"FNAME"}},
        {"IX_HEAD_NAME_TEXT", "HEAD", Db::Company, {"AcName"}, false, TextSearch::Prefix, true},
        {"IX_HEAD_MOBILE_TEXT", "HEAD", Db::Company, {"MNo"}, false, TextSearch::Prefix},
        {"IX_HEAD_ADD1_TEXT", "HEAD", Db::Company, {"Add1"}, false, TextSearch::Prefix},
        // A store's orders of a day, which a branch lists from its head office.
        {"IX_SORD_STOREDAY", "SORD", Db::Company, {"GODOWN", "VDate"}},
        // The document picker: lists in bill-number order, and a search by prefix of the number,
        // the party, the customer's details, the date or the amount.
        // A bill header is read by its number and series (the recall, the save) or by its number
        // alone (the posting), and listed in number order: one index on the number and series
        // answers all three with the whole key, beside the series-first key of the numbering.
        {"IX_SALE_BILLNO_SR", "SALE", Db::Company, {"BillNo", "Sr"}, false, TextSearch::None, false, "", "IX_SALE_BILLNO"},
        {"IX_SALE_BILLNO_TEXT", "SALE", Db::Company, {"BillNo"}, false, TextSearch::Prefix, true},
        {"IX_SALE_ACNAME_TEXT", "SALE", Db::Company, {"AcName"}, false, TextSearch::Prefix},
        {"IX_SALE_CUSTOMER_TEXT", "SALE", Db::Company, {"CustName"}, false, TextSearch::Prefix, false, "CustName <> ''",
         "IX_SALE_CUSTNAME_TEXT"},
        // (The embedded engine's prefix index of a column is a plain one: the mobile's key above.)
        {"IX_SALE_CUSTMOBILE_TEXT", "SALE", Db::Company, {"Mobile"}, false, TextSearch::Prefix, true, "Mobile <> ''",
         "IX_SALE_MOBILE_TEXT"},
        {"IX_SALE_CUSTEMAIL_TEXT", "SALE", Db::Company, {"EMAIL"}, false, TextSearch::Prefix, false, "EMAIL <> ''", "IX_SALE_EMAIL_TEXT"},
        {"IX_SALE_VDATE", "SALE", Db::Company, {"VDate"}},
        // A salesman's bills of a period.
        {"IX_SALE_SALESMANDATE", "SALE", Db::Company, {"SMan", "VDate"}, false, TextSearch::None, false, "SMan <> ''",
         "IX_SALE_SMANDATE"},
        {"IX_SALE_BAMT", "SALE", Db::Company, {"BAmt"}},
        {"IX_SORD_BILLNO", "SORD", Db::Company, {"BillNo"}},
        {"IX_SORD_BILLNO_TEXT", "SORD", Db::Company, {"BillNo"}, false, TextSearch::Prefix, true},
        {"IX_SORD_ACNAME_TEXT", "SORD", Db::Company, {"AcName"}, false, TextSearch::Prefix},
        {"IX_SORD_CUSTNAME_TEXT", "SORD", Db::Company, {"CustName"}, false, TextSearch::Prefix},
        {"IX_SORD_MOBILE_TEXT", "SORD", Db::Company, {"Mobile"}, false, TextSearch::Prefix},
        {"IX_SORD_EMAIL_TEXT", "SORD", Db::Company, {"EMAIL"}, false, TextSearch::Prefix},
        {"IX_SORD_VDATE", "SORD", Db::Company, {"VDate"}},
        {"IX_SORD_BAMT", "SORD", Db::Company, {"BAmt"}},
        {"IX_PUR_BILLNO", "PUR", Db::Company, {"Billno"}},
        {"IX_PUR_BILLNO_TEXT", "PUR", Db::Company, {"Billno"}, false, TextSearch::Prefix, true},
        {"IX_PUR_ACNAME_TEXT", "PUR", Db::Company, {"AcName"}, false, TextSearch::Prefix},
        {"IX_PUR_PBILLNO_TEXT", "PUR", Db::Company, {"PBillNo"}, false, TextSearch::Prefix},
        {"IX_PUR_VDATE", "PUR", Db::Company, {"VDate"}},
        {"IX_PUR_BAMT", "PUR", Db::Company, {"BAmt"}},
        {"IX_PORD_BILLNO", "PORD", Db::Company, {"Billno"}},
        {"IX_PORD_BILLNO_TEXT", "PORD", Db::Company, {"Billno"}, false, TextSearch::Prefix, true},
        {"IX_PORD_ACNAME_TEXT", "PORD", Db::Company, {"AcName"}, false, TextSearch::Prefix},
        {"IX_PORD_PBILLNO_TEXT", "PORD", Db::Company, {"PBillNo"}, false, TextSearch::Prefix},
        {"IX_PORD_VDATE", "PORD", Db::Company, {"VDate"}},
        {"IX_PORD_BAMT", "PORD", Db::Company, {"BAmt"}},
        // An order's lines by number and series, a saved reorder list's lines, the orders that
        // named a debit note.
        {"IX_RSLD_BILLNO", "RSLD", Db::Company, {"BillNo", "SR", "Rec_Type"}},
        {"IX_ORD_ORDNO", "ORD", Db::Company, {"OrdNo"}},
        {"IX_PORD_NOTESPENT", "PORD", Db::Company, {"DRCRNO"}, false, TextSearch::None, false, "DRCRNO <> ''", "IX_PORD_DRCRNO"},
        {"IX_PERFORMA_BILLNO", "PERFORMA", Db::Company, {"BillNo"}},
        {"IX_PERFORMA_BILLNO_TEXT", "PERFORMA", Db::Company, {"BillNo"}, false, TextSearch::Prefix, true},
        {"IX_PERFORMA_ACNAME_TEXT", "PERFORMA", Db::Company, {"AcName"}, false, TextSearch::Prefix},
        {"IX_PERFORMA_VDATE", "PERFORMA", Db::Company, {"VDate"}},
        {"IX_PERFORMA_BAMT", "PERFORMA", Db::Company, {"BAmt"}},
        {"IX_SALR_BILLNO", "SALR", Db::Company, {"BillNo"}},
        {"IX_SALR_ACNO", "SALR", Db::Company, {"AcNo"}},
        {"IX_PURR_BILLNO", "PURR", Db::Company, {"BillNo"}},
        // The purchase screen: a supplier's returns for the debit note, the bills that deduct a
        // return, an item's purchase lines for its last rate, the batches a bill made.
        {"IX_PURR_ACNO", "PURR", Db::Company, {"AcNo"}},
        {"IX_PUR_NOTESPENT", "PUR", Db::Company, {"DRCRNO"}, false, TextSearch::None, false, "DRCRNO <> ''", "IX_PUR_DRCRNO"},
        // An item's lines by kind and date, holding the figures the stock movement sums over all of
        // an item's lines, so that the whole pass reads this key alone.
        {"IX_SLD_ITEMKINDFIGURES", "SLD", Db::Company, {"ICode", "Rec_Type", "VDate", "Qnty", "Free", "Rate"}, false,
         TextSearch::None, false, "", "IX_SLD_ITEMKIND"},
        // The stock reports: a batch's lines by kind and date for its stock as on a date, holding
        // the figures they sum; its leading item and batch also find a batch's lines for the stock
        // recomputation and the look-ups, in place of a key of their own (each key of the line
        // table is written at every line a counter saves, on a page of its own where the key is
        // an item's), and on the embedded engine a save reads a batch's purchase lines for its
        // average rate from it alone, however many other lines the batch holds. Its colour and size after the figures
        // serve the style and expiry reports, whose sums of a batch's lines of one colour and
        // size read this key alone (a batch holds few colours). The lines of a kind over a period
        // (the movers' sale window, a month's movement) are found through the tax reports' key
        // below, which begins with kind and date.
        {"IX_SLD_BATCHFIGURES", "SLD", Db::Company, {"ICode", "BhNo", "Rec_Type", "VDate", "Qnty", "Free", "Total", "Colour", "SSize"},
         false, TextSearch::None, false, "", "IX_SLD_BATCHKINDFIGURES,IX_SLD_BATCHCOLOURSIZE,IX_SLD_BATCHKIND,IX_SLD_ITEM"},
        // A batch's purchase lines, holding what their average rate sums: a save's stock step reads
        // them for a batch's rate through this key alone, so that it reads the batch's purchases
        // whatever the planner's statistics say of the line table. (Its condition is the kind as
        // the step tests it, which no key of the kind answers: with statistics gathered over a
        // history of sales the server would take the kind's key, believing the purchase lines
        // few, and filter every purchase line of the company for each batch.) The embedded engine
        // takes the batch key above, whose leading item, batch and kind find the same lines.
        {"IX_SLD_BATCHPURCHASE", "SLD", Db::Company, {"ICode", "BhNo", "Qnty", "Free", "Total"}, false, TextSearch::None, true,
         purchaseLines},
        {"IX_BATCH_BILLNO", "BATCH", Db::Company, {"BillNo"}},
        {"IX_PURA_BILLNO", "PURA", Db::Company, {"BillNo"}},
        {"IX_SALEA_BILLNO", "SALEA", Db::Company, {"BillNo"}},
        // The stock search: batches by name, company or style.
        {"IX_BATCH_NAME", "BATCH", Db::Company, {"IName", "ICode", "Bhno"}},
        {"IX_PRODUCT_NAME_CODE", "PRODUCT", Db::Company, {"IName", "ICode"}},
        {"IX_BATCH_NAME_TEXT", "BATCH", Db::Company, {"IName"}, false, TextSearch::Prefix, true},
        {"IX_BATCH_COMPANY_TEXT", "BATCH", Db::Company, {"Company"}, false, TextSearch::Prefix},
        {"IX_BATCH_STYLE_TEXT", "BATCH", Db::Company, {"Style"}, false, TextSearch::Prefix},
        {.name = "UX_USERMASTER_NAME", .table = "USERMASTER", .db = Db::Master, .columns = {"USERNAME1"}, .unique = true, .allLetters = true},
        {"IX_USERRIGHT_USER", "USERRIGHT", Db::Master, {"USERNAME1"}},
        // The item pick lists per keystroke (names starting with the typed text): the server's
        // trigram index rechecks most rows of a short prefix shared by many names.
        {"IX_PRODUCT_NAME_PREFIX", "PRODUCT", Db::Company, {"IName"}, false, TextSearch::Prefix, true},
        {"IX_BATCH_COLOURSIZE", "BATCH", Db::Company, {"ICode", "Bhno", "Colour", "SSize"}},
        // The tax reports: a kind's lines by tax code over a period, and over a period whatever
        // the code, each carrying the figures they sum; and the lines still lacking their taxable
        // value or tax, which the reports fill before they sum.
        {"IX_SLD_KINDTAXDATE", "SLD", Db::Company, {"Rec_Type", "Tax", "VDate", "TaxValue", "TaxAmt"}},
        // It also gives the item-wise totals their kind's lines: grouped by code and name in a
        // sort, which takes less than the walk of a key in that order visiting the table for each
        // line's quantity (a key of the line table by item costs every saved line a page).
        {"IX_SLD_KINDDATEFIGURES", "SLD", Db::Company, {"Rec_Type", "VDate", "TaxValue", "TaxAmt"}, false, TextSearch::None,
         false, "", "IX_SLD_KINDDATE,IX_SLD_KINDITEMNAME"},
        {"IX_SLD_NOTAX", "SLD", Db::Company, {"Rec_Type", "BillNo"}, false, TextSearch::None, false,
         "TaxValue IS NULL OR TaxAmt IS NULL"},
        // The profit and register reports: a series' bills over a period, the returns of a period,
        // the purchases booked from a sale bill (by its number in the party's bill number) and the
        // purchases by the party's bill date. (The embedded engine's prefix index of the party's bill
        // number is a plain one and answers it.)
        {"IX_SALE_SRDATE", "SALE", Db::Company, {"Sr", "VDate"}},
        {"IX_SALR_VDATE", "SALR", Db::Company, {"VDate"}},
        {"IX_PURR_VDATE", "PURR", Db::Company, {"VDate"}},
        {"IX_PUR_PBILLNO", "PUR", Db::Company, {"PBillNo"}, false, TextSearch::None, true},
        {"IX_PUR_PDATE", "PUR", Db::Company, {"PDate"}},
        // A line written back by its row number (the embedded engine's row id answers it).
        {"IX_SLD_ID", "SLD", Db::Company, {"ID"}, false, TextSearch::None, true},
        // A head-office line is taken over once: its document number and its identity there.
        {"UX_HOIMPORT_LINE", "HOIMPORT", Db::Company, {"HOBILLNO", "HOLINEID"}, true},
        // One map row per database of a server.
        {"UX_MAPDATABASE_DB", "MAPDATABASE", Db::Master, {"SERVERNAME", "DATABASENAME"}, true},
    });
    return defs;
}

const std::vector<StatisticsDef>& statisticsDefs() {
    // The expiry report's months: without them the server takes the months asked for to hold a
    // few batches, and reads the first page of a list of most of them as a search.
    static const std::vector<StatisticsDef> defs = {
        {"ST_BATCH_EXPMONTH", "BATCH", Db::Company, platform::postgresDialect().shortDateMonth(QStringLiteral("Exp"))},
    };
    return defs;
}

}  // namespace schema

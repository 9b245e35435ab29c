// Layouts of the item-and-stock tables and of the account, party and payment tables. All of
// them live in the company database. Columns stand in create-statement order, followed by the
// columns the upgrade step adds, in the order of the table's upgrade list.
#include "schema/tabledefs.h"

namespace schema {

// A column reads as its name, its Jet type, its SQL Server type and, on some rate columns such as
// TaxRate, a fourth value kRate. A dash in a type place means that engine's table lacks the
// column: IGroup.id exists in SQL Server but not in Jet, and PRICELOGIC and GND have a dash in
// every Jet place. Code that serves both engines must therefore find a category by GCODE or GNAME,
// not by id. The same goes for the id of Company, UNIT, Color and Conversion, while BATCH.ID,
// SBATCH.iid and Scheme.ID are numbered by the database in both engines.
const std::vector<TableDef>& itemTables()
{
    // SBATCH repeats the BATCH columns in the same order behind its counter iid, so a column added
    // to BATCH must be added there too if the stock taking is to carry it. Its ID is a plain
    // number because a table can hold just one counter, and iid is it. The engines differ in
    // precision: Double keeps 1.23456, while Money rounds it to 1.2346. SFROM and SUPTO are dates
    // in Jet but VARCHAR(12) in SQL Server, where comparing the raw columns compares text, so the
    // result depends on how the date was written.
    static const std::vector<TableDef> tables = {
        // One row per item; found by Icode, IName or its own barcode LotNo.
        {"Product", Db::Company, {
            {"Icode", "Text(50)", "VARCHAR(50)"},
            {"IName", "Text(50)", "VARCHAR(50)"},
            {"IGroup", "Text(50)", "VARCHAR(50)"},
            {"Company", "Text(50)", "VARCHAR(50)"},
            {"Packing", "Text(50)", "VARCHAR(50)"},
            {"STax", "Text(50)", "VARCHAR(50)"},
            {"PTax", "Text(50)", "VARCHAR(50)"},
            {"MinQty", "Double", "Money"},
            {"MaxQty", "Double", "Money"},
            {"SRate", "Double", "Money"},
            {"PRate", "Double", "Money"},
            {"BoxSize", "Double", "Money"},
            {"LotNo", "Text(50)", "VARCHAR(50)"},
            {"OpQty", "Double", "Money"},
            {"CurQty", "Double", "Money"},
            {"IType", "Text(50)", "VARCHAR(50)"},
            {"ItemDisc", "Text(50)", "VARCHAR(50)"},
            {"IMAGEPATH", "TEXT(50)", "VARCHAR(50)"},
            {"IMAGES", "TEXT(50)", "VARCHAR(50)"},
            {"Weighingscale", "INT NOT NULL DEFAULT 0", "INT NOT NULL DEFAULT 0"},
            {"EXTRA1", "TEXT(50)", "VARCHAR(50)"},
            {"EXTRA2", "TEXT(50)", "VARCHAR(50)"},
            {"EXTRA3", "TEXT(50)", "VARCHAR(50)"},
            {"EXTRA4", "TEXT(50)", "VARCHAR(50)"},
            {"EXTRA5", "TEXT(50)", "VARCHAR(50)"},
            {"EXTRA6", "TEXT(50)", "VARCHAR(50)"},
            // The product number a weighing-scale label carries (the touch counter's scan).
            {"PDID", "Double", "FLOAT"},
        }},

        // Additional barcodes of an item.
        {"PRODUCT_BR", Db::Company, {
            {"ICODE", "NVARCHAR(50)", "NVARCHAR(50)"},
            {"LOTNO", "NVARCHAR(50)", "NVARCHAR(50)"},
        }},

        // One row per batch (lot) of an item with its rates and stock.
        {"BATCH", Db::Company, {
            {"ID", "autoincrement", "int IDENTITY(1,1) NOT NULL"},
            {"SR", "Text(50)", "VARCHAR(50)"},
            {"Bhno", "Text(50)", "VARCHAR(50)"},
            {"ICode", "Text(50)", "VARCHAR(50)"},
            {"IName", "Text(50)", "VARCHAR(50)"},
            {"STax", "Text(50)", "VARCHAR(50)"},
            {"Mrp", "Double", "Money"},
            {"SRate", "Double", "Money"},
            {"PRate", "Double", "Money"},
            {"NRate", "Double", "Money"},
            {"OpQty", "Double", "Money"},
            {"CurQty", "Double", "Money"},
            {"LotNo", "Text(50)", "VARCHAR(50)"},
            {"Colour", "Text(50)", "VARCHAR(50)"},
            {"SSize", "Text(50)", "VARCHAR(50)"},
            {"PCode", "Text(50)", "VARCHAR(50)"},
            {"AvgRate", "Double", "Money"},
            {"OpRate", "Double", "Money"},
            {"BillNo", "Text(50)", "VARCHAR(50)"},
            {"EXP", "TEXT(50)", "VARCHAR(50)"},
            {"MFG", "TEXT(50)", "VARCHAR(50)"},
            {"SFROM", "DATE", "VARCHAR(12)"},
            {"SUPTO", "DATE", "VARCHAR(12)"},
            {"SQTY", "DOUBLE", "MONEY"},
            {"ONQTY", "DOUBLE", "MONEY"},
            {"ONQTY1", "DOUBLE", "MONEY"},
            {"DISC", "DOUBLE", "MONEY", kRate},
            {"SCHM", "INT", "INT"},
            {"STYLE", "TEXT(50)", "VARCHAR(50)"},
            {"COMPANY", "TEXT(50)", "VARCHAR(50)"},
            {"BRAND", "TEXT(50)", "VARCHAR(50)"},
            {"FIT", "TEXT(50)", "VARCHAR(50)"},
        }, {}, true},

        // Stock-taking copy of BATCH rows; the count goes to CurQty. The stock taking
        // addresses its rows by iid in both engines, so Jet gets it as a counter too.
        {"SBATCH", Db::Company, {
            {"iid", "COUNTER", "INT IDENTITY(1,1) NOT NULL"},
            {"ID", "Double", "Money"},
            {"SR", "Text(50)", "VARCHAR(50)"},
            {"Bhno", "Text(50)", "VARCHAR(50)"},
            {"ICode", "Text(50)", "VARCHAR(50)"},
            {"IName", "Text(50)", "VARCHAR(50)"},
            {"STax", "Text(50)", "VARCHAR(50)"},
            {"Mrp", "Double", "Money"},
            {"SRate", "Double", "Money"},
            {"PRate", "Double", "Money"},
            {"NRate", "Double", "Money"},
            {"OpQty", "Double", "Money"},
            {"CurQty", "Double", "Money"},
            {"LotNo", "Text(50)", "VARCHAR(50)"},
            {"Colour", "Text(50)", "VARCHAR(50)"},
            {"SSize", "Text(50)", "VARCHAR(50)"},
            {"PCode", "Text(50)", "VARCHAR(50)"},
            {"AvgRate", "Double", "Money"},
            {"OpRate", "Double", "Money"},
            {"BillNo", "Text(50)", "VARCHAR(50)"},
            {"EXP", "TEXT(50)", "VARCHAR(50)"},
            {"MFG", "TEXT(50)", "VARCHAR(50)"},
            {"SFROM", "DATE", "VARCHAR(12)"},
            {"SUPTO", "DATE", "VARCHAR(12)"},
            {"SQTY", "DOUBLE", "MONEY"},
            {"ONQTY", "DOUBLE", "MONEY"},
            {"ONQTY1", "DOUBLE", "MONEY"},
            {"DISC", "DOUBLE", "MONEY", kRate},
            {"SCHM", "INT", "INT"},
            {"STYLE", "TEXT(50)", "VARCHAR(50)"},
            {"COMPANY", "TEXT(50)", "VARCHAR(50)"},
            {"BRAND", "TEXT(50)", "VARCHAR(50)"},
            {"FIT", "TEXT(50)", "VARCHAR(50)"},
        }},

        // Item categories; the forms work with GCODE and GNAME.
        {"IGroup", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"ICode", "Text(50)", "VARCHAR(50)"},
            {"IName", "Text(50)", "VARCHAR(50)"},
            {"BARGEN", "-", "NVARCHAR(50)"},
            {"GCODE", "TEXT(50)", "VARCHAR(50)"},
            {"GNAME", "TEXT(50)", "VARCHAR(50)"},
        }},

        // Makers (brands); the forms work with COMPCODE and CompName.
        {"Company", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"CompName", "Text(50)", "VARCHAR(50)"},
            {"CompanyCode", "Text(50)", "VARCHAR(50)"},
            {"Add1", "Text(50)", "VARCHAR(50)"},
            {"Add2", "Text(50)", "VARCHAR(50)"},
            {"Phone", "Text(50)", "VARCHAR(50)"},
            {"EMail", "Text(50)", "VARCHAR(50)"},
            {"Fax", "Text(50)", "VARCHAR(50)"},
            {"State", "Text(50)", "VARCHAR(50)"},
            {"Margen", "Text(50)", "VARCHAR(50)"},
            {"AcNo", "Text(50)", "VARCHAR(50)"},
            {"AcName", "Text(50)", "VARCHAR(50)"},
            {"SName", "Text(50)", "VARCHAR(50)"},
            {"COMPCODE", "TEXT(50)", "VARCHAR(50)"},
        }},

        // Units of measure.
        {"UNIT", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"UCode", "Text(50)", "VARCHAR(50)"},
            {"UName", "Text(50)", "VARCHAR(50)"},
        }},

        // Tax codes.
        {"Tax", Db::Company, {
            {"TaxCode", "Text(50)", "VARCHAR(50)"},
            {"TaxName", "Text(50)", "VARCHAR(50)"},
            {"TaxType", "Text(50)", "VARCHAR(50)"},
            {"TaxRate", "Double", "Money", kRate},
            {"STax", "Double", "Money", kRate},
            {"Cst", "Double", "Money", kRate},
            {"AcNo", "text(50)", "VARCHAR(50)"},
            {"AcName", "text(50)", "VARCHAR(50)"},
            {"OnMrp", "text(50)", "VARCHAR(50)"},
            {"OnDiscount", "text(50)", "VARCHAR(50)"},
            {"OnInclusive", "text(50)", "VARCHAR(50)"},
        }},

        // Quantity schemes of an item for a range of dates. The scheme master lists and
        // deletes rows by ID, so the table carries a row number in both engines.
        {"Scheme", Db::Company, {
            {"Icode", "Text(50)", "VARCHAR(50)"},
            {"IName", "Text(50)", "VARCHAR(50)"},
            {"BhNo", "Text(50)", "VARCHAR(50)"},
            {"SFrom", "Date", "VARCHAR(12)"},
            {"SUpto", "Date", "VARCHAR(12)"},
            {"SQty", "Double", "Money"},
            {"OnQty", "Double", "Money"},
            {"OnQty1", "Double", "Money"},
            {"Disc", "Double", "Money", kRate},
            {"ID", "COUNTER", "INT IDENTITY(1,1) NOT NULL"},
        }},

        // Size list of a category, read by CCode in SRNO order.
        {"SSize", Db::Company, {
            {"SSize", "Text(50)", "VARCHAR(50)"},
            {"SRNO", "INT", "int"},
            {"CCode", "Text(50)", "VARCHAR(50)"},
        }},

        {"Color", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"ColourName", "Text(50)", "VARCHAR(50)"},
            {"ColourCode", "Text(50)", "VARCHAR(50)"},
        }},

        {"Pict", Db::Company, {
            {"Name", "Text(50)", "VARCHAR(50)"},
            {"Comment", "Text(50)", "VARCHAR(50)"},
            {"PictPath", "Text(50)", "VARCHAR(50)"},
            {"PNAME", "TEXT(50)", "VARCHAR(50)"},
            {"PCOMMENT", "TEXT(50)", "VARCHAR(50)"},
            {"PICT", "TEXT(50)", "VARCHAR(50)"},
        }},

        {"Conversion", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"MasterName", "Text(50)", "VARCHAR(50)"},
            {"MasterCode", "Text(50)", "VARCHAR(50)"},
            {"SubName", "Text(50)", "VARCHAR(50)"},
            {"SubCode", "Text(50)", "VARCHAR(50)"},
            {"UnitQty", "Double", "Money"},
        }},

        // SQL Server only.
        {"PRICELOGIC", Db::Company, {
            {"VDATE", "-", "[DATE]"},
            {"INAME", "-", "[nvarchar](150)"},
            {"ICODE", "-", "[nvarchar](50)"},
            {"COL1", "-", "[nvarchar](50)"},
            {"COL2", "-", "[nvarchar](50)"},
            {"COL3", "-", "[nvarchar](50)"},
            {"COL4", "-", "[nvarchar](50)"},
            {"COL5", "-", "[nvarchar](50)"},
            {"COL6", "-", "[nvarchar](50)"},
            {"COL7", "-", "[nvarchar](50)"},
            {"COL8", "-", "[nvarchar](50)"},
            {"COL9", "-", "[nvarchar](50)"},
            {"COL10", "-", "[nvarchar](50)"},
            {"COL11", "-", "[nvarchar](50)"},
            {"COL12", "-", "[nvarchar](50)"},
            {"COL13", "-", "[nvarchar](50)"},
            {"COL14", "-", "[nvarchar](50)"},
            {"COL15", "-", "[nvarchar](50)"},
            {"COL16", "-", "[nvarchar](50)"},
            {"COL17", "-", "[nvarchar](50)"},
            {"COL18", "-", "[nvarchar](50)"},
            {"COL19", "-", "[nvarchar](50)"},
            {"COL20", "-", "[nvarchar](50)"},
            {"COL21", "-", "[nvarchar](50)"},
        }},

        // Stores (godowns) and branches, identified by CODE. SQL Server only.
        {"GND", Db::Company, {
            {"CODE", "-", "[nvarchar](50)"},
            {"NAME", "-", "[nvarchar](150)"},
            {"ADD1", "-", "[nvarchar](150)"},
            {"ADD2", "-", "[nvarchar](150)"},
            {"PHONE", "-", "[nvarchar](150)"},
            {"MOBILE", "-", "[nvarchar](150)"},
            {"ADD3", "-", "[nvarchar](150)"},
            {"City", "-", "[nvarchar](50)"},
            {"Pin", "-", "[nvarchar](50)"},
        }},
    };
    // The list is built on the first call and shared by later ones, so the reference stays good
    // until the program shuts down. It is const: a caller that wants a subset or another order has
    // to copy it. Names in it are also spelled out in SQL elsewhere. The stock adjustment, for
    // one, reads STax from PRODUCT by IName and looks up BATCH by ICode and Bhno, so renaming one
    // of these columns here breaks that statement when it runs, not when it is compiled.
    return tables;
}

// Type places read as in itemTables(). Loyalty, VOUCHERS, VOUCHERPARK and QPN have a
// database-numbered id in both engines; Head, LedTbl, CUSTOMER and Paym have one in SQL Server
// alone, so shared code needs their other columns to find a row. In RecV the columns from TRECAMT
// onward are missing in Jet, and in Paym those from MBCODE onward, although Paym has TRECAMT and
// PBILLNO in both. A statement that names TDS or RECTYPE thus works in SQL Server and fails in
// Jet. ADV is the reverse case, with its dash in the SQL Server place.
const std::vector<TableDef>& accountTables()
{
    // VOUCHERPARK must keep the VOUCHERS columns as they are there, plus COUNTERID and SLOT,
    // because its rows become vouchers of the saved bill; SLOT holds at most two characters. SYN
    // and FREZ are NOT NULL with default 0, so an insert that leaves them out stores 0, and adding
    // them to a filled table gives its rows 0. Some amounts are text, such as CurBal in Head and
    // DrPoint and CrPoint in CustPoint, and need converting before arithmetic. Widths can differ
    // by engine: Head.ADD3 takes 150 characters in Jet and 250 in SQL Server, so 200 characters
    // fit just the latter.
    static const std::vector<TableDef> tables = {
        // Accounts: ledger accounts, customers and suppliers; key AcNo. Remaark/REMARK and
        // ActType/ACTYPE are distinct columns: the forms use the upper-case ones.
        {"Head", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"AcNo", "Text(50)", "VARCHAR(50)"},
            {"AcName", "Text(50)", "VARCHAR(50)"},
            {"Add1", "Text(50)", "VARCHAR(50)"},
            {"Add2", "Text(50)", "VARCHAR(50)"},
            {"PhNo", "Text(50)", "VARCHAR(50)"},
            {"MNo", "Text(50)", "VARCHAR(50)"},
            {"EMail", "Text(50)", "VARCHAR(50)"},
            {"Fax", "Text(50)", "VARCHAR(50)"},
            {"State", "Text(50)", "VARCHAR(50)"},
            {"Dr", "Double", "Money"},
            {"Cr", "Double", "Money"},
            {"Oct", "Double", "Money"},
            {"Disc", "Double", "Money"},
            {"Lt", "Double", "Money"},
            {"Remaark", "Text(50)", "VARCHAR(50)"},
            {"CurBal", "Text(50)", "VARCHAR(50)"},
            {"GName", "Text(50)", "VARCHAR(50)"},
            {"DOB", "Text(50)", "VARCHAR(50)"},
            {"DOA", "Text(50)", "VARCHAR(50)"},
            {"ActType", "Text(50)", "VARCHAR(50)"},
            {"VATNo", "Text(50)", "VARCHAR(50)"},
            {"CSTNo", "Text(50)", "VARCHAR(50)"},
            {"PANNo", "Text(50)", "VARCHAR(50)"},
            {"STATUS", "TEXT(50)", "VARCHAR(50)"},
            {"REMARK", "TEXT(50)", "VARCHAR(50)"},
            {"ACTYPE", "TEXT(50)", "VARCHAR(50)"},
            {"AREA", "TEXT(150)", "NVARCHAR(50)"},
            {"CITY", "-", "NVARCHAR(50)"},
            {"PIN", "TEXT(150)", "NVARCHAR(150)"},
            {"ADD3", "TEXT(150)", "NVARCHAR(250)"},
            {"CNAME", "TEXT(150)", "NVARCHAR(250)"},
        }},

        // Ledger groups, looked up by GNAME.
        {"GRP", Db::Company, {
            {"GCODE", "Text(50)", "VARCHAR(50)"},
            {"GNAME", "Text(50)", "VARCHAR(50)"},
            {"MAINGROUP", "Text(50)", "VARCHAR(50)"},
            {"GTYPE", "Text(50)", "VARCHAR(50)"},
            {"ACTYPE", "TEXT(50)", "VARCHAR(50)"},
            {"ACSIDE", "Text(50)", "VARCHAR(50)"},
        }},

        // Same shape as GRP; nothing uses it.
        {"Gpr", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"GCode", "Text(50)", "VARCHAR(50)"},
            {"GName", "Text(50)", "VARCHAR(50)"},
            {"MainGroup", "Text(50)", "VARCHAR(50)"},
            {"GtType", "Text(50)", "VARCHAR(50)"},
            {"AcType", "Text(50)", "VARCHAR(50)"},
            {"AcSide", "Text(50)", "VARCHAR(50)"},
        }},

        // Ledger entries; no key.
        {"LedTbl", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"VNo", "Text(50)", "VARCHAR(50)"},
            {"VDate", "Date", "VARCHAR(12)"},
            {"AcNo", "Text(50)", "VARCHAR(50)"},
            {"Name", "Text(50)", "VARCHAR(50)"},
            {"VMode", "Text(50)", "VARCHAR(50)"},
            {"BCode", "Text(50)", "VARCHAR(50)"},
            {"Sts", "Text(50)", "VARCHAR(50)"},
            {"CrAmt", "Double", "Money"},
            {"DrAmt", "Double", "Money"},
            {"Qnty", "Double", "Money"},
            {"Narr1", "Text(50)", "VARCHAR(50)"},
            {"RefNo", "Text(50)", "VARCHAR(50)"},
            {"RefDate", "TEXT(50)", "VARCHAR(50)"},
            {"VType", "Text(50)", "VARCHAR(50)"},
            {"SacName", "Text(50)", "VARCHAR(50)"},
            {"SacNo", "Text(50)", "VARCHAR(50)"},
            {"BillNo", "Text(50)", "VARCHAR(50)"},
            {"Reco", "Text(50)", "VARCHAR(50)"},
            {"SRNO", "DOUBLE", "MONEY"},
            {"VARIFYED", "-", "VARCHAR(50)"},
            {"VID", "-", "INT"},
            {"CHRETNO", "-", "VARCHAR(50)"},
            {"SYN", "-", "INT NOT NULL DEFAULT 0"},
            {"FREZ", "-", "INT NOT NULL DEFAULT 0"},
        }},

        // Salesmen; key SCode.
        {"SMAn", Db::Company, {
            {"SCode", "Text(50)", "VARCHAR(50)"},
            {"SName", "Text(50)", "VARCHAR(50)"},
            {"Add1", "Text(50)", "VARCHAR(50)"},
            {"Add2", "Text(50)", "VARCHAR(50)"},
            {"Phone", "Text(50)", "VARCHAR(50)"},
            {"Mobile", "Text(50)", "VARCHAR(50)"},
            {"Target", "Double", "Money"},
            {"BarCode", "Text(50)", "VARCHAR(50)"},
        }},

        // Walk-in customers; key MOBILE.
        {"CUSTOMER", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"MOBILE", "TEXT", "nVARCHAR(50)"},
            {"EMAIL", "Text(50)", "nVARCHAR(150)"},
            {"CNAME", "Text(100)", "nVARCHAR(100)"},
            {"ADD1", "Text(250)", "VARCHAR(250)"},
            {"ADD2", "Text(250)", "VARCHAR(250)"},
            {"FPER1", "Text(250)", "VARCHAR(250)"},
            {"FMPER1", "Text(250)", "VARCHAR(250)"},
            {"FPER2", "Text(250)", "VARCHAR(250)"},
            {"FMPER2", "Text(250)", "VARCHAR(250)"},
            {"OPPOINT", "DOUBLE", "FLOAT"},
            {"ADD3", "TEXT(150)", "nVARCHAR(150)"},
            {"PHONE", "TEXT(150)", "nVARCHAR(150)"},
            {"PIN", "TEXT(150)", "nVARCHAR(150)"},
            {"AREA", "TEXT(150)", "nVARCHAR(150)"},
            {"CITY", "TEXT(150)", "nVARCHAR(150)"},
            {"CTYPE", "TEXT(150)", "nVARCHAR(150)"},
            {"DISC", "DOUBLE", "MONEY", kRate},
            // The touch counter's customer panel.
            {"FNAME", "TEXT(150)", "nVARCHAR(150)"},
            {"LNAME", "TEXT(150)", "nVARCHAR(150)"},
            {"FLATNO", "TEXT(150)", "nVARCHAR(150)"},
            {"ROADNO", "TEXT(150)", "nVARCHAR(150)"},
            {"LANDMARK", "TEXT(150)", "nVARCHAR(150)"},
            {"MOBILE1", "TEXT(150)", "nVARCHAR(150)"},
        }},

        {"CustPoint", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"AcNo", "Text(50)", "VARCHAR(50)"},
            {"AcName", "Text(50)", "VARCHAR(50)"},
            {"DrPoint", "Text(50)", "VARCHAR(50)"},
            {"CrPoint", "Text(50)", "VARCHAR(50)"},
            {"VDate", "Date", "VARCHAR(12)"},
            {"SrNo", "Text(50)", "VARCHAR(50)"},
            {"BAmt", "Text(50)", "VARCHAR(50)"},
            {"DType", "Text(50)", "VARCHAR(50)"},
        }},

        // Loyalty programs; key id, numbered by the database.
        {"Loyalty", Db::Company, {
            {"id", "autoincrement", "INT IDENTITY(1,1) NOT NULL"},
            {"LOYALTYNAME", "Text(100)", "NVARCHAR(100)"},
            {"LOYALTYOFFER", "Text(150)", "NVARCHAR(150)"},
            {"LOYALTYONSALE", "double", "FLOAT"},
            {"EARNPOINT", "Double", "FLOAT"},
            {"ISDEFAULT", "INT", "INT"},
            {"ISACTIVE", "INT", "INT"},
        }},

        {"BANK", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"BCODE", "Text(50)", "VARCHAR(50)"},
            {"BNAME", "Text(50)", "VARCHAR(50)"},
        }},

        // Vouchers taken in payment of a sale bill; key id, a bill's rows by BILLNO.
        {"VOUCHERS", Db::Company, {
            {"id", "autoincrement", "INT IDENTITY(1,1) NOT NULL"},
            {"VOUCHERNAME", "TEXT(250)", "VARCHAR(250)"},
            {"VOUCHERTYPE", "TEXT(150)", "VARCHAR(150)"},
            {"VDATE", "DATE", "VARCHAR(50)"},
            {"VOUCHERNO", "TEXT(50)", "VARCHAR(50)"},
            {"BILLNO", "NTEXT(50)", "NVARCHAR(50)"},
            {"VOUCHERAMT", "DOUBLE", "FLOAT"},
            {"TRID", "NTEXT(50)", "NVARCHAR(50)"},
        }},

        // Vouchers taken for a bill not yet saved: the VOUCHERS columns under the counter that took
        // them (COUNTERID) and its slot (SLOT, as in the parked lines); the save gives them the bill number.
        {"VOUCHERPARK", Db::Company, {
            {"id", "autoincrement", "INT IDENTITY(1,1) NOT NULL"},
            {"VOUCHERNAME", "TEXT(250)", "VARCHAR(250)"},
            {"VOUCHERTYPE", "TEXT(150)", "VARCHAR(150)"},
            {"VDATE", "DATE", "VARCHAR(50)"},
            {"VOUCHERNO", "TEXT(50)", "VARCHAR(50)"},
            {"BILLNO", "NTEXT(50)", "NVARCHAR(50)"},
            {"VOUCHERAMT", "DOUBLE", "FLOAT"},
            {"TRID", "NTEXT(50)", "NVARCHAR(50)"},
            {"COUNTERID", "TEXT(50)", "VARCHAR(50)"},
            {"SLOT", "TEXT(2)", "VARCHAR(2)"},
        }},

        // Coupon codes redeemed on a sale bill; a bill's rows by BILLNO.
        {"QPN", Db::Company, {
            {"id", "autoincrement", "INT IDENTITY(1,1) NOT NULL"},
            {"ENCODE", "TEXT(250)", "VARCHAR(250)"},
            {"BILLNO", "TEXT(250)", "VARCHAR(250)"},
            {"DAMT", "DOUBLE", "FLOAT"},
        }},

        // Payment records against bills. TreeAmt/TRECAMT and PBill/PBILLNO are distinct.
        {"Paym", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"BillNo", "Text(50)", "VARCHAR(50)"},
            {"VDate", "Date", "VARCHAR(12)"},
            {"Book", "Text(50)", "VARCHAR(50)"},
            {"BookName", "Text(50)", "VARCHAR(50)"},
            {"AcNo", "Text(50)", "VARCHAR(50)"},
            {"AcName", "Text(50)", "VARCHAR(50)"},
            {"RDate", "Date", "VARCHAR(12)"},
            {"ChNo", "Text(50)", "VARCHAR(50)"},
            {"ChDate", "Date", "VARCHAR(12)"},
            {"RecAmt", "Double", "Money"},
            {"AdjAmt", "Double", "Money"},
            {"BAmt", "Double", "Money"},
            {"Bank", "text(50)", "VARCHAR(50)"},
            {"SrNO", "Text(50)", "VARCHAR(50)"},
            {"TreeAmt", "Double", "Money"},
            {"PBill", "Text(50)", "VARCHAR(50)"},
            {"TRECAMT", "DOUBLE", "FLOAT"},
            {"PBILLNO", "TEXT(50)", "NVARCHAR(50)"},
            {"MBCODE", "-", "NVARCHAR(50)"},
            {"MBNAME", "-", "NVARCHAR(50)"},
            {"RECTYPE", "-", "NVARCHAR(50)"},
            {"TDS", "-", "FLOAT"},
            {"RTYPE", "-", "NVARCHAR(50)"},
            {"TDSStatus", "-", "NVARCHAR(50)"},
            {"Refno", "-", "NVARCHAR(50)"},
            {"sUSER", "-", "NVARCHAR(50)"},
        }},

        // Receipt records against bills; only SQL Server gains further columns.
        {"RecV", Db::Company, {
            {"BillNo", "Text(50)", "VARCHAR(50)"},
            {"VDate", "Date", "VARCHAR(12)"},
            {"Book", "Text(50)", "VARCHAR(50)"},
            {"BookName", "Text(50)", "VARCHAR(50)"},
            {"AcNo", "Text(50)", "VARCHAR(50)"},
            {"AcName", "Text(50)", "VARCHAR(50)"},
            {"RDate", "Date", "VARCHAR(12)"},
            {"ChNo", "Text(50)", "VARCHAR(50)"},
            {"ChDate", "Text(50)", "VARCHAR(50)"},
            {"RecAmt", "Double", "Money"},
            {"AdjAmt", "Double", "Money"},
            {"BAmt", "Double", "Money"},
            {"Bank", "Text(50)", "VARCHAR(50)"},
            {"SrNo", "Text(50)", "VARCHAR(50)"},
            {"TRECAMT", "-", "FLOAT"},
            {"CMCode", "-", "NVARCHAR(50)"},
            {"MBCODE", "-", "NVARCHAR(50)"},
            {"MBNAME", "-", "NVARCHAR(50)"},
            {"RECTYPE", "-", "NVARCHAR(50)"},
            {"TDS", "-", "FLOAT"},
            {"RTYPE", "-", "NVARCHAR(50)"},
            {"TDSStatus", "-", "NVARCHAR(50)"},
            {"RefNo", "-", "NVARCHAR(50)"},
            {"sUSER", "-", "NVARCHAR(50)"},
            {"CurrencyAmount", "-", "FLOAT"},
            {"CurrencyRate", "-", "FLOAT"},
            {"REMARK", "-", "NVARCHAR(250)"},
            {"ID", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"SYN", "-", "INT NOT NULL DEFAULT 0"},
            {"FREZ", "-", "INT NOT NULL DEFAULT 0"},
        }},

        // Payments received against one bill.
        {"PayRev", Db::Company, {
            {"BillNo", "Text(50)", "VARCHAR(50)"},
            {"BillDate", "Date", "VARCHAR(12)"},
            {"VDate", "Date", "VARCHAR(12)"},
            {"AcNo", "Text(50)", "VARCHAR(50)"},
            {"AcName", "Text(50)", "VARCHAR(50)"},
            {"BillAmount", "Double", "Money"},
            {"BalAmount", "Double", "Money"},
            {"RecAmt", "Double", "Money"},
            {"ChNo", "Text(50)", "VARCHAR(50)"},
            {"ChDate", "Date", "VARCHAR(12)"},
            {"BankNo", "Text(50)", "VARCHAR(50)"},
            {"Made", "Text(50)", "VARCHAR(50)"},
            {"RecType", "Text(50)", "VARCHAR(50)"},
        }},

        // Bill series of each computer; key ComputerName.
        {"ComputerSr", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"ComputerName", "Text(50)", "VARCHAR(50)"},
            {"Sr", "Text(50)", "VARCHAR(50)"},
        }},

        // Made by start-up in a new Jet company file; SQL Server never has it.
        {"ADV", Db::Company, {
            {"ADVNAME", "TEXT(50)", "-"},
        }},

        // Attendance of salesmen.
        {"Atend", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"Vdate", "Date", "VARCHAR(12)"},
            {"SCode", "Text(50)", "VARCHAR(50)"},
            {"SName", "Text(50)", "VARCHAR(50)"},
            {"INTIME", "Text(50)", "VARCHAR(50)"},
            {"OUTTIME", "Text(50)", "VARCHAR(50)"},
            {"ITTYPE", "Text(50)", "VARCHAR(50)"},
            {"OTYPE", "Text(50)", "VARCHAR(50)"},
            {"HOURS", "Text(50)", "VARCHAR(50)"},
            {"SDATE", "Text(50)", "VARCHAR(50)"},
        }},

        {"Dairy", Db::Company, {
            {"id", "-", "INT IDENTITY(1,1) NOT NULL"},
            {"VDate", "Date", "VARCHAR(12)"},
            {"VTime", "Double", "Money"},
            {"Remark", "Text(50)", "VARCHAR(50)"},
            {"MarkTime", "Date", "VARCHAR(12)"},
            {"SrNo", "Double", "Money"},
        }},
    };
    // Built on the first call of this function, independently of itemTables(), and then shared for
    // the rest of the run. Neither list contains the other, so code that walks the tables of both
    // groups has to call both functions.
    return tables;
}

}  // namespace schema

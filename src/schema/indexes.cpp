#include "schema/builder.h"

namespace schema {

// Look-ups made on every bill, and the keys that the numbering rules make unique. Grouped by
// table so that a run reads each table's index list once.
const std::vector<IndexDef>& indexDefs() {
    static const std::vector<IndexDef> defs = {
        {"IX_SLD_BILL", "SLD", Db::Company, {"BillNo", "Rec_Type"}},
        {"IX_SLD_ITEM", "SLD", Db::Company, {"ICode", "BHNO"}},
        {"IX_SLDPARK_SLOT", "SLDPARK", Db::Company, {"COUNTERID", "SLOT", "Rec_Type"}},
        {"IX_BATCH_ITEM", "BATCH", Db::Company, {"ICode", "Bhno"}},
        {"UX_BATCH_LOTNO", "BATCH", Db::Company, {"LotNo"}, true},
        {"IX_LEDTBL_BILL", "LEDTBL", Db::Company, {"BillNo", "Sts"}},
        {"IX_LEDTBL_VOUCHER", "LEDTBL", Db::Company, {"VType", "VNo"}},
        {"UX_PRODUCT_CODE", "PRODUCT", Db::Company, {"Icode"}, true},
        {"IX_PRODUCT_NAME", "PRODUCT", Db::Company, {"IName"}},
        {"IX_PRODUCT_LOTNO", "PRODUCT", Db::Company, {"LotNo"}},
        // The product search: a name containing the text, a code, company or category beginning
        // with it. (The embedded engine finds a code prefix through the code's unique key.)
        {"IX_PRODUCT_CODE_TEXT", "PRODUCT", Db::Company, {"Icode"}, false, TextSearch::Prefix, true},
        {"IX_PRODUCT_NAME_TEXT", "PRODUCT", Db::Company, {"IName"}, false, TextSearch::Contains},
        {"IX_PRODUCT_COMPANY_TEXT", "PRODUCT", Db::Company, {"Company"}, false, TextSearch::Prefix},
        {"IX_PRODUCT_GROUP_TEXT", "PRODUCT", Db::Company, {"IGroup"}, false, TextSearch::Prefix},
        {"UX_PRODUCT_BR_LOTNO", "PRODUCT_BR", Db::Company, {"LOTNO"}, true},
        {"UX_IGROUP_GCODE", "IGROUP", Db::Company, {"GCode"}, true},
        {"UX_HEAD_ACNO", "HEAD", Db::Company, {"AcNo"}, true},
        {"IX_HEAD_NAME", "HEAD", Db::Company, {"AcName"}},
        {"UX_CUSTOMER_MOBILE", "CUSTOMER", Db::Company, {"MOBILE"}, true},
        {"UX_SALE_NO", "SALE", Db::Company, {"Sr", "BillNo"}, true},
        {"UX_SALR_NO", "SALR", Db::Company, {"Sr", "BillNo"}, true},
        {"UX_SORD_NO", "SORD", Db::Company, {"Sr", "BillNo"}, true},
        {"UX_PERFORMA_NO", "PERFORMA", Db::Company, {"Sr", "BillNo"}, true},
        {"UX_PUR_NO", "PUR", Db::Company, {"Sr", "Billno"}, true},
        {"UX_PORD_NO", "PORD", Db::Company, {"Sr", "Billno"}, true},
        {"UX_USERMASTER_NAME", "USERMASTER", Db::Master, {"USERNAME1"}, true},
        {"IX_USERRIGHT_USER", "USERRIGHT", Db::Master, {"USERNAME1"}},
    };
    return defs;
}

}  // namespace schema

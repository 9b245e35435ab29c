// Sale and purchase bills taken over by series and number: the header and lines written whole,
// the account and items they name copied when missing, a purchase's missing batches made with no
// stock of their own, the stock of every batch the old and new lines touch, the posting, the
// audit rows; Replace asked before anything is written, and the other series left alone.
#include <QSqlRecord>
#include <set>

#include "core/companydefaults.h"
#include "import/billimport.h"
#include "import_fixture.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "support/texts.h"

using dataimport::ImportRefusal;
using dataimport::ImportResult;
using dataimport::Kind;
using dataimport::ListRow;
using platform::Row;
namespace {

// Builds a ticked row with just the number and the series, the pair a bill is found by. The other
// fields of the row keep their defaults, so a test that ticks by it shows that these two are
// enough to find the bill.
ListRow bill(const char* no, const char* sr) {
    ListRow r;
    r.key = s(no);
    r.series = s(sr);
    return r;
}

// The date of nearly every bill here. Company rows read it back as 2024-03-10, while the audit
// rows in the master database show it as 10/03/2024.
const QDate kMarch10(2024, 3, 10);

// Common ground of the bill tests. Two companies are in play: put() fills the source the bills
// come from, here() writes straight into the company that receives them. A test fills the source,
// opens it with openImportSource(), ticks bills and calls run(). The accounts, items and batch
// laid down in SetUp are the base of the stock and balance figures the tests expect.
class ImportBills : public vt::ImportTest {
protected:
    // The base SetUp runs first, as the helpers and connections used below come from it. An ASSERT
    // or a skip inside it ends that function alone, so the state is looked at here before anything
    // is written.
    void SetUp() override {
        vt::ImportTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The name every audit row of a run must carry as its UserName. It differs from the
        // source's bill user, anu, so the two can't be mixed up.
        AccLib::gUserName = s("Boss");
        // The company's fixed heads, which its bills post to.
        AccLib::layDownCompanyDefaults(AccLib::gConn);
        // The source's CurBal of 999 disagrees with its opening debit of 40 on purpose. A copied
        // account must arrive with 40, worked out from Dr and Cr, so a plain copy of the stored
        // balance would show up.
        put(s("HEAD"), Row{{"AcNo", s("C1")}, {"AcName", s("Ravi")}, {"Dr", 40}, {"PANNo", s("AB12")}, {"CurBal", s("999")}});
        // The supplier opens on the credit side: Cr 10 becomes a CurBal of -10 in the company that
        // takes it over.
        put(s("HEAD"), Row{{"AcNo", s("V1")}, {"AcName", s("Vendor")}, {"Cr", 10}});
        // P1 exists in the source alone, so a bill naming it makes the run copy it. Its opening
        // quantity of 5 is copied, but its CurQty is not: with no batch of P1 here it arrives as
        // 0.
        put(s("PRODUCT"), Row{{"ICode", s("P1")}, {"IName", s("Milk")}, {"IGroup", s("DAIRY")}, {"OpQty", 5}, {"CurQty", 5}});
        // P2 is known to both companies under different names. The tests expect "Curd here" to
        // stay, which shows that an item already held isn't overwritten by the source's row.
        put(s("PRODUCT"), Row{{"ICode", s("P2")}, {"IName", s("Curd")}});
        here(s("PRODUCT"), Row{{"ICode", s("P2")}, {"IName", s("Curd here")}, {"CurQty", 10}});
        // The one batch this company starts with. Its opening 10 is where the B9 figures start: 9
        // after a sale of 1, 14 after a purchase of 4, 7 after three sales of 1.
        here(s("BATCH"), Row{{"ICode", s("P2")}, {"Bhno", s("B9")}, {"OpQty", 10}, {"CurQty", 10}});
    }
    // Puts a sale header in the source, paid in full: SAmt, BAmt and RecAmt are all the given
    // amount and BalAmt is 0. The counter number 2 is there to be replaced, since the imported
    // header must carry B. Nothing ties the amount to the lines; a test that wants the two to
    // agree has to pass matching figures.
    void saleHeader(const char* no, const char* sr, double bamt) {
        put(s("SALE"), Row{{"BillNo", s(no)}, {"Sr", s(sr)}, {"VDate", kMarch10}, {"AcNo", s("C1")}, {"AcName", s("Ravi")},
                           {"SAmt", bamt}, {"Discount", 0}, {"TaxAmt", 0}, {"BAmt", bamt}, {"InvTime", s("10:15:00")},
                           {"InvUser", s("anu")}, {"RecAmt", bamt}, {"BalAmt", 0}, {"DiscRate", 0}, {"Pamt_Type", s("Cash")},
                           {"CounterNo", s("2")}, {"Mobile", s("98470")}, {"RoundOff", s("0")}});
    }
    // Puts one sale line in the source, with Total as qty times rate and StkOut equal to qty.
    // IName gets the item's code, not its name, so a stored line shows whether its own text was
    // kept. SRNO is 1 on every line, hence the queries order lines by ICode as well. Unlike the
    // header's, the line's counter number 3 must survive the import.
    void saleLine(const char* no, const char* sr, const char* item, const char* batch, double qty, double rate) {
        put(s("SLD"), Row{{"BillNo", s(no)}, {"Sr", s(sr)}, {"VDate", kMarch10}, {"AcNo", s("C1")}, {"AcName", s("Ravi")},
                          {"ICode", s(item)}, {"IName", s(item)}, {"BhNo", s(batch)}, {"Qnty", qty}, {"Free", 0},
                          {"Rate", rate}, {"Total", qty * rate}, {"Rec_Type", s("S")}, {"SRNO", 1}, {"StkOut", qty},
                          {"CounterNo", s("3")}, {"Tax", s("S0%")}});
    }
    // Runs an import of the ticked bills with scripted replies to the Replace question. Replies
    // are used up in the order the questions come, not matched to bills: {true, false} says Yes to
    // the first bill asked about and No to the second. Once they run out the reply is No, so a run
    // without answers never replaces a bill. Pass asked to count the questions.
    ImportResult run(Kind kind, const vt::Ticks& t, std::vector<bool> answers = {}, int* asked = nullptr) {
        std::size_t at = 0;
        // The callback holds references to locals of this function, which is sound because the
        // import is called and finished before the function returns.
        const dataimport::ReplaceQuestion replace = [&](const ListRow&) {
            if (asked) ++*asked;
            // The position moves on with each question that still has a reply; questions past the
            // end get No and leave it where it is.
            return at < answers.size() ? bool(answers[at++]) : false;
        };
        // The three connections go in the order receiving company, source, master database. The
        // source connection must have been opened by the test before this call.
        return dataimport::importBills(kind, {AccLib::gConn, AccLib::gImportConn, AccLib::gMasterConn}, {t.rows, t.ticked}, {}, replace);
    }
    // The ledger of a bill, as debit and credit totals; both sides always equal.
    QStringList books(const char* no) {
        // An aggregate without GROUP BY gives one row even when nothing matches, so front() is
        // valid for a bill that was not posted. The sums are then both null and would compare
        // equal, which is why callers also check that the count is not 0. The filter is on BillNo
        // alone: two series sharing a number are added together.
        return rows(s("SELECT COUNT(*), SUM(DrAmt), SUM(CrAmt) FROM LEDTBL WHERE BillNo = ?"), {s(no)}).front();
    }
};

// What the runs of EveryRowARunWritesWhole store, every table's rows in text order.
const char* const kEveryRowStored = R"rows(SALE:
SR=S BILLNO=S000000001 VDATE=2024-03-10 ACNO=C1 ACNAME=Ravi SMAN= ADD1= PAMT_TYPE=Cash SAMT=150 DISCRATE=0 DISCOUNT=0 TAXAMT=0 BAMT=150 RECAMT=150 BALAMT=0 DRCR=0 INVTIME=10:15:00 INVUSER=anu TOTALREC=<null> POINTS=<null> CUSTNAME= CARDNO= CARDEXPIRE=<null> BANK=<null> EXP=<null> COUNTERNO=B MOBILE=98470 ROUNDOFF=0 IDISCAMT=0 VOUCHERTYPE=<null> ADD2= CARDEXPIRY= ADDAMT=0 CASHAMT=0 CARDAMT=0 CHQAMT=0 CREDTAMT=0 CASHACNO=<null> CARDACNO=<null> CHQACNO=<null> CREDITACNO=<null> REMARK=<null> CRVNDISC=<null> CRVNID=<null> WID=<null> CRVNREMARK=<null> VDISC=0 QTYPE=<null> EMAIL=<null> PONO=<null> POBY=<null> PODATE=<null> DDATE=<null> LOYALTYID=<null> POINTCR=<null> POINTDR=<null> VACNO=<null> DRCRNO= GODOWN=<null> DPNAME=<null> DPNO=<null> DELIVERYTIME=<null> DELIVERYSTATUS=<null>
SR=S BILLNO=S000000002 VDATE=2024-03-10 ACNO=C1 ACNAME=Ravi SMAN= ADD1= PAMT_TYPE=Cash SAMT=20 DISCRATE=0 DISCOUNT=0 TAXAMT=0 BAMT=20 RECAMT=20 BALAMT=0 DRCR=0 INVTIME=10:15:00 INVUSER=anu TOTALREC=<null> POINTS=<null> CUSTNAME= CARDNO= CARDEXPIRE=<null> BANK=<null> EXP=<null> COUNTERNO=B MOBILE=98470 ROUNDOFF=0 IDISCAMT=0 VOUCHERTYPE=<null> ADD2= CARDEXPIRY= ADDAMT=0 CASHAMT=0 CARDAMT=0 CHQAMT=0 CREDTAMT=0 CASHACNO=<null> CARDACNO=<null> CHQACNO=<null> CREDITACNO=<null> REMARK=<null> CRVNDISC=<null> CRVNID=<null> WID=<null> CRVNREMARK=<null> VDISC=0 QTYPE=<null> EMAIL=<null> PONO=<null> POBY=<null> PODATE=<null> DDATE=<null> LOYALTYID=<null> POINTCR=<null> POINTDR=<null> VACNO=<null> DRCRNO= GODOWN=<null> DPNAME=<null> DPNO=<null> DELIVERYTIME=<null> DELIVERYSTATUS=<null>
SR=T BILLNO=S000000003 VDATE=2024-03-11 ACNO=C7 ACNAME=Anu SMAN=M1 ADD1= PAMT_TYPE=Credit SAMT=120 DISCRATE=0 DISCOUNT=5 TAXAMT=6 BAMT=121 RECAMT=100 BALAMT=21 DRCR=0 INVTIME=<null> INVUSER= TOTALREC=<null> POINTS=<null> CUSTNAME=ANU K CARDNO= CARDEXPIRE=<null> BANK=<null> EXP=<null> COUNTERNO=B MOBILE= ROUNDOFF= IDISCAMT=0 VOUCHERTYPE=<null> ADD2= CARDEXPIRY= ADDAMT=0 CASHAMT=0 CARDAMT=0 CHQAMT=0 CREDTAMT=0 CASHACNO=<null> CARDACNO=<null> CHQACNO=<null> CREDITACNO=<null> REMARK=<null> CRVNDISC=<null> CRVNID=<null> WID=<null> CRVNREMARK=<null> VDISC=0 QTYPE=<null> EMAIL=<null> PONO=<null> POBY=<null> PODATE=<null> DDATE=<null> LOYALTYID=<null> POINTCR=<null> POINTDR=<null> VACNO=<null> DRCRNO= GODOWN=<null> DPNAME=<null> DPNO=<null> DELIVERYTIME=<null> DELIVERYSTATUS=<null>
PUR:
SR=P BILLNO=P00001 VDATE=2024-03-10 ACNO=V1 ACNAME=Vendor SAMT=180 DISCRATE=0 DISCAMT=0 TAXAMT=0 OTHER=0 BAMT=180 PAMT_TYPE=Credit INVUSER=anu INVTIME= PBILLNO=INV-P00001 PDATE=2024-03-08 IDISCAMT=0 RECAMT=0 BALAMT=180 SBILLNO=<null> DRCRNO= DRCR=0 FRIGHT=0 PACKINGCHARGE=0
SR=P BILLNO=P00002 VDATE=2024-03-10 ACNO=V1 ACNAME=Vendor SAMT=18 DISCRATE=0 DISCAMT=0 TAXAMT=0 OTHER=0 BAMT=18 PAMT_TYPE=Credit INVUSER=anu INVTIME= PBILLNO=INV-P00002 PDATE=2024-03-08 IDISCAMT=0 RECAMT=0 BALAMT=18 SBILLNO=<null> DRCRNO= DRCR=0 FRIGHT=0 PACKINGCHARGE=0
SLD:
SR=P BILLNO=P00001 VDATE=2024-03-10 ACNO=V1 ACDATE=<null> SMAN= ICODE=P2 INAME=P2 BHNO=B9 COLOUR=<null> SSIZE=<null> QNTY=10 FREE=1 RATE=8 TOTAL=80 DISC=0 LOTDISC=<null> TAX= REC_TYPE=P EXTRA1=0 EXTRA2=<null> SLDTYPE=<null> STKIN=10 STKOUT=0 COUNTERNO=1 NETSRATE=0 NETSAMT=0 NETPRATE=8 NETPAMT=0 IRATE=0 TOTALVALUE=<null> TAXAMT=<null> ITOTAL=0 LOTNO= ACTYPE= MRP=<null> IDISC=0 ACNAME= SRNO=1 TAXVALUE=<null> REMARK=<null> POID=<null> PONO=<null> ORDREFNO=<null> ORDBY=<null> SBILLNO=<null> STYLE=<null> COMPANY=<null> FIT=<null> UNIT=<null> GODOWN=<null> GODOWNID=<null> EXP=<null> MFG=<null>
SR=P BILLNO=P00001 VDATE=2024-03-10 ACNO=V1 ACDATE=<null> SMAN= ICODE=P3 INAME=P3 BHNO=N1 COLOUR=<null> SSIZE=<null> QNTY=5 FREE=1 RATE=20 TOTAL=100 DISC=0 LOTDISC=<null> TAX= REC_TYPE=P EXTRA1=0 EXTRA2=<null> SLDTYPE=<null> STKIN=5 STKOUT=0 COUNTERNO=1 NETSRATE=0 NETSAMT=0 NETPRATE=20 NETPAMT=0 IRATE=0 TOTALVALUE=<null> TAXAMT=<null> ITOTAL=0 LOTNO= ACTYPE= MRP=<null> IDISC=0 ACNAME= SRNO=2 TAXVALUE=<null> REMARK=<null> POID=<null> PONO=<null> ORDREFNO=<null> ORDBY=<null> SBILLNO=<null> STYLE=<null> COMPANY=<null> FIT=<null> UNIT=<null> GODOWN=<null> GODOWNID=<null> EXP=<null> MFG=<null>
SR=P BILLNO=P00002 VDATE=2024-03-10 ACNO=V1 ACDATE=<null> SMAN= ICODE=P2 INAME=P2 BHNO=B9 COLOUR=<null> SSIZE=<null> QNTY=2 FREE=1 RATE=9 TOTAL=18 DISC=0 LOTDISC=<null> TAX= REC_TYPE=P EXTRA1=0 EXTRA2=<null> SLDTYPE=<null> STKIN=2 STKOUT=0 COUNTERNO=1 NETSRATE=0 NETSAMT=0 NETPRATE=9 NETPAMT=0 IRATE=0 TOTALVALUE=<null> TAXAMT=<null> ITOTAL=0 LOTNO= ACTYPE= MRP=<null> IDISC=0 ACNAME= SRNO=1 TAXVALUE=<null> REMARK=<null> POID=<null> PONO=<null> ORDREFNO=<null> ORDBY=<null> SBILLNO=<null> STYLE=<null> COMPANY=<null> FIT=<null> UNIT=<null> GODOWN=<null> GODOWNID=<null> EXP=<null> MFG=<null>
SR=S BILLNO=S000000001 VDATE=2024-03-10 ACNO=C1 ACDATE=<null> SMAN= ICODE=P1 INAME=P1 BHNO=B1 COLOUR=<null> SSIZE=<null> QNTY=2 FREE=0 RATE=50 TOTAL=100 DISC=0 LOTDISC=<null> TAX=S0% REC_TYPE=S EXTRA1=0 EXTRA2=<null> SLDTYPE=<null> STKIN=0 STKOUT=2 COUNTERNO=3 NETSRATE=0 NETSAMT=0 NETPRATE=0 NETPAMT=0 IRATE=0 TOTALVALUE=<null> TAXAMT=<null> ITOTAL=0 LOTNO= ACTYPE= MRP=<null> IDISC=0 ACNAME=Ravi SRNO=1 TAXVALUE=<null> REMARK=<null> POID=<null> PONO=<null> ORDREFNO=<null> ORDBY=<null> SBILLNO=<null> STYLE=<null> COMPANY=<null> FIT=<null> UNIT=<null> GODOWN=<null> GODOWNID=<null> EXP=<null> MFG=<null>
SR=S BILLNO=S000000001 VDATE=2024-03-10 ACNO=C1 ACDATE=<null> SMAN= ICODE=P2 INAME=P2 BHNO=B9 COLOUR=<null> SSIZE=<null> QNTY=1 FREE=0 RATE=50 TOTAL=50 DISC=0 LOTDISC=<null> TAX=S0% REC_TYPE=S EXTRA1=0 EXTRA2=<null> SLDTYPE=<null> STKIN=0 STKOUT=1 COUNTERNO=3 NETSRATE=0 NETSAMT=0 NETPRATE=0 NETPAMT=0 IRATE=0 TOTALVALUE=<null> TAXAMT=<null> ITOTAL=0 LOTNO= ACTYPE= MRP=<null> IDISC=0 ACNAME=Ravi SRNO=1 TAXVALUE=<null> REMARK=<null> POID=<null> PONO=<null> ORDREFNO=<null> ORDBY=<null> SBILLNO=<null> STYLE=<null> COMPANY=<null> FIT=<null> UNIT=<null> GODOWN=<null> GODOWNID=<null> EXP=<null> MFG=<null>
SR=S BILLNO=S000000002 VDATE=2024-03-10 ACNO=C1 ACDATE=<null> SMAN= ICODE=P2 INAME=P2 BHNO=B9 COLOUR=<null> SSIZE=<null> QNTY=4 FREE=0 RATE=5 TOTAL=20 DISC=0 LOTDISC=<null> TAX=S0% REC_TYPE=S EXTRA1=0 EXTRA2=<null> SLDTYPE=<null> STKIN=0 STKOUT=4 COUNTERNO=3 NETSRATE=0 NETSAMT=0 NETPRATE=0 NETPAMT=0 IRATE=0 TOTALVALUE=<null> TAXAMT=<null> ITOTAL=0 LOTNO= ACTYPE= MRP=<null> IDISC=0 ACNAME=Ravi SRNO=1 TAXVALUE=<null> REMARK=<null> POID=<null> PONO=<null> ORDREFNO=<null> ORDBY=<null> SBILLNO=<null> STYLE=<null> COMPANY=<null> FIT=<null> UNIT=<null> GODOWN=<null> GODOWNID=<null> EXP=<null> MFG=<null>
SR=T BILLNO=S000000003 VDATE=2024-03-11 ACNO=C7 ACDATE=<null> SMAN=M1 ICODE=P3 INAME=Ghee BHNO=G1 COLOUR=<null> SSIZE=<null> QNTY=2 FREE=0 RATE=60 TOTAL=120 DISC=0 LOTDISC=<null> TAX=S5% REC_TYPE=S EXTRA1=6 EXTRA2=<null> SLDTYPE=<null> STKIN=0 STKOUT=2 COUNTERNO= NETSRATE=57.5 NETSAMT=115 NETPRATE=50 NETPAMT=100 IRATE=0 TOTALVALUE=<null> TAXAMT=<null> ITOTAL=0 LOTNO= ACTYPE= MRP=<null> IDISC=5 ACNAME=Anu SRNO=1 TAXVALUE=<null> REMARK=<null> POID=<null> PONO=<null> ORDREFNO=<null> ORDBY=<null> SBILLNO=<null> STYLE=<null> COMPANY=<null> FIT=<null> UNIT=<null> GODOWN=<null> GODOWNID=<null> EXP=<null> MFG=<null>
BATCH:
SR=<null> BHNO=B9 ICODE=P2 INAME=<null> STAX=<null> MRP=<null> SRATE=<null> PRATE=<null> NRATE=<null> OPQTY=10 CURQTY=19 LOTNO=<null> COLOUR=<null> SSIZE=<null> PCODE=<null> AVGRATE=7 OPRATE=<null> BILLNO=<null> EXP=<null> MFG=<null> SFROM=<null> SUPTO=<null> SQTY=<null> ONQTY=<null> ONQTY1=<null> DISC=<null> SCHM=<null> STYLE=<null> COMPANY=<null> BRAND=<null> FIT=<null>
SR=P BHNO=N1 ICODE=P3 INAME=Ghee STAX= MRP=70 SRATE=60 PRATE=20 NRATE=0 OPQTY=0 CURQTY=6 LOTNO=L3 COLOUR=<null> SSIZE= PCODE= AVGRATE=16.6667 OPRATE=<null> BILLNO=P00001 EXP=<null> MFG=<null> SFROM=<null> SUPTO=<null> SQTY=<null> ONQTY=<null> ONQTY1=<null> DISC=<null> SCHM=<null> STYLE=<null> COMPANY=<null> BRAND=<null> FIT=<null>
PRODUCT:
ICODE=P1 INAME=Milk IGROUP=DAIRY COMPANY= PACKING= STAX= PTAX= MINQTY=0 MAXQTY=0 SRATE=0 PRATE=0 BOXSIZE=0 LOTNO=<null> OPQTY=5 CURQTY=0 ITYPE= ITEMDISC= IMAGEPATH= IMAGES=<null> WEIGHINGSCALE=0 EXTRA1=<null> EXTRA2=<null> EXTRA3=<null> EXTRA4=<null> EXTRA5=<null> EXTRA6=<null> PDID=<null>
ICODE=P2 INAME=Curd here IGROUP=<null> COMPANY=<null> PACKING=<null> STAX=<null> PTAX=<null> MINQTY=<null> MAXQTY=<null> SRATE=<null> PRATE=<null> BOXSIZE=<null> LOTNO=<null> OPQTY=<null> CURQTY=19 ITYPE=<null> ITEMDISC=<null> IMAGEPATH=<null> IMAGES=<null> WEIGHINGSCALE=0 EXTRA1=<null> EXTRA2=<null> EXTRA3=<null> EXTRA4=<null> EXTRA5=<null> EXTRA6=<null> PDID=<null>
ICODE=P3 INAME=Ghee IGROUP=DAIRY COMPANY= PACKING= STAX= PTAX= MINQTY=0 MAXQTY=0 SRATE=60 PRATE=50 BOXSIZE=0 LOTNO=<null> OPQTY=0 CURQTY=6 ITYPE= ITEMDISC= IMAGEPATH= IMAGES=<null> WEIGHINGSCALE=0 EXTRA1=<null> EXTRA2=<null> EXTRA3=<null> EXTRA4=<null> EXTRA5=<null> EXTRA6=<null> PDID=<null>
HEAD:
ACNO=BANK ACNAME=BANK ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=BANK DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=C1 ACNAME=Ravi ADD1= ADD2= PHNO= MNO= EMAIL= FAX= STATE=<null> DR=40 CR=0 OCT=<null> DISC=0 LT=<null> REMAARK=<null> CURBAL=40 GNAME= DOB= DOA= ACTTYPE=<null> VATNO= CSTNO= PANNO=AB12 STATUS= REMARK= ACTYPE= AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=C7 ACNAME=Anu ADD1=Market Rd ADD2= PHNO= MNO= EMAIL= FAX= STATE=<null> DR=0 CR=0 OCT=<null> DISC=0 LT=<null> REMAARK=<null> CURBAL=0 GNAME= DOB= DOA= ACTTYPE=<null> VATNO= CSTNO= PANNO= STATUS= REMARK= ACTYPE=C AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=CASH ACNAME=CASH ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=CASH IN HAND DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=CSALE ACNAME=COUNTER SALE ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=SUNDRY DEBTORS DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=C AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=PDISC ACNAME=PURCHASE DISCOUNT ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=INDIRECT INCOME DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=POTHER ACNAME=PURCHASE OTHER CHARGES ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=DIRECT EXPENCES DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=PRET ACNAME=PURCHASE RETURN ADJ. ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=PURCHASE ACCOUNT DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=PUR ACNAME=PURCHASES ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=PURCHASE ACCOUNT DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=ROFF ACNAME=ROUND OFF ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=INDIRECT EXPENSES DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=SALE ACNAME=SALES ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=SALE ACCOUNT DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=SDISC ACNAME=SALE DISCOUNT ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=INDIRECT EXPENSES DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=SOTHER ACNAME=SALE OTHER CHARGES ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=INDIRECT INCOME DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=SRET ACNAME=SALE RETURN ADJ. ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=SALE ACCOUNT DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=TAX ACNAME=TAX ACCOUNT ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=DUITES & TAXES DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=0 REMARK=<null> ACTYPE=A AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=V1 ACNAME=Vendor ADD1= ADD2= PHNO= MNO= EMAIL= FAX= STATE=<null> DR=0 CR=10 OCT=<null> DISC=0 LT=<null> REMAARK=<null> CURBAL=-10 GNAME= DOB= DOA= ACTTYPE=<null> VATNO= CSTNO= PANNO= STATUS= REMARK= ACTYPE= AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
ACNO=VID ACNAME=VOUCHER ACCOUNT ADD1= ADD2= PHNO=<null> MNO=<null> EMAIL=<null> FAX=<null> STATE=<null> DR=0 CR=0 OCT=<null> DISC=<null> LT=<null> REMAARK=<null> CURBAL=0 GNAME=SALE ACCOUNT DOB=<null> DOA=<null> ACTTYPE=<null> VATNO=<null> CSTNO=<null> PANNO=<null> STATUS=<null> REMARK=<null> ACTYPE=<null> AREA=<null> CITY=<null> PIN=<null> ADD3=<null> CNAME=<null>
LEDTBL:
VNO=V0000001 VDATE=2024-03-10 ACNO=C1 NAME=Ravi VMODE=D BCODE=SALE STS=S CRAMT=0 DRAMT=150 QNTY=<null> NARR1=By Bill No  S000000001 REFNO=<null> REFDATE=<null> VTYPE=Sale SACNAME=SALES SACNO=SALE BILLNO=S000000001 RECO=<null> SRNO=1 VARIFYED=<null> VID=<null> CHRETNO=<null> SYN=0 FREZ=0
VNO=V0000001 VDATE=2024-03-10 ACNO=SALE NAME=SALES VMODE=C BCODE=SALE STS=S CRAMT=150 DRAMT=0 QNTY=<null> NARR1=To Bill No  S000000001 REFNO=<null> REFDATE=<null> VTYPE=Sale SACNAME=Ravi SACNO=C1 BILLNO=S000000001 RECO=<null> SRNO=1 VARIFYED=<null> VID=<null> CHRETNO=<null> SYN=0 FREZ=0
VNO=V0000002 VDATE=2024-03-10 ACNO=C1 NAME=Ravi VMODE=D BCODE=SALE STS=S CRAMT=0 DRAMT=20 QNTY=<null> NARR1=By Bill No  S000000002 REFNO=<null> REFDATE=<null> VTYPE=Sale SACNAME=SALES SACNO=SALE BILLNO=S000000002 RECO=<null> SRNO=2 VARIFYED=<null> VID=<null> CHRETNO=<null> SYN=0 FREZ=0
VNO=V0000002 VDATE=2024-03-10 ACNO=SALE NAME=SALES VMODE=C BCODE=SALE STS=S CRAMT=20 DRAMT=0 QNTY=<null> NARR1=To Bill No  S000000002 REFNO=<null> REFDATE=<null> VTYPE=Sale SACNAME=Ravi SACNO=C1 BILLNO=S000000002 RECO=<null> SRNO=2 VARIFYED=<null> VID=<null> CHRETNO=<null> SYN=0 FREZ=0
VNO=V0000003 VDATE=2024-03-11 ACNO=C7 NAME=Anu VMODE=D BCODE=SALE STS=S CRAMT=0 DRAMT=121 QNTY=<null> NARR1=By Bill No  S000000003 REFNO=<null> REFDATE=<null> VTYPE=Sale SACNAME=SALES SACNO=SALE BILLNO=S000000003 RECO=<null> SRNO=3 VARIFYED=<null> VID=<null> CHRETNO=<null> SYN=0 FREZ=0
VNO=V0000003 VDATE=2024-03-11 ACNO=SALE NAME=SALES VMODE=C BCODE=SALE STS=S CRAMT=121 DRAMT=0 QNTY=<null> NARR1=To Bill No  S000000003 REFNO=<null> REFDATE=<null> VTYPE=Sale SACNAME=Anu SACNO=C7 BILLNO=S000000003 RECO=<null> SRNO=3 VARIFYED=<null> VID=<null> CHRETNO=<null> SYN=0 FREZ=0
VNO=V0000004 VDATE=2024-03-10 ACNO=PUR NAME=PURCHASES VMODE=D BCODE=PUR STS=P CRAMT=0 DRAMT=180 QNTY=<null> NARR1=To Bill No  INV-P00001 REFNO=<null> REFDATE=<null> VTYPE=Purchase SACNAME=Vendor SACNO=V1 BILLNO=P00001 RECO=<null> SRNO=1 VARIFYED=<null> VID=<null> CHRETNO=<null> SYN=0 FREZ=0
VNO=V0000004 VDATE=2024-03-10 ACNO=V1 NAME=Vendor VMODE=C BCODE=PUR STS=P CRAMT=180 DRAMT=0 QNTY=<null> NARR1=By Bill No  INV-P00001 REFNO=<null> REFDATE=<null> VTYPE=Purchase SACNAME=PURCHASES SACNO=PUR BILLNO=P00001 RECO=<null> SRNO=1 VARIFYED=<null> VID=<null> CHRETNO=<null> SYN=0 FREZ=0
VNO=V0000005 VDATE=2024-03-10 ACNO=PUR NAME=PURCHASES VMODE=D BCODE=PUR STS=P CRAMT=0 DRAMT=18 QNTY=<null> NARR1=To Bill No  INV-P00002 REFNO=<null> REFDATE=<null> VTYPE=Purchase SACNAME=Vendor SACNO=V1 BILLNO=P00002 RECO=<null> SRNO=2 VARIFYED=<null> VID=<null> CHRETNO=<null> SYN=0 FREZ=0
VNO=V0000005 VDATE=2024-03-10 ACNO=V1 NAME=Vendor VMODE=C BCODE=PUR STS=P CRAMT=18 DRAMT=0 QNTY=<null> NARR1=By Bill No  INV-P00002 REFNO=<null> REFDATE=<null> VTYPE=Purchase SACNAME=PURCHASES SACNO=PUR BILLNO=P00002 RECO=<null> SRNO=2 VARIFYED=<null> VID=<null> CHRETNO=<null> SYN=0 FREZ=0
BALMOVE:
ACNO=C1 AMT=1700000
ACNO=C7 AMT=1210000
ACNO=PUR AMT=1980000
ACNO=SALE AMT=-2910000
ACNO=V1 AMT=-1980000
VIEWLOG:
BILLNO=P00001 BILLDATE=10/03/2024 BILLAMT=180 DISC=Create TYPE=Purchase USERNAME=Boss ACNAME=<null> REMARK=<null> QUERYTEXT=<null>
BILLNO=P00002 BILLDATE=10/03/2024 BILLAMT=18 DISC=Modify TYPE=Purchase USERNAME=Boss ACNAME=<null> REMARK=<null> QUERYTEXT=<null>
BILLNO=S000000001 BILLDATE=10/03/2024 BILLAMT=150 DISC=Create TYPE=Sale USERNAME=Boss ACNAME=<null> REMARK=<null> QUERYTEXT=<null>
BILLNO=S000000002 BILLDATE=10/03/2024 BILLAMT=20 DISC=Modify TYPE=Sale USERNAME=Boss ACNAME=<null> REMARK=<null> QUERYTEXT=<null>
BILLNO=S000000003 BILLDATE=11/03/2024 BILLAMT=121 DISC=Create TYPE=Sale USERNAME=Boss ACNAME=<null> REMARK=<null> QUERYTEXT=<null>
)rows";

// The order of the columns here is the order of the cells in the expected lists. Sorting by number
// and then series keeps two bills with the same number in a fixed order.
const char* kSaleHeaders =
    "SELECT Billno, Vdate, Acno, Acname, Samt, Discount, TaxAmt, Bamt, InvTime, InvUser, RecAmt, BalAmt, DiscRate, Pamt_Type, "
    "CardNo, CardExpiry, Sr, CounterNo, Mobile, CustName, Add1, Add2, Roundoff, SMAN, IDiscamt, AddAmt FROM SALE ORDER BY Billno, Sr";
// ICode is the last sort key because lines made by saleLine() all have SRNO 1, which could not put
// two lines of a bill in order.
const char* kSaleLines =
    "SELECT Billno, Vdate, Acno, ICode, Bhno, Qnty, Free, Rate, Total, Tax, Rec_type, Srno, Extra1, STKIn, STKOut, Sr, "
    "CounterNo, NetSRate, IRate, ITotal, LotNo FROM SLD ORDER BY Billno, Sr, ICode";

// Two bills share the number S000000001 in series S and T and must arrive as two separate bills,
// each with its own header and line. A third tick names a bill that has lines and no header. The
// rest of the test follows what the two bills bring along: customer, item, tax code, stock,
// posting and audit rows.
TEST_P(ImportBills, SaleBillsComeWholeByTheirSeriesPostedAndWithTheirStock) {
    saleHeader("S000000001", "S", 100);
    saleHeader("S000000001", "T", 50);
    saleLine("S000000001", "S", "P1", "B1", 2, 50);
    saleLine("S000000001", "T", "P2", "B9", 1, 50);
    saleLine("S000000009", "S", "P2", "B9", 4, 5);  // lines without a header
    // The item copied brings the tax code it names that the source has; another stays behind.
    platform::execute(src, s("UPDATE PRODUCT SET STax = 'S5%', PTax = 'P9%' WHERE ICode = 'P1'"));
    // P1 names S5%, which the source's TAX table holds, and P9%, which it does not. The first must
    // be copied; the second must neither refuse the run nor leave a row behind.
    put(s("TAX"), Row{{"TaxCode", s("S5%")}, {"TaxName", s("GST 5")}, {"TaxType", s("Sale")}, {"TaxRate", 5}});
    // No item names S12%, so this row shows that tax codes are taken by need and not as a whole
    // table.
    put(s("TAX"), Row{{"TaxCode", s("S12%")}, {"TaxName", s("GST 12")}, {"TaxType", s("Sale")}, {"TaxRate", 12}});
    // Opened after the source has been filled, so that the run reads all the rows put above.
    openImportSource();
    vt::Ticks t;
    t.add(bill("S000000001", "S"));
    t.add(bill("S000000001", "T"));
    // This tick is for the bill with a line and no header.
    t.add(bill("S000000009", "S"));
    const ImportResult r = run(Kind::SaleBills, t);
    // The text after << is built only when the assertion fails, that is when refusal holds a
    // value, so reading through it is valid there.
    ASSERT_FALSE(r.refusal) << r.refusal->value.toStdString();
    EXPECT_EQ(r.written, 2);
    // A bill without a header is passed over with a message and does not refuse the run: the other
    // two are still written.
    EXPECT_EQ(r.skipped, QStringList{s("Bill No. S000000009 (series S): the source has no header of it.")});
    // The header's counter 2 has become B, while user, time and mobile number are the source's.
    // Columns that saleHeader() leaves unset are read back as empty text or 0, not as <null>.
    EXPECT_EQ(rows(s(kSaleHeaders)),
              (std::vector<QStringList>{
                  l({"S000000001", "2024-03-10", "C1", "Ravi", "100", "0", "0", "100", "10:15:00", "anu", "100", "0", "0", "Cash",
                     "", "", "S", "B", "98470", "", "", "", "0", "", "0", "0"}),
                  l({"S000000001", "2024-03-10", "C1", "Ravi", "50", "0", "0", "50", "10:15:00", "anu", "50", "0", "0", "Cash",
                     "", "", "T", "B", "98470", "", "", "", "0", "", "0", "0"})}));
    // The line of batch B1 is stored with its StkOut of 2 although this company has no such batch.
    // Both lines keep counter 3, and the unset LotNo comes as empty text.
    EXPECT_EQ(rows(s(kSaleLines)),
              (std::vector<QStringList>{
                  l({"S000000001", "2024-03-10", "C1", "P1", "B1", "2", "0", "50", "100", "S0%", "S", "1", "0", "0", "2", "S",
                     "3", "0", "0", "0", ""}),
                  l({"S000000001", "2024-03-10", "C1", "P2", "B9", "1", "0", "50", "50", "S0%", "S", "1", "0", "0", "1", "T",
                     "3", "0", "0", "0", ""})}));
    // The customer and the missing item copied; a batch this company lacks moves nothing.
    EXPECT_EQ(rows(s("SELECT AcNo, AcName, Dr, CurBal, PANNo FROM HEAD WHERE AcNo = 'C1'")), (std::vector<QStringList>{l({"C1", "Ravi", "40", "40", "AB12"})}));
    // P2 goes from 10 to 9 through the line of series T. P1 stays at 0, not -2, because its line
    // names a batch that isn't here and stock is counted through batches.
    EXPECT_EQ(rows(s("SELECT ICode, IName, CurQty FROM PRODUCT ORDER BY ICode")),
              (std::vector<QStringList>{l({"P1", "Milk", "0"}), l({"P2", "Curd here", "9"})}));
    // A sale does not create the batch it names: B1 is still absent and B9 is the sole row.
    EXPECT_EQ(rows(s("SELECT ICode, Bhno, OpQty, CurQty FROM BATCH")), (std::vector<QStringList>{l({"P2", "B9", "10", "9"})}));
    // One row: S5% came with P1, while P9% and S12% did not.
    EXPECT_EQ(rows(s("SELECT TaxCode, TaxName, TaxType, TaxRate FROM TAX")), (std::vector<QStringList>{l({"S5%", "GST 5", "Sale", "5"})}));
    // Covers the ledger rows of both series, as books() looks up the number alone.
    const QStringList posted = books("S000000001");
    EXPECT_NE(posted.value(0), s("0"));
    EXPECT_EQ(posted.value(1), posted.value(2));
    // The audit rows are in the master database, one for each bill written and none for the
    // skipped one. The expected order puts 100 before 50 since the amounts sort as text there.
    EXPECT_EQ(rows(AccLib::gMasterConn, s("SELECT BillNo, BillAmt, Disc, Type, UserName FROM VIEWLOG ORDER BY BillAmt")),
              (std::vector<QStringList>{l({"S000000001", "100", "Create", "Sale", "Boss"}), l({"S000000001", "50", "Create", "Sale", "Boss"})}));
}

// Bills paid in cash, on credit, by card and split, posted where they were made: imported from a
// company of either engine (the second run replacing the first's), each posts here the ledger
// rows it posted there, its tender kept with its header.
TEST_P(ImportBills, TenderedBillsPostHereAsTheyPostedAtTheirSource) {
    // One bill's payment by kind. The credit part becomes the bill's BalAmt; cash, card and cheque
    // together become its RecAmt.
    struct Tender {
        const char* no;
        const char* payment;
        double cash, card, cheque, credit;
    };
    // Each row adds up to the bill amount of 233.10. The last one is the split case: 100 + 50 +
    // 33.10 received and 50 left on credit, under the payment type Cash.
    const Tender tenders[] = {{"S000000005", "Cash", 233.10, 0, 0, 0},
                              {"S000000006", "Credit", 0, 0, 0, 233.10},
                              {"S000000007", "Card", 0, 233.10, 0, 0},
                              {"S000000008", "Cash", 100, 50, 33.10, 50}};
    // The voucher number is left out of the comparison because each company draws its own. The
    // sort gives both sides the same row order.
    const QString ledger = s("SELECT AcNo, VMode, DrAmt, CrAmt, BCode, Sts, SAcNo, Narr1, VType FROM LEDTBL WHERE BillNo = ? "
                             "ORDER BY AcNo, VMode, DrAmt");
    // The split of the payment as the header holds it, read with the same query on both sides.
    const QString tender = s("SELECT CashAmt, CardAmt, ChqAmt, CredtAmt, VDisc, DrCr FROM SALE WHERE BillNo = ?");
    // SQLite is always tried as the source; PostgreSQL joins when a server is available. The
    // receiving company's engine is set by the test parameter, so with a server all pairs of
    // engines are covered.
    std::vector<platform::Engine> engines{platform::Engine::SQLite};
    if (vt::pgAvailable()) engines.push_back(platform::Engine::PostgreSQL);
    for (const platform::Engine from : engines) {
        // Names the source's engine in each failure message inside the loop, which would otherwise
        // look the same for both passes.
        SCOPED_TRACE(vt::engineName(from));
        platform::ConnectionSettings settings;
        // Creates the source company and fills in settings for a direct connection to it. The
        // returned path is what the import opens further down.
        const QString path = otherCompany(QDir(folder()).filePath(s(vt::engineName(from))), settings, from);
        platform::Connection other;
        other.setSettings(settings);
        other.open();
        // Posting needs the fixed heads, such as SALE and CASH, in the source as well.
        AccLib::layDownCompanyDefaults(other);
        platform::insertRow(other, s("HEAD"), Row{{"AcNo", s("C1")}, {"AcName", s("Ravi")}});
        // Each bill is written and then posted in the source, so the ledger rows to compare with
        // come from the posting itself and are not typed in by hand.
        for (const Tender& b : tenders) {
            platform::insertRow(other, s("SALE"),
                                Row{{"BillNo", s(b.no)}, {"Sr", s("S")}, {"VDate", kMarch10}, {"AcNo", s("C1")}, {"AcName", s("Ravi")},
                                    {"SAmt", 233.10}, {"Discount", 0}, {"TaxAmt", 0}, {"BAmt", 233.10}, {"InvTime", s("10:15:00")},
                                    {"RecAmt", b.cash + b.card + b.cheque}, {"BalAmt", b.credit}, {"DiscRate", 0},
                                    {"Pamt_Type", s(b.payment)}, {"AddAmt", 0}, {"IDiscAmt", 0}, {"DrCr", 0}, {"VDisc", 0},
                                    {"CashAmt", b.cash}, {"CardAmt", b.card}, {"ChqAmt", b.cheque}, {"CredtAmt", b.credit}});
            posting::MissingAccounts missing;
            // The source's posting has to exist before the import runs, since it is the yardstick:
            // the same bill posted here must give the same accounts, sides, amounts and narration.
            QelLib::PostSale(s(b.no), kMarch10, other, AccLib::gMasterConn, missing);
        }
        // The import connection reads the company that is still open through other; a nullopt
        // means that it opened without a refusal.
        ASSERT_EQ(dataimport::openSource(AccLib::gImportConn, path, AccLib::gConn), std::nullopt);
        vt::Ticks t;
        for (const Tender& b : tenders) t.add(bill(b.no, "S"));
        // The first pass finds none of these bills here and needs no reply. The second finds all
        // four from the first pass, and the four Yes replies let it replace them, so written is 4
        // both times.
        const ImportResult r = run(Kind::SaleBills, t, {true, true, true, true});
        ASSERT_FALSE(r.refusal) << r.refusal->value.toStdString();
        EXPECT_EQ(r.written, 4);
        for (const Tender& b : tenders) {
            SCOPED_TRACE(b.no);
            // Compared with what the source holds, not with literals, so one pair of checks serves
            // all four kinds of payment.
            EXPECT_EQ(rows(tender, {s(b.no)}), rows(other, tender, {s(b.no)}));
            // After the second pass this also shows that replacing a bill removed its earlier
            // posting: rows left over would make the list longer than the source's.
            EXPECT_EQ(rows(ledger, {s(b.no)}), rows(other, ledger, {s(b.no)}));
        }
        // The cash bill's cash is booked to the cash account, the customer's account left square.
        EXPECT_EQ(rows(s("SELECT AcNo, VMode, DrAmt FROM LEDTBL WHERE BillNo = 'S000000005' AND AcNo = 'CASH'")),
                  (std::vector<QStringList>{l({"CASH", "D", "233.1"})}));
        // Closed so that the next pass can open another company on the same shared connection.
        AccLib::gImportConn.close();
        other.close();
    }
}

// Replace: asked for each bill this company holds (by its series and number, as a header or as
// lines), before anything is written; Yes removes that one bill (lines, header, posting) and
// writes the source's, No leaves it; another series of the same number is never touched.
TEST_P(ImportBills, ReplaceTakesThatOneBillAndNoLeavesIt) {
    // The source's bill S000000001 has a header of 100 with lines worth 100 and 10. The import is
    // expected to store the 100 as it stands and not add up the lines.
    saleHeader("S000000001", "S", 100);
    saleLine("S000000001", "S", "P2", "B9", 2, 50);
    saleLine("S000000001", "S", "P1", "B1", 1, 10);  // an item this company lacks, copied on Replace too
    saleHeader("S000000002", "S", 20);
    saleLine("S000000002", "S", "P2", "B9", 1, 20);
    openImportSource();
    // This company's own bill S000000001 of series S (4 of B9), the same number in series X, and
    // lines alone of S000000002.
    auto ownLine = [&](const char* no, const char* sr, double qty) {
        // Sets Qnty and no StkOut. The stock counted below still takes these lines off, so it is
        // worked out from the quantity and the record type.
        here(s("SLD"), Row{{"BillNo", s(no)}, {"Sr", s(sr)}, {"VDate", kMarch10}, {"ICode", s("P2")}, {"BhNo", s("B9")},
                           {"Qnty", qty}, {"Rec_Type", s("S")}, {"AcNo", s("C1")}});
    };
    // The amounts 7 and 8 differ from the source's 100, so the stored BAmt tells which bill was
    // replaced and which was left.
    here(s("SALE"), Row{{"BillNo", s("S000000001")}, {"Sr", s("S")}, {"VDate", kMarch10}, {"AcNo", s("C1")}, {"BAmt", 7}});
    ownLine("S000000001", "S", 4);
    here(s("SALE"), Row{{"BillNo", s("S000000001")}, {"Sr", s("X")}, {"VDate", kMarch10}, {"AcNo", s("C1")}, {"BAmt", 8}});
    ownLine("S000000001", "X", 3);
    // No header is written for this bill. Its line alone must be enough for the import to count
    // the bill as present and ask about it.
    ownLine("S000000002", "S", 1);
    // The customer is known here under another name, which must outlast the replacement of the
    // bill.
    here(s("HEAD"), Row{{"AcNo", s("C1")}, {"AcName", s("Ravi here")}});
    // here() writes rows without moving any stock, so the batch still says 10. The recount brings
    // it in line with the lines before the run starts.
    modTime::RecalcAllBatchStock(AccLib::gConn);
    // 10 opening less 4, 3 and 1 is 2. It is an ASSERT because the figures after the run mean
    // nothing if the start is wrong.
    ASSERT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE Bhno = 'B9'")), s("2"));
    vt::Ticks t;
    t.add(bill("S000000001", "S"));
    t.add(bill("S000000002", "S"));
    int asked = 0;
    // The replies follow the order of the ticks: Yes for S000000001, No for S000000002.
    const ImportResult r = run(Kind::SaleBills, t, {true, false}, &asked);
    ASSERT_FALSE(r.refusal);
    // Two questions, so the bill held here as lines only was asked about too, and the bill of
    // series X caused no question of its own.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(r.written, 1);
    // A bill left alone by a No counts as present and not as skipped or written.
    EXPECT_EQ(r.present, 1);
    // Series S now has the source's amount and counter B; series X still has its 8 and a null
    // counter. S000000002 has no header, as before the run: after a No the source's header isn't
    // added either.
    EXPECT_EQ(rows(s("SELECT Billno, Sr, Bamt, CounterNo FROM SALE ORDER BY Sr")),
              (std::vector<QStringList>{l({"S000000001", "S", "100", "B"}), l({"S000000001", "X", "8", "<null>"})}));
    // The old line of 4 is gone and the source's two lines stand in its place. The line of 3 in
    // series X and the line of S000000002 were not touched.
    EXPECT_EQ(rows(s("SELECT Billno, Sr, ICode, Qnty FROM SLD ORDER BY Billno, Sr, ICode")),
              (std::vector<QStringList>{l({"S000000001", "S", "P1", "1"}), l({"S000000001", "S", "P2", "2"}),
                                        l({"S000000001", "X", "P2", "3"}), l({"S000000002", "S", "P2", "1"})}));
    // Copying a missing item works for a replaced bill as it does for a new one: P1 came along,
    // and P2 kept its name here.
    EXPECT_EQ(rows(s("SELECT ICode, IName FROM PRODUCT ORDER BY ICode")),
              (std::vector<QStringList>{l({"P1", "Milk"}), l({"P2", "Curd here"})}));
    // 10 opening, less 2 + 3 + 1 sold.
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE Bhno = 'B9'")), s("4"));
    // B9 is the only batch of P2, so the item's stock has to equal the batch's.
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM PRODUCT WHERE ICode = 'P2'")), s("4"));
    EXPECT_EQ(rows(s("SELECT AcName FROM HEAD WHERE AcNo = 'C1'")), (std::vector<QStringList>{l({"Ravi here"})}));
    // A replaced bill is logged as Modify where a new one is logged as Create. The bill left alone
    // gets no audit row.
    EXPECT_EQ(rows(AccLib::gMasterConn, s("SELECT BillNo, Disc, Type FROM VIEWLOG")),
              (std::vector<QStringList>{l({"S000000001", "Modify", "Sale"})}));
    // A second run finds both and, told No, writes nothing.
    asked = 0;
    // The same ticks again, with the source still open. Both bills are now present and both
    // replies are No.
    const ImportResult again = run(Kind::SaleBills, t, {false, false}, &asked);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.present, 2);
    // The same four lines as after the first run: nothing was added twice and nothing was removed.
    EXPECT_EQ(vt::count(s("SLD")), 4);
}

// A purchase differs from a sale in what it does with batches: a batch it names that is missing
// here is made from the source's row. The test follows one such batch and one already held, along
// with the bill's extra charges.
TEST_P(ImportBills, PurchaseBillsBringTheirChargesAndBatchesWithoutStockOfTheirOwn) {
    // The amount includes the three charges: 100 + 5 + 3 + 2 = 110. None of it is paid, so BALAMT
    // is the whole 110.
    put(s("PUR"), Row{{"Billno", s("P00001")}, {"Sr", s("P")}, {"VDate", kMarch10}, {"PBillNo", s("INV-7")},
                      {"PDate", s("2024-03-08")}, {"AcNo", s("V1")}, {"AcName", s("Vendor")}, {"SAmt", 100},
                      {"DiscAmt", 0}, {"TaxAmt", 0}, {"Other", 5}, {"Fright", 3}, {"Packingcharge", 2}, {"BAmt", 110},
                      {"Pamt_Type", s("Credit")}, {"InvTime", s("09:00:00")}, {"InvUser", s("anu")}, {"RECAMT", 0},
                      {"BALAMT", 110}, {"DiscRate", 0}, {"IDiscAmt", s("0")}});
    // Puts a purchase line at rate 10 in the source with its quantity as StkIn. The counter number
    // 7 is there to be changed: stored purchase lines must carry 1, where sale lines keep their
    // own.
    auto line = [&](const char* item, const char* batch, double qty) {
        put(s("SLD"), Row{{"BillNo", s("P00001")}, {"Sr", s("P")}, {"VDate", kMarch10}, {"AcNo", s("V1")}, {"ICode", s(item)},
                          {"IName", s(item)}, {"BhNo", s(batch)}, {"Qnty", qty}, {"Rate", 10}, {"Total", qty * 10},
                          {"Rec_Type", s("P")}, {"SRNO", 1}, {"StkIn", qty}, {"CounterNo", s("7")}});
    };
    // The first line names a batch this company lacks, the second one that it holds, so both ways
    // of treating a batch are run in one bill.
    line("P1", "B1", 6);
    line("P2", "B9", 4);
    // OpQty 24 and CurQty 30 are the source's own stock and must not come over. Had they been
    // copied, the new batch would not end at the 6 its line brought.
    put(s("BATCH"), Row{{"ICode", s("P1")}, {"Bhno", s("B1")}, {"IName", s("Milk")}, {"Mrp", 12}, {"SRate", 11}, {"PRate", 10},
                        {"NRate", 10}, {"OpQty", 24}, {"CurQty", 30}, {"LotNo", s("L1")}, {"STax", s("S5%")},
                        {"SR", s("P")}, {"PCode", s("P1")}, {"BillNo", s("P00001")}, {"AvgRate", 10}, {"OpRate", 10}});
    openImportSource();
    vt::Ticks t;
    t.add(bill("P00001", "P"));
    const ImportResult r = run(Kind::PurchaseBills, t);
    ASSERT_FALSE(r.refusal) << r.refusal->value.toStdString();
    EXPECT_EQ(r.written, 1);
    // Other, Fright and PackingCharge each arrive in their own column, and the supplier's bill
    // number and date are kept beside the company's own.
    EXPECT_EQ(rows(s("SELECT Billno, Vdate, PBillNo, PDate, Acno, Samt, Bamt, Pamt_Type, InvTime, InvUser, RecAmt, BalAmt, SR, "
                     "OTHER, Fright, PackingCharge FROM PUR")),
              (std::vector<QStringList>{l({"P00001", "2024-03-10", "INV-7", "2024-03-08", "V1", "100", "110", "Credit",
                                           "09:00:00", "anu", "0", "110", "P", "5", "3", "2"})}));
    // StkIn holds the quantity and StkOut is 0, the reverse of a sale line. NetSRate was not set
    // in the source and comes as 0.
    EXPECT_EQ(rows(s("SELECT ICode, Bhno, Rec_type, STKIn, STKOut, CounterNo, NetSRate FROM SLD ORDER BY ICode")),
              (std::vector<QStringList>{l({"P1", "B1", "P", "6", "0", "1", "0"}), l({"P2", "B9", "P", "4", "0", "1", "0"})}));
    // The missing batch made with the source's rates and no stock of its own: its stock is its line.
    EXPECT_EQ(rows(s("SELECT ICode, Bhno, MRP, SRate, PRate, NRate, OpQty, CurQty, LotNo, STax, SR, PCode, BillNo FROM BATCH "
                     "ORDER BY ICode")),
              (std::vector<QStringList>{l({"P1", "B1", "12", "11", "10", "10", "0", "6", "L1", "S5%", "P", "P1", "P00001"}),
                                        l({"P2", "B9", "<null>", "<null>", "<null>", "<null>", "10", "14", "<null>", "<null>",
                                           "<null>", "<null>", "<null>"})}));
    // P1 was copied by this run and has the 6 of its new batch; P2 has 10 + 4 = 14.
    EXPECT_EQ(rows(s("SELECT ICode, CurQty FROM PRODUCT ORDER BY ICode")), (std::vector<QStringList>{l({"P1", "6"}), l({"P2", "14"})}));
    // CurBal is the opening credit alone. The bill's 110 is not in it, though the bill is posted:
    // see the ledger check that follows.
    EXPECT_EQ(rows(s("SELECT AcNo, CurBal FROM HEAD WHERE AcNo = 'V1'")), (std::vector<QStringList>{l({"V1", "-10"})}));
    const QStringList posted = books("P00001");
    EXPECT_NE(posted.value(0), s("0"));
    EXPECT_EQ(posted.value(1), posted.value(2));
}

// The checks before anything is written: a date that is no date, a lot another item's batch
// carries; the source's missing table.
TEST_P(ImportBills, RefusalsWriteNothing) {
    // Three runs are refused in this test, each for another reason, and the row counts are
    // compared once at the end over all of them. The header of this bill is sound; the fault sits
    // in its line.
    saleHeader("S000000001", "S", 100);
    // Written by a plain INSERT so that the date can be a text of a day February doesn't have. On
    // the server the line gets a null date instead. Both must be refused with the same reason.
    platform::execute(src, s("INSERT INTO SLD (BillNo, Sr, VDate, ICode, BhNo, Qnty, Rec_Type) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {s("S000000001"), s("S"), server() ? QVariant() : QVariant(s("31/02/2024")), s("P1"), s("B1"), 1, s("S")});
    // The purchase bill itself is in order. What stops it is the lot number of the batch it would
    // bring.
    put(s("PUR"), Row{{"Billno", s("P00001")}, {"Sr", s("P")}, {"VDate", kMarch10}, {"AcNo", s("V1")}, {"BAmt", 10}});
    put(s("SLD"), Row{{"BillNo", s("P00001")}, {"Sr", s("P")}, {"VDate", kMarch10}, {"ICode", s("P1")}, {"BhNo", s("B7")},
                      {"Qnty", 1}, {"Rec_Type", s("P")}});
    // Lot L5 belongs to P1 in the source and, by the next row, to P2 in this company. Making batch
    // B7 here would put one lot on two items.
    put(s("BATCH"), Row{{"ICode", s("P1")}, {"Bhno", s("B7")}, {"LotNo", s("L5")}});
    here(s("BATCH"), Row{{"ICode", s("P2")}, {"Bhno", s("X")}, {"LotNo", s("L5")}});
    openImportSource();
    // Counted after all rows of the set-up and before the first run. PRODUCT and HEAD are included
    // because a run also copies items and accounts, which must not stay behind after a refusal.
    const int before = vt::count(s("SLD")) + vt::count(s("SALE")) + vt::count(s("PUR")) + vt::count(s("PRODUCT")) + vt::count(s("HEAD")) + vt::count(s("LEDTBL"));
    // Two lists, as one refusal ends its whole run: each bill needs a run of its own to show its
    // reason.
    vt::Ticks sale, purchase;
    sale.add(bill("S000000001", "S"));
    purchase.add(bill("P00001", "P"));
    // A run's refusal: its reason and where it names.
    const auto refusedAt = [](const ImportResult& r, ImportRefusal::Reason reason, const char* row, const char* column) {
        // An ASSERT in this lambda returns from the lambda alone. That is enough to keep the lines
        // below from reading a refusal that isn't there.
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->reason, reason);
        EXPECT_EQ(r.refusal->at.row, s(row));
        EXPECT_EQ(r.refusal->at.column, s(column));
    };
    // The refusal names the bill by number and series, and the column in the spelling Vdate, which
    // is compared letter by letter.
    refusedAt(run(Kind::SaleBills, sale), ImportRefusal::Reason::NotADate, "Bill No. S000000001 (series S)", "Vdate");
    // Checked by hand and not through refusedAt(), because here it is the owner of the lot that
    // matters and not a row and column.
    const ImportResult lot = run(Kind::PurchaseBills, purchase);
    ASSERT_TRUE(lot.refusal);
    EXPECT_EQ(lot.refusal->reason, ImportRefusal::Reason::LotTaken);
    // The owner is the item's code and name as this company has them, which tells the user where
    // the lot is already in use.
    EXPECT_EQ(lot.refusal->owner, s("P2 Curd here"));
    // A figure an embedded company holds that no money column of the server does: refused by
    // either engine alike, by its bill and column.
    platform::ConnectionSettings embedded;
    // Always an SQLite company, whatever engine the test runs on, since the amount written to it
    // below would not fit the server's money columns.
    const QString path = otherCompany(QDir(folder()).filePath(s("embedded")), embedded, platform::Engine::SQLite);
    {
        // Lives in a block of its own so that the connection is closed and destroyed before the
        // import opens the same company.
        platform::Connection other;
        other.setSettings(embedded);
        other.open();
        // Both amounts are 1e20; the refusal further down is expected to name Samt.
        platform::insertRow(other, s("SALE"), Row{{"BillNo", s("S000000002")}, {"Sr", s("S")}, {"VDate", kMarch10}, {"AcNo", s("C1")},
                                                  {"SAmt", 1e20}, {"BAmt", 1e20}});
        other.close();
    }
    // Turns the import connection from the fixture's source to the company just made. It must come
    // after the two runs above, which read the first source.
    ASSERT_EQ(dataimport::openSource(AccLib::gImportConn, path, AccLib::gConn), std::nullopt);
    vt::Ticks large;
    large.add(bill("S000000002", "S"));
    refusedAt(run(Kind::SaleBills, large), ImportRefusal::Reason::OutOfRange, "Bill No. S000000002 (series S)", "Samt");
    // The same six tables in the same sum as before the runs: none of the three refusals left a
    // row.
    EXPECT_EQ(vt::count(s("SLD")) + vt::count(s("SALE")) + vt::count(s("PUR")) + vt::count(s("PRODUCT")) + vt::count(s("HEAD")) + vt::count(s("LEDTBL")), before);
}

// The posting of the second of three bills refused by the company: none of the run stays (bills,
// lines, the customer and item copied, the stock, the ledger, the audit); once it passes, the same
// run takes every bill once.
TEST_P(ImportBills, AFailureHalfwayWritesNothingAndTheRetryImportsOnce) {
    // Each bill has one line of P1, which is missing here, and one of P2. The first bill therefore
    // already copies the item and customer and moves stock before the second fails, which gives
    // the rollback something to undo.
    for (const char* no : {"S000000001", "S000000002", "S000000003"}) {
        saleHeader(no, "S", 20);
        saleLine(no, "S", "P1", "B1", 1, 10);
        saleLine(no, "S", "P2", "B9", 1, 10);
    }
    openImportSource();
    // Takes the state of both databases as nested lists of texts, so a single comparison covers
    // them and a failure shows which part differs. The customer's row is looked up by number,
    // which also catches an account copied and not taken back.
    const auto snapshot = [&] {
        return std::vector<std::vector<QStringList>>{
            rows(s("SELECT COUNT(*) FROM SALE")), rows(s("SELECT COUNT(*) FROM SLD")), rows(s("SELECT COUNT(*) FROM LEDTBL")),
            rows(s("SELECT AcNo FROM HEAD WHERE AcNo = 'C1'")), rows(s("SELECT ICode, CurQty FROM PRODUCT ORDER BY ICode")),
            rows(s("SELECT ICode, Bhno, CurQty FROM BATCH ORDER BY ICode, Bhno")),
            rows(AccLib::gMasterConn, s("SELECT COUNT(*) FROM VIEWLOG"))};
    };
    const auto before = snapshot();
    // Makes the insert of ledger rows fail for the second bill alone. The failure comes late in
    // that bill, at its posting, and after the first bill has been worked through.
    failInserts("LEDTBL", "BillNo", "S000000002");
    vt::Ticks t;
    for (const char* no : {"S000000001", "S000000002", "S000000003"}) t.add(bill(no, "S"));
    // A database error comes out as an exception, unlike a refusal, which is returned in the
    // result.
    EXPECT_THROW(run(Kind::SaleBills, t), platform::DbError);
    // The bills of a run stand or fall together: even the first one, whose own posting was not
    // refused, leaves no trace, nor does an audit row.
    EXPECT_EQ(snapshot(), before);
    // Lifted before the retry, which would otherwise fail at the same bill.
    stopFailing("LEDTBL");
    // No replies are given on purpose. Had the failed run left a bill behind, the retry would ask
    // about it, get No and write fewer than 3.
    const ImportResult r = run(Kind::SaleBills, t);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.written, 3);
    EXPECT_EQ(vt::count(s("SALE")), 3);
    // Three bills with two lines each.
    EXPECT_EQ(vt::count(s("SLD")), 6);
    // 10 less one from each of the three bills. Stock taken by the failed run and not given back
    // would show as less than 7.
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE Bhno = 'B9'")), s("7"));
    // Now all three bills are present and each question gets the default No, so nothing more is
    // written.
    EXPECT_EQ(run(Kind::SaleBills, t).written, 0);
    EXPECT_EQ(vt::count(s("SALE")), 3);
}

// The audit rows follow the commit a few at a time: one the master database refuses leaves the
// others written and is named in the notices; the bills stand.
TEST_P(ImportBills, ARefusedAuditRowLeavesTheOthers) {
    // Three bills of one line each on an item and batch already held here, so the audit rows are
    // the one thing that can go wrong.
    for (const char* no : {"S000000001", "S000000002", "S000000003"}) {
        saleHeader(no, "S", 20);
        saleLine(no, "S", "P2", "B9", 1, 20);
    }
    openImportSource();
    // The last argument points the failure at the master database, where VIEWLOG is. stopFailing()
    // below has to be given the same one.
    failInserts("VIEWLOG", "Billno", "S000000002", true);
    vt::Ticks t;
    for (const char* no : {"S000000001", "S000000002", "S000000003"}) t.add(bill(no, "S"));
    // Must return normally. By the time the audit rows are written the bills are committed, so a
    // refused row can no longer undo them and is reported in the result instead.
    const ImportResult r = run(Kind::SaleBills, t);
    // Lifted ahead of the assertions, as an ASSERT that fails would leave the test early with the
    // failure still in place.
    stopFailing("VIEWLOG", true);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.written, 3);
    EXPECT_EQ(vt::count(s("SALE")), 3);
    // Exactly one notice: the bills written in the same group as the refused row are not reported.
    EXPECT_EQ(r.notices, QStringList{s("The audit row of the bill S000000002 could not be written.")});
    // The rows before and after the refused one are both there, so its failure did not take its
    // neighbours with it.
    EXPECT_EQ(rows(AccLib::gMasterConn, s("SELECT BillNo, Disc, Type FROM VIEWLOG ORDER BY BillNo")),
              (std::vector<QStringList>{l({"S000000001", "Create", "Sale"}), l({"S000000003", "Create", "Sale"})}));
}

// One run of sale bills and one of purchase bills, each with a new bill, one replacing a stored
// bill and one naming an account, an item and (for the purchase) a batch this company lacks: every
// row of every table the runs write, whole (row keys and the audit rows' moments aside), as a
// bill at a time stored them.
TEST_P(ImportBills, EveryRowARunWritesWhole) {
    // The account C7 and the item P3 are in the source alone. The third sale bill brings both; by
    // the purchase run they are already here.
    put(s("HEAD"), Row{{"AcNo", s("C7")}, {"AcName", s("Anu")}, {"Add1", s("Market Rd")}, {"AcType", s("C")}});
    put(s("PRODUCT"), Row{{"ICode", s("P3")}, {"IName", s("Ghee")}, {"IGroup", s("DAIRY")}, {"SRate", 60}, {"PRate", 50}});
    // This company's own version of the bill that the sale run replaces. Its amount 30 and line of
    // 3 must be gone from the stored text, which has 20 and a line of 4.
    here(s("SALE"), Row{{"BillNo", s("S000000002")}, {"Sr", s("S")}, {"VDate", kMarch10}, {"AcNo", s("C1")}, {"BAmt", 30}});
    here(s("SLD"), Row{{"BillNo", s("S000000002")}, {"Sr", s("S")}, {"VDate", kMarch10}, {"ICode", s("P2")}, {"BhNo", s("B9")},
                       {"Qnty", 3}, {"Rate", 10}, {"Total", 30}, {"Rec_Type", s("S")}, {"SRNO", 1}});
    // The same for purchases: the amount 40 and the line of 5 give way to 18 and a line of 2.
    here(s("PUR"), Row{{"Billno", s("P00002")}, {"Sr", s("P")}, {"VDate", kMarch10}, {"AcNo", s("V1")}, {"BAmt", 40}});
    here(s("SLD"), Row{{"BillNo", s("P00002")}, {"Sr", s("P")}, {"VDate", kMarch10}, {"ICode", s("P2")}, {"BhNo", s("B9")},
                       {"Qnty", 5}, {"Rate", 8}, {"Total", 40}, {"Rec_Type", s("P")}, {"SRNO", 1}});
    // Brings B9 to 10 - 3 + 5 = 12 before the runs. Afterwards the stored text has 19: 10 opening,
    // less 1 and 4 sold, plus 10 and 2 bought with 1 free on each of those two lines.
    modTime::RecalcAllBatchStock(AccLib::gConn);
    // 150 is the sum of its lines, 2 at 50 and 1 at 50. One line has no batch here and the other
    // does.
    saleHeader("S000000001", "S", 150);
    saleLine("S000000001", "S", "P1", "B1", 2, 50);
    saleLine("S000000001", "S", "P2", "B9", 1, 50);
    saleHeader("S000000002", "S", 20);
    saleLine("S000000002", "S", "P2", "B9", 4, 5);
    // A bill of another series and day with discount, tax and a part on credit: 120 - 5 + 6 = 121,
    // of which 100 is received and 21 open. Columns left out show what an absent value becomes:
    // InvTime stays null, while InvUser and Mobile turn into empty text.
    put(s("SALE"), Row{{"BillNo", s("S000000003")}, {"Sr", s("T")}, {"VDate", kMarch10.addDays(1)}, {"AcNo", s("C7")},
                       {"AcName", s("Anu")}, {"SAmt", 120}, {"Discount", 5}, {"TaxAmt", 6}, {"BAmt", 121}, {"RecAmt", 100},
                       {"BalAmt", 21}, {"Pamt_Type", s("Credit")}, {"SMAN", s("M1")}, {"CustName", s("ANU K")}});
    // Fills the columns saleLine() leaves out, such as the net rates: 57.5 times 2 is 115, the
    // total less the discount of 5. Batch G1 is not held here, so the line is stored and moves no
    // stock.
    put(s("SLD"), Row{{"BillNo", s("S000000003")}, {"Sr", s("T")}, {"VDate", kMarch10.addDays(1)}, {"AcNo", s("C7")},
                      {"AcName", s("Anu")}, {"ICode", s("P3")}, {"IName", s("Ghee")}, {"BhNo", s("G1")}, {"Qnty", 2},
                      {"Free", 0}, {"Rate", 60}, {"Total", 120}, {"Rec_Type", s("S")}, {"SRNO", 1}, {"StkOut", 2},
                      {"NetSRate", 57.5}, {"NetSAmt", 115}, {"NetPRate", 50}, {"NetPAmt", 100}, {"Tax", s("S5%")},
                      {"Extra1", 6}, {"Sman", s("M1")}, {"IDISC", 5}});
    // Puts a purchase header in the source with nothing paid. The supplier's number is INV- and
    // the bill's own, and it is the one the ledger narration shows, as in "To Bill No
    // INV-P00001".
    auto purchase = [&](const char* no, const char* party, double amount) {
        put(s("PUR"), Row{{"Billno", s(no)}, {"Sr", s("P")}, {"VDate", kMarch10}, {"PBillNo", s("INV-") + s(no)},
                          {"PDate", s("2024-03-08")}, {"AcNo", s(party)}, {"AcName", s("Vendor")}, {"SAmt", amount},
                          {"DiscAmt", 0}, {"TaxAmt", 0}, {"BAmt", amount}, {"Pamt_Type", s("Credit")}, {"InvUser", s("anu")},
                          {"BALAMT", amount}, {"IDiscAmt", s("0")}});
    };
    // Every line has 1 free unit on top of its quantity, while StkIn holds the quantity alone. The
    // stock must count both: N1 gets 5 + 1 = 6.
    auto purchaseLine = [&](const char* no, const char* item, const char* batch, double qty, double rate, int srno) {
        put(s("SLD"), Row{{"BillNo", s(no)}, {"Sr", s("P")}, {"VDate", kMarch10}, {"AcNo", s("V1")}, {"ICode", s(item)},
                          {"IName", s(item)}, {"BhNo", s(batch)}, {"Qnty", qty}, {"Free", 1}, {"Rate", rate},
                          {"Total", qty * rate}, {"Rec_Type", s("P")}, {"SRNO", srno}, {"StkIn", qty}, {"NetPRate", rate}});
    };
    // 10 at 8 and 5 at 20 make 180. The second line names batch N1, which the run has to make.
    purchase("P00001", "V1", 180);
    purchaseLine("P00001", "P2", "B9", 10, 8, 1);
    purchaseLine("P00001", "P3", "N1", 5, 20, 2);
    purchase("P00002", "V1", 18);
    purchaseLine("P00002", "P2", "B9", 2, 9, 1);
    // The source says 5 in stock; the batch made here has 6, from its line. Its stored AvgRate of
    // 16.6667 agrees with the line's 100 spread over those 6 units.
    put(s("BATCH"), Row{{"ICode", s("P3")}, {"Bhno", s("N1")}, {"IName", s("Ghee")}, {"Mrp", 70}, {"SRate", 60}, {"PRate", 20},
                        {"OpQty", 0}, {"CurQty", 5}, {"LotNo", s("L3")}, {"SR", s("P")}, {"BillNo", s("P00001")}});
    openImportSource();
    // A run takes bills of one kind, so sales and purchases are ticked in separate lists.
    vt::Ticks sales, purchases;
    for (const char* no : {"S000000001", "S000000002"}) sales.add(bill(no, "S"));
    sales.add(bill("S000000003", "T"));
    for (const char* no : {"P00001", "P00002"}) purchases.add(bill(no, "P"));
    // Sales go first, and the expected text depends on it: their postings draw vouchers V0000001
    // to V0000003 and the purchases V0000004 and V0000005.
    for (const auto& [kind, ticks] : {std::pair{Kind::SaleBills, &sales}, std::pair{Kind::PurchaseBills, &purchases}}) {
        // One Yes is enough, since each run meets one bill that is already stored, the second of
        // its list.
        const ImportResult r = run(kind, *ticks, {true});
        ASSERT_FALSE(r.refusal) << r.refusal->value.toStdString();
        // Every ticked bill was written, the replaced one included.
        EXPECT_EQ(r.written, int(ticks->rows.size()));
    }
    // Each table's rows as "column=value" texts in a fixed order of rows.
    const auto whole = [&](platform::Connection& c, const char* table) {
        // Columns whose values change from run to run: row keys and the moments of the audit rows.
        // They are written in capitals because field names are put in capitals before the lookup.
        const std::set<QString> left = {s("ID"), s("EDITDATE"), s("EDITTIME"), s("TIMEX")};
        std::vector<QString> out;
        // This query serves for the column names alone; the values come from rows(), which turns
        // them into text the same way as in the other tests. Both read SELECT *, so position i
        // means the same column in each.
        platform::Query q(c, s("SELECT * FROM ") + s(table));
        q.exec();
        const std::vector<QStringList> values = rows(c, s("SELECT * FROM ") + s(table));
        // Read after exec(), when the shape of the result is known.
        const QSqlRecord shape = q.record();
        for (const QStringList& v : values) {
            QStringList cells;
            // Names are put in capitals so that engines that spell them in different case give the
            // same text.
            for (int i = 0; i < shape.count(); ++i)
                if (!left.count(shape.fieldName(i).toUpper())) cells << shape.fieldName(i).toUpper() + s("=") + v.value(i);
            // One line of text for each row, in the table's column order.
            out.push_back(cells.join(s(" ")));
        }
        // SELECT without ORDER BY promises no order, and engines may differ. Sorting the finished
        // texts makes the result the same each time.
        std::sort(out.begin(), out.end());
        QString text = s(table) + s(":\n");
        for (const QString& r : out) text += r + s("\n");
        return text;
    };
    QString stored;
    // The order of the tables must match the expected text. BALMOVE holds the movement of each
    // account in ten-thousandths: C1 has 150 + 20 = 170, stored as 1700000, and the five amounts
    // add up to zero.
    for (const char* table : {"SALE", "PUR", "SLD", "BATCH", "PRODUCT", "HEAD", "LEDTBL", "BALMOVE"}) stored += whole(AccLib::gConn, table);
    // The audit table is read through the master connection and goes last.
    stored += whole(AccLib::gMasterConn, "VIEWLOG");
    // One comparison of the whole text, so any column that changes in any of these tables fails
    // the test. A deliberate change to what a run stores needs the constant above updated with it.
    EXPECT_EQ(stored, s(kEveryRowStored));
}

// TEST_P bodies run only for the parameters a suite is instantiated with, so the tests above
// depend on this line.
VT_BOTH_ENGINES(ImportBills);

}  // namespace

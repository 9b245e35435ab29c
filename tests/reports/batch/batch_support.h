/*
 * Writes the rows that batch report tests start from and turns a report's fill into text rows they
 * can compare. A test describes its data as Batch and Line values or calls sold; each is inserted
 * through AccLib::gConn, and the stock of that item and batch number is recomputed straight after.
 * A report loaded next therefore reads stored stock that agrees with the lines.
 */
#pragma once
// The batch reports' test company: batches and lines inserted by name, each batch's stored stock
// recomputed from its lines as every save does, and a fill read whole.
#include <QDate>
#include <QStringList>
#include <ostream>
#include <vector>

#include "core/globals.h"
#include "platform/rows.h"
#include "posting/stock.h"
#include "reports/kit/definition.h"
#include "support/fixture.h"
#include "support/texts.h"

// Failures show texts as texts.
namespace batchtest {
inline QStringList row(std::initializer_list<const char*> cells) {
    QStringList out;
    for (const char* c : cells) out << s(c);
    return out;
}

// Tests fill this by position, so the member order matters: in {"I1", "B2", "SOAP", "90000002",
// QVariant(), QVariant(), "", 7, 12} the opening is 7 and the rate 12. A default colour or size is
// Null, which differs from empty text. The char pointers are not copied and must outlive the add
// call.
struct Batch {
    const char *icode, *bhno, *iname = "", *lotno = "";
    QVariant colour = QVariant(), size = QVariant();
    const char* exp = "";
    double opqty = 0, prate = 0;
    const char *pcode = "", *billno = "";
};
// Also filled by position. Kinds P and L bring stock in, S and R take it out, and free adds to
// qty: P of 3 with 1 free, then S, L and R of 1 each, leave 3 + 1 - 1 + 1 - 1 = 3.
struct Line {
    const char* kind;
    const char *icode, *bhno;
    QVariant colour = QVariant(), size = QVariant();
    double qty = 0;
    QVariant total = QVariant();
    QVariant free = QVariant();
};

template <class Base = vt::CompanyTest>
class BatchData : public Base {
protected:
    void add(const Batch& b) {
        // CurQty goes in as 0 and gets its figure from the recompute below, so an opening of 7
        // without lines ends as 7. An empty exp is stored as Null.
        platform::insertRow(AccLib::gConn, s("BATCH"),
                            platform::Row{{s("ICode"), s(b.icode)}, {s("Bhno"), s(b.bhno)}, {s("IName"), s(b.iname)},
                                          {s("LotNo"), s(b.lotno)}, {s("Colour"), b.colour}, {s("SSize"), b.size},
                                          {s("Exp"), *b.exp ? QVariant(s(b.exp)) : QVariant()}, {s("OpQty"), b.opqty},
                                          {s("CurQty"), 0.0}, {s("PRate"), b.prate}, {s("PCode"), s(b.pcode)},
                                          {s("BillNo"), s(b.billno)}});
        modTime::RecalcBatchStock(s(b.icode), s(b.bhno), AccLib::gConn);
    }
    void add(const Line& l) {
        // All these lines share one date and carry no bill number or names; use sold where a view
        // shows or filters on those.
        platform::insertRow(AccLib::gConn, s("SLD"),
                            platform::Row{{s("Rec_Type"), s(l.kind)}, {s("ICode"), s(l.icode)}, {s("BhNo"), s(l.bhno)},
                                          {s("Colour"), l.colour}, {s("SSize"), l.size}, {s("Qnty"), l.qty},
                                          {s("Total"), l.total}, {s("Free"), l.free}, {s("VDate"), QDate(2026, 3, 1)}});
        modTime::RecalcBatchStock(s(l.icode), s(l.bhno), AccLib::gConn);
    }
    // A dated line with every column the line views show.
    void sold(const char* kind, const char* bill, const QDate& date, const char* icode, const char* iname, const char* lot,
              const char* bhno, const char* colour, const char* size, double qty, const QVariant& rate,
              const QVariant& total, const char* acname, const char* mfg = "", const char* exp = "") {
        // Empty lot, mfg and exp become Null, while empty colour and size stay text.
        platform::insertRow(
            AccLib::gConn, s("SLD"),
            platform::Row{{s("Rec_Type"), s(kind)}, {s("BillNo"), s(bill)}, {s("VDate"), date}, {s("ICode"), s(icode)},
                          {s("IName"), s(iname)}, {s("LotNo"), *lot ? QVariant(s(lot)) : QVariant()}, {s("BhNo"), s(bhno)},
                          {s("Colour"), s(colour)}, {s("SSize"), s(size)}, {s("Qnty"), qty}, {s("Rate"), rate},
                          {s("Total"), total}, {s("AcName"), s(acname)}, {s("Mfg"), *mfg ? QVariant(s(mfg)) : QVariant()},
                          {s("Exp"), *exp ? QVariant(s(exp)) : QVariant()}});
        modTime::RecalcBatchStock(s(icode), s(bhno), AccLib::gConn);
    }
    // Every row of a fill from column 0, the totals row last (no spacer: the grid adds it).
    static std::vector<QStringList> all(reports::Fill& f) {
        // Pages of 2 make even a small list cross a page boundary. The totals row is always added,
        // so an empty list still gives one row, and callers loop while r + 1 < size() to skip it.
        std::vector<QStringList> out;
        for (auto page = f.next(2); !page.empty(); page = f.next(2)) out.insert(out.end(), page.begin(), page.end());
        out.push_back(f.totalsRow());
        return out;
    }
};

}  // namespace batchtest

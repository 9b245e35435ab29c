#pragma once
// The stock reports' test company: products, batches and lines of every kind, inserted by name.
#include <QDate>
#include <memory>

#include "core/globals.h"
#include "reports/stock/stockinhand.h"
#include "support/fixture.h"
#include "support/texts.h"

namespace stocktest {

using namespace reports::stock;
inline QStringList cells(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* c : list) out << s(c);
    return out;
}
inline const QVariant null;

// The helpers over any company fixture (a plain company, or a window test).
template <class Base = vt::CompanyTest>
class StockData : public Base {
protected:
    void product(const char* code, const char* name, const char* group, const char* maker, const QVariant& prate = null) {
        this->company(s("INSERT INTO PRODUCT (ICode, IName, IGroup, Company, PRate) VALUES (?,?,?,?,?)"),
                {s(code), s(name), s(group), s(maker), prate});
    }
    void batch(const char* code, const char* bhno, const char* name, const QVariant& opqty, const QVariant& prate,
               const QVariant& srate) {
        this->company(s("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, PRate, SRate) VALUES (?,?,?,?,?,?,?)"),
                {s(code), s(bhno), s(name), opqty, 0.0, prate, srate});
    }
    void line(const char* kind, const char* code, const char* bhno, const QVariant& date, double qty,
              const QVariant& free = null, const QVariant& rate = null) {
        this->company(s("INSERT INTO SLD (Rec_Type, ICode, BhNo, VDate, Qnty, Free, Rate) VALUES (?,?,?,?,?,?,?)"),
                {s(kind), s(code), s(bhno), date, qty, free, rate});
    }
    // A priced line: its bill number, total, discounts and tax code.
    void valued(const char* kind, const char* code, const QDate& date, const char* bill, double total, double disc,
                double idisc, const char* tax) {
        this->company(s("INSERT INTO SLD (Rec_Type, ICode, BhNo, VDate, BillNo, Qnty, Total, Disc, IDisc, Tax) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?)"),
                {s(kind), s(code), s("B1"), date, s(bill), 1.0, total, disc, idisc, s(tax)});
    }
    // Every row of a list read two at a time, then its totals row; the list `columns` wide.
    std::vector<QStringList> all(const std::shared_ptr<reports::Fill>& fill, int columns) {
        EXPECT_EQ(fill->definition().cols, columns);
        std::vector<QStringList> out;
        for (auto page = fill->next(2); !page.empty(); page = fill->next(2))
            out.insert(out.end(), page.begin(), page.end());
        out.push_back(fill->totalsRow());
        return out;
    }
    // The grid a report shows whole: headings, rows and totals.
    static reports::GridTexts grid(const std::shared_ptr<reports::Fill>& fill) { return reports::gridTexts(*fill); }
};

using StockFigures = StockData<>;

}  // namespace stocktest

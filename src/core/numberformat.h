#pragma once
// Numbers as the printed layouts, the staging rows and the lists write them: the layout patterns
// ("#0", "#0.00", "#0/-" (the whole number and "/-"), "##0.00", "#0.000", "#,##0", "#,##0.00", "##,#0.00", "#,#0.00"), the plain
// number text, and a bill amount taken to a whole number.
#include <QString>

namespace AccLib {

// The number in a layout pattern: as many decimals as the pattern has digit places after its
// point, rounded half away from zero on the number's 15-digit decimal form (1.005 gives 1.01);
// groups of three in the whole part when the pattern has a comma there; at least as many whole
// digits as the pattern has zeros before the point. A negative number keeps its sign; a result
// that rounds to zero carries none.
// Every number text of the program is written by these routines.
QString FormatNumber(double value, const QString& pattern);

// FormatNumber in one pattern, for a list's column of numbers: the pattern read once, not at each
// cell, and a value equal to the one before sharing its text (a list repeats its amounts).
class NumberColumn {
public:
    explicit NumberColumn(const QString& pattern);
    QString operator()(double value);
private:
    int places_ = 0, minWhole_ = 0;
    bool group_ = false;
    QString suffix_;  // "/-" of "#0/-"
    bool written_ = false;
    double last_ = 0;
    QString lastText_;
};

// The number with `places` decimals and at least one whole digit, as "#0", "#0.00" or "#0.000"
// write it, without reading a pattern: the long lists write a few a row.
QString FixedNumber(double value, int places);

// The plain number text: at most 15 significant digits, no trailing zeros, no exponent for the
// magnitudes of amounts and quantities ("1234.5", "0.1", "-3", "0").
QString PlainNumber(double value);

// A value carried through its plain number text: what a box or a text column that held it reads
// back. Running sums and the steps of the pricing formulas go through it.
double ThroughText(double value);

// A bill amount taken to a whole number: a half goes to the even neighbour (1234.5 gives 1234,
// 1235.5 gives 1236), judged on the 15-digit decimal form.
double WholeAmount(double value);

}  // namespace AccLib

#pragma once
// The period base of the report windows: the From and Upto boxes ("##/##/####") with their
// labels, today in both when the window loads, the whole text selected on focus, and the period
// they hold, read by the kit's boxPeriod (a box holding no date fails, naming it). The sales
// reports' period windows and the stock folder's period reports build on it; each places the
// boxes where its window draws them.
#include <QString>

#include "platform/forms.h"
#include "reports/kit/periods.h"

class QLabel;
namespace platform {
class MaskedBox;
}

namespace reports {

class PeriodForm : public platform::Form {
    Q_OBJECT
public:
    QLabel *Label1, *Label2;
    platform::MaskedBox *txtFrom, *txtUpto;

protected:
    // The labels say `fromLabel` and `uptoLabel` ("From" and "Upto", "From :" and "Upto :").
    PeriodForm(const char* name, const QString& caption, const QString& fromLabel, const QString& uptoLabel);
    void Form_Load() override;
    Period period() const;
};

}  // namespace reports

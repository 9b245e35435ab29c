#pragma once
// The period base of the report windows: the From and Upto boxes ("##/##/####") with their
// labels, today in both when the window loads, the whole text selected on focus, and the period
// they hold, read by the kit's boxPeriod (a box holding no date fails, naming it). The sales
// reports' period windows, the stock folder's period reports and the batch, tax, profit and
// register period windows build on it; each places the boxes where its window draws them.
#include <QString>

#include "platform/forms.h"
#include "reports/kit/periods.h"

class QGroupBox;
class QLabel;
namespace platform {
class MaskedBox;
}

namespace reports {

// Where the labels and boxes stand: on the window, or in a group box of the window's top.
enum class PeriodBoxes { OnWindow, InGroupBox };

class PeriodForm : public platform::Form {
    Q_OBJECT
public:
    QLabel *Label1, *Label2;
    platform::MaskedBox *txtFrom, *txtUpto;
    QGroupBox* periodBox = nullptr;  // PeriodBoxes::InGroupBox: the group box that holds them

protected:
    // The labels say `fromLabel` and `uptoLabel` ("From" and "Upto", "From :" and "Upto :").
    PeriodForm(const char* name, const QString& caption, const QString& fromLabel, const QString& uptoLabel,
               PeriodBoxes where = PeriodBoxes::OnWindow);
    void Form_Load() override;
    Period period() const;
};

}  // namespace reports

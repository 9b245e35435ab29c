/*
 * Supplies the two date boxes a report window starts from and fills both with today's date on
 * load. The texts are read anew at each `period` call, so a derived window gets what the boxes
 * hold then.
 */
#include "reports/periodform.h"

#include <QGroupBox>
#include <QLabel>

#include "core/accvalues.h"
#include "platform/behaviours.h"
#include "platform/widgets.h"

namespace reports {

PeriodForm::PeriodForm(const char* name, const QString& caption, const QString& fromLabel, const QString& uptoLabel,
                       PeriodBoxes where)
    : Form(QString::fromLatin1(name)) {
    setCaption(caption);
    QWidget* on = this;
    // As children of the group box, the labels and boxes are placed relative to its corner.
    if (where == PeriodBoxes::InGroupBox) on = periodBox = new QGroupBox(this);
    Label1 = new QLabel(fromLabel, on);
    Label2 = new QLabel(uptoLabel, on);
    txtFrom = new platform::MaskedBox(on);
    txtUpto = new platform::MaskedBox(on);
    for (platform::MaskedBox* b : {txtFrom, txtUpto}) b->setMask(QStringLiteral("##/##/####"));
    platform::SelectAllOnFocus({txtFrom, txtUpto});
}

void PeriodForm::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    txtFrom->setText(today);
    txtUpto->setText(today);
}

Period PeriodForm::period() const { return boxPeriod(txtFrom->Text(), txtUpto->Text()); }

}  // namespace reports

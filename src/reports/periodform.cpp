#include "reports/periodform.h"

#include <QLabel>

#include "core/accvalues.h"
#include "platform/behaviours.h"
#include "platform/widgets.h"

namespace reports {

PeriodForm::PeriodForm(const char* name, const QString& caption, const QString& fromLabel, const QString& uptoLabel)
    : Form(QString::fromLatin1(name)) {
    setCaption(caption);
    Label1 = new QLabel(fromLabel, this);
    Label2 = new QLabel(uptoLabel, this);
    txtFrom = new platform::MaskedBox(this);
    txtUpto = new platform::MaskedBox(this);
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

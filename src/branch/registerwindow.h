#pragma once
// The daily transfer register window, the common part of frmDailyStockinwordlist and
// frmDailystockoutwordlist: the lines of the twin's kind dated From to Upto, narrowed by a
// filter on the item name or the store, shown and copied into a spreadsheet.
#include "branch/transfers.h"
#include "platform/forms.h"

class QFrame;
class QLineEdit;
class QPushButton;
namespace platform {
class ListView;
class MaskedBox;
}  // namespace platform

namespace branch {

class RegisterWindow : public platform::Form {
    Q_OBJECT
public:
    explicit RegisterWindow(const TransferTwin& twin);

    platform::MaskedBox *txtFrom, *txtUpto;
    QLineEdit* txtFilter;
    platform::ListView* lv1;
    QFrame* Frame1;
    QPushButton *cmdShow, *cmdExport, *cmdClose, *cmdPrint;

    // LoadInwardList / LoadOutwardList.
    void LoadList();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    const TransferTwin& twin_;
};

}  // namespace branch

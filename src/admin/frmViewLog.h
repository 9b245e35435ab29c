#pragma once
// The audit-log viewer: the VIEWLOG rows of a bill-date range, narrowed by a typed filter,
// sorted by column; Remove empties the whole log.
#include "platform/forms.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ListView;
class MaskedBox;
}

class frmViewLog : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmViewLog";
    frmViewLog();

    QLabel *lblFilter, *lblFrom, *lblUpto;
    QLineEdit* txtFilter;
    platform::MaskedBox *txtFrom, *txtUpto;
    QPushButton *cmdShow, *cmdremove, *cmdClose;
    platform::ListView* lv1;

    // Lists the rows; `tell` reports a date box that holds no date.
    void ViewLog(bool tell = false);

public slots:
    void cmdShow_Click();
    void cmdremove_Click();
    void cmdClose_Click();
    void txtFilter_Change();

protected:
    void Form_Load() override;

private:
    bool refused_ = false;
};

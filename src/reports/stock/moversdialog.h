#pragma once
// The frame the fast-moving and dump-item dialogs share: the days box, the detail tick, the tick
// that enables the type-ahead filter box and its pick list, Screen / Printer / File, Ok and
// Cancel; Enter on any control queues a Tab. Ok writes the report (the summary, or the detail
// when ticked) into "DEV.txt", loads it into the viewer and then shows, prints or saves it.
#include <QStringList>

#include "platform/db.h"
#include "platform/forms.h"
#include "reports/stock/movers.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace reports::stock {

class MoversDialog : public platform::Form {
    Q_OBJECT
public:
    // What tells the two dialogs apart.
    struct Member {
        const char* formName;
        const char* caption;
        Movers summary, detail;
        const char* selectCaption;  // the tick that enables the filter box
        const char* listTable;      // the type-ahead's table and name column
        const char* listColumn;
        QStringList (*listTexts)(platform::Connection&);  // the pick list (lists::)
        bool filterSeesEnter;       // Enter in the filter box queues no Tab (the box has the key alone)
    };
    explicit MoversDialog(const Member& m);

    QLabel* Label1;
    QLineEdit* txtLDays;
    QCheckBox *chkPrintDetail, *chkCompany;
    QLineEdit* filterBox;
    QListWidget* filterList;
    QFrame* Frame1;
    QRadioButton *Screen, *Printer, *File;
    QPushButton *cmdOk, *cmdCancel;

    void cmdOk_Click();
    void accept();

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* e) override;
    virtual MoversRequest request() const;
    void chkCompany_Click();

private:
    Member m_;
};

}  // namespace reports::stock

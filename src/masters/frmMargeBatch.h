#pragma once
// Change & Marge Batch: gives a batch of an item a new number, or merges it into the batch that
// already has that number.
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "platform/fieldmap.h"
#include "platform/forms.h"
#include "platform/widgets.h"

class frmMargeBatch : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMargeBatch";
    frmMargeBatch();

    QFrame* Frame1;
    QLineEdit* txtICode;
    QLineEdit* txtOldBatch;
    QLineEdit* txtNewBatch;
    QLineEdit* txtFilter;
    QPushButton* cmdChange;
    platform::FlexGrid* MSGRID;

    void LoadBatchGrid();

    void MSGRID_DblClick();
    void cmdChange_Click();
    void txtFilter_Change();

protected:
    void Form_Load() override;

private:
    platform::FieldMap fields_;  // the three boxes: the batch picked and its new number
};

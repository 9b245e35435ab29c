#pragma once
// Batch List: every batch with its quantities and rates, by item code; it only reads.
#include <QLineEdit>

#include "platform/forms.h"
#include "platform/widgets.h"

class frmBatchList : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBatchList";
    frmBatchList();

    platform::FlexGrid* MSGrid;
    QLineEdit* txtFilter;

    void LoadBatchList();

protected:
    void Form_Load() override;
};

#pragma once
// Stock taking....: pieces counted by scanning their barcodes into the stock-taking sheet, the
// counted rows of a category listed with their value, "-" for one piece off, the administrator's
// "Delete Record" and "Truncate Tables", and the export of the list.
#include <QHash>

#include "platform/forms.h"
#include "platform/widgets.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

class frmStockchecking : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStockchecking";
    frmStockchecking();

    QFrame *Frame1, *Frame2;
    QComboBox* txtCategory;
    QLineEdit *txtBarcode, *txtICode, *txtBHNo, *txtID, *txtStockValue;
    QPushButton *Command1, *cmdAdd, *cmdCheckStock, *cmdExport, *Command2, *Command3, *CMDexit;
    QCheckBox* chkUnstock;
    platform::ListView *lv1, *lVBatch;

    void LookupScannedBarcode();
    void cmdAdd_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void LoadScannedStock();
    void LoadTakenStock();
    void ExportToExcel();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    // The category list after a count or "-": the changed row alone read again and shown.
    void ShowChangedRow(const QString& icode, const QString& bhno, qint64 iid);
    bool mEveryRow = false;                   // "Taked Stock" is shown
    QHash<qint64, platform::ListItem> mItems;  // the list's rows by sheet key
};

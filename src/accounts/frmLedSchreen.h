#pragma once
// Party Ledger: one account's ledger rows between two dates with the opening, the running and
// the closing balance; the grid shows its first page at once and takes the rest between events.
#include <memory>

#include "platform/forms.h"

class QLabel;
class QPushButton;
namespace platform { class FlexGrid; class StatusBar; }
namespace accounts { class PartyLedger; }

class frmLedSchreen : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmLedSchreen";
    frmLedSchreen();
    ~frmLedSchreen() override;

    QLabel *txtAccount, *aFrom, *aUpto, *aOpn;
    platform::FlexGrid* MSGRID;
    QPushButton *cmdExport, *cmdClose;
    platform::StatusBar* St1;

    void Party_ledger(const QDate& from, const QDate& upto, const QString& acNo);
    // Takes the rest of the ledger now (the export needs every row).
    void finishFilling();
    bool isFilling() const;
    void ExportToExcel();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_KeyDown(QKeyEvent* e) override;

private:
    bool addPage(int rows);  // false once the closing row is written
    void scheduleMore();
    void writeClosing();
    std::unique_ptr<accounts::PartyLedger> run_;
    int nextRow_ = 1;
    int generation_ = 0;
};

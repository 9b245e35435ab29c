#pragma once
// Daily Order Received from HO: the sale orders the head office assigned to one of the branch's
// stores for a day, read on the list's own connection to the head office ("sqlftp.txt"); an
// order's lines, its delivery state switched between "Pending" and "Dispatch", and its print.
#include <optional>
#include <vector>

#include "branch/hoorders.h"
#include "platform/db.h"
#include "platform/forms.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace platform {
class ListView;
class MaskedBox;
}  // namespace platform

class frmftpBranchwiseorderlist : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmftpBranchwiseorderlist";
    frmftpBranchwiseorderlist();
    ~frmftpBranchwiseorderlist() override;

    QComboBox* txtBranch;
    platform::MaskedBox* txtVdate;
    QPushButton *Command1, *cmdConnect, *cmdUpdate, *Command4, *Command2, *Command3;
    QLabel* txtStatus;
    platform::ListView *lv1, *LV2;

    // The list's own connection to the head office; the company connection stays on the branch.
    platform::Connection mHoConn;

    void LoadBranches();
    void LoadOrders();
    void LoadOrderLines();
    void cmdConnect_Click();
    void lv1_Click();
    void cmdUpdate_Click();
    void Command4_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize() override;

private:
    std::optional<branch::ListedOrder> selectedOrder() const;
    QString mStore;  // the store whose orders are listed
};

#pragma once
// The per-button rights of one user: a ticked box takes that main-menu button away.
#include <QString>
#include <vector>

#include "platform/fieldmap.h"
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmUserRights : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmUserRights";
    frmUserRights();

    QLabel *lblUserName, *lblDisc;
    QComboBox* txtUserName;
    QGroupBox *fraMaster, *fraInventory, *fraReport, *fraSubReport, *fraAccount;
    std::vector<QCheckBox*> chkMasters, chkInventory, chkReport, chkSubReport, chkAccount;
    QLineEdit* txtDisc;
    QPushButton *cmdShow, *cmdUpdate, *Close;

    // The boxes of a group ("MASTER", "INVERNTORY", ...), indexed as the rows.
    std::vector<QCheckBox*>* boxesOf(const QString& group);
    // Captions of the boxes of a group, index by index.
    static const std::vector<const char*>& captionsOf(const QString& group);

public slots:
    void cmdShow_Click();
    void cmdUpdate_Click();
    void Close_Click();

protected:
    void Form_Load() override;

private:
    // Whether the named user exists; tells the operator when not.
    bool checkUser();
    platform::FieldMap fields_;
    bool refused_ = false;
};

#pragma once
// Loyalty programs: name, offer, the sale amount it applies at and the points it earns.
#include "platform/entrymode.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"

class QLineEdit;
class QCheckBox;
class QLabel;
class QPushButton;
namespace platform { class FlexGrid; }

class frmLoyaltyprograms : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmLoyaltyprograms";
    frmLoyaltyprograms();

    QLineEdit *txtLoyaltyProgram, *txtLoyaltyOffer, *txtSaleAmount, *txtEarnPoints;
    QCheckBox *chkIsDefault, *ChkIsActive;
    QLabel* txtID;
    platform::FlexGrid* MSGRID;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    // New entry (Save reads "&Save") or editing the program whose id txtID holds ("&Update").
    platform::EntryModes mode;

    void LoadLoyaltyGrid();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;

private:
    void setMode(platform::EntryMode m);
    platform::FieldMap fields_;
};

#pragma once
// Multi Company: the map of up to three company databases on servers, one of them the master
// (taken from the companies of the master database with Select, or typed in), and the
// synchronisation of the master's product master into the others.
#include <vector>

#include "branch/databasemap.h"
#include "platform/forms.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace platform {
class FlexGrid;
class ListView;
}  // namespace platform

class frmmulticompanymargeforHO : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmmulticompanymargeforHO";
    frmmulticompanymargeforHO();

    platform::FlexGrid *MSGRID, *MSGrid1;
    QLineEdit *txtServerName, *txtUserID, *txtPassword, *txtDatabase, *txtServerMode, *txtCompany, *txtFY, *txtShortName;
    QCheckBox* ChkAsMasterCompany;
    QPushButton *Command2, *Command3, *cmdSync, *Command1, *Command4, *cmdUpdate, *cmdCancel;
    // The synchronisation frame.
    QGroupBox* Frame1;
    platform::ListView* lv1;
    QProgressBar *pb1, *ProgressBar2;
    QCheckBox* CHKSYNCBATCH;
    QPushButton *Command5, *Command6;

    QString mInstDir;  // the contact of the company last taken with Select
    std::vector<branch::MappedRow> mTargets;  // the rows of the check list, as listed

    void LoadCompanyList();
    void LoadMappedGrid();
    void LoadMappedList();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void cmdUpdate_Click();
    void cmdSync_Click();
    void Command5_Click();

protected:
    void Form_Load() override;

private:
    bool editing() const;
};

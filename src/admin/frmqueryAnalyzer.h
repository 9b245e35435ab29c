#pragma once
// The query window: typed SQL run on the company database by a super user.
#include "platform/forms.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class frmqueryAnalyzer : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmqueryAnalyzer";
    frmqueryAnalyzer();
    // A box's text as the program reads it: each line ended by CR LF, as it was set or typed
    // (the box itself keeps "\n").
    static QString boxText(const QPlainTextEdit* box);

    QPlainTextEdit *txtQuery, *Text1;
    QPushButton *cmdExecute, *Command1, *Command2;
    QTableWidget* dg1;
    QLabel* Label1;

public slots:
    void cmdExecute_Click();
    void Command1_Click();
    void Command2_Click();
};

#pragma once
// The financial-year closing window: the last year's folder, the new year's, and Ok.
#include "platform/forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmFYClosing : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmFYClosing";
    frmFYClosing();

    QLabel *Label1, *Label2;
    QLineEdit *txtLastYear, *txtNewYear;
    QPushButton *cmdOk, *cmdCancel;

public slots:
    void cmdOk_Click();

protected:
    void Form_Load() override;
};

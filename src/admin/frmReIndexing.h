#pragma once
// The schema run window. frmReIndexing serves the embedded engine and frmReIndexingSql the
// server; they look and behave alike and differ only in the databases they reach.
#include "platform/forms.h"

class QLabel;
class QPushButton;
class QProgressBar;
class QFrame;

class frmReIndexing : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmReIndexing";
    explicit frmReIndexing(const QString& name = QString::fromLatin1(kName));

    QPushButton* cmdStart;
    QPushButton* cmdCancel;
    QProgressBar* pb1;
    QProgressBar* PB2;
    QFrame* Shape1;
    // Says before Start that the run ends the program.
    QLabel* lblEnds;

public:
    void cmdStart_Click();
    void cmdCancel_Click();
};

class frmReIndexingSql : public frmReIndexing {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmReIndexingSql";
    frmReIndexingSql() : frmReIndexing(QString::fromLatin1(kName)) {}
};

#pragma once
// A company with three bills and this counter's print settings on the CUPS test queue, for the
// tests of the text print road, the bill print dispatch and Multi Bill Printing.
#include <functional>

#include "printing/bills/textbills.h"
#include "printing/settings.h"
#include "printing/staging/staging.h"
#include "support/fixture.h"

class TextPrint : public vt::CompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;
    printing::StagingConnections conns();
    printing::BillConnections db();
    QString dev();  // the text file every text bill writes ("DEV.txt")
    void setSettings(const std::function<void(printing::PrintSettings&)>& change);
};

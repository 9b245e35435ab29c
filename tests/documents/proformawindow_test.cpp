// The two proforma windows on their common part, one table over both, in both engines: what they
// do alike (the load's AllowModify lock, the quantity's scheme hint) the same on each, and where
// they differ (the purchase's lock takes the number box too) as the table says.
#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "documents/window/proformawindow.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "purchases/frmPerformaPurchase.h"
#include "sales/frmPerformaInv.h"
#include "support/fixture.h"

namespace {

struct Window {
    const char* name;
    proformawindow::Window* (*open)();
    bool lockLocksNumberBox;  // AllowModify 1 at load disables the number box too
};

template <class F>
proformawindow::Window* openWindow() {
    auto* f = platform::showForm<F>();
    vt::waitActive(f);
    return f;
}

const Window kWindows[] = {
    {"frmPerformaInv", openWindow<frmPerformaInv>, false},
    {"frmPerformaPurchase", openWindow<frmPerformaPurchase>, true},
};

class ProformaWindows : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ANITA");
        company("INSERT INTO PRODUCT (ICode, IName, STax, PTax, SRate, PRate) VALUES ('I1', 'SOAP', 'T5', 'T5', 12, 9), "
                "('I2', 'OIL', 'T5', 'T5', 30, 20)");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('T5', 5, 0, '0', '0')");
        company("INSERT INTO SCHEME (Icode, SFrom, SUpto, OnQty, SQty, OnQty1, Disc) VALUES ('I1', ?, ?, 10, 1, 20, 5)",
                {QDate::currentDate().addDays(-1), QDate::currentDate().addDays(1)});
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative, FocusQty, ChangeSaleRate) VALUES (0, 0, 1, 1)");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
};

TEST_P(ProformaWindows, AllowModifyAtLoadLocksEditAndDelete) {
    master("UPDATE PMETER SET ALLOWMODIFY = 1");
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        proformawindow::Window* f = w.open();
        EXPECT_FALSE(f->cmdEdit->isEnabled());
        EXPECT_FALSE(f->cmdDelete->isEnabled());
        EXPECT_EQ(f->txtbillno->isEnabled(), !w.lockLocksNumberBox);
        vt::deleteWindows();
    }
}

// The quantity's hint names the scheme of the item in the row, and no scheme for an item without
// one (the proforma purchase kept the item before's scheme in its hint).
TEST_P(ProformaWindows, TheQuantityHintNamesTheCurrentItemsSchemeOnly) {
    const QString scheme = QStringLiteral("Entre Qnty Scheme :  On Qty  10 -  1   Scheme Discount  20 - 5");
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        proformawindow::Window* f = w.open();
        vt::click(f->cmdNew);
        vt::retype(f->txtICode, QStringLiteral("I1"));
        vt::leave(f->txtICode, f->txtQty);
        EXPECT_EQ(f->St1->panelText(1), scheme);
        vt::leave(f->txtQty, f->txtICode);
        vt::retype(f->txtICode, QStringLiteral("I2"));
        vt::leave(f->txtICode, f->txtQty);
        EXPECT_EQ(f->St1->panelText(1), QStringLiteral("Entre Qnty "));
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
        vt::deleteWindows();
    }
}

}  // namespace

VT_BOTH_ENGINES(ProformaWindows);

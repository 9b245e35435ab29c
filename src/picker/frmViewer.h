#pragma once
// The document picker "Products Viewer": one window that the entry forms share for recalling a
// saved document. It lists the documents of the table its mode word names, narrows the list as
// the operator types, exports and rebuilds it, and on a choice hands the chosen series and number
// back to the form that opened it, then closes.
//
// How an entry form's Edit button opens it:
//
//     picker::frmViewer::open(this, QStringLiteral("Sale2"),
//                             picker::writeInto(txtSr, txtbillno, txtbillno), txtSr->text());
//
//   static frmViewer& frmViewer::open(QWidget* opener, const QString& callerMode,
//                                     picker::HandBack handBack, const QString& series = {});
//
// - `callerMode` is the mode word the form used to put into gCallerMode ("Sale2" for frmSale1 and
//   frmSale2, "SORD" for frmSaleOrder, "Purchase" for frmPurchase, "Purchaseord" for
//   frmPurchaseOrderEntry, "SaleReturn" for frmSaleReturn, "PerForma" for frmPerformaInv,
//   "PerFormapur" for frmPerformaPurchase). open() also sets AccLib::gCallerMode to it. The
//   picker keeps the word, the opener, the hand-back and the series it was opened with: a later
//   change of gCallerMode by another form does not redirect the choice.
// - `series` (the sale and sale-order forms: their txtSr) is put into the picker's txtSr before
//   the first list is built, so the first list and a Refresh agree.
// - `handBack` runs once, on a choice, with the chosen document (below); then the picker closes.
//   It is not called when the opener has been closed meanwhile, nor in a mode whose choice hands
//   nothing back. A hand-back that throws is reported as "Error :" and the picker stays open.
// - Opening while the picker is open (an Edit button pressed again, in the same or another form)
//   rebuilds it for the new opener: caption, series and list.
//
// What a choice hands back, per mode word:
//   "Purchase", "Purchaseord":   series = first character of the number, number = the entry number
//   "Sale2", "SORD":             series = the bill's SR, number = its Billno
//   "SaleReturn", "PerForma", "PerFormapur": series empty, number = the document number
// `writeInto` gives the usual hand-back: enable the panels, write the series box (when given)
// before the number box, so that the number box's change handler loads the document of the
// chosen series, then focus the named control.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "picker/documents.h"
#include "platform/forms.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class ListView;
}

namespace picker {

struct PickedDocument {
    QString mode;    // the mode word the picker was opened with
    QString series;  // empty where the form keeps its own series
    QString number;
};
using HandBack = std::function<void(const PickedDocument&)>;

// The usual hand-back into the opener's own boxes: each of `enableFirst` is enabled, then the
// series goes into `seriesBox` (skipped when nullptr), the number into `numberBox`, and the focus
// moves to `focusTo` (its window is brought to the front).
HandBack writeInto(QWidget* seriesBox, QWidget* numberBox, QWidget* focusTo, std::vector<QWidget*> enableFirst = {});

class frmViewer : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmViewer";
    frmViewer();

    // Opens the picker for `opener` (see the top of this header) and returns it, shown.
    static frmViewer& open(QWidget* opener, const QString& callerMode, HandBack handBack, const QString& series = {});

    QFrame* Frame1;
    QPushButton* cmdFind;
    QGroupBox* FindFrame;
    QLineEdit* txtSearch;
    QRadioButton *OpBillNo, *OpDate, *OpName, *OpBillAmt, *OpMobile;
    QPushButton *cmdExport, *cmdRefresh, *cmdClose;
    QLineEdit* txtSr;
    platform::ListView* lv1;

    const QString& mode() const { return mode_; }

    // Handlers.
    void BuildList();        // Form_Load's list build and Refresh
    void cmdRefresh_Click() { BuildList(); }
    void cmdFind_Click();
    void ExportToExcel();
    void Choose();           // double click or Enter in the list
    void txtSearch_Change();
    void txtSearch_KeyDown(int keyCode);

protected:
    bool Form_KeyDown(QKeyEvent* event) override;

private:
    SearchOption option() const;
    // Sets the filler's headings, then shows the rows: the first page now (a failing statement
    // throws before the list changes), the rest between events.
    void fill(Filler filler, const std::shared_ptr<ListPages>& pages);
    void applyColumns();

    QString mode_;
    QPointer<QWidget> opener_;
    HandBack handBack_;
    std::vector<ColumnState> columns_;
};

}  // namespace picker

/*
 * Binds the shared behaviour of document windows to whatever controls and callbacks a window
 * supplies in small structs. The bind functions install handlers that keep their own copies of
 * those callbacks, while the other functions run one press or one check straight through. A code
 * leaving its box goes from codeLeft to takeLot when no product has it. Nothing is stored here
 * between calls except the recall's busy flag, which lives in its handler.
 */
#include "documents/window/docwindow.h"

#include <QLineEdit>
#include <memory>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/lookups.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

namespace docwindow {

using namespace platform;

void focus(QWidget* w) {
    if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

void bindNumberBox(const NumberBox& b) {
    if (b.series) {
        QLineEdit* series = b.series;
        auto open = [series](int key, int) {
            if (key != vbKeyF2) return;
            series->setEnabled(true);
            focus(series);
        };
        onKeyDown(b.number, open);
        if (b.alsoF2) onKeyDown(b.alsoF2, open);
        onLostFocus(series, [series, next = b.nextNumber] {
            series->setText(series->text().toUpper());
            if (next) next();
        });
    }
    if (!b.recall) return;
    if (!b.once) {
        onChange(b.number, b.recall);
        return;
    }
    // Shared by the handler's copies, so a change of number made while the recall runs finds the
    // flag set and returns at once.
    auto busy = std::make_shared<bool>(false);
    onChange(b.number, [busy, recall = b.recall] {
        if (*busy) return;
        *busy = true;
        // Lowers the flag on every way out, an exception included; left raised, it would block
        // each later recall.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{*busy};
        recall();
    });
}

void bindEntryStrip(const EntryStrip& s) {
    QString (*const plainNumber)(double) = s.number ? s.number : &AccLib::PlainNumber;
    // Takes the strip by value because the handlers outlive this call; only the widgets it points
    // to must live on. Quantity 3 at rate 12.5 writes 37.5 into the total.
    auto total = [s, plainNumber] {
        setFieldText(s.total, plainNumber(AccLib::ReadNumber(fieldText(s.qty)) * AccLib::ReadNumber(fieldText(s.rate))));
    };
    onGotFocus(s.qty, [s] {
        selectAllText(s.qty);
        if (s.scheme) quietly(s.scheme);
        if (s.status) showHint(s.status, QStringLiteral("Entre Qnty ") + (s.schemeText ? s.schemeText() : QString()));
    });
    // The order matters: pricing may change the rate the total multiplies, and the scheme runs
    // last, over the finished total. A failure in pricing or scheme does not stop the total.
    onLostFocus(s.qty, [s, total] {
        if (s.priced) quietly(s.priced);
        total();
        if (s.scheme) quietly(s.scheme);
    });
    onLostFocus(s.disc, total);
    struct Step {
        QWidget* box;
        std::function<QWidget*()> next;
    };
    // The next box is worked out at the key press, not here, so a rate box enabled or disabled
    // later is still respected.
    const Step steps[] = {
        {s.qty, [s] { return s.free; }},
        {s.free, [s] { return s.rate->isEnabled() ? s.rate : s.disc; }},
        {s.rate, [s] { return s.disc; }},
        {s.disc, [s] { return s.add; }},
    };
    for (const Step& step : steps)
        onKeyDown(step.box, [next = step.next, clear = s.clear,
                             f6 = step.box == s.qty ? s.batches : std::function<void()>{}](int key, int) {
            if (key == vbKeyReturn) next()->setFocus();
            else if (key == vbKeyEscape) clear();
            else if (key == vbKeyF6 && f6) f6();
        });
}

bool takeLot(platform::Connection& c, const LotEntry& e) {
    const std::vector<documents::BatchRow> found = documents::batchesOfLot(c, fieldText(e.code), e.negative);
    // Tested before the first write, which is what leaves the row untouched for an unknown lot.
    if (found.empty()) return false;
    const documents::BatchRow& b = found.front();
    QString (*const plainNumber)(double) = e.number ? e.number : &AccLib::PlainNumber;
    setFieldText(e.name, b.iName);
    setFieldText(e.code, b.iCode);
    setFieldText(e.batch, b.bhNo);
    setFieldText(e.rate, plainNumber(e.saleRate ? b.sRate : b.pRate));
    if (e.mrp) setFieldText(e.mrp, plainNumber(b.mrp));
    if (e.details) e.details(b);
    if (const auto p = documents::productByCode(c, b.iCode)) {
        // A batch without a purchase rate takes the product's. A sale rate of 0 stays 0.
        if (!e.saleRate && AccLib::ReadNumber(fieldText(e.rate)) == 0) setFieldText(e.rate, plainNumber(p->pRate));
        if (e.setTax) e.setTax(p->ptax);
    }
    // Set before the total and the Add, which both depend on the quantity; a lot entry counts as
    // one piece.
    setFieldText(e.qty, QStringLiteral("1"));
    if (e.total)
        setFieldText(e.total,
                     plainNumber(AccLib::ReadNumber(fieldText(e.qty)) * AccLib::ReadNumber(fieldText(e.rate))));
    if (e.add) e.add();
    return true;
}

void codeLeft(platform::Connection& c, const LotEntry& e) {
    const QString code = fieldText(e.code);
    if (code.isEmpty()) return;
    if (const auto p = documents::productByCode(c, code)) {
        setFieldText(e.name, p->iName);
        if (e.setTax) e.setTax(p->ptax);
        return;
    }
    takeLot(c, e);
}

void removeLine(const LineRemoval& r) {
    if (!r.askWhenEmpty && r.lines->count() == 0) return;
    const bool yes = MsgBox(r.question, vbYesNo | vbCritical, kAppTitle) == vbYes;
    // The count is tested again because the question may have been asked over an empty list. With
    // no row chosen, selectedRow is negative: the first row goes, or none under chosenOnly.
    if (yes && r.lines->count() > 0) {
        int row = r.lines->selectedRow();
        if (row < 0 && !r.chosenOnly) row = 0;
        if (row >= 0) r.remove(row);
    }
    if (yes || r.reloadOnNo) r.reload();
}

bool keepOpen(const CloseGuard& g) {
    // A window without a number closes without the pending check being run.
    if (g.number->text().trimmed().isEmpty()) return false;
    int what = 0;
    const bool ran = guardedAs([&] { what = g.pending(); }, [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
    // After a failed check `what` is still 0, which would read as nothing waiting, so the failure
    // is answered before it is looked at.
    if (!ran) return true;
    if (what == 0) return false;
    MsgBox(what == 1 ? g.saveFirst : g.other, vbInformation, kAppTitle);
    if (g.focus) g.focus->setFocus();
    return true;
}

void saveAndPrint(const SaveAndPrint& s) {
    const QString number = s.save();
    // An empty number is settled first, so `stored` is asked only about a real one.
    if (number.isEmpty() || !s.stored(number)) {
        if (!s.invalid.isEmpty()) MsgBox(s.invalid, vbCritical, kAppTitle);
        return;
    }
    s.print(number);
}

QString savedBy(QString& printNo, const std::function<void()>& save) {
    // Emptied first so that a number left by an earlier save cannot pass for this one's when the
    // save is refused.
    printNo.clear();
    save();
    const QString saved = printNo;
    printNo.clear();
    return saved;
}

}  // namespace docwindow

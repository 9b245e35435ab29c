#include "documents/window/proformawindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "documents/totals.h"
#include "masters/frmAccount.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/widgets.h"

using namespace platform;
namespace pf = proformadocs;

namespace proformawindow {

namespace {
const QString kDeleteAsk = QStringLiteral("Are you sure to delete    \nThis Entry  &");
const QString kNotAllowed = QStringLiteral("Modification not allowed !!");
}  // namespace

void readPerforma(const Face& f, Shown& s, const QString& counter) {
    guarded([&] {
        const pf::Recalled r = pf::recall(AccLib::gConn, counter, f.number->text(), *f.member);
        s.slot = r.slot;
        s.header = r.header;
        if (r.header) {
            const pf::Header& h = *r.header;
            f.newButton->setText(QStringLiteral("&Save"));
            f.date->setText(h.date);
            f.acNo->setEditText(h.acNo);
            f.acName->setText(h.acName);
            f.sAmt->setText(h.sAmt);
            f.taxAmt->setText(h.taxAmt);
            f.discRate->setText(h.discRate);
            f.discAmt->setText(h.discAmt);
            f.bAmt->setText(h.bAmt);
            if (f.sman) f.sman->setEditText(h.sman);
            if (f.remark) f.remark->setText(h.remark);
            f.add->setText(h.add1);
            f.recAmt->setText(h.recAmt);
        }
        showLines(f, s);
    });
}

void showLines(const Face& f, Shown& s) {
    s.lines = s.slot ? pf::listLines(AccLib::gConn, *s.slot, *f.member) : std::vector<pf::ListedLine>{};
    const pf::ShownList& list = pf::shownList(*f.member);
    std::vector<QStringList> rows;
    for (const pf::ListedLine& l : s.lines) rows.push_back(list.cells(l));
    fillListView(f.lines, list.captions, list.widths, rows);
    calcTotals(f, s);
}

void calcTotals(const Face& f, Shown& s) {
    guarded([&] {
        const pf::DocumentTotals t =
            pf::computeTotals(s.lines, documents::readTaxRules(AccLib::gConn), f.discRate->Text());
        s.inclusiveTax = t.inclusiveTax;
        f.sAmt->setText(t.sAmt);
        f.taxAmt->setText(t.taxAmt);
        f.discAmt->setText(t.discAmt);
        f.bAmt->setText(t.bAmt);
    });
}

qint64 lineKey(const Shown& s, int row) {
    if (row < 0 || row >= int(s.lines.size())) return 0;
    return s.lines[std::size_t(row)].id.toLongLong();
}

void accountHelp(const Face& f) {
    const QStringList names = pf::partyNames(AccLib::gConn, *f.member,
                                             f.parties->isVisible() ? f.acName->text() : QString(), f.listLimit);
    f.parties->Clear();
    f.parties->addItems(names);
}

void bindParty(const Face& f, QWidget* next) {
    onChange(f.acName, [f] {
        quietly([&] {
            if (f.acName->text().isEmpty() || !f.parties->isVisible()) return;
            if (rowExists(AccLib::gConn, QStringLiteral("HEAD"), QStringLiteral("ACName"), f.acName->text())) return;
            accountHelp(f);
            f.parties->setListIndex(findString(f.parties, f.acName->text()));
        });
    });
    onKeyDown(f.acName, [f, next](int key, int) {
        if (key == vbKeyReturn) {
            if (f.acName->text().trimmed().isEmpty()) {
                f.parties->show();
            } else {
                pickFromList(f.parties, f.acName);
                next->setFocus();
            }
        } else if (key == vbKeyEscape) {
            f.parties->hide();
        } else if (key == vbKeyDown) {
            if (f.parties->isVisible()) f.parties->setFocus();
        } else if (key == vbKeyF4) {
            f.parties->show();
        } else if (key == vbKeyF10) {
            showForm<frmAccount>();
        }
    });
    // Any account's name or code: the pick list holds the member's parties only.
    onLostFocus(f.acName, [f] {
        quietly([&] {
            const auto rows = select(AccLib::gConn, QStringLiteral("SELECT AcNo, Add1 FROM HEAD WHERE AcName = ?") +
                                                        AccLib::gConn.dialect().limit(1),
                                     {f.acName->text()});
            if (rows.empty()) return;
            f.acNo->setEditText(AccLib::NullToStr(rows.front().value(0)));
            f.add->setText(AccLib::NullToStr(rows.front().value(1)));
        });
    });
    onLostFocus(f.acNo, [f] {
        lookupOnLeave(AccLib::gConn, f.acNo, {QStringLiteral("HEAD"), QStringLiteral("ACNo"), QStringLiteral("ACNAME")},
                      f.acName);
    });
    PickFromList(f.parties, f.acName);
    ListKeyDown(f.parties, f.acName);
}

void deleteShown(const Face& f, const QString& counter, const std::function<void()>& refresh) {
    const QString number = f.number->text();
    if (number.isEmpty()) return;
    if (MsgBox(kDeleteAsk + number, vbYesNo | vbCritical, kAppTitle) == vbYes) {
        const bool ran = guardedAs(
            [&] {
                pf::DeleteRequest r{counter, number, f.date->Text(), AccLib::ReadNumber(f.bAmt->Text())};
                r.member = f.member;
                if (pf::deleteProforma(AccLib::gConn, AccLib::gMasterConn, r) == pf::DeleteOutcome::NotAllowed)
                    MsgBox(kNotAllowed, vbCritical, kAppTitle);
            },
            [](const QString& d) { MsgBox(QStringLiteral("Error  ") + d); });
        if (!ran) return;
    }
    f.number->clear();
    refresh();
}

void clearAfterSave(const Face& f) {
    f.newButton->setText(f.newCaption);
    f.number->clear();
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{f.acName, f.bAmt, f.sAmt, f.taxAmt, f.discRate, f.discAmt})
        b->clear();
    f.acNo->setEditText(QString());
    f.lines->clear();
}

}  // namespace proformawindow

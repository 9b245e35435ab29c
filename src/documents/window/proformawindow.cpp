#include "documents/window/proformawindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "documents/totals.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "documents/window/docwindow.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/notice.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace platform;
namespace pf = proformadocs;

namespace proformawindow {

namespace {
const QString kDeleteAsk = QStringLiteral("Are you sure to delete    \nThis Entry  &");
const QString kNotAllowed = QStringLiteral("Modification not allowed !!");
const QString kNoRecords = QStringLiteral("No Records For Save !! ");
const QString kInvalidDate = QStringLiteral("Invalid Date !!");
const QString kGone = QStringLiteral("This proforma was deleted at another counter; nothing was saved.");
const QString kShortOnSave = QStringLiteral("Not sufficient stock for sale!!\rItem :");
const QString kNotSaved = QStringLiteral("The proforma is not saved; it is still on the screen.");
const QString kRemoveLine = QStringLiteral("Do you want to delete this entry ?");
const QString kSaveFirst = QStringLiteral("Please Save Data !!");
QString renumbered(const QString& shown, const QString& saved) {
    return QStringLiteral("The number %1 was taken at another counter: saved as %2.").arg(shown, saved);
}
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

void itemHelp(const Face& f) {
    const QStringList names =
        pf::itemNames(AccLib::gConn, f.items->isVisible() ? f.itemName->text() : QString(), f.listLimit);
    f.items->Clear();
    f.items->addItems(names);
}

void bindItemName(const Face& f) {
    onChange(f.itemName, [f] {
        quietly([&] {
            if (f.itemName->text().isEmpty() || !f.itemName->hasFocus()) return;
            if (rowExists(AccLib::gConn, QStringLiteral("PRODUCT"), QStringLiteral("INAME"), f.itemName->text())) return;
            f.items->show();
            itemHelp(f);
            f.items->setListIndex(findString(f.items, f.itemName->text()));
        });
    });
    onKeyDown(f.itemName, [f](int key, int) {
        if (key == vbKeyReturn) {
            if (f.itemName->text().trimmed().isEmpty()) {
                f.items->show();
            } else {
                pickFromList(f.items, f.itemName);
                f.qty->setFocus();
            }
        } else if (key == vbKeyF4) {
            f.items->show();
        } else if (key == vbKeyEscape) {
            f.items->hide();
            f.itemCode->setFocus();
        } else if (key == vbKeyDown) {
            if (f.items->isVisible()) f.items->setFocus();
        } else if (key == vbKeyF10) {
            showForm<frmProduct>();
        }
    });
    PickFromList(f.items, f.itemName);
    ListKeyDown(f.items, f.itemName, {ListKeys::Esc::HideAndFocusField});
}

void billno(const Face& f) {
    QString next;
    if (!guarded([&] { next = f.member->kind().nextNumber(AccLib::gConn); })) return;
    f.number->setText(next);
}

void startNew(const Face& f) {
    billno(f);
    for (QWidget* w : {f.linePanel, f.headerPanel}) w->setEnabled(true);
    for (QWidget* w : f.openedByNew) w->setEnabled(true);
    f.acName->setFocus();
    f.newButton->setText(QStringLiteral("&Save"));
    f.printButton->setEnabled(true);
}

bool recalled(const Face& f, const Shown& s) {
    return s.slot && s.slot->slot == f.member->kind().recalledSlot;
}

QString saveShown(const Face& f, const Shown& s, QString& saveToken, const QString& counter) {
    if (f.lines->count() == 0) {
        MsgBox(kNoRecords, vbInformation, kAppTitle);
        return {};
    }
    pf::Document d;
    d.member = f.member;
    d.counter = counter;
    d.recalled = recalled(f, s);
    d.shownNumber = f.number->text();
    d.dateText = f.date->Text();
    d.acNo = f.acNo->currentText();
    d.acName = f.acName->text();
    d.add1 = f.add->text();
    if (f.sman) d.sman = f.sman->currentText();
    if (f.remark) d.remark = f.remark->text();
    d.sAmt = f.sAmt->Text();
    d.discAmt = f.discAmt->Text();
    d.taxAmt = f.taxAmt->Text();
    d.bAmt = f.bAmt->Text();
    d.recAmt = f.recAmt->Text();
    d.discRate = f.discRate->Text();
    d.userName = AccLib::gUserName;
    const pf::SaveResult r = [&] {
        const documents::TokenKept token(saveToken, d.saveToken);
        return pf::saveProforma(d, AccLib::gConn, AccLib::gMasterConn);
    }();
    using O = pf::SaveOutcome;
    const Refusals<O> refusals{
        {O::NoLines, kNoRecords, vbInformation},
        {O::BadDate, kInvalidDate, vbOKOnly, f.date},
        {O::ModifyNotAllowed, kNotAllowed, vbCritical},
        {O::Gone, kGone, vbCritical},
        {O::StockShort, kShortOnSave + r.detail, vbCritical},
        {O::NumbersExhausted, r.detail, vbCritical},
        {O::Failed, r.detail + QChar(13) + kNotSaved, vbOKOnly},
    };
    if (refusals.show(r.outcome)) return {};
    saveToken.clear();
    if (!d.recalled && r.number != d.shownNumber) MsgBox(renumbered(d.shownNumber, r.number), vbInformation, kAppTitle);
    platform::show(r.notices);
    f.linePanel->setEnabled(false);
    clearAfterSave(f);
    return r.number;
}

void refresh(const Face& f, const returnkit::Face& kit, int allowModify) {
    f.newButton->setText(f.newCaption);
    f.headerPanel->setEnabled(false);
    f.linePanel->setEnabled(false);
    returnkit::cmdRefresh_Click(kit, allowModify);
}

void removeChosen(const Face& f, Shown& s, const std::function<void(const pf::ListedLine&)>& removed) {
    if (!s.slot) return;
    docwindow::LineRemoval r;
    r.lines = f.lines;
    r.question = kRemoveLine;
    // The rows are the lines read last, in their order: a row's line key is read from them.
    r.remove = [&](int row) {
        const qint64 id = lineKey(s, row);
        if (id == 0) return;
        const pf::ListedLine line = s.lines[std::size_t(row)];
        pf::removeLine(AccLib::gConn, *s.slot, id);
        removed(line);
    };
    r.reload = [&] { showLines(f, s); };
    guardedAs([&] { docwindow::removeLine(r); }, [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

bool keepOpen(const Face& f) {
    docwindow::CloseGuard g;
    g.number = f.number;
    g.pending = [&f] { return f.lines->count() == 0 ? 0 : 1; };
    g.saveFirst = kSaveFirst;
    g.focus = f.newButton;
    return docwindow::keepOpen(g);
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

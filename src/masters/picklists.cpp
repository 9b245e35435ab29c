#include "masters/picklists.h"

#include <QCheckBox>
#include <algorithm>

#include "admin/formguard.h"
#include "masters/frmProduct.h"
#include "platform/behaviours.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/rows.h"
#include "platform/widgets.h"

namespace masters {

using platform::Connection;
using platform::Params;

namespace {
QString plainText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

std::vector<ItemListRow> itemListRows(Connection& c, const QString& t, ItemMatch match) {
    c.ensureOpen();
    const platform::Dialect& d = c.dialect();
    QString where;
    Params p;
    if (!t.trimmed().isEmpty()) {
        // "Begins with" terms go through the dialect, which keeps them on the columns' indexes
        // whatever letters the text holds; "contains" is a LIKE.
        QStringList terms;
        auto begins = [&](const char* col) {
            const platform::Condition cond = d.startsWithTextIn(QStringLiteral("PRODUCT"), QString::fromLatin1(col), t);
            terms << QLatin1Char('(') + cond.sql + QLatin1Char(')');
            p.insert(p.end(), cond.params.begin(), cond.params.end());
        };
        auto contains = [&](const char* col) {
            terms << d.likeEscaped(QString::fromLatin1(col));
            p.push_back(QLatin1Char('%') + platform::likeLiteral(t) + QLatin1Char('%'));
        };
        switch (match) {
        case ItemMatch::NameContainsGroupCompanyBegin:
            contains("IName");
            begins("IGROUP");
            begins("COMPANY");
            break;
        case ItemMatch::NameCodeLotBegin:
            begins("IName");
            begins("ICODE");
            begins("LOTNO");
            break;
        case ItemMatch::NameCodeGroupCompanyBegin:
            begins("IName");
            begins("ICODE");
            begins("IGROUP");
            begins("COMPANY");
            break;
        case ItemMatch::NameContains:
            contains("IName");
            break;
        }
        where = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR "));
    }
    platform::Query q(c, QStringLiteral("SELECT ICODE, IName, IGROUP, COMPANY, STax, SRate FROM PRODUCT%1 ORDER BY INAME").arg(where), p);
    q.exec();
    std::vector<ItemListRow> out;
    const auto [icode, iname, group, company, stax, srate] = platform::columnPositions(q, "ICODE", "IName", "IGROUP", "COMPANY", "STax", "SRate");
    while (q.next()) {
        const QVariant rate = q.value(srate);
        out.push_back({plainText(q.value(icode)), plainText(q.value(iname)), plainText(q.value(group)), plainText(q.value(company)), plainText(q.value(stax)),
                       rate.isNull() ? QString() : QString::number(rate.toDouble(), 'f', 2)});
    }
    // The sale form takes the first row on Enter: the items named so come before those found by
    // their code, category or maker, each part in name order.
    if (match == ItemMatch::NameCodeGroupCompanyBegin && !t.trimmed().isEmpty())
        std::stable_partition(out.begin(), out.end(),
                              [&t](const ItemListRow& r) { return r.name.startsWith(t, Qt::CaseInsensitive); });
    return out;
}

void FillItemList(Connection& c, platform::ListView* list, const QString& t, ItemMatch match, ItemListWidths w) {
    list->clear();
    list->setColumns({QStringLiteral("ICode"), QStringLiteral("IName"), QStringLiteral("Category"),
                      QStringLiteral("Company"), QStringLiteral("Tax"), QStringLiteral("Rate"), QString(), QString(),
                      QString(), QString()});
    const int widths[] = {w.code, w.name, w.group, w.company, 1440, 1440};
    for (int i = 0; i < 6; ++i) list->setColumnWidth(i, platform::twips(widths[i]));
    list->headerItem()->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    list->setColumnAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    std::vector<ItemListRow> rows;
    if (!platform::quietly([&] { rows = itemListRows(c, t, match); })) return;  // the list stays empty
    platform::ListRows texts(6);
    texts.reserve(int(rows.size()));
    for (const ItemListRow& r : rows) texts.addRow({r.code, r.name, r.group, r.company, r.tax, r.rate});
    list->setRows(std::move(texts));  // unticked, when the list has check boxes
    if (list->Sorted()) list->Refresh();
}

void tickAll(platform::ListView* list, bool on) {
    for (int i = 0; i < list->count(); ++i) list->setChecked(i, on);
}

std::optional<QString> itemCodeForName(Connection& c, const QString& name) {
    c.ensureOpen();
    const platform::Condition same = c.dialect().sameText(QStringLiteral("IName"), name);
    platform::Query q(c, QStringLiteral("SELECT ICODE FROM PRODUCT WHERE %1 ORDER BY IName").arg(same.sql), same.params);
    q.exec();
    if (!q.next()) return std::nullopt;
    return plainText(q.value(QStringLiteral("ICODE")));
}

QStringList batchNumbers(Connection& c, const QString& itemCode) {
    c.ensureOpen();
    // Table order, the batches as they were written (ID grows with each row in both engines;
    // without it the item index would hand them back sorted).
    platform::Query q(c, QStringLiteral("SELECT BHNO FROM BATCH WHERE ICODE = ? ORDER BY ID"), {itemCode});
    q.exec();
    QStringList out;
    QString previous;
    while (q.next()) {
        const QString b = plainText(q.value(0));
        if (b != previous) out << b;
        previous = b;
    }
    return out;
}

void LoadBatchList(Connection& c, platform::PickList* list, const QString& itemCode) {
    list->Clear();
    for (const QString& b : batchNumbers(c, itemCode)) list->AddItem(b);
}

void bindItemFilterKeys(QWidget* field, platform::ListView* list, std::function<void()> onF10) {
    if (!onF10) onF10 = [] { admin::openWindow<frmProduct>(); };
    platform::onKeyDown(field, [field, list, onF10](int key, int) {
        switch (key) {
        case platform::vbKeyReturn:
            if (platform::fieldText(field).trimmed().isEmpty()) platform::showList(list);
            break;
        case platform::vbKeyEscape:
            platform::hideList(list);
            field->setFocus();
            break;
        case platform::vbKeyDown:
            if (platform::isShown(list)) list->setFocus();
            break;
        case platform::vbKeyF4: platform::showList(list); break;
        case platform::vbKeyF10: onF10(); break;
        default: break;
        }
    });
    platform::onKeyDown(list, [list](int key, int) {
        if (key == platform::vbKeyEscape) platform::hideList(list);
    });
}

void bindBatchField(Connection& c, QWidget* field, platform::PickList* list, QWidget* next,
                    std::function<QString()> itemCode) {
    platform::TypeAhead ta{QStringLiteral("BATCH"), QStringLiteral("BHNO"),
                           {{QStringLiteral("ICODE"), [itemCode] { return QVariant(itemCode()); }}}};
    platform::TypeAheadFilter(c, field, list, ta);
    platform::DownKeys keys;
    keys.f4 = false;
    keys.trim = true;
    keys.pick = [&c, field, list, itemCode] {
        bool exact = false;  // a failed look-up picks from the list
        platform::quietly([&] {
            exact = platform::rowExists(c, QStringLiteral("BATCH"), QStringLiteral("BHNO"), platform::fieldText(field),
                                        {{QStringLiteral("ICODE"), itemCode()}});
        });
        if (exact) platform::hideList(list);
        else platform::pickFromList(list, field);
    };
    platform::ListOnDownKey(field, list, next, keys);
    platform::PickFromList(list, field);
    platform::ListKeyDown(list, field);
}

}  // namespace masters

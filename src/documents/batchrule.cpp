#include "documents/batchrule.h"

#include <QSqlRecord>
#include <cmath>

#include "core/accvalues.h"
#include "core/numbering.h"
#include "platform/conflicts.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/stock.h"

namespace documents {

namespace {


using P = BatchPart;

QString part(BatchPart p, const LineEntry& l, const BatchContext& ctx) {
    switch (p) {
    case P::ICode: return l.icode.trimmed();
    case P::MrpWhole: return l.mrp == 0 ? QString() : QString::number(std::round(l.mrp), 'f', 0);
    case P::MrpCents: return l.mrp == 0 ? QString() : QString::number(l.mrp, 'f', 2);
    case P::Size: return l.size.trimmed();
    case P::Colour: return l.colour.trimmed();
    case P::Style: return l.style.trimmed();
    case P::Expiry: return l.exp.trimmed();
    case P::BillNo: return ctx.billNo;
    case P::Supplier: return ctx.acNo;
    }
    return {};
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// The shape of the program's own lot numbers ("9" and seven digits), the only ones the unique key
// UX_BATCH_OWNLOT holds to one batch; the same condition as the key's.
bool drawnShape(const QString& lot) {
    return lot.size() == 8 && lot >= QLatin1String("90000000") && lot <= QLatin1String("99999999");
}

// The lot number of the program's own series is drawn under the lock this transaction holds.
QString draw(platform::Connection& c) { return AccLib::drawLotNumber(c); }

// Whether a barcode of the item (its own or an extra one) may not name the new batch. The one
// rule of every screen that makes batches: a barcode is shared by the batches of its own item and
// never names batches of two items; a number of the drawn shape names one batch only.
bool clashes(platform::Connection& c, const QString& lot, const QString& icode) {
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE LotNo = ? AND ICode <> ?"), {lot, icode})
            .toLongLong() > 0)
        return true;
    if (!drawnShape(lot)) return false;
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE LotNo = ?"), {lot}).toLongLong() > 0;
}

}  // namespace

namespace batchmembers {
const BatchMember kPurchase{"frmPurchase", true, true, true, false};
const BatchMember kOpeningStock{"frmStockEntry", false, false, false, true};
const BatchMember kPackedItem{"frmStockConversion", false, false, false, false, true, false, true};
const BatchMember kTransferIn{"frmStockInwordfromBranch", false, false, false, false, true, false, true, true};
// The box's number under no rule (a weighing-scale item's too), found by item and number.
const BatchMember kProformaPurchase{"frmPerformaPurchase", false, false, false, false, true, true, true, false, true, true};
}  // namespace batchmembers

const std::vector<BatchRule>& batchRules() {
    static const std::vector<BatchRule> rules = {
        {"ICODE+MRP+SSIZE+COLOUR+STYLE", BatchRuleKind::Composed, {P::ICode, P::MrpWhole, P::Size, P::Colour, P::Style},
         true, false},
        {"SINGLE-BATCH", BatchRuleKind::SingleBatch, {}, false, false},
        {"LOTNO", BatchRuleKind::LotNumber, {}, false, false},
        {"ICODE+MRP", BatchRuleKind::Composed, {P::ICode, P::MrpCents}, true, true},
        {"ICODE+MRP+SRNO+SSIZE+COLOUR", BatchRuleKind::Composed, {P::ICode, P::MrpWhole, P::BillNo, P::Size, P::Colour},
         true, false},
        {"ICODE+MRP+SRNO+SSIZE+COLOUR+EXP", BatchRuleKind::Composed,
         {P::ICode, P::MrpWhole, P::BillNo, P::Size, P::Colour, P::Expiry}, true, false},
        {"ICODE+MRP+PCODE+SSIZE+COLOUR", BatchRuleKind::Composed,
         {P::ICode, P::MrpWhole, P::Supplier, P::Size, P::Colour}, true, false},
    };
    return rules;
}

const BatchRule* findBatchRule(const QString& parameter) {
    const QString name = parameter.trimmed().toUpper();
    for (const BatchRule& r : batchRules())
        if (name == QLatin1String(r.name)) return &r;
    return nullptr;
}

const BatchRule* ruleForItem(platform::Connection& c, const QString& icode, const QString& parameter) {
    const bool byWeight =
        platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE Icode = ? AND Weighingscale = 1"),
                         {icode})
            .toLongLong() > 0;
    return findBatchRule(byWeight ? QStringLiteral("SINGLE-BATCH") : parameter);
}

QString composeBatchNo(const BatchRule& rule, const LineEntry& line, const BatchContext& ctx) {
    if (rule.kind == BatchRuleKind::SingleBatch) return QStringLiteral("*");
    if (rule.kind == BatchRuleKind::LotNumber) return line.bhno;
    QString out;
    for (BatchPart p : rule.parts) out += part(p, line, ctx);
    return out;
}

namespace {

// The batch found, or made, under its locks (the lot number drawn where it needs one), in one
// transaction of its own.
void writeBatch(platform::Connection& c, const BatchRule& ruleFound, const LineEntry& line, const BatchContext& ctx,
                const BatchMember& member, const QString& icode, const QString& key, BatchResult& res) {
    const BatchRule* rule = &ruleFound;
    platform::Transaction tx(c);
    // The batch and its item first, the lot numbers' lock after them: the order of every save.
    modTime::LockStockRows({{icode, key}}, c);
    AccLib::lockLotNumbers(c);
    QString findSql = QStringLiteral("SELECT ID, LotNo FROM BATCH WHERE ICode = ? AND Bhno = ?");
    platform::Params findParams{icode, key};
    if (rule->kind == BatchRuleKind::LotNumber) {
        findSql += QStringLiteral(" AND LotNo = ?");
        findParams.push_back(key);
    }
    const auto found = platform::select(c, findSql + QStringLiteral(" ORDER BY ID") + c.dialect().limit(1), findParams);

    if (!found.empty()) {
        res.lotNo = AccLib::NullToStr(found.front().value(QStringLiteral("LotNo")));
        if (member.lotAsGiven) {
            tx.commit();
            return;
        }
        platform::Row update{
            {"IName", line.iname}, {"Mrp", line.mrp},   {"SRate", line.srate}, {"PRate", line.rate},
            {"STax", ctx.itemSTax}, {"NRate", line.nrate},
        };
        if (member.sizeStyleOnUpdate) update.set(QStringLiteral("SSize"), line.size);
        if (member.billColumns) update.set(QStringLiteral("Colour"), line.colour);
        update.set(QStringLiteral("MFG"), line.mfg).set(QStringLiteral("EXP"), line.exp);
        if (member.billColumns || (member.documentNumber && !member.documentOnInsertOnly))
            update.set(QStringLiteral("BillNo"), ctx.billNo);
        if (member.sizeStyleOnUpdate) update.set(QStringLiteral("STYLE"), line.style);
        if (member.openingQuantity) update.set(QStringLiteral("OpQty"), line.qty).set(QStringLiteral("COMPANY"), line.brand);
        else if (rule->updatesCompanyFit)
            update.set(QStringLiteral("COMPANY"), line.brand).set(QStringLiteral("FIT"), line.fit);
        if (blank(res.lotNo)) {
            // The batch keeps the number its line is given, so that its labels and its lines agree.
            res.lotNo = draw(c);
            res.newBarcode = true;
            update.set(QStringLiteral("LotNo"), res.lotNo);
        }
        platform::Row where{{"ICode", icode}, {"Bhno", key}};
        if (rule->kind == BatchRuleKind::LotNumber) where.set(QStringLiteral("LotNo"), key);
        platform::updateRows(c, QStringLiteral("BATCH"), update, where);
        tx.commit();
        return;
    }

    // A new batch: its lot number.
    bool drawn = false;
    if (member.lotAsGiven) {
        res.lotNo = line.barcode;
    } else if (rule->kind == BatchRuleKind::Composed) {
        bool decided = false;
        if (member.lotFromLine && !line.barcode.trimmed().isEmpty()) {
            res.lotNo = line.barcode.trimmed();
            decided = true;
        }
        if (!decided && member.extraBarcodes && !line.barcode.isEmpty()) {
            // A typed barcode counts only when it is an extra barcode of this very item.
            const auto br = platform::select(
                c, QStringLiteral("SELECT LOTNO FROM PRODUCT_BR WHERE LOTNO = ? AND ICODE = ?"), {line.barcode, icode});
            if (!br.empty()) {
                const QString stored = AccLib::NullToStr(br.front().value(QStringLiteral("LOTNO")));
                if (!blank(stored)) {
                    res.lotNo = stored;
                    decided = true;
                } else if (rule->blankBarcodeDraws) {
                    res.lotNo = draw(c);
                    drawn = decided = true;
                }
            }
        }
        if (!decided) {
            const auto item = platform::select(c, QStringLiteral("SELECT LotNo FROM PRODUCT WHERE Icode = ?"), {icode});
            const QString own = item.empty() ? QString() : AccLib::NullToStr(item.front().value(QStringLiteral("LotNo"))).trimmed();
            if (!own.isEmpty()) {
                res.lotNo = own;
            } else {
                res.lotNo = draw(c);
                drawn = true;
            }
        }
    } else {
        res.lotNo = draw(c);
        drawn = true;
        res.bhno = rule->kind == BatchRuleKind::SingleBatch ? QStringLiteral("*") : res.lotNo;
    }
    if (res.lotNo.isEmpty() && !member.lotAsGiven) {
        res.status = BatchStatus::NoLotNumber;
        return;
    }
    if (!drawn && !member.lotAsGiven && clashes(c, res.lotNo, icode)) res.lotNo = draw(c);

    const double opening = member.openingQuantity ? line.qty : 0.0;
    platform::Row insert{
        {"ICode", line.icode}, {"Bhno", res.bhno},   {"IName", line.iname},  {"Mrp", line.mrp},
        {"SRate", line.srate}, {"PRate", line.rate}, {"NRate", line.nrate},  {"OpQty", opening},
        {"CurQty", opening},   {"LotNo", res.lotNo}, {"STax", ctx.itemSTax},
    };
    if (member.billColumns || member.documentNumber) insert.set(QStringLiteral("SR"), ctx.series);
    insert.set(QStringLiteral("PCode"), ctx.acNo);
    if (member.billColumns || member.documentNumber) insert.set(QStringLiteral("BillNo"), ctx.billNo);
    insert.set(QStringLiteral("SSize"), line.size)
        .set(QStringLiteral("Colour"), line.colour)
        .set(QStringLiteral("EXP"), line.exp)
        .set(QStringLiteral("MFG"), line.mfg)
        .set(QStringLiteral("STYLE"), line.style)
        .set(QStringLiteral("COMPANY"), line.brand);
    if (member.billColumns || member.lotAsGiven) insert.set(QStringLiteral("FIT"), line.fit);
    platform::insertRow(c, QStringLiteral("BATCH"), insert);
    res.created = true;
    tx.commit();
}

}  // namespace

BatchResult makeBatch(platform::Connection& c, const QString& ruleParameter, const LineEntry& line,
                      const BatchContext& ctx, const BatchMember& member) {
    // A connection the server dropped (restarted, network cut) is opened again first, as a save's.
    if (c.depth == 0) posting::reopenIfDropped(c);
    BatchResult res;
    res.bhno = line.bhno;
    // The number as given: a composed rule of no parts, the typed number always kept.
    static const BatchRule asGiven{"AS GIVEN", BatchRuleKind::Composed, {}, false, false};
    const BatchRule* rule = member.numberAsGiven ? &asGiven : ruleForItem(c, line.icode, ruleParameter);
    if (!rule) {
        res.status = BatchStatus::UnknownRule;
        return res;
    }
    const bool typed = !member.composeEveryLine && rule->kind == BatchRuleKind::Composed && !blank(line.bhno);
    if (!typed && !member.numberAsGiven) res.bhno = composeBatchNo(*rule, line, ctx);
    // One number for the lookup, the write and the line.
    res.bhno = res.bhno.trimmed();
    if (res.bhno.size() > kBhnoWidth) {
        res.status = BatchStatus::BatchNoTooLong;
        return res;
    }
    const QString icode = line.icode.trimmed();
    const QString key = res.bhno;

    // A deadlock the server broke (none should be left in the one lock order) undoes the
    // transaction: it runs again from its start.
    const BatchResult checked = res;
    platform::retryConflicts(c, [&] {
        res = checked;
        writeBatch(c, *rule, line, ctx, member, icode, key, res);
    });
    return res;
}

QString BARCODEGEN13(platform::Connection& c) {
    qint64 candidate = 9000000000001LL;
    platform::Query q(c, QStringLiteral("SELECT LotNo FROM BATCH WHERE LotNo >= '9000000000001' AND "
                                        "LotNo <= '9999999999999' AND LENGTH(LotNo) = 13 ORDER BY LotNo"));
    q.exec();
    int lotNo = -1;
    while (q.next()) {
        if (lotNo < 0) lotNo = platform::ColumnPositions(q.record())["LotNo"];
        bool ok = false;
        const qint64 held = q.value(lotNo).toString().toLongLong(&ok);
        if (!ok || held < candidate) continue;
        if (held > candidate) break;
        ++candidate;
    }
    return QString::number(candidate);
}

}  // namespace documents

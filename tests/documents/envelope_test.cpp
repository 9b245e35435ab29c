// The one save and delete of every document, tried on each row of the documents' table that saves
// on its own, with a document of the row's own tables and slots: a refusal (by a check, or found
// under the locks) writes nothing and spends no number; a statement failing halfway leaves nothing
// and the lines parked; a save moves the stock by its lines, which a full recompute then finds
// unchanged; a retry of an answered save, or after a lost reply, stores it once; a delete that
// waits on the same document's delete at another counter is refused.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/parking.h"
#include "documents/envelope.h"
#include "platform/rows.h"
#include "posting/stock.h"
#include "support/documentseries.h"
#include "support/fixture.h"
#include "support/pgproxy.h"

namespace {

using documents::Answer;
using documents::Kind;
using platform::Connection;
using platform::Row;

constexpr int kRefusedByCheck = 7, kRefusedUnderTheLocks = 8, kGone = 9;

// A document of a row: its series, and the lines it parks of its last line kind.
struct Case {
    const Kind& kind;
    QString series;
    QString lineKind() const { return kind.lines.kinds.isEmpty() ? QString() : kind.lines.kinds.back(); }
    bool parks() const { return !kind.newSlots.isEmpty(); }
    QString headerSeries() const { return kind.fixedSeries.isEmpty() ? series : kind.fixedSeries; }
};

std::vector<Case> saving() {
    std::vector<Case> out;
    for (const Kind* k : documents::kinds())
        if (!k->docType.isEmpty()) out.push_back({*k, vt::documentSeries(*k)});
    return out;
}

class Envelope : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES ('I1', 'Soap', 100)");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES ('I1', 'B1', 'Soap', 100, 100, 'L1')");
    }

    static parking::Slot slotOf(const Case& c) { return c.kind.slot(QStringLiteral("C1"), false); }

    static void park(const Case& c) {
        if (!c.parks()) return;
        for (double q : {2.0, 3.0})
            parking::addLine(AccLib::gConn, slotOf(c),
                             Row{{"Rec_Type", c.lineKind()}, {"ICode", QStringLiteral("I1")}, {"BhNo", QStringLiteral("B1")},
                                 {"Qnty", q}, {"Free", 0.0}, {"Rate", 10.0}, {"Total", q * 10}});
    }

    // What the stock rule makes of the parked lines: 5 in or out (none for an order).
    static double moved(const Case& c) {
        if (!c.parks() || !c.kind.movesStock) return 0;
        return modTime::stockInKinds().contains(c.lineKind().toUpper()) ? 5 : -5;
    }

    // The document's own steps in the test: its header row (or, where its rows stand for it, one
    // row of them) written under its number; nothing posted (the documents' own tests post).
    // The header's value of a field its lines carry.
    static QVariant headerValue(const QString& field) {
        if (field.compare(QLatin1String("VDate"), Qt::CaseInsensitive) == 0) return AccLib::DbDate(QDate(2026, 3, 5));
        return QStringLiteral("H-") + field;
    }
    static documents::Steps steps(const Case& c) {
        documents::Steps s;
        s.lineValues = [c](documents::Writing& w) {
            Row r{{c.kind.lines.numberColumn, w.number}};
            if (!c.kind.lines.seriesColumn.isEmpty()) r.set(c.kind.lines.seriesColumn, c.series);
            for (const QString& field : c.kind.headerOnLines) r.set(field, headerValue(field));
            return r;
        };
        // A header row the envelope writes under the number and series.
        if (c.kind.headerRow) s.header = [](documents::Writing&) { return documents::HeaderValues{}; };
        s.write = [c](documents::Writing& w) {
            // Without a header, the row that stands for the document, unless its parked lines or
            // its drawn number's row (the envelope's) do.
            if (c.kind.headerRow || c.kind.header.table == QLatin1String("DOCNUMBERS")) return;
            if (c.kind.lines.table.isEmpty() || c.kind.fixedSeries != c.lineKind())
                platform::insertRow(w.c, c.kind.header.table,
                                    Row{{c.kind.header.numberColumn, w.number}, {c.kind.header.seriesColumn, c.headerSeries()}});
        };
        s.post = [](documents::Writing&) {};
        return s;
    }

    static Answer save(const Case& c, QString& token, const std::vector<documents::Check>& checks = {},
                       const documents::Steps& more = {}) {
        documents::Steps s = steps(c);
        if (more.beforeNumber) s.beforeNumber = more.beforeNumber;
        if (more.lineValues) s.lineValues = more.lineValues;
        if (more.write) {
            const auto own = s.write;
            s.write = [own, more](documents::Writing& w) {
                own(w);
                more.write(w);
            };
        }
        return documents::saveParked({c.kind, AccLib::gConn, AccLib::gMasterConn, token, c.parks() ? slotOf(c) : parking::Slot{},
                                      c.series, {}, {}, {kGone, -1, -1, -1}},
                                     checks, s);
    }

    static Answer remove(Connection& conn, Connection& master, const Case& c, const QString& number) {
        documents::DeleteSteps s;
        if (!c.kind.headerRow && c.kind.lines.table.isEmpty())
            s.write = [c, number](documents::Writing& w) {
                platform::deleteRows(w.c, c.kind.header.table,
                                     Row{{c.kind.header.numberColumn, number}, {c.kind.header.seriesColumn, c.headerSeries()}});
            };
        s.post = [](documents::Writing&) {};
        return documents::deleteStored({c.kind, conn, master, c.series, number, {}, {}, 0, {kGone, -1, -1, -1}}, {}, s);
    }

    // What a save writes, as one text: the document's header rows, its stored lines, its slot's
    // lines, the drawn numbers and tokens, the batch's and item's stock.
    static QString snapshot(const Case& c) {
        QStringList parts;
        parts << vt::one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.kind.header.table));
        if (!c.kind.lines.table.isEmpty() && !c.kind.lines.kinds.isEmpty()) {
            QStringList marks;
            platform::Params p;
            for (const QString& k : c.kind.lines.kinds) {
                marks << QStringLiteral("?");
                p.push_back(k);
            }
            parts << vt::one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Rec_Type IN (%2)").arg(c.kind.lines.table, marks.join(',')), p);
        }
        if (c.parks()) parts << QString::number(parking::lineCount(AccLib::gConn, slotOf(c)));
        parts << QString::number(vt::count(QStringLiteral("DOCNUMBERS"))) << QString::number(vt::count(QStringLiteral("SAVETOKEN")));
        parts << AccLib::PlainNumber(vt::one(QStringLiteral("SELECT CurQty FROM BATCH")).toDouble())
              << AccLib::PlainNumber(vt::one(QStringLiteral("SELECT CurQty FROM PRODUCT")).toDouble());
        return parts.join(QLatin1Char('|'));
    }
};

TEST_P(Envelope, EverySavingKind) {
    for (const Case& c : saving()) {
        SCOPED_TRACE(c.kind.name);
        park(c);
        const QString before = snapshot(c);
        const double stock = vt::one(QStringLiteral("SELECT CurQty FROM BATCH")).toDouble();
        const QString next = c.kind.nextNumber(AccLib::gConn, c.series);

        // Refused by a check, and under the locks: nothing written, no number spent.
        QString token;
        const Answer byCheck = save(c, token, {[] { return std::optional(documents::Refusal{kRefusedByCheck, {}}); }});
        EXPECT_EQ(byCheck.status, Answer::Status::Refused);
        EXPECT_EQ(byCheck.refusal.code, kRefusedByCheck);
        documents::Steps refusing;
        refusing.beforeNumber = [](documents::Writing&) { throw documents::Refused(documents::Refusal{kRefusedUnderTheLocks, {}}); };
        const Answer underLocks = save(c, token, {}, refusing);
        EXPECT_EQ(underLocks.refusal.code, kRefusedUnderTheLocks);
        EXPECT_EQ(snapshot(c), before);
        EXPECT_EQ(c.kind.nextNumber(AccLib::gConn, c.series), next);

        // A statement failing halfway, after the number and the lines: nothing stays, the lines
        // stay parked, and the token is kept for the retry.
        documents::Steps failing;
        failing.write = [](documents::Writing& w) { platform::execute(w.c, QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)")); };
        const Answer failed = save(c, token, {}, failing);
        EXPECT_EQ(failed.status, Answer::Status::Failed);
        EXPECT_EQ(snapshot(c), before);
        EXPECT_FALSE(token.isEmpty());
        // A save that gives its lines a header field short of those its row names is a fault of
        // its code: it fails, and nothing is written.
        if (c.parks() && !c.kind.headerOnLines.isEmpty()) {
            documents::Steps partyless;
            partyless.lineValues = [c](documents::Writing& w) {
                Row r = steps(c).lineValues(w);
                r.remove(c.kind.headerOnLines.back());
                return r;
            };
            const Answer fault = save(c, token, {}, partyless);
            EXPECT_EQ(fault.status, Answer::Status::Failed);
            EXPECT_TRUE(fault.detail.contains(c.kind.headerOnLines.back())) << fault.detail.toStdString();
            EXPECT_EQ(snapshot(c), before);
        }

        // The save: the number drawn, the lines moved, the stock moved by them; the token answered.
        const QString attempt = token;
        const Answer saved = save(c, token);
        ASSERT_EQ(saved.status, Answer::Status::Saved) << saved.detail.toStdString();
        EXPECT_EQ(saved.number, next);
        EXPECT_TRUE(token.isEmpty());
        EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM BATCH")).toDouble(), stock + moved(c));
        EXPECT_EQ(vt::count(QStringLiteral("DOCNUMBERS"), QStringLiteral("KIND = ? AND BILLNO = ?"), {c.kind.docType, next}),
                  !c.kind.headerRow && c.kind.numbering ? 1 : 0);
        if (c.parks()) {
            EXPECT_EQ(parking::lineCount(AccLib::gConn, slotOf(c)), 0);
            // Each line took the header's values of the fields its row names.
            for (const QString& field : c.kind.headerOnLines)
                EXPECT_EQ(vt::count(c.kind.lines.table, field + QStringLiteral(" = ?"), {headerValue(field)}), 2)
                    << field.toStdString();
        }
        EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);

        // The retry of the same save stores nothing more and answers the same number.
        const QString stored = snapshot(c);
        QString retry = attempt;
        const Answer again = save(c, retry);
        EXPECT_EQ(again.status, Answer::Status::StoredEarlier);
        EXPECT_EQ(again.number, next);
        EXPECT_EQ(snapshot(c), stored);

        // Deleted at another counter while this counter's delete waits: refused, nothing left.
        std::thread other = vt::holdAtAnotherCounter([&](Connection& conn, Connection& master) {
            const Answer deleted = remove(conn, master, c, next);
            EXPECT_EQ(deleted.status, Answer::Status::Saved) << c.kind.name << " " << deleted.text().toStdString();
        });
        QElapsedTimer waited;
        waited.start();
        const Answer second = remove(AccLib::gConn, AccLib::gMasterConn, c, next);
        const qint64 ms = waited.elapsed();
        other.join();
        EXPECT_EQ(second.status, Answer::Status::Refused);
        EXPECT_EQ(second.refusal.code, kGone);
        EXPECT_GE(ms, 300) << "the delete did not wait for the other counter's";
        EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM BATCH")).toDouble(), stock);
        EXPECT_EQ(vt::count(QStringLiteral("DOCNUMBERS")), 0);
        EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
    }
}

// The rows that draw no number and carry no save token (a batch entered as opening stock, a
// stock-taking sheet row): the same checks, one transaction under the same locks, and no
// token's or drawn number's row; the number is the one the document's steps give it.
TEST_P(Envelope, KindsWithoutNumberOrToken) {
    for (const Kind* k : {&documents::openingStock(), &documents::stockTaking()}) {
        SCOPED_TRACE(k->name);
        ASSERT_TRUE(k->docType.isEmpty());
        ASSERT_FALSE(k->drawsNumber());
        const Case c{*k, QStringLiteral("I1")};
        const auto rows = [&] {
            return QStringLiteral("%1|%2|%3")
                .arg(vt::count(k->header.table, QStringLiteral("ICode = 'I1' AND Bhno = 'N1'")))
                .arg(vt::count(QStringLiteral("SAVETOKEN")))
                .arg(vt::count(QStringLiteral("DOCNUMBERS")));
        };
        documents::Steps s;
        s.write = [k](documents::Writing& w) {
            EXPECT_TRUE(w.number.isEmpty());
            w.number = QStringLiteral("N1");
            platform::insertRow(w.c, k->header.table, Row{{"ICode", QStringLiteral("I1")}, {"Bhno", w.number}});
        };
        const auto saveWith = [&](const std::vector<documents::Check>& checks, const documents::Steps& steps) {
            QString token;
            const Answer a = documents::saveParked(
                {*k, AccLib::gConn, AccLib::gMasterConn, token, {}, c.series, {}, {}, {kGone, -1, -1, -1}}, checks, steps);
            EXPECT_TRUE(token.isEmpty());
            return a;
        };
        EXPECT_EQ(rows(), "0|0|0");
        EXPECT_EQ(saveWith({[] { return std::optional(documents::Refusal{kRefusedByCheck, {}}); }}, s).refusal.code,
                  kRefusedByCheck);
        documents::Steps failing = s;
        failing.write = [own = s.write](documents::Writing& w) {
            own(w);
            platform::execute(w.c, QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
        };
        EXPECT_EQ(saveWith({}, failing).status, Answer::Status::Failed);
        EXPECT_EQ(rows(), "0|0|0");

        const Answer saved = saveWith({}, s);
        ASSERT_EQ(saved.status, Answer::Status::Saved) << saved.detail.toStdString();
        EXPECT_EQ(saved.number, "N1");
        EXPECT_EQ(rows(), "1|0|0");

        std::thread other = vt::holdAtAnotherCounter([&](Connection& conn, Connection& master) {
            EXPECT_EQ(remove(conn, master, c, QStringLiteral("N1")).status, Answer::Status::Saved);
        });
        QElapsedTimer waited;
        waited.start();
        const Answer second = remove(AccLib::gConn, AccLib::gMasterConn, c, QStringLiteral("N1"));
        const qint64 ms = waited.elapsed();
        other.join();
        EXPECT_EQ(second.refusal.code, kGone);
        EXPECT_GE(ms, 300) << "the delete did not wait for the other counter's";
        EXPECT_EQ(rows(), "0|0|0");
    }
}

VT_BOTH_ENGINES(Envelope);

// The server answers the COMMIT but the counter never hears it: the save finds its document by
// the token on a new connection and says so; the retry with the same token stores nothing more.
class EnvelopeLostReply : public Envelope {};

TEST_P(EnvelopeLostReply, EverySavingKind) {
    vt::CompanyThroughProxy relayed;
    vt::PgProxy& proxy = relayed.proxy();
    int dropped = 0;
    for (const Case& c : saving()) {
        SCOPED_TRACE(c.kind.name);
        // Parking commits on its own: the lines are parked before the save's commit is cut.
        park(c);
        const QString first = posting::newSaveToken();
        QString token = first;
        proxy.dropNextCommitReply();
        const Answer lost = save(c, token);
        EXPECT_EQ(proxy.dropped(), ++dropped);
        ASSERT_EQ(lost.status, Answer::Status::Saved) << lost.detail.toStdString();
        EXPECT_TRUE(lost.replyLost);
        posting::SaveAttempt told;
        told.kind = posting::SaveAttempt::Kind::ReplyLost;
        told.document.number = lost.number;
        ASSERT_FALSE(lost.notices.empty());
        EXPECT_EQ(lost.notices.front(), documents::storedNotice(c.kind, told));
        const QString stored = snapshot(c);
        QString retry = first;
        const Answer again = save(c, retry);
        EXPECT_EQ(again.status, Answer::Status::StoredEarlier);
        EXPECT_EQ(again.number, lost.number);
        EXPECT_EQ(snapshot(c), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Server, EnvelopeLostReply, ::testing::Values(platform::Engine::PostgreSQL),
                         [](const auto& info) { return std::string(vt::engineName(info.param)); });

}  // namespace

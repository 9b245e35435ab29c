// A save and a delete called with their fields named, and what the one reading of their answer
// hands a window: the document's outcome, whether and under which number it is stored, whether
// new, the text a refusal needs and the notice of a reply lost; one order saved, saved again,
// refused, gone at another counter, failed, retried and deleted.
#include <gtest/gtest.h>

#include <functional>

#include "core/globals.h"
#include "documents/envelope.h"
#include "platform/rows.h"
#include "support/fixture.h"
#include "support/pgproxy.h"

namespace {

using documents::Reply;
using platform::Row;

// The order's own outcome enum, as a document's routine has one.
enum class Said { Saved, Refused, Gone, Exhausted, Failed };

const QString kSeries = QStringLiteral("SO");

class SaveCall : public vt::CompanyTest {
protected:
    // The order's header row under its number (a stored one keeps its row); with `failing`, a
    // statement that fails after it.
    static documents::Steps steps(bool failing) {
        documents::Steps s;
        s.write = [failing](documents::Writing& w) {
            if (w.created) platform::insertRow(w.c, QStringLiteral("SORD"), Row{{"BillNo", w.number}, {"Sr", w.series}});
            if (failing) platform::execute(w.c, QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
        };
        return s;
    }

    static Reply<Said> save(QString& token, const QString& recalled = {}, const std::vector<documents::Check>& checks = {},
                            bool failing = false) {
        const documents::Save call{.kind = documents::saleOrder(), .c = AccLib::gConn, .master = AccLib::gMasterConn,
                                   .token = token, .series = kSeries, .recalled = recalled, .dateText = QStringLiteral("05/03/2026"),
                                   .refusals = {.gone = int(Said::Gone), .exhausted = int(Said::Exhausted)}};
        return documents::reply(documents::saveParked(call, checks, steps(failing)), Said::Saved, Said::Failed);
    }

    static Reply<Said> remove(const QString& number) {
        const documents::Delete call{.kind = documents::saleOrder(), .c = AccLib::gConn, .master = AccLib::gMasterConn,
                                     .series = kSeries, .number = number, .dateText = QStringLiteral("05/03/2026"),
                                     .refusals = {.gone = int(Said::Gone)}};
        return documents::reply(documents::deleteStored(call, {}, {}), Said::Saved, Said::Failed);
    }

    // The order's header rows: all of them, and those under `number` in the order's series.
    static QString headers(const QString& number) {
        return QStringLiteral("%1|%2")
            .arg(vt::count(QStringLiteral("SORD")))
            .arg(vt::count(QStringLiteral("SORD"), QStringLiteral("BillNo = ? AND Sr = ?"), {number, kSeries}));
    }
};

TEST_P(SaveCall, OneReadingOfEveryAnswer) {
    const QString first = documents::saleOrder().nextNumber(AccLib::gConn, kSeries);
    QString token, attempt;
    const documents::Check refusing = [] { return std::optional(documents::refusal(Said::Refused, QStringLiteral("why"))); };

    struct Step {
        const char* what;
        std::function<Reply<Said>()> call;
        Said outcome;
        bool stored, earlier, created;
        QString number, detail;  // detail: what its text holds
        bool lostReply;
        const char* headers;     // the order's header rows after it (headers())
    };
    const std::vector<Step> table = {
        {"refused by a check", [&] { return save(token, {}, {refusing}); },
         Said::Refused, false, false, false, {}, QStringLiteral("why"), false, "0|0"},
        // The token made for this attempt is kept for the next.
        {"a statement failing after the header", [&] { return save(token, {}, {}, true); },
         Said::Failed, false, false, false, {}, QStringLiteral("no_such_table"), false, "0|0"},
        {"a new order", [&] { attempt = token; return save(token); },
         Said::Saved, true, false, true, first, {}, false, "1|1"},
        {"the same attempt again, its answer lost", [&] { QString retry = attempt; return save(retry); },
         Said::Saved, true, true, false, first, {}, true, "1|1"},
        {"the stored order saved again", [&] { QString t; return save(t, first); },
         Said::Saved, true, false, false, first, {}, false, "1|1"},
        {"a recalled order gone at another counter", [&] { QString t; return save(t, QStringLiteral("X0000009")); },
         Said::Gone, false, false, false, {}, QStringLiteral("X0000009"), false, "1|1"},
        {"its delete", [&] { return remove(first); },
         Said::Saved, true, false, false, first, {}, false, "0|0"},
        {"its delete again", [&] { return remove(first); },
         Said::Gone, false, false, false, {}, first, false, "0|0"},
    };
    for (const Step& s : table) {
        SCOPED_TRACE(s.what);
        const Reply<Said> r = s.call();
        EXPECT_EQ(r.outcome, s.outcome) << r.detail.toStdString();
        EXPECT_EQ(r.stored, s.stored);
        EXPECT_EQ(r.earlier, s.earlier);
        EXPECT_EQ(r.created, s.created);
        EXPECT_EQ(r.number, s.number);
        if (s.detail.isEmpty()) {
            EXPECT_TRUE(r.detail.isEmpty()) << r.detail.toStdString();
        } else {
            EXPECT_TRUE(r.detail.contains(s.detail, Qt::CaseInsensitive)) << r.detail.toStdString();
        }
        EXPECT_EQ(r.lostReply.has_value(), s.lostReply);
        // The lost reply's notice is the first said; nothing else is said here.
        EXPECT_EQ(r.notices.size(), s.lostReply ? 1u : 0u);
        if (r.lostReply && !r.notices.empty()) {
            EXPECT_EQ(*r.lostReply, r.notices.front());
        }
        EXPECT_FALSE(r.auditMissing);
        EXPECT_EQ(headers(first), s.headers);
    }
    EXPECT_TRUE(token.isEmpty());
}

VT_BOTH_ENGINES(SaveCall);

// The server commits the save but its reply never reaches the counter: stored now, and the
// window is told so.
class SaveCallLostReply : public SaveCall {};

TEST_P(SaveCallLostReply, StoredWithItsReplyLost) {
    vt::CompanyThroughProxy relayed;
    relayed.proxy().dropNextCommitReply();
    QString token = posting::newSaveToken();
    const Reply<Said> r = save(token);
    ASSERT_EQ(relayed.proxy().dropped(), 1);
    EXPECT_EQ(r.outcome, Said::Saved);
    EXPECT_TRUE(r.stored);
    EXPECT_FALSE(r.earlier);
    EXPECT_TRUE(r.created);
    ASSERT_TRUE(r.lostReply.has_value());
    ASSERT_FALSE(r.notices.empty());
    EXPECT_EQ(*r.lostReply, r.notices.front());
    EXPECT_EQ(headers(r.number), "1|1");
}

INSTANTIATE_TEST_SUITE_P(Server, SaveCallLostReply, ::testing::Values(platform::Engine::PostgreSQL),
                         [](const auto& info) { return std::string(vt::engineName(info.param)); });

}  // namespace

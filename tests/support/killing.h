#pragma once
// Crash tests: a counter process killed at a random moment of its work.
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>

namespace vt {

// Waits until the counter has reported its first finished document on its output (so that a
// slow start, under the sanitizers or a loaded machine, is not mistaken for a kill mid-save),
// then lets it run on for a random time within [minMs, maxMs) and kills it with SIGKILL.
// Returns false when the counter reported nothing within `startMs` or ended on its own first.
bool killWhileAtWork(QProcess& counter, QRandomGenerator& rnd, int minMs, int maxMs, int startMs = 120000);

// On a server a killed counter's last statement runs on to its end (a COMMIT it sent just before
// it died ends committed): waits until no other session of the company is at work, so that what
// the caller then reads is what the killed counters left. Nothing to wait for on SQLite.
void waitUntilServerQuiet();

// After the kills: the company database's own check of its structure. On SQLite `PRAGMA
// integrity_check`, which must say "ok"; on the server `amcheck` over every B-tree index of the
// named tables (lower-case names), run as the test server's superuser: a broken index fails the
// statement, and the check must have found indexes to check.
void expectIndexesWhole(const QStringList& tables);

}  // namespace vt

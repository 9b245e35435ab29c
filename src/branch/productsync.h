#pragma once
// The product synchronisation: the master company database of the map (reached through
// multicompanyclass::gHoConn) copies its product master, and on request its batches, into each
// ticked database of the map, with the tax codes, categories and makers its products name that a
// target lacks (added there, never overwritten). The master is read once, in one snapshot, and
// streamed into every target at the same time; each target is written in one transaction of its
// own connection (products matched by code, batches by code and batch number: a missing row
// inserted, a present one overwritten; nothing deleted), then its touched stock is computed again
// from its own lines. A target that fails is rolled back whole and named; the others go on.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "branch/databasemap.h"
#include "platform/db.h"
#include "platform/notice.h"

namespace branch {

// The check list: the map's rows that are not the master (a Null flag counts as 0).
std::vector<MappedRow> syncTargets(platform::Connection& master);
// Its columns: "Company Alias", "Server", "Database", "UserID", "Password" (the mask),
// "Authentication", and the financial year without a heading.
QStringList syncListCells(const MappedRow& row);

// The progress bar's maximum for n master products.
inline int syncProgressMaximum(int n) { return n > 1 ? n + 5 : 10; }

struct SyncRun {
    bool noMaster = false;              // the map names no master company: nothing was read
    std::vector<platform::Notice> failures;  // one "Error :" box per target that failed, in list order
};
using SyncProgress = std::function<void(int maximum, int value)>;

// One database a copy writes: its connection, open, and what failed there (the operator's
// description; the target is then rolled back whole). A target that failed already is skipped.
struct CopyTarget {
    platform::Connection* conn = nullptr;
    std::optional<QString> failure;
};
// The copy itself: the master read once, in one snapshot, into every target at the same time,
// then each target written and committed in turn, each in one transaction of its own.
void copyMaster(platform::Connection& master, std::vector<CopyTarget>& targets, bool withBatches, const SyncProgress& progress = {});

// Copies the master's products (with `withBatches`, their batches) into each target; `master` is
// gHoConn as multicompanyclass::ConnectMasterServer opened it (closed: the map names no master),
// `map` the connection of the map, whose rows give the targets' passwords.
SyncRun synchroniseProducts(platform::Connection& map, platform::Connection& master, const std::vector<MappedRow>& targets,
                            bool withBatches, const SyncProgress& progress = {});

}  // namespace branch

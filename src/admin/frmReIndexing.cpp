/*
 * Runs the schema update over the company, master and staging databases, shows its progress on two
 * bars and then ends the program. cmdStart_Click hands the three global connections to
 * schema::runAndReport, whose callback moves the bars, and shows the notices that come back. Both
 * buttons finish by releasing the connections and ending the program with code 0.
 */
#include "admin/frmReIndexing.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/globals.h"
#include "platform/guard.h"
#include "platform/notice.h"
#include "platform/program.h"
#include "platform/widgets.h"
#include "schema/schemarun.h"

namespace {
namespace msg {
const QString caption = QStringLiteral("Re-Indexing database");
const QString ends = QStringLiteral("Start brings the tables up to this program and then ends the program: "
                                    "start it again afterwards.");
}  // namespace msg
}  // namespace

frmReIndexing::frmReIndexing(const QString& name) : platform::Form(name) {
    setCaption(msg::caption);
    setTwipsSize(6000, 3000);
    Shape1 = platform::shape(this);
    pb1 = new QProgressBar(this);
    PB2 = new QProgressBar(this);
    lblEnds = new QLabel(msg::ends, this);
    lblEnds->setWordWrap(true);
    cmdStart = new QPushButton(QStringLiteral("Start"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    platform::applyPlaces({
        {Shape1, 120, 120, 5760, 1680},
        {pb1, 360, 360, 5280, 360},
        {PB2, 360, 960, 5280, 360},
        {lblEnds, 360, 1340, 5280, 440},
        {cmdStart, 1800, 2160, 1200, 480},
        {cmdCancel, 3120, 2160, 1200, 480},
    });
    pb1->setRange(0, 3);
    PB2->setRange(0, 50);
    platform::onClick(cmdStart, [this] { cmdStart_Click(); });
    platform::onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmReIndexing::cmdStart_Click() {
    pb1->setValue(0);
    PB2->setValue(0);
    pb1->setMaximum(3);
    schema::Targets targets;
    targets.company = &AccLib::gConn;
    targets.master = &AccLib::gMasterConn;
    targets.staging = &AccLib::gTempConn;
    const platform::Notices said = schema::runAndReport(targets, [this](int stage, int tablesDone) {
        pb1->setValue(stage);
        // QProgressBar ignores a value above its maximum, so the count is capped: 53 tables show
        // as 50, where an uncapped 53 would leave the bar at its earlier value.
        PB2->setValue(std::min(tablesDone, PB2->maximum()));
    });
    // The notices must be shown before the program ends, while there is still a window to show
    // them.
    platform::show(said);
    // The run ends the program whatever it came to: the next start opens the databases afresh.
    AccLib::releaseConnections();
    platform::endProgram(0);
}

// Cancel ends the whole program as well, not just this window.
void frmReIndexing::cmdCancel_Click() {
    AccLib::releaseConnections();
    platform::endProgram(0);
}

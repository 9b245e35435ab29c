/*
 * Runs the schema build from a small window and ends the program afterwards, whatever the outcome.
 * Start hands the three global connections to runSchema, whose progress callback moves the two
 * bars, and then reports the result in message boxes. Cancel skips the run; both buttons finish by
 * releasing the connections and ending the program. The last function gives the form registry the
 * factories that create this window and a second form.
 */
#include "schema/frmReIndexing.h"

#include <QFrame>
#include <QProgressBar>
#include <QPushButton>

#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/program.h"
#include "schema/builder.h"
#include "schema/register.h"

frmReIndexing::frmReIndexing(const QString& name) : platform::Form(name) {
    setCaption(QStringLiteral("Re-Indexing database"));
    setTwipsSize(6000, 3000);
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    pb1 = new QProgressBar(this);
    PB2 = new QProgressBar(this);
    cmdStart = new QPushButton(QStringLiteral("Start"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    platform::applyPlaces({
        {Shape1, 120, 120, 5760, 1680},
        {pb1, 360, 360, 5280, 360},
        {PB2, 360, 960, 5280, 360},
        {cmdStart, 1800, 2160, 1200, 480},
        {cmdCancel, 3120, 2160, 1200, 480},
    });
    pb1->setRange(0, 3);
    PB2->setRange(0, 50);
    connect(cmdStart, &QPushButton::clicked, this, &frmReIndexing::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReIndexing::cmdCancel_Click);
}

void frmReIndexing::cmdStart_Click() {
    pb1->setValue(0);
    PB2->setValue(0);
    pb1->setMaximum(3);
    schema::Targets targets;
    targets.company = &AccLib::gConn;
    targets.master = &AccLib::gMasterConn;
    targets.staging = &AccLib::gTempConn;
    try {
        schema::RunReport report = schema::runSchema(targets, [this](int stage, int tablesDone) {
            pb1->setValue(stage);
            // Capped because QProgressBar ignores a value outside its range: with the maximum of
            // 50, a count of 63 shows a full bar instead of leaving the previous value.
            PB2->setValue(std::min(tablesDone, PB2->maximum()));
        });
        if (!report.skippedKeys.isEmpty())
            platform::MsgBox(QStringLiteral("These values are stored more than once, so they are not made unique:\n") +
                                 report.skippedKeys.join(QLatin1Char('\n')),
                             platform::vbExclamation, platform::kAppTitle);
        platform::MsgBox(QStringLiteral("Process Complete "), platform::vbInformation, platform::kAppTitle);
    } catch (const schema::SchemaError& e) {
        // The three texts are filled in one pass, so a "%1" inside the engine's own words stays as
        // it is. A failure without a column shows "-".
        platform::MsgBox(QStringLiteral("The database could not be brought up to date.\nTable: %1\nColumn: %2\n%3")
                             .arg(e.table, e.column.isEmpty() ? QStringLiteral("-") : e.column, e.engineText),
                         platform::vbCritical, platform::kAppTitle);
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
    // Reached after a success and after either caught failure, so Start can run only once per
    // program start.
    AccLib::releaseConnections();
    platform::endProgram(0);
}

void frmReIndexing::cmdCancel_Click() {
    AccLib::releaseConnections();
    platform::endProgram(0);
}

namespace schema {
void registerForms() {
    auto& r = platform::FormRegistry::instance();
    r.add(QString::fromLatin1(frmReIndexing::kName), [] { return new frmReIndexing(); });
    r.add(QString::fromLatin1(frmReIndexingSql::kName), [] { return new frmReIndexingSql(); });
}
}  // namespace schema

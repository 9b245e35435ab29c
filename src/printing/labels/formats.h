#pragma once
// Named label formats of the master database (BARCODEFORMAT): a format's command lines with their
// fields texts, its connection text and its port. The lines keep their order through LINENO;
// rows stored without one come after, in storage order.
#include <QString>
#include <utility>
#include <vector>

#include "platform/db.h"

namespace printing::labels {

struct LabelFormat {
    bool found = false;
    QString cnn, port;
    std::vector<std::pair<QString, QString>> lines;  // command line, fields
};

LabelFormat loadLabelFormat(platform::Connection& master, const QString& name);
// Replaces the format's rows in one transaction: a failure leaves the format as stored.
void saveLabelFormat(platform::Connection& master, const QString& name, const LabelFormat& format);

}  // namespace printing::labels

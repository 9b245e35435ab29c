#pragma once
// The schema run as the run window makes it, with what the window says afterwards.
#include "platform/notice.h"
#include "schema/builder.h"

namespace schema {

// Runs the schema on the targets, then lays down the company's missing default groups and heads,
// and answers the boxes to show: the unique keys left out (when
// any) and "Process Complete ", or the failure (the table, the column and the engine's words
// for a failed statement; "Error :" and the description for anything else). Never throws.
platform::Notices runAndReport(const Targets& targets, const Progress& progress = {});

}  // namespace schema

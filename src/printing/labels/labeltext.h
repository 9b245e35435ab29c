#pragma once
// The one routine that makes a value safe inside a label printer command. A control character
// (a line feed, a carriage return, STX, SOH, a form feed, ...) becomes a blank in every
// language, so a value can never end a command line or start a command of its own; a value
// written between double quotes is escaped as its language escapes them.
#include <QString>

namespace printing {

enum class LabelLanguage {
    Plain,     // control characters only (the Intermac set, DPL record data, the template)
    Epl2,      // and  "  ->  \"   \  ->  \\      (EPL2 quoted fields)
    Tspl,      // and  "  ->  \["]                (TSPL quoted strings)
};

QString labelText(const QString& text, LabelLanguage language = LabelLanguage::Epl2);

}  // namespace printing

#pragma once
// The counter this program works for. Bills being entered, the computer's bill series and the
// printers chosen in "Printers…" are all kept under this one name, so it is named once, at
// start-up, before any form opens, and every reader takes it from here.
#include <QString>

namespace AccLib {

// Names the counter: `given` (the --counter start option) when not empty, else the computer's
// name as the system reports it (gComputerName).
void nameCounter(const QString& given);

// The counter's name: the --counter name, else the computer's name. Never empty: a program that
// has not named its counter yet (a tool run without start-up) takes the computer's name then.
QString counterName();

}  // namespace AccLib

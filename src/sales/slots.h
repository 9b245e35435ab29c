#pragma once
// The slot box of both sale screens: ">" and "<" step the parked-bill slot "1".."5"; the
// working copy of a recalled bill ("B", whose value is 0) steps to "1" with ">".
#include <QString>

namespace sales {

inline constexpr int kSlots = 5;

// The slot after the one shown, or the same text at the last slot.
QString nextSlot(const QString& shown);
// The slot before the one shown, or the same text at the first slot (and on "B").
QString previousSlot(const QString& shown);

}  // namespace sales

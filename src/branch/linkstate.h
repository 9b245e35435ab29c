#pragma once
// The status label of a form that connects to the head office: "Connected" in bold green or
// "Disconnected" in bold red, as the last press of its Connect button left it.
class QLabel;

namespace branch {

void showLinkState(QLabel* label, bool connected);

}  // namespace branch

#pragma once
// The function-key label row on the last screen row, switched by Ctrl-T in
// the line editor. No key has a text, so the row shows only the key numbers
// 1 to 10, evenly spaced.
namespace molven {

struct Display;

void drawLabelRow(Display&);
void setLabelRow(Display&, bool on);  // on: drawn; off: the row blanked

}  // namespace molven

#pragma once

namespace molven {

struct Program;

void showBanner(Program&);
// Closes every file, shows the closing screen and ends the run.
[[noreturn]] void endScreen(Program&);

}  // namespace molven

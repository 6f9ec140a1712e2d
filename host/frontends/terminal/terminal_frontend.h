#pragma once
// The terminal the program was started from.
#include <memory>

#include "host/shared/frontend.h"
#include "host/frontends/terminal/terminal_graphics.h"
#include "host/shared/run_trace.h"

namespace molven {

std::unique_ptr<Frontend> makeTerminalFrontend(RunTrace&, TerminalGraphics);

// Whether a run that nothing placed runs in the terminal: there is no
// display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY) and
// standard input and output are terminals.
bool terminalIsTheOnlyDisplay();

}  // namespace molven

#pragma once
// The terminal the program was started from.
#include <memory>

#include "host/shared/frontend.h"
#include "host/shared/run_options.h"
#include "host/shared/run_trace.h"

namespace molven {

std::unique_ptr<Frontend> makeTerminalFrontend(RunTrace&, TerminalGraphics);

// Whether a run that would open a window runs in the terminal instead:
// there is no display to open one on (neither DISPLAY nor WAYLAND_DISPLAY)
// and standard input and output are terminals.
bool terminalReplacesDesktop();

}  // namespace molven

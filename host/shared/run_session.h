#pragma once
// One run of the program on a front-end, from the start keys to the exit
// status: written once for every front-end.
#include <ostream>

#include "host/shared/frontend.h"
#include "host/shared/run_options.h"
#include "host/shared/run_trace.h"

namespace molven {

// Opens the front-end, runs the program on it to its end, records the end
// in the trace, releases the front-end and leaves the last screen's text on
// `out`. Returns the exit status.
int runSession(Frontend&, const RunOptions&, RunTrace&, std::ostream& out, std::ostream& err);

}  // namespace molven

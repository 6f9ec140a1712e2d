#pragma once
// The desktop window: the desktop module is loaded when the run starts, so
// that runs on other front-ends never load the media library.
#include <memory>

#include "host/shared/frontend.h"
#include "host/shared/run_options.h"
#include "host/shared/run_trace.h"

namespace molven {

std::unique_ptr<Frontend> makeDesktopFrontend(RunTrace&, const RunOptions&);

}  // namespace molven

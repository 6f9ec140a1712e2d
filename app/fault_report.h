#pragma once
#include <string_view>

#include "screen/fault.h"

namespace molven {

struct Program;

// Writes the one-line report to the system console and ends the run.
// routine: "FEXISTS", "DRAWNUMS" or "MOLVEN" (the main part).
[[noreturn]] void faultReport(Program&, const Fault&, std::string_view routine);

// DRAWNUMS, whose faults the error trap does not take.
void drawNumsReported(Program&, std::string_view label, std::string_view prefix);

}  // namespace molven

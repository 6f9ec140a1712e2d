#pragma once
#include <string_view>

#include "screen/fault.h"

namespace molven {

struct Program;

// The routines a FaultReport can name; the numbers are the code position's.
enum class FaultRoutine { Fexists = 1, Drawnums = 2, MainPart = 3 };

// Writes the one-line report to the system console and ends the run.
[[noreturn]] void faultReport(Program&, const Fault&, FaultRoutine);

// Tells the console port that a fault was raised; every place that catches
// a fault calls this once.
void tellPortOfFault(Program&, const Fault&);

// DRAWNUMS, whose faults the error trap does not take.
void drawNumsReported(Program&, std::string_view label, std::string_view prefix);

}  // namespace molven

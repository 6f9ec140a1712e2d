/*
 * Reports a fault as one line on p.console and ends the run by throwing ProgramEnd. errorTrap uses
 * it for a fault that arrives while another is being handled, and drawNumsReported for faults
 * raised in drawNums.
 */
#include "app/fault_report.h"

#include <cstdio>
#include <string>

#include "app/data_file.h"
#include "app/program.h"
#include "font/drawnums.h"
#include "screen/console_port.h"
#include "screen/program_end.h"

namespace molven {
namespace {

// The code position is the routine's number (1 FEXISTS, 2 DRAWNUMS, 3 the
// main part) and the fault number, both as four hex digits: "0002:0005".
std::string codePosition(FaultRoutine routine, int faultNumber) {
    char text[16];
    // The mask holds the fault number to four digits; a negative int would otherwise print more.
    std::snprintf(text, sizeof text, "%04X:%04X", int(routine), faultNumber & 0xFFFF);
    return text;
}

std::string_view routineName(FaultRoutine routine) {
    switch (routine) {
    case FaultRoutine::Fexists: return "FEXISTS";
    case FaultRoutine::Drawnums: return "DRAWNUMS";
    case FaultRoutine::MainPart: break;
    }
    return "MOLVEN";
}

std::string moduleName(FaultRoutine routine) {
    std::string name(routineName(routine));
    // Pads to eight characters: MOLVEN gains two blanks, FEXISTS one, DRAWNUMS none.
    name.resize(8, ' ');
    return name;
}

}  // namespace

void tellPortOfFault(Program& p, const Fault& fault) {
    if (p.display.port) p.display.port->faultRaised(fault.number);
}

void faultReport(Program& p, const Fault& fault, FaultRoutine routine) {
    const bool mainPart = routine == FaultRoutine::MainPart;
    std::string line = "\n" + std::string(faultText(fault.number)) + " in ";
    if (mainPart) line += "line 0 of ";
    line += "module " + moduleName(routine) + " at address " + codePosition(routine, fault.number) + "\n";
    // Flushed before the throw, so the report is written out before the run unwinds.
    p.console << line << std::flush;
    p.dataFile.reset();
    throw ProgramEnd{EndReason::FaultReport};
}

void drawNumsReported(Program& p, std::string_view label, std::string_view prefix) {
    try {
        drawNums(p.display, label, prefix);
    } catch (const Fault& fault) {
        // The port must be told first, because faultReport does not return.
        tellPortOfFault(p, fault);
        faultReport(p, fault, FaultRoutine::Drawnums);
    }
}

}  // namespace molven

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
std::string codePosition(std::string_view routine, int faultNumber) {
    const int routineNumber = routine == "FEXISTS" ? 1 : routine == "DRAWNUMS" ? 2 : 3;
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", routineNumber, faultNumber & 0xFFFF);
    return text;
}

std::string moduleName(std::string_view routine) {
    std::string name(routine);
    name.resize(8, ' ');
    return name;
}

}  // namespace

void faultReport(Program& p, const Fault& fault, std::string_view routine) {
    const bool mainPart = routine != "FEXISTS" && routine != "DRAWNUMS";
    std::string line = "\n" + std::string(faultText(fault.number)) + " in ";
    if (mainPart) line += "line 0 of ";
    line += "module " + moduleName(routine) + " at address " + codePosition(routine, fault.number) + "\n";
    p.console << line << std::flush;
    p.dataFile.reset();
    throw ProgramEnd{EndReason::FaultReport};
}

void drawNumsReported(Program& p, std::string_view label, std::string_view prefix) {
    try {
        drawNums(p.display, label, prefix);
    } catch (const Fault& fault) {
        if (p.display.port) p.display.port->faultRaised(fault.number);
        faultReport(p, fault, "DRAWNUMS");
    }
}

}  // namespace molven

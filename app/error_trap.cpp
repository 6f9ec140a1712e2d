#include "app/error_screens.h"
#include "app/fault_report.h"
#include "app/program.h"
#include "screen/console_port.h"

namespace molven {

void errorTrap(Program& program, const Fault& fault) {
    if (program.display.port) program.display.port->faultRaised(fault.number);
    if (program.handlingFault) faultReport(program, fault, "MOLVEN");
    program.handlingFault = true;
    if (program.data.scrnMode == 0) {
        // The program chose the mode itself: pass over the step and go on.
        program.screenOK = 0;
        program.handlingFault = false;
        return;
    }
    errorScreen(program, fault);
}

}  // namespace molven

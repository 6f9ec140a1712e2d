#include "app/error_screens.h"
#include "app/fault_report.h"
#include "app/program.h"

namespace molven {

void errorTrap(Program& program, const Fault& fault) {
    tellPortOfFault(program, fault);
    if (program.handlingFault) faultReport(program, fault, FaultRoutine::MainPart);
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

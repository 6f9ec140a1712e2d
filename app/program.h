#pragma once
// The chart program's state for one run, and the way its steps are run: a
// fault abandons the rest of its own step and goes to the error trap.
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "app/bounded_text.h"
#include "app/chart_data.h"
#include "app/chart_scale.h"
#include "screen/display.h"
#include "screen/fault.h"

namespace molven {

class DataFile;

struct Program {
    Program(Display& d, std::ostream& systemConsole);
    ~Program();

    Display& display;
    std::ostream& console;  // the system console: the fault report goes here

    ChartData data;
    ChartScale scale;
    std::int16_t lineColor = 0;
    std::int16_t screenOK = 0;
    std::array<std::int16_t, 4> modeCandidates{};
    std::int16_t activeMode = 0;
    bool handlingFault = false;
    std::string liftBack;
    BoundedText fileLine;
    std::unique_ptr<DataFile> dataFile;  // the one open file, if any
};

// Takes a fault of a step: passes over it while ScrnMode is 0, otherwise
// shows the error screen and ends the run. Defined with the error screen.
void errorTrap(Program&, const Fault&);

// Runs one step of an algorithm. A step is one operation: a mode set, a
// clear, the window, a colour setting, one print, one read step, one table
// creation, one call of a routine, one test. A fault inside it abandons
// the rest of that step only; the program goes on with the next step (or
// the error trap ends the run). For example, in
//
//     step(p, [&] { setColor(p.display, 14); printText(p.display, "1988"); });
//     step(p, [&] { printText(p.display, " Cash In"); });
//
// a refused colour 14 skips the year's print, but " Cash In" is still
// printed; had the two prints been one step, both would be skipped. That
// is why each step's body does exactly one thing.
template <class Body>
void step(Program& program, Body&& body) {
    try {
        body();
    } catch (const Fault& fault) {
        errorTrap(program, fault);
    }
}

// Works out the test of a decision or loop; a fault counts as the test holding.
template <class Test>
bool test(Program& program, Test&& condition) {
    try {
        return condition();
    } catch (const Fault& fault) {
        errorTrap(program, fault);
        return true;
    }
}

}  // namespace molven

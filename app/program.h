#pragma once
// The chart program's state for one run, and the way its steps are run: a
// fault abandons the rest of its own step and goes to the error trap.
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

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
    std::string fileLine;
    std::unique_ptr<DataFile> dataFile;  // the one open file, if any
};

// Takes a fault of a step: passes over it while ScrnMode is 0, otherwise
// shows the error screen and ends the run. Defined with the error screen.
void errorTrap(Program&, const Fault&);

// Runs one step of an algorithm.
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

#pragma once
// One place the program is shown: a window, a terminal, nothing at all. A
// front-end opens what it shows on, supplies the console port the program
// runs on, and releases everything once the program has ended; the run
// around it (start keys, trace, last screen, exit status) is the session's.
#include <string>

#include "screen/console_port.h"
#include "screen/display.h"

namespace molven {

class Frontend {
public:
    virtual ~Frontend() = default;

    // False with one line saying why (without the program's name) when the
    // front-end cannot run here; the program is then not started.
    virtual bool open(std::string& /*error*/) { return true; }

    virtual ConsolePort& port() = 0;

    // The program has ended: shows the last screen, lets queued sound play
    // out and releases the device.
    virtual void finish(Display&) {}

    // Whether what the program was shown on went away, the end included
    // (one line on stderr has said so): the run failed.
    virtual bool lostWhileFinishing() const { return false; }
};

}  // namespace molven

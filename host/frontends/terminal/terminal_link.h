#pragma once
// The terminal device as the port uses it: the stop signals
// (host/shared/stop_signals.h) wake its waits, and its size is bounded to
// what pictures are made for.
#include <string>
#include <string_view>

#include "host/frontends/terminal/terminal_device.h"

namespace molven {

class TerminalLink {
public:
    // False with the reason when standard input or output is no terminal.
    bool open(std::string& error) { return device_.open(error); }
    // Gives the terminal back as it was. Safe to call more than once.
    void close() { device_.close(); }
    bool isOpen() const { return device_.isOpen(); }

    // False once the terminal is lost.
    bool write(std::string_view bytes) { return device_.isOpen() && device_.write(bytes); }
    // Written before the terminal is given back (TerminalDevice::setGiveBack).
    void setGiveBack(std::string_view bytes) {
        if (device_.isOpen()) device_.setGiveBack(bytes);
    }
    // Waits up to timeoutMs (-1: until something happens; 0: only looks).
    TerminalWake wait(int timeoutMs, std::string& bytes);
    // At most the size pictures are made for (picture_bounds.h).
    TerminalSize size() const;

private:
    TerminalDevice device_;
};

}  // namespace molven

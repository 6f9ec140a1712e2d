#pragma once
// The terminal device of the loaded terminal module, as the port uses it:
// the module is loaded when the terminal run starts, and the stop signals
// (host/shared/stop_signals.h) wake its waits.
#include <string>
#include <string_view>

#include "host/frontends/terminal/terminal_device.h"
#include "host/frontends/terminal/terminal_device_table.h"

namespace molven {

class TerminalLink {
public:
    TerminalLink() = default;
    ~TerminalLink() { close(); }
    TerminalLink(const TerminalLink&) = delete;
    TerminalLink& operator=(const TerminalLink&) = delete;

    // False with the reason when the module is missing or standard input
    // or output is no terminal.
    bool open(std::string& error);
    // Gives the terminal back as it was. Safe to call more than once.
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // False once the terminal is lost.
    bool write(std::string_view bytes);
    // Written before the terminal is given back (TerminalDevice::setGiveBack).
    void setGiveBack(std::string_view bytes);
    // Waits up to timeoutMs (-1: until something happens; 0: only looks).
    TerminalWake wait(int timeoutMs, std::string& bytes);
    // At most the size pictures are made for (picture_bounds.h).
    TerminalSize size() const;

private:
    const TerminalDeviceTable* table_ = nullptr;
    TerminalHandle* handle_ = nullptr;
};

}  // namespace molven

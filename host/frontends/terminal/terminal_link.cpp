#include "host/frontends/terminal/terminal_link.h"

#include "host/frontends/terminal/picture_bounds.h"
#include "host/shared/data_file_watch.h"
#include "host/shared/stop_signals.h"

namespace molven {

TerminalWake TerminalLink::wait(int timeoutMs, std::string& bytes) {
    TerminalWake wake;
    if (!device_.isOpen()) {
        wake.lost = true;
        return wake;
    }
    wake = device_.wait(timeoutMs, stopOrWatchFd(), bytes);
    takeDataFileEvents();
    // A terminal taken again after a stop is laid out and drawn in full, as after a resize.
    wake.resized = wake.resized || wake.resumed;
    wake.endSignal = stopSignal();
    return wake;
}

TerminalSize TerminalLink::size() const {
    if (!device_.isOpen()) return {};
    return boundedTerminalSize(device_.size());
}

}  // namespace molven

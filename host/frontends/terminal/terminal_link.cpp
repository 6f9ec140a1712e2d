#include "host/frontends/terminal/terminal_link.h"

#include "host/frontends/terminal/picture_bounds.h"
#include "host/shared/data_file_watch.h"
#include "host/shared/module_loader.h"
#include "host/shared/program_folder.h"
#include "host/shared/stop_signals.h"

namespace molven {
namespace {

const TerminalDeviceTable* loadTable(std::string& error) {
    return loadModule<TerminalDeviceTable>(
        {kTerminalModuleFileName, kTerminalDeviceEntryName, kTerminalDeviceVersion, "terminal"}, error);
}

}  // namespace

bool TerminalLink::open(std::string& error) {
    table_ = loadTable(error);
    if (!table_) return false;
    char reason[256] = "";
    handle_ = table_->open(reason, sizeof reason);
    if (!handle_) error = reason;
    return handle_ != nullptr;
}

void TerminalLink::close() {
    if (handle_) table_->close(handle_);
    handle_ = nullptr;
}

bool TerminalLink::write(std::string_view bytes) {
    return handle_ && table_->write(handle_, bytes.data(), bytes.size());
}

void TerminalLink::setGiveBack(std::string_view bytes) {
    if (handle_) table_->setGiveBack(handle_, bytes.data(), bytes.size());
}

TerminalWake TerminalLink::wait(int timeoutMs, std::string& bytes) {
    TerminalWake wake;
    if (!handle_) {
        wake.lost = true;
        return wake;
    }
    char buffer[4096];
    std::size_t count = 0;
    const int bits = table_->wait(handle_, timeoutMs, stopOrWatchFd(), buffer, sizeof buffer, &count);
    takeDataFileEvents();
    bytes.append(buffer, count);
    wake.input = bits & kTerminalWakeInput;
    // A terminal taken again after a stop is laid out and drawn in full, as after a resize.
    wake.resized = bits & (kTerminalWakeResized | kTerminalWakeResumed);
    wake.resumed = bits & kTerminalWakeResumed;
    wake.lost = bits & kTerminalWakeLost;
    wake.endSignal = stopSignal();
    return wake;
}

TerminalSize TerminalLink::size() const {
    if (!handle_) return {};
    const TerminalSizeRecord size = table_->size(handle_);
    return boundedTerminalSize({size.columns, size.rows, size.pixelWidth, size.pixelHeight});
}

}  // namespace molven

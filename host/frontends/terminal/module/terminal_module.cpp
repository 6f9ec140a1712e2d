// The terminal device table: raw mode, the alternate screen and the waits
// of TerminalDevice behind the module's one exported function.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/frontends/terminal/terminal_device.h"
#include "host/frontends/terminal/terminal_device_table.h"

// Wraps a TerminalDevice in a handle and plain functions, so that a caller works through a table
// of function pointers. The caller fetches the table, opens a handle, passes it to the other
// entries and ends with the close entry, which frees it. Bytes cross as pointer and length, or are
// copied into buffers the caller owns.
struct molven::TerminalHandle {
    TerminalDevice device;
};

namespace molven {
namespace {

TerminalHandle* openTerminal(char* error, std::size_t errorSize) {
    auto* handle = new TerminalHandle;
    std::string reason;
    if (handle->device.open(reason)) return handle;
    // A failed open leaves no handle to close: the reason is copied out, cut to errorSize, before
    // the handle is deleted.
    std::snprintf(error, errorSize, "%s", reason.c_str());
    delete handle;
    return nullptr;
}

void closeTerminal(TerminalHandle* handle) {
    handle->device.close();
    delete handle;
}

bool writeBytes(TerminalHandle* handle, const char* bytes, std::size_t size) {
    return handle->device.write(std::string_view(bytes, size));
}

int waitFor(TerminalHandle* handle, int timeoutMs, int stopFd, char* buffer, std::size_t capacity, std::size_t* count) {
    std::string bytes;
    const TerminalWake wake = handle->device.wait(timeoutMs, stopFd, bytes);
    *count = std::min(bytes.size(), capacity);
    std::memcpy(buffer, bytes.data(), *count);
    // One wait can set several bits, so the caller must test each.
    return (wake.input ? kTerminalWakeInput : 0) | (wake.resized ? kTerminalWakeResized : 0) |
           (wake.endSignal ? kTerminalWakeStop : 0) | (wake.lost ? kTerminalWakeLost : 0) |
           (wake.resumed ? kTerminalWakeResumed : 0);
}

TerminalSizeRecord sizeOf(TerminalHandle* handle) {
    const TerminalSize size = handle->device.size();
    return {size.columns, size.rows, size.pixelWidth, size.pixelHeight};
}

void setGiveBack(TerminalHandle* handle, const char* bytes, std::size_t size) {
    handle->device.setGiveBack(std::string_view(bytes, size));
}

// The entries are positional and must keep the order of the table's fields.
constexpr TerminalDeviceTable kTable{
    kTerminalDeviceVersion, openTerminal, closeTerminal, writeBytes, waitFor, sizeOf, setGiveBack};

}  // namespace
}  // namespace molven

extern "C" __attribute__((visibility("default"))) const molven::TerminalDeviceTable* molven_terminal_device() {
    return &molven::kTable;
}

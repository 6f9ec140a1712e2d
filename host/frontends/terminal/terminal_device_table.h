#pragma once
// The terminal device as the program sees it: a table of plain functions in
// libmolven-terminal.so, loaded only for terminal runs, as the window
// module is for windowed ones. Both sides are built from this header; the
// table's version is checked when the module is loaded.
#include <cstddef>

namespace molven {

inline constexpr int kTerminalDeviceVersion = 3;

struct TerminalSizeRecord {
    int columns, rows;
    int pixelWidth, pixelHeight;  // 0 when the terminal does not say
};

// What ended a wait, as bits.
enum TerminalWakeBits : int {
    kTerminalWakeInput = 1,     // bytes were read
    kTerminalWakeResized = 2,   // SIGWINCH came
    kTerminalWakeStop = 4,      // the stop descriptor is readable
    kTerminalWakeLost = 8,      // the terminal is gone
    kTerminalWakeResumed = 16,  // given back for a stop and taken again
};

struct TerminalHandle;

struct TerminalDeviceTable {
    int version;
    // Raw mode and the alternate screen on standard input and output; null
    // with the reason in `error` when they are no terminal.
    TerminalHandle* (*open)(char* error, std::size_t errorSize);
    // Gives the terminal back as it was and frees the handle.
    void (*close)(TerminalHandle*);
    // Writes every byte; false once the terminal is lost.
    bool (*write)(TerminalHandle*, const char* bytes, std::size_t size);
    // Waits up to timeoutMs (-1: for ever; 0: only looks) for input,
    // SIGWINCH or `stopFd`; the bytes read go to `buffer`, their number to
    // `count`. Returns TerminalWakeBits.
    int (*wait)(TerminalHandle*, int timeoutMs, int stopFd, char* buffer, std::size_t capacity, std::size_t* count);
    TerminalSizeRecord (*size)(TerminalHandle*);
    // The bytes that give back what the program changed (TerminalDevice::setGiveBack).
    void (*setGiveBack)(TerminalHandle*, const char* bytes, std::size_t size);
};

using TerminalDeviceEntry = const TerminalDeviceTable* (*)();
inline constexpr const char* kTerminalDeviceEntryName = "molven_terminal_device";
inline constexpr const char* kTerminalModuleFileName = "libmolven-terminal.so";

}  // namespace molven

// The module's one exported function.
extern "C" const molven::TerminalDeviceTable* molven_terminal_device();

// The whole program, headless, on a data file and a key sequence from the
// fuzzer's bytes. Every run must end by ProgramEnd (for any reason), leave
// the display in a consistent state, and leave the data file and its folder
// exactly as they were.
//
// Input: one settings byte (bits 0-3 the display class, bit 4 an empty
// command tail, bit 5 a tail naming a missing file), then the data file, then
// the marker NUL "KEYS" NUL, then the keys (see KeyBytes).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/startup.h"
#include "fuzz_entry.h"
#include "fuzz_check.h"
#include "fuzz_port.h"
#include "scratch_folder.h"
#include "screen/fault.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"

namespace molven::fuzz {
namespace {

constexpr int kDisplayClasses = 9;
constexpr int kKeyBudget = 64;  // keeps one run short: each S, H or F redraws
constexpr std::string_view kKeysMarker{"\0KEYS\0", 6};
constexpr const char* kDataFileName = "DATA.DAT";

std::string tailFor(std::uint8_t settings) {
    if (settings & 0x10) return "";
    if (settings & 0x20) return "  nofile.dat";
    return std::string("  ") + kDataFileName;
}

std::size_t filesInFolder() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++count;
    return count;
}

void checkDisplay(const Display& display) {
    const ModeInfo& mode = display.mode;
    FUZZ_CHECK(display.cells.size() == std::size_t(display.rows) * std::size_t(display.columns), "text grid size");
    FUZZ_CHECK(mode.isText() || display.pixels.size() == std::size_t(mode.width) * std::size_t(mode.height),
               "pixel buffer of %zu for mode %d", display.pixels.size(), mode.number);
    FUZZ_CHECK(display.cursorRow >= 1 && display.cursorRow <= display.rows, "cursor row %d", display.cursorRow);
    FUZZ_CHECK(display.cursorColumn >= 1 && display.cursorColumn <= display.columns + 1, "cursor column %d",
               display.cursorColumn);
}

}  // namespace
}  // namespace molven::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Names from the tail are made capitals, so the run works in a folder of
    // its own with a name that is already in capitals.
    if (chdir(molven::fuzz::scratchFolder().c_str()) != 0) return 1;
    return 0;
}

namespace molven::fuzz {

void fuzzOneInput(ByteReader& in) {
    const std::uint8_t settings = in.byte();
    const auto [fileBytes, keyBytes] = splitAtMarker(in.rest(), kKeysMarker);
    writeFile(kDataFileName, fileBytes);
    const std::string fileBefore(asText(fileBytes));
    const std::size_t filesBefore = filesInFolder();

    FuzzPort port(keyBytes, kKeyBudget);
    Display display = makeDisplay(DisplayClass((settings & 0x0F) % kDisplayClasses), port);
    std::ostringstream console;
    bool ended = false;
    try {
        runMolven(display, tailFor(settings), console);
    } catch (const ProgramEnd&) {
        ended = true;
    } catch (const Fault& fault) {
        FUZZ_CHECK(false, "fault %d left the program", fault.number);
    }
    FUZZ_CHECK(ended, "the run returned without ProgramEnd");
    checkDisplay(display);
    FUZZ_CHECK(readFile(kDataFileName) == fileBefore, "the data file changed");
    FUZZ_CHECK(filesInFolder() == filesBefore, "a file was made or removed");
}

}  // namespace molven::fuzz

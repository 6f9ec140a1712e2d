/*
 * Tracks which pointer modes the terminal lets be changed and builds the escape sequences that
 * switch them. Replies to the query are recorded one by one in PointerModes, and the strings for
 * turning reports on and for restoring are derived from that record. Until replies are noted, both
 * come out empty.
 */
#include "host/frontends/terminal/pointer_modes.h"

namespace molven {
namespace {

enum { kUnknown = 0, kSet = 1, kReset = 2 };
// Indices into kPointerModes and found, so their order must match that array.
enum { kButtons, kDrags, kMoves, kSgrCells, kSgrPixels };

bool changeable(const PointerModes& modes, int index) {
    const int state = modes.found[std::size_t(index)];
    return state == kSet || state == kReset;
}

std::string modeSetting(int mode, bool on) { return "\x1b[?" + std::to_string(mode) + (on ? "h" : "l"); }

}  // namespace

std::string pointerModeQuery() {
    std::string query;
    for (const int mode : kPointerModes) query += "\x1b[?" + std::to_string(mode) + "$p";
    return query;
}

void notePointerModeReport(PointerModes& modes, const TerminalReply& reply) {
    if (reply.kind != TerminalReply::Kind::ModeReport || reply.numbers.size() != 2) return;
    for (std::size_t i = 0; i < kPointerModes.size(); ++i)
        if (reply.numbers[0] == kPointerModes[i] && reply.numbers[1] >= 0 && reply.numbers[1] <= 4)
            modes.found[i] = reply.numbers[1];
}

bool pointerReportsAvailable(const PointerModes& modes) {
    return changeable(modes, kMoves) && changeable(modes, kSgrCells);
}

bool pixelReportsAvailable(const PointerModes& modes) {
    return pointerReportsAvailable(modes) && changeable(modes, kSgrPixels);
}

std::string pointerReportsOn(const PointerModes& modes) {
    if (!pointerReportsAvailable(modes)) return {};
    std::string on = modeSetting(kPointerModes[kMoves], true) + modeSetting(kPointerModes[kSgrCells], true);
    // Set last, so that a terminal keeping one encoding at a time ends up with pixels.
    if (pixelReportsAvailable(modes)) on += modeSetting(kPointerModes[kSgrPixels], true);
    return on;
}

std::string pointerModesRestore(const PointerModes& modes) {
    std::string restore;
    // With 1000 found set and 1003 reset, this gives ?1003l, then ?1000h; states 0, 3 and 4 match
    // neither pass and send nothing.
    for (const int wanted : {kReset, kSet})
        for (std::size_t i = 0; i < kPointerModes.size(); ++i)
            if (modes.found[i] == wanted) restore += modeSetting(kPointerModes[i], wanted == kSet);
    return restore;
}

}  // namespace molven

/*
 * Builds one line of text per event, a keyword and then its numbers separated by single spaces,
 * with no line end.
 */
#include "host/shared/event_lines.h"

#include <cstdio>

namespace molven {

std::string shotName(int number) {
    // %04d sets a least width, not a limit: 7 gives "0007" and 12345 keeps its five digits.
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    return name;
}

std::string shotEventLine(int number) { return "shot " + shotName(number); }

std::string toneEventLine(int frequency, int steps) {
    return "tone " + std::to_string(frequency) + " " + std::to_string(steps);
}

std::string bellEventLine() { return "bell"; }
std::string modeEventLine(int mode) { return "mode " + std::to_string(mode); }
std::string faultEventLine(int number) { return "fault " + std::to_string(number); }

}  // namespace molven

#pragma once
// Text for standard output, checked: a full disk or a closed pipe is an
// error the user hears of, never a silent success. The process's own
// standard output is written without stdio, straight to descriptor 1, so
// that a reader that never reads cannot hold a run that a signal has ended.
#include <ostream>
#include <string_view>

namespace molven {

// Writes and flushes `text`; false after one line on `err` naming `what`
// and the reason. When `out` is std::cout the bytes go to descriptor 1:
// it waits for the reader as long as needed until a stop signal comes;
// from then on it writes only what goes without waiting, and gives up
// without a word (`err` may be the same full pipe; the signal's status
// tells why).
bool writeStandardOutput(std::string_view text, std::string_view what, std::ostream& out, std::ostream& err);

}  // namespace molven

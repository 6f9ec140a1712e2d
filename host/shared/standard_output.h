#pragma once
// Text for standard output, checked: a full disk or a closed pipe is an
// error the user hears of, never a silent success.
#include <ostream>
#include <string_view>

namespace molven {

// Writes and flushes `text`; false after one line on `err` naming `what`
// and the reason.
bool writeStandardOutput(std::string_view text, std::string_view what, std::ostream& out, std::ostream& err);

}  // namespace molven

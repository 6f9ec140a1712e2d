#pragma once
// The lines of events.log for what the program tells its console port.
#include <string>

namespace molven {

std::string toneEventLine(int frequency, int steps);
std::string bellEventLine();
std::string modeEventLine(int mode);
std::string faultEventLine(int number);

}  // namespace molven

#pragma once
// The lines of events.log for what the program tells its console port.
#include <string>

namespace molven {

// A shot's number as its files are named: four digits, "0001".
std::string shotName(int number);
std::string shotEventLine(int number);
std::string toneEventLine(int frequency, int steps);
std::string bellEventLine();
std::string modeEventLine(int mode);
std::string faultEventLine(int number);

}  // namespace molven

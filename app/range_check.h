#pragma once
#include <string>

namespace molven {

struct Program;

// NumberText for a number wider than 16 bits (a span of years).
std::string wideNumberText(long n);
// Ends the run with the range message when the file spans more than 15 years.
void rangeCheck(Program&);

}  // namespace molven

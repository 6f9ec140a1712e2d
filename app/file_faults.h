#pragma once
// The file system's refusals, told as the program's faults.
#include <string>

namespace molven {

// The fault for an errno value of a failed open or look-up.
int faultForErrno(int error);

// Raises the fault for a failed look-up of path. A missing entry is "Path
// not found" when the directory it should stand in is missing too.
[[noreturn]] void raiseFileFault(const std::string& path, int error);

}  // namespace molven

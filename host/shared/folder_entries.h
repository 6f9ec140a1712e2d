#pragma once
// The names in a folder open as a descriptor.
#include <string>
#include <vector>

namespace molven {

// Every entry but "." and ".."; false when the folder cannot be read to its end.
bool folderEntries(int folder, std::vector<std::string>& names);

}  // namespace molven

#pragma once
// Matching a file name to the file system's spelling of it.
#include <cstdint>
#include <string>
#include <vector>

namespace molven {

// The name itself when it names an entry. Otherwise each path component is
// taken as written when that entry exists, else as the entry of its
// directory that matches it ignoring the case of the letters a to z. From
// the first component without any match on, the rest is kept as written, so
// that a look-up of the result fails the way the name itself would.
std::string resolveFileName(const std::string& name);

// The last folder a match read to its end, and its hidden entries (names
// that start with a dot, among them the temporaries of unfinished writes),
// so that a sweep of the same folder later in the run need not read it
// again. Empty (device and inode 0) before any folder was read.
struct ListedFolder {
    std::uint64_t device = 0, inode = 0;
    std::vector<std::string> hiddenNames;
};
const ListedFolder& lastListedFolder();

}  // namespace molven

#pragma once
// Matching a file name to the file system's spelling of it.
#include <string>

namespace molven {

// The name itself when it names an entry. Otherwise each path component is
// taken as written when that entry exists, else as the entry of its
// directory that matches it ignoring the case of the letters a to z. From
// the first component without any match on, the rest is kept as written, so
// that a look-up of the result fails the way the name itself would.
std::string resolveFileName(const std::string& name);

}  // namespace molven

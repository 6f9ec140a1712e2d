#pragma once
// The window's title: the program's name, and the data file's once a chart
// is loaded ("MOLVEN - CASHIN.DAT").
#include <string>
#include <string_view>

namespace molven {

// `fileName` as the program uses it (code page 437, perhaps with folders);
// the title names only its last part, in UTF-8. Empty: the program's name.
std::string windowTitle(std::string_view fileName);

}  // namespace molven

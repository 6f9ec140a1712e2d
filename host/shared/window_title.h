#pragma once
// The title a front-end gives its window: the program's name, the data
// file's once a chart is loaded ("MOLVEN - CASHIN.DAT"), and the point
// under the pointer after it ("MOLVEN - CASHIN.DAT - 87, point 5: 5").
#include <string>
#include <string_view>

namespace molven {

// `fileName` as the program uses it (code page 437, perhaps with folders);
// the title names only its last part, in UTF-8. Empty: the program's name.
std::string windowTitle(std::string_view fileName);

// The same with a readout (point_readout.h) after the file name.
std::string windowTitle(std::string_view fileName, std::string_view readout);

}  // namespace molven

#pragma once
// The title a front-end gives its window, or the terminal its title: the
// program's name, and the data file's once a chart is loaded ("MOLVEN -
// CASHIN.DAT"), and while the pointer is near a point of the chart, what
// that point is ("MOLVEN - CASHIN.DAT - 87, point 5: 5").
#include <string>
#include <string_view>

namespace molven {

// `fileName` as the program uses it (code page 437, perhaps with folders);
// the title names only its last part, in UTF-8. Empty: the program's name.
std::string windowTitle(std::string_view fileName);

// The title with the point readout after it; the title alone when there is none.
std::string titleWithReadout(std::string_view title, std::string_view readout);

}  // namespace molven

// Placeholder until this piece is built.
#include "screen/graphics_mode.h"

#include <stdexcept>

namespace molven {

std::optional<ModeInfo> modeInfo(int) { throw std::logic_error("modeInfo: not built yet"); }
bool displayCanShow(DisplayClass, int) { throw std::logic_error("displayCanShow: not built yet"); }
std::optional<DisplayClass> parseDisplayClass(std::string_view) { throw std::logic_error("parseDisplayClass: not built yet"); }
std::string_view displayClassName(DisplayClass) { throw std::logic_error("displayClassName: not built yet"); }
Display makeDisplay(DisplayClass, ConsolePort&) { throw std::logic_error("makeDisplay: not built yet"); }
void setMode(Display&, std::span<const int>) { throw std::logic_error("setMode: not built yet"); }
void setMode(Display&, int) { throw std::logic_error("setMode: not built yet"); }

}  // namespace molven

// Placeholder until this piece is built.
#include "screen/render.h"

#include <stdexcept>

namespace molven {

RgbImage renderScreen(const Display&, bool, bool) { throw std::logic_error("renderScreen: not built yet"); }
std::string screenText(const Display&) { throw std::logic_error("screenText: not built yet"); }
std::string screenAttributes(const Display&) { throw std::logic_error("screenAttributes: not built yet"); }
std::string lastScreenText(const Display&) { throw std::logic_error("lastScreenText: not built yet"); }

}  // namespace molven

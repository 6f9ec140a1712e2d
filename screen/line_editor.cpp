// Placeholder until this piece is built.
#include "screen/line_editor.h"

#include <stdexcept>

namespace molven {

std::string promptLine(Display&, std::string_view) { throw std::logic_error("promptLine: not built yet"); }

}  // namespace molven

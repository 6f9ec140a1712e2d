// Placeholder until this piece is built.
#include "screen/graphics_text.h"

#include <stdexcept>

namespace molven {

void paintGlyphCell(Display&, int, int, std::uint8_t) { throw std::logic_error("paintGlyphCell: not built yet"); }
void scrollGraphicsRows(Display&, int, int) { throw std::logic_error("scrollGraphicsRows: not built yet"); }
void clearGraphicsRows(Display&, int, int) { throw std::logic_error("clearGraphicsRows: not built yet"); }

}  // namespace molven

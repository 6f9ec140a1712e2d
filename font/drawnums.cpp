// Placeholder until this piece is built.
#include "font/drawnums.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven {

void drawNums(Display&, std::string_view, std::string_view) { throw std::logic_error("drawNums: not built yet"); }

}  // namespace molven

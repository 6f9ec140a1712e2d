// Placeholder until this piece is built.
#include "app/end_screen.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven {

void showBanner(Program&) { throw std::logic_error("showBanner: not built yet"); }
void endScreen(Program&) { throw std::logic_error("endScreen: not built yet"); }

}  // namespace molven

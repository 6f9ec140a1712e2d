// Placeholder until this piece is built.
#include "app/startup.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven {

void runMolven(Display&, std::string_view, std::ostream&) { throw std::logic_error("runMolven: not built yet"); }

}  // namespace molven

// Placeholder until this piece is built.
#include "app/program.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven {

void errorTrap(Program&, const Fault&) { throw std::logic_error("errorTrap: not built yet"); }

}  // namespace molven

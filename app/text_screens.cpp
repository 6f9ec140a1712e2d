// Placeholder until this piece is built.
#include "app/text_screens.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven {

void showHelp(Program&) { throw std::logic_error("showHelp: not built yet"); }
void showDataFile(Program&) { throw std::logic_error("showDataFile: not built yet"); }

}  // namespace molven

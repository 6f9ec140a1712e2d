// Placeholder until this piece is built.
#include "app/loading.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven {

bool fileExists(const std::string&) { throw std::logic_error("fileExists: not built yet"); }
void readHeader(Program&) { throw std::logic_error("readHeader: not built yet"); }
void loadValues(Program&) { throw std::logic_error("loadValues: not built yet"); }

}  // namespace molven

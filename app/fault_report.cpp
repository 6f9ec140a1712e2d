// Placeholder until this piece is built.
#include "app/fault_report.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven {

void faultReport(Program&, const Fault&, std::string_view) { throw std::logic_error("faultReport: not built yet"); }
void drawNumsReported(Program&, std::string_view, std::string_view) { throw std::logic_error("drawNumsReported: not built yet"); }

}  // namespace molven

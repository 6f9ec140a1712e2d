// Placeholder until this piece is built.
#include "font/draw_commands.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven { class StringRegistry {}; }
namespace molven {

void drawCommands(Display&, std::string_view, const StringRegistry&) { throw std::logic_error("drawCommands: not built yet"); }
void drawCommands(Display&, std::string_view) { throw std::logic_error("drawCommands: not built yet"); }

}  // namespace molven

// Placeholder until this piece is built.
#include "screen/text_output.h"

#include <stdexcept>

namespace molven {

std::string numberText(std::int16_t) { throw std::logic_error("numberText: not built yet"); }
void putCharacter(Display&, std::uint8_t) { throw std::logic_error("putCharacter: not built yet"); }
void printText(Display&, std::string_view) { throw std::logic_error("printText: not built yet"); }
void printInteger(Display&, std::int16_t) { throw std::logic_error("printInteger: not built yet"); }
void tabTo(Display&, int) { throw std::logic_error("tabTo: not built yet"); }
void newLine(Display&) { throw std::logic_error("newLine: not built yet"); }
void lineBreak(Display&) { throw std::logic_error("lineBreak: not built yet"); }
void clearScreen(Display&) { throw std::logic_error("clearScreen: not built yet"); }
void moveCursor(Display&, int, int) { throw std::logic_error("moveCursor: not built yet"); }
void setColor(Display&, std::optional<int>, std::optional<int>, std::optional<int>) { throw std::logic_error("setColor: not built yet"); }
void setWidth(Display&, int) { throw std::logic_error("setWidth: not built yet"); }

}  // namespace molven

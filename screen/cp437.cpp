// Placeholder until this piece is built.
#include "screen/cp437.h"

#include <stdexcept>

namespace molven {

char32_t cp437ToUnicode(std::uint8_t) { throw std::logic_error("cp437ToUnicode: not built yet"); }
std::optional<std::uint8_t> unicodeToCp437(char32_t) { throw std::logic_error("unicodeToCp437: not built yet"); }
void appendUtf8(std::string&, char32_t) { throw std::logic_error("appendUtf8: not built yet"); }

}  // namespace molven

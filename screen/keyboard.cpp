// Placeholder until this piece is built.
#include "screen/keyboard.h"

#include <stdexcept>

namespace molven {

std::string keyAvailable(Display&) { throw std::logic_error("keyAvailable: not built yet"); }
void waitAnyKey(Display&) { throw std::logic_error("waitAnyKey: not built yet"); }
char readKeyChar(Display&) { throw std::logic_error("readKeyChar: not built yet"); }
std::string upperCase(std::string) { throw std::logic_error("upperCase: not built yet"); }

}  // namespace molven

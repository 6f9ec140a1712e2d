// Placeholder until this piece is built.
#include "screen/tone.h"

#include <stdexcept>

namespace molven {

int toneSteps(float) { throw std::logic_error("toneSteps: not built yet"); }
void tone(Display&, int, float) { throw std::logic_error("tone: not built yet"); }
void bell(Display&) { throw std::logic_error("bell: not built yet"); }

}  // namespace molven

/*
 * Tries the candidate modes in order and stops at the first that is accepted.
 */
#include "app/find_mode.h"

#include "app/error_screens.h"
#include "app/program.h"
#include "screen/graphics_mode.h"

namespace molven {

void findMode(Program& p) {
    for (std::int16_t candidate : p.modeCandidates) {
        step(p, [&] { p.activeMode = candidate; });
        // Set anew for each candidate, so that a 0 from an earlier one does not count against this
        // one.
        step(p, [&] { p.screenOK = -1; });
        step(p, [&] { setMode(p.display, candidate); });
        if (test(p, [&] { return p.screenOK != 0; })) break;
    }
    if (test(p, [&] { return p.activeMode == 0; })) noGraphicsScreen(p);
}

}  // namespace molven

#include "app/chart.h"

#include "app/key_loop.h"
#include "app/program.h"
#include "app/redraw.h"

namespace molven {

// Each pass draws the whole chart and then waits on keys until S, H or F asks
// for it to be drawn again, so redrawing never deepens the stack.
void runChart(Program& p) {
    for (;;) {
        redraw(p);
        step(p, [&] { keyLoop(p); });
    }
}

}  // namespace molven

// The terminal front-end: what --terminal places a run on, and a run that
// nothing placed where there is no display but a terminal. Also registered
// in a build without it (MOLVEN_FRONTEND_BUILT 0), so that its options are
// understood and a run in the terminal says that this build lacks it.
#include <unistd.h>

#include "host/frontends/terminal/terminal_graphics.h"
#include "host/shared/frontend_registry.h"
#if MOLVEN_FRONTEND_BUILT
#include "host/frontends/terminal/terminal_frontend.h"
#endif

namespace molven {
namespace {

std::string checkGraphics(std::string_view value) {
    if (parseTerminalGraphics(value)) return {};
    return "--terminal-graphics: unknown kind '" + std::string(value) + "'; accepted: auto, sixel, kitty, blocks";
}

constexpr FrontendOption kOptions[] = {
    {.word = "--terminal",
     .help = "  --terminal       runs in the terminal on standard input and output (also\n"
             "                   the choice when there is no display and both are terminals)\n",
     .place = 40},
    {.word = "--terminal-graphics",
     .takesValue = true,
     .help = "  --terminal-graphics KIND\n"
             "                   how the terminal shows graphics screens: auto (default:\n"
             "                   kitty, then sixel, then blocks, as the terminal answers),\n"
             "                   sixel, kitty, blocks (coloured half blocks, any terminal)\n",
     .place = 50,
     .check = checkGraphics},
};

constexpr std::string_view kPlacingWords[] = {"--terminal"};

std::string refuse(const RunOptions&) {
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) return {};
    return "--terminal needs a terminal on standard input and output";
}

#if MOLVEN_FRONTEND_BUILT

std::unique_ptr<Frontend> make(RunTrace& trace, const RunOptions& options) {
    const std::string* graphics = options.valueOf("--terminal-graphics");
    return makeTerminalFrontend(trace, graphics ? *parseTerminalGraphics(*graphics) : TerminalGraphics::Auto);
}

constexpr bool (*kClaimsUnplacedRun)() = terminalIsTheOnlyDisplay;

#else

std::unique_ptr<Frontend> make(RunTrace&, const RunOptions&) {
    return missingFrontend(
        "cannot run in the terminal (this molven was built without it); --headless runs without one");
}

constexpr bool (*kClaimsUnplacedRun)() = nullptr;

#endif

}  // namespace

extern const FrontendRegistration kTerminalRegistration{.name = "terminal",
                                                        .rank = 20,
                                                        .options = kOptions,
                                                        .placingWords = kPlacingWords,
                                                        .claimsUnplacedRun = kClaimsUnplacedRun,
                                                        .refuse = refuse,
                                                        .make = make};

}  // namespace molven

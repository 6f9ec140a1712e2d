#pragma once
// What each front-end tells the program about itself. A front-end's folder
// holds its registration (<name>_registration.cpp): its option words with
// their help lines, the words that place a run on it, what it refuses
// before a run starts, and its factory. The build lists every registration
// it finds (molven_frontend() in host/CMakeLists.txt), also of front-ends
// it does not build, so that their options are still understood and a run
// asking for one is told that this build lacks it.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/shared/frontend.h"
#include "host/shared/run_options.h"
#include "host/shared/run_trace.h"

namespace molven {

struct FrontendOption {
    std::string_view word = {};  // "--terminal-graphics"
    bool takesValue = false;
    // Its lines in --help, each ending with a line end.
    std::string_view help = {};
    // Where it stands in --help and in the list of options (the program's
    // own options stand at 10, 20, ...).
    int place = 0;
    // An error line for a value it does not take; empty when accepted. Null:
    // any value that is not empty.
    std::string (*check)(std::string_view value) = nullptr;
};

struct FrontendRegistration {
    std::string_view name = {};  // "terminal"
    // Registrations are tried in this order (lowest first).
    int rank = 0;
    std::span<const FrontendOption> options = {};
    // Words (of its own options or the program's) that place a run on this
    // front-end; none for the one a run goes to when nothing places it.
    std::span<const std::string_view> placingWords = {};
    // A section of --help of its own ("Keys of the window: ..."), or empty.
    std::string_view helpSection = {};
    // Whether a run that no word placed is this front-end's all the same
    // (the terminal where there is no display); null: never.
    bool (*claimsUnplacedRun)() = nullptr;
    // An error line when the run cannot start on it as asked (exit status
    // 2); empty when it can. Null: never refuses.
    std::string (*refuse)(const RunOptions&) = nullptr;
    std::unique_ptr<Frontend> (*make)(RunTrace&, const RunOptions&) = nullptr;
    // Whether its runs may load a module (a library opened at run time),
    // which a statically linked program cannot: such runs are handed to the
    // dynamically linked twin.
    bool loadsModules = true;
};

// Every registration this build has, in rank order.
std::span<const FrontendRegistration* const> registeredFrontends();

// The front-end a parsed run goes to.
const FrontendRegistration& frontendOfRun(const RunOptions&);

// A front-end that this build lacks: it cannot open, and says so in `why`.
std::unique_ptr<Frontend> missingFrontend(std::string why);

}  // namespace molven

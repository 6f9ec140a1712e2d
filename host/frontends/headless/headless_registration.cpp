// The headless front-end: what --headless and --export place a run on.
#include "host/frontends/headless/headless_frontend.h"
#include "host/shared/frontend_registry.h"

namespace molven {
namespace {

// Describes the headless front-end in one constant record: its option and help, the words that
// place a run on it, a check of the options and a factory.
constexpr FrontendOption kOptions[] = {
    {.word = "--headless",
     .help = "  --headless       no window and no sound; only --keys feeds the keyboard,\n"
             "                   and the run ends when the program asks for a key and\n"
             "                   none is left\n",
     .place = 30},
};

constexpr std::string_view kPlacingWords[] = {"--headless", "--export"};

// An empty string accepts the options; any other text is the reason for refusing them, as when
// --watch is given.
std::string refuse(const RunOptions& options) {
    if (!options.watch) return {};
    return "--watch needs a window or a terminal; --headless and --export read the data file once";
}

// The port keeps a reference to the trace, so the trace must outlive the front-end made here.
std::unique_ptr<Frontend> make(RunTrace& trace, const RunOptions&) { return std::make_unique<HeadlessFrontend>(trace); }

}  // namespace

// Without extern a const at namespace scope has internal linkage, and no other source file could
// refer to it by name.
extern const FrontendRegistration kHeadlessRegistration{.name = "headless",
                                                        .rank = 10,
                                                        .options = kOptions,
                                                        .placingWords = kPlacingWords,
                                                        .refuse = refuse,
                                                        .make = make,
                                                        .loadsModules = false};

}  // namespace molven

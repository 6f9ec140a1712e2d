// The desktop front-end: a window with sound, where a run goes that nothing
// placed elsewhere. Also registered in a build without it
// (MOLVEN_FRONTEND_BUILT 0), so that its options are understood and a
// windowed run says that this build lacks it.
#include <filesystem>

#include "host/shared/frontend_registry.h"
#if MOLVEN_FRONTEND_BUILT
#include "host/frontends/desktop/desktop_frontend.h"
#endif

namespace molven {
namespace {

std::string checkScreenshots(std::string_view value) {
    return value.empty() ? "--screenshots: the folder name is empty" : "";
}

constexpr FrontendOption kOptions[] = {
    {.word = "--screenshots",
     .takesValue = true,
     .help = "  --screenshots DIR\n"
             "                   the folder where Print-Screen saves the screen in the\n"
             "                   window (default: the current folder; made when missing)\n",
     .place = 100,
     .check = checkScreenshots},
};

constexpr std::string_view kKeysHelp =
    "\n"
    "Keys of the window:\n"
    "  Alt+Enter        full screen on or off\n"
    "  Print-Screen     saves the screen as molven-YYYYMMDD-HHMMSS.png (in\n"
    "                   --screenshots DIR); Ctrl+Print-Screen goes to the program\n"
    "  Ctrl+Shift+S     saves the screen as Print-Screen does (for desktops that\n"
    "                   take Print-Screen for themselves)\n"
    "  Ctrl+Q           closes the window and ends the program\n";

// The folder is made when the first screenshot is saved; a file in its place is refused now.
std::string refuse(const RunOptions& options) {
    const std::string* folder = options.valueOf("--screenshots");
    if (!folder || !std::filesystem::exists(*folder) || std::filesystem::is_directory(*folder)) return {};
    return "--screenshots: " + *folder + " is not a folder";
}

std::unique_ptr<Frontend> make(RunTrace& trace, const RunOptions& options) {
#if MOLVEN_FRONTEND_BUILT
    return makeDesktopFrontend(trace, options);
#else
    (void)trace, (void)options;
    return missingFrontend("cannot open a window (this molven was built without one); --headless runs without one");
#endif
}

}  // namespace

extern const FrontendRegistration kDesktopRegistration{
    .name = "desktop", .rank = 30, .options = kOptions, .helpSection = kKeysHelp, .refuse = refuse, .make = make};

}  // namespace molven

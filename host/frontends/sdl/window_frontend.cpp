/*
 * Turns the separately loaded window module into a Frontend: it finds the module, loads its device
 * table and builds a WindowPort on that table, which then serves as the console. The port does not
 * exist until open() gets as far as a loaded device, so the other methods, which dereference it
 * unchecked, may only be called after open() has returned true.
 */
#include "host/frontends/sdl/window_frontend.h"

#include <optional>

#include "host/frontends/sdl/window_loader.h"
#include "host/frontends/sdl/window_port.h"
#include "host/shared/program_folder.h"

namespace molven {
namespace {

class WindowFrontend : public Frontend {
public:
    WindowFrontend(RunTrace& trace, std::filesystem::path screenshots)
        : trace_(trace), screenshots_(std::move(screenshots)) {}

    bool open(std::string& error) override {
        std::string why;
        const std::filesystem::path module = findModule(kWindowModuleFileName, why);
        // An empty path skips the load, so `why` still holds the reason from the search.
        const WindowDevice* device = module.empty() ? nullptr : loadWindowDevice(module, why);
        if (!device) {
            error = "cannot load the window module (" + why + "); --headless runs without one";
            return false;
        }
        port_.emplace(trace_, *device, screenshots_);
        if (!port_->open(why)) {
            error = "cannot open a window (" + why + "); --headless runs without one";
            return false;
        }
        return true;
    }

    ConsolePort& port() override { return *port_; }
    void finish(Display& display) override { port_->finish(display); }
    bool lostWhileFinishing() const override { return port_->lost(); }

private:
    RunTrace& trace_;
    std::filesystem::path screenshots_;
    std::optional<WindowPort> port_;
};

}  // namespace

std::unique_ptr<Frontend> makeWindowFrontend(RunTrace& trace, const RunOptions& options) {
    return std::make_unique<WindowFrontend>(trace, options.screenshotsDir.value_or("."));
}

}  // namespace molven

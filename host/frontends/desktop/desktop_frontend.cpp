/*
 * Loads the window module only when open is called, then builds the port on the module's device
 * table and passes the run's later calls on to that port.
 */
#include "host/frontends/desktop/desktop_frontend.h"

#include <optional>

#include "host/frontends/desktop/desktop_loader.h"
#include "host/frontends/desktop/desktop_port.h"

namespace molven {
namespace {

class DesktopFrontend : public Frontend {
public:
    DesktopFrontend(RunTrace& trace, std::filesystem::path screenshots)
        : trace_(trace), screenshots_(std::move(screenshots)) {}

    bool open(std::string& error) override {
        std::string why;
        const DesktopDevice* device = loadDesktopDevice(why);
        if (!device) {
            error = why + "; --headless runs without one";
            return false;
        }
        // The port keeps a reference to the device table, so it can be built only once loading has
        // succeeded; until then port, finish and lostWhileFinishing would dereference an empty
        // optional.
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
    std::optional<DesktopPort> port_;
};

}  // namespace

std::unique_ptr<Frontend> makeDesktopFrontend(RunTrace& trace, const RunOptions& options) {
    const std::string* screenshots = options.valueOf("--screenshots");
    // Without --screenshots the pictures go to the current folder.
    return std::make_unique<DesktopFrontend>(trace, screenshots ? *screenshots : ".");
}

}  // namespace molven

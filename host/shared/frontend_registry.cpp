/*
 * Sorts the build's registrations by rank once and finds a run's front-end among them by name. It
 * also supplies a placeholder front-end whose open fails with a given reason.
 */
#include "host/shared/frontend_registry.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace molven {

// The list the build makes of every front-end folder's registration.
extern const FrontendRegistration* const kFrontendList[];
extern const std::size_t kFrontendCount;

namespace {

class MissingFrontend : public Frontend {
public:
    explicit MissingFrontend(std::string why) : why_(std::move(why)) {}
    bool open(std::string& error) override {
        error = why_;
        return false;
    }
    // A run whose open failed is not started, so nothing may ask this front-end for a port; doing
    // so ends the process.
    ConsolePort& port() override { std::terminate(); }

private:
    std::string why_;
};

}  // namespace

std::span<const FrontendRegistration* const> registeredFrontends() {
    // Built on the first call and kept for the process, so the returned span stays valid. Equal
    // ranks keep the build's order.
    static const std::vector<const FrontendRegistration*> ranked = [] {
        std::vector<const FrontendRegistration*> list(kFrontendList, kFrontendList + kFrontendCount);
        std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->rank < b->rank; });
        return list;
    }();
    return ranked;
}

const FrontendRegistration& frontendOfRun(const RunOptions& options) {
    for (const FrontendRegistration* frontend : registeredFrontends())
        if (frontend->name == options.frontend) return *frontend;
    std::terminate();
}

std::unique_ptr<Frontend> missingFrontend(std::string why) { return std::make_unique<MissingFrontend>(std::move(why)); }

}  // namespace molven

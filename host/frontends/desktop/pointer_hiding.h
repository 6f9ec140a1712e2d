#pragma once
// The mouse pointer is shown over the window while it moves and hidden once
// it has been still for a moment, so that it does not cover the chart. The
// moment is a timeout of the event wait, never a wake-up of its own.
#include <cstdint>

namespace molven {

class PointerHiding {
public:
    static constexpr std::uint32_t kStillMs = 1000;

    // The pointer moved at `now` (or the window opened): whether it must be
    // shown again.
    bool moved(std::uint32_t now) {
        hideAt_ = now + kStillMs;
        timing_ = true;
        if (shown_) return false;
        shown_ = true;
        return true;
    }

    // Milliseconds the wait may last before the pointer is to be hidden; -1
    // when it is hidden already.
    int timeout(std::uint32_t now) const {
        if (!timing_) return -1;
        const auto left = std::int32_t(hideAt_ - now);
        return left > 0 ? int(left) : 0;
    }

    // Whether the pointer is to be hidden now (true once per stillness).
    bool hideDue(std::uint32_t now) {
        if (!timing_ || timeout(now) > 0) return false;
        timing_ = false;
        shown_ = false;
        return true;
    }

private:
    bool shown_ = true;
    bool timing_ = false;
    std::uint32_t hideAt_ = 0;
};

}  // namespace molven

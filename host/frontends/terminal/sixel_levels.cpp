#include "host/frontends/terminal/sixel_levels.h"

#include <array>
#include <cstdlib>

namespace molven {
namespace {

// |percent x 255 - level x 100|: how far a percent is from the level itself.
int plainDistance(int percent, int level) { return std::abs(percent * 255 - level * 100); }

constexpr int kNeighbours = 2;  // the shown level is within a step of the plain percent

std::array<std::uint8_t, 256> makePercents() {
    std::array<std::uint8_t, 256> percents{};
    for (int level = 0; level < 256; ++level) {
        const int plain = (level * 100 + 127) / 255;
        int best = plain;
        for (int percent = plain - kNeighbours; percent <= plain + kNeighbours; ++percent) {
            if (percent < 0 || percent > 100) continue;
            const int error = std::abs(sixelShownLevel(percent) - level);
            const int bestError = std::abs(sixelShownLevel(best) - level);
            if (error < bestError || (error == bestError && plainDistance(percent, level) < plainDistance(best, level)))
                best = percent;
        }
        percents[std::size_t(level)] = std::uint8_t(best);
    }
    return percents;
}

}  // namespace

int nearestSixelPercent(std::uint8_t level) {
    static const std::array<std::uint8_t, 256> percents = makePercents();
    return percents[level];
}

}  // namespace molven

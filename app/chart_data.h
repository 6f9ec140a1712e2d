#pragma once
// The data file's contents, as loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "app/bounded_text.h"

namespace molven {

inline constexpr std::int16_t UnknownValue = -999;

struct ChartData {
    std::string fileName;
    std::int16_t scrnMode = 0;
    std::int16_t numPoints = 0;
    std::int16_t firstYear = 0;
    std::int16_t lastYear = 0;
    BoundedText heading;

    // Values: years firstYear..lastYear by points 1..numPoints; exists only
    // when valuesCreated. YearVisible likewise.
    bool valuesCreated = false;
    std::vector<std::int16_t> values;
    bool yearVisibleCreated = false;
    std::vector<std::int16_t> yearVisible;  // -1 shown, 0 hidden

    int yearCount() const { return int(lastYear) - int(firstYear) + 1; }
    std::int16_t& value(int year, int point) {
        return values[std::size_t(year - firstYear) * std::size_t(numPoints) + std::size_t(point - 1)];
    }
    std::int16_t value(int year, int point) const {
        return values[std::size_t(year - firstYear) * std::size_t(numPoints) + std::size_t(point - 1)];
    }
    std::int16_t& visible(int year) { return yearVisible[std::size_t(year - firstYear)]; }
};

}  // namespace molven

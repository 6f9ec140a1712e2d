#pragma once
// The largest chart the program takes: 15 years of 2184 points in mode 12,
// with values spread over four digits and a few unknown ones. Each year's
// line wanders in small steps, as a series of measurements does; the noisy
// form jumps anywhere from one point to the next (every stroke is long), the
// worst case for drawing.
#include <filesystem>
#include <string>

namespace molven::bench {

inline constexpr int kLargestYears = 15;
inline constexpr int kLargestPoints = 2184;

enum class ChartShape { Wandering, Noisy };

std::string largestChartText(ChartShape);
void writeLargestChart(const std::filesystem::path&, ChartShape);

// A data file written once per process, removed at its end.
const std::filesystem::path& largestChartFile(ChartShape = ChartShape::Wandering);

}  // namespace molven::bench

/*
 * Holds the chart's keys and their meanings in a constant table; the span points into it and stays
 * valid throughout the run.
 */
#include "host/shared/chart_keys.h"

namespace molven {
namespace {

constexpr ChartKeyLine kChartKeyLines[] = {
    {"G", "grid points on or off"},
    {"S", "base line between the smallest value and zero"},
    {"1-9 0 ! @ # $ %", "hide or show year 1 to 15"},
    {"H", "the help pages"},
    {"F", "list the data file"},
    {"E, Esc", "end"},
};

}  // namespace

std::span<const ChartKeyLine> chartKeyLines() { return kChartKeyLines; }

}  // namespace molven

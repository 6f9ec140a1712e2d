/*
 * Generates the largest chart's text from a fixed pseudo-random sequence and keeps it in temporary
 * files for the benchmarks. The first request for a file writes both shapes, each in its own
 * directory, and later requests return the same paths. The directories are removed when the
 * statics are destroyed at normal exit.
 */
#include "largest_chart.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace molven::bench {
namespace {

constexpr int kFirstYear = 85;
constexpr int kValuesPerLine = 12;
constexpr int kLowest = -500, kHighest = 4999;

// A fixed sequence, so that every run loads the same file.
struct ValueSequence {
    ChartShape shape;
    std::uint32_t state = 12345;
    int last = 0;

    // Uses the upper 16 bits, because the low bits of such a generator repeat after short periods.
    // The range must not be zero.
    std::uint32_t random(std::uint32_t range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    }
    void startYear(int year) { last = 200 + 300 * year; }
    int next() {
        // The noisy jump subtracts last, so the sum is a fresh value from -500 to 4999; the
        // wandering one moves by -20 to 20.
        const int jump =
            shape == ChartShape::Noisy ? int(random(kHighest - kLowest + 1)) + kLowest - last : int(random(41)) - 20;
        last = std::clamp(last + jump, kLowest, kHighest);
        // A gap leaves last untouched, so the walk resumes from it. -999 lies below kLowest and
        // cannot be mistaken for a value.
        return random(97) == 0 ? -999 : last;
    }
};

struct ScratchFile {
    std::filesystem::path path;
    explicit ScratchFile(ChartShape shape) {
        std::string pattern = (std::filesystem::temp_directory_path() / "molven-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in pattern, which is then the directory's
        // real path.
        if (!mkdtemp(pattern.data())) std::abort();
        path = std::filesystem::path(pattern) / "LARGEST.DAT";
        writeLargestChart(path, shape);
    }
    ~ScratchFile() {
        // The overload taking an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path.parent_path(), ignored);
    }
};

}  // namespace

std::string largestChartText(ChartShape shape) {
    std::string text = "12, " + std::to_string(kLargestPoints) + ", " + std::to_string(kFirstYear) + ", " +
                       std::to_string(kFirstYear + kLargestYears - 1) + ", \"Largest chart\"\r\n";
    ValueSequence values{shape};
    for (int year = 0; year < kLargestYears; ++year) {
        values.startYear(year);
        for (int point = 1; point <= kLargestPoints; ++point) {
            text += std::to_string(values.next());
            text += point % kValuesPerLine == 0 || point == kLargestPoints ? "\r\n" : ", ";
        }
    }
    return text;
}

void writeLargestChart(const std::filesystem::path& path, ChartShape shape) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << largestChartText(shape);
    if (!out) std::abort();
}

const std::filesystem::path& largestChartFile(ChartShape shape) {
    static const ScratchFile wandering(ChartShape::Wandering), noisy(ChartShape::Noisy);
    return shape == ChartShape::Noisy ? noisy.path : wandering.path;
}

}  // namespace molven::bench

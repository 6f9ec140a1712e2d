// The terminal's pictures of the largest chart (mode 12 at scale 2, 1280 x
// 960): encoded and written to /dev/null, as sixel, kitty and blocks; and
// the size of a sixel frame of the example chart.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "host/frontends/terminal/cell_grid_writer.h"
#include "host/frontends/terminal/kitty_encoder.h"
#include "host/frontends/terminal/picture_fit.h"
#include "host/frontends/terminal/screen_cells.h"
#include "host/frontends/terminal/sixel_encoder.h"
#include "largest_chart.h"
#include "screen/render.h"
#include "screen/sharp_scale.h"
#include "drawn_chart.h"

namespace molven::bench {
namespace {

// write may accept only part of the bytes, so the rest is offered again starting at `at`. An error
// or a zero return drops what is left without a report.
void writeAll(int fd, const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (written <= 0) return;
        at += std::size_t(written);
    }
}

// ScaledOnly stops after scaling and Numbered after numbering; neither fills `frame`, so both
// write nothing and report a frame_KB of 0.
enum class Kind { Sixel, Kitty, Blocks, ScaledOnly, Numbered };

// Renders the same loaded chart in each pass and turns it into the picture that `kind` asks for.
// The images, encoders and buffers are declared outside the loop, so whatever they hold after one
// pass is there for the next.
void terminalPicture(benchmark::State& state, const std::filesystem::path& file, Kind kind) {
    DrawnChart chart(file);
    if (!chart.ok) {
        state.SkipWithError("the chart did not draw");
        return;
    }
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    IndexedImage native;
    SharpScaler scaler;
    ScaledPicture scaled;
    ColourNumbering numbering;
    NumberedPicture registers;
    SixelEncoder sixel;
    KittyEncoder kitty;
    BlockPicture blocks;
    CellGridWriter cells;
    std::vector<TerminalCell> grid;
    std::string frame;
    for (auto _ : state) {
        frame.clear();
        renderIndexedInto(chart.display, native, true, true);
        if (kind == Kind::Blocks) {
            cells.forget();
            blocks.cells(native, 0, blockGridFor(160, 50), grid);
            cells.append(grid, 106, 50, ColourDepth::True, frame);
        } else {
            // The doubling applies to displaySize's answer, not to the native pixel size: 640 x
            // 480 becomes the 1280 x 960 that is shown.
            const PictureSize whole = displaySize({native.width, native.height});
            const PictureSize shown{whole.width * 2, whole.height * 2};
            if (kind == Kind::Sixel) {
                // As the terminal sends it: a whole multiple of the screen
                // is enlarged by the encoder.
                const int factor = wholeFactor({native.width, native.height}, shown);
                // A factor above 0 keeps the picture at native size and leaves the enlarging to
                // `append`: with a factor of 2, it is scaled to native size here and enlarged
                // twice there. With no factor, the scaler goes all the way to `shown` and the
                // encoder enlarges by 1.
                scaleScreenInto(scaler, native, factor > 0 ? PictureSize{native.width, native.height} : shown, scaled);
                numberSixelRegisters(numbering, scaled, kSixelRegisters, registers);
                sixel.append(registers, std::max(factor, 1), frame);
                writeAll(devNull, frame);
                continue;
            }
            // The remaining kinds have no encoder that enlarges, so they get the picture at its
            // full shown size. Numbered therefore numbers the enlarged pixels, while Sixel numbers
            // the native ones whenever it finds a factor.
            scaleScreenInto(scaler, native, shown, scaled);
            if (kind == Kind::Numbered) numberSixelRegisters(numbering, scaled, kSixelRegisters, registers);
            if (kind == Kind::Kitty) {
                kitty.append(scaled, frame);
            }
        }
        writeAll(devNull, frame);
    }
    // `frame` is cleared at the start of each pass, so this is the size of the last frame, not a
    // sum.
    state.counters["frame_KB"] = double(frame.size()) / 1024.0;
    if (kind == Kind::Sixel) state.counters["registers"] = double(registers.colours.size());
    ::close(devNull);
}

void largestChartSixel(benchmark::State& state) { terminalPicture(state, largestChartFile(), Kind::Sixel); }
void largestChartKitty(benchmark::State& state) { terminalPicture(state, largestChartFile(), Kind::Kitty); }
void largestChartBlocks(benchmark::State& state) { terminalPicture(state, largestChartFile(), Kind::Blocks); }
void exampleChartSixel(benchmark::State& state) {
    // The path is joined by literal concatenation, so the build has to define MOLVEN_SOURCE_DIR as
    // a string literal.
    terminalPicture(state, MOLVEN_SOURCE_DIR "/examples/cashin.dat", Kind::Sixel);
}
// The parts of a sixel frame: the screen scaled, and its pixels numbered by register.
void largestChartScaled(benchmark::State& state) { terminalPicture(state, largestChartFile(), Kind::ScaledOnly); }
// Includes the scaling, so the cost of numbering alone is this time less that of
// largestChartScaled.
void largestChartNumbered(benchmark::State& state) { terminalPicture(state, largestChartFile(), Kind::Numbered); }
BENCHMARK(largestChartSixel)->Unit(benchmark::kMillisecond);
BENCHMARK(largestChartScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(largestChartNumbered)->Unit(benchmark::kMillisecond);
BENCHMARK(largestChartKitty)->Unit(benchmark::kMillisecond);
BENCHMARK(largestChartBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(exampleChartSixel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace molven::bench

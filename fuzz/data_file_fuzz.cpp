// Any bytes as a data file: the header is read, the span checked, the values
// loaded and the scale set up, once under the error trap as the file's
// ScrnMode makes it, and once with the trap passing over every fault after
// the header (ScrnMode forced to 0). The loaded tables and the scale must
// then agree with each other. The same bytes are also read as number
// fields twice over, through the buffer's fast path for plain decimals and
// through the full syntax alone: field by field, the values and faults
// must be the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>

#include "app/chart.h"
#include "app/loading.h"
#include "app/program.h"
#include "app/range_check.h"
#include "app/data_file.h"
#include "app/field_reader.h"
#include "fuzz_check.h"
#include "fuzz_entry.h"
#include "fuzz_port.h"
#include "scratch_folder.h"
#include "screen/fault.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "screen/text_output.h"

namespace molven::fuzz {
namespace {

enum class TrapRule { AsRead, PassOverAfterHeader };

std::int16_t labelWidthOf(std::int16_t n) { return std::int16_t(numberText(n).size()); }

void checkTables(const ChartData& data) {
    if (data.valuesCreated) {
        FUZZ_CHECK(data.numPoints >= 1 && data.lastYear >= data.firstYear, "Values made for %d points, years %d to %d",
                   data.numPoints, data.firstYear, data.lastYear);
        const std::size_t cells = std::size_t(data.yearCount()) * std::size_t(data.numPoints);
        FUZZ_CHECK(cells <= 32768, "Values of %zu cells", cells);
        FUZZ_CHECK(data.values.size() == cells, "Values holds %zu cells, not %zu", data.values.size(), cells);
    }
    if (data.yearVisibleCreated) {
        FUZZ_CHECK(data.yearVisible.size() == std::size_t(data.yearCount()), "YearVisible of %zu years",
                   data.yearVisible.size());
        FUZZ_CHECK(
            std::all_of(data.yearVisible.begin(), data.yearVisible.end(), [](std::int16_t f) { return f == -1; }),
            "a year is hidden after loading");
    }
}

// The scale worked out again from the table alone.
void checkScale(const ChartData& data, const ChartScale& scale) {
    std::int16_t maxVal = 0, minVal = 32767;
    if (data.valuesCreated) {
        for (const std::int16_t v : data.values) {
            maxVal = std::max(maxVal, v);
            if (v != kUnknownValue) minVal = std::min(minVal, v);
        }
    }
    FUZZ_CHECK(scale.maxVal == maxVal, "MaxVal %d, expected %d", scale.maxVal, maxVal);
    FUZZ_CHECK(scale.minVal == minVal, "MinVal %d, expected %d", scale.minVal, minVal);
    const std::int16_t width = std::max(labelWidthOf(maxVal), labelWidthOf(minVal));
    FUZZ_CHECK(scale.labelWidth == width, "LabelWidth %d, expected %d", scale.labelWidth, width);
    FUZZ_CHECK(scale.bottom == minVal && scale.bottomIsZero == 0, "Bottom %d (%d)", scale.bottom, scale.bottomIsZero);
    FUZZ_CHECK(scale.axisColor == 7 && scale.gridColor == 0, "colours %d %d", scale.axisColor, scale.gridColor);
}

void loadOnce(const std::string& fileName, TrapRule rule) {
    FuzzPort port({}, 0);
    Display display = makeDisplay(DisplayClass::Vga, port);
    std::ostringstream console;
    Program program(display, console);
    program.data.fileName = fileName;
    try {
        readHeader(program);
        rangeCheck(program);
    } catch (const ProgramEnd&) {
        return;  // the error screen, or the range message: the run is over
    }
    if (rule == TrapRule::PassOverAfterHeader) program.data.scrnMode = 0;
    const bool passOver = program.data.scrnMode == 0;
    try {
        loadValues(program);
        step(program, [&] { setUpScale(program); });
    } catch (const ProgramEnd& end) {
        FUZZ_CHECK(!passOver, "the run ended (reason %d) although ScrnMode is 0", int(end.reason));
        return;
    }
    FUZZ_CHECK(!program.dataFile, "the data file is still open after loading");
    checkTables(program.data);
    checkScale(program.data, program.scale);
}

// The field's value, or its fault as a negative number.
int readOneField(DataFile& file, void (*read)(DataFile*, std::int16_t&), std::int16_t& field) {
    try {
        read(&file, field);
        return field;
    } catch (const Fault& f) {
        return -f.number;
    }
}

void compareFieldPaths(const std::string& fileName) {
    std::unique_ptr<DataFile> fast, full;
    try {
        fast = DataFile::open(fileName);
        full = DataFile::open(fileName);
    } catch (const Fault&) {
        return;
    }
    std::int16_t fastField = 0, fullField = 0;
    for (int field = 1;; ++field) {
        const int byFast = readOneField(*fast, readNumberField, fastField);
        const int bySyntax = readOneField(*full, readNumberFieldBySyntax, fullField);
        FUZZ_CHECK(byFast == bySyntax, "field %d reads %d through the fast path, %d through the full syntax", field,
                   byFast, bySyntax);
        if (bySyntax == -fault::kInputPastEndOfFile) return;
    }
}

}  // namespace

void fuzzOneInput(ByteReader& in) {
    const std::filesystem::path file = scratchFolder() / "DATA.DAT";
    writeFile(file, in.rest());
    loadOnce(file.string(), TrapRule::AsRead);
    loadOnce(file.string(), TrapRule::PassOverAfterHeader);
    compareFieldPaths(file.string());
}

}  // namespace molven::fuzz

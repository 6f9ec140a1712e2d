#pragma once
// A program state with a chart loaded by hand, on a real display driven
// through a FakePort.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/chart.h"
#include "app/loading.h"
#include "app/program.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "support/fake_port.h"
#include "support/scratch_folder.h"

namespace molven::chart_test {

// The example of the help screen: two years of twelve points, "Cash In".
inline const std::vector<std::vector<std::int16_t>> CashInValues = {
    {1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12},
    {13, 14, 15, 16, 17, 18, -999, 20, -21, 22, 23, 24},
};

// Values year by year; every year the same number of points.
inline ChartData chartData(std::int16_t scrnMode, std::int16_t firstYear,
                           const std::vector<std::vector<std::int16_t>>& years, std::string heading) {
    ChartData data;
    data.scrnMode = scrnMode;
    data.numPoints = std::int16_t(years.front().size());
    data.firstYear = firstYear;
    data.lastYear = std::int16_t(firstYear + int(years.size()) - 1);
    data.heading = std::move(heading);
    data.valuesCreated = true;
    for (const auto& year : years) data.values.insert(data.values.end(), year.begin(), year.end());
    data.yearVisibleCreated = true;
    data.yearVisible.assign(years.size(), -1);
    return data;
}

// A copy of the example file of the help screen with its first field (the
// screen mode) replaced; returns the copy's name.
inline std::string exampleFileWithMode(const std::string& firstField) {
    std::ifstream in(std::string(MOLVEN_SOURCE_DIR) + "/examples/cashin.dat", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.replace(0, text.find(','), firstField);
    const auto name = testing::programScratch().path("cashin-" + firstField + ".dat");
    std::ofstream(name, std::ios::binary) << text;
    return name.string();
}

struct ChartRun {
    // The chart of a data file, loaded as the start-up loads it.
    ChartRun(const std::string& fileName, std::int16_t activeMode, DisplayClass displayClass)
        : display(makeDisplay(displayClass, port)), program(display, console) {
        program.data.fileName = fileName;
        readHeader(program);
        loadValues(program);
        program.activeMode = activeMode;
        program.liftBack = "bu3";
        setUpScale(program);
    }

    explicit ChartRun(ChartData data, std::int16_t activeMode, DisplayClass displayClass = DisplayClass::Vga)
        : display(makeDisplay(displayClass, port)), program(display, console) {
        program.data = std::move(data);
        program.activeMode = activeMode;
        program.liftBack = "bu3";
        setUpScale(program);
    }

    void queue(std::string_view keys) {
        for (const char key : keys) display.keys.push_back(KeyEvent::character(std::uint8_t(key)));
    }
    void queue(KeyEvent key) { display.keys.push_back(key); }

    // Runs the chart until the keys run out (or the run ends otherwise).
    EndReason run() {
        try {
            runChart(program);
        } catch (const ProgramEnd& end) {
            return end.reason;
        }
    }

    testing::FakePort port;
    Display display;
    std::ostringstream console;
    Program program;
};

}  // namespace molven::chart_test

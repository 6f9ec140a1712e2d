/*
 * Reads keys one at a time while the chart is shown and carries out their commands. Toggling the
 * grid or a year repaints just that part, reports the chart and keeps the loop going. S, H and F
 * make actOnKey return false, which ends keyLoop so that the whole chart can be drawn again.
 */
#include "app/key_loop.h"

#include <string>
#include <string_view>

#include "app/chart_report.h"
#include "app/end_screen.h"
#include "app/grid.h"
#include "app/program.h"
#include "app/text_screens.h"
#include "app/year_lines.h"
#include "screen/keyboard.h"
#include "screen/tone.h"

namespace molven {

namespace {

constexpr std::string_view YearKeys = "1234567890!@#$%";
constexpr unsigned char Escape = 27;

void shortTone(Program& p) {
    step(p, [&] { tone(p.display, 500, 0.5f); });
}

void toggleGrid(Program& p) {
    ChartScale& s = p.scale;
    // With GridColor 0 drawGrid clears the points, so one drawing routine serves both directions.
    step(p, [&] { s.gridColor = s.gridColor == 0 ? s.axisColor : std::int16_t(0); });
    step(p, [&] { drawGrid(p); });
    reportChart(p);
}

void toggleBottom(Program& p) {
    ChartScale& s = p.scale;
    // Reads the flag before the next step flips it. From flag 0, bottom becomes 0 and the flag -1;
    // another press brings back minVal and flag 0.
    step(p, [&] { s.bottom = s.bottomIsZero != 0 ? s.minVal : std::int16_t(0); });
    step(p, [&] { s.bottomIsZero = std::int16_t(~s.bottomIsZero); });
}

void toggleYear(Program& p, std::int16_t keyIndex) {
    ChartData& data = p.data;
    const std::int16_t yearCount = std::int16_t(data.lastYear - data.firstYear + 1);
    // With three years in the file, key 5 only sounds the tone.
    if (yearCount < keyIndex) return shortTone(p);
    const std::int16_t year = std::int16_t(data.firstYear + keyIndex - 1);
    // Chosen before the flag is flipped: a shown line is drawn over in colour 0, a hidden one in
    // its key index, which is also its colour in drawLegend.
    step(p, [&] { p.lineColor = data.visible(year) != 0 ? std::int16_t(0) : keyIndex; });
    step(p, [&] { data.visible(year) = std::int16_t(~data.visible(year)); });
    step(p, [&] { drawYearLine(p, year); });
    reportChart(p);
}

// Acts on one key; false when the chart is to be drawn again.
bool actOnKey(Program& p, unsigned char key) {
    if (key == 'G') {
        toggleGrid(p);
    } else if (key == 'S') {
        toggleBottom(p);
        return false;
    } else if (key == 'E' || key == Escape) {
        step(p, [&] { endScreen(p); });
    } else if (key == 'H') {
        step(p, [&] { showHelp(p); });
        return false;
    } else if (key == 'F') {
        step(p, [&] { showDataFile(p); });
        return false;
    } else if (const std::int16_t keyIndex = yearKeyIndex(key); keyIndex != 0) {
        toggleYear(p, keyIndex);
    } else {
        shortTone(p);
    }
    return true;
}

}  // namespace

std::int16_t yearKeyIndex(unsigned char key) {
    const std::size_t position = YearKeys.find(char(key));
    return position == std::string_view::npos ? 0 : std::int16_t(position + 1);
}

void keyLoop(Program& p) {
    bool stay = true;
    while (stay) {
        std::string key;
        step(p, [&] { key = upperCase(std::string(1, readKeyChar(p.display))); });
        // An empty key becomes NUL, which matches no command and so only sounds the tone.
        stay = actOnKey(p, static_cast<unsigned char>(key.empty() ? '\0' : key[0]));
    }
}

}  // namespace molven

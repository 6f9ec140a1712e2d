/*
 * Builds the chart's expected picture on a Canvas without calling the program's own drawing.
 * drawChart reduces a Chart's values to Figures (extremes, base line and Tick) and makes from them
 * the Mapping that turns chart units into pixels. The drawing helpers and the TextLayer then paint
 * that one Canvas in turn, later paint replacing earlier paint, so the order of calls in drawChart
 * decides the colour wherever two items meet. Lines, labels and grid points take their colours
 * through paintedColour, which fits a colour number to the screen mode.
 */
#pragma once
// An independent picture of the chart, built from the chart's rules alone:
// its own scale, window mapping, lines, number glyphs and legend layout. The
// expected pictures of the pixel tests come from here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/model/canvas.h"
#include "app/model/number_glyphs.h"
#include "app/model/straight_line.h"
#include "screen/font_data.h"

namespace molven::chart_model {

struct ModeGeometry {
    int width, height, cellHeight;
    bool twoColour;
    int defaultForeground;
};

// A number other than 12 or 9 gets the mode 2 geometry. The width of 640 in each mode gives the
// text layer its 80 columns of 8 pixels.
inline ModeGeometry modeGeometry(int mode) {
    switch (mode) {
    case 12: return {640, 480, 16, false, 15};
    case 9: return {640, 350, 14, false, 15};
    default: return {640, 200, 8, true, 1};  // mode 2
    }
}

constexpr int Unknown = -999;

// What the chart shows: the data and the state the keys leave.
struct Chart {
    ModeGeometry mode;
    int firstYear;
    // There must be at least one year: numPoints reads the first, and its length sets the
    // horizontal scale for the rest.
    std::vector<std::vector<int>> values;  // by year, then point
    std::string heading;
    bool bottomAtZero = false;
    int gridColour = 0;
    // If not empty, it needs an entry for each year, because shown indexes it by year.
    std::vector<bool> visible = {};  // empty: every year shown

    int numPoints() const { return int(values.front().size()); }
    bool shown(std::size_t year) const { return visible.empty() || visible[year]; }
};

// The scale of the chart as the keys leave it.
struct Figures {
    // Values that are all negative leave maxVal at 0; values that are all Unknown leave minVal at
    // 32767.
    int maxVal = 0, minVal = 32767, bottom = 0, tick = 1;
};

inline Figures figuresOf(const Chart& chart) {
    Figures f;
    for (const auto& year : chart.values) {
        for (const int v : year) {
            f.maxVal = std::max(f.maxVal, v);
            if (v != Unknown) f.minVal = std::min(f.minVal, v);
        }
    }
    f.bottom = chart.bottomAtZero ? 0 : f.minVal;
    const int span = f.maxVal - f.bottom;
    // Values from -21 to 24 span 45, so Tick is 55 / 20 = 2. The lower limit of 1 keeps the loops
    // that step by Tick moving forward.
    f.tick = span < 0 ? 1 : std::max((span + 10) / 20, 1);
    return f;
}

// The blank takes the place of the minus, so 24 and -21 both fill three characters.
inline std::string signedText(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

inline std::uint8_t paintedColour(const ModeGeometry& mode, int colour) {
    // Only the low byte counts, so 256 paints as 0. In the other modes the line of a sixteenth
    // year, colour 16, is painted as 15.
    const int low = colour & 255;
    if (mode.twoColour) return low == 0 ? 0 : 1;
    return std::uint8_t(std::min(low, 15));
}

// World to pixel: x from 0 to NumPoints across, y from one Tick below the
// base line (bottom edge) to one Tick above MaxVal (top edge).
struct Mapping {
    double xmin, xmax, ymin, ymax;
    float sx, sy;

    Mapping(const Chart& chart, const Figures& f) {
        xmin = 0, xmax = chart.numPoints();
        ymin = f.bottom - f.tick, ymax = f.maxVal + f.tick;
        // With only Unknown values the base line is 32767 and MaxVal 0, so the edges arrive as
        // 32766 and 1 and must change places to keep the scale positive.
        if (ymin > ymax) std::swap(ymin, ymax);
        sx = float(double(chart.mode.width - 1) / (xmax - xmin));
        sy = float(double(chart.mode.height - 1) / (ymax - ymin));
    }
    // In the default rounding mode halves go to the even pixel. Twelve points on 640 pixels give a
    // factor of 639 / 12 = 53.25: point 1 lands on 53 and point 2, at 106.5, on 106.
    Wide px(double x) const { return Wide(std::nearbyint((x - xmin) * double(sx))); }
    Wide py(double y) const { return Wide(std::nearbyint((ymax - y) * double(sy))); }
};

struct Pen {
    Wide x, y;
};

// A label whose glyphs stand on the pen's row, reading to the right.
inline Pen drawLabel(Canvas& canvas, Pen pen, const std::string& text, std::uint8_t colour) {
    for (const char character : text) {
        const NumberGlyph& glyph = numberGlyph(character);
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (glyph.rows[std::size_t(row)][std::size_t(column)] == '#')
                    canvas.paint(pen.x + column, pen.y - (6 - row), colour);
        // The minus advances 7 and the other glyphs 6, so "-21" ends at 19 where " 24" ends at 18.
        pen.x += glyph.advance;
    }
    return pen;
}

// The text layer: one row of items laid out as the printing rules place them.
struct TextLayer {
    const ModeGeometry& mode;
    Canvas& canvas;
    int row = 1, column = 1, foreground;

    TextLayer(const ModeGeometry& m, Canvas& c) : mode(m), canvas(c), foreground(m.defaultForeground) {}

    void setForeground(int colour) {
        if (!mode.twoColour) foreground = colour;  // the two-colour mode refuses text colours
    }
    void print(const std::string& item) {
        // An item that does not fit in the rest of the row moves whole to the next one. After 79
        // columns, a four-character year goes to column 1 of the row below.
        if (int(item.size()) > 80 - (column - 1) && column != 1) ++row, column = 1;
        for (const char character : item) {
            // Splits an item that is itself longer than a row.
            if (column > 80) ++row, column = 1;
            paintCell(std::uint8_t(character));
            ++column;
        }
    }
    void paintCell(std::uint8_t character) {
        for (int y = 0; y < mode.cellHeight; ++y) {
            const std::uint8_t bits = glyphRow(character, y);
            for (int x = 0; x < 8; ++x) {
                const bool ink = (bits >> (7 - x)) & 1;
                // Blank pixels are painted 0 as well, so a character wipes whatever was drawn
                // under its cell.
                canvas.paint((column - 1) * 8 + x, (row - 1) * mode.cellHeight + y,
                             ink ? std::uint8_t(foreground) : std::uint8_t(0));
            }
        }
    }
    std::uint8_t glyphRow(std::uint8_t character, int y) const {
        if (mode.cellHeight == 16) return kFont8x16[character][y];
        if (mode.cellHeight == 14) return kFont8x14[character][y];
        return kFont8x8[character][y];
    }
};

inline void drawGridOver(Canvas& canvas, const Chart& chart, int colour) {
    const Figures f = figuresOf(chart);
    const Mapping map(chart, f);
    for (int x = 1; x <= chart.numPoints(); ++x)
        for (int y = f.bottom; y <= f.maxVal; y += f.tick)
            canvas.paint(map.px(x), map.py(y), paintedColour(chart.mode, colour));
}

inline void drawYearOver(Canvas& canvas, const Chart& chart, std::size_t year, int colour) {
    const Mapping map(chart, figuresOf(chart));
    const std::vector<int>& v = chart.values[year];
    for (std::size_t p = 0; p + 1 < v.size(); ++p) {
        // One Unknown value removes the segments on both sides of it; a year with a single point
        // draws nothing.
        if (v[p] == Unknown || v[p + 1] == Unknown) continue;
        straightLine(canvas, map.px(double(p + 1)), map.py(v[p]), map.px(double(p + 2)), map.py(v[p + 1]),
                     paintedColour(chart.mode, colour));
    }
}

inline void drawPointNumbers(Canvas& canvas, const Chart& chart, const Figures& f, const Mapping& map) {
    const std::uint8_t grey = paintedColour(chart.mode, 7);
    const Wide foot = map.py(f.bottom - f.tick);
    for (int x = 1; x <= chart.numPoints(); ++x) {
        straightLine(canvas, map.px(x), foot, map.px(x), map.py(f.bottom), grey);
        // The tick mark started on this pixel; it is cleared again before the label is drawn along
        // the same row.
        canvas.paint(map.px(x), foot, 0);
        drawLabel(canvas, {map.px(x) - 20, foot}, signedText(x), grey);
    }
}

// A right-aligned label centred on height y, and its leader to point 1.
inline void drawValueLabel(Canvas& canvas, const Chart& chart, const Figures& f, const Mapping& map, int y,
                           int colour) {
    // The width comes from the extremes even when the base line is 0. No label between them, nor
    // the one for 0, is longer, so the padding below cannot go negative.
    const std::size_t labelWidth = std::max(signedText(f.maxVal).size(), signedText(f.minVal).size());
    const std::string number = signedText(y);
    const std::string label = std::string(labelWidth - number.size(), ' ') + number;
    canvas.paint(0, map.py(y), 0);
    // Glyphs are seven rows high, so a baseline 3 below the value centres them on it, and the
    // leader starts 3 above the baseline.
    const Pen end = drawLabel(canvas, {0, map.py(y) + 3}, label, paintedColour(chart.mode, colour));
    straightLine(canvas, end.x, end.y - 3, map.px(1), map.py(y), paintedColour(chart.mode, colour));
}

inline Canvas drawChart(const Chart& chart) {
    Canvas canvas(chart.mode.width, chart.mode.height);
    const Figures f = figuresOf(chart);
    const Mapping map(chart, f);
    TextLayer text(chart.mode, canvas);
    text.print("   ");
    drawPointNumbers(canvas, chart, f, map);
    for (int y = f.bottom; y <= f.maxVal; y += f.tick) drawValueLabel(canvas, chart, f, map, y, 7);
    // The zero label comes after the others so that its colour 4 covers a grey label at the same
    // height. Where 0 lies outside the window, its pixels fall off the canvas and are dropped.
    drawValueLabel(canvas, chart, f, map, 0, 4);
    drawGridOver(canvas, chart, chart.gridColour);
    for (std::size_t year = 0; year < chart.values.size(); ++year) {
        text.setForeground(int(year) + 1);
        text.print(signedText(chart.firstYear + int(year)) + " ");
        // A hidden year keeps its place in the legend and only loses its line. Each legend entry
        // is printed before its own line, so it can wipe parts of earlier years' lines but not of
        // its own.
        if (chart.shown(year)) drawYearOver(canvas, chart, year, int(year) + 1);
    }
    text.setForeground(7);
    text.print("       ");
    text.print(chart.heading);
    return canvas;
}

}  // namespace molven::chart_model

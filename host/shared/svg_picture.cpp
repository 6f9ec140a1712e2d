/*
 * Writes the screen as an SVG made of filled rectangles instead of an embedded bitmap. The display
 * is rendered to palette indices, colourRectangles splits these into a background and rectangles,
 * and the rectangles are grouped so that each colour becomes one path. Coordinates stay in screen
 * pixels throughout; only the outer width and height carry the displayed size.
 */
#include "host/shared/svg_picture.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <span>
#include <vector>

#include "host/shared/colour_rectangles.h"
#include "screen/display_geometry.h"
#include "screen/render.h"

namespace molven {
namespace {

std::string hexColour(const Rgb& colour) {
    // Exactly '#', six hex digits and the closing null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return text;
}

// Text for an XML element: markup characters escaped, control characters
// (which XML cannot hold) left out.
std::string xmlText(std::string_view text) {
    // The cast below keeps UTF-8 bytes, which are negative where char is signed and would
    // otherwise be dropped as control characters; newlines are dropped too.
    std::string escaped;
    for (const char c : text) {
        if (c == '&') escaped += "&amp;";
        else if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') escaped += c;
    }
    return escaped;
}

// Each number behind the text before it: ("M", x, " ", y) gives "Mx y".
void appendNumbers(std::string& out, std::initializer_list<std::pair<std::string_view, int>> parts) {
    for (const auto& [before, number] : parts) {
        out += before;
        // The longest int, -2147483648, needs 11 characters and the null.
        char text[16];
        const int length = std::snprintf(text, sizeof text, "%d", number);
        out.append(text, std::size_t(length));
    }
}

// One path of rectangles of one colour: "M x y h w v h h -w z" each.
void appendPath(std::string& out, std::span<const ColourRectangle> rectangles, const Rgb& colour) {
    out += "<path fill=\"" + hexColour(colour) + "\" d=\"";
    for (const ColourRectangle& r : rectangles) {
        // A rectangle at 8,16 of 24 by 2 gives "M8 16h24v2h-24z"; the z draws the left edge.
        appendNumbers(out, {{"M", r.x}, {" ", r.y}, {"h", r.width}, {"v", r.height}, {"h", -r.width}});
        out += 'z';
    }
    out += "\"/>\n";
}

}  // namespace

std::string encodeScreenSvg(const Display& display, std::string_view title) {
    IndexedImage screen;
    renderIndexedInto(display, screen, true, true);
    const ColourRectangles shapes = colourRectangles(screen.indices.data(), screen.width, screen.height);
    // The viewBox keeps the rendered size, and preserveAspectRatio="none" lets it stretch to this
    // one even when the proportions differ.
    const PictureSize shown = displaySize({screen.width, screen.height});
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
    appendNumbers(out, {{" width=\"", shown.width},
                        {"\" height=\"", shown.height},
                        {"\" viewBox=\"0 0 ", screen.width},
                        {" ", screen.height}});
    out += "\" preserveAspectRatio=\"none\" shape-rendering=\"crispEdges\">\n<title>" + xmlText(title) + "</title>\n";
    appendNumbers(out, {{"<rect width=\"", screen.width}, {"\" height=\"", screen.height}});
    out += "\" fill=\"" + hexColour(display.palette[shapes.background]) + "\"/>\n";
    std::vector<ColourRectangle> byColour = shapes.rectangles;
    // The loop below finds runs of equal neighbours, so without sorting a colour could get several
    // paths: 4, 1, 4 becomes 1, 4, 4 and gives two. Being stable, the sort keeps the order within
    // a colour.
    std::stable_sort(byColour.begin(), byColour.end(),
                     [](const ColourRectangle& a, const ColourRectangle& b) { return a.colour < b.colour; });
    // With no rectangles the loop does not run and the background alone is the picture.
    for (auto first = byColour.begin(); first != byColour.end();) {
        const auto last =
            std::find_if(first, byColour.end(), [&](const ColourRectangle& r) { return r.colour != first->colour; });
        appendPath(out, {first, last}, display.palette[first->colour]);
        first = last;
    }
    out += "</svg>\n";
    return out;
}

}  // namespace molven

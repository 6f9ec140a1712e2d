/*
 * Turns the display into a complete one-page PDF held in a string. The screen is rendered to
 * colour numbers, split into colour rectangles and written as fill operators, which are then
 * deflated into the page's content stream. Around that stream the encoder lays five objects,
 * noting where each one starts, because the cross-reference table at the end locates them by byte
 * offset.
 */
#include "host/shared/pdf_picture.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "host/shared/colour_rectangles.h"
#include "host/shared/utf8_decode.h"
#include "screen/display_geometry.h"
#include "screen/render.h"

namespace molven {
namespace {

// Meant for short pieces that fit the buffer; the stream and the title, whose length varies, are
// joined on with + instead.
std::string formatted(const char* format, auto... values) {
    char text[160];
    const int length = std::snprintf(text, sizeof text, format, values...);
    return std::string(text, std::size_t(length));
}

// A colour as the fill operator's three fractions.
std::string fillColour(const Rgb& colour) {
    return formatted("%.4g %.4g %.4g rg\n", colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

// The drawing: the screen's pixel grid laid over the page with y downwards,
// the background, then each rectangle of another colour.
std::string pageDrawing(const ColourRectangles& shapes, const Display& display, PictureSize screen, PictureSize page) {
    // The negative vertical scale and the shift by the page height turn PDF's upward y over. With
    // a 320 by 200 screen on a 320 by 240 page the matrix is 1 0 0 -1.2 0 240, so row 0 lands at
    // 240 and row 200 at 0.
    std::string drawing = formatted("%.6g 0 0 %.6g 0 %d cm\n", double(page.width) / screen.width,
                                    -double(page.height) / screen.height, page.height);
    drawing += fillColour(display.palette[shapes.background]);
    drawing += formatted("0 0 %d %d re f\n", screen.width, screen.height);
    // No colour number is -1, so the first rectangle sets its own fill; after that a fill stays in
    // force until the colour changes.
    int colour = -1;
    for (const ColourRectangle& r : shapes.rectangles) {
        if (r.colour != colour) {
            colour = r.colour;
            drawing += fillColour(display.palette[r.colour]);
        }
        drawing += formatted("%d %d %d %d re f\n", r.x, r.y, r.width, r.height);
    }
    return drawing;
}

std::string deflated(const std::string& text) {
    // Goes in as the worst-case room and comes back as the length really written, to which the
    // string is then cut.
    uLongf size = compressBound(uLong(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  uLong(text.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// A text string of the document information: UTF-16BE behind its byte
// order mark, in hexadecimal, so that no character needs escaping.
std::string pdfTextString(std::string_view utf8) {
    std::string hex = "<FEFF";
    const auto points = decodeUtf8(utf8);
    for (const char32_t c : points.value_or(std::vector<char32_t>{})) {
        if (c < 0x20) continue;
        if (c > 0xFFFF) {
            // Beyond 16 bits a character takes a surrogate pair: U+1F600 leaves 0xF600, which
            // gives D83D DE00.
            const char32_t v = c - 0x10000;
            hex += formatted("%04X%04X", unsigned(0xD800 + (v >> 10)), unsigned(0xDC00 + (v & 0x3FF)));
        } else {
            hex += formatted("%04X", unsigned(c));
        }
    }
    return hex + ">";
}

}  // namespace

std::string encodeScreenPdf(const Display& display, std::string_view title) {
    IndexedImage screen;
    renderIndexedInto(display, screen, true, true);
    const PictureSize native{screen.width, screen.height};
    const PictureSize page = displaySize(native);
    const std::string drawing =
        pageDrawing(colourRectangles(screen.indices.data(), screen.width, screen.height), display, native, page);
    // Stored as it is in the rare case that the compressor cannot start.
    std::string stream = deflated(drawing);
    const bool compressed = !stream.empty();
    if (!compressed) stream = drawing;
    // The position fixes the object number, index 0 being object 1; the references inside the
    // objects and in the trailer rely on this order.
    const std::string objects[] = {
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        formatted("<</Type/Page/Parent 2 0 R/MediaBox[0 0 %d %d]/Contents 4 0 R/Resources<<>>>>", page.width,
                  page.height),
        formatted("<</Length %zu%s>>\nstream\n", stream.size(), compressed ? "/Filter/FlateDecode" : "") + stream +
            "\nendstream",
        "<</Title" + pdfTextString(title) + "/Producer(molven)>>",
    };
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < std::size(objects); ++i) {
        offsets.push_back(out.size());
        out += formatted("%zu 0 obj\n", i + 1) + objects[i] + "\nendobj\n";
    }
    const std::size_t table = out.size();
    out += formatted("xref\n0 %zu\n0000000000 65535 f \n", std::size(objects) + 1);
    // Each entry must be exactly 20 bytes, so the space before the newline counts.
    for (const std::size_t offset : offsets) out += formatted("%010zu 00000 n \n", offset);
    out += formatted("trailer\n<</Size %zu/Root 1 0 R/Info 5 0 R>>\nstartxref\n%zu\n%%%%EOF\n", std::size(objects) + 1,
                     table);
    return out;
}

}  // namespace molven

// Builds the window's icon: runs the program on the example chart until it
// asks for its first key, scales the screen down to the icon's size at the
// screen's 4:3 display size, and writes the pixels as a C++ source file.
//
//   make_desktop_icon EXAMPLE.DAT OUTPUT.cpp
#include <array>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "screen/sharp_scale.h"
#include "host/frontends/desktop/module/desktop_icon.h"
#include "screen/console_port.h"
#include "screen/display_geometry.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "screen/render.h"
#include "screen/silent_port.h"

namespace molven {
namespace {

std::vector<std::uint8_t> iconPixels(const Display& display) {
    IndexedImage screen;
    renderIndexedInto(display, screen, true, false);
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb c = display.palette[i];
        // Red goes into the lowest byte, so on a little-endian machine the bytes lie in memory as
        // R, G, B, A. The colour (1, 2, 3) becomes 0xFF030201, its top byte making it opaque.
        colours[i] = std::uint32_t(c.r) | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16 | 0xFFu << 24;
    }
    const PictureRect area = letterboxRect({kDesktopIconSize, kDesktopIconSize});
    // Starts as all zeros, which is transparent; the scaler writes only inside the 4:3 area, so
    // the bars around it stay that way.
    std::vector<std::uint8_t> rgba(std::size_t(kDesktopIconSize) * kDesktopIconSize * 4, 0);
    SharpScaler scaler;
    // The target begins at the area's top left corner but keeps the full icon's row length of 64 *
    // 4 = 256 bytes, so each scaled row lands in its own icon row.
    const PixelTarget target{&rgba[(std::size_t(area.y) * kDesktopIconSize + std::size_t(area.x)) * 4],
                             std::size_t(kDesktopIconSize) * 4, area.width, area.height};
    scaler.scale({screen.indices.data(), screen.width, screen.height}, colours, target);
    return rgba;
}

std::string iconSource(const std::vector<std::uint8_t>& rgba) {
    std::ostringstream out;
    out << "// Made by make_desktop_icon from the example chart; not edited by hand.\n"
           "#include \"host/frontends/desktop/module/desktop_icon.h\"\n\n"
           "namespace molven {\n\nconst std::uint8_t kDesktopIconRgba[kDesktopIconSize * kDesktopIconSize * 4] = {";
    // Sixteen values go on a line. Without int() a std::uint8_t would be written as a character
    // instead of a number.
    for (std::size_t i = 0; i < rgba.size(); ++i) out << (i % 16 == 0 ? "\n   " : "") << ' ' << int(rgba[i]) << ',';
    out << "\n};\n\n}  // namespace molven\n";
    return out.str();
}

}  // namespace
}  // namespace molven

int main(int argc, char** argv) {
    using namespace molven;
    if (argc != 3) {
        std::cerr << "usage: make_desktop_icon EXAMPLE.DAT OUTPUT.cpp\n";
        return 2;
    }
    SilentPort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    // The display is made outside the try block, so the last screen drawn is still there after
    // ProgramEnd has unwound the run.
    try {
        runMolven(display, argv[1], std::cerr);
    } catch (const ProgramEnd&) {}
    // Still in a text mode, the run drew no chart. This is checked before the output is opened, so
    // an existing file is left as it was.
    if (display.mode.isText()) {
        std::cerr << "make_desktop_icon: " << argv[1] << " did not show a chart\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << iconSource(iconPixels(display));
    return out.good() ? 0 : 1;
}

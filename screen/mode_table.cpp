#include "screen/graphics_mode.h"

namespace molven {
namespace {

// number, width, height, highest attribute, columns, rows, cell width,
// cell height, default foreground, aspect
constexpr ModeInfo kTextMode{0, 0, 0, 15, 80, 25, 0, 0, 7, 0};
constexpr ModeInfo kModeRows[] = {
    {1, 320, 200, 3, 40, 25, 8, 8, 3, 214},     {2, 640, 200, 1, 80, 25, 8, 8, 1, 107},
    {3, 720, 348, 1, 80, 25, 9, 14, 1, 166},    {7, 320, 200, 15, 40, 25, 8, 8, 15, 214},
    {8, 640, 200, 15, 80, 25, 8, 8, 15, 107},   {9, 640, 350, 15, 80, 25, 8, 14, 15, 187},
    {10, 640, 350, 3, 80, 25, 8, 14, 3, 187},   {11, 640, 480, 1, 80, 30, 8, 16, 1, 256},
    {12, 640, 480, 15, 80, 30, 8, 16, 15, 256}, {13, 320, 200, 255, 40, 25, 8, 8, 15, 214},
};

}  // namespace

std::optional<ModeInfo> modeInfo(int mode) {
    if (mode == 0) return kTextMode;
    for (const ModeInfo& m : kModeRows)
        if (m.number == mode) return m;
    return std::nullopt;
}

std::optional<ModeInfo> modeInfoOn(DisplayClass displayClass, int mode) {
    std::optional<ModeInfo> m = modeInfo(mode);
    // With only 64 KB of display memory, mode 9 holds two bits per pixel.
    if (m && mode == 9 && displayClass == DisplayClass::Ega64) {
        m->highestAttribute = 3;
        m->defaultForeground = 3;
    }
    return m;
}

}  // namespace molven

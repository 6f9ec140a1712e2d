#pragma once
// How the terminal front-end sends graphics screens (--terminal-graphics).
#include <optional>
#include <string_view>

namespace molven {

enum class TerminalGraphics {
    Auto,  // the best the terminal says it can show: kitty, then sixel, then blocks
    Sixel,
    Kitty,
    Blocks,  // coloured half-block characters, for any terminal
};

inline std::optional<TerminalGraphics> parseTerminalGraphics(std::string_view value) {
    if (value == "auto") return TerminalGraphics::Auto;
    if (value == "sixel") return TerminalGraphics::Sixel;
    if (value == "kitty") return TerminalGraphics::Kitty;
    if (value == "blocks") return TerminalGraphics::Blocks;
    return std::nullopt;
}

}  // namespace molven

#include "host/frontends/terminal/terminal_capabilities.h"

#include <algorithm>

namespace molven {

void noteReply(TerminalCapabilities& capabilities, const TerminalReply& reply, const TerminalSize& size) {
    switch (reply.kind) {
    case TerminalReply::Kind::PrimaryAttributes:
        capabilities.answered = true;
        capabilities.sixel = reply.numbers.size() > 1 &&
                             std::find(reply.numbers.begin() + 1, reply.numbers.end(), 4) != reply.numbers.end();
        break;
    case TerminalReply::Kind::KittyGraphics:
        if (reply.text.starts_with("i=31") && reply.text.ends_with(";OK")) capabilities.kitty = true;
        break;
    case TerminalReply::Kind::WindowReport:
        if (reply.numbers.size() != 3 || reply.numbers[1] <= 0 || reply.numbers[2] <= 0) break;
        if (reply.numbers[0] == 6 && capabilities.cellWidth == 0) {
            capabilities.cellHeight = reply.numbers[1];
            capabilities.cellWidth = reply.numbers[2];
        } else if (reply.numbers[0] == 4 && capabilities.cellWidth == 0 && size.columns > 0 && size.rows > 0) {
            capabilities.cellHeight = reply.numbers[1] / size.rows;
            capabilities.cellWidth = reply.numbers[2] / size.columns;
        }
        break;
    }
}

void noteWindowSize(TerminalCapabilities& capabilities, const TerminalSize& size) {
    if (size.pixelWidth <= 0 || size.pixelHeight <= 0 || size.columns <= 0 || size.rows <= 0) return;
    capabilities.cellWidth = size.pixelWidth / size.columns;
    capabilities.cellHeight = size.pixelHeight / size.rows;
}

bool saysTruecolor(const char* colorterm) {
    if (!colorterm) return false;
    const std::string_view value = colorterm;
    return value == "truecolor" || value == "24bit";
}

TerminalGraphics chooseGraphics(TerminalGraphics asked, const TerminalCapabilities& capabilities) {
    if (asked != TerminalGraphics::Auto) return asked;
    if (capabilities.kitty) return TerminalGraphics::Kitty;
    if (capabilities.sixel) return TerminalGraphics::Sixel;
    return TerminalGraphics::Blocks;
}

}  // namespace molven

/*
 * Builds the start-up questions and turns the environment and the terminal's replies into the
 * choices that drawing depends on. The result of readTerminalEnvironment feeds capabilityQuery and
 * colourDepthFor, and noteReply folds the parsed replies into a TerminalCapabilities one at a
 * time. An answer that does not come leaves its field at the default, so a silent terminal still
 * ends up with usable values. chooseGraphics, textColourDepth and cursorStyleRestore then read the
 * collected result without changing it.
 */
#include "host/frontends/terminal/terminal_capabilities.h"

#include <algorithm>
#include <cstdlib>

#include "host/frontends/terminal/terminfo_colours.h"

namespace molven {
namespace {

constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// The sixel graphics limit (XTSMGRAPHICS), the cursor style (DECRQSS of
// DECSCUSR), the cell and text area sizes in pixels, the primary attributes.
constexpr std::string_view kCommonQuery = "\x1b[?2;1;0S\x1bP$q q\x1b\\\x1b[16t\x1b[14t\x1b[c";

std::string environmentValue(const char* name) {
    // Null for an unset name, which a std::string cannot be built from; unset and empty therefore
    // read alike.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "2 q": the style a DECRQSS of DECSCUSR reports, -1 when it is not one.
int reportedCursorStyle(std::string_view text) {
    if (!text.ends_with(" q")) return -1;
    const std::string_view digits = text.substr(0, text.size() - 2);
    // One digit from 0 to 6: "2 q" gives 2, while "7 q" and "12 q" give -1.
    if (digits.size() != 1 || digits[0] < '0' || digits[0] > '6') return -1;
    return digits[0] - '0';
}

}  // namespace

TerminalEnvironment readTerminalEnvironment() {
    TerminalEnvironment environment;
    environment.term = environmentValue("TERM");
    environment.colorterm = environmentValue("COLORTERM");
    const bool tmux = !environmentValue("TMUX").empty() || environment.term.starts_with("tmux");
    environment.gnuScreen = !tmux && (!environmentValue("STY").empty() || environment.term.starts_with("screen"));
    environment.multiplexer = tmux || environment.gnuScreen;
    environment.noColour = !environmentValue("NO_COLOR").empty();
    environment.terminfoColours = terminfoColours(environment.term);
    return environment;
}

std::string capabilityQuery(const TerminalEnvironment& environment) {
    std::string query;
    if (!environment.multiplexer) query += kKittyQuery;
    query += pointerModeQuery();
    // Stays last: it ends in the primary attributes question, whose reply sets `answered`, and a
    // question put after it could still be open then.
    query += kCommonQuery;
    return query;
}

ColourDepth colourDepthFor(const TerminalEnvironment& environment) {
    if (environment.colorterm == "truecolor" || environment.colorterm == "24bit") return ColourDepth::True;
    // A terminfo entry outweighs the name: xterm-256color with 8 colours in terminfo gives
    // Standard16.
    const bool cube =
        environment.terminfoColours >= 0 ? environment.terminfoColours >= 256 : environment.term.ends_with("256color");
    return cube ? ColourDepth::Cube256 : ColourDepth::Standard16;
}

ColourDepth textColourDepth(const TerminalCapabilities& capabilities) {
    if (capabilities.noColour) return ColourDepth::Plain;
    return capabilities.depth == ColourDepth::True ? ColourDepth::True : ColourDepth::Standard16;
}

void noteReply(TerminalCapabilities& capabilities, const TerminalReply& reply, const TerminalSize& size) {
    const auto& numbers = reply.numbers;
    switch (reply.kind) {
    case TerminalReply::Kind::PrimaryAttributes:
        capabilities.answered = true;
        // The first number is the terminal's class, not a feature, so the search starts after it:
        // 62;4;22 means sixel, a lone 4 does not.
        capabilities.sixel = numbers.size() > 1 && std::find(numbers.begin() + 1, numbers.end(), 4) != numbers.end();
        break;
    case TerminalReply::Kind::KittyGraphics:
        // The id must stay the one sent in kKittyQuery.
        if (reply.text.starts_with("i=31") && reply.text.ends_with(";OK")) capabilities.kitty = true;
        break;
    case TerminalReply::Kind::GraphicsAttributes:
        // 2 (sixel size), 0 (success), width, height.
        if (numbers.size() == 4 && numbers[0] == 2 && numbers[1] == 0 && numbers[2] > 0 && numbers[3] > 0)
            capabilities.graphicsLimit = {numbers[2], numbers[3]};
        break;
    case TerminalReply::Kind::StatusString:
        if (!numbers.empty() && numbers[0] == 1 && reportedCursorStyle(reply.text) >= 0)
            capabilities.cursorStyle = reportedCursorStyle(reply.text);
        break;
    case TerminalReply::Kind::ModeReport: notePointerModeReport(capabilities.pointerModes, reply); break;
    case TerminalReply::Kind::WindowReport:
        // Both reports give the height before the width.
        if (numbers.size() != 3 || numbers[1] <= 0 || numbers[2] <= 0) break;
        // A width other than 0 means a size is already known, and it is kept. The cell size is
        // asked for before the text area, so its answer normally wins over the division below.
        if (numbers[0] == 6 && capabilities.cellWidth == 0) {
            capabilities.cellHeight = numbers[1];
            capabilities.cellWidth = numbers[2];
        } else if (numbers[0] == 4 && capabilities.cellWidth == 0 && size.columns > 0 && size.rows > 0) {
            // Rounded down to whole pixels: 4;600;1000 with 80 columns and 24 rows gives cells 12
            // wide and 25 high.
            capabilities.cellHeight = numbers[1] / size.rows;
            capabilities.cellWidth = numbers[2] / size.columns;
        }
        break;
    }
}

void noteWindowSize(TerminalCapabilities& capabilities, const TerminalSize& size) {
    // Without pixels the size found so far stays, and the divisions below cannot meet a zero.
    if (size.pixelWidth <= 0 || size.pixelHeight <= 0 || size.columns <= 0 || size.rows <= 0) return;
    // Replaces a size taken from a reply, whereas noteReply only fills in a missing one.
    capabilities.cellWidth = size.pixelWidth / size.columns;
    capabilities.cellHeight = size.pixelHeight / size.rows;
}

TerminalGraphics chooseGraphics(TerminalGraphics asked, const TerminalCapabilities& capabilities) {
    if (asked != TerminalGraphics::Auto) return asked;
    if (capabilities.kitty) return TerminalGraphics::Kitty;
    if (capabilities.sixel) return TerminalGraphics::Sixel;
    return TerminalGraphics::Blocks;
}

std::string cursorStyleRestore(const TerminalCapabilities& capabilities) {
    // 0 is a reportable style too and is given back like the others.
    if (capabilities.cursorStyle < 0) return {};
    return "\x1b[" + std::to_string(capabilities.cursorStyle) + " q";
}

}  // namespace molven

#pragma once
// What the terminal can show, from its answers to the start-up questions
// and the environment.
#include <string>
#include <string_view>

#include "host/frontends/terminal/cell_grid_writer.h"
#include "host/frontends/terminal/pointer_modes.h"
#include "host/frontends/terminal/terminal_device.h"
#include "host/frontends/terminal/terminal_input.h"
#include "host/frontends/terminal/terminal_graphics.h"
#include "screen/display_geometry.h"

namespace molven {

struct TerminalCapabilities {
    bool answered = false;  // the primary attributes came: every earlier answer is in
    bool sixel = false;
    bool kitty = false;
    int cellWidth = 0, cellHeight = 0;  // pixels; 0 when unknown
    PictureSize graphicsLimit;          // the largest sixel picture; 0 when unknown
    int cursorStyle = -1;               // the DECSCUSR number in force at start; -1 when unknown
    ColourDepth depth = ColourDepth::Standard16;
    bool noColour = false;      // NO_COLOR: text in the terminal's own colours
    bool eraseByRows = false;   // GNU screen: see appendErase
    PointerModes pointerModes;  // as found at start
};

// What the environment says of the terminal.
struct TerminalEnvironment {
    std::string term, colorterm;
    bool multiplexer = false;  // tmux or GNU screen: they take some queries as titles
    bool gnuScreen = false;    // STY, or TERM screen* outside tmux
    bool noColour = false;
    int terminfoColours = -1;  // terminfo's "colors" for TERM; -1 when there is none
};

// TERM, COLORTERM, TMUX, STY, NO_COLOR and the terminfo entry. Inside
// tmux, STY and a TERM of screen may be left from a screen around it.
TerminalEnvironment readTerminalEnvironment();

// The questions asked at start (the pointer modes among them), the primary
// attributes last: every terminal
// answers that one, after the rest. The kitty graphics query is left out
// inside tmux and screen, which take it for a title (other terminals ignore
// what they do not know); the rest they drop or answer themselves.
std::string capabilityQuery(const TerminalEnvironment&);

// 24-bit when COLORTERM says so, 256 colours when terminfo gives at least
// 256 (or, without an entry, TERM ends in 256color), else the 16 standard
// colours.
ColourDepth colourDepthFor(const TerminalEnvironment&);

// Text screens: 24-bit colours where the terminal has them, else the 16
// standard colours, which every colour terminal has; none under NO_COLOR.
ColourDepth textColourDepth(const TerminalCapabilities&);

// The sixel graphics limit alone: asked again when the terminal is resized,
// since some terminals give their window's size as the limit.
inline constexpr std::string_view kGraphicsLimitQuery = "\x1b[?2;1;0S";

// How long the answers are waited for, in all.
inline constexpr int kCapabilityWaitMs = 200;

void noteReply(TerminalCapabilities&, const TerminalReply&, const TerminalSize&);

// The cell size from the terminal's own size report when it gives pixels.
void noteWindowSize(TerminalCapabilities&, const TerminalSize&);

// What `auto` becomes: kitty, then sixel, then blocks.
TerminalGraphics chooseGraphics(TerminalGraphics asked, const TerminalCapabilities&);

// The sequence that gives the terminal its cursor style back; empty when
// the style is unknown (and the program never changed it).
std::string cursorStyleRestore(const TerminalCapabilities&);

}  // namespace molven

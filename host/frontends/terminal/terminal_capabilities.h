#pragma once
// What the terminal can show, from its answers to the start-up questions
// and the environment.
#include <string_view>

#include "host/frontends/terminal/terminal_device.h"
#include "host/frontends/terminal/terminal_input.h"
#include "host/shared/run_options.h"

namespace molven {

struct TerminalCapabilities {
    bool answered = false;  // the primary attributes came: every earlier answer is in
    bool sixel = false;
    bool kitty = false;
    int cellWidth = 0, cellHeight = 0;  // pixels; 0 when unknown
    bool truecolor = false;
};

// The kitty graphics query, the cell and text area sizes in pixels, and the
// primary attributes last: every terminal answers that one, after the rest.
inline constexpr std::string_view kCapabilityQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b[c";

// How long the answers are waited for, in all.
inline constexpr int kCapabilityWaitMs = 200;

void noteReply(TerminalCapabilities&, const TerminalReply&, const TerminalSize&);

// The cell size from the terminal's own size report when it gives pixels.
void noteWindowSize(TerminalCapabilities&, const TerminalSize&);

// COLORTERM's value: whether 24-bit colours may be sent.
bool saysTruecolor(const char* colorterm);

// What `auto` becomes: kitty, then sixel, then blocks.
TerminalGraphics chooseGraphics(TerminalGraphics asked, const TerminalCapabilities&);

}  // namespace molven

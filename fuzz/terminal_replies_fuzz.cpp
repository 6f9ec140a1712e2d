// Any answers to the start-up questions, from a terminal of any size: the
// capabilities they make hold no negative cell size, and the picture made
// for them, as sixel or otherwise, is never larger than the bound, for
// every screen size the program has.
//
// Input: columns, rows, pixel width and height of the terminal (16 bits
// each), then the terminal's answers.
#include <cstddef>
#include <cstdint>
#include <variant>

#include "fuzz_entry.h"
#include "fuzz_check.h"
#include "host/frontends/terminal/picture_bounds.h"
#include "host/frontends/terminal/picture_fit.h"
#include "host/frontends/terminal/shown_picture.h"
#include "host/frontends/terminal/terminal_capabilities.h"
#include "host/frontends/terminal/terminal_input.h"

namespace molven::fuzz {

void fuzzOneInput(ByteReader& in) {
    TerminalSize reported;
    reported.columns = in.word();
    reported.rows = in.word();
    reported.pixelWidth = in.word();
    reported.pixelHeight = in.word();
    const TerminalSize terminal = boundedTerminalSize(reported);
    FUZZ_CHECK(terminal.columns <= kMostColumns && terminal.rows <= kMostRows, "%dx%d cells", terminal.columns,
               terminal.rows);
    FUZZ_CHECK(terminal.pixelWidth >= 0 && terminal.pixelWidth <= reported.pixelWidth && terminal.pixelHeight >= 0 &&
                   terminal.pixelHeight <= reported.pixelHeight,
               "%dx%d pixels", terminal.pixelWidth, terminal.pixelHeight);

    TerminalCapabilities capabilities;
    noteWindowSize(capabilities, terminal);
    TerminalInputParser parser;
    parser.feed(asText(in.rest()));
    for (const TerminalInput& input : parser.take(true)) {
        if (const auto* reply = std::get_if<TerminalReply>(&input)) noteReply(capabilities, *reply, terminal);
    }
    FUZZ_CHECK(capabilities.cellWidth >= 0 && capabilities.cellHeight >= 0, "a cell of %dx%d", capabilities.cellWidth,
               capabilities.cellHeight);
    (void)chooseGraphics(TerminalGraphics::Auto, capabilities);

    for (const bool sixel : {false, true}) {
        const PictureRoom room{terminal.columns,
                               terminal.rows,
                               capabilities.cellWidth,
                               capabilities.cellHeight,
                               boundedPictureLimit(sixel ? capabilities.graphicsLimit : PictureSize{}),
                               sixel};
        for (const PictureSize screen : {PictureSize{640, 480}, PictureSize{320, 200}, PictureSize{640, 350},
                                         PictureSize{720, 348}, PictureSize{640, 200}}) {
            const PictureSize shown = pictureSizeFor(room, displaySize(screen));
            FUZZ_CHECK(shown.width >= 0 && shown.width <= kLargestPictureSide && shown.height >= 0 &&
                           shown.height <= kLargestPictureSide,
                       "a picture of %dx%d", shown.width, shown.height);
        }
    }
}

}  // namespace molven::fuzz

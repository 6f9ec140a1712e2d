// The pointer modes a terminal reports at start decide whether moves are
// reported, in cells or pixels, and what gives the modes back: each mode
// that can change in the state it was found in, those found reset first.
#include "host/frontends/terminal/pointer_modes.h"

#include "host/frontends/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include "support/replies_of_bytes.h"

namespace molven {
namespace {

PointerModes modesFrom(std::string_view bytes) {
    PointerModes modes;
    for (const TerminalReply& reply : repliesOfBytes(bytes).replies) notePointerModeReport(modes, reply);
    return modes;
}

TEST(PointerModes, TheAnswersDecideTheReportsAndWhatGivesTheModesBack) {
    struct Case {
        const char* name;
        const char* answers;
        bool reports, pixels;
        const char *on, *restore;
    };
    const Case cases[] = {
        {"no answer", "", false, false, "", ""},
        {"xterm, all reset", "\x1b[?1000;2$y\x1b[?1002;2$y\x1b[?1003;2$y\x1b[?1006;2$y\x1b[?1016;2$y", true, true,
         "\x1b[?1003h\x1b[?1006h\x1b[?1016h", "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?1016l"},
        {"no pixel encoding", "\x1b[?1003;2$y\x1b[?1006;2$y\x1b[?1016;0$y", true, false, "\x1b[?1003h\x1b[?1006h",
         "\x1b[?1003l\x1b[?1006l"},
        // Found on: put back after the ones found off, which may end them.
        {"drags and SGR cells found on", "\x1b[?1002;1$y\x1b[?1003;2$y\x1b[?1006;1$y\x1b[?1016;2$y", true, true,
         "\x1b[?1003h\x1b[?1006h\x1b[?1016h", "\x1b[?1003l\x1b[?1016l\x1b[?1002h\x1b[?1006h"},
        {"moves unknown", "\x1b[?1003;0$y\x1b[?1006;2$y", false, false, "", "\x1b[?1006l"},
        {"SGR reset for good", "\x1b[?1003;2$y\x1b[?1006;4$y", false, false, "", "\x1b[?1003l"},
        {"other modes ignored", "\x1b[?25;1$y\x1b[?1003;2$y\x1b[?1006;2$y\x1b[?1003;9$y", true, false,
         "\x1b[?1003h\x1b[?1006h", "\x1b[?1003l\x1b[?1006l"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointerModes modes = modesFrom(c.answers);
        EXPECT_EQ(pointerReportsAvailable(modes), c.reports);
        EXPECT_EQ(pixelReportsAvailable(modes), c.pixels);
        EXPECT_EQ(pointerReportsOn(modes), c.on);
        EXPECT_EQ(pointerModesRestore(modes), c.restore);
    }
}

TEST(PointerModes, EachModeIsAskedBeforeThePrimaryAttributes) {
    TerminalEnvironment environment;
    const std::string query = capabilityQuery(environment);
    for (const int mode : kPointerModes) {
        const std::size_t at = query.find("\x1b[?" + std::to_string(mode) + "$p");
        ASSERT_NE(at, std::string::npos) << mode;
        EXPECT_LT(at, query.rfind("\x1b[c")) << mode;
    }
}

}  // namespace
}  // namespace molven

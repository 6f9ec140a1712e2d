/*
 * Runs command texts through drawCommands and compares the pixels, pen, colour and fault number
 * with values worked out by hand. Most checks build a new GraphicsScreen, set the pen, run one
 * text and read the result back from the screen. Scale, colour and pen live in the display's
 * graphics state and last from one call to the next, so some tests make several calls on one
 * screen to check just that. Tests of references keep their variables in a DrawVariables and
 * splice the bytes from stringRef into the text, where X runs a string and = reads a number.
 */
#include "font/draw_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "support/draw_variables.h"
#include "screen/fault.h"
#include "screen/lines.h"
#include "screen/world_window.h"
#include "screen/graphics_fixture.h"

namespace molven::testing {
namespace {

// Both ends are included and from must not exceed to, or the set is empty. An upward stroke is
// therefore written with its end first: U2 from y 100 is column(x, 98, 100), three pixels, because
// the starting pixel is painted too.
PixelSet column(int x, int from, int to) {
    PixelSet out;
    for (int y = from; y <= to; ++y) out.insert({x, y});
    return out;
}

// As for column, the ends are included and the smaller x comes first, whichever way the stroke
// went: NR3 from 100 is row(100, 100, 103).
PixelSet row(int y, int from, int to) {
    PixelSet out;
    for (int x = from; x <= to; ++x) out.insert({x, y});
    return out;
}

// The expected pixels are the complete set, so a stray pixel fails a case just as a missing one
// does.
struct CommandCase {
    std::string text;
    PixelSet painted;  // with the pen starting at (100, 100)
    PixelPoint pen;
    // Rows that leave this out expect the text to finish, since faultOf gives 0 when nothing was
    // thrown.
    int fault = 0;
};

// Some rows worth tracing: in "u 1 2" the blanks drop out and the count is 12, so the pen ends at
// 100 - 12 = 88. "U-3" goes down to 103, and the two signs of "U--3" cancel, giving 97. "U0" still
// paints the pixel under the pen. In "R2," the move is done before the comma faults, so its pixels
// are expected along with the fault.
TEST(DrawCommands, EdgeCasesOfTheLanguage) {
    // clang-format off
    const CommandCase cases[] = {
        {"bu3", {}, {100, 97}},
        {"U", column(100, 99, 100), {100, 99}},
        {"U0", {{100, 100}}, {100, 100}},
        {"NR3", row(100, 100, 103), {100, 100}},
        {"Nr3", row(100, 100, 103), {100, 100}},
        {"BNR3", {}, {100, 100}},
        {"bc7u2", {}, {100, 98}},
        {"u 1 2", column(100, 88, 100), {100, 88}},
        {"U;R", row(100, 100, 101), {101, 100}},
        {"U-3", column(100, 100, 103), {100, 103}},
        {"U--3", column(100, 97, 100), {100, 97}},
        {"u+3;", column(100, 97, 100), {100, 97}},
        {"e2", {{100, 100}, {101, 99}, {102, 98}}, {102, 98}},
        {"f g h", {{100, 100}, {101, 101}, {100, 102}, {99, 101}}, {99, 101}},
        {"BM+5,-3", {}, {105, 97}},
        {"bm 2 0 0 , 5 0", {}, {200, 50}},
        {"M103,100", row(100, 100, 103), {103, 100}},
        {"nm103,100", row(100, 100, 103), {100, 100}},
        {"", {}, {100, 100}},
        {"  ", {}, {100, 100}},
        // Five digits wrap in 16 bits: 99999 is 34463, that is -31073.
        {"bu99999", {}, {100, 31173}},
        // Character codes of 96 and more lose 32 before the low seven bits
        // count: 0xF5 acts as U, and 0xD5 (U with the top bit) as the digit 5.
        {"\xF5", column(100, 99, 100), {100, 99}},
        {"\xD5", {}, {100, 100}, fault::kIllegalFunctionCall},
        // Faults: what came before stays done.
        {"5U", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"C", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"CR", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"S0", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"S256", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"S-4", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"A", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"A4", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"A260", {}, {100, 100}, fault::kIllegalFunctionCall},  // low 8 bits: 4
        {"T", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"TB", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"TA", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"TA361", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"TA-361", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"M", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"M10", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"M10,", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"MU", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"P", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"P1", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"P1,", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"R2,", row(100, 100, 102), {102, 100}, fault::kIllegalFunctionCall},
        {"R3;;", row(100, 100, 103), {103, 100}, fault::kIllegalFunctionCall},
        {"bu2\tu", {}, {100, 98}, fault::kIllegalFunctionCall},
        {"X", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"x\x03", {}, {100, 100}, fault::kIllegalFunctionCall},
        {"bu12345 6", {}, {100, -12245}, fault::kIllegalFunctionCall},  // a sixth digit is no command
        // "hello": H1, E1, L1, L1, then O is no command.
        {"hello", {{100, 100}, {99, 99}, {100, 98}, {99, 98}, {98, 98}}, {98, 98}, fault::kIllegalFunctionCall},
    };
    // clang-format on
    for (const CommandCase& c : cases) {
        // A new screen for each case keeps a colour, scale or angle set by one text from leaking
        // into the next.
        GraphicsScreen screen(kMode12);
        screen.pen(100, 100);
        // faultOf catches the fault and returns its number, so the pixels and the pen can still be
        // compared after a text that stopped part way.
        EXPECT_EQ(faultOf([&] { drawCommands(screen.display, c.text); }), c.fault) << c.text;
        EXPECT_EQ(screen.painted(), c.painted) << c.text;
        EXPECT_EQ(screen.pen(), c.pen) << c.text;
    }
}

// From (100, 100), U2 moves to (100, 98) unpainted, and R1 then paints x 100 and 101 on row 98.
TEST(DrawCommands, PrefixesLastUntilTheNextMoveOnly) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    screen.pen(100, 100);
    drawCommands(d, "bc7u2r1");  // C keeps B pending for U2; R1 paints
    EXPECT_EQ(screen.paintedIn(7), row(98, 100, 101));
    EXPECT_EQ(d.g.drawingColour, 7);
    // B and N are cleared at the start of every call.
    drawCommands(d, "b");
    // The pen is at (101, 98), so this adds x 102. If B had survived from the call before, the row
    // would still end at 101.
    drawCommands(d, "r1");
    EXPECT_EQ(screen.paintedIn(7), row(98, 100, 102));
}

TEST(DrawCommands, ScaleTruncatesTowardZeroAndLasts) {
    struct Case {
        std::string text;
        PixelPoint pen;
    };
    // clang-format off
    const Case cases[] = {
        {"s8bu2", {100, 96}},  {"s2bu3", {100, 99}}, {"s2bd3", {100, 101}},
        {"s4bl5", {95, 100}},  {"s1br7", {101, 100}}, {"s255bd1", {100, 163}},
        {"s3bm+5,-5", {103, 97}},  // 15 / 4 = 3 both ways
        {"s3bm7,7", {7, 7}},       // an absolute move takes no scale
    };
    // clang-format on
    for (const Case& c : cases) {
        GraphicsScreen screen(kMode12);
        screen.pen(100, 100);
        drawCommands(screen.display, c.text);
        EXPECT_EQ(screen.pen(), c.pen) << c.text;
    }
    // The second text has no S of its own, so its two pixels become 2 * 8 / 4 = 4 only if the
    // scale outlives the first call.
    GraphicsScreen screen(kMode12);
    screen.pen(100, 100);
    drawCommands(screen.display, "s8");
    drawCommands(screen.display, "bu2");
    EXPECT_EQ(screen.pen(), (PixelPoint{100, 96}));
    EXPECT_EQ(screen.display.g.drawScale, 8);
}

// The colour is fitted to the mode before it is stored: 7 in mode 2 becomes 1 and 20 in mode 12
// becomes 15, while 200 stays as it is in mode 13. Both the painted pixels and drawingColour must
// hold the fitted value, not the number in the text.
TEST(DrawCommands, ColoursGoThroughTheColourRules) {
    struct Case {
        ModeInfo mode;
        std::string text;
        std::uint8_t painted;
    };
    const Case cases[] = {{kMode2, "c7r2", 1},
                          {kMode12, "c20r2", 15},
                          {kMode12, "c4r2", 4},
                          {kMode12, "c271r2", 15},
                          {kMode13, "c200r2", 200}};
    for (const Case& c : cases) {
        GraphicsScreen screen(c.mode);
        screen.pen(10, 10);
        drawCommands(screen.display, c.text);
        EXPECT_EQ(screen.paintedIn(c.painted), row(10, 10, 12)) << c.text;
        EXPECT_EQ(screen.display.g.drawingColour, c.painted) << c.text;
    }
}

TEST(DrawCommands, LabelPrefixMovesThePenAndSetsTheColour) {
    GraphicsScreen screen(kMode12);
    // 479 is the bottom row of mode 12.
    screen.pen(100, 479);
    drawCommands(screen.display, "bl20c7");
    EXPECT_EQ(screen.pen(), (PixelPoint{80, 479}));
    EXPECT_EQ(screen.display.g.drawingColour, 7);
    EXPECT_TRUE(screen.painted().empty());
}

// The pen counts from -50 to 50, but only x 0 to 50 lie on the screen and are painted.
TEST(DrawCommands, APenOffTheScreenKeepsCountingAndPaintsOnlyOnIt) {
    GraphicsScreen screen(kMode12);
    screen.pen(-50, 10);
    drawCommands(screen.display, "r100");
    EXPECT_EQ(screen.painted(), row(10, 0, 50));
    EXPECT_EQ(screen.pen(), (PixelPoint{50, 10}));
    // From (50, 10) the signed M goes to (-50, -90), U50 to (-50, -140) and R20 to (-30, -140). M
    // uses up the B, so the last two moves do draw, but wholly off the screen, and the painted set
    // stays the same.
    drawCommands(screen.display, "bm-100,-100u50r20");  // M with a sign is relative
    EXPECT_EQ(screen.painted(), row(10, 0, 50));
    EXPECT_EQ(screen.pen(), (PixelPoint{-30, -140}));
}

// The pen wraps at the ends of the 16-bit range; the stroke of that move
// stays where the move went, off the screen, and does not cross it.
TEST(DrawCommands, APenThatWrapsPaintsNothingAcrossTheScreen) {
    GraphicsScreen screen(kMode12);
    // Down 3 from 32766 is 32769, which wraps to -32767. Up 6 from there is -32773, which wraps to
    // 32763. A stroke drawn between the wrapped ends would run through all of column 100.
    screen.pen(100, 32766);
    drawCommands(screen.display, "d3u6");
    EXPECT_EQ(screen.pen(), (PixelPoint{100, 32763}));
    EXPECT_TRUE(screen.painted().empty());
}

// World y runs from -23 to 26, so one unit is nearly 10 pixels. BD3 must add 3 to the pixel row,
// 254 to 257, and not three world units.
TEST(DrawCommands, MovesUnderAWindowArePixels) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    setWindow(d, 0, -23, 12, 26, false);
    clearPoint(d, PointArg::at(3, 0));
    const PixelPoint chosen = d.g.lastPoint;
    EXPECT_EQ(chosen, (PixelPoint{160, 254}));
    drawCommands(d, "bd3");
    EXPECT_EQ(d.g.lastPoint, (PixelPoint{160, 257}));
    drawCommands(d, "bu3");
    EXPECT_EQ(d.g.lastPoint, chosen);
    // LastWorldPoint is left out of step.
    EXPECT_FLOAT_EQ(d.g.lastWorldPoint.x, 3);
    EXPECT_FLOAT_EQ(d.g.lastWorldPoint.y, 0);
}

TEST(DrawCommands, AbsoluteMoveSetsTheCarryToOneHalf) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    // Neither value is 128 beforehand, so the checks below can pass only if the absolute move sets
    // both carries.
    d.g.carryX = 3, d.g.carryY = 200;
    drawCommands(d, "bm10,10");
    EXPECT_EQ(d.g.carryX, 128);
    EXPECT_EQ(d.g.carryY, 128);
}

// The fault comes before the move, so the pen is still at its start.
TEST(DrawCommands, FaultInTextMode) {
    GraphicsScreen screen(kMode0);
    EXPECT_EQ(faultOf([&] { drawCommands(screen.display, "r2"); }), fault::kIllegalFunctionCall);
    EXPECT_EQ(screen.pen(), (PixelPoint{0, 0}));
}

// A reference is one kind byte followed by a two-byte handle. Since its length is fixed, the next
// command may follow directly: X of "r2" twice and then U goes to 102, 104 and up to (104, 99).
TEST(DrawCommands, StringReferences) {
    DrawVariables strings;
    const VariableRef r2 = strings.addString("r2");
    const VariableRef empty = strings.addString("");
    const VariableRef up2 = strings.addString("u2");
    const VariableRef five = strings.addInteger(5);
    const VariableRef half = strings.addSingle(2.5f);
    const VariableRef almostFour = strings.addDouble(3.7);
    // 40000 does not fit in a signed 16-bit number. As a variable's value it faults, whereas too
    // large a number written out as digits wraps.
    const VariableRef tooBig = strings.addDouble(40000);

    struct Case {
        std::string text;
        PixelPoint pen;
        int fault;
    };
    // Dropping the kind byte leaves the bare handle, so the cases can join a handle that exists to
    // other kinds. For X, the kinds 0x08 and 0x00 give a type mismatch, while 0x09 and 0xFF give
    // an illegal function call.
    const std::string handleOfR2 = stringRef(r2).substr(1);
    const Case cases[] = {
        {"x" + stringRef(r2), {102, 100}, 0},
        {"x" + stringRef(empty), {100, 100}, 0},
        {"x" + stringRef(r2) + "x" + stringRef(r2) + "u", {104, 99}, 0},
        {"bx" + stringRef(up2), {100, 98}, 0},  // B pending into the referenced text
        {"bu=" + stringRef(five), {100, 95}, 0},
        {"bu=" + stringRef(five) + ";r", {101, 95}, 0},
        {"bd-=" + stringRef(five), {100, 95}, 0},
        {"bu=" + stringRef(half), {100, 98}, 0},  // 2.5 rounds to the even 2
        {"bu=" + stringRef(almostFour), {100, 96}, 0},
        {"bu=" + stringRef(tooBig), {100, 100}, fault::kIllegalFunctionCall},
        {"bu=" + stringRef(r2), {100, 100}, fault::kTypeMismatch},
        {"bu=" + std::string("\x09") + handleOfR2, {100, 100}, fault::kIllegalFunctionCall},
        {"bu=\x02", {100, 100}, fault::kIllegalFunctionCall},
        {"x" + stringRef(five), {100, 100}, fault::kTypeMismatch},
        {"x" + std::string("\x08") + handleOfR2, {100, 100}, fault::kTypeMismatch},
        {"x" + std::string(1, '\0') + handleOfR2, {100, 100}, fault::kTypeMismatch},
        {"x" + std::string("\x09") + handleOfR2, {100, 100}, fault::kIllegalFunctionCall},
        {"x" + std::string("\xFF") + handleOfR2, {100, 100}, fault::kIllegalFunctionCall},
        {"x\x03\x70\x70", {100, 100}, fault::kIllegalFunctionCall},       // no such variable
        {"x " + stringRef(r2), {100, 100}, fault::kIllegalFunctionCall},  // blanks count inside
        {"bu2x" + stringRef(r2).substr(0, 2), {100, 98}, fault::kIllegalFunctionCall},
    };
    for (const Case& c : cases) {
        GraphicsScreen screen(kMode12);
        screen.pen(100, 100);
        EXPECT_EQ(faultOf([&] { drawCommands(screen.display, c.text, strings); }), c.fault) << c.text;
        EXPECT_EQ(screen.pen(), c.pen) << c.text;
    }
}

TEST(DrawCommands, AStringThatReachesItselfEndsInFault5) {
    DrawVariables strings;
    // The string is added empty because its text must contain its own handle, which exists only
    // once it has been added.
    const VariableRef self = strings.addString("");
    strings.setString(self, "r1x" + stringRef(self));
    GraphicsScreen screen(kMode12);
    screen.pen(100, 100);
    EXPECT_EQ(faultOf([&] { drawCommands(screen.display, "x" + stringRef(self), strings); }),
              fault::kIllegalFunctionCall);
    // Every level below the bound moved once before the next X.
    EXPECT_EQ(screen.pen(), (PixelPoint{100 + kMaxDrawNesting, 100}));

    // Two strings that refer to each other end the same way.
    const VariableRef a = strings.addString("");
    const VariableRef b = strings.addString("bu1x" + stringRef(a));
    // The first string gets its text last, when the handle of the second is known. This closes the
    // loop.
    strings.setString(a, "x" + stringRef(b));
    EXPECT_EQ(faultOf([&] { drawCommands(screen.display, "x" + stringRef(a), strings); }), fault::kIllegalFunctionCall);
}

// Handles count up from 0 over all kinds together: the strings take 0 to 0x1234, and the integer
// added next gets 0x1235. The two bytes of 0x1234 differ, so a swapped order would show.
TEST(DrawCommands, StringRefIsKindAndHandleLowByteFirst) {
    DrawVariables strings;
    VariableRef last{};
    for (int i = 0; i < 0x1235; ++i) last = strings.addString(i == 0x1234 ? "r1" : "");
    EXPECT_EQ(last.handle, 0x1234);
    EXPECT_EQ(stringRef(last), std::string("\x03\x34\x12"));
    EXPECT_EQ(stringRef(strings.addInteger(1)), std::string("\x02\x35\x12"));
    EXPECT_EQ(strings.findString(0x1234), std::optional<std::string_view>("r1"));
}

TEST(DrawCommands, PaintFillsUpToTheBorder) {
    GraphicsScreen screen(kMode12);
    Display& d = screen.display;
    // The frame covers 10 to 20 on both axes, so its border has 4 * 10 = 40 pixels and its inside
    // 9 * 9 = 81.
    drawCommands(d, "c4bm10,10r10d10l10u10");  // an 11 x 11 frame
    drawCommands(d, "bm15,15p2,4");
    PixelSet inside;
    for (int y = 11; y <= 19; ++y)
        for (int x = 11; x <= 19; ++x) inside.insert({x, y});
    EXPECT_EQ(screen.paintedIn(2), inside);
    EXPECT_EQ(screen.paintedIn(4).size(), 40u);
    // P leaves its fill colour behind as the drawing colour, but does not move the pen.
    EXPECT_EQ(d.g.drawingColour, 2);
    EXPECT_EQ(screen.pen(), (PixelPoint{15, 15}));

    // Off the screen, or on the border colour: nothing.
    drawCommands(d, "bm0,15bl5p9,4");
    drawCommands(d, "bm10,10p9,4");
    EXPECT_TRUE(screen.paintedIn(9).empty());

    // Colours go through the rules: in mode 2, 3 paints 1 and stops at 1.
    GraphicsScreen two(kMode2);
    // The line fills row 5 with colour 1. P3,7 becomes fill 1 and border 1, so the fill covers
    // rows 0 to 4 and stops at the line, which makes six full rows.
    drawCommands(two.display, "c1bm0,5r639bm0,0p3,7");
    EXPECT_EQ(two.paintedIn(1).size(), 640u * 6u);
}

}  // namespace
}  // namespace molven::testing

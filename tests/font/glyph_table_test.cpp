/*
 * Checks the glyph table by letting drawCommands run a character's command text and comparing the
 * painted pixels and the pen's end with the hand-written picture, or with nothing for the
 * fallback.
 */
#include "font/glyph_table.h"

#include <gtest/gtest.h>

#include "font/draw_commands.h"
#include "font/glyph_pictures.h"
#include "support/glyph_for.h"

namespace molven::testing {
namespace {

TEST(GlyphTable, EachGlyphPaintsItsPictureAndAdvances) {
    for (const GlyphPicture& picture : kGlyphPictures) {
        GraphicsScreen screen(kMode12);
        screen.pen(10, 50);
        drawCommands(screen.display, glyphFor(picture.character));
        EXPECT_EQ(screen.painted(), picturePixels(picture, 10, 50)) << "glyph '" << picture.character << "'";
        EXPECT_EQ(screen.pen(), (PixelPoint{std::int16_t(10 + picture.advance), 50})) << picture.character;
    }
}

TEST(GlyphTable, OtherCharactersTakeTheFallbackThatDrawsNothing) {
    for (char c : {'a', 'Z', '/', '\0', ','}) {
        EXPECT_EQ(glyphFor(c), "br1bl1") << int(c);
        // An index equal to the table's size means not found, so it must not be used to read the
        // table.
        EXPECT_EQ(glyphIndex(c), kGlyphTable.size());
    }
    GraphicsScreen screen(kMode12);
    screen.pen(10, 50);
    drawCommands(screen.display, kFallbackGlyph);
    EXPECT_TRUE(screen.painted().empty());
    // The fallback steps one right and one left, both without painting, so the pen ends where it
    // began.
    EXPECT_EQ(screen.pen(), (PixelPoint{10, 50}));
}

}  // namespace
}  // namespace molven::testing

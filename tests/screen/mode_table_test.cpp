/*
 * Checks the lookups for display class names, which must convert both ways, and for mode numbers,
 * where a number without a table row gives an empty optional.
 */
#include <gtest/gtest.h>

#include "screen/graphics_mode.h"

namespace molven {
namespace {

TEST(DisplayClassNames, ParseAndName) {
    const std::pair<const char*, DisplayClass> names[] = {
        {"vga", DisplayClass::Vga},     {"mcga", DisplayClass::Mcga},         {"ega", DisplayClass::Ega},
        {"ega64", DisplayClass::Ega64}, {"ega-lo", DisplayClass::EgaLo},      {"ega-mono", DisplayClass::EgaMono},
        {"cga", DisplayClass::Cga},     {"hercules", DisplayClass::Hercules}, {"mda", DisplayClass::Mda},
    };
    for (auto [name, displayClass] : names) {
        EXPECT_EQ(parseDisplayClass(name), displayClass) << name;
        EXPECT_EQ(displayClassName(displayClass), name);
    }
    EXPECT_EQ(parseDisplayClass("VGA"), DisplayClass::Vga);
    // The whole text has to match: "vga " fails for its trailing space and "ega-" for stopping
    // short of "ega-lo".
    for (const char* unknown : {"", "svga", "ega-", "ega 64", "vga "})
        EXPECT_EQ(parseDisplayClass(unknown), std::nullopt) << '"' << unknown << '"';
}

TEST(ModeTable, RowsExistOnlyForTheTableModes) {
    for (int mode = -1; mode <= 20; ++mode) {
        // Rows exist for 0 to 3 and 7 to 13. The gap at 4, 5 and 6 and the numbers just outside,
        // -1 and 14 to 20, must give none.
        const bool inTable = mode >= 0 && mode <= 13 && (mode < 4 || mode > 6);
        EXPECT_EQ(modeInfo(mode).has_value(), inTable) << mode;
        if (inTable) {
            EXPECT_EQ(modeInfo(mode)->number, mode);
        }
    }
    EXPECT_EQ(modeInfo(3)->aspect, 166);
    EXPECT_EQ(modeInfo(9)->aspect, 187);
    EXPECT_EQ(modeInfo(12)->aspect, 256);
    EXPECT_EQ(modeInfo(1)->aspect, 214);
    EXPECT_EQ(modeInfo(2)->aspect, 107);
}

}  // namespace
}  // namespace molven

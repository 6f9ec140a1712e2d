/*
 * Answers which graphics modes a display class can set, and turns classes into command-line names
 * and menu titles and names back into classes. Everything is read from one constant table,
 * kClasses, whose order is also the order handed out for lists. Lookups by class go through
 * entryOf; parsing a name walks the table itself.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "screen/graphics_mode.h"

namespace molven {
namespace {

struct ClassEntry {
    DisplayClass displayClass;
    std::string_view name;   // on the command line
    std::string_view title;  // in menus
    std::uint16_t modes;     // bit n set: mode n can be set
};

// Builds the bit mask held in an entry: modes({0, 3}) gives 1 + 8 = 9. Numbers must lie within 0
// to 15 to fit the 16 bits.
constexpr std::uint16_t modes(std::initializer_list<int> numbers) {
    std::uint16_t mask = 0;
    for (int n : numbers) mask = static_cast<std::uint16_t>(mask | (1u << n));
    return mask;
}

// From the default down to the plainest, as lists name them.
constexpr ClassEntry kClasses[] = {
    {DisplayClass::Vga, "vga", "VGA", modes({0, 1, 2, 7, 8, 9, 10, 11, 12, 13})},
    {DisplayClass::Mcga, "mcga", "MCGA", modes({0, 1, 2, 11, 13})},
    {DisplayClass::Ega, "ega", "EGA", modes({0, 1, 2, 7, 8, 9})},
    {DisplayClass::Ega64, "ega64", "EGA 64K", modes({0, 1, 2, 7, 8, 9})},
    {DisplayClass::EgaLo, "ega-lo", "EGA low res.", modes({0, 1, 2, 7, 8})},
    {DisplayClass::EgaMono, "ega-mono", "EGA mono", modes({0, 10})},
    {DisplayClass::Cga, "cga", "CGA", modes({0, 1, 2})},
    {DisplayClass::Hercules, "hercules", "Hercules", modes({0, 3})},
    {DisplayClass::Mda, "mda", "MDA", modes({0})},
};

const ClassEntry& entryOf(DisplayClass displayClass) {
    for (const ClassEntry& e : kClasses)
        if (e.displayClass == displayClass) return e;
    // A class without an entry gets the first row, VGA, so the table's order matters here too.
    return kClasses[0];
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for most negative values, so a signed char goes through unsigned
        // char first.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

constexpr auto kClassOrder = [] {
    std::array<DisplayClass, std::size(kClasses)> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = kClasses[i].displayClass;
    return order;
}();

}  // namespace

std::span<const DisplayClass> displayClasses() { return kClassOrder; }

bool displayCanShow(DisplayClass displayClass, int mode) {
    // Rejected before the shift, which a negative count would make undefined.
    if (mode < 0 || mode > 13) return false;
    return (entryOf(displayClass).modes >> mode) & 1u;
}

std::optional<DisplayClass> parseDisplayClass(std::string_view name) {
    for (const ClassEntry& e : kClasses)
        if (equalIgnoringCase(e.name, name)) return e.displayClass;
    return std::nullopt;
}

std::string_view displayClassName(DisplayClass displayClass) { return entryOf(displayClass).name; }

std::string_view displayClassTitle(DisplayClass displayClass) { return entryOf(displayClass).title; }

}  // namespace molven

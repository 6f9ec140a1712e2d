#include "font/drawnums.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "font/compiled_commands.h"
#include "font/draw_commands.h"
#include "font/glyph_stamp.h"
#include "font/glyph_table.h"
#include "font/string_registry.h"

namespace molven {

namespace {

// The glyph strings as variables (a prefix may run one with X), and each
// glyph read once into its steps: index i of the table, then the fallback.
struct Glyphs {
    StringRegistry strings;
    std::array<CompiledCommands, kGlyphTable.size() + 1> steps;
    std::array<std::uint8_t, 256> indexOf{};  // glyphIndex of each character, looked up once

    Glyphs() {
        for (std::size_t i = 0; i < kGlyphTable.size(); ++i) steps[i] = stepsOf(kGlyphTable[i].commands);
        steps.back() = stepsOf(kFallbackGlyph);
        static_assert(kGlyphTable.size() < 256);
        for (int c = 0; c < 256; ++c) indexOf[std::size_t(c)] = std::uint8_t(glyphIndex(char(c)));
    }

    CompiledCommands stepsOf(std::string_view commands) {
        strings.addString(std::string(commands));
        return compileCommands(commands).value();  // glyphs refer to no variable
    }

    std::size_t indexFor(char character) const { return indexOf[std::uint8_t(character)]; }
};

const Glyphs& glyphs() {
    static const Glyphs instance;
    return instance;
}

// The last few prefixes, each read once; a label run uses one prefix over
// and over. nullopt steps: a prefix that has to be run as a text.
struct PrefixCache {
    struct Entry {
        std::string text;
        std::optional<CompiledCommands> steps;
    };
    std::array<Entry, 8> entries;
    std::size_t filled = 0, next = 0;

    const std::optional<CompiledCommands>& stepsFor(std::string_view prefix) {
        for (std::size_t i = 0; i < filled; ++i) {
            if (entries[i].text == prefix) return entries[i].steps;
        }
        Entry& entry = entries[next];
        entry = {std::string(prefix), compileCommands(prefix)};
        next = (next + 1) % entries.size();
        if (filled < entries.size()) ++filled;
        return entry.steps;
    }
};

void runPrefix(Display& d, std::string_view prefix, const StringRegistry& strings) {
    thread_local PrefixCache cache;
    const std::optional<CompiledCommands>& steps = cache.stepsFor(prefix);
    if (steps) {
        runCompiled(d, *steps);
    } else {
        drawCommands(d, prefix, strings);
    }
}

// The glyphs' stamps for the scale in force, each made when first wanted.
struct Stamps {
    static constexpr std::size_t kCount = kGlyphTable.size() + 1;
    std::int16_t scale = 0;
    std::array<std::optional<GlyphStamp>, kCount> stamps;
    std::array<bool, kCount> made{};

    const std::optional<GlyphStamp>& stampFor(const Glyphs& table, std::size_t index, std::int16_t drawScale) {
        if (drawScale != scale) {
            scale = drawScale;
            made.fill(false);
        }
        if (!made[index]) {
            stamps[index] = stampOf(table.steps[index], drawScale);
            made[index] = true;
        }
        return stamps[index];
    }
};

void drawGlyph(Display& d, const Glyphs& table, char character) {
    thread_local Stamps cache;
    const std::size_t index = table.indexFor(character);
    if (!d.mode.isText() && d.g.drawAngle < 0) {
        const std::optional<GlyphStamp>& stamp = cache.stampFor(table, index, d.g.drawScale);
        if (stamp && stampFits(d, *stamp)) return paintStamp(d, *stamp);
    }
    runCompiled(d, table.steps[index]);
}

}  // namespace

void drawNums(Display& d, std::string_view label, std::string_view prefix) {
    const Glyphs& table = glyphs();
    runPrefix(d, prefix, table.strings);
    for (const char character : label) drawGlyph(d, table, character);
}

}  // namespace molven

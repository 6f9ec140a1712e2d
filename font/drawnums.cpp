#include "font/drawnums.h"

#include <array>
#include <string>

#include "font/draw_commands.h"
#include "font/glyph_table.h"
#include "font/string_registry.h"

namespace molven {

namespace {

// The glyph strings as variables, and for each the text "x" followed by its
// reference, which runs it: index i of the table, then the fallback last.
struct GlyphRuns {
    StringRegistry strings;
    std::array<std::string, kGlyphTable.size() + 1> runs;

    GlyphRuns() {
        for (std::size_t i = 0; i < kGlyphTable.size(); ++i) runs[i] = runOf(kGlyphTable[i].commands);
        runs.back() = runOf(kFallbackGlyph);
    }

    std::string runOf(std::string_view commands) {
        std::string run(1, 'x');
        run.append(stringRef(strings.addString(std::string(commands))));
        return run;
    }

    const std::string& runFor(char character) const { return runs[glyphIndex(character)]; }
};

const GlyphRuns& glyphRuns() {
    static const GlyphRuns instance;
    return instance;
}

}  // namespace

void drawNums(Display& d, std::string_view label, std::string_view prefix) {
    const GlyphRuns& glyphs = glyphRuns();
    drawCommands(d, prefix, glyphs.strings);
    const std::size_t length = label.size();
    for (std::size_t position = 0; position < length; ++position) {
        drawCommands(d, glyphs.runFor(label[position]), glyphs.strings);
    }
}

}  // namespace molven

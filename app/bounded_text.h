#pragma once
// A text read from the data file (the heading, a line of the listing),
// kept only as far as printing it can show, so that a text of any length
// takes bounded memory and prints exactly as the whole text would.
//
// Up to WholeLimit characters the text is kept as it is. A longer text is
// longer than any row, so the fit rule starts it in column 1, and what its
// printing leaves depends only on:
// - the bells it rings (rung first: nothing else happens during a print);
// - its characters after the last form feed (which clears the screen);
// - of a run of characters that only move on (no form feed, no cursor
//   home, no cursor moves 28 to 31) and that starts in column 1, with more
//   line breaks than two screens have rows, only its first row and its
//   last rows: by then everything on the text window before the run has
//   scrolled away. Such a run is kept as its first row (which may stand on
//   the last screen row, outside the window), enough line ends to scroll
//   the window empty, then its last rows.
// What is left is kept up to KeptLimit characters; only a text that moves
// the cursor back among more than that is cut.
#include <cstddef>
#include <cstdint>
#include <array>
#include <string>
#include <string_view>

namespace molven {

struct Display;

class BoundedText {
public:
    static constexpr std::size_t WholeLimit = 16 * 1024;
    static constexpr std::size_t KeptLimit = 1024 * 1024;
    // Rows kept of a long run, and line ends put in place of those dropped:
    // more than twice the rows of the largest text window (29), so that
    // from any row they scroll every row of it away.
    static constexpr std::size_t KeptRows = 64;

    BoundedText() = default;
    // A text is a bounded text.
    BoundedText(std::string_view text);                                            // NOLINT
    BoundedText(const std::string& text) : BoundedText(std::string_view(text)) {}  // NOLINT
    BoundedText(const char* text) : BoundedText(std::string_view(text)) {}         // NOLINT

    void append(char c);
    void clear() { *this = BoundedText(); }

    std::uint64_t length() const { return length_; }
    bool isWhole() const { return whole_; }
    // The text as it is; only while isWhole().
    const std::string& text() const { return text_; }
    // As printText of the whole text.
    void printOn(Display&) const;

    friend bool operator==(const BoundedText& a, std::string_view b) { return a.whole_ && a.text_ == b; }

private:
    void compact(unsigned char c);
    void keep(unsigned char c);
    void keepRun();
    void startRun(bool inColumnOne);
    void runCharacter(unsigned char c);
    void endRow();
    std::string runText() const;

    std::uint64_t length_ = 0;
    bool whole_ = true;
    std::string text_;  // while whole_

    std::uint64_t bells_ = 0;
    std::string kept_;  // the rest, bells taken out, up to the run in progress

    // The run of characters that only move on, from column 1, on rows of
    // 80 columns (a 40-column mode breaks each of them in two at most).
    bool inRun_ = true;
    int column_ = 1;  // 81: the row is full, the next character wraps
    bool firstRowDone_ = false;
    std::string firstRow_;  // kept: it may stand on the last screen row, which never scrolls
    std::array<std::string, KeptRows> rows_;
    std::uint64_t rowCount_ = 0;  // rows after the first; the last KeptRows of them are kept
    std::string row_;
};

}  // namespace molven

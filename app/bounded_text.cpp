#include "app/bounded_text.h"

#include "screen/display.h"
#include "screen/text_output.h"

namespace molven {
namespace {

constexpr unsigned char kBell = 7;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCursorHome = 11;
constexpr unsigned char kFormFeed = 12;
constexpr unsigned char kCarriageReturn = 13;
constexpr int kRowColumns = 80;

bool movesCursorBack(unsigned char c) { return c >= 28 && c <= 31; }
bool isLineBreak(unsigned char c) { return c == kLineFeed || c == kCarriageReturn; }

}  // namespace

BoundedText::BoundedText(std::string_view text) {
    for (char c : text) append(c);
}

void BoundedText::append(char c) {
    ++length_;
    if (whole_) {
        if (length_ <= kWholeLimit) {
            text_ += c;
        } else {
            whole_ = false;
            std::string().swap(text_);
        }
    }
    compact(static_cast<unsigned char>(c));
}

void BoundedText::compact(unsigned char c) {
    if (c == kBell) {
        ++bells_;
    } else if (c == kFormFeed) {
        kept_.assign(1, char(kFormFeed));
        startRun(true);
    } else if (c == kCursorHome) {
        keepRun();
        keep(c);
        startRun(true);
    } else if (movesCursorBack(c)) {
        keepRun();
        keep(c);
        startRun(false);
    } else if (!inRun_) {
        keep(c);
        if (isLineBreak(c)) startRun(true);
    } else {
        runCharacter(c);
    }
}

void BoundedText::keep(unsigned char c) {
    if (kept_.size() < kKeptLimit) kept_ += char(c);
}

void BoundedText::keepRun() {
    for (char c : runText()) keep(static_cast<unsigned char>(c));
}

void BoundedText::startRun(bool inColumnOne) {
    inRun_ = inColumnOne;
    column_ = 1;
    firstRowDone_ = false;
    firstRow_.clear();
    rowCount_ = 0;
    row_.clear();
}

// The columns as the character output moves them: a tab to the next column
// after a multiple of 8, a full row wrapping at the next character.
void BoundedText::runCharacter(unsigned char c) {
    if (isLineBreak(c)) {
        row_ += char(c);
        endRow();
        return;
    }
    if (column_ > kRowColumns) endRow();
    row_ += char(c);
    if (c == kTab) {
        do ++column_;
        while ((column_ - 1) % 8 != 0);
    } else {
        ++column_;
    }
}

// The rows after the first go round a ring of kKeptRows, which keeps their
// buffers: a long run allocates nothing.
void BoundedText::endRow() {
    if (!firstRowDone_) {
        firstRow_.swap(row_);
        firstRowDone_ = true;
    } else {
        rows_[rowCount_ % kKeptRows].swap(row_);
        ++rowCount_;
    }
    row_.clear();
    column_ = 1;
}

std::string BoundedText::runText() const {
    std::string text = firstRow_;
    const bool dropped = rowCount_ > kKeptRows;
    if (dropped) text.append(kKeptRows, char(kCarriageReturn));
    for (std::uint64_t row = dropped ? rowCount_ - kKeptRows : 0; row < rowCount_; ++row)
        text += rows_[row % kKeptRows];
    return text + row_;
}

void BoundedText::printOn(Display& d) const {
    if (whole_) {
        printText(d, text_);
        return;
    }
    // Longer than any row: the fit rule breaks the line unless the cursor
    // is in column 1.
    if (d.cursorColumn != 1) lineBreak(d);
    for (std::uint64_t n = 0; n < bells_; ++n) putCharacter(d, kBell);
    for (char c : kept_) putCharacter(d, static_cast<unsigned char>(c));
    for (char c : runText()) putCharacter(d, static_cast<unsigned char>(c));
}

}  // namespace molven

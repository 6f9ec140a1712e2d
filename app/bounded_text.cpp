#include "app/bounded_text.h"

#include "screen/display.h"
#include "screen/text_output.h"

namespace molven {
namespace {

constexpr unsigned char Bell = 7;
constexpr unsigned char Tab = 9;
constexpr unsigned char LineFeed = 10;
constexpr unsigned char CursorHome = 11;
constexpr unsigned char FormFeed = 12;
constexpr unsigned char CarriageReturn = 13;
constexpr int RowColumns = 80;

bool movesCursorBack(unsigned char c) { return c >= 28 && c <= 31; }
bool isLineBreak(unsigned char c) { return c == LineFeed || c == CarriageReturn; }

}  // namespace

BoundedText::BoundedText(std::string_view text) {
    for (char c : text) append(c);
}

void BoundedText::append(char c) {
    ++length_;
    if (whole_) {
        if (length_ <= WholeLimit) {
            text_ += c;
        } else {
            whole_ = false;
            std::string().swap(text_);
        }
    }
    compact(static_cast<unsigned char>(c));
}

void BoundedText::compact(unsigned char c) {
    if (c == Bell) {
        ++bells_;
    } else if (c == FormFeed) {
        kept_.assign(1, char(FormFeed));
        startRun(true);
    } else if (c == CursorHome) {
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
    if (kept_.size() < KeptLimit) kept_ += char(c);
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
    if (column_ > RowColumns) endRow();
    row_ += char(c);
    if (c == Tab) {
        do ++column_;
        while ((column_ - 1) % 8 != 0);
    } else {
        ++column_;
    }
}

// The rows after the first go round a ring of KeptRows, which keeps their
// buffers: a long run allocates nothing.
void BoundedText::endRow() {
    if (!firstRowDone_) {
        firstRow_.swap(row_);
        firstRowDone_ = true;
    } else {
        rows_[rowCount_ % KeptRows].swap(row_);
        ++rowCount_;
    }
    row_.clear();
    column_ = 1;
}

std::string BoundedText::runText() const {
    std::string text = firstRow_;
    const bool dropped = rowCount_ > KeptRows;
    if (dropped) text.append(KeptRows, char(CarriageReturn));
    for (std::uint64_t row = dropped ? rowCount_ - KeptRows : 0; row < rowCount_; ++row) text += rows_[row % KeptRows];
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
    for (std::uint64_t n = 0; n < bells_; ++n) putCharacter(d, Bell);
    for (char c : kept_) putCharacter(d, static_cast<unsigned char>(c));
    for (char c : runText()) putCharacter(d, static_cast<unsigned char>(c));
}

}  // namespace molven

#pragma once
// Where the line editor's buffer sits on the screen, and showing it again
// after a change. The buffer starts where the prompt ended and runs on
// across rows; scrolling while it is shown moves its start up.
#include <string>

namespace molven {

struct Display;

struct LineView {
    int anchor = 0;             // cell offset ((row - 1) * columns + column - 1) of position 0
    int lowestRow = 0;          // the lowest row the line may occupy
    bool pendingStart = false;  // the prompt ended in PendingWrap and nothing is shown yet
};

LineView startLineView(const Display&);

// Shows text[from..] again and blanks the cells of a line that was oldLength long.
void showLineFrom(Display&, LineView&, const std::string& text, int from, int oldLength);

// Puts the cursor at a buffer position; past the last column of the lowest
// row it is PendingWrap there.
void placeLineCursor(Display&, const LineView&, int position);

}  // namespace molven

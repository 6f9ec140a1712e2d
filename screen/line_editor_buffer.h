#pragma once
// The line editor's buffer and what each key does to it, apart from the
// screen: the editor shows the buffer again from the position a key reports.
#include <string>

#include "screen/key_event.h"

namespace molven {

inline constexpr int kMaxLineLength = 255;

struct LineBuffer {
    std::string text;
    int position = 0;  // 0 (before the first character) .. text length
    bool insertMode = false;
};

struct EditorStep {
    enum class Outcome { Continue, LineDone, Break };
    Outcome outcome = Outcome::Continue;
    int changedFrom = -1;  // first position whose character changed; -1 when none
    bool bell = false;
    bool toggleLabelRow = false;
};

EditorStep applyEditorKey(LineBuffer&, const KeyEvent&);

}  // namespace molven

// PromptLine and the key loop of its line editor.
#include "screen/line_editor.h"

#include "screen/console_port.h"
#include "screen/display.h"
#include "screen/line_editor_buffer.h"
#include "screen/line_editor_field.h"
#include "screen/line_editor_view.h"
#include "screen/program_end.h"
#include "screen/text_label_row.h"
#include "screen/text_output.h"
#include "screen/tone.h"

namespace molven {

namespace {

// The cursor shows only while the editor waits for a key.
struct VisibleCursor {
    Display& d;
    VisibleCursor(Display& display, bool insertShape) : d(display) {
        d.cursorVisible = true;
        d.cursorInsertShape = insertShape;
    }
    // Hides the cursor however the wait ends, even when an exception leaves it.
    ~VisibleCursor() { d.cursorVisible = false; }
    VisibleCursor(const VisibleCursor&) = delete;
    VisibleCursor& operator=(const VisibleCursor&) = delete;
};

KeyEvent readEditorKey(Display& d, bool insertMode) {
    const VisibleCursor cursor(d, insertMode);
    d.port->keyRequested(d, KeyWait::LineEditor);
    for (;;) {
        while (d.keys.empty()) d.port->waitForKeys(d, KeyWait::LineEditor);
        const KeyEvent key = d.keys.front();
        d.keys.pop_front();
        // A break is handed on like a character, because the editor has to act on it; only
        // unrecognised extended keys are thrown away.
        if (key.kind != KeyEvent::Kind::Extended || isRecognisedScanCode(key.code)) return key;
    }
}

[[noreturn]] void breakOff(Display& d) {
    for (char c : std::string_view("*Break*")) putCharacter(d, std::uint8_t(c));
    throw ProgramEnd{EndReason::Break};
}

}  // namespace

// Each turn reads a key, lets applyEditorKey change the buffer, then brings the screen into line
// with the step it reports.
std::string editLine(Display& d) {
    LineBuffer buffer;
    LineView view = startLineView(d);
    for (;;) {
        const KeyEvent key = readEditorKey(d, buffer.insertMode);
        // Taken before the key is applied: when the text shrinks, showLineFrom needs the former
        // length to blank the leftover cells.
        const int oldLength = int(buffer.text.size());
        const EditorStep step = applyEditorKey(buffer, key);
        if (step.bell) bell(d);
        if (step.toggleLabelRow) setLabelRow(d, !d.labelRowOn);
        // Leaves before the cursor is placed again, so it stays where Enter was pressed.
        if (step.outcome == EditorStep::Outcome::LineDone) return buffer.text;
        if (step.changedFrom >= 0) showLineFrom(d, view, buffer.text, step.changedFrom, oldLength);
        // Has to follow showLineFrom, which leaves the cursor behind the last cell it painted and
        // may change the view's anchor.
        placeLineCursor(d, view, buffer.position);
        // Comes last so that the cursor already stands at the end of the line when "*Break*" is
        // printed.
        if (step.outcome == EditorStep::Outcome::Break) breakOff(d);
    }
}

std::string promptLine(Display& d, std::string_view prompt) {
    // Starts again with the prompt and an empty buffer until lineField accepts the line; typing
    // a,b without quotes is refused.
    for (;;) {
        for (char c : prompt) putCharacter(d, std::uint8_t(c));
        const std::string line = editLine(d);
        newLine(d);
        if (auto field = lineField(line)) return *field;
        newLine(d);
        printText(d, "Redo from start");
        newLine(d);
    }
}

}  // namespace molven

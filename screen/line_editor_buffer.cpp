/*
 * Applies one key at a time to a line of text and tells the caller what to do about it, without
 * touching the screen. applyEditorKey turns the key into an EditorAction, edits the LineBuffer and
 * returns an EditorStep with the outcome, the bell, the label row switch and the first changed
 * position. Given a buffer that starts so, the helpers keep position between 0 and the text
 * length, and the text within kMaxLineLength.
 */
#include "screen/line_editor_buffer.h"

#include <algorithm>

namespace molven {

namespace {

enum class EditorAction {
    Enter,
    Backspace,
    Delete,
    EraseLine,
    Left,
    Right,
    Home,
    End,
    WordLeft,
    WordRight,
    EraseToEnd,
    ToggleInsert,
    Tab,
    LineFeed,
    ToggleLabelRow,
    Break,
    Bell,
    Ignore,
    Type,
};

EditorAction characterAction(std::uint8_t code) {
    switch (code) {
    case 13: return EditorAction::Enter;
    case 8: return EditorAction::Backspace;
    case 27:
    case 21: return EditorAction::EraseLine;
    case 29: return EditorAction::Left;
    case 28: return EditorAction::Right;
    case 11: return EditorAction::Home;
    case 14: return EditorAction::End;
    case 2: return EditorAction::WordLeft;
    case 6: return EditorAction::WordRight;
    case 5: return EditorAction::EraseToEnd;
    case 18: return EditorAction::ToggleInsert;
    case 9: return EditorAction::Tab;
    case 10: return EditorAction::LineFeed;
    case 20: return EditorAction::ToggleLabelRow;
    case 3: return EditorAction::Break;
    case 7:
    case 12:
    case 30:
    case 31: return EditorAction::Bell;
    // Control codes without a case of their own, such as 1 or 4, are typed into the line like
    // letters.
    default: return EditorAction::Type;
    }
}

bool isPlainFunctionKey(std::uint8_t scan) { return (scan >= 0x3B && scan <= 0x44) || scan == 0x85 || scan == 0x86; }

EditorAction extendedAction(std::uint8_t scan) {
    switch (scan) {
    case 0x53: return EditorAction::Delete;
    case 0x4B: return EditorAction::Left;
    case 0x4D: return EditorAction::Right;
    case 0x47: return EditorAction::Home;
    case 0x4F: return EditorAction::End;
    case 0x73: return EditorAction::WordLeft;
    case 0x74: return EditorAction::WordRight;
    case 0x75: return EditorAction::EraseToEnd;
    case 0x52: return EditorAction::ToggleInsert;
    default:
        // Plain function keys are recognised codes too, so they need their own test to stay
        // silent. Other recognised keys without a case, such as 0x48, ring the bell.
        if (isPlainFunctionKey(scan) || !isRecognisedScanCode(scan)) return EditorAction::Ignore;
        return EditorAction::Bell;
    }
}

// Deleting, tabbing and typing keep the mode. ToggleInsert must stay off this list: the mode is
// cleared before the action runs, so the toggle could then only switch it on.
bool switchesInsertOff(EditorAction action) {
    switch (action) {
    case EditorAction::Enter:
    case EditorAction::EraseLine:
    case EditorAction::LineFeed:
    case EditorAction::Left:
    case EditorAction::Right:
    case EditorAction::Home:
    case EditorAction::End:
    case EditorAction::WordLeft:
    case EditorAction::WordRight:
    case EditorAction::EraseToEnd:
    case EditorAction::Break: return true;
    default: return false;
    }
}

bool isWordCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

int length(const LineBuffer& b) { return int(b.text.size()); }

// False when the character would make the line too long.
bool typeCharacter(LineBuffer& b, char c) {
    // At the end of the line there is nothing to overwrite, so the text grows in either mode. A
    // full line can still be overtyped before its end when insert mode is off.
    const bool lengthens = b.insertMode || b.position == length(b);
    if (lengthens && length(b) >= kMaxLineLength) return false;
    if (lengthens) b.text.insert(b.text.begin() + b.position, c);
    else b.text[std::size_t(b.position)] = c;
    ++b.position;
    return true;
}

void typeInto(LineBuffer& b, char c, EditorStep& step) {
    const int at = b.position;
    if (!typeCharacter(b, c)) {
        step.bell = true;
        return;
    }
    // Keeps the earliest position when one key types several characters, as a tab does, so that
    // the redraw starts at the first of them.
    if (step.changedFrom < 0) step.changedFrom = at;
}

void typeTab(LineBuffer& b, EditorStep& step) {
    // Reaches the next multiple of 8: position 3 takes 5 blanks, position 8 takes 8. With insert
    // mode off they overwrite what is there. The loop stops at the first refused blank, and those
    // already typed stay.
    const int blanks = 8 - b.position % 8;
    for (int i = 0; i < blanks && !step.bell; ++i) typeInto(b, ' ', step);
}

void erase(LineBuffer& b, int at, EditorStep& step) {
    b.text.erase(std::size_t(at), 1);
    step.changedFrom = at;
}

// At position 0 it removes the character under the cursor instead: "abc" becomes "bc" and the
// position stays 0.
void backspace(LineBuffer& b, EditorStep& step) {
    if (b.position > 0) {
        --b.position;
        erase(b, b.position, step);
    } else if (!b.text.empty()) {
        erase(b, 0, step);
    }
}

// At the end of the text it appends a space to move onto, so the line grows until the length limit
// rings the bell.
void moveRight(LineBuffer& b, EditorStep& step) {
    if (b.position < length(b)) {
        ++b.position;
        return;
    }
    if (length(b) >= kMaxLineLength) {
        step.bell = true;
        return;
    }
    step.changedFrom = b.position;
    b.text.push_back(' ');
    ++b.position;
}

// Passes separators first, then the word before them: in "ab, cd" position 6 goes to 4, and 4 goes
// to 0.
void wordLeft(LineBuffer& b) {
    int i = b.position;
    while (i > 0 && !isWordCharacter(b.text[std::size_t(i - 1)])) --i;
    while (i > 0 && isWordCharacter(b.text[std::size_t(i - 1)])) --i;
    b.position = i;
}

// Passes the rest of the word, then the separators: in "ab, cd" position 0 goes to 2 and on to 4,
// the start of the next word.
void wordRight(LineBuffer& b) {
    int i = b.position;
    while (i < length(b) && isWordCharacter(b.text[std::size_t(i)])) ++i;
    while (i < length(b) && !isWordCharacter(b.text[std::size_t(i)])) ++i;
    b.position = i;
}

void eraseFrom(LineBuffer& b, int at, EditorStep& step) {
    // With nothing to erase changedFrom stays -1, which spares the caller a redraw.
    if (at >= length(b)) return;
    step.changedFrom = at;
    b.text.resize(std::size_t(at));
}

EditorAction editorAction(const KeyEvent& key) {
    switch (key.kind) {
    case KeyEvent::Kind::Character: return characterAction(key.code);
    case KeyEvent::Kind::Extended: return extendedAction(key.code);
    case KeyEvent::Kind::Break: break;
    }
    // The break key ends up with the same action as character code 3.
    return EditorAction::Break;
}

}  // namespace

EditorStep applyEditorKey(LineBuffer& b, const KeyEvent& key) {
    const EditorAction action = editorAction(key);
    if (switchesInsertOff(action)) b.insertMode = false;
    EditorStep step;
    switch (action) {
    case EditorAction::Enter: step.outcome = EditorStep::Outcome::LineDone; break;
    case EditorAction::Backspace: backspace(b, step); break;
    case EditorAction::Delete:
        // At the end of the text there is nothing to delete, and erase would still report a
        // change.
        if (b.position < length(b)) erase(b, b.position, step);
        break;
    case EditorAction::EraseLine:
        eraseFrom(b, 0, step);
        b.position = 0;
        break;
    case EditorAction::Left: b.position = std::max(b.position - 1, 0); break;
    case EditorAction::Right: moveRight(b, step); break;
    case EditorAction::Home: b.position = 0; break;
    case EditorAction::End: b.position = length(b); break;
    case EditorAction::WordLeft: wordLeft(b); break;
    case EditorAction::WordRight: wordRight(b); break;
    case EditorAction::EraseToEnd: eraseFrom(b, b.position, step); break;
    case EditorAction::ToggleInsert: b.insertMode = !b.insertMode; break;
    case EditorAction::Tab: typeTab(b, step); break;
    case EditorAction::ToggleLabelRow: step.toggleLabelRow = true; break;
    case EditorAction::Break:
        // Moves to the end so that whatever the caller prints next follows the whole line.
        b.position = length(b);
        step.outcome = EditorStep::Outcome::Break;
        break;
    case EditorAction::Bell: step.bell = true; break;
    case EditorAction::LineFeed:
    case EditorAction::Ignore: break;
    case EditorAction::Type: typeInto(b, char(key.code), step); break;
    }
    return step;
}

}  // namespace molven

/*
 * Drives the line editor with prepared key sequences and checks the returned line, the screen
 * cells, the cursor and what the port was told. editLine works through the queue until Enter and
 * returns the raw line. promptLine prints a prompt, edits a line behind it and reduces it to one
 * field by the rules that lineField shows, asking again when the line does not hold exactly one
 * field. All keys, including the closing Enter, have to be queued before the call. Screen rows and
 * columns count from 1, while positions in the line count from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "screen/fault.h"
#include "screen/line_editor.h"
#include "screen/line_editor_field.h"
#include "screen/program_end.h"
#include "screen/text_output.h"
#include "text_fixture.h"

namespace molven {
namespace {

using testing::ch;
using testing::ext;
using testing::TextScreen;
namespace scan = testing::scan;

const KeyEvent Enter = ch(13), Backspace = ch(8), Esc = ch(27), Tab = ch(9);
const KeyEvent Home = ext(scan::Home), End = ext(scan::End), Left = ext(scan::Left);
const KeyEvent Right = ext(scan::Right), Ins = ext(scan::Ins), Del = ext(scan::Del);
const KeyEvent CtrlLeft = ext(scan::CtrlLeft), CtrlRight = ext(scan::CtrlRight);

// Keys as a mix of typed texts and single keys.
struct Keys {
    std::vector<KeyEvent> events;
    // A part is either a text, which becomes one character event for each char up to its
    // terminating zero, or a single event that is taken as it is. The order of the parts is the
    // order of the key presses.
    Keys(std::initializer_list<std::variant<const char*, KeyEvent>> parts) {
        for (const auto& part : parts) {
            // The else belongs to this if, as the for loop between them holds no if of its own.
            // The cast to uint8_t keeps codes from 128 up positive where char is signed.
            if (const auto* text = std::get_if<const char*>(&part))
                for (const char* c = *text; *c; ++c) events.push_back(ch(std::uint8_t(*c)));
            else events.push_back(std::get<KeyEvent>(part));
        }
    }
};

int bells(const TextScreen& s) { return int(std::count(s.port.events.begin(), s.port.events.end(), "bell")); }

// Appends to the queue instead of replacing it, so text that a test queued with type() beforehand
// is edited first.
std::string editAndEnter(TextScreen& s, const Keys& keys) {
    s.d.keys.insert(s.d.keys.end(), keys.events.begin(), keys.events.end());
    s.d.keys.push_back(Enter);
    return editLine(s.d);
}

// nullopt means that the line is refused, which differs from an accepted empty field. Quotes count
// only when they open the field: a"b keeps its quote, while "a,b" loses both and may hold a comma
// and outer blanks. The closing quote may be missing, but after one only blanks may follow.
TEST(LineField, OneFieldPerLine) {
    // clang-format off
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", ""},
        {"    ", ""},
        {"data.txt", "data.txt"},
        {" \t\n data.txt   ", "data.txt"},
        {"my data", "my data"},
        {"a\"b", "a\"b"},
        {"\"a,b\"", "a,b"},
        {"  \" a, b \"  ", " a, b "},
        {"\"a,b  ", "a,b  "},
        {"\"\"", ""},
        {"a,b", std::nullopt},
        {"data,", std::nullopt},
        {",", std::nullopt},
        {"\"ab\"c", std::nullopt},
        {"\"ab\" ,", std::nullopt},
    };
    // clang-format on
    for (const auto& [line, field] : cases) EXPECT_EQ(lineField(line), field) << "[" << line << "]";
}

// Typing overwrites unless insert is on, and cursor moves switch insert off. In "a move ends
// insert", X goes in front to give Xabcd, Right steps over the a to position 2, and Y then
// replaces the b: XaYcd. Tab writes blanks up to the next multiple of 8, so from position 2 it
// adds six, and from position 8 a full eight. It follows the current mode: overwriting wipes a to
// h, inserting pushes the text along.
TEST(LineEditor, KeysOfTheEditor) {
    struct Case {
        const char* name;
        Keys keys;
        std::string line;
    };
    // clang-format off
    const Case cases[] = {
        {"typed", {"abc"}, "abc"},
        {"backspace at 0 deletes the first", {"abc", Home, Backspace}, "bc"},
        {"backspace", {"abc", Left, Backspace}, "ac"},
        {"backspace on empty line", {Backspace}, ""},
        {"overwrite", {"abcd", Home, "XY"}, "XYcd"},
        {"insert", {"abcd", Home, Ins, "XY"}, "XYabcd"},
        {"insert by Ctrl-R", {"abcd", Home, ch(18), "XY"}, "XYabcd"},
        {"insert switched twice", {"abcd", Home, Ins, Ins, "X"}, "Xbcd"},
        {"a move ends insert", {"abcd", Home, Ins, "X", Right, "Y"}, "XaYcd"},
        {"backspace keeps insert", {"abcd", Home, Ins, "X", Backspace, "Y"}, "Yabcd"},
        {"Ctrl-J ends insert", {"ab", Home, Ins, ch(10), "X"}, "Xb"},
        {"Ctrl-J ignored", {"a", ch(10), "b"}, "ab"},
        {"right at the end appends a blank", {"ab", Right, "c"}, "ab c"},
        {"left stops at 0", {"ab", Left, Left, Left, "X"}, "Xb"},
        {"del", {"abc", Home, Del}, "bc"},
        {"del at the end", {"abc", Del}, "abc"},
        {"esc", {"abc", Esc, "x"}, "x"},
        {"Ctrl-U", {"abc", ch(21), "x"}, "x"},
        {"Ctrl-E", {"abcdef", Home, Right, Right, ch(5)}, "ab"},
        {"Ctrl-End", {"abcdef", Home, Right, Right, ext(scan::CtrlEnd)}, "ab"},
        {"Ctrl-E ends insert", {"abcdef", Home, Right, Right, Right, Ins, ch(5), Home, "X"}, "Xbc"},
        {"Ctrl-K", {"abc", ch(11), "X"}, "Xbc"},
        {"Ctrl-N", {"abc", Home, ch(14), "X"}, "abcX"},
        {"Ctrl-]", {"abc", ch(29), "X"}, "abX"},
        {"Ctrl-\\", {"abc", Home, ch(28), "X"}, "aXc"},
        {"End", {"abc", Home, End, "X"}, "abcX"},
        {"tab", {"ab", Tab, "c"}, "ab      c"},
        {"tab at a tab stop", {"abcdefgh", Tab, "i"}, "abcdefgh        i"},
        {"tab overwrites", {"abcdefghij", Home, Tab}, "        ij"},
        {"tab keeps insert", {"ab", Home, Ins, Tab}, "        ab"},
        {"typed control codes", {ch(1), ch(4), ch(15), ch(16), ch(17), ch(19), ch(22), ch(26), ch(127), ch(255)},
         "\x01\x04\x0f\x10\x11\x13\x16\x1a\x7f\xff"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TextScreen s;
        EXPECT_EQ(editAndEnter(s, c.keys), c.line) << c.name;
        // None of these keys may ring, not even those without effect, such as Backspace on an
        // empty line or Del at the end.
        EXPECT_EQ(bells(s), 0) << c.name;
    }
}

// In "ab  cd-ef" the words start at positions 0, 4 and 7, as the hyphen separates words just like
// blanks. Going left from the end at 9 therefore stops at 7, then 4, then 0. Going right past the
// last word stops at the end, where X is appended. The insert case gives Xd and not Xcd because
// the move has switched insert off.
TEST(LineEditor, WordMoves) {
    struct Case {
        Keys keys;
        std::string line;
    };
    // clang-format off
    const Case cases[] = {
        {{CtrlLeft, "X"}, "ab  cd-Xf"},
        {{CtrlLeft, CtrlLeft, "X"}, "ab  Xd-ef"},
        {{ch(2), ch(2), ch(2), "X"}, "Xb  cd-ef"},
        {{Home, CtrlRight, "X"}, "ab  Xd-ef"},
        {{Home, ch(6), ch(6), "X"}, "ab  cd-Xf"},
        {{Home, CtrlRight, CtrlRight, CtrlRight, "X"}, "ab  cd-efX"},
        {{Home, Ins, CtrlRight, "X"}, "ab  Xd-ef"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TextScreen s;
        s.type("ab  cd-ef");
        EXPECT_EQ(editAndEnter(s, c.keys), c.line);
    }
}

TEST(LineEditor, BellKeysAndIgnoredKeys) {
    TextScreen s;
    const Keys bellKeys{"a",
                        ext(scan::Up),
                        ext(scan::Down),
                        ext(scan::PgUp),
                        ext(scan::AltA),
                        ext(scan::CtrlHome),
                        ch(7),
                        ch(12),
                        ch(30),
                        ch(31),
                        "b"};
    EXPECT_EQ(editAndEnter(s, bellKeys), "ab");
    // One bell for each of the nine keys between "a" and "b", and none of them changes the line.
    EXPECT_EQ(bells(s), 9);

    TextScreen quiet;
    const Keys ignored{"a", ext(scan::F1), ext(scan::F10), ext(scan::F11), ext(scan::F12), ext(scan::Unrecognised),
                       "b"};
    EXPECT_EQ(editAndEnter(quiet, ignored), "ab");
    // Stricter than counting bells: the ignored keys may cause no port event of any kind.
    EXPECT_TRUE(quiet.port.events.empty());
}

TEST(LineEditor, LongestLineIs255Characters) {
    const std::string full(255, 'x');
    struct Case {
        const char* name;
        Keys keys;
        std::string line;
    };
    const Case cases[] = {
        {"256th character", {"y"}, full},
        {"insert into a full line", {Home, Ins, "y"}, full},
        {"right at the end", {Right}, full},
        {"overwrite still works", {Home, "y"}, "y" + full.substr(1)},
    };
    for (const Case& c : cases) {
        TextScreen s;
        s.type(full);
        EXPECT_EQ(editAndEnter(s, c.keys), c.line) << c.name;
        // The three refused keys leave the line equal to full and ring once. Overwriting gives a
        // different line of the same length and stays silent. Right is refused because at the end
        // it would append a blank as character 256.
        EXPECT_EQ(bells(s), c.line == full ? 1 : 0) << c.name;
    }
}

TEST(LineEditor, TabStopsAtTheLimit) {
    TextScreen s;
    s.type(std::string(250, 'x'));
    // The next tab stop after 250 is 256, one past the limit. Five blanks fit, and the sixth is
    // refused with a single bell.
    EXPECT_EQ(editAndEnter(s, {Tab}), std::string(250, 'x') + std::string(5, ' '));
    EXPECT_EQ(bells(s), 1);
}

TEST(LineEditor, ShowsChangesAndBlanksFreedCells) {
    TextScreen s;
    s.fillRow(1, '#');
    s.at(1, 3);
    editAndEnter(s, {"abcdef", Home, Right, Right, ch(5)});
    // The line starts in column 3. Cutting it after "ab" blanks columns 5 to 8, where "cdef"
    // stood, and leaves the # cells beyond them alone.
    EXPECT_EQ(s.row(1), "##ab" + std::string(76, '#').replace(0, 4, "    "));
    // Start column 3 plus line position 2.
    EXPECT_EQ(s.d.cursorColumn, 5);

    TextScreen t;
    editAndEnter(t, {"hello", Home, Ins, "X"});
    EXPECT_EQ(t.trimmedRow(1), "Xhello");
    EXPECT_EQ(t.d.cursorColumn, 2);
}

TEST(LineEditor, ControlCodesAreShownAsGlyphs) {
    TextScreen s;
    s.fillRow(2, '#');
    editAndEnter(s, {ch(1), ch(4), ch(127)});
    EXPECT_EQ(s.row(1).substr(0, 4), "\x01\x04\x7f ");
    // A code that was carried out as a cursor or line control instead of being shown could disturb
    // the marked row below.
    EXPECT_EQ(s.row(2), std::string(80, '#'));
}

TEST(LineEditor, LineRunsOnAcrossRows) {
    TextScreen s;
    s.at(1, 3);
    // From column 3, 78 characters fill row 1 and the b falls on row 2. Inserting X at the front
    // pushes the last a over the row boundary, which gives "ab" there.
    s.type(std::string(78, 'a') + "b");
    s.queue({Home, Ins});
    s.type("X");
    s.queue({Enter});
    editLine(s.d);
    EXPECT_EQ(s.row(1), "  X" + std::string(77, 'a'));
    EXPECT_EQ(s.trimmedRow(2), "ab");
    EXPECT_EQ(s.d.cursorRow, 1);
    EXPECT_EQ(s.d.cursorColumn, 4);
}

TEST(LineEditor, MovesGoBackAcrossRowBoundaries) {
    TextScreen s;
    s.at(1, 3);
    s.type(std::string(80, 'a'));  // positions 0..77 on row 1, 78 and 79 on row 2
    // Three moves left lead from position 80 to 77, the last cell of row 1. Writing X there
    // carries the cursor on to row 2, and the last Left has to bring it back to column 80.
    s.queue({Left, Left, Left, ch('X'), Left, Enter});
    editLine(s.d);
    EXPECT_EQ(s.row(1), "  " + std::string(77, 'a') + "X");
    EXPECT_EQ(s.trimmedRow(2), "aa");
    EXPECT_EQ(s.d.cursorRow, 1);
    EXPECT_EQ(s.d.cursorColumn, 80);
}

TEST(LineEditor, ScrollingWhileTypingMovesTheLineUp) {
    TextScreen s;
    s.fillRow(25, '#');
    s.at(24, 1);
    // The prompt takes two cells, so 78 characters fit on row 24 and the last two need another
    // row. Row 25 lies outside the text window, so the screen scrolls and the line now starts on
    // row 23. Home and the X must follow it there.
    s.type(std::string(80, 'a'));
    s.queue({Home, ch('X'), Enter});
    EXPECT_EQ(promptLine(s.d, "? "), "X" + std::string(79, 'a'));
    EXPECT_EQ(s.row(23), "? X" + std::string(77, 'a'));
    EXPECT_EQ(s.trimmedRow(24), "aa");
    EXPECT_EQ(s.row(25), std::string(80, '#'));
    EXPECT_EQ(s.d.cursorRow, 24);  // the NewLine after Enter starts from the line's first row
    EXPECT_EQ(s.d.cursorColumn, 1);
}

TEST(LineEditor, EnterLeavesTheCursorOnItsRow) {
    TextScreen s;
    s.type(std::string(100, 'a'));
    s.queue({Home, Enter});
    promptLine(s.d, "? ");
    // The line covers rows 1 and 2, but Home put the cursor on row 1. Enter goes to the row below
    // the cursor, not below the text.
    EXPECT_EQ(s.d.cursorRow, 2);
    EXPECT_EQ(s.d.cursorColumn, 1);
}

TEST(LineEditor, BreakPrintsAtTheEndOfTheLineAndEnds) {
    for (KeyEvent breakKey : {ch(3), KeyEvent::breakKey()}) {
        TextScreen s;
        s.type("abc");
        // Home comes before the break to show that *Break* is printed behind the text and not at
        // the cursor. The z has to stay queued.
        s.queue({Home, breakKey, ch('z')});
        try {
            promptLine(s.d, "? ");
            ADD_FAILURE() << "the line was ended";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.reason, EndReason::Break);
        }
        EXPECT_EQ(s.trimmedRow(1), "? abc*Break*");
        EXPECT_EQ(s.trimmedRow(2), "");
        EXPECT_FALSE(s.d.cursorVisible);
        EXPECT_EQ(s.d.keys.size(), 1u);
    }
}

TEST(LineEditor, CursorShowsOnlyWhileWaitingInTheShapeOfTheMode) {
    TextScreen s;
    s.type("a");
    s.queue({Ins});
    s.type("b");
    s.queue({Left, Enter});
    editLine(s.d);
    using Look = testing::RecordingPort::CursorLook;
    // One look for each request, taken before that key is handled: a, Ins, b, Left, Enter. The
    // second flag is therefore set for the requests after Ins and after b, and cleared again by
    // Left.
    EXPECT_EQ(s.port.cursorLooks,
              (std::vector<Look>{{true, false}, {true, false}, {true, true}, {true, true}, {true, false}}));
    EXPECT_EQ(s.port.keyRequests, std::vector<KeyWait>(5, KeyWait::LineEditor));
    EXPECT_FALSE(s.d.cursorVisible);
}

TEST(LineEditor, CtrlTSwitchesTheLabelRow) {
    TextScreen s;
    s.fillRow(25, '#');
    s.type("ab");
    s.queue({Home, Ins, ch(20)});
    s.type("X");
    s.queue({Enter});
    // The X is inserted, so switching the label row leaves insert mode and the cursor position as
    // they were.
    EXPECT_EQ(editLine(s.d), "Xab");
    EXPECT_TRUE(s.d.labelRowOn);
    EXPECT_EQ(s.d.cell(25, 1).character, '1');
    EXPECT_EQ(s.d.cell(25, 2).character, ' ');
    EXPECT_EQ(s.row(25).find('#'), std::string::npos);
    // While the labels are shown, row 25 is closed to the cursor. Switching them off opens it
    // again, and the moveCursor at the end would throw if it did not.
    EXPECT_THROW(moveCursor(s.d, 25, 1), Fault);

    s.queue({ch(20), Enter});
    editLine(s.d);
    EXPECT_FALSE(s.d.labelRowOn);
    // The row comes back blank; the # cells that the labels covered are not restored.
    EXPECT_EQ(s.row(25), std::string(80, ' '));
    moveCursor(s.d, 25, 1);
}

TEST(PromptLine, PromptThenTheField) {
    TextScreen s;
    s.type("  data.txt  ");
    s.queue({Enter});
    EXPECT_EQ(promptLine(s.d, "File? "), "data.txt");
    EXPECT_EQ(s.trimmedRow(1), "File?   data.txt");
    EXPECT_EQ(s.d.cursorRow, 2);
    EXPECT_EQ(s.d.cursorColumn, 1);
    // Twelve characters, counting the outer blanks, and Enter.
    EXPECT_EQ(s.port.keyRequests.size(), 13u);
}

TEST(PromptLine, BlankLineGivesTheEmptyField) {
    TextScreen s;
    s.type("     ");
    s.queue({Enter});
    EXPECT_EQ(promptLine(s.d, "? "), "");
}

TEST(PromptLine, CommaGivesRedoFromStart) {
    TextScreen s;
    s.type("a,b");
    s.queue({Enter});
    s.type("\"a,b\"");
    s.queue({Enter});
    // The refused line costs rows 1 to 3: the cursor goes to row 2 after Enter, row 2 stays blank,
    // and the message follows on row 3. The prompt is then printed again and takes the second
    // queued line, whose quotes allow the comma.
    EXPECT_EQ(promptLine(s.d, "File: "), "a,b");
    EXPECT_EQ(s.trimmedRow(1), "File: a,b");
    EXPECT_EQ(s.trimmedRow(2), "");
    EXPECT_EQ(s.trimmedRow(3), "Redo from start");
    EXPECT_EQ(s.trimmedRow(4), "File: \"a,b\"");
    EXPECT_EQ(s.d.cursorRow, 5);
}

TEST(PromptLine, PromptIsNotMovedByTheFitRule) {
    TextScreen s;
    s.at(1, 78);
    s.queue({Enter});
    promptLine(s.d, "Name: ");
    // Index 77 is column 78. The prompt is split at the screen edge after three characters instead
    // of moving to row 2 as a whole.
    EXPECT_EQ(s.row(1).substr(77), "Nam");
    EXPECT_EQ(s.trimmedRow(2), "e:");
}

TEST(PromptLine, EmptyLineAfterAPromptEndingInTheLastColumn) {
    TextScreen s;
    s.at(3, 75);
    s.queue({Enter});
    promptLine(s.d, "Name: ");  // ends in PendingWrap
    // The prompt's six characters fill columns 75 to 80 and the step to the next row is still
    // pending. Enter must use up that step and not add a second one, which would give row 5.
    EXPECT_EQ(s.d.cursorRow, 4);
    EXPECT_EQ(s.d.cursorColumn, 1);
}

}  // namespace
}  // namespace molven

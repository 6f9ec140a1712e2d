/*
 * Checks how queued key events turn into characters, waits and upper-case text. The key tests fill
 * the display's queue, or leave it empty, before the call, because a read that finds no key ends
 * in a ProgramEnd exception. waitedForAKey turns that exception into a bool, which separates
 * polling from waiting. Break and unrecognised keys are mixed in because the reading functions
 * treat them differently.
 */
#include <gtest/gtest.h>

#include "screen/keyboard.h"
#include "screen/program_end.h"
#include "text_fixture.h"

namespace molven {
namespace {

using testing::ch;
using testing::ext;
using testing::TextScreen;
namespace scan = testing::scan;

// True when the call asked the port for a key that was not there.
template <class Operation>
bool waitedForAKey(Operation&& operation) {
    // A ProgramEnd with another reason still returns true, but the EXPECT then fails the test.
    try {
        operation();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.reason, EndReason::KeysExhausted);
        return true;
    }
    return false;
}

TEST(KeyAvailable, EmptyQueueGivesEmptyTextWithoutWaiting) {
    TextScreen s;
    std::string key = "unset";
    EXPECT_FALSE(waitedForAKey([&] { key = keyAvailable(s.d); }));
    EXPECT_EQ(key, "");
}

// An extended key gives two characters, zero and then the scan code, so Up gives 0 and 72. Break
// and unrecognised keys are dropped on the way to the first usable key: break, unrecognised, 'x'
// gives "x" and leaves nothing queued.
TEST(KeyAvailable, WhatEachKeyGives) {
    struct Case {
        std::vector<KeyEvent> queued;
        std::string result;
        std::size_t left;
    };
    const Case cases[] = {
        {{ext(scan::Up)}, std::string{'\0', char(72)}, 0},
        {{ch('a'), ch('b')}, "a", 1},
        {{ch(3)}, "\x03", 0},
        {{ch(255)}, "\xff", 0},
        {{KeyEvent::breakKey(), ext(scan::Unrecognised), ch('x')}, "x", 0},
        {{KeyEvent::breakKey(), ext(scan::Unrecognised)}, "", 0},
        {{ext(scan::F11)}, std::string{'\0', char(0x85)}, 0},
    };
    for (const Case& c : cases) {
        TextScreen s;
        s.d.keys.assign(c.queued.begin(), c.queued.end());
        EXPECT_EQ(keyAvailable(s.d), c.result);
        EXPECT_EQ(s.d.keys.size(), c.left);
    }
}

TEST(ReadKeyChar, ExtendedKeysGiveOneZeroCharacter) {
    TextScreen s;
    s.queue({ext(scan::Up), ext(scan::Home), KeyEvent::breakKey()});
    EXPECT_EQ(readKeyChar(s.d), '\0');
    EXPECT_EQ(readKeyChar(s.d), '\0');  // Home's scan code would read as "G"
    EXPECT_EQ(readKeyChar(s.d), '\0');
    // Three events served three reads, so no scan code stayed behind as an extra character.
    EXPECT_TRUE(waitedForAKey([&] { readKeyChar(s.d); }));
}

TEST(ReadKeyChar, CharactersAsThemselvesAndUnrecognisedKeysSkipped) {
    TextScreen s;
    s.queue({ch(3), ext(scan::Unrecognised), ch('g'), ch(27)});
    EXPECT_EQ(readKeyChar(s.d), '\x03');
    EXPECT_EQ(readKeyChar(s.d), 'g');
    EXPECT_EQ(readKeyChar(s.d), '\x1b');
    s.queue({ext(scan::Unrecognised)});
    EXPECT_TRUE(waitedForAKey([&] { readKeyChar(s.d); }));
    EXPECT_TRUE(s.d.keys.empty());
}

TEST(ReadKeyChar, TellsThePortOncePerKeyAndKeepsTheCursorHidden) {
    TextScreen s;
    s.queue({ext(scan::Unrecognised), ch('a'), ch('b')});
    readKeyChar(s.d);
    readKeyChar(s.d);
    // Three events were queued but two requests are expected: skipping the unrecognised key does
    // not ask the port again.
    EXPECT_EQ(s.port.keyRequests, (std::vector<KeyWait>{KeyWait::ReadKeyChar, KeyWait::ReadKeyChar}));
    for (const auto& look : s.port.cursorLooks) EXPECT_FALSE(look.visible);
}

TEST(WaitAnyKey, WhichKeysEndTheWait) {
    struct Case {
        const char* name;
        KeyEvent key;
        bool ends;
    };
    const Case cases[] = {
        {"Ctrl-C", ch(3), true},
        {"Esc", ch(27), true},
        {"F1", ext(scan::F1), true},
        {"letter", ch('q'), true},
        {"Ctrl-Break", KeyEvent::breakKey(), false},
        {"unrecognised", ext(scan::Unrecognised), false},
    };
    for (const Case& c : cases) {
        TextScreen s;
        s.queue({c.key});
        // A key that does not end the wait is still taken; the queue is then empty and the wait
        // ends in ProgramEnd.
        EXPECT_EQ(!waitedForAKey([&] { waitAnyKey(s.d); }), c.ends) << c.name;
        EXPECT_TRUE(s.d.keys.empty()) << c.name;
    }
}

TEST(WaitAnyKey, TakesOnlyTheKeyThatEndsIt) {
    TextScreen s;
    s.queue({KeyEvent::breakKey(), ch(27), ch('z')});
    waitAnyKey(s.d);
    ASSERT_EQ(s.d.keys.size(), 1u);
    EXPECT_EQ(s.d.keys.front(), ch('z'));
    EXPECT_EQ(s.port.keyRequests, (std::vector<KeyWait>{KeyWait::AnyKey}));
}

TEST(UpperCase, OnlyLettersAToZ) {
    // The marks ` { and @ [ are the direct ASCII neighbours of a-z and A-Z, so a range one too
    // wide would show.
    EXPECT_EQ(upperCase("abz AZ 09 `{@[ data.txt"), "ABZ AZ 09 `{@[ DATA.TXT");
    EXPECT_EQ(upperCase("\x84\x94\xe1\x01"), "\x84\x94\xe1\x01");
    EXPECT_EQ(upperCase(""), "");
}

}  // namespace
}  // namespace molven

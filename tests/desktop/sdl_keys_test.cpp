// SDL keyboard events as PC key presses, without a window.
#include <gtest/gtest.h>

#include <span>

#include "host/frontends/desktop/sdl_keys.h"

namespace molven {
namespace {

// Takes an int so that the tables can hold plain numbers and char literals alike. The cast keeps
// the low eight bits, so ch(0x82) is the byte 0x82, while a code above 255 would wrap without a
// word.
KeyEvent ch(int code) { return KeyEvent::character(std::uint8_t(code)); }
// Scan is the number that tells apart keys without a character. Tab and Shift-Tab show the two
// kinds: the first is expected as ch(9), the second as ext(0x0F).
KeyEvent ext(int scan) { return KeyEvent::extended(std::uint8_t(scan)); }

// One key-down and what it should give. The keycode and the scancode are both there because they
// differ on some layouts: Ctrl goes by the keycode, Alt by the scancode. An empty `expected` means
// that the key-down itself gives no key; whether its text is dropped is the same for a whole table
// and so is not a field here.
struct KeyDownCase {
    const char* what;
    SDL_Keycode key;
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    std::optional<KeyEvent> expected;
};

// Each key-down gives its expected key, and its text is dropped or not.
void expectKeyDowns(std::span<const KeyDownCase> cases, bool textDropped) {
    // Both checks are EXPECT, so a failing row does not hide the ones after it, and `what` names
    // the row in the message.
    for (const KeyDownCase& c : cases) {
        const KeyDownResult result = translateKeyDown(c.key, c.scancode, c.modifiers);
        EXPECT_EQ(result.key, c.expected) << c.what;
        // Checked apart from the key because an empty key goes with either answer: plain "a" gives
        // no key and keeps its text, "Ctrl-;" gives no key and loses it.
        EXPECT_EQ(result.dropText, textDropped)
            << c.what << (textDropped ? ": a key from the key-down must not come again as text" : "");
    }
}

// Covers the key-downs that must yield a key at once. Besides single keys, the rows pin how
// modifiers combine: Ctrl and Alt together count as Alt, Shift leaves the arrow keys alone, and
// the keypad gives cursor keys while Num Lock is off.
TEST(SdlKeys, KeysWithoutACharacterComeFromTheKeyDown) {
    // Many codes follow a rule that helps when adding rows. Ctrl with a letter gives its place in
    // the alphabet, so Q is 17 even on the key where A usually is. F1 to F10 start at 0x3B, and
    // Shift, Ctrl and Alt add 0x19, 0x23 and 0x2D: Ctrl-F5 is 0x3F + 0x23 = 0x62. F11 and F12
    // stand apart at 0x85 and 0x86, where the same modifiers add 2, 4 and 6, so Alt-F12 is 0x8C.
    const KeyDownCase cases[] = {
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, ch(13)},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, ch(13)},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, ch(8)},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, ch(9)},
        {"Shift-Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, ext(0x0F)},
        {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, ch(27)},
        {"Ctrl-A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, ch(1)},
        {"Ctrl-C", SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL, ch(3)},
        {"Ctrl-Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, ch(26)},
        {"Ctrl-Shift-A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LSHIFT, ch(1)},
        {"Ctrl-Q on a layout with Q where A is", SDLK_q, SDL_SCANCODE_A, KMOD_LCTRL, ch(17)},
        {"Ctrl-\\", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, KMOD_LCTRL, ch(28)},
        {"Ctrl-]", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_LCTRL, ch(29)},
        {"Ctrl-^", SDLK_6, SDL_SCANCODE_6, KMOD_LCTRL | KMOD_LSHIFT, ch(30)},
        {"Ctrl-_", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LCTRL | KMOD_LSHIFT, ch(31)},
        {"Ctrl-Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, ch(10)},
        {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, ext(0x48)},
        {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, ext(0x50)},
        {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, ext(0x4B)},
        {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, ext(0x4D)},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, ext(0x47)},
        {"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, ext(0x4F)},
        {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, ext(0x49)},
        {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, ext(0x51)},
        {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, ext(0x52)},
        {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, ext(0x53)},
        {"Shift-Left is Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_RSHIFT, ext(0x4B)},
        {"keypad 8 without Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, ext(0x48)},
        {"keypad . without Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, ext(0x53)},
        {"Ctrl-Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, ext(0x73)},
        {"Ctrl-Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LCTRL, ext(0x74)},
        {"Ctrl-End", SDLK_END, SDL_SCANCODE_END, KMOD_LCTRL, ext(0x75)},
        {"Ctrl-PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, ext(0x76)},
        {"Ctrl-Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_LCTRL, ext(0x77)},
        {"Ctrl-PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL, ext(0x84)},
        {"Ctrl-PrtSc", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_LCTRL, ext(0x72)},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, ext(0x3B)},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, ext(0x44)},
        {"F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, ext(0x85)},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, ext(0x86)},
        {"Shift-F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, ext(0x54)},
        {"Ctrl-F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_LCTRL, ext(0x62)},
        {"Alt-F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT, ext(0x71)},
        {"Shift-F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_LSHIFT, ext(0x88)},
        {"Ctrl-F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_LCTRL, ext(0x89)},
        {"Alt-F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_LALT, ext(0x8C)},
        {"Alt-Q", SDLK_q, SDL_SCANCODE_Q, KMOD_LALT, ext(0x10)},
        {"Alt-P", SDLK_p, SDL_SCANCODE_P, KMOD_LALT, ext(0x19)},
        {"Alt-A", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, ext(0x1E)},
        {"Alt-L", SDLK_l, SDL_SCANCODE_L, KMOD_LALT, ext(0x26)},
        {"Alt-Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LALT, ext(0x2C)},
        {"Alt-M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, ext(0x32)},
        {"Alt on the key where Q is, whatever the layout says", SDLK_a, SDL_SCANCODE_Q, KMOD_LALT, ext(0x10)},
        {"Alt-1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, ext(0x78)},
        {"Alt-0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, ext(0x81)},
        {"Alt--", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LALT, ext(0x82)},
        {"Alt-=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LALT, ext(0x83)},
        {"Ctrl-Alt-X is Alt-X", SDLK_x, SDL_SCANCODE_X, KMOD_LALT | KMOD_LCTRL, ext(0x2D)},
        {"Ctrl-Pause is the break key", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL, KeyEvent::breakKey()},
    };
    // The text must be dropped for the whole table, or a key for which SDL also sends text would
    // reach the program twice.
    expectKeyDowns(cases, true);
}

// The key-down stays silent here because the character comes with the text event, which already
// reflects Shift, Caps Lock and the layout. Right Alt belongs here too: it is AltGr on many
// layouts and helps to type characters, whereas left Alt with Q is ext(0x10). Keypad 8 moves to
// this table once Num Lock is on.
TEST(SdlKeys, PrintableKeysAreLeftToTheirText) {
    const KeyDownCase cases[] = {
        {"a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, std::nullopt},
        {"Shift-a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, std::nullopt},
        {"Caps Lock a", SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, std::nullopt},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, std::nullopt},
        {"5", SDLK_5, SDL_SCANCODE_5, KMOD_NONE, std::nullopt},
        {"keypad 8 with Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, std::nullopt},
        {"AltGr-Q (right Alt)", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, std::nullopt},
        {"a Shift key alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, std::nullopt},
    };
    // With `true` here, ordinary typing would be lost: no key from the key-down and none from the
    // text.
    expectKeyDowns(cases, false);
}

// The third outcome, neither key nor text. Pause and PrtSc are here only without Ctrl; with it
// they give the break key and ext(0x72).
TEST(SdlKeys, CombinationsWithoutAPcKeyGiveNothingAndNoText) {
    const KeyDownCase cases[] = {
        {"Ctrl-;", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_LCTRL, std::nullopt},
        {"Alt-space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_LALT, std::nullopt},
        {"Pause alone", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_NONE, std::nullopt},
        {"PrtSc alone", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, std::nullopt},
    };
    // Dropping the text is what separates these rows from the printable ones, since the expected
    // key is empty in both tables. Otherwise Alt-space could still type a space.
    expectKeyDowns(cases, true);
}

// The input is UTF-8, so several bytes may make one key: C3 A9 becomes the single code 0x82. A
// character without a code vanishes whole, and its neighbours stay, as with the three bytes of the
// euro sign between x and y.
TEST(SdlKeys, TextBecomesCodePage437Characters) {
    EXPECT_EQ(translateTextInput("a"), std::vector<KeyEvent>{ch('a')});
    // The parentheses around the expected vector are needed: the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(translateTextInput("A{~"), (std::vector<KeyEvent>{ch('A'), ch('{'), ch('~')}));
    // e acute 0x82, u umlaut 0x81, the pound sign 0x9C, the middle dot 0xFA.
    EXPECT_EQ(translateTextInput("\xC3\xA9\xC3\xBC\xC2\xA3\xC2\xB7"),
              (std::vector<KeyEvent>{ch(0x82), ch(0x81), ch(0x9C), ch(0xFA)}));
    // The euro sign has no code; control characters are not typed as text.
    EXPECT_EQ(translateTextInput("x\xE2\x82\xAC\ty\x7F"), (std::vector<KeyEvent>{ch('x'), ch('y')}));
    // The byte FF cannot occur in valid UTF-8. It must give no key at all, not the character with
    // code 0xFF.
    EXPECT_TRUE(translateTextInput("\xFF").empty());
}

// Either Alt key counts here, unlike in the key-down tables, where right Alt leaves the key to its
// text.
TEST(SdlKeys, AltEnterIsTheFullscreenSwitch) {
    EXPECT_TRUE(isFullscreenToggle(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(isFullscreenToggle(SDLK_RETURN, KMOD_RALT));
    // Plain Enter has to stay the key ch(13).
    EXPECT_FALSE(isFullscreenToggle(SDLK_RETURN, KMOD_NONE));
    // Ctrl rules the switch out, although Ctrl-Alt-X is still read as Alt-X by translateKeyDown.
    EXPECT_FALSE(isFullscreenToggle(SDLK_RETURN, KMOD_LALT | KMOD_LCTRL));
    // Alt alone is not enough: Alt-A must remain ext(0x1E).
    EXPECT_FALSE(isFullscreenToggle(SDLK_a, KMOD_LALT));
}

}  // namespace
}  // namespace molven

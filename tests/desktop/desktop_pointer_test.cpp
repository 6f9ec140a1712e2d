// The mouse pointer over the window: where it lies on the emulated screen,
// the title naming the drawn point under it as the chart changes, and the
// pointer hidden once it rests, by a timeout of the event wait.
#include <gtest/gtest.h>

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/frontends/desktop/pointer_on_screen.h"
#include "support/example_pixel.h"
#include "support/scripted_desktop.h"

namespace molven {
namespace {

TEST(PointerOnScreen, ADesktopPixelCoversItsShareOfTheScreenInsideTheLetterbox) {
    struct Case {
        PictureSize desktop;
        int x, y;
        std::optional<PointerOnScreen> on;
    };
    // A 640 x 350 screen. 640 x 480 is all picture; 800 x 480 has 80 columns
    // of letterbox each side; 640 x 600 has 60 rows above and below; 320 x
    // 240 shows two screen pixels across per window pixel.
    const Case cases[] = {
        {{640, 480}, 0, 0, PointerOnScreen{0.5, 0.5 * 350 / 480, 4.0}},
        {{640, 480}, 639, 479, PointerOnScreen{639.5, 479.5 * 350 / 480, 4.0}},
        {{640, 480}, 640, 100, std::nullopt},
        {{640, 480}, -1, 100, std::nullopt},
        {{800, 480}, 79, 100, std::nullopt},
        {{800, 480}, 80, 100, PointerOnScreen{0.5, 100.5 * 350 / 480, 4.0}},
        {{800, 480}, 719, 100, PointerOnScreen{639.5, 100.5 * 350 / 480, 4.0}},
        {{800, 480}, 720, 100, std::nullopt},
        {{640, 600}, 10, 59, std::nullopt},
        {{640, 600}, 10, 60, PointerOnScreen{10.5, 0.5 * 350 / 480, 4.0}},
        {{640, 600}, 10, 540, std::nullopt},
        {{1280, 960}, 2, 2, PointerOnScreen{1.25, 2.5 * 350 / 960, 2.0}},
        {{320, 240}, 1, 1, PointerOnScreen{3.0, 1.5 * 350 / 240, 8.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.desktop.width << "x" << c.desktop.height << " at " << c.x << "," << c.y);
        const auto on = pointerOnScreen(c.desktop, {640, 350}, c.x, c.y);
        ASSERT_EQ(on.has_value(), c.on.has_value());
        if (!on) continue;
        EXPECT_DOUBLE_EQ(on->x, c.on->x);
        EXPECT_DOUBLE_EQ(on->y, c.on->y);
        EXPECT_DOUBLE_EQ(on->reach, c.on->reach);
    }
}

// A window device whose events come from a script, one step per wait that
// may block; it records what the port made of them.
struct PointerScript {
    // A step answers one wait (given its timeout) as nextEvent does; a step
    // that returns nothing stays in place for the next wait.
    using Step = std::function<std::optional<bool>(int timeoutMs, DesktopEvent*)>;
    std::deque<Step> steps;
    std::string title = "MOLVEN";
    std::vector<std::string> titlesSeen;  // the title at each step's turn
    std::vector<std::string> log;         // "wait N", "pointer shown", "pointer hidden"
};
PointerScript pointerScript;

bool nextEvent(DesktopHandle*, int timeoutMs, DesktopEvent* event) {
    *event = DesktopEvent{};
    if (timeoutMs == 0) return false;
    pointerScript.log.push_back("wait " + std::to_string(timeoutMs));
    if (pointerScript.steps.empty()) {
        event->kind = kDesktopEventClosed;
        return true;
    }
    pointerScript.titlesSeen.push_back(pointerScript.title);
    const std::optional<bool> answer = pointerScript.steps.front()(timeoutMs, event);
    if (!answer) return false;
    pointerScript.steps.pop_front();
    return *answer;
}
void setTitle(DesktopHandle*, const char* title) { pointerScript.title = title; }
void showPointer(DesktopHandle*, bool shown) {
    pointerScript.log.push_back(shown ? "pointer shown" : "pointer hidden");
}

DesktopDevice scriptedDevice() {
    DesktopDevice device = testing::quietDesktopDevice();
    device.nextEvent = nextEvent;
    device.setTitle = setTitle;
    device.showPointer = showPointer;
    return device;
}

using testing::examplePixel;
using testing::ScreenPixel;

// An 800 x 480 window shows the screen in its 4:3 area, 640 x 480 from
// column 80 on; the window pixel under the centre of a screen pixel.
constexpr PictureSize kDesktopSize{800, 480};
DesktopEvent pointerOver(ScreenPixel at) {
    DesktopEvent event{};
    event.kind = kDesktopEventPointer;
    event.x = 80 + int(std::floor((at.x + 0.5) * 640 / 640));
    event.y = int(std::floor((at.y + 0.5) * 480 / 350));
    event.width = kDesktopSize.width;
    event.height = kDesktopSize.height;
    return event;
}
DesktopEvent pointerAtDesktopPixel(int x, int y) {
    DesktopEvent event{};
    event.kind = kDesktopEventPointer;
    event.x = x, event.y = y, event.width = kDesktopSize.width, event.height = kDesktopSize.height;
    return event;
}

PointerScript::Step give(DesktopEvent given) {
    return [given](int, DesktopEvent* event) {
        *event = given;
        return true;
    };
}

// A key and the text it types.
void pressKey(SDL_Keycode key, SDL_Scancode scancode, const char* text) {
    DesktopEvent down{};
    down.kind = kDesktopEventKeyDown, down.key = key, down.scancode = scancode;
    DesktopEvent typed{};
    typed.kind = kDesktopEventText;
    std::strcpy(typed.text, text);
    pointerScript.steps.push_back(give(down));
    pointerScript.steps.push_back(give(typed));
}

// Runs the example chart in the port until the script ends with the close button.
void runExample() { testing::runExampleInPort(scriptedDevice()); }

TEST(DesktopPointer, TheTitleNamesTheDrawnPointUnderThePointerAndFollowsTheChart) {
    pointerScript = PointerScript{};
    const std::string title = "MOLVEN - CASHIN.DAT";
    struct Expected {
        std::function<void()> step;
        std::string title;  // after it
    };
    const Expected expected[] = {
        {[] { pointerScript.steps.push_back(give(pointerOver(examplePixel(5, 5)))); }, title + " - 87, point 5: 5"},
        // Two window pixels right and down: still within reach.
        {[] {
             DesktopEvent near = pointerOver(examplePixel(5, 5));
             near.x += 2, near.y += 2;
             pointerScript.steps.push_back(give(near));
         },
         title + " - 87, point 5: 5"},
        {[] { pointerScript.steps.push_back(give(pointerOver(examplePixel(9, -21)))); }, title + " - 88, point 9: -21"},
        // Between points, far from any line; then in the letterbox beside
        // the same row; then out of the window.
        {[] {
             pointerScript.steps.push_back(give(pointerOver({300, 320})));
         },
         title},
        {[] { pointerScript.steps.push_back(give(pointerOver(examplePixel(5, 5)))); }, title + " - 87, point 5: 5"},
        {[] { pointerScript.steps.push_back(give(pointerAtDesktopPixel(40, pointerOver(examplePixel(5, 5)).y))); },
         title},
        {[] { pointerScript.steps.push_back(give(pointerOver(examplePixel(5, 5)))); }, title + " - 87, point 5: 5"},
        {[] {
             DesktopEvent left{};
             left.kind = kDesktopEventPointerLeft;
             pointerScript.steps.push_back(give(left));
         },
         title},
        // The pointer rests on 87's point 5 while 87 is hidden and shown
        // again (key 1), and while the help screen is up.
        {[] { pointerScript.steps.push_back(give(pointerOver(examplePixel(5, 5)))); }, title + " - 87, point 5: 5"},
        {[] { pressKey(SDLK_1, SDL_SCANCODE_1, "1"); }, title},
        {[] { pressKey(SDLK_1, SDL_SCANCODE_1, "1"); }, title + " - 87, point 5: 5"},
        {[] { pressKey(SDLK_h, SDL_SCANCODE_H, "h"); }, title},
        {[] { pressKey(SDLK_SPACE, SDL_SCANCODE_SPACE, " "); }, title},
        // Back on the chart from the help's second page.
        {[] { pressKey(SDLK_SPACE, SDL_SCANCODE_SPACE, " "); }, title + " - 87, point 5: 5"},
    };
    // At the first wait the chart is up; each step's title is read at the
    // next step's turn.
    pointerScript.steps.push_back([](int, DesktopEvent*) { return std::optional<bool>(false); });
    std::vector<std::size_t> readAt;
    for (const Expected& e : expected) {
        e.step();
        readAt.push_back(pointerScript.steps.size());
    }
    runExample();
    ASSERT_GE(pointerScript.titlesSeen.size(), readAt.back());
    EXPECT_EQ(pointerScript.titlesSeen[0], title) << "the title at the first wait for a key";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const std::size_t turn = readAt[i];
        const std::string after =
            turn < pointerScript.titlesSeen.size() ? pointerScript.titlesSeen[turn] : pointerScript.title;
        EXPECT_EQ(after, expected[i].title);
    }
}

TEST(DesktopPointer, ThePointerIsHiddenOnceStillAndTheWaitThenHasNoTimeout) {
    pointerScript = PointerScript{};
    // The chart waits; the pointer moves over it; the waits pass with
    // nothing happening until the pointer is hidden; the next wait ends
    // with a move.
    pointerScript.steps.push_back([](int, DesktopEvent*) { return std::optional<bool>(false); });
    pointerScript.steps.push_back(give(pointerOver(examplePixel(5, 5))));
    std::size_t movedAt = 0;
    pointerScript.steps.push_back([&movedAt](int timeoutMs, DesktopEvent* event) -> std::optional<bool> {
        if (movedAt == 0) movedAt = pointerScript.log.size() - 1;
        const auto& log = pointerScript.log;
        const bool hidden = std::find(log.begin() + std::ptrdiff_t(movedAt), log.end(), "pointer hidden") != log.end();
        if (hidden || timeoutMs < 0) {
            *event = pointerOver(examplePixel(9, -21));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return std::nullopt;
    });
    runExample();

    const std::vector<std::string>& log = pointerScript.log;
    ASSERT_GT(movedAt, 0u);
    const auto hidden = std::find(log.begin() + std::ptrdiff_t(movedAt), log.end(), "pointer hidden");
    ASSERT_NE(hidden, log.end()) << "the pointer was never hidden";
    int waited = 0;
    for (auto it = log.begin() + std::ptrdiff_t(movedAt); it != hidden; ++it) {
        ASSERT_EQ(it->rfind("wait ", 0), 0u) << *it;
        const int timeout = std::stoi(it->substr(5));
        EXPECT_GT(timeout, 0);
        waited += timeout;
    }
    EXPECT_LE(waited, 1100) << "hidden a second after the move, not later";
    EXPECT_GE(waited, 900);
    ASSERT_NE(hidden + 1, log.end());
    EXPECT_EQ(*(hidden + 1), "wait -1") << "still hidden, the wait needs no timeout";
    ASSERT_NE(hidden + 2, log.end());
    EXPECT_EQ(*(hidden + 2), "pointer shown") << "a move shows it again";
}

}  // namespace
}  // namespace molven

// Reading the keyboard queue: the check that never waits, the wait for any
// key, and the wait for one character.
#include "screen/keyboard.h"

#include "screen/console_port.h"
#include "screen/display.h"
#include "screen/key_event.h"

namespace molven {

namespace {

bool isUnrecognised(const KeyEvent& key) {
    return key.kind == KeyEvent::Kind::Extended && !isRecognisedScanCode(key.code);
}

KeyEvent takeKey(Display& d) {
    const KeyEvent key = d.keys.front();
    d.keys.pop_front();
    return key;
}

}  // namespace

// Polls the port at most once, and only when the queue is empty, so it cannot wait. Breaks and
// unrecognised keys met on the way are dropped for good.
std::string keyAvailable(Display& d) {
    if (d.keys.empty()) d.port->pollKeys(d);
    while (!d.keys.empty()) {
        const KeyEvent key = takeKey(d);
        switch (key.kind) {
        case KeyEvent::Kind::Character: return std::string(1, char(key.code));
        case KeyEvent::Kind::Extended:
            // Built from a character list so that the leading null counts: length 2 marks an
            // extended key, length 1 a character.
            if (isRecognisedScanCode(key.code)) return std::string{'\0', char(key.code)};
            break;
        case KeyEvent::Kind::Break: break;
        }
    }
    return {};
}

// Unrecognised keys and breaks come back from keyAvailable as an empty string, so they do not end
// the wait.
void waitAnyKey(Display& d) {
    d.port->keyRequested(d, KeyWait::AnyKey);
    while (keyAvailable(d).empty()) d.port->waitForKeys(d, KeyWait::AnyKey);
}

char readKeyChar(Display& d) {
    d.port->keyRequested(d, KeyWait::ReadKeyChar);
    for (;;) {
        while (!d.keys.empty() && isUnrecognised(d.keys.front())) d.keys.pop_front();
        // Tested after the unrecognised keys are gone, so a queue that held nothing else leads to
        // another wait.
        if (d.keys.empty()) {
            d.port->waitForKeys(d, KeyWait::ReadKeyChar);
            continue;
        }
        const KeyEvent key = takeKey(d);
        return key.kind == KeyEvent::Kind::Character ? char(key.code) : '\0';
    }
}

// Changes ASCII letters only, whatever the locale.
std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

}  // namespace molven

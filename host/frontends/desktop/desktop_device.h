#pragma once
// The window, the keyboard and the speaker as the program sees them: a
// table of plain functions in libmolven-desktop.so, the only part of the
// program that links the media library. The program loads it only when a
// window is asked for, so that headless runs never pay for loading it.
//
// Both sides are built from this header; the table's version is checked
// when the module is loaded.
#include <cstddef>
#include <cstdint>

namespace molven {

// The version of the table and of the records below; raised on any change.
inline constexpr int kDesktopDeviceVersion = 5;

// The screen as colour numbers, row after row, and the palette they index
// (256 RGB triples).
struct DesktopPicture {
    const std::uint8_t* indices;
    const std::uint8_t* palette;
    int width, height;
};

struct DesktopPictureRect {
    int x, y, width, height;
};

enum DesktopEventKind : int {
    kDesktopEventOther = 0,    // nothing the program needs to know about
    kDesktopEventClosed = 1,   // the user closed the window
    kDesktopEventKeyDown = 2,  // key, scancode, modifiers, repeat (the media library's codes)
    kDesktopEventText = 3,     // text: the UTF-8 characters one press typed
    kDesktopEventRepaint = 4,  // the window's contents were lost or its size changed
    kDesktopEventLost = 5,     // the display's connection or the window is gone: text says which
    kDesktopEventTones = 6,    // the tone player is near the end of what was queued

    // The mouse pointer moved to x, y in a window of width x height pixels.
    kDesktopEventPointer = 7,
    // The mouse pointer left the window.
    kDesktopEventPointerLeft = 8,
};

struct DesktopEvent {
    int kind;
    std::int32_t key;
    std::int32_t scancode;
    std::uint16_t modifiers;
    bool repeat;
    char text[64];
    // The pointer's pixel and the window's size, in the pixels the picture
    // is drawn in.
    std::int32_t x, y, width, height;
};

struct DesktopHandle;

struct DesktopDevice {
    int version;
    // A window showing nothing yet, of one size for the whole run (a whole
    // multiple of 640 x 480 that fits in about three quarters of the
    // desktop); null with the reason in `error` when there is no display.
    DesktopHandle* (*open)(char* error, std::size_t errorSize);
    // Stops the sound at once and closes the window; false, with why in
    // `why`, when the window or its display went away, at any time.
    bool (*close)(DesktopHandle*, char* why, std::size_t whySize);
    // Waits up to timeoutMs for an event (-1: for ever; 0: only looks);
    // false when none came.
    bool (*nextEvent)(DesktopHandle*, int timeoutMs, DesktopEvent* event);
    // Shows the picture filling the window's 4:3 area, letterboxed; the
    // window keeps its size.
    void (*showPicture)(DesktopHandle*, DesktopPicture);
    // Shows again only part of a picture whose rest is on the window already.
    void (*showPicturePart)(DesktopHandle*, DesktopPicture, DesktopPictureRect source);
    void (*toggleFullscreen)(DesktopHandle*);
    void (*setTitle)(DesktopHandle*, const char* utf8);
    // Tone lengths are in player steps; a machine without sound plays
    // nothing. The sound device is opened at the first call: a tone of no
    // length only opens it.
    void (*playTone)(DesktopHandle*, int frequency, int steps);
    void (*silenceTones)(DesktopHandle*);
    // Whether the program must still wait before it queues the next tone:
    // true until the rest of the queue is within the sound device's next
    // buffer and 10 ms more, so that a tone queued then follows on the next
    // sample. A kDesktopEventTones event comes when that moment is
    // reached.
    bool (*tonesPending)(DesktopHandle*);
    // Makes a wait in nextEvent return at once; may be called from any thread.
    void (*wake)(DesktopHandle*);
    // Whether anything queued is still to be heard.
    bool (*tonesSounding)(DesktopHandle*);
    // Shows or hides the mouse pointer while it is over the window.
    void (*showPointer)(DesktopHandle*, bool shown);
};

using DesktopDeviceEntry = const DesktopDevice* (*)();
inline constexpr const char* kDesktopDeviceEntryName = "molven_desktop_device";
inline constexpr const char* kDesktopModuleFileName = "libmolven-desktop.so";

}  // namespace molven

// The module's one exported function.
extern "C" const molven::DesktopDevice* molven_desktop_device();

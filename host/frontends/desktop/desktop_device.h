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
struct WindowPicture {
    const std::uint8_t* indices;
    const std::uint8_t* palette;
    int width, height;
};

struct WindowPictureRect {
    int x, y, width, height;
};

enum WindowEventKind : int {
    kWindowEventOther = 0,    // nothing the program needs to know about
    kWindowEventClosed = 1,   // the user closed the window
    kWindowEventKeyDown = 2,  // key, scancode, modifiers, repeat (the media library's codes)
    kWindowEventText = 3,     // text: the UTF-8 characters one press typed
    kWindowEventRepaint = 4,  // the window's contents were lost or its size changed
    kWindowEventLost = 5,     // the display's connection or the window is gone: text says which
    kWindowEventTones = 6,    // the tone player is near the end of what was queued

    // The mouse pointer moved to x, y in a window of width x height pixels.
    kWindowEventPointer = 7,
    // The mouse pointer left the window.
    kWindowEventPointerLeft = 8,
};

struct WindowEvent {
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

struct WindowHandle;

struct DesktopDevice {
    int version;
    // A window showing nothing yet, of one size for the whole run (a whole
    // multiple of 640 x 480 that fits in about three quarters of the
    // desktop); null with the reason in `error` when there is no display.
    WindowHandle* (*open)(char* error, std::size_t errorSize);
    // Stops the sound at once and closes the window; false, with why in
    // `why`, when the window or its display went away, at any time.
    bool (*close)(WindowHandle*, char* why, std::size_t whySize);
    // Waits up to timeoutMs for an event (-1: for ever; 0: only looks);
    // false when none came.
    bool (*nextEvent)(WindowHandle*, int timeoutMs, WindowEvent* event);
    // Shows the picture filling the window's 4:3 area, letterboxed; the
    // window keeps its size.
    void (*showPicture)(WindowHandle*, WindowPicture);
    // Shows again only part of a picture whose rest is on the window already.
    void (*showPicturePart)(WindowHandle*, WindowPicture, WindowPictureRect source);
    void (*toggleFullscreen)(WindowHandle*);
    void (*setTitle)(WindowHandle*, const char* utf8);
    // Tone lengths are in player steps; a machine without sound plays
    // nothing. The sound device is opened at the first call: a tone of no
    // length only opens it.
    void (*playTone)(WindowHandle*, int frequency, int steps);
    void (*silenceTones)(WindowHandle*);
    // Whether the program must still wait before it queues the next tone:
    // true until the rest of the queue is within the sound device's next
    // buffer and 10 ms more, so that a tone queued then follows on the next
    // sample. A kWindowEventTones event comes when that moment is
    // reached.
    bool (*tonesPending)(WindowHandle*);
    // Makes a wait in nextEvent return at once; may be called from any thread.
    void (*wake)(WindowHandle*);
    // Whether anything queued is still to be heard.
    bool (*tonesSounding)(WindowHandle*);
    // Shows or hides the mouse pointer while it is over the window.
    void (*showPointer)(WindowHandle*, bool shown);
};

using DesktopDeviceEntry = const DesktopDevice* (*)();
inline constexpr const char* kDesktopDeviceEntryName = "molven_desktop_device";
inline constexpr const char* kDesktopModuleFileName = "libmolven-desktop.so";

}  // namespace molven

// The module's one exported function.
extern "C" const molven::DesktopDevice* molven_desktop_device();

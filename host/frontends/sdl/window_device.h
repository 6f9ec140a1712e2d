#pragma once
// The window, the keyboard and the speaker as the program sees them: a
// table of plain functions in libmolven-window.so, the only part of the
// program that links the media library. The program loads it only when a
// window is asked for, so that headless runs never pay for loading it.
//
// Both sides are built from this header; the table's version is checked
// when the module is loaded.
#include <cstddef>
#include <cstdint>

namespace molven {

// The version of the table and of the records below; raised on any change.
inline constexpr int kWindowDeviceVersion = 2;

// 8-bit RGB pixels, row after row, width * 3 bytes a row.
struct WindowPicture {
    const std::uint8_t* rgb;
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
};

struct WindowEvent {
    int kind;
    std::int32_t key;
    std::int32_t scancode;
    std::uint16_t modifiers;
    bool repeat;
    char text[32];
};

struct WindowHandle;

struct WindowDevice {
    int version;
    // A window showing nothing yet; null with the reason in `error` when
    // there is no display.
    WindowHandle* (*open)(char* error, std::size_t errorSize);
    // Stops the sound at once and closes the window.
    void (*close)(WindowHandle*);
    // Waits up to timeoutMs for an event (-1: for ever; 0: only looks);
    // false when none came.
    bool (*nextEvent)(WindowHandle*, int timeoutMs, WindowEvent* event);
    // A picture of a new width first fits the window to it, unless the user
    // has sized it or it is full screen.
    void (*showPicture)(WindowHandle*, WindowPicture);
    // Shows again only part of a picture whose rest is on the window already.
    void (*showPicturePart)(WindowHandle*, WindowPicture, WindowPictureRect source);
    void (*toggleFullscreen)(WindowHandle*);
    // Tone lengths are in player steps; a machine without sound plays nothing.
    void (*playTone)(WindowHandle*, int frequency, int steps);
    void (*silenceTones)(WindowHandle*);
    // Whether more than one player step is still to be played.
    bool (*tonesPending)(WindowHandle*);
    // Makes a wait in nextEvent return at once; may be called from any thread.
    void (*wake)(WindowHandle*);
};

using WindowDeviceEntry = const WindowDevice* (*)();
inline constexpr const char* kWindowDeviceEntryName = "molven_window_device";
inline constexpr const char* kWindowModuleFileName = "libmolven-window.so";

}  // namespace molven

// The module's one exported function.
extern "C" const molven::WindowDevice* molven_window_device();

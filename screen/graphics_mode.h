#pragma once
// Screen modes: the mode table, which display can show which mode, the mode
// set, and a fresh display in text mode.
#include <optional>
#include <span>
#include <string_view>

#include "screen/display.h"

namespace molven {

// The mode table's row for 0..13; nullopt for 4, 5, 6 and other numbers.
std::optional<ModeInfo> modeInfo(int mode);
// The row as a display shows it: mode 9 on a 64 KB EGA has attributes 0 to 3
// and default foreground 3.
std::optional<ModeInfo> modeInfoOn(DisplayClass, int mode);
bool displayCanShow(DisplayClass, int mode);
std::optional<DisplayClass> parseDisplayClass(std::string_view name);  // "vga", "ega64", ...
std::string_view displayClassName(DisplayClass);
std::string_view displayClassTitle(DisplayClass);  // "VGA", "EGA 64K", ...
// Every display class, in the order lists show them: the default (VGA)
// first, MDA last.
std::span<const DisplayClass> displayClasses();

// A display in text mode 0, 80 x 25, colours 7 on 0, cursor at 1,1, blank.
Display makeDisplay(DisplayClass, ConsolePort& port);

// SetMode with its numbers (the mode, then up to three more); fault 5 when refused.
void setMode(Display&, std::span<const int> numbers);
void setMode(Display&, int mode);

}  // namespace molven

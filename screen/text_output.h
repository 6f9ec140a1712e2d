#pragma once
// The text services: printing rules, cursor, colours and the clear, on the
// text screen and on the text layer of every graphics mode.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace molven {

struct Display;

// A blank or "-", then the digits: numberText(7) == " 7", numberText(-21) == "-21".
std::string numberText(std::int16_t n);

void putCharacter(Display&, std::uint8_t code);   // character output, control codes included
void printText(Display&, std::string_view text);  // FitRule, then each character
void printInteger(Display&, std::int16_t n);      // numberText(n) + " ", like printText
void tabTo(Display&, int column);
void newLine(Display&);
void lineBreak(Display&);  // column 1, next row or scroll
void clearScreen(Display&);
void moveCursor(Display&, int row, int column);  // fault 5 out of range
// Text mode: fg 0..31, bg 0..15 (missing keeps); graphics modes per mode.
void setColor(Display&, std::optional<int> foreground, std::optional<int> background = std::nullopt,
              std::optional<int> third = std::nullopt);
void setWidth(Display&, int columns);

// Writes a character as a glyph whatever its code (control codes included),
// wrapping from PendingWrap first; the line editor shows its buffer this way.
void putGlyph(Display&, std::uint8_t code);
// The text-mode attribute of new text: blink = fg bit 4, bg mod 8, fg mod 16.
std::uint8_t textAttribute(int foreground, int background);
// Blanks rows top..bottom of the text layer in the current colours.
void clearTextRows(Display&, int top, int bottom);

}  // namespace molven

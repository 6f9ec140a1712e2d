#pragma once
// Reading a draw-command text: characters with blanks passed over and case
// folded, string references taken as they stand, and numbers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "font/string_registry.h"

namespace molven {

// The character as commands see it: codes of 96 and above lose 32, then
// only the low seven bits count.
char foldCommandChar(char raw);

struct CommandText {
    std::string_view text;
    std::size_t position = 0;

    // The next character other than a blank, folded; nullopt at the end.
    // `take` also moves past it.
    std::optional<char> peek();
    std::optional<char> take();
    // The variable named by the next three characters, taken exactly as
    // they stand (see stringRef); fault 5 when fewer are left or the kind
    // code is not one a variable can have.
    VariableRef takeReference();
};

// The number after a command letter. nullopt when the text ends or a letter
// follows (the letter is left for the next command). Otherwise: any run of
// + and - (each - negates), then either = with a reference to a numeric
// variable (its value rounded, fault 5 beyond 16 bits, fault 13 for a
// reference of another kind) or up to five digits, wrapping in 16 bits; no
// digit gives 0. A semicolon right after the number goes with it.
std::optional<std::int16_t> readNumber(CommandText&, const StringRegistry&);

// For commands whose numbers are never missing: the end of the text is
// fault 5, a letter gives 0.
std::int16_t readRequiredNumber(CommandText&, const StringRegistry&);

// Passes over the comma between two numbers; fault 5 when it is not there.
void takeComma(CommandText&);

}  // namespace molven

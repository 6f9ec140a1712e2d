#pragma once
// The --keys text: characters that type themselves and {Name} for the keys
// that have no character of their own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/key_event.h"

namespace molven {

struct KeyTextParse {
    std::vector<KeyEvent> keys;
    std::string error;  // empty when the whole text was understood
    bool ok() const { return error.empty(); }
};

KeyTextParse parseKeyText(std::string_view text);

// One {Name}, without the braces, in any letter case.
std::optional<KeyEvent> keyByName(std::string_view name);

// The names keyByName accepts, as the usage line lists them.
std::string_view acceptedKeyNames();

}  // namespace molven

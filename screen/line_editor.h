#pragma once
#include <string>
#include <string_view>

namespace molven {

struct Display;

// Prints the prompt, edits one line and returns its single text field.
// Ctrl-C or the break key print "*Break*" and throw ProgramEnd{Break}.
std::string promptLine(Display&, std::string_view prompt);

// Edits one line from the cursor onward and returns it as typed, leaving the
// cursor at the edit position where Enter was pressed.
std::string editLine(Display&);

}  // namespace molven

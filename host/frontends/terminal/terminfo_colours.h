#pragma once
// The number of colours a terminal type's terminfo entry gives, read from
// the compiled entry itself, so that no terminal library is needed.
#include <string>
#include <string_view>
#include <vector>

namespace molven {

// The "colors" number of a compiled terminfo entry (both the 16-bit and
// the 32-bit number formats); -1 when the bytes are no entry or it has none.
int coloursOfEntry(std::string_view bytes);

// The folders searched for TERM's entry, in order: TERMINFO, ~/.terminfo,
// TERMINFO_DIRS (an empty part is the system's folders), then the system's.
std::vector<std::string> terminfoFolders();

// The "colors" of TERM's entry in the first folder that has one; -1 when
// none has it or TERM is empty or no plain name.
int terminfoColours(std::string_view term);
int terminfoColours(std::string_view term, const std::vector<std::string>& folders);

}  // namespace molven

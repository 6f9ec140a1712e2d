#pragma once
// Steps that the text screens share.
#include <string_view>

namespace molven {

struct Program;

// SetMode(0), SetWidth(80): the 80-column text screen.
void enterTextMode(Program&);
// One print step: the text, then the line end.
void printLine(Program&, std::string_view text);
void emptyLine(Program&);
// The same from a column, reached with TabTo.
void printLineFrom(Program&, int column, std::string_view text);
// "Press any key to continue" on row 24 from column 25, then a key.
void pressAnyKeyToContinue(Program&);

}  // namespace molven

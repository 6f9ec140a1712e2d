#pragma once

namespace molven {

struct Program;

void showHelp(Program&);      // the two help pages
void showDataFile(Program&);  // the listing of the data file

}  // namespace molven

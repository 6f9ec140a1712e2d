#pragma once
// Opening the data file for the program: the file becomes the one in use,
// and the console is told which file it is before any byte is read, so that
// the host never writes over a file the run reads; the console hears of
// each block read (busy).
#include <string>

namespace molven {

struct Program;

void openDataFile(Program&, const std::string& name);

}  // namespace molven

#pragma once
#include <string>
#include <string_view>

namespace molven {

struct Program;

// The command tail as a file name: blanks at the front removed, cut at a CR
// or NUL, letters a to z made capitals.
std::string fileNameFromTail(std::string_view tail);

// Chooses the data file: from the tail, or (after the help screen when the
// tail is empty) typed at the prompt.
void selectFile(Program&, std::string_view commandTail);
void askFileName(Program&);
// The file check, whose faults end the run with the fault report.
bool checkFileExists(Program&, const std::string& name);

}  // namespace molven

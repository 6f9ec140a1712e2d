#pragma once
// The file check and the two loading steps of the start-up.
#include <string>

namespace molven {

struct Program;

// True when a file of that name exists and holds at least one byte. Never
// creates, changes or blocks on anything. A refusal of the file system
// raises its fault (the caller reports it as FEXISTS's).
bool fileExists(const std::string& name);

// Opens FileName and reads the five header fields (two steps).
void readHeader(Program&);
// Creates Values and YearVisible, reads every value, closes the file.
void loadValues(Program&);

}  // namespace molven

#pragma once
#include <string>

namespace molven {

struct Display;

// "" when no key is queued; one character; or "\0" plus the scan code.
std::string keyAvailable(Display&);
void waitAnyKey(Display&);
char readKeyChar(Display&);  // one character; extended keys and break give '\0'
std::string upperCase(std::string text);

}  // namespace molven

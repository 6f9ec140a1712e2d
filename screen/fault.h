#pragma once
// A fault is the one way an operation reports that it could not do its work:
// it is thrown as a value and caught where the program decides what follows.
#include <string_view>

namespace molven {

namespace fault {
inline constexpr int IllegalFunctionCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int InputPastEndOfFile = 62;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace fault

struct Fault {
    int number;
};

[[noreturn]] void raiseFault(int number);

// The fault's text as the fault report prints it; "Unprintable error" for
// numbers outside the table.
std::string_view faultText(int number);

}  // namespace molven

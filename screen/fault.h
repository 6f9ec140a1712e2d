#pragma once
// A fault is the one way an operation reports that it could not do its work:
// it is thrown as a value and caught where the program decides what follows.
#include <string_view>

namespace molven {

namespace fault {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kInputPastEndOfFile = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace fault

struct Fault {
    int number;
};

[[noreturn]] void raiseFault(int number);

// The fault's text as the fault report prints it; "Unprintable error" for
// numbers outside the table.
std::string_view faultText(int number);

}  // namespace molven

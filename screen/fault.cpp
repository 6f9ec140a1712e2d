/*
 * Turns fault numbers into thrown Fault values and into the words that report them. The two are
 * independent: raising does not check that a number has a text, and the lookup answers for numbers
 * it does not list.
 */
#include "screen/fault.h"

namespace molven {

void raiseFault(int number) { throw Fault{number}; }

// The views point at string literals, so they stay valid after the call.
std::string_view faultText(int number) {
    switch (number) {
    case fault::kIllegalFunctionCall: return "Illegal function call";
    case fault::kOverflow: return "Overflow";
    case fault::kOutOfMemory: return "Out of memory";
    case fault::kSubscriptOutOfRange: return "Subscript out of range";
    case fault::kTypeMismatch: return "Type mismatch";
    case fault::kBadFileNameOrNumber: return "Bad file name or number";
    case fault::kFileNotFound: return "File not found";
    case fault::kInputPastEndOfFile: return "Input past end of file";
    case fault::kBadFileName: return "Bad file name";
    case fault::kTooManyFiles: return "Too many files";
    case fault::kPermissionDenied: return "Permission denied";
    case fault::kPathFileAccessError: return "Path/File access error";
    case fault::kPathNotFound: return "Path not found";
    default: return "Unprintable error";
    }
}

}  // namespace molven

#include "screen/fault.h"

namespace molven {

void raiseFault(int number) { throw Fault{number}; }

std::string_view faultText(int number) {
    switch (number) {
    case fault::IllegalFunctionCall: return "Illegal function call";
    case fault::Overflow: return "Overflow";
    case fault::OutOfMemory: return "Out of memory";
    case fault::SubscriptOutOfRange: return "Subscript out of range";
    case fault::TypeMismatch: return "Type mismatch";
    case fault::BadFileNameOrNumber: return "Bad file name or number";
    case fault::FileNotFound: return "File not found";
    case fault::InputPastEndOfFile: return "Input past end of file";
    case fault::BadFileName: return "Bad file name";
    case fault::TooManyFiles: return "Too many files";
    case fault::PermissionDenied: return "Permission denied";
    case fault::PathFileAccessError: return "Path/File access error";
    case fault::PathNotFound: return "Path not found";
    default: return "Unprintable error";
    }
}

}  // namespace molven

#include "app/file_faults.h"

#include <cerrno>
#include <sys/stat.h>

#include "screen/fault.h"

namespace molven {
namespace {

struct ErrnoFault {
    int error;
    int faultNumber;
};

constexpr ErrnoFault kErrnoFaults[] = {
    {ENOENT, fault::kFileNotFound},         // no entry of that name (see raiseFileFault for directories)
    {ENXIO, fault::kFileNotFound},          // a device or socket with nothing behind it
    {ENODEV, fault::kFileNotFound},         // a device that is not there
    {ENOTDIR, fault::kPathNotFound},        // a directory part names something that is not a directory
    {ELOOP, fault::kPathNotFound},          // symbolic links that never reach a file
    {ENAMETOOLONG, fault::kBadFileName},    // the name or one of its parts is too long
    {EINVAL, fault::kBadFileName},          // a name the file system does not accept
    {EILSEQ, fault::kBadFileName},          // bytes that are not allowed in a name
    {EISDIR, fault::kPathFileAccessError},  // the name is a directory
    {EACCES, fault::kPathFileAccessError},  // the file may not be read, or a directory not searched
    {EPERM, fault::kPathFileAccessError},   // refused by the system's policy
    {EBUSY, fault::kPermissionDenied},      // held by another program
    {ETXTBSY, fault::kPermissionDenied},    // held by another program
    {EAGAIN, fault::kPermissionDenied},     // locked by another program
    {EMFILE, fault::kTooManyFiles},         // this program has no file handle left
    {ENFILE, fault::kTooManyFiles},         // the system has no file handle left
};

// Anything else (an I/O error, a file too large to address) is a file that
// cannot be read.
constexpr int kOtherRefusal = fault::kPathFileAccessError;

std::string directoryPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int faultForErrno(int error) {
    for (const ErrnoFault& entry : kErrnoFaults) {
        if (entry.error == error) return entry.faultNumber;
    }
    return kOtherRefusal;
}

void raiseFileFault(const std::string& path, int error) {
    if (error == ENOENT && !isDirectory(directoryPart(path))) raiseFault(fault::kPathNotFound);
    raiseFault(faultForErrno(error));
}

}  // namespace molven

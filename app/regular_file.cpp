#include "app/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/file_faults.h"
#include "app/file_names.h"
#include "screen/fault.h"

namespace molven {
namespace {

void requireRegular(mode_t mode) {
    if (S_ISDIR(mode)) raiseFault(fault::kPathFileAccessError);
    if (!S_ISREG(mode)) raiseFault(fault::kFileNotFound);
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

FileDescriptor openRegularFile(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) raiseFault(fault::kBadFileName);
    const std::string path = resolveFileName(name);
    // Look before opening, so that a pipe or a device is never opened at all.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) raiseFileFault(path, errno);
    requireRegular(info.st_mode);
    // Without blocking, in case the entry was replaced since the look.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) raiseFileFault(path, errno);
    if (::fstat(file.get(), &info) != 0) raiseFault(fault::kPathFileAccessError);
    requireRegular(info.st_mode);
    return file;
}

std::int64_t fileLength(const FileDescriptor& file) {
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) raiseFault(fault::kPathFileAccessError);
    return std::int64_t(info.st_size);
}

}  // namespace molven

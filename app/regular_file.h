#pragma once
// Opening a data file by name: only a regular file, for reading only, and
// never in a way that could wait on a pipe or a device.
#include <cstdint>
#include <string>

namespace molven {

// Owns an open file descriptor and closes it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    FileDescriptor(const FileDescriptor&) = delete;
    ~FileDescriptor();
    int get() const { return fd_; }

private:
    int fd_;
};

// Resolves the name (see resolveFileName) and opens it. Faults: "File not
// found" for a missing name and for anything that is neither a regular file
// nor a directory (a pipe or a device has no length to tell); "Path/File
// access error" for a directory; the others as the file system's refusal.
FileDescriptor openRegularFile(const std::string& name);

// The length in bytes of an open regular file.
std::int64_t fileLength(const FileDescriptor&);

}  // namespace molven

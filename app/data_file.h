#pragma once
// The data file on disk: opening it by name (exact name first, then a
// case-insensitive match of each path component), and reading its bytes.
// A line feed that does not follow a carriage return is read as CR LF, so
// that a file with line-feed line ends reads as its CR LF twin.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/regular_file.h"

namespace molven {

class DataFile {
public:
    // Opens for reading only; never creates anything. Raises the fault that
    // matches the file system's refusal (see the table in the source).
    static std::unique_ptr<DataFile> open(const std::string& name);
    // Reads a descriptor that is open already.
    static std::unique_ptr<DataFile> adopt(FileDescriptor&&);
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // The next byte, NUL bytes dropped and a lone LF given as CR then LF;
    // -1 at the end of the file and from a Ctrl+Z on. A read that fails
    // raises "Path/File access error".
    int peek();
    int get();
    bool atEnd() { return peek() < 0; }

    // The bytes read ahead and not yet taken, raw: NULs, lone LFs and a
    // Ctrl+Z among them are not looked at. Empty once nothing is left.
    std::string_view bufferedBytes();
    // Takes that many of the buffered bytes.
    void skipBuffered(std::size_t count);

    // Called after each block read from the file, so that a long read can
    // be shown and ended; whatever it throws ends the read.
    void onEachBlock(std::function<void()> called);

    // The open descriptor, to be looked at (fstat), never read.
    int descriptor() const;

private:
    DataFile() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The file being read; "Bad file name or number" when no file is open.
DataFile& fileInUse(DataFile* file);

}  // namespace molven

#include "app/data_file.h"

#include <cerrno>
#include <unistd.h>

#include <array>

#include "app/regular_file.h"
#include "screen/fault.h"

namespace molven {

namespace {
constexpr int CtrlZ = 26;
constexpr int CarriageReturn = '\r';
constexpr int LineFeed = '\n';
constexpr std::size_t BufferSize = 64 * 1024;
}  // namespace

struct DataFile::Impl {
    explicit Impl(FileDescriptor&& descriptor) : file(std::move(descriptor)) {}

    FileDescriptor file;
    std::array<unsigned char, BufferSize>
        buffer;  // filled by read() only: its pages are touched as the file needs them
    std::size_t position = 0;
    std::size_t length = 0;
    bool ended = false;        // the last byte was read, a read failed, or a Ctrl+Z came
    bool afterReturn = false;  // the last byte taken was a CR, read or put before an LF
    std::function<void()> eachBlock;

    // Refills the buffer when it is used up; false once nothing is left.
    bool fill() {
        if (position < length) return true;
        while (!ended) {
            const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
            if (got > 0) {
                position = 0;
                length = std::size_t(got);
                if (eachBlock) eachBlock();
                return true;
            }
            if (got == 0) ended = true;
            // A file that cannot be read any further is a fault of the read
            // that found it; the reads after it find the end of the file.
            else if (errno != EINTR) {
                ended = true;
                raiseFault(fault::PathFileAccessError);
            }
        }
        return false;
    }
};

std::unique_ptr<DataFile> DataFile::open(const std::string& name) { return adopt(openRegularFile(name)); }

std::unique_ptr<DataFile> DataFile::adopt(FileDescriptor&& descriptor) {
    std::unique_ptr<DataFile> file(new DataFile());
    file->impl_ = std::make_unique<Impl>(std::move(descriptor));
    return file;
}

DataFile::~DataFile() = default;

int DataFile::descriptor() const { return impl_->file.get(); }

int DataFile::peek() {
    Impl& f = *impl_;
    while (f.fill()) {
        const unsigned char byte = f.buffer[f.position];
        if (byte == 0) {
            ++f.position;
            continue;
        }
        if (byte == CtrlZ) {
            f.ended = true;
            f.position = f.length;
            return -1;
        }
        if (byte == LineFeed && !f.afterReturn) return CarriageReturn;
        return byte;
    }
    return -1;
}

int DataFile::get() {
    Impl& f = *impl_;
    const int byte = peek();
    if (byte < 0) return byte;
    // The CR put before a lone LF takes no byte of the file.
    if (!(byte == CarriageReturn && f.buffer[f.position] == LineFeed)) ++f.position;
    f.afterReturn = byte == CarriageReturn;
    return byte;
}

std::string_view DataFile::bufferedBytes() {
    Impl& f = *impl_;
    if (!f.fill()) return {};
    return {reinterpret_cast<const char*>(f.buffer.data() + f.position), f.length - f.position};
}

void DataFile::skipBuffered(std::size_t count) {
    Impl& f = *impl_;
    if (count == 0) return;
    f.position += count;
    f.afterReturn = f.buffer[f.position - 1] == CarriageReturn;
}

void DataFile::onEachBlock(std::function<void()> called) { impl_->eachBlock = std::move(called); }

DataFile& fileInUse(DataFile* file) {
    if (!file) raiseFault(fault::BadFileNameOrNumber);
    return *file;
}

}  // namespace molven

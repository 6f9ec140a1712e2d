/*
 * Gives a fuzz target one temporary folder, made on the first call of scratchFolder and shared by
 * later calls, and helpers that write and read whole files as raw bytes.
 */
#include "scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace molven::fuzz {
namespace {

std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "molven-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's writable buffer.
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

struct Folder {
    std::filesystem::path path = makeFolder();
    ~Folder() {
        // With an error_code a failed removal is not thrown, which in a destructor would terminate
        // the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::filesystem::path& scratchFolder() {
    static const Folder folder;
    return folder.path;
}

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) std::abort();
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace molven::fuzz

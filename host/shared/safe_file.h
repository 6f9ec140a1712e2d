#pragma once
// Output files that are replaced only by complete new ones: the bytes go to
// a temporary file beside the target, which is renamed over it once it is
// written and closed without error. A symlink is followed and its target
// replaced; a target that is not a regular file (a folder, FIFO, device or
// socket) is refused, and nothing is ever opened that could block.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace molven {

// Whether `path` may be replaced: nothing is there, or a regular file
// (after symlinks). Otherwise false with "cannot write PATH: reason".
bool checkReplaceable(const std::filesystem::path& path, std::string& error);

// Replaces the file; false with "cannot write PATH: reason" (the system's
// reason) when it cannot, and then whatever was at `path` is untouched.
bool replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);
bool replaceFile(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace molven

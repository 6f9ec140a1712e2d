#pragma once
// Output files that are replaced only by complete new ones: the bytes go to
// a temporary file beside the target (".molven-XXXXXX.tmp", locked while it
// is written), which is renamed over it once it is written and closed
// without error. A symlink given as the target is followed and its target
// replaced; a target that is not a regular file (a folder, FIFO, device or
// socket) is refused, a symlink loop too, and nothing is ever opened that
// could block. A write by path also removes the temporaries that an
// earlier, killed write left in the folder.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "screen/console_port.h"

namespace molven {

// Whether `path` may be replaced: nothing is there, or a regular file
// (after symlinks). Otherwise false with "cannot write PATH: reason".
bool checkReplaceable(const std::filesystem::path& path, std::string& error);

// Replaces the file; false with "cannot write PATH: reason" (the system's
// reason) when it cannot, and then whatever was at `path` is untouched.
// A target that is one of the files in `keep` (the data files the run has
// read) is refused.
bool replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error,
                 std::span<const FileIdentity> keep = {});
bool replaceFile(const std::filesystem::path& path, std::string_view text, std::string& error,
                 std::span<const FileIdentity> keep = {});

// The same for the entry `name` of the open folder `folder`; a symlink
// there is replaced itself, never followed. `shown` names the file in the
// error line. The folder is not swept: its owner does that once.
bool replaceFileIn(int folder, const std::string& name, std::span<const std::uint8_t> bytes,
                   const std::filesystem::path& shown, std::string& error, std::span<const FileIdentity> keep = {});
bool replaceFileIn(int folder, const std::string& name, std::string_view text, const std::filesystem::path& shown,
                   std::string& error);

// Whether a name is one of the temporaries written here.
bool isTemporaryName(std::string_view name);

// Removes the temporaries in the open folder that were left by a write
// that never finished: regular files of this user, older than this
// process, and locked by no writer.
void removeStaleTemporaries(int folder);

}  // namespace molven

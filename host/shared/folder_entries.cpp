/*
 * Lists an open folder through a second descriptor opened on it, appending to names without
 * clearing it; names read before an error stay there.
 */
#include "host/shared/folder_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace molven {

bool folderEntries(int folder, std::vector<std::string>& names) {
    // A descriptor of its own: closedir closes it, and the folder's stays open.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!entries) {
        if (listed >= 0) ::close(listed);
        return false;
    }
    bool complete = true;
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(entries);
        if (!entry) {
            complete = errno == 0;
            break;
        }
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(entries);
    return complete;
}

}  // namespace molven

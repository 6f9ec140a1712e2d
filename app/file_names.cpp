#include "app/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string_view>

namespace molven {
namespace {

bool entryExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

ListedFolder& listedFolder() {
    thread_local ListedFolder listed;
    return listed;
}

// The entry of directory that matches component ignoring case; of several,
// the smallest in byte order, so that the choice does not depend on the
// order the directory lists them in. One pass over the names, read in
// large batches: no system call for each entry.
std::optional<std::string> matchInDirectory(const std::string& directory, std::string_view component) {
    DIR* listing = ::opendir(directory.c_str());
    if (!listing) return std::nullopt;
    ListedFolder seen;
    struct stat folder {};
    const bool known = ::fstat(::dirfd(listing), &folder) == 0;
    std::optional<std::string> best;
    bool complete = false;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (!entry) {
            complete = errno == 0;
            break;
        }
        const std::string_view entryName = entry->d_name;
        if (equalIgnoringCase(entryName, component) && (!best || entryName < *best)) best = std::string(entryName);
        if (entryName.starts_with('.') && entryName != "." && entryName != "..")
            seen.hiddenNames.emplace_back(entryName);
    }
    if (known && complete) {
        seen.device = std::uint64_t(folder.st_dev), seen.inode = std::uint64_t(folder.st_ino);
        listedFolder() = std::move(seen);
    }
    ::closedir(listing);
    return best;
}

bool isPlainComponent(std::string_view component) {
    return !component.empty() && component != "." && component != "..";
}

// The last name that needed matching, and what it matched: the check that a
// file exists and the opening that follows ask for the same name, and the
// folders are read once for both. Taken only while the match is there.
struct LastMatch {
    std::string name, resolved;
};

LastMatch& lastMatch() {
    thread_local LastMatch last;
    return last;
}

std::string matchComponents(const std::string& name) {
    std::string resolved;
    std::size_t start = 0;
    bool matching = true;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        const std::string_view component =
            std::string_view(name).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (matching && isPlainComponent(component) && !entryExists(resolved + std::string(component))) {
            const auto match = matchInDirectory(resolved.empty() ? "." : resolved, component);
            if (match) {
                resolved += *match;
            } else {
                resolved += component;
                matching = false;
            }
        } else {
            resolved += component;
        }
        if (slash == std::string::npos) return resolved;
        resolved += '/';
        start = slash + 1;
    }
}

}  // namespace

const ListedFolder& lastListedFolder() { return listedFolder(); }

std::string resolveFileName(const std::string& name) {
    if (name.empty() || entryExists(name)) return name;
    LastMatch& last = lastMatch();
    if (last.name == name && entryExists(last.resolved)) return last.resolved;
    last = {name, matchComponents(name)};
    return last.resolved;
}

}  // namespace molven

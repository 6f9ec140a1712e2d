/*
 * Finds the compiled terminfo entry of a terminal type and picks one number out of it.
 * terminfoColours() goes through the folders in order, readEntry() loads the first file that is
 * there, and coloursOfEntry() works out where the number lies from the sizes in the header. Each
 * failure on the way ends as -1, so a caller cannot tell a missing entry from one without colours.
 */
#include "host/frontends/terminal/terminfo_colours.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace molven {
namespace {

constexpr int kLegacyMagic = 0432;     // numbers of 16 bits
constexpr int kExtendedMagic = 01036;  // numbers of 32 bits
constexpr int kColoursIndex = 13;      // "colors" among the standard numbers
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kLargestEntry = 1 << 20;

const char* const kSystemFolders[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

// The caller checks that the bytes are there. Each goes through uint8_t because a plain char may
// be negative, and its sign bits would spoil the byte beside it.
int little16(std::string_view bytes, std::size_t at) {
    return int(std::uint8_t(bytes[at])) | int(std::uint8_t(bytes[at + 1])) << 8;
}

std::int32_t little32(std::string_view bytes, std::size_t at) {
    return std::int32_t(std::uint32_t(little16(bytes, at)) | std::uint32_t(little16(bytes, at + 2)) << 16);
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void addSystemFolders(std::vector<std::string>& folders) {
    for (const char* folder : kSystemFolders) folders.emplace_back(folder);
}

// A file that is missing and one that is empty both give an empty string, which the search takes
// as no entry here. A file longer than kLargestEntry is cut at that size.
std::string readEntry(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string bytes(kLargestEntry, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

}  // namespace

int coloursOfEntry(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes) return -1;
    const int magic = little16(bytes, 0);
    if (magic != kLegacyMagic && magic != kExtendedMagic) return -1;
    const std::size_t names = std::size_t(little16(bytes, 2)), booleans = std::size_t(little16(bytes, 4));
    const std::size_t numbers = std::size_t(little16(bytes, 6));
    // Index 13 needs at least 14 numbers; a count of 0x8000 or more would be negative as a signed
    // 16-bit number.
    if (numbers <= std::size_t(kColoursIndex) || numbers >= 0x8000) return -1;
    // With 20 bytes of names and 31 booleans this is 63, padded to 64; the number is then at 64 +
    // 13 * 2 = 90 in the 16-bit format and at 64 + 13 * 4 = 116 in the 32-bit one.
    std::size_t at = kHeaderBytes + names + booleans;
    at += at % 2;  // the numbers start on an even byte
    const std::size_t width = magic == kLegacyMagic ? 2 : 4;
    at += width * std::size_t(kColoursIndex);
    // The sizes added above come from the file unchecked, so this is what keeps the read inside
    // the bytes.
    if (at + width > bytes.size()) return -1;
    if (width == 2) {
        const int value = little16(bytes, at);
        return value >= 0x8000 ? -1 : value;  // -1 and -2: absent or cancelled
    }
    const std::int32_t value = little32(bytes, at);
    return value < 0 ? -1 : int(value);
}

std::vector<std::string> terminfoFolders() {
    std::vector<std::string> folders;
    if (const std::string own = environmentValue("TERMINFO"); !own.empty()) folders.push_back(own);
    if (const std::string home = environmentValue("HOME"); !home.empty()) folders.push_back(home + "/.terminfo");
    const std::string listed = environmentValue("TERMINFO_DIRS");
    std::stringstream parts(listed);
    // "/a::/b" gives /a, the system's folders, /b and the system's folders again; a folder listed
    // twice only costs another failed look. Further empty parts add nothing.
    bool systemAdded = listed.empty();
    for (std::string part; std::getline(parts, part, ':');) {
        if (!part.empty()) {
            folders.push_back(part);
        } else if (!systemAdded) {
            addSystemFolders(folders);
            systemAdded = true;
        }
    }
    addSystemFolders(folders);
    return folders;
}

int terminfoColours(std::string_view term, const std::vector<std::string>& folders) {
    // The name becomes the last part of a path, so one with a slash or a leading dot could point
    // outside the folder searched.
    if (term.empty() || term.find('/') != std::string_view::npos || term.starts_with(".")) return -1;
    const std::string name(term);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", unsigned(std::uint8_t(term[0])));
    for (const std::string& folder : folders) {
        // Entries are filed under the first letter or under its code in hex: "xterm" is looked for
        // as x/xterm, then as 78/xterm.
        for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
            const std::string bytes = readEntry(folder + "/" + sub + "/" + name);
            // The first file with any content decides, even when it gives -1; later folders are
            // not asked.
            if (!bytes.empty()) return coloursOfEntry(bytes);
        }
    }
    return -1;
}

int terminfoColours(std::string_view term) { return terminfoColours(term, terminfoFolders()); }

}  // namespace molven

/*
 * Builds window titles by joining the parts that are not empty with " - ".
 */
#include "host/shared/window_title.h"

#include "screen/cp437.h"

namespace molven {

std::string windowTitle(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    std::string title = "MOLVEN";
    // A name that ends in a slash, such as "DATA/", gets here too.
    if (base.empty()) return title;
    title += " - ";
    // Where char is signed, bytes from 0x80 up are negative without the cast.
    for (const char c : base) appendUtf8(title, cp437ToUnicode(std::uint8_t(c)));
    return title;
}

std::string titleWithReadout(std::string_view title, std::string_view readout) {
    std::string shown(title);
    if (!readout.empty()) shown.append(" - ").append(readout);
    return shown;
}

}  // namespace molven

#pragma once
// The picture --export writes, in the format its name asks for: .svg and
// .pdf (in any case) are vector pictures of the screen's pixels; any other
// name is a PNG, as it always was.
#include <filesystem>
#include <string>

#include "screen/display.h"

namespace molven {

enum class PictureFormat { Png, Svg, Pdf };

PictureFormat pictureFormatOf(const std::filesystem::path&);

// The title a vector picture carries: the screen's first line of text with
// its runs of blanks made one (for a chart, its legend: years and heading).
std::string pictureTitle(const Display&);

// Encodes the screen in the file's format and replaces the file with it
// (see safe_file.h); false with the reason otherwise.
bool writeScreenPicture(const Display&, const std::filesystem::path&, std::string& error);

}  // namespace molven

#pragma once
// The picture --export writes, in the format its name asks for: .svg and
// .pdf (in any case) are vector pictures of the screen's pixels; any other
// name is a PNG, as it always was.
#include <filesystem>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "screen/console_port.h"
#include "screen/display.h"

namespace molven {

enum class PictureFormat { Png, Svg, Pdf };

// The shape of an exported PNG: the emulated screen's own pixels, or the
// 4:3 shape a monitor shows them in, made by the window's sharp scaler;
// each pixel of it taken `scale` times across and down.
enum class ExportAspect { Native, Display };
struct PictureShape {
    int scale = 1;  // 1 to 8
    ExportAspect aspect = ExportAspect::Native;
};

PictureFormat pictureFormatOf(const std::filesystem::path&);

// The title a vector picture carries: the screen's first line of text with
// its runs of blanks made one (for a chart, its legend: years and heading).
std::string pictureTitle(const Display&);

// The screen as a PNG of the given shape.
bool encodeShapedPng(const Display&, PictureShape, std::vector<std::uint8_t>& png, std::string& error);

// Encodes the screen in the file's format (a PNG in the given shape) and
// replaces the file with it (see safe_file.h), unless the file is one of
// `keep`; false with the reason otherwise.
bool writeScreenPicture(const Display&, const std::filesystem::path&, PictureShape, std::string& error,
                        std::span<const FileIdentity> keep = {});

}  // namespace molven

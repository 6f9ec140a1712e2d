/*
 * Picks an encoder from the file name's extension, builds the whole picture in memory and only
 * then hands the bytes to replaceFile, so a PNG that fails to encode leaves the file at the path
 * untouched. The vector formats take a title drawn from the screen's text and ignore the requested
 * shape; PNG alone goes through the choice of scale and aspect.
 */
#include "host/shared/export_picture.h"

#include <algorithm>
#include <cctype>

#include "host/shared/pdf_picture.h"
#include "host/shared/png_file.h"
#include "host/shared/safe_file.h"
#include "host/shared/svg_picture.h"
#include "screen/display_geometry.h"
#include "screen/render.h"

namespace molven {

PictureFormat pictureFormatOf(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // tolower is undefined for negative values other than EOF, so each char is passed as unsigned
    // char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".svg") return PictureFormat::Svg;
    if (extension == ".pdf") return PictureFormat::Pdf;
    return PictureFormat::Png;
}

std::string pictureTitle(const Display& display) {
    const std::string text = screenText(display);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line;
        for (std::size_t i = start; i < end; ++i) {
            // A blank is added only after a character that is not one, so leading blanks vanish
            // and at most one trails, which the pop_back below removes: "  A   B " gives "A B".
            if (text[i] != ' ') line += text[i];
            else if (!line.empty() && line.back() != ' ') line += ' ';
        }
        if (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) return line;
        // On the last line this passes text.size(), which ends the loop.
        start = end + 1;
    }
    return {};
}

bool encodeShapedPng(const Display& display, PictureShape shape, std::vector<std::uint8_t>& png, std::string& error) {
    if (shape.scale == 1 && shape.aspect == ExportAspect::Native) return encodeScreenPng(display, png, error);
    IndexedImage screen;
    renderIndexedInto(display, screen, true, true);
    if (shape.aspect == ExportAspect::Display) {
        const PictureSize shown = displaySize({screen.width, screen.height});
        // The scale multiplies the size already corrected for aspect, so both sides stay whole
        // multiples of the displayed size.
        return encodeScaledPng(screen, {shown.width * shape.scale, shown.height * shape.scale}, png, error);
    }
    return encodeIndexedPng(screen, shape.scale, png, error);
}

bool writeScreenPicture(const Display& display, const std::filesystem::path& path, PictureShape shape,
                        std::string& error, std::span<const FileIdentity> keep) {
    switch (pictureFormatOf(path)) {
    case PictureFormat::Svg: return replaceFile(path, encodeScreenSvg(display, pictureTitle(display)), error, keep);
    case PictureFormat::Pdf: return replaceFile(path, encodeScreenPdf(display, pictureTitle(display)), error, keep);
    case PictureFormat::Png: break;
    }
    std::vector<std::uint8_t> png;
    if (!encodeShapedPng(display, shape, png, error)) {
        error = "cannot make " + path.string() + ": " + error;
        return false;
    }
    return replaceFile(path, png, error, keep);
}

}  // namespace molven

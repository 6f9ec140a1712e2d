/*
 * Parses a string of kitty graphics commands into a picture's size and RGB bytes, or the reason it
 * is malformed. readKitty walks the commands, appends each chunk's decoded base64 to one payload,
 * and interprets that payload only after the last chunk. For a PNG, readPng gathers the palette
 * and compressed data, inflates the rows, undoes their filters and expands them to three bytes a
 * pixel. The first error found ends the reading, so the size and pixels count only while `error`
 * is empty.
 */
#include "kitty_reader.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <map>

namespace molven::fuzz {
namespace {

constexpr std::size_t kLongestChunk = 4096;  // base64 characters

// Appends to `out`, so calls for successive chunks build one payload. Each chunk must consist of
// whole groups of four, padded only in its last group. On failure, bytes decoded before the bad
// group stay in `out`.
bool base64(std::string_view text, std::vector<std::uint8_t>& out) {
    if (text.size() % 4 != 0) return false;
    auto digit = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const int pad = (text[i + 3] == '=') + (text[i + 2] == '=');
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Padding counts as zero bits: "TQ==" has pad 2, its digits 19 and 16 give 0x4D0000,
            // and only the byte 0x4D is pushed. A '=' followed by another character in its group
            // reaches digit() and fails.
            const int d = k >= 4 - std::size_t(pad) ? 0 : digit(text[i + k]);
            if (d < 0 || (pad > 0 && i + 4 != text.size())) return false;
            value = value << 6 | std::uint32_t(d);
        }
        out.push_back(std::uint8_t(value >> 16));
        if (pad < 2) out.push_back(std::uint8_t(value >> 8));
        if (pad < 1) out.push_back(std::uint8_t(value));
    }
    return true;
}

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Picks the neighbour nearest to left + up - upLeft, ties going to left, then to up. With 10, 20
// and 15 the estimate is 15, so upLeft wins at distance 0.
int paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes each row's filter in place, `step` bytes a pixel (1 for palette
// pictures); false for a filter type that does not exist.
bool unfilter(std::vector<std::uint8_t>& rows, std::size_t rowBytes, int height, std::size_t step) {
    for (int y = 0; y < height; ++y) {
        // A row is stored as its filter type followed by rowBytes of data, hence the stride of
        // rowBytes + 1 and the index starting at 1. Rows go top to bottom because predictions use
        // bytes already restored above and to the left.
        std::uint8_t* row = &rows[std::size_t(y) * (rowBytes + 1)];
        const std::uint8_t* above = y > 0 ? row - (rowBytes + 1) : nullptr;
        const int type = row[0];
        if (type > 4) return false;
        for (std::size_t i = 1; i <= rowBytes; ++i) {
            // With a step of 3, bytes 1 to 3 have no left neighbour and byte 4 uses byte 1.
            const int left = i > step ? row[i - step] : 0;
            const int up = above ? above[i] : 0;
            const int upLeft = above && i > step ? above[i - step] : 0;
            const int predicted = type == 1   ? left
                                  : type == 2 ? up
                                  : type == 3 ? (left + up) / 2
                                  : type == 4 ? paeth(left, up, upLeft)
                                              : 0;
            row[i] = std::uint8_t(row[i] + predicted);
        }
    }
    return true;
}

// A palette or 8-bit RGB PNG: IHDR, PLTE, IDAT..., IEND.
std::string readPng(const std::vector<std::uint8_t>& png, ReadKitty& kitty) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || !std::equal(kSignature, kSignature + 8, png.begin())) return "no PNG signature";
    std::size_t at = 8;
    int depth = 0, colourType = 0;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<std::uint8_t> deflated;
    bool ended = false;
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each. This condition
    // keeps the subtraction below from wrapping, and the length check then keeps the data and its
    // CRC inside the buffer.
    while (at + 12 <= png.size() && !ended) {
        const std::uint32_t length = bigEndian(&png[at]);
        if (length > png.size() - at - 12) return "a chunk past the end";
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const std::uint8_t* data = &png[at + 8];
        // The CRC covers the type and the data, but not the length field.
        const uLong crc = crc32(crc32(0, nullptr, 0), &png[at + 4], uInt(length + 4));
        if (crc != bigEndian(data + length)) return "a bad CRC in " + type;
        if (type == "IHDR") {
            if (length != 13) return "a short IHDR";
            kitty.width = int(bigEndian(data));
            kitty.height = int(bigEndian(data + 4));
            depth = data[8];
            colourType = data[9];
            if ((colourType != 3 && colourType != 2) || data[10] || data[11] || data[12])
                return "neither a plain palette nor RGB PNG";
        } else if (type == "PLTE") {
            for (std::uint32_t i = 0; i + 3 <= length; i += 3) palette.push_back({data[i], data[i + 1], data[i + 2]});
        } else if (type == "IDAT") {
            // The IDAT chunks together form one zlib stream, so they are joined before inflating.
            deflated.insert(deflated.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended) return "no IEND";
    const bool rgb = colourType == 2;
    if (rgb ? depth != 8 : depth != 1 && depth != 2 && depth != 4 && depth != 8)
        return "a bit depth of " + std::to_string(depth);
    if (rgb) depth = 24;
    // A side of 2^31 or more turns negative as an int and is caught here, before any buffer size
    // is computed from it.
    if (kitty.width <= 0 || kitty.height <= 0 || kitty.width > 100000 || kitty.height > 100000) return "a bad size";
    // Rows are padded to whole bytes: 5 pixels of 2 bits are 10 bits, so 2 bytes.
    const std::size_t rowBytes = (std::size_t(kitty.width) * std::size_t(depth) + 7) / 8;
    std::vector<std::uint8_t> rows((rowBytes + 1) * std::size_t(kitty.height));
    uLongf size = uLongf(rows.size());
    // `size` goes in as the room available and comes back as the bytes written, so a stream too
    // short fails the comparison and one too long fails the call.
    if (uncompress(rows.data(), &size, deflated.data(), uLong(deflated.size())) != Z_OK || size != rows.size())
        return "IDAT does not inflate to the rows";
    if (!unfilter(rows, rowBytes, kitty.height, rgb ? 3 : 1)) return "an unknown row filter";
    kitty.rgb.resize(std::size_t(kitty.width) * std::size_t(kitty.height) * 3);
    for (int y = 0; y < kitty.height; ++y) {
        const std::uint8_t* row = &rows[std::size_t(y) * (rowBytes + 1)];
        if (rgb) {
            std::copy(row + 1, row + 1 + rowBytes, &kitty.rgb[std::size_t(y) * rowBytes]);
            continue;
        }
        for (int x = 0; x < kitty.width; ++x) {
            const std::size_t bit = std::size_t(x) * std::size_t(depth);
            // The leftmost pixel sits in the highest bits. At depth 2, x = 5 starts at bit 10,
            // which is in data byte 1, shifted right by 4.
            const int shift = 8 - depth - int(bit % 8);
            const std::size_t index = (row[1 + bit / 8] >> shift) & ((1u << depth) - 1);
            if (index >= palette.size()) return "a colour number past the palette";
            std::copy(palette[index].begin(), palette[index].end(),
                      &kitty.rgb[(std::size_t(y) * std::size_t(kitty.width) + std::size_t(x)) * 3]);
        }
    }
    return "";
}

}  // namespace

ReadKitty readKitty(std::string_view bytes) {
    ReadKitty kitty;
    std::map<std::string, std::string> first;
    std::vector<std::uint8_t> payload;
    // `more` starts true so that input without a single command ends as "no last chunk".
    bool more = true, started = false;
    while (!bytes.empty()) {
        if (!more) return kitty.error = "a chunk after the last", kitty;
        if (!bytes.starts_with("\x1b_G")) return kitty.error = "no APC G", kitty;
        const std::size_t end = bytes.find("\x1b\\");
        if (end == std::string_view::npos) return kitty.error = "an unended chunk", kitty;
        const std::string_view command = bytes.substr(3, end - 3);
        bytes.remove_prefix(end + 2);
        const std::size_t semicolon = command.find(';');
        if (semicolon == std::string_view::npos) return kitty.error = "no payload", kitty;
        std::map<std::string, std::string> keys;
        std::string_view control = command.substr(0, semicolon);
        while (!control.empty()) {
            const std::size_t comma = control.find(',');
            const std::string_view pair = control.substr(0, comma);
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos) return kitty.error = "a key without a value", kitty;
            keys[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
            control = comma == std::string_view::npos ? std::string_view() : control.substr(comma + 1);
        }
        const std::string_view data = command.substr(semicolon + 1);
        if (data.size() > kLongestChunk) return kitty.error = "a chunk over 4096 characters", kitty;
        if (!base64(data, payload)) return kitty.error = "bad base64", kitty;
        // The first chunk's keys describe the whole picture; from later chunks only m is used.
        if (!started) first = keys;
        started = true;
        if (keys.count("m") == 0) return kitty.error = "a chunk without m", kitty;
        more = keys["m"] == "1";
    }
    if (more) return kitty.error = "no last chunk", kitty;
    if (first["a"] != "T") return kitty.error = "not transmitted and placed", kitty;
    if (first["f"] == "100") {
        kitty.error = readPng(payload, kitty);
    } else if (first["f"] == "24") {
        kitty.width = std::stoi(first["s"]);
        kitty.height = std::stoi(first["v"]);
        kitty.rgb = payload;
        if (payload.size() != std::size_t(kitty.width) * std::size_t(kitty.height) * 3)
            kitty.error = "RGB of the wrong size";
    } else {
        kitty.error = "format " + first["f"];
    }
    return kitty;
}

}  // namespace molven::fuzz

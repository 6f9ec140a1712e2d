/*
 * Stores each distinct screen once and lists every shot as a number into that store. A kept image
 * is run-length coded into scratch_, hashed with its size and palette, and looked up by that
 * digest; a match adds only a shot number, a new picture is stored if the byte limit allows.
 * Reading a shot back expands its runs through the palette stored with it.
 */
#include "host/frontends/web/shot_album.h"

#include <algorithm>
#include <cstring>

namespace molven {
namespace {

// Runs of one colour index, up to 65536 long: length - 1 (low byte, high
// byte), then the index. Long runs are passed over eight pixels at a time.
void encodeRuns(const std::vector<std::uint8_t>& indices, std::vector<std::uint8_t>& runs) {
    runs.clear();
    const std::size_t size = indices.size();
    const std::uint8_t* const pixels = indices.data();
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t colour = pixels[i];
        // The multiplication copies the index into all eight bytes: 0x0E becomes
        // 0x0E0E0E0E0E0E0E0E.
        const std::uint64_t eightOfColour = 0x0101010101010101ull * colour;
        // The cap makes length - 1 fit two bytes: 70000 equal pixels become runs of 65536 and
        // 4464.
        const std::size_t limit = std::min(size, i + 65536);
        std::size_t end = i + 1;
        for (std::uint64_t eight = 0; end + 8 <= limit; end += 8) {
            // Copied rather than read through a pointer, since `end` may stand at any alignment.
            std::memcpy(&eight, pixels + end, 8);
            if (eight != eightOfColour) break;
        }
        while (end < limit && pixels[end] == colour) ++end;
        // A run of 300 stores 299, 0x012B, as the bytes 0x2B and 0x01.
        const std::size_t lengthLess1 = end - i - 1;
        runs.push_back(static_cast<std::uint8_t>(lengthLess1));
        runs.push_back(static_cast<std::uint8_t>(lengthLess1 >> 8));
        runs.push_back(colour);
        i = end;
    }
}

// FNV-1a over the size, the palette and the runs.
std::uint64_t digestOf(int width, int height, const std::array<Rgb, 256>& palette,
                       const std::vector<std::uint8_t>& runs) {
    std::uint64_t digest = 14695981039346656037ull;
    const auto mix = [&](std::uint8_t byte) { digest = (digest ^ byte) * 1099511628211ull; };
    for (const int value : {width, height})
        for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint8_t>(value >> shift));
    for (const Rgb& colour : palette) {
        mix(colour.r);
        mix(colour.g);
        mix(colour.b);
    }
    for (const std::uint8_t byte : runs) mix(byte);
    return digest;
}

std::uint32_t rgbaOf(Rgb colour) {
    // Red goes in the low byte, so that in little-endian memory the bytes lie as R, G, B, A, with
    // alpha always opaque.
    return std::uint32_t(colour.r) | std::uint32_t(colour.g) << 8 | std::uint32_t(colour.b) << 16 | 0xFF000000u;
}

}  // namespace

void ShotAlbum::clear() {
    pictures_.clear();
    byDigest_.clear();
    shots_.clear();
    keptBytes_ = 0;
}

// Compares with scratch_, not image.indices, so the image must have been encoded there just
// before.
bool ShotAlbum::same(const Picture& picture, const IndexedImage& image) const {
    return picture.width == image.width && picture.height == image.height && picture.palette == *image.palette &&
           picture.runs == scratch_;
}

void ShotAlbum::keep(const IndexedImage& image) {
    encodeRuns(image.indices, scratch_);
    const std::uint64_t digest = digestOf(image.width, image.height, *image.palette, scratch_);
    const auto [first, last] = byDigest_.equal_range(digest);
    // An equal digest only names a candidate; the full comparison decides, so two pictures that
    // collide stay apart.
    for (auto match = first; match != last; ++match) {
        if (same(pictures_[std::size_t(match->second)], image)) {
            shots_.push_back(match->second);
            return;
        }
    }
    // Checked after the search, so a repeat of a kept picture still gets its number once the limit
    // is reached. Only run bytes count towards the limit.
    if (keptBytes_ + scratch_.size() > kKeptBytesLimit) {
        shots_.push_back(kNotKept);
        return;
    }
    keptBytes_ += scratch_.size();
    pictures_.push_back({image.width, image.height, *image.palette, scratch_});
    const int number = int(pictures_.size() - 1);
    byDigest_.emplace(digest, number);
    shots_.push_back(number);
}

bool ShotAlbum::pixels(std::size_t n, std::vector<std::uint32_t>& rgba, int& width, int& height) const {
    if (n >= shots_.size() || shots_[n] == kNotKept) return false;
    const Picture& picture = pictures_[std::size_t(shots_[n])];
    width = picture.width;
    height = picture.height;
    rgba.clear();
    rgba.reserve(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i + 2 < picture.runs.size(); i += 3) {
        const std::size_t length = (std::size_t(picture.runs[i]) | std::size_t(picture.runs[i + 1]) << 8) + 1;
        rgba.insert(rgba.end(), length, rgbaOf(picture.palette[picture.runs[i + 2]]));
    }
    return true;
}

}  // namespace molven

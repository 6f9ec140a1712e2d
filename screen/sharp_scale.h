#pragma once
// Scales a picture of colour numbers to any size without losing strokes.
//
// Each target pixel takes the average of the picture's pixels under it,
// weighted by how much of it each covers (an area filter, the same as
// enlarging by the whole multiple above the target with nearest-neighbour
// and then shrinking smoothly). Along an axis whose scale is a whole number
// every target pixel lies inside one picture pixel and keeps its colour
// exactly; otherwise a one-pixel line always leaves the same total amount
// of colour, so line widths look even and no line vanishes below 1x.
//
// Pixels are 32-bit values of four 8-bit channels; the colour numbers are
// turned into them through a table (the palette in the target's format).
// Every front-end that shows pictures scales with it, so that the window,
// the terminal's pictures and the web page show the same pixels at the same
// size.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/display_geometry.h"
#include "screen/render.h"

namespace molven {

// The weights of one axis: target pixel i averages the picture pixels from
// firstSource[i] on, with weights[firstWeight[i] .. firstWeight[i + 1]) in
// 256ths, which sum to 256.
struct ScaleAxis {
    int sourceLength = 0, targetLength = 0;
    std::vector<int> firstSource;
    std::vector<int> firstWeight;
    std::vector<std::uint16_t> weights;
    int widestSpan = 0;  // the most picture pixels one target pixel takes
    // When no target pixel takes more than two picture pixels: the weight of
    // the first of them (256: that one alone), for the quick path.
    std::vector<std::uint16_t> firstOfTwo;
    std::vector<std::uint8_t> secondOffset;  // 1, or 0 where the first is alone
    // For pictures of at most 16 colour numbers: per target pixel its first
    // picture pixel and the row of the mixing table for its weights (see
    // SharpScaler); the second is the one after it, whose weight is 0 where
    // the first is alone.
    struct Pair {
        std::uint16_t first, tableRow;
    };
    std::vector<Pair> pairs;
    std::vector<std::uint16_t> tableWeights;  // the first pixel's weight for each table row

    int span(int target) const { return firstWeight[std::size_t(target) + 1] - firstWeight[std::size_t(target)]; }
};

ScaleAxis makeScaleAxis(int sourceLength, int targetLength);

struct IndexedPicture {
    const std::uint8_t* indices = nullptr;  // width x height colour numbers, row after row
    int width = 0, height = 0;
};

struct PixelTarget {
    std::uint8_t* pixels = nullptr;  // 32-bit pixels
    std::size_t pitch = 0;           // bytes from one row to the next
    int width = 0, height = 0;
};

struct TargetPart {
    int x = 0, y = 0, width = 0, height = 0;
};

// Reused from one picture to the next, so that scaling allocates nothing
// once the sizes stay the same.
class SharpScaler {
public:
    // Scales the whole picture onto the whole target, or only the given part
    // of the target.
    void scale(IndexedPicture, const std::array<std::uint32_t, 256>& colours, PixelTarget);
    void scale(IndexedPicture, const std::array<std::uint32_t, 256>& colours, PixelTarget, TargetPart);

    // Rows [top, top + count) of the picture scaled to `size`, into `rows`:
    // `count` rows of size.width pixels, one after the other (a picture
    // scaled a band at a time, never stored whole).
    void scaleRows(IndexedPicture, const std::array<std::uint32_t, 256>& colours, PictureSize size, int top, int count,
                   std::uint32_t* rows);

    // The part of a target of the given size whose pixels depend on the given
    // part of a picture of the given size.
    static TargetPart targetPartShowing(IndexedPicture, PixelTarget, TargetPart source);

private:
    void prepare(IndexedPicture, PixelTarget, TargetPart);
    // The part's rows, the first at firstRow and each `pitch` bytes after the one before.
    void scalePart(IndexedPicture, const std::array<std::uint32_t, 256>&, PixelTarget, TargetPart,
                   std::uint8_t* firstRow, std::size_t pitch);
    const std::uint32_t* scaledRow(IndexedPicture, const std::array<std::uint32_t, 256>&, int sourceRow);

    bool useTable(IndexedPicture, const std::array<std::uint32_t, 256>&);

    ScaleAxis columns_, rows_;
    // Every mix of two of 16 colours at each weight across: row r, entry
    // a * 16 + b is colour a taken tableWeights[r] / 256 and colour b the rest.
    std::vector<std::uint32_t> mixTable_;
    std::array<std::uint32_t, 16> tableColours_{};
    bool tableMade_ = false, tableInUse_ = false;
    TargetPart part_;
    // Picture rows scaled across, for the part's columns, kept by row number
    // for the target rows that blend them.
    std::vector<std::uint32_t> rowStore_;
    std::vector<int> storedRow_;
};

// A scaled screen: red in the lowest byte, then green, blue and alpha
// (opaque), so that on a little-endian machine the bytes lie as R, G, B, A.
struct ScaledPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // width x height, row after row
};

// The palette as pixels of that layout.
std::array<std::uint32_t, 256> rgbaColours(const std::array<Rgb, 256>&);

// The whole screen at any size, up or down; `picture`'s storage is reused.
void scaleScreenInto(SharpScaler&, const IndexedImage&, PictureSize, ScaledPicture& picture);

}  // namespace molven

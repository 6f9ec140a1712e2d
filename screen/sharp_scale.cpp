/*
 * Scales a picture of palette indices to another size, each target pixel being the average of the
 * picture pixels it covers, weighted by their shares. makeScaleAxis works out the weights for one
 * axis, and the scaler keeps one axis for columns and one for rows. A call prepares the axes, then
 * for each target row scales the needed picture rows across into a small row store and blends them
 * into the output. A table of ready mixes replaces the blending across when colour numbers and
 * weights are few. The scaler's buffers change during a call, so one object cannot serve two calls
 * at once.
 */
#include "screen/sharp_scale.h"

#include <algorithm>
#include <cstring>

namespace molven {
namespace {

// The sum of one target pixel's weights. The shifts by 8 and the channel masks below depend on
// this value.
constexpr int kWhole = 256;

// Positions along the axis are counted in units of 1 / (source * target) of
// its length: picture pixel j covers [j * target, (j + 1) * target) and
// target pixel i covers [i * source, (i + 1) * source).
void addTargetPixel(ScaleAxis& axis, int i) {
    const std::int64_t s = axis.sourceLength, d = axis.targetLength;
    const std::int64_t start = i * s, end = (i + 1) * s;
    const int first = int(start / d);
    // end - 1, because a target pixel that ends exactly on a picture pixel's edge takes nothing
    // from the next one.
    const int last = int((end - 1) / d);
    axis.firstSource.push_back(first);
    std::int64_t covered = 0;
    int given = 0;
    for (int j = first; j <= last; ++j) {
        covered += std::min(end, (j + 1) * d) - std::max(start, j * d);
        // Rounds the running total and hands out the difference, so the weights sum to exactly 256
        // whatever the rounding. Three pixels into one: totals 85, 171 and 256 give weights 85, 86
        // and 85.
        const int upTo = int((covered * kWhole + s / 2) / s);
        axis.weights.push_back(std::uint16_t(upTo - given));
        given = upTo;
    }
    axis.firstWeight.push_back(int(axis.weights.size()));
    axis.widestSpan = std::max(axis.widestSpan, last - first + 1);
}

std::uint32_t blendPixels(const std::uint32_t* colours, const std::uint8_t* sources, const std::uint16_t* weights,
                          int count) {
    // Starting at half of 256 makes the final division round to the nearest value.
    std::uint32_t channels[4] = {kWhole / 2, kWhole / 2, kWhole / 2, kWhole / 2};
    for (int k = 0; k < count; ++k) {
        const std::uint32_t pixel = colours[sources[k]];
        for (int c = 0; c < 4; ++c) channels[c] += ((pixel >> (8 * c)) & 0xFF) * weights[k];
    }
    std::uint32_t blended = 0;
    for (int c = 0; c < 4; ++c) blended |= (channels[c] / kWhole) << (8 * c);
    return blended;
}

// Two pixels mixed channel by channel, two channels at a time.
std::uint32_t blendTwo(std::uint32_t a, std::uint32_t b, std::uint32_t wa) {
    const std::uint32_t wb = kWhole - wa;
    // Each masked channel has 16 bits of room. As the weights sum to 256, the largest result is
    // 255 * 256 + 128 = 65408, so nothing carries into the channel above.
    const std::uint32_t evens = ((a & 0x00FF00FF) * wa + (b & 0x00FF00FF) * wb + 0x00800080) >> 8;
    const std::uint32_t odds = ((a >> 8) & 0x00FF00FF) * wa + ((b >> 8) & 0x00FF00FF) * wb + 0x00800080;
    return (evens & 0x00FF00FF) | (odds & 0xFF00FF00);
}

// Across, where no target pixel takes more than two picture pixels.
// Two rows of bytes mixed by weights that sum to 256.
void blendTwoRows(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t wa, std::uint16_t wb, std::uint8_t* out,
                  std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) out[i] = std::uint8_t((a[i] * wa + b[i] * wb + kWhole / 2) >> 8);
}

void blendRows(const std::uint8_t* const* rows, const std::uint16_t* weights, int count, std::uint8_t* out,
               std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        std::uint32_t sum = kWhole / 2;
        for (int k = 0; k < count; ++k) sum += rows[k][i] * std::uint32_t(weights[k]);
        out[i] = std::uint8_t(sum >> 8);
    }
}

// Keeps table offsets within 16 bits: the last of 64 rows starts at 63 * 256 = 16128.
constexpr std::size_t kMaxTableRows = 64;

// Gives each distinct weight of a first pixel its own row in the mix table. Target pixels with the
// same weight share a row, so doubling a picture needs just one, for weight 256.
void addPairs(ScaleAxis& axis) {
    for (std::size_t i = 0; i < axis.firstOfTwo.size(); ++i) {
        const std::uint16_t weight = axis.firstOfTwo[i];
        auto row = std::find(axis.tableWeights.begin(), axis.tableWeights.end(), weight);
        if (row == axis.tableWeights.end()) {
            if (axis.tableWeights.size() == kMaxTableRows) {
                // Empty pairs tell useTable that the table cannot serve this axis; scaledRow then
                // works from the weights directly.
                axis.pairs.clear();
                return;
            }
            row = axis.tableWeights.insert(row, weight);
        }
        const auto first = std::uint16_t(axis.firstSource[i]);
        axis.pairs.push_back({first, std::uint16_t((row - axis.tableWeights.begin()) * 256)});
    }
}

}  // namespace

ScaleAxis makeScaleAxis(int sourceLength, int targetLength) {
    ScaleAxis axis;
    axis.sourceLength = sourceLength;
    axis.targetLength = targetLength;
    if (sourceLength <= 0 || targetLength <= 0) return axis;
    axis.firstSource.reserve(std::size_t(targetLength));
    axis.firstWeight.reserve(std::size_t(targetLength) + 1);
    // Entry i + 1 closes target pixel i's run of weights, hence the leading 0 and one entry more
    // than there are target pixels.
    axis.firstWeight.push_back(0);
    for (int i = 0; i < targetLength; ++i) addTargetPixel(axis, i);
    if (axis.widestSpan <= 2) {
        axis.firstOfTwo.resize(std::size_t(targetLength));
        axis.secondOffset.resize(std::size_t(targetLength));
        for (std::size_t i = 0; i < axis.firstOfTwo.size(); ++i) {
            axis.firstOfTwo[i] = axis.weights[std::size_t(axis.firstWeight[i])];
            axis.secondOffset[i] = axis.firstOfTwo[i] == kWhole ? 0 : 1;
        }
        // addPairs narrows picture positions to 16 bits, so a longer axis goes without pairs.
        if (sourceLength <= 65535) addPairs(axis);
    }
    return axis;
}

TargetPart SharpScaler::targetPartShowing(IndexedPicture picture, PixelTarget target, TargetPart source) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    // Rounds the start down and the end up, so that target pixels only partly covered are
    // included. From 320 to 800 wide, picture pixel 1 covers 2.5 to 5 and gives x 2, width 3.
    const auto range = [](int from, int length, int sourceLength, int targetLength) {
        const std::int64_t first = std::int64_t(from) * targetLength / sourceLength;
        const std::int64_t end = (std::int64_t(from + length) * targetLength + sourceLength - 1) / sourceLength;
        const int a = int(std::clamp<std::int64_t>(first, 0, targetLength));
        const int b = int(std::clamp<std::int64_t>(end, 0, targetLength));
        return std::pair{a, std::max(0, b - a)};
    };
    const auto [x, width] = range(source.x, source.width, picture.width, target.width);
    const auto [y, height] = range(source.y, source.height, picture.height, target.height);
    return {x, y, width, height};
}

void SharpScaler::scale(IndexedPicture picture, const std::array<std::uint32_t, 256>& colours, PixelTarget target) {
    scale(picture, colours, target, {0, 0, target.width, target.height});
}

void SharpScaler::prepare(IndexedPicture picture, PixelTarget target, TargetPart part) {
    // An axis is rebuilt only when a length changes. New columns also make the mix table stale,
    // since its rows follow the column weights.
    if (columns_.sourceLength != picture.width || columns_.targetLength != target.width) {
        columns_ = makeScaleAxis(picture.width, target.width);
        tableMade_ = false;
    }
    if (rows_.sourceLength != picture.height || rows_.targetLength != target.height)
        rows_ = makeScaleAxis(picture.height, target.height);
    part_ = part;
    // With as many slots as the widest row span, consecutive picture rows fall in different slots,
    // so all the rows of one blend are held at the same time.
    const std::size_t slots = std::size_t(std::max(1, rows_.widestSpan));
    rowStore_.resize(slots * std::size_t(part.width));
    // Emptied on each call, since the picture, colours or part may differ while the lengths stay
    // the same.
    storedRow_.assign(slots, -1);
}

// Picture row `sourceRow` scaled across for the part's columns.
const std::uint32_t* SharpScaler::scaledRow(IndexedPicture picture, const std::array<std::uint32_t, 256>& colours,
                                            int sourceRow) {
    const std::size_t slot = std::size_t(sourceRow) % storedRow_.size();
    std::uint32_t* row = &rowStore_[slot * std::size_t(part_.width)];
    // When enlarging, neighbouring target rows often need the same picture row, which is scaled
    // once. With 2 slots, row 6 replaces row 4, so a returned pointer holds good only until its
    // slot is taken again.
    if (storedRow_[slot] == sourceRow) return row;
    storedRow_[slot] = sourceRow;
    const std::uint8_t* indices = picture.indices + std::size_t(sourceRow) * std::size_t(picture.width);
    if (tableInUse_) {
        const ScaleAxis::Pair* pairs = columns_.pairs.data() + part_.x;
        const std::uint32_t* table = mixTable_.data();
        // The pixel after the last of the picture's last row is not there
        // to be read (its weight is 0 wherever it is read).
        if (sourceRow + 1 < picture.height) {
            for (int x = 0; x < part_.width; ++x) {
                const ScaleAxis::Pair pair = pairs[x];
                const std::uint8_t* two = indices + pair.first;
                row[x] = table[pair.tableRow + (two[0] << 4 | two[1])];
            }
        } else {
            const int last = picture.width - 1;
            for (int x = 0; x < part_.width; ++x) {
                const ScaleAxis::Pair pair = pairs[x];
                const std::uint8_t a = indices[pair.first];
                const std::uint8_t b = indices[std::min<int>(pair.first + 1, last)];
                row[x] = table[pair.tableRow + (a << 4 | b)];
            }
        }
        return row;
    }
    const int* firstSource = columns_.firstSource.data();
    const int* firstWeight = columns_.firstWeight.data();
    const std::uint16_t* weights = columns_.weights.data();
    for (int x = 0; x < part_.width; ++x) {
        const int column = part_.x + x;
        const std::uint8_t* sources = indices + firstSource[column];
        const int count = firstWeight[column + 1] - firstWeight[column];
        // Equal neighbours need no blending: their weights sum to 256, so the mix is the colour
        // itself.
        if (count == 1 || (count == 2 && sources[0] == sources[1])) row[x] = colours[sources[0]];
        else row[x] = blendPixels(colours.data(), sources, weights + firstWeight[column], count);
    }
    return row;
}

// The table serves pictures whose colour numbers are all below 16 (every
// graphics mode but the 256-colour one, and text) when the weights across
// are few; it is made again when the colours change.
bool SharpScaler::useTable(IndexedPicture picture, const std::array<std::uint32_t, 256>& colours) {
    if (columns_.pairs.empty()) return false;
    std::uint8_t present = 0;
    const std::size_t size = std::size_t(picture.width) * std::size_t(picture.height);
    // The OR of all numbers is below 16 exactly when each of them is, so one test after the loop
    // is enough.
    for (std::size_t i = 0; i < size; ++i) present |= picture.indices[i];
    if (present >= 16) return false;
    if (tableMade_ && std::equal(tableColours_.begin(), tableColours_.end(), colours.begin())) return true;
    std::copy_n(colours.begin(), 16, tableColours_.begin());
    mixTable_.resize(columns_.tableWeights.size() * 256);
    for (std::size_t r = 0; r < columns_.tableWeights.size(); ++r)
        for (std::uint32_t a = 0; a < 16; ++a)
            for (std::uint32_t b = 0; b < 16; ++b)
                mixTable_[r * 256 + (a << 4 | b)] = blendTwo(colours[a], colours[b], columns_.tableWeights[r]);
    tableMade_ = true;
    return true;
}

void SharpScaler::scale(IndexedPicture picture, const std::array<std::uint32_t, 256>& colours, PixelTarget target,
                        TargetPart part) {
    if (!picture.indices || picture.width <= 0 || picture.height <= 0 || target.width <= 0 || target.height <= 0)
        return;
    // Cuts the part at the right and bottom edges; a part that starts left of or above the target
    // is refused, not shifted.
    part.width = std::min(part.width, target.width - part.x);
    part.height = std::min(part.height, target.height - part.y);
    if (part.x < 0 || part.y < 0 || part.width <= 0 || part.height <= 0) return;
    scalePart(picture, colours, target, part,
              target.pixels + std::size_t(part.y) * target.pitch + std::size_t(part.x) * 4, target.pitch);
}

// The caller's buffer must have room for the rows written, each size.width pixels, packed without
// gaps. Row `top` of the full scaled picture lands at its start.
void SharpScaler::scaleRows(IndexedPicture picture, const std::array<std::uint32_t, 256>& colours, PictureSize size,
                            int top, int count, std::uint32_t* rows) {
    if (!picture.indices || picture.width <= 0 || picture.height <= 0 || size.width <= 0 || size.height <= 0) return;
    count = std::min(count, size.height - top);
    if (top < 0 || count <= 0) return;
    const std::size_t pitch = std::size_t(size.width) * 4;
    // This target only states the full size to scale to; scalePart writes through firstRow, so the
    // null pixels are not touched.
    scalePart(picture, colours, {nullptr, pitch, size.width, size.height}, {0, top, size.width, count},
              reinterpret_cast<std::uint8_t*>(rows), pitch);
}

void SharpScaler::scalePart(IndexedPicture picture, const std::array<std::uint32_t, 256>& colours, PixelTarget target,
                            TargetPart part, std::uint8_t* firstRow, std::size_t pitch) {
    prepare(picture, target, part);
    // Must follow prepare, which may rebuild the columns and mark the table stale.
    tableInUse_ = useTable(picture, colours);
    const std::size_t bytes = std::size_t(part.width) * 4;
    const std::uint8_t* rows[64];
    for (int y = part.y; y < part.y + part.height; ++y) {
        std::uint8_t* out = firstRow + std::size_t(y - part.y) * pitch;
        const int first = rows_.firstSource[std::size_t(y)];
        const int count = std::min(rows_.span(y), int(std::size(rows)));
        const std::uint16_t* weights = &rows_.weights[std::size_t(rows_.firstWeight[std::size_t(y)])];
        if (count == 1) {
            std::memcpy(out, scaledRow(picture, colours, first), bytes);
            continue;
        }
        for (int k = 0; k < count; ++k)
            rows[k] = reinterpret_cast<const std::uint8_t*>(scaledRow(picture, colours, first + k));
        if (count == 2) blendTwoRows(rows[0], rows[1], weights[0], weights[1], out, bytes);
        else blendRows(rows, weights, count, out, bytes);
    }
}

std::array<std::uint32_t, 256> rgbaColours(const std::array<Rgb, 256>& palette) {
    std::array<std::uint32_t, 256> colours{};
    // Red goes in the lowest byte and alpha is full: red 255, green 128, blue 0 gives 0xFF0080FF.
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = std::uint32_t(palette[i].r) | std::uint32_t(palette[i].g) << 8 |
                     std::uint32_t(palette[i].b) << 16 | 0xFF000000u;
    return colours;
}

void scaleScreenInto(SharpScaler& scaler, const IndexedImage& screen, PictureSize size, ScaledPicture& picture) {
    picture.width = std::max(0, size.width);
    picture.height = std::max(0, size.height);
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    // Without a palette the picture is sized but not painted.
    if (!screen.palette || picture.pixels.empty()) return;
    const PixelTarget target{reinterpret_cast<std::uint8_t*>(picture.pixels.data()), std::size_t(picture.width) * 4,
                             picture.width, picture.height};
    scaler.scale({screen.indices.data(), screen.width, screen.height}, rgbaColours(*screen.palette), target);
}

}  // namespace molven

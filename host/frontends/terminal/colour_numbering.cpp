/*
 * Gives each pixel of a scaled picture the number of its colour. numberPixels does this for all
 * the paths: it looks a colour up in colours_, a cache in front of keys_, and on a miss turns it
 * into a key and looks in keys_, which holds the real assignment. number() lets it hand out new
 * numbers and falls back to numberByUse when they run out, while numberAs fills keys_ from an
 * earlier picture. Both tables outlive a call, so each new assignment has to clear them first.
 */
#include "host/frontends/terminal/colour_numbering.h"

#include <algorithm>

namespace molven {
namespace {

std::size_t hashOf(std::uint32_t key) { return std::size_t((key * 0x9E3779B1u) >> 7); }

int distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = int((a >> (8 * c)) & 0xFF) - int((b >> (8 * c)) & 0xFF);
        sum += d * d;
    }
    return sum;
}

}  // namespace

// Sizes are powers of two, as slotOf's mask needs, and at least twice what is expected: 1000
// expected entries give 2048 slots. Slots of the right size are reused without allocating.
void ColourNumbering::Table::clear(std::size_t expected) {
    std::size_t size = 256;
    while (size < expected * 2) size *= 2;
    if (slots_.size() != size) slots_.assign(size, Slot{});
    else std::fill(slots_.begin(), slots_.end(), Slot{});
    count_ = 0;
}

ColourNumbering::Table::Slot& ColourNumbering::Table::slotOf(std::uint32_t key) {
    const std::size_t mask = slots_.size() - 1;
    // The search walks on from the hashed slot and wraps round. It ends because put keeps at least
    // half the slots free; clear must have run first, as a new table has no slots at all.
    for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask)
        if (!slots_[at].used || slots_[at].key == key) return slots_[at];
}

std::uint32_t* ColourNumbering::Table::find(std::uint32_t key) {
    Slot& slot = slotOf(key);
    return slot.used ? &slot.value : nullptr;
}

void ColourNumbering::Table::put(std::uint32_t key, std::uint32_t value) {
    // Doubles before the table gets more than half full: with 512 slots the 257th entry makes it
    // 1024. The mask changes with the size, so the used slots are placed again, and pointers from
    // find are no longer valid.
    if ((count_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        for (const Slot& slot : old)
            if (slot.used) slotOf(slot.key) = slot;
    }
    Slot& slot = slotOf(key);
    if (!slot.used) ++count_;
    slot = {key, value, true};
}

bool ColourNumbering::numberPixels(const ScaledPicture& picture, ColourKey key, std::vector<std::uint16_t>& numbers,
                                   NumberedPicture* growing, int limit) {
    numbers.resize(picture.pixels.size());
    const std::uint32_t* pixels = picture.pixels.data();
    const std::size_t count = picture.pixels.size();
    const std::size_t width = std::size_t(std::max(1, picture.width));
    for (std::size_t i = 0; i < count;) {
        // A row like the one above it (most rows of an enlarged picture)
        // takes its numbers.
        if (i % width == 0 && i >= width && i + width <= count &&
            std::equal(pixels + i, pixels + i + width, pixels + i - width)) {
            std::copy_n(numbers.begin() + std::ptrdiff_t(i - width), width, numbers.begin() + std::ptrdiff_t(i));
            i += width;
            continue;
        }
        const std::uint32_t colour = pixels[i];
        std::uint32_t number = 0;
        if (const std::uint32_t* known = colours_.find(colour)) {
            number = *known;
        } else {
            const std::uint32_t colourKey = key(colour);
            if (const std::uint32_t* shared = keys_.find(colourKey)) {
                number = *shared;
            } else {
                // With no picture to grow, or no numbers left, the pass stops here and `numbers`
                // is only partly filled.
                if (!growing || int(growing->colours.size()) >= limit) return false;
                number = std::uint32_t(growing->colours.size());
                growing->colours.push_back(colour);
                keys_.put(colourKey, number);
            }
            colours_.put(colour, number);
        }
        // A run of the colour, up to the row's end, takes its number at once.
        const std::size_t rowEnd = (i / width + 1) * width;
        // Stopping at the row's end lets the next row be compared with this one as a whole.
        do numbers[i++] = std::uint16_t(number);
        while (i < rowEnd && pixels[i] == colour);
    }
    return true;
}

void ColourNumbering::number(const ScaledPicture& picture, int limit, ColourKey key, NumberedPicture& out) {
    // Numbers are stored in 16 bits, so 65536 is the most there can be; at least 1 gives
    // numberByUse a colour to fall back on.
    limit = std::clamp(limit, 1, 65536);
    out.width = picture.width;
    out.height = picture.height;
    out.colours.clear();
    out.exact = true;
    colours_.clear(256);
    keys_.clear(256);
    if (numberPixels(picture, key, out.numbers, &out, limit)) return;
    numberByUse(picture, limit, key, out);
}

// More colours than numbers: the most used keys first, each of the others
// with the number of the nearest colour among them.
void ColourNumbering::numberByUse(const ScaledPicture& picture, int limit, ColourKey key, NumberedPicture& out) {
    struct Use {
        std::uint32_t key, colour, count;
    };
    std::vector<Use> uses;
    // In this first pass keys_ holds each key's place in `uses`; after the sort it is rebuilt with
    // the final numbers.
    keys_.clear(1024);
    for (const std::uint32_t colour : picture.pixels) {
        const std::uint32_t colourKey = key(colour);
        if (std::uint32_t* at = keys_.find(colourKey)) {
            ++uses[*at].count;
        } else {
            keys_.put(colourKey, std::uint32_t(uses.size()));
            uses.push_back({colourKey, colour, 1});
        }
    }
    std::stable_sort(uses.begin(), uses.end(), [](const Use& a, const Use& b) { return a.count > b.count; });
    const std::size_t kept = std::min(uses.size(), std::size_t(limit));
    out.colours.clear();
    keys_.clear(uses.size());
    for (std::size_t i = 0; i < uses.size(); ++i) {
        std::uint32_t number = std::uint32_t(i);
        if (i >= kept) {
            number = 0;
            for (std::uint32_t k = 1; k < kept; ++k)
                if (distance(uses[i].colour, uses[k].colour) < distance(uses[i].colour, uses[number].colour))
                    number = k;
        } else {
            out.colours.push_back(uses[i].colour);
        }
        keys_.put(uses[i].key, number);
    }
    // colours_ still holds numbers from the attempt that ran out, and they would be taken before
    // those in keys_.
    colours_.clear(uses.size());
    numberPixels(picture, key, out.numbers, nullptr, limit);
    out.exact = false;
}

bool ColourNumbering::numberAs(const ScaledPicture& picture, const NumberedPicture& before, ColourKey key,
                               NumberedPicture& out) {
    colours_.clear(before.colours.size());
    keys_.clear(before.colours.size());
    for (std::size_t n = 0; n < before.colours.size(); ++n) keys_.put(key(before.colours[n]), std::uint32_t(n));
    // The numbers go to scratch_ first, so a colour without a number leaves `out` as it was.
    if (!numberPixels(picture, key, scratch_, nullptr, 0)) return false;
    out.width = picture.width;
    out.height = picture.height;
    out.colours = before.colours;
    out.exact = before.exact;
    std::swap(out.numbers, scratch_);
    return true;
}

}  // namespace molven

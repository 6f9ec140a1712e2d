#pragma once
// A scaled picture numbered by colour, for the pictures that name colours
// by number (sixel registers, PNG palettes): one number for each colour as
// the picture sends it, numbered in the order the colours first appear.
//
// A scaled screen holds the palette's colours and, where the scaler blends,
// mixes of them, so there may be more than the palette's sixteen. Where
// there are more than the numbers available, the most used colours keep a
// number of their own and each of the others takes the number whose colour
// lies nearest to it.
#include <cstdint>
#include <vector>

#include "screen/sharp_scale.h"

namespace molven {

struct NumberedPicture {
    int width = 0, height = 0;
    std::vector<std::uint16_t> numbers;  // width x height, row after row
    std::vector<std::uint32_t> colours;  // the colour of each number, as the scaled picture holds it
    bool exact = true;                   // false when some colours had to share a number
};

// How a colour is sent: colours with the same key share a number.
using ColourKey = std::uint32_t (*)(std::uint32_t colour);
inline std::uint32_t exactColour(std::uint32_t colour) { return colour; }

class ColourNumbering {
public:
    // Numbers every pixel, with at most `limit` numbers.
    void number(const ScaledPicture&, int limit, ColourKey, NumberedPicture& out);

    // Numbers every pixel with the numbers of `before` (numbered with the
    // same key); false, `out` unchanged, when a colour has none there.
    bool numberAs(const ScaledPicture&, const NumberedPicture& before, ColourKey, NumberedPicture& out);

private:
    // Open addressing from a colour or a key to a number.
    class Table {
    public:
        void clear(std::size_t expected);
        // The value stored for `key`, or nullptr.
        std::uint32_t* find(std::uint32_t key);
        void put(std::uint32_t key, std::uint32_t value);

    private:
        struct Slot {
            std::uint32_t key = 0, value = 0;
            bool used = false;
        };
        Slot& slotOf(std::uint32_t key);
        std::vector<Slot> slots_;
        std::size_t count_ = 0;
    };

    void numberByUse(const ScaledPicture&, int limit, ColourKey, NumberedPicture& out);
    // Each pixel's number into `numbers`, through colours_ and then keys_;
    // a key without a number gets the next one in `growing` (while there
    // are fewer than `limit`). False when a key is left without one.
    bool numberPixels(const ScaledPicture&, ColourKey, std::vector<std::uint16_t>& numbers, NumberedPicture* growing,
                      int limit);

    Table colours_, keys_;
    std::vector<std::uint16_t> scratch_;
};

}  // namespace molven

// A numbered picture enlarged by a whole factor inside the sixel encoder
// sends the same bytes as the picture enlarged pixel by pixel first (each
// pixel a factor x factor square) and then encoded at its own size.
#include <gtest/gtest.h>

#include <string>

#include "host/frontends/terminal/sixel_encoder.h"

namespace molven {
namespace {

// Odd sizes, so that bands of six rows and runs of a colour straddle the
// enlarged pixels; rows that repeat, as most of a chart's do, and a last
// row that uses a register no other row does.
NumberedPicture stripes(int width, int height, int colours) {
    NumberedPicture picture;
    picture.width = width;
    picture.height = height;
    for (int n = 0; n < colours; ++n) picture.colours.push_back(std::uint32_t(0x102030u * std::uint32_t(n + 1)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int n = (x / 3 + y / 2) % (colours - 1);
            if (x % 4 == 1 && y % 3 != 2) n = (y + 1) % (colours - 1);
            if (y == height - 1 && x > width / 2) n = colours - 1;
            picture.numbers.push_back(std::uint16_t(n));
        }
    return picture;
}

NumberedPicture enlarged(const NumberedPicture& picture, int factor) {
    NumberedPicture big{picture.width * factor, picture.height * factor, {}, picture.colours, picture.exact};
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.numbers.push_back(picture.numbers[std::size_t(y / factor * picture.width + x / factor)]);
    return big;
}

TEST(SixelEnlargement, TheWholePictureIsTheEnlargedPicturesBytes) {
    for (const auto& [width, height, factor] : {std::tuple{13, 7, 1}, {13, 7, 2}, {13, 7, 3}, {5, 11, 4}, {1, 1, 5}}) {
        const NumberedPicture picture = stripes(width, height, 6);
        std::string expected, sent;
        appendSixel(enlarged(picture, factor), expected);
        SixelEncoder().append(picture, factor, sent);
        EXPECT_EQ(sent, expected) << width << "x" << height << " times " << factor;
    }
}

TEST(SixelEnlargement, RowsOfTheEnlargedPictureAreItsRowsBytes) {
    const NumberedPicture picture = stripes(13, 7, 6);
    const int factor = 3;
    const NumberedPicture big = enlarged(picture, factor);
    // Ranges that begin and end inside an enlarged pixel, one of a single
    // row, and one that reaches the register only the last row uses.
    for (const auto& [top, bottom] : {std::pair{0, 21}, {1, 8}, {4, 5}, {7, 20}, {19, 21}, {0, 6}}) {
        std::string expected, sent;
        appendSixelRows(big, top, bottom, expected);
        SixelEncoder().appendRows(picture, factor, top, bottom, sent);
        EXPECT_EQ(sent, expected) << "rows " << top << " to " << bottom;
    }
}

TEST(SixelEnlargement, AnEncoderKeptFromOnePictureToTheNextLeavesNothingOfTheOneBefore) {
    // Wide with many registers, then narrow with few, then wide again: the
    // masks kept from each must not show in the next.
    const NumberedPicture pictures[] = {stripes(40, 13, 12), stripes(7, 9, 3), stripes(40, 13, 12), stripes(9, 4, 5)};
    SixelEncoder kept;
    int factor = 1;
    for (const NumberedPicture& picture : pictures) {
        std::string expected, sent;
        appendSixel(enlarged(picture, factor), expected);
        kept.append(picture, factor, sent);
        EXPECT_EQ(sent, expected) << picture.width << "x" << picture.height << " times " << factor;
        factor = factor % 3 + 1;
    }
}

}  // namespace
}  // namespace molven

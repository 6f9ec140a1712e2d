#pragma once
// The shots of a page run that keeps them (shots=1): the screen at every key
// request and at the end. Each distinct picture is kept once, run-length
// coded, so that a run of many keys costs neither a copy of the canvas at
// every key nor memory for every key. The page asks for a shot's pixels
// only when it wants them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "screen/render.h"

namespace molven {

class ShotAlbum {
public:
    // Pictures beyond this many bytes of runs are counted but not kept.
    static constexpr std::size_t kKeptBytesLimit = std::size_t(256) << 20;

    void clear();
    void keep(const IndexedImage&);

    std::size_t count() const { return shots_.size(); }
    // Shot n (from 0) as RGBA into `rgba`; false when there is no such shot
    // or its picture came after the limit.
    bool pixels(std::size_t n, std::vector<std::uint32_t>& rgba, int& width, int& height) const;

private:
    struct Picture {
        int width = 0, height = 0;
        std::array<Rgb, 256> palette{};
        std::vector<std::uint8_t> runs;  // length - 1 (two bytes, low first), colour index
    };
    static constexpr int kNotKept = -1;

    bool same(const Picture&, const IndexedImage&) const;

    std::vector<Picture> pictures_;
    std::unordered_multimap<std::uint64_t, int> byDigest_;
    std::vector<int> shots_;  // a picture number, or kNotKept
    std::vector<std::uint8_t> scratch_;
    std::size_t keptBytes_ = 0;
};

}  // namespace molven

#pragma once
// Large pictures are scaled by two threads: a second one, which sleeps
// between pictures, scales the lower half while the caller scales the
// upper half, so that a full-screen present takes about half the time.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "screen/sharp_scale.h"

namespace molven {

class ScaleWorker {
public:
    ScaleWorker() = default;
    ~ScaleWorker();
    ScaleWorker(const ScaleWorker&) = delete;
    ScaleWorker& operator=(const ScaleWorker&) = delete;

    // As SharpScaler::scale over the whole target; returns once both halves are done.
    void scale(SharpScaler& upper, IndexedPicture, const std::array<std::uint32_t, 256>& colours, PixelTarget);

private:
    void run();

    SharpScaler lower_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool jobWaiting_ = false, jobDone_ = false, stopping_ = false;
    IndexedPicture picture_;
    const std::array<std::uint32_t, 256>* colours_ = nullptr;
    PixelTarget target_;
    TargetPart part_;
};

}  // namespace molven

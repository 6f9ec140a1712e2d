/*
 * Scales a picture on two threads, the caller taking the upper half and a worker thread the lower.
 * The worker starts with the first job and then sleeps between jobs until the destructor stops and
 * joins it. The mutex guards the job's fields and flags, but is released while pixels are scaled.
 */
#include "host/frontends/desktop/module/scale_worker.h"

namespace molven {

ScaleWorker::~ScaleWorker() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void ScaleWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return jobWaiting_ || stopping_; });
        if (stopping_) return;
        jobWaiting_ = false;
        lock.unlock();
        lower_.scale(picture_, *colours_, target_, part_);
        lock.lock();
        jobDone_ = true;
        changed_.notify_all();
    }
}

void ScaleWorker::scale(SharpScaler& upper, IndexedPicture picture, const std::array<std::uint32_t, 256>& colours,
                        PixelTarget target) {
    const int split = target.height / 2;
    {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        picture_ = picture;
        colours_ = &colours;
        target_ = target;
        // An odd row goes to the worker: of 961 rows the caller scales 480, the worker 481.
        part_ = {0, split, target.width, target.height - split};
        jobWaiting_ = true;
        jobDone_ = false;
    }
    changed_.notify_all();
    upper.scale(picture, colours, target, {0, 0, target.width, split});
    std::unique_lock lock(mutex_);
    // Only pointers to the colours and pixels are handed over, so the caller's data must outlive
    // the worker's half.
    changed_.wait(lock, [this] { return jobDone_; });
}

}  // namespace molven

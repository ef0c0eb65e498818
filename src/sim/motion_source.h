#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

namespace wgmouse {

// The mouse moving: sends its motion reports at a steady rate on a thread of
// its own, so that a served mouse keeps answering commands on its main thread
// while its node carries motion as a real receiver's does. `send` is called on
// that thread and must be safe there; a report it cannot place is lost, as
// with a real device nobody reads fast enough.
class MotionSource {
public:
    using Sender = std::function<void(std::span<const std::uint8_t>)>;

    static constexpr int MaximumRate = 8000;

    explicit MotionSource(Sender send);
    ~MotionSource();

    MotionSource(const MotionSource&) = delete;
    MotionSource& operator=(const MotionSource&) = delete;

    // Reports per second, 0 to stop; limited to 0..MaximumRate.
    void SetRate(int reportsPerSecond);
    int Rate() const;
    // Reports handed to the sender since the source was made.
    std::uint64_t SentCount() const { return sent_.load(); }

private:
    void Run();

    Sender send_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int rate_ = 0;
    bool stopping_ = false;
    std::atomic<std::uint64_t> sent_{0};
    std::thread thread_;
};

} // namespace wgmouse

#include "sim/motion_source.h"

#include "sim/mouse_model.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace wgmouse {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A thread that was kept from running sends what fell due meanwhile, but
// never more than this much time's worth at once: a stalled mouse does not
// bury its reader in old motion.
constexpr auto MostCatchUp = std::chrono::milliseconds(8);

} // namespace

MotionSource::MotionSource(Sender send) : send_(std::move(send)) {}

MotionSource::~MotionSource() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void MotionSource::SetRate(int reportsPerSecond) {
    {
        const std::lock_guard lock(mutex_);
        rate_ = std::clamp(reportsPerSecond, 0, MaximumRate);
        if (!thread_.joinable() && rate_ > 0) {
            thread_ = std::thread([this] { Run(); });
        }
    }
    changed_.notify_all();
}

int MotionSource::Rate() const {
    const std::lock_guard lock(mutex_);
    return rate_;
}

void MotionSource::Run() {
    std::unique_lock lock(mutex_);
    std::uint32_t step = 0;
    int rate = 0;
    SteadyClock::time_point start;
    std::uint64_t sinceStart = 0;
    while (!stopping_) {
        if (rate_ != rate) {
            // A new rate counts from now.
            rate = rate_;
            start = SteadyClock::now();
            sinceStart = 0;
        }
        if (rate == 0) {
            changed_.wait(lock, [this] { return stopping_ || rate_ != 0; });
            continue;
        }
        const auto period = std::chrono::nanoseconds(1'000'000'000 / rate);
        const SteadyClock::time_point now = SteadyClock::now();
        std::uint64_t due = static_cast<std::uint64_t>((now - start) / period) + 1;
        const auto mostAtOnce =
            static_cast<std::uint64_t>(std::max<std::int64_t>(1, MostCatchUp / period));
        if (due > sinceStart + mostAtOnce) {
            // Too far behind: what was missed is skipped, not sent in a burst.
            sinceStart = due - mostAtOnce;
        }
        if (due > sinceStart) {
            lock.unlock();
            for (; sinceStart < due; ++sinceStart) {
                const std::array<std::uint8_t, MouseModel::MotionReportSize> report =
                    MouseModel::MotionReport(step++);
                send_(report);
                sent_.fetch_add(1);
            }
            lock.lock();
            continue;
        }
        changed_.wait_until(lock, start + period * static_cast<std::int64_t>(sinceStart),
                            [this, rate] { return stopping_ || rate_ != rate; });
    }
}

} // namespace wgmouse

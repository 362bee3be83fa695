/*
 * Keeps one clock reading per start request in a mutex-guarded list, from which both the count and
 * the times are read.
 */
#include "sdk/analytics/Analytics.h"

#include <chrono>

namespace vl::analytics {

LocalAnalytics::LocalAnalytics(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) {
        const auto start = std::chrono::steady_clock::now();
        // Captures start by value, since the constructor's local is gone when the clock is first
        // called.
        clock_ = [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
}

void LocalAnalytics::Initialize() {
    const double at = clock_();  // read outside the lock: the clock may be the caller's
    std::lock_guard lock(mutex_);
    initializeTimes_.push_back(at);
}

int LocalAnalytics::InitializeCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(initializeTimes_.size());
}

std::vector<double> LocalAnalytics::InitializeTimes() const {
    std::lock_guard lock(mutex_);
    // The returned copy is made before the lock is released.
    return initializeTimes_;
}

}  // namespace vl::analytics

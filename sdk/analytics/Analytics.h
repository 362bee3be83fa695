#pragma once
// What the game needs of an analytics SDK: it is started once and reads its own configuration;
// the game sends no events of its own. LocalAnalytics records the calls instead of sending
// anything, for the hosts and tests.

#include <functional>
#include <mutex>
#include <vector>

namespace vl::analytics {

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void Initialize() = 0;
};

// Thread-safe.
class LocalAnalytics final : public AnalyticsSdk {
public:
    using Clock = std::function<double()>;  // seconds

    // Without a clock, times are steady-clock seconds since construction.
    explicit LocalAnalytics(Clock clock = {});

    void Initialize() override;  // a repeated call is recorded too

    int InitializeCount() const;
    std::vector<double> InitializeTimes() const;  // one clock reading per call, in call order

private:
    Clock clock_;
    mutable std::mutex mutex_;
    std::vector<double> initializeTimes_;
};

}  // namespace vl::analytics

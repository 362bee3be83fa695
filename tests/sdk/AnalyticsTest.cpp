// The local analytics stand-in records its one call.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "sdk/analytics/Analytics.h"

namespace vl::analytics {
namespace {

TEST(LocalAnalytics, RecordsEveryInitializeWithItsTime) {
    double now = 1.5;
    LocalAnalytics analytics([&] { return now; });
    EXPECT_EQ(analytics.InitializeCount(), 0);
    analytics.Initialize();
    now = 4;
    analytics.Initialize();
    EXPECT_EQ(analytics.InitializeCount(), 2);
    EXPECT_EQ(analytics.InitializeTimes(), (std::vector<double>{1.5, 4}));
}

TEST(LocalAnalytics, DefaultClockStartsAtConstructionAndNeverGoesBack) {
    LocalAnalytics analytics;
    analytics.Initialize();
    analytics.Initialize();
    const auto times = analytics.InitializeTimes();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_GE(times[0], 0);
    // Seconds since construction, not since some epoch: far below an hour, however slow the machine.
    EXPECT_LT(times[0], 3600);
    EXPECT_GE(times[1], times[0]);
}

TEST(LocalAnalytics, CountsCallsFromSeveralThreads) {
    LocalAnalytics analytics([] { return 0.0; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) analytics.Initialize();
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(analytics.InitializeCount(), 400);
}

}  // namespace
}  // namespace vl::analytics

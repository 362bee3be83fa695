// The block pool scene objects, components and their handles live in.
#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace vl::test {
namespace {

using pool_detail::ReturnBlock;
using pool_detail::TakeBlock;

// Blocks of every size class at once, each filled to the size asked for: none overlaps
// another, each is aligned for any type, and a returned block serves the next request of
// its class.
TEST(BlockPool, BlocksOfEverySizeAreAlignedApartAndReused) {
    const std::vector<size_t> sizes = {1, 8, 31, 32, 33, 64, 100, 200, 511, 512};
    struct Live {
        unsigned char* at;
        size_t bytes;
        unsigned char fill;
    };
    std::vector<Live> live;
    for (int round = 0; round < 40; ++round)
        for (size_t bytes : sizes) {
            auto* at = static_cast<unsigned char*>(TakeBlock(bytes));
            const auto fill = static_cast<unsigned char>(live.size());
            std::memset(at, fill, bytes);
            live.push_back({at, bytes, fill});
        }
    for (const Live& b : live) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b.at) % alignof(std::max_align_t), 0u);
        EXPECT_EQ(std::count(b.at, b.at + b.bytes, b.fill), static_cast<std::ptrdiff_t>(b.bytes)) << b.bytes;
    }
    std::vector<std::pair<unsigned char*, unsigned char*>> spans;
    for (const Live& b : live) spans.push_back({b.at, b.at + b.bytes});
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first);

    // 33 and 64 bytes share a class: a 64-byte request gets the 33-byte block just returned.
    const Live& block33 = live[4];
    ASSERT_EQ(block33.bytes, 33u);
    ReturnBlock(block33.at, block33.bytes);
    EXPECT_EQ(TakeBlock(64), block33.at);
    for (const Live& b : live) ReturnBlock(b.at, b.bytes);
}

// Handles and objects are often let go on another thread than the one that made them (a
// reference held by a worker): each thread keeps taking and returning blocks safely.
TEST(BlockPool, BlocksReturnedOnAnotherThreadServeThatThread) {
    std::vector<void*> made;
    for (int i = 0; i < 3000; ++i) made.push_back(TakeBlock(48));
    std::vector<void*> madeThere;
    std::thread worker([&] {
        for (void* p : made) ReturnBlock(p, 48);
        for (int i = 0; i < 3000; ++i) {
            void* p = TakeBlock(48);
            std::memset(p, 0x5a, 48);
            madeThere.push_back(p);
        }
    });
    worker.join();
    // The worker's blocks came back to it: the ones this thread handed over.
    std::vector<void*> a = made, b = madeThere;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    for (void* p : madeThere) ReturnBlock(p, 48);
    for (int i = 0; i < 10; ++i) std::memset(TakeBlock(48), 0, 48);
}

}  // namespace
}  // namespace vl::test

#include "engine/core/BlockPool.h"

#include <cassert>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A returned block reads as freed memory to the address sanitizer until it is handed out again.
#define VL_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VL_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VL_POOL_POISON(p, n) ((void)(p), (void)(n))
#define VL_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace vl::pool_detail {

namespace {

constexpr size_t kClasses = kLargest / kGrain;
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct ThreadPool {
    FreeBlock* free[kClasses] = {};
    char* slab = nullptr;  // the unused rest of this thread's newest slab
    char* slabEnd = nullptr;
};

thread_local ThreadPool pool;

size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

// Every slab is listed, so that a leak check sees their blocks as held.
char* NewSlab() {
    static std::mutex mutex;
    static auto* slabs = new std::vector<char*>;
    char* slab = static_cast<char*>(::operator new (kSlabBytes, std::align_val_t{alignof(std::max_align_t)}));
    VL_POOL_POISON(slab, kSlabBytes);
    std::lock_guard<std::mutex> lock(mutex);
    slabs->push_back(slab);
    return slab;
}

}  // namespace

void* TakeBlock(size_t bytes) {
    assert(bytes > 0 && bytes <= kLargest);
    const size_t k = ClassOf(bytes);
    const size_t size = (k + 1) * kGrain;
    ThreadPool& p = pool;
    if (FreeBlock* b = p.free[k]) {
        VL_POOL_UNPOISON(b, size);
        p.free[k] = b->next;
        return b;
    }
    // What is left of a slab too small for this block stays unused.
    if (static_cast<size_t>(p.slabEnd - p.slab) < size) {
        p.slab = NewSlab();
        p.slabEnd = p.slab + kSlabBytes;
    }
    void* block = p.slab;
    p.slab += size;
    VL_POOL_UNPOISON(block, size);
    return block;
}

void ReturnBlock(void* block, size_t bytes) {
    const size_t k = ClassOf(bytes);
    ThreadPool& p = pool;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = p.free[k];
    p.free[k] = b;
    VL_POOL_POISON(b, (k + 1) * kGrain);
}

}  // namespace vl::pool_detail

#pragma once
// Memory for scene objects, their components and their reference handles: blocks in a few
// sizes, carved from large slabs and taken back onto a free list per size. A level of tens
// of thousands of objects gets and returns them without a trip through the heap each, and
// its teardown leaves the heap no pile of small free chunks to merge afterwards.
//
// Each thread keeps its own free lists: a block returned on another thread than the one
// that took it joins that thread's list. Slabs are never given back to the system; the
// pool keeps what the largest scene needed, for the next one.
#include <cstddef>
#include <new>

namespace vl {

namespace pool_detail {
inline constexpr size_t kGrain = 32;     // block sizes are multiples of this
inline constexpr size_t kLargest = 512;  // larger requests go to the heap
// A block of at least `bytes` (1..kLargest), aligned for any standard type.
void* TakeBlock(size_t bytes);
// Gives back a block TakeBlock(bytes) handed out, with the same `bytes`.
void ReturnBlock(void* block, size_t bytes);
// Scene objects and components come from the heap in address-sanitizer builds, so that the
// sanitizer watches each on its own: the pool would reuse a freed one at once.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPoolsObjects = false;
#else
inline constexpr bool kPoolsObjects = true;
#endif
}  // namespace pool_detail

// An allocator for std::allocate_shared and for the lists of scene objects: up to kLargest
// bytes come from the pool, anything larger from the heap. In address-sanitizer builds only
// single objects (handles) are pooled, so that lists keep the sanitizer's bounds checks.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) {}

    static bool Pooled(size_t n) {
        return alignof(T) <= alignof(std::max_align_t) && n * sizeof(T) <= pool_detail::kLargest &&
               (n == 1 || pool_detail::kPoolsObjects);
    }
    T* allocate(size_t n) {
        if (Pooled(n)) return static_cast<T*>(pool_detail::TakeBlock(n * sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (Pooled(n)) pool_detail::ReturnBlock(p, n * sizeof(T));
        else ::operator delete(p);
    }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const {
        return true;
    }
};

}  // namespace vl

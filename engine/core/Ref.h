#pragma once
// Weak references to scene-owned objects. Every SceneObject and Component owns a
// small shared handle; destroying the target clears it, so a Ref reads as null
// from then on ("a destroyed X counts as absent"). Objects, components and handles
// live in the block pool (BlockPool.h).
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "engine/core/BlockPool.h"

namespace vl {

class Object;

struct ObjectHandle {
    Object* target = nullptr;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : handle_(std::allocate_shared<ObjectHandle>(BlockAllocator<ObjectHandle>{}, ObjectHandle{this})) {}
    virtual ~Object() { handle_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static void* operator new(size_t bytes) {
        if (pool_detail::kPoolsObjects && bytes <= pool_detail::kLargest) return pool_detail::TakeBlock(bytes);
        return ::operator new(bytes);
    }
    static void operator delete(void* p, size_t bytes) {
        if (pool_detail::kPoolsObjects && bytes <= pool_detail::kLargest) pool_detail::ReturnBlock(p, bytes);
        else ::operator delete(p);
    }
    static void* operator new(size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* p, size_t, std::align_val_t align) { ::operator delete(p, align); }

    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

protected:
    // Called by the world when the object is removed, before memory is freed.
    void Invalidate() { handle_->target = nullptr; }

private:
    friend class World;
    std::shared_ptr<ObjectHandle> handle_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? ToObject(target)->handle() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!handle_ || !handle_->target) return nullptr;
        return static_cast<T*>(static_cast<Object*>(handle_->target));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { handle_.reset(); }

private:
    static Object* ToObject(T* t) { return static_cast<Object*>(t); }
    std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace vl

#pragma once
// Weak references to scene-owned objects. Every SceneObject and Component owns a
// small shared handle; destroying the target clears it, so a Ref reads as null
// from then on ("a destroyed X counts as absent").
#include <memory>
#include <type_traits>

namespace vl {

class Object;

struct ObjectHandle {
    Object* target = nullptr;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
    virtual ~Object() { handle_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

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

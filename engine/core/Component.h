#pragma once
// Base of every component. Derived types override the steps they need; the world
// visits only components whose type overrides OnFrame / OnPhysicsStep.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace vl {

class SceneObject;
class Transform;
class World;
class Collider;
struct PointerEvent;
struct Time;

enum StepFlags : unsigned {
    kStepNone = 0,
    kStepFrame = 1,
    kStepPhysics = 2,
    // Pointer handlers a type overrides: the UI router bubbles an event to the
    // nearest object that really handles it.
    kHandlesPointerDown = 4,
    kHandlesPointerUp = 8,
    kHandlesBeginDrag = 16,
    kHandlesDrag = 32,
    kHandlesPointerClick = 64
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return activeEnabled_; }
    bool destroyed() const { return destroyed_; }
    // The name the component type is registered under (its C++ type name).
    const std::string& typeName() const;
    // StepFlags of the steps and pointer handlers the component's type overrides.
    unsigned overriddenSteps() const { return steps_; }

    // Shortcuts to the lookups of the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Timed sequences.
    SequenceHandle StartSequence(Sequence sequence);
    void StopAllSequences();

    // Scheduled calls, in game time. They keep running while the component is
    // disabled or its object inactive and end when the component is destroyed.
    void Invoke(const std::string& name, std::function<void()> call, float delay);
    void InvokeRepeating(const std::string& name, std::function<void()> call, float first, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Life cycle. Public so the world can tell which steps a type overrides.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDestroy() {}
    // Delivered to both objects' components, even disabled ones.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    // Pointer events reach only enabled components on active objects.
    virtual void OnPointerDown(const PointerEvent& e) {}
    virtual void OnPointerUp(const PointerEvent& e) {}
    virtual void OnBeginDrag(const PointerEvent& e) {}
    virtual void OnDrag(const PointerEvent& e) {}
    virtual void OnPointerClick(const PointerEvent& e) {}

private:
    friend class World;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    const std::string* typeName_ = nullptr;
    unsigned steps_ = kStepNone;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activeEnabled_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool inPendingStart_ = false;
    bool hadSequences_ = false;  // ever started one: only then can it have any to stop
    bool hadCalls_ = false;      // ever scheduled a call: only then can it have any to cancel
    int frameSlot_ = -1;
    int physicsSlot_ = -1;
};

// Which steps and pointer handlers a component type overrides, decided at compile time.
template <class T>
constexpr unsigned StepsOf() {
    unsigned s = kStepNone;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), decltype(&Component::OnFrame)>) s |= kStepFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), decltype(&Component::OnPhysicsStep)>) s |= kStepPhysics;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), decltype(&Component::OnPointerDown)>) s |= kHandlesPointerDown;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerUp), decltype(&Component::OnPointerUp)>) s |= kHandlesPointerUp;
    if constexpr (!std::is_same_v<decltype(&T::OnBeginDrag), decltype(&Component::OnBeginDrag)>) s |= kHandlesBeginDrag;
    if constexpr (!std::is_same_v<decltype(&T::OnDrag), decltype(&Component::OnDrag)>) s |= kHandlesDrag;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerClick), decltype(&Component::OnPointerClick)>) s |= kHandlesPointerClick;
    return s;
}

}  // namespace vl

#pragma once
// A scene object: name, tag, layer, active flag, a transform with parent and
// ordered children, and its components. Objects are owned by their parent (roots
// by the world); code keeps Ref<SceneObject>, never raw pointers across frames.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vl {

enum class Space { Self,
                   World };

class SceneObject;
// A scene object's components and children (and the world's roots), their storage from the
// block pool.
using ComponentList = std::vector<std::unique_ptr<Component>, BlockAllocator<std::unique_ptr<Component>>>;
using ObjectList = std::vector<std::unique_ptr<SceneObject>, BlockAllocator<std::unique_ptr<SceneObject>>>;

std::string DemangledTypeName(const std::type_info& info);
template <class T>
const std::string& TypeNameOf() {
    static const std::string name = DemangledTypeName(typeid(T));
    return name;
}

class Transform final : public Component {
public:
    // World space.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;

    // Parent space.
    Vec3 localPosition() const { return localPosition_; }
    // The setters ignore a pose that is not finite (NaN or infinity), with one log line per
    // transform: a NaN would spread to every child, collider and camera that reads it.
    void SetLocalPosition(Vec3 p) {
        if (!Finite(p.x, p.y, p.z, 0, "position")) return;
        localPosition_ = p;
        Touch();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        if (!Finite(q.x, q.y, q.z, q.w, "rotation")) return;
        localRotation_ = q.Normalized();
        Touch();
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (!Finite(s.x, s.y, s.z, 0, "scale")) return;
        localScale_ = s;
        Touch();
    }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Translate(Vec3 delta, Space space = Space::Self);
    void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

    Transform* parent() const;
    // Keeps the world pose when worldPositionStays (the usual case).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;               // nullptr when out of range
    Transform* Find(std::string_view childName) const;  // direct child, inactive included
    int GetSiblingIndex() const;
    Transform* root() const;
    bool IsChildOf(const Transform& other) const;

    // Bumped on every local change of this transform; users that cache world
    // poses compare it together with their parents'.
    unsigned version() const { return version_; }
    // Counts every change of any transform, so caches can skip checking when nothing moved.
    static uint64_t changeCount() { return changeCount_; }

private:
    friend class SceneObject;
    void Touch() {
        ++version_;
        ++changeCount_;
    }
    bool Finite(float a, float b, float c, float d, const char* what) {
        if (std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d)) return true;
        RefuseNonFinite(what);
        return false;
    }
    void RefuseNonFinite(const char* what);
    static inline uint64_t changeCount_ = 0;
    bool refusedNonFinite_ = false;  // told the log once
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    unsigned version_ = 0;
};

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Marked for removal at the end of the frame.
    bool destroyPending() const { return pendingDestroy_; }
    // Marked (on its root) to survive scene loads.
    bool survivesLoads() const;

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    // "/Root/Child/Grandchild".
    std::string Path() const;

    template <class T, class Init>
    T* AddComponent(Init&& init);
    template <class T>
    T* AddComponent() {
        return AddComponent<T>([](T&) {});
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const ComponentList& components() const { return components_; }

    // Children in order (the transform's children).
    const ObjectList& children() const { return children_; }
    SceneObject* parentObject() const { return parent_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    SceneObject(World& world, std::string name);
    Component* AddComponentRaw(std::unique_ptr<Component> c, const std::string& typeName, unsigned steps,
                               const std::function<void(Component&)>& init);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool persistent_ = false;  // survives scene loads (set on roots)
    bool building_ = false;    // part of a scene still being built: no life-cycle steps yet
    Transform* transform_ = nullptr;
    SceneObject* parent_ = nullptr;
    ComponentList components_;
    ObjectList children_;
};

// ---- templates ----

template <class T, class Init>
T* SceneObject::AddComponent(Init&& init) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>();
    T* raw = c.get();
    AddComponentRaw(std::move(c), TypeNameOf<T>(), StepsOf<T>(),
                    [&init, raw](Component&) { init(*raw); });
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& ch : children_)
        for (T* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace vl

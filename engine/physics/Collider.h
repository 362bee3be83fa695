#pragma once
// Colliders: the shapes an object has in the physics world. A collider is in the
// world while it is enabled and its object is active in the hierarchy; it follows
// the object's world transform (position, rotation and, for boxes, scale).
//
// A trigger collider blocks nothing: it reports the colliders that overlap it as
// OnTriggerEnter / OnTriggerExit to every component of both objects.
#include <string>

#include "engine/core/SceneObject.h"

namespace vl {

class PhysicsWorld;
struct ColliderProxy;

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min, max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

enum class ColliderShape { Box,
                           Capsule };

// Capsule dimensions in world space, after the transform's scale.
struct CapsuleDims {
    float radius = 0;  // metres
    float height = 0;  // metres, full height including both hemispheres
    int axis = 1;      // local axis the capsule runs along: 0 x, 1 y, 2 z
};

class Collider : public Component {
public:
    // Scene-set fields common to every collider.
    Vec3 center{};           // metres, the shape's centre in the object's local space
    bool isTrigger = false;  // reports overlaps instead of blocking; takes effect at once

    ~Collider() override;

    ColliderShape shape() const { return shape_; }
    // The object's layer (0 Default, 2 Ignore Raycast).
    int layer() const;
    // True while the collider takes part in queries, movement and triggers.
    bool inWorld() const { return proxy_ != nullptr; }
    // The shape's centre and rotation in world space.
    virtual Vec3 worldCenter() const;
    virtual Quat worldRotation() const;
    // World-space box around the shape, from the current transform.
    Bounds bounds() const;
    // Capsule shapes only: their world-space dimensions.
    virtual CapsuleDims worldCapsule() const { return {}; }
    // Empty when the shape can be built; otherwise what is wrong with it ("size must be > 0").
    virtual std::string ShapeProblem() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    // The shape's own fields packed for change checks (box: size; capsule: radius,
    // height, direction). The physics world rebuilds the shape when they change.
    virtual Vec3 ShapeFields() const = 0;

private:
    friend class PhysicsWorld;
    ColliderShape shape_;
    ColliderProxy* proxy_ = nullptr;  // owned by the physics world
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};  // metres, in local space, scaled by the transform [Limit: > 0 each]

    BoxCollider() : Collider(ColliderShape::Box) {}
    // Half the scaled size, in the box's own axes (world units).
    Vec3 worldHalfExtents() const;
    std::string ShapeProblem() const override;

protected:
    Vec3 ShapeFields() const override { return size; }
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;  // metres [Limit: > 0]
    float height = 2.0f;  // metres, full height including both hemispheres; below 2 * radius it is a sphere
    int direction = 1;    // local axis it runs along: 0 x, 1 y, 2 z

    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    CapsuleDims worldCapsule() const override;
    std::string ShapeProblem() const override;

protected:
    Vec3 ShapeFields() const override { return {radius, height, float(direction)}; }
};

}  // namespace vl

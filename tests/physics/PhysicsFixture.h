#pragma once
// Small scenes of boxes, capsules and movers for the physics tests.
#include <string>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "support/Fixture.h"

namespace vl::test {

class PhysicsTest : public WorldTest {
protected:
    PhysicsWorld& physics() { return world.Install<PhysicsWorld>(); }

    BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                     SceneObject* parent = nullptr) {
        SceneObject& o = Make(name, parent);
        o.transform().SetPosition(position);
        return *o.AddComponent<BoxCollider>([&](BoxCollider& b) {
            b.size = size;
            b.isTrigger = trigger;
        });
    }
    // A floor whose top is at y = 0.
    BoxCollider& Floor(float halfWidth = 20) { return Box("Floor", {0, -0.5f, 0}, {2 * halfWidth, 1, 2 * halfWidth}); }

    // A mover 2 m tall standing with its feet at `feet` (the object sits at its feet).
    CharacterMover& Mover(const std::string& name, Vec3 feet) {
        SceneObject& o = Make(name);
        o.transform().SetPosition(feet);
        return *o.AddComponent<CharacterMover>([](CharacterMover& m) {
            m.radius = 0.4f;
            m.height = 2.0f;
            m.center = {0, 1.0f + m.skinWidth, 0};
            m.stepOffset = 0.3f;
            m.slopeLimit = 45;
        });
    }

    // Moves in equal parts of `total` over `steps` calls, falling a little each time.
    void Walk(CharacterMover& m, Vec3 total, int steps = 60, float fall = 0.05f) {
        for (int i = 0; i < steps; ++i) m.Move(total / float(steps) + Vec3{0, -fall, 0});
    }
};

}  // namespace vl::test

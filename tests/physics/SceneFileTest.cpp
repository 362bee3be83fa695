#include "PhysicsFixture.h"
#include "engine/scene/SceneFile.h"
#include "support/Types.h"

namespace vl::test {
namespace {

// A room as a scene file writes it: the physics fields come through the
// registry, and a broken collider does not stop the scene.
constexpr const char* kRoom = R"({"objects": [
  {"name": "Room", "children": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Wall", "position": [0, 1, 3], "rotation": [0, 90, 0],
     "components": [{"type": "BoxCollider", "center": [0, 0, 0], "size": [1, 2, 20]}]},
    {"name": "Zone", "position": [0, 1, 0],
     "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]},
    {"name": "Pillar", "position": [-3, 1, 0],
     "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 2, "direction": 1}]},
    {"name": "Off", "components": [{"type": "BoxCollider", "enabled": false}]},
    {"name": "Broken", "components": [{"type": "BoxCollider", "size": [1, 0, 1]}]}
  ]},
  {"name": "Player", "position": [0, 0, -2], "components": [
    {"type": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.95, 0],
     "skinWidth": 0.05, "stepOffset": 0.25, "slopeLimit": 40}]},
  {"name": "Crate", "position": [2, 2, 0], "components": [
    {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
    {"type": "RigidBody", "velocity": [0, 0, 1], "useGravity": true, "isKinematic": false, "mass": 5}]}
]})";

TEST_F(PhysicsTest, SceneFileRoom) {
    auto loader = std::make_shared<FileSceneLoader>(Types());
    loader->SetSceneText("PhysicsRoom", kRoom);
    world.SetSceneLoader(loader);
    ASSERT_TRUE(world.LoadSceneNow("PhysicsRoom"));
    EXPECT_EQ(logs.Errors(),
              std::vector<std::string>{
                  "/Room/Broken BoxCollider: size must be greater than 0 on every axis (is 1 0 1); collider disabled"});
    auto* mover = world.FindByPath("/Player")->GetComponent<CharacterMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->slopeLimit, 40);
    EXPECT_TRUE(world.FindByPath("/Room/Zone")->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_FALSE(world.FindByPath("/Room/Off")->GetComponent<BoxCollider>()->inWorld());
    // Floor, wall, zone, pillar, player, crate.
    EXPECT_EQ(physics().colliderCount(), 6);

    // The player walks through the zone into the wall (its face at z = 2.5).
    for (int i = 0; i < 100; ++i) mover->Move({0, -0.05f, 0.1f});
    EXPECT_NEAR(mover->transform().position().z, 2.5f - 0.45f, 0.03f);
    StepSeconds(3);  // 1 m/s reaches the wall in 2.24 s
    auto* crate = world.FindByPath("/Crate")->GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(crate->mass, 5);
    EXPECT_NEAR(crate->transform().position().y, 0.26f, 0.02f);
    EXPECT_NEAR(crate->transform().position().z, 2.5f - 0.26f, 0.02f);
}

}  // namespace
}  // namespace vl::test

// Placing actors on their spawn points.
#include "EnemyFixture.h"
#include "game/enemies/SpawnController.h"

namespace vl::test {
namespace {

// Runs SpawnController::SpawnAll() over lists of actor and spawn point pairs and checks where the
// actors end up. The first test mixes two plain crates with a walking enemy, which goes to (-3, 0,
// 5) and must still be on the navigation mesh and able to walk off. The second gives a list with a
// gap in it, which must be reported without stopping the rest.
TEST_F(EnemyTest, SpawnAllPlacesEveryRecordAndWarpsAgents) {
    SpawnController* spawner = nullptr;
    Load([&] {
        WalkableFloor();
        Level({25, 0, 25});
        Enemy({0, 0, 0}, {{8, 0, 0}});
        spawner = Make("Spawner").AddComponent<SpawnController>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& point = Make("Spot" + std::to_string(i));
            point.transform().SetPosition({-6.0f + 3 * i, 0, 5});
            Transform* actor = i == 1 ? &enemy->transform() : &Make("Crate" + std::to_string(i)).transform();
            spawner->spawnActors.push_back({actor, &point.transform()});
        }
    });
    Step();
    spawner->SpawnAll();
    for (const SpawnActors& record : spawner->spawnActors)
        EXPECT_NEAR(Distance(record.actor->position(), record.spawnPoint->position()), 0, 0.05f)
            << record.actor->object().Path();
    EXPECT_TRUE(enemy->agent->isOnNavMesh());
    StepSeconds(1.5f);
    EXPECT_GT(Distance(enemy->transform().position(), {-3, 0, 5}), 0.1f) << "walks on from there";
}

TEST_F(EnemyTest, SpawnAllSkipsAnIncompleteRecordAndSaysSo) {
    SceneObject& crate = Make("Crate");
    SceneObject& point = Make("Spot");
    point.transform().SetPosition({1, 2, 3});
    auto* spawner = Make("Spawner").AddComponent<SpawnController>([&](SpawnController& s) {
        // Both records name the same crate. It reaches (1, 2, 3) only if the loop carries on after
        // the record without a point.
        s.spawnActors = {{&crate.transform(), nullptr}, {&crate.transform(), &point.transform()}};
    });
    spawner->SpawnAll();
    EXPECT_EQ(crate.transform().position(), (Vec3{1, 2, 3}));
    // The message gives the index in the list, counted from 0, so the bad record can be found in
    // the scene.
    EXPECT_TRUE(logs.HasError("/Spawner SpawnController: spawnActors[0] has no actor or no spawn point; skipped"));
}

}  // namespace
}  // namespace vl::test

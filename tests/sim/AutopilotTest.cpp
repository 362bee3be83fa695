#include "app/sim/Autopilot.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/nav/NavAgent.h"
#include "engine/scene/SceneFile.h"
#include "game/core/GameManager.h"
#include "game/enemies/Character.h"
#include "game/level/DoorLock.h"
#include "harness/Scenario.h"
#include "support/Types.h"

namespace vl::test {
namespace {

// The test corridor: the player at its north end, a shelf to search by the west wall
// and an enemy pacing the south end, held still here so that nothing but the step
// under test happens.
class AutopilotTest : public ::testing::Test {
protected:
    AutopilotTest() {
        auto loader = std::make_shared<FileSceneLoader>(Types());
        loader->AddSceneFolder(VL_TEST_SCENES_DIR);
        ScenarioOptions options;
        options.loader = loader;
        options.seed = 3;
        options.out = &out_;
        run = std::make_unique<ScenarioRun>(options);
        Load();
    }
    void Load() {
        EXPECT_TRUE(run->Execute("load EnemyTest", "test", 0)) << out_.str();
        run->RunFrames(2);
        if (SceneObject* enemy = run->world().FindByPath("/Enemy")) enemy->SetActive(false);
    }
    Autopilot::Options Errand() {
        Autopilot::Options o;
        o.evade = false;
        return o;
    }
    std::ostringstream out_;
    std::unique_ptr<ScenarioRun> run;
};

TEST_F(AutopilotTest, SearchesTheShelfItWalksTo) {
    Autopilot pilot(*run, Errand());
    std::string error;
    SceneObject* shelf = run->world().FindByPath("/Level/Shelf");
    ASSERT_NE(shelf, nullptr);
    ASSERT_TRUE(pilot.Search(*shelf, error)) << error;
    EXPECT_FALSE(shelf->GetComponent<vl::Search>()->searchable);
}

// A frame on the way can take the spot or the whole level with it; the step then
// fails with a plain error instead of reading what is gone.
TEST_F(AutopilotTest, SpotGoneDuringTheWalkFailsTheStep) {
    struct Case {
        const char* what;
        std::function<void(ScenarioRun&)> takeAway;
    };
    const Case cases[] = {
        {"the spot destroyed", [](ScenarioRun& r) { r.world().Destroy(*r.world().FindByPath("/Level/Shelf")); }},
        {"the level loaded again", [](ScenarioRun& r) { r.Execute("load EnemyTest", "test", 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        Autopilot pilot(*run, Errand());
        int frames = 0;
        pilot.afterFrame = [&] {
            if (++frames == 20) c.takeAway(*run);
        };
        std::string error;
        SceneObject* shelf = run->world().FindByPath("/Level/Shelf");
        ASSERT_NE(shelf, nullptr);
        EXPECT_FALSE(pilot.Search(*shelf, error));
        EXPECT_GE(frames, 20);
        EXPECT_NE(error.find("went away"), std::string::npos) << error;
    }
}

// An enemy waiting in front of a locked door covers its middle: the door is unlocked
// from further aside, aiming at the half it leaves free.
TEST_F(AutopilotTest, UnlocksADoorTheEnemyWaitsAt) {
    SceneObject* player = run->world().FindByPath("/Player");
    ASSERT_NE(player, nullptr);
    DoorLock* door = nullptr;
    for (DoorLock* lock : run->world().FindAll<DoorLock>())
        if (lock->enabled() && !lock->unlocked &&
            (!door || Distance(lock->transform().position(), player->transform().position()) <
                          Distance(door->transform().position(), player->transform().position())))
            door = lock;
    ASSERT_NE(door, nullptr);
    GameManager::instance->SetKeyCount(1);
    SceneObject* enemy = run->world().FindByPath("/Enemy");
    ASSERT_NE(enemy, nullptr);
    enemy->SetActive(true);
    enemy->GetComponent<Character>()->SetEnabled(false);
    enemy->GetComponent<NavAgent>()->SetEnabled(false);
    enemy->transform().SetPosition(door->transform().position() - door->transform().forward() * 0.7f);
    Autopilot pilot(*run, Errand());
    std::string error;
    EXPECT_TRUE(pilot.UnlockNearestDoor(error)) << error;
    EXPECT_TRUE(door->unlocked);
}

}  // namespace
}  // namespace vl::test

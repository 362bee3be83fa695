// Collectables picked up by walking into them, and the exits.
#include "game/level/EneregyzerItem.h"
#include "game/level/Item.h"
#include "game/level/WinTriggerNight.h"
#include "tests/level/LevelFixture.h"

namespace vl {
namespace {

using test::LevelTest;

// Shared moves for the pickup and exit cases: a body is put somewhere, fixed-length steps let the
// physics report the overlap, and the case then reads the level. Builds on the level fixture, so
// the player, keys and exit are already in the scene once it is built.
class ItemTest : public LevelTest {
protected:
    // One physics step per frame.
    void StepPhysics(int n = 1) { Step(n, world.time().fixedDeltaTime); }
    // Sets the position outright, so nothing lying between the old and the new place is touched,
    // then runs one step in which the new overlap can be found.
    void Walk(SceneObject& who, Vec3 to) {
        who.transform().SetPosition(to);
        StepPhysics();
    }
    // A visitor that is not the player.
    SceneObject& Stranger(const std::string& tag) {
        // Starts 10 units beyond the pickups at z = 40, so creating it touches nothing. Its
        // capsule is set up like the player's, which leaves the tag as the difference that
        // matters.
        SceneObject& o = At("Stranger", {0, 0, 50});
        o.SetTag(tag);
        o.AddComponent<CapsuleCollider>([](CapsuleCollider& c) { c.center = {0, 1, 0}; });
        return o;
    }
    template <class T>
    SceneObject& Pickup(Vec3 at) {
        SceneObject& o = At("Pickup", at);
        // isTrigger is not set here; the kind test expects it to be on after the first step.
        o.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {0.5f, 0.5f, 0.5f}; });
        o.AddComponent<T>();
        return o;
    }
};

enum class Kind { Item,
                  Key,
                  Energizer };

// One row of the kind test: who walks into what with how much stamina, and what must be left
// afterwards.
struct PickupCase {
    const char* name;
    Kind kind;
    const char* visitorTag;
    float staminaBefore;
    bool taken;
    int keysAfter;
    float staminaAfter;
};

class PickupKindTest : public ItemTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupKindTest, OnlyThePlayerTakesAndEachKindDoesItsPart) {
    const PickupCase& c = GetParam();
    StartLevel();
    const Vec3 at{0, 0.5f, 40};
    // The component type is fixed at compile time, so the run-time kind picks one of three
    // instantiations.
    SceneObject& item = c.kind == Kind::Item ? Pickup<Item>(at) : c.kind == Kind::Key ? Pickup<level::Key>(at) :
                                                                                        Pickup<EneregyzerItem>(at);
    // Turns empty when the object is destroyed, which is how the case sees that the item was
    // taken. The plain reference must not be used after the walk.
    Ref<SceneObject> ref = &item;
    // Lets the item start before the visitor arrives.
    StepPhysics();
    EXPECT_TRUE(item.GetComponent<BoxCollider>()->isTrigger);
    interaction->SetStamina(c.staminaBefore);
    SceneObject& visitor = std::string(c.visitorTag) == "Player" ? *player : Stranger(c.visitorTag);
    Walk(visitor, {0, 0, 40});
    StepPhysics();
    EXPECT_EQ(!ref, c.taken);
    EXPECT_EQ(level->keyCount, c.keysAfter);
    EXPECT_FLOAT_EQ(interaction->Stamina(), c.staminaAfter);
}

// An energizer fills stamina to 1.0, from 0.3 as well as from 1.0, and is used up even when
// nothing was lacking. The rows with other visitors expect keys, stamina and item unchanged.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupKindTest,
    ::testing::Values(PickupCase{"ItemByPlayer", Kind::Item, "Player", 0.5f, true, 0, 0.5f},
                      PickupCase{"KeyByPlayer", Kind::Key, "Player", 0.5f, true, 1, 0.5f},
                      PickupCase{"EnergizerAtThreeTenths", Kind::Energizer, "Player", 0.3f, true, 0, 1.0f},
                      PickupCase{"EnergizerAtFull", Kind::Energizer, "Player", 1.0f, true, 0, 1.0f},
                      PickupCase{"KeyByEnemy", Kind::Key, "Enemy", 0.5f, false, 0, 0.5f},
                      PickupCase{"EnergizerByEnemy", Kind::Energizer, "Enemy", 0.3f, false, 0, 0.3f},
                      PickupCase{"ItemByUntagged", Kind::Item, "Untagged", 0.5f, false, 0, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, TwoKeysCountTwoAndADoorSpendsOne) {
    BuildLevel();
    // Set between building and the first step; StartLevel would already have run the start step
    // with the old count.
    level->lockedDoorCount = 2;
    StepPhysics();
    std::vector<SceneObject*> placed;
    for (SceneObject* k : keys)
        if (k->activeSelf()) placed.push_back(k);
    // Stops the case here, as both entries are indexed below.
    ASSERT_EQ(placed.size(), 2u);
    Walk(*player, placed[0]->transform().position());
    EXPECT_EQ(keyCount->text, "1");
    Walk(*player, placed[1]->transform().position());
    StepPhysics();
    EXPECT_EQ(level->keyCount, 2);
    EXPECT_EQ(keyCount->text, "2");
    // Opening a locked door costs one key, so the counter goes from 2 to 1.
    LockedDoors().front()->Unlock();
    EXPECT_EQ(keyCount->text, "1");
}

TEST_F(ItemTest, AKeyLeftInactiveAtLevelStartCannotBeTaken) {
    BuildLevel();
    level->lockedDoorCount = 1;
    StepPhysics();
    for (SceneObject* k : keys) {
        // One of the seven keys is expected to be active, so the player stands on the other six in
        // turn.
        if (k->activeSelf()) continue;
        Walk(*player, k->transform().position());
        StepPhysics();
    }
    EXPECT_EQ(level->keyCount, 0);
    EXPECT_EQ(KeysActive(), 1);
}

TEST_F(ItemTest, AnItemTouchedTwiceInOneFrameIsTakenOnce) {
    StartLevel();
    Ref<SceneObject> key = &Pickup<level::Key>({0, 0.5f, 40});
    StepPhysics();
    // A second collider of the player overlaps too: both enter in the same step.
    SceneObject& hand = At("Hand", {0, 0, 0}, player);
    hand.SetTag("Player");
    hand.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {0.3f, 0.3f, 0.3f}; });
    Walk(*player, {0, 0, 40});
    StepPhysics();
    EXPECT_EQ(level->keyCount, 1);
    EXPECT_FALSE(key);
}

TEST_F(ItemTest, AnItemWithoutABoxIsTold) {
    StartLevel();
    At("Loose", {0, 0, 40}).AddComponent<Item>();
    Step();
    EXPECT_EQ(ErrorLines("/Loose Item: no BoxCollider"), 1);
}

// ---------------------------------------------------------------- exits

class ExitTest : public ItemTest {
protected:
    Animator* panel() { return completePanel->GetComponent<Animator>(); }
    void Enter(SceneObject& who) {
        // The exit's centre is 1 above the ground, so a visitor to (0, 1, -60) is placed with its
        // origin at (0, 0, -60).
        Walk(who, exit->transform().position() - Vec3{0, 1, 0});
        StepPhysics();
    }
    // The origin is 60 units from the exit, far enough for a later Enter to count as a new entry.
    void Leave(SceneObject& who) { Walk(who, {0, 0, 0}); }
    void RevealExit() {
        // The fixture leaves the exit inactive; the step lets it start before a visitor comes.
        exit->SetActive(true);
        StepPhysics();
    }
};

TEST_F(ExitTest, AnEnemyInTheExitChangesNothing) {
    StartLevel({.ads = true});
    RevealExit();
    Enter(Stranger("Enemy"));
    EXPECT_EQ(level->state, LevelState::Playing);
    EXPECT_FALSE(completePanel->activeSelf());
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 0);
}

TEST_F(ExitTest, ThePlayerWinsShowsThePanelAndAsksForOneInterstitial) {
    StartLevel({.ads = true});
    StepSeconds(0.5f);  // the interstitial loads
    RevealExit();
    Enter(*player);
    EXPECT_EQ(level->state, LevelState::Won);
    EXPECT_FALSE(level->player->enabled());
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_TRUE(panel()->GetTrigger("Show"));
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 1);
    EXPECT_TRUE(exit->GetComponent<WinTrigger>()->adShown);

    ASSERT_TRUE(network->Close());
    // Cleared by hand, so that finding it set after the second entry proves it was fired again.
    panel()->ResetTrigger("Show");
    Leave(*player);
    StepSeconds(0.5f);
    Enter(*player);
    EXPECT_TRUE(panel()->GetTrigger("Show"));
    // The second entry shows the panel again but asks for no second ad.
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 1);
}

TEST_F(ExitTest, WithNoInterstitialLoadedTheLevelIsStillWon) {
    // Must come before the level starts, so that the first load already fails.
    network->FailAllLoads("No fill");
    StartLevel({.ads = true});
    StepSeconds(0.5f);
    RevealExit();
    Enter(*player);
    EXPECT_EQ(level->state, LevelState::Won);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::None);
}

TEST_F(ExitTest, AHiddenExitIsNotReached) {
    StartLevel();
    Enter(*player);
    EXPECT_EQ(level->state, LevelState::Playing);
}

// The night exit wins the night as the day exit wins the day.
TEST_F(ExitTest, ANightExitWinsShowsThePanelAndAsksForOneInterstitial) {
    StartLevel({.ads = true});
    StepSeconds(0.5f);  // the interstitial loads
    // On the opposite side from the fixture's own exit at z = -60, which stays inactive here.
    SceneObject& night = At("NightExit", {0, 1, 60});
    night.AddComponent<BoxCollider>([](BoxCollider& b) {
        b.size = {2, 2, 2};
        b.isTrigger = true;
    });
    auto* exitAnimator = night.AddComponent<Animator>([](Animator& a) { a.controller = ShowController(); });
    auto* trigger = night.AddComponent<WinTriggerNight>([&](WinTriggerNight& w) {
        w.resultPanelAnimator = panel();
        w.exitAnimator = exitAnimator;
    });
    StepPhysics();
    // The enemy stays inside while the player enters, so the win must come from the player's own
    // entry.
    Walk(Stranger("Enemy"), {0, 0, 60});
    StepPhysics();
    EXPECT_EQ(level->state, LevelState::Playing);
    Walk(*player, {0, 0, 60});
    StepPhysics();
    EXPECT_EQ(level->state, LevelState::Won);
    EXPECT_FALSE(level->player->enabled());
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_TRUE(panel()->GetTrigger("Show"));
    EXPECT_TRUE(exitAnimator->GetTrigger("Show"));
    EXPECT_TRUE(trigger->adShown);
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 1);
}

}  // namespace
}  // namespace vl

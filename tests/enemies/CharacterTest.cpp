// Enemies: the patrol order, reaching points, sight straight ahead within range,
// the chase, the catch and the blind time after it, revival and respawn.
#include <algorithm>

#include "EnemyFixture.h"
#include "engine/scene/Registry.h"
#include "game/core/Search.h"
#include "support/Types.h"

namespace vl::test {
namespace {

// ---------------------------------------------------------------- patrol

class PatrolOrder : public EnemyTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(PatrolOrder, IsAPermutationOfTheRoute) {
    world.random().Seed(GetParam());
    Level({0, 0, 20});
    Enemy({}, {{5, 0, 0}, {0, 0, 5}, {-5, 0, 0}});
    Step();
    ASSERT_EQ(enemy->patrolPoints.size(), 3u);
    std::vector<Transform*> got;
    for (const auto& p : enemy->patrolPoints) got.push_back(p.get());
    std::vector<Transform*> route{&Point(0), &Point(1), &Point(2)};
    std::sort(got.begin(), got.end());
    std::sort(route.begin(), route.end());
    EXPECT_EQ(got, route);
    EXPECT_EQ(enemy->target.get(), enemy->patrolPoints[0].get());
    EXPECT_EQ(enemy->patrolIndex, 0);
    EXPECT_FLOAT_EQ(enemy->agent->speed, 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PatrolOrder, ::testing::Values(1u, 2u, 3u, 7u, 42u, 1000u));

struct ReachCase {
    const char* name;
    float stoppingDistance;
    float distance;  // from the enemy to its patrol point
    bool advances;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class PatrolPointReached : public EnemyTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PatrolPointReached, BelowStoppingDistancePlusThree) {
    const ReachCase& c = GetParam();
    Level({0, 0, 40});
    Enemy({}, {{0, 0, 10}, {10, 0, 0}}, c.stoppingDistance);
    Step();
    Transform* first = enemy->target.get();
    enemy->transform().SetPosition(first->position() - Vec3{0, 0, c.distance});
    enemy->UpdatePatrol();
    EXPECT_EQ(enemy->patrolIndex, c.advances ? 1 : 0);
    EXPECT_EQ(enemy->target.get(), enemy->patrolPoints[c.advances ? 1 : 0].get());
    if (!c.advances) return;
    // Past the last point the patrol starts over.
    enemy->transform().SetPosition(enemy->target->position());
    enemy->UpdatePatrol();
    EXPECT_EQ(enemy->patrolIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(Distances, PatrolPointReached,
                         ::testing::Values(ReachCase{"stop_0_at_2_99", 0, 2.99f, true},
                                           ReachCase{"stop_0_at_3_0", 0, 3.0f, false},
                                           ReachCase{"stop_1_at_3_99", 1, 3.99f, true},
                                           ReachCase{"stop_1_at_4_0", 1, 4.0f, false}),
                         CaseName());

TEST_F(EnemyTest, PatrolWalksTheRouteOnTheMesh) {
    Load([&] {
        WalkableFloor();
        Level({25, 0, 25});
        Enemy({0, 0, 0}, {{8, 0, 0}, {-8, 0, 0}}, 0);
    });
    std::vector<int> visited;
    for (int i = 0; i < 60 * 20 && visited.size() < 3; ++i) {
        Step();
        if (visited.empty() || visited.back() != enemy->patrolIndex) visited.push_back(enemy->patrolIndex);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(enemy->isChasing);
    EXPECT_TRUE(logs.Errors().empty());
}

// The destination is set by calls due half a second after each frame: none for
// the first half second, then every frame, from where the target is by then.
TEST_F(EnemyTest, DestinationIsRefreshedHalfASecondAfterEachFrame) {
    Load([&] {
        WalkableFloor();
        Level({25, 0, 25});
        Enemy({0, 0, 0}, {{8, 0, 0}}, 0);
    });
    Step();  // start
    StepSeconds(0.45f);
    EXPECT_FALSE(enemy->agent->hasPath());
    StepSeconds(0.1f);
    ASSERT_TRUE(enemy->agent->hasPath());
    EXPECT_NEAR(Distance(enemy->agent->destination(), {8, 0, 0}), 0, 0.05f);
    SceneObject& lure = Make("Lure");
    lure.transform().SetPosition({-8, 0, 6});
    enemy->target = &lure.transform();
    Step();
    EXPECT_NEAR(Distance(enemy->agent->destination(), {-8, 0, 6}), 0, 0.05f);
}

// ---------------------------------------------------------------- sight

struct SightCase {
    const char* name;
    Vec3 player;   // the player's position; the enemy stands at the origin facing +z
    bool wall;     // a wall across z = 5
    bool chasing;  // before
    bool blinded;
    bool caught;  // the level's state is Caught
    bool chasingAfter;
};
void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class Sight : public EnemyTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(Sight, SeesThePlayerStraightAheadWithinRangeWithNothingBetween) {
    const SightCase& c = GetParam();
    Level({});
    player->SetEnabled(false);  // stands where it is put
    player->transform().SetPosition(c.player);
    if (c.wall) Box("Wall", {0, 0, 5}, {10, 4, 0.2f});
    // The ray starts at the enemy's own position here, so distances are exact.
    Enemy({}, {{0, 0, -30}, {30, 0, -30}}, 1.5f, [](Character& e) { e.sightHeight = 0; });
    enemy->SetEnabled(false);  // the steps are called by hand
    Step();
    enemy->OnStart();
    enemy->isChasing = c.chasing;
    if (c.chasing) enemy->target = level->chaseTarget;
    enemy->blinded = c.blinded;
    if (c.caught) level->state = LevelState::Caught;
    enemy->UpdateSight();
    EXPECT_EQ(enemy->isChasing, c.chasingAfter);
    EXPECT_EQ(enemy->target.get() == &player->transform(), c.chasingAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sight,
    ::testing::Values(SightCase{"ahead_at_15_0", {0, 0, 15}, false, false, false, false, true},
                      SightCase{"ahead_at_15_01", {0, 0, 15.01f}, false, false, false, false, false},
                      SightCase{"chase_ends_at_15_01", {0, 0, 15.01f}, false, true, false, false, false},
                      SightCase{"close_ahead", {0, 0, 1}, false, false, false, false, true},
                      SightCase{"behind_a_wall", {0, 0, 10}, true, false, false, false, false},
                      SightCase{"chase_outlives_the_line_of_sight", {0, 0, 10}, true, true, false, false, true},
                      SightCase{"beside", {1.5f, 0, 0}, false, false, false, false, false},
                      SightCase{"behind", {0, 0, -1}, false, false, false, false, false},
                      SightCase{"blinded_keeps_not_chasing", {0, 0, 5}, false, false, true, false, false},
                      SightCase{"blinded_keeps_chasing", {0, 0, 5}, false, true, true, false, true},
                      SightCase{"caught_keeps_not_chasing", {0, 0, 5}, false, false, false, true, false}),
    CaseName());

// A chase target other than the player (the scenes chase a point at the player's
// feet) is dropped as soon as the chase ends: the enemy walks its patrol again.
TEST_F(EnemyTest, LostChaseOfAnotherTargetResumesThePatrol) {
    Level({});
    player->SetEnabled(false);
    SceneObject& lure = Make("Lure");
    lure.transform().SetPosition({0, 0, 6});
    level->chaseTarget = &lure.transform();
    Enemy({}, {{0, 0, -30}, {30, 0, -30}}, 1.5f, [](Character& e) { e.sightHeight = 0; });
    enemy->SetEnabled(false);
    Step();
    enemy->OnStart();
    player->transform().SetPosition({0, 0, 10});
    enemy->UpdateSight();
    ASSERT_EQ(enemy->target.get(), &lure.transform());
    player->transform().SetPosition({0, 0, 40});
    enemy->UpdateSight();
    EXPECT_FALSE(enemy->isChasing);
    EXPECT_EQ(enemy->target.get(), enemy->patrolPoints[enemy->patrolIndex].get());
}

// ---------------------------------------------------------------- catch

class Catch : public EnemyTest {
protected:
    // The player 1 unit ahead of an enemy that stops at 1.5: seen in the first
    // frame, caught in the second. No navigation mesh: nobody walks.
    void SetUp() override {
        Level({0, 0, 1}, {0, 0, -3});
        player->SetEnabled(false);
        player->transform().SetPosition({0, 0, 1});
        Enemy({}, {{0, 0, -30}, {30, 0, -30}}, 1.5f, [](Character& e) { e.sightHeight = 0; });
        Step();
    }
    PlayerComponent& interaction() { return *player->GetComponent<PlayerComponent>(); }
};

TEST_F(Catch, EnemyReachingThePlayerCatchesScaresAndGoesBlind) {
    EXPECT_TRUE(SeenWithin(0.1f, [&] { return ScareShown(); }));
    EXPECT_EQ(level->state, LevelState::Caught);
    EXPECT_TRUE(enemy->blinded);
}

TEST_F(Catch, NoCatchWhileThePlayerSearches) {
    interaction().SetIsSearching(true);
    EXPECT_FALSE(SeenWithin(1, [&] { return ScareShown() || level->state != LevelState::Playing; }));
    EXPECT_TRUE(enemy->isChasing);
    interaction().SetIsSearching(false);
    Step();
    EXPECT_EQ(level->state, LevelState::Caught);
}

TEST_F(Catch, NoSecondCatchWhileCaught) {
    Step(2);
    ASSERT_EQ(level->state, LevelState::Caught);
    enemy->blinded = false;
    ui->scareImage->SetActive(false);
    EXPECT_FALSE(SeenWithin(1, [&] { return ScareShown(); }));
}

// Just revived: an enemy standing at the player waits out the grace, then catches.
TEST_F(Catch, NoCatchInTheGraceAfterARevive) {
    Step(2);
    ASSERT_EQ(level->state, LevelState::Caught);
    level->RevivePlayer();
    player->SetEnabled(false);  // no floor here: it would fall away
    enemy->transform().SetPosition({});
    enemy->blinded = false;
    enemy->isChasing = true;
    enemy->target = level->chaseTarget;
    EXPECT_FALSE(SeenWithin(level->catchGrace - 0.05f, [&] { return level->state != LevelState::Playing; }));
    EXPECT_TRUE(SeenWithin(0.1f, [&] { return level->state == LevelState::Caught; }));
}

struct BlindCase {
    const char* name;
    float reviveAfter;  // seconds after the catch; negative: no revival
};
void PrintTo(const BlindCase& c, std::ostream* os) { *os << c.name; }

class BlindAfterCatch : public Catch, public ::testing::WithParamInterface<BlindCase> {};

TEST_P(BlindAfterCatch, TenSecondsWithOrWithoutARevival) {
    const BlindCase& c = GetParam();
    Step(2);
    ASSERT_EQ(level->state, LevelState::Caught);
    // The player steps back out of reach; the revival puts the enemy 4 units behind it.
    player->transform().SetPosition({0, 0, 1});
    if (c.reviveAfter >= 0) {
        StepSeconds(c.reviveAfter);
        level->RevivePlayer();
        ASSERT_EQ(level->state, LevelState::Playing);
        EXPECT_EQ(enemy->transform().position(), respawn->position());
        EXPECT_FALSE(enemy->isChasing);
        player->SetEnabled(false);
    } else {
        level->state = LevelState::Playing;  // caught by nothing else: only the blind time counts
        enemy->transform().SetPosition(respawn->position());
        enemy->isChasing = false;
        enemy->target = enemy->patrolPoints[enemy->patrolIndex];
    }
    const float waited = std::max(0.0f, c.reviveAfter);
    EXPECT_FALSE(SeenWithin(9.9f - waited, [&] { return enemy->isChasing; }));
    EXPECT_TRUE(SeenWithin(0.2f, [&] { return enemy->isChasing; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, BlindAfterCatch,
                         ::testing::Values(BlindCase{"no_revival", -1}, BlindCase{"revived_at_once", 0},
                                           BlindCase{"revived_after_3_s", 3}),
                         CaseName());

TEST_F(Catch, CooldownOfTheLevelIsUsed) {
    level->enemyCatchCooldown = 2;
    Step(2);
    ASSERT_TRUE(enemy->blinded);
    StepSeconds(1.9f);
    EXPECT_TRUE(enemy->blinded);
    StepSeconds(0.2f);
    EXPECT_FALSE(enemy->blinded);
}

// ---------------------------------------------------------------- on the mesh

// A revival puts the enemy at the respawn point, heading for the point it was bound for.
TEST_F(EnemyTest, RespawnWarpsToTheRespawnPointAndPatrolsOn) {
    Load([&] {
        WalkableFloor();
        Level({25, 0, 25}, {-6, 0, 6});
        Enemy({0, 0, 0}, {{8, 0, 0}, {-8, 0, 0}, {0, 0, 8}}, 0);
    });
    StepSeconds(3);
    const int bound = enemy->patrolIndex;
    enemy->isChasing = true;
    enemy->Respawn();
    EXPECT_NEAR(Distance(enemy->transform().position(), respawn->position()), 0, 0.05f);
    EXPECT_FALSE(enemy->isChasing);
    EXPECT_EQ(enemy->patrolIndex, bound);
    EXPECT_EQ(enemy->target.get(), enemy->patrolPoints[bound].get());
    StepSeconds(1.5f);
    EXPECT_GT(Distance(enemy->transform().position(), respawn->position()), 1) << "walks on";
}

template <class E>
class PatrolSeeChaseCatch : public EnemyTest {};
using EnemyTypes = ::testing::Types<Character, CrawlingVorlaine>;
TYPED_TEST_SUITE(PatrolSeeChaseCatch, EnemyTypes);

// The whole road with the real body: the player stands by the route, the enemy
// walks its patrol, turns towards the player, sees it at its chest and catches it.
TYPED_TEST(PatrolSeeChaseCatch, OnTheMeshWithTheRealBody) {
    this->Load([&] {
        this->WalkableFloor();
        this->Level({0, 0, 12});
        this->template Enemy<TypeParam>({0, 0, -6}, {{0, 0, 0}, {0, 0, 25}}, 1.5f);
    });
    EXPECT_FALSE(this->RunUntil([&] { return this->enemy->isChasing; }, 1)) << "too far to be seen at first";
    ASSERT_TRUE(this->RunUntil([&] { return this->enemy->isChasing; }, 10));
    EXPECT_EQ(this->level->state, LevelState::Playing);
    ASSERT_TRUE(this->RunUntil([&] { return this->level->state == LevelState::Caught; }, 10));
    EXPECT_TRUE(this->enemy->blinded);
}

TEST(EnemyRegistry, BothEnemyTypesReadTheSameSceneFields) {
    for (const char* name : {"Character", "CrawlingVorlaine"}) {
        const TypeInfo* type = Types().FindComponent(name);
        ASSERT_NE(type, nullptr) << name;
        for (const char* field : {"sightRange", "patrolRoute", "speed", "sightHeight"})
            EXPECT_NE(type->FindField(field), nullptr) << name << "." << field;
        EXPECT_NE(type->FindMethod("Respawn"), nullptr) << name;
    }
    EXPECT_NE(Types().FindComponent("Vorlaine"), nullptr);
}

}  // namespace
}  // namespace vl::test

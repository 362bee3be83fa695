// The aim scan: prompts for search spots and locked doors within 3 units (origin to
// origin), hidden one a scan beyond, and the stare at the title enemy.
#include "PlayerFixture.h"
#include "game/core/Search.h"
#include "game/level/DoorLock.h"

namespace vl::test {
namespace {

// Puts a player at height 1.5 in a level with hidden prompts, places targets in its line of sight
// and advances time past one or more scans, then checks the prompts, the level's current search or
// door, and the stare. The level must be made before the prompts, because those are stored through
// the interface it creates. Tests change the shared player, level and interface directly between
// scans, so a change shows only once the next scan has run.
class AimScan : public PlayerTest {
protected:
    PlayerComponent* player = nullptr;

    void SetUp() override {
        MakeLevel();
        MakePrompts();
        SceneObject& o = Make("Player");
        o.SetTag("Player");
        // The height matches the targets made by Ahead, so an unturned, level aim meets them at
        // their centre.
        o.transform().SetPosition({0, 1.5f, 0});
        player = o.AddComponent<PlayerComponent>();
    }
    // Something the player aims at straight ahead, its origin `distance` away.
    SceneObject& Ahead(const std::string& name, float distance, const std::string& tag) {
        return Box(name, {0, 1.5f, distance}, {1, 1, 0.2f}, tag).object();
    }
    Search& Spot(float distance) { return *Ahead("Spot", distance, "Search").AddComponent<Search>(); }
    DoorLock& Door(float distance) { return *Ahead("Door", distance, "Door").AddComponent<DoorLock>(); }
    // Just a tagged box with no component of its own.
    SceneObject& Enemy(float distance) { return Ahead("Enemy", distance, "Vorlaine"); }

    // The first scan runs one second after start, then every 0.1 s.
    void UntilFirstScan() { StepSeconds(1.01f); }
    // The first wait ends 0.01 s past a scan, and whole multiples of 0.1 s keep that margin, so n
    // scans fall inside the wait.
    void Scans(int n) { StepSeconds(0.1f * n); }
    void Aim(float yawDegrees) { player->transform().SetEulerAngles({0, yawDegrees, 0}); }

    bool Shown(const Ref<Button>& b) const { return b->object().activeSelf(); }
    bool NoticeShown() const { return ui->needKeyNotice->activeSelf(); }
    bool ScareShown() const { return ui->scareImage->activeSelf(); }
};

TEST_F(AimScan, FirstScanComesOneSecondAfterStart) {
    Spot(2);
    StepSeconds(0.95f);
    EXPECT_FALSE(Shown(ui->searchButton));
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown(ui->searchButton));
}

struct SpotCase {
    const char* name;
    float distance;
    bool searchable;
    bool offered;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on failure.
void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.name; }

class SearchSpot : public AimScan, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(SearchSpot, IsOfferedWithinThreeUnitsWhileSearchable) {
    const SpotCase& c = GetParam();
    Search& spot = Spot(c.distance);
    spot.searchable = c.searchable;
    UntilFirstScan();
    EXPECT_EQ(Shown(ui->searchButton), c.offered);
    // When no offer is expected, this requires only that the level does not hold this spot.
    EXPECT_EQ(level->GetCurrentSearch() == &spot, c.offered);
}

// At 3.01 the near face of the 0.2 thick box is 2.91 away, yet nothing is offered: the limit
// applies to the origin, not to the surface that is hit.
INSTANTIATE_TEST_SUITE_P(Spots, SearchSpot,
                         ::testing::Values(SpotCase{"at_3_0", 3.0f, true, true}, SpotCase{"at_3_01", 3.01f, true, false},
                                           SpotCase{"close", 0.8f, true, true},
                                           SpotCase{"searched_already", 2, false, false}),
                         CaseName());

TEST_F(AimScan, SearchButtonIsNotOfferedWhileSearching) {
    Spot(2);
    player->SetIsSearching(true);
    UntilFirstScan();
    EXPECT_FALSE(Shown(ui->searchButton));
    EXPECT_EQ(level->GetCurrentSearch(), nullptr);
    player->SetIsSearching(false);
    Scans(1);
    EXPECT_TRUE(Shown(ui->searchButton));
}

TEST_F(AimScan, LockedDoorWithoutKeysShowsTheNoticeThenTheButtonOnceAKeyIsHeld) {
    DoorLock& lock = Door(2);
    UntilFirstScan();
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(Shown(ui->openDoorButton));
    EXPECT_EQ(level->GetCurrentDoorLock(), nullptr);
    level->keyCount = 1;
    Scans(1);
    EXPECT_TRUE(Shown(ui->openDoorButton));
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(level->GetCurrentDoorLock(), &lock);
}

TEST_F(AimScan, UnlockedDoorEndsTheScanLeavingPromptsAndStare) {
    DoorLock& lock = Door(2);
    // The distance passed to Enemy is overwritten here. Exactly 3 units matters: a target beyond
    // that would start hiding the door button, which has to stay for the later checks.
    Enemy(2.5f).transform().SetPosition({3, 1.5f, 0});  // to the right
    level->keyCount = 1;
    UntilFirstScan();
    ASSERT_TRUE(Shown(ui->openDoorButton));
    Aim(90);
    Scans(1);
    ASSERT_TRUE(player->isStaring);
    lock.unlocked = true;
    Aim(0);
    // Three scans would be enough to hide three prompts one by one, and still end well before the
    // 2.5 s stare runs out.
    Scans(3);
    EXPECT_TRUE(Shown(ui->openDoorButton)) << "shown prompts stay";
    EXPECT_TRUE(player->isStaring) << "a running stare is not affected";
    EXPECT_TRUE(player->stareSequence.running());
}

TEST_F(AimScan, PromptsBeyondThreeUnitsHideOneAScanInOrder) {
    // The scan needs something to hit, since aiming at nothing hides no prompt.
    Ahead("FarWall", 10, "Untagged");
    UntilFirstScan();
    // Switched on after the first scan, so that none of the three has been hidden before counting
    // starts.
    ui->searchButton->object().SetActive(true);
    ui->openDoorButton->object().SetActive(true);
    ui->needKeyNotice->SetActive(true);
    Scans(1);
    EXPECT_FALSE(Shown(ui->searchButton));
    EXPECT_TRUE(Shown(ui->openDoorButton));
    EXPECT_TRUE(NoticeShown());
    Scans(1);
    EXPECT_FALSE(Shown(ui->openDoorButton));
    EXPECT_TRUE(NoticeShown());
    Scans(1);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(AimScan, AimingAtNothingLeavesThePromptsAsTheyWere) {
    UntilFirstScan();
    ui->searchButton->object().SetActive(true);
    Scans(3);
    EXPECT_TRUE(Shown(ui->searchButton));
}

// ---------------------------------------------------------------- stare

TEST_F(AimScan, StareOfTwoAndAHalfSecondsScaresAndCatches) {
    Enemy(20);
    UntilFirstScan();
    ASSERT_TRUE(player->isStaring);
    // The stare starts at 1.0 s and is due at 3.5 s. The clock reads 1.01 s here, so this wait
    // ends near 3.46 s and the next near 3.56 s, on either side of it.
    EXPECT_FALSE(SeenWithin(2.45f, [&] { return ScareShown() || level->state != LevelState::Playing; }));
    EXPECT_TRUE(SeenWithin(0.1f, [&] { return ScareShown(); }));
    EXPECT_EQ(level->state, LevelState::Caught);
    // It stays set: another catch by staring needs the aim to leave and come back.
    EXPECT_TRUE(player->isStaring);
    EXPECT_FALSE(player->stareSequence.running());
}

TEST_F(AimScan, AStareEndingInARevivesGraceWaitsForIt) {
    level->catchGrace = 5;
    level->RevivePlayer();
    Enemy(20);
    UntilFirstScan();
    ASSERT_TRUE(player->isStaring);
    // The grace runs from time 0 to 5 s, while the stare is complete at 3.5 s. This wait ends near
    // 4.91 s, so the scare is held back by the grace alone.
    EXPECT_FALSE(SeenWithin(3.9f, [&] { return ScareShown() || level->state != LevelState::Playing; }));
    EXPECT_TRUE(SeenWithin(0.1f, [&] { return ScareShown(); }));
    EXPECT_EQ(level->state, LevelState::Caught);
}

TEST_F(AimScan, LookingAwayAfterTwoPointFourSecondsCancelsAndNotifiesOnce) {
    Enemy(20).transform().SetPosition({20, 1.5f, 0});  // to the right
    Aim(90);
    UntilFirstScan();
    ASSERT_TRUE(player->isStaring);
    StepSeconds(2.35f);  // the stare began at the first scan: 2.4 s by the next one
    Aim(0);
    Scans(1);
    EXPECT_FALSE(player->isStaring);
    EXPECT_TRUE(level->enemySighted);
    // Cleared by hand so that a second notification would be noticed.
    level->enemySighted = false;
    EXPECT_FALSE(SeenWithin(1, [&] { return level->enemySighted || ScareShown(); }))
        << "notified once, not at every scan, and no scare";
    EXPECT_EQ(level->state, LevelState::Playing);

    // Looking back starts a new full wait.
    Aim(90);
    Scans(1);
    ASSERT_TRUE(player->isStaring);
    // The new stare starts at the scan near 4.5 s and is due near 7.0 s; this step ends near 6.96
    // s and the next near 7.11 s.
    StepSeconds(2.4f);
    EXPECT_EQ(level->state, LevelState::Playing);
    StepSeconds(0.15f);
    EXPECT_EQ(level->state, LevelState::Caught);
}

TEST_F(AimScan, StaringDuringASearchDoesNothingUntilItEnds) {
    Enemy(20);
    player->SetIsSearching(true);
    UntilFirstScan();
    // Longer than a full stare, so one running unseen during the search would have caught the
    // player.
    StepSeconds(3);
    EXPECT_FALSE(player->isStaring);
    EXPECT_EQ(level->state, LevelState::Playing);
    player->SetIsSearching(false);
    Scans(1);
    EXPECT_TRUE(player->isStaring);
}

TEST_F(AimScan, SearchStartedMidStareStopsIt) {
    Enemy(20);
    UntilFirstScan();
    ASSERT_TRUE(player->isStaring);
    player->SetIsSearching(true);
    // The scan ends the stare as if the player had looked away, including the sighting notice.
    Scans(1);
    EXPECT_FALSE(player->isStaring);
    EXPECT_TRUE(level->enemySighted);
    StepSeconds(3);
    EXPECT_EQ(level->state, LevelState::Playing);
}

TEST_F(AimScan, WithoutALevelTheScanSaysSoOnce) {
    level->object().SetActive(false);
    // Destruction completes at the end of a frame, hence the step before the first scan. The
    // interface remains, so one missing manager is enough for the message.
    world.Destroy(level->object());
    Step();
    UntilFirstScan();
    Scans(5);
    EXPECT_EQ(logs.Errors().size(), 1u);
    EXPECT_TRUE(logs.AnyErrorContains("no GameManager or UIManager in the scene"));
}

}  // namespace
}  // namespace vl::test

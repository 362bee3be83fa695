// Doors that open by the player's distance, a second opener, and locked doors.
#include "engine/nav/NavDoor.h"
#include "tests/level/LevelFixture.h"

namespace vl {
namespace {

using test::LevelTest;

// Checks when doors open and close by moving the player or another figure and reading the "Open"
// parameter of the door's Animator. The opener looks at distances on a timer, first kFirstCheck
// after it starts and then every kCheckPeriod, so a test places its figures, lets a check pass and
// only then reads the result. A locked door keeps its opener and animator disabled until Unlock
// spends a key and hands the door over. StartWithDoor has to run before Open is used, because it
// fills the pointers.
class DoorTest : public LevelTest {
protected:
    // These three stay null until StartWithDoor. Tests that start the level themselves read the
    // animator through the DoorLock instead.
    SceneObject* door = nullptr;
    Animator* animator = nullptr;
    DoorOpen* opener = nullptr;

    // A level, and an ordinary door of its own at (0, 0, -100), started.
    void StartWithDoor() {
        StartLevel();
        door = &Door("Plain", {0, 0, -100}, nullptr, false);
        animator = door->GetComponent<Animator>();
        opener = door->GetComponent<DoorOpen>();
        // The door is added after StartLevel, so it needs this Step to start its opener, and with
        // it the one-second wait for the first check.
        Step();
    }
    // Shares the y and z of the "Plain" door, so the x value is the distance itself.
    void PlayerAt(float distance) { player->transform().SetPosition({distance, 0, -100}); }
    // Reads the parameter the opener sets, not the animation state, which may reach "Opened" a
    // little later.
    bool Open() { return animator->GetBool("Open"); }
    // Past the first check, which comes one second after the opener started.
    void PastFirstCheck() { StepSeconds(DoorOpen::kFirstCheck + 0.05f); }
    void NextCheck() { StepSeconds(DoorOpen::kCheckPeriod + 0.01f); }
};

struct DistanceCase {
    float distance;
    bool openBefore;
    bool openAfter;
};

class DoorDistanceTest : public DoorTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DoorDistanceTest, OpensWithinFourUnitsInclusive) {
    const DistanceCase& c = GetParam();
    StartWithDoor();
    // Set after the opener has started but before its first check, which then has to keep or
    // overturn it.
    animator->SetBool("Open", c.openBefore);
    PlayerAt(c.distance);
    PastFirstCheck();
    EXPECT_EQ(Open(), c.openAfter);
}

INSTANTIATE_TEST_SUITE_P(Distances, DoorDistanceTest,
                         ::testing::Values(DistanceCase{0, false, true}, DistanceCase{3.99f, false, true},
                                           DistanceCase{4.0f, false, true}, DistanceCase{4.0f, true, true},
                                           DistanceCase{4.01f, true, false}, DistanceCase{4.01f, false, false},
                                           DistanceCase{30, true, false}));

TEST_F(DoorTest, DistanceIsStraightLineInThreeDimensions) {
    StartWithDoor();
    player->transform().SetPosition({2.4f, 3.2f, -100});  // 4.0 away, above and aside
    PastFirstCheck();
    EXPECT_TRUE(Open());
    // 2.4 and 3.21 give a distance of about 4.008, just over the limit. Without the height it
    // would be 2.4 and the door would stay open.
    player->transform().SetPosition({2.4f, 3.21f, -100});
    NextCheck();
    EXPECT_FALSE(Open());
}

TEST_F(DoorTest, NoDoorMovesInTheFirstSecond) {
    StartWithDoor();
    PlayerAt(1);
    // Stops short of the first check at one second; the next 0.1 carries the run past it.
    StepSeconds(0.95f);
    EXPECT_FALSE(Open());
    StepSeconds(0.1f);
    EXPECT_TRUE(Open());
    StepSeconds(0.1f);
    EXPECT_TRUE(animator->IsInState("Opened"));
}

TEST_F(DoorTest, ADoorClosesAtTheNextCheckOnceThePlayerLeaves) {
    StartWithDoor();
    PlayerAt(1);
    PastFirstCheck();
    PlayerAt(4.01f);
    NextCheck();
    EXPECT_FALSE(Open());
}

TEST_F(DoorTest, ASecondOpenerHoldsTheDoorOpenUntilBlocked) {
    StartWithDoor();
    SceneObject& figure = At("Figure", {0, 0, -103});
    opener->secondOpener = &figure.transform();
    // The player is far out of reach, so the figure 3 units from the door is the one holding it
    // open.
    PlayerAt(20);
    PastFirstCheck();
    EXPECT_TRUE(Open());
    // A second check with nothing moved shows that the door is held open and not merely opened
    // once.
    NextCheck();
    EXPECT_TRUE(Open());
    opener->SetSecondOpenerBlocked(true);
    EXPECT_TRUE(opener->SecondOpenerBlocked());
    // The figure has not moved. Blocking it takes effect at the next check, which closes the door.
    NextCheck();
    EXPECT_FALSE(Open());
}

TEST_F(DoorTest, ASecondOpenerBeyondFourUnitsOrInactiveDoesNotOpen) {
    StartWithDoor();
    // One figure is active but 4.01 units away, the other is half a unit away but inactive, so
    // each fails for one reason alone.
    SceneObject& far = At("Far", {0, 0, -104.01f});
    SceneObject& hidden = At("Hidden", {0, 0, -100.5f});
    hidden.SetActive(false);
    PlayerAt(20);
    for (SceneObject* figure : {&far, &hidden}) {
        opener->secondOpener = &figure->transform();
        PastFirstCheck();
        EXPECT_FALSE(Open()) << figure->name();
    }
}

TEST_F(DoorTest, ALockedDoorDoesNotMoveWithThePlayerBesideIt) {
    StartLevel();
    DoorLock* lock = LockedDoors().front();
    Animator* locked = lock->GetComponent<Animator>();
    EXPECT_EQ(lock->doorAnimator.get(), locked);
    EXPECT_EQ(lock->doorOpener.get(), lock->GetComponent<DoorOpen>());
    EXPECT_EQ(lock->doorCollider.get(), lock->GetComponent<BoxCollider>());
    player->transform().SetPosition(lock->transform().position() + Vec3{1, 0, 0});
    // Two seconds go well past the time of a first check with the player one unit away, so an
    // opener still at work would have opened the door.
    StepSeconds(2);
    EXPECT_FALSE(locked->enabled());
    EXPECT_TRUE(locked->IsInState("Closed"));
    EXPECT_TRUE(lock->doorCollider->enabled());
}

// Placed before the doors (as in the "Game" scene) the controller locks them before
// their openers start, so an opener starts at the unlock and checks one second later;
// placed after them, its checks have been running all along.
class UnlockTest : public DoorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnlockTest, SpendsAKeyAndHandsTheDoorToItsOpener) {
    const bool controllerFirst = GetParam();
    StartLevel({.controllerFirst = controllerFirst});
    DoorLock* lock = LockedDoors().front();
    // The check is scheduled when the opener starts. A controller placed first has disabled the
    // opener before that, so nothing is pending yet.
    EXPECT_EQ(lock->doorOpener->IsInvoking("CheckProximity"), !controllerFirst);
    level->SetKeyCount(2);
    // 3.5 units is within the opener's reach of 4, so the lock alone keeps the door closed during
    // the next 1.2 seconds.
    player->transform().SetPosition(lock->transform().position() + Vec3{0, 0, 3.5f});
    StepSeconds(1.2f);
    EXPECT_TRUE(lock->doorAnimator->IsInState("Closed"));
    lock->Unlock();
    EXPECT_EQ(level->keyCount, 1);
    EXPECT_EQ(keyCount->text, "1");
    EXPECT_TRUE(lock->unlocked);
    EXPECT_FALSE(lock->doorCollider->enabled());
    EXPECT_TRUE(lock->doorAnimator->enabled());
    EXPECT_TRUE(lock->doorOpener->enabled());
    if (controllerFirst) {
        // 0.9 seconds after the unlock the fresh opener has not checked yet. The 0.3 below brings
        // it to 1.2, past its first check; with the controller last, 0.3 alone is enough.
        StepSeconds(DoorOpen::kFirstCheck - 0.1f);
        EXPECT_FALSE(lock->doorAnimator->GetBool("Open"));
    }
    StepSeconds(0.3f);
    EXPECT_TRUE(lock->doorAnimator->GetBool("Open"));
    StepSeconds(0.1f);
    EXPECT_TRUE(lock->doorAnimator->IsInState("Opened"));
}

INSTANTIATE_TEST_SUITE_P(Placements, UnlockTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ControllerFirst" : "ControllerLast"; });

// Two quick taps on the door button spend one key; the last key hides the button,
// and the count never goes below zero.
TEST_F(DoorTest, ADoorTakesOneKeyHoweverOftenItIsUnlocked) {
    BuildLevel();
    // Set between BuildLevel and Step, because set-up locks the doors during that Step and would
    // otherwise use the random count.
    level->lockedDoorCount = 2;
    Step();
    const std::vector<DoorLock*> locked = LockedDoors();
    ASSERT_EQ(locked.size(), 2u);
    level->SetKeyCount(2);
    level->SetCurrentDoorLock(locked[0]);
    openDoorButton->SetActive(true);
    Press(*openDoorButton);
    // The lock is already open, so this press leaves the count at 1 and the button, which still
    // has a key to offer, stays visible.
    Press(*openDoorButton);
    EXPECT_EQ(level->keyCount, 1);
    EXPECT_TRUE(openDoorButton->activeSelf());

    level->SetCurrentDoorLock(locked[1]);
    Press(*openDoorButton);
    EXPECT_TRUE(locked[1]->unlocked);
    EXPECT_EQ(level->keyCount, 0);
    EXPECT_FALSE(openDoorButton->activeSelf());
    // A negative count is stored and shown as 0.
    level->SetKeyCount(-1);
    EXPECT_EQ(level->keyCount, 0);
    EXPECT_EQ(keyCount->text, "0");
}

// The doorway is shut to enemies while the door is locked or closed, open while it stands open.
TEST_F(DoorTest, ADoorShutsItsDoorwayToEnemiesUnlessItStandsOpen) {
    BuildLevel();
    // Starts as not blocked, so the true expected after the Step has to come from the door's own
    // components.
    for (SceneObject* d : doors) d->AddComponent<NavDoor>([](NavDoor& n) { n.blocked = false; });
    level->lockedDoorCount = 1;
    Step();
    DoorLock* lock = LockedDoors().front();
    NavDoor* way = lock->GetComponent<NavDoor>();
    EXPECT_TRUE(way->blocked);
    player->transform().SetPosition(lock->transform().position() + Vec3{0, 0, 2});
    StepSeconds(2);
    EXPECT_TRUE(way->blocked) << "locked";
    level->SetKeyCount(1);
    lock->Unlock();
    StepSeconds(DoorOpen::kFirstCheck + 0.2f);
    EXPECT_FALSE(way->blocked) << "open";
    // 6 units is beyond the opener's reach of 4, so the next check closes the door and the doorway
    // must be blocked again with it.
    player->transform().SetPosition(lock->transform().position() + Vec3{0, 0, 6});
    NextCheck();
    EXPECT_TRUE(way->blocked) << "closed";
}

TEST_F(DoorTest, ADoorWithoutAnAnimatorIsToldAndSkipped) {
    StartLevel();
    At("Broken", {0, 0, -100}).AddComponent<DoorOpen>();
    PlayerAt(1);
    // Runs past the first check with the player in reach. The missing Animator must be reported
    // exactly once.
    StepSeconds(1.5f);
    EXPECT_EQ(ErrorLines("/Broken DoorOpen: no Animator"), 1);
}

}  // namespace
}  // namespace vl

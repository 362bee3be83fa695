// Scare volumes and figures: the look scare that rests after the player leaves,
// the one-shot jump scare, the approaching figure that blocks doors, and figures
// that keep facing the player.
#include <memory>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "game/enemies/CommingScreamer.h"
#include "game/enemies/LookOnPlayer.h"
#include "game/enemies/ScreamerTrigger.h"
#include "game/enemies/TimeViewScreamer.h"
#include "game/level/DoorOpen.h"

namespace vl::test {
namespace {

// Walks a solid box in and out of a trigger volume at the origin and checks what the scare
// component on that volume does. Volume() builds the trigger with the component under test,
// Visitor() puts a box with a chosen tag 10 m away, and Enter() and Leave() move it and run one
// frame so that the trigger events arrive. Call Volume() and Visitor() before either of those,
// since they use the pointers set there. The tests of figures that face the player need no volume
// and move the player itself.
class ScareTest : public PlayerTest {
protected:
    BoxCollider* visitor = nullptr;  // a solid box walked in and out of the volume
    SceneObject* volume = nullptr;

    void SetUp() override { MakeLevel(), MakePrompts(); }

    // The component goes on the same object as the trigger box, whose 2 m size reaches 1 m from
    // the origin to each side. The visitor's resting place at z = 10 is well outside it.
    template <class T>
    T& Volume(const std::function<void(T&)>& init = {}) {
        BoxCollider& box = Box("Volume", {}, {2, 2, 2});
        box.isTrigger = true;
        volume = &box.object();
        return *volume->AddComponent<T>([&](T& t) {
            // Calling an empty std::function throws, so the default argument has to be tested for.
            if (init) init(t);
        });
    }
    void Visitor(const std::string& tag) { visitor = &Box("Visitor", {0, 0, 10}, {0.5f, 0.5f, 0.5f}, tag); }
    void Enter() {
        visitor->transform().SetPosition({});
        Step();
    }
    void Leave() {
        visitor->transform().SetPosition({0, 0, 10});
        Step();
    }
    // A look scare with its hidden ghost and a visitor tagged `tag` outside, started.
    TimeViewScreamer& LookScare(const std::string& tag) {
        ghost = &Make("Ghost");
        // Hidden before the volume runs, so the ghost can only become active through the scare.
        ghost->SetActive(false);
        auto& look = Volume<TimeViewScreamer>([&](TimeViewScreamer& t) { t.scareObject = ghost; });
        Visitor(tag);
        Step();
        return look;
    }
    SceneObject* ghost = nullptr;
};

// ---------------------------------------------------------------- look scare

TEST_F(ScareTest, LookScareShowsWhileInsideAndRestsThirtySecondsAfterLeaving) {
    LookScare("Player");
    SceneObject& scare = *ghost;
    Enter();
    EXPECT_TRUE(scare.activeSelf());
    StepSeconds(1);
    Leave();
    EXPECT_FALSE(scare.activeSelf());
    StepSeconds(10);
    Enter();
    EXPECT_FALSE(scare.activeSelf()) << "resting";
    Leave();  // starts a second wait; the first still ends 30 s after the first exit
    // This is about 31 s after the first exit. The second wait, begun some 10 s in, would last
    // until about 40 s, so a scare that restarted its rest on each exit would still be resting
    // here.
    StepSeconds(31 - 10);
    Enter();
    EXPECT_TRUE(scare.activeSelf());
}

TEST_F(ScareTest, LookScareRestsForTheLevelsDelay) {
    level->lookScareDelay = 5;
    auto& look = LookScare("Player");
    Enter();
    Leave();
    // The checks at 4.9 s and 5.1 s enclose the 5 s set above, and would also catch a fixed 30 s
    // rest.
    StepSeconds(4.9f);
    EXPECT_FALSE(look.armed);
    StepSeconds(0.2f);
    EXPECT_TRUE(look.armed);
}

// Switched off with the player inside (or while resting): the rest starts over
// when the volume is back, instead of leaving it disarmed for good.
TEST_F(ScareTest, LookScareSwitchedOffAndOnAgainRearms) {
    level->lookScareDelay = 5;
    auto& look = LookScare("Player");
    Enter();
    volume->SetActive(false);
    Step();
    EXPECT_FALSE(look.armed);
    // The volume stays off for longer than the whole 5 s delay, so a wait begun before the
    // switch-off cannot simply be picked up where it stopped.
    StepSeconds(6);
    volume->SetActive(true);
    // The visitor is moved out before the first frame with the volume back on, so no new entry
    // disturbs the rest.
    Leave();
    StepSeconds(5.1f);
    EXPECT_TRUE(look.armed);
}

TEST_F(ScareTest, LookScareIgnoresAnythingButThePlayer) {
    auto& look = LookScare("Untagged");
    SceneObject& scare = *ghost;
    Enter();
    EXPECT_FALSE(scare.activeSelf());
    Leave();
    // Still armed after a full visit: other objects neither show the ghost nor use up the scare.
    EXPECT_TRUE(look.armed);
}

// ---------------------------------------------------------------- jump scare

class JumpScare : public ScareTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(JumpScare, FirstEntryOfAnythingScaresOnceAndSpendsTheVolume) {
    SceneObject& hidden = Make("Curtain");
    Volume<ScreamerTrigger>([&](ScreamerTrigger& s) { s.hiddenObject = &hidden; });
    Visitor(GetParam());
    Step();
    // Moved without a step of its own, so the 0.05 s window below includes the frame in which the
    // volume is entered.
    visitor->transform().SetPosition({});
    EXPECT_TRUE(SeenWithin(0.05f, [&] { return ui->scareImage->activeSelf(); }));
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_FALSE(volume->GetComponent<BoxCollider>()->enabled());
    Leave();
    // A second entry gets ten times the first window and must still show nothing, because the
    // collider is off.
    visitor->transform().SetPosition({});
    EXPECT_FALSE(SeenWithin(0.5f, [&] { return ui->scareImage->activeSelf(); }));
}

INSTANTIATE_TEST_SUITE_P(Tags, JumpScare, ::testing::Values("Player", "Untagged", "Vorlaine"));

// ---------------------------------------------------------------- approaching figure

TEST_F(ScareTest, ApproachingFigureShowsAndStopsDoorsOpeningForIt) {
    SceneObject& figure = Make("Figure");
    // The figure stands exactly at the first door and 2 m from the second. As their second opener
    // it would be near enough to matter if it were not blocked.
    figure.transform().SetPosition({20, 0, 0});
    auto* figureAnimator = figure.AddComponent<Animator>([](Animator& a) {
        a.controller = Controller({{"Show", AnimParamType::Trigger}});
    });
    figure.SetActive(false);
    std::vector<DoorOpen*> doors;
    for (float x : {20.0f, 22.0f}) {
        SceneObject& door = Make("Door" + std::to_string(int(x)));
        door.transform().SetPosition({x, 0, 0});
        door.AddComponent<Animator>([](Animator& a) { a.controller = Controller({{"Open", AnimParamType::Bool}}); });
        doors.push_back(door.AddComponent<DoorOpen>([&](DoorOpen& d) { d.secondOpener = &figure.transform(); }));
    }
    Volume<CommingScreamer>([&](CommingScreamer& c) {
        c.scareAnimator = figureAnimator;
        c.doors = {doors[0], doors[1]};
    });
    level->player = &Player({40, 0, 40});
    // With its controller off, the player stays wherever the test puts it.
    level->player->SetEnabled(false);
    // The tag is not the player's, so this scare must answer to other visitors too.
    Visitor("Untagged");
    Step();
    Enter();
    EXPECT_TRUE(figure.activeSelf());
    EXPECT_TRUE(figureAnimator->GetTrigger("Show"));
    EXPECT_FALSE(volume->GetComponent<BoxCollider>()->enabled());
    for (DoorOpen* d : doors) {
        EXPECT_TRUE(d->SecondOpenerBlocked());
        // The figure stands in the doorway, the player far away: the door stays shut...
        d->CheckProximity();
        EXPECT_FALSE(d->doorAnimator->GetBool("Open"));
        // ...but it still opens for the player.
        level->player->transform().SetPosition(d->transform().position() + Vec3{0, 0, 2});
        d->CheckProximity();
        EXPECT_TRUE(d->doorAnimator->GetBool("Open"));
        // Sent away again before the next door is checked. Left 2 m in front of the door at x =
        // 20, the player would be only about 2.8 m from the one at x = 22 and could open it.
        level->player->transform().SetPosition({40, 0, 40});
    }
}

// ---------------------------------------------------------------- facing the player

struct FaceCase {
    const char* name;
    Vec3 figure;
};
// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class FacesThePlayer : public ScareTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FacesThePlayer, TurningOnlyAboutTheVerticalAxis) {
    PlayerController& p = Player({3, 0, 4});
    level->player = &p;
    p.SetEnabled(false);
    SceneObject& figure = Make("Figure");
    figure.transform().SetPosition(GetParam().figure);
    figure.AddComponent<LookOnPlayer>();
    Step(2);
    // The height is left out, so the expected direction is level whatever the figure's y. For the
    // case at x = 0, z = 0 it is (3, 0, 4) / 5 = (0.6, 0, 0.8).
    const Vec3 toPlayer = Vec3{3 - GetParam().figure.x, 0, 4 - GetParam().figure.z}.Normalized();
    const Vec3 f = figure.transform().forward(), u = figure.transform().up();
    EXPECT_NEAR(f.x, toPlayer.x, 1e-4f);
    EXPECT_NEAR(f.y, 0, 1e-4f);
    EXPECT_NEAR(f.z, toPlayer.z, 1e-4f);
    // An upright up vector rules out pitch and roll, which a plain look-at from 6 m up would bring
    // in.
    EXPECT_NEAR(u.y, 1, 1e-4f);
    // Follows the player as it moves.
    p.transform().SetPosition({GetParam().figure.x - 5, 0.98f, GetParam().figure.z});
    Step();
    // The player now stands 5 m away along -x, so the level direction to it is (-1, 0, 0).
    EXPECT_NEAR(figure.transform().forward().x, -1, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Heights, FacesThePlayer,
                         ::testing::Values(FaceCase{"level", {0, 0.98f, 0}}, FaceCase{"above", {0, 6, 0}},
                                           FaceCase{"below", {0, -4, 0}}, FaceCase{"off_to_the_side", {-7, 2, 9}}),
                         CaseName());

TEST_F(ScareTest, FigureWithItsOwnTargetKeepsIt) {
    level->player = &Player({3, 0, 4});
    level->player->SetEnabled(false);
    SceneObject& lamp = Make("Lamp");
    lamp.transform().SetPosition({-5, 0, 0});
    SceneObject& figure = Make("Figure");
    figure.AddComponent<LookOnPlayer>([&](LookOnPlayer& l) { l.lookTarget = &lamp.transform(); });
    Step(2);
    // The lamp lies straight along -x. Had the player at (3, 0, 4) been taken instead, x would be
    // 0.6.
    EXPECT_NEAR(figure.transform().forward().x, -1, 1e-4f);
}

}  // namespace
}  // namespace vl::test

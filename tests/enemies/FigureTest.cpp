// How the enemies look in motion: the walk their animators play as they move, and the
// close-up a jump scare puts in front of the player, in the game's own scenes.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneFile.h"
#include "game/enemies/Character.h"
#include "game/enemies/JumpScare.h"
#include "game/enemies/WalkAnimation.h"
#include "support/Types.h"
#include "tests/enemies/EnemyFixture.h"  // test::Controller
#include "tests/level/LevelFixture.h"

namespace vl {
namespace {

using test::LevelTest;
using test::WorldTest;

// The descendant of `t` at a path of child names, or nullptr.
Transform* Below(Transform* t, std::initializer_list<const char*> names) {
    for (const char* n : names) t = t ? t->Find(n) : nullptr;
    return t;
}

using WalkAnimationTest = WorldTest;

TEST_F(WalkAnimationTest, PassesOnTheGroundSpeedAndLeavesOutJumpsAndPauses) {
    SceneObject& walker = Make("Walker");
    Animator* animator = walker.AddComponent<Animator>(
        [](Animator& a) { a.controller = test::Controller({{"Speed", AnimParamType::Float, 0}}); });
    walker.AddComponent<WalkAnimation>([](WalkAnimation& walk) {
        walk.smoothTime = 0;
        walk.strideSpeed = 2;
    });
    Step();
    struct Case {
        const char* what;
        Vec3 perFrame;
        float timeScale;
        float speed;     // m/s passed on
        float playback;  // the animator's speed
    };
    const Case cases[] = {
        {"forward at 3 m/s", {0, 0, 3 * kFrame}, 1, 3, 1.5f},
        {"sideways and down: only the ground counts", {1.5f * kFrame, -0.2f, 0}, 1, 1.5f, 0.75f},
        {"a jump of 6 m keeps the last pace", {0, 0, 6}, 1, 1.5f, 0.75f},
        {"a paused frame keeps it", {0, 0, 3 * kFrame}, 0, 1.5f, 0.75f},
        {"a rush steps at the fastest pace", {0, 0, 12 * kFrame}, 1, 12, WalkAnimation::kPlaybackRange[1]},
        {"a shuffle at the slowest", {0, 0, 0.5f * kFrame}, 1, 0.5f, WalkAnimation::kPlaybackRange[0]},
        {"standing still plays the idle at its own pace", {0, 0, 0}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        world.time().timeScale = c.timeScale;
        walker.transform().SetPosition(walker.transform().position() + c.perFrame);
        Step();
        EXPECT_NEAR(animator->GetFloat("Speed"), c.speed, 1e-3f) << c.what;
        EXPECT_NEAR(animator->speed, c.playback, 1e-3f) << c.what;
    }
}

// The level scenes as the content folder has them.
class FigureSceneTest : public LevelTest {
protected:
    void Load(const std::string& scene) {
        world.SetSceneLoader(std::make_shared<FileSceneLoader>(test::Types()));
        ASSERT_TRUE(world.LoadSceneNow(scene)) << ::testing::PrintToString(logs.Errors());
    }
};

class EnemyWalk : public FigureSceneTest, public ::testing::WithParamInterface<const char*> {};

// Each enemy's figure swings its arms and legs while its agent walks the patrol.
TEST_P(EnemyWalk, LimbsSwingWhileTheEnemyWalks) {
    Load(GetParam());
    StepSeconds(1.5f);
    int walked = 0;
    for (Character* enemy : world.FindAll<Character>()) {
        WalkAnimation* walk = enemy->object().GetComponentInChildren<WalkAnimation>();
        ASSERT_TRUE(walk) << enemy->object().Path();
        Transform* arm = Below(&walk->transform(), {"Upper", "ArmL"});
        Transform* leg = Below(&walk->transform(), {"LegR"});
        ASSERT_TRUE(arm && leg) << enemy->object().Path();
        float armLow = 360, armHigh = -360, legLow = 360, legHigh = -360, fastest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            const float a = WrapAngle180(arm->localEulerAngles().x), l = WrapAngle180(leg->localEulerAngles().x);
            armLow = std::min(armLow, a), armHigh = std::max(armHigh, a);
            legLow = std::min(legLow, l), legHigh = std::max(legHigh, l);
            fastest = std::max(fastest, walk->speed());
        }
        if (fastest < 1) continue;  // turning on the spot at a patrol point
        ++walked;
        EXPECT_GT(armHigh - armLow, 20.0f) << enemy->object().Path();
        EXPECT_GT(legHigh - legLow, 20.0f) << enemy->object().Path();
    }
    EXPECT_GT(walked, 0);
    EXPECT_TRUE(logs.Errors().empty()) << ::testing::PrintToString(logs.Errors());
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyWalk, ::testing::Values("Game", "NightScene"));

// The close-up stands in the flashlight's beam right in front of the eyes while the
// scream plays, the camera shakes under it, and both end with the scream, the camera
// back where it was.
TEST_F(FigureSceneTest, AJumpScareShowsTheEnemyCloseUpInTheBeamWhileTheCameraShakes) {
    Load("Game");
    StepSeconds(1);
    Transform* body = GameManager::instance->GetPlayerTransform();
    JumpScare* scare = body->object().GetComponentInChildren<JumpScare>();
    ASSERT_TRUE(scare && scare->figure);
    Transform& camera = scare->transform();
    const Vec3 restPosition = camera.localPosition();
    const Quat restRotation = camera.localRotation();
    const float scream = body->object().GetComponent<SoundController>()->screamerClip->length();

    UIManager::instance->ShowScare();
    StepSeconds(0.5f);
    ASSERT_TRUE(scare->figure->activeInHierarchy());
    EXPECT_EQ(mixer->Played("Scream").size(), 1u);
    Transform* face = Below(&scare->figure->transform(), {"Shape", "Upper", "Head"});
    ASSERT_TRUE(face);
    const Vec3 toFace = face->position() - camera.position();
    const float ahead = Dot(toFace, camera.forward());
    EXPECT_GT(ahead, 0.1f);
    // Nearer than the body's radius: no wall can stand between the eyes and the face.
    EXPECT_LT(ahead, body->object().GetComponent<CharacterMover>()->radius);
    EXPECT_LT((toFace - camera.forward() * ahead).Length(), 0.25f) << "the face is in the middle of the view";
    Light* beam = nullptr;
    for (Light* l : scare->figure->GetComponentsInChildren<Light>())
        if (l->type == LightType::Spot) beam = l;
    ASSERT_TRUE(beam);
    const Vec3 lit = face->position() - beam->transform().position();
    EXPECT_LT(lit.Length(), beam->range);
    EXPECT_GT(Dot(lit.Normalized(), beam->transform().forward()), std::cos(beam->spotAngle * 0.5f * kDeg2Rad));

    float strayed = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        strayed = std::max(strayed, Distance(camera.localPosition(), restPosition));
    }
    EXPECT_GT(strayed, 0.005f);
    StepSeconds(scream - 0.5f - 20 * kFrame + 0.1f);
    EXPECT_FALSE(scare->figure->activeInHierarchy());
    EXPECT_FALSE(UIManager::instance->scareImage->activeSelf());
    EXPECT_EQ(camera.localPosition(), restPosition);
    const Quat q = camera.localRotation();
    EXPECT_TRUE(q.x == restRotation.x && q.y == restRotation.y && q.z == restRotation.z && q.w == restRotation.w);
    EXPECT_TRUE(logs.Errors().empty()) << ::testing::PrintToString(logs.Errors());
}

// The close-up is of the enemy at the player: the crawler's own for a crawler, the
// standing figure for the standing enemy and for a scare with no enemy near.
TEST_F(FigureSceneTest, TheCloseUpIsOfTheEnemyAtThePlayer) {
    Load("NightScene");
    StepSeconds(0.5f);
    JumpScare* scare = GameManager::instance->GetPlayerTransform()->object().GetComponentInChildren<JumpScare>();
    ASSERT_TRUE(scare && scare->figure && scare->crawlFigure);
    const Vec3 feet = GameManager::instance->GetPlayerPosition() + Vec3{0, -0.98f, 0.8f};
    struct Case {
        const char* enemyAtThePlayer;  // nullptr: none
        SceneObject* shown;
    };
    for (const Case& c : {Case{nullptr, scare->figure.get()}, Case{"/Enemies/Vorlaine", scare->figure.get()},
                          Case{"/Enemies/Crawler", scare->crawlFigure.get()}}) {
        Transform* enemy = c.enemyAtThePlayer ? &world.FindByPath(c.enemyAtThePlayer)->transform() : nullptr;
        const Vec3 was = enemy ? enemy->position() : Vec3{};
        if (enemy) enemy->SetPosition(feet);
        UIManager::instance->ShowScare();
        EXPECT_TRUE(c.shown->activeInHierarchy()) << (enemy ? c.enemyAtThePlayer : "none");
        for (SceneObject* other : {scare->figure.get(), scare->crawlFigure.get()})
            if (other != c.shown) EXPECT_FALSE(other->activeInHierarchy()) << (enemy ? c.enemyAtThePlayer : "none");
        if (enemy) enemy->SetPosition(was);
        StepSeconds(2);
    }
}

}  // namespace
}  // namespace vl

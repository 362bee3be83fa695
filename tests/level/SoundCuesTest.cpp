// The level's sound cues, each on a tiny scene with a recording mixer: footsteps
// that follow their object's travel, the breath of a tired player, the heartbeat
// of an enemy near and unseen, and a door's creaks, rattles and clicks.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioWorld.h"
#include "game/audio/Breathing.h"
#include "game/audio/DoorSounds.h"
#include "game/audio/Footsteps.h"
#include "game/audio/Heartbeat.h"
#include "game/enemies/Character.h"
#include "game/level/DoorLock.h"
#include "game/level/DoorOpen.h"
#include "game/player/JoystickPlayerController.h"
#include "game/player/PlayerComponent.h"
#include "game/player/PlayerController.h"
#include "tests/level/LevelFixture.h"

namespace vl {
namespace {

// Test names from a table case's `name`.
constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

// Sound cues are driven by moving objects and changing state, then judged by the playbacks that
// the recording mixer has logged. The small scenes add a silent AudioSource beside or below the
// cue component, step the world and count records by clip name, volume and start time. The later
// tests load the "Game" scene and filter the same log by the path of the source instead. Since the
// log keeps growing during a test, a check on a later phase needs a start time or a cleared mixer.
class SoundCues : public test::LevelTest {
protected:
    AudioSource* Source(SceneObject& o, std::shared_ptr<AudioClip> clip = nullptr) {
        return o.AddComponent<AudioSource>([&](AudioSource& s) {
            // With this off, a record in the log can only come from the cue component and not from
            // the source waking up. The clip may stay null for components that bring clips of
            // their own, such as Footsteps.
            s.playOnAwake = false;
            s.clip = std::move(clip);
        });
    }
    std::vector<AudioRecord> Played(const std::string& clip) const { return mixer->Played(clip); }
};

// ---------------------------------------------------------------- footsteps

struct StrideCase {
    const char* name;
    float speed;      // m/s along x; 0 stands
    float jump;       // m added once half-way (a teleport), 0 for none
    float timeScale;  // 1 plays, 0 pauses
    int steps;        // in three seconds
    float volume;     // of the last step
};
void PrintTo(const StrideCase& c, std::ostream* os) { *os << c.name; }

class Strides : public SoundCues, public ::testing::WithParamInterface<StrideCase> {};

TEST_P(Strides, OneStepAStrideLouderWhenRunning) {
    const StrideCase& c = GetParam();
    SceneObject& walker = Make("Walker");
    Source(walker);
    walker.AddComponent<Footsteps>([](Footsteps& f) {
        f.clips = {test::SilentClip("StepA", 0.1f), test::SilentClip("StepB", 0.1f)};
        f.stepLength = 1;
        f.volume = 0.4f;
        // The limit lies between the two walking cases: 2 m/s stays below it and plays at 0.4, 5
        // m/s is above it and plays at 0.8.
        f.runSpeed = 4;
        f.runVolume = 0.8f;
    });
    world.time().timeScale = c.timeScale;
    // 180 frames make the three seconds of the table. The object is moved by hand in each frame
    // whatever the time scale, so in the paused case it still travels and the silence has to come
    // from the component.
    for (int frame = 0; frame < 180; ++frame) {
        Vec3 at = walker.transform().position() + Vec3{c.speed * kFrame, 0, 0};
        // The jump is ten strides long in a single frame. It must not count as walking, so the
        // case expects no step at all.
        if (frame == 90) at.x += c.jump;
        walker.transform().SetPosition(at);
        Step();
    }
    const size_t a = Played("StepA").size(), b = Played("StepB").size();
    // At 5 m/s the object covers 15 m and the steps fall at 0.5, 1.5 and so on up to 14.5 m, which
    // makes 15.
    EXPECT_EQ(static_cast<int>(a + b), c.steps);
    // The silent cases leave the log empty, and back() must not be called on an empty vector.
    if (c.steps > 1) {
        // An odd total cannot be split evenly: 15 steps give 8 of one clip and 7 of the other,
        // hence the tolerance of 1.
        EXPECT_NEAR(static_cast<int>(a) - static_cast<int>(b), 0, 1) << "the clips take turns";
        EXPECT_FLOAT_EQ(mixer->records().back().volume, c.volume);
    }
}

// A stride of 1 m, the first after half of one: 2 m/s walks 6 m in three seconds.
INSTANTIATE_TEST_SUITE_P(Cases, Strides,
                         ::testing::Values(StrideCase{"walking", 2, 0, 1, 6, 0.4f},
                                           StrideCase{"running", 5, 0, 1, 15, 0.8f},
                                           StrideCase{"standing", 0, 0, 1, 0, 0},
                                           StrideCase{"teleported_standing", 0, 10, 1, 0, 0},
                                           StrideCase{"paused", 2, 0, 0, 0, 0}),
                         kCaseName);

// ---------------------------------------------------------------- breathing

TEST_F(SoundCues, BreathComesWithLowStaminaAndGoesWhenItIsBack) {
    SceneObject& player = Make("Player");
    auto* state = player.AddComponent<PlayerComponent>();
    // The source hangs below the player and its Breathing is given no player. It has to find the
    // PlayerComponent by searching upwards, which the last line of the test confirms.
    SceneObject& breath = Make("Breath", &player);
    AudioSource* source = Source(breath, test::SilentClip("Breath", 2));
    auto* breathing = breath.AddComponent<Breathing>([](Breathing& b) {
        b.lowStamina = 0.35f;
        b.volume = 0.6f;
        b.runPitch = 1.3f;
    });
    Step();
    state->SetIsRunning(true);
    // 0.5 is above the lowStamina of 0.35, so running alone must not bring on the breath.
    state->SetStamina(0.5f);
    StepSeconds(1);
    EXPECT_TRUE(Played("Breath").empty()) << "not tired yet";

    state->SetStamina(0.1f);
    StepSeconds(1);
    // One looping playback is expected, not a new one for each breath, so the count stays at 1
    // however long the player is tired.
    ASSERT_EQ(Played("Breath").size(), 1u);
    EXPECT_TRUE(source->isPlaying() && source->loop);
    EXPECT_FLOAT_EQ(source->pitch, 1.3f);
    const float running = source->volume;
    EXPECT_GT(running, 0.4f);

    state->SetIsRunning(false);
    // Eight seconds give the volume time to sink below half of its running level while the same
    // loop plays on.
    StepSeconds(8);
    EXPECT_TRUE(source->isPlaying()) << "still tired at rest";
    EXPECT_LT(source->volume, running * 0.5f) << "but calmer";
    EXPECT_FLOAT_EQ(source->pitch, 1);

    state->SetStamina(1);  // an energizer
    StepSeconds(1);
    EXPECT_FALSE(source->isPlaying());
    // Still a single record: volume and pitch were changed on the playing source, and the breath
    // was never started anew.
    EXPECT_EQ(Played("Breath").size(), 1u);
    EXPECT_EQ(breathing->player.get(), state) << "found in the parents";
}

// ---------------------------------------------------------------- heartbeat

struct PulseCase {
    const char* name;
    Vec3 enemy;  // feet; the player looks down +z from (0, 1.6, 0)
    bool wall;   // a wall across z = 3 between them
    int beats;   // in four seconds
};
void PrintTo(const PulseCase& c, std::ostream* os) { *os << c.name; }

class Pulse : public SoundCues, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(Pulse, BeatsFasterTheCloserAnUnseenEnemy) {
    const PulseCase& c = GetParam();
    SceneObject& eyes = Make("Eyes");
    eyes.transform().SetPosition({0, 1.6f, 0});
    Source(eyes, test::SilentClip("Thump", 0.3f));
    auto* heart = eyes.AddComponent<Heartbeat>([](Heartbeat& h) {
        h.range = 14;
        h.closeRange = 2;
        h.slowInterval = 1;
        h.fastInterval = 0.4f;
        h.quietVolume = 0.2f;
        h.volume = 1;
        // An enemy straight ahead is 0 degrees off the view and counts as seen, so the heart stays
        // quiet. One at x = 5 is 90 degrees to the side and stays unseen.
        h.viewAngle = 35;
    });
    SceneObject& enemy = Make("Enemy");
    enemy.transform().SetPosition(c.enemy);
    enemy.AddComponent<Character>([](Character& e) {
        e.SetEnabled(true);
        e.sightHeight = 1.5f;
    });
    enemy.AddComponent<CapsuleCollider>([](CapsuleCollider& k) {
        // The centre at half the height puts the foot of the capsule at the object's origin, so
        // the position in the table is where the enemy stands.
        k.center = {0, 1.1f, 0};
        k.height = 2.2f;
    });
    if (c.wall) {
        SceneObject& wall = Make("Wall");
        // The wall reaches from the floor to 3 m and 10 m to either side, so no straight line from
        // the eyes to the enemy at z = 5 passes around it.
        wall.transform().SetPosition({0, 1.5f, 3});
        wall.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {20, 3, 0.2f}; });
    }
    StepSeconds(4);
    // At 5 m the enemy is 9 of the 12 m inside the range, so a beat takes 1 - 0.6 * 9 / 12 = 0.55
    // s and four seconds hold seven or eight. The tolerance of 1 covers when the first beat falls.
    EXPECT_NEAR(heart->beats(), c.beats, 1);
    // Volume runs in a straight line from quietVolume to volume: an intensity of 0.5 gives 0.6.
    // The enemy stands still, so the intensity read now is also that of the last beat.
    if (c.beats > 0) EXPECT_NEAR(Played("Thump").back().volume, 0.2f + 0.8f * heart->intensity(), 1e-4f);
}

// 1 s a beat at 14 m from the eyes, 0.4 s at 2 m and nearer: 8 m is half way, 0.7 s.
INSTANTIATE_TEST_SUITE_P(Cases, Pulse,
                         ::testing::Values(PulseCase{"far_behind", {0, 0, -13.4f}, false, 4},
                                           PulseCase{"half_way_behind", {0, 0, -8}, false, 6},
                                           PulseCase{"at_the_back", {0, 0, -1.5f}, false, 10},
                                           PulseCase{"out_of_range", {0, 0, -15}, false, 0},
                                           PulseCase{"in_plain_sight", {0, 0, 5}, false, 0},
                                           PulseCase{"behind_a_wall_ahead", {0, 0, 5}, true, 8},
                                           PulseCase{"beside_out_of_view", {5, 0, 0}, false, 8}),
                         kCaseName);

// ---------------------------------------------------------------- doors

class DoorCues : public SoundCues {
protected:
    DoorOpen* opener = nullptr;
    DoorLock* lock = nullptr;

    // Builds a door that is free to open, since its lock starts disabled. The sounds sit on a
    // child object and are given only clips, no reference to the door, so they have to find the
    // opener and the lock themselves.
    void SetUp() override {
        SoundCues::SetUp();
        SceneObject& door = Make("Door");
        door.AddComponent<Animator>([](Animator& a) { a.controller = DoorController(); });
        opener = door.AddComponent<DoorOpen>();
        lock = door.AddComponent<DoorLock>([](DoorLock& l) { l.SetEnabled(false); });
        SceneObject& sounds = Make("Sounds", &door);
        Source(sounds);
        sounds.AddComponent<DoorSounds>([](DoorSounds& d) {
            d.openClip = test::SilentClip("Creak", 0.8f);
            d.closeClip = test::SilentClip("Shut", 0.2f);
            d.lockedClip = test::SilentClip("Rattle", 0.4f);
            d.unlockClip = test::SilentClip("Click", 0.2f);
            // The shortest time between two rattles. The locked door test waits exactly this long
            // before it expects the second one.
            d.lockedRepeat = 1.5f;
        });
        Step();
    }
    void Ask(bool open) {
        opener->SetOpen(open);
        // One step after each request lets the sounds see it. Without it, a request and its
        // opposite could fall into the same frame and neither would be heard.
        Step();
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (const AudioRecord& r : mixer->records()) out.push_back(r.clipName);
        return out;
    }
};

TEST_F(DoorCues, AnOpenDoorCreaksOpenAndShutsWithAThud) {
    Ask(true);
    // Asking again for a door that is already open must stay silent, so three requests give two
    // sounds.
    Ask(true);
    Ask(false);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Creak", "Shut"}));
    EXPECT_EQ(mixer->records()[0].sourcePath, "/Door/Sounds");
}

TEST_F(DoorCues, ALockedDoorRattlesAtMostOnceARepeatAndAKeyClicksThenItOpens) {
    lock->SetEnabled(true);  // the level locks it
    Step();
    Ask(true);
    // Letting go of a locked door makes no sound either: it never opened, so there is nothing to
    // shut.
    Ask(false);
    Ask(true);  // tried again at once: no second rattle yet
    Ask(false);
    StepSeconds(1.5f);
    // This request is not taken back. It still stands when the lock opens below, which is why the
    // door then creaks without being asked again.
    Ask(true);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Rattle", "Rattle"}));
    // Forgets the two rattles, so that the lists below hold only what follows the key.
    mixer->Clear();

    // The key turns while someone stands at the door: the click, then the creak.
    lock->Unlock();
    Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Click"}));
    // The wait is longer than the 0.2 s of the click. The creak must not be there one frame after
    // the unlocking, only once the click has had its time.
    StepSeconds(0.25f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Click", "Creak"}));
}

// ---------------------------------------------------------------- in the "Game" scene

class GameSounds : public SoundCues {
protected:
    PlayerComponent* player = nullptr;
    JoystickPlayerController* stick = nullptr;

    void SetUp() override {
        SoundCues::SetUp();
        world.SetSceneLoader(std::make_shared<FileSceneLoader>(test::Types()));
        ASSERT_TRUE(world.LoadSceneNow("Game"));
        StepSeconds(3);  // past the catch grace of the level's start
        // The pointers are fetched after the load, because the objects they point to come into
        // being with the scene.
        player = world.FindByPath("/Player")->GetComponent<PlayerComponent>();
        stick = world.FindByPath("/Canvas/HUD/Joystick")->GetComponent<JoystickPlayerController>();
    }
    void Place(const std::string& path, Vec3 at, float yaw) {
        SceneObject* o = world.FindByPath(path);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({0, yaw, 0});
        // The controller remembers where the player was last. Moving that along with the transform
        // makes it go on from the new place; an object without a PlayerController, such as the
        // enemy, needs only the transform.
        if (auto* movement = o->GetComponent<PlayerController>()) movement->lastPosition = at;
    }
    // The playbacks of a source, whatever clip.
    std::vector<AudioRecord> From(const std::string& path, double since = 0) const {
        std::vector<AudioRecord> out;
        for (const AudioRecord& r : mixer->records())
            if (r.sourcePath == path && r.startTime >= since) out.push_back(r);
        return out;
    }
};

// Down the long corridor with the enemies away: steps, louder once running, the
// breath of a tired player, and every door passed creaking open or rattling locked.
TEST_F(GameSounds, WalkingRunningAndPassingDoors) {
    world.FindByPath("/Enemies")->SetActive(false);
    // A yaw of 90 turns the player from +z to +x, so pushing the stick forward leads along the
    // corridor and past the doors.
    Place("/Player", {-10, 0.98f, 1.5f}, 90);
    ASSERT_EQ(Played("RoomTone").size(), 1u);
    EXPECT_TRUE(Played("RoomTone")[0].loop && Played("RoomTone")[0].playing());

    const double start = world.time().realtimeSinceStartup;
    stick->inputVector = {0, 1};
    StepSeconds(2);
    const std::vector<AudioRecord> walked = From("/Player/Sounds/Footsteps", start);
    EXPECT_GE(walked.size(), 3u);
    for (const AudioRecord& r : walked) EXPECT_FLOAT_EQ(r.volume, 0.45f);
    EXPECT_TRUE(Played("Breath").empty());

    const double runFrom = world.time().realtimeSinceStartup;
    // 0.4 lies just above the limit of 0.35 below which the breath begins. The run has to use up
    // the rest, and the stamina check further down confirms that it did.
    player->SetStamina(0.4f);  // tired from an earlier run
    player->SetIsRunning(true);
    StepSeconds(3);
    // The first half second is left out, so that steps made while the player is still gaining
    // speed do not count as running.
    const std::vector<AudioRecord> ran = From("/Player/Sounds/Footsteps", runFrom + 0.5);
    ASSERT_GE(ran.size(), 6u) << "more steps a second than walking";
    EXPECT_FLOAT_EQ(ran.back().volume, 0.75f);
    EXPECT_LT(player->Stamina(), 0.35f);
    ASSERT_EQ(Played("Breath").size(), 1u);
    EXPECT_EQ(Played("Breath")[0].sourcePath, "/Player/Sounds/Breathing");

    for (const char* door : {"/Level/Doors/Door0", "/Level/Doors/Door1", "/Level/Doors/Door2"}) {
        const std::vector<AudioRecord> heard = From(std::string(door) + "/Sounds");
        ASSERT_FALSE(heard.empty()) << door;
        // The lock is read from the door itself, so the check holds whichever doors the level has
        // locked. Only the first sound is compared, since a door that opened may also have shut
        // again.
        const bool locked = world.FindByPath(door)->GetComponent<DoorLock>()->enabled();
        EXPECT_EQ(heard[0].clipName, locked ? "DoorRattle" : "DoorCreak") << door;
    }
}

// The enemy comes from behind: its steps and the player's heartbeat are heard in
// the seconds before the catch, the heartbeat rising as it closes in.
TEST_F(GameSounds, ACatchFromBehindIsHeardComing) {
    // Both face +x, with the enemy 8 m behind the player, who gets no input and never turns round.
    Place("/Enemies/Vorlaine", {-12, 0, 1.5f}, 90);
    Place("/Player", {-4, 0.98f, 1.5f}, 90);
    const double from = world.time().realtimeSinceStartup;
    double caught = -1;
    // The loop gives up after six seconds. If no catch comes, caught stays at -1 and the assertion
    // below fails without touching the log.
    for (int frame = 0; frame < 6 * 60 && caught < 0; ++frame) {
        Step();
        if (GameManager::instance->state == LevelState::Caught) caught = world.time().realtimeSinceStartup;
    }
    ASSERT_GT(caught, from) << "the enemy catches";
    const std::vector<AudioRecord> steps = From("/Enemies/Vorlaine/Footsteps", caught - 2);
    EXPECT_GE(steps.size(), 2u) << "its steps in the last two seconds";
    std::vector<AudioRecord> beats;
    for (const AudioRecord& r : Played("HeartThump"))
        if (r.startTime >= caught - 2) beats.push_back(r);
    // The comparison of gaps below needs at least two of them, and so three beats.
    ASSERT_GE(beats.size(), 3u) << "the heartbeat in the last two seconds";
    EXPECT_GT(beats.back().volume, beats.front().volume);
    // The last gap is held against the first. The small addition lets equal gaps pass despite
    // rounding, so the beat may hold its pace but not slow down.
    EXPECT_LT(beats.back().startTime - beats[beats.size() - 2].startTime, beats[1].startTime - beats[0].startTime + 1e-6)
        << "and quickening";
}

}  // namespace
}  // namespace vl

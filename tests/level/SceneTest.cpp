// Level components set up from scene files: the "Game" scene of the content
// folder, and a small scene text that sets every level field by its scene name.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioWorld.h"
#include "engine/scene/SceneFile.h"
#include "game/audio/BackgroundSoundManager.h"
#include "game/level/BonusController.h"
#include "game/level/PickUpObjectsStart.h"
#include "game/level/ResetPickup.h"
#include "game/level/WinTriggerNight.h"
#include "support/Types.h"
#include "tests/level/LevelFixture.h"

namespace vl {
namespace {

using test::LevelTest;

// Scene descriptions are turned into live level components here, and the result is compared with
// what the level needs. The "Game" scene goes through a FileSceneLoader set on the world, while
// the small scenes are JSON strings read by LoadSceneFromString. Each test loads first, then steps
// the world so that the components can set themselves up, and only then reads fields, either by
// object path or through the instances of GameManager, UIManager and AudioManager. One test also
// measures the sound that the loaded level renders.
class SceneTest : public LevelTest {
protected:
    template <class T>
    T* At(const std::string& path) {
        // A path without an object gives null and is not dereferenced, so an assertion on the
        // result reports a missing object as a plain failure.
        SceneObject* o = world.FindByPath(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

// The jump scare in the real level, as the mixer renders it: the scream is at least
// twice as loud (RMS) as the two seconds before it, all the way through, even with a
// revive (which restarts the music) in the middle of it.
TEST_F(SceneTest, TheScreamStandsAboveTheMixAndARevivesDoesNotCutIt) {
    constexpr int kRate = 8000;
    auto capture = std::make_shared<RecordingMixer>(kRate);
    // The backend goes in before the scene is loaded, so that the capture covers the level's sound
    // from its first moment.
    world.Install<AudioWorld>().SetBackend(capture);
    // This moment is sample 0 of the capture. Every time handed to rms below has it subtracted, so
    // it must be read before the first step.
    const double captureStart = world.time().realtimeSinceStartup;
    world.SetSceneLoader(std::make_shared<FileSceneLoader>(test::Types()));
    ASSERT_TRUE(world.LoadSceneNow("Game"));
    // Four seconds leave room for the two-second window before the scare, which then starts two
    // seconds into the capture.
    StepSeconds(4);
    const double scareAt = world.time().realtimeSinceStartup;
    const float length = GameManager::instance->player->GetComponent<SoundController>()->screamerClip->length();
    // The clip is split in halves around the revive, so a very short one would leave too little
    // sound to measure on either side.
    ASSERT_GT(length, 0.5f);
    UIManager::instance->ShowScare();
    StepSeconds(length / 2);
    GameManager::instance->RevivePlayer();
    // The extra tenth of a second makes sure that the capture reaches past the end of both windows
    // measured below.
    StepSeconds(length / 2 + 0.1f);

    const std::vector<float>& out = capture->captured();
    auto rms = [&](double from, double to) {
        // Times become sample indexes with two floats a frame: 2 s after the start gives 2 * 8000
        // * 2 = 32000. Doubling after the cast keeps the index even, so a window begins on a whole
        // frame.
        const size_t a = static_cast<size_t>((from - captureStart) * kRate) * 2;
        // A window that runs past the capture is shortened to what was recorded. If nothing is
        // left of it, the result is 0 and there is no division by zero.
        const size_t b = std::min(out.size(), static_cast<size_t>((to - captureStart) * kRate) * 2);
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += double(out[i]) * out[i];
        return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
    };
    const double before = rms(scareAt - 2, scareAt);
    // With silence before the scare, twice the loudness would be 0 and the comparisons below would
    // pass for any scream.
    ASSERT_GT(before, 0.0) << "the music plays before the scare";
    EXPECT_GE(rms(scareAt, scareAt + length * 0.95), 2 * before);
    // The first window averages the whole scream, so a loud first half could hide a cut in the
    // second. This one starts at the revive: for a clip of 2 s it runs from 1 s to 1.9 s.
    EXPECT_GE(rms(scareAt + length / 2, scareAt + length * 0.95), 2 * before) << "after the revive";
}

TEST_F(SceneTest, TheGameSceneHoldsWhatTheLongestDayLevelNeeds) {
    auto files = std::make_shared<FileSceneLoader>(test::Types());
    world.SetSceneLoader(files);
    // Both values are stored before the load because the level takes its number and its book count
    // from the store as it starts.
    store().SetInt("levelOpen", 7);
    store().SetInt("BooksCount", 15);
    ASSERT_TRUE(world.LoadSceneNow("Game")) << ::testing::PrintToString(logs.Errors());
    // The book counter is still empty in the first moments and gets its text after about a tenth
    // of a second, so reading it straight after the load would find no "0/15".
    StepSeconds(1.5f);
    EXPECT_TRUE(logs.Errors().empty()) << ::testing::PrintToString(logs.Errors());

    GameManager* game = GameManager::instance.get();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->levelNumber, 7);
    EXPECT_EQ(game->booksRequired, 15);
    EXPECT_EQ(game->searchSpots.size(), 15u);
    EXPECT_EQ(game->doorLocks.size(), 7u);
    EXPECT_EQ(game->keyObjects.size(), 7u);
    // With 15 spots and 15 books required, no spot may be left without a book.
    for (const Ref<Search>& spot : game->searchSpots) EXPECT_TRUE(spot->holdsBook && spot->object().CompareTag("Search"));
    for (const Ref<DoorLock>& lock : game->doorLocks) EXPECT_TRUE(lock->object().CompareTag("Door"));
    EXPECT_TRUE(game->player && game->lookInput && game->enemy && game->chaseTarget && game->enemyRespawnPoint &&
                game->exitObject);
    // The exit begins hidden and is activated during play, so an active exit here would let the
    // player leave at once.
    EXPECT_FALSE(game->exitObject->activeSelf());
    Transform* player = game->GetPlayerTransform();
    EXPECT_TRUE(player->object().CompareTag("Player"));
    EXPECT_TRUE(player->object().GetComponent<SoundController>()->audioSource());
    EXPECT_TRUE(player->object().GetComponent<BonusController>());

    UIManager* hud = UIManager::instance.get();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->okButton && hud->noButton && hud->searchBarFill && hud->searchButton && hud->openDoorButton &&
                hud->needKeyNotice && hud->keyCountText && hud->bookCountText && hud->scareImage &&
                hud->allBooksMessage);
    EXPECT_EQ(hud->bookCountText->text, "0/15");
    // The counters are animated by setting the "Show" trigger by name, so each one's animator has
    // to know that parameter.
    EXPECT_TRUE(hud->keyCountText->GetComponent<Animator>()->HasParameter("Show"));
    EXPECT_TRUE(hud->bookCountText->GetComponent<Animator>()->HasParameter("Show"));

    AudioManager* effects = AudioManager::instance.get();
    ASSERT_TRUE(effects);
    EXPECT_EQ(effects->searchClip->name, "PageRustle");
    EXPECT_EQ(effects->searchResultClip->name, "BookFound");
    EXPECT_GT(effects->searchClip->length(), 0);
}

// References are written as object paths, and the field decides which part of the object it gets:
// "/Exit" fills an Animator field, while "/Figure" fills a Transform field. The clip is
// synthesized from its numbers, a one-second sine at 55 Hz, and is referred to by its asset name.
const char* kObjects = R"({
  "assets": {"AudioClip": {
    "Drone": {"name": "Drone", "rate": 8000, "synth": {"wave": "sine", "freq": 55, "dur": 1}}}},
  "objects": [
    {"name": "Figure", "position": [1, 0, 0]},
    {"name": "Door", "components": [
      {"type": "Animator"},
      {"type": "DoorOpen", "secondOpener": "/Figure", "secondOpenerBlocked": true}]},
    {"name": "Exit", "components": [{"type": "Animator"}, {"type": "WinTrigger", "resultPanelAnimator": "/Exit"},
                                    {"type": "WinTriggerNight", "exitAnimator": "/Exit", "resultPanelAnimator": "/Exit"}]},
    {"name": "Crate", "position": [3, 0, 4], "components": [
      {"type": "MeshRenderer"}, {"type": "CapsuleCollider"}, {"type": "PickUpObjectsStart"}]},
    {"name": "Zone", "position": [5, 0, 6], "components": [
      {"type": "CapsuleCollider"}, {"type": "BoxCollider"}, {"type": "ResetPickup"}]},
    {"name": "Ambience", "components": [
      {"type": "AudioSource", "clip": "Drone", "playOnAwake": false},
      {"type": "BackgroundSoundManager", "gap": 3.5}]},
    {"name": "Bonus", "components": [{"type": "BonusController", "bonusPanel": "/Zone", "bonusCount": 3}]},
    {"name": "Spot", "tag": "Search", "components": [{"type": "Search", "searchable": false, "holdsBook": true}]},
    {"name": "Items", "components": [{"type": "BoxCollider"}, {"type": "Key"}, {"type": "EneregyzerItem"}, {"type": "Item"}]}
  ]
})";

TEST_F(SceneTest, LevelObjectsReadTheirFieldsByTheirSceneNames) {
    ASSERT_TRUE(LoadSceneFromString(world, "Objects", kObjects)) << ::testing::PrintToString(logs.Errors());
    Step();
    auto* door = At<DoorOpen>("/Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->secondOpener.get(), &world.FindByPath("/Figure")->transform());
    EXPECT_TRUE(door->SecondOpenerBlocked());
    EXPECT_EQ(At<WinTrigger>("/Exit")->resultPanelAnimator.get(), At<Animator>("/Exit"));
    EXPECT_EQ(At<WinTriggerNight>("/Exit")->exitAnimator.get(), At<Animator>("/Exit"));
    // The text gives no startPosition. The component takes it from where its object stands, here
    // 3, 0, 4.
    EXPECT_EQ(At<PickUpObjectsStart>("/Crate")->startPosition, (Vec3{3, 0, 4}));
    EXPECT_EQ(At<ResetPickup>("/Zone")->startPosition, (Vec3{5, 0, 6}));
    EXPECT_FLOAT_EQ(At<BackgroundSoundManager>("/Ambience")->gap, 3.5f);
    EXPECT_EQ(At<BackgroundSoundManager>("/Ambience")->source()->clip->name, "Drone");
    EXPECT_EQ(At<BonusController>("/Bonus")->bonusCount, 3);
    EXPECT_FALSE(At<Search>("/Spot")->searchable);
    EXPECT_TRUE(At<Search>("/Spot")->holdsBook);
    EXPECT_TRUE(At<level::Key>("/Items"));
    // The text does not mention isTrigger, so this checks the collider as it is once the object's
    // components have been set up.
    EXPECT_TRUE(At<BoxCollider>("/Items")->isTrigger);
}

TEST_F(SceneTest, ALevelSceneTextWithItsReferencesPlays) {
    // A level without an interface or an audio manager: the manager has to start and finish a
    // search with only the references given here.
    ASSERT_TRUE(LoadSceneFromString(world, "Mini", R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager", "player": "/Player", "exitObject": "/Exit",
        "searchDuration": 1, "keyObjects": ["/Key"], "lookInput": "/Look", "enemyRespawnPoint": "/Player",
        "chaseTarget": "/Player"}]},
      {"name": "Player", "tag": "Player", "components": [{"type": "PlayerController", "frozen": true},
        {"type": "PlayerComponent"}]},
      {"name": "Look", "components": [{"type": "SwipePlayerController"}]},
      {"name": "Spot", "tag": "Search", "components": [{"type": "Search"}]},
      {"name": "Door", "components": [{"type": "Animator"}, {"type": "DoorOpen"},
        {"type": "BoxCollider", "enabled": false}, {"type": "DoorLock", "enabled": false}]},
      {"name": "Key", "active": false, "components": [{"type": "BoxCollider"}, {"type": "Key"}]},
      {"name": "Exit", "active": false}]})"))
        << ::testing::PrintToString(logs.Errors());
    Step();
    GameManager* game = At<GameManager>("/GameManager");
    ASSERT_EQ(GameManager::instance.get(), game);
    EXPECT_FLOAT_EQ(game->searchDuration, 1);
    // The text sets none of the next three: Spot has no holdsBook, the DoorLock is disabled and
    // the Key is inactive. The level's start has to hide the book, lock the door and bring out the
    // key.
    EXPECT_TRUE(At<Search>("/Spot")->holdsBook);
    EXPECT_TRUE(At<DoorLock>("/Door")->enabled());
    EXPECT_TRUE(world.FindByPath("/Key")->activeSelf());
    game->SetCurrentSearch(At<Search>("/Spot"));
    game->StartSearch();
    // 1.1 s outlasts the searchDuration of 1 s. The spot holds the only book, so this one search
    // is enough to activate the exit.
    StepSeconds(1.1f);
    EXPECT_TRUE(world.FindByPath("/Exit")->activeSelf());
}

}  // namespace
}  // namespace vl

/*
 * Sets up the world the level tests run in and gives them hands and eyes in it. SetUp prepares
 * platform, scene loader, ad network and sound; BuildLevel then creates the objects and wires them
 * together, and the first step after it runs their starts. A test that wants a start to see other
 * settings changes them between those two. The helpers at the end press buttons and search spots
 * as a user would, and read back books, locks, keys, ad calls and logged errors. TearDown takes
 * back what was handed to the world and the ad services.
 */
#pragma once
// A day level built in code: a player, an interface, an effects source, an enemy,
// search spots, doors, key objects and an exit, around the real controller. The
// scenes to load are empty stand-ins, ads run on the offline test network and
// sound goes to a recording mixer.
//
// Layout: the player stands at the origin looking along +z at nothing, so its aim
// scan finds nothing unless a test puts something there; everything else sits
// behind it or to the side.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundController.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/Search.h"
#include "game/core/UIManager.h"
#include "game/enemies/Character.h"
#include "game/level/BonusController.h"
#include "game/level/DoorLock.h"
#include "game/level/DoorOpen.h"
#include "game/level/Key.h"
#include "game/level/WinTrigger.h"
#include "game/player/PlayerComponent.h"
#include "game/player/PlayerController.h"
#include "game/player/SwipePlayerController.h"
#include "game/services/AdProviderBackground.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsServices.h"
#include "sdk/ads/TestAdNetwork.h"
#include "support/Fixture.h"

namespace vl::test {

// A silent clip of the given length (1,000 samples a second).
inline std::shared_ptr<AudioClip> SilentClip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    // The cast drops a fraction of a sample; 0.5 seconds gives 500 zero samples.
    clip->samples.assign(static_cast<size_t>(seconds * 1000), 0);
    return clip;
}

// What BuildLevel puts in the scene. Tests name the fields they change, as in {.ads = true}, and
// such initializers must follow the order of declaration here.
struct LevelLayout {
    int spots = 15;
    int doors = 7;
    int keys = 7;
    bool ads = false;            // an ad provider and gateway in the scene
    // Must not be null: BuildLevel reads its first character to see whether it is empty.
    const char* keyPrefix = "";  // a SaveManager with this prefix when not empty
    // Also brings a SaveManager into the scene, even when the prefix is empty.
    bool writesDisabled = false;
    // The controller's object first in the scene, as in the "Game" scene, so its
    // start locks the doors before their openers have started; otherwise last.
    bool controllerFirst = false;
};

// The pointers below are null, and the lists empty, until BuildLevel fills them. They do not own
// what they point to; the objects belong to the scene.
class LevelTest : public WorldTest {
protected:
    static constexpr float kScreamSeconds = 1.0f;

    HeadlessPlatform platform;
    std::shared_ptr<FileSceneLoader> scenes;
    std::shared_ptr<ads::TestAdNetwork> network;
    std::shared_ptr<RecordingMixer> mixer = std::make_shared<RecordingMixer>();
    // Made with the fixture rather than with the level, so a test can compare a played clip with
    // these.
    std::shared_ptr<AudioClip> music = Clip("Music", 4.0f), scream = Clip("Scream", kScreamSeconds),
                               searchClip = Clip("SearchClip", 0.5f), resultClip = Clip("SearchResult", 0.5f);

    GameManager* level = nullptr;
    UIManager* ui = nullptr;
    SceneObject* player = nullptr;
    PlayerComponent* interaction = nullptr;
    SwipePlayerController* look = nullptr;
    Character* enemy = nullptr;
    SceneObject* respawn = nullptr;
    SceneObject* exit = nullptr;
    std::vector<Search*> spots;
    std::vector<SceneObject*> doors;
    // In creation order. A key that has been taken is destroyed, so its entry, and KeysActive
    // which reads them all, must not be used after that.
    std::vector<SceneObject*> keys;
    // Interface objects.
    SceneObject* searchButton = nullptr;
    SceneObject* openDoorButton = nullptr;
    SceneObject* searchPanel = nullptr;
    Image* barFill = nullptr;
    Text* keyCount = nullptr;
    Text* bookCount = nullptr;
    SceneObject* scareImage = nullptr;
    Text* allBooks = nullptr;
    SceneObject* completePanel = nullptr;

    void SetUp() override {
        world.SetPlatform(&platform);
        // The folder is not meant to exist: the scenes come from the texts set on the next line,
        // so a load request for one of these three names can complete without files.
        scenes = std::make_shared<FileSceneLoader>(Types(), "/nonexistent");
        for (const char* name : {"Main", "Game", "NightScene"}) scenes->SetSceneText(name, R"({"objects": []})");
        world.SetSceneLoader(scenes);
        ads::TestAdSettings settings = AdsServices::DefaultTestSettings();
        // The tests end an interstitial themselves through the network's Close.
        settings.interstitialCloseAfterSeconds = 0;
        network = std::make_shared<ads::TestAdNetwork>(settings);
        // Has to be in place before a level with ads takes its first step, when the provider
        // starts. It is held by static state, which TearDown resets for the next test.
        AdsServices::InstallTestNetwork(network);
        world.Install<AudioWorld>().SetBackend(mixer);
    }
    void TearDown() override {
        AdsServices::Reset();
        // The world comes from the base class and so outlives the platform, a member of this one.
        // Without this it would keep a pointer to a destroyed object.
        world.SetPlatform(nullptr);
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) { return SilentClip(name, seconds); }
    // Triggers "Show" and "Hide" that stay set until read.
    static std::shared_ptr<AnimatorController> ShowController() {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Show", AnimParamType::Trigger, 0}, {"Hide", AnimParamType::Trigger, 0}};
        // With a single state and no transitions, nothing in the graph uses a trigger up.
        c->states = {{"Idle", nullptr, 1, false}};
        return c;
    }
    // A door: "Closed" and "Opened" states switched by the bool "Open".
    static std::shared_ptr<AnimatorController> DoorController() {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Open", AnimParamType::Bool, 0}};
        c->states = {{"Closed", nullptr, 1, false}, {"Opened", nullptr, 1, false}};
        // States and parameters are given by index: from 0 (Closed) to 1 (Opened) while parameter
        // 0 (Open) is true, and back from 1 to 0 while it is false. Reordering the lists above
        // would change what these mean.
        c->transitions = {{0, 1, {{0, AnimCondition::Op::IsTrue, 0}}, false, 1, 0, true},
                          {1, 0, {{0, AnimCondition::Op::IsFalse, 0}}, false, 1, 0, true}};
        return c;
    }

    // The position is in world space even with a parent, because it is set after the object has
    // been attached.
    SceneObject& At(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& o = Make(name, parent);
        o.transform().SetPosition(position);
        return o;
    }
    Text* Counter(const std::string& name, SceneObject& parent) {
        SceneObject& o = Make(name, &parent);
        // The counter's animator sits on the same object as its text and accepts the Show and Hide
        // triggers.
        o.AddComponent<Animator>([](Animator& a) { a.controller = ShowController(); });
        return o.AddComponent<Text>();
    }
    SceneObject& ButtonObject(const std::string& name, SceneObject& parent, bool active = true) {
        SceneObject& o = Make(name, &parent);
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        // Switched last, once the image and button are on the object.
        o.SetActive(active);
        return o;
    }

    // An ordinary door as the scenes set it up: opener and animator on, lock and its collider off.
    SceneObject& Door(const std::string& name, Vec3 position, SceneObject* parent = nullptr, bool lockable = true) {
        SceneObject& d = At(name, position, parent);
        d.SetTag("Door");
        d.AddComponent<Animator>([](Animator& a) { a.controller = DoorController(); });
        d.AddComponent<DoorOpen>();
        // A door that is not lockable gets neither lock nor collider. It must not be put in the
        // doors list, since LockedDoors reads a lock from each entry there.
        if (lockable) {
            d.AddComponent<BoxCollider>([](BoxCollider& b) {
                b.size = {1.5f, 2.5f, 0.2f};
                b.SetEnabled(false);
            });
            d.AddComponent<DoorLock>([](DoorLock& l) { l.SetEnabled(false); });
        }
        return d;
    }

    // Creates the whole scene inside one BeginBuild and EndBuild pair without stepping the world.
    // Parts come before those that refer to them: the panel before the UIManager and the exit, and
    // the GameManager component last, as it needs the player, look input, enemy, respawn point,
    // exit and keys.
    void BuildLevel(const LevelLayout& layout = {}) {
        world.BeginBuild();
        // An object's place in the scene is settled when it is made, but the component needs the
        // others to exist. So the object may be made here, while its GameManager is added at the
        // end in both cases.
        SceneObject* levelObject = layout.controllerFirst ? &Make("Level") : nullptr;
        if (*layout.keyPrefix || layout.writesDisabled)
            Make("Save").AddComponent<SaveManager>([&](SaveManager& s) {
                s.keyPrefix = layout.keyPrefix;
                s.writesDisabled = layout.writesDisabled;
            });
        // The accepted flag is stored under the level's own prefix; with the prefix "a_" the key
        // is "a_PrivacyPolicyOnStart". It is written before the first step, in which the ads
        // start.
        if (layout.ads) {
            // The privacy policy counts as accepted, so the ads start.
            world.store().SetInt(std::string(layout.keyPrefix) + "PrivacyPolicyOnStart", 1);
            SceneObject& a = Make("Ads");
            a.AddComponent<AdProviderBackground>([](AdProviderBackground& p) {
                p.appId = "app";
                p.adUnitIdInterstitial = "inter";
                p.adUnitIdRewarded = "rewarded";
                p.adUnitIdBanner = "banner";
                p.showBanner = false;
            });
            a.AddComponent<AdsManager>();
        }

        player = &At("Player", {0, 0, 0});
        player->SetTag("Player");
        player->AddComponent<AudioSource>([](AudioSource& s) { s.playOnAwake = false; });
        player->AddComponent<CapsuleCollider>([](CapsuleCollider& c) { c.center = {0, 1, 0}; });
        // Frozen: these tests move the body by hand.
        auto* movement = player->AddComponent<PlayerController>([](PlayerController& p) { p.frozen = true; });
        interaction = player->AddComponent<PlayerComponent>();
        player->AddComponent<SoundController>([&](SoundController& s) {
            s.musicClip = music;
            s.screamerClip = scream;
        });
        player->AddComponent<BonusController>();

        SceneObject& audio = Make("Audio");
        auto* effects = audio.AddComponent<AudioSource>([](AudioSource& s) { s.playOnAwake = false; });
        audio.AddComponent<AudioManager>([&](AudioManager& m) {
            m.effectsSource = effects;
            m.searchClip = searchClip;
            m.searchResultClip = resultClip;
        });

        SceneObject& canvas = Make("Canvas");
        // Inactive at first; PressSearch switches it on before pressing.
        searchButton = &ButtonObject("SearchButton", canvas, false);
        openDoorButton = &ButtonObject("OpenDoorButton", canvas, false);
        SceneObject& needKey = Make("NeedKey", &canvas);
        needKey.SetActive(false);
        searchPanel = &Make("SearchPanel", &canvas);
        SceneObject& searchingBar = Make("SearchingBar", searchPanel);
        barFill = Make("Fill", &searchingBar).AddComponent<Image>([](Image& i) { i.imageType = ImageType::Filled; });
        searchPanel->SetActive(false);
        keyCount = Counter("KeyCount", canvas);
        bookCount = Counter("BookCount", canvas);
        scareImage = &Make("Scare", &canvas);
        scareImage->SetActive(false);
        SceneObject& message = Make("AllBooks", &canvas);
        allBooks = message.AddComponent<Text>([](Text& t) { t.text = "All books found"; });
        message.SetActive(false);
        completePanel = &Make("LevelComplete", &canvas);
        // Kept for the exit below, whose trigger fires on this animator.
        auto* panelAnimator = completePanel->AddComponent<Animator>([](Animator& a) { a.controller = ShowController(); });
        // PressOk and PressNo find these two by name, so the names must match.
        ButtonObject("OK", *completePanel);
        ButtonObject("NO", *completePanel);
        completePanel->SetActive(false);
        look = Make("Look", &canvas).AddComponent<SwipePlayerController>();
        ui = Make("UI").AddComponent<UIManager>([&](UIManager& u) {
            u.levelCompletePanel = completePanel;
            u.searchPanel = searchPanel;
            u.searchButton = searchButton->GetComponent<Button>();
            u.keyCountText = keyCount;
            u.openDoorButton = openDoorButton->GetComponent<Button>();
            u.needKeyNotice = &needKey;
            u.bookCountText = bookCount;
            u.scareImage = scareImage;
            u.allBooksMessage = allBooks;
        });

        SceneObject& enemyObject = At("Enemy", {30, 0, -30});
        enemyObject.SetTag("Enemy");
        // The route is a parent whose one child marks the single patrol point.
        SceneObject& route = At("Route", {30, 0, -40});
        At("Point", {30, 0, -40}, &route);
        // Disabled: these tests only need its respawn.
        enemy = enemyObject.AddComponent<Character>([&](Character& c) {
            c.patrolRoute = &route.transform();
            c.SetEnabled(false);
        });
        respawn = &At("Respawn", {50, 0, -50});

        SceneObject& spotsRoot = Make("Spots");
        spots.clear();
        for (int i = 0; i < layout.spots; ++i) {
            // Spots run along negative x, 5 apart; with the default 15 the last is at x = -70.
            SceneObject& s = At("Spot" + std::to_string(i), {-5.0f * i, 0, -30}, &spotsRoot);
            s.SetTag("Search");
            spots.push_back(s.AddComponent<Search>());
        }
        SceneObject& doorsRoot = Make("Doors");
        doors.clear();
        // Doors run along positive x, 10 apart; with the default seven they stand from x = 10 to x
        // = 70.
        for (int i = 0; i < layout.doors; ++i) doors.push_back(&Door("Door" + std::to_string(i), {10.0f + 10 * i, 0, -10}, &doorsRoot));
        SceneObject& keysRoot = Make("Keys");
        keys.clear();
        for (int i = 0; i < layout.keys; ++i) {
            // Keys lie 10 apart, from x = -10 to x = -70 by default, so a player standing at one
            // does not touch its neighbour, and none is touched from the origin.
            SceneObject& k = At("Key" + std::to_string(i), {-10.0f - 10 * i, 0.5f, 0}, &keysRoot);
            k.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {0.5f, 0.5f, 0.5f}; });
            k.AddComponent<level::Key>();
            // All start hidden. The item tests expect the level's start to show as many as there
            // are locked doors.
            k.SetActive(false);
            keys.push_back(&k);
        }
        // Centre at height 1 and box 2 high, so the trigger reaches from the ground to height 2.
        exit = &At("Exit", {0, 1, -60});
        exit->AddComponent<BoxCollider>([](BoxCollider& b) {
            b.size = {2, 2, 2};
            b.isTrigger = true;
        });
        exit->AddComponent<WinTrigger>([&](WinTrigger& w) { w.resultPanelAnimator = panelAnimator; });
        exit->SetActive(false);

        // Without controllerFirst the object is made here, after the rest of the scene.
        if (!levelObject) levelObject = &Make("Level");
        level = levelObject->AddComponent<GameManager>([&](GameManager& g) {
            g.player = movement;
            g.lookInput = look;
            g.enemy = enemy;
            g.chaseTarget = &player->transform();
            g.enemyRespawnPoint = &respawn->transform();
            g.exitObject = exit;
            // Same order as the fixture's own list, so an index means the same key in both.
            for (SceneObject* k : keys) g.keyObjects.push_back(k);
        });
        world.EndBuild();
    }
    // Builds the level and runs its first frame (every start step).
    void StartLevel(const LevelLayout& layout = {}) {
        BuildLevel(layout);
        Step();
    }

    KeyValueStore& store() { return world.store(); }
    // A missing key reads as -1, which keeps it apart from a stored 0.
    int Int(const std::string& key) { return store().GetInt(key, -1); }

    int BooksHidden() const {
        return static_cast<int>(std::count_if(spots.begin(), spots.end(), [](Search* s) { return s->holdsBook; }));
    }
    // A door counts as locked while its lock component is enabled. The result follows door order
    // and is empty when none is locked, so check before using front().
    std::vector<DoorLock*> LockedDoors() const {
        std::vector<DoorLock*> out;
        for (SceneObject* d : doors)
            if (auto* lock = d->GetComponent<DoorLock>(); lock->enabled()) out.push_back(lock);
        return out;
    }
    int KeysActive() const {
        return static_cast<int>(std::count_if(keys.begin(), keys.end(), [](SceneObject* k) { return k->activeSelf(); }));
    }
    // The first spot in creation order that is still searchable and does or does not hold a book,
    // as asked. Null when there is none left.
    Search* SpotWithBook(bool book) const {
        for (Search* s : spots)
            if (s->holdsBook == book && s->searchable) return s;
        return nullptr;
    }

    // Aims at `spot` and presses the search button, as the aim scan and a finger would.
    void PressSearch(Search* spot) {
        // The spot must be set before the press, which acts on the current one.
        level->SetCurrentSearch(spot);
        searchButton->SetActive(true);
        searchButton->GetComponent<Button>()->Press();
    }
    // A whole search of `spot`.
    void SearchSpot(Search* spot) {
        PressSearch(spot);
        // The extra 0.1 seconds carries the clock past the end of the search, so frame rounding
        // cannot leave it one frame short.
        StepSeconds(level->searchDuration + 0.1f);
    }
    static void Press(SceneObject& o) { o.GetComponent<Button>()->Press(); }
    // The panel's buttons, once the exit has shown it.
    void PressOk() {
        // Switched on here, so the button can be pressed without walking into the exit first.
        completePanel->SetActive(true);
        Press(completePanel->transform().Find("OK")->object());
    }
    void PressNo() {
        completePanel->SetActive(true);
        Press(completePanel->transform().Find("NO")->object());
    }

    // The scene the last request loads (completes at the next frame); "" when none is pending.
    std::string SceneLoaded() {
        // Asked before stepping, because afterwards the active scene's name alone would not tell
        // whether a load had been requested.
        if (!world.sceneLoadPending()) return "";
        Step();
        return world.activeSceneName();
    }

    int SdkCalls(const std::string& name) const {
        // Kept in one local list, so that begin and end below belong to the same container. The
        // name must match in full.
        const auto calls = network->Calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const ads::SdkCall& c) { return c.name == name; }));
    }
    // Counts lines, not occurrences: a line with the text in it twice adds one. The text may stand
    // anywhere in the line.
    int ErrorLines(const std::string& containing) const {
        int n = 0;
        for (const auto& line : logs.Errors())
            if (line.find(containing) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace vl::test

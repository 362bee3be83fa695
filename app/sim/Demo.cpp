/*
 * Plays day level 1 through the menu and on into level 2, and tells it as a timed story. Play runs
 * Menu and then Level, and the first step that fails ends the demo with exit code 1. The story has
 * two sources: the steps announce what they do, while Watch compares the world with what it saw at
 * its last call and tells only the changes. Frames pass either through Frames or through the
 * autopilot, and both call Watch. Level and its helpers share one run and one autopilot, and a
 * catch sends Step through Revive before the step is tried again.
 */
#include "app/sim/Demo.h"

#include <functional>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

#include "app/sim/Autopilot.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/enemies/Character.h"
#include "game/enemies/CommingScreamer.h"
#include "game/enemies/CrawlingVorlaine.h"
#include "game/enemies/TimeViewScreamer.h"
#include "game/services/AdsServices.h"
#include "harness/Scenario.h"
#include "sdk/ads/TestAdNetwork.h"

namespace vl {
namespace {

constexpr uint32_t kSeed = 5;
// A step caught on the way is revived and tried again this many times: the demo
// should show a level won, not an autopilot that gave up after a few bad chases.
constexpr int kPatience = 15;

class Demo {
public:
    // Both callbacks keep `this`, so a Demo must stay where it was built and must not be copied or
    // moved. RunDemo holds it as a local for the whole run.
    Demo(std::shared_ptr<FileSceneLoader> loader, std::ostream& out) : out_(out), run_(Options(loader)), pilot_(run_, PilotOptions(), [this](const std::string& s) { Say(s); }) {
        pilot_.afterFrame = [this] { Watch(); };
    }

    int Play() {
        out_ << "Vorlaine, headless: day level 1 played from the menu by the autopilot (seed " << kSeed << ").\n\n";
        if (!Menu()) return 1;
        if (!Level()) return 1;
        Say("Demo over: " + std::to_string(run_.frame()) + " frames at 60 per second.");
        return 0;
    }

private:
    // The demo tells the road of a level; it walks its errands and takes the catches.
    static Autopilot::Options PilotOptions() {
        Autopilot::Options o;
        o.evade = false;
        return o;
    }

    // Static because it runs while run_ is still being built; quiet_ is static too, so its address
    // is good by then. The frame rate is left at its default, and the last line of Play speaks of
    // 60 per second: set another rate here and that text has to follow.
    static ScenarioOptions Options(std::shared_ptr<FileSceneLoader> loader) {
        ScenarioOptions o;
        o.seed = kSeed;
        o.loader = std::move(loader);
        o.out = &quiet_;
        return o;
    }

    // Time is game time, not clock time: frame 90 at 1/60 s a frame prints as "[   1.5 s]". setw
    // holds for the next value only and has to be given each time, right before the number.
    void Say(const std::string& text) {
        const double t = static_cast<double>(run_.frame()) * run_.frameDelta();
        out_ << "[" << std::fixed << std::setprecision(1) << std::setw(6) << t << " s] " << text << "\n";
    }

    // line_ numbers the commands from 1, so a message about a failed one can tell which it was.
    bool Command(const std::string& line) { return run_.Execute(line, "demo", ++line_); }
    // Watch runs after every frame and not once at the end, or something that shows for a few
    // frames in the middle of a long wait would go untold.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            run_.RunFrame();
            Watch();
        }
    }
    bool Press(const std::string& path) {
        std::string error;
        if (ScenarioPress(run_, path, error)) return true;
        Say("Could not press " + path + ": " + error);
        return false;
    }
    // A missing object counts as not active, so a prompt that isn't in the scene is skipped like
    // one that is hidden.
    bool Active(const std::string& path) {
        SceneObject* o = run_.world().FindByPath(path);
        return o && o->activeInHierarchy();
    }
    ads::OverlayKind Overlay() {
        auto network = AdsServices::TestNetwork();
        return network ? network->CurrentOverlay().kind : ads::OverlayKind::None;
    }
    std::string Scene() { return run_.world().activeSceneName(); }

    // ---------------------------------------------------------------- the menu

    bool Menu() {
        Command("load Main");
        Frames(30);
        Say("The menu \"Main\" opens behind a dark corridor; something stands at its far end.");
        // This prompt and the rating prompt below are answered only when they are on screen, so
        // the demo gets through with or without them.
        if (Active("/Canvas/Privacy/Panel")) {
            Say("First start: the privacy prompt asks to accept the policy. The demo accepts.");
            if (!Press("/Canvas/Privacy/Panel/Window/Accept")) return false;
        }
        if (!Press("/Canvas/TitleScreen/PlayButton")) return false;
        Say("PLAY: the look sensitivity from the slider is stored, and the mode choice opens.");
        Frames(20);
        if (Active("/Canvas/ModeSelect/Rate")) {
            Say("The rating prompt comes once: four stars, then Done, which opens the store page.");
            if (!Press("/Canvas/ModeSelect/Rate/Stars/Star4") || !Press("/Canvas/ModeSelect/Rate/Submit")) return false;
            Frames(30);
            if (!run_.platform().openedUrls.empty()) Say("Opened " + run_.platform().openedUrls.back() + ".");
        }
        if (!Press("/Canvas/ModeSelect/DayButton")) return false;
        Say("Day: the list shows level 1 open; levels 2 to 8 wait behind locks (win the level before, or watch a video).");
        if (!Press("/Canvas/DayList/Levels/Level1")) return false;
        Say("Level 1 chosen: \"levelOpen\" 1 and \"BooksCount\" 2 are stored and the scene \"Game\" loads.");
        // Goes one frame at a time and stops as soon as the scene is there, after at most 60
        // frames. The 30 frames that follow let the level settle, and the return value tells
        // whether it came up at all.
        for (int i = 0; i < 60 && Scene() != "Game"; ++i) Frames(1);
        Frames(30);
        return Scene() == "Game";
    }

    // ---------------------------------------------------------------- the level

    bool Level() {
        GameManager* level = GameManager::instance.get();
        if (!level) {
            Say("No level controller in \"Game\".");
            return false;
        }
        int keys = 0;
        // Only keys that are set and active are counted; the condition is a bool and adds 1 or 0.
        for (const Ref<SceneObject>& k : level->keyObjects) keys += k && k->activeInHierarchy();
        Say("The school wing. " + std::to_string(level->GetBooksRequired()) + " books are hidden among " +
            std::to_string(level->searchSpots.size()) + " desks, lockers, shelves and cabinets; " +
            std::to_string(level->lockedDoorCount) + " doors are locked and " + std::to_string(keys) +
            " keys lie about. Any key opens any locked door.");
        for (Character* enemy : run_.world().FindAll<Character>())
            Say(Name(*enemy) + " walks a patrol of " + std::to_string(enemy->patrolPoints.size()) +
                " points; it sees straight ahead up to " + std::to_string(static_cast<int>(enemy->sightRange)) + " m.");
        Say("Book counter: " + Text(UIManager::instance ? UIManager::instance->bookCountText.get() : nullptr) + ".");

        Say("First, the nearest spot.");
        if (!Step("searching", [this](std::string& e) { return pilot_.SearchNearest(e); })) return false;
        // Asked after the first search, with the level's count as it is then. A level without
        // locked doors skips the errand, which could only fail there.
        if (level->lockedDoorCount > 0) {
            Say("Keys open locked doors: the demo picks one up and unlocks the nearest locked door.");
            if (!Step("unlocking a door", [this](std::string& e) { return pilot_.UnlockNearestDoor(e); })) return false;
        }
        Say("Now the spots that hold the books (the demo knows where they are).");
        if (!Step("searching", [this](std::string& e) { return pilot_.SearchForBooks(e); })) return false;
        Say("To the exit.");
        if (!Step("walking to the exit", [this](std::string& e) { return pilot_.WalkIntoExit(e); })) return false;
        Frames(40);
        UIManager* ui = UIManager::instance.get();
        if (!ui || !ui->okButton) return false;
        Say("\"OK\": the next level is stored and \"Game\" starts again.");
        if (!Press(ui->okButton->object().Path())) return false;
        Say("Stored: levelOpen " + std::to_string(SaveManager::Get(stored::LevelOpen)) + ", BooksCount " +
            std::to_string(SaveManager::Get(stored::BooksCount)) + ", SafesCount " +
            std::to_string(SaveManager::Get(stored::SafesCount)) + ", level1 passed " +
            std::to_string(SaveManager::Get(stored::DayLevelPassed[1])) + ".");
        Frames(60);
        // "OK" started "Game" again, so the level fetched at the top belongs to the old scene and
        // must not be used any more. The level number then proves that it is the next level and
        // not the same one over again.
        level = GameManager::instance.get();
        if (!level || level->levelNumber != 2) {
            Say("Level 2 did not start.");
            return false;
        }
        Say("Level 2 begins: " + Text(UIManager::instance ? UIManager::instance->bookCountText.get() : nullptr) +
            " books to find, " + std::to_string(level->lockedDoorCount) + " doors locked.");
        return true;
    }

    // A step of the autopilot; a catch on the way is answered with the rewarded video
    // and the step starts again.
    bool Step(const std::string& what, const std::function<bool(std::string&)>& step) {
        // Each try runs the whole step from its start, so a step has to be one that can be begun
        // again halfway through the level.
        for (int attempt = 0; attempt < kPatience; ++attempt) {
            std::string error;
            // Cleared before each try: afterwards caught() is what tells a catch from a step that
            // found no way, and a mark left from the last try would turn a plain failure into a
            // revive.
            pilot_.ClearCaught();
            if (step(error)) return true;
            if (!pilot_.caught()) {
                Say("The autopilot gave up " + what + ": " + error + ".");
                return false;
            }
            if (!Revive()) return false;
        }
        Say("Caught too often while " + what + ".");
        return false;
    }

    bool Revive() {
        Say("Caught! The jump scare screams, the player is held, and a rewarded video is offered to carry on.");
        // Waits up to 120 frames, two seconds at 60 a second, for the offer to come up. The
        // overlay is looked at before each frame, so an offer already on screen costs no wait.
        for (int i = 0; i < 120 && Overlay() != ads::OverlayKind::Rewarded; ++i) Frames(1);
        if (Overlay() != ads::OverlayKind::Rewarded) {
            Say("No video came up; a caught player stays caught.");
            return false;
        }
        Command("ads reward");
        Frames(3);
        GameManager* level = GameManager::instance.get();
        // The reward counts only if the level is playing again three frames later; otherwise the
        // step would go on with a player who is still held.
        if (!level || level->state != LevelState::Playing) return false;
        Say("The video was watched to the end: revived. The enemy is back at its respawn point, blind for " +
            std::to_string(static_cast<int>(level->enemyCatchCooldown)) + " seconds.");
        Frames(110);  // the scare picture goes, the scream ends
        return true;
    }

    // ---------------------------------------------------------------- what happens meanwhile

    void Watch() {
        if (GameManager* level = GameManager::instance.get(); level && run_.world().activeSceneName() == "Game") {
            if (level->state == LevelState::Won && state_ != LevelState::Won)
                Say("The player steps into the exit: the level is won, and the level-complete panel with \"OK\" and \"NO\" slides in.");
            // Two states are kept, this call's and the one before, because the chase messages
            // below need to know that the level was playing at both.
            previous_ = state_;
            state_ = level->state;
        }
        // Stands before the scene check further down, so an ad over another scene is watched too.
        // The flag is up while the command runs, so that a Watch called from within would not
        // answer the same ad again.
        if (Overlay() == ads::OverlayKind::Interstitial && !watching_) {
            // The periodic interstitial (every 30 s of play) or the one at the exit.
            watching_ = true;
            Say("An interstitial ad covers the screen; the demo watches it to the end.");
            Command("ads watch");
            watching_ = false;
        }
        GameManager* level = GameManager::instance.get();
        if (!level || run_.world().activeSceneName() != "Game") return;
        // Only a rise is told. When a key is used up the lower count is just taken over, so going
        // from 1 to 0 is silent and the next pick-up says "1 held" again.
        if (level->GetKeyCount() > keys_) Say("Picked up a key (" + std::to_string(level->GetKeyCount()) + " held).");
        keys_ = level->GetKeyCount();
        for (Character* enemy : run_.world().FindAll<Character>()) {
            // An enemy met for the first time gets a fresh entry that is false, so one that is
            // already chasing is told at once.
            bool& was = chasing_[enemy->object().Path()];
            if (enemy->isChasing && !was) Say(Name(*enemy) + " has seen the player and gives chase!");
            // A chase that ends with a catch, or in the frame of the revive, is not an enemy
            // losing the player; asking for Playing at both calls keeps those out.
            if (!enemy->isChasing && was && level->state == LevelState::Playing && previous_ == LevelState::Playing) Say(Name(*enemy) + " has lost the player.");
            was = enemy->isChasing;
        }
        const bool exitShown = level->exitObject && level->exitObject->activeInHierarchy();
        if (exitShown && !exit_)
            Say("All " + std::to_string(level->GetBooksRequired()) + " books found: \"" +
                Text(UIManager::instance ? UIManager::instance->allBooksMessage.get() : nullptr) +
                "\" - the exit, a hatch in the library floor, glows green.");
        exit_ = exitShown;
        UIManager* ui = UIManager::instance.get();
        const bool scare = ui && ui->scareImage && ui->scareImage->activeInHierarchy();
        // A catch shows a scare picture as well, and the state check keeps it from being told as a
        // trigger. scare_ is updated in either case, so a picture still up after the revive isn't
        // taken for a new one.
        if (scare && !scare_ && level->state == LevelState::Playing) Say("A scream and a face fill the screen: a scare trigger fired.");
        scare_ = scare;
        for (TimeViewScreamer* look : run_.world().FindAll<TimeViewScreamer>()) {
            const bool shown = look->scareObject && look->scareObject->activeInHierarchy();
            // Both kinds of scare share this map under the object's path, which relies on no
            // object carrying one of each.
            bool& was = shown_[look->object().Path()];
            if (shown && !was) Say("A figure stands at the far end of the room, for as long as the player stays.");
            was = shown;
        }
        for (CommingScreamer* rush : run_.world().FindAll<CommingScreamer>()) {
            const bool shown = rush->scareAnimator && rush->scareAnimator->object().activeInHierarchy();
            bool& was = shown_[rush->object().Path()];
            if (shown && !was) Say("A figure rushes at the player across the room, and is gone.");
            was = shown;
        }
    }

    static std::string Name(const Character& enemy) {
        return dynamic_cast<const CrawlingVorlaine*>(&enemy) ? "The crawler" : "The tall one (" + enemy.object().name() + ")";
    }
    // The method hides the class of the same name inside Demo, hence vl::Text. A null text prints
    // as "?", so callers can pass on whatever they found.
    static std::string Text(const vl::Text* t) { return t ? t->text : std::string("?"); }

    std::ostream& out_;
    static inline std::ostringstream quiet_;  // failures of internal commands stay out of the story
    // Declared before pilot_ because members are built in this order and the autopilot is handed
    // the run.
    ScenarioRun run_;
    Autopilot pilot_;
    int line_ = 0;
    int keys_ = 0;
    bool exit_ = false, scare_ = false, watching_ = false;
    LevelState state_ = LevelState::Playing, previous_ = LevelState::Playing;
    std::map<std::string, bool> chasing_, shown_;
};

}  // namespace

int RunDemo(std::shared_ptr<FileSceneLoader> loader, std::ostream& out) {
    Demo demo(std::move(loader), out);
    return demo.Play();
}

}  // namespace vl

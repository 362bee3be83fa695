/*
 * Drives the game with seeded random events and checks its rules after each one. Run loads "Main"
 * and then repeats three steps whose order matters: Before takes a snapshot, Event does one random
 * thing, and After compares a new snapshot with the old. From the differences After counts the
 * deep states reached, and it reports broken rules and dead ends as findings. Since only the two
 * ends of an event are compared, what comes and goes within one event isn't counted. The random
 * picks come from one generator, so adding, dropping or moving a pick changes all that follows for
 * a given seed.
 */
#include "app/sim/Monkey.h"

#include <cmath>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/sim/Autopilot.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/Search.h"
#include "game/player/PlayerController.h"
#include "game/services/AdsServices.h"
#include "harness/Scenario.h"
#include "sdk/ads/TestAdNetwork.h"

namespace vl {
namespace {

constexpr float kFps = 30;
// At 30 frames a second this makes 3600 frames.
constexpr double kStuckSeconds = 120;  // no way on for this long is a finding
constexpr long kReportEvery = 5000;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Gathers what input can aim at. An inactive object ends the walk, as nothing below it can be
// active. A button that also has a RectTransform lands in both lists, so it can be dragged as well
// as pressed; a root is never a surface.
void Collect(SceneObject& o, std::vector<SceneObject*>& buttons, std::vector<SceneObject*>& surfaces) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (auto* b = dynamic_cast<Button*>(c.get()); b && b->IsInteractable()) buttons.push_back(&o);
        else if (c->typeName() == "RectTransform" && o.parentObject()) surfaces.push_back(&o);
    }
    for (const auto& child : o.children()) Collect(*child, buttons, surfaces);
}

class Monkey {
public:
    Monkey(std::shared_ptr<FileSceneLoader> loader, std::uint32_t seed, std::ostream& out)
        : rng_(seed), out_(out), run_(Options(loader, seed)), pilot_(run_) {}

    int Run(long events) {
        log::SetSink({});  // the run's own capture keeps the lines; findings are what is printed
        Do("load Main");
        for (long i = 1; i <= events; ++i) {
            event_ = i;
            Before();
            Event();
            After();
            // A long run tells how far it got now and then, so that a run cut short still counts.
            if (i % kReportEvery == 0 && i < events) Summary("after ");
        }
        Summary("");
        return findings_;
    }

    // With 9000 frames it tells 300 s of game time. The names here must match the keys used in
    // After and Autopilot to the letter: counts_[k] makes a zero for an unknown one, so a misspelt
    // name would print 0 and not fail. The endl flushes, which keeps the line if the run is cut
    // short.
    void Summary(const char* prefix) {
        out_ << prefix << event_ << " events, " << run_.frame() << " frames ("
             << static_cast<long>(run_.frame() / kFps) << " s of game time); scenes visited:";
        for (const std::string& s : scenes_) out_ << " " << s;
        out_ << "; deep states:";
        for (const char* k : {"searches", "books", "keys", "unlocks", "catches", "revives", "wins", "night wins",
                              "autopilot stretches"})
            out_ << " " << k << " " << counts_[k] << ",";
        out_ << " " << findings_ << " finding" << (findings_ == 1 ? "" : "s") << std::endl;
    }

private:
    static ScenarioOptions Options(std::shared_ptr<FileSceneLoader> loader, std::uint32_t seed) {
        ScenarioOptions o;
        o.fps = kFps;
        o.seed = seed;
        o.loader = std::move(loader);
        o.out = &silent_;  // commands that cannot run now (no ad on screen, ...) are expected
        return o;
    }

    // Gives 0 to n - 1. n must be above zero, so lists are checked for being empty before a pick
    // from them.
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // The event number is passed as the line number, which ties a command to the event it belongs
    // to.
    void Do(const std::string& line) { run_.Execute(line, "monkey", static_cast<int>(event_)); }

    void Event() {
        std::vector<SceneObject*> buttons, surfaces;
        for (const auto& r : run_.world().roots()) Collect(*r, buttons, surfaces);
        GameManager* gm = GameManager::instance.get();
        const bool playing = gm && gm->state == LevelState::Playing;
        if (playing && Chance(12)) return Autopilot();
        // One roll from 0 to 99 chooses the kind, and each limit is the end of a share: 35 of 100
        // for presses, 15 for drags, 12 for keys. An empty list hands its share to the next
        // branch, so with no button on screen a roll of 10 becomes a drag, and with no surface
        // either, a key.
        const int kind = Pick(100);
        if (kind < 35 && !buttons.empty()) {
            Do("press " + Quote(buttons[Pick(static_cast<int>(buttons.size()))]->Path()));
        } else if (kind < 50 && !surfaces.empty()) {
            // Offsets run from -400 to 400 across and from -200 to 200 down or up.
            Do("drag " + Quote(surfaces[Pick(static_cast<int>(surfaces.size()))]->Path()) + " " +
               std::to_string(Pick(801) - 400) + " " + std::to_string(Pick(401) - 200));
        } else if (kind < 62) {
            static const char* keys[] = {"W", "A", "S", "D", "LeftShift", "Space", "E"};
            const std::string key = keys[Pick(7)];
            Do("key down " + key);
            // Holds the key for 1 to 60 frames, up to two seconds; the release follows in the same
            // event, so no key stays down into the next.
            Do("frames " + std::to_string(1 + Pick(60)));  // a hold
            Do("key up " + key);
        } else if (kind < 67) {
            Do("key press Escape");  // the phone's back button
        } else if (kind < 80) {
            static const char* ads[] = {"ads fill on", "ads fill off", "ads fail \"monkey\"", "ads close",
                                        "ads reward", "ads watch", "ads duplicate on", "ads duplicate off",
                                        "ads late 0", "ads late 2", "ads reward-thread", "ads tap",
                                        "ads thread worker", "ads thread caller"};
            // The pick has to equal the length of the list above, as the 7 does for the keys.
            Do(ads[Pick(14)]);
        } else {
            // Mostly a short wait of up to 30 frames; rolls of 95 and more wait up to 300, ten
            // seconds, which gives slow things time to happen.
            Do("frames " + std::to_string(1 + Pick(kind < 95 ? 30 : 300)));
        }
    }

    // The autopilot plays toward the level's next goal for a while: the books while some are
    // missing (through a locked door when that is the way), then the exit; now and then a step
    // of its own choosing instead.
    void Autopilot() {
        ++counts_["autopilot stretches"];
        std::string error;
        const GameManager* gm = GameManager::instance.get();
        if (gm && Chance(70)) {
            if (gm->booksFound >= gm->booksRequired) pilot_.WalkIntoExit(error);
            else if (!pilot_.SearchForBooks(error)) pilot_.UnlockNearestDoor(error);
            // The result of the stretch is not looked at: failing or being caught is a normal end
            // here, and a revive is left to a later ad event. Only the caught mark is wiped for
            // the next stretch.
            pilot_.ClearCaught();
            return;
        }
        switch (Pick(4)) {
            case 0: pilot_.SearchNearest(error); break;
            case 1: pilot_.UnlockNearestDoor(error); break;
            case 2: pilot_.SearchForBooks(error); break;
            default: pilot_.WalkIntoExit(error); break;
        }
        pilot_.ClearCaught();
    }

    struct Seen {
        std::string scene;
        // Kept to tell whether the level is still the same one. After an event the old level may
        // be gone, so the pointer in before_ is only compared and never followed.
        const GameManager* gm = nullptr;
        LevelState state = LevelState::Playing;
        int books = 0, keys = 0, searchable = 0;
        bool night = false;
        bool hasPlayer = false;
        Vec3 player;
    };

    Seen Look() {
        Seen s;
        s.scene = run_.world().activeSceneName();
        if (const GameManager* gm = GameManager::instance.get()) {
            s.gm = gm;
            s.state = gm->state;
            s.books = gm->booksFound;
            s.keys = gm->keyCount;
            s.night = gm->night;
        }
        if (const PlayerController* p = run_.world().FindFirst<PlayerController>()) {
            s.hasPlayer = true;
            s.player = p->object().transform().position();
        }
        for (const auto& r : run_.world().roots()) CountSearchable(*r, s.searchable);
        return s;
    }
    // Unlike Collect this goes through inactive objects too, so a spot that is merely hidden
    // doesn't count as searched.
    static void CountSearchable(SceneObject& o, int& n) {
        for (const auto& c : o.components())
            if (const auto* spot = dynamic_cast<const Search*>(c.get()); spot && spot->searchable) ++n;
        for (const auto& child : o.children()) CountSearchable(*child, n);
    }

    void Before() { before_ = Look(); }

    void After() {
        const Seen now = Look();
        scenes_.insert(now.scene);
        // Counts are compared only within one level; a fresh level starts with its own numbers,
        // and the drop would look like unlocked doors or searched spots.
        const bool sameLevel = now.gm && now.gm == before_.gm && now.scene == before_.scene;
        if (const GameManager* gm = GameManager::instance.get()) {
            if (gm->booksFound < 0 || gm->booksFound > gm->booksRequired)
                Finding("books found " + std::to_string(gm->booksFound) + " of " + std::to_string(gm->booksRequired));
            if (gm->keyCount < 0) Finding("key count " + std::to_string(gm->keyCount));
        }
        if (sameLevel) {
            if (now.books > before_.books) counts_["books"] += now.books - before_.books;
            if (now.keys > before_.keys) counts_["keys"] += now.keys - before_.keys;
            // A key count that falls is read as doors opened: from 3 to 1 adds two unlocks.
            if (now.keys < before_.keys) counts_["unlocks"] += before_.keys - now.keys;
            if (now.searchable < before_.searchable) counts_["searches"] += before_.searchable - now.searchable;
            if (before_.state != now.state) {
                if (now.state == LevelState::Caught) ++counts_["catches"];
                if (before_.state == LevelState::Caught && now.state == LevelState::Playing) ++counts_["revives"];
                if (now.state == LevelState::Won) ++counts_[now.night ? "night wins" : "wins"];
            }
            // Held in place: a caught player waits for a revive, a winner for the next screen.
            if (before_.state != LevelState::Playing && before_.state == now.state && before_.hasPlayer &&
                now.hasPlayer && Distance(before_.player, now.player) > 1e-3f)
                Finding(std::string("the player moved while ") +
                        (now.state == LevelState::Caught ? "caught" : "the level was won"));
        }
        // Stuck: nothing on screen to press, no ad to close, and no player who can walk.
        std::vector<SceneObject*> buttons, surfaces;
        // Collected again because the event may have changed the screen since Event looked.
        for (const auto& r : run_.world().roots()) Collect(*r, buttons, surfaces);
        const auto network = AdsServices::TestNetwork();
        const bool adOnScreen = network && network->CurrentOverlay().kind != ads::OverlayKind::None;
        const PlayerController* player = run_.world().FindFirst<PlayerController>();
        const bool canWalk = player && player->enabled() && !player->frozen && now.gm &&
                             now.state == LevelState::Playing;
        if (!buttons.empty() || adOnScreen || canWalk) {
            lastWayOn_ = run_.frame();
        } else if (run_.frame() - lastWayOn_ > static_cast<long>(kStuckSeconds * kFps)) {
            Finding("stuck in " + now.scene + ": no button, no ad and no player who can move for " +
                    std::to_string(static_cast<int>(kStuckSeconds)) + " s");
            // Starts the wait over, so a dead end that lasts is reported once per 120 s and not
            // after each event.
            lastWayOn_ = run_.frame();
        }
    }

    void Finding(const std::string& what) {
        ++findings_;
        out_ << "event " << event_ << ", frame " << run_.frame() << ", " << run_.world().activeSceneName() << ": "
             << what << "\n";
    }

    // A stream without a buffer is in a failed state from the start and drops whatever is written
    // to it.
    static inline std::ostream silent_{nullptr};
    std::mt19937 rng_;
    std::ostream& out_;
    ScenarioRun run_;
    // Needs the vl:: because the method Autopilot hides the class name in here.
    vl::Autopilot pilot_;
    long event_ = 0;
    Seen before_;
    long long lastWayOn_ = 0;
    std::set<std::string> scenes_;
    std::map<std::string, long> counts_;
    int findings_ = 0;
};

}  // namespace

int RunMonkey(std::shared_ptr<FileSceneLoader> loader, std::uint32_t seed, long events, std::ostream& out) {
    return Monkey(std::move(loader), seed, out).Run(events);
}

}  // namespace vl

/*
 * Simulates an ads SDK offline, on a clock that the host moves with Advance. All state sits in one
 * TestAdCore behind one mutex; the ad objects given to the game hold just a weak reference to it
 * and a slot id. A public call changes state under the lock and gathers the resulting events, and
 * Finish then fires due timers, queues events meant for the worker thread and raises the others
 * once the lock is free. Both threads raise through Deliver, which looks the ad up again so that a
 * destroyed one hears nothing.
 */
#include "sdk/ads/TestAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <type_traits>

// A browser build without threads has no worker: events meant for it are raised on the
// caller's thread, which there is the only one.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHaveThreads = false;
#else
constexpr bool kHaveThreads = true;
#endif

namespace vl::ads {
namespace detail {
namespace {

// Frame steps such as 0.1 s do not add up exactly in binary; a deadline missed by less than this
// still counts as reached, so a host stepping 10 frames of 0.1 s reaches a 1 s load delay.
constexpr double kTimeTolerance = 1e-6;

enum class EventType { Loaded,
                       FailedToLoad,
                       Opening,
                       Started,
                       Rewarded,
                       Closed,
                       LeavingApplication };

// An event on its way to an ad. It names the slot by id rather than holding the object, so waiting
// events don't keep a dropped ad alive.
struct PendingEvent {
    std::uint64_t id = 0;  // slot of the ad object
    EventType type = EventType::Loaded;
    std::string message;  // FailedToLoad
    Reward reward;        // Rewarded
};

enum class TimerKind { LoadResult,
                       VideoEnd,
                       LateReward };

// Something that happens at a later simulated time. Timers are kept unsorted; RunTimersUntil picks
// the earliest by due, then seq.
struct Timer {
    double due = 0;
    std::uint64_t seq = 0;  // orders timers due at the same time
    TimerKind kind = TimerKind::LoadResult;
    std::uint64_t id = 0;
    std::uint64_t generation = 0;  // LoadResult: load generation; VideoEnd: showing serial
    bool fill = false;
    std::string message;
    Reward reward;
};

// The core's record of one ad object. The reference is weak, so the game ends an ad's life by
// dropping it; the slot itself stays until Prune.
struct Slot {
    AdKind kind = AdKind::Banner;
    std::weak_ptr<AdObject> object;
    std::string adUnit;
    AdSize size = AdSize::SmartBanner;
    AdPosition position = AdPosition::Bottom;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
    std::uint64_t loadGeneration = 0;  // a newer load supersedes a pending result
};

// The one full-screen ad now on screen. It copies the ad unit so the overlay can be described
// without its slot.
struct Showing {
    std::uint64_t id = 0;
    OverlayKind kind = OverlayKind::None;
    std::string adUnit;
    double closableAt = 0;  // interstitial
    double endsAt = 0;      // rewarded
    std::uint64_t serial = 0;
    bool rewardEarned = false;
};

struct ForcedLoad {
    bool fill = false;
    std::string message;
    std::optional<AdKind> only;
    int remaining = 0;  // loads this outcome still applies to
};

// Log calls this with the core's mutex held in several places, so a sink must not call back into
// the network: the mutex is not recursive and the call would deadlock.
void WriteLine(const std::function<void(std::string_view)>& sink, const std::string& line) {
    if (sink)
        sink(line);
    else
        std::cerr << line << '\n';
}

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "Banner";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::RewardedVideo: return "RewardedVideo";
    }
    // Reached only by a value outside the enum.
    return "";
}

// Settings with every value in its range; each value moved into range is logged.
TestAdSettings Validated(TestAdSettings s) {
    const auto check = [&](double& value, double lo, double hi, const char* name) {
        // NaN fails both comparisons and so falls through to the correction, where it becomes lo
        // because clamp can't order it. A fillRate of 1.5 becomes 1.
        if (value >= lo && value <= hi) return;
        const double fixed = std::isnan(value) ? lo : std::clamp(value, lo, hi);
        std::ostringstream line;
        line << "TestAdNetwork: " << name << " " << value << " is out of range; using " << fixed;
        WriteLine(s.log, line.str());
        value = fixed;
    };
    // With the largest finite double as the bound, an infinite setting is replaced by a finite
    // one.
    constexpr double kMax = std::numeric_limits<double>::max();
    check(s.loadDelaySeconds, 0, kMax, "loadDelaySeconds");
    check(s.fillRate, 0, 1, "fillRate");
    check(s.rewardedVideoSeconds, 0, kMax, "rewardedVideoSeconds");
    check(s.interstitialCloseAfterSeconds, 0, kMax, "interstitialCloseAfterSeconds");
    check(s.lateRewardSeconds, 0, kMax, "lateRewardSeconds");
    check(s.rewardAmount, -kMax, kMax, "rewardAmount");
    return s;
}

// A template because the ad classes share event names but no base that declares them. Started and
// Rewarded exist on the rewarded video alone, so if constexpr leaves those calls out for the other
// types.
template <class Ad>
void RaiseOn(Ad& ad, const Sender& sender, const PendingEvent& ev) {
    switch (ev.type) {
        case EventType::Loaded: ad.loaded.Raise(sender, {}); break;
        case EventType::FailedToLoad: ad.failedToLoad.Raise(sender, {ev.message}); break;
        case EventType::Opening: ad.opening.Raise(sender, {}); break;
        case EventType::Closed: ad.closed.Raise(sender, {}); break;
        case EventType::LeavingApplication: ad.leavingApplication.Raise(sender, {}); break;
        case EventType::Started:
            if constexpr (std::is_same_v<Ad, RewardedVideoAd>) ad.started.Raise(sender, {});
            break;
        case EventType::Rewarded:
            if constexpr (std::is_same_v<Ad, RewardedVideoAd>) ad.rewarded.Raise(sender, ev.reward);
            break;
    }
}

}  // namespace

// The state shared by the network, its ad handles and the worker. Load, IsLoaded, Show, SetHidden,
// Destroy, Deliver and WorkerLoop take the mutex themselves and must be called without it. The
// other helpers that touch state expect the caller to hold it, and Finish releases it.
struct TestAdCore : std::enable_shared_from_this<TestAdCore> {
    mutable std::mutex mutex;
    std::condition_variable workReady;  // worker: queue not empty or stopping
    std::condition_variable workIdle;   // WaitIdle: queue drained
    TestAdSettings settings;
    std::mt19937_64 rng;
    double now = 0;
    std::uint64_t nextId = 1;
    std::uint64_t nextSeq = 1;
    std::uint64_t nextSerial = 1;
    std::map<std::uint64_t, Slot> slots;
    std::shared_ptr<RewardedVideoAd> rewarded;  // the SDK keeps its shared object for the whole run
    std::vector<Timer> timers;
    std::optional<Showing> showing;
    std::deque<ForcedLoad> forced;
    std::optional<std::string> failAll;
    bool initialized = false;
    std::string appId;
    std::deque<SdkCall> calls;  // the latest kCallLogSize
    // The transparent comparator lets CallCount look up a string_view without building a string.
    std::map<std::string, std::size_t, std::less<>> callCounts;
    std::deque<PendingEvent> queue;  // for the worker
    // An event leaves the queue before its handlers run, so an empty queue alone doesn't mean that
    // delivery is over. WaitIdle checks this flag as well.
    bool busy = false;               // the worker is delivering
    bool stopping = false;
    std::thread::id workerId;

    using Lock = std::unique_lock<std::mutex>;
    using Events = std::vector<PendingEvent>;

    void Log(const std::string& line) const { WriteLine(settings.log, line); }

    // Joins verb and kind into the name that CallCount looks up, such as LoadBanner, and stamps
    // the call with the simulated time.
    void Record(const char* verb, AdKind kind, const std::string& argument, bool defaultRequest = true) {
        Record({std::string(verb) + KindName(kind), argument, defaultRequest, now});
    }
    // A long run makes calls without end: the log keeps the latest, the counts keep every one.
    void Record(SdkCall call) {
        // Counted first, because the next line moves the name away.
        ++callCounts[call.name];
        calls.push_back(std::move(call));
        if (calls.size() > kCallLogSize) calls.pop_front();
    }

    // Results still to come for an ad: a newer load, or the ad's end, makes them moot.
    void DropLoadTimers(std::uint64_t id) {
        std::erase_if(timers, [id](const Timer& t) { return t.kind == TimerKind::LoadResult && t.id == id; });
    }

    Slot* Find(std::uint64_t id) {
        const auto it = slots.find(id);
        return it == slots.end() ? nullptr : &it->second;
    }

    // Forgets objects the game has dropped; the showing one stays until it closes.
    void Prune() {
        // Runs only when an ad is created, so a dropped ad's slot can linger until then. Code that
        // walks the slots has to check for expired objects itself.
        std::erase_if(slots, [&](const auto& entry) {
            return entry.second.object.expired() && !(showing && showing->id == entry.first);
        });
        // VideoEnd and LateReward timers may stay: for a forgotten ad, the first finds no showing
        // with its serial and the second no slot to deliver to.
        std::erase_if(timers, [&](const Timer& t) { return t.kind == TimerKind::LoadResult && !slots.contains(t.id); });
    }

    template <class Impl>
    std::shared_ptr<Impl> Create(AdKind kind, const std::string& adUnit, AdSize size, AdPosition position) {
        Prune();
        // Ids grow and are not reused, so the map is in creation order and a late event can't
        // reach a newer ad by mistake.
        const std::uint64_t id = nextId++;
        // The handle gets a weak reference. The core owns the rewarded video, so a strong one back
        // would form a cycle and neither would be freed.
        auto object = std::make_shared<Impl>(weak_from_this(), id);
        Slot slot;
        slot.kind = kind;
        slot.object = object;
        slot.adUnit = adUnit;
        slot.size = size;
        slot.position = position;
        slots.emplace(id, std::move(slot));
        return object;
    }

    // Outcome of a load made now: fill, or the failure message.
    std::pair<bool, std::string> Decide(AdKind kind, const std::string& adUnit) {
        // The order matters. Setup errors and failAll are settled before the forced outcomes, so a
        // load they reject doesn't use one up.
        if (adUnit.empty()) return {false, std::string(kEmptyAdUnitMessage)};
        if (!initialized) return {false, std::string(kNotInitializedMessage)};
        if (appId.empty()) return {false, std::string(kEmptyAppIdMessage)};
        if (failAll) return {false, *failAll};
        // The first entry that fits the kind wins: an interstitial load passes over an entry meant
        // for banners and leaves its count alone.
        const auto it = std::find_if(forced.begin(), forced.end(),
                                     [&](const ForcedLoad& f) { return !f.only || *f.only == kind; });
        if (it != forced.end()) {
            std::pair<bool, std::string> outcome{it->fill, it->message};
            // Entries are queued with a count of at least 1, so one with 2 serves two loads and is
            // erased as it reaches 0.
            if (--it->remaining == 0) forced.erase(it);
            return outcome;
        }
        // 53 random bits give a uniform value in [0, 1): rate 0 never fills, rate 1 always does.
        const double draw = static_cast<double>(rng() >> 11) * 0x1.0p-53;
        // Loads settled earlier draw no number, so the seed's sequence is spent only on loads that
        // get this far.
        if (draw < settings.fillRate) return {true, {}};
        return {false, std::string(kNoFillMessage)};
    }

    void AddTimer(Timer timer) {
        timer.seq = nextSeq++;
        timers.push_back(std::move(timer));
    }

    // Needs a current showing. Marking the reward as earned first keeps VideoEnd and WatchToEnd
    // from both granting it. With lateRewardSeconds 2 at time 30, the reward becomes a timer due
    // at 32, or two such timers if duplicateReward is set.
    void EarnReward(Events& out) {
        showing->rewardEarned = true;
        const Reward reward{settings.rewardType, settings.rewardAmount};
        const int count = settings.duplicateReward ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            if (settings.lateRewardSeconds > 0) {
                Timer late;
                late.due = now + settings.lateRewardSeconds;
                late.kind = TimerKind::LateReward;
                late.id = showing->id;
                late.reward = reward;
                AddTimer(std::move(late));
            } else {
                out.push_back({showing->id, EventType::Rewarded, {}, reward});
            }
        }
    }

    void Fire(const Timer& timer, Events& out) {
        switch (timer.kind) {
            case TimerKind::LoadResult: {
                Slot* slot = Find(timer.id);
                // A result counts only for the load that asked for it. A slot that is gone,
                // destroyed or loading again ignores it.
                if (!slot || slot->destroyed || slot->loadGeneration != timer.generation) return;
                // The state changes here, ahead of delivery, so IsLoaded can already be true while
                // the loaded event still waits for the worker.
                slot->loaded = timer.fill;
                if (timer.fill)
                    out.push_back({timer.id, EventType::Loaded, {}, {}});
                else
                    out.push_back({timer.id, EventType::FailedToLoad, timer.message, {}});
                return;
            }
            case TimerKind::VideoEnd:
                // Closing a video leaves its end timer in place. If a 30 s video is closed at 5 s
                // and a new one is shown at 10 s, the old timer still fires at 30 s, but its
                // serial doesn't match and the new showing earns nothing.
                if (showing && showing->serial == timer.generation && !showing->rewardEarned) EarnReward(out);
                return;
            case TimerKind::LateReward:
                // Doesn't look at the showing, so a late reward arrives even after the ad has
                // closed.
                out.push_back({timer.id, EventType::Rewarded, {}, timer.reward});
                return;
        }
    }

    // Fires every timer due by `target` in time order, moving the clock to each one as it fires.
    void RunTimersUntil(double target, Events& out) {
        // The search starts over after each timer because Fire may add one that is also due. If a
        // video ends at 30 with a reward 2 s late, one step to 60 fires both, at 30 and at 32.
        for (;;) {
            auto next = timers.end();
            for (auto it = timers.begin(); it != timers.end(); ++it) {
                if (it->due > target + kTimeTolerance) continue;
                if (next == timers.end() || std::tie(it->due, it->seq) < std::tie(next->due, next->seq)) next = it;
            }
            if (next == timers.end()) break;
            // Taken out before firing, since the erase and any timer that Fire adds can invalidate
            // the iterator.
            const Timer timer = std::move(*next);
            timers.erase(next);
            // max keeps the clock from running backwards when a timer was due before now.
            now = std::max(now, timer.due);
            Fire(timer, out);
        }
        now = std::max(now, target);
    }

    bool OnWorker(const PendingEvent& ev) const {
        if (!kHaveThreads) return false;  // no worker: every event is the caller's
        // With rewardOnWorkerThread alone, only rewards change threads, so a reward then has no
        // fixed order against the events the caller raises, closed included.
        return settings.eventThread == EventThread::Worker ||
               (ev.type == EventType::Rewarded && settings.rewardOnWorkerThread);
    }

    // Ends every public call: fires what is due, hands worker events over, releases the lock and
    // raises the caller's events.
    void Finish(Lock& lock, Events& out) {
        // This is what makes a zero delay work: a load due now gets its result here, and on the
        // caller's thread its event is raised before Load returns.
        RunTimersUntil(now, out);
        Events mine;
        bool handedOver = false;
        for (PendingEvent& ev : out) {
            if (OnWorker(ev)) {
                queue.push_back(std::move(ev));
                handedOver = true;
            } else {
                mine.push_back(std::move(ev));
            }
        }
        // Deliver takes this same mutex, and handlers may call back into the network, so the lock
        // must be free. It stays free on return: callers must not touch the core's state after
        // Finish.
        lock.unlock();
        if (handedOver) workReady.notify_one();
        for (const PendingEvent& ev : mine) Deliver(ev);
    }

    // Called without the lock. The object is held for the call, so the sender stays valid.
    void Deliver(const PendingEvent& ev) {
        // Looked up anew for each event, because an earlier handler may have destroyed the ad. If
        // the opening handler of a tapped banner calls Destroy, the leavingApplication and closed
        // events behind it are dropped.
        std::shared_ptr<AdObject> object;
        {
            Lock lock(mutex);
            const Slot* slot = Find(ev.id);
            if (!slot || slot->destroyed) return;
            object = slot->object.lock();
        }
        if (!object) return;
        switch (object->Kind()) {
            // Kind is final in each interface class, so it settles which cast is valid.
            case AdKind::Banner: RaiseOn(static_cast<BannerView&>(*object), object, ev); break;
            case AdKind::Interstitial: RaiseOn(static_cast<InterstitialAd&>(*object), object, ev); break;
            case AdKind::RewardedVideo: RaiseOn(static_cast<RewardedVideoAd&>(*object), object, ev); break;
        }
    }

    // The worker's whole life: it sleeps until there is an event or a stop, and delivers one event
    // at a time, in queue order, with the lock released.
    void WorkerLoop() {
        Lock lock(mutex);
        for (;;) {
            workReady.wait(lock, [&] { return stopping || !queue.empty(); });
            // Stopping wins over events still queued; they are discarded below.
            if (stopping) break;
            const PendingEvent ev = std::move(queue.front());
            queue.pop_front();
            busy = true;
            lock.unlock();
            Deliver(ev);
            lock.lock();
            busy = false;
            // Checked after retaking the lock, because handlers may have queued more meanwhile.
            if (queue.empty()) workIdle.notify_all();
        }
        queue.clear();
        workIdle.notify_all();
    }

    // Operations of the ad objects, by slot id.

    void Load(std::uint64_t id, const AdRequest& request, const std::string* adUnit) {
        Lock lock(mutex);
        Slot* slot = Find(id);
        if (!slot) return;
        // Banners and interstitials pass null and keep the unit they were created with. The
        // rewarded video names one at each load.
        if (adUnit) slot->adUnit = *adUnit;
        // Recorded before the checks, so the call log also shows loads that are then ignored.
        Record("Load", slot->kind, slot->adUnit, request.IsDefault());
        if (slot->destroyed) {
            Log(std::string("TestAdNetwork: Load on a destroyed ") + KindName(slot->kind) + " ignored");
            return;
        }
        if (showing && showing->id == id) {
            Log(std::string("TestAdNetwork: Load while the ") + KindName(slot->kind) + " is showing ignored");
            return;
        }
        // A reload gives up the ad already held: IsLoaded is false until the new result arrives,
        // even if that is a failure.
        slot->loaded = false;
        // The outcome is fixed now and only announced later, so outcomes forced after this call
        // don't change it.
        const auto [fill, message] = Decide(slot->kind, slot->adUnit);
        Timer timer;
        timer.due = now + settings.loadDelaySeconds;
        timer.kind = TimerKind::LoadResult;
        timer.id = id;
        // Only the newest load reports. With a 1 s delay, loads at 0 and 0.5 s give a single
        // result, at 1.5 s.
        DropLoadTimers(id);
        timer.generation = ++slot->loadGeneration;
        timer.fill = fill;
        timer.message = message;
        AddTimer(std::move(timer));
        Events out;
        // Nothing has been gathered yet, but Finish still has to run for a load with no delay.
        Finish(lock, out);
    }

    bool IsLoaded(std::uint64_t id) const {
        std::lock_guard lock(mutex);
        const auto it = slots.find(id);
        return it != slots.end() && it->second.loaded && !it->second.destroyed;
    }

    void Show(std::uint64_t id) {
        Lock lock(mutex);
        Slot* slot = Find(id);
        if (!slot) return;
        Record("Show", slot->kind, {});
        // One full-screen ad at a time: a second Show is ignored, and its ad stays loaded for
        // later.
        if (slot->destroyed || !slot->loaded || showing) return;
        Events out;
        Showing show;
        show.id = id;
        show.adUnit = slot->adUnit;
        show.serial = nextSerial++;
        out.push_back({id, EventType::Opening, {}, {}});
        if (slot->kind == AdKind::Interstitial) {
            show.kind = OverlayKind::Interstitial;
            // Needs no timer, as nothing happens at this moment; Close and CurrentOverlay compare
            // it with the clock.
            show.closableAt = now + settings.interstitialCloseAfterSeconds;
        } else {
            // Only a rewarded video gets here, because a banner's Show goes to SetHidden.
            show.kind = OverlayKind::Rewarded;
            show.endsAt = now + settings.rewardedVideoSeconds;
            out.push_back({id, EventType::Started, {}, {}});
            Timer end;
            end.due = show.endsAt;
            end.kind = TimerKind::VideoEnd;
            end.id = id;
            end.generation = show.serial;
            AddTimer(std::move(end));
        }
        // Must be set before Finish: a video of length 0 ends inside that call, and its timer
        // looks for this showing.
        showing = std::move(show);
        Finish(lock, out);
    }

    // Changes the flag and raises no event. Load doesn't reset it, so a hidden banner stays hidden
    // through a reload.
    void SetHidden(std::uint64_t id, bool hidden) {
        std::lock_guard lock(mutex);
        if (Slot* slot = Find(id)) {
            Record(hidden ? "Hide" : "Show", slot->kind, {});
            slot->hidden = hidden;
        }
    }

    // Ends the ad without a closed event, even while it is showing. A second call does nothing and
    // isn't recorded.
    void Destroy(std::uint64_t id) {
        std::lock_guard lock(mutex);
        Slot* slot = Find(id);
        if (!slot || slot->destroyed) return;
        Record("Destroy", slot->kind, {});
        slot->destroyed = true;
        slot->loaded = false;
        DropLoadTimers(id);
        // The worker may already have taken one event off the queue; Deliver's destroyed check and
        // the handle's RemoveAll calls deal with that one.
        std::erase_if(queue, [id](const PendingEvent& ev) { return ev.id == id; });
        if (showing && showing->id == id) showing.reset();
    }

    // The overlay's close: marks the ad used and raises closed.
    void CloseShowing(Events& out) {
        // Needs a current showing, and reads its id before the reset below.
        if (Slot* slot = Find(showing->id)) slot->loaded = false;
        out.push_back({showing->id, EventType::Closed, {}, {}});
        showing.reset();
    }

    // The newest banner the game still holds.
    std::optional<std::uint64_t> NewestBanner() const {
        // Walks the ids from the highest down. Destroyed banners and dropped ones not yet pruned
        // are passed over, so an older banner can become the current one again.
        for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
            const Slot& slot = it->second;
            if (slot.kind == AdKind::Banner && !slot.destroyed && !slot.object.expired()) return it->first;
        }
        return std::nullopt;
    }
};

namespace {

// The objects handed to the game: thin handles onto their slot in the core. Once the network is
// gone every call does nothing.
template <class Interface>
class Handle : public Interface {
public:
    Handle(std::weak_ptr<TestAdCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}

    bool IsLoaded() const override {
        const auto core = core_.lock();
        return core && core->IsLoaded(id_);
    }

protected:
    template <class Call>
    void WithCore(Call call) const {
        // The locked pointer keeps the core alive for the whole call, even if a handler raised in
        // it destroys the network.
        if (auto core = core_.lock()) call(*core, id_);
    }

    // Marking the slot destroyed first stops new deliveries. RemoveAll then waits for a handler
    // running on another thread, and a delivery already past its check finds the lists empty. The
    // core's mutex must be free by then, as that handler may be waiting for it.
    void DestroyAndForgetHandlers() {
        WithCore([](TestAdCore& core, std::uint64_t id) { core.Destroy(id); });
        this->loaded.RemoveAll();
        this->failedToLoad.RemoveAll();
        this->opening.RemoveAll();
        this->closed.RemoveAll();
        this->leavingApplication.RemoveAll();
    }

private:
    std::weak_ptr<TestAdCore> core_;
    std::uint64_t id_;
};

class TestBanner final : public Handle<BannerView> {
public:
    using Handle::Handle;
    void Load(const AdRequest& request) override {
        WithCore([&](TestAdCore& core, std::uint64_t id) { core.Load(id, request, nullptr); });
    }
    void Show() override {
        // Only the flag changes: Show doesn't load, and a banner hidden before its load finishes
        // stays out of sight.
        WithCore([](TestAdCore& core, std::uint64_t id) { core.SetHidden(id, false); });
    }
    void Hide() override {
        WithCore([](TestAdCore& core, std::uint64_t id) { core.SetHidden(id, true); });
    }
    void Destroy() override { DestroyAndForgetHandlers(); }
};

class TestInterstitial final : public Handle<InterstitialAd> {
public:
    using Handle::Handle;
    void Load(const AdRequest& request) override {
        WithCore([&](TestAdCore& core, std::uint64_t id) { core.Load(id, request, nullptr); });
    }
    void Show() override {
        WithCore([](TestAdCore& core, std::uint64_t id) { core.Show(id); });
    }
    void Destroy() override { DestroyAndForgetHandlers(); }
};

class TestRewardedVideo final : public Handle<RewardedVideoAd> {
public:
    using Handle::Handle;
    void Load(const AdRequest& request, const std::string& adUnit) override {
        // The pointer need only last for this call, as the core copies the string into the slot.
        WithCore([&](TestAdCore& core, std::uint64_t id) { core.Load(id, request, &adUnit); });
    }
    void Show() override {
        WithCore([](TestAdCore& core, std::uint64_t id) { core.Show(id); });
    }
};

}  // namespace
}  // namespace detail

// The height follows the screen for a smart banner only: a 640 dp screen gives 50, while exactly
// 400 still gives 32.
float BannerHeightDp(AdSize size, float screenHeightDp) {
    if (size == AdSize::Banner) return 50;
    if (screenHeightDp <= 400) return 32;
    if (screenHeightDp <= 720) return 50;
    return 90;
}

TestAdNetwork::TestAdNetwork(TestAdSettings settings) : core_(std::make_shared<detail::TestAdCore>()) {
    // Settings and seed are in place before the thread starts, so the worker can't see them half
    // set.
    core_->settings = detail::Validated(std::move(settings));
    core_->rng.seed(core_->settings.seed);
    // The worker holds the core too, so it never outlives what it reads.
    if (!kHaveThreads) return;
    worker_ = std::thread([core = core_] { core->WorkerLoop(); });
    // The worker is already running, and other code reads its id under this lock.
    std::lock_guard lock(core_->mutex);
    core_->workerId = worker_.get_id();
}

TestAdNetwork::~TestAdNetwork() {
    {
        std::lock_guard lock(core_->mutex);
        // Set under the mutex, so the worker can't miss it between testing its condition and going
        // to sleep.
        core_->stopping = true;
        core_->queue.clear();
    }
    core_->workReady.notify_all();
    // Releases threads blocked in WaitIdle, whose condition also accepts stopping.
    core_->workIdle.notify_all();
    if (!worker_.joinable()) return;
    // A thread can't join itself. Detaching works because the worker's own reference keeps the
    // core alive until its loop ends.
    if (std::this_thread::get_id() == worker_.get_id()) {
        core_->Log("TestAdNetwork: destroyed from its own event handler; the worker is left to finish");
        worker_.detach();
    } else {
        worker_.join();
    }
}

void TestAdNetwork::Initialize(const std::string& appId) {
    std::lock_guard lock(core_->mutex);
    core_->Record({"Initialize", appId, true, core_->now});
    // An empty app id still counts as initialized; loads then fail with the message for an empty
    // app id.
    core_->initialized = true;
    core_->appId = appId;
}

std::shared_ptr<BannerView> TestAdNetwork::CreateBanner(const std::string& adUnit, AdSize size,
                                                        AdPosition position) {
    std::lock_guard lock(core_->mutex);
    core_->Record("Create", AdKind::Banner, adUnit);
    return core_->Create<detail::TestBanner>(AdKind::Banner, adUnit, size, position);
}

std::shared_ptr<InterstitialAd> TestAdNetwork::CreateInterstitial(const std::string& adUnit) {
    std::lock_guard lock(core_->mutex);
    core_->Record("Create", AdKind::Interstitial, adUnit);
    // Size and position merely fill the slot here, since BannerState reads them from banners
    // alone.
    return core_->Create<detail::TestInterstitial>(AdKind::Interstitial, adUnit, AdSize::SmartBanner,
                                                   AdPosition::Bottom);
}

std::shared_ptr<RewardedVideoAd> TestAdNetwork::RewardedVideo() {
    std::lock_guard lock(core_->mutex);
    // Made on the first call and kept by the core, so it outlasts the game's references. Its ad
    // unit stays empty until a load names one.
    if (!core_->rewarded)
        core_->rewarded = core_->Create<detail::TestRewardedVideo>(AdKind::RewardedVideo, {},
                                                                   AdSize::SmartBanner, AdPosition::Bottom);
    return core_->rewarded;
}

TestAdSettings TestAdNetwork::Settings() const {
    std::lock_guard lock(core_->mutex);
    return core_->settings;
}

void TestAdNetwork::SetSettings(TestAdSettings settings) {
    // Done before locking, so messages about corrected values reach the sink with the mutex free.
    settings = detail::Validated(std::move(settings));
    std::lock_guard lock(core_->mutex);
    // Reseeding only on a new seed lets a test change another setting mid-run without restarting
    // the sequence of fills.
    if (settings.seed != core_->settings.seed) core_->rng.seed(settings.seed);
    core_->settings = std::move(settings);
}

void TestAdNetwork::Advance(double seconds) {
    detail::TestAdCore::Lock lock(core_->mutex);
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0) || std::isinf(seconds)) {
        std::ostringstream line;
        line << "TestAdNetwork: Advance(" << seconds << ") ignored; seconds must be finite and >= 0";
        core_->Log(line.str());
        return;
    }
    detail::TestAdCore::Events out;
    // Events are raised after the whole step. If a load is due at 1 and the step goes from 0 to 5,
    // a handler on this thread reads 5 from Now, and a load it starts counts its delay from 5.
    core_->RunTimersUntil(core_->now + seconds, out);
    core_->Finish(lock, out);
}

double TestAdNetwork::Now() const {
    std::lock_guard lock(core_->mutex);
    return core_->now;
}

// Waits for queued events and the one being delivered, not for timers, which need Advance.
void TestAdNetwork::WaitIdle() {
    detail::TestAdCore::Lock lock(core_->mutex);
    // On the worker this would wait for the very event whose handler is calling.
    if (std::this_thread::get_id() == core_->workerId) return;
    core_->workIdle.wait(lock, [&] { return core_->stopping || (core_->queue.empty() && !core_->busy); });
}

std::thread::id TestAdNetwork::WorkerThreadId() const {
    std::lock_guard lock(core_->mutex);
    return core_->workerId;
}

Overlay TestAdNetwork::CurrentOverlay() const {
    std::lock_guard lock(core_->mutex);
    Overlay overlay;
    if (!core_->showing) return overlay;
    const detail::Showing& show = *core_->showing;
    overlay.kind = show.kind;
    overlay.adUnit = show.adUnit;
    if (show.kind == OverlayKind::Interstitial) {
        overlay.secondsRemaining = std::max(0.0, show.closableAt - core_->now);
        // Uses the same tolerance as Close, so the two agree. With 5 s to wait, time 3 shows 2 s
        // left and no closing yet.
        overlay.canClose = overlay.secondsRemaining <= detail::kTimeTolerance;
    } else {
        overlay.secondsRemaining = std::max(0.0, show.endsAt - core_->now);
        // A video may be closed at any time; closing it early just forgoes the reward.
        overlay.canClose = true;
        overlay.rewardEarned = show.rewardEarned;
    }
    if (overlay.secondsRemaining <= detail::kTimeTolerance) overlay.secondsRemaining = 0;
    return overlay;
}

BannerDisplay TestAdNetwork::BannerState() const {
    std::lock_guard lock(core_->mutex);
    BannerDisplay display;
    // Older banners are left out even if they are loaded. With no banner held, the default display
    // is returned.
    if (const auto id = core_->NewestBanner()) {
        const detail::Slot* slot = core_->Find(*id);
        display.visible = slot->loaded && !slot->hidden;
        display.adUnit = slot->adUnit;
        display.size = slot->size;
        display.position = slot->position;
    }
    return display;
}

bool TestAdNetwork::Close() {
    detail::TestAdCore::Lock lock(core_->mutex);
    auto& showing = core_->showing;
    if (!showing) return false;
    // The interstitial stays up, with no event raised, until its waiting time is over.
    if (showing->kind == OverlayKind::Interstitial && core_->now + detail::kTimeTolerance < showing->closableAt)
        return false;
    detail::TestAdCore::Events out;
    core_->CloseShowing(out);
    core_->Finish(lock, out);
    return true;
}

// Jumps to the end without moving the clock, and ends an interstitial even before it could be
// closed. The reward comes before closed in the event list, unless lateRewardSeconds puts it on a
// timer.
bool TestAdNetwork::WatchToEnd() {
    detail::TestAdCore::Lock lock(core_->mutex);
    auto& showing = core_->showing;
    if (!showing) return false;
    detail::TestAdCore::Events out;
    // The end timer may have granted the reward already.
    if (showing->kind == OverlayKind::Rewarded && !showing->rewardEarned) core_->EarnReward(out);
    core_->CloseShowing(out);
    core_->Finish(lock, out);
    return true;
}

bool TestAdNetwork::Tap() {
    detail::TestAdCore::Lock lock(core_->mutex);
    detail::TestAdCore::Events out;
    if (core_->showing) {
        // The overlay stays open after a tap and still has to be closed.
        out.push_back({core_->showing->id, detail::EventType::LeavingApplication, {}, {}});
    } else {
        const auto id = core_->NewestBanner();
        const detail::Slot* banner = id ? core_->Find(*id) : nullptr;
        // With no visible banner, nothing was tapped and nothing is raised.
        if (!banner || !banner->loaded || banner->hidden) return false;
        out.push_back({*id, detail::EventType::Opening, {}, {}});
        out.push_back({*id, detail::EventType::LeavingApplication, {}, {}});
        out.push_back({*id, detail::EventType::Closed, {}, {}});
    }
    core_->Finish(lock, out);
    return true;
}

void TestAdNetwork::ForceNextLoads(int count, bool fill, std::string_view failMessage,
                                   std::optional<AdKind> only) {
    std::lock_guard lock(core_->mutex);
    if (count < 0) {
        core_->Log("TestAdNetwork: ForceNextLoads(" + std::to_string(count) + ") ignored; count must be >= 0");
        return;
    }
    // Entries are used in the order they were added: one forced failure followed by two forced
    // fills gives fail, fill, fill. A count of 0 adds nothing.
    if (count > 0) core_->forced.push_back({fill, fill ? std::string() : std::string(failMessage), only, count});
}

void TestAdNetwork::FailAllLoads(std::string_view message) {
    std::lock_guard lock(core_->mutex);
    // Holds until ClearForcedLoads, and a second call replaces the message.
    core_->failAll = std::string(message);
}

void TestAdNetwork::ClearForcedLoads() {
    std::lock_guard lock(core_->mutex);
    // Loads already waiting for their result keep the outcome they were given.
    core_->forced.clear();
    core_->failAll.reset();
}

std::vector<SdkCall> TestAdNetwork::Calls() const {
    std::lock_guard lock(core_->mutex);
    // A copy, oldest call first, so the caller can read it while the log goes on changing.
    return {core_->calls.begin(), core_->calls.end()};
}

std::size_t TestAdNetwork::CallCount(std::string_view name) const {
    std::lock_guard lock(core_->mutex);
    const auto it = core_->callCounts.find(name);
    // Counts also include calls that have since dropped out of the log; a name not yet recorded
    // gives 0.
    return it == core_->callCounts.end() ? 0 : it->second;
}

std::size_t TestAdNetwork::PendingTimers() const {
    std::lock_guard lock(core_->mutex);
    // Includes the end timer of a video closed early, until the clock passes its time.
    return core_->timers.size();
}

}  // namespace vl::ads

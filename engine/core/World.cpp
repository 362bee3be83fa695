/*
 * Keeps the object trees, the installed systems and the frame loop that calls the components'
 * steps. Activation and destruction are tree walks that call into components, and a component may
 * call back into the world; so the walks index their lists afresh, and some hold Refs to notice
 * when an object has gone. Destroy only queues its target, which is freed when the queue is
 * processed at the end of a frame or during a scene load. RunFrame fixes the order of everything
 * else, and the step lists keep null holes until a point where they can be compacted.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemoryStore.h"

namespace vl {

// ---------------------------------------------------------------- sequences and scheduled calls

// A component that never started a sequence or scheduled a call has none to stop: most
// components of a level never do, and a level taken down stops them all.
SequenceHandle World::StartSequence(Component& owner, Sequence sequence) {
    // A destroyed component, or one on an inactive object, cannot run sequences.
    const bool canRun = !owner.destroyed_ && owner.object().activeInHierarchy();
    owner.hadSequences_ = owner.hadSequences_ || canRun;
    return sequences_.Start(owner, std::move(sequence), canRun);
}

void World::StopSequences(Component& owner) {
    if (owner.hadSequences_) sequences_.StopAll(owner);
}

void World::AddInvoke(Component& owner, const std::string& name, std::function<void()> call, float delay,
                      float period, bool repeating) {
    // The destroy steps cancel the owner's calls before OnDestroy runs, so a call added from there
    // would outlive the component.
    if (owner.destroyed_) return;
    owner.hadCalls_ = true;
    calls_.Add(owner, name, std::move(call), time_.time, delay, period, repeating);
}

void World::CancelInvokes(Component& owner, const std::string* name) {
    if (owner.hadCalls_) calls_.Cancel(owner, name);
}

bool World::IsInvoking(const Component& owner, const std::string& name) const {
    return owner.hadCalls_ && calls_.IsScheduled(owner, name);
}

// ---------------------------------------------------------------- step lists

void World::StepList::Add(Component* c, int& slot) {
    // The slot is the component's own index into items, negative while it is not listed; adding
    // twice therefore does nothing.
    if (slot >= 0) return;
    slot = static_cast<int>(items.size());
    items.push_back(c);
}

void World::StepList::Remove(int& slot) {
    if (slot < 0) return;
    // Leaves a hole and does not erase: a pass may be going through items by index, and the slots
    // of the other components must stay right.
    items[slot] = nullptr;
    slot = -1;
    ++holes;
}

// Closes the holes, keeps the order and rewrites the moved slots: [a, null, b] becomes [a, b], and
// b's slot goes from 2 to 1.
void World::StepList::Compact(int Component::*slotMember) {
    if (holes == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < items.size(); ++r) {
        if (!items[r]) continue;
        items[w] = items[r];
        items[w]->*slotMember = static_cast<int>(w);
        ++w;
    }
    items.resize(w);
    holes = 0;
}

// ---------------------------------------------------------------- world

namespace {
World*& CurrentWorld() {
    static World* w = nullptr;
    return w;
}
}  // namespace

// Only this constructor makes the world the current one; a world built through Scratch leaves
// Current() as it was.
World::World() : World(Scratch{}) { CurrentWorld() = this; }

World::World(Scratch)
    : headlessPlatform_(std::make_unique<HeadlessPlatform>()), store_(std::make_shared<MemoryStore>()) {
    platform_ = headlessPlatform_.get();
}

World::~World() {
    // Tear down like a scene unload: disable and destroy steps run for everything.
    while (!roots_.empty()) {
        // Taken from the list anew each time, since a destroy step may add or remove roots.
        SceneObject& last = *roots_.back();
        DestroyNow(last);
    }
    sequences_.Clear();
    calls_.Clear();
    // Systems go after the objects, whose destroy steps may still reach for them.
    systems_.clear();
    if (CurrentWorld() == this) CurrentWorld() = nullptr;
}

World* World::Current() { return CurrentWorld(); }

void World::SetPlatform(Platform* platform) { platform_ = platform ? platform : headlessPlatform_.get(); }
void World::SetStore(std::shared_ptr<KeyValueStore> store) {
    store_ = store ? std::move(store) : std::make_shared<MemoryStore>();
}

WorldSystem* World::AddSystem(std::type_index type, SystemOrder order, std::unique_ptr<WorldSystem> system) {
    WorldSystem* raw = system.get();
    // Goes in before the first system of a higher order, so systems of equal order stay in the
    // order they were added.
    auto at = std::find_if(systems_.begin(), systems_.end(), [&](const InstalledSystem& s) { return s.order > order; });
    systems_.insert(at, InstalledSystem{order, std::move(system)});
    systemsByType_[type] = raw;
    return raw;
}

void World::MissingSystem(const char* type) {
    log::Error(std::string("World::Get: no ") + type + " is installed (World::Install makes one)");
    std::abort();
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(*this, std::move(name)));
    SceneObject& o = *obj;
    auto t = std::make_unique<Transform>();
    o.transform_ = t.get();
    t->object_ = &o;
    t->typeName_ = &TypeNameOf<Transform>();
    // Marked as created by hand, so CreateComponent passes the transform over.
    t->created_ = true;
    o.components_.push_back(std::move(t));
    o.building_ = buildDepth_ > 0;
    // Objects made during a build are only collected here; EndBuild activates them when the
    // outermost build closes.
    if (o.building_) built_.push_back(&o);
    if (parent) {
        o.parent_ = &parent->object();
        o.building_ = o.building_ || o.parent_->building_;
        parent->object().children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    if (!o.building_ && (!o.parent_ || o.parent_->activeInHierarchy_)) ActivateTree(o);
    return o;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    assert(buildDepth_ > 0);
    // Builds may nest, and only the outermost end activates anything.
    if (--buildDepth_ > 0) return;
    // Held as Refs, because the steps run further down may destroy objects of this same build.
    std::vector<Ref<SceneObject>> built;
    for (SceneObject* o : built_) built.emplace_back(o);
    built_.clear();
    std::function<void(SceneObject&)> clear = [&](SceneObject& o) {
        o.building_ = false;
        for (auto& ch : o.children_) clear(*ch);
    };
    for (auto& r : built)
        if (r) clear(*r);
    // Only the top of each built hierarchy starts the activation walk; every top is
    // marked active before the first creation step runs.
    std::vector<Ref<SceneObject>> tops;
    for (auto& r : built) {
        if (!r) continue;
        SceneObject* p = r->parent_;
        // With a built parent P and its child C, only P is a top, since P's walk covers C. An
        // object built under a parent that was there before is a top as well.
        bool topOfBuild = !p || std::none_of(built.begin(), built.end(), [&](const Ref<SceneObject>& b) { return b.get() == p; });
        if (topOfBuild && r->activeSelf_ && !r->activeInHierarchy_ && (!p || p->activeInHierarchy_)) {
            MarkActive(*r);
            tops.push_back(r);
        }
    }
    for (auto& r : tops)
        if (r && r->activeInHierarchy_) RunActivation(*r);
    ForEachSystem([](WorldSystem& s) { s.OnSceneLoaded(); });
}

void World::CreateComponent(Component& c) {
    if (c.created_ || c.destroyed_) return;
    // Set before the step, so an activation started from within OnCreate does not run it a second
    // time.
    c.created_ = true;
    c.OnCreate();
}

// Does not look at the parent: callers make sure that it is active, or that there is none.
void World::ActivateTree(SceneObject& o) {
    if (o.activeInHierarchy_ || o.building_ || !o.activeSelf_) return;
    MarkActive(o);
    RunActivation(o);
}

// The whole subtree reads as active before any of its creation steps runs, so a
// step that looks up other objects (a singleton, a manager) finds them wherever
// they stand in the scene.
void World::MarkActive(SceneObject& o) {
    o.activeInHierarchy_ = true;
    // An object switched off itself ends the walk here, and its whole subtree stays inactive.
    for (auto& ch : o.children_)
        if (ch->activeSelf_ && !ch->activeInHierarchy_ && !ch->building_) MarkActive(*ch);
}

void World::RunActivation(SceneObject& o) {
    // The steps below may free or deactivate the object. The Ref then reads null or the flag is
    // off, and the walk stops before it touches the lists again.
    Ref<SceneObject> keep(&o);
    // Index loops: a step may add components or children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        CreateComponent(c);
        if (!keep || !o.activeInHierarchy_) return;
        // Each component is enabled right after its own creation, so its OnEnable may run before a
        // later sibling component has had OnCreate.
        UpdateActiveEnabled(c);
        if (!keep || !o.activeInHierarchy_) return;
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        SceneObject& ch = *o.children_[i];
        if (ch.activeInHierarchy_) RunActivation(ch);
        if (!keep || !o.activeInHierarchy_) return;
    }
}

void World::DeactivateTree(SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    // Cleared before the loop, because UpdateActiveEnabled reads it to decide that the components
    // must be disabled.
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        UpdateActiveEnabled(c);
        // Only sequences end with deactivation; calls scheduled through AddInvoke stay pending.
        StopSequences(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) DeactivateTree(*o.children_[i]);
}

void World::UpdateActiveEnabled(Component& c) {
    bool want = c.created_ && !c.destroyed_ && c.enabled_ && c.object_->activeInHierarchy_;
    // The last state told to the component is compared with the wanted one, so repeated requests
    // cause no second OnEnable or OnDisable.
    if (want == c.activeEnabled_) return;
    c.activeEnabled_ = want;
    if (want) {
        // A component that has not started joins no step list yet, only the queue for its start.
        // This keeps OnFrame and OnPhysicsStep from coming before OnStart.
        if (c.started_) {
            if (c.steps_ & kStepFrame) frameList_.Add(&c, c.frameSlot_);
            if (c.steps_ & kStepPhysics) physicsList_.Add(&c, c.physicsSlot_);
        } else if (!c.inPendingStart_) {
            c.inPendingStart_ = true;
            pendingStart_.emplace_back(&c);
        }
        c.OnEnable();
    } else {
        // Remove ignores a negative slot, so this also holds for a component that never joined a
        // list.
        frameList_.Remove(c.frameSlot_);
        physicsList_.Remove(c.physicsSlot_);
        c.OnDisable();
    }
}

void World::RunPendingStarts() {
    // Starts may enable further components; those join the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c) continue;
        if (!c->activeEnabled_ || c->started_) {
            // Disabled again before its start: it starts when next enabled.
            if (!c->started_) c->inPendingStart_ = false;
            continue;
        }
        c->inPendingStart_ = false;
        // Set before OnStart: if that step disables and enables the component again, it goes
        // straight into the step lists and is not queued for a second start.
        c->started_ = true;
        c->OnStart();
        // Checked again, since OnStart may have disabled or destroyed the component. If it is
        // already listed, Add does nothing.
        if (c->activeEnabled_ && !c->destroyed_) {
            if (c->steps_ & kStepFrame) frameList_.Add(c, c->frameSlot_);
            if (c->steps_ & kStepPhysics) physicsList_.Add(c, c->physicsSlot_);
        }
    }
    pendingStart_.clear();
}

void World::Destroy(SceneObject& o) {
    if (o.pendingDestroy_) return;
    // Keeps the object from being queued twice, and hides it from the tag lookups until it is
    // freed.
    o.pendingDestroy_ = true;
    destroyQueue_.emplace_back(&o);
}

void World::Destroy(Component& c) {
    if (c.pendingDestroy_ || dynamic_cast<Transform*>(&c)) return;  // a transform goes with its object
    c.pendingDestroy_ = true;
    destroyQueue_.emplace_back(&c);
}

void World::DontDestroyOnLoad(SceneObject& o) {
    SceneObject* r = &o;
    while (r->parent_) r = r->parent_;
    // Set on the root, because a scene load looks at this flag on roots only and takes a whole
    // tree or leaves it.
    r->persistent_ = true;
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    // Set first: it makes UpdateActiveEnabled want the component off, so OnDisable comes before
    // OnDestroy, and it turns away sequences and calls started from those steps.
    c.destroyed_ = true;
    UpdateActiveEnabled(c);
    StopSequences(c);
    CancelInvokes(c, nullptr);
    // A component that never had OnCreate gets no OnDestroy either.
    if (c.created_) c.OnDestroy();
    c.Invalidate();
}

void World::DetachObject(SceneObject& o, std::unique_ptr<SceneObject>& out) {
    // From the back: a scene's teardown takes the last root first.
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].get() == &o) {
            // Ownership passes to the caller, so the object lives on while it belongs to no list.
            out = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void World::RunDestroySteps(SceneObject& o) {
    // A level's objects are far apart in memory: ask for the next ones while this one's steps run.
    for (const auto& c : o.components_) __builtin_prefetch(c.get());
    for (const auto& ch : o.children_) __builtin_prefetch(ch.get());
    o.pendingDestroy_ = true;
    // An object's own components go before those of its children.
    for (size_t i = 0; i < o.components_.size(); ++i) DestroyComponentNow(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i) RunDestroySteps(*o.children_[i]);
    // Cleared last, so the object still reads as active while its destroy steps run.
    o.activeInHierarchy_ = false;
}

void World::DestroyNow(SceneObject& o) {
    // Disable and destroy steps for the whole hierarchy first, then free it.
    RunDestroySteps(o);
    // Each object reads as null from the moment its own freeing begins (~SceneObject).
    std::unique_ptr<SceneObject> owned;
    // The detached tree is freed when owned goes out of scope, after all its destroy steps.
    DetachObject(o, owned);
}

void World::ProcessDestroyQueue() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> queue;
        // Swapped out, since destroy steps may queue more while this batch is gone through; the
        // outer loop then takes those as the next batch.
        queue.swap(destroyQueue_);
        for (auto& r : queue) {
            Object* target = r.get();
            // Null when the target already went, for instance together with a parent queued before
            // it.
            if (!target) continue;
            if (auto* o = dynamic_cast<SceneObject*>(target)) {
                DestroyNow(*o);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                SceneObject& owner = *c->object_;
                DestroyComponentNow(*c);
                auto& comps = owner.components_;
                for (auto it = comps.begin(); it != comps.end(); ++it)
                    if (it->get() == c) {
                        // Moved out before the erase, so the component is freed only when the list
                        // is whole again.
                        std::unique_ptr<Component> dead = std::move(*it);
                        comps.erase(it);
                        break;
                    }
            }
        }
    }
    frameList_.Compact(&Component::frameSlot_);
    physicsList_.Compact(&Component::physicsSlot_);
    ForEachSystem([](WorldSystem& s) { s.AfterDestroys(); });
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(const std::string& name) {
    if (!loader_) {
        log::Error("cannot load scene \"" + name + "\": no scene loader");
        return;
    }
    auto list = loader_->BuildList();
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        log::Error("cannot load scene \"" + name + "\": not in the build list");
        return;
    }
    // Only noted here; the next frame carries it out before its other steps. A later request
    // replaces an earlier one.
    pendingScene_ = name;
}

void World::LoadScene(int buildIndex) {
    if (!loader_) {
        log::Error("cannot load scene " + std::to_string(buildIndex) + ": no scene loader");
        return;
    }
    auto list = loader_->BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        log::Error("cannot load scene with build index " + std::to_string(buildIndex) + ": the build list has " +
                   std::to_string(list.size()) + " scenes");
        return;
    }
    pendingScene_ = list[buildIndex];
}

int World::activeSceneIndex() const {
    if (!loader_) return -1;
    auto list = loader_->BuildList();
    auto it = std::find(list.begin(), list.end(), activeScene_);
    // Gives -1 when the active scene is not in the build list, as when there is no loader.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool World::LoadSceneNow(const std::string& name) {
    // Skips the build list that LoadScene consults; here the loader's own Check decides.
    pendingScene_ = name;
    CompleteSceneLoad();
    return activeScene_ == name;
}

void World::CompleteSceneLoad() {
    std::string name;
    // Emptied before the load begins, so a request made by a step during the load survives for the
    // next frame, and a failed load is not tried again.
    name.swap(pendingScene_);
    if (!loader_) return;
    std::string error;
    if (!loader_->Check(name, error)) {
        log::Error(error);
        return;
    }
    // Single mode: everything not marked to survive goes.
    for (size_t i = roots_.size(); i-- > 0;) {
        // A destroy step may have removed other roots too, so the index can lie past the end by
        // now.
        if (i >= roots_.size()) continue;
        if (!roots_[i]->persistent_) DestroyNow(*roots_[i]);
    }
    // Frees what the old scene had queued before anything new is built.
    ProcessDestroyQueue();
    BeginBuild();
    bool ok = loader_->Build(*this, name, error);
    if (!ok) {
        // Discard what was built; the scene does not start.
        std::vector<Ref<SceneObject>> partial;
        for (SceneObject* o : built_)
            if (!o->parent_ || !o->parent_->building_) partial.emplace_back(o);
        built_.clear();
        // Undone by hand, because EndBuild would activate the half-built objects.
        --buildDepth_;
        for (auto& r : partial)
            if (r) DestroyNow(*r);
        log::Error(error);
        // The old scene is gone by now, so no scene counts as active.
        activeScene_.clear();
        return;
    }
    // Set before EndBuild, so creation steps already see the new scene's name.
    activeScene_ = name;
    EndBuild();
    RunPendingStarts();
}

// ---------------------------------------------------------------- frame

void World::RunFrame(float realDelta, const std::function<void()>& render) {
    time_.frameCount++;
    time_.unscaledDeltaTime = realDelta;
    time_.realtimeSinceStartup += realDelta;
    // Game time follows the time scale, while the unscaled and realtime values above do not.
    time_.deltaTime = realDelta * time_.timeScale;
    time_.time += time_.deltaTime;

    // 1. scene load requested in the previous frame
    if (!pendingScene_.empty()) CompleteSceneLoad();

    // 2. pending starts
    RunPendingStarts();

    // 3. physics steps
    const float frameDelta = time_.deltaTime;
    accumulator_ += frameDelta;
    int steps = 0;
    const float fixed = time_.fixedDeltaTime;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance lets a step count that rounding left just short.
    while (fixed > 0 && accumulator_ + 1e-7 >= fixed && steps < time_.maxPhysicsStepsPerFrame) {
        accumulator_ -= fixed;
        ++steps;
        time_.inPhysicsStep = true;
        // During the steps deltaTime reads as the fixed step; the frame's own value is put back
        // after the loop.
        time_.deltaTime = fixed;
        physicsList_.Compact(&Component::physicsSlot_);
        // Taken once, so components added during the step wait for the next one. Those removed
        // meanwhile leave a null, which the loop skips.
        const size_t n = physicsList_.items.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = physicsList_.items[i]) c->OnPhysicsStep();
        ForEachSystem([fixed](WorldSystem& s) { s.OnPhysicsStep(fixed); });
        time_.inPhysicsStep = false;
    }
    // At the cap the backlog is dropped, so slow frames do not pile up ever more steps. With a cap
    // of 5 and a step of 0.02, a frame of 0.5 leaves about 0.4, which is cut to 0.01.
    if (steps == time_.maxPhysicsStepsPerFrame && accumulator_ > fixed) accumulator_ = fixed * 0.5;
    time_.deltaTime = frameDelta;

    // 4. input
    input_.BeginFrame();
    ForEachSystem([](WorldSystem& s) { s.OnInputDispatch(); });

    // 5. frame steps
    ForEachSystem([frameDelta](WorldSystem& s) { s.BeforeFrameSteps(frameDelta); });
    frameList_.Compact(&Component::frameSlot_);
    {
        // Fixed before the pass: a component enabled by another's OnFrame gets its first one in
        // the next frame.
        const size_t n = frameList_.items.size();
        Component* const* items = frameList_.items.data();
        for (size_t i = 0; i < n; ++i) {
            Component* c = items[i];
            if (c) c->OnFrame();
            items = frameList_.items.data();  // a step may have grown the list
        }
    }
    ForEachSystem([frameDelta](WorldSystem& s) { s.AfterFrameSteps(frameDelta); });

    // 6. scheduled calls, then sequences
    calls_.Run(time_.time);
    sequences_.Run(false);

    // 7. render
    if (render) render();

    // 8. end of frame
    sequences_.Run(true);

    // 9. destroyed objects
    ProcessDestroyQueue();
}

void World::RunFrames(int n, float delta) {
    for (int i = 0; i < n; ++i) RunFrame(delta);
}

void World::RunSeconds(float seconds, float delta) {
    // Rounds to the nearest whole number of frames: 1 second at 0.3 is 3.33 and runs 3 frames. The
    // delta must be above zero.
    int n = static_cast<int>(seconds / delta + 0.5f);
    RunFrames(n, delta);
}

// ---------------------------------------------------------------- lookups

void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    // Visits a parent before its children, inactive objects included. The visitor must leave the
    // object alive, since its children are read afterwards; children it adds are visited too.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        visit(o);
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        // The walk goes on after a hit, and the test on found keeps the first in tree order.
        if (!found && o.activeInHierarchy_ && o.tag_ == tag && !o.pendingDestroy_) found = &o;
    });
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy_ && o.tag_ == tag && !o.pendingDestroy_) out.push_back(&o);
    });
    return out;
}

namespace {

// "Name" or "Name[k]": the name and the index among same-named siblings (0: the first).
// A name that itself ends in "[k]" is found first as written.
bool SplitIndex(std::string_view part, std::string_view& name, size_t& index) {
    // The shortest form that fits has four characters, as in "a[0]".
    if (part.size() < 4 || part.back() != ']') return false;
    const size_t open = part.rfind('[');
    // Wants a name before the bracket and at least one character inside it.
    if (open == std::string_view::npos || open == 0 || open + 2 > part.size() - 1) return false;
    size_t k = 0;
    for (char c : part.substr(open + 1, part.size() - open - 2)) {
        // Tested before each multiplication, so k cannot pass 10,000,009 however many digits
        // follow. "Door[12]" gives Door and 12.
        if (c < '0' || c > '9' || k > 1'000'000) return false;
        k = k * 10 + static_cast<size_t>(c - '0');
    }
    name = part.substr(0, open);
    index = k;
    return true;
}

}  // namespace

SceneObject* World::FindByPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    const ObjectList* level = &roots_;
    SceneObject* cur = nullptr;
    size_t pos = 1;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string_view::npos) next = path.size();
        std::string_view part = path.substr(pos, next - pos);
        // An empty part fails the whole path, so "/", "/A/" and "/A//B" find nothing.
        if (part.empty()) return nullptr;
        SceneObject* hit = nullptr;
        for (const auto& o : *level)
            if (o->name_ == part) {
                hit = o.get();
                break;
            }
        std::string_view name;
        size_t index = 0;
        if (!hit && SplitIndex(part, name, index))
            for (const auto& o : *level)
                if (o->name_ == name && index-- == 0) {
                    hit = o.get();
                    break;
                }
        if (!hit) return nullptr;
        cur = hit;
        level = &cur->children_;
        // After the last part this lies one past the end of the path, which ends the loop.
        pos = next + 1;
    }
    return cur;
}

std::vector<SceneObject*> World::FindAllByPath(std::string_view path) const {
    std::vector<SceneObject*> found;
    if (path.empty() || path[0] != '/') return found;
    // One step at a time, all the same-named objects of a step together.
    std::vector<const ObjectList*> levels = {&roots_};
    size_t pos = 1;
    while (true) {
        size_t next = path.find('/', pos);
        const bool last = next == std::string_view::npos;
        if (last) next = path.size();
        const std::string_view part = path.substr(pos, next - pos);
        std::string_view name;
        size_t index = 0;
        const bool indexed = SplitIndex(part, name, index);
        found.clear();
        for (const auto* level : levels) {
            const size_t before = found.size();
            for (const auto& o : *level)
                if (o->name_ == part && !o->destroyPending()) found.push_back(o.get());
            // A name matched as written wins over the index, judged for each parent's list
            // separately.
            if (found.size() > before || !indexed) continue;
            // Counted afresh for each parent: with two objects named Room, "/Room/Door[1]" gives
            // the second Door of each. Objects waiting to be destroyed are not counted.
            size_t k = index;
            for (const auto& o : *level)
                if (o->name_ == name && !o->destroyPending() && k-- == 0) {
                    found.push_back(o.get());
                    break;
                }
        }
        if (last || found.empty()) return found;
        levels.clear();
        // Every match is a parent for the next step, so the results keep the order of their
        // parents.
        for (SceneObject* o : found) levels.push_back(&o->children_);
        pos = next + 1;
    }
}

}  // namespace vl

#pragma once
// The world: every loaded scene object, the frame loop, time, the random source
// (Random.h), scene loading, scheduled calls (ScheduledCalls.h), timed sequences
// (SequenceRunner.h) and the engine services (WorldSystem.h).
//
// One frame (RunFrame):
//   1. a scene load requested in the previous frame completes
//   2. pending start steps
//   3. physics steps (fixed step, accumulator, capped per frame): component
//      physics steps, then each system's physics step (bodies, triggers)
//   4. input: keys become readable, systems dispatch pointer events
//   5. frame steps (systems' before/after hooks around them)
//   6. scheduled calls that are due, then sequences waiting for the next frame,
//      for seconds or for a condition
//   7. the host renders (the callback passed to RunFrame)
//   8. sequences waiting for the end of the frame
//   9. destroyed objects are removed
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScheduledCalls.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"

namespace vl {

class KeyValueStore;
class Platform;
class Registry;
const Registry& EmptyRegistry();

struct Time {
    float deltaTime = 0;          // seconds, scaled; equals fixedDeltaTime inside physics steps
    float unscaledDeltaTime = 0;  // seconds of real time since the previous frame
    float timeScale = 1;          // 0 pauses game time and physics steps
    double time = 0;              // game seconds since the world started
    double realtimeSinceStartup = 0;
    float fixedDeltaTime = 0.02f;     // seconds per physics step [Limit: > 0]
    int maxPhysicsStepsPerFrame = 8;  // backlog beyond this is dropped
    int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

// Parses, checks and builds scenes by name. The scene-file module supplies one.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    // Names of the build list, index = build index.
    virtual std::vector<std::string> BuildList() const = 0;
    // Checks a scene without touching the world; error text on failure.
    virtual bool Check(const std::string& scene, std::string& error) = 0;
    // Creates the scene's objects (the world defers their life-cycle steps).
    virtual bool Build(World& world, const std::string& scene, std::string& error) = 0;
};

class World {
public:
    World();
    // A world that never becomes World::Current(): a scratch world that scene
    // checks build into while the live world keeps running.
    struct Scratch {};
    explicit World(Scratch);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world static operations of game code reach (the last one constructed).
    static World* Current();

    // ---- objects ----
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(SceneObject& object);   // at the end of the frame
    void Destroy(Component& component);  // at the end of the frame
    // The object's root and its whole hierarchy survive scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    const ObjectList& roots() const { return roots_; }

    // While a build scope is open, created objects get no life-cycle steps; closing
    // it runs creation steps (scene order, parents first), enable steps, the
    // systems' OnSceneLoaded, then queues start steps. Scenes load through this.
    void BeginBuild();
    void EndBuild();

    // ---- lookups ----
    // First live component of type T on an active object, in scene order.
    template <class T>
    T* FindFirst() const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;  // active objects only
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // "/Root/Child" from the roots, direct children by name, inactive included. "Name[k]"
    // picks the k-th of several same-named siblings, counting from 0 ("Name[0]" = "Name").
    SceneObject* FindByPath(std::string_view path) const;
    // Every object the path names: same-named siblings at each step, in scene order, objects
    // waiting to be destroyed left out. "Name[k]" keeps to the k-th under each parent.
    std::vector<SceneObject*> FindAllByPath(std::string_view path) const;
    // Visits every object in scene order (depth first, parents first).
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

    // ---- time, random, input ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }

    // ---- scenes ----
    // The scene types this world's scenes may name; the host owns them (not owned
    // here). A world no host gave types knows none.
    void SetRegistry(const Registry* registry) { registry_ = registry; }
    const Registry& registry() const { return registry_ ? *registry_ : EmptyRegistry(); }
    void SetSceneLoader(std::shared_ptr<SceneLoader> loader) { loader_ = std::move(loader); }
    SceneLoader* sceneLoader() const { return loader_.get(); }
    // Single mode; completes at the start of the next frame. Unknown names and
    // indices log an error and keep the current scene.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Loads now (outside a frame): used by hosts for the first scene. False on error.
    bool LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const;
    bool sceneLoadPending() const { return !pendingScene_.empty(); }

    // ---- services ----
    // Makes the service T(World&) unless this world has one already, and gives it. Its hooks
    // run at T::kOrder among the others (WorldSystem.h).
    template <class T>
    T& Install();
    // The installed service; asking never makes one: a service that is not installed is a
    // fault of the caller and stops the program.
    template <class T>
    T& Get();
    template <class T>
    T* Find() const;  // nullptr when not installed
    Platform& platform() { return *platform_; }
    void SetPlatform(Platform* platform);  // not owned; nullptr restores the headless one
    KeyValueStore& store() { return *store_; }
    void SetStore(std::shared_ptr<KeyValueStore> store);

    // ---- the frame ----
    void RunFrame(float realDelta, const std::function<void()>& render = {});
    // Runs n frames of `delta` seconds each.
    void RunFrames(int n, float delta);
    // Runs frames of `delta` until `seconds` of real time have passed.
    void RunSeconds(float seconds, float delta = 1.0f / 60.0f);

    // ---- used by Component ----
    SequenceHandle StartSequence(Component& owner, Sequence sequence);
    void StopSequences(Component& owner);
    void AddInvoke(Component& owner, const std::string& name, std::function<void()> call, float delay, float period,
                   bool repeating);
    void CancelInvokes(Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string& name) const;

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    struct StepList {
        std::vector<Component*> items;
        int holes = 0;
        void Add(Component* c, int& slot);
        void Remove(int& slot);
        void Compact(int Component::*slotMember);
    };

    void ActivateTree(SceneObject& o);
    void MarkActive(SceneObject& o);
    void RunActivation(SceneObject& o);
    void DeactivateTree(SceneObject& o);
    void UpdateActiveEnabled(Component& c);
    void CreateComponent(Component& c);
    void RunPendingStarts();
    void CompleteSceneLoad();
    void DestroyNow(SceneObject& o);
    void RunDestroySteps(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void ProcessDestroyQueue();
    void DetachObject(SceneObject& o, std::unique_ptr<SceneObject>& out);
    void FinishBuildTree(SceneObject& o);
    WorldSystem* AddSystem(std::type_index type, SystemOrder order, std::unique_ptr<WorldSystem> system);
    [[noreturn]] static void MissingSystem(const char* type);
    // Calls `hook` on every system in their order; a system installed by a hook joins at its
    // place, and runs in this pass when that place is still ahead.
    template <class Hook>
    void ForEachSystem(Hook&& hook);

    ObjectList roots_;
    Time time_;
    Random random_;
    Input input_;
    double accumulator_ = 0;

    StepList frameList_, physicsList_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;

    SequenceRunner sequences_{time_};
    ScheduledCalls calls_;

    std::shared_ptr<SceneLoader> loader_;
    std::string activeScene_;
    std::string pendingScene_;
    int buildDepth_ = 0;
    std::vector<SceneObject*> built_;

    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
    struct InstalledSystem {
        SystemOrder order;
        std::unique_ptr<WorldSystem> system;
    };
    std::vector<InstalledSystem> systems_;  // by order
    std::unique_ptr<Platform> headlessPlatform_;
    Platform* platform_ = nullptr;
    const Registry* registry_ = nullptr;
    std::shared_ptr<KeyValueStore> store_;
};

// ---- templates ----

template <class T>
T* World::FindFirst() const {
    T* found = nullptr;
    std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.activeInHierarchy()) return false;
        if ((found = o.GetComponent<T>())) return true;
        for (const auto& ch : o.children())
            if (walk(*ch)) return true;
        return false;
    };
    for (const auto& r : roots_)
        if (walk(*r)) break;
    return found;
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& r : roots_)
        for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T& World::Install() {
    static_assert(std::is_same_v<decltype(T::kOrder), const SystemOrder>, "a system names its place: kOrder");
    if (T* found = Find<T>()) return *found;
    return *static_cast<T*>(AddSystem(std::type_index(typeid(T)), T::kOrder, std::make_unique<T>(*this)));
}

template <class T>
T& World::Get() {
    if (T* found = Find<T>()) return *found;
    MissingSystem(typeid(T).name());
}

template <class T>
T* World::Find() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class Hook>
void World::ForEachSystem(Hook&& hook) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        WorldSystem* system = systems_[i].system.get();
        const size_t count = systems_.size();
        hook(*system);
        if (systems_.size() != count)
            while (systems_[i].system.get() != system) ++i;
    }
}

}  // namespace vl

#pragma once
// Test-only components and records that use every kind of field a scene can set.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Registry.h"

namespace vl::test {

enum class Mood { Calm,
                  Angry };

struct Waypoint {
    Vec3 point;
    float wait = 0;
    std::vector<int> marks;
};

struct Tone {
    float pitch = 0;
};

struct ProbeBase : Component {};
struct DerivedProbe : ProbeBase {};

struct SceneProbe : Component {
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    std::string kind;  // scene field "type": set through the entry's "fields"
    Vec2 size;
    Vec3 offset;
    Quat turn;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<float> numbers;
    std::vector<std::string> names;
    Waypoint home;
    std::vector<Waypoint> route;
    Ref<SceneObject> target;
    Ref<SceneProbe> peer;
    Ref<ProbeBase> base;
    std::shared_ptr<Tone> tone;
    SceneCallbacks onUse;

    // Run-time state.
    int hits = 0;
    std::string labelAtCreate;  // fields are set before the creation step
    int frames = 0;
    bool started = false;
    static inline int created = 0;  // creation steps, over every world
    static inline int made = 0;     // instances, scene checks' scratch worlds included

    SceneProbe() { ++made; }

    void OnCreate() override {
        labelAtCreate = label;
        ++created;
    }
    void OnStart() override { started = true; }
    void OnFrame() override { ++frames; }
    void Hit() { ++hits; }
    void Add(int n) { hits += n; }
};

}  // namespace vl::test

#pragma once
// Tiny navigation scenes built in code, loaded the way a scene file loads.
#include <cctype>
#include <functional>
#include <map>
#include <string>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "support/Fixture.h"

namespace vl::test {

class NavTest : public WorldTest {
public:  // table cases build scenes through these
    // Builds a scene inside a build scope, so the bake runs as at a scene load.
    void Load(const std::function<void()>& build) {
        world.BeginBuild();
        build();
        world.EndBuild();
    }

    SceneObject& Box(const std::string& name, Vec3 center, Vec3 size, bool floor = false) {
        SceneObject& o = Make(name);
        o.transform().SetPosition(center);
        o.AddComponent<BoxCollider>([&](BoxCollider& c) { c.size = size; });
        if (floor) o.AddComponent<NavFloor>();
        return o;
    }
    // A floor whose top is at y = 0.
    SceneObject& Ground(const std::string& name = "Ground", Vec3 center = {}, Vec3 size = {12, 0.5f, 12}) {
        return Box(name, {center.x, -size.y / 2, center.z}, size, true);
    }
    NavSurface& Surface(const std::string& name = "Nav") { return *Make(name).AddComponent<NavSurface>(); }
    NavAgent& Agent(const std::string& name, Vec3 at, const std::function<void(NavAgent&)>& init = {}) {
        SceneObject& o = Make(name);
        o.transform().SetPosition(at);
        return *o.AddComponent<NavAgent>([&](NavAgent& a) {
            if (init) init(a);
        });
    }
    // The commonest scene: the ground, a surface and one agent named "Walker".
    NavAgent& LoadWalker(Vec3 at, const std::function<void(NavAgent&)>& init = {}) {
        NavAgent* agent = nullptr;
        Load([&] {
            Ground();
            Surface();
            agent = &Agent("Walker", at, init);
        });
        return *agent;
    }
    NavWorld& nav() { return world.Install<NavWorld>(); }

    // Steps frames until done() or the time runs out; `each` runs after every frame.
    bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            Step();
            if (each) each();
            if (done()) return true;
        }
        return false;
    }

    static float Flat(Vec3 a, Vec3 b) { return Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }
    // The point is over the footprint of a box (centre, size) shrunk by margin.
    static bool Over(Vec3 p, Vec3 center, Vec3 size, float margin = 0) {
        return std::abs(p.x - center.x) < size.x / 2 - margin && std::abs(p.z - center.z) < size.z / 2 - margin;
    }
};

// Builds scenes by name from code, so scene loads can be exercised here.
class CodeScenes : public SceneLoader {
public:
    std::map<std::string, std::function<void()>> scenes;
    std::vector<std::string> BuildList() const override {
        std::vector<std::string> names;
        for (const auto& [name, build] : scenes) names.push_back(name);
        return names;
    }
    bool Check(const std::string& scene, std::string& error) override {
        if (scenes.count(scene)) return true;
        error = "no scene " + scene;
        return false;
    }
    bool Build(World&, const std::string& scene, std::string&) override {
        scenes[scene]();
        return true;
    }
};

// Test names from a case's `name`: letters and digits kept, the rest '_'.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    }
};

}  // namespace vl::test

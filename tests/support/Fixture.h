#pragma once
// A tiny world for unit tests: make objects, add components, step frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/Types.h"

namespace vl::test {

class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    World world;
    LogCapture logs;

    WorldTest() { world.SetRegistry(&Types()); }

    SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
        return world.CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    void Step(int frames = 1, float delta = kFrame) { world.RunFrames(frames, delta); }
    void StepSeconds(float seconds, float delta = kFrame) { world.RunSeconds(seconds, delta); }
};

// Records life-cycle calls into a shared journal as "name:Step".
struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& e) { entries.push_back(e); }
    void Clear() { entries.clear(); }
};

}  // namespace vl::test

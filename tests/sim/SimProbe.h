#pragma once
// A test component that shows what a scenario did to it.
#include <string>

#include "engine/core/Engine.h"

namespace vl::test {

struct SimProbe : Component {
    int count = 0;
    float speed = 1;
    std::string label;
    Vec3 offset;

    // Run-time state.
    int frames = 0;
    int draw = -1;  // a random draw at start
    int downs = 0, ups = 0, clicks = 0, dragBegins = 0, drags = 0;
    Vec2 dragged;
    int spaceDowns = 0, spaceHeldFrames = 0;

    void Bump() { ++count; }
    void Rename(std::string l) { label = std::move(l); }
    void Configure(int c, float s, std::string l) {
        count = c;
        speed = s;
        label = std::move(l);
    }
    void OnStart() override { draw = world().random().RandomInt(0, 1'000'000); }
    void OnFrame() override {
        ++frames;
        if (world().input().GetKeyDown(Key::Space)) ++spaceDowns;
        if (world().input().GetKey(Key::Space)) ++spaceHeldFrames;
        transform().Translate(offset * time().deltaTime, Space::World);
    }
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
    void OnBeginDrag(const PointerEvent&) override { ++dragBegins; }
    void OnDrag(const PointerEvent& e) override {
        ++drags;
        dragged += e.delta;
    }
};

// Asks its scene for a SimProbe beside it and for a panel with a child "OK" that
// carries a SimProbe and an animator with the trigger "Show".
struct PanelProbe : Component {
    Ref<SceneObject> panel;
};

}  // namespace vl::test

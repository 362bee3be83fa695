/*
 * Builds small UI scenes in code and feeds them pointer input. A test derives from UITest, makes a
 * canvas, then hangs rects, images and buttons below it, passing each parent by reference. Input
 * goes in through the driver, by path or screen position, or as single raw events through Queue.
 * Probe components placed on an object keep what reached it, so a test can compare the events
 * afterwards.
 */
#pragma once
// A tiny UI for tests: a canvas at the 1920x1080 reference, rects placed from the
// parent's centre, buttons that count clicks, and a probe that records pointer events.
#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "harness/UITestDriver.h"
#include "support/Fixture.h"

namespace vl::test {

// Stores a copy of each event in order of arrival, so positions and deltas can still be read after
// the dispatch. Kinds() reduces the record to names for comparing a whole sequence at once.
struct PointerProbe : Component {
    struct Entry {
        std::string kind;
        PointerEvent e;
    };
    std::vector<Entry> events;
    std::vector<std::string> Kinds() const {
        std::vector<std::string> k;
        for (const Entry& e : events) k.push_back(e.kind);
        return k;
    }
    void OnPointerDown(const PointerEvent& e) override { events.push_back({"Down", e}); }
    void OnPointerUp(const PointerEvent& e) override { events.push_back({"Up", e}); }
    void OnBeginDrag(const PointerEvent& e) override { events.push_back({"BeginDrag", e}); }
    void OnDrag(const PointerEvent& e) override { events.push_back({"Drag", e}); }
    void OnPointerClick(const PointerEvent& e) override { events.push_back({"Click", e}); }
};

// A look surface: drags only.
struct DragProbe : Component {
    Vec2 total;
    int drags = 0;
    void OnDrag(const PointerEvent& e) override {
        // Summing the deltas makes the total independent of how a drag is split: four moves of 25
        // give 100, with drags at 4.
        total += e.delta;
        ++drags;
    }
};

class UITest : public WorldTest {
protected:
    UITestDriver driver{world};

    // With the screen at the reference size one canvas unit is one pixel, so tests can work out
    // screen positions directly.
    UITest() { world.input().SetScreenSize({1920, 1080}); }

    SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        SceneObject& o = Make(name);
        o.AddComponent<Canvas>([&](Canvas& c) { c.sortOrder = sortOrder; });
        return o;
    }
    // A fixed-size rect with its pivot `pos` units from the parent's centre.
    SceneObject& MakeRect(const std::string& name, SceneObject& parent, Vec2 size, Vec2 pos = {}) {
        SceneObject& o = Make(name, &parent);
        o.AddComponent<RectTransform>([&](RectTransform& r) {
            r.sizeDelta = size;
            r.anchoredPosition = pos;
        });
        return o;
    }
    Image* AddImage(SceneObject& o, Color color = Color::White()) {
        return o.AddComponent<Image>([&](Image& i) { i.color = color; });
    }
    // The image gives the button an area that a pointer can hit. The listener keeps the bare
    // clicks pointer, so the counter has to live as long as presses can arrive.
    Button* MakeButton(const std::string& name, SceneObject& parent, Vec2 size, Vec2 pos, int* clicks) {
        SceneObject& o = MakeRect(name, parent, size, pos);
        AddImage(o);
        Button* b = o.AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Just queues the event; it is handled when the world next steps.
    void Queue(int id, PointerPhase phase, Vec2 p) { world.input().QueuePointer(id, phase, p); }
    UIEventSystem& ui() { return world.Install<UIEventSystem>(); }
};

}  // namespace vl::test

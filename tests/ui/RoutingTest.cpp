/*
 * Checks which object a pointer reaches and which events it then gets. Tests build a small canvas
 * scene and either ask the event system directly what lies under a point, queue raw pointer
 * phases, or let the driver press and drag. Queued phases are handled in order by the next Step(),
 * so putting them in one frame or in several is part of what a test says. Probes and click
 * counters record the outcome. Tests that loop over cases destroy their scene and step a frame
 * after each, or its images would compete for the next case's hits.
 */
#include <functional>

#include "tests/ui/UITestSupport.h"

namespace vl::test {
namespace {

// The centre of the 1920x1080 screen, where rects made without a position lie. Many tests press
// here because everything they stack overlaps at this point.
constexpr Vec2 kCentre{960, 540};

// ---------------------------------------------------------------- hit testing

// Two canvases under one container: the overlay canvas comes first in the scene but sorts above.
struct HitScene {
    // The objects are owned by the world; these pointers are good only until root is destroyed.
    // The last four all sit on the plain canvas.
    SceneObject *root, *overlayCanvas, *overlay, *back, *mid, *midChild, *late;
};

class HitTestTest : public UITest {
protected:
    // All five images contain the screen's centre, so only the order decides who is hit there. The
    // overlay canvas is made first but given sort order 1, which separates sorting by canvas from
    // sorting by place in the scene.
    HitScene Build() {
        HitScene s;
        s.root = &Make("Root");
        s.overlayCanvas = &Make("OverlayCanvas", s.root);
        s.overlayCanvas->AddComponent<Canvas>([](Canvas& c) { c.sortOrder = 1; });
        s.overlay = &MakeRect("Overlay", *s.overlayCanvas, {50, 50});
        AddImage(*s.overlay);
        SceneObject& canvas = Make("Canvas", s.root);
        canvas.AddComponent<Canvas>();
        s.back = &MakeRect("Back", canvas, {1920, 1080});
        AddImage(*s.back);
        s.mid = &MakeRect("Mid", canvas, {400, 400});
        AddImage(*s.mid);
        s.midChild = &MakeRect("MidChild", *s.mid, {100, 100});
        AddImage(*s.midChild);
        s.late = &MakeRect("Late", canvas, {200, 200});
        AddImage(*s.late);
        return s;
    }
};

TEST_F(HitTestTest, TargetsComeTopmostFirst) {
    HitScene s = Build();
    // The higher canvas comes first. Within one canvas a later sibling lies over an earlier one
    // and a child over its parent, so Late beats Mid with its child, and MidChild beats Mid.
    EXPECT_EQ(ui().RaycastAll(kCentre), (std::vector<SceneObject*>{s.overlay, s.late, s.midChild, s.mid, s.back}));
    // Mid covers x 760 to 1160, so at 300 only the full-screen Back is left. A point off the
    // screen hits nothing.
    EXPECT_EQ(ui().Raycast({300, 540}), s.back);
    EXPECT_EQ(ui().Raycast({-5, 540}), nullptr);
}

TEST_F(HitTestTest, SkippedTargetsLetTheNextOneTakeTheHit) {
    struct Case {
        const char* name;
        std::function<void(HitScene&)> change;
        // A member pointer, because every case builds a new scene: the table can name the slot to
        // expect before the object exists.
        SceneObject* HitScene::*expected;
    };
    // Most changes take the overlay out of the way, which makes Late the next hit. The group case
    // removes two layers and so reaches MidChild. The transparent case is the opposite: alpha 0
    // does not stop hits, which the drag tests below rely on for their clear surfaces.
    const Case cases[] = {
        {"canvas disabled", [](HitScene& s) { s.overlayCanvas->GetComponent<Canvas>()->SetEnabled(false); }, &HitScene::late},
        {"canvas sorted below", [](HitScene& s) { s.overlayCanvas->GetComponent<Canvas>()->sortOrder = -1; }, &HitScene::late},
        {"not a raycast target", [](HitScene& s) { s.overlay->GetComponent<Image>()->raycastTarget = false; }, &HitScene::late},
        {"graphic disabled", [](HitScene& s) { s.overlay->GetComponent<Image>()->SetEnabled(false); }, &HitScene::late},
        {"object inactive", [](HitScene& s) { s.overlay->SetActive(false); }, &HitScene::late},
        {"group lets pointers through",
         [](HitScene& s) {
             s.overlay->SetActive(false);
             s.late->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.blocksRaycasts = false; });
         },
         &HitScene::midChild},
        {"transparent is still hit", [](HitScene& s) { s.overlay->GetComponent<Image>()->color.a = 0; }, &HitScene::overlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HitScene s = Build();
        c.change(s);
        EXPECT_EQ(ui().Raycast(kCentre), s.*c.expected);
        // Both canvases hang under root, so this one call takes the whole scene away.
        world.Destroy(*s.root);
        Step();
    }
}

// ---------------------------------------------------------------- buttons

TEST_F(UITest, PressReachesOnlyTheTopmostButtonThatMayTakeIt) {
    struct Case {
        const char* name;
        std::function<void(Button& top)> change;
        int topClicks, bottomClicks;
    };
    // A button that cannot be used still has its image, which takes the hit, so the press stops
    // there and does not fall through to the button beneath. Only when the top object is inactive
    // or its image is no target does the bottom button get the click.
    const Case cases[] = {
        {"plain", [](Button&) {}, 1, 0},
        {"top not interactable blocks", [](Button& b) { b.interactable = false; }, 0, 0},
        {"top component disabled blocks", [](Button& b) { b.SetEnabled(false); }, 0, 0},
        {"top locked by a canvas group", [](Button& b) { b.object().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.interactable = false; }); }, 0, 0},
        {"top inactive", [](Button& b) { b.object().SetActive(false); }, 0, 1},
        {"top image not a target", [](Button& b) { b.GetComponent<Image>()->raycastTarget = false; }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& canvas = MakeCanvas(c.name);
        int top = 0, bottom = 0;
        MakeButton("Bottom", canvas, {300, 100}, {0, 0}, &bottom);
        Button* topButton = MakeButton("Top", canvas, {300, 100}, {0, 0}, &top);
        c.change(*topButton);
        driver.PressAt(kCentre);
        EXPECT_EQ(top, c.topClicks);
        EXPECT_EQ(bottom, c.bottomClicks);
        // The buttons cover x 810 to 1110 and y 490 to 590, so this press misses them and the sum
        // must not move.
        driver.PressAt({100, 100});  // beside both
        EXPECT_EQ(top + bottom, c.topClicks + c.bottomClicks);
        world.Destroy(canvas);
        Step();
    }
}

// Handles no pointer events; on the label it shows that a component without handlers does not stop
// the search for one further up.
struct Inert : Component {};

TEST_F(UITest, PressOnALabelBubblesToTheButton) {
    SceneObject& canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton("Play", canvas, {300, 100}, {0, 0}, &clicks);
    SceneObject& label = MakeRect("Label", b->object(), {300, 100});
    label.AddComponent<Text>([](Text& t) { t.text = "Play"; });
    label.AddComponent<Inert>();
    PointerProbe* disabledProbe = label.AddComponent<PointerProbe>([](PointerProbe& p) { p.SetEnabled(false); });
    // Without this the test could pass with the button's own image taking the hit, and no bubbling
    // would have been shown.
    ASSERT_EQ(ui().Raycast(kCentre), &label);
    driver.PressAt(kCentre);
    EXPECT_EQ(clicks, 1);
    // A disabled handler neither hears the press nor keeps it from the button above.
    EXPECT_TRUE(disabledProbe->events.empty());
}

TEST_F(UITest, ClickRunsSceneCallsThenListenersAndRemoveAllKeepsSceneCalls) {
    SceneObject& canvas = MakeCanvas();
    int unused = 0;
    Button* b = MakeButton("Button", canvas, {300, 100}, {0, 0}, &unused);
    // Clears whatever MakeButton attached, so that calls holds just the entries added below.
    b->onClick.RemoveAllListeners();
    std::vector<std::string> calls;
    // Scene calls live in a list of their own, apart from the listeners. That is why they run
    // first and why RemoveAllListeners leaves them in place.
    b->onClickCalls.Add({Ref<Component>(b), "Scene", [&] { calls.push_back("scene"); }});
    b->onClick.AddListener([&] { calls.push_back("first"); });
    b->onClick.AddListener([&] { calls.push_back("second"); });
    driver.PressAt(kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "first", "second"}));

    calls.clear();
    b->onClick.RemoveAllListeners();
    // The count covers listeners alone: it is 0 although a scene call is still there and fires on
    // the next press.
    EXPECT_EQ(b->onClick.listenerCount(), 0);
    driver.PressAt(kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
}

TEST_F(UITest, ButtonShowsPressedWhileHeldAndDisabledWhenNotInteractable) {
    SceneObject& canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton("Button", canvas, {300, 100}, {0, 0}, &clicks);
    EXPECT_EQ(b->state(), SelectableState::Normal);
    // Down and Up go into separate frames so that the held state can be seen between them; in one
    // frame the button would already be back to Normal.
    Queue(0, PointerPhase::Down, kCentre);
    Step();
    EXPECT_EQ(b->state(), SelectableState::Pressed);
    EXPECT_EQ(clicks, 0);
    Queue(0, PointerPhase::Up, kCentre);
    Step();
    EXPECT_EQ(b->state(), SelectableState::Normal);
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    // No Step() comes before this, so the state has to follow interactable at once.
    EXPECT_EQ(b->state(), SelectableState::Disabled);
}

TEST_F(UITest, ReleaseAwayFromTheButtonIsNoClickButAShakyPressIs) {
    SceneObject& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Button", canvas, {300, 100}, {0, 0}, &clicks);
    // The release lands at x 1360, beyond the button's right edge at 1110. The second drag ends at
    // (990, 550), inside it; with nothing to take a drag, the movement does not cancel the click.
    driver.DragAt(kCentre, {400, 0});  // no drag target: the press follows the finger out
    EXPECT_EQ(clicks, 0);
    driver.DragAt(kCentre, {30, 10});  // still on the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, DeactivatingTheButtonWhileHeldLosesTheClick) {
    SceneObject& canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton("Button", canvas, {300, 100}, {0, 0}, &clicks);
    Queue(0, PointerPhase::Down, kCentre);
    Step();
    // The button goes away between Down and Up. The press must be forgotten, or the button would
    // come back still looking pressed.
    b->object().SetActive(false);
    Queue(0, PointerPhase::Up, kCentre);
    Step();
    b->object().SetActive(true);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->state(), SelectableState::Normal);
}

// ---------------------------------------------------------------- drags

TEST_F(UITest, DragBeginsPastTheThresholdAndCarriesDeltaAndPressPosition) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& surface = MakeRect("Surface", canvas, {400, 400});
    AddImage(surface);
    PointerProbe* probe = surface.AddComponent<PointerProbe>();
    // The first move is 3 pixels and raises no event. The second is 20 pixels from the press and
    // raises BeginDrag and Drag together.
    const Vec2 moves[] = {{963, 540}, {980, 540}, {990, 550}};
    Queue(3, PointerPhase::Down, kCentre);
    Step();
    for (Vec2 m : moves) {
        Queue(3, PointerPhase::Move, m);
        Step();
    }
    Queue(3, PointerPhase::Up, {990, 550});
    Step();

    ASSERT_EQ(probe->Kinds(), (std::vector<std::string>{"Down", "BeginDrag", "Drag", "Drag", "Up"}));
    struct Expected {
        Vec2 position, delta;
    };
    // BeginDrag reports the press position with no delta. The first Drag then carries the whole
    // way from the press, 980 - 960 = 20, so the 3 pixels held back are not lost. Up repeats the
    // last position with no delta, and no Click follows a drag.
    const Expected expected[] = {{kCentre, {0, 0}}, {kCentre, {0, 0}}, {{980, 540}, {20, 0}}, {{990, 550}, {10, 10}}, {{990, 550}, {0, 0}}};
    for (size_t i = 0; i < probe->events.size(); ++i) {
        SCOPED_TRACE(probe->events[i].kind);
        EXPECT_EQ(probe->events[i].e.pointerId, 3);
        EXPECT_EQ(probe->events[i].e.position, expected[i].position);
        EXPECT_EQ(probe->events[i].e.delta, expected[i].delta);
        EXPECT_EQ(probe->events[i].e.pressPosition, kCentre);
    }

    probe->events.clear();
    // A press without movement on the same surface does end in a Click, so the drag before it left
    // nothing behind.
    driver.PressAt(kCentre);
    EXPECT_EQ(probe->Kinds(), (std::vector<std::string>{"Down", "Up", "Click"}));
}

TEST_F(UITest, DragOfASurfaceUnderAButtonReleasesTheButtonWithoutClick) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& surface = MakeRect("Look", canvas, {1920, 1080});
    AddImage(surface, Color::Clear());
    DragProbe* look = surface.AddComponent<DragProbe>();
    PointerProbe* surfaceEvents = surface.AddComponent<PointerProbe>();
    int clicks = 0;
    // The button is a child of the surface: it takes the press, and the drag then bubbles up to
    // its parent.
    Button* b = MakeButton("Button", surface, {300, 100}, {0, 0}, &clicks);
    Queue(0, PointerPhase::Down, kCentre);
    Step();
    EXPECT_EQ(b->state(), SelectableState::Pressed);
    Queue(0, PointerPhase::Move, kCentre + Vec2{50, 0});
    Step();
    EXPECT_EQ(b->state(), SelectableState::Normal);
    // Back over the button, but its press ended when the drag began, so this release is no click.
    Queue(0, PointerPhase::Move, kCentre + Vec2{10, 0});
    Queue(0, PointerPhase::Up, kCentre + Vec2{10, 0});
    Step();
    EXPECT_EQ(clicks, 0);
    // Deltas add up to the net movement: 50 right, then 40 left, leaves 10 over two drags.
    EXPECT_EQ(look->total, (Vec2{10, 0}));
    EXPECT_EQ(look->drags, 2);
    // The surface never had the press, yet hears the release that ends its drag.
    EXPECT_EQ(surfaceEvents->Kinds(), (std::vector<std::string>{"BeginDrag", "Drag", "Drag", "Up"}));
}

TEST_F(UITest, TwoPointersDriveTwoSurfacesAtOnce) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& stick = MakeRect("Stick", canvas, {400, 400}, {-600, 0});
    AddImage(stick);
    PointerProbe* stickProbe = stick.AddComponent<PointerProbe>();
    SceneObject& lookArea = MakeRect("Look", canvas, {800, 1080}, {500, 0});
    AddImage(lookArea, Color::Clear());
    DragProbe* look = lookArea.AddComponent<DragProbe>();

    // The centres of the two surfaces: 960 - 600 = 360 and 960 + 500 = 1460.
    const Vec2 stickAt{360, 540}, lookAt{1460, 540};
    Queue(0, PointerPhase::Down, stickAt);
    Queue(1, PointerPhase::Down, lookAt);
    Step();
    // Moves of both pointers share each frame, so the position and drag target of each must be
    // kept apart by pointer id.
    for (int i = 1; i <= 3; ++i) {
        Queue(1, PointerPhase::Move, lookAt + Vec2{20.0f * i, -5.0f * i});
        Queue(0, PointerPhase::Move, stickAt + Vec2{0, 30.0f * i});
        Step();
    }
    Queue(0, PointerPhase::Up, stickAt + Vec2{0, 90});
    // Pointer 0 is released in the same frame, and that must not end the drag of pointer 1, which
    // goes on from 60 to 100.
    Queue(1, PointerPhase::Move, lookAt + Vec2{100, -15});
    Step();
    EXPECT_TRUE(ui().IsPointerDown(1));
    EXPECT_FALSE(ui().IsPointerDown(0));
    Queue(1, PointerPhase::Up, lookAt + Vec2{100, -15});
    Step();

    EXPECT_EQ(look->total, (Vec2{100, -15}));
    EXPECT_EQ(stickProbe->Kinds(), (std::vector<std::string>{"Down", "BeginDrag", "Drag", "Drag", "Drag", "Up"}));
    for (const auto& e : stickProbe->events) EXPECT_EQ(e.e.pointerId, 0);
    EXPECT_EQ(stickProbe->events.back().e.position, (stickAt + Vec2{0, 90}));
    EXPECT_EQ(ui().pointersDown(), 0);
}

TEST_F(UITest, DisabledSurfaceIgnoresDrags) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& surface = MakeRect("Look", canvas, {1920, 1080});
    AddImage(surface, Color::Clear());
    DragProbe* look = surface.AddComponent<DragProbe>();
    // The image still takes the hit, so it is the disabled component that is passed over. Once
    // enabled again it gets the next drag in full.
    look->SetEnabled(false);
    driver.DragAt(kCentre, {100, 0});
    EXPECT_EQ(look->drags, 0);
    look->SetEnabled(true);
    driver.DragAt(kCentre, {100, 0});
    EXPECT_EQ(look->total, (Vec2{100, 0}));
}

TEST_F(UITest, SecondDownOfTheSamePointerReleasesTheFirstWithoutClick) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& pad = MakeRect("Pad", canvas, {400, 400});
    AddImage(pad);
    PointerProbe* probe = pad.AddComponent<PointerProbe>();
    Queue(0, PointerPhase::Down, kCentre);
    Queue(0, PointerPhase::Down, kCentre);
    Queue(0, PointerPhase::Up, kCentre);
    Queue(5, PointerPhase::Move, kCentre);  // a pointer that never went down: hover, ignored
    Step();
    // The second Down finds the pointer already held, so the first press is closed with an Up and
    // no Click before the new one starts. Only the second press ends in a Click.
    EXPECT_EQ(probe->Kinds(), (std::vector<std::string>{"Down", "Up", "Down", "Up", "Click"}));
}

// ---------------------------------------------------------------- driver

TEST_F(UITest, DriverPressesAndDragsByPathAndReportsWhatItCannot) {
    SceneObject& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Play", canvas, {300, 100}, {200, 100}, &clicks);
    SceneObject& look = MakeRect("Look", canvas, {600, 600}, {-500, 0});
    AddImage(look, Color::Clear());
    DragProbe* probe = look.AddComponent<DragProbe>();
    SceneObject& hidden = MakeRect("Hidden", canvas, {100, 100});
    hidden.SetActive(false);
    Make("World");

    UIDriveResult r = driver.Press("/Canvas/Play");
    ASSERT_TRUE(r) << r.error;
    // The driver presses the element's centre, (960 + 200, 540 + 100).
    EXPECT_EQ(r.point, (Vec2{1160, 640}));
    EXPECT_EQ(r.hitPath, "/Canvas/Play");
    EXPECT_EQ(clicks, 1);

    // 13 pixels are enough to begin a drag and count in full: -13 + 100 = 87.
    ASSERT_TRUE(driver.Drag("/Canvas/Look", {-13, 0}));
    ASSERT_TRUE(driver.Drag("/Canvas/Look", {100, 40}));
    EXPECT_EQ(probe->total, (Vec2{87, 40}));

    struct Case {
        const char* path;
        const char* error;
    };
    const Case errors[] = {{"/Canvas/Nope", "no object at /Canvas/Nope"},
                           {"/Canvas/Hidden", "/Canvas/Hidden is not active"},
                           {"/World", "/World is not under a canvas"}};
    // Each of these fails before any click is made and says why, with the path in the message.
    for (const Case& c : errors) {
        UIDriveResult bad = driver.Press(c.path);
        EXPECT_FALSE(bad);
        EXPECT_EQ(bad.error, c.error);
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, DriverReportsWhatCoversTheElement) {
    SceneObject& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Play", canvas, {300, 100}, {0, 0}, &clicks);
    SceneObject& cover = MakeRect("Cover", canvas, {1920, 1080});
    AddImage(cover);
    UIDriveResult r = driver.Press("/Canvas/Play");
    // Success means that the pointer was sent, not that the element got it. The cover was made
    // later and lies on top, so a caller has to compare hitPath with the path it asked for.
    EXPECT_TRUE(r);
    EXPECT_EQ(r.hitPath, "/Canvas/Cover");
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace vl::test

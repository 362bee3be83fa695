#pragma once
// A small level for the player tests: a floor, the player's body (mover, movement,
// interaction), a level controller and an interface that only register themselves
// (disabled: no level set-up, no button wiring), and a canvas for touch surfaces.
#include <functional>
#include <string>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UI.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/player/JoystickPlayerController.h"
#include "game/player/PlayerComponent.h"
#include "game/player/PlayerController.h"
#include "harness/UITestDriver.h"
#include "support/Fixture.h"

namespace vl::test {

class PlayerTest : public WorldTest {
protected:
    UITestDriver driver{world};
    GameManager* level = nullptr;
    UIManager* ui = nullptr;

    PlayerTest() { world.input().SetScreenSize({1920, 1080}); }

    // Both register their instance on creation; disabled, they never start.
    void MakeLevel() {
        level = Make("Level").AddComponent<GameManager>([](GameManager& g) { g.SetEnabled(false); });
        ui = Make("Interface").AddComponent<UIManager>([](UIManager& u) { u.SetEnabled(false); });
    }
    // A prompt of the interface: an inactive object with a button.
    Button& Prompt(const std::string& name) {
        SceneObject& o = Make(name);
        Button* b = o.AddComponent<Button>();
        o.SetActive(false);
        return *b;
    }
    void MakePrompts() {
        ui->searchButton = &Prompt("SearchButton");
        ui->openDoorButton = &Prompt("OpenDoorButton");
        SceneObject& notice = Make("NeedKeyNotice");
        notice.SetActive(false);
        ui->needKeyNotice = &notice;
        SceneObject& scare = Make("Scare");
        scare.SetActive(false);
        ui->scareImage = &scare;
    }

    BoxCollider& Box(const std::string& name, Vec3 center, Vec3 size, const std::string& tag = "Untagged") {
        SceneObject& o = Make(name);
        o.SetTag(tag);
        o.transform().SetPosition(center);
        return *o.AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = size; });
    }
    // Top at y = 0.
    void Floor() { Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

    // The player object sits at the capsule's centre, so pitching it leaves the
    // capsule where it is; standing on `feet` it is kBodyHeight above them.
    static constexpr float kBodyHeight = 0.9f + 0.08f;
    PlayerController& Player(Vec3 feet = {}) {
        SceneObject& o = Make("Player");
        o.SetTag("Player");
        o.transform().SetPosition(feet + Vec3{0, kBodyHeight, 0});
        o.AddComponent<CharacterMover>([](CharacterMover& m) {
            m.radius = 0.4f;
            m.height = 1.8f;
        });
        auto* controller = o.AddComponent<PlayerController>([](PlayerController& p) { p.runSpeed = 6; });
        o.AddComponent<PlayerComponent>();
        if (level) level->player = controller;
        return *controller;
    }

    SceneObject& MakeCanvas() {
        SceneObject& o = Make("Canvas");
        o.AddComponent<Canvas>();
        return o;
    }
    // A rect with an image (so pointers hit it), its pivot `pos` units from the parent's centre.
    SceneObject& Rect(const std::string& name, SceneObject& parent, Vec2 size, Vec2 pos = {}) {
        SceneObject& o = Make(name, &parent);
        o.AddComponent<RectTransform>([&](RectTransform& r) {
            r.sizeDelta = size;
            r.anchoredPosition = pos;
        });
        o.AddComponent<Image>();
        return o;
    }
    // A stick 200x200 at the canvas centre with its knob.
    JoystickPlayerController& Stick(SceneObject& canvas) {
        SceneObject& base = Rect("Stick", canvas, {200, 200});
        Rect("Knob", base, {60, 60});
        return *base.AddComponent<JoystickPlayerController>();
    }

    // Steps `seconds` of frames; whether `seen` held after any of them.
    bool SeenWithin(float seconds, const std::function<bool()>& seen) {
        bool any = false;
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            Step();
            any = any || seen();
        }
        return any;
    }

    // A floor and a player walked by a stick on a canvas.
    JoystickPlayerController* stick = nullptr;
    PlayerController& StickPlayer() {
        Floor();
        stick = &Stick(MakeCanvas());
        PlayerController& p = Player();
        p.joystick = stick;
        return p;
    }

    float Yaw(const PlayerController& p) const { return p.transform().eulerAngles().y; }
    float Pitch(const PlayerController& p) const { return p.transform().eulerAngles().x; }
};

// Test names from a table case's `name`.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

}  // namespace vl::test

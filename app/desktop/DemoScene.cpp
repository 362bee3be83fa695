/*
 * Builds a complete lit corridor in a world from code alone, then lays a HUD over it. One function
 * opens the build, creates settings, geometry, lights, sprite and player, calls the HUD builder
 * and closes the build. Small helpers create an object and fill in its component through an
 * initialiser lambda. Once built, two components animate it from their own summed frame time: one
 * moves the camera object, carrying its child flashlight along, the other dims the lamp.
 */
#include "app/desktop/DemoScene.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"

namespace vl {
namespace {

// Walks the camera slowly down the corridor and back, with a little head sway.
class DemoWalk final : public Component {
public:
    // The pose comes from the summed time alone, so runs with a fixed frame step repeat the same
    // path. The cosine takes z from 2 at time 0 to 8 after about 12.6 seconds and back; the
    // sideways sway stays within 0.15, clear of the crates at 1.3 either side.
    void OnFrame() override {
        t_ += time().deltaTime;
        const float z = 2.0f + 6.0f * (0.5f - 0.5f * std::cos(t_ * 0.25f));
        transform().SetPosition({0.15f * std::sin(t_ * 1.3f), 1.6f + 0.03f * std::sin(t_ * 2.6f), z});
        transform().SetEulerAngles({4 + 2 * std::sin(t_ * 0.7f), 8 * std::sin(t_ * 0.4f), 0});
    }

private:
    float t_ = 0;
};

// A failing lamp: mostly on, with short drops.
class DemoFlicker final : public Component {
public:
    void OnFrame() override {
        t_ += time().deltaTime;
        // Two sines of different speed make the drops look irregular yet repeatable. At time 0 the
        // product is 0 and the lamp burns at 1.6; at 0.1 it is about 0.96 x 0.99 = 0.95, above
        // 0.6, so the lamp falls to 0.3.
        const float n = std::sin(t_ * 13.0f) * std::sin(t_ * 7.3f + 1.0f);
        if (Light* l = GetComponent<Light>()) l->intensity = n > 0.6f ? 0.3f : 1.6f;
    }

private:
    float t_ = 0;
};

// Takes the material by value, so callers can reuse one for many objects, and moves that copy into
// the renderer. The initialiser captures by reference and has to run before this returns.
SceneObject& Mesh(World& world, const char* name, MeshShape shape, Vec3 pos, Vec3 scale, Material m, bool isStatic) {
    SceneObject& o = world.CreateObject(name);
    o.transform().SetPosition(pos);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = shape;
        r.material = std::move(m);
        r.isStatic = isStatic;
    });
    return o;
}

Material Textured(Color a, Color b, TexturePattern pattern, float scale, int seed = 0) {
    Material m;
    m.texture = {pattern, a, b, scale, seed};
    return m;
}

// Pins both anchors to one point of the parent, so `size` is the element's own extent. `position`
// is the offset from that point: elements hung from the top edge use a negative y.
SceneObject& UiObject(World& world, const char* name, SceneObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = world.CreateObject(name, &parent.transform());
    o.AddComponent<RectTransform>([&](RectTransform& r) {
        r.anchorMin = r.anchorMax = anchor;
        r.anchoredPosition = position;
        r.sizeDelta = size;
    });
    return o;
}

std::shared_ptr<Sprite> Shape(SpriteShape shape, Color color, float corner = 0, float thickness = 0.2f) {
    auto s = std::make_shared<Sprite>();
    s->shape = shape;
    s->color = color;
    s->cornerRadius = corner;
    s->thickness = thickness;
    return s;
}

// The sprite's colour is multiplied by this tint; the HUD passes white to leave it unchanged.
void AddImage(SceneObject& o, std::shared_ptr<Sprite> sprite, Color color) {
    o.AddComponent<Image>([&](Image& i) {
        i.sprite = std::move(sprite);
        i.color = color;
    });
}

void AddText(SceneObject& o, std::string text, float size, TextAlignment alignment, Color color, bool bold = false) {
    o.AddComponent<Text>([&](Text& t) {
        t.text = std::move(text);
        t.fontSize = size;
        t.alignment = alignment;
        t.color = color;
        t.bold = bold;
    });
}

// A HUD in the layout of the game's own: stamina bar, stick, search button, a hint.
void BuildDemoHud(World& world) {
    // Read once: the labels keep the language found at build time, and anything but "ru" gets
    // English.
    const bool ru = world.platform().SystemLanguage() == "ru";
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>([](RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
    });
    SceneObject& hint = UiObject(world, "Hint", canvas, {0.5f, 1}, {0, -90}, {1400, 120});
    AddText(hint, ru ? "Найди выход, пока он не нашёл тебя" : "Find the way out before it finds you", 46,
            TextAlignment::MiddleCenter, {0.85f, 0.8f, 0.72f, 0.9f});

    SceneObject& barBack = UiObject(world, "StaminaBack", canvas, {0, 1}, {260, -60}, {400, 26});
    AddImage(barBack, Shape(SpriteShape::RoundedRect, {0.1f, 0.1f, 0.1f, 0.7f}, 0.5f), Color::White());
    // Child of the dark plate and 8 units smaller both ways, leaving a border of 4. At 0.65 the
    // fill shows 392 x 0.65, about 255 units.
    SceneObject& bar = UiObject(world, "StaminaBar", barBack, {0.5f, 0.5f}, {0, 0}, {392, 18});
    bar.AddComponent<Image>([](Image& i) {
        i.sprite = Shape(SpriteShape::RoundedRect, {0.75f, 0.62f, 0.3f, 1}, 0.5f);
        i.imageType = ImageType::Filled;
        i.fillMethod = FillMethod::Horizontal;
        i.fillAmount = 0.65f;
    });
    SceneObject& label = UiObject(world, "StaminaLabel", canvas, {0, 1}, {260, -100}, {400, 40});
    AddText(label, ru ? "Выносливость" : "Stamina", 28, TextAlignment::MiddleLeft, {0.7f, 0.68f, 0.6f, 0.8f});

    SceneObject& stick = UiObject(world, "Joystick", canvas, {0, 0}, {260, 260}, {300, 300});
    AddImage(stick, Shape(SpriteShape::Ring, {1, 1, 1, 0.25f}, 0, 0.12f), Color::White());
    SceneObject& knob = UiObject(world, "Knob", stick, {0.5f, 0.5f}, {0, 0}, {120, 120});
    AddImage(knob, Shape(SpriteShape::Circle, {1, 1, 1, 0.3f}), Color::White());

    SceneObject& search = UiObject(world, "SearchButton", canvas, {1, 0}, {-260, 220}, {300, 110});
    AddImage(search, Shape(SpriteShape::RoundedRect, {0.2f, 0.05f, 0.04f, 0.85f}, 0.3f), Color::White());
    search.AddComponent<Button>();
    SceneObject& searchText = UiObject(world, "Text", search, {0.5f, 0.5f}, {0, 0}, {300, 110});
    AddText(searchText, ru ? "Обыскать" : "Search", 44, TextAlignment::MiddleCenter, {0.95f, 0.85f, 0.8f, 1}, true);
    SceneObject& timer = UiObject(world, "SearchTimer", canvas, {1, 0}, {-260, 380}, {110, 110});
    timer.AddComponent<Image>([](Image& i) {
        i.sprite = Shape(SpriteShape::Ring, {0.8f, 0.2f, 0.15f, 0.9f}, 0, 0.3f);
        i.imageType = ImageType::Filled;
        i.fillMethod = FillMethod::Radial360;
        // Origin 2 starts the sweep at the top; 0.7 of the ring covers 252 degrees.
        i.fillOrigin = 2;
        i.fillAmount = 0.7f;
    });
}

}  // namespace

void BuildDemoScene(World& world) {
    // EndBuild at the bottom closes this; an early return in between would leave the build open.
    world.BeginBuild();
    SceneObject& settings = world.CreateObject("RenderSettings");
    settings.AddComponent<RenderSettings>([](RenderSettings& s) {
        s.ambientLight = {0.025f, 0.025f, 0.032f, 1};
        // Same colour as the camera's clearColor below. Change both together, or distant fogged
        // surfaces stand out against the background.
        s.fogColor = {0.008f, 0.008f, 0.012f, 1};
        s.fogDensity = 0.11f;
    });

    const Material floor = Textured({0.32f, 0.22f, 0.14f, 1}, {0.08f, 0.05f, 0.03f, 1}, TexturePattern::Planks, 2.0f, 3);
    const Material wall = Textured({0.36f, 0.34f, 0.28f, 1}, {0.22f, 0.2f, 0.17f, 1}, TexturePattern::Stripes, 1.5f);
    const Material ceiling = Textured({0.3f, 0.3f, 0.3f, 1}, {0.12f, 0.12f, 0.12f, 1}, TexturePattern::Noise, 3.0f, 5);
    const Material tiles = Textured({0.5f, 0.52f, 0.5f, 1}, {0.15f, 0.15f, 0.14f, 1}, TexturePattern::Tiles, 2.0f, 9);
    // Centre and scale give the faces: the floor's top is at -0.1 + 0.1 = 0, the ceiling's
    // underside at 3, the side walls' inner faces at 2 either side of the middle.
    Mesh(world, "Floor", MeshShape::Box, {0, -0.1f, 12}, {4, 0.2f, 28}, floor, true);
    Mesh(world, "Ceiling", MeshShape::Box, {0, 3.1f, 12}, {4, 0.2f, 28}, ceiling, true);
    Mesh(world, "WallLeft", MeshShape::Box, {-2.1f, 1.5f, 12}, {0.2f, 3.2f, 28}, wall, true);
    Mesh(world, "WallRight", MeshShape::Box, {2.1f, 1.5f, 12}, {0.2f, 3.2f, 28}, wall, true);
    Mesh(world, "EndWall", MeshShape::Box, {0, 1.5f, 26}, {4, 3.2f, 0.2f}, tiles, true);
    Mesh(world, "BackWall", MeshShape::Box, {0, 1.5f, -2}, {4, 3.2f, 0.2f}, wall, true);

    Material crate = Textured({0.42f, 0.3f, 0.18f, 1}, {0.12f, 0.08f, 0.05f, 1}, TexturePattern::Planks, 1.0f, 11);
    for (int i = 0; i < 12; ++i) {
        // Sides alternate while sizes cycle through 0.5, 0.6 and 0.7. Crate 5 gets x 1.3, size
        // 0.7, z 4 + 8.5 = 12.5 and a turn of 85 degrees; a height of half the size rests it on
        // the floor.
        const float side = (i % 2) ? 1.3f : -1.3f;
        const float size = 0.5f + 0.1f * static_cast<float>(i % 3);
        SceneObject& box = Mesh(world, "Crate", MeshShape::Box, {side, size * 0.5f, 4.0f + 1.7f * static_cast<float>(i)},
                                {size, size, size}, crate, true);
        box.transform().SetEulerAngles({0, 17.0f * static_cast<float>(i), 0});
    }
    Material pipe;
    pipe.color = {0.25f, 0.27f, 0.3f, 1};
    // The cylinder's length is along y, so 90 degrees about x lays it along the corridor.
    Mesh(world, "Pipe", MeshShape::Cylinder, {1.7f, 2.7f, 12}, {0.12f, 14, 0.12f}, pipe, true)
        .transform()
        .SetEulerAngles({90, 0, 0});
    Material figure;
    figure.color = {0.05f, 0.05f, 0.05f, 1};
    figure.emission = {0, 0, 0, 1};
    Mesh(world, "Figure", MeshShape::Capsule, {0.6f, 1.0f, 20}, {0.6f, 1.0f, 0.6f}, figure, false);
    Material eyes;
    eyes.color = {1, 0.1f, 0.05f, 1};
    eyes.emission = {2.5f, 0.2f, 0.1f, 1};
    eyes.unlit = true;
    // The eyes sit 0.08 either side of the figure's x and 0.28 nearer the camera than its centre.
    // Unlit, they show in the dark.
    Mesh(world, "EyeL", MeshShape::Sphere, {0.52f, 1.75f, 19.72f}, {0.05f, 0.05f, 0.05f}, eyes, false);
    Mesh(world, "EyeR", MeshShape::Sphere, {0.68f, 1.75f, 19.72f}, {0.05f, 0.05f, 0.05f}, eyes, false);
    Material sign;
    sign.color = {0.2f, 1, 0.3f, 1};
    sign.emission = {0.3f, 1.4f, 0.4f, 1};
    // Set 0.05 in front of the end wall's face at z 25.9, since surfaces at equal depth would
    // flicker.
    Mesh(world, "ExitSign", MeshShape::Quad, {0, 2.6f, 25.85f}, {0.8f, 0.25f, 1}, sign, false);

    SceneObject& lamp = world.CreateObject("Lamp");
    lamp.transform().SetPosition({0, 2.7f, 14});
    lamp.AddComponent<Light>([](Light& l) {
        l.type = LightType::Point;
        l.color = {1, 0.55f, 0.3f, 1};
        // Matches the flicker's lit value, which overwrites this from its first frame on; change
        // both.
        l.intensity = 1.6f;
        l.range = 7;
    });
    // Goes on the lamp itself because it looks for the light on its own object. The bulb is a
    // separate mesh and keeps its glow during drops.
    lamp.AddComponent<DemoFlicker>();
    Material bulb;
    bulb.color = {1, 0.8f, 0.5f, 1};
    bulb.emission = {1.2f, 0.7f, 0.35f, 1};
    bulb.unlit = true;
    Mesh(world, "Bulb", MeshShape::Sphere, {0, 2.85f, 14}, {0.15f, 0.15f, 0.15f}, bulb, false);
    SceneObject& exitGlow = world.CreateObject("ExitGlow");
    exitGlow.transform().SetPosition({0, 2.5f, 25.3f});
    exitGlow.AddComponent<Light>([](Light& l) {
        l.type = LightType::Point;
        l.color = {0.3f, 1, 0.4f, 1};
        l.intensity = 0.8f;
        l.range = 4;
    });

    SceneObject& key = world.CreateObject("Key");
    key.transform().SetPosition({-1.2f, 0.9f, 9});
    key.AddComponent<SpriteRenderer>([](SpriteRenderer& s) {
        auto sprite = std::make_shared<Sprite>();
        sprite->shape = SpriteShape::Ring;
        sprite->thickness = 0.45f;
        sprite->color = {0.85f, 0.7f, 0.3f, 1};
        s.sprite = sprite;
        s.size = {0.35f, 0.35f};
        s.material.floats = {{"_Outline", 1}, {"_OutlineSize", 2}};
        s.material.colors = {{"_OutlineColor", {1, 0.95f, 0.6f, 1}}};
    });

    // No position is set here: the walk component places the player in its first frame, near z 2.
    SceneObject& player = world.CreateObject("Player");
    player.SetTag("Player");
    player.AddComponent<Camera>([](Camera& c) {
        c.fieldOfView = 62;
        c.clearColor = {0.008f, 0.008f, 0.012f, 1};
    });
    player.AddComponent<DemoWalk>();
    // Parented to the player, so the beam follows the walk and head sway at a fixed offset and
    // tilt.
    SceneObject& flashlight = world.CreateObject("Flashlight", &player.transform());
    flashlight.transform().SetLocalPosition({0.25f, -0.25f, 0.1f});
    flashlight.transform().SetLocalEulerAngles({3, -2, 0});
    flashlight.AddComponent<Light>([](Light& l) {
        l.type = LightType::Spot;
        l.color = {1, 0.93f, 0.8f, 1};
        l.intensity = 3.2f;
        l.range = 16;
        l.spotAngle = 48;
        l.innerSpotAngle = 20;
    });
    BuildDemoHud(world);
    world.EndBuild();
}

}  // namespace vl

#pragma once
// Draws 2D on top of the scene: the UI draw list of engine/ui (images with fills, shapes,
// text labels, widget states) and the host's own overlays. Quads are collected and drawn in
// as few calls as the textures allow; procedural shapes are drawn exactly by the shader.
#include <string>
#include <vector>

#include "app/client/Gl.h"
#include "app/client/GlyphAtlas.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vl {

class SceneRenderer;
class World;
struct Sprite;
struct UIDrawItem;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init();
    // Starts a pass over a width x height target. Coordinates given afterwards are window
    // pixels; `scale` maps them onto the target (captures at twice the window size use 2).
    void Begin(int width, int height, float scale);
    void End();

    // The world's UI, bottom first.
    void DrawWorldUi(World& world, SceneRenderer& textures);

    // Primitives (window pixels, origin bottom-left).
    void FillRect(UIRect r, Color c);
    void RoundedRect(UIRect r, float radius, Color c);
    void Ellipse(UIRect r, Color c);
    // `shadow`: the strength, 0 to 1, of a soft dark rim around the glyphs.
    void DrawText(const std::string& utf8, UIRect r, float fontSize, TextAlignment alignment, bool bold, Color c,
                  float shadow = 0);
    float MeasureText(const std::string& utf8, float fontSize, bool bold);

    GlyphAtlas& atlas() { return atlas_; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly;             // pixels from the shape's lower-left corner
        float kind, w, h, param;  // see the UI shader
    };
    void DrawImage(const UIDrawItem& item, SceneRenderer& textures);
    void DrawLabel(const UIDrawItem& item);
    // A convex polygon of `shape` (kind, rect, param) with colours from `sprite` x tint.
    void Polygon(const std::vector<Vec2>& points, UIRect shapeRect, float kind, float param, const Sprite* sprite,
                 Color tint, GLuint texture);
    void UseTexture(GLuint texture);
    void UsePlain(bool plain);
    void Flush();

    GLuint program_ = 0, plainProgram_ = 0, vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
    bool plain_ = false;  // the vertices collected so far are plain rectangles
    GlyphAtlas atlas_;
    bool haveFont_ = false;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    int width_ = 0, height_ = 0;
    float scale_ = 1;
    double blinkClock_ = 0;
};

// The corners of the part of `rect` an image with this fill shows, in order around it.
// Horizontal / Vertical: origin 0 starts at the left / bottom, 1 at the right / top.
// Radial360: a sweep from the bottom (origin 0), right (1), top (2) or left (3), clockwise or not.
std::vector<Vec2> FilledPolygon(UIRect rect, FillMethod method, int fillOrigin, bool clockwise, float amount);

}  // namespace vl

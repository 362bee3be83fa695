/*
 * Draws the UI as triangles gathered on the CPU and sent to GL in batches. Init comes first; then
 * each frame runs Begin, the draw calls and End. Shapes and images go through Polygon and text
 * through DrawText, both of which append to one vertex list and scale UI units to pixels on the
 * way. A batch is sent when the program or the texture changes and at End, so the order of calls
 * is the order of layering. Glyphs that layout adds to the atlas are uploaded just before the
 * batch that may use them.
 */
#include "app/client/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/client/GlUtil.h"
#include "app/client/SceneRenderer.h"
#include "app/client/Shaders.h"
#include "engine/core/World.h"
#include "engine/render/Mat4.h"
#include "engine/render/TextureGen.h"
#include "engine/ui/UIDrawList.h"

namespace vl {
namespace {

// Copies the glyphs baked since the last time into the atlas texture.
void UploadGlyphs(GlyphAtlas& atlas, GLuint texture) {
    // The atlas hands over its waiting glyphs here, so what is taken must be uploaded now. With
    // none waiting, the texture binding is left as it was.
    std::vector<GlyphUpload> uploads = atlas.TakeUploads();
    if (uploads.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Glyph rows are packed one byte per texel. Under GL's default alignment of 4, a glyph 13 wide
    // would be read as if its rows were 16 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const GlyphUpload& g : uploads)
        glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.width, g.height, GL_RED, GL_UNSIGNED_BYTE, g.pixels.data());
}

// These values travel in the vertices and must match the kinds tested in UiFragment.
constexpr float kTextured = 0, kGlyph = 1, kRect = 2, kRounded = 3, kEllipse = 4, kRing = 5;
constexpr float kTextShadow = 0.85f;  // the rim of a label that asks for a shadow

// A sprite with a path is a picture whatever its shape says, and no sprite at all means a plain
// rectangle.
float ShapeKind(const Sprite* s) {
    if (!s) return kRect;
    if (!s->path.empty()) return kTextured;
    switch (s->shape) {
        case SpriteShape::Rect: return kRect;
        case SpriteShape::RoundedRect: return kRounded;
        case SpriteShape::Circle: return kEllipse;
        case SpriteShape::Ring: return kRing;
    }
    return kRect;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Moves each channel towards the grey by `amount` and keeps alpha. Pure red at 0.7 has a grey of
// 0.3 and becomes (0.51, 0.21, 0.21).
Color Desaturate(Color c, float amount) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {c.r + (grey - c.r) * amount, c.g + (grey - c.g) * amount, c.b + (grey - c.b) * amount, c.a};
}

// The point on the rect's boundary in direction `angle` (radians) from its centre.
Vec2 BoundaryPoint(UIRect r, float angle) {
    const Vec2 c = r.center(), half = r.size() * 0.5f;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer hit is
    // on the boundary. A ray nearly parallel to a pair of sides gets a huge distance instead of a
    // division by zero, so the other pair decides.
    const float tx = std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

// Returns the filled part of `r` as a polygon that can be drawn as a fan from its first point. An
// amount of 0 or less gives no points, which Polygon then skips. `clockwise` matters only to
// radial fills.
std::vector<Vec2> FilledPolygon(UIRect r, FillMethod method, int origin, bool clockwise, float amount) {
    amount = Clamp01(amount);
    if (amount <= 0) return {};
    const Vec2 lo = r.min, hi = r.max;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Vec2 a = lo, b = hi;
        if (method == FillMethod::Horizontal) {
            // For a rect from 0 to 200 and an amount of 0.25, w is 50: origin 1 keeps 150 to 200,
            // any other origin 0 to 50.
            const float w = (hi.x - lo.x) * amount;
            if (origin == 1) a.x = hi.x - w;
            else b.x = lo.x + w;
        } else {
            const float h = (hi.y - lo.y) * amount;
            if (origin == 1) a.y = hi.y - h;
            else b.y = lo.y + h;
        }
        return {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    }
    // A full radial fill is just the rect, with no need for a fan whose first and last edges
    // coincide.
    if (amount >= 1) return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    // Radial: a fan from the centre, swept from the origin side.
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    // With y pointing up, origins 0 to 3 start at the bottom, right, top and left; other values
    // are clamped to these.
    const float start = starts[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;
    const Vec2 c = r.center();
    std::vector<Vec2> points{c, BoundaryPoint(r, start)};
    // The corners inside the sweep keep the polygon exact.
    std::vector<float> corners;
    for (Vec2 k : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) {
        float a = std::atan2(k.y - c.y, k.x - c.x);
        // Adding two full turns keeps fmod's argument positive, so the result lies within one
        // turn. In a square swept clockwise from the bottom, the lower-left corner has an angle of
        // -3/4 pi and an offset of pi / 4, so it joins once the amount passes 1/8.
        float offset = std::fmod((a - start) * dir + 4 * kPi, 2 * kPi);  // how far along the sweep
        if (offset > 1e-5f && offset < sweep) corners.push_back(offset);
    }
    // The fan needs its points in sweep order, or its triangles would overlap; the corners were
    // gathered in the rect's order.
    std::sort(corners.begin(), corners.end());
    for (float offset : corners) points.push_back(BoundaryPoint(r, start + dir * offset));
    points.push_back(BoundaryPoint(r, start + dir * sweep));
    return points;
}

// These are GL calls, so the context that owns the objects must still be current.
UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    for (GLuint p : {program_, plainProgram_})
        if (p) glDeleteProgram(p);
}

// Only a program that fails to build makes this return false. Without a font the renderer still
// works, but DrawText and MeasureText do nothing.
bool UiRenderer::Init() {
    program_ = BuildProgram("ui", shaders::UiVertex(), shaders::UiFragment());
    plainProgram_ = BuildProgram("ui plain", shaders::UiVertex(), shaders::UiPlainFragment());
    if (!program_ || !plainProgram_) return false;
    glGenVertexArrays(1, &vao_);
    // The vertex array records the attribute layout together with the buffer bound while each
    // pointer is set, so both are bound first. Flush then needs only the vertex array to restore
    // the layout.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Locations and component counts follow UiVertex. Each offset names the first float of a
    // group, so the fields of a group must stay adjacent in Vertex.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, lx)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, kind)));
    glBindVertexArray(0);

    haveFont_ = atlas_.LoadUiFont();
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A null pointer reserves the storage but leaves its contents undefined, hence the clearing
    // below.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // Zero, a band at a time: filtering at a glyph's edge reads its empty neighbours.
    const int band = 64;
    const std::vector<uint8_t> zeros(static_cast<size_t>(GlyphAtlas::kSize) * band, 0);
    for (int y = 0; y < GlyphAtlas::kSize; y += band)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, GlyphAtlas::kSize, std::min(band, GlyphAtlas::kSize - y), GL_RED,
                        GL_UNSIGNED_BYTE, zeros.data());
    // Has to follow the clearing, which would wipe glyphs uploaded earlier.
    UploadGlyphs(atlas_, atlasTexture_);
    return true;
}

// `width` and `height` are in pixels, while `scale` is the number of pixels per UI unit. Vertices
// left from an unfinished frame are dropped.
void UiRenderer::Begin(int width, int height, float scale) {
    width_ = width;
    height_ = height;
    scale_ = scale;
    vertices_.clear();
    texture_ = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where GL_SRC_ALPHA as the source factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Mat4 projection = Mat4::Ortho(static_cast<float>(width), static_cast<float>(height));
    for (GLuint p : {plainProgram_, program_}) {
        glUseProgram(p);
        glUniformMatrix4fv(glGetUniformLocation(p, "u_projection"), 1, GL_FALSE, projection.m);
        // The plain program has no u_texture; its location is -1, which GL ignores.
        glUniform1i(glGetUniformLocation(p, "u_texture"), 0);
    }
    plain_ = false;
    glActiveTexture(GL_TEXTURE0);
}

// Sends the last batch while blending is still on. Depth testing and culling stay off, as Begin
// left them.
void UiRenderer::End() {
    Flush();
    glDisable(GL_BLEND);
}

// Waiting vertices belong to the old texture, so they are drawn before it is replaced. UsePlain
// does the same for the program.
void UiRenderer::UseTexture(GLuint texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void UiRenderer::UsePlain(bool plain) {
    if (plain == plain_) return;
    Flush();
    plain_ = plain;
}

void UiRenderer::Flush() {
    if (vertices_.empty()) return;
    // Comes before the texture is bound below, because uploading binds the atlas itself.
    UploadGlyphs(atlas_, atlasTexture_);
    glUseProgram(plain_ ? plainProgram_ : program_);
    // Texture 0, the state after Begin, falls back to the atlas.
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_ : atlasTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    DrawTriangleArray(0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

// `points` and `shapeRect` are in UI units, but `param` goes to the shader as it is, so callers
// scale it when it is a length.
void UiRenderer::Polygon(const std::vector<Vec2>& points, UIRect shapeRect, float kind, float param,
                         const Sprite* sprite, Color tint, GLuint texture) {
    if (points.size() < 3) return;
    // Plain rectangles (panels, shades, bars) are most of the pixels: they take a program
    // that only passes their colour on.
    UsePlain(kind == kRect);
    UseTexture(texture);
    const Vec2 size = shapeRect.size();
    if (size.x <= 0 || size.y <= 0) return;
    auto vertex = [&](Vec2 p) {
        // Measured against the whole shape and not the polygon, so a quarter-filled bar shows the
        // first quarter of its picture, u from 0 to 0.25, instead of squeezing all of it in.
        const float u = (p.x - shapeRect.min.x) / size.x, v = (p.y - shapeRect.min.y) / size.y;
        // A sprite without a path takes its fill colour at each vertex, and the rasteriser blends
        // between them.
        const Color c = sprite && sprite->path.empty() ? Multiply(SpriteFill(*sprite, u, v), tint) : tint;
        return Vertex{p.x * scale_, p.y * scale_, u, v,  // pictures are stored bottom row first
                      c.r, c.g, c.b, c.a,
                      (p.x - shapeRect.min.x) * scale_, (p.y - shapeRect.min.y) * scale_, kind,
                      size.x * scale_, size.y * scale_, param};
    };
    // A fan: fills are convex or, for radial sweeps, star-shaped about the first point.
    const Vertex first = vertex(points[0]);
    // n points give n - 2 triangles: a rect's four points become two.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        vertices_.push_back(first);
        vertices_.push_back(vertex(points[i]));
        vertices_.push_back(vertex(points[i + 1]));
    }
}

// Passes the current texture on, since none is read, so that the texture alone never splits a
// batch.
void UiRenderer::FillRect(UIRect r, Color c) {
    Polygon({r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}}, r, kRect, 0, nullptr, c, texture_);
}

void UiRenderer::RoundedRect(UIRect r, float radius, Color c) {
    Polygon({r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}}, r, kRounded, radius * scale_, nullptr, c, texture_);
}

void UiRenderer::Ellipse(UIRect r, Color c) {
    Polygon({r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}}, r, kEllipse, 0, nullptr, c, texture_);
}

void UiRenderer::DrawImage(const UIDrawItem& item, SceneRenderer& textures) {
    UIRect r = item.rect;
    Color tint = item.color;
    if (item.hasState) {
        // Beyond the tint: a pressed widget sinks a little, a disabled one loses its colour.
        if (item.state == SelectableState::Pressed) {
            // Shrinks to 96 % about the centre: a widget 100 wide loses 2 on each side.
            const Vec2 c = r.center(), half = r.size() * 0.5f * 0.96f;
            r = {c - half, c + half};
        } else if (item.state == SelectableState::Disabled) {
            tint = Desaturate(tint, 0.7f);
        }
    }
    const Sprite* sprite = item.sprite;
    const float kind = ShapeKind(sprite);
    GLuint texture = texture_;
    if (kind == kTextured) {
        int tw = 1, th = 1;
        texture = textures.SpriteTexture(sprite, &tw, &th);
        // Fits the picture inside the rect before the fill is cut, so a partial fill is measured
        // on the visible picture. A 2:1 picture in a 100 by 100 rect becomes 100 by 50, centred.
        if (item.preserveAspect && tw > 0 && th > 0) {
            const Vec2 size = r.size(), c = r.center();
            const float aspect = static_cast<float>(tw) / static_cast<float>(th);
            Vec2 fit = size;
            if (size.x / size.y > aspect) fit.x = size.y * aspect;
            else fit.y = size.x / aspect;
            r = {c - fit * 0.5f, c + fit * 0.5f};
        }
    }
    float param = 0;
    // The corner radius is a fraction of the shorter side: 0.25 on a 200 by 40 rect is 10 units,
    // then scaled to pixels. A ring's thickness stays a fraction, as the shader expects.
    if (sprite && kind == kRounded) param = Clamp(sprite->cornerRadius, 0.0f, 0.5f) * std::min(r.size().x, r.size().y) * scale_;
    if (sprite && kind == kRing) param = Clamp01(sprite->thickness);
    std::vector<Vec2> points =
        item.imageType == ImageType::Filled ? FilledPolygon(r, item.fillMethod, item.fillOrigin, item.fillClockwise, item.fillAmount) : std::vector<Vec2>{r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    Polygon(points, r, kind, param, sprite, tint, texture);
}

void UiRenderer::DrawText(const std::string& utf8, UIRect r, float fontSize, TextAlignment alignment, bool bold,
                          Color c, float shadow) {
    if (!haveFont_ || utf8.empty() || fontSize <= 0) return;
    UsePlain(false);
    UseTexture(atlasTexture_);
    const TextLayout layout = LayoutText(atlas_, utf8, r, fontSize, alignment, bold);
    for (const GlyphQuad& q : layout.quads) {
        const float x0 = q.rect.min.x * scale_, y0 = q.rect.min.y * scale_, x1 = q.rect.max.x * scale_,
                    y1 = q.rect.max.y * scale_;
        // v0 belongs to the top edge, as the atlas is addressed from the top row down. The local
        // position and size are 0 because the glyph branch reads only the last shape value, the
        // rim's strength.
        const Vertex tl{x0, y1, q.u0, q.v0, c.r, c.g, c.b, c.a, 0, 0, kGlyph, 0, 0, shadow};
        const Vertex tr{x1, y1, q.u1, q.v0, c.r, c.g, c.b, c.a, 0, 0, kGlyph, 0, 0, shadow};
        const Vertex br{x1, y0, q.u1, q.v1, c.r, c.g, c.b, c.a, 0, 0, kGlyph, 0, 0, shadow};
        const Vertex bl{x0, y0, q.u0, q.v1, c.r, c.g, c.b, c.a, 0, 0, kGlyph, 0, 0, shadow};
        vertices_.insert(vertices_.end(), {tl, tr, br, tl, br, bl});
    }
}

float UiRenderer::MeasureText(const std::string& utf8, float fontSize, bool bold) {
    if (!haveFont_) return 0;
    // The box is wide enough to avoid wrapping and starts at 0, so the caret's x after the text is
    // its width.
    const TextLayout layout = LayoutText(atlas_, utf8, {{0, 0}, {1e9f, fontSize}}, fontSize, TextAlignment::UpperLeft, bold);
    return layout.caret.x;
}

void UiRenderer::DrawLabel(const UIDrawItem& item) {
    DrawText(item.text, item.rect, item.fontSize, item.alignment, item.bold, item.color, item.shadow ? kTextShadow : 0);
    // Shown for the first 0.55 of each second, and also when the text is empty and DrawText has
    // returned early.
    if (item.caret && std::fmod(blinkClock_, 1.0) < 0.55) {
        const TextLayout layout = LayoutText(atlas_, item.text, item.rect, item.fontSize, item.alignment, item.bold);
        const float h = item.fontSize * 0.8f;
        const Vec2 p = layout.caret;
        // At a font size of 20 the bar is max(1.5, 1.2) = 1.5 wide and runs from 3 below the caret
        // point to 13 above it.
        UIRect caret{{p.x + 1, p.y - item.fontSize * 0.15f}, {p.x + 1 + std::max(1.5f, item.fontSize * 0.06f), p.y - item.fontSize * 0.15f + h}};
        FillRect(caret, item.color);
    }
}

// Must run between Begin and End. Items are drawn in list order, so later ones cover earlier ones.
void UiRenderer::DrawWorldUi(World& world, SceneRenderer& textures) {
    // The world's clock, so a capture of a fixed-step run shows the caret the same way each time.
    blinkClock_ = world.time().realtimeSinceStartup;
    std::vector<UIDrawItem> items;
    BuildUIDrawList(world, items);
    for (const UIDrawItem& item : items) {
        if (item.kind == UIDrawItem::Kind::Image) DrawImage(item, textures);
        else DrawLabel(item);
    }
}

}  // namespace vl

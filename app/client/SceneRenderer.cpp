/*
 * Turns a world into GL draws, with every GPU object made, cached and freed by one class. Init()
 * has to succeed before Render(), which clears, ranks the lights, refreshes the static batches if
 * their signature changed, fills the occlusion picture, sorts what is left in view and then draws
 * opaque items before see-through ones. Each draw goes through Use(), which binds the program and
 * sends the lights for that draw's bounds. The light data lives on Render()'s stack, so Use() and
 * the draw methods work only while Render() runs.
 */
#include "app/client/SceneRenderer.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "app/client/GlUtil.h"
#include "engine/core/World.h"
#include "engine/platform/ContentDir.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextureGen.h"

namespace vl {
namespace {

// Cells across the depth picture of what hides what (rows follow the screen's shape).
constexpr int kOcclusionCells = 160;

// The largest axis, sign dropped, makes a bounding sphere wide enough at any rotation: a scale of
// (-3, 1, 2) gives 3.
float MaxAbsScale(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

// The key is built from the sprite's contents, not its address, so sprites that look alike share
// one texture and an edited sprite gets a new one. The prefixes keep files, shapes and the null
// sprite apart. Numbers are printed with %g, so values equal to six significant digits give the
// same key.
std::string SpriteKey(const Sprite* s) {
    if (!s) return "#plain";
    if (!s->path.empty()) return "file:" + s->path;
    char buf[256];
    std::snprintf(buf, sizeof buf, "shape:%d:%d:%g,%g,%g,%g:%g,%g,%g,%g:%g:%g", static_cast<int>(s->shape),
                  static_cast<int>(s->gradient), s->color.r, s->color.g, s->color.b, s->color.a, s->colorTo.r,
                  s->colorTo.g, s->colorTo.b, s->colorTo.a, s->cornerRadius, s->thickness);
    return buf;
}

}  // namespace

// reach[i] and packed[i] describe the same light and have to be filled together, because Use()
// picks indices from the first and reads the second with them. Each packed light is four groups of
// four floats, which puts its kind at element 7.
struct SceneRenderer::FrameLights {
    // Candidates of this frame, ranked: directional first, then those whose reach comes
    // closest to the camera. Each draw takes the first kMaxLights that reach it.
    std::vector<LightReach> reach;
    // As the shader reads them: position and one over the range squared, direction and kind
    // (0 spot, 1 point, 2 directional), colour, the cone's smoothstep as a scale and an offset.
    std::vector<std::array<float, 16>> packed;
    Vec3 ambient{0.03f, 0.03f, 0.035f};
    float fog[4] = {0, 0, 0, 0};       // colour, density squared
    float vignette[4] = {0, 0, 0, 0};  // pixel to its distance from the centre: scale xy, offset xy
    float vignetteStrength = 0;
};

// Handles start at 0 and are tested first, so a renderer whose Init() never ran makes no GL call
// here.
SceneRenderer::~SceneRenderer() {
    for (auto& detail : units_)
        for (GpuMesh& m : detail) FreeMesh(m);
    for (GpuBatch& b : batches_) FreeMesh(b.mesh);
    for (auto& [desc, tex] : patterns_) glDeleteTextures(1, &tex);
    for (auto& [key, tex] : spriteTextures_) glDeleteTextures(1, &tex.texture);
    if (white_) glDeleteTextures(1, &white_);
    if (spriteVbo_) glDeleteBuffers(1, &spriteVbo_);
    if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
    for (const Program* p : {&mesh_, &sprite_})
        if (p->id) glDeleteProgram(p->id);
}

// The vertex array is bound before the index buffer because it records that binding; the other way
// round, the draws would find no indices. The vertex buffer is recorded only by
// glVertexAttribPointer, so the caller has to set its attributes before binding another one.
// Indices are 32 bits wide, as the draws' GL_UNSIGNED_INT expects.
SceneRenderer::GpuMesh SceneRenderer::Upload(const void* vertices, size_t bytes, const std::vector<uint32_t>& indices) {
    // Leaves the vertex array bound so the caller can describe its attributes.
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(indices.size());
    return m;
}

void SceneRenderer::FreeMesh(GpuMesh& m) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    // Zeroed handles make a second call on the same mesh harmless.
    m = {};
}

bool SceneRenderer::Init() {
    if (!Build(mesh_, "mesh", shaders::MeshVertex(), shaders::MeshFragment()) ||
        !Build(sprite_, "sprite", shaders::SpriteVertex(), shaders::SpriteFragment()))
        return false;

    // Every shape is uploaded at every detail up front, so DrawMesh() can index units_ straight
    // from the two enums. A shape or detail added to them needs these bounds and the array's size
    // raised too.
    for (int d = 0; d < 3; ++d)
        for (int s = 0; s < 5; ++s) {
            const MeshData& data = UnitMesh(static_cast<MeshShape>(s), static_cast<MeshDetail>(d));
            GpuMesh& m = units_[d][s];
            m = Upload(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), data.indices);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            // Colour and emission stay constant attributes (glVertexAttrib) for single draws.
        }

    // Sprites: one streamed quad (position, uv).
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // Room for six vertices of five floats, 120 bytes, without data; DrawSprite() overwrites all
    // of it for each sprite.
    glBufferData(GL_ARRAY_BUFFER, 6 * 5 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));

    glBindVertexArray(0);

    // What untextured draws bind (the shader ignores it): white, and made like the patterns
    // (mipmapped, repeating), so the driver needs no variant of the program for another kind.
    // Both levels are given, so no mipmaps are generated for it.
    const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // A 2 x 2 texture has exactly two levels. Without this one the mipmapped filter below would
    // find the texture incomplete and it would not sample as white.
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    return true;
}

// A linear search by equality of the description. Textures stay until the destructor, so each new
// description adds one for the renderer's lifetime.
GLuint SceneRenderer::PatternTexture(const ProceduralTexture& t) {
    for (const auto& [desc, tex] : patterns_)
        if (desc == t) return tex;
    const GLuint tex = MakeTexture(GeneratePattern(t, 256), true);
    patterns_.emplace_back(t, tex);
    return tex;
}

// Looks the sprite up by its key and makes the texture on a miss. A file that cannot be read is
// cached as well, as a white pixel, so the error is logged once per key and not on every frame.
// Editing the file on disk changes nothing while its key is cached.
GLuint SceneRenderer::SpriteTexture(const Sprite* sprite, int* width, int* height) {
    const std::string key = SpriteKey(sprite);
    auto it = spriteTextures_.find(key);
    if (it == spriteTextures_.end()) {
        SpriteTex st;
        if (sprite && !sprite->path.empty()) {
            const std::string file = ContentDir() + "/" + sprite->path;
            int w = 0, h = 0, n = 0;
            // The 4 asks for RGBA whatever the file holds; n receives the file's own channel count
            // and is not used.
            if (stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &n, 4)) {
                // Widened before multiplying: 30000 x 30000 x 4 would not fit an int.
                Bitmap img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
                // stb gives rows top first; GL wants the bottom row first.
                for (int y = 0; y < h; ++y)
                    std::memcpy(&img.rgba[static_cast<size_t>(h - 1 - y) * w * 4], pixels + static_cast<size_t>(y) * w * 4,
                                static_cast<size_t>(w) * 4);
                stbi_image_free(pixels);
                st = {MakeTexture(img, false), w, h};
            } else {
                log::Error("sprite image " + file + " cannot be read: " + stbi_failure_reason());
            }
        } else if (sprite) {
            st = {MakeTexture(GenerateSprite(*sprite, 64, 64), false), 64, 64};
        }
        // Covers the null sprite as well as any texture that could not be made. The 1 x 1 size
        // matters too, since DrawSprite() divides by it.
        if (!st.texture) st = {MakeTexture(Bitmap{1, 1, {255, 255, 255, 255}}, false), 1, 1};
        it = spriteTextures_.emplace(key, st).first;
    }
    if (width) *width = it->second.width;
    if (height) *height = it->second.height;
    return it->second.texture;
}

// Frees every old batch before uploading the new ones, so nothing may hold on to a batch or its
// index across this call. A GpuBatch is plain handles without a destructor, so the copy into
// batches_ is safe to make, and batches_ is what FreeMesh() later goes through.
void SceneRenderer::RebuildStaticBatches(const std::vector<MeshRenderer*>& meshes) {
    for (GpuBatch& b : batches_) FreeMesh(b.mesh);
    batches_.clear();
    ++rebuilds_;
    ForEachStaticBatch(meshes, [&](StaticBatch& sb) {
        GpuBatch b;
        b.texture = sb.texture;
        b.unlit = sb.unlit;
        b.bounds = {sb.boundsMin, sb.boundsMax};
        b.mesh = Upload(sb.vertices.data(), sb.vertices.size() * sizeof(DrawVertex), sb.indices);
        const GLsizei stride = sizeof(DrawVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, normal)));
        // Colour and emission come from the vertices here, as one batch can merge meshes of
        // different colours. The unit meshes leave attributes 2 and 3 disabled and use the
        // constants DrawMesh() sets.
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, emission)));
        batches_.push_back(b);
    });
    glBindVertexArray(0);
}

// Both programs share this one list of uniforms. A name a shader does not have gives -1, and GL
// ignores writes to -1, so the mesh and sprite programs can each lack the other's.
bool SceneRenderer::Build(Program& p, const char* name, const std::string& vertex, const std::string& fragment) {
    p.id = BuildProgram(name, vertex, fragment);
    if (!p.id) return false;
    auto at = [&](const char* uniform) { return glGetUniformLocation(p.id, uniform); };
    p.viewProj = at("u_viewProj");
    p.lightEnds = at("u_lightEnds");
    p.lightPos = at("u_lightPos");
    p.lightDir = at("u_lightDir");
    p.lightColor = at("u_lightColor");
    p.lightCone = at("u_lightCone");
    p.ambient = at("u_ambient");
    p.cameraPos = at("u_cameraPos");
    p.fog = at("u_fog");
    p.vignette = at("u_vignette");
    p.vignetteStrength = at("u_vignetteStrength");
    p.texture = at("u_texture");
    p.unlit = at("u_unlit");
    p.model = at("u_model");
    p.normalMatrix = at("u_normalMatrix");
    p.texSpace = at("u_texSpace");
    p.textured = at("u_textured");
    p.texScale = at("u_texScale");
    p.tint = at("u_tint");
    p.emission = at("u_emission");
    p.texel = at("u_texel");
    p.outline = at("u_outline");
    p.outlineColor = at("u_outlineColor");
    p.outlineSteps = at("u_outlineSteps");
    p.normal = at("u_normal");
    return true;
}

// Uniforms belong to the program and survive a switch to another, so those shared by the whole
// frame are sent once per program and frame, and only the lights change with each draw. Callers
// set their own uniforms after this, since glUniform writes to the program in use.
const SceneRenderer::Program& SceneRenderer::Use(Program& p, const Bounds& bounds) {
    const FrameLights& l = *frameLights_;
    if (current_ != &p) {
        glUseProgram(p.id);
        current_ = &p;
    }
    if (p.frameSet != frameNumber_) {
        p.frameSet = frameNumber_;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj_.m);
        glUniform3f(p.ambient, l.ambient.x, l.ambient.y, l.ambient.z);
        glUniform3f(p.cameraPos, cameraPos_.x, cameraPos_.y, cameraPos_.z);
        glUniform4fv(p.fog, 1, l.fog);
        glUniform4fv(p.vignette, 1, l.vignette);
        glUniform1f(p.vignetteStrength, l.vignetteStrength);
        glUniform1i(p.texture, 0);
    }
    // Fills chosen_ with indices into l.reach, which are valid for l.packed as well.
    LightsReaching(l.reach, bounds, shaders::kMaxLights, chosen_);
    // Each kind has a loop of its own in the shader: spots, then points, then directional lights.
    const auto kind = [&](int i) { return l.packed[static_cast<size_t>(i)][7]; };
    std::stable_sort(chosen_.begin(), chosen_.end(), [&](int a, int b) { return kind(a) < kind(b); });
    // Running ends of the three kinds within the sorted list. Each light raises its own kind's end
    // and those after it: two spots, one point and one directional light give 2, 3, 4, so spots
    // are 0 to 1, the point is 2 and the directional is 3.
    int ends[3] = {0, 0, 0};
    for (int i : chosen_)
        for (int k = static_cast<int>(kind(i)); k < 3; ++k) ++ends[k];
    glUniform3i(p.lightEnds, ends[0], ends[1], ends[2]);
    const int count = ends[2];
    // With no light the arrays keep what an earlier draw left in them; the three zero ends already
    // sent mark them as empty.
    if (count > 0) {
        float packed[4][shaders::kMaxLights][4];  // the four vectors of each light, as FrameLights packs them
        for (int i = 0; i < count; ++i) {
            const std::array<float, 16>& q = l.packed[static_cast<size_t>(chosen_[static_cast<size_t>(i)])];
            // Turns the data round from one light's four vectors together to one array per
            // uniform, as glUniform4fv takes them.
            for (int k = 0; k < 4; ++k) std::memcpy(packed[k][i], &q[static_cast<size_t>(k) * 4], sizeof packed[k][i]);
        }
        glUniform4fv(p.lightPos, count, &packed[0][0][0]);
        glUniform4fv(p.lightDir, count, &packed[1][0][0]);
        glUniform4fv(p.lightColor, count, &packed[2][0][0]);
        glUniform4fv(p.lightCone, count, &packed[3][0][0]);
    }
    return p;
}

void SceneRenderer::Render(World& world, int width, int height) {
    RenderScene* scene = world.Find<RenderScene>();
    Camera* camera = scene ? scene->MainCamera() : nullptr;
    const Color clear = camera ? camera->clearColor : Color::Black();
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear leaves depth alone while depth writes are off, so they are turned on first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Tested after the clear, so a world without a camera still gives a black picture. It also
    // keeps a zero size out of the divisions below.
    if (!camera || width <= 0 || height <= 0) return;

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    viewProj_ = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    cameraPos_ = camera->transform().position();
    // Half the height over the tangent of half the view angle: 1080 pixels at 60 degrees give 540
    // / 0.577, about 935. The clamp keeps the tangent above zero and finite.
    pixelsPerUnit_ = 0.5f * static_cast<float>(height) / std::tan(0.5f * std::clamp(camera->fieldOfView, 1.0f, 179.0f) * kDeg2Rad);
    const Frustum frustum(viewProj_);

    FrameLights lights;
    {
        // Pixel centre to its distance from the screen's centre in half the longer side.
        const float half = 0.5f * static_cast<float>(std::max(width, height));
        // At 1920 x 1080 half is 960, so the scale is 1/960 and the offsets are -1 and -0.5625.
        // The centre maps to (0, 0), the right edge to x = 1 and the top edge to y = 0.5625.
        lights.vignette[0] = lights.vignette[1] = 1.0f / half;
        lights.vignette[2] = -0.5f * static_cast<float>(width) / half;
        lights.vignette[3] = -0.5f * static_cast<float>(height) / half;
        lights.vignetteStrength = std::clamp(camera->vignette, 0.0f, 1.0f);
    }
    // A camera was found, so scene is not null here. Without settings the defaults in FrameLights
    // stand: a faint ambient light and no fog.
    if (RenderSettings* rs = scene->Settings()) {
        lights.ambient = {rs->ambientLight.r, rs->ambientLight.g, rs->ambientLight.b};
        if (rs->fog && camera->fog && rs->fogDensity > 0) {
            lights.fog[0] = rs->fogColor.r;
            lights.fog[1] = rs->fogColor.g;
            lights.fog[2] = rs->fogColor.b;
            lights.fog[3] = rs->fogDensity * rs->fogDensity;
        }
    }
    std::vector<std::pair<float, const Light*>> ranked;
    for (const Light* l : scene->lights()) {
        if (l->intensity <= 0) continue;
        const Vec3 p = l->transform().position();
        // A light whose whole sphere of reach is out of view cannot light anything in the picture.
        // Spots are tested as full spheres too, which may keep one too many but drops none that
        // matter.
        if (l->type != LightType::Directional && !frustum.SphereVisible(p, l->range)) continue;
        // Distance to the edge of the reach, not to the light: one 12 away with range 9 scores 3
        // and goes ahead of one 10 away with range 4, which scores 6. Inside the reach the score
        // is negative, and the large negative value keeps directional lights in front of those.
        const float score = l->type == LightType::Directional ? -1e9f : Distance(p, cameraPos_) - l->range;
        ranked.emplace_back(score, l);
    }
    // Stable, so lights with equal scores keep the scene's order and the choice between them does
    // not flip from frame to frame.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [score, l] : ranked) {
        const Vec3 p = l->transform().position(), d = l->transform().forward();
        const float type = l->type == LightType::Spot ? 0.0f : (l->type == LightType::Point ? 1.0f : 2.0f);
        const float outer = std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
        const float inner = std::clamp(l->innerSpotAngle, 0.0f, l->spotAngle) * 0.5f * kDeg2Rad;
        // The floor keeps one over the range squared finite, at most 10000.
        const float range = std::max(l->range, 0.01f);
        // smoothstep(cos outer, cos inner, cosine from the axis), the shader given dot(L, d) = -cosine.
        const float cosOuter = std::cos(outer), cosInner = std::max(std::cos(inner), cosOuter + 1e-3f);
        // For an outer angle of 60 degrees and an inner of 0 the cosines are 0.866 and 1, giving a
        // scale of -7.46 and an offset of -6.46. On the axis the dot is -1 and the result 1; at
        // the cone's edge it is -0.866 and the result 0.
        const float coneScale = -1.0f / (cosInner - cosOuter), coneOffset = -cosOuter / (cosInner - cosOuter);
        lights.reach.push_back({p, range, l->type == LightType::Directional});
        lights.packed.push_back({p.x, p.y, p.z, 1.0f / (range * range), d.x, d.y, d.z, type, l->color.r * l->intensity,
                                 l->color.g * l->intensity, l->color.b * l->intensity, 1, coneScale, coneOffset, 0, 0});
    }
    // Points at a local, so it has to be cleared before this function returns.
    frameLights_ = &lights;
    // Raised before the first draw: programs start with frameSet at 0, so the first frame already
    // differs and sends its uniforms.
    ++frameNumber_;
    // Other code may have bound its own program since the last frame, so the first Use() has to
    // bind again.
    current_ = nullptr;

    const uint64_t signature = StaticSignature(scene->meshes(), scene->staticVersion());
    // The flag forces the first build, whatever value the first signature happens to have.
    if (!haveBatches_ || signature != batchSignature_) {
        RebuildStaticBatches(scene->meshes());
        batchSignature_ = signature;
        haveBatches_ = true;
    }

    // Walls hide most of a level of rooms: the opaque boxes in view go into a coarse depth
    // picture first, and whatever lies wholly behind it is left out.
    occlusion_.Begin(viewProj_, kOcclusionCells, std::max(1, kOcclusionCells * height / width));
    for (const MeshRenderer* r : scene->meshes()) {
        // Static boxes are added here one by one although they are drawn in batches. The picture
        // has to be complete before the first inView() call, or draws would be tested against only
        // some of the walls.
        if (r->mesh != MeshShape::Box || r->DrawColor().a < 0.999f) continue;
        const Transform& t = r->transform();
        if (frustum.SphereVisible(t.position(), UnitMeshRadius(r->mesh) * MaxAbsScale(t.lossyScale())))
            occlusion_.AddBox(WorldMatrix(*r), cameraPos_);
    }
    hidden_ = 0;
    // hidden_ counts only draws that were inside the frustum, so what is off screen does not add
    // to it.
    const auto inView = [&](bool inFrustum, const Bounds& bounds) {
        if (!inFrustum) return false;
        if (!occlusion_.Hidden(bounds)) return true;
        ++hidden_;
        return false;
    };

    // What is in view: opaque draws nearest first (hidden pixels then fail the depth test
    // before they are shaded), see-through meshes and sprites furthest first.
    items_.clear();
    std::vector<Item> transparent;
    for (size_t i = 0; i < batches_.size(); ++i) {
        const GpuBatch& b = batches_[i];
        if (inView(frustum.BoxVisible(b.bounds), b.bounds)) items_.push_back({b.bounds.DistanceTo(cameraPos_), static_cast<int>(i), nullptr, nullptr, b.bounds});
    }
    for (const MeshRenderer* r : scene->meshes()) {
        // Already part of a batch; going on would draw it twice.
        if (IsBatchedStatic(*r)) continue;
        const Transform& t = r->transform();
        const Vec3 p = t.position();
        const float radius = UnitMeshRadius(r->mesh) * MaxAbsScale(t.lossyScale());
        const Bounds bounds = Bounds::Around(p, radius);
        if (!inView(frustum.SphereVisible(p, radius), bounds)) continue;
        // The same alpha limit as for the occluders above, so a mesh that can be seen through
        // never hides anything. See-through items sort by their centre, opaque ones by the nearest
        // point of their bounds.
        if (r->DrawColor().a < 0.999f) transparent.push_back({Distance(p, cameraPos_), -1, r, nullptr, bounds});
        else items_.push_back({bounds.DistanceTo(cameraPos_), -1, r, nullptr, bounds});
    }
    for (const SpriteRenderer* s : scene->sprites()) {
        const Vec3 p = s->transform().position();
        const Vec3 sc = s->transform().lossyScale();
        // Half the diagonal of a rectangle is at most 0.707 of its longer side, so 0.75 covers the
        // quad however it is turned, with a little to spare. DrawSprite() repeats this formula to
        // choose lights, and the two should stay alike.
        const float radius = 0.75f * std::max(std::fabs(s->size.x * sc.x), std::fabs(s->size.y * sc.y)) + 0.1f;
        const Bounds bounds = Bounds::Around(p, radius);
        if (inView(frustum.SphereVisible(p, radius), bounds)) transparent.push_back({Distance(p, cameraPos_), -1, nullptr, s, bounds});
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the unit meshes wind clockwise as the left-handed clip space sees them
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    for (const Item& item : items_) {
        if (item.batch >= 0) DrawBatch(batches_[static_cast<size_t>(item.batch)]);
        else DrawMesh(*item.mesh, WorldMatrix(*item.mesh));
    }

    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: 0.5 drawn over 1 gives
    // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through draws are still tested against the opaque depth but write none, so a near one
    // cannot cut out something drawn after it.
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent) {
        if (item.mesh) DrawMesh(*item.mesh, WorldMatrix(*item.mesh));
        else DrawSprite(*item.sprite, *camera);
    }
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);

    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    frameLights_ = nullptr;
}

// Batch vertices are already in world space, so the model, normal and texture matrices are all
// identity. They still have to be sent, as DrawMesh() leaves its own values in the same program.
void SceneRenderer::DrawBatch(const GpuBatch& b) {
    static const Mat4 identity;
    static const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const Program& p = Use(mesh_, b.bounds);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, identity.m);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, identity3);
    glUniformMatrix4fv(p.texSpace, 1, GL_FALSE, identity.m);
    const bool textured = b.texture.pattern != TexturePattern::None;
    glBindTexture(GL_TEXTURE_2D, textured ? PatternTexture(b.texture) : white_);
    glUniform1f(p.textured, textured ? 1.0f : 0.0f);
    glUniform1f(p.texScale, std::max(b.texture.scale, 0.01f));
    glUniform1f(p.unlit, b.unlit ? 1.0f : 0.0f);
    glBindVertexArray(b.mesh.vao);
    DrawTriangles(b.mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::DrawMesh(const MeshRenderer& r, const Mat4& world) {
    const Vec3 centre = r.transform().position();
    const Program& p = Use(mesh_, Bounds::Around(centre, UnitMeshRadius(r.mesh) * MaxAbsScale(r.transform().lossyScale())));
    float normal[9];
    world.NormalMatrix(normal);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, world.m);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
    // Scale only, so moving or turning the object leaves this matrix unchanged.
    const Mat4 texSpace = Mat4::Scaling(r.transform().lossyScale());
    glUniformMatrix4fv(p.texSpace, 1, GL_FALSE, texSpace.m);
    const ProceduralTexture& tex = r.material.texture;
    const bool textured = tex.pattern != TexturePattern::None;
    glBindTexture(GL_TEXTURE_2D, textured ? PatternTexture(tex) : white_);
    glUniform1f(p.textured, textured ? 1.0f : 0.0f);
    glUniform1f(p.texScale, std::max(tex.scale, 0.01f));
    glUniform1f(p.unlit, r.material.unlit ? 1.0f : 0.0f);
    const Color c = r.DrawColor(), e = r.DrawEmission();
    // These constants are context state, not part of the vertex array, so they are set again for
    // each mesh.
    glVertexAttrib4f(2, c.r, c.g, c.b, c.a);
    glVertexAttrib3f(3, e.r, e.g, e.b);
    // A mirroring scale turns the triangles over.
    const bool mirrored = Dot(Cross(world.TransformDirection({1, 0, 0}), world.TransformDirection({0, 1, 0})),
                              world.TransformDirection({0, 0, 1})) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    // Rounded shapes small on screen take fewer triangles: the radius they cover, in pixels.
    const float pixels = UnitMeshRadius(r.mesh) * MaxAbsScale(r.transform().lossyScale()) / std::max(Distance(centre, cameraPos_), 0.05f) * pixelsPerUnit_;
    const MeshDetail detail = pixels >= 48 ? MeshDetail::Full : (pixels >= 8 ? MeshDetail::Coarse : MeshDetail::Tiny);
    const GpuMesh& m = units_[static_cast<int>(detail)][static_cast<int>(r.mesh)];
    glBindVertexArray(m.vao);
    DrawTriangles(m.indexCount, GL_UNSIGNED_INT, nullptr);
    // DrawBatch() does not set the winding itself, so a mirrored mesh has to put it back or later
    // batches would lose their front faces.
    if (mirrored) glFrontFace(GL_CW);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& s, const Camera& camera) {
    const Transform& t = s.transform();
    const Vec3 centre = t.position(), scale = t.lossyScale();
    const float radius = 0.75f * std::max(std::fabs(s.size.x * scale.x), std::fabs(s.size.y * scale.y)) + 0.1f;
    const Program& p = Use(sprite_, Bounds::Around(centre, radius));
    int tw = 1, th = 1;
    // The texture is made, if need be, before the bind happens, so an upload inside
    // SpriteTexture() cannot leave another one bound.
    glBindTexture(GL_TEXTURE_2D, SpriteTexture(s.sprite.get(), &tw, &th));
    const MaterialPropertyBlock& block = s.propertyBlock();
    const bool outline = block.GetFloat("_Outline", 0) > 0.5f;
    const float outlineSize = std::clamp(block.GetFloat("_OutlineSize", 1), 0.0f, 32.0f);
    const Color outlineColor = block.GetColor("_OutlineColor", Color::White());
    const Color tint = s.DrawColor();
    const Color e = s.DrawEmission();
    glUniform4f(p.tint, tint.r * s.color.r, tint.g * s.color.g, tint.b * s.color.b, tint.a * s.color.a);
    glUniform3f(p.emission, e.r, e.g, e.b);
    glUniform1f(p.unlit, s.material.unlit ? 1.0f : 0.0f);
    glUniform2f(p.texel, 1.0f / static_cast<float>(tw), 1.0f / static_cast<float>(th));
    glUniform2f(p.outline, outline ? 1.0f : 0.0f, outlineSize);
    glUniform1i(p.outlineSteps, outline ? 16 : 0);
    glUniform4f(p.outlineColor, outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a);

    Vec3 right, up, normal;
    // A billboard takes the camera's axes and ignores its own rotation, which keeps it parallel to
    // the screen; its scale still applies.
    if (s.billboard) {
        right = camera.transform().right();
        up = camera.transform().up();
        normal = -camera.transform().forward();
    } else {
        right = t.right();
        up = t.up();
        normal = -t.forward();
    }
    glUniform3f(p.normal, normal.x, normal.y, normal.z);
    // The quad grows by the outline's width so a rim around the picture's edge still shows.
    const float padU = outline ? outlineSize / static_cast<float>(tw) : 0, padV = outline ? outlineSize / static_cast<float>(th) : 0;
    const float hw = 0.5f * s.size.x * scale.x * (1 + 2 * padU), hh = 0.5f * s.size.y * scale.y * (1 + 2 * padV);
    // Flipping swaps the two ends of u, padding included, and leaves the corners where they are.
    const float u0 = s.flipX ? 1 + padU : -padU, u1 = s.flipX ? -padU : 1 + padU;
    const Vec3 c0 = centre - right * hw - up * hh, c1 = centre + right * hw - up * hh;
    const Vec3 c2 = centre + right * hw + up * hh, c3 = centre - right * hw + up * hh;
    // Two triangles, c0 c1 c2 and c0 c2 c3. Low v goes to the bottom corners, matching the bottom
    // row first order SpriteTexture() uploads.
    const float v[6][5] = {{c0.x, c0.y, c0.z, u0, -padV}, {c1.x, c1.y, c1.z, u1, -padV}, {c2.x, c2.y, c2.z, u1, 1 + padV}, {c0.x, c0.y, c0.z, u0, -padV}, {c2.x, c2.y, c2.z, u1, 1 + padV}, {c3.x, c3.y, c3.z, u0, 1 + padV}};
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glDisable(GL_CULL_FACE);  // seen from behind a fixed sprite shows its back
    DrawTriangleArray(0, 6);
    // See-through meshes may follow in the same list and rely on culling.
    glEnable(GL_CULL_FACE);
}

}  // namespace vl

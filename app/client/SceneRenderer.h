#pragma once
// Draws the 3D scene of a world from its main camera: static level geometry from merged
// batches (one per material and patch of floor plan), everything else one draw each, opaque
// draws in view and not hidden behind walls nearest first, then sprites and see-through meshes back to front, each lit by
// the lights that reach it (the nearest eight) in the scene's darkness and fog.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/client/Gl.h"
#include "app/client/Shaders.h"
#include "engine/render/Culling.h"
#include "engine/render/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Occlusion.h"

namespace vl {

class Camera;
class MeshRenderer;
class SpriteRenderer;
class World;
struct Sprite;

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();  // needs the GL context still current
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False (logged) when a shader does not build.
    bool Init();
    // Clears and draws into the bound framebuffer, `width` x `height` pixels.
    void Render(World& world, int width, int height);

    int staticBatchCount() const { return static_cast<int>(batches_.size()); }
    int staticBatchRebuilds() const { return rebuilds_; }
    // Draws of the last frame left out because walls hid them.
    int hiddenDraws() const { return hidden_; }
    // A texture for a sprite asset (file or shape); shared with the UI. Never 0.
    GLuint SpriteTexture(const Sprite* sprite, int* width = nullptr, int* height = nullptr);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct GpuBatch {
        GpuMesh mesh;
        ProceduralTexture texture;
        bool unlit = false;
        Bounds bounds;
    };
    // A linked program and its uniforms' locations, looked up once.
    struct Program {
        GLuint id = 0;
        uint32_t frameSet = 0;  // the frame whose shared uniforms it holds
        GLint viewProj = -1, lightEnds = -1, lightPos = -1, lightDir = -1, lightColor = -1, lightCone = -1, ambient = -1,
              cameraPos = -1, fog = -1, vignette = -1, vignetteStrength = -1, texture = -1, unlit = -1;
        GLint model = -1, normalMatrix = -1, texSpace = -1, textured = -1, texScale = -1;                             // meshes
        GLint tint = -1, emission = -1, texel = -1, outline = -1, outlineColor = -1, outlineSteps = -1, normal = -1;  // sprites
    };
    struct FrameLights;
    // One draw of the frame: a static batch (batch >= 0), a mesh or a sprite.
    struct Item {
        float distance;
        int batch;
        const MeshRenderer* mesh;
        const SpriteRenderer* sprite;
        Bounds bounds;
    };
    struct SpriteTex {
        GLuint texture = 0;
        int width = 0, height = 0;
    };

    void RebuildStaticBatches(const std::vector<MeshRenderer*>& meshes);
    static bool Build(Program& p, const char* name, const std::string& vertex, const std::string& fragment);
    // Puts `p` in use with this frame's shared uniforms and the lights that reach `bounds`.
    const Program& Use(Program& p, const Bounds& bounds);
    void DrawBatch(const GpuBatch& b);
    void DrawMesh(const MeshRenderer& r, const Mat4& world);
    void DrawSprite(const SpriteRenderer& s, const Camera& camera);
    GLuint PatternTexture(const ProceduralTexture& t);
    static GpuMesh Upload(const void* vertices, size_t bytes, const std::vector<uint32_t>& indices);
    void FreeMesh(GpuMesh& m);

    Program mesh_, sprite_;
    Program* current_ = nullptr;
    const FrameLights* frameLights_ = nullptr;
    uint32_t frameNumber_ = 0;
    std::vector<int> chosen_;
    std::vector<Item> items_;
    OcclusionMap occlusion_;
    GpuMesh units_[3][5];  // [detail][shape]
    std::vector<GpuBatch> batches_;
    uint64_t batchSignature_ = 0;
    bool haveBatches_ = false;
    int rebuilds_ = 0;
    int hidden_ = 0;
    std::vector<std::pair<ProceduralTexture, GLuint>> patterns_;
    std::unordered_map<std::string, SpriteTex> spriteTextures_;
    GLuint white_ = 0;
    GLuint spriteVao_ = 0, spriteVbo_ = 0;
    Mat4 viewProj_;
    Vec3 cameraPos_;
    float pixelsPerUnit_ = 1;  // on screen, of something one unit away
};

}  // namespace vl

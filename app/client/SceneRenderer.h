#pragma once
// Draws the 3D scene of a world from its main camera: static level geometry from a few merged
// batches, everything else one draw each, then sprites and see-through meshes back to front,
// lit by the scene's lights (the nearest eight) in its darkness and fog.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/client/Gl.h"
#include "engine/render/Mat4.h"
#include "engine/render/Material.h"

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
        Vec3 boundsMin, boundsMax;
    };
    struct FrameLights;
    struct Transparent {
        float distance;
        const MeshRenderer* mesh;
        const SpriteRenderer* sprite;
    };
    struct SpriteTex {
        GLuint texture = 0;
        int width = 0, height = 0;
    };

    void RebuildStaticBatches(const std::vector<MeshRenderer*>& meshes);
    void SetFrameUniforms(GLuint program, const FrameLights& lights);
    void DrawMesh(const MeshRenderer& r, const Mat4& world);
    void DrawSprite(const SpriteRenderer& s, const Camera& camera);
    GLuint PatternTexture(const ProceduralTexture& t);
    static GpuMesh Upload(const void* vertices, size_t bytes, const std::vector<uint32_t>& indices);
    void FreeMesh(GpuMesh& m);

    GLuint meshProgram_ = 0, spriteProgram_ = 0;
    GpuMesh units_[5];
    std::vector<GpuBatch> batches_;
    uint64_t batchSignature_ = 0;
    bool haveBatches_ = false;
    int rebuilds_ = 0;
    std::vector<std::pair<ProceduralTexture, GLuint>> patterns_;
    std::unordered_map<std::string, SpriteTex> spriteTextures_;
    GLuint white_ = 0;
    GLuint spriteVao_ = 0, spriteVbo_ = 0;
    Mat4 viewProj_;
    Vec3 cameraPos_;
};

}  // namespace vl

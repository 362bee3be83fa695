#pragma once
// Static level geometry merged into few draws: every static, opaque mesh renderer's unit mesh
// is moved into world space and appended to the batch of its texture and of the patch of floor
// plan it stands on, with its colour and emission baked into the vertices. Patches keep each
// batch's bounds tight, so a frame can skip rooms out of view, draw near ones first and light
// each batch with only the lamps around it. A host rebuilds the batches when StaticSignature
// changes.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Mat4.h"
#include "engine/render/Material.h"

namespace vl {

class MeshRenderer;

// The vertex layout shared by batches and single draws.
struct DrawVertex {
    float position[3];
    float normal[3];
    float color[4];
    float emission[3];
};

// Side of the square patches of floor plan (x, z) that batches are cut into, in units: about a room.
constexpr float kStaticBatchPatch = 8;

struct StaticBatch {
    ProceduralTexture texture;
    bool unlit = false;
    std::vector<DrawVertex> vertices;  // world space
    std::vector<uint32_t> indices;
    Vec3 boundsMin, boundsMax;
    int renderers = 0;           // how many renderers were merged
    int patchX = 0, patchZ = 0;  // the patch holding the renderers' positions
};

// Whether a renderer belongs in the static batches: static, and fully opaque.
bool IsBatchedStatic(const MeshRenderer& r);
// The renderer's world matrix.
Mat4 WorldMatrix(const MeshRenderer& r);
// One batch per distinct (texture, unlit, patch of the renderer's position) among the batched
// renderers, in first-seen order.
std::vector<StaticBatch> BuildStaticBatches(const std::vector<MeshRenderer*>& renderers);
// The same batches in the same order, handed to `take` one at a time: each is built only once
// the one before it is taken, so a host uploading them holds one batch's vertices at a time.
void ForEachStaticBatch(const std::vector<MeshRenderer*>& renderers, const std::function<void(StaticBatch&)>& take);
// Changes whenever a batched renderer moves, changes colour, emission, texture or property
// block, or a renderer joins or leaves the batches (pass RenderScene::staticVersion()).
uint64_t StaticSignature(const std::vector<MeshRenderer*>& renderers, uint32_t staticVersion);

}  // namespace vl

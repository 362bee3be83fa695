#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"

namespace vl {
namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
uint64_t MixColor(uint64_t h, Color c) { return Mix(Mix(Mix(Mix(h, Bits(c.r)), Bits(c.g)), Bits(c.b)), Bits(c.a)); }

}  // namespace

bool IsBatchedStatic(const MeshRenderer& r) { return r.isStatic && r.DrawColor().a >= 0.999f; }

Mat4 WorldMatrix(const MeshRenderer& r) {
    const Transform& t = r.transform();
    return Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
}

namespace {

// A box longer than a patch is cut into pieces along that axis, each joining the batch of
// the patch it stands in: a corridor's wall then goes with each room it passes, is culled
// with them and is lit by their lamps only. The texture follows world space, so no seam shows.
std::vector<Mat4> Pieces(const MeshRenderer& r, const Mat4& world) {
    if (r.mesh != MeshShape::Box) return {world};
    int cuts[3];
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        cuts[a] = std::clamp(static_cast<int>(std::ceil(world.TransformDirection(axes[a]).Length() / kStaticBatchPatch)), 1, 64);
    std::vector<Mat4> pieces;
    for (int i = 0; i < cuts[0]; ++i)
        for (int j = 0; j < cuts[1]; ++j)
            for (int k = 0; k < cuts[2]; ++k) {
                const Vec3 size{1.0f / cuts[0], 1.0f / cuts[1], 1.0f / cuts[2]};
                const Vec3 centre{-0.5f + (i + 0.5f) * size.x, -0.5f + (j + 0.5f) * size.y, -0.5f + (k + 0.5f) * size.z};
                pieces.push_back(world * Mat4::Translation(centre) * Mat4::Scaling(size));
            }
    return pieces;
}

}  // namespace

void ForEachStaticBatch(const std::vector<MeshRenderer*>& renderers, const std::function<void(StaticBatch&)>& take) {
    // First which batch each piece of each renderer goes to; then each batch's vertices in
    // turn, so only one batch's are held at a time.
    struct Piece {
        const MeshRenderer* renderer;
        Mat4 world;
        float normalMatrix[9];  // the whole renderer's: a piece of a box has the same face directions
        bool mirrored;
    };
    std::vector<StaticBatch> heads;  // texture, unlit, patch and renderer count, no vertices yet
    std::vector<std::vector<Piece>> pieces;
    for (const MeshRenderer* r : renderers) {
        if (!IsBatchedStatic(*r)) continue;
        const Mat4 world = WorldMatrix(*r);
        Piece piece{r, {}, {}, false};
        world.NormalMatrix(piece.normalMatrix);
        // A mirroring scale (one negative axis) flips the winding; put it back.
        piece.mirrored = Dot(Cross(world.TransformDirection({1, 0, 0}), world.TransformDirection({0, 1, 0})),
                             world.TransformDirection({0, 0, 1})) < 0;
        size_t last = SIZE_MAX;  // the batch of the piece before
        for (const Mat4& m : Pieces(*r, world)) {
            const Vec3 at = m.TransformPoint({0, 0, 0});
            const int px = static_cast<int>(std::floor(at.x / kStaticBatchPatch)), pz = static_cast<int>(std::floor(at.z / kStaticBatchPatch));
            const auto it = std::find_if(heads.begin(), heads.end(), [&](const StaticBatch& b) {
                return b.texture == r->material.texture && b.unlit == r->material.unlit && b.patchX == px && b.patchZ == pz;
            });
            const size_t k = static_cast<size_t>(it - heads.begin());
            if (it == heads.end()) {
                heads.push_back({r->material.texture, r->material.unlit, {}, {}, {1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}, 0, px, pz});
                pieces.emplace_back();
            }
            piece.world = m;
            pieces[k].push_back(piece);
            if (last != k) ++heads[k].renderers;  // pieces of one renderer next to each other count once
            last = k;
        }
    }
    for (size_t k = 0; k < heads.size(); ++k) {
        StaticBatch b = std::move(heads[k]);
        for (const Piece& piece : pieces[k]) {
            const MeshData& mesh = UnitMesh(piece.renderer->mesh);
            const Color c = piece.renderer->DrawColor(), e = piece.renderer->DrawEmission();
            const float* nm = piece.normalMatrix;
            const uint32_t base = static_cast<uint32_t>(b.vertices.size());
            for (const MeshVertex& v : mesh.vertices) {
                const Vec3 p = piece.world.TransformPoint(v.position);
                const Vec3 n = Vec3{nm[0] * v.normal.x + nm[3] * v.normal.y + nm[6] * v.normal.z,
                                    nm[1] * v.normal.x + nm[4] * v.normal.y + nm[7] * v.normal.z,
                                    nm[2] * v.normal.x + nm[5] * v.normal.y + nm[8] * v.normal.z}
                                   .Normalized();
                b.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {e.r, e.g, e.b}});
                b.boundsMin = {std::min(b.boundsMin.x, p.x), std::min(b.boundsMin.y, p.y), std::min(b.boundsMin.z, p.z)};
                b.boundsMax = {std::max(b.boundsMax.x, p.x), std::max(b.boundsMax.y, p.y), std::max(b.boundsMax.z, p.z)};
            }
            for (size_t i = 0; i < mesh.indices.size(); i += 3) {
                const uint32_t a = mesh.indices[i], bb = mesh.indices[i + 1], cc = mesh.indices[i + 2];
                if (piece.mirrored) b.indices.insert(b.indices.end(), {base + a, base + cc, base + bb});
                else b.indices.insert(b.indices.end(), {base + a, base + bb, base + cc});
            }
        }
        std::vector<Piece>().swap(pieces[k]);
        take(b);
    }
}

std::vector<StaticBatch> BuildStaticBatches(const std::vector<MeshRenderer*>& renderers) {
    std::vector<StaticBatch> batches;
    ForEachStaticBatch(renderers, [&](StaticBatch& b) { batches.push_back(std::move(b)); });
    return batches;
}

uint64_t StaticSignature(const std::vector<MeshRenderer*>& renderers, uint32_t staticVersion) {
    uint64_t h = Mix(0, staticVersion);
    for (const MeshRenderer* r : renderers) {
        if (!r->isStatic) continue;
        h = Mix(h, reinterpret_cast<uintptr_t>(r));
        // Versions only grow, so the sum along the parent chain changes with any move.
        uint64_t versions = 0;
        for (const Transform* t = &r->transform(); t; t = t->parent()) versions += t->version() + 1;
        h = Mix(h, versions);
        h = Mix(h, r->propertyVersion());
        h = MixColor(h, r->material.color);
        h = MixColor(h, r->material.emission);
        const ProceduralTexture& t = r->material.texture;
        h = MixColor(MixColor(Mix(h, static_cast<uint64_t>(t.pattern)), t.colorA), t.colorB);
        h = Mix(Mix(Mix(h, Bits(t.scale)), static_cast<uint64_t>(t.seed)), r->material.unlit);
        h = Mix(h, static_cast<uint64_t>(r->mesh));
    }
    return h;
}

}  // namespace vl

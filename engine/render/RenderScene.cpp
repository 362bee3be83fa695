#include "engine/render/RenderScene.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace vl {

Camera* RenderScene::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

void RenderScene::Add(MeshRenderer* r) {
    meshes_.Add(r);
    if (r->isStatic) ++staticVersion_;
}

void RenderScene::Remove(MeshRenderer* r) {
    meshes_.Remove(r);
    if (r->isStatic) ++staticVersion_;
}

}  // namespace vl

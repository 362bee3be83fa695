/*
 * Picks the camera to draw through and hands renderers and lights to their ordered lists, each
 * item carrying its own list index in its renderSlot.
 */
#include "engine/render/RenderScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace vl {

Camera* RenderScene::MainCamera() const {
    Camera* best = nullptr;
    // Strictly greater keeps the earlier camera on a tie: depths 0, 5, 5 give the second.
    for (Camera* c : cameras_)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

void RenderScene::Add(MeshRenderer* r) {
    meshes_.Add(r, r->renderSlot.index);
    // StaticSignature hashes this count.
    if (r->isStatic) ++staticVersion_;
}

void RenderScene::Remove(MeshRenderer* r) {
    meshes_.Remove(r->renderSlot.index);
    if (r->isStatic) ++staticVersion_;
}

void RenderScene::Add(SpriteRenderer* r) { sprites_.Add(r, r->renderSlot.index); }
void RenderScene::Remove(SpriteRenderer* r) { sprites_.Remove(r->renderSlot.index); }
void RenderScene::Add(Light* l) { lights_.Add(l, l->renderSlot.index); }
void RenderScene::Remove(Light* l) { lights_.Remove(l->renderSlot.index); }

}  // namespace vl

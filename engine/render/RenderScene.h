#pragma once
// The renderers, lights and cameras that are enabled on active objects right now, kept up
// to date by their own enable and disable steps, so a host draws without walking the scene.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace vl {

class Camera;
class Light;
class MeshRenderer;
class RenderSettings;
class SpriteRenderer;

class RenderScene final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Render;
    explicit RenderScene(World&) {}

    const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The enabled camera with the highest depth (the earliest enabled among equals); nullptr if none.
    Camera* MainCamera() const;
    // The earliest enabled render settings; nullptr if the scene has none.
    RenderSettings* Settings() const { return settings_.empty() ? nullptr : settings_.front(); }
    // Bumped whenever a static mesh renderer is enabled or disabled.
    uint32_t staticVersion() const { return staticVersion_; }

    // Called by the components' enable and disable steps.
    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(SpriteRenderer* r) { sprites_.push_back(r); }
    void Remove(SpriteRenderer* r) { Erase(sprites_, r); }
    void Add(Light* l) { lights_.push_back(l); }
    void Remove(Light* l) { Erase(lights_, l); }
    void Add(Camera* c) { cameras_.push_back(c); }
    void Remove(Camera* c) { Erase(cameras_, c); }
    void Add(RenderSettings* s) { settings_.push_back(s); }
    void Remove(RenderSettings* s) { Erase(settings_, s); }

private:
    // Order is kept: "earliest enabled" decides between cameras and settings.
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    std::vector<MeshRenderer*> meshes_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
    std::vector<RenderSettings*> settings_;
    uint32_t staticVersion_ = 0;
};

// Enable/disable steps shared by every registered render component.
template <class T>
void RegisterInRenderScene(T* self) {
    self->world().template Install<RenderScene>().Add(self);
}
template <class T>
void UnregisterFromRenderScene(T* self) {
    if (RenderScene* rs = self->world().template Find<RenderScene>()) rs->Remove(self);
}

}  // namespace vl

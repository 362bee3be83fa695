#pragma once
// The renderers, lights and cameras that are enabled on active objects right now, kept up
// to date by their own enable and disable steps, so a host draws without walking the scene.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderSlot.h"

namespace vl {

class Camera;
class Light;
class MeshRenderer;
class RenderSettings;
class SpriteRenderer;

// Pointers in the order they were added. Each item's place is kept in a slot the caller
// owns (RenderSlot::index for renderers and lights), so removing one leaves a hole at once,
// at no cost however long the list, and the holes close (order kept, slots updated) when the
// list is next read: a scene of thousands of renderers is taken down in linear time.
template <class T>
class OrderedList {
public:
    static constexpr size_t kNone = RenderSlot::kNone;

    // `slot` must outlive the item's stay in the list; kNone while it is not in.
    void Add(T* item, size_t& slot) {
        if (slot != kNone) return;
        slot = items_.size();
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void Remove(size_t& slot) {
        if (slot == kNone) return;
        items_[slot] = nullptr;
        slots_[slot] = nullptr;
        firstHole_ = std::min(firstHole_, slot);
        slot = kNone;
    }
    const std::vector<T*>& items() const {
        if (firstHole_ < items_.size()) CloseHoles();
        return items_;
    }

private:
    void CloseHoles() const {
        size_t out = firstHole_;
        for (size_t i = firstHole_; i < items_.size(); ++i)
            if (T* item = items_[i]) {
                items_[out] = item;
                slots_[out] = slots_[i];
                *slots_[out] = out;
                ++out;
            }
        items_.resize(out);
        slots_.resize(out);
        firstHole_ = kNone;
    }
    mutable std::vector<T*> items_;
    mutable std::vector<size_t*> slots_;
    mutable size_t firstHole_ = kNone;
};

class RenderScene final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Render;
    explicit RenderScene(World&) {}

    const std::vector<MeshRenderer*>& meshes() const { return meshes_.items(); }
    const std::vector<SpriteRenderer*>& sprites() const { return sprites_.items(); }
    const std::vector<Light*>& lights() const { return lights_.items(); }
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
    void Add(SpriteRenderer* r);
    void Remove(SpriteRenderer* r);
    void Add(Light* l);
    void Remove(Light* l);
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

    OrderedList<MeshRenderer> meshes_;
    OrderedList<SpriteRenderer> sprites_;
    OrderedList<Light> lights_;
    std::vector<Camera*> cameras_;
    std::vector<RenderSettings*> settings_;
    uint32_t staticVersion_ = 0;
};

// Enable/disable steps shared by every registered render component. Renderers and lights
// (thousands in a level) remember their scene and place, so leaving a level looks nothing up.
template <class T>
void RegisterInRenderScene(T* self) {
    RenderScene& scene = self->world().template Install<RenderScene>();
    if constexpr (requires { self->renderSlot; }) self->renderSlot.scene = &scene;
    scene.Add(self);
}
template <class T>
void UnregisterFromRenderScene(T* self) {
    if constexpr (requires { self->renderSlot; }) {
        if (RenderScene* scene = std::exchange(self->renderSlot.scene, nullptr)) scene->Remove(self);
    } else if (RenderScene* scene = self->world().template Find<RenderScene>()) {
        scene->Remove(self);
    }
}

}  // namespace vl

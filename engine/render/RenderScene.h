#pragma once
// The renderers, lights and cameras that are enabled on active objects right now, kept up
// to date by their own enable and disable steps, so a host draws without walking the scene.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"

namespace vl {

class Camera;
class Light;
class MeshRenderer;
class RenderSettings;
class SpriteRenderer;

// Pointers in the order they were added. Removing one leaves a hole at once, at no cost
// however long the list, and the holes close (order kept) when the list is next read, so
// a scene of thousands of renderers is taken down in linear time, not quadratic.
template <class T>
class OrderedList {
public:
    void Add(T* item) {
        index_[item] = items_.size();
        items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = index_.find(item);
        if (it == index_.end()) return;
        items_[it->second] = nullptr;
        firstHole_ = std::min(firstHole_, it->second);
        index_.erase(it);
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
                index_[item] = out++;
            }
        items_.resize(out);
        firstHole_ = kNone;
    }
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();
    mutable std::vector<T*> items_;
    mutable std::unordered_map<T*, size_t> index_;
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
    void Add(SpriteRenderer* r) { sprites_.Add(r); }
    void Remove(SpriteRenderer* r) { sprites_.Remove(r); }
    void Add(Light* l) { lights_.Add(l); }
    void Remove(Light* l) { lights_.Remove(l); }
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

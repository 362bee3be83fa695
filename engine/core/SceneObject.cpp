#include "engine/core/SceneObject.h"

#include <cxxabi.h>
#include <cstdlib>

#include "engine/core/World.h"

namespace vl {

std::string DemangledTypeName(const std::type_info& info) {
    int status = 0;
    char* d = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && d) ? d : info.name();
    std::free(d);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
SceneObject::~SceneObject() {
    // References read as null before the object's children and components are freed.
    Invalidate();
    // Last first: a hierarchy is freed right after its destroy steps walked it first to last,
    // so what they touched last is still in the cache.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || pendingDestroy_) {
        activeSelf_ = active;
        return;
    }
    activeSelf_ = active;
    if (building_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy_;
    if (!parentActive) return;
    if (active) world_->ActivateTree(*this);
    else world_->DeactivateTree(*this);
}

bool SceneObject::survivesLoads() const {
    const SceneObject* r = this;
    while (r->parent_) r = r->parent_;
    return r->persistent_;
}

std::string SceneObject::Path() const {
    std::string p;
    for (const SceneObject* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

Component* SceneObject::AddComponentRaw(std::unique_ptr<Component> c, const std::string& typeName, unsigned steps,
                                        const std::function<void(Component&)>& init) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->typeName_ = &typeName;
    raw->steps_ = steps;
    components_.push_back(std::move(c));
    init(*raw);
    if (!building_ && activeInHierarchy_) {
        Ref<Component> keep(raw);
        world_->CreateComponent(*raw);
        if (keep) world_->UpdateActiveEnabled(*raw);
    }
    return raw;
}

}  // namespace vl

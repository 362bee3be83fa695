#include "engine/input/BackHandler.h"

#include <algorithm>

namespace vl {

void BackHandlers::Add(Component& component, BackHandler& handler) {
    Remove(component);
    entries_.push_back({Ref<Component>(&component), &handler});
}

void BackHandlers::Remove(const Component& component) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.component || e.component.get() == &component; });
}

BackHandler* BackHandlers::First() const {
    for (const Entry& e : entries_)
        if (e.component && e.component->isActiveAndEnabled()) return e.handler;
    return nullptr;
}

BackHandler* FindBackHandler(const World& world) {
    const BackHandlers* handlers = world.Find<BackHandlers>();
    return handlers ? handlers->First() : nullptr;
}

}  // namespace vl

#pragma once
// Components that implement an interface a host drives (the back button, the touch controls),
// told to a world system while they are enabled: Add in the enable step, Remove in the disable
// step. The host asks for the live one by type instead of walking the scene.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vl {

template <class Interface>
class LiveList {
public:
    // `item` is `component` (the component implementing the interface).
    void Add(Component& component, Interface& item) {
        Remove(component);
        entries_.push_back({Ref<Component>(&component), &item});
    }
    void Remove(const Component& component) {
        std::erase_if(entries_, [&](const Entry& e) { return !e.component || e.component.get() == &component; });
    }
    // The first one added, of type T, that is still enabled and active, or nullptr.
    template <class T = Interface>
    T* First() const {
        for (const Entry& e : entries_)
            if (auto* t = dynamic_cast<T*>(e.item); t && e.component && e.component->isActiveAndEnabled()) return t;
        return nullptr;
    }

private:
    struct Entry {
        Ref<Component> component;
        Interface* item;
    };
    std::vector<Entry> entries_;
};

}  // namespace vl

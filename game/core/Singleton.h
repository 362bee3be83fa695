#pragma once
// Gives a component type one live instance: the one found in the loaded scenes,
// or, when there is none, a new component on a new object named
// "(singleton) <TypeName>". Nothing else: the object does not survive scene loads
// by itself and duplicates are left alone.
#include <string>

#include "engine/core/World.h"

namespace vl {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* live = slot_.get()) return live;
        World* world = World::Current();
        if (!world) return nullptr;
        T* found = world->FindFirst<T>();
        if (!found) {
            SceneObject& o = world->CreateObject("(singleton) " + TypeNameOf<T>());
            found = o.AddComponent<T>();
        }
        slot_ = found;
        return found;
    }

private:
    static inline Ref<T> slot_;
};

}  // namespace vl

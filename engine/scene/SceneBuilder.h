#pragma once
// Turns a SceneDesc into objects in a world. Every object is created first and
// fields are set after, so references between objects resolve whatever their
// order in the file.
//
// The roots are kept inactive while their fields are set and take their own
// active flags at the end: inside the world's build scope (scene loads, scene
// checks) that only sets flags; outside it (run-time prefab instances) the
// creation and enable steps run once, with every field already in place.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneDesc.h"

namespace vl {

// `parent`: where the roots go (nullptr: scene roots). On failure: false and one
// error line; `roots` lists what was created, for the caller to discard.
bool BuildDesc(World& world, const SceneDesc& desc, Transform* parent, std::vector<SceneObject*>& roots,
               std::string& error);

// Builds `desc` into a throwaway world inside a build scope: every value is
// decoded and every reference resolved, and no life-cycle step runs.
bool RehearseDesc(const Registry& types, const SceneDesc& desc, std::string& error);

}  // namespace vl

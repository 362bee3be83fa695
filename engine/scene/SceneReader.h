#pragma once
// Reads scene and prefab documents into a SceneDesc: checks every key, resolves
// component types and field names through the registry, builds the files'
// named assets, expands prefabs (with overrides, nesting and cycle checks).
// Field values are decoded later, by SceneBuilder, once objects exist.
//
// Scene file:  {"objects": [object...], "assets": {"<AssetType>": {"<name>": {...}}}}
// Prefab file: {"object": object, "assets": {...}}
// Object:      {"name", "tag", "layer" (number or layer name), "active",
//               "position", "rotation" (Euler degrees), "scale",
//               "components": [{"type": "BoxCollider", "enabled": true, "<field>": value...}],
//               "children": [object...],
//               "prefab": "Door",
//               "oncePerRun": true}   (roots only: survives scene loads, and loading
//                                      the scene again reuses it instead of adding a copy)
// A field named like a key of the component entry itself ("type") goes in the
// entry's "fields": {"type": "Light", "fields": {"type": "Spot"}, "range": 4}.
// An object with "prefab" is an instance of content/prefabs/<name>.json; its
// other keys override the prefab's root: components of a type the root already
// has merge field by field, others are added; children named like a child of
// the prefab merge into it, others are added.
#include <memory>
#include <string>

#include "engine/scene/Json.h"
#include "engine/scene/SceneDesc.h"

namespace vl {

class PrefabSource {
public:
    virtual ~PrefabSource() = default;
    // The file name used in error lines ("prefabs/Door.json").
    virtual std::string PrefabFile(const std::string& name) const = 0;
    // The parsed prefab, or nullptr and one error line.
    virtual std::shared_ptr<const JsonValue> LoadPrefab(const std::string& name, std::string& error) = 0;
};

// `types`: the component and asset types the files may name. `file` names the
// scene in error lines ("Game.json").
bool ReadScene(const Registry& types, const std::string& file, std::shared_ptr<const JsonValue> doc,
               PrefabSource& prefabs, SceneDesc& out, std::string& error);
// One instance of a prefab on its own (run-time instances, prefab checks).
bool ReadPrefab(const Registry& types, const std::string& name, PrefabSource& prefabs, SceneDesc& out,
                std::string& error);

}  // namespace vl

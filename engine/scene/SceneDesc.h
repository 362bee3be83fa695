#pragma once
// A scene as read from its files, before anything exists in a world: the object
// tree with prefabs expanded and overrides applied, the components with their
// registered types, and each field value together with the file it was written
// in. SceneReader produces it, SceneBuilder turns it into objects.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Json.h"
#include "engine/scene/Registry.h"

namespace vl {

// Named assets of one file, by registered asset type.
struct SceneAssets {
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> items;
    std::shared_ptr<void> Find(std::type_index type, const std::string& name) const {
        auto it = items.find({type, name});
        return it == items.end() ? nullptr : it->second;
    }
};

// The file a value was written in. Paths written in a prefab file start at the
// prefab's root ("/Door/Hinge"), as if the prefab were a scene of its own; they
// are mapped onto the instance once the whole tree is known.
struct DescScope {
    std::string file;          // "Game.json", "prefabs/Door.json"
    std::string prefabRoot;    // name of the prefab's root in its file; empty for a scene
    std::string instancePath;  // where the instance sits in the built tree (prefabs only)
    std::string placedAt;      // path of the placing object, as written in outer->file
    std::shared_ptr<const SceneAssets> assets;
    std::shared_ptr<const DescScope> outer;  // the file that placed this prefab

    // The path in the built tree for a path written in this file; empty if it leaves the prefab.
    std::string MapPath(const std::string& written) const;
    // " (prefab placed at /Level/Door3 in Game.json)" for placed prefabs, "" otherwise.
    std::string Context() const;
    std::shared_ptr<void> FindAsset(std::type_index type, const std::string& name) const;
};

struct FieldDesc {
    const FieldInfo* info = nullptr;
    const JsonValue* value = nullptr;  // owned by SceneDesc::documents
    std::shared_ptr<const DescScope> scope;
    std::string objectPath;  // the owning object's path as written in scope->file
};

struct ComponentDesc {
    const TypeInfo* info = nullptr;
    bool enabled = true;
    std::vector<FieldDesc> fields;  // in the order they are applied
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    // A root that survives scene loads and exists once per run: loading its scene
    // again reuses the surviving object of that name instead of making another.
    bool oncePerRun = false;
    Vec3 position;  // parent space
    Vec3 rotation;  // parent space, Euler degrees
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    // Set on a prefab instance's root: its prefab's scope (and, for a prefab that
    // is itself an instance of another, that one's too).
    std::vector<std::shared_ptr<DescScope>> instanceScopes;
    std::string path;  // in the built tree; filled in by AssignPaths
};

struct SceneDesc {
    std::string file;  // the scene's file, or the prefab's for a run-time instance
    std::vector<ObjectDesc> roots;
    std::vector<std::shared_ptr<const JsonValue>> documents;  // keep FieldDesc::value alive
};

// Fills in ObjectDesc::path below `base` ("" for scene roots) and the instance
// paths of prefab scopes.
void AssignPaths(std::vector<ObjectDesc>& objects, const std::string& base);

}  // namespace vl

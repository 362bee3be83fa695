/*
 * Turns the JSON of a scene or prefab into a SceneDesc, a tree of object, component and field
 * descriptions, without creating any object of the world; assets are the exception and are made
 * while reading. The two functions at the end each run one Reader, which walks the tree from
 * Object to Keys and on to Component and Child. An entry that names a prefab is expanded first and
 * its own keys are then laid over the result. Field values are not converted here but kept as
 * pointers into the JSON, with the scope they were written in. The first error stops everything
 * and leaves one line in the caller's string.
 */
#include "engine/scene/SceneReader.h"

#include <algorithm>
#include <map>

#include "engine/scene/Layers.h"

namespace vl {
namespace {

// Roots have depth 0, so an object at depth 128 is still read and one at 129 is refused. The count
// runs on through prefab instances, since PrefabInstance hands its depth to the prefab's root.
constexpr int kMaxDepth = 128;       // objects inside objects
// Needed beside kMaxDepth because a prefab whose root is itself a prefab entry opens another file
// without adding to the object depth. 32 prefabs may be open at once; the 33rd fails.
constexpr int kMaxPrefabDepth = 32;  // prefabs inside prefabs

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// An empty list gives "none", so the error texts built from it never end in an empty bracket.
std::string JoinNames(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

// Lives for one read and holds references to the caller's objects. Every method returning false
// has already set error_, so callers just pass the false on; PrefabInstance alone rewrites the
// line, to add where the prefab was placed.
class Reader {
public:
    Reader(const Registry& types, PrefabSource& prefabs, SceneDesc& out, std::string& error)
        : types_(types), prefabs_(prefabs), out_(out), error_(error) {}

    bool Scene(const std::string& file, std::shared_ptr<const JsonValue> doc) {
        out_.file = file;
        // The description has to own the document: each FieldDesc points at a JsonValue inside it
        // and would dangle once the last owner let go.
        out_.documents.push_back(doc);
        auto scope = std::make_shared<DescScope>();
        scope->file = file;
        if (!doc->IsObject()) return Fail(file, "a scene file is {\"objects\": [...], \"assets\": {...}}");
        if (!CheckRepeated(*doc, file, "")) return false;
        for (const std::string& key : doc->MemberNames())
            if (key != "objects" && key != "assets") return Fail(file, "unknown key " + Quoted(key) + " (keys: objects, assets)");
        auto assets = std::make_shared<SceneAssets>();
        if (const JsonValue* a = doc->Find("assets"))
            if (!Assets(*a, file, *assets)) return false;
        scope->assets = assets;
        // A file without "objects" is a valid scene with no roots; only a value of the wrong kind
        // is an error.
        const JsonValue* objects = doc->Find("objects");
        if (objects && !objects->IsArray()) return Fail(file, "\"objects\" must be a list");
        if (objects) {
            for (size_t i = 0; i < objects->Size(); ++i) {
                ObjectDesc o;
                if (!Object(objects->Item(i), scope, "", "objects[" + std::to_string(i) + "]", o, 0)) return false;
                out_.roots.push_back(std::move(o));
            }
        }
        // Done last, on the finished tree, because an override may rename an object after its
        // prefab has been read.
        AssignPaths(out_.roots, "");
        return true;
    }

    // The prefab is read as an instance with no outer scope and no placed name, so it keeps its
    // root's own name and errors name the prefab file instead of a place in a scene.
    bool Prefab(const std::string& name) {
        out_.file = prefabs_.PrefabFile(name);
        ObjectDesc o;
        if (!PrefabInstance(name, nullptr, "", "", o, 0)) return false;
        out_.roots.push_back(std::move(o));
        AssignPaths(out_.roots, "");
        return true;
    }

private:
    using Scope = std::shared_ptr<const DescScope>;

    bool Fail(const std::string& where, const std::string& message, const std::string& context = "") {
        error_ = where + ": " + message + context;
        return false;
    }
    // `path` is relative to the scope's own file: inside a prefab it starts at the prefab's root,
    // whatever object the instance is placed under.
    bool FailAt(const Scope& scope, const std::string& path, const std::string& message) {
        return Fail(scope->file + ": " + path, message, scope->Context());
    }

    bool CheckRepeated(const JsonValue& v, const std::string& file, const std::string& path) {
        if (v.repeatedKeys().empty()) return true;
        return Fail(file + (path.empty() ? "" : ": " + path), "key " + Quoted(v.repeatedKeys().front()) + " is written twice");
    }

    // Items are keyed by type and name together, so two asset types in one file may use the same
    // name. An asset is made here once per file read, even if no field ever refers to it.
    bool Assets(const JsonValue& node, const std::string& file, SceneAssets& out) {
        if (!node.IsObject()) return Fail(file + ": assets", "expected {\"<asset type>\": {\"<name>\": {...}}}");
        if (!CheckRepeated(node, file, "assets")) return false;
        for (const std::string& typeName : node.MemberNames()) {
            const Registry::AssetType* type = types_.FindAsset(typeName);
            const std::string where = file + ": assets." + typeName;
            if (!type) return Fail(where, "unknown asset type");
            const JsonValue& group = *node.Find(typeName);
            if (!group.IsObject()) return Fail(where, "expected {\"<name>\": {...}}");
            if (!CheckRepeated(group, file, "assets." + typeName)) return false;
            // Has to stay ahead of the loop below, which starts making assets at its first entry.
            if (!WithinBudget(*type, group, where)) return false;
            for (const std::string& name : group.MemberNames()) {
                const JsonValue& desc = *group.Find(name);
                std::string repeated = FindRepeatedKey(desc);
                if (!repeated.empty()) return Fail(where + "." + name, "key " + Quoted(repeated) + " is written twice");
                // `make` reports failure by returning null; its error text is optional and gets a
                // general one in its place.
                std::string err;
                std::shared_ptr<void> asset = type->make(desc, name, err);
                if (!asset) return Fail(where + "." + name, err.empty() ? "could not be made" : err);
                out.items[{type->type, name}] = std::move(asset);
            }
        }
        return true;
    }

    // Costs are added up before any asset is made, so a file that asks for too much costs nothing.
    bool WithinBudget(const Registry::AssetType& type, const JsonValue& group, const std::string& where) {
        // A type without a cost function has no limit. The sum covers one type in one file, so a
        // scene and each prefab it uses have separate budgets.
        const Registry::AssetBudget& budget = type.budget;
        if (!budget.cost) return true;
        // Prints costs without decimals, 2500000.0 as "2500000". From 1e15 on the number goes
        // through TextFloat, because casting a double too large for long long is undefined.
        auto whole = [](double d) { return d < 1e15 ? std::to_string(static_cast<long long>(d)) : TextFloat(d, false); };
        double spent = 0;
        for (const std::string& name : group.MemberNames()) {
            // The error names the entry that takes the sum over the limit, and reaching the limit
            // exactly is allowed. With perFile 100, costs of 60 and 40 pass; 60 and 41 fail at the
            // second entry with 101.
            spent += budget.cost(*group.Find(name));
            if (spent > budget.perFile)
                return Fail(where + "." + name, "the file's " + type.name + " assets come to " + whole(spent) + " " +
                                                    budget.unit + " with this one; at most " + whole(budget.perFile) +
                                                    " are allowed");
        }
        return true;
    }

    // `label` names the entry when it has no usable name ("objects[3]", "/Level children[1]").
    bool Object(const JsonValue& j, const Scope& scope, const std::string& parentPath, const std::string& label,
                ObjectDesc& out, int depth) {
        if (depth > kMaxDepth)
            return FailAt(scope, parentPath, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!j.IsObject()) return FailAt(scope, label, "an object is {\"name\": ..., ...}");
        // The name is optional only for a prefab entry, which can take the one from the prefab's
        // root. A '/' is refused because paths are built by joining names with it.
        const JsonValue* name = j.Find("name");
        if (name && (!name->IsString() || !ValidName(name->AsString())))
            return FailAt(scope, label, "\"name\" must be a non-empty string without '/'");
        if (const JsonValue* prefab = j.Find("prefab")) {
            if (!prefab->IsString() || prefab->AsString().empty())
                return FailAt(scope, label, "\"prefab\" must be a prefab name");
            // The instance is placed where the override would put it; its own name until renamed.
            std::string placedName = name ? name->AsString() : std::string();
            if (!PrefabInstance(prefab->AsString(), scope, parentPath, placedName, out, depth)) return false;
            // The overrides are read with the placing file's scope, not the prefab's, so their
            // errors and fields belong to the file they are written in. The path uses the name
            // after placing: an unnamed entry below "/Level" whose prefab root is "Door" gives
            // "/Level/Door".
            return Keys(j, scope, parentPath + "/" + (placedName.empty() ? out.name : placedName), out, true, depth);
        }
        if (!name) return FailAt(scope, label, "an object needs a \"name\"");
        return Keys(j, scope, parentPath + "/" + name->AsString(), out, false, depth);
    }

    static bool ValidName(const std::string& n) { return !n.empty() && n.find('/') == std::string::npos; }

    // Reads prefab `name` into `out` as an instance placed below `parentPath` of `outer`'s file.
    bool PrefabInstance(const std::string& name, const Scope& outer, const std::string& parentPath,
                        const std::string& placedName, ObjectDesc& out, int depth) {
        const std::string file = prefabs_.PrefabFile(name);
        // With an outer scope the error points at the entry that placed the prefab, under its new
        // name if it has one and otherwise under the prefab's file name, as the root's name may
        // not be known yet.
        auto failPlaced = [&](const std::string& message) {
            if (!outer) return Fail(file, message);
            return FailAt(outer, parentPath + "/" + (placedName.empty() ? name : placedName), message);
        };
        // Compares with the prefabs still open, not with all those read, so the same prefab may
        // appear many times side by side. If A holds B and B holds A again, the message reads
        // "prefab cycle A -> B -> A".
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
            std::string cycle;
            for (const auto& s : stack_) cycle += s + " -> ";
            return failPlaced("prefab cycle " + cycle + name);
        }
        if (static_cast<int>(stack_.size()) >= kMaxPrefabDepth)
            return failPlaced("prefabs nested deeper than " + std::to_string(kMaxPrefabDepth) + " levels");
        std::shared_ptr<const JsonValue> doc;
        std::shared_ptr<const SceneAssets> assets;
        if (!LoadPrefab(name, doc, assets)) {
            if (!outer) return false;
            // error_ is both the message passed in and the string being overwritten. This works
            // because Fail builds the complete new line before it assigns.
            return failPlaced(error_);
        }
        const JsonValue* root = doc->Find("object");
        // LoadPrefab has made sure that root is an object, but its name is still unchecked here.
        // The prefab's file name stands in for a missing or wrong one; Object then reports a bad
        // name itself.
        const JsonValue* rootName = root->Find("name");
        auto scope = std::make_shared<DescScope>();
        scope->file = file;
        scope->prefabRoot = rootName && rootName->IsString() ? rootName->AsString() : name;
        scope->assets = assets;
        scope->outer = outer;
        // Where the instance stands in the outer file: "Key" placed below "/Level" with the name
        // "Key2" gives "/Level/Key2".
        scope->placedAt = parentPath + "/" + (placedName.empty() ? scope->prefabRoot : placedName);
        // The name is on the stack only while the root and everything below it are read. It is
        // popped before `ok` is tested, so push and pop stay paired on failure too.
        stack_.push_back(name);
        bool ok = Object(*root, scope, "", "/" + scope->prefabRoot, out, depth);
        stack_.pop_back();
        if (!ok) return false;
        if (out.name.empty()) out.name = scope->prefabRoot;
        // Added after the root was read, so when the root is itself a prefab entry the scopes
        // stand innermost first.
        out.instanceScopes.push_back(scope);
        return true;
    }

    bool LoadPrefab(const std::string& name, std::shared_ptr<const JsonValue>& doc,
                    std::shared_ptr<const SceneAssets>& assets) {
        // Instances of one prefab within a read share its document and its assets, which are
        // therefore made once. Only prefabs that passed every check below get into the cache.
        auto cached = prefabCache_.find(name);
        if (cached != prefabCache_.end()) {
            doc = cached->second.first;
            assets = cached->second.second;
            return true;
        }
        const std::string file = prefabs_.PrefabFile(name);
        std::string err;
        doc = prefabs_.LoadPrefab(name, err);
        if (!doc) {
            error_ = err;
            return false;
        }
        // Kept for the same reason as the scene's document; the cache itself goes away with the
        // Reader.
        out_.documents.push_back(doc);
        const JsonValue* root = doc->Find("object");
        if (!doc->IsObject() || !root) return Fail(file, "a prefab file is {\"object\": {...}, \"assets\": {...}}");
        if (!CheckRepeated(*doc, file, "")) return false;
        for (const std::string& key : doc->MemberNames())
            if (key != "object" && key != "assets") return Fail(file, "unknown key " + Quoted(key) + " (keys: object, assets)");
        if (!root->IsObject()) return Fail(file, "\"object\" must be an object");
        auto own = std::make_shared<SceneAssets>();
        if (const JsonValue* a = doc->Find("assets"))
            if (!Assets(*a, file, *own)) return false;
        assets = own;
        prefabCache_[name] = {doc, assets};
        return true;
    }

    // Applies the keys of `j` to `out`. `merge`: `out` already holds a prefab's
    // object and `j` overrides it.
    bool Keys(const JsonValue& j, const Scope& scope, const std::string& path, ObjectDesc& out, bool merge, int depth) {
        // `path` is fixed by the caller and does not follow a rename made by the "name" key, which
        // keeps every error of this entry under one path.
        if (!j.repeatedKeys().empty())
            return FailAt(scope, path, "key " + Quoted(j.repeatedKeys().front()) + " is written twice");
        for (const std::string& key : j.MemberNames()) {
            const JsonValue& v = *j.Find(key);
            std::string err;
            // Object has already expanded the prefab by the time the keys are applied.
            if (key == "prefab") {
                continue;
            } else if (key == "name") {
                // Child also comes here directly when it overrides an existing object, but then
                // the name equals the one the object already has.
                out.name = v.AsString();  // checked by Object
            } else if (key == "tag") {
                if (!v.IsString()) return FailAt(scope, path, "tag: expected a string");
                out.tag = v.AsString();
            } else if (key == "layer") {
                if (!Layer(v, out.layer, err)) return FailAt(scope, path, "layer: " + err);
            } else if (key == "active") {
                if (!ReadBool(v, out.active, err)) return FailAt(scope, path, "active: " + err);
            } else if (key == "oncePerRun") {
                if (!ReadBool(v, out.oncePerRun, err)) return FailAt(scope, path, "oncePerRun: " + err);
            } else if (key == "position" || key == "rotation" || key == "scale") {
                Vec3& target = key == "position" ? out.position : key == "rotation" ? out.rotation :
                                                                                      out.scale;
                if (!ReadVec3(v, target, err)) return FailAt(scope, path, key + ": " + err);
            } else if (key == "components") {
                if (!v.IsArray()) return FailAt(scope, path, "\"components\" must be a list");
                for (size_t i = 0; i < v.Size(); ++i)
                    if (!Component(v.Item(i), scope, path, i, out, merge)) return false;
            } else if (key == "children") {
                if (!v.IsArray()) return FailAt(scope, path, "\"children\" must be a list");
                for (size_t i = 0; i < v.Size(); ++i)
                    if (!Child(v.Item(i), scope, path, i, out, merge, depth)) return false;
            } else {
                return FailAt(scope, path,
                              "unknown key " + Quoted(key) +
                                  " (keys: name, tag, layer, active, oncePerRun, position, rotation, scale, components, "
                                  "children, prefab)");
            }
        }
        return true;
    }

    // Takes a layer name or a whole number from 0 to kCount - 1. `out` is written only on success,
    // and an unknown name is answered with the list of layers that have a name.
    static bool Layer(const JsonValue& v, int& out, std::string& err) {
        if (v.IsString()) {
            int layer = NameToLayer(v.AsString());
            if (layer < 0) {
                std::vector<std::string> names;
                for (int l = 0; l < layers::kCount; ++l)
                    if (!LayerToName(l).empty()) names.emplace_back(LayerToName(l));
                err = "unknown layer " + Quoted(v.AsString()) + " (layers: " + JoinNames(names) + ")";
                return false;
            }
            out = layer;
            return true;
        }
        long long n;
        // The order of the tests matters: `n` has no value unless ReadInt succeeds. Its own error
        // text is replaced, since a name would have been accepted as well.
        if (!ReadInt(v, n, err) || n < 0 || n >= layers::kCount) {
            err = "expected a layer name or a number from 0 to " + std::to_string(layers::kCount - 1);
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }

    // Under `merge` an entry without "prefab" changes the first direct child of that name; with no
    // match, or with "prefab", it adds a child. If a prefab has the child "Handle", the entries
    // {"name": "Handle", "active": false} and {"name": "Lamp"} switch off the first and add the
    // second. Without `merge`, entries of the same name become separate children.
    bool Child(const JsonValue& c, const Scope& scope, const std::string& path, size_t i, ObjectDesc& parent, bool merge,
               int depth) {
        const std::string label = path + " children[" + std::to_string(i) + "]";
        // Entries that are malformed or have an unusable name find no match here and fall through
        // to Object, which reports them.
        if (merge && c.IsObject() && !c.Find("prefab")) {
            const JsonValue* name = c.Find("name");
            if (name && name->IsString()) {
                for (ObjectDesc& existing : parent.children)
                    if (existing.name == name->AsString())
                        return Keys(c, scope, path + "/" + existing.name, existing, true, depth + 1);
            }
        }
        ObjectDesc child;
        if (!Object(c, scope, path, label, child, depth + 1)) return false;
        parent.children.push_back(std::move(child));
        return true;
    }

    bool Component(const JsonValue& c, const Scope& scope, const std::string& path, size_t i, ObjectDesc& owner,
                   bool merge) {
        // Errors use the list index until the type is known, and the type name from then on.
        const std::string label = path + " components[" + std::to_string(i) + "]";
        if (!c.IsObject()) return FailAt(scope, label, "a component is {\"type\": ..., fields...}");
        const JsonValue* type = c.Find("type");
        if (!type || !type->IsString()) return FailAt(scope, label, "a component needs a \"type\"");
        const std::string typeName = type->AsString();
        if (typeName == "Transform")
            return FailAt(scope, label, "the transform is set by the object's position, rotation and scale");
        const TypeInfo* info = types_.FindComponent(typeName);
        if (!info) return FailAt(scope, label, "unknown component type " + Quoted(typeName));
        const std::string where = path + " " + typeName;
        if (!c.repeatedKeys().empty())
            return FailAt(scope, where, "key " + Quoted(c.repeatedKeys().front()) + " is written twice");

        // Under `merge` an entry changes the first component of its type. If a prefab's object has
        // two of one type, an override reaches only the first, and a further entry of that type
        // does not add a third. Without `merge`, each entry makes its own component.
        ComponentDesc* desc = nullptr;
        if (merge)
            for (ComponentDesc& existing : owner.components)
                if (existing.info == info) {
                    desc = &existing;
                    break;
                }
        if (!desc) {
            // The pointer is taken after the list has grown, since growing may move its elements.
            // Nothing else is added to the list while this call uses it.
            owner.components.emplace_back();
            desc = &owner.components.back();
            desc->info = info;
        }
        for (const std::string& key : c.MemberNames()) {
            const JsonValue& v = *c.Find(key);
            if (key == "type") continue;
            if (key == "enabled") {
                std::string err;
                if (!ReadBool(v, desc->enabled, err)) return FailAt(scope, where + ".enabled", err);
                continue;
            }
            if (key == "fields") {
                // Fields whose names the entry itself uses ("type") are written here.
                if (!v.IsObject()) return FailAt(scope, where + ".fields", "expected {\"<field>\": value, ...}");
                if (!v.repeatedKeys().empty())
                    return FailAt(scope, where + ".fields", "key " + Quoted(v.repeatedKeys().front()) + " is written twice");
                // These go through the same Field call as keys written directly in the entry, so
                // if a field appears in both places the one read later wins.
                for (const std::string& name : v.MemberNames())
                    if (!Field(*info, name, *v.Find(name), scope, path, *desc)) return false;
                continue;
            }
            if (!Field(*info, key, v, scope, path, *desc)) return false;
        }
        return true;
    }

    // Checks that the field exists and notes where its value is written; whether the value suits
    // the field's type is not tested here.
    bool Field(const TypeInfo& info, const std::string& name, const JsonValue& v, const Scope& scope,
               const std::string& path, ComponentDesc& desc) {
        const std::string where = path + " " + info.name + "." + name;
        const FieldInfo* field = info.FindField(name);
        if (!field) {
            std::vector<std::string> names{"enabled"};
            for (const auto& f : info.fields) names.push_back(f.name);
            return FailAt(scope, where, "no such field (fields: " + JoinNames(names) + ")");
        }
        // The value is not read further at this point, so it is searched for repeated keys now.
        std::string repeated = FindRepeatedKey(v);
        if (!repeated.empty()) return FailAt(scope, where, "key " + Quoted(repeated) + " is written twice");
        FieldDesc f{field, &v, scope, path};
        // An override replaces the whole record, scope and path included, and keeps its place in
        // the list. With speed 2 in the prefab and 5 in the scene, one entry remains: 5, with the
        // scene's scope.
        auto same = std::find_if(desc.fields.begin(), desc.fields.end(), [&](const FieldDesc& x) { return x.info == field; });
        if (same != desc.fields.end()) *same = std::move(f);
        else desc.fields.push_back(std::move(f));
        return true;
    }

    const Registry& types_;
    PrefabSource& prefabs_;
    SceneDesc& out_;
    std::string& error_;
    std::vector<std::string> stack_;  // prefabs being expanded, outermost first
    std::map<std::string, std::pair<std::shared_ptr<const JsonValue>, std::shared_ptr<const SceneAssets>>> prefabCache_;
};

}  // namespace

// `doc` must not be null, and `out` should be empty because roots and documents are appended.
// After a false result `out` may be partly filled and is not usable. The description points to
// type and field infos of `types`, so the registry must outlive it.
bool ReadScene(const Registry& types, const std::string& file, std::shared_ptr<const JsonValue> doc,
               PrefabSource& prefabs, SceneDesc& out, std::string& error) {
    return Reader(types, prefabs, out, error).Scene(file, std::move(doc));
}

// Follows the same rules as ReadScene, but fetches the document through `prefabs` and yields
// exactly one root.
bool ReadPrefab(const Registry& types, const std::string& name, PrefabSource& prefabs, SceneDesc& out,
                std::string& error) {
    return Reader(types, prefabs, out, error).Prefab(name);
}

}  // namespace vl

/*
 * Turns a scene description into live objects in two passes. Builder first creates the whole tree,
 * filing each object under its path and queueing its components; ApplyFields then decodes the
 * queued field values through a BuildContext that looks references up in the same index. BuildDesc
 * runs the passes in this order and gives the roots their active flags last. RehearseDesc runs the
 * same code on a temporary world to find out whether a description can be built.
 */
#include "engine/scene/SceneBuilder.h"

#include <unordered_map>

namespace vl {
namespace {

class BuildContext final : public LoadContext {
public:
    BuildContext(World& world, const std::unordered_map<std::string, SceneObject*>& index)
        : world_(world), index_(index) {}
    const DescScope* scope = nullptr;

    World& world() override { return world_; }
    SceneObject* FindObject(std::string_view path) override {
        std::string mapped = scope ? scope->MapPath(std::string(path)) : std::string(path);
        // A path that leaves its prefab maps to an empty string; paths from AssignPaths hold at
        // least a slash, so the lookup then gives nullptr.
        auto it = index_.find(mapped);
        return it == index_.end() ? nullptr : it->second;
    }
    std::shared_ptr<void> FindAsset(std::type_index type, std::string_view name) override {
        return scope ? scope->FindAsset(type, std::string(name)) : nullptr;
    }

private:
    World& world_;
    const std::unordered_map<std::string, SceneObject*>& index_;
};

struct Pending {
    const ComponentDesc* desc;
    Component* component;
};

class Builder {
public:
    explicit Builder(World& world) : world_(world) {}

    // A root that survived an earlier load of its scene, marked once per run or moved across
    // loads by a component of its own (an ad provider, a timer): references to it resolve to
    // the survivor, and nothing new is made. Without this every load would add one more.
    SceneObject* Survivor(const ObjectDesc& s, Transform* parent) {
        if (parent) return nullptr;
        for (const auto& r : world_.roots())
            if (r->name() == s.name && r->survivesLoads() && !r->destroyPending()) {
                Index(s, *r);
                return r.get();
            }
        return nullptr;
    }

    // Files the survivor's objects under the description's paths, so references from newly built
    // objects reach them. Children are matched by name; one the survivor no longer has is left out
    // with its subtree.
    void Index(const ObjectDesc& s, SceneObject& o) {
        index_.emplace(s.path, &o);
        for (const ObjectDesc& child : s.children)
            if (Transform* t = o.transform().Find(child.name)) Index(child, t->object());
    }

    SceneObject& Create(const ObjectDesc& s, Transform* parent, bool root) {
        SceneObject& o = world_.CreateObject(s.name, parent);
        o.SetActive(root ? false : s.active);
        o.SetTag(s.tag);
        o.SetLayer(s.layer);
        o.transform().SetLocalPosition(s.position);
        o.transform().SetLocalEulerAngles(s.rotation);
        o.transform().SetLocalScale(s.scale);
        index_.emplace(s.path, &o);  // the first of same-named siblings, as FindByPath
        for (const ComponentDesc& c : s.components) {
            Component* added = c.info->add(o);
            if (!c.enabled) added->SetEnabled(false);
            // Keeps a pointer into the description, which has to stay alive and unmoved until
            // ApplyFields is done.
            pending_.push_back({&c, added});
        }
        for (const ObjectDesc& child : s.children) Create(child, &o.transform(), false);
        return o;
    }

    bool ApplyFields(std::string& error) {
        BuildContext ctx(world_, index_);
        for (const Pending& p : pending_) {
            for (const FieldDesc& f : p.desc->fields) {
                // Set per field, not per component: one component's fields can come from different
                // files, such as a prefab and the scene overriding it, and each value's paths and
                // assets resolve in its own file's scope.
                ctx.scope = f.scope.get();
                std::string err;
                if (!f.info->read(static_cast<void*>(p.component), *f.value, ctx, err)) {
                    error = f.scope->file + ": " + f.objectPath + " " + p.desc->info->name + "." + f.info->name + ": " +
                            err + f.scope->Context();
                    return false;
                }
            }
        }
        return true;
    }

private:
    World& world_;
    std::unordered_map<std::string, SceneObject*> index_;
    std::vector<Pending> pending_;
};

}  // namespace

bool BuildDesc(World& world, const SceneDesc& desc, Transform* parent, std::vector<SceneObject*>& roots,
               std::string& error) {
    Builder b(world);
    // Runs parallel to roots: made[i] describes roots[i]. Survivors enter neither list, and the
    // match holds only if the caller passes roots in empty.
    std::vector<const ObjectDesc*> made;
    for (const ObjectDesc& s : desc.roots) {
        if (b.Survivor(s, parent)) continue;
        SceneObject& o = b.Create(s, parent, true);
        if (s.oncePerRun) world.DontDestroyOnLoad(o);
        roots.push_back(&o);
        made.push_back(&s);
    }
    if (!b.ApplyFields(error)) return false;
    // Reached only after every field was read, so on failure the new roots are still inactive.
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(made[i]->active);
    return true;
}

bool RehearseDesc(const Registry& types, const SceneDesc& desc, std::string& error) {
    World scratch{World::Scratch{}};
    scratch.SetRegistry(&types);
    scratch.BeginBuild();  // never closed: nothing of the rehearsal may run
    std::vector<SceneObject*> roots;
    return BuildDesc(scratch, desc, nullptr, roots, error);
}

}  // namespace vl

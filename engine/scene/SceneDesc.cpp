/*
 * Resolves the paths and asset names written in one file against the built tree and the files that
 * placed it.
 */
#include "engine/scene/SceneDesc.h"

namespace vl {

std::string DescScope::MapPath(const std::string& written) const {
    if (prefabRoot.empty()) return written;
    const std::string root = "/" + prefabRoot;
    if (written == root) return instancePath;
    // With prefabRoot Door and instancePath /Level/Door3, /Door/Hinge becomes /Level/Door3/Hinge,
    // while /Doorway gives an empty string because no slash follows the root's name.
    if (written.size() > root.size() && written.compare(0, root.size(), root) == 0 && written[root.size()] == '/')
        return instancePath + written.substr(root.size());
    return {};
}

std::string DescScope::Context() const {
    if (prefabRoot.empty() || !outer) return {};
    return " (prefab placed at " + placedAt + " in " + outer->file + ")";
}

std::shared_ptr<void> DescScope::FindAsset(std::type_index type, const std::string& name) const {
    // Innermost file first, so a prefab's own asset hides one of the same type and name in the
    // file that placed it.
    for (const DescScope* s = this; s; s = s->outer.get())
        if (s->assets)
            if (auto a = s->assets->Find(type, name)) return a;
    return nullptr;
}

void AssignPaths(std::vector<ObjectDesc>& objects, const std::string& base) {
    for (ObjectDesc& o : objects) {
        o.path = base + "/" + o.name;
        for (auto& scope : o.instanceScopes) scope->instancePath = o.path;
        AssignPaths(o.children, o.path);
    }
}

}  // namespace vl

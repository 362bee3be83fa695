#pragma once
// Checks the content folder the way each scene would be checked before it
// starts: the build list, every scene on it or in content/scenes, every prefab. Content rules that
// go beyond what the loader knows ("a level has one GameManager") register as
// scene checks; each runs on every scene that loads cleanly, built into a
// scratch world where no life-cycle step has run, and reports one line a
// problem, naming the file, the object path and what is wrong.
#include <functional>
#include <string>
#include <vector>

namespace vl {

class FileSceneLoader;
class World;

using SceneCheck = std::function<void(const std::string& scene, World& built, std::vector<std::string>& problems)>;
// Replaces a check registered under the same name; an empty check removes it.
void RegisterSceneCheck(const std::string& name, SceneCheck check);

struct ValidationReport {
    int scenes = 0;   // scenes checked
    int prefabs = 0;  // prefabs checked
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

ValidationReport ValidateContent(FileSceneLoader& loader);

}  // namespace vl

#pragma once
// Scenes and prefabs from JSON files in the content folder:
//   content/build.json           {"scenes": ["Main", "Game", ...]}  (index = build index)
//   content/scenes/<Name>.json   a scene (format in SceneReader.h)
//   content/prefabs/<Name>.json  a prefab
//
// More folders of scene files can be added (the tests' own scenes): a scene not in
// content/scenes is looked for there, in the order they were added.
//
//   auto loader = std::make_shared<FileSceneLoader>(types);   // the source tree's content/ by default
//   world.SetSceneLoader(loader);
//   world.LoadSceneNow("Game");           // or world.LoadScene("Game") / LoadScene(1)
//   SceneObject* key = InstantiatePrefab(world, "Key", &level->transform());
//
// A scene with any error does not start: the world logs one line naming the
// file, the object path and the field ("Game.json: /Level/Door3
// DoorLock.doorCollider: no object at /Level/Door3x") and the scene that was
// running keeps running. Check() finds every such error without touching the
// world: it builds the scene into a scratch world where no life-cycle step runs
// (so component constructors must not reach the world or any service).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneReader.h"

namespace vl {

// The content folder the engine was built with.
std::string DefaultContentDir();
// The whole file; false if it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);

class FileSceneLoader final : public SceneLoader, public PrefabSource {
public:
    // `types`: what the files may name (the host's registry, not owned).
    explicit FileSceneLoader(const Registry& types, std::string contentDir = DefaultContentDir());
    const Registry& types() const { return *types_; }

    // ---- SceneLoader ----
    std::vector<std::string> BuildList() const override { return buildList_; }
    bool Check(const std::string& scene, std::string& error) override;
    bool Build(World& world, const std::string& scene, std::string& error) override;

    // ---- build list ----
    // Reads build.json again. False, and the same line in buildListError(), when it is broken.
    bool ReloadBuildList(std::string& error);
    const std::string& buildListError() const { return buildListError_; }
    void SetBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    // The prefabs of build.json's "services": what every run has from its start, whichever scene
    // it starts in (the ads and analytics the menu would otherwise bring). See StartServices.
    const std::vector<std::string>& services() const { return services_; }

    // ---- texts that stand in for files (tests, tools) ----
    // The scene joins the end of the build list if it is not on it.
    void SetSceneText(const std::string& name, std::string json);
    void SetPrefabText(const std::string& name, std::string json);

    // ---- more scene folders ----
    // Scene files that are not in content/scenes are looked for in `dir` too (after the
    // folders added before it). They load by name; they are not on the build list.
    void AddSceneFolder(std::string dir);

    // Every scene there is: the build list, then the other scene files and texts
    // (test scenes need no build index), sorted.
    std::vector<std::string> SceneNames() const;
    bool HasScene(const std::string& name) const;

    // ---- prefabs ----
    // Checks a prefab on its own, like a scene.
    bool CheckPrefab(const std::string& name, std::string& error);
    // A new instance below `parent` (nullptr: a root) of the running world; its
    // creation steps run at once, its start steps in the next frame. nullptr and
    // one error line when the prefab is broken (nothing is created then).
    SceneObject* Instantiate(World& world, const std::string& prefab, Transform* parent, std::string& error);
    // Names of the prefab files and texts, sorted.
    std::vector<std::string> PrefabNames() const;

    // ---- PrefabSource ----
    std::string PrefabFile(const std::string& name) const override { return "prefabs/" + name + ".json"; }
    std::shared_ptr<const JsonValue> LoadPrefab(const std::string& name, std::string& error) override;

    const std::string& contentDir() const { return contentDir_; }
    static std::string SceneFile(const std::string& name) { return name + ".json"; }

private:
    bool ReadSceneText(const std::string& scene, std::string& text, std::string& error) const;
    bool ParseSceneDesc(const std::string& scene, const std::string& text, std::shared_ptr<const SceneDesc>& out,
                        std::string& error);
    bool ReadSceneDesc(const std::string& scene, std::shared_ptr<const SceneDesc>& out, std::string& error);
    bool ReadPrefabDesc(const std::string& name, std::shared_ptr<const SceneDesc>& out, std::string& error);
    // Where the file of `scene` is: content/scenes or the first added folder that holds it
    // (content/scenes when none does).
    std::string ScenePath(const std::string& scene) const;
    // The text of a file or of the text standing in for it.
    bool ReadText(const std::map<std::string, std::string>& texts, const std::string& name, const std::string& path,
                  const std::string& file, std::string& text, std::string& error) const;

    const Registry* types_;
    std::string contentDir_;
    std::vector<std::string> sceneFolders_;  // content/scenes, then the added folders
    std::vector<std::string> buildList_;
    std::vector<std::string> services_;
    std::string buildListError_;
    std::map<std::string, std::string> sceneTexts_, prefabTexts_;
    std::map<std::string, std::shared_ptr<const JsonValue>> prefabDocs_;      // files do not change while running
    std::map<std::string, std::shared_ptr<const SceneDesc>> checkedPrefabs_;  // rehearsed once, built many times
    struct PassedScene {
        std::string text;  // the file as it was checked
        std::shared_ptr<const SceneDesc> desc;
    };
    std::map<std::string, PassedScene> passedScenes_;  // checked once per file content
    std::string checkedScene_;                         // the last scene Check passed, kept for Build
    std::shared_ptr<const SceneDesc> checkedDesc_;
};

// The world's FileSceneLoader, installed on first use with the world's types (a
// world using some other loader gets a FileSceneLoader in its place).
FileSceneLoader& UseSceneFiles(World& world, std::string contentDir = DefaultContentDir());
// For a host, before its first scene: makes each of the loader's services that no root surviving
// scene loads stands for yet (by the prefab's name), as such a root. A scene that holds the same
// object, marked oncePerRun, then keeps it instead of adding a copy. A broken prefab is one error
// line; the others still start.
void StartServices(World& world, FileSceneLoader& loader);

// A prefab instance through the world's FileSceneLoader (installed if the world
// has no loader; with a loader of another kind, from the content folder). Logs
// the error and returns nullptr when the prefab is broken.
SceneObject* InstantiatePrefab(World& world, const std::string& name, Transform* parent = nullptr);

// Loads a scene given as JSON text now, as `name` (tests, tools). On error the
// line is logged, the running scene stays, and the result is false.
bool LoadSceneFromString(World& world, const std::string& name, std::string json);

}  // namespace vl

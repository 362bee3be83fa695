/*
 * Finds scenes and prefabs by name, as texts held in memory or as JSON files, and takes them
 * through reading, rehearsal and building. Check parses a scene, rehearses it in a throwaway world
 * and leaves the description for the next Build, which uses it up. Prefabs pass the same rehearsal
 * in ReadPrefabDesc before Instantiate builds them. Documents and descriptions that passed are
 * cached, so a setter has to drop the entries its change makes stale. The free functions at the
 * end connect a loader to a world.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/ContentDir.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneBuilder.h"

namespace vl {
namespace {

// Names become file names: keep them inside their folder.
bool ValidFileName(const std::string& name) {
    // The unsigned char parameter matters: as signed chars, the bytes of non-ASCII UTF-8 letters
    // would be negative and count as control characters.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20; });
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

std::string DefaultContentDir() { return ContentDir(); }

// sceneFolders_ is built from the member contentDir_, as the parameter has been moved from by
// then; the member has to be declared before it. The registry is kept by pointer and must outlive
// the loader.
FileSceneLoader::FileSceneLoader(const Registry& types, std::string contentDir)
    : types_(&types), contentDir_(std::move(contentDir)), sceneFolders_{contentDir_ + "/scenes"} {
    // A bad build list doesn't stop construction: the local message is dropped, but the same text
    // stays in buildListError_.
    std::string error;
    ReloadBuildList(error);
}

bool FileSceneLoader::ReloadBuildList(std::string& error) {
    buildList_.clear();
    services_.clear();
    buildListError_.clear();
    // Clears what was gathered so far, so a failed reload leaves both lists empty rather than half
    // filled.
    auto fail = [&](const std::string& message) {
        buildListError_ = error = "build.json: " + message;
        buildList_.clear();
        services_.clear();
        return false;
    };
    const std::string path = contentDir_ + "/build.json";
    std::string text;
    if (!ReadTextFile(path, text)) return fail("cannot read " + path);
    JsonValue doc;
    std::string err;
    if (!ParseJson(text, doc, err)) return fail(err);
    const JsonValue* scenes = doc.Find("scenes");
    const JsonValue* services = doc.Find("services");
    // The count rejects unknown members: scenes alone must give 1, scenes with services 2. With
    // scenes and a misspelt servces, services is null, so 2 members meet an expected 1 and the
    // file is refused.
    if (!scenes || !scenes->IsArray() || doc.MemberNames().size() != 1u + (services != nullptr))
        return fail("expected {\"scenes\": [\"<scene name>\", ...]}");
    for (size_t i = 0; i < scenes->Size(); ++i) {
        const JsonValue& s = scenes->Item(i);
        const std::string where = "scenes[" + std::to_string(i) + "]: ";
        if (!s.IsString() || !ValidFileName(s.AsString())) return fail(where + "expected a scene name");
        if (std::find(buildList_.begin(), buildList_.end(), s.AsString()) != buildList_.end())
            return fail(where + "\"" + s.AsString() + "\" is listed twice");
        buildList_.push_back(s.AsString());
    }
    if (services) {
        if (!services->IsArray()) return fail("services: expected [\"<prefab name>\", ...]");
        std::error_code ec;
        for (size_t i = 0; i < services->Size(); ++i) {
            const JsonValue& s = services->Item(i);
            const std::string where = "services[" + std::to_string(i) + "]: ";
            if (!s.IsString() || !ValidFileName(s.AsString())) return fail(where + "expected a prefab name");
            // A prefab given as text needs no file. Passing ec makes a file system error count as
            // a missing file instead of throwing.
            if (!prefabTexts_.count(s.AsString()) &&
                !std::filesystem::is_regular_file(contentDir_ + "/" + PrefabFile(s.AsString()), ec))
                return fail(where + "no prefab \"" + s.AsString() + "\"");
            services_.push_back(s.AsString());
        }
    }
    // Scenes given as text join after the listed ones, in name order, so the positions of the
    // scenes from build.json stay the same.
    for (const auto& [name, text] : sceneTexts_)
        if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) buildList_.push_back(name);
    return true;
}

void FileSceneLoader::SetSceneText(const std::string& name, std::string json) {
    sceneTexts_[name] = std::move(json);
    if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) buildList_.push_back(name);
    // passedScenes_ needs no clearing here, because Check compares the text stored there with the
    // current one.
    if (checkedScene_ == name) checkedDesc_.reset();
}

void FileSceneLoader::SetPrefabText(const std::string& name, std::string json) {
    prefabTexts_[name] = std::move(json);
    prefabDocs_.clear();  // any desc may hold the old text
    checkedPrefabs_.clear();
    checkedDesc_.reset();
    // The comparison in Check covers only the scene's own text, so a changed prefab would go
    // unnoticed if these entries stayed.
    passedScenes_.clear();
}

// The new folder is searched after those already there: it can add scenes, but a file of the same
// name in an earlier folder wins.
void FileSceneLoader::AddSceneFolder(std::string dir) {
    sceneFolders_.push_back(std::move(dir));
    checkedDesc_.reset();
}

std::string FileSceneLoader::ScenePath(const std::string& scene) const {
    const std::string file = SceneFile(scene);
    std::error_code ec;
    for (const std::string& dir : sceneFolders_)
        if (std::filesystem::is_regular_file(dir + "/" + file, ec)) return dir + "/" + file;
    // Found nowhere: the path in the first folder still serves, as ReadText names it in its error.
    return sceneFolders_.front() + "/" + file;
}

bool FileSceneLoader::ReadText(const std::map<std::string, std::string>& texts, const std::string& name,
                               const std::string& path, const std::string& file, std::string& text,
                               std::string& error) const {
    auto it = texts.find(name);
    if (it != texts.end()) {
        text = it->second;
        return true;
    }
    if (!ReadTextFile(path, text)) {
        error = file + ": cannot read " + path;
        return false;
    }
    return true;
}

// Caches a document only once it has parsed, so a failed name is tried again on the next call. The
// result is shared: clearing the cache doesn't invalidate documents that are still held elsewhere.
std::shared_ptr<const JsonValue> FileSceneLoader::LoadPrefab(const std::string& name, std::string& error) {
    auto cached = prefabDocs_.find(name);
    if (cached != prefabDocs_.end()) return cached->second;
    std::string text, err;
    const std::string file = PrefabFile(name);
    if (!ValidFileName(name)) {
        error = "\"" + name + "\" is not a prefab name";
        return nullptr;
    }
    if (!ReadText(prefabTexts_, name, contentDir_ + "/prefabs/" + name + ".json", file, text, error)) return nullptr;
    auto doc = std::make_shared<JsonValue>();
    if (!ParseJson(text, *doc, err)) {
        error = file + ": " + err;
        return nullptr;
    }
    prefabDocs_[name] = doc;
    return doc;
}

bool FileSceneLoader::ReadSceneText(const std::string& scene, std::string& text, std::string& error) const {
    const std::string file = SceneFile(scene);
    if (!ValidFileName(scene)) {
        error = "\"" + scene + "\" is not a scene name";
        return false;
    }
    return ReadText(sceneTexts_, scene, ScenePath(scene), file, text, error);
}

bool FileSceneLoader::ParseSceneDesc(const std::string& scene, const std::string& text,
                                     std::shared_ptr<const SceneDesc>& out, std::string& error) {
    const std::string file = SceneFile(scene);
    std::string err;
    auto doc = std::make_shared<JsonValue>();
    if (!ParseJson(text, *doc, err)) {
        error = file + ": " + err;
        return false;
    }
    auto desc = std::make_shared<SceneDesc>();
    if (!ReadScene(*types_, file, doc, *this, *desc, error)) return false;
    out = desc;
    return true;
}

bool FileSceneLoader::ReadSceneDesc(const std::string& scene, std::shared_ptr<const SceneDesc>& out,
                                    std::string& error) {
    std::string text;
    return ReadSceneText(scene, text, error) && ParseSceneDesc(scene, text, out, error);
}

bool FileSceneLoader::Check(const std::string& scene, std::string& error) {
    // Dropped first, so that a failed check can't leave an earlier description for Build to pick
    // up.
    checkedDesc_.reset();
    std::string text;
    if (!ReadSceneText(scene, text, error)) return false;
    // A file that passed before, unchanged: its reading is as good as new. The
    // rehearsal is most of a load, and the same scenes load again and again.
    auto passed = passedScenes_.find(scene);
    if (passed == passedScenes_.end() || passed->second.text != text) {
        std::shared_ptr<const SceneDesc> desc;
        if (!ParseSceneDesc(scene, text, desc, error) || !RehearseDesc(*types_, *desc, error)) return false;
        // Replaces an entry with older text; text and desc are moved from only after their last
        // use.
        passed = passedScenes_.insert_or_assign(scene, PassedScene{std::move(text), std::move(desc)}).first;
    }
    checkedScene_ = scene;
    checkedDesc_ = passed->second.desc;
    return true;
}

// Takes the description left by Check if it is for this scene; otherwise reads the scene again,
// without a rehearsal.
bool FileSceneLoader::Build(World& world, const std::string& scene, std::string& error) {
    std::shared_ptr<const SceneDesc> desc;
    if (checkedDesc_ && checkedScene_ == scene) desc = std::move(checkedDesc_);
    else if (!ReadSceneDesc(scene, desc, error)) return false;
    checkedDesc_.reset();
    std::vector<SceneObject*> roots;
    return BuildDesc(world, *desc, nullptr, roots, error);
}

// Only rehearsed descriptions enter checkedPrefabs_, so the first use of a prefab pays for reading
// and rehearsal, and later ones go straight to building while the entry stays.
bool FileSceneLoader::ReadPrefabDesc(const std::string& name, std::shared_ptr<const SceneDesc>& out,
                                     std::string& error) {
    auto cached = checkedPrefabs_.find(name);
    if (cached != checkedPrefabs_.end()) {
        out = cached->second;
        return true;
    }
    auto desc = std::make_shared<SceneDesc>();
    if (!ReadPrefab(*types_, name, *this, *desc, error) || !RehearseDesc(*types_, *desc, error)) return false;
    checkedPrefabs_[name] = desc;
    out = desc;
    return true;
}

bool FileSceneLoader::CheckPrefab(const std::string& name, std::string& error) {
    std::shared_ptr<const SceneDesc> desc;
    return ReadPrefabDesc(name, desc, error);
}

SceneObject* FileSceneLoader::Instantiate(World& world, const std::string& prefab, Transform* parent,
                                          std::string& error) {
    std::shared_ptr<const SceneDesc> desc;
    if (!ReadPrefabDesc(prefab, desc, error)) return nullptr;
    std::vector<SceneObject*> roots;
    if (!BuildDesc(world, *desc, parent, roots, error)) {
        // A rehearsed prefab builds; should it not, the inactive remains go at the end of the frame.
        for (SceneObject* r : roots) world.Destroy(*r);
        return nullptr;
    }
    // roots can be empty after a success, for example when no parent was given and a surviving
    // root of that name was found.
    return roots.empty() ? nullptr : roots.front();
}

namespace {
// Names of the texts and the .json files in `dir`, sorted, without repeats.
std::vector<std::string> FileNames(const std::map<std::string, std::string>& texts, const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& [name, text] : texts) names.push_back(name);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
}  // namespace

std::vector<std::string> FileSceneLoader::PrefabNames() const { return FileNames(prefabTexts_, contentDir_ + "/prefabs"); }

std::vector<std::string> FileSceneLoader::SceneNames() const {
    // The build list keeps its own order and comes first. The rest follows sorted; a name found in
    // several folders is added once, since each is looked up in names beforehand.
    std::vector<std::string> names = buildList_;
    std::vector<std::string> others;
    for (const std::string& dir : sceneFolders_)
        for (std::string& n : FileNames(sceneTexts_, dir)) others.push_back(std::move(n));
    std::sort(others.begin(), others.end());
    for (std::string& n : others)
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
    return names;
}

bool FileSceneLoader::HasScene(const std::string& name) const {
    if (std::find(buildList_.begin(), buildList_.end(), name) != buildList_.end() || sceneTexts_.count(name)) return true;
    std::error_code ec;
    return ValidFileName(name) && std::filesystem::is_regular_file(ScenePath(name), ec);
}

void StartServices(World& world, FileSceneLoader& loader) {
    for (const std::string& name : loader.services()) {
        const auto& roots = world.roots();
        // A running service is recognised by its root's name, so the prefab's root has to bear the
        // name of the prefab. With this test a repeated call passes over services that are already
        // there.
        if (std::any_of(roots.begin(), roots.end(),
                        [&](const auto& r) { return r->name() == name && r->survivesLoads() && !r->destroyPending(); }))
            continue;
        std::string error;
        if (SceneObject* o = loader.Instantiate(world, name, nullptr, error)) world.DontDestroyOnLoad(*o);
        else log::Error(error);
    }
}

FileSceneLoader& UseSceneFiles(World& world, std::string contentDir) {
    // An existing file loader is returned as it is, and contentDir then has no effect. A loader of
    // another kind is replaced.
    if (auto* loader = dynamic_cast<FileSceneLoader*>(world.sceneLoader())) return *loader;
    auto loader = std::make_shared<FileSceneLoader>(world.registry(), std::move(contentDir));
    world.SetSceneLoader(loader);
    return *loader;
}

SceneObject* InstantiatePrefab(World& world, const std::string& name, Transform* parent) {
    // A world that loads its scenes some other way keeps its loader; prefabs then
    // come from the content folder.
    FileSceneLoader* files = dynamic_cast<FileSceneLoader*>(world.sceneLoader());
    // Lives for this call only, and its caches with it, so each such call reads and rehearses the
    // prefab again.
    std::unique_ptr<FileSceneLoader> own;
    if (!files && world.sceneLoader()) {
        own = std::make_unique<FileSceneLoader>(world.registry());
        files = own.get();
    }
    if (!files) files = &UseSceneFiles(world);
    std::string error;
    SceneObject* o = files->Instantiate(world, name, parent, error);
    if (!o) log::Error(error);
    return o;
}

bool LoadSceneFromString(World& world, const std::string& name, std::string json) {
    FileSceneLoader& loader = UseSceneFiles(world);
    loader.SetSceneText(name, std::move(json));
    std::string error;
    // Checked before loading, so a bad text is logged and LoadSceneNow isn't called. The text
    // stays registered under its name either way.
    if (!loader.Check(name, error)) {
        log::Error(error);
        return false;
    }
    return world.LoadSceneNow(name);
}

}  // namespace vl

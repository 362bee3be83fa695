#pragma once
// What the content validator tells about a scene built as authored (no life-cycle
// step has run): one line a problem, naming the file, the object and the field,
//   "Game.json: /Level/Door3 DoorLock.doorCollider: is not set"
#include <string>
#include <vector>

namespace vl {

class SceneObject;

class SceneReport {
public:
    // `scene` names the file ("Game" -> "Game.json"). A playable scene is one the game
    // loads (on the build list, reached from the menus); the others (test scenes) are
    // held only to what the code needs.
    SceneReport(const std::string& scene, bool playable, std::vector<std::string>& out)
        : file_(scene + ".json"), playable_(playable), out_(out) {}

    // `field` is "Type" or "Type.field" ("" for the object itself).
    void operator()(const SceneObject& o, const std::string& field, const std::string& what);
    // A problem of the scene as a whole.
    void Scene(const std::string& what) { out_.push_back(file_ + ": " + what); }

    const std::string& file() const { return file_; }
    bool playable() const { return playable_; }

private:
    std::string file_;
    bool playable_;
    std::vector<std::string>& out_;
};

// The checks behind TypeBuilder's requirements (Registry.h), out of line.
// Each named direct child of `owner` exists; `need` (when not empty) names the
// component each must carry, `has` tells whether it does.
void CheckChild(const SceneObject& owner, const std::string& where, const std::string& child, const std::string& need,
                bool (*has)(const SceneObject&), SceneReport& report);
// `owner` has an Animator whose controller has each trigger parameter.
void CheckTriggers(const SceneObject& owner, const std::string& where, const std::vector<std::string>& triggers,
                   SceneReport& report);

}  // namespace vl

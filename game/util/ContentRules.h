#pragma once
// The game's own rules for its scenes, beyond what the scene loader checks: the
// loader knows that "/Level/Door3" exists, these rules know that a door needs a
// DoorLock, that a level holds enough spots, doors and keys for the largest books
// count the game asks for, that the enemies' patrol points lie on the navigation
// mesh, and that every child the code looks up by name is there.
//
// They run as one scene check of the content validator (vorlaine-sim --validate,
// test_content), on each scene built as authored with no life-cycle step run.
// Each problem is one line naming the file, the object and the field:
//   "Game.json: /GameManager GameManager.keyObjects: 5 key objects, a level locks up to 7 doors"
#include <string>
#include <vector>

namespace vl {

class Registry;
class World;

namespace content {

// The largest books count a level is asked for: the day progression ends with 15.
constexpr int kLargestBooksCount = 15;
// A level locks 1 to 7 doors and places as many keys.
constexpr int kMostLockedDoors = 7;
// Rows of the custom game builder: seven characters and the books.
constexpr int kBuilderRows = 8;

// What a scene's rules depend on beyond the scene itself.
struct SceneContext {
    // The scene build list (index = build index). Rules that follow a scene name or a
    // build index (level lists, custom locations, the way back to the menu) are skipped
    // when it is empty.
    std::vector<std::string> buildList;
    // The game can load the scene: "Main", "Game", "NightScene", or a build index that a
    // custom location or a generic level list of "Main" loads. Only such scenes are held
    // to the rules of playable content (enough spots, doors and keys, walkable routes,
    // animations); a test scene is held only to what the code itself needs.
    bool reached = true;
};

// The context of `scene` in the content folder the game was built with (its build
// list, and "Main" for what the menus load); an empty build list when the scene is
// not on it.
SceneContext ContextFor(const Registry& types, const std::string& scene);

// Adds CheckScene to the content validator's scene checks.
void AddGameSceneCheck();

// Appends a line per problem of `built`, the scene `scene` built as authored.
void CheckScene(const std::string& scene, World& built, const SceneContext& context, std::vector<std::string>& problems);

}  // namespace content
}  // namespace vl

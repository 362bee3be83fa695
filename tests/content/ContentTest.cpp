// The content folder against the game's rules: every scene of the build list, and every
// test scene, passes,
// and a deliberately broken copy of a real scene or prefab (made here from its JSON)
// fails with the line that names the file, the object and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneValidator.h"
#include "game/rules/GameRules.h"
#include "support/Types.h"

namespace vl::test {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The loader is a temporary, and the names come back by value, so the list stays valid after the
// loader is gone. Each call reads through a new loader over the content folder alone, without the
// tests' own scenes.
std::vector<std::string> BuildList() { return FileSceneLoader(Types()).BuildList(); }

// The content folder with the tests' own scenes beside it.
std::unique_ptr<FileSceneLoader> AllSceneFiles() {
    auto files = std::make_unique<FileSceneLoader>(Types());
    files->AddSceneFolder(VL_TEST_SCENES_DIR);
    return files;
}

// The problems of one scene, as the validator finds them: the loader's check, then what
// its types declare and the game's rules, on the scene built as authored.
std::vector<std::string> Problems(FileSceneLoader& files, const std::string& scene) {
    // The rules are made from the same loader the validator reads. A text put into that loader
    // beforehand with SetSceneText or SetPrefabText is therefore what both of them see; passing
    // two different loaders would check an edited scene against rules from unedited files.
    return ValidateScene(files, scene, GameSceneRules(files));
}

// Puts every line on a row of its own, indented, so that it can follow a heading in a failure
// message: {"a", "b"} gives "\n  a\n  b". An empty list gives " none", which keeps the message
// readable when a problem was expected and nothing was found.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out.empty() ? " none" : out;
}

// ---------------------------------------------------------------- the real content

class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, PassesTheGameRules) {
    // The dereferenced unique_ptr is a temporary that lives to the end of this full statement, so
    // the loader outlasts the call. Problems returns strings of its own, which need no loader
    // afterwards.
    const std::vector<std::string> problems = Problems(*AllSceneFiles(), GetParam());
    EXPECT_TRUE(problems.empty()) << GetParam() << ".json:" << Joined(problems);
}

// The scene names are collected when the tests are registered, before a test body runs, and each
// becomes the last part of a test name. GoogleTest takes only letters, digits and underscores
// there, so a scene file named with a dash or a space would break the registration.
INSTANTIATE_TEST_SUITE_P(Content, EveryScene, ::testing::ValuesIn(AllSceneFiles()->SceneNames()),
                         [](const auto& info) { return info.param; });

TEST(ContentFolder, ValidatesCleanlyWithTheGameRules) {
    auto files = AllSceneFiles();
    ValidationReport report = ValidateContent(*files, GameSceneRules(*files));
    EXPECT_TRUE(report.ok()) << Joined(report.problems);
    // A run that found no scenes would have no problems either and would pass the check above. The
    // count rules that out: at least as many scenes as the build list holds must have been looked
    // at. It is a lower bound because the test scenes are counted too.
    EXPECT_GE(report.scenes, static_cast<int>(BuildList().size()));
}

TEST(ContentFolder, BuildListStartsWithTheMenuAndTheLevelsTheMenusLoad) {
    const std::vector<std::string> list = BuildList();
    // An assertion that ends the test, because the lines below index the list directly and would
    // read past the end of a shorter one.
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(list[0], "Main");
    EXPECT_EQ(list[1], "Game");
    EXPECT_EQ(list[2], "NightScene");
    // Named, unlike the temporary in BuildList, so that the loader is still alive while the rules
    // made from it are asked below.
    FileSceneLoader files(Types());
    const SceneRules rules = GameSceneRules(files);
    for (const char* scene : {"Game", "NightScene", "Location1", "Location2"}) EXPECT_TRUE(rules.playable(scene)) << scene;
    EXPECT_FALSE(rules.playable("Smoke"));
}

TEST(ContentFolder, TheTestScenesAreOffTheBuildList) {
    const std::vector<std::string> list = BuildList();
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception. The loop then does nothing and the count after it fails the test, so a wrong path
    // cannot pass unnoticed.
    std::error_code ec;
    int testScenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VL_TEST_SCENES_DIR, ec)) {
        ++testScenes;
        // The build list holds bare scene names, so the extension is cut off before comparing:
        // "Smoke.json" is looked up as "Smoke".
        EXPECT_THAT(list, Not(Contains(entry.path().stem().string())));
    }
    EXPECT_GE(testScenes, 3);
}

// ---------------------------------------------------------------- broken copies

// An object of a scene or prefab document by its path ("/Level/Spots/Spot3").
json& At(json& doc, const std::string& path) {
    // A scene document has an array "objects" of roots, a prefab document a single root under
    // "object". Only one of the two pointers is normally set, and it decides how the first name of
    // the path is resolved.
    json* list = doc.contains("objects") ? &doc["objects"] : nullptr;
    json* found = doc.contains("object") ? &doc["object"] : nullptr;
    // Starts behind the leading slash. "/Level/Spots/Spot3" is taken as "Level" among the scene's
    // roots, then "Spots" among its children, then "Spot3" among theirs.
    size_t start = 1;
    bool first = true;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // In a prefab the first name may be the root itself, which is used up without going down a
        // level: "/Canvas/HUD" stays on the root for "Canvas" and searches its children for "HUD".
        // If the first name is not the root's, it is searched among the root's children at once.
        if (first && found && (*found)["name"] == name) {
            first = false;
        } else {
            json* next = nullptr;
            json& items = list ? *list : (*found)["children"];
            // The loop does not stop at a match, so among siblings of the same name the last one
            // is taken. A missing "children" reads as null, which has nothing to loop over and
            // ends in the throw below.
            for (json& o : items)
                if (o.value("name", "") == name) next = &o;
            // Throwing matters when content is renamed: a path that no longer exists stops the
            // test with the missing name, rather than leaving the document unbroken or edited in
            // the wrong place.
            if (!next) throw std::runtime_error("no " + name + " on the way to " + path);
            found = next;
            first = false;
        }
        // The list of roots serves the first name only; from here on names are searched in the
        // children of the object found.
        list = nullptr;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return *found;
}

// Returns the first component of that type as a reference into the document, so an assignment
// through it changes the copy being prepared. The document must outlive the reference.
json& Component(json& object, const std::string& type) {
    for (json& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
}

void DropComponent(json& object, const std::string& type) {
    json& list = object["components"];
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)["type"] == type) {
            // Erasing invalidates the iterator, so the function returns at once. Only the first
            // component of the type goes; a second one would stay.
            list.erase(it);
            return;
        }
    throw std::runtime_error("no " + type);
}

// A spot turned into a plain table that still carries the tag "Search".
void TaggedTable(json& spot) {
    spot["prefab"] = "Table";
    spot["tag"] = "Search";
}

std::string FileText(const std::string& relative) {
    std::string text;
    // A non-fatal check, since the fatal ASSERT macros work only in functions that return void.
    // The failure names the file, and the caller still gets whatever text there is.
    EXPECT_TRUE(ReadTextFile(DefaultContentDir() + "/" + relative, text)) << relative;
    return text;
}

// One way to spoil a real file and the line it must cause. The edit works on a parsed copy in
// memory, so the file on disk stays as it is. The prefab must be "" and not null, because the test
// reads its first character.
struct Break {
    const char* name;
    const char* scene;   // the scene checked
    const char* prefab;  // "" = the scene's own file is edited, else this prefab's
    std::function<void(json&)> edit;
    const char* expected;  // one of the problem lines, exactly
};

// Each name becomes a test name, so it must be unique and made of letters, digits or underscores.
// The expected lines hold numbers from the real content: erasing one spot must leave 14, and one
// builder row 7. Adding a spot, a row or a key to the content means revisiting these rows.
const Break kBreaks[] = {
    {"SpotWithoutSearch", "Game", "", [](json& d) { TaggedTable(At(d, "/Level/Spots/Spot3")); },
     "Game.json: /Level/Spots/Spot3: tagged \"Search\" without a Search component"},
    {"TooFewSpots", "Game", "", [](json& d) { At(d, "/Level/Spots")["children"].erase(0); },
     "Game.json: /GameManager: 14 search spots; a level may hide up to 15 books"},
    {"DoorWithoutLock", "Game", "", [](json& d) { At(d, "/Level/Doors/Door2")["tag"] = "Door"; At(d, "/Level/Doors/Door2")["prefab"] = "Wall"; },
     "Game.json: /Level/Doors/Door2: tagged \"Door\" without a DoorLock"},
    {"TooFewKeys", "Game", "", [](json& d) { Component(At(d, "/GameManager"), "GameManager")["keyObjects"].erase(0); },
     "Game.json: /GameManager GameManager.keyObjects: 6 key objects; a level locks up to 7 doors and places as many keys"},
    {"KeyLeftActive", "Game", "", [](json& d) { At(d, "/Level/Keys/Key2")["active"] = true; },
     "Game.json: /Level/Keys/Key2 GameManager.keyObjects: key objects start inactive; the level activates the ones it places"},
    {"KeyInTheAir", "Game", "", [](json& d) { At(d, "/Level/Keys/Key2")["position"] = {-6, 1, 8}; },
     "Game.json: /Level/Keys/Key2: the key floats 0.80 m above the surface under it; lower it onto the surface"},
    {"KeyInsideFurniture", "Game", "", [](json& d) { At(d, "/Level/Keys/Key2")["position"] = {-14.6, 0.6, 2.7}; },
     "Game.json: /Level/Keys/Key2: the key is inside /Level/Props/CorridorLocker1/Body; put it on a surface in the open"},
    {"ExitShownFromTheStart", "Game", "", [](json& d) { At(d, "/Level/Exit")["active"] = true; },
     "Game.json: /Level/Exit GameManager.exitObject: the exit starts inactive; finding every book reveals it"},
    {"PatrolPointOutside", "Game", "", [](json& d) { At(d, "/Enemies/PatrolRoute/Point2")["position"] = {40, 0, 40}; },
     "Game.json: /Enemies/PatrolRoute/Point2 Character.patrolRoute: the patrol point is off the navigation mesh"},
    {"ReferenceLeftEmpty", "Game", "", [](json& d) { Component(At(d, "/GameManager"), "GameManager")["chaseTarget"] = nullptr; },
     "Game.json: /GameManager GameManager.chaseTarget: is not set"},
    {"ReferenceToNothing", "Game", "", [](json& d) { Component(At(d, "/GameManager"), "GameManager")["enemy"] = "/Enemies/Nobody"; },
     "Game.json: /GameManager GameManager.enemy: no object at /Enemies/Nobody"},
    {"KeysBehindDoors", "NightScene", "",
     [](json& d) {
         // Every key into the first north bedroom: with its door locked none can be reached.
         for (json& key : At(d, "/Level/Keys")["children"]) key["position"] = {-20, 1, 6};
     },
     "NightScene.json: /GameManager GameManager.keyObjects: with every door locked no key can be reached from the player's start"},
    {"PanelWithoutOk", "Game", "GameInterface", [](json& d) { At(d, "/Canvas/HUD/LevelComplete/OK")["name"] = "Yes"; },
     "Game.json: /Canvas/HUD/LevelComplete UIManager.levelCompletePanel: needs a direct child named \"OK\""},
    {"NoSearchingBar", "Game", "GameInterface", [](json& d) { At(d, "/Canvas/HUD/SearchPanel/SearchingBar")["name"] = "Bar"; },
     "Game.json: /Canvas/HUD/SearchPanel UIManager.searchPanel: needs a direct child named \"SearchingBar\""},
    {"CounterWithoutShow", "Game", "GameInterface", [](json& d) { DropComponent(At(d, "/Canvas/HUD/BookCount"), "Animator"); },
     "Game.json: /Canvas/HUD/BookCount UIManager.bookCountText: needs an Animator with the trigger \"Show\""},
    {"PendingPanelWithoutClose", "Game", "AdPanels", [](json& d) { At(d, "/AdPanels/PendingPanel/Close")["name"] = "Shut"; },
     "Game.json: /AdPanels/PendingPanel AdsManager.pendingPanel: needs a direct child named \"Close\""},
    {"PopupWithoutClose", "Main", "", [](json& d) { At(d, "/Canvas/TitleScreen/Popup/Close")["name"] = "Shut"; },
     "Main.json: /Canvas/TitleScreen/Popup StartMenu.popup: needs a direct child named \"Close\""},
    {"BuilderRowMissing", "Main", "", [](json& d) { At(d, "/Canvas/CustomGame/MainArea/Rows")["children"].erase(3); },
     "Main.json: /Canvas/CustomGame/MainArea/Rows CreateModGame.characterRows: 7 rows; the builder uses 8"},
    {"NameKeyMissing", "Main", "",
     [](json& d) {
         json& elements = Component(At(d, "/Localization"), "LocalizationBase")["elements"];
         for (auto it = elements.begin(); it != elements.end(); ++it)
             if ((*it)["key"] == "Sock") {
                 // The iterator is no longer valid after the erase, so the loop has to end here.
                 elements.erase(it);
                 break;
             }
     },
     "Main.json: /Canvas/CustomGame CreateModGame: the scene's LocalizationBase needs \"Sock\" in Russian and English"},
    {"EnglishTextMissing", "Main", "", [](json& d) { Component(At(d, "/Canvas/TitleScreen/Subtitle"), "Localizations")["engString"] = ""; },
     "Main.json: /Canvas/TitleScreen/Subtitle Localizations.engString: is empty"},
    {"LabelInOneLanguage", "Main", "", [](json& d) { DropComponent(At(d, "/Canvas/TitleScreen/Subtitle"), "Localizations"); },
     "Main.json: /Canvas/TitleScreen/Subtitle Text.text: \"Find the books. Don't look at it.\" needs a Localizations with its Russian and English text"},
    {"TooManyBooks", "Main", "", [](json& d) { Component(At(d, "/Canvas/DayList/Levels/Level3"), "DayLevelButton")["booksCount"] = 20; },
     "Main.json: /Canvas/DayList/Levels/Level3 DayLevelButton.booksCount: 20 books; the levels hold 1 to 15"},
    {"EntryWithoutLock", "Main", "", [](json& d) { At(d, "/Canvas/DayList/Levels/Level4")["children"].erase(1); },
     "Main.json: /Canvas/DayList/Levels/Level4 DayLevelSelected.levels: a locked entry needs its lock overlay, a Button on child 1, to unlock level4"},
};

// GoogleTest finds this by argument-dependent lookup and shows the case by its name; otherwise it
// would print the struct's raw bytes.
void PrintTo(const Break& b, std::ostream* out) { *out << b.name; }

class BrokenCopy : public ::testing::TestWithParam<Break> {};

TEST_P(BrokenCopy, FailsWithALineNamingFileObjectAndField) {
    const Break& b = GetParam();
    FileSceneLoader files(Types());
    const bool inPrefab = *b.prefab != '\0';
    json doc = json::parse(FileText(inPrefab ? std::string("prefabs/") + b.prefab + ".json" : std::string("scenes/") + b.scene + ".json"));
    b.edit(doc);
    // The edited text goes in under the name of the real file and is used in its place. With a
    // prefab edit the scene itself is untouched, so the scene in the row has to be one that uses
    // that prefab.
    if (inPrefab) files.SetPrefabText(b.prefab, doc.dump());
    else files.SetSceneText(b.scene, doc.dump());
    const std::vector<std::string> problems = Problems(files, b.scene);
    // Compares whole lines, so any change to the wording of a message shows up here. Further
    // problems are allowed, since one edit can break more than one rule.
    EXPECT_THAT(problems, Contains(std::string(b.expected))) << "found:" << Joined(problems);
}

INSTANTIATE_TEST_SUITE_P(Content, BrokenCopy, ::testing::ValuesIn(kBreaks), [](const auto& info) { return std::string(info.param.name); });

// The same kind of edit seen through the check of the whole folder, to show that a single bad
// scene makes the complete report fail. The parameterized cases run under "Content/BrokenCopy", so
// this plain test does not mix with their fixture.
TEST(BrokenCopy, TheWholeFolderFailsToo) {
    FileSceneLoader files(Types());
    json doc = json::parse(FileText("scenes/Game.json"));
    TaggedTable(At(doc, "/Level/Spots/Spot0"));
    files.SetSceneText("Game", doc.dump());
    ValidationReport report = ValidateContent(files, GameSceneRules(files));
    EXPECT_FALSE(report.ok());
    EXPECT_THAT(report.problems, Contains(HasSubstr("Game.json: /Level/Spots/Spot0: tagged \"Search\"")));
}

}  // namespace
}  // namespace vl::test

/*
 * Walks the menu components of a loaded world and files what they lack in a SceneReport; a finding
 * never ends the run, it only skips the checks that depend on the missing piece. CheckMenus is the
 * entry point and hands the day and night lists to one shared template, then handles the remaining
 * menus itself. An empty build list turns off only the comparisons with it, while the structural
 * checks still run. The content loader serves a single purpose, reading the custom builder's entry
 * prefab as JSON without creating it in the world.
 */
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneReport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationBase.h"
#include "game/menus/BackNavigation.h"
#include "game/menus/CreateModGame.h"
#include "game/menus/DayLevelButton.h"
#include "game/menus/DayLevelSelected.h"
#include "game/menus/GoToMenus.h"
#include "game/menus/LevelOpen.h"
#include "game/menus/Levels.h"
#include "game/menus/NightLevelButton.h"
#include "game/menus/NightLevelSelected.h"
#include "game/menus/SaveSceneIndex.h"
#include "game/menus/SelectLevelControl.h"
#include "game/rules/GameRules.h"
#include "game/rules/RuleChecks.h"

// The menus against the build list they load from: level lists, the generic list,
// the custom game builder's locations, rows and needed-character entries.
namespace vl::rules {
namespace {

// List is the component that holds the entries and Entry the one expected on each of them, so the
// day and night menus share these rules. The scene is what the list starts; flagName only builds
// the message, where "level" and number 3 give "level3".
template <class Entry, class List>
void CheckLevelList(World& world, SceneReport& report, const std::vector<std::string>& buildList, const std::string& scene,
                    const std::string& flagName) {
    for (List* list : world.FindAll<List>(true)) {
        const std::string type = list->typeName();
        // Declared per list, so two lists may use the same number without a finding.
        std::set<int> numbers;
        for (size_t i = 0; i < list->levels.size(); ++i) {
            SceneObject* entry = list->levels[i].get();
            if (!entry) {
                report(list->object(), type + ".levels", "entry " + std::to_string(i) + " is empty");
                continue;
            }
            auto* e = entry->GetComponent<Entry>();
            if (!e) {
                report(*entry, type + ".levels", "needs its entry component");
                continue;
            }
            // Insert reports false for a number already present: with 1, 2, 2 the third entry is
            // reported, not the second.
            if (!numbers.insert(e->levelNumber).second)
                report(*entry, type + ".levels", "level number " + std::to_string(e->levelNumber) + " is used twice");
            // The exemption goes by position, not level number: whatever sits in slot 0 counts as
            // open from the start and needs no lock overlay.
            if (i == 0) continue;
            Transform* overlay = entry->transform().GetChild(1);
            if (!overlay || !overlay->object().GetComponent<Button>())
                report(*entry, type + ".levels", "a locked entry needs its lock overlay, a Button on child 1, to unlock " + flagName + std::to_string(e->levelNumber));
        }
    }
    // Stands outside the loop, so a scene with several such lists gets one finding, and a scene
    // with none gets no finding.
    if (!buildList.empty() && !world.FindAll<List>(true).empty() && !OnBuildList(buildList, scene))
        report.Scene("the list starts \"" + scene + "\", which is not on the build list");
}

}  // namespace

void CheckMenus(World& world, SceneReport& report, const std::vector<std::string>& buildList, FileSceneLoader& content) {
    CheckLevelList<DayLevelButton, DayLevelSelected>(world, report, buildList, "Game", "level");
    CheckLevelList<NightLevelButton, NightLevelSelected>(world, report, buildList, "NightScene", "NightLevel");
    // Goes over the buttons themselves instead of the lists, so a button that no list refers to is
    // checked too.
    for (DayLevelButton* day : world.FindAll<DayLevelButton>(true))
        if (day->booksCount < 1 || day->booksCount > kLargestBooksCount)
            report(day->object(), "DayLevelButton.booksCount", std::to_string(day->booksCount) + " books; the levels hold 1 to " + std::to_string(kLargestBooksCount));

    for (Levels* list : world.FindAll<Levels>(true)) {
        for (const Ref<SceneObject>& e : list->levels) {
            // An empty slot is passed over here, whereas the day and night lists report one.
            if (!e) continue;
            auto* control = e->GetComponent<SelectLevelControl>();
            if (!control) {
                report(*e, "Levels.levels", "needs a SelectLevelControl");
                continue;
            }
            // Build index 0 is never a level, hence the shift by one. With a build list of 5,
            // levelIndex 0 to 3 load 1 to 4 and pass; 4 gives 5 and -1 gives 0, and both are
            // reported.
            const int index = control->levelIndex + 1;
            if (!buildList.empty() && (index < 1 || index >= static_cast<int>(buildList.size())))
                report(*e, "SelectLevelControl.levelIndex", "loads build index " + std::to_string(index) + ", which the build list lacks");
            // Unlike the day and night lists, the first entry gets no exemption here.
            Transform* overlay = e->transform().GetChild(1);
            if (!overlay || !overlay->object().GetComponent<LevelOpen>())
                report(*e, "Levels.levels", "needs a lock overlay with LevelOpen on child 1");
        }
        // Asked only of scenes that have a Levels list, and reported once for each such list.
        if (world.FindAll<SaveSceneIndex>(true).empty()) report(list->object(), "Levels", "the scene needs a SaveSceneIndex");
    }

    for (CreateModGame* builder : world.FindAll<CreateModGame>(true)) {
        const std::string me = "CreateModGame";
        if (SceneObject* rows = builder->characterRows.get()) {
            if (rows->transform().childCount() < kBuilderRows)
                report(*rows, me + ".characterRows", std::to_string(rows->transform().childCount()) + " rows; the builder uses " + std::to_string(kBuilderRows));
            // Runs over the rows that exist, not kBuilderRows, so a short list is not read past
            // its end and surplus rows must be complete as well.
            for (int i = 0; i < rows->transform().childCount(); ++i) {
                SceneObject& row = rows->transform().GetChild(i)->object();
                for (const char* name : {"Up", "Down", "Count"}) {
                    Transform* child = row.transform().Find(name);
                    // The child is tested before it is used, so a missing child and one with the
                    // wrong component end in the same finding.
                    const bool ok = child && (std::string(name) == "Count" ? child->object().GetComponent<Text>() != nullptr : child->object().GetComponent<Button>() != nullptr);
                    if (!ok) report(row, me + ".characterRows", std::string("a row needs \"") + name + "\" with its " + (std::string(name) == "Count" ? "Text" : "Button"));
                }
            }
        }
        // The nesting is tested one level at a time, because the inner GetChild needs the outer
        // child to exist.
        if (SceneObject* panel = builder->charactersNeedPanel.get())
            if (Transform* need = panel->transform().Find("CharactersNeed"))
                if (!need->GetChild(0) || !need->GetChild(0)->GetChild(0))
                    report(need->object(), me + ".charactersNeedPanel", "entries go to child 0 of child 0 of \"CharactersNeed\"");
        if (SceneObject* locations = builder->locations.get()) {
            const int count = locations->transform().childCount();
            for (int i = 0; i < count; ++i) {
                SceneObject& loc = locations->transform().GetChild(i)->object();
                if (!loc.GetComponent<Button>()) report(loc, me + ".locations", "a location needs a Button");
                if (!loc.transform().Find("Checkmark")) report(loc, me + ".locations", "a location needs a \"Checkmark\" child");
                // Locations use the same shift by one: with a build list of 4, locations 0 to 2
                // load 1 to 3, and location 3 is reported.
                if (!buildList.empty() && i + 1 >= static_cast<int>(buildList.size()))
                    report(loc, me + ".locations", "location " + std::to_string(i) + " loads build index " + std::to_string(i + 1) + ", which the build list lacks");
            }
        }
        if (builder->challengesScreen.buttonChallenge.size() < 5)
            report(builder->object(), me + ".challengesScreen.buttonChallenge", "the builder has five challenges (0 to 4)");
        // The entry prefab, from the content being checked.
        const std::string& entry = builder->neededCharacterTemplate;
        std::string err;
        // An empty name never reaches the loader and is reported just like a prefab that fails to
        // load.
        std::shared_ptr<const JsonValue> doc =
            entry.empty() ? nullptr : content.LoadPrefab(entry, err);
        if (!doc) {
            report(builder->object(), me + ".neededCharacterTemplate", "no prefab \"" + entry + "\"");
        } else {
            std::set<std::string> names;
            // A prefab without "object" or "children" leaves kids null, the loop does not run, and
            // both required names are reported. Only direct children count, not deeper ones.
            const JsonValue* root = doc->Find("object");
            const JsonValue* kids = root ? root->Find("children") : nullptr;
            for (size_t i = 0; kids && i < kids->Size(); ++i)
                if (const JsonValue* n = kids->Item(i).Find("name"); n && n->IsString()) names.insert(n->AsString());
            for (const char* need : {CreateModGame::kCharacterName, CreateModGame::kAdsButton})
                if (!names.count(need))
                    report(builder->object(), me + ".neededCharacterTemplate", "prefab \"" + entry + "\" needs a child \"" + need + "\"");
        }
        // The needed-character entries are named through the keyed table.
        std::set<std::string> keys;
        // Keys are pooled over all tables, but one element must hold both texts: Russian in one
        // element and English in another do not add up.
        for (LocalizationBase* table : world.FindAll<LocalizationBase>(true))
            for (const LocElement& e : table->elements)
                if (!e.rusText.empty() && !e.engText.empty()) keys.insert(e.key);
        // Null slots in kNameKeys are skipped, since they name no key to look up.
        for (const char* key : CreateModGame::kNameKeys)
            if (key && !keys.count(key))
                report(builder->object(), me, std::string("the scene's LocalizationBase needs \"") + key + "\" in Russian and English");
    }
    if (!buildList.empty() && !world.FindAll<GoToMenus>(true).empty() && !OnBuildList(buildList, "Main"))
        report.Scene("GoToMenus loads \"Main\", which is not on the build list");
    // An empty targetScene is accepted as it stands; only a named scene has to be on the list.
    for (BackNavigation* back : world.FindAll<BackNavigation>(true))
        if (!buildList.empty() && !back->targetScene.empty() && !OnBuildList(buildList, back->targetScene))
            report(back->object(), "BackNavigation.targetScene", "\"" + back->targetScene + "\" is not on the build list");
}

}  // namespace vl::rules

/*
 * Checks a built scene against what the game code expects of it and adds a line of text for each
 * problem, going on after the first. CheckScene runs five groups of checks on any scene and four
 * more on scenes the game can reach; ContextFor decides which those are. Many rules are tables of
 * type and field names resolved through the registry, the rest read typed components directly. The
 * groups share nothing but the Report they write to. The level checks bake navigation meshes with
 * the doors open and shut to see what the player can walk to.
 */
#include "game/util/ContentRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Json.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneValidator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Search.h"
#include "game/enemies/Character.h"
#include "game/enemies/Vorlaine.h"
#include "game/level/DoorLock.h"
#include "game/level/Key.h"
#include "game/localization/LocalizationBase.h"
#include "game/localization/Localizations.h"
#include "game/menus/CreateModGame.h"
#include "game/menus/DayLevelButton.h"
#include "game/menus/DayLevelSelected.h"
#include "game/menus/Levels.h"
#include "game/menus/SaveSceneIndex.h"
#include "game/menus/NightLevelButton.h"
#include "game/menus/NightLevelSelected.h"
#include "game/menus/SelectLevelControl.h"
#include "game/player/JoystickPlayerController.h"
#include "game/player/PlayerController.h"

namespace vl::content {
namespace {

// ---------------------------------------------------------------- reporting

class Report {
public:
    Report(const std::string& scene, std::vector<std::string>& out) : file_(scene + ".json"), out_(out) {}
    // "Game.json: /Level/Door3 DoorLock.doorCollider: what"
    void operator()(const SceneObject& o, const std::string& field, const std::string& what) {
        // An empty `field` drops its leading space as well, giving "Game.json: /Level/Door3:
        // what".
        out_.push_back(file_ + ": " + o.Path() + (field.empty() ? "" : " " + field) + ": " + what);
    }
    // For a problem that belongs to no single object, such as a scene name absent from the build
    // list.
    void Scene(const std::string& what) { out_.push_back(file_ + ": " + what); }

private:
    std::string file_;
    // Borrowed from the caller: the list must outlive the report, and lines already in it stay.
    std::vector<std::string>& out_;
};

// ---------------------------------------------------------------- small lookups

// Active as the scene authors it: the object and all its parents.
bool AuthoredActive(const SceneObject& o) {
    // Starts at the object itself and stops at the first inactive one, so an active object under
    // an inactive parent counts as inactive.
    for (const SceneObject* p = &o; p; p = p->parentObject())
        if (!p->activeSelf()) return false;
    return true;
}

// The name must match letter for letter, and the first match wins. The pointer is borrowed from
// the object, which keeps the component.
Component* ComponentNamed(const SceneObject& o, const std::string& type) {
    for (const auto& c : o.components())
        if (c->typeName() == type) return c.get();
    return nullptr;
}

// Pairs each component with its type's field table, so that FieldText can read a field by name
// without knowing the class. A type name the registry does not know gives an empty list, and a
// rule for it then reports nothing.
std::vector<std::pair<Component*, const TypeInfo*>> ComponentsNamed(World& world, const std::string& type) {
    std::vector<std::pair<Component*, const TypeInfo*>> out;
    const TypeInfo* info = world.registry().FindComponent(type);
    if (!info) return out;
    world.ForEachObject([&](SceneObject& o) {
        for (const auto& c : o.components())
            if (c->typeName() == type) out.emplace_back(c.get(), info);
    });
    return out;
}

// The field's value as scene-file text ("null" for an empty reference); empty when the
// type has no such field.
std::string FieldText(const Component& c, const TypeInfo& info, const std::string& field) {
    // CheckRequired depends on the two answers staying different: only "null" means a reference
    // that exists and is unset, while "" means there is nothing to read.
    const FieldInfo* f = info.FindField(field);
    return f && f->text ? f->text(&c) : std::string();
}

// The object a reference field points at, or nullptr.
SceneObject* RefObject(World& world, const Component& c, const TypeInfo& info, const std::string& field) {
    std::string t = FieldText(c, info, field);
    // A set reference reads as a path in quotes: "/A" with its quotes is four characters, and the
    // middle two are the path. Plain null does not begin with a quote, and a bare pair of quotes
    // is only two characters long, so both give nullptr here.
    if (t.size() < 3 || t.front() != '"') return nullptr;
    return world.FindByPath(t.substr(1, t.size() - 2));
}

// Name and kind must both match: a bool called "Show" does not pass for the trigger "Show". An
// animator without a controller has no parameters at all and fails too.
bool HasTrigger(const Animator& a, const std::string& name, AnimParamType type = AnimParamType::Trigger) {
    if (!a.controller) return false;
    int i = a.controller->FindParameter(name);
    return i >= 0 && a.controller->parameters[i].type == type;
}

std::string TypeOf(const Component& c) { return c.typeName(); }

// ---------------------------------------------------------------- tags and their components

// What an object of each tag carries, so the aim ray and the stare find what they expect.
void CheckTags(World& world, Report& report) {
    world.ForEachObject([&](SceneObject& o) {
        // Spots and doors are tested in both directions. The tag without the component and the
        // component without the tag are different mistakes with different effects in play, so each
        // has its own message.
        const bool search = o.GetComponent<Search>() != nullptr;
        if (o.CompareTag("Search")) {
            if (!search) report(o, "", "tagged \"Search\" without a Search component");
            if (!o.GetComponent<Collider>()) report(o, "", "tagged \"Search\" without a collider the aim ray can hit");
        } else if (search) {
            report(o, "Search", "the spot is not tagged \"Search\", so it is never offered");
        }
        const bool lock = o.GetComponent<DoorLock>() != nullptr;
        if (o.CompareTag("Door") && !lock) report(o, "", "tagged \"Door\" without a DoorLock");
        if (lock && !o.CompareTag("Door")) report(o, "DoorLock", "the door is not tagged \"Door\", so the door button never shows");
        // The tag alone asks only for a collider. The next test runs the other way, from the
        // component to the tag, so a tagged object without a Vorlaine component is accepted.
        if (o.CompareTag("Vorlaine") && !o.GetComponent<Collider>())
            report(o, "", "tagged \"Vorlaine\" without a collider, so it cannot be stared at");
        if (o.GetComponent<Vorlaine>() && !o.CompareTag("Vorlaine")) report(o, "Vorlaine", "the title enemy is not tagged \"Vorlaine\"");
    });
}

// ---------------------------------------------------------------- components that need company

struct Needs {
    // Compared with typeName(), so it must be spelt exactly as the type is registered; a name that
    // matches no component leaves its rule idle.
    const char* type;
    std::vector<const char*> siblings;  // component type names on the same object
};
const std::vector<Needs>& SiblingRules() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The other rule tables work the same way.
    static const std::vector<Needs> rules = {
        {"DoorLock", {"BoxCollider", "DoorOpen", "Animator"}},
        {"DoorOpen", {"Animator"}},
        {"Item", {"BoxCollider"}},
        {"Key", {"BoxCollider"}},
        {"EneregyzerItem", {"BoxCollider"}},
        {"ScreamerTrigger", {"BoxCollider"}},
        {"CommingScreamer", {"BoxCollider"}},
        {"TimeViewScreamer", {"BoxCollider"}},
        {"Character", {"NavAgent"}},
        {"CrawlingVorlaine", {"NavAgent"}},
        {"PlayerController", {"CharacterMover"}},
        {"SoundController", {"AudioSource"}},
        {"BackgroundSoundManager", {"AudioSource"}},
        {"JoystickPlayerController", {"Image"}},
        {"GoToMenus", {"Button"}},
        {"ClearButton", {"Button"}},
        {"LevelOpen", {"Button"}},
        {"DayLevelButton", {"Button"}},
        {"NightLevelButton", {"Button"}},
        {"SelectLevelControl", {"Button"}},
        {"Rate", {"Animator"}},
    };
    return rules;
}

void CheckSiblings(World& world, Report& report) {
    world.ForEachObject([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            // Each missing sibling is a line of its own: a DoorLock alone on its object gives
            // three here, for the BoxCollider, the DoorOpen and the Animator.
            for (const Needs& rule : SiblingRules()) {
                if (c->typeName() != rule.type) continue;
                for (const char* need : rule.siblings)
                    if (!ComponentNamed(o, need)) report(o, c->typeName(), std::string("needs a ") + need + " on the same object");
            }
        }
        // Volumes that fire on entry must be triggers from the start.
        for (const char* volume : {"ScreamerTrigger", "CommingScreamer", "TimeViewScreamer", "WinTrigger", "WinTriggerNight"}) {
            if (!ComponentNamed(o, volume)) continue;
            const BoxCollider* box = o.GetComponent<BoxCollider>();
            // A missing box is passed over here. For the three screamer volumes the sibling table
            // has already reported it.
            if (box && !box->isTrigger) report(o, std::string(volume), "its BoxCollider must be a trigger (isTrigger true)");
        }
        if (auto* stick = o.GetComponent<JoystickPlayerController>()) {
            // The knob is found by position, not by name, so putting another child in front of it
            // breaks the joystick even though the knob is still there.
            Transform* knob = o.transform().GetChild(0);
            if (!knob || !knob->object().GetComponent<Image>()) report(o, TypeOf(*stick), "needs a knob: an Image on child 0");
        }
        // A door starts as an ordinary door; the level locks some at start.
        if (auto* lock = o.GetComponent<DoorLock>()) {
            // The lock and its box are separate switches and both must be off. A solid box left on
            // would also count as an obstacle in the open mesh of BakeAsAuthored, and whatever
            // lies behind the door would seem out of reach.
            const BoxCollider* box = o.GetComponent<BoxCollider>();
            if (lock->enabled()) report(o, "DoorLock.enabled", "must be false in the scene: the level enables the locks it picks");
            if (box && box->enabled()) report(o, "BoxCollider.enabled", "a door's lock box must be off in the scene");
            // "Open" must be a bool here; a trigger of that name is refused. A door without an
            // Animator is skipped, since the sibling table reports it.
            if (const Animator* a = o.GetComponent<Animator>(); a && !HasTrigger(*a, "Open", AnimParamType::Bool))
                report(o, "Animator.controller", "a door's animator needs the bool \"Open\"");
        }
    });
}

// ---------------------------------------------------------------- references left empty

struct Required {
    // The type and its fields go by their registered names, like the names in the sibling rules.
    const char* type;
    std::vector<const char*> fields;
};
const std::vector<Required>& RequiredRules() {
    static const std::vector<Required> rules = {
        {"GameManager", {"lookInput", "enemy", "chaseTarget", "player", "enemyRespawnPoint", "exitObject"}},
        {"UIManager", {"levelCompletePanel", "searchPanel", "searchButton", "keyCountText", "openDoorButton", "needKeyNotice",
                       "bookCountText", "scareImage", "allBooksMessage"}},
        {"Shift", {"player", "playerComponent"}},
        {"PlayerController", {"joystick"}},
        {"PlayerComponent", {"staminaBar"}},
        {"SoundController", {"musicClip", "screamerClip"}},
        {"AudioManager", {"effectsSource", "searchClip", "searchResultClip"}},
        {"Character", {"patrolRoute"}},
        {"CrawlingVorlaine", {"patrolRoute"}},
        {"WinTrigger", {"resultPanelAnimator"}},
        {"ScreamerTrigger", {"hiddenObject"}},
        {"TimeViewScreamer", {"scareObject"}},
        {"CommingScreamer", {"scareAnimator"}},
        {"DayLevelButton", {"levelSelected"}},
        {"NightLevelButton", {"levelSelected"}},
        {"ClearButton", {"inputField"}},
        {"SocialLink", {"facebookButton", "twitterButton"}},
        {"PrivacyPolicyOnStart", {"consentPanel", "policyButton", "acceptButton", "quitButton"}},
        {"StartMenu", {"playButton", "nextPanel", "sensitivityOption", "sensitivitySlider", "linkButton", "popupButton", "popup"}},
        {"CreateModGame", {"characterRows", "charactersNeedPanel", "locations", "mainArea", "locationArea"}},
        {"CharactersAds", {"rows"}},
        {"TouchRotatePerson", {"model"}},
        {"PersonControl", {"holdPoint", "pickUpButton", "dropButton"}},
    };
    return rules;
}

void CheckRequired(World& world, Report& report) {
    // Every component of the type is looked at, so two of them with the same empty field give two
    // lines, each with its own object's path.
    for (const Required& rule : RequiredRules())
        for (auto [c, info] : ComponentsNamed(world, rule.type))
            for (const char* field : rule.fields)
                if (FieldText(*c, *info, field) == "null")
                    report(c->object(), std::string(rule.type) + "." + field, "is not set");
}

// ---------------------------------------------------------------- children looked up by name

struct ChildRule {
    const char* type;
    const char* field;                 // the object the children belong to; "" = the component's own object
    std::vector<const char*> children;  // direct children by name
    const char* component;             // each of them carries this ("" = nothing asked)
};
const std::vector<ChildRule>& ChildRules() {
    // AdsManager.questionPanel has two rows because its children are held to different rules: OK
    // and NO must carry a Button, while the two text children need only exist.
    static const std::vector<ChildRule> rules = {
        {"UIManager", "levelCompletePanel", {"OK", "NO"}, "Button"},
        {"UIManager", "searchPanel", {"SearchingBar"}, ""},
        {"AdsManager", "pendingPanel", {"Close"}, "Button"},
        {"AdsManager", "questionPanel", {"OK", "NO"}, "Button"},
        {"AdsManager", "questionPanel", {"TextProduct", "TextCharge"}, ""},
        {"StartMenu", "popup", {"OK", "Close"}, "Button"},
        {"CreateModGame", "charactersNeedPanel", {"CharactersNeed"}, ""},
        {"CreateModGame", "charactersNeedPanel", {"ContinueButton"}, "Button"},
    };
    return rules;
}

// The Animator is looked for on the very object the field names, or on the component's own object,
// and not on its children.
struct TriggerRule {
    const char* type;
    const char* field;  // "" = the component's own object
    std::vector<const char*> triggers;
};
const std::vector<TriggerRule>& TriggerRules() {
    // Rate names no field, so its triggers are looked for on its own object, where the sibling
    // table also asks for an Animator.
    static const std::vector<TriggerRule> rules = {
        {"UIManager", "bookCountText", {"Show"}},
        {"UIManager", "keyCountText", {"Show"}},
        {"WinTrigger", "resultPanelAnimator", {"Show"}},
        {"AdsManager", "pendingPanel", {"Show", "Hide"}},
        {"AdsManager", "questionPanel", {"Show", "Hide"}},
        {"AdsManager", "rewardPanel", {"Show"}},
        {"CommingScreamer", "scareAnimator", {"Show"}},
        {"StartMenu", "popup", {"Show", "Hide"}},
        {"Rate", "", {"Show", "Hide"}},
    };
    return rules;
}

void CheckNamedChildren(World& world, Report& report) {
    for (const ChildRule& rule : ChildRules()) {
        for (auto [c, info] : ComponentsNamed(world, rule.type)) {
            // The first character tells whether a field is named: "" begins with the terminating
            // zero, which is false, and picks the component's own object.
            SceneObject* owner = *rule.field ? RefObject(world, *c, *info, rule.field) : &c->object();
            if (!owner) continue;  // an empty reference is told by CheckRequired
            const std::string where = std::string(rule.type) + (*rule.field ? std::string(".") + rule.field : "");
            for (const char* name : rule.children) {
                // A missing child is reported at the parent, as there is no child to name; a child
                // without its component is reported at the child itself. Both lines carry the same
                // rule name, such as "UIManager.levelCompletePanel".
                Transform* child = owner->transform().Find(name);
                if (!child) report(*owner, where, std::string("needs a direct child named \"") + name + "\"");
                else if (*rule.component && !ComponentNamed(child->object(), rule.component))
                    report(child->object(), where, std::string("the child \"") + name + "\" needs a " + rule.component);
            }
        }
    }
    // The search bar: child 0 of "SearchingBar" is the filled image.
    for (auto [c, info] : ComponentsNamed(world, "UIManager")) {
        // Each step gives null when the one before it did. Only a bar that was found is judged,
        // because an empty searchPanel and a missing "SearchingBar" have been reported by then.
        SceneObject* panel = RefObject(world, *c, *info, "searchPanel");
        Transform* bar = panel ? panel->transform().Find("SearchingBar") : nullptr;
        Transform* fill = bar ? bar->GetChild(0) : nullptr;
        if (bar && !(fill && fill->object().GetComponent<Image>()))
            report(bar->object(), "UIManager.searchPanel", "child 0 of \"SearchingBar\" needs the Image that shows the bar");
    }
}

// Animator triggers the code fires on objects of the scene.
void CheckAnimations(World& world, Report& report) {
    for (const TriggerRule& rule : TriggerRules()) {
        for (auto [c, info] : ComponentsNamed(world, rule.type)) {
            SceneObject* owner = *rule.field ? RefObject(world, *c, *info, rule.field) : &c->object();
            if (!owner) continue;
            const std::string where = std::string(rule.type) + (*rule.field ? std::string(".") + rule.field : "");
            const Animator* a = owner->GetComponent<Animator>();
            // Without an Animator every trigger of the rule is reported: a Rate lacking one gives
            // two lines, for "Show" and "Hide".
            for (const char* trigger : rule.triggers)
                if (!a || !HasTrigger(*a, trigger))
                    report(*owner, where, std::string("needs an Animator with the trigger \"") + trigger + "\"");
        }
    }
}

// ---------------------------------------------------------------- levels

// Walkable mesh of the scene, baked from its boxes as authored; `doorsShut` counts every
// door's lock box as standing (the worst case of a level that locks every door).
std::unique_ptr<NavMesh> BakeAsAuthored(World& world, const NavSurface& surface, bool doorsShut, std::string& error) {
    // Boxes are gathered from the scene as it stands, before any of its code has run, so a door's
    // state here is the authored one and not what a level would choose at start.
    std::vector<NavBox> boxes;
    world.ForEachObject([&](SceneObject& o) {
        // Agents walk on the mesh and are no part of it. An object under an inactive parent is
        // left out with everything it carries.
        if (!AuthoredActive(o) || o.GetComponent<NavAgent>()) return;
        // A body that physics can move is no fixed obstacle. A kinematic or disabled one stays
        // where it was placed and still counts.
        if (const RigidBody* body = o.GetComponent<RigidBody>(); body && body->enabled() && !body->isKinematic) return;
        const bool floor = o.GetComponent<NavFloor>() != nullptr;
        const bool door = o.GetComponent<DoorLock>() != nullptr;
        for (BoxCollider* c : o.GetComponents<BoxCollider>()) {
            if (c->isTrigger || !c->ShapeProblem().empty()) continue;
            // A box that is switched off counts only when it belongs to a door and the doors are
            // to be shut. A door authored with its box off is therefore open in one mesh and a
            // wall in the other, while a wall that is switched off is missing from both.
            if (!c->enabled() && !(doorsShut && door)) continue;
            boxes.push_back({c->worldCenter(), c->worldHalfExtents(), c->worldRotation(), floor});
        }
    });
    // Gives null when the bake fails, with the reason in `error`, so callers must test the result
    // before using it.
    return NavMesh::Bake(boxes, surface.settings(), error);
}

// Whether `point` stands on the mesh: a mesh point right below or above it.
bool OnMesh(const NavMesh& mesh, Vec3 point, Vec3& onMesh) {
    // The search takes in points up to 1 m away, which could lie beside the spot, so the distance
    // over the floor is then held under 0.5 m. A mesh point 0.3 m off in both x and z is 0.42 m
    // away and passes; 0.4 m off in both is 0.57 m and fails. On that failure `onMesh` still holds
    // the point that was found.
    if (!mesh.SamplePosition(point, 1.0f, onMesh)) return false;
    const float dx = onMesh.x - point.x, dz = onMesh.z - point.z;
    return std::sqrt(dx * dx + dz * dz) < 0.5f && std::fabs(onMesh.y - point.y) < 1.0f;
}

bool Reachable(const NavMesh& mesh, Vec3 from, Vec3 to, float within) {
    std::vector<Vec3> corners;
    // Any status but None is let through, so a path that stops short is judged by where it ends.
    // With `within` at 1.5, a path ending 1.2 m from the target passes and one ending 2 m from it
    // fails. Height is left out of the distance.
    if (mesh.CalculatePath(from, to, corners) == NavPathStatus::None || corners.empty()) return false;
    const Vec3 end = corners.back();
    const float dx = end.x - to.x, dz = end.z - to.z;
    return std::sqrt(dx * dx + dz * dz) <= within;
}

// Feet of the player: the bottom of its capsule.
Vec3 Feet(const PlayerController& player) {
    Vec3 p = player.transform().position();
    // With the centre at y 1 and height 2 the feet are at the object's own position (1 - 1 = 0);
    // with the centre at 0 they are 1 m below it. Without a CharacterMover the position itself is
    // used.
    if (const CharacterMover* m = player.GetComponent<CharacterMover>()) p.y += m->center.y - m->height * 0.5f;
    return p;
}

void CheckLevel(World& world, Report& report) {
    std::vector<GameManager*> levels = world.FindAll<GameManager>(true);
    // A scene without a GameManager is not a level, and none of the rules below concern it.
    if (levels.empty()) return;
    // One line is given however many extra controllers there are. All checks below read the first.
    if (levels.size() > 1) report(levels[1]->object(), "GameManager", "a scene has one level controller; this one is never used");
    GameManager& level = *levels.front();
    const std::string me = "GameManager";

    // Spots that are inactive, themselves or through a parent, are not counted, as they offer no
    // place to hide a book.
    int spots = 0;
    world.ForEachObject([&](SceneObject& o) {
        if (o.GetComponent<Search>() && AuthoredActive(o)) ++spots;
    });
    if (spots < kLargestBooksCount)
        report(level.object(), "", std::to_string(spots) + " search spots; a level may hide up to " +
                                       std::to_string(kLargestBooksCount) + " books");
    const auto locks = world.FindAll<DoorLock>(true);
    if (static_cast<int>(locks.size()) < kMostLockedDoors)
        report(level.object(), "", std::to_string(locks.size()) + " doors with a DoorLock; a level locks up to " +
                                       std::to_string(kMostLockedDoors));
    // A set, so that a key listed twice counts once: six entries with one repeated are five keys.
    // Empty entries never get in. The walking tests below go through the same set and so see each
    // key once and never a null.
    std::set<const SceneObject*> keys;
    for (const Ref<SceneObject>& k : level.keyObjects) {
        if (!k) {
            report(level.object(), me + ".keyObjects", "an entry is empty");
            continue;
        }
        if (!keys.insert(k.get()).second) report(*k, me + ".keyObjects", "listed twice");
        if (!k->GetComponent<vl::level::Key>()) report(*k, me + ".keyObjects", "a key object needs a Key component");
        if (k->activeSelf()) report(*k, me + ".keyObjects", "key objects start inactive; the level activates the ones it places");
    }
    if (static_cast<int>(keys.size()) < kMostLockedDoors)
        report(level.object(), me + ".keyObjects", std::to_string(keys.size()) + " key objects; a level locks up to " +
                                                      std::to_string(kMostLockedDoors) + " doors and places as many keys");
    // An empty exitObject or player is reported by CheckRequired, so these tests merely step over
    // it.
    if (level.exitObject && level.exitObject->activeSelf())
        report(*level.exitObject, me + ".exitObject", "the exit starts inactive; finding every book reveals it");
    if (level.player && !level.player->object().CompareTag("Player"))
        report(level.player->object(), me + ".player", "the player object must be tagged \"Player\"");

    // Navigation: where the enemies walk, and what the player can reach.
    const auto enemies = world.FindAll<Character>(true);
    std::vector<NavSurface*> surfaces = world.FindAll<NavSurface>(true);
    // Nothing below can be tested without a surface. That is a problem only when there are enemies
    // that have to walk, and it is told once, at the first of them.
    if (surfaces.empty()) {
        if (!enemies.empty()) report(enemies.front()->object(), "Character", "the scene has no NavSurface to walk on");
        return;
    }
    std::string error;
    // Doors as authored, which CheckSiblings wants unlocked. This mesh answers where things may
    // stand and what can be reached at all; the shut one further down answers what is certain to
    // be reachable.
    auto open = BakeAsAuthored(world, *surfaces.front(), false, error);
    // Without a mesh every test below would fail for the same cause, so the bake error is reported
    // alone.
    if (!open) {
        report(surfaces.front()->object(), "NavSurface", "no navigation mesh: " + error);
        return;
    }
    // Takes the mesh point that OnMesh hands back; here only its yes or no is used.
    Vec3 at;
    auto mustStand = [&](const SceneObject& o, const std::string& field, Vec3 p, const std::string& what) {
        if (!OnMesh(*open, p, at)) report(o, field, what + " is off the navigation mesh");
    };
    for (Character* enemy : enemies) {
        const std::string type = enemy->typeName();
        mustStand(enemy->object(), "", enemy->transform().position(), "the enemy's start");
        if (Transform* route = enemy->patrolRoute.get()) {
            // Each child of the route is one patrol point. With none the loop below does nothing,
            // so the empty route needs its own line.
            if (route->childCount() == 0) report(route->object(), type + ".patrolRoute", "a patrol route needs at least one point");
            for (int i = 0; i < route->childCount(); ++i)
                mustStand(route->GetChild(i)->object(), type + ".patrolRoute", route->GetChild(i)->position(), "the patrol point");
        }
    }
    if (level.enemyRespawnPoint) mustStand(level.enemyRespawnPoint->object(), me + ".enemyRespawnPoint", level.enemyRespawnPoint->position(), "the respawn point");
    // All that follows is measured from the player's start.
    if (!level.player) return;
    // Measured at the feet: the object's position may be the middle of the capsule, too far above
    // the floor to pass OnMesh.
    const Vec3 start = Feet(*level.player);
    // From a start off the mesh no path could be trusted, and each key and spot would be reported
    // for what is really one misplaced player.
    if (!OnMesh(*open, start, at)) {
        report(level.player->object(), "", "the player's start is off the navigation mesh");
        return;
    }
    // With every door locked the player must still reach keys: a key behind locked doors
    // could leave a level that no key opens.
    auto shut = BakeAsAuthored(world, *surfaces.front(), true, error);
    // Stays false when the shut mesh could not be baked; the report below asks for `shut` as well,
    // so a failed bake is not mistaken for keys out of reach.
    bool anyKeyOutside = false;
    for (const SceneObject* k : keys)
        if (shut && Reachable(*shut, start, k->transform().position(), 1.0f)) anyKeyOutside = true;
    if (shut && !keys.empty() && !anyKeyOutside)
        report(level.object(), me + ".keyObjects", "with every door locked no key can be reached from the player's start");
    // The second question about keys, now with the doors open and for every key. One behind a door
    // that may be locked passes here; it just does not count as the key the player can reach
    // first.
    for (const SceneObject* k : keys)
        if (!Reachable(*open, start, k->transform().position(), 1.0f))
            report(*k, me + ".keyObjects", "cannot be reached from the player's start");
    // Spots are tested on the open mesh only, so one behind a lockable door is accepted. Inactive
    // spots are skipped, as in the count above.
    world.ForEachObject([&](SceneObject& o) {
        if (o.GetComponent<Search>() && AuthoredActive(o) && !Reachable(*open, start, o.transform().position(), 2.5f))
            report(o, "Search", "the player cannot walk to within 2.5 m of this spot");
    });
    // Stricter than for keys and spots: the exit must be reachable with all doors shut.
    if (shut && level.exitObject && !Reachable(*shut, start, level.exitObject->transform().position(), 1.5f))
        report(*level.exitObject, me + ".exitObject", "the exit cannot be reached without going through a door that may be locked");
}

// ---------------------------------------------------------------- menus

bool OnBuildList(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Serves both the day and the night menu. It relies on `List` having `levels` and on `Entry`
// having `levelNumber`, and on nothing else of the two types.
template <class Entry, class List>
void CheckLevelList(World& world, Report& report, const std::vector<std::string>& buildList, const std::string& scene,
                    const std::string& flagName) {
    for (List* list : world.FindAll<List>(true)) {
        const std::string type = list->typeName();
        // Made anew for each list, so a number may return in another list but not within one.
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
            if (!numbers.insert(e->levelNumber).second)
                report(*entry, type + ".levels", "level number " + std::to_string(e->levelNumber) + " is used twice");
            // The first entry is let off the overlay test only; its reference, its component and
            // its number have been checked by now.
            if (i == 0) continue;
            // Found by position, so the order of an entry's children matters. The message ends in
            // the name of the unlocking flag: "level" and number 3 give "level3".
            Transform* overlay = entry->transform().GetChild(1);
            if (!overlay || !overlay->object().GetComponent<Button>())
                report(*entry, type + ".levels", "a locked entry needs its lock overlay, a Button on child 1, to unlock " +
                                                     flagName + std::to_string(e->levelNumber));
        }
    }
    // An empty build list means there is nothing to compare with, so the test is left out instead
    // of failing for every scene. The other build list tests do the same.
    if (!buildList.empty() && !world.FindAll<List>(true).empty() && !OnBuildList(buildList, scene))
        report.Scene("the list starts \"" + scene + "\", which is not on the build list");
}

void CheckMenus(World& world, Report& report, const std::vector<std::string>& buildList) {
    CheckLevelList<DayLevelButton, DayLevelSelected>(world, report, buildList, "Game", "level");
    CheckLevelList<NightLevelButton, NightLevelSelected>(world, report, buildList, "NightScene", "NightLevel");
    // The upper limit is the one CheckLevel uses for search spots. The two belong together: a
    // button may ask for as many books as every level is required to have room for.
    for (DayLevelButton* day : world.FindAll<DayLevelButton>(true))
        if (day->booksCount < 1 || day->booksCount > kLargestBooksCount)
            report(day->object(), "DayLevelButton.booksCount", std::to_string(day->booksCount) + " books; the levels hold 1 to " +
                                                                   std::to_string(kLargestBooksCount));

    for (Levels* list : world.FindAll<Levels>(true)) {
        for (const Ref<SceneObject>& e : list->levels) {
            if (!e) continue;
            auto* control = e->GetComponent<SelectLevelControl>();
            if (!control) {
                report(*e, "Levels.levels", "needs a SelectLevelControl");
                continue;
            }
            // An entry loads the build index one above its own, so index 0 of the list is never a
            // valid target. With four scenes on the list, levelIndex 0 to 2 load 1 to 3 and pass;
            // 3 gives 4 and is reported, and so is -1, which gives 0.
            const int index = control->levelIndex + 1;
            if (!buildList.empty() && (index < 1 || index >= static_cast<int>(buildList.size())))
                report(*e, "SelectLevelControl.levelIndex", "loads build index " + std::to_string(index) + ", which the build list lacks");
            Transform* overlay = e->transform().GetChild(1);
            if (!overlay || !ComponentNamed(overlay->object(), "LevelOpen"))
                report(*e, "Levels.levels", "needs a lock overlay with LevelOpen on child 1");
        }
        if (world.FindAll<SaveSceneIndex>(true).empty()) report(list->object(), "Levels", "the scene needs a SaveSceneIndex");
    }

    for (CreateModGame* builder : world.FindAll<CreateModGame>(true)) {
        const std::string me = "CreateModGame";
        if (SceneObject* rows = builder->characterRows.get()) {
            // Too few rows is a problem, more is not, but the loop below holds any extra rows to
            // the same rules.
            if (rows->transform().childCount() < kBuilderRows)
                report(*rows, me + ".characterRows", std::to_string(rows->transform().childCount()) + " rows; the builder uses " +
                                                          std::to_string(kBuilderRows));
            for (int i = 0; i < rows->transform().childCount(); ++i) {
                SceneObject& row = rows->transform().GetChild(i)->object();
                for (const char* name : {"Up", "Down", "Count"}) {
                    Transform* child = row.transform().Find(name);
                    // A missing child and a child with the wrong component end in the same
                    // message, which names the component wanted: Text for "Count", Button for the
                    // other two.
                    const bool ok = child && (std::string(name) == "Count" ? child->object().GetComponent<Text>() != nullptr
                                                                           : child->object().GetComponent<Button>() != nullptr);
                    if (!ok) report(row, me + ".characterRows", std::string("a row needs \"") + name + "\" with its " +
                                                                    (std::string(name) == "Count" ? "Text" : "Button"));
                }
            }
        }
        // A missing panel or "CharactersNeed" is silent here because the tables report it. What is
        // left to test is the nesting below it, two levels of first children, where the entries
        // are put.
        if (SceneObject* panel = builder->charactersNeedPanel.get())
            if (Transform* need = panel->transform().Find("CharactersNeed"))
                if (!need->GetChild(0) || !need->GetChild(0)->GetChild(0))
                    report(need->object(), me + ".charactersNeedPanel", "entries go to child 0 of child 0 of \"CharactersNeed\"");
        if (SceneObject* locations = builder->locations.get()) {
            // Location i loads build index i + 1. With five scenes on the list, locations 0 to 3
            // pass and location 4 is reported, since index 5 does not exist. IndexesLoadedByMenus
            // counts the same way and must change along with this.
            const int count = locations->transform().childCount();
            for (int i = 0; i < count; ++i) {
                SceneObject& loc = locations->transform().GetChild(i)->object();
                if (!loc.GetComponent<Button>()) report(loc, me + ".locations", "a location needs a Button");
                if (!loc.transform().Find("Checkmark")) report(loc, me + ".locations", "a location needs a \"Checkmark\" child");
                if (!buildList.empty() && i + 1 >= static_cast<int>(buildList.size()))
                    report(loc, me + ".locations", "location " + std::to_string(i) + " loads build index " + std::to_string(i + 1) +
                                                       ", which the build list lacks");
            }
        }
        if (builder->challengesScreen.buttonChallenge.size() < 5)
            report(builder->object(), me + ".challengesScreen.buttonChallenge", "the builder has five challenges (0 to 4)");
        const std::string& entry = builder->neededCharacterTemplate;
        std::string text, err;
        JsonValue doc;
        // Evaluated from left to right: an empty name reads no file, and a file that cannot be
        // read is not parsed. All three failures share one message.
        if (entry.empty() || !ReadTextFile(DefaultContentDir() + "/prefabs/" + entry + ".json", text) || !ParseJson(text, doc, err)) {
            report(builder->object(), me + ".neededCharacterTemplate", "no prefab \"" + entry + "\"");
        } else {
            std::set<std::string> names;
            // Only names directly under the root object count, not deeper ones. If "object" or
            // "children" is absent the set stays empty and both names below are reported.
            const JsonValue* root = doc.Find("object");
            const JsonValue* kids = root ? root->Find("children") : nullptr;
            for (size_t i = 0; kids && i < kids->Size(); ++i)
                if (const JsonValue* n = kids->Item(i).Find("name"); n && n->IsString()) names.insert(n->AsString());
            for (const char* need : {"CharacterName", "AdsButton"})
                if (!names.count(need))
                    report(builder->object(), me + ".neededCharacterTemplate", "prefab \"" + entry + "\" needs a child \"" + need + "\"");
        }
        // The needed-character entries are named through the keyed table.
        std::set<std::string> keys;
        // Keys of all tables in the scene are pooled, so it does not matter which table holds one.
        // An element lacking either language is left out and its key is reported as if it were
        // absent.
        for (LocalizationBase* table : world.FindAll<LocalizationBase>(true))
            for (const LocElement& e : table->elements)
                if (!e.rusText.empty() && !e.engText.empty()) keys.insert(e.key);
        for (const char* key : {"Gymteacher", "RopeGirl", "Cleaner", "Bully", "Sock", "Selfiegirl"})
            if (!keys.count(key))
                report(builder->object(), me, std::string("the scene's LocalizationBase needs \"") + key + "\" in Russian and English");
    }
    // Reported for the scene as a whole and once, however many GoToMenus it has.
    if (!buildList.empty() && !ComponentsNamed(world, "GoToMenus").empty() && !OnBuildList(buildList, "Main"))
        report.Scene("GoToMenus loads \"Main\", which is not on the build list");
}

// ---------------------------------------------------------------- texts

void CheckLocalizations(World& world, Report& report) {
    for (Localizations* l : world.FindAll<Localizations>(true)) {
        // A text entry is tested for three things, each with its own line. Any other kind is
        // treated as a picture and needs only the Image.
        if (l->kind == LocalizationKind::Text) {
            if (l->rusString.empty()) report(l->object(), "Localizations.rusString", "is empty");
            if (l->engString.empty()) report(l->object(), "Localizations.engString", "is empty");
            if (!l->GetComponent<Text>()) report(l->object(), "Localizations", "a text localisation needs a Text on its object");
        } else if (!l->GetComponent<Image>()) {
            report(l->object(), "Localizations", "a picture localisation needs an Image on its object");
        }
    }
}

// A label that shows words shows them in both languages (digits and signs need none).
bool HasWords(const std::string& text) {
    // Read as unsigned because bytes above 127 may be negative as plain char and would then never
    // equal 0xD0 or 0xD1, the UTF-8 lead bytes of the Russian letters. "1/2" has no words; "x2"
    // and "Да" do.
    for (unsigned char ch : text)
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == 0xD0 || ch == 0xD1) return true;  // Latin, Cyrillic
    return false;
}

void CheckLabels(World& world, Report& report) {
    for (vl::Text* t : world.FindAll<vl::Text>(true))
        if (HasWords(t->text) && !t->GetComponent<Localizations>())
            report(t->object(), "Text.text", "\"" + t->text + "\" needs a Localizations with its Russian and English text");
}

// Build indexes the menus of "Main" load: custom locations and generic level lists.
std::set<int> IndexesLoadedByMenus(FileSceneLoader& files) {
    std::set<int> out;
    // A world of its own, dropped on return. Only the numbers are handed back, so nothing refers
    // to its objects afterwards.
    World built{World::Scratch{}};
    built.SetRegistry(&files.types());
    built.BeginBuild();  // never closed: nothing of the menu runs
    std::string error;
    // If "Main" cannot be built the set is empty, and ContextFor then goes by its other conditions
    // alone.
    if (!files.Build(built, "Main", error)) return out;
    for (CreateModGame* builder : built.FindAll<CreateModGame>(true))
        if (SceneObject* locations = builder->locations.get())
            for (int i = 0; i < locations->transform().childCount(); ++i) out.insert(i + 1);
    // The same step of one as in CheckMenus. Three locations give 1, 2 and 3, and an entry with
    // levelIndex 4 adds 5.
    for (SelectLevelControl* entry : built.FindAll<SelectLevelControl>(true)) out.insert(entry->levelIndex + 1);
    return out;
}

}  // namespace

void AddGameSceneCheck() {
    // The function captures nothing, so it can be kept and called after this one has returned. The
    // context is worked out afresh for each scene checked.
    RegisterSceneCheck("game content", [](const std::string& scene, World& built, std::vector<std::string>& problems) {
        CheckScene(scene, built, ContextFor(built.registry(), scene), problems);
    });
}

SceneContext ContextFor(const Registry& types, const std::string& scene) {
    FileSceneLoader files(types, DefaultContentDir());
    SceneContext context;
    context.buildList = files.BuildList();
    const auto at = std::find(context.buildList.begin(), context.buildList.end(), scene);
    // A scene that is not on the list gets an empty list too, which switches off the build list
    // tests, and `reached` false, which ends CheckScene after its general checks.
    if (at == context.buildList.end()) {
        context.buildList.clear();
        context.reached = false;
        return context;
    }
    const int index = static_cast<int>(at - context.buildList.begin());
    // The cheap tests come first: `||` stops at the first that holds, so "Main" is built and
    // searched only for a scene that nothing else accounts for, and only if "Main" is itself on
    // the list. Index 0 is the first scene of the build list.
    context.reached = scene == "Main" || scene == "Game" || scene == "NightScene" || index == 0 ||
                      (OnBuildList(context.buildList, "Main") && IndexesLoadedByMenus(files).count(index));
    return context;
}

void CheckScene(const std::string& scene, World& built, const SceneContext& context, std::vector<std::string>& problems) {
    // Lines are added behind those already in `problems`, so the results of several checks can
    // share one list.
    Report report(scene, problems);
    // What the code needs in any scene.
    CheckTags(built, report);
    CheckSiblings(built, report);
    // Before the named children, which pass over empty references without a word. The order
    // affects only the order of the lines, as no check uses another's result.
    CheckRequired(built, report);
    CheckNamedChildren(built, report);
    CheckLocalizations(built, report);
    // What a scene the game plays needs.
    if (!context.reached) return;
    // From here on the rules ask for things that matter only in play, so a scene nothing loads may
    // lack them.
    CheckAnimations(built, report);
    CheckLabels(built, report);
    CheckLevel(built, report);
    CheckMenus(built, report, context.buildList);
}

}  // namespace vl::content

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/SceneReport.h"
#include "game/core/GameManager.h"
#include "game/core/Search.h"
#include "game/enemies/Character.h"
#include "game/level/DoorLock.h"
#include "game/level/Key.h"
#include "game/player/PlayerController.h"
#include "game/rules/GameRules.h"
#include "game/rules/RuleChecks.h"

// A level as authored: enough search spots, doors and keys for what the game asks of
// it, and a navigation mesh on which the enemies walk and the player reaches its keys,
// its spots and the exit.
namespace vl::rules {
namespace {

constexpr float kKeyRestingGap = 0.03f;  // m between a key's lowest point and the surface it lies on

// Walkable mesh of the scene, baked from its boxes as authored; `doorsShut` counts every
// door's lock box as standing (the worst case of a level that locks every door).
std::unique_ptr<NavMesh> BakeAsAuthored(World& world, const NavSurface& surface, bool doorsShut, std::string& error) {
    std::vector<NavBox> boxes;
    world.ForEachObject([&](SceneObject& o) {
        if (!AuthoredActive(o) || o.GetComponent<NavAgent>()) return;
        if (const RigidBody* body = o.GetComponent<RigidBody>(); body && body->enabled() && !body->isKinematic) return;
        const bool floor = o.GetComponent<NavFloor>() != nullptr;
        const bool door = o.GetComponent<DoorLock>() != nullptr;
        for (BoxCollider* c : o.GetComponents<BoxCollider>()) {
            if (c->isTrigger || !c->ShapeProblem().empty()) continue;
            if (!c->enabled() && !(doorsShut && door)) continue;
            boxes.push_back({c->worldCenter(), c->worldHalfExtents(), c->worldRotation(), floor});
        }
    });
    return NavMesh::Bake(boxes, surface.settings(), error);
}

// Whether `point` stands on the mesh: a mesh point right below or above it.
bool OnMesh(const NavMesh& mesh, Vec3 point, Vec3& onMesh) {
    if (!mesh.SamplePosition(point, 1.0f, onMesh)) return false;
    return GroundDistance(onMesh, point) < 0.5f && std::fabs(onMesh.y - point.y) < 1.0f;
}

bool Reachable(const NavMesh& mesh, Vec3 from, Vec3 to, float within) {
    std::vector<Vec3> corners;
    if (mesh.CalculatePath(from, to, corners) == NavPathStatus::None || corners.empty()) return false;
    return GroundDistance(corners.back(), to) <= within;
}

// How far the lowest point of a key's pictures hangs above the top of the box under it
// (nullopt when no box is under it), and the box it is sunk in, if any. Keys lie on floors,
// tables and shelves: not in the air, not inside furniture.
std::optional<float> HeightAboveSurface(World& world, const SceneObject& key, const SceneObject*& sunkIn) {
    sunkIn = nullptr;
    Vec3 low{0, 1e30f, 0};
    for (const SpriteRenderer* s : key.GetComponentsInChildren<SpriteRenderer>(true)) {
        const Vec3 p = s->transform().position();
        const float bottom = p.y - 0.5f * std::fabs(s->size.y * s->transform().lossyScale().y);
        if (bottom < low.y) low = {p.x, bottom, p.z};
    }
    if (low.y > 1e29f) return std::nullopt;
    std::optional<float> best;
    world.ForEachObject([&](SceneObject& o) {
        if (!AuthoredActive(o)) return;
        for (const MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
            if (r->mesh != MeshShape::Box) continue;
            const Mat4 box = WorldMatrix(*r);
            const Vec3 local = box.InverseAffine().TransformPoint(low);
            if (std::fabs(local.x) > 0.5f || std::fabs(local.z) > 0.5f || local.y < -0.5f) continue;
            const float gap = low.y - box.TransformPoint({local.x, 0.5f, local.z}).y;
            if (gap >= -0.05f && (!best || gap < *best)) best = gap;
            else if (gap < -0.05f) sunkIn = &o;
        }
    });
    return best;
}

// Feet of the player: the bottom of its capsule.
Vec3 Feet(const PlayerController& player) {
    Vec3 p = player.transform().position();
    if (const CharacterMover* m = player.GetComponent<CharacterMover>()) p.y += m->center.y - m->height * 0.5f;
    return p;
}

}  // namespace

void CheckLevel(World& world, SceneReport& report) {
    std::vector<GameManager*> levels = world.FindAll<GameManager>(true);
    if (levels.empty()) return;
    if (levels.size() > 1) report(levels[1]->object(), "GameManager", "a scene has one level controller; this one is never used");
    GameManager& level = *levels.front();
    const std::string me = "GameManager";

    int spots = 0;
    world.ForEachObject([&](SceneObject& o) {
        if (o.GetComponent<Search>() && AuthoredActive(o)) ++spots;
    });
    if (spots < kLargestBooksCount)
        report(level.object(), "", std::to_string(spots) + " search spots; a level may hide up to " + std::to_string(kLargestBooksCount) + " books");
    const auto locks = world.FindAll<DoorLock>(true);
    if (static_cast<int>(locks.size()) < kMostLockedDoors)
        report(level.object(), "", std::to_string(locks.size()) + " doors with a DoorLock; a level locks up to " + std::to_string(kMostLockedDoors));
    std::set<const SceneObject*> keys;
    for (const Ref<SceneObject>& k : level.keyObjects) {
        if (!k) {
            report(level.object(), me + ".keyObjects", "an entry is empty");
            continue;
        }
        if (!keys.insert(k.get()).second) report(*k, me + ".keyObjects", "listed twice");
        if (!k->GetComponent<vl::level::Key>()) report(*k, me + ".keyObjects", "a key object needs a Key component");
        if (k->activeSelf()) report(*k, me + ".keyObjects", "key objects start inactive; the level activates the ones it places");
        const SceneObject* sunkIn = nullptr;
        const std::optional<float> above = HeightAboveSurface(world, *k, sunkIn);
        char gap[32];
        std::snprintf(gap, sizeof gap, "%.2f", above.value_or(0));
        if (sunkIn) report(*k, "", "the key is inside " + sunkIn->Path() + "; put it on a surface in the open");
        else if (!above) report(*k, "", "a key needs a floor, table or shelf under it");
        else if (*above > kKeyRestingGap) report(*k, "", std::string("the key floats ") + gap + " m above the surface under it; lower it onto the surface");
    }
    if (static_cast<int>(keys.size()) < kMostLockedDoors)
        report(level.object(), me + ".keyObjects", std::to_string(keys.size()) + " key objects; a level locks up to " + std::to_string(kMostLockedDoors) + " doors and places as many keys");
    if (level.exitObject && level.exitObject->activeSelf())
        report(*level.exitObject, me + ".exitObject", "the exit starts inactive; finding every book reveals it");
    if (level.player && !level.player->object().CompareTag("Player"))
        report(level.player->object(), me + ".player", "the player object must be tagged \"Player\"");

    // Navigation: where the enemies walk, and what the player can reach.
    const auto enemies = world.FindAll<Character>(true);
    std::vector<NavSurface*> surfaces = world.FindAll<NavSurface>(true);
    if (surfaces.empty()) {
        if (!enemies.empty()) report(enemies.front()->object(), "Character", "the scene has no NavSurface to walk on");
        return;
    }
    std::string error;
    auto open = BakeAsAuthored(world, *surfaces.front(), false, error);
    if (!open) {
        report(surfaces.front()->object(), "NavSurface", "no navigation mesh: " + error);
        return;
    }
    Vec3 at;
    auto mustStand = [&](const SceneObject& o, const std::string& field, Vec3 p, const std::string& what) {
        if (!OnMesh(*open, p, at)) report(o, field, what + " is off the navigation mesh");
    };
    for (Character* enemy : enemies) {
        const std::string type = enemy->typeName();
        mustStand(enemy->object(), "", enemy->transform().position(), "the enemy's start");
        if (Transform* route = enemy->patrolRoute.get()) {
            if (route->childCount() == 0) report(route->object(), type + ".patrolRoute", "a patrol route needs at least one point");
            for (int i = 0; i < route->childCount(); ++i)
                mustStand(route->GetChild(i)->object(), type + ".patrolRoute", route->GetChild(i)->position(), "the patrol point");
        }
    }
    if (level.enemyRespawnPoint) mustStand(level.enemyRespawnPoint->object(), me + ".enemyRespawnPoint", level.enemyRespawnPoint->position(), "the respawn point");
    if (!level.player) return;
    const Vec3 start = Feet(*level.player);
    if (!OnMesh(*open, start, at)) {
        report(level.player->object(), "", "the player's start is off the navigation mesh");
        return;
    }
    // With every door locked the player must still reach keys: a key behind locked doors
    // could leave a level that no key opens.
    auto shut = BakeAsAuthored(world, *surfaces.front(), true, error);
    bool anyKeyOutside = false;
    for (const SceneObject* k : keys)
        if (shut && Reachable(*shut, start, k->transform().position(), 1.0f)) anyKeyOutside = true;
    if (shut && !keys.empty() && !anyKeyOutside)
        report(level.object(), me + ".keyObjects", "with every door locked no key can be reached from the player's start");
    for (const SceneObject* k : keys)
        if (!Reachable(*open, start, k->transform().position(), 1.0f))
            report(*k, me + ".keyObjects", "cannot be reached from the player's start");
    world.ForEachObject([&](SceneObject& o) {
        if (o.GetComponent<Search>() && AuthoredActive(o) && !Reachable(*open, start, o.transform().position(), 2.5f))
            report(o, "Search", "the player cannot walk to within 2.5 m of this spot");
    });
    if (shut && level.exitObject && !Reachable(*shut, start, level.exitObject->transform().position(), 1.5f))
        report(*level.exitObject, me + ".exitObject", "the exit cannot be reached without going through a door that may be locked");
}

}  // namespace vl::rules

#pragma once
// Enemy scenes: the player's level (see the player tests' fixture) with a walkable
// floor, a navigation surface, an enemy and its patrol route.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavSurface.h"
#include "game/enemies/CrawlingVorlaine.h"
#include "player/PlayerFixture.h"

namespace vl::test {

// An animator controller with these parameters and one state that animates nothing.
inline std::shared_ptr<AnimatorController> Controller(std::vector<AnimParam> params) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = std::move(params);
    AnimState idle;
    idle.name = "Idle";
    c->states = {idle};
    return c;
}

class EnemyTest : public PlayerTest {
protected:
    Character* enemy = nullptr;
    PlayerController* player = nullptr;
    Transform* respawn = nullptr;

    // Builds inside a build scope, so the navigation mesh bakes as at a scene load.
    void Load(const std::function<void()>& build) {
        world.BeginBuild();
        build();
        world.EndBuild();
    }
    void WalkableFloor() {
        Floor();
        world.FindByPath("/Floor")->AddComponent<NavFloor>();
        Make("Nav").AddComponent<NavSurface>();
    }
    // The level with the player standing on `feet`; the player is what enemies chase.
    void Level(Vec3 feet, Vec3 respawnAt = {0, 0, -8}) {
        MakeLevel();
        MakePrompts();
        player = &Player(feet);
        stick = &Stick(MakeCanvas());
        player->joystick = stick;
        SceneObject& point = Make("Respawn");
        point.transform().SetPosition(respawnAt);
        respawn = &point.transform();
        level->chaseTarget = &player->transform();
        level->enemyRespawnPoint = respawn;
    }
    template <class C = Character>
    C& Enemy(Vec3 at, const std::vector<Vec3>& route, float stoppingDistance = 1.5f,
             const std::type_identity_t<std::function<void(C&)>>& init = {}) {
        SceneObject& r = Make("Route");
        for (size_t i = 0; i < route.size(); ++i)
            Make("P" + std::to_string(i), &r).transform().SetPosition(route[i]);
        SceneObject& o = Make("Enemy");
        o.transform().SetPosition(at);
        o.AddComponent<NavAgent>([&](NavAgent& a) {
            a.stoppingDistance = stoppingDistance;
            a.acceleration = 20;
        });
        C* c = o.AddComponent<C>([&](C& e) {
            e.patrolRoute = &r.transform();
            if (init) init(e);
        });
        enemy = c;
        if (level) level->enemy = c;
        return *c;
    }
    Transform& Point(int i) const { return world.FindByPath("/Route/P" + std::to_string(i))->transform(); }
    // Steps frames until `done` holds (true) or `seconds` have passed (false).
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    bool ScareShown() const { return ui->scareImage->activeSelf(); }
};

}  // namespace vl::test

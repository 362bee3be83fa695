#include "game/enemies/Character.h"

#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"
#include "game/core/Shuffle.h"
#include "game/core/UIManager.h"
#include "game/enemies/CrawlingVorlaine.h"
#include "game/enemies/Vorlaine.h"
#include "game/player/PlayerComponent.h"
#include "game/player/PlayerController.h"

namespace vl {

namespace {
// Both enemy types read the same scene fields.
template <class C>
TypeBuilder<C> EnemyFields(TypeBuilder<C> type) {
    return type.Field("sightRange", &C::sightRange)
        .Field("patrolRoute", &C::patrolRoute, kRequired)
        .Field("patrolIndex", &C::patrolIndex)
        .Field("blinded", &C::blinded)
        .Field("speed", &C::speed)
        .Field("isChasing", &C::isChasing)
        .Field("sightHeight", &C::sightHeight)
        .Field("target", &C::target)
        .Method("Respawn", &C::Respawn)
        .template Needs<NavAgent>();
}
}  // namespace

void DescribeCharacter(Registry& registry) { EnemyFields(registry.AddComponent<Character>()); }
void DescribeCrawlingVorlaine(Registry& registry) { EnemyFields(registry.AddComponent<CrawlingVorlaine>()); }
void DescribeVorlaine(Registry& registry) {
    registry.AddComponent<Vorlaine>().Check([](const Vorlaine& v, SceneReport& report) {
        if (!v.object().CompareTag("Vorlaine")) report(v.object(), "Vorlaine", "the title enemy is not tagged \"Vorlaine\"");
    });
}

namespace {
Transform* PatrolPoint(const std::vector<Ref<Transform>>& points, int index) {
    return index >= 0 && index < static_cast<int>(points.size()) ? points[index].get() : nullptr;
}
}  // namespace

void Character::OnStart() {
    agent = GetComponent<NavAgent>();
    if (!agent) problems_.Report(*this, "no NavAgent on the enemy; it stands still");
    CollectPatrolPoints();
    ShufflePatrolPoints();
    SetSpeed(speed);
    target = PatrolPoint(patrolPoints, patrolIndex);
}

void Character::CollectPatrolPoints() {
    patrolPoints.clear();
    if (!patrolRoute) return;
    for (int i = 0; i < patrolRoute->childCount(); ++i) patrolPoints.push_back(patrolRoute->GetChild(i));
    if (patrolPoints.empty()) problems_.Report(*this, "patrolRoute " + patrolRoute->object().Path() + " has no children");
}

void Character::ShufflePatrolPoints() { ShuffleWholeRange(patrolPoints, world().random()); }

void Character::SetSpeed(float metresPerSecond) {
    if (NavAgent* a = agent.get()) a->speed = metresPerSecond;
}

void Character::OnFrame() {
    UpdatePatrol();
    UpdateSight();
}

void Character::UpdatePatrol() {
    GameManager* level = GameManager::instance.get();
    NavAgent* a = agent.get();
    if (!level || !a) {
        if (!level) problems_.Report(*this, "no GameManager in the scene; the enemy stands still");
        return;
    }
    const float stopping = a->stoppingDistance;
    if (Transform* t = target.get(); t && !isChasing &&
                                     Distance(transform().position(), t->position()) < stopping + kReachMargin) {
        patrolIndex += 1;
        if (patrolIndex >= static_cast<int>(patrolPoints.size())) patrolIndex = 0;
        target = PatrolPoint(patrolPoints, patrolIndex);
    }
    if (Transform* t = target.get(); t && Distance(transform().position(), t->position()) < stopping && isChasing &&
                                     level->state != LevelState::Caught && !level->InCatchGrace()) {
        const PlayerComponent* player = level->GetPlayerInteraction();
        if (!(player && player->IsSearching())) {
            level->OnPlayerCaught();
            if (UIManager* ui = UIManager::instance.get()) ui->ShowScare();
            BlindFor(level->enemyCatchCooldown);
        }
    }
    // One call a frame: once the first is due the destination follows the target
    // every frame, half a second behind it.
    Invoke(
        "RefreshDestination", [this] { RefreshDestination(); }, kRefreshDelay);
}

void Character::BlindFor(float seconds) {
    blinded = true;
    StartSequence(RecoverAfterCatch(seconds));
}

Sequence Character::RecoverAfterCatch(float cooldown) {
    co_await WaitSeconds(cooldown);
    blinded = false;
}

void Character::RefreshDestination() {
    NavAgent* a = agent.get();
    Transform* t = target.get();
    if (a && t) a->SetDestination(t->position());
}

// The sight ray goes straight ahead; a player further from its line than the
// player's body reaches cannot be what it hits, so the ray is not cast.
bool Character::CouldSee(Vec3 feet, Vec3 player) const {
    const Vec3 eye = feet + Vec3::Up() * sightHeight;
    const Vec3 ahead = transform().forward();
    const Vec3 toPlayer = player - eye;
    const float along = Dot(toPlayer, ahead);
    if (along < -kPlayerReach) return false;
    return (toPlayer - ahead * along).SqrLength() <= kPlayerReach * kPlayerReach;
}

void Character::UpdateSight() {
    GameManager* level = GameManager::instance.get();
    if (!level) return;
    const Vec3 at = transform().position();
    const float distance = Distance(at, level->GetPlayerPosition());
    if (distance <= sightRange && level->state != LevelState::Caught && !blinded && !(isChasing && target.get() == level->chaseTarget.get()) &&
        CouldSee(at, level->GetPlayerPosition())) {
        RaycastHit hit;
        // Straight ahead only: the enemy notices only what it faces.
        if (Physics::Raycast(at + Vec3::Up() * sightHeight, transform().forward(), sightRange + sightHeight + kPlayerReach,
                             hit) &&
            hit.object->CompareTag("Player")) {
            isChasing = true;
            target = level->chaseTarget;
        }
    } else if (distance > sightRange) {
        isChasing = false;
    }
    // A lost chase goes back to the patrol whether the scene chases the player
    // object or a point on it (the scenes chase the player's feet, which the
    // enemy's own feet can come within stopping distance of).
    const PlayerController* player = level->player.get();
    const Transform* now = target.get();
    if (!isChasing && now && ((player && now == &player->transform()) || now == level->chaseTarget.get()))
        target = PatrolPoint(patrolPoints, patrolIndex);
}

void Character::Respawn() {
    GameManager* level = GameManager::instance.get();
    Transform* point = level ? level->enemyRespawnPoint.get() : nullptr;
    if (!point) {
        problems_.Report(*this, "the GameManager has no enemyRespawnPoint; the enemy stays where it is");
    } else if (NavAgent* a = agent.get(); !a || !a->Warp(point->position())) {
        // Off the mesh (the agent has said so): at least stand at the point.
        transform().SetPosition(point->position());
    }
    isChasing = false;
    target = PatrolPoint(patrolPoints, patrolIndex);
}

}  // namespace vl

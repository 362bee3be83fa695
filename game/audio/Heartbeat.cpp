/*
 * Runs one endless sequence, started in OnStart, that turns the distance of the nearest unseen
 * enemy into a factor from 0 to 1. That factor sets both the volume of a beat and the wait after
 * it; at 0, or with nothing to play, the loop only polls.
 */
#include "game/audio/Heartbeat.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"
#include "game/enemies/Character.h"

namespace vl {

void DescribeHeartbeat(Registry& registry) {
    registry.AddComponent<Heartbeat>()
        .Field("range", &Heartbeat::range)
        .Field("closeRange", &Heartbeat::closeRange)
        .Field("slowInterval", &Heartbeat::slowInterval)
        .Field("fastInterval", &Heartbeat::fastInterval)
        .Field("quietVolume", &Heartbeat::quietVolume)
        .Field("volume", &Heartbeat::volume)
        .Field("viewAngle", &Heartbeat::viewAngle)
        .Needs<AudioSource>()
        .Check([](const Heartbeat& h, SceneReport& report) {
            // Measure divides by range - closeRange, so the two must differ. The negated form also
            // reports NaN.
            if (!(h.closeRange >= 0 && h.closeRange < h.range))
                report(h.object(), "Heartbeat.closeRange", "must be at least 0 and below range");
            if (!(h.fastInterval > 0 && h.slowInterval >= h.fastInterval))
                report(h.object(), "Heartbeat.fastInterval", "must be above 0 and at most slowInterval");
        });
}

void Heartbeat::OnStart() {
    source_ = GetComponent<AudioSource>();
    StartSequence(BeatLoop());
}

// The enemy's chest: where the player's eyes would find it.
bool Heartbeat::Seen(const Character& enemy, Vec3 eye) const {
    const Vec3 chest = enemy.transform().position() + Vec3::Up() * enemy.sightHeight;
    const Vec3 to = chest - eye;
    const float distance = to.Length();
    // Under a millimetre there is no usable direction; the enemy counts as unseen and raises the
    // beat.
    if (distance < 1e-3f || Angle(transform().forward(), to) > viewAngle) return false;
    RaycastHit hit;
    if (!Physics::Raycast(eye, to / distance, distance, hit)) return true;
    // The first thing on the line is the enemy itself (any part of it), or nothing before it.
    for (const Transform* t = &hit.object->transform(); t; t = t->parent())
        if (t == &enemy.transform()) return true;
    // With the chest 5 m away, a hit at 4.8 m still counts as a clear view, one at 4.6 m blocks
    // it.
    return hit.distance >= distance - 0.3f;
}

float Heartbeat::Measure() {
    const Vec3 eye = transform().position();
    float nearest = range;
    for (const Character* enemy : world().FindAll<Character>()) {
        if (!enemy->enabled()) continue;
        const float d = Distance(enemy->transform().position(), eye);
        if (d < nearest && !Seen(*enemy, eye)) nearest = d;
    }
    // With the defaults, 8.25 m gives 5.75 / 11.5 = 0.5; with no candidate, nearest stays at range
    // and gives 0.
    intensity_ = Clamp01((range - nearest) / (range - closeRange));
    return intensity_;
}

Sequence Heartbeat::BeatLoop() {
    while (true) {
        const GameManager* level = GameManager::instance.get();
        const float k = level && level->state == LevelState::Caught ? 0 : Measure();
        AudioSource* source = source_.get();
        if (k <= 0 || !source || !source->clip) {
            // Measure does not run while the player is caught, so the 0 is stored here.
            intensity_ = k;
            co_await WaitSeconds(kIdleCheck);
            continue;
        }
        source->volume = quietVolume + (volume - quietVolume) * k;
        source->Play();
        ++beats_;
        // At k = 0.5 the defaults wait 0.655 s.
        co_await WaitSeconds(slowInterval + (fastInterval - slowInterval) * k);
    }
}

}  // namespace vl

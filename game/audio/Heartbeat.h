#pragma once
// The player's heartbeat, heard when an enemy the player does not see comes near:
// the closer the nearest such enemy, the faster and louder it beats, from
// slowInterval and quietVolume at `range` to fastInterval and `volume` at
// closeRange. An enemy within viewAngle of where the player looks, with nothing
// in between, is seen and raises nothing; one behind the player or behind a wall
// does. It beats on the audio source of its own object, which sits at the
// player's eyes (its position and forward are the view), and is silent while the
// player is caught.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace vl {

class Character;

class Heartbeat : public Component {
public:
    float range = 14;            // m; an enemy farther away raises no heartbeat
    float closeRange = 2.5f;     // m; at or within it the beat is fastest and loudest [Limit: < range]
    float slowInterval = 0.95f;  // s between beats at `range`
    float fastInterval = 0.36f;  // s between beats at closeRange [Limit: > 0]
    float quietVolume = 0.2f;    // 0..1 at `range`
    float volume = 1;            // 0..1 at closeRange
    float viewAngle = 35;        // degrees from the view's forward within which an enemy in plain sight is seen

    // With nobody near, how soon to look again.
    static constexpr float kIdleCheck = 0.25f;  // s

    // 0 (no enemy near and unseen) .. 1 (one at closeRange), as of the last check.
    float intensity() const { return intensity_; }
    int beats() const { return beats_; }
    // The intensity for the enemies of the scene as they stand now.
    float Measure();

    void OnStart() override;

private:
    Sequence BeatLoop();
    bool Seen(const Character& enemy, Vec3 eye) const;

    Ref<AudioSource> source_;
    float intensity_ = 0;
    int beats_ = 0;
};

}  // namespace vl

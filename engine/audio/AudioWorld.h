#pragma once
// The audio service of a world: keeps the playing sources, advances them in real
// time before the frame steps, and hands their state to the host's mixer.
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace vl {

class AudioWorld : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Audio;
    explicit AudioWorld(World& world) : world_(world) {}

    // The host's mixer; none means sources keep their state but nothing sounds.
    void SetBackend(std::shared_ptr<AudioMixerBackend> backend);
    AudioMixerBackend* backend() const { return backend_.get(); }

    // The listener in use: the first one enabled that is still enabled.
    AudioListener* listener() const;
    // Sources playing or paused, in the order they started.
    std::vector<AudioSource*> activeSources() const;
    // Real seconds since the world started: the clock of starts and stops.
    double clock() const { return world_.time().realtimeSinceStartup; }

    // Muted: every source holds where it is and the mixer hears them paused (the host holding
    // the game under a full-screen ad or while away); unmuting resumes them.
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

    void BeforeFrameSteps(float delta) override;
    void AfterDestroys() override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Play(AudioSource& s);
    void Stop(AudioSource& s, double when);
    // A playing source whose component is being destroyed: the mixer hears it stop at once,
    // and the picture of what plays is published once the destroy pass ends, not once per
    // source (a level taken down would cost the square of its sources).
    void StopDestroyed(AudioSource& s);
    void Halt(AudioSource& s, double when);  // Stop without leaving the list of sources
    void Changed();                          // a start, stop, pause or seek: tell the mixer now
    void Publish();
    void AddListener(AudioListener& l);
    void RemoveListener(AudioListener& l);

    World& world_;
    std::shared_ptr<AudioMixerBackend> backend_;
    std::vector<Ref<AudioSource>> active_;
    std::vector<Ref<AudioListener>> listeners_;
    uint64_t nextId_ = 0;
    bool warnedListeners_ = false;
    bool muted_ = false;
    bool publishAfterDestroys_ = false;
};

}  // namespace vl

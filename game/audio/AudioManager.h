#pragma once
// The effects source of the level with the two sounds of a search. The first one
// to start registers itself in `instance`; a later one stays unregistered while
// the first is alive.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace vl {

class AudioManager : public Component {
public:
    Ref<AudioSource> effectsSource;               // where the clips play
    std::shared_ptr<AudioClip> searchClip;        // played when a search starts
    std::shared_ptr<AudioClip> searchResultClip;  // played when a search result is set

    static inline Ref<AudioManager> instance;  // the registered instance

    // Puts `clip` on effectsSource and plays it; the loop flag is left alone.
    void PlayEffect(const std::shared_ptr<AudioClip>& clip);

    void OnStart() override;
};

}  // namespace vl
